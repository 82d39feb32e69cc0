#include "frame/operations/lifecycle.h"

#include <memory>

namespace kelm::frame {

void ClearUnknownFields(UnknownFieldStore& unknown) { MutableUnknownFields(unknown)->Clear(); }

void DeleteUnknownFields(UnknownFieldStore& unknown) {
  unknown.Delete<google::protobuf::UnknownFieldSet>();
}

void HandToArena(google::protobuf::Message* record, google::protobuf::Arena& arena) {
  // The arena may fail to allocate its note of the record.
  std::unique_ptr<google::protobuf::Message> owner(record);
  arena.Own(record);
  owner.release();
}

}  // namespace kelm::frame
