// Meant for ThreadSanitizer. It holds a single test, because a first use comes once per process.

#include <Baseband/CellularLte.pb.h>
#include <Baseband/CellularMisc.pb.h>
#include <Test/Test.pb.h>
#include <Vidora/Vidora.pb.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <thread>
#include <vector>

#include "tests/support/catalog.h"

namespace kelm::testing {
namespace {

const pb::Message* Prototype(const char* name) {
  return pb::MessageFactory::generated_factory()->GetPrototype(&FindMessage(name));
}

TEST(Threads, AllSeeTheSameObjectsAtFirstUse) {
  // Each unit is reached in several ways, which race each other.
  const std::vector<std::function<const void*()>> uses = {
      [] { return metrics::CellularLteRfAgc::descriptor(); },
      [] { return metrics::CellularLteRfAgc().GetMetadata().reflection; },
      [] { return metrics::CellularLteRfAgc_AgcMode_descriptor(); },
      [] { return Prototype("kelm.metrics.CellularLteRfAgc"); },
      [] { return metrics::SysBand_descriptor(); },
      [] { return metrics::InnerMessage::descriptor(); },
      [] { return Prototype("kelm.metrics.TestNested")->GetReflection(); },
      [] {
        const metrics::RTStats& shared = metrics::RTStats::default_instance();
        return shared.ByteSize() == 0 ? &shared : nullptr;
      },
  };
  // The runtime is not built for ThreadSanitizer, so the fast path of its own lazily made
  // singletons hides from it the order that makes them safe. Make those first; our units stay
  // untouched until the threads race for them.
  pb::DescriptorPool::generated_pool();
  pb::MessageFactory::generated_factory();
  constexpr std::size_t kThreadCount = 16;
  std::vector<std::vector<const void*>> seen(kThreadCount, std::vector<const void*>(uses.size()));
  std::barrier start(kThreadCount);
  std::vector<std::thread> threads;
  for (std::size_t thread = 0; thread < kThreadCount; ++thread) {
    threads.emplace_back([&, thread] {
      start.arrive_and_wait();
      for (std::size_t step = 0; step < uses.size(); ++step) {
        const std::size_t use = (thread + step) % uses.size();
        seen[thread][use] = uses[use]();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  EXPECT_THAT(seen, ::testing::Each(seen[0]));
  EXPECT_THAT(seen[0], ::testing::Each(::testing::NotNull()));
  EXPECT_EQ(seen[0][0], &FindMessage("kelm.metrics.CellularLteRfAgc"));
  EXPECT_EQ(seen[0][3], &metrics::CellularLteRfAgc::default_instance());
}

}  // namespace
}  // namespace kelm::testing
