// The types of a record's data members. Reflection reads and writes these members in place, so each
// has exactly the layout that the runtime expects of it.

#pragma once

#include <google/protobuf/arenastring.h>
#include <kelm/frame/runtime.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kelm::frame {

// The one door through which the frame reaches a record's private members.
struct Access;

// One bit per field, by declaration index. The bit of a repeated field is never set.
template <int kFieldCount>
struct PresenceBits {
  static constexpr int kWordCount = std::max(1, (kFieldCount + 31) / 32);

  bool Has(int index) const { return (words[index / 32] >> (index % 32) & 1) != 0; }
  void Set(int index) { words[index / 32] |= std::uint32_t{1} << (index % 32); }
  void Clear(int index) { words[index / 32] &= ~(std::uint32_t{1} << (index % 32)); }

  std::uint32_t words[kWordCount] = {};
};

// A size that sizing leaves behind for writing. Atomic, because any thread may size a shared
// default instance.
class CachedSize {
 public:
  int Get() const { return size_.load(std::memory_order_relaxed); }
  void Set(int size) const { size_.store(size, std::memory_order_relaxed); }

  // A size of 2 GiB or more, which the runtime refuses to encode, is kept as INT_MAX.
  void SetClamped(std::size_t size) const {
    Set(static_cast<int>(std::min<std::size_t>(size, INT_MAX)));
  }

  // A cached size goes with what it is the size of.
  void Swap(CachedSize& other) {
    const int size = Get();
    Set(other.Get());
    other.Set(size);
  }

 private:
  mutable std::atomic<int> size_{0};
};

// A singular string or bytes field: a shared empty string until the first write, then its own.
class StringMember {
 public:
  const std::string& Get() const { return pointer_.Get(); }

  std::string* Mutable() {
    return pointer_.IsDefault() ? pointer_.Mutable(nullptr) : pointer_.UnsafeMutablePointer();
  }

  // Keeps the storage for the next write.
  void Clear() {
    if (!pointer_.IsDefault()) pointer_.ClearNonDefaultToEmpty();
  }

  void Borrow(const std::string& shared) { pointer_.InitExternal(&shared); }
  void Destroy() { pointer_.Destroy(); }

 private:
  google::protobuf::internal::ArenaStringPtr pointer_;
};

// A singular message field: null until the first write, then a record of its own.
template <typename Record>
class RecordMember {
 public:
  const Record& Get() const { return pointer_ != nullptr ? *pointer_ : Record::default_instance(); }

  Record* Mutable() {
    if (pointer_ == nullptr) pointer_ = new Record;
    return pointer_;
  }

  // Keeps the storage for the next write.
  void Clear() {
    if (pointer_ != nullptr) pointer_->Clear();
  }

  // Only for a default instance, which is never written and destroys none of its sub-records.
  void Borrow(const Record& shared) { pointer_ = const_cast<Record*>(&shared); }
  void Destroy() { delete pointer_; }

 private:
  Record* pointer_ = nullptr;
};

}  // namespace kelm::frame
