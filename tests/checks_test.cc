#include <Baseband/CellularCallEvent.pb.h>
#include <Baseband/CellularWcdma.pb.h>
#include <Location/Location.pb.h>
#include <QRV/QRV.pb.h>
#include <Test/Test.pb.h>
#include <gmock/gmock.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace kelm::metrics {
namespace {

using google::protobuf::Message;
using ::testing::AllOf;
using ::testing::HasSubstr;

// A handler that catches everything must not keep the process alive.
void ExpectFatal(const std::function<void()>& misuse, const std::string& source,
                 const std::string& text) {
  const auto try_to_survive = [&] {
    try {
      misuse();
    } catch (...) {
    }
  };
  EXPECT_DEATH(try_to_survive(), AllOf(HasSubstr("FATAL " + source), HasSubstr(text))) << text;
}

TEST(ChecksDeathTest, MergingARecordIntoItself) {
  TestOne record;
  Message& message = record;
  const std::string text = "CHECK failed: (&from) != (this): ";
  ExpectFatal([&] { record.MergeFrom(record); }, "Test/Test.pb:", text);
  ExpectFatal([&] { message.MergeFrom(message); }, "Test/Test.pb:", text);
}

TEST(ChecksDeathTest, MergingAnotherTypeOfTheSameShape) {
  TestSeven seven;
  const TestEight eight;
  ExpectFatal([&] { seven.MergeFrom(eight); }, "", "different types");
  ExpectFatal([&] { static_cast<Message&>(seven).CopyFrom(eight); }, "", "different types");
}

// The runtime's CopyFrom() is not virtual, and between classes of another kind it checks the types
// itself, by a fatal log that throws.
TEST(Checks, CopyingFromAForeignMessageOfAnotherTypeIsTheRuntimesCheck) {
  google::protobuf::DynamicMessageFactory factory;
  const std::unique_ptr<Message> eight(factory.GetPrototype(TestEight::descriptor())->New());
  TestSeven seven;
  EXPECT_THROW(static_cast<Message&>(seven).CopyFrom(*eight), google::protobuf::FatalException);
}

TEST(ChecksDeathTest, UndeclaredEnumerationValues) {
  const std::string band_text = "CHECK failed: kelm::metrics::SysBand_IsValid(value): ";
  ExpectFatal([] { CellularCallEvent().set_band(static_cast<SysBand>(2)); },
              "Baseband/CellularCallEvent.pb:", band_text);

  using Rab = CellularWcdmaMultiRabStatus_Rab;
  ExpectFatal(
      [] { Rab().set_rab_type(static_cast<Rab::RabType>(7)); }, "Baseband/CellularWcdma.pb:",
      "CHECK failed: ::kelm::metrics::CellularWcdmaMultiRabStatus_Rab_RabType_IsValid(value): ");
}

TEST(ChecksDeathTest, IndexesOutsideAList) {
  QRVLinkStatusReport numbers;
  numbers.add_rtthistogram(1);
  MotionTrigger strings;
  strings.add_prototypes();
  TestNested records;
  records.add_multinested();
  const std::function<void(int)> accesses[] = {
      [&](int index) { numbers.rtthistogram(index); },
      [&](int index) { numbers.set_rtthistogram(index, 0); },
      [&](int index) { strings.set_prototypes(index, ""); },
      [&](int index) { records.multinested(index); },
      [&](int index) { records.mutable_multinested(index); },
  };
  for (const auto& access : accesses) {
    access(0);
    ExpectFatal([&] { access(1); }, "", "CHECK failed: (index) < (size()): ");
    ExpectFatal([&] { access(-1); }, "", "CHECK failed: (index) >= (0): ");
  }
}

}  // namespace
}  // namespace kelm::metrics
