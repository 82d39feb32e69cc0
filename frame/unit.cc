#include "frame/unit.h"

#include <google/protobuf/descriptor.h>
#include <kelm/frame/check.h>

namespace kelm::frame {

namespace pb = google::protobuf;

bool UnitBase::BeginRegistration(std::initializer_list<void (*)()> imports) {
  if (already_here_) return false;
  already_here_ = true;
  pb::internal::VerifyVersion(GOOGLE_PROTOBUF_VERSION, GOOGLE_PROTOBUF_VERSION,
                              schema_.source_name);
  for (const auto register_import : imports) register_import();
  return true;
}

void UnitBase::FinishRegistration() {
  table_.filename = schema_.file_name;
  table_.descriptor = schema_.serialized.data();
  table_.size = static_cast<int>(schema_.serialized.size());
  table_.once = &table_once_;
  pb::internal::AddDescriptorsRunner add_to_pool_and_factory(&table_);
  pb::internal::OnShutdown(schema_.shutdown);
}

void UnitBase::AssignDescriptors() {
  const pb::FileDescriptor* file =
      pb::DescriptorPool::generated_pool()->FindFileByName(schema_.file_name);
  KELM_CHECK(schema_.source_name, file != NULL);
  pb::internal::AssignDescriptors(&table_);
}

pb::Metadata UnitBase::GetMetadata(int row) {
  pthread_once(&protobuf_AssignDescriptors_once_, schema_.assign_descriptors);
  return table_.file_level_metadata[row];
}

const pb::EnumDescriptor* UnitBase::GetEnumDescriptor(int row) {
  pthread_once(&protobuf_AssignDescriptors_once_, schema_.assign_descriptors);
  return table_.file_level_enum_descriptors[row];
}

}  // namespace kelm::frame
