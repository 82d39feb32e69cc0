#pragma once

#include <google/protobuf/io/zero_copy_stream.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace kelm::testing {

// Hands out each chunk in an allocation of its own, and frees it when the next is asked for. So
// AddressSanitizer sees a read beside a chunk, or from one that is gone.
class ChunkedInput : public google::protobuf::io::ZeroCopyInputStream {
 public:
  ChunkedInput(std::string_view bytes, int chunk_size) : bytes_(bytes), chunk_size_(chunk_size) {}

  bool Next(const void** data, int* size) override {
    const std::string_view next = bytes_.substr(position_, chunk_size_);
    if (next.empty()) return false;
    chunk_ = std::vector<char>(next.begin(), next.end());
    position_ += next.size();
    *data = chunk_.data();
    *size = static_cast<int>(chunk_.size());
    return true;
  }

  void BackUp(int count) override { position_ -= count; }
  bool Skip(int) override { throw std::logic_error("a parser keeps what it does not know"); }
  std::int64_t ByteCount() const override { return static_cast<std::int64_t>(position_); }

 private:
  const std::string_view bytes_;
  const int chunk_size_;
  std::size_t position_ = 0;
  std::vector<char> chunk_;
};

}  // namespace kelm::testing
