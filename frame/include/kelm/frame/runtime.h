// The protobuf runtime as the records see it. Generated code uses these names in place of the
// runtime's internal ones, so that only the frame depends on a runtime version.

#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/unknown_field_set.h>

#if GOOGLE_PROTOBUF_VERSION / 1000 != 3021
#error "libKELMProtobuf needs the headers of protobuf 3.21"
#endif

// Marks what the shared library exports; everything else is hidden.
#define KELM_EXPORT __attribute__((visibility("default")))

namespace kelm::frame {

using ParseContext = google::protobuf::internal::ParseContext;
using OutputStream = google::protobuf::io::EpsCopyOutputStream;

// The member of the base class that holds a record's unknown fields.
using UnknownFieldStore = google::protobuf::internal::InternalMetadata;

inline const google::protobuf::UnknownFieldSet& UnknownFields(const UnknownFieldStore& store) {
  using google::protobuf::UnknownFieldSet;
  return store.unknown_fields<UnknownFieldSet>(UnknownFieldSet::default_instance);
}

inline google::protobuf::UnknownFieldSet* MutableUnknownFields(UnknownFieldStore& store) {
  return store.mutable_unknown_fields<google::protobuf::UnknownFieldSet>();
}

}  // namespace kelm::frame
