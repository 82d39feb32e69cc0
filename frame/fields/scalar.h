// Singular fields held in place: numbers, booleans and enumerations. An absent one holds its
// default.

#pragma once

#include <kelm/frame/runtime.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/fields/field.h"
#include "frame/fields/kinds.h"

namespace kelm::frame {

// `condition ? a : b` by masking. Which fields a record has is hard to predict, and a wrong guess
// costs more than handling several absent fields.
template <typename Value>
KELM_INLINE Value SelectWithoutBranch(bool condition, Value a, Value b) {
  using Bits =
      std::conditional_t<sizeof(Value) == 8, std::uint64_t,
                         std::conditional_t<sizeof(Value) == 4, std::uint32_t, std::uint8_t>>;
  const auto a_bits = std::bit_cast<Bits>(a);
  const auto b_bits = std::bit_cast<Bits>(b);
  return std::bit_cast<Value>(static_cast<Bits>(b_bits ^ ((a_bits ^ b_bits) & -Bits{condition})));
}

template <int kNumber, auto kMember, typename Kind, auto kDefault>
struct Scalar : Field<kNumber, kMember, Kind::kWireType> {
  using Value = typename Kind::Value;
  using Scalar::Field::kTag;

  KELM_INLINE static void Construct(auto& record) { record.*kMember = kDefault; }
  KELM_INLINE static void Clear(auto& record, bool) { record.*kMember = kDefault; }

  KELM_INLINE static void Merge(auto& to, const auto& from, bool present) {
    to.*kMember = SelectWithoutBranch(present, from.*kMember, to.*kMember);
  }

  KELM_INLINE static std::size_t Size(const auto& record, bool present) {
    return SelectWithoutBranch<std::size_t>(present, TagSize(kTag) + Kind::Size(record.*kMember),
                                            0);
  }

  KELM_INLINE static void Write(const auto& record, bool present, Writer& out) {
    if (!present) return;
    out.WriteTag<kTag>();
    Kind::Write(out, record.*kMember);
  }

  KELM_INLINE static bool Parse(auto& record, int index, Reader& in) {
    if (!in.TakeTag<kTag>()) return true;
    if (!Kind::Read(in, record.*kMember)) return false;
    Access::Presence(record).Set(index);
    return in.PeekTag();
  }
};

[[gnu::cold]] void KeepUndeclaredValue(UnknownFieldStore& unknown, int number, std::int32_t value);

// A field that only ever holds a declared value of its enumeration. `kSetter` has the fatal check.
template <int kNumber, auto kMember, auto kSetter, bool (*kIsValid)(int), auto kDefault>
struct Enumerated : Scalar<kNumber, kMember, Int32, kDefault> {
  using Enumerated::Scalar::kTag;

  KELM_INLINE static void Merge(auto& to, const auto& from, bool present) {
    if (!kIsValid(from.*kMember)) [[unlikely]] {
      (to.*kSetter)(from.*kMember);
    }
    Enumerated::Scalar::Merge(to, from, present);
  }

  KELM_INLINE static bool Parse(auto& record, int index, Reader& in) {
    if (!in.TakeTag<kTag>()) return true;
    std::int32_t value;
    if (!Int32::Read(in, value)) return false;
    if (kIsValid(value)) {
      record.*kMember = static_cast<decltype(kDefault)>(value);
      Access::Presence(record).Set(index);
    } else {
      KeepUndeclaredValue(Access::Unknown(record), kNumber, value);
    }
    return in.PeekTag();
  }
};

}  // namespace kelm::frame
