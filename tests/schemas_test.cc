#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "tests/support/catalog.h"
#include "tests/support/symbols.h"

namespace kelm::testing {
namespace {

// A change to a schema changes these on purpose; anything else is a mistake.
TEST(Schemas, Totals) {
  std::map<std::string, int> counts = {{"schemas", static_cast<int>(SchemaNames().size())}};
  for (const pb::Descriptor* type : AllMessages()) {
    ++counts[type->containing_type() ? "nested messages" : "top-level messages"];
    for (int i = 0; i < type->field_count(); ++i) {
      const pb::FieldDescriptor& field = *type->field(i);
      const char* label = field.is_packed() ? "packed " : field.is_repeated() ? "repeated " : "";
      ++counts[std::string(label) + field.type_name()];
      counts["fields"] += 1;
      counts["declared defaults"] += field.has_default_value();
    }
  }
  for (const pb::EnumDescriptor* type : AllEnums()) {
    ++counts[type->containing_type() ? "nested enumerations" : "top-level enumerations"];
    counts["values"] += type->value_count();
  }
  const std::map<std::string, int> kWanted = {
      {"schemas", 23},
      {"top-level messages", 312},
      {"nested messages", 41},
      {"top-level enumerations", 40},
      {"nested enumerations", 61},
      {"values", 1158},
      {"fields", 1737},
      {"declared defaults", 8},
      {"uint64", 333},
      {"uint32", 816},
      {"enum", 165},
      {"bool", 59},
      {"sint32", 58},
      {"int32", 47},
      {"string", 73},
      {"bytes", 67},
      {"message", 10},
      {"int64", 5},
      {"double", 2},
      {"packed uint32", 27},
      {"repeated uint32", 9},
      {"repeated message", 59},
      {"repeated string", 5},
      {"repeated bytes", 2},
  };
  EXPECT_EQ(counts, kWanted);
}

TEST(Schemas, EveryTypeHasItsOwnEmptyPrototype) {
  for (const pb::Descriptor* type : AllMessages()) {
    SCOPED_TRACE(type->full_name());
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(type);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->GetDescriptor(), type);
    EXPECT_EQ(prototype->GetReflection(), NewRecord(*type)->GetReflection());
    EXPECT_EQ(prototype->ByteSizeLong(), 0u);
    EXPECT_TRUE(prototype->IsInitialized());
  }
}

TEST(Schemas, EnumerationFunctionsAgreeWithTheDescriptors) {
  for (const pb::EnumDescriptor* type : AllEnums()) {
    SCOPED_TRACE(type->full_name());
    EXPECT_EQ(CallDescriptor(*type), type);
    std::vector<int> numbers = {INT_MIN, INT_MAX};
    for (int number = -70; number < 700; ++number) numbers.push_back(number);
    for (int i = 0; i < type->value_count(); ++i) numbers.push_back(type->value(i)->number());
    for (const int number : numbers) {
      ASSERT_EQ(CallIsValid(*type, number), type->FindValueByNumber(number) != nullptr) << number;
    }
  }
}

}  // namespace
}  // namespace kelm::testing
