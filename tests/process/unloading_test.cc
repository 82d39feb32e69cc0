// Loads the library as a plug-in, unloads it, uses it, loads it again and shuts the runtime down.
// No test framework, so that every block on the heap is the library's or the runtime's.

#include <dlfcn.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/process/counted_heap.h"

namespace {

namespace pb = google::protobuf;

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(1);
}

void LoadAndUnload(const char* path) {
  void* const library = dlopen(path, RTLD_NOW);
  Require(library != nullptr, "dlopen");
  Require(dlclose(library) == 0, "dlclose");
}

void Use(const char* name) {
  const auto* type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  Require(type != nullptr, name);
  const std::unique_ptr<pb::Message> record(
      pb::MessageFactory::generated_factory()->GetPrototype(type)->New());
  Require(record->ParseFromString("\x08\x01"), "parse");
  Require(record->ShortDebugString() == "timestamp: 1", "content");
}

}  // namespace

int main(int argc, char** argv) {
  Require(argc == 2, "the library's path is the one argument");
  LoadAndUnload(argv[1]);
  Use("kelm.metrics.TestNested");
  LoadAndUnload(argv[1]);
  Use("kelm.metrics.QRVLinkStatusReport");
  pb::ShutdownProtobufLibrary();
  std::printf("blocks left: %ld\n", kelm::testing::heap.live_blocks);
  Require(kelm::testing::heap.live_blocks == 0, "nothing is left after shutdown");
}
