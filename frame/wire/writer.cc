#include "frame/wire/writer.h"

namespace kelm::frame {
namespace {

// Gives each of the low eight seven-bit groups a byte of its own, without a loop over them.
std::uint64_t SpreadGroups(std::uint64_t value) {
  value = (value & 0x0FFF'FFFF) | (value >> 28) << 32;
  value = (value & 0x0000'3FFF'0000'3FFF) | (value & 0x0FFF'C000'0FFF'C000) << 2;
  return (value & 0x007F'007F'007F'007F) | (value & 0x3F80'3F80'3F80'3F80) << 1;
}

}  // namespace

std::uint8_t* EncodeLongVarint(std::uint8_t* at, std::uint64_t value) {
  const std::size_t size = VarintSize(value);
  if (size < 4 || size > 8) {
    return google::protobuf::io::CodedOutputStream::WriteVarint64ToArray(value, at);
  }
  // Two overlapping stores cover exactly four to eight bytes.
  const std::uint64_t word = SpreadGroups(value) | kHighBits >> 8 * (9 - size);
  StoreLittleEndian(at, static_cast<std::uint32_t>(word));
  StoreLittleEndian(at + size - 4, static_cast<std::uint32_t>(word >> 8 * (size - 4)));
  return at + size;
}

std::uint8_t* EncodeString(std::uint8_t* at, OutputStream* stream, const std::string& value) {
  Writer out(at, stream);
  out.WriteVarint(value.size());
  return stream->WriteRaw(value.data(), static_cast<int>(value.size()), out.position());
}

std::uint8_t* EncodePacked(std::uint8_t* at, OutputStream* stream,
                           const google::protobuf::RepeatedField<std::uint32_t>& list) {
  Writer out(at, stream);
  for (const std::uint32_t number : list) {
    out.MakeRoom();
    out.WriteVarint(number);
  }
  return out.position();
}

std::size_t VarintSizes(const google::protobuf::RepeatedField<std::uint32_t>& list) {
  std::size_t size = 0;
  for (const std::uint32_t number : list) size += VarintSize(number);
  return size;
}

}  // namespace kelm::frame
