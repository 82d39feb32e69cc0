#include "frame/wire/utf8.h"

#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "frame/wire/format.h"

namespace kelm::frame {
namespace {

// Nearly all text in metrics is short and ASCII, which a few overlapping loads can tell.
bool IsAscii(const char* text, std::size_t size) {
  std::uint64_t bits = 0;
  if (size >= 8) {
    // Four loads at a time, held back at the end, so that text of up to 32 bytes does not loop.
    for (std::size_t block = 0; block < size; block += 32) {
      for (const std::size_t step : {0, 8, 16, 24}) {
        bits |= LoadLittleEndian<std::uint64_t>(text + std::min(block + step, size - 8));
      }
    }
  } else if (size >= 4) {
    bits = LoadLittleEndian<std::uint32_t>(text) | LoadLittleEndian<std::uint32_t>(text + size - 4);
  } else if (size > 0) {
    bits = static_cast<std::uint8_t>(text[0] | text[size / 2] | text[size - 1]);
  }
  return (bits & kHighBits) == 0;
}

}  // namespace

void CheckUtf8(const std::string& text, Direction direction, const char* field_name) {
  using google::protobuf::internal::WireFormatLite;
  if (IsAscii(text.data(), text.size())) return;
  WireFormatLite::VerifyUtf8String(
      text.data(), static_cast<int>(text.size()),
      direction == Direction::kParse ? WireFormatLite::PARSE : WireFormatLite::SERIALIZE,
      field_name);
}

}  // namespace kelm::frame
