#include "generator/names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kelm::generator {
namespace {

bool IsKeyword(const std::string& name) {
  constexpr std::string_view kKeywords =
      " alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t"
      " char16_t char32_t class co_await co_return co_yield compl concept const const_cast"
      " consteval constexpr constinit continue decltype default delete do double dynamic_cast else"
      " enum explicit export extern false float for friend goto if inline int long mutable"
      " namespace new noexcept not not_eq nullptr operator or or_eq private protected public"
      " register reinterpret_cast requires return short signed sizeof static static_assert"
      " static_cast struct switch template this thread_local throw true try typedef typeid"
      " typename union unsigned using virtual void volatile wchar_t while xor xor_eq ";
  return kKeywords.find(" " + name + " ") != std::string_view::npos;
}

template <typename Type>
std::string JoinedName(const Type& type) {
  std::string name = type.full_name().substr(type.file()->package().size() + 1);
  std::ranges::replace(name, '.', '_');
  return name;
}

}  // namespace

std::string SourceName(const FileDescriptor& file) {
  return file.name().substr(0, file.name().rfind('.')) + ".pb";
}

std::string UnitSuffix(const FileDescriptor& file) {
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string suffix;
  for (const unsigned char c : file.name()) {
    if (std::isalnum(c)) {
      suffix += static_cast<char>(c);
    } else {
      suffix += {'_', kHexDigits[c / 16], kHexDigits[c % 16]};
    }
  }
  return suffix;
}

std::string TypeName(const Descriptor& message) { return JoinedName(message); }
std::string TypeName(const EnumDescriptor& type) { return JoinedName(type); }

std::string EnumeratorName(const EnumValueDescriptor& value) {
  const EnumDescriptor& type = *value.type();
  return type.containing_type() == nullptr ? value.name() : TypeName(type) + "_" + value.name();
}

std::string AccessorName(const FieldDescriptor& field) {
  const std::string& name = field.lowercase_name();
  return IsKeyword(name) ? name + "_" : name;
}

std::string MemberName(const FieldDescriptor& field) {
  // The accessor has taken "int_", and "int__" is reserved.
  const std::string& name = field.lowercase_name();
  return IsKeyword(name) ? name + "_value_" : name + "_";
}

std::string PackedSizeName(const FieldDescriptor& field) {
  return field.lowercase_name() + "_packed_size_";
}

std::string DefaultStringName(const FieldDescriptor& field) {
  return "_default_" + field.lowercase_name() + "_";
}

std::string FieldNumberName(const FieldDescriptor& field) {
  std::string name = "k";
  bool starts_word = true;
  for (const unsigned char c : field.name()) {
    if (c != '_') name += static_cast<char>(starts_word ? std::toupper(c) : c);
    starts_word = !std::isalpha(c);
  }
  return name + "FieldNumber";
}

}  // namespace kelm::generator
