// The bytes being parsed, and everything about reading them that is the same for all records.
//
// The runtime's parse context hands input over in buffers. It lets a reader run 16 bytes past a
// buffer's nominal end, where there may be real input or rubbish, and expects to move those bytes
// to a patch buffer before a field starts in them. For a small record that move costs as much as
// the parsing. So we read inside a *window* instead: the bytes ahead that are in memory, are real
// input, and belong to the current record. For flat input the window is the whole record. Only
// what crosses the end of the window, or is not a declared field, goes through the context.
//
// Every function takes the position to read at and returns the position after what it read, or null
// if the input is malformed. A position never lies beyond the real input.

#pragma once

#include <google/protobuf/parse_context.h>
#include <kelm/frame/runtime.h>

#include <cstdint>
#include <span>
#include <string>

#include "frame/inline.h"
#include "frame/wire/format.h"
#include "frame/wire/varint.h"

namespace kelm::frame {

class Input {
 public:
  KELM_INLINE Input(const char* at, ParseContext* context) : context_(context) { OpenWindow(at); }

  const char* window_end() const { return window_end_; }

  // True at the end of a record whose length is known. The end of a stream is found by
  // SeekDeclaredField().
  KELM_INLINE bool AtLimit(const char* at) const { return context_->BytesUntilLimit(at) == 0; }

  // Reads a varint of up to ten bytes, keeping its low 64 bits.
  Decoded ReadVarint(const char* at);

  // The same, but fastest for the size of a timestamp.
  Decoded ReadTimestamp(const char* at);

  Decoded ReadFixed64(const char* at);

  // Replaces `value` with a length-delimited string.
  const char* ReadString(const char* at, std::string& value);

  // Appends the numbers of a packed run.
  const char* ReadPacked(const char* at, google::protobuf::RepeatedField<std::uint32_t>& list);

  // Merges a length-delimited sub-record, whose tag of `tag_size` bytes lies just before `at`.
  template <typename Record>
  [[gnu::noinline]] const char* ReadRecord(const char* at, int tag_size, Record& record) {
    if (Decoded length; !DecodeShortVarint(at, window_end_, length)) [[unlikely]] {
      at = BringLengthIntoWindow(at, tag_size);
      if (at == nullptr) return nullptr;
    }
    DirectParser<Record> parser{record};
    at = context_->ParseMessage(&parser, at);
    if (at != nullptr) OpenWindow(at);
    return at;
  }

  // From the start of a field, moves on to the next one whose tag is among `declared`, and returns
  // that tag with the position of the field's value. What it passes goes to `unknown`. The tag is 0
  // if the record ends first, or if the input is malformed.
  Decoded SeekDeclaredField(const char* at, std::span<const Tag> declared,
                            UnknownFieldStore& unknown);

 private:
  static constexpr int kSlopBytes = ParseContext::kSlopBytes;

  // Given a message, the context would call its parser through the table of virtual functions.
  template <typename Record>
  struct DirectParser {
    const char* _InternalParse(const char* at, ParseContext* context) {
      return record._InternalParse(at, context);
    }
    Record& record;
  };

  // Must follow every call that can move the context to another buffer. Where the context has just
  // said that it is not done, the window gets at least 16 bytes, or all that is left.
  KELM_INLINE void OpenWindow(const char* at) {
    // Bounded, so that the far-away limit of a stream cannot wrap the address around.
    constexpr unsigned kLongestWindow = 1 << 20;
    const auto left = static_cast<unsigned>(context_->BytesUntilLimit(at));
    const std::uintptr_t limit = reinterpret_cast<std::uintptr_t>(at) + left;
    window_end_ = reinterpret_cast<const char*>(limit);
    const bool holds_rest_of_record =
        left <= kLongestWindow &&
        context_->DataAvailable(reinterpret_cast<const char*>(limit - kSlopBytes - 1)) &&
        !context_->IsExceedingLimit(window_end_);
    if (!holds_rest_of_record) [[unlikely]] {
      OpenPartialWindow(at);
    }
  }

  void OpenPartialWindow(const char* at);

  // Reads one byte, from the next buffer if need be.
  Decoded ReadByte(const char* at);

  Decoded ReadVarintBytewise(const char* at, int max_size);
  Decoded ReadLength(const char* at);
  const char* ReadPackedAcrossWindows(const char* at, std::uint64_t length,
                                      google::protobuf::RepeatedField<std::uint32_t>& list);

  // The context reads a sub-record's length without looking where the input ends, and computes
  // with a garbage limit after a malformed one. So it is only ever shown a sound length.
  const char* BringLengthIntoWindow(const char* at, int tag_size);

  const char* window_end_;
  ParseContext* const context_;
};

}  // namespace kelm::frame
