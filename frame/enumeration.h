#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "frame/inline.h"

namespace kelm::frame {

// Tests in constant time whether `value` is one of the distinct `kValues`: by range where they have
// no gaps, otherwise by one bit per number. The generator refuses values too far apart for that.
template <int... kValues>
KELM_INLINE bool IsOneOf(int value) {
  constexpr auto kSmallest = static_cast<std::uint32_t>(std::min({kValues...}));
  constexpr auto kSpan = static_cast<std::uint32_t>(std::max({kValues...})) - kSmallest + 1;
  const std::uint32_t offset = static_cast<std::uint32_t>(value) - kSmallest;
  if constexpr (kSpan == sizeof...(kValues)) {
    return offset < kSpan;
  } else {
    static constexpr auto kDeclared = [] {
      std::array<std::uint64_t, (kSpan + 63) / 64> bits{};
      for (const std::uint32_t bit : {static_cast<std::uint32_t>(kValues) - kSmallest...}) {
        bits[bit / 64] |= std::uint64_t{1} << bit % 64;
      }
      return bits;
    }();
    return offset < kSpan && (kDeclared[offset / 64] >> offset % 64 & 1) != 0;
  }
}

}  // namespace kelm::frame
