// Merging and copying one record into another.

#pragma once

#include <kelm/frame/runtime.h>

#include <typeinfo>

#include "frame/access.h"
#include "frame/inline.h"

namespace kelm::frame {

[[gnu::cold]] void MergeUnknownFields(UnknownFieldStore& to, const UnknownFieldStore& from);

// For a source of another class, such as a dynamic message. Fatal if its descriptor differs.
void MergeByReflection(google::protobuf::Message& to, const google::protobuf::Message& from);

// Message::CopyFrom() is not virtual. Between two messages with the same class data it calls what
// that names, and otherwise falls back on reflection. All records share this one, which leads to
// their own virtual operations.
struct CopyRouting : google::protobuf::Message {
  static const ClassData kClassData;
};

template <typename Record>
KELM_INLINE void Merge(Record& to, const Record& from) {
  // The bits go first: should an allocation fail, no value is left behind where Clear() skips it.
  const auto presence = Access::Presence(from);
  for (int i = 0; i < presence.kWordCount; ++i) Access::Presence(to).words[i] |= presence.words[i];
  LayoutOf<Record>::ForEachInUse(presence, [&](auto field, int index) KELM_INLINE_LAMBDA {
    field.Merge(to, from, presence.Has(index));
  });
  if (Access::Unknown(from).have_unknown_fields()) {
    MergeUnknownFields(Access::Unknown(to), Access::Unknown(from));
  }
}

template <typename Record>
KELM_INLINE void MergeAny(Record& to, const google::protobuf::Message& from) {
  // Records are final, so this is a complete type test, and far cheaper than a dynamic_cast.
  if (typeid(from) == typeid(Record)) {
    to.MergeFrom(static_cast<const Record&>(from));
  } else {
    MergeByReflection(to, from);
  }
}

}  // namespace kelm::frame
