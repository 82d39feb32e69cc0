#pragma once

#include <kelm/frame/runtime.h>

#include "frame/access.h"
#include "frame/inline.h"
#include "frame/wire/input.h"
#include "frame/wire/reader.h"

namespace kelm::frame {

// Merges the encoded fields at `at` into `record`. Returns the position where the record ended, or
// null if the input is malformed; what was read until then stays.
//
// Writers emit fields in number order, so one straight pass that offers the next tag to each field
// in turn reads the usual record. Any other order takes more passes. Each pass, with the seek that
// may follow it, consumes a field or readies one for the next pass, so the time stays linear.
template <typename Record>
KELM_INLINE const char* Parse(Record& record, const char* at, ParseContext* context) {
  using Layout = LayoutOf<Record>;
  Input input(at, context);
  Reader in(at, input);
  bool at_tag = in.PeekTag();
  while (true) {
    while (at_tag) {
      const char* const start = in.position();
      at_tag = Layout::WhileInNumberOrder([&](auto field, int index) KELM_INLINE_LAMBDA {
                 return field.Parse(record, index, in);
               }) &&
               in.position() != start;
    }
    if (in.position() == nullptr || input.AtLimit(in.position())) break;
    at_tag = in.SeekTag(Layout::kAcceptedTags, Access::Unknown(record));
    if (!at_tag) break;
  }
  return in.position();
}

}  // namespace kelm::frame
