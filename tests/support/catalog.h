// Everything that the library declares, found as a collector finds it: through the runtime's pool
// and factory.

#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <string>
#include <vector>

namespace kelm::testing {

namespace pb = google::protobuf;

// "Test/Test.proto" and so on, as the build lists them.
std::vector<std::string> SchemaNames();

// Nested ones included.
const std::vector<const pb::Descriptor*>& AllMessages();
std::vector<const pb::EnumDescriptor*> AllEnums();

// Both throw if the pool or the factory does not know the type.
const pb::Descriptor& FindMessage(const std::string& full_name);
std::unique_ptr<pb::Message> NewRecord(const pb::Descriptor& type);

}  // namespace kelm::testing
