// Names no symbol of the library, so a linker is tempted to drop it.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

int main() {
  namespace pb = google::protobuf;
  const auto* type =
      pb::DescriptorPool::generated_pool()->FindMessageTypeByName("kelm.metrics.MetricGS14");
  return type != nullptr && pb::MessageFactory::generated_factory()->GetPrototype(type) ? 0 : 1;
}
