#include <Bluetooth/Bluetooth.pb.h>
#include <Test/Test.pb.h>
#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/wire.h"

namespace kelm::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

auto NewRecordNamed(const std::string& name) {
  return NewRecord(FindMessage("kelm.metrics." + name));
}

// Bytes that peers and stored records rely on.
TEST(Encoding, KnownBytesInBothDirections) {
  const struct {
    const char* type;
    const char* text;
    const char* hex;
  } kExamples[] = {
      {"TestOne", "", ""},
      // Two-byte tags, and the second presence word.
      {"TestOne", "timestamp: 1 int: 2 pii: 3", "08 01 10 02 88 10 03"},
      {"LocationUpdateSession", "powered: true", "80 01 01"},
      {"MetricGS14", "dwContextId: 1 timestamp: 2", "08 01 A0 02 02"},
      {"MetricGS14", "timestamp: 2", "A0 02 02"},
      // Signed kinds and doubles.
      {"InnerMessage", "loc: -1", "88 20 FF FF FF FF FF FF FF FF FF 01"},
      {"MetricZPSignalStrengthGSM", "rssi: -100", "28 9C FF FF FF FF FF FF FF FF 01"},
      {"MetricZPVantro", "planSize: -2147483648", "18 FF FF FF FF 0F"},
      {"MetricKelmdLocation", "longitude: -122 latitude: 37.5 timestamp: 1",
       "09 00 00 00 00 00 80 5E C0 11 00 00 00 00 00 C0 42 40 18 01"},
      {"MetricKelmdLocation", "longitude: -0.0", "09 00 00 00 00 00 00 00 80"},
      // A present field is written even if it holds its default.
      {"CellularWcdmaTxRxHist", "min_rx_level_dbm: -121", "28 F1 01"},
      {"CellularGsmTxRxLevel", "band: GSM_BAND_GSM_850", "10 0B"},
      {"CellularServiceStatus", "srv_status: SYS_SRV_STATUS_NONE",
       "18 FF FF FF FF FF FF FF FF FF 01"},
      {"TestThree", "string: ''", "12 00"},
      // Number order, not declaration order.
      {"LocationServicesState", "timestamp: 5 bundleid: 'a' enabled: true event: 1",
       "08 05 10 01 1A 01 61 20 01"},
      {"MetricZPSignalStrengthGSM", "timestamp: 1 cell_id: 1 lac: 2", "40 01 80 20 01 88 20 02"},
      // Lists.
      {"QRVLinkStatusReport", "timestamp: 1 connectionType: 2 PER: 0 RTTHistogram: [5, 0, 130]",
       "08 01 10 02 18 00 22 04 05 00 82 01"},
      {"CellularWcdmaTxRxHist", "sec_tx_bins: [1, 300]", "82 01 03 01 AC 02"},
      {"CellularPowerCapCfg", "cdma_cap: [1, 300]", "18 01 18 AC 02"},
      {"MotionTrigger", "prototypes: ['x', 'y']", "32 01 78 32 01 79"},
      // Sub-records, down to three levels.
      {"TestNested", "timestamp: 5 oneNested { number: 1 } multiNested: [{ pii: 2 }, {}]",
       "08 05 12 02 10 01 1A 03 88 10 02 1A 00"},
      {"CellularEvdoRfAgc",
       "mc_agc { tx_total_pwr: -2 carrier { channel_id: 1 band: SYS_BAND_BC1 channel_num: 50"
       " agc { tx_limited: true } } }",
       "1A 0E 10 03 1A 0A 08 01 10 01 18 32 22 02 20 01"},
  };
  for (const auto& [type, text, hex] : kExamples) {
    SCOPED_TRACE(text);
    const auto filled = NewRecordNamed(type);
    ASSERT_TRUE(pb::TextFormat::ParseFromString(text, filled.get()));
    EXPECT_EQ(ToHex(filled->SerializeAsString()), hex);
    const auto parsed = NewRecordNamed(type);
    ASSERT_TRUE(parsed->ParseFromString(FromHex(hex)));
    EXPECT_EQ(parsed->DebugString(), filled->DebugString());
  }
}

TEST(Encoding, OtherFormsAreWrittenBackInTheUsualOne) {
  const struct {
    const char* what;
    const char* type;
    const char* read;
    const char* written;
  } kExamples[] = {
      {"elements into a run", "RTStats", "48 07 4A 02 08 09 4A 00 48 0A", "4A 04 07 08 09 0A"},
      {"a run into elements", "BluetoothPairedDevices", "1A 03 01 AC 02", "18 01 18 AC 02"},
      {"the last string wins", "TestThree", "12 02 61 62 12 01 63", "12 01 63"},
      {"sub-records merge", "TestNested", "12 02 10 01 12 03 0A 01 61", "12 05 0A 01 61 10 01"},
      {"a five-byte -1", "InnerMessage", "10 FF FF FF FF 0F", "10 FF FF FF FF FF FF FF FF FF 01"},
      {"2^32 is true", "TestTwo", "10 80 80 80 80 10", "10 01"},
      {"2^32 in a uint32", "TestOne", "10 80 80 80 80 10", "10 00"},
      {"2^32 + 11 in an enumeration", "CellularGsmTxRxLevel", "10 8B 80 80 80 10", "10 0B"},
      {"a padded tag", "TestOne", "90 80 00 02 08 01", "08 01 10 02"},
      {"a wrong wire type goes last", "TestOne", "12 01 41 88 10 03", "88 10 03 12 01 41"},
      {"an unknown group goes last", "TestOne", "1B 08 05 1C 08 01", "08 01 1B 08 05 1C"},
      {"an undeclared value goes last", "CellularCallCount.PerReleaseCause", "08 01 10 03 20 05",
       "08 01 20 05 10 03"},
      {"an undeclared -1", "CellularWcdmaMultiRabStatus.Rab", "08 FF FF FF FF 0F 18 01",
       "18 01 08 FF FF FF FF FF FF FF FF FF 01"},
  };
  for (const auto& [what, type, read, written] : kExamples) {
    const auto record = NewRecordNamed(type);
    ASSERT_TRUE(record->ParseFromString(FromHex(read))) << what;
    EXPECT_EQ(ToHex(record->SerializeAsString()), written) << what;
  }
}

// Collects what the runtime logs.
class LoggedEncoding : public ::testing::Test {
 protected:
  ~LoggedEncoding() override { pb::SetLogHandler(previous_); }

  static std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

 private:
  static inline std::vector<std::string> log_;
  pb::LogHandler* const previous_ = pb::SetLogHandler(
      [](pb::LogLevel, const char*, int, const std::string& message) { log_.push_back(message); });
};

TEST_F(LoggedEncoding, InvalidUtf8IsLoggedWhereverItStandsAndKept) {
  for (std::size_t size = 1; size <= 26; ++size) {
    for (std::size_t position = 0; position < size; ++position) {
      metrics::TestThree written;
      written.mutable_string()->assign(size, 'a')[position] = '\xFF';
      metrics::TestThree parsed;
      ASSERT_TRUE(parsed.ParseFromString(written.SerializeAsString()));
      EXPECT_EQ(parsed.string(), written.string());
      ASSERT_THAT(TakeLog(),
                  ElementsAre(HasSubstr("serializing"),
                              AllOf(HasSubstr("parsing"), HasSubstr("TestThree.string"))));
    }
  }
}

TEST_F(LoggedEncoding, InvalidUtf8InAListIsLoggedAndKept) {
  metrics::BluetoothLeSessionScanStart written;
  *written.add_uuids() = "a";
  *written.add_uuids() = "\xFF";
  metrics::BluetoothLeSessionScanStart parsed;
  ASSERT_TRUE(parsed.ParseFromString(written.SerializeAsString()));
  EXPECT_THAT(parsed.uuids(), ElementsAre("a", "\xFF"));
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("serializing"),
                                     AllOf(HasSubstr("parsing"), HasSubstr("uuids"))));
}

TEST_F(LoggedEncoding, BytesAndValidTextAreNotLogged) {
  metrics::BluetoothPairedDevices devices;
  *devices.add_deviceaddress() = "\xFF";
  *devices.add_devicename() = "Zo\xC3\xAB";
  ASSERT_TRUE(devices.ParseFromString(devices.SerializeAsString()));
  EXPECT_THAT(TakeLog(), ElementsAre());
}

TEST_F(LoggedEncoding, ARecordOfTwoGibibytesIsRefused) {
  constexpr std::size_t kLength = std::size_t{1} << 31;
  metrics::TestNested record;
  record.mutable_onenested()->mutable_text()->resize(kLength);
  EXPECT_EQ(record.ByteSizeLong(), kLength + 12);
  EXPECT_EQ(record.ByteSize(), INT_MAX);
  std::string bytes;
  EXPECT_FALSE(record.SerializeToString(&bytes));
  EXPECT_THAT(TakeLog(), ElementsAre(HasSubstr("exceeded maximum")));
}

}  // namespace
}  // namespace kelm::testing
