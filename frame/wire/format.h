// The vocabulary of the wire format: tags, varint sizes and byte order.

#pragma once

#include <google/protobuf/io/coded_stream.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/inline.h"

namespace kelm::frame {

enum class WireType { kVarint = 0, kFixed64 = 1, kDelimited = 2, kEndGroup = 4 };

// The tag of a declared field. It takes one or two bytes: the generator refuses higher numbers.
using Tag = std::uint16_t;

constexpr Tag MakeTag(int number, WireType type) {
  return static_cast<Tag>(number << 3 | static_cast<int>(type));
}

constexpr int TagSize(Tag tag) { return tag < 0x80 ? 1 : 2; }

// The bytes of the tag on the wire, the first one lowest.
constexpr std::uint16_t TagBytes(Tag tag) {
  return tag < 0x80 ? tag : static_cast<std::uint16_t>((tag & 0x7F) | 0x80 | (tag >> 7) << 8);
}

inline constexpr int kMaxVarintSize = 10;

// The bit of each byte of a word that marks a varint as going on, or text as not ASCII.
inline constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080;

// A time in milliseconds takes six bytes, from 1971 until 2109. These are its high bits.
inline constexpr int kTimestampSize = 6;
inline constexpr std::uint64_t kTimestampHighBits = 0x0080'8080'8080;

KELM_INLINE std::size_t VarintSize(std::uint64_t value) {
  return google::protobuf::io::CodedOutputStream::VarintSize64(value);
}

// Converts between the host's byte order and the wire's, in either direction.
template <typename Word>
KELM_INLINE Word LittleEndian(Word word) {
  if constexpr (std::endian::native == std::endian::little) {
    return word;
  } else {
    static_assert(std::endian::native == std::endian::big || sizeof(Word) == 1);
    return static_cast<Word>(__builtin_bswap64(word) >> (64 - 8 * sizeof(Word)));
  }
}

template <typename Word>
KELM_INLINE Word LoadLittleEndian(const void* from) {
  Word word;
  std::memcpy(&word, from, sizeof(word));
  return LittleEndian(word);
}

template <typename Word>
KELM_INLINE void StoreLittleEndian(void* to, Word word) {
  word = LittleEndian(word);
  std::memcpy(to, &word, sizeof(word));
}

}  // namespace kelm::frame
