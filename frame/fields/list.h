// Repeated fields. They have no use for a presence bit, and clearing keeps their storage.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frame/fields/field.h"
#include "frame/fields/kinds.h"

namespace kelm::frame {

// A list of `Kind`, written as one tag and value per element.
template <int kNumber, auto kMember, typename Kind>
struct List : Field<kNumber, kMember, Kind::kWireType> {
  using List::Field::kTag;
  static constexpr bool kRepeated = true;

  KELM_INLINE static void Swap(auto& a, auto& b) { (a.*kMember).InternalSwap(&(b.*kMember)); }
  KELM_INLINE static void Clear(auto& record, bool) { (record.*kMember).Clear(); }

  KELM_INLINE static std::size_t Size(const auto& record, bool) {
    std::size_t size = 0;
    for (const auto& element : record.*kMember) size += TagSize(kTag) + Kind::Size(element);
    return size;
  }

  KELM_INLINE static void Write(const auto& record, bool, Writer& out) {
    for (const auto& element : record.*kMember) {
      out.WriteTag<kTag>();
      Kind::Write(out, element);
    }
  }
};

// A list of strings or sub-records. Add() hands out a cleared spare if there is one.
template <int kNumber, auto kMember, typename Kind>
struct OwnedList : List<kNumber, kMember, Kind> {
  using OwnedList::List::kTag;

  KELM_INLINE static void Merge(auto& to, const auto& from, bool) {
    for (const auto& element : from.*kMember) Kind::Merge(*(to.*kMember).Add(), element);
  }

  KELM_INLINE static bool Parse(auto& record, int, Reader& in) {
    while (in.TakeTag<kTag>()) {
      if (!Kind::Read(in, kTag, *(record.*kMember).Add()) || !in.PeekTag()) return false;
    }
    return true;
  }
};

// A list of uint32. It reads single elements and packed runs in any mix.
template <int kNumber, auto kMember>
struct NumberList : List<kNumber, kMember, UInt32> {
  static constexpr Tag kElementTag = MakeTag(kNumber, WireType::kVarint);
  static constexpr Tag kRunTag = MakeTag(kNumber, WireType::kDelimited);
  static constexpr std::array kAcceptedTags = {kElementTag, kRunTag};

  KELM_INLINE static void Merge(auto& to, const auto& from, bool) {
    (to.*kMember).MergeFrom(from.*kMember);
  }

  KELM_INLINE static bool Parse(auto& record, int, Reader& in) {
    while (in.TakeTag<kElementTag>()) {
      std::uint32_t number;
      if (!UInt32::Read(in, number)) return false;
      (record.*kMember).Add(number);
      if (!in.PeekTag()) return false;
    }
    if (!in.TakeTag<kRunTag>()) return true;
    return in.ReadPacked(record.*kMember) && in.PeekTag();
  }
};

// A list of uint32 that is written as one run, whose length sizing leaves in `kPackedSize`.
template <int kNumber, auto kMember, auto kPackedSize>
struct PackedList : NumberList<kNumber, kMember> {
  using PackedList::NumberList::kRunTag;

  // The run's length goes with the list, as the record's size goes with the record.
  KELM_INLINE static void Swap(auto& a, auto& b) {
    PackedList::NumberList::Swap(a, b);
    (a.*kPackedSize).Swap(b.*kPackedSize);
  }

  KELM_INLINE static std::size_t Size(const auto& record, bool) {
    const std::size_t payload_size = VarintSizes(record.*kMember);
    (record.*kPackedSize).SetClamped(payload_size);
    return payload_size == 0 ? 0 : TagSize(kRunTag) + DelimitedSize(payload_size);
  }

  KELM_INLINE static void Write(const auto& record, bool, Writer& out) {
    if ((record.*kMember).empty()) return;
    out.WriteTag<kRunTag>();
    out.WritePacked(record.*kMember, (record.*kPackedSize).Get());
  }
};

}  // namespace kelm::frame
