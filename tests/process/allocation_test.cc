#include <QRV/QRV.pb.h>
#include <Test/Test.pb.h>
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "tests/differential/random_input.h"
#include "tests/process/counted_heap.h"
#include "tests/support/catalog.h"
#include "tests/support/wire.h"

namespace kelm::testing {
namespace {

long AllocationsIn(const auto& work) {
  const long before = heap.allocations;
  work();
  return heap.allocations - before;
}

TEST(Allocation, NothingForAbsentFields) {
  for (const pb::Descriptor* type : AllMessages()) {
    const auto empty = NewRecord(*type);
    const auto use_a_new_record = [&] {
      const std::unique_ptr<pb::Message> record(empty->New());
      record->MergeFrom(*empty);
      record->ByteSizeLong();
      record->Clear();
    };
    EXPECT_EQ(AllocationsIn(use_a_new_record), 1) << type->full_name();
  }
}

TEST(Allocation, NothingToRefillAClearedRecord) {
  const pb::LogSilencer ignore_invalid_utf8;
  Random random(3);
  for (const pb::Descriptor* type : AllMessages()) {
    SCOPED_TRACE(type->full_name());
    const auto source = NewRecord(*type);
    std::string bytes;
    // The runtime allocates for an unknown field, and for the log of invalid text.
    do {
      ASSERT_TRUE(source->ParseFromString(SoundInput(*type, random)));
      source->DiscardUnknownFields();
      source->ByteSizeLong();
      bytes.assign(source->GetCachedSize(), '\0');
    } while (AllocationsIn([&] { source->SerializeToArray(bytes.data(), bytes.size()); }) != 0);

    // Filled by merging, its lists have no more room than their elements need.
    const auto record = NewRecord(*type);
    record->MergeFrom(*source);
    EXPECT_EQ(AllocationsIn([&] { record->ParseFromString(bytes); }), 0);
    EXPECT_EQ(record->SerializeAsString(), bytes);
    EXPECT_EQ(AllocationsIn([&] { record->CopyFrom(*source); }), 0);
  }
}

TEST(Allocation, NothingToSwap) {
  metrics::TestNested full;
  full.add_multinested()->set_text("text");
  full.mutable_unknown_fields()->AddVarint(9, 1);
  metrics::TestNested empty;
  EXPECT_EQ(AllocationsIn([&] { full.Swap(&empty); }), 0);
}

TEST(Allocation, NeverByALengthThatTheInputDoesNotBackUp) {
  const std::string lie = Varint(1 << 30) + std::string(100, '\x01');
  metrics::QRVLinkStatusReport run;
  metrics::TestThree text;
  metrics::TestNested nested;
  heap.largest_request = 0;
  EXPECT_FALSE(run.ParseFromString(Tag(4, kDelimited) + lie));
  EXPECT_FALSE(text.ParseFromString(Tag(2, kDelimited) + lie));
  EXPECT_FALSE(nested.ParseFromString(Tag(3, kDelimited) + lie));
  EXPECT_LT(heap.largest_request, 2000u);
}

TEST(Allocation, AFailedCopyFreesWhatItHadBuilt) {
  metrics::TestNested source;
  source.mutable_onenested()->set_text(std::string(40, 'a'));
  source.mutable_onenested()->set_number(1);
  const long needed = AllocationsIn([&] { metrics::TestNested copy(source); });
  ASSERT_GT(needed, 0);
  for (long failing = 0; failing < needed; ++failing) {
    const long live_blocks = heap.live_blocks;
    heap.allocations_until_failure = failing;
    EXPECT_THROW(metrics::TestNested{source}, std::bad_alloc);
    EXPECT_EQ(heap.live_blocks, live_blocks);
  }
}

}  // namespace
}  // namespace kelm::testing
