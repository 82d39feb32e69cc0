#include "benchmarks/corpus.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/wire.h"

namespace kelm::benchmarks {
namespace {

using google::protobuf::FieldDescriptor;
using testing::Delimited;
using testing::Random;
using testing::Varint;

// Six in ten take one byte, three take two, one takes three to five.
std::uint64_t Number(Random& random) {
  const int draw = random.Below(10);
  if (draw < 6) return random.Between(0, 127);
  if (draw < 9) return random.Between(128, 16383);
  return random.Between(16384, (std::uint64_t{1} << random.Between(15, 31)) - 1);
}

std::string Letters(Random& random, std::size_t count) {
  std::string text(count, ' ');
  for (char& letter : text) letter = static_cast<char>(random.Between('a', 'z'));
  return text;
}

std::string Value(const FieldDescriptor& field, Profile profile, Random& random) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return Delimited(MakeEncoding(*field.message_type(), profile, random));
    case FieldDescriptor::CPPTYPE_STRING:
      return Delimited(Letters(random, random.Between(3, 24)));
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return Letters(random, 8);
    case FieldDescriptor::CPPTYPE_BOOL:
      return Varint(random.Below(2));
    case FieldDescriptor::CPPTYPE_ENUM:
      return Varint(
          field.enum_type()->value(random.Below(field.enum_type()->value_count()))->number());
    default:
      const bool is_timestamp = field.cpp_type() == FieldDescriptor::CPPTYPE_UINT64 &&
                                field.lowercase_name().find("timestamp") != std::string::npos;
      return Varint(is_timestamp ? random.Between(1'700'000'000'000, 1'800'000'000'000)
                                 : Number(random));
  }
}

std::string Field(const FieldDescriptor& field, Profile profile, Random& random) {
  const auto count = field.is_repeated() ? random.Between(1, field.is_packable() ? 24 : 5) : 1;
  // Asked also for a packed field, so that a type it does not know is refused there too.
  const testing::WireType wire_type = testing::WireTypeOf(field);
  const std::string tag = field.is_packed() ? "" : Tag(field.number(), wire_type);
  std::string bytes;
  for (std::uint64_t i = 0; i < count; ++i) bytes += tag + Value(field, profile, random);
  return field.is_packed() ? Tag(field.number(), testing::kDelimited) + Delimited(bytes) : bytes;
}

}  // namespace

std::string MakeEncoding(const google::protobuf::Descriptor& type, Profile profile,
                         Random& random) {
  if (profile == Profile::kSingleField) {
    return Field(*type.field(random.Below(type.field_count())), profile, random);
  }
  std::vector<const FieldDescriptor*> fields;
  for (int i = 0; i < type.field_count(); ++i) {
    if (random.Percent(90)) fields.push_back(type.field(i));
  }
  std::ranges::sort(fields, {}, &FieldDescriptor::number);
  if (profile == Profile::kReversed) std::ranges::reverse(fields);
  std::string bytes;
  for (const FieldDescriptor* field : fields) bytes += Field(*field, profile, random);
  return bytes;
}

}  // namespace kelm::benchmarks
