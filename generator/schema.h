// The orders in which the generator walks a schema.

#pragma once

#include <google/protobuf/descriptor.h>

#include <set>
#include <vector>

namespace kelm::generator {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// All in declaration order.
std::vector<const FieldDescriptor*> FieldsOf(const Descriptor& message);
std::vector<const Descriptor*> NestedMessagesOf(const Descriptor& message);
std::vector<const EnumDescriptor*> NestedEnumsOf(const Descriptor& message);
std::vector<const EnumValueDescriptor*> ValuesOf(const EnumDescriptor& type);
std::vector<const FileDescriptor*> ImportsOf(const FileDescriptor& file);

// Those that the message declares, then the types of its fields.
std::vector<const Descriptor*> NestedAndHeldMessagesOf(const Descriptor& message);

std::set<int> NumbersOf(const EnumDescriptor& type);

// Each message before those that it encloses: the order of all per-class work.
std::vector<const Descriptor*> MessagesInClassOrder(const FileDescriptor& file);

// Each message after those that it encloses or holds, as C++ needs their definitions.
std::vector<const Descriptor*> MessagesInDefinitionOrder(const FileDescriptor& file);

// The rows of the runtime's tables: what is nested comes before what encloses it.
std::vector<const Descriptor*> MessagesInTableOrder(const FileDescriptor& file);
std::vector<const EnumDescriptor*> EnumsInTableOrder(const FileDescriptor& file);

}  // namespace kelm::generator
