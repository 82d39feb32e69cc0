// What happens before main(). This program stands between the library and the runtime, by defining
// two of the runtime's functions itself, and so sees what each unit hands over.

#include <Baseband/CellularCallEvent.pb.h>
#include <Test/Test.pb.h>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/generated_message_reflection.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/wire.h"

namespace {

namespace pb = google::protobuf;

struct Registration {
  std::string name;
  std::string serialized;
};

// A function, because the library registers before this program's own objects are constructed.
std::vector<Registration>& Registrations() {
  static std::vector<Registration> registrations;
  return registrations;
}

bool pool_is_empty = false;

template <typename Function>
Function* RuntimesOwn(const char* symbol) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

pb::internal::AddDescriptorsRunner::AddDescriptorsRunner(const DescriptorTable* table) {
  if (!std::string_view(table->filename).starts_with("google/")) {
    Registrations().push_back({table->filename, std::string(table->descriptor, table->size)});
  }
  RuntimesOwn<void(AddDescriptorsRunner*, const DescriptorTable*)>(
      "_ZN6google8protobuf8internal20AddDescriptorsRunnerC1EPKNS1_15DescriptorTableE")(this, table);
}

const pb::FileDescriptor* pb::DescriptorPool::FindFileByName(const std::string& name) const {
  if (pool_is_empty) return nullptr;
  return RuntimesOwn<const FileDescriptor*(const DescriptorPool*, const std::string&)>(
      "_ZNK6google8protobuf14DescriptorPool14FindFileByNameERKNSt7__cxx1112basic_stringIcSt11char_"
      "traitsIcESaIcEEE")(this, name);
}

namespace kelm::testing {
namespace {

const std::string kEncodedBeforeMain = [] {
  metrics::TestNested record;
  record.mutable_onenested()->set_text(metrics::InnerMessage::default_instance().text() + "a");
  metrics::TestNested copy;
  copy.ParseFromString(record.SerializeAsString());
  static_cast<pb::Message&>(record).CopyFrom(copy);
  metrics::CellularCallEvent().set_band(metrics::SYS_BAND_BC1);
  return record.SerializeAsString();
}();

const auto kSchemasBuiltBeforeMain = std::ranges::count_if(SchemaNames(), [](const auto& name) {
  return pb::DescriptorPool::generated_pool()->InternalIsFileLoaded(name);
});

TEST(Loading, RecordsWorkBeforeMainAndBuildNoDescriptor) {
  EXPECT_EQ(ToHex(kEncodedBeforeMain), "12 03 0A 01 61");
  EXPECT_EQ(kSchemasBuiltBeforeMain, 0);
}

TEST(Loading, RegistersEachSchemaOnceInOrder) {
  metrics::protobuf_AddDesc_Test_2fTest_2eproto();

  // The first unit brings in its import ahead of that one's own turn.
  std::vector<std::string> wanted = SchemaNames();
  std::ranges::stable_partition(wanted, [](auto& name) { return name.ends_with("Misc.proto"); });
  std::vector<std::string> registered;
  for (const Registration& registration : Registrations()) registered.push_back(registration.name);
  EXPECT_EQ(registered, wanted);
}

TEST(Loading, SerializedSchemasAreTheStandardEncoding) {
  // Without the value of java_package.
  std::map<std::string, std::size_t> lengths;
  for (const auto& [name, serialized] : Registrations()) {
    pb::FileDescriptorProto schema;
    ASSERT_TRUE(schema.ParseFromString(serialized)) << name;
    schema.DiscardUnknownFields();
    EXPECT_TRUE(schema.SerializeAsString() == serialized) << name;
    EXPECT_EQ(schema.name(), name);
    EXPECT_EQ(schema.DebugString().find("json_name"), std::string::npos) << name;
    lengths[name] = serialized.size() - schema.options().java_package().size();
  }
  const std::map<std::string, std::size_t> kKnownLengths = {
      {"Bluetooth/Bluetooth.proto", 4037},    {"Zephon/ZPMetricsAdHoc.proto", 3933},
      {"Zephon/ZPMetricsCounts.proto", 1680}, {"Zephon/ZPMetricsGS.proto", 6523},
      {"Zephon/ZPMetricsMG.proto", 906},      {"Zephon/ZPMetricsSS.proto", 96},
      {"Zephon/ZPMetricsUI.proto", 2014},
  };
  EXPECT_THAT(lengths, ::testing::IsSupersetOf(kKnownLengths));
}

TEST(LoadingDeathTest, ASchemaMissingFromThePoolIsFatal) {
  EXPECT_DEATH((pool_is_empty = true, metrics::TestOne::descriptor()),
               "Test/Test.pb:.*CHECK failed: file != NULL: ");
}

}  // namespace
}  // namespace kelm::testing
