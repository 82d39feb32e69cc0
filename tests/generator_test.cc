// Runs protoc with the plugin on small schemas.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class Generator : public ::testing::Test {
 protected:
  Generator() { fs::create_directories(directory_); }
  ~Generator() override { fs::remove_all(directory_); }

  bool Generate(const std::string& declarations, const std::string& syntax = "proto2") {
    std::ofstream(directory_ / "Sample.proto")
        << "// The heading.\n\nsyntax = '" << syntax << "';\npackage kelm.metrics;\n"
        << declarations;
    const std::string command = "cd '" + directory_.string() +
                                "' && '" KELM_PROTOC "' '--plugin=protoc-gen-kelm=" KELM_GENERATOR
                                "' --kelm_out=. Sample.proto 2>errors";
    return std::system(command.c_str()) == 0;
  }

  std::string Read(const std::string& name) const {
    std::ifstream file(directory_ / name);
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  const fs::path directory_ =
      fs::temp_directory_path() / ("kelm_generator_test_" + std::to_string(getpid()));
};

// 33 fields, of which only 31 are singular and the last lies in the second presence word.
std::string MessageThatReflectionWouldHalfSwap() {
  std::string text = "message M { repeated uint32 a = 40; repeated uint32 b = 41;";
  for (int i = 1; i <= 31; ++i) {
    text += " optional bool f" + std::to_string(i) + " = " + std::to_string(i) + ";";
  }
  return text + " }";
}

TEST_F(Generator, RefusesWhatTheFrameCannotCarry) {
  const struct {
    std::string declarations;
    std::string complaint;
  } kCases[] = {
      {"message M { required uint32 f = 1; }", "M.f: a required field"},
      {"message M { oneof o { uint32 f = 1; } }", "M.f: a oneof"},
      {"message M { map<uint32, uint32> f = 1; }", "M.f: a map"},
      {"message M { optional group F = 1 {} }", "M.f: a group field"},
      {"message M { extensions 5; } extend M { optional bool f = 5; }", "f: an extension"},
      {"message M { message N { optional float f = 1; } }", "M.N.f: a float field"},
      {"message M { repeated uint64 f = 1; }", "M.f: a repeated uint64 field"},
      {"message M { optional string f = 1 [default = 'x']; }", "M.f: a default of type string"},
      {"message M { optional string f = 1 [ctype = CORD]; }", "M.f: an option other than packed"},
      {"message M { optional bool f = 2048; }", "M.f: a field number above 2047"},
      {"message M { optional N f = 1; } message N { repeated M g = 1; }", "M.f: a recursive"},
      {"enum E { A = 0; B = 70000; }", "E: a range of more than"},
      {"service S {}", "S: a service"},
      {MessageThatReflectionWouldHalfSwap(), "M.f31: a presence word"},
  };
  for (const auto& [declarations, complaint] : kCases) {
    EXPECT_FALSE(Generate(declarations)) << declarations;
    EXPECT_THAT(Read("errors"), HasSubstr("Sample.proto: kelm.metrics."));
    EXPECT_THAT(Read("errors"), HasSubstr(complaint));
  }
  EXPECT_FALSE(Generate("message M { optional uint32 f = 1; }", "proto3"));
  EXPECT_THAT(Read("errors"), HasSubstr("Sample.proto: syntax: proto3 is not supported"));
}

TEST_F(Generator, CarriesCommentsAndFormsConstantNames) {
  ASSERT_TRUE(Generate(R"(
      // On the record, for $5.
      message M {
        // On the field.
        optional uint32 txlev_10th_dbm = 1;
        optional uint32 h_MCC = 2;
        optional uint32 c2k_trace_up = 3;
      }
      // On the enumeration.
      enum E {
        // On the value.
        A = 0;
      })"));
  const std::string header = Read("Sample.pb.h");
  for (const char* text :
       {"// The heading.\n", "// On the record, for $5.\nclass", "// On the field.\n",
        "// On the enumeration.\nenum E", "// On the value.\n  A", "kTxlev10ThDbmFieldNumber = 1",
        "kHMCCFieldNumber = 2", "kC2KTraceUpFieldNumber = 3"}) {
    EXPECT_THAT(header, HasSubstr(text));
  }
}

}  // namespace
