// Enumerations, and the fields that hold them.

#pragma once

#include <kelm/frame/runtime.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "frame/access.h"
#include "frame/fields/kinds.h"
#include "frame/fields/scalar.h"

namespace kelm::frame {

// The distinct numbers that an enumeration declares.
template <int... kNumbers>
class Values {
  static constexpr int kSmallest = std::min({kNumbers...});
  static constexpr int kLargest = std::max({kNumbers...});
  static constexpr std::uint32_t kSpan = kLargest - kSmallest + 1;

  // One bit per number from the smallest on. The generator refuses a span too wide for that.
  static constexpr auto kDeclared = [] {
    std::array<std::uint64_t, (kSpan + 63) / 64> bits{};
    for (const int bit : {kNumbers - kSmallest...}) bits[bit / 64] |= std::uint64_t{1} << bit % 64;
    return bits;
  }();

 public:
  using Kind =
      std::conditional_t<(kSmallest >= 0 && kLargest < 0x80), OneByte<std::int32_t>, Int32>;

  // Takes constant time.
  KELM_INLINE static bool Contains(int value) {
    const std::uint32_t bit = static_cast<std::uint32_t>(value) - kSmallest;
    if constexpr (kSpan == sizeof...(kNumbers)) {
      return bit < kSpan;
    } else {
      return bit < kSpan && (kDeclared[bit / 64] >> bit % 64 & 1) != 0;
    }
  }
};

[[gnu::cold]] void KeepUndeclaredValue(UnknownFieldStore& unknown, int number, std::int32_t value);

// A field that only ever holds one of the `Declared` values. `kSetter` has the fatal check.
template <int kNumber, auto kMember, auto kSetter, typename Declared, auto kDefault>
struct Enumerated : Scalar<kNumber, kMember, typename Declared::Kind, kDefault> {
  using Enumerated::Scalar::kTag;

  KELM_INLINE static void Merge(auto& to, const auto& from, bool present) {
    if (!Declared::Contains(from.*kMember)) [[unlikely]] {
      (to.*kSetter)(from.*kMember);
    }
    Enumerated::Scalar::Merge(to, from, present);
  }

  KELM_INLINE static bool Parse(auto& record, int index, Reader& in) {
    if (!in.TakeTag<kTag>()) return true;
    std::int32_t value;
    if (!Declared::Kind::Read(in, value)) return false;
    if (Declared::Contains(value)) {
      record.*kMember = static_cast<decltype(kDefault)>(value);
      Access::Presence(record).Set(index);
    } else {
      KeepUndeclaredValue(Access::Unknown(record), kNumber, value);
    }
    return in.PeekTag();
  }
};

}  // namespace kelm::frame
