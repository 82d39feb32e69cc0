// The typed operations. The differential test covers those of google::protobuf::Message.

#include <Test/Test.pb.h>
#include <google/protobuf/arena.h>
#include <gtest/gtest.h>

#include <string>

namespace kelm::metrics {
namespace {

TestNested Sample(const std::string& text) {
  TestNested record;
  record.mutable_onenested()->set_text(text);
  record.add_multinested()->set_text(text);
  record.mutable_unknown_fields()->AddLengthDelimited(9, text);
  return record;
}

TEST(Lifecycle, CopiesAreDeepAndReplaceEverything) {
  TestNested original = Sample("a");
  const TestNested constructed(original);
  TestNested assigned = Sample("b");
  assigned.set_timestamp(1);
  assigned = original;
  original.Clear();
  EXPECT_EQ(constructed.DebugString(), Sample("a").DebugString());
  EXPECT_EQ(assigned.DebugString(), Sample("a").DebugString());
  EXPECT_TRUE(original.unknown_fields().empty());
}

TEST(Lifecycle, CopyingFromOrSwappingWithItselfChangesNothing) {
  TestNested record = Sample("a");
  record.CopyFrom(record);
  record.CopyFrom(static_cast<const google::protobuf::Message&>(record));
  record.Swap(&record);
  EXPECT_EQ(record.DebugString(), Sample("a").DebugString());
}

TEST(Lifecycle, SwapMovesStorageAndTheCachedSize) {
  TestNested full = Sample("a");
  const InnerMessage* const inner = &full.onenested();
  const int size = full.ByteSize();
  TestNested empty;
  full.Swap(&empty);
  EXPECT_EQ(&empty.onenested(), inner);
  EXPECT_EQ(empty.GetCachedSize(), size);
  EXPECT_EQ(full.GetCachedSize(), 0);
}

// LeakSanitizer is the judge of whether the arena deletes it.
TEST(Lifecycle, AnArenaOwnsTheRecordThatItWasGiven) {
  google::protobuf::Arena arena;
  google::protobuf::Message* const record = TestNested::default_instance().New(&arena);
  ASSERT_TRUE(record->ParseFromString(Sample("a").SerializeAsString()));
  EXPECT_EQ(record->DebugString(), Sample("a").DebugString());
}

}  // namespace
}  // namespace kelm::metrics
