// A record's fields as a compile-time list, and the orders in which operations walk it.

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

#include "frame/inline.h"
#include "frame/wire/format.h"

namespace kelm::frame {

// The shapes are listed in declaration order. A walk calls `visit(shape, declaration_index)`.
template <typename... Shapes>
class Fields {
 public:
  static constexpr int kCount = sizeof...(Shapes);

  static constexpr auto kAcceptedTags = [] {
    std::array<Tag, (Shapes::kAcceptedTags.size() + ... + 0)> tags{};
    [[maybe_unused]] auto next = tags.begin();
    ((next = std::copy(Shapes::kAcceptedTags.begin(), Shapes::kAcceptedTags.end(), next)), ...);
    return tags;
  }();

  KELM_INLINE static void ForEach([[maybe_unused]] auto visit) {
    [[maybe_unused]] int index = 0;
    (visit(Shapes{}, index++), ...);
  }

  // In the order of the wire, for as long as `visit` returns true. False if it stopped early.
  KELM_INLINE static bool WhileInNumberOrder(auto visit) {
    return VisitInNumberOrder(visit, std::make_integer_sequence<int, kCount>{});
  }

  // Visits every list and every present field. It passes over a group of eight declaration indexes
  // in which no field is present, so a sparse record pays little for the fields that it lacks.
  KELM_INLINE static void ForEachInUse(const auto& presence, auto visit) {
    VisitGroups(presence, visit, std::make_integer_sequence<int, kGroupCount>{});
  }

 private:
  static constexpr int kGroupSize = 8;
  static constexpr int kGroupCount = (kCount + kGroupSize - 1) / kGroupSize;
  // A smaller group is handled faster than it is tested, and is too often empty to predict.
  static constexpr int kSmallestGroupWorthTesting = 3;

  static constexpr std::array<int, kCount> kNumbers = {Shapes::kNumber...};
  static constexpr std::array<bool, kCount> kRepeated = {Shapes::kRepeated...};

  template <int kIndex>
  using Shape = std::tuple_element_t<kIndex, std::tuple<Shapes...>>;

  // The declaration indexes, sorted by field number.
  static constexpr auto kNumberOrder = [] {
    std::array<int, kCount> order{};
    for (int index = 0; index < kCount; ++index) {
      int rank = 0;
      for (const int number : kNumbers) rank += number < kNumbers[index];
      order[rank] = index;
    }
    return order;
  }();

  template <int... kRanks>
  KELM_INLINE static bool VisitInNumberOrder([[maybe_unused]] auto& visit,
                                             std::integer_sequence<int, kRanks...>) {
    return (visit(Shape<kNumberOrder[kRanks]>{}, kNumberOrder[kRanks]) && ...);
  }

  template <int... kGroups>
  KELM_INLINE static void VisitGroups([[maybe_unused]] const auto& presence,
                                      [[maybe_unused]] auto& visit,
                                      std::integer_sequence<int, kGroups...>) {
    (VisitGroup<kGroups * kGroupSize>(
         presence, visit,
         std::make_integer_sequence<int, std::min(kGroupSize, kCount - kGroups * kGroupSize)>{}),
     ...);
  }

  template <int kFirst, int... kSteps>
  KELM_INLINE static void VisitGroup(const auto& presence, auto& visit,
                                     std::integer_sequence<int, kSteps...>) {
    constexpr int kSingularCount = (int{!kRepeated[kFirst + kSteps]} + ...);
    constexpr std::uint32_t kMask = std::uint32_t{0xFF} << kFirst % 32;
    if (kSingularCount < kSmallestGroupWorthTesting || (presence.words[kFirst / 32] & kMask) != 0) {
      (VisitIf<!kRepeated[kFirst + kSteps], kFirst + kSteps>(visit), ...);
    }
    (VisitIf<kRepeated[kFirst + kSteps], kFirst + kSteps>(visit), ...);
  }

  template <bool kWanted, int kIndex>
  KELM_INLINE static void VisitIf(auto& visit) {
    if constexpr (kWanted) visit(Shape<kIndex>{}, kIndex);
  }
};

}  // namespace kelm::frame
