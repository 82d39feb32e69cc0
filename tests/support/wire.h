// Putting encodings together by hand, well-formed or not.

#pragma once

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kelm::testing {

enum WireType { kVarint, kFixed64, kDelimited, kStartGroup, kEndGroup, kFixed32 };

// The wire type of one value of the field. Throws for a field type that the tests do not know.
WireType WireTypeOf(const google::protobuf::FieldDescriptor& field);

// `padding` adds bytes that do not change the value.
std::string Varint(std::uint64_t value, int padding = 0);
std::string Tag(int number, int wire_type, int padding = 0);
std::string Delimited(const std::string& content, int padding = 0);

// Between bytes and the form "08 AC 02".
std::string FromHex(std::string_view hex);
std::string ToHex(std::string_view bytes);

}  // namespace kelm::testing
