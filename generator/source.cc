#include "generator/source.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "generator/field.h"
#include "generator/names.h"

namespace kelm::generator {
namespace {

using google::protobuf::DescriptorProto;
using google::protobuf::FileDescriptorProto;

constexpr char kUnit[] = R"(
namespace {

constexpr char kSourceName[] = "$source$";

constexpr char kSerializedSchema[] =
    "$serialized$";

constexpr frame::Schema kSchema = {
    .file_name = "$file$",
    .source_name = kSourceName,
    .serialized = {kSerializedSchema, sizeof(kSerializedSchema) - 1},
    .assign_descriptors = protobuf_AssignDesc_$unit$,
    .shutdown = protobuf_ShutdownFile_$unit$,
};

constinit frame::Unit</*kEnumCount=*/$enum_count$$rows$> unit(kSchema);

}  // namespace
)";

constexpr char kEnumFunctions[] = R"(
bool $enum$_IsValid(int value) { return $enum$_Values::Contains(value); }
const google::protobuf::EnumDescriptor* $enum$_descriptor() { return unit.GetEnumDescriptor($row$); }
)";

constexpr char kOperations[] = R"(
$class$* $class$::default_instance_ = nullptr;
void $class$::SharedCtor() { frame::Construct(*this); }
void $class$::SharedDtor() { frame::Destroy(*this); }
void $class$::InitAsDefaultInstance() { frame::LinkDefaults(*this); }
$class$::$class$() { SharedCtor(); }
[[gnu::noinline]] $class$::~$class$() { SharedDtor(); }
const google::protobuf::Descriptor* $class$::descriptor() { return unit.GetMetadata($row$).descriptor; }
const $class$& $class$::default_instance() { return frame::DefaultInstance<$class$>(protobuf_AddDesc_$unit$); }
google::protobuf::Metadata $class$::GetMetadata() const { return unit.GetMetadata($row$); }
$class$* $class$::New(google::protobuf::Arena* arena) const { return frame::New<$class$>(arena); }
void $class$::Clear() { frame::Clear(*this); }
[[gnu::noinline]] void $class$::MergeFrom(const $class$& from) { KELM_CHECK(kSourceName, (&from) != (this)); frame::Merge(*this, from); }
void $class$::MergeFrom(const google::protobuf::Message& from) { frame::MergeAny(*this, from); }
void $class$::Swap($class$* other) { frame::Swap(*this, *other); }
std::size_t $class$::ByteSizeLong() const { return frame::Size(*this); }
const char* $class$::_InternalParse(const char* at, frame::ParseContext* context) { return frame::Parse(*this, at, context); }
std::uint8_t* $class$::_InternalSerialize(std::uint8_t* at, frame::OutputStream* stream) const { return frame::Write(*this, at, stream); }
auto $class$::GetClassData() const -> const ClassData* { return &frame::CopyRouting::kClassData; }
)";

constexpr char kRegistration[] = R"(
void protobuf_AddDesc_$unit$() { unit.Register({$imports$}); }
void protobuf_AssignDesc_$unit$() { protobuf_AddDesc_$unit$(); unit.AssignDescriptors(); }
void protobuf_ShutdownFile_$unit$() { unit.Shutdown(); }
frame::StaticDescriptorInitializer static_descriptor_initializer_$unit$_(protobuf_AddDesc_$unit$);
)";

// protoc fills these in for plugins; they are not part of the schema.
void ClearJsonNames(DescriptorProto& message) {
  for (auto& field : *message.mutable_field()) field.clear_json_name();
  for (auto& nested : *message.mutable_nested_type()) ClearJsonNames(nested);
}

std::string SerializedSchema(const FileDescriptor& file) {
  FileDescriptorProto schema;
  file.CopyTo(&schema);
  for (auto& message : *schema.mutable_message_type()) ClearJsonNames(message);
  return schema.SerializeAsString();
}

// The inside of a string literal, broken into lines.
std::string Escaped(const std::string& bytes) {
  constexpr std::size_t kLineLength = 88;
  const auto octal = [](int digit) { return static_cast<char>('0' + digit % 8); };
  std::vector<std::string> lines(1);
  for (const unsigned char c : bytes) {
    if (lines.back().size() >= kLineLength) lines.emplace_back();
    if (std::isalnum(c) || c == '_' || c == '.' || c == '/') {
      lines.back() += static_cast<char>(c);
    } else {
      lines.back() += {'\\', octal(c >> 6), octal(c >> 3), octal(c)};
    }
  }
  return Join(lines, "\"\n    \"");
}

template <typename Type>
std::string RowOf(const Type& type, const std::vector<const Type*>& table) {
  return std::to_string(std::ranges::find(table, &type) - table.begin());
}

std::string RowOf(const Descriptor& message) {
  return RowOf(message, MessagesInTableOrder(*message.file()));
}

// Of the file's own enumerations and of the imported ones that its fields use, so that no test of a
// value is a call.
void PrintEnumValues(Printer& out, const FileDescriptor& file) {
  std::map<std::string, const EnumDescriptor*> enums;
  for (const EnumDescriptor* type : EnumsInTableOrder(file)) enums[TypeName(*type)] = type;
  for (const Descriptor* message : MessagesInClassOrder(file)) {
    for (const FieldDescriptor* field : FieldsOf(*message)) {
      if (const EnumDescriptor* type = field->enum_type()) enums[TypeName(*type)] = type;
    }
  }
  if (!enums.empty()) out.Print("\n");
  for (const auto& [name, type] : enums) {
    std::vector<std::string> numbers;
    for (const int number : NumbersOf(*type)) numbers.push_back(std::to_string(number));
    out.Print("using $enum$_Values = frame::Values<$numbers$>;\n", "enum", name, "numbers",
              Join(numbers, ", "));
  }
}

void PrintLayout(Printer& out, const Descriptor& message) {
  out.Print("\nstruct $class$::Layout : frame::Fields<", "class", TypeName(message));
  out.Indent();
  for (const FieldDescriptor* field : FieldsOf(message)) {
    out.Print(field->index() == 0 ? "\n" : ",\n");
    out.Print(VariablesOf(*field), FormOf(*field).shape.c_str());
  }
  out.Outdent();
  out.Print("> {};\n");
  for (const FieldDescriptor* field : FieldsOf(message)) {
    if (!HasDefaultString(*field)) continue;
    out.Print(VariablesOf(*field), "KELM_DEFAULT_STRING $class$::$default_string$;\n");
  }
}

void PrintUnit(Printer& out, const FileDescriptor& file) {
  std::string rows;
  for (const Descriptor* message : MessagesInClassOrder(file)) {
    rows += ",\n    frame::Row<" + TypeName(*message) + ", " + RowOf(*message) + ">";
  }
  out.Print({{"file", file.name()},
             {"source", SourceName(file)},
             {"unit", UnitSuffix(file)},
             {"serialized", Escaped(SerializedSchema(file))},
             {"enum_count", std::to_string(EnumsInTableOrder(file).size())},
             {"rows", rows}},
            kUnit);
}

void PrintRegistration(Printer& out, const FileDescriptor& file) {
  std::vector<std::string> imports;
  for (const FileDescriptor* import : ImportsOf(file)) {
    imports.push_back("protobuf_AddDesc_" + UnitSuffix(*import));
  }
  out.Print(kRegistration, "unit", UnitSuffix(file), "imports", Join(imports, ", "));
}

}  // namespace

void PrintSource(Printer& out, const FileDescriptor& file) {
  out.Print("\n#include <$source$.h>\n\n#include \"frame/frame.h\"\n\nnamespace kelm::metrics {\n",
            "source", SourceName(file));
  PrintEnumValues(out, file);
  for (const Descriptor* message : MessagesInClassOrder(file)) PrintLayout(out, *message);
  PrintUnit(out, file);
  const std::vector<const EnumDescriptor*> enums = EnumsInTableOrder(file);
  for (const EnumDescriptor* type : enums) {
    out.Print(kEnumFunctions, "enum", TypeName(*type), "row", RowOf(*type, enums));
  }
  for (const Descriptor* message : MessagesInClassOrder(file)) {
    out.Print(kOperations, "class", TypeName(*message), "row", RowOf(*message), "unit",
              UnitSuffix(file));
  }
  PrintRegistration(out, file);
  out.Print("\n}  // namespace kelm::metrics\n");
}

}  // namespace kelm::generator
