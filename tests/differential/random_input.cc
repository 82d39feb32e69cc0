#include "tests/differential/random_input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/wire.h"

namespace kelm::testing {
namespace {

int Padding(Random& random) { return random.Percent(5) ? 1 + random.Below(2) : 0; }

// Of any width, and often right at the edge of one.
std::string AnyVarint(Random& random) {
  const std::uint64_t all_ones = ~std::uint64_t{0} >> random.Below(64);
  const std::uint64_t value =
      random.Percent(30) ? all_ones + random.Below(2) : random.Bits() & all_ones;
  if (random.Percent(40)) return Varint(value % 300, Padding(random));
  return Varint(value, value >> 56 == 0 ? Padding(random) : 0);
}

std::string AnyBytes(Random& random, int count) {
  const int alphabet = random.Percent(70) ? 128 : 256;
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Below(alphabet));
  return bytes;
}

int AnyCount(Random& random) { return random.Below(random.Percent(90) ? 20 : 300); }

// Well-formed whatever the number is declared as, except that it is never length-delimited.
std::string UndelimitedField(int number, Random& random) {
  switch (random.Below(4)) {
    case 0:
      return Tag(number, kFixed32) + AnyBytes(random, 4);
    case 1:
      return Tag(number, kFixed64) + AnyBytes(random, 8);
    case 2:
      return Tag(number, kStartGroup) + UndelimitedField(1 + random.Below(20), random) +
             Tag(number, kEndGroup);
    default:
      return Tag(number, kVarint) + AnyVarint(random);
  }
}

std::string StrangeField(const pb::Descriptor& type, Random& random) {
  const int number = 1 + random.Below(random.Percent(80) ? 20 : (1 << 29) - 1);
  const pb::FieldDescriptor* field = type.FindFieldByNumber(number);
  const bool takes_any_bytes = field == nullptr || !(field->message_type() || field->is_packable());
  if (takes_any_bytes && random.Percent(30)) {
    return Tag(number, kDelimited) + Delimited(AnyBytes(random, AnyCount(random)));
  }
  return UndelimitedField(number, random);
}

std::string Value(const pb::FieldDescriptor& field, Random& random) {
  if (field.message_type() != nullptr) {
    return Delimited(SoundInput(*field.message_type(), random), Padding(random));
  }
  if (const auto* type = field.enum_type(); type != nullptr && random.Percent(80)) {
    const int declared = type->value(random.Below(type->value_count()))->number();
    return Varint(random.Percent(80) ? declared : declared + random.Below(3) - 1);
  }
  switch (WireTypeOf(field)) {
    case kDelimited:
      return Delimited(AnyBytes(random, AnyCount(random)), Padding(random));
    case kFixed64:
      return AnyBytes(random, 8);
    default:
      return AnyVarint(random);
  }
}

std::string Occurrence(const pb::FieldDescriptor& field, Random& random) {
  // Asked also for a packed run, so that a type it does not know is refused there too.
  const WireType wire_type = WireTypeOf(field);
  if (field.is_packable() && random.Percent(50)) {
    std::string run;
    for (int i = AnyCount(random); i > 0; --i) run += AnyVarint(random);
    return Tag(field.number(), kDelimited, Padding(random)) + Delimited(run, Padding(random));
  }
  return Tag(field.number(), wire_type, Padding(random)) + Value(field, random);
}

}  // namespace

std::string SoundInput(const pb::Descriptor& type, Random& random) {
  std::vector<const pb::FieldDescriptor*> fields;
  const int density = random.Percent(70) ? 90 : 20;
  for (int i = 0; i < type.field_count(); ++i) {
    if (!random.Percent(density)) continue;
    const bool more = random.Percent(type.field(i)->is_repeated() ? 70 : 5);
    fields.insert(fields.end(), more ? 2 + random.Below(2) : 1, type.field(i));
  }
  std::ranges::sort(fields, {}, &pb::FieldDescriptor::number);
  if (random.Percent(30)) random.Shuffle(fields);

  std::string bytes;
  for (const pb::FieldDescriptor* field : fields) {
    if (random.Percent(8)) bytes += StrangeField(type, random);
    bytes += Occurrence(*field, random);
  }
  return bytes;
}

std::string Damaged(std::string bytes, Random& random) {
  do {
    const int at = random.Below(bytes.size() + 1);
    const auto byte =
        static_cast<char>(random.Percent(30) ? 0x80 * random.Below(2) : random.Bits());
    switch (random.Below(4)) {
      case 0:
        bytes.resize(at);
        break;
      case 1:
        bytes.replace(at, 1, 1, byte);
        break;
      case 2:
        bytes.insert(at, random.Percent(80) ? 1 : random.Below(12), byte);
        break;
      default:
        bytes.erase(at, 1);
    }
  } while (random.Percent(30));
  return bytes;
}

}  // namespace kelm::testing
