#pragma once

#include <kelm/frame/runtime.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/inline.h"
#include "frame/wire/format.h"

namespace kelm::frame {

// Each returns the position after what it wrote.
std::uint8_t* EncodeVarint(std::uint8_t* at, std::uint64_t value);
std::uint8_t* EncodeTimestamp(std::uint8_t* at, std::uint64_t value);
std::uint8_t* EncodeString(std::uint8_t* at, OutputStream* stream, const std::string& value);
std::uint8_t* EncodePacked(std::uint8_t* at, OutputStream* stream,
                           const google::protobuf::RepeatedField<std::uint32_t>& list);

// The sum of the numbers' sizes as varints.
std::size_t VarintSizes(const google::protobuf::RepeatedField<std::uint32_t>& list);

// A position in the output. It never stores a byte past what it encodes, because a flat array ends
// exactly where the record does.
class Writer {
 public:
  KELM_INLINE Writer(std::uint8_t* at, OutputStream* stream) : at_(at), stream_(stream) {}

  KELM_INLINE std::uint8_t* position() const { return at_; }

  // Makes room for 16 bytes: enough for a tag and one number or length.
  KELM_INLINE void MakeRoom() { at_ = stream_->EnsureSpace(at_); }

  // Starts a field, with room for one number or length after the tag.
  template <Tag kTag>
  KELM_INLINE void WriteTag() {
    MakeRoom();
    if constexpr (TagSize(kTag) == 1) {
      *at_ = kTag;
    } else {
      StoreLittleEndian(at_, TagBytes(kTag));
    }
    at_ += TagSize(kTag);
  }

  KELM_INLINE void WriteByte(std::uint8_t byte) { *at_++ = byte; }

  // For numbers that mostly take one or two bytes. It does not branch between the two lengths: a
  // lone byte is stored over the place of the second.
  KELM_INLINE void WriteVarint(std::uint64_t value) {
    if (value >= 1 << 14) [[unlikely]] {
      at_ = EncodeVarint(at_, value);
      return;
    }
    const std::uint64_t has_second = value >= 0x80;
    at_[has_second] = static_cast<std::uint8_t>(value >> 7);
    at_[0] = static_cast<std::uint8_t>(value | has_second << 7);
    at_ += 1 + has_second;
  }

  // Any varint, but fastest for the size of a timestamp.
  KELM_INLINE void WriteTimestamp(std::uint64_t value) { at_ = EncodeTimestamp(at_, value); }

  KELM_INLINE void WriteFixed64(std::uint64_t value) {
    StoreLittleEndian(at_, value);
    at_ += sizeof(value);
  }

  KELM_INLINE void WriteString(const std::string& value) {
    at_ = EncodeString(at_, stream_, value);
  }

  KELM_INLINE void WritePacked(const google::protobuf::RepeatedField<std::uint32_t>& list,
                               int payload_size) {
    WriteVarint(static_cast<std::uint32_t>(payload_size));
    at_ = EncodePacked(at_, stream_, list);
  }

  KELM_INLINE void WriteRecord(const auto& record) {
    WriteVarint(static_cast<std::uint32_t>(record.GetCachedSize()));
    at_ = record._InternalSerialize(at_, stream_);
  }

 private:
  std::uint8_t* at_;
  OutputStream* const stream_;
};

}  // namespace kelm::frame
