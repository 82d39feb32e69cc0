/*
 * Encodes varints, timestamps, strings and packed lists for Writer, each function handing back the
 * position after its last byte. EncodeVarint() and EncodeTimestamp() rely on the caller to have
 * made room, while strings and lists ask the stream for more as they go. Fixed-width stores
 * replace byte loops for six-byte timestamps and for strings of 8 to 32 bytes.
 */
#include "frame/wire/writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kelm::frame {
namespace {

// Gives each of the low eight seven-bit groups a byte of its own, without a loop over them.
std::uint64_t SpreadGroups(std::uint64_t value) {
  value = (value & 0x0FFF'FFFF) | (value >> 28) << 32;
  // In groups of seven bits 300 is 2 and 44, and it ends as the bytes 2C 02, still without
  // continuation bits.
  value = (value & 0x0000'3FFF'0000'3FFF) | (value & 0x0FFF'C000'0FFF'C000) << 2;
  return (value & 0x007F'007F'007F'007F) | (value & 0x3F80'3F80'3F80'3F80) << 1;
}

// Copies 8 to 32 bytes as four words, which overlap as needed. memcpy would branch on the size.
std::uint8_t* CopyShortString(std::uint8_t* at, OutputStream* stream, std::string_view value) {
  std::size_t previous = 0;
  for (const std::size_t step : {0, 8, 16, 24}) {
    // Twenty bytes are copied from offsets 0, 8, 12 and 12. The last offset is size - 8 for every
    // size from 8 to 32, so the string ends at `at + 8`.
    const std::size_t offset = std::min(step, value.size() - 8);
    at = stream->EnsureSpace(at + (offset - previous));
    std::memcpy(at, value.data() + offset, 8);
    previous = offset;
  }
  return at + 8;
}

}  // namespace

std::uint8_t* EncodeVarint(std::uint8_t* at, std::uint64_t value) {
  return google::protobuf::io::CodedOutputStream::WriteVarint64ToArray(value, at);
}

std::uint8_t* EncodeTimestamp(std::uint8_t* at, std::uint64_t value) {
  const std::uint64_t last_byte = value >> 7 * (kTimestampSize - 1);
  // Exactly six bytes need a sixth group from 1 to 127; zero means a shorter varint, more means a
  // longer one.
  if (last_byte == 0 || last_byte >= 0x80) return EncodeVarint(at, value);
  const std::uint64_t word = SpreadGroups(value) | kTimestampHighBits;
  StoreLittleEndian(at, static_cast<std::uint32_t>(word));
  StoreLittleEndian(at + 4, static_cast<std::uint16_t>(word >> 32));
  return at + kTimestampSize;
}

std::uint8_t* EncodeString(std::uint8_t* at, OutputStream* stream, const std::string& value) {
  Writer out(at, stream);
  out.WriteVarint(value.size());
  if (value.size() >= 8 && value.size() <= 32)
    return CopyShortString(out.position(), stream, value);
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
