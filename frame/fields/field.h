// What all field shapes share. A shape says how a record holds values of some kind (one in place,
// one allocated, a list) and gives each operation its step for that field:
//
//   Construct(record), Destroy(record), LinkDefault(record), Swap(a, b)
//   Clear(record, present), Merge(to, from, present), Size(record, present)
//   Write(record, present, out)
//   Parse(record, index, in)
//
// `present` is the field's presence bit (in Merge, the source's), `index` its declaration index.
// Clear and Merge leave the presence bits to their caller. Parse reads the field if its tag comes
// next, and returns whether the reader stands at another tag.

#pragma once

#include <array>
#include <utility>

#include "frame/inline.h"
#include "frame/wire/format.h"

namespace kelm::frame {

template <int kFieldNumber, auto kMember, WireType kWireType>
struct Field {
  static constexpr int kNumber = kFieldNumber;
  static constexpr bool kRepeated = false;

  // The tag that the field is written with, and all the tags that it is read from.
  static constexpr Tag kTag = MakeTag(kNumber, kWireType);
  static constexpr std::array kAcceptedTags = {kTag};

  KELM_INLINE static auto& Member(auto& record) { return record.*kMember; }

  KELM_INLINE static void Construct(auto&) {}
  KELM_INLINE static void Destroy(auto&) {}
  KELM_INLINE static void LinkDefault(auto&) {}
  KELM_INLINE static void Swap(auto& a, auto& b) { std::swap(Member(a), Member(b)); }
};

}  // namespace kelm::frame
