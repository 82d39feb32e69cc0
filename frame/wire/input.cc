/*
 * Reads tags, numbers, strings and packed runs, staying inside the window that ends at
 * `window_end_` wherever it can. A read first tries to decode straight from memory; a value that
 * crosses the window's end is taken byte by byte or left to the context. Such a detour may land in
 * another buffer, so it reopens the window, and the caller must go on from the returned position,
 * not its old one. Failure is passed up as a null position.
 */
#include "frame/wire/input.h"

#include <algorithm>
#include <climits>

namespace kelm::frame {
namespace {

using google::protobuf::RepeatedField;

// The zero matters too: Reader::SeekTag() tests only the tag, and ReadLength() lets this result
// through its bound.
constexpr Decoded kMalformed = {nullptr, 0};

// The runtime's bounds on a length: its size as a varint, and its value.
constexpr int kMaxLengthSize = 5;
constexpr std::uint64_t kMaxLength = INT_MAX - ParseContext::kSlopBytes;

const char* ReadUnknownField(const char* at, std::uint32_t tag,
                             google::protobuf::UnknownFieldSet& fields, ParseContext& context) {
  at = UnknownFieldParse(tag, &fields, at, &context);
  if (at == nullptr || !context.IsExceedingLimit(at)) return at;
  // The field was cut short, and the runtime has made up the rest.
  fields.DeleteSubrange(fields.field_count() - 1, 1);
  return nullptr;
}

}  // namespace

[[gnu::noinline]] Decoded Input::ReadVarint(const char* at) {
  Decoded decoded;
  const bool word_is_readable = context_->DataAvailable(at) | (window_end_ - at >= 8);
  // A whole word may reach past the window, into the next record or rubbish, so the result counts
  // only if the varint itself ends inside.
  if (word_is_readable && DecodeVarintInWord(at, decoded) && decoded.next <= window_end_) {
    return decoded;
  }
  if (DecodeVarint(at, window_end_, decoded)) return decoded;
  return ReadVarintBytewise(at, kMaxVarintSize);
}

Decoded Input::ReadTimestamp(const char* at) {
  Decoded decoded;
  return DecodeTimestamp(at, window_end_, decoded) ? decoded : ReadVarint(at);
}

Decoded Input::ReadFixed64(const char* at) {
  if (window_end_ - at >= 8) return {at + 8, LoadLittleEndian<std::uint64_t>(at)};
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) {
    const Decoded byte = ReadByte(at);
    if (byte.next == nullptr) return kMalformed;
    at = byte.next;
    value |= byte.value << 8 * i;
  }
  return {at, value};
}

KELM_INLINE Decoded Input::ReadLength(const char* at) {
  Decoded length;
  // Two bytes hold at most 16383, so only longer lengths need the bound. Five bytes can hold 35
  // bits, more than an int.
  if (DecodeShortVarint(at, window_end_, length)) return length;
  length = ReadVarintBytewise(at, kMaxLengthSize);
  return length.value <= kMaxLength ? length : kMalformed;
}

const char* Input::ReadString(const char* at, std::string& value) {
  const auto [start, length] = ReadLength(at);
  if (start == nullptr) return nullptr;
  const int size = static_cast<int>(length);
  if (size <= window_end_ - start) {
    value.assign(start, length);
    return start + length;
  }
  if (size > context_->BytesUntilLimit(start)) return nullptr;
  at = context_->ReadString(start, size, &value);
  if (at == nullptr || context_->IsExceedingLimit(at)) return nullptr;
  OpenWindow(at);
  return at;
}

const char* Input::ReadPacked(const char* at, RepeatedField<std::uint32_t>& list) {
  const auto [start, length] = ReadLength(at);
  if (start == nullptr) return nullptr;
  if (static_cast<int>(length) > window_end_ - start) {
    return ReadPackedAcrossWindows(start, length, list);
  }
  const char* const end = start + length;
  for (at = start; at < end;) {
    Decoded number;
    // Bounded by the run's end and not the window's, so that a number cut off there fails instead
    // of taking bytes of the next field.
    if (!DecodeShortVarint(at, end, number) && !DecodeVarint(at, end, number)) return nullptr;
    // Grow once, for as many numbers as the rest of the run can hold.
    if (list.size() == list.Capacity()) {
      // Each number takes at least one byte, so 300 bytes left call for room for 300 more.
      // AddAlreadyReserved() needs that room to be there.
      list.Reserve(static_cast<int>(std::min<std::int64_t>(list.size() + (end - at), INT_MAX)));
    }
    list.AddAlreadyReserved(static_cast<std::uint32_t>(number.value));
    at = number.next;
  }
  return end;
}

Decoded Input::SeekDeclaredField(const char* at, std::span<const Tag> declared,
                                 UnknownFieldStore& unknown) {
  while (!context_->Done(&at)) {
    const char* const field_start = at;
    std::uint32_t tag;
    at = google::protobuf::internal::ReadTag(at, &tag);
    if (at == nullptr || context_->IsExceedingLimit(at)) return kMalformed;
    if (std::find(declared.begin(), declared.end(), tag) != declared.end()) {
      // Opened from the tag and not the value, because the reader steps back to look at the tag
      // again, and Done() has vouched for this position.
      OpenWindow(field_start);
      return {at, tag};
    }
    if (tag == 0 || static_cast<WireType>(tag & 7) == WireType::kEndGroup) {
      // Whoever started the parse decides whether the record may end like this.
      context_->SetLastTag(tag);
      break;
    }
    at = ReadUnknownField(at, tag, *MutableUnknownFields(unknown), *context_);
    if (at == nullptr) return kMalformed;
  }
  return {at, 0};
}

void Input::OpenPartialWindow(const char* at) {
  // The context does not tell where its buffer ends, so feel ahead, but not for long.
  constexpr int kFarEnough = 8 * kSlopBytes;
  // A true DataAvailable() vouches for 16 bytes from that point. With 40 bytes before the nominal
  // end, `end` goes to 16, 32 and 48; the second loop then takes back what lies beyond the limit.
  // If nothing is available the window is empty, and ReadByte() turns to the context.
  const char* end = at;
  while (end - at < kFarEnough && context_->DataAvailable(end)) end += kSlopBytes;
  while (end > at && context_->IsExceedingLimit(end)) --end;
  window_end_ = end;
}

Decoded Input::ReadByte(const char* at) {
  if (at < window_end_) return {at + 1, static_cast<std::uint8_t>(*at)};
  at = context_->Skip(at, 1);
  if (at == nullptr || context_->IsExceedingLimit(at)) return kMalformed;
  OpenWindow(at);
  return {at, static_cast<std::uint8_t>(at[-1])};
}

[[gnu::noinline]] Decoded Input::ReadVarintBytewise(const char* at, int max_size) {
  std::uint64_t value = 0;
  for (int i = 0; i < max_size; ++i) {
    const Decoded byte = ReadByte(at);
    if (byte.next == nullptr) break;
    at = byte.next;
    // The bytes AC 02 give 0x2C | 2 << 7 = 300. Of a tenth byte only the lowest bit fits.
    value |= (byte.value & 0x7F) << 7 * i;
    if (byte.value < 0x80) return {at, value};
  }
  return kMalformed;
}

[[gnu::noinline]] const char* Input::ReadPackedAcrossWindows(const char* at, std::uint64_t length,
                                                             RepeatedField<std::uint32_t>& list) {
  const int limit_distance = context_->PushLimit(at, static_cast<int>(length));
  // The limit just pushed keeps the window inside the run, so that no number can take bytes from
  // the field behind it.
  OpenWindow(at);
  while (at != nullptr && !AtLimit(at)) {
    const Decoded number = ReadVarint(at);
    at = number.next;
    if (at != nullptr) list.Add(static_cast<std::uint32_t>(number.value));
  }
  // Also after a failure: the enclosing records go on to pop their own limits.
  if (!context_->PopLimit(limit_distance) || at == nullptr) return nullptr;
  OpenWindow(at);
  return at;
}

const char* Input::BringLengthIntoWindow(const char* at, int tag_size) {
  if (Decoded length; !DecodeVarint(at, window_end_, length)) {
    // The context may change buffers only at the start of a field.
    at -= tag_size;
    if (context_->Done(&at)) return nullptr;
    OpenWindow(at);
    at += tag_size;
  }
  Decoded length;
  // The result is the position of the length, not of what follows it, since ParseMessage() reads
  // the length itself.
  const bool is_sound = DecodeVarint(at, window_end_, length) &&
                        length.next - at <= kMaxLengthSize && length.value <= kMaxLength;
  return is_sound ? at : nullptr;
}

}  // namespace kelm::frame
