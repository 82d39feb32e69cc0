// How a parse ends, and what a failed one leaves behind. The differential test covers the verdicts
// at large.

#include <Baseband/CellularCdma.pb.h>
#include <Test/Test.pb.h>
#include <Zephon/ZPMetricsGS.pb.h>
#include <google/protobuf/io/coded_stream.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/differential/chunked_input.h"
#include "tests/support/catalog.h"
#include "tests/support/wire.h"

namespace kelm::testing {
namespace {

bool MergePartial(pb::Message& record, const std::string& bytes, int chunk_size = 100,
                  int recursion_limit = 100) {
  ChunkedInput stream(bytes, chunk_size);
  pb::io::CodedInputStream input(&stream);
  input.SetRecursionLimit(recursion_limit);
  return record.MergePartialFromCodedStream(&input);
}

TEST(Parsing, MalformedInputFailsAndLeavesWhatWasRead) {
  const struct {
    const char* what;
    const char* type;
    const char* hex;
    const char* left;
  } kCases[] = {
      {"number cut short", "TestOne", "08 01 10 80", "timestamp: 1"},
      {"number missing", "TestOne", "08 01 88 10", "timestamp: 1"},
      {"unknown number cut short", "TestOne", "08 01 18 80", "timestamp: 1"},
      {"earlier value stays", "TestOne", "08 01 08 80", "timestamp: 1"},
      {"number of eleven bytes", "TestOne", "10 80 80 80 80 80 80 80 80 80 80 00", ""},
      {"double cut short", "MetricKelmdLocation", "09 00 00 00 00 00 00 00", ""},
      {"enumeration cut short", "CellularGsmTxRxLevel", "10 8B", ""},
      {"element cut short", "QRVLinkStatusReport", "20 01 20 80", "RTTHistogram: 1"},
      {"run cut short", "QRVLinkStatusReport", "22 05 01 02", "RTTHistogram: 1 RTTHistogram: 2"},
      {"number overruns its run", "QRVLinkStatusReport", "22 02 01 80 01", "RTTHistogram: 1"},
      {"run outruns its sub-record", "CellularWcdmaMultiRabStatus", "2A 06 1A FF FF 7F 01 02",
       "rab { rb_id: 1 rb_id: 2 }"},
      {"length missing", "TestThree", "12", "string: \"\""},
      {"text's length cut short", "TestThree", "12 01 41 12 80", "string: \"A\""},
      {"text overruns its sub-record", "TestNested", "12 02 0A 05 41 42 43 44 45",
       "oneNested { text: \"\" }"},
      {"sub-record's length missing", "TestNested", "1A", "multiNested { }"},
      {"sub-record cut short", "TestNested", "12 05 10 01", "oneNested { number: 1 }"},
      {"number overruns its sub-record", "TestNested", "12 02 10 80 01", "oneNested { }"},
      {"zero tag in a sub-record", "TestNested", "12 01 00", "oneNested { }"},
      {"end-group tag in a sub-record", "TestNested", "12 01 0C", "oneNested { }"},
      {"tag overruns its sub-record", "TestNested", "12 01 8A 00", "oneNested { }"},
      // Lengths that the runtime cannot hold: 2^31 and 2^32 - 1.
      {"text of 2 GiB", "TestThree", "08 01 12 80 80 80 80 08", "timestamp: 1 string: \"\""},
      {"text of 4 GiB", "TestThree", "08 01 12 FF FF FF FF 0F", "timestamp: 1 string: \"\""},
      {"run of 2 GiB", "QRVLinkStatusReport", "08 01 22 80 80 80 80 08", "timestamp: 1"},
      {"run of 4 GiB", "QRVLinkStatusReport", "08 01 22 FF FF FF FF 0F", "timestamp: 1"},
      {"sub-record of 2 GiB", "TestNested", "08 01 12 80 80 80 80 08",
       "timestamp: 1 oneNested { }"},
      {"sub-record of 4 GiB", "TestNested", "08 01 12 FF FF FF FF 0F",
       "timestamp: 1 oneNested { }"},
      {"unknown field of 2 GiB", "TestOne", "08 01 1A 80 80 80 80 08", "timestamp: 1 3: \"\""},
      {"unknown field of 4 GiB", "TestOne", "08 01 1A FF FF FF FF 0F", "timestamp: 1 3: \"\""},
      {"tag cut short", "TestOne", "08 01 80", "timestamp: 1"},
      {"tag of six bytes", "TestOne", "88 80 80 80 80 00 01", ""},
      {"field number zero", "TestOne", "02 00", ""},
      {"wire type six", "TestOne", "0E", ""},
  };
  for (const auto& [what, type, hex, left] : kCases) {
    SCOPED_TRACE(what);
    const auto record = NewRecord(FindMessage(std::string("kelm.metrics.") + type));
    EXPECT_FALSE(record->ParseFromString(FromHex(hex)));
    EXPECT_EQ(record->ShortDebugString(), left);
    for (const int chunk_size : {1, 100}) {
      record->Clear();
      EXPECT_FALSE(MergePartial(*record, FromHex(hex), chunk_size));
      EXPECT_EQ(record->ShortDebugString(), left);
    }
  }
}

TEST(Parsing, AZeroOrEndGroupTagEndsOnlyAPartialMerge) {
  for (const char* hex : {"08 01 00 10 02", "08 01 0C 10 02", "08 01 84 10 10 02"}) {
    metrics::TestOne record;
    record.set_pii(3);
    EXPECT_TRUE(MergePartial(record, FromHex(hex)));
    EXPECT_EQ(record.ShortDebugString(), "timestamp: 1 pii: 3");
    EXPECT_FALSE(record.ParseFromString(FromHex(hex)));
  }
}

TEST(Parsing, ObeysTheStreamsRecursionLimit) {
  const std::string three_levels = FromHex("1A 04 1A 02 22 00");
  metrics::CellularEvdoRfAgc record;
  EXPECT_TRUE(MergePartial(record, three_levels, 100, /*recursion_limit=*/3));
  EXPECT_FALSE(MergePartial(record, three_levels, 100, /*recursion_limit=*/2));
  EXPECT_FALSE(record.ParseFromString(std::string(1'000'000, Tag(9, kStartGroup)[0])));
}

// Each input is megabytes long. Anything worse than linear runs into the test's time limit.
TEST(Parsing, AwkwardInputTakesLinearTime) {
  constexpr int kRepeats = 500'000;
  const char* const kPatterns[] = {
      "48 01 08 01",  // falling numbers
      "88 00 01",     // a padded tag
      "F8 01 01",     // an unknown field
      "32 01 01",     // a run of one
      "3A 00 30 01",  // a sub-record, then an element
  };
  for (const char* pattern : kPatterns) {
    const std::string once = FromHex(pattern);
    std::string bytes;
    for (int i = 0; i < kRepeats; ++i) bytes += once;
    metrics::MetricGS82 record;
    EXPECT_TRUE(record.ParseFromString(bytes)) << pattern;
    EXPECT_TRUE(MergePartial(record, bytes, /*chunk_size=*/7)) << pattern;
  }
}

}  // namespace
}  // namespace kelm::testing
