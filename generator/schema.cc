#include "generator/schema.h"

#include <functional>

namespace kelm::generator {
namespace {

template <typename Parent, typename Child>
std::vector<const Child*> Children(const Parent& parent, int count,
                                   const Child* (Parent::*child)(int) const) {
  std::vector<const Child*> children;
  for (int i = 0; i < count; ++i) children.push_back((parent.*child)(i));
  return children;
}

enum class Order { kParentFirst, kParentLast };

// Depth first from the top-level messages, taking each message of the file once.
std::vector<const Descriptor*> Walk(
    const FileDescriptor& file, Order order,
    std::vector<const Descriptor*> (*children_of)(const Descriptor&)) {
  std::vector<const Descriptor*> messages;
  std::set<const Descriptor*> seen;
  const std::function<void(const Descriptor*)> visit = [&](const Descriptor* message) {
    if (message->file() != &file || !seen.insert(message).second) return;
    if (order == Order::kParentFirst) messages.push_back(message);
    for (const Descriptor* child : children_of(*message)) visit(child);
    if (order == Order::kParentLast) messages.push_back(message);
  };
  for (int i = 0; i < file.message_type_count(); ++i) visit(file.message_type(i));
  return messages;
}

}  // namespace

std::vector<const FieldDescriptor*> FieldsOf(const Descriptor& message) {
  return Children(message, message.field_count(), &Descriptor::field);
}

std::vector<const Descriptor*> NestedMessagesOf(const Descriptor& message) {
  return Children(message, message.nested_type_count(), &Descriptor::nested_type);
}

std::vector<const EnumDescriptor*> NestedEnumsOf(const Descriptor& message) {
  return Children(message, message.enum_type_count(), &Descriptor::enum_type);
}

std::vector<const EnumValueDescriptor*> ValuesOf(const EnumDescriptor& type) {
  return Children(type, type.value_count(), &EnumDescriptor::value);
}

std::vector<const FileDescriptor*> ImportsOf(const FileDescriptor& file) {
  return Children(file, file.dependency_count(), &FileDescriptor::dependency);
}

std::vector<const Descriptor*> NestedAndHeldMessagesOf(const Descriptor& message) {
  std::vector<const Descriptor*> messages = NestedMessagesOf(message);
  for (const FieldDescriptor* field : FieldsOf(message)) {
    if (field->message_type() != nullptr) messages.push_back(field->message_type());
  }
  return messages;
}

std::set<int> NumbersOf(const EnumDescriptor& type) {
  std::set<int> numbers;
  for (const EnumValueDescriptor* value : ValuesOf(type)) numbers.insert(value->number());
  return numbers;
}

std::vector<const Descriptor*> MessagesInClassOrder(const FileDescriptor& file) {
  return Walk(file, Order::kParentFirst, NestedMessagesOf);
}

std::vector<const Descriptor*> MessagesInDefinitionOrder(const FileDescriptor& file) {
  return Walk(file, Order::kParentLast, NestedAndHeldMessagesOf);
}

std::vector<const Descriptor*> MessagesInTableOrder(const FileDescriptor& file) {
  return Walk(file, Order::kParentLast, NestedMessagesOf);
}

std::vector<const EnumDescriptor*> EnumsInTableOrder(const FileDescriptor& file) {
  std::vector<const EnumDescriptor*> enums;
  for (const Descriptor* message : MessagesInTableOrder(file)) {
    for (const EnumDescriptor* type : NestedEnumsOf(*message)) enums.push_back(type);
  }
  for (int i = 0; i < file.enum_type_count(); ++i) enums.push_back(file.enum_type(i));
  return enums;
}

}  // namespace kelm::generator
