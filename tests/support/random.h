#pragma once

#include <cstdint>
#include <random>

namespace kelm::testing {

// Gives the same numbers for a seed on every platform, which the standard distributions do not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t Bits() { return engine_(); }

  // Both bounds are included.
  std::uint64_t Between(std::uint64_t low, std::uint64_t high) {
    return low + Bits() % (high - low + 1);
  }

  int Below(std::uint64_t count) { return static_cast<int>(Bits() % count); }
  bool Percent(int chance) { return Below(100) < chance; }

  void Shuffle(auto& items) {
    for (auto i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace kelm::testing
