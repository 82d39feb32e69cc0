#include "generator/unsupported.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "generator/field.h"
#include "generator/printing.h"

namespace kelm::generator {
namespace {

// The parser looks two bytes ahead for a tag.
constexpr int kHighestFieldNumber = 2047;

// A validity test keeps one bit for every number between an enumeration's bounds.
constexpr std::int64_t kWidestEnumeration = 65536;

// Whether `outer` is `inner`, or has one in a field or as a nested type at any depth.
bool Contains(const Descriptor& outer, const Descriptor& inner, std::set<const Descriptor*>& seen) {
  if (&outer == &inner) return true;
  if (!seen.insert(&outer).second) return false;
  return std::ranges::any_of(NestedAndHeldMessagesOf(outer), [&](const Descriptor* message) {
    return Contains(*message, inner, seen);
  });
}

bool IsRecursive(const FieldDescriptor& field) {
  std::set<const Descriptor*> seen;
  return field.message_type() != nullptr &&
         Contains(*field.message_type(), *field.containing_type(), seen);
}

// The runtime's Reflection::Swap() counts presence words by the singular fields alone, and would
// leave a later word unswapped.
bool IsBeyondSwappedWords(const FieldDescriptor& field) {
  const auto singular_count =
      std::ranges::count(FieldsOf(*field.containing_type()), false, &FieldDescriptor::is_repeated);
  return !field.is_repeated() && field.index() / 32 >= (singular_count + 31) / 32;
}

bool HasOptionsOtherThanPacked(const FieldDescriptor& field) {
  google::protobuf::FieldOptions options = field.options();
  options.clear_packed();
  return options.ByteSizeLong() != 0;
}

// Empty if the field is supported.
std::string UnsupportedConstruct(const FieldDescriptor& field) {
  const std::string type = field.type_name();
  if (field.is_required()) return "a required field";
  if (field.containing_oneof() != nullptr) return "a oneof";
  if (field.is_map()) return "a map";
  if (!HasKind(field)) return (field.is_repeated() ? "a repeated " : "a ") + type + " field";
  if (field.has_default_value() && !SupportsDefault(field)) return "a default of type " + type;
  if (HasOptionsOtherThanPacked(field)) return "an option other than packed";
  if (field.number() > kHighestFieldNumber) {
    return "a field number above " + std::to_string(kHighestFieldNumber);
  }
  if (IsRecursive(field)) return "a recursive message type";
  if (IsBeyondSwappedWords(field)) return "a presence word that only repeated fields make needed";
  return "";
}

class Findings {
 public:
  void Add(const std::string& declaration, const std::string& construct) {
    lines_.push_back(declaration + ": " + construct + " is not supported");
  }

  template <typename Scope>
  void AddExtensionsIn(const Scope& scope) {
    for (int i = 0; i < scope.extension_count(); ++i) {
      Add(scope.extension(i)->full_name(), "an extension");
    }
  }

  std::string Text() const { return Join(lines_, "\n"); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace

std::string DescribeUnsupported(const FileDescriptor& file) {
  Findings findings;
  if (file.syntax() != FileDescriptor::SYNTAX_PROTO2) {
    findings.Add("syntax", FileDescriptor::SyntaxName(file.syntax()));
  }
  if (file.package() != "kelm.metrics") findings.Add("package", "a name other than kelm.metrics");
  for (int i = 0; i < file.service_count(); ++i) {
    findings.Add(file.service(i)->full_name(), "a service");
  }
  findings.AddExtensionsIn(file);
  for (const Descriptor* message : MessagesInClassOrder(file)) {
    findings.AddExtensionsIn(*message);
    if (message->extension_range_count() > 0) {
      findings.Add(message->full_name(), "an extension range");
    }
    for (const FieldDescriptor* field : FieldsOf(*message)) {
      const std::string construct = UnsupportedConstruct(*field);
      if (!construct.empty()) findings.Add(field->full_name(), construct);
    }
  }
  for (const EnumDescriptor* type : EnumsInTableOrder(file)) {
    const std::set<int> numbers = NumbersOf(*type);
    if (std::int64_t{*numbers.rbegin()} - *numbers.begin() >= kWidestEnumeration) {
      findings.Add(type->full_name(), "a range of more than " + std::to_string(kWidestEnumeration));
    }
  }
  return findings.Text();
}

}  // namespace kelm::generator
