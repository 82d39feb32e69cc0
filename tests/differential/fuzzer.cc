// The differential check as a libFuzzer target. An input is four bytes of choices and two
// encodings: the type (two bytes), the chunk size, and how many of the last bytes form the other
// record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/differential/check.h"
#include "tests/differential/random_input.h"

namespace {

using namespace kelm::testing;

constexpr std::size_t kHeaderSize = 4;

const pb::Descriptor* TypeOf(const std::uint8_t* data) {
  return AllMessages()[(data[0] | data[1] << 8) % AllMessages().size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Missing choices count as zero: libFuzzer gives up if its first, empty input reaches no code.
  std::uint8_t header[kHeaderSize] = {};
  const std::size_t header_size = std::min(size, kHeaderSize);
  std::copy_n(data, header_size, header);
  const std::string bytes(data + header_size, data + size);
  const std::size_t split = bytes.size() - std::min<std::size_t>(header[3], bytes.size());
  CheckAgainstReference(
      {TypeOf(header), bytes.substr(0, split), bytes.substr(split), header[2] + 1});
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

// Blind mutation is slow to find the tags of 353 types, so now and then start from a sound record.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned seed) {
  Random random(seed);
  if (size < kHeaderSize || random.Percent(90)) return LLVMFuzzerMutate(data, size, max_size);
  std::generate_n(data, kHeaderSize - 1, [&] { return static_cast<std::uint8_t>(random.Bits()); });
  const std::string other = SoundInput(*TypeOf(data), random).substr(0, UINT8_MAX);
  data[3] = static_cast<std::uint8_t>(other.size());
  const std::string bytes = SoundInput(*TypeOf(data), random) + other;
  return kHeaderSize +
         bytes.copy(reinterpret_cast<char*>(data) + kHeaderSize, max_size - kHeaderSize);
}
