#include "frame/operations/serialize.h"

#include <google/protobuf/wire_format.h>

namespace kelm::frame {

using google::protobuf::internal::WireFormat;

std::size_t UnknownFieldsSize(const UnknownFieldStore& unknown) {
  return WireFormat::ComputeUnknownFieldsSize(UnknownFields(unknown));
}

std::uint8_t* WriteUnknownFields(const UnknownFieldStore& unknown, std::uint8_t* at,
                                 OutputStream* stream) {
  return WireFormat::InternalSerializeUnknownFieldsToArray(UnknownFields(unknown), at, stream);
}

}  // namespace kelm::frame
