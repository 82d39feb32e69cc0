#include "frame/operations/merge.h"

#include <google/protobuf/reflection_ops.h>
#include <kelm/frame/record.h>

#include <cstdlib>

namespace kelm::frame {

using google::protobuf::Message;

void MergeUnknownFields(UnknownFieldStore& to, const UnknownFieldStore& from) {
  // A cleared source keeps its empty set, which is no reason to allocate one here.
  if (!UnknownFields(from).empty()) MutableUnknownFields(to)->MergeFrom(UnknownFields(from));
}

void MergeByReflection(Message& to, const Message& from) {
  try {
    google::protobuf::internal::ReflectionOps::Merge(from, &to);
  } catch (const google::protobuf::FatalException&) {
    // The runtime has logged its failed check. Like ours, it must not be caught.
    std::abort();
  }
}

constinit const CopyRouting::ClassData CopyRouting::kClassData = {
    .copy_to_from = Copy<Message, Message>,
    .merge_to_from = [](Message& to, const Message& from) { to.MergeFrom(from); },
};

}  // namespace kelm::frame
