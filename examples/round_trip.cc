// A component fills and encodes a record. A collector decodes it, knowing only its type's name.

#include <QRV/QRV.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <iostream>
#include <memory>
#include <string>

namespace pb = google::protobuf;

std::string Produce() {
  kelm::metrics::QRVLinkStatusReport report;
  report.set_timestamp(1'700'000'000'000);
  report.set_connectiontype(2);
  for (const unsigned count : {5, 0, 130}) report.add_rtthistogram(count);
  return report.SerializeAsString();
}

// Null if the type is unknown or the bytes are malformed.
std::unique_ptr<pb::Message> Collect(const std::string& type_name, const std::string& bytes) {
  const auto* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(type_name);
  if (type == nullptr) return nullptr;
  const auto* prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
  std::unique_ptr<pb::Message> record(prototype->New());
  if (!record->ParseFromString(bytes)) return nullptr;
  return record;
}

int main() {
  const std::string bytes = Produce();
  const auto record = Collect("kelm.metrics.QRVLinkStatusReport", bytes);
  if (record == nullptr) {
    std::cerr << "The record could not be decoded.\n";
    return 1;
  }
  std::cout << record->GetTypeName() << ", " << bytes.size() << " bytes:\n"
            << record->DebugString();
}
