// Encoding a record takes two passes: sizing caches every length, and writing trusts them.

#pragma once

#include <kelm/frame/runtime.h>

#include <cstddef>
#include <cstdint>

#include "frame/access.h"
#include "frame/inline.h"
#include "frame/wire/writer.h"

namespace kelm::frame {

[[gnu::cold]] std::size_t UnknownFieldsSize(const UnknownFieldStore& unknown);
[[gnu::cold]] std::uint8_t* WriteUnknownFields(const UnknownFieldStore& unknown, std::uint8_t* at,
                                               OutputStream* stream);

template <typename Record>
KELM_INLINE std::size_t Size(const Record& record) {
  const auto presence = Access::Presence(record);
  const auto& unknown = Access::Unknown(record);
  std::size_t size = unknown.have_unknown_fields() ? UnknownFieldsSize(unknown) : 0;
  LayoutOf<Record>::ForEachInUse(presence, [&](auto field, int index) KELM_INLINE_LAMBDA {
    size += field.Size(record, presence.Has(index));
  });
  Access::Size(record).SetClamped(size);
  return size;
}

// Writes the fields in number order, then the unknown ones. Returns the position after them.
template <typename Record>
KELM_INLINE std::uint8_t* Write(const Record& record, std::uint8_t* at, OutputStream* stream) {
  const auto presence = Access::Presence(record);
  Writer out(at, stream);
  LayoutOf<Record>::WhileInNumberOrder([&](auto field, int index) KELM_INLINE_LAMBDA {
    field.Write(record, presence.Has(index), out);
    return true;
  });
  const auto& unknown = Access::Unknown(record);
  return unknown.have_unknown_fields() ? WriteUnknownFields(unknown, out.position(), stream)
                                       : out.position();
}

}  // namespace kelm::frame
