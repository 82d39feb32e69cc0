// Linking counted_heap.cc replaces the program's operator new and delete. For one thread only.

#pragma once

#include <cstddef>

namespace kelm::testing {

struct Heap {
  long allocations = 0;
  long live_blocks = 0;
  std::size_t largest_request = 0;
  // Counts down with each allocation. The one that finds it at zero throws std::bad_alloc.
  long allocations_until_failure = -1;
};

extern Heap heap;

}  // namespace kelm::testing
