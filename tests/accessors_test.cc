#include <Baseband/CellularCallEvent.pb.h>
#include <Baseband/CellularGsm.pb.h>
#include <Baseband/CellularWcdma.pb.h>
#include <Kelmd/KelmdMetricsGeneral.pb.h>
#include <Location/Location.pb.h>
#include <Test/Test.pb.h>
#include <Vidora/Vidora.pb.h>
#include <Zephon/ZPMetricsGS.pb.h>
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "tests/support/wire.h"

namespace kelm::metrics {
namespace {

namespace pb = google::protobuf;
using ::testing::ElementsAre;

// Names that callers compile against.
static_assert(TestOne::kIntFieldNumber == 2 && TestOne::kPiiFieldNumber == 257);
static_assert(RTStats::kWAvgInterArrivalTimeFieldNumber == 9);
static_assert(PLRHistogram::kPLRHistogramFieldNumber == 2);
static_assert(SysBand_MIN == 0 && SysBand_MAX == 159 && SysBand_ARRAYSIZE == 160);
static_assert(CellularGsmWcdmaCellInfo::SysHspaCapability_MIN == -1);
static_assert(CellularGsmWcdmaCellInfo::SysHspaCapability_ARRAYSIZE == 7);
static_assert(CellularWcdmaCmStatus::Status_MIN == CellularWcdmaCmStatus_Status_DEACTIVE);
static_assert(std::is_same_v<CellularCallCount::PerEndStatus, CellularCallCount_PerEndStatus>);

// The text format fills a record through reflection, and prints one through it.
void ExpectSameAsByReflection(const pb::Message& by_accessors, const std::string& text) {
  const std::unique_ptr<pb::Message> by_reflection(by_accessors.New());
  ASSERT_TRUE(pb::TextFormat::ParseFromString(text, by_reflection.get()));
  EXPECT_EQ(testing::ToHex(by_accessors.SerializeAsString()),
            testing::ToHex(by_reflection->SerializeAsString()));
  EXPECT_EQ(by_accessors.DebugString(), by_reflection->DebugString());
}

TEST(Accessors, FillTheSameRecordAsReflection) {
  LocationServicesState out_of_order;
  out_of_order.set_bundleid("a");
  out_of_order.set_event(-1);
  ExpectSameAsByReflection(out_of_order, "bundleid: 'a' event: -1");

  TestSix keywords;
  keywords.set_int_(0);
  keywords.mutable_string()->push_back('s');
  ExpectSameAsByReflection(keywords, "int: 0 string: 's'");

  MetricKelmdLocation doubles;
  doubles.set_latitude(37.5);
  ExpectSameAsByReflection(doubles, "latitude: 37.5");

  TestNested nested;
  nested.mutable_onenested()->set_loc(3);
  nested.add_multinested();
  nested.add_multinested()->set_text("t");
  nested.mutable_multinested(0)->set_number(4);
  ExpectSameAsByReflection(nested,
                           "oneNested { loc: 3 } multiNested: [{ number: 4 }, { text: 't' }]");

  CellularCallEvent imported_enum;
  imported_enum.set_band(SYS_BAND_BC1);
  ExpectSameAsByReflection(imported_enum, "band: SYS_BAND_BC1");

  MetricGS14 two_words;
  two_words.set_timestamp(2);
  EXPECT_TRUE(two_words.has_timestamp());
  ExpectSameAsByReflection(two_words, "timestamp: 2");
}

TEST(Accessors, AbsentFieldsReadTheirDefaults) {
  CellularWcdmaTxRxHist histogram;
  EXPECT_EQ(histogram.min_tx_level_dbm(), -56);
  histogram.set_min_tx_level_dbm(5);
  histogram.clear_min_tx_level_dbm();
  EXPECT_EQ(histogram.min_tx_level_dbm(), -56);
  EXPECT_FALSE(histogram.has_min_tx_level_dbm());

  // The value declared first, which here is neither zero nor the smallest.
  CellularGsmTxRxLevel level;
  EXPECT_EQ(level.band(), 11);
  level.set_band(GsmBand_MIN);
  level.clear_band();
  EXPECT_EQ(level.band(), 11);
  EXPECT_FALSE(level.has_band());

  EXPECT_EQ(&RTStats().interfacename(), &RTStats::_default_interfacename_);
  EXPECT_EQ(&TestNested().onenested(), &InnerMessage::default_instance());
  EXPECT_EQ(&TestNested::default_instance().onenested(), InnerMessage::default_instance_);
  EXPECT_FALSE(TestNested::default_instance().has_onenested());
}

TEST(Accessors, ClearingAFieldKeepsItsStorageAndItsNeighbours) {
  TestNested record;
  record.set_timestamp(1);
  InnerMessage* const inner = record.mutable_onenested();
  inner->set_text(std::string("a\0b", 3));
  const std::string* const text = &inner->text();
  EXPECT_EQ(text->size(), 3u);

  inner->clear_text();
  EXPECT_FALSE(inner->has_text());
  EXPECT_EQ(inner->text(), "");
  EXPECT_EQ(inner->mutable_text(), text);

  record.clear_onenested();
  EXPECT_FALSE(record.has_onenested());
  EXPECT_FALSE(record.onenested().has_text());
  EXPECT_TRUE(record.has_timestamp());
  EXPECT_EQ(record.mutable_onenested(), inner);
}

TEST(Accessors, StringsSurviveBeingClearedByReflection) {
  // That points the member at the runtime's empty string, not at the field's own.
  TestThree record;
  record.set_string("first");
  record.GetReflection()->ClearField(&record, TestThree::descriptor()->FindFieldByName("string"));
  record.set_string("second");
  EXPECT_EQ(record.string(), "second");
  EXPECT_EQ(TestThree().string(), "");
  EXPECT_EQ(pb::FileOptions().java_package(), "");
}

TEST(Accessors, ListsByElementAndAsAWhole) {
  PLRHistogram numbers;
  numbers.add_plrhistogram(1);
  numbers.mutable_plrhistogram()->Add(2);
  numbers.set_plrhistogram(0, 7);
  EXPECT_THAT(numbers.plrhistogram(), ElementsAre(7, 2));
  EXPECT_EQ(numbers.plrhistogram(1), 2u);

  MotionTrigger strings;
  std::string* const first = strings.add_prototypes();
  *strings.add_prototypes() = "y";
  strings.set_prototypes(0, "x");
  EXPECT_THAT(strings.prototypes(), ElementsAre("x", "y"));
  strings.clear_prototypes();
  EXPECT_EQ(strings.prototypes_size(), 0);
  EXPECT_EQ(strings.add_prototypes(), first);
  EXPECT_EQ(strings.prototypes(0), "");
}

}  // namespace
}  // namespace kelm::metrics
