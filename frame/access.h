#pragma once

#include <kelm/frame/members.h>

#include "frame/inline.h"

namespace kelm::frame {

struct Access {
  // Returns the record's list of fields, an empty object derived from `Fields`.
  template <typename Record>
  static constexpr auto Layout() {
    return typename Record::Layout{};
  }

  KELM_INLINE static auto& Presence(auto& record) { return record.presence_bits_; }
  KELM_INLINE static auto& Size(auto& record) { return record.cached_size_; }
  KELM_INLINE static auto& Unknown(auto& record) { return record._internal_metadata_; }
  static void InitAsDefaultInstance(auto& record) { record.InitAsDefaultInstance(); }
};

template <typename Record>
using LayoutOf = decltype(Access::Layout<Record>());

}  // namespace kelm::frame
