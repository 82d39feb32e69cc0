// Decoders for a varint in memory: a general one, and faster ones for the sizes that are common.

#pragma once

#include <bit>
#include <cstdint>

#include "frame/inline.h"
#include "frame/wire/format.h"

namespace kelm::frame {

// A value and the position after it. Small enough to be returned in registers.
struct Decoded {
  const char* next;
  std::uint64_t value;
};

// Decodes a varint of one byte that lies before `end`; false for anything else.
KELM_INLINE bool DecodeOneByte(const char* at, const char* end, Decoded& decoded) {
  if (at >= end) return false;
  decoded = {at + 1, static_cast<std::uint8_t>(*at)};
  return decoded.value < 0x80;
}

// Decodes a varint of one or two bytes that lies before `end`; false for anything else. It does not
// branch between the two lengths, which no predictor can guess.
KELM_INLINE bool DecodeShortVarint(const char* at, const char* end, Decoded& decoded) {
  if (at >= end) return false;
  const std::uint32_t first = static_cast<std::uint8_t>(*at);
  const std::uint32_t has_second = first >> 7;
  const char* const last_at = at + has_second;
  if (last_at >= end) return false;
  const std::uint32_t last = static_cast<std::uint8_t>(*last_at);
  if (last >= 0x80) return false;
  decoded = {last_at + 1, first + ((last - 1) << 7 & -has_second)};
  return true;
}

// Closes the gaps between the seven-bit groups of a word, without a loop over its bytes.
KELM_INLINE std::uint64_t JoinGroups(std::uint64_t word) {
  word = (word & 0x007F'007F'007F'007F) | (word & 0x7F00'7F00'7F00'7F00) >> 1;
  word = (word & 0x0000'3FFF'0000'3FFF) | (word & 0x3FFF'0000'3FFF'0000) >> 2;
  return (word & 0x0FFF'FFFF) | (word >> 32) << 28;
}

// Decodes a varint of a timestamp's size that lies before `end`; false for anything else. Guessing
// the size lets the processor start on the next field before this one is decoded.
KELM_INLINE bool DecodeTimestamp(const char* at, const char* end, Decoded& decoded) {
  if (end - at < kTimestampSize) return false;
  const std::uint64_t word = LoadLittleEndian<std::uint32_t>(at) |
                             std::uint64_t{LoadLittleEndian<std::uint16_t>(at + 4)} << 32;
  decoded = {at + kTimestampSize, JoinGroups(word)};
  return (word & kHighBits) == kTimestampHighBits;
}

// Decodes a varint of up to eight bytes in one step; false for a longer one. Eight bytes must be
// readable.
KELM_INLINE bool DecodeVarintInWord(const char* at, Decoded& decoded) {
  const auto word = LoadLittleEndian<std::uint64_t>(at);
  const std::uint64_t last_bytes = ~word & kHighBits;
  if (last_bytes == 0) return false;
  const std::uint64_t own_bytes = last_bytes ^ (last_bytes - 1);
  decoded = {at + std::countr_zero(last_bytes) / 8 + 1, JoinGroups(word & own_bytes)};
  return true;
}

// Decodes a varint of any length that lies before `end`.
KELM_INLINE bool DecodeVarint(const char* at, const char* end, Decoded& decoded) {
  std::uint64_t value = 0;
  for (int i = 0; i < kMaxVarintSize && i < end - at; ++i) {
    const auto byte = static_cast<std::uint8_t>(at[i]);
    value |= std::uint64_t{byte & 0x7Fu} << 7 * i;
    if (byte < 0x80) {
      decoded = {at + i + 1, value};
      return true;
    }
  }
  return false;
}

}  // namespace kelm::frame
