#include "tests/support/catalog.h"

#include <sstream>
#include <stdexcept>

namespace kelm::testing {
namespace {

template <typename Found>
const Found& Require(const Found* found, const std::string& name) {
  if (found == nullptr) throw std::runtime_error(name + " is not registered");
  return *found;
}

const pb::FileDescriptor& FindSchema(const std::string& name) {
  return Require(pb::DescriptorPool::generated_pool()->FindFileByName(name), name);
}

void AddWithNested(const pb::Descriptor* type, std::vector<const pb::Descriptor*>& types) {
  types.push_back(type);
  for (int i = 0; i < type->nested_type_count(); ++i) AddWithNested(type->nested_type(i), types);
}

}  // namespace

std::vector<std::string> SchemaNames() {
  std::vector<std::string> names;
  std::istringstream list(KELM_SCHEMAS);
  for (std::string name; std::getline(list, name, ',');) names.push_back(name + ".proto");
  return names;
}

const std::vector<const pb::Descriptor*>& AllMessages() {
  static const auto kTypes = [] {
    std::vector<const pb::Descriptor*> types;
    for (const std::string& name : SchemaNames()) {
      const pb::FileDescriptor& file = FindSchema(name);
      for (int i = 0; i < file.message_type_count(); ++i)
        AddWithNested(file.message_type(i), types);
    }
    return types;
  }();
  return kTypes;
}

std::vector<const pb::EnumDescriptor*> AllEnums() {
  std::vector<const pb::EnumDescriptor*> enums;
  const auto add_from = [&](const auto& scope) {
    for (int i = 0; i < scope.enum_type_count(); ++i) enums.push_back(scope.enum_type(i));
  };
  for (const std::string& name : SchemaNames()) add_from(FindSchema(name));
  for (const pb::Descriptor* type : AllMessages()) add_from(*type);
  return enums;
}

const pb::Descriptor& FindMessage(const std::string& full_name) {
  return Require(pb::DescriptorPool::generated_pool()->FindMessageTypeByName(full_name), full_name);
}

std::unique_ptr<pb::Message> NewRecord(const pb::Descriptor& type) {
  const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(&type);
  return std::unique_ptr<pb::Message>(Require(prototype, type.full_name()).New());
}

}  // namespace kelm::testing
