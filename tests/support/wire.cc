#include "tests/support/wire.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace kelm::testing {

using google::protobuf::FieldDescriptor;

WireType WireTypeOf(const FieldDescriptor& field) {
  switch (field.type()) {
    case FieldDescriptor::TYPE_STRING:
    case FieldDescriptor::TYPE_BYTES:
    case FieldDescriptor::TYPE_MESSAGE:
      return kDelimited;
    case FieldDescriptor::TYPE_DOUBLE:
      return kFixed64;
    case FieldDescriptor::TYPE_UINT64:
    case FieldDescriptor::TYPE_INT64:
    case FieldDescriptor::TYPE_UINT32:
    case FieldDescriptor::TYPE_INT32:
    case FieldDescriptor::TYPE_SINT32:
    case FieldDescriptor::TYPE_BOOL:
    case FieldDescriptor::TYPE_ENUM:
      return kVarint;
    default:
      // Rather than feed a new type the values of another.
      throw std::logic_error(std::string("no test encoding for a field of type ") +
                             field.type_name());
  }
}

std::string Varint(std::uint64_t value, int padding) {
  std::string bytes;
  for (; value >= 0x80 || padding-- > 0; value >>= 7) bytes += static_cast<char>(value | 0x80);
  return bytes + static_cast<char>(value);
}

std::string Tag(int number, int wire_type, int padding) {
  return Varint(static_cast<std::uint64_t>(number) << 3 | wire_type, padding);
}

std::string Delimited(const std::string& content, int padding) {
  return Varint(content.size(), padding) + content;
}

std::string FromHex(std::string_view hex) {
  std::istringstream numbers{std::string(hex)};
  std::string bytes;
  for (int byte; numbers >> std::hex >> byte;) bytes += static_cast<char>(byte);
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char byte : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += {kDigits[byte / 16], kDigits[byte % 16]};
  }
  return hex;
}

}  // namespace kelm::testing
