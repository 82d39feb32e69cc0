#include "generator/header.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <string>

#include "generator/field.h"
#include "generator/names.h"

namespace kelm::generator {
namespace {

constexpr char kOperations[] = R"($class$();
$class$(const $class$& from) : $class$() { MergeFrom(from); }
$class$& operator=(const $class$& from) { CopyFrom(from); return *this; }
~$class$() override;

static const google::protobuf::Descriptor* descriptor();
static const $class$& default_instance();
google::protobuf::Metadata GetMetadata() const override;
$class$* New(google::protobuf::Arena* arena = nullptr) const override;

void Clear() override;
void MergeFrom(const $class$& from);
void MergeFrom(const google::protobuf::Message& from) override;
void CopyFrom(const $class$& from) { frame::Copy(*this, from); }
void CopyFrom(const google::protobuf::Message& from) { frame::Copy(*this, from); }
void Swap($class$* other);

bool IsInitialized() const override { return true; }
std::size_t ByteSizeLong() const override;
int ByteSize() const { ByteSizeLong(); return GetCachedSize(); }
int GetCachedSize() const override { return cached_size_.Get(); }
void SetCachedSize(int size) const override { cached_size_.Set(size); }

const google::protobuf::UnknownFieldSet& unknown_fields() const {
  return frame::UnknownFields(_internal_metadata_);
}
google::protobuf::UnknownFieldSet* mutable_unknown_fields() {
  return frame::MutableUnknownFields(_internal_metadata_);
}

// For the runtime and the library.
const char* _InternalParse(const char* at, frame::ParseContext* context) override;
std::uint8_t* _InternalSerialize(std::uint8_t* at, frame::OutputStream* stream) const override;
static $class$* default_instance_;
)";

constexpr char kPrivateOperations[] = R"(friend struct frame::Access;
struct Layout;
inline void SharedCtor();
inline void SharedDtor();
inline void InitAsDefaultInstance();
const ClassData* GetClassData() const override;

frame::CachedSize cached_size_;
)";

constexpr char kRegistration[] = R"(
// Registers the schema. Loading the library does that, and a further call does nothing.
KELM_EXPORT void protobuf_AddDesc_$unit$();
KELM_EXPORT extern frame::StaticDescriptorInitializer static_descriptor_initializer_$unit$_;

// Not for callers: they run at the first use of a descriptor, and when the runtime shuts down.
KELM_EXPORT void protobuf_AssignDesc_$unit$();
KELM_EXPORT void protobuf_ShutdownFile_$unit$();
)";

// The heading is the comment that stands apart, above the syntax statement.
void PrintHeading(Printer& out, const FileDescriptor& file) {
  google::protobuf::SourceLocation location;
  file.GetSourceLocation({google::protobuf::FileDescriptorProto::kSyntaxFieldNumber}, &location);
  for (const std::string& comment : location.leading_detached_comments) {
    out.Print("//\n");
    PrintComment(out, comment);
  }
  out.Print(
      "//\n// <kelm/frame/record.h> describes the operations and accessors of all records.\n");
}

// At namespace level for a top-level enumeration, in the class for a nested one.
void PrintBounds(Printer& out, const EnumDescriptor& type) {
  const auto [min, max] = std::ranges::minmax(ValuesOf(type), {}, &EnumValueDescriptor::number);
  out.Print({{"storage", type.containing_type() != nullptr ? "static" : "inline"},
             {"enum", type.name()},
             {"min", min->name()},
             {"max", max->name()}},
            "$storage$ constexpr $enum$ $enum$_MIN = $min$;\n"
            "$storage$ constexpr $enum$ $enum$_MAX = $max$;\n"
            "$storage$ constexpr int $enum$_ARRAYSIZE = $enum$_MAX + 1;\n");
}

void PrintEnum(Printer& out, const EnumDescriptor& type) {
  out.Print("\n");
  PrintCommentOf(out, type);
  out.Print("enum $enum$ : int {\n", "enum", TypeName(type));
  out.Indent();
  for (const EnumValueDescriptor* value : ValuesOf(type)) {
    PrintCommentOf(out, *value);
    out.Print("$name$ = $number$,\n", "name", EnumeratorName(*value), "number",
              std::to_string(value->number()));
  }
  out.Outdent();
  out.Print("};\n");
  if (type.containing_type() == nullptr) PrintBounds(out, type);
  out.Print(
      "KELM_EXPORT bool $enum$_IsValid(int value);\n"
      "KELM_EXPORT const google::protobuf::EnumDescriptor* $enum$_descriptor();\n",
      "enum", TypeName(type));
}

void PrintNestedNames(Printer& out, const Descriptor& message) {
  constexpr char kAlias[] = "using $name$ = $type$;\n";
  for (const Descriptor* nested : NestedMessagesOf(message)) {
    out.Print(kAlias, "name", nested->name(), "type", TypeName(*nested));
  }
  if (message.nested_type_count() > 0) out.Print("\n");
  for (const EnumDescriptor* type : NestedEnumsOf(message)) {
    out.Print(kAlias, "name", type->name(), "type", TypeName(*type));
    for (const EnumValueDescriptor* value : ValuesOf(*type)) {
      out.Print("static constexpr $enum$ $name$ = $value$;\n", "enum", type->name(), "name",
                value->name(), "value", EnumeratorName(*value));
    }
    PrintBounds(out, *type);
    out.Print("\n");
  }
}

// The field much as its schema declares it, which the C++ type alone does not tell.
std::string Declaration(const FieldDescriptor& field) {
  google::protobuf::FieldDescriptorProto proto;
  field.CopyTo(&proto);
  std::string text = field.is_repeated() ? "repeated " : "optional ";
  text += proto.has_type_name() ? proto.type_name().substr(proto.type_name().rfind('.') + 1)
                                : field.type_name();
  text += " " + field.name() + " = " + std::to_string(field.number());
  if (field.is_packed()) text += " [packed = true]";
  if (field.has_default_value()) text += " [default = " + proto.default_value() + "]";
  return text;
}

void PrintAccessors(Printer& out, const FieldDescriptor& field) {
  const Variables variables = VariablesOf(field);
  PrintCommentOf(out, field);
  out.Print("// $declaration$\n", "declaration", Declaration(field));
  out.Print(variables, "static constexpr int $number_name$ = $number$;\n");
  out.Print(variables, FormOf(field).accessors.c_str());
  out.Print("\n");
}

void PrintClass(Printer& out, const Descriptor& message) {
  const std::string name = TypeName(message);
  out.Print("\n");
  PrintCommentOf(out, message);
  out.Print("class KELM_EXPORT $class$ final : public google::protobuf::Message {\n public:\n",
            "class", name);
  out.Indent();
  PrintNestedNames(out, message);
  for (const FieldDescriptor* field : FieldsOf(message)) PrintAccessors(out, *field);
  out.Print(kOperations, "class", name);
  for (const FieldDescriptor* field : FieldsOf(message)) {
    if (!HasDefaultString(*field)) continue;
    out.Print("static const std::string $name$;\n", "name", DefaultStringName(*field));
  }
  out.Outdent();

  out.Print("\n private:\n");
  out.Indent();
  out.Print(kPrivateOperations);
  for (const FieldDescriptor* field : FieldsOf(message)) {
    out.Print(VariablesOf(*field), FormOf(*field).members.c_str());
  }
  out.Print("frame::PresenceBits<$count$> presence_bits_;\n", "count",
            std::to_string(message.field_count()));
  out.Outdent();
  out.Print("};\n");
}

}  // namespace

void PrintHeader(Printer& out, const FileDescriptor& file) {
  PrintHeading(out, file);
  out.Print("\n#pragma once\n\n");
  for (const FileDescriptor* import : ImportsOf(file)) {
    out.Print("#include <$source$.h>\n", "source", SourceName(*import));
  }
  out.Print("#include <kelm/frame/record.h>\n\nnamespace kelm::metrics {\n");
  for (const EnumDescriptor* type : EnumsInTableOrder(file)) PrintEnum(out, *type);
  for (const Descriptor* message : MessagesInDefinitionOrder(file)) PrintClass(out, *message);
  out.Print(kRegistration, "unit", UnitSuffix(file));
  out.Print("\n}  // namespace kelm::metrics\n");
}

}  // namespace kelm::generator
