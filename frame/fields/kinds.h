// Value kinds: how one value is read, sized and written, apart from the field that holds it. A kind
// has `Value`, `kWireType`, `Read`, `Size` and `Write`; size and bytes are those after the tag. A
// kind whose values are allocated also has `Merge`, and its `Read` is told the tag.

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/inline.h"
#include "frame/wire/format.h"
#include "frame/wire/reader.h"
#include "frame/wire/utf8.h"
#include "frame/wire/writer.h"

namespace kelm::frame {

// A number written as its two's complement in 64 bits. Reading converts those bits to `Number`: an
// integer keeps the ones that fit, and a bool is true if any is set.
template <typename Number, Likely kLikely>
struct Varint {
  using Value = Number;
  static constexpr WireType kWireType = WireType::kVarint;

  KELM_INLINE static bool Read(Reader& in, Value& value) {
    std::uint64_t bits;
    if (!in.ReadVarint<kLikely>(bits)) return false;
    value = static_cast<Value>(bits);
    return true;
  }

  KELM_INLINE static std::size_t Size(Value value) {
    return VarintSize(static_cast<std::uint64_t>(value));
  }

  KELM_INLINE static void Write(Writer& out, Value value) {
    const auto bits = static_cast<std::uint64_t>(value);
    kLikely == Likely::kTimestamp ? out.WriteTimestamp(bits) : out.WriteVarint(bits);
  }
};

// A varint whose values all lie below 128.
template <typename Number>
struct OneByte : Varint<Number, Likely::kOneByte> {
  KELM_INLINE static std::size_t Size(Number) { return 1; }

  KELM_INLINE static void Write(Writer& out, Number value) {
    out.WriteByte(static_cast<std::uint8_t>(value));
  }
};

using UInt64 = Varint<std::uint64_t, Likely::kTimestamp>;
using Int64 = Varint<std::int64_t, Likely::kShort>;
using UInt32 = Varint<std::uint32_t, Likely::kShort>;
using Int32 = Varint<std::int32_t, Likely::kShort>;
using Bool = OneByte<bool>;

// A signed number in zigzag form, so that small negative ones stay short.
struct SInt32 {
  using Value = std::int32_t;
  static constexpr WireType kWireType = WireType::kVarint;

  KELM_INLINE static bool Read(Reader& in, Value& value) {
    std::uint32_t zigzag;
    if (!UInt32::Read(in, zigzag)) return false;
    value = static_cast<Value>(zigzag >> 1 ^ -(zigzag & 1));
    return true;
  }

  KELM_INLINE static std::size_t Size(Value value) { return UInt32::Size(Zigzag(value)); }
  KELM_INLINE static void Write(Writer& out, Value value) { UInt32::Write(out, Zigzag(value)); }

 private:
  KELM_INLINE static std::uint32_t Zigzag(Value value) {
    return static_cast<std::uint32_t>(value << 1 ^ value >> 31);
  }
};

struct Double {
  using Value = double;
  static constexpr WireType kWireType = WireType::kFixed64;

  KELM_INLINE static bool Read(Reader& in, Value& value) {
    std::uint64_t bits;
    if (!in.ReadFixed64(bits)) return false;
    value = std::bit_cast<Value>(bits);
    return true;
  }

  KELM_INLINE static std::size_t Size(Value) { return 8; }

  KELM_INLINE static void Write(Writer& out, Value value) {
    out.WriteFixed64(std::bit_cast<std::uint64_t>(value));
  }
};

KELM_INLINE std::size_t DelimitedSize(std::size_t length) { return VarintSize(length) + length; }

struct Bytes {
  using Value = std::string;
  static constexpr WireType kWireType = WireType::kDelimited;

  KELM_INLINE static bool Read(Reader& in, Tag, Value& value) { return in.ReadString(value); }
  KELM_INLINE static std::size_t Size(const Value& value) { return DelimitedSize(value.size()); }
  KELM_INLINE static void Write(Writer& out, const Value& value) { out.WriteString(value); }
  KELM_INLINE static void Merge(Value& to, const Value& from) { to = from; }
};

// A string literal as a template argument.
template <std::size_t kSize>
struct Literal {
  constexpr Literal(const char (&literal)[kSize]) { std::copy_n(literal, kSize, text); }
  char text[kSize];
};

// Bytes that should be UTF-8. If they are not, the log names the field.
template <Literal kFieldName>
struct Text : Bytes {
  KELM_INLINE static bool Read(Reader& in, Tag tag, Value& value) {
    if (!Bytes::Read(in, tag, value)) return false;
    CheckUtf8(value, Direction::kParse, kFieldName.text);
    return true;
  }

  KELM_INLINE static void Write(Writer& out, const Value& value) {
    CheckUtf8(value, Direction::kSerialize, kFieldName.text);
    Bytes::Write(out, value);
  }
};

// A sub-record. Reading and merging add to what it holds; sizing caches its size for writing.
template <typename Record>
struct Nested {
  using Value = Record;
  static constexpr WireType kWireType = WireType::kDelimited;

  KELM_INLINE static bool Read(Reader& in, Tag tag, Value& value) {
    return in.ReadRecord(tag, value);
  }

  KELM_INLINE static std::size_t Size(const Value& value) {
    return DelimitedSize(value.ByteSizeLong());
  }

  KELM_INLINE static void Write(Writer& out, const Value& value) { out.WriteRecord(value); }
  KELM_INLINE static void Merge(Value& to, const Value& from) { to.MergeFrom(from); }
};

}  // namespace kelm::frame
