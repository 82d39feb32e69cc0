// What every record class of kelm::metrics has in common.
//
// A record is a google::protobuf::Message, so the runtime's entry points (ParseFromString,
// SerializeToString, DebugString, reflection) all apply. One thread at a time may use a record;
// sizing and encoding count as use, because they cache sizes in it.
//
// Operations
//   descriptor(), GetMetadata()  Build the schema's descriptors on first use, from any thread.
//   default_instance()           The shared empty record, also the factory's prototype.
//   New()                        A new empty record, owned by the caller or by the given arena.
//   Clear()                      Back to the defaults. Strings, sub-records and list elements stay
//                                allocated, and the next writes reuse them.
//   MergeFrom(from)              Overwrites with the fields present in `from`, merges sub-records,
//                                appends lists and unknown fields. Fatal if `from` is this record
//                                or has another descriptor.
//   CopyFrom(from), operator=    Clear(), then MergeFrom(from). Does nothing given itself.
//   Swap(other)                  Exchanges the contents without copying or allocating.
//   ByteSizeLong(), ByteSize()   The encoded size; ByteSize() stops at INT_MAX. Call one of them
//                                right before SerializeWithCachedSizes[ToArray]().
//   unknown_fields()             What parsing did not recognise: other field numbers, other wire
//                                types, undeclared enumeration values. Encoded after the rest.
//
// Accessors of a field `x`, named in lower case (`int_` for a field named like a C++ keyword)
//   x()                          The value, or the default while absent; a list's container.
//   has_x(), clear_x()           Presence. A field set to its default is present and is encoded.
//   set_x(value)                 Fatal if `value` is not declared by the field's enumeration.
//   mutable_x()                  Makes a string or sub-record present and returns it for writing.
//   x_size(), add_x()            The length of a list; a new last element.
//   x(index), mutable_x(index),
//   set_x(index, value)          One element of a list. Fatal if there is none at `index`.

#pragma once

#include <kelm/frame/check.h>
#include <kelm/frame/members.h>
#include <kelm/frame/runtime.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelm::frame {

template <typename To, typename From>
void Copy(To& to, const From& from) {
  if (&from == &to) return;
  to.Clear();
  to.MergeFrom(from);
}

// Registers a schema with the runtime when the library is loaded.
struct StaticDescriptorInitializer {
  explicit StaticDescriptorInitializer(void (*add_descriptors)()) { add_descriptors(); }
};

}  // namespace kelm::frame
