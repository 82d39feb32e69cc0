#include <gtest/gtest.h>

#include "tests/differential/check.h"
#include "tests/differential/random_input.h"

namespace kelm::testing {
namespace {

constexpr int kTrialsPerType = 100;

// On both sides of the 16 bytes below which the runtime copies a chunk, and now and then large.
int ChunkSize(Random& random) { return 1 + random.Below(random.Percent(80) ? 40 : 1000); }

TEST(Differential, SoundRecords) {
  Random random(1);
  for (const pb::Descriptor* type : AllMessages()) {
    for (int i = 0; i < kTrialsPerType; ++i) {
      ASSERT_TRUE(CheckAgainstReference(
          {type, SoundInput(*type, random), SoundInput(*type, random), ChunkSize(random)}));
    }
  }
}

TEST(Differential, DamagedRecords) {
  Random random(2);
  int accepted = 0;
  int refused = 0;
  for (const pb::Descriptor* type : AllMessages()) {
    for (int i = 0; i < kTrialsPerType; ++i) {
      const Trial trial = {type, Damaged(SoundInput(*type, random), random),
                           SoundInput(*type, random), ChunkSize(random)};
      ++(CheckAgainstReference(trial) ? accepted : refused);
    }
  }
  // The damage is of use only while it leads to both verdicts.
  EXPECT_GT(accepted, refused / 10);
  EXPECT_GT(refused, accepted / 10);
}

}  // namespace
}  // namespace kelm::testing
