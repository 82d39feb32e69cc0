#include "tests/process/counted_heap.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace kelm::testing {

constinit Heap heap;

}  // namespace kelm::testing

using kelm::testing::heap;

void* operator new(std::size_t size) {
  heap.largest_request = std::max(heap.largest_request, size);
  void* const block = heap.allocations_until_failure-- == 0 ? nullptr : std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  ++heap.allocations;
  ++heap.live_blocks;
  return block;
}

void operator delete(void* block) noexcept {
  if (block != nullptr) --heap.live_blocks;
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
