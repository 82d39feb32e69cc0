#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/inline.h"
#include "frame/wire/format.h"
#include "frame/wire/input.h"

namespace kelm::frame {

// The size of varint that a read is fastest for: one byte, one or two, or that of a timestamp.
enum class Likely { kOneByte, kShort, kTimestamp };

// A parser's position in its input, with a look at the tag that comes next. Apart from `Input` so
// that it can live in registers: its address is never handed on.
//
// A read returns false if the input is malformed; the position is then null.
class Reader {
 public:
  KELM_INLINE Reader(const char* at, Input& input) : at_(at), input_(input) {}

  KELM_INLINE const char* position() const { return at_; }

  // Looks at the next tag. False if the window has no room for another field.
  KELM_INLINE bool PeekTag() {
    if (input_.window_end() - at_ < 2) return false;
    next_bytes_ = LoadLittleEndian<std::uint16_t>(at_);
    return true;
  }

  // Takes the place of PeekTag() where that does not lead to a field: at the end of a window, at an
  // unknown field, or at a tag padded with needless bytes. False once the record has ended.
  KELM_INLINE bool SeekTag(std::span<const Tag> declared, UnknownFieldStore& unknown) {
    const Decoded field = input_.SeekDeclaredField(at_, declared, unknown);
    at_ = field.next;
    if (field.value == 0) return false;
    // Stand as if the tag had been written in its shortest form.
    const auto tag = static_cast<Tag>(field.value);
    at_ -= TagSize(tag);
    next_bytes_ = TagBytes(tag);
    return true;
  }

  // Steps over the tag last looked at, if it is `kTag`.
  template <Tag kTag>
  KELM_INLINE bool TakeTag() {
    constexpr std::uint16_t kMask = TagSize(kTag) == 1 ? 0xFF : 0xFFFF;
    if ((next_bytes_ & kMask) != TagBytes(kTag)) return false;
    at_ += TagSize(kTag);
    return true;
  }

  template <Likely kLikely>
  KELM_INLINE bool ReadVarint(std::uint64_t& value) {
    if constexpr (kLikely == Likely::kTimestamp) return Accept(input_.ReadTimestamp(at_), value);
    Decoded decoded;
    if (kLikely == Likely::kOneByte ? DecodeOneByte(at_, input_.window_end(), decoded)
                                    : DecodeShortVarint(at_, input_.window_end(), decoded))
        [[likely]] {
      at_ = decoded.next;
      value = decoded.value;
      return true;
    }
    return Accept(input_.ReadVarint(at_), value);
  }

  KELM_INLINE bool ReadFixed64(std::uint64_t& value) {
    return Accept(input_.ReadFixed64(at_), value);
  }

  KELM_INLINE bool ReadString(std::string& value) { return MoveTo(input_.ReadString(at_, value)); }

  KELM_INLINE bool ReadPacked(google::protobuf::RepeatedField<std::uint32_t>& list) {
    return MoveTo(input_.ReadPacked(at_, list));
  }

  KELM_INLINE bool ReadRecord(Tag tag, auto& record) {
    return MoveTo(input_.ReadRecord(at_, TagSize(tag), record));
  }

 private:
  KELM_INLINE bool MoveTo(const char* next) {
    at_ = next;
    return next != nullptr;
  }

  KELM_INLINE bool Accept(Decoded decoded, std::uint64_t& value) {
    value = decoded.value;
    return MoveTo(decoded.next);
  }

  const char* at_;
  std::uint16_t next_bytes_ = 0;
  Input& input_;
};

}  // namespace kelm::frame
