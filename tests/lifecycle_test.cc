// The typed operations. The differential test covers those of google::protobuf::Message.

#include <QRV/QRV.pb.h>
#include <Test/Test.pb.h>
#include <google/protobuf/arena.h>
#include <gtest/gtest.h>

#include <cstdint>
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

// A packed run's length is sized with the record, so it must move with it.
TEST(Lifecycle, SwappedRecordsCanBeWrittenWithTheirCachedSizes) {
  QRVLinkStatusReport short_run;
  short_run.add_rtthistogram(1);
  QRVLinkStatusReport long_run;
  for (int i = 0; i < 128; ++i) long_run.add_rtthistogram(1);
  const std::string wanted = long_run.SerializeAsString();
  short_run.ByteSize();
  long_run.ByteSize();
  short_run.Swap(&long_run);

  std::string written(static_cast<std::size_t>(short_run.GetCachedSize()), '\0');
  auto* const start = reinterpret_cast<std::uint8_t*>(written.data());
  EXPECT_EQ(short_run.SerializeWithCachedSizesToArray(start) - start, written.size());
  EXPECT_EQ(written, wanted);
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
