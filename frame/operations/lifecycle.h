// Making, emptying, exchanging and destroying a record.

#pragma once

#include <kelm/frame/runtime.h>

#include <utility>

#include "frame/access.h"
#include "frame/inline.h"

namespace kelm::frame {

// The unknown fields are rare, so their code stays out of each record's own.
[[gnu::cold]] void ClearUnknownFields(UnknownFieldStore& unknown);
[[gnu::cold]] void DeleteUnknownFields(UnknownFieldStore& unknown);

// Records do not allocate from arenas; an arena can only own them.
void HandToArena(google::protobuf::Message* record, google::protobuf::Arena& arena);

template <typename Record>
KELM_INLINE Record* New(google::protobuf::Arena* arena) {
  auto* record = new Record;
  if (arena != nullptr) HandToArena(record, *arena);
  return record;
}

template <typename Record>
KELM_INLINE void Construct(Record& record) {
  LayoutOf<Record>::ForEach([&](auto field, int) KELM_INLINE_LAMBDA { field.Construct(record); });
}

template <typename Record>
KELM_INLINE void Destroy(Record& record) {
  LayoutOf<Record>::ForEach([&](auto field, int) KELM_INLINE_LAMBDA { field.Destroy(record); });
  if (Access::Unknown(record).have_unknown_fields()) DeleteUnknownFields(Access::Unknown(record));
}

template <typename Record>
KELM_INLINE void LinkDefaults(Record& record) {
  LayoutOf<Record>::ForEach([&](auto field, int) KELM_INLINE_LAMBDA { field.LinkDefault(record); });
}

template <typename Record>
KELM_INLINE void Clear(Record& record) {
  const auto presence = std::exchange(Access::Presence(record), {});
  LayoutOf<Record>::ForEachInUse(presence, [&](auto field, int index) KELM_INLINE_LAMBDA {
    field.Clear(record, presence.Has(index));
  });
  if (Access::Unknown(record).have_unknown_fields()) ClearUnknownFields(Access::Unknown(record));
}

template <typename Record>
KELM_INLINE void Swap(Record& a, Record& b) {
  if (&a == &b) return;
  LayoutOf<Record>::ForEach([&](auto field, int) KELM_INLINE_LAMBDA { field.Swap(a, b); });
  std::swap(Access::Presence(a), Access::Presence(b));
  Access::Unknown(a).InternalSwap(&Access::Unknown(b));
  Access::Size(a).Swap(Access::Size(b));
}

}  // namespace kelm::frame
