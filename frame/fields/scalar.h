// Singular fields held in place: numbers, booleans and enumerations. An absent one holds its
// default.

#pragma once

#include <cstddef>

#include "frame/access.h"
#include "frame/fields/field.h"
#include "frame/fields/kinds.h"

namespace kelm::frame {

// Asks the compiler for a conditional move. Which fields a record has is hard to predict, and one
// wrong guess costs more than handling several absent fields.
template <typename Value>
KELM_INLINE Value SelectWithoutBranch(bool condition, Value a, Value b) {
  return __builtin_expect_with_probability(condition, true, 0.5) ? a : b;
}

template <int kNumber, auto kMember, typename Kind, auto kDefault>
struct Scalar : Field<kNumber, kMember, Kind::kWireType> {
  using Scalar::Field::kTag;

  KELM_INLINE static void Construct(auto& record) { record.*kMember = kDefault; }
  KELM_INLINE static void Clear(auto& record, bool) { record.*kMember = kDefault; }

  KELM_INLINE static void Merge(auto& to, const auto& from, bool present) {
    to.*kMember = SelectWithoutBranch(present, from.*kMember, to.*kMember);
  }

  KELM_INLINE static std::size_t Size(const auto& record, bool present) {
    return present ? TagSize(kTag) + Kind::Size(record.*kMember) : 0;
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

}  // namespace kelm::frame
