/*
 * Turns a schema field into C++ source text. A FieldForm holds three templates, for the accessors,
 * the data members and the field's shape, with placeholders between dollar signs; VariablesOf()
 * supplies the text for them. kFieldTypes ties a schema type to the forms for its singular and
 * repeated fields. HasKind() must hold first: FormOf() and VariablesOf() look the type up with
 * at(), and FormOf() dereferences the repeated form. The forms are built from one another as the
 * program starts, so each must stay below those it uses.
 */
#include "generator/field.h"

#include <map>
#include <optional>

#include "generator/names.h"

namespace kelm::generator {
namespace {

// The presence bit is numbered by the field's place in its record, index(), and not by its number
// on the wire.
const std::string kHas = "bool has_$name$() const { return presence_bits_.Has($index$); }\n";

const std::string kGetScalar = kHas + "$type$ $name$() const { return $member$; }\n";

const std::string kClearScalar =
    "void clear_$name$() { presence_bits_.Clear($index$); $member$ = $default$; }\n";

// Calling mutable_ marks the field present even if the caller then writes nothing; reading leaves
// the bit alone.
const std::string kOwned =
    kHas +
    "const $type$& $name$() const { return $member$.Get(); }\n"
    "$type$* mutable_$name$() { presence_bits_.Set($index$); return $member$.Mutable(); }\n"
    "void clear_$name$() { presence_bits_.Clear($index$); $member$.Clear(); }\n";

// Lists touch no presence bit and so have no has_ accessor; their size tells.
const std::string kList =
    "int $name$_size() const { return $member$.size(); }\n"
    "const $container$& $name$() const { return $member$; }\n"
    "$container$* mutable_$name$() { return &$member$; }\n"
    "void clear_$name$() { $member$.Clear(); }\n";

const FieldForm kScalar = {
    kGetScalar +
        "void set_$name$($type$ value) { presence_bits_.Set($index$); $member$ = value; }\n" +
        kClearScalar,
    "$type$ $member$;\n",
    "frame::Scalar<$number$, &$class$::$member$, $kind$, $default$>",
};

// The check comes before both stores, so neither the bit nor the member is touched until the value
// has been tested.
const FieldForm kEnumerated = {
    kGetScalar +
        "void set_$name$($type$ value) {\n"
        "  KELM_CHECK(\"$source$\", $is_valid$(value));\n"
        "  presence_bits_.Set($index$);\n"
        "  $member$ = value;\n"
        "}\n" +
        kClearScalar,
    kScalar.members,
    "frame::Enumerated<$number$, &$class$::$member$, &$class$::set_$name$,\n"
    "                  $type$_Values, $default$>",
};

// The setter assigns through mutable_, which sets the presence bit.
const FieldForm kString = {
    kOwned + "void set_$name$(std::string_view value) { mutable_$name$()->assign(value); }\n",
    "frame::StringMember $member$;\n",
    "frame::String<$number$, &$class$::$member$, $kind$,\n"
    "              &$class$::$default_string$>",
};

const FieldForm kSubRecord = {
    kOwned,
    "frame::RecordMember<$type$> $member$;\n",
    "frame::SubRecord<$number$, &$class$::$member$, $type$>",
};

const FieldForm kNumberList = {
    kList +
        "$type$ $name$(int index) const { return frame::CheckedElement($member$, index); }\n"
        "void set_$name$(int index, $type$ value) {"
        " frame::CheckedElement($member$, index) = value; }\n"
        "void add_$name$($type$ value) { $member$.Add(value); }\n",
    "$container$ $member$;\n",
    "frame::NumberList<$number$, &$class$::$member$>",
};

// A packed run is written with its byte length in front, so a cached size stands beside the list.
const FieldForm kPackedList = {
    kNumberList.accessors,
    kNumberList.members + "frame::CachedSize $packed_size$;\n",
    "frame::PackedList<$number$, &$class$::$member$, &$class$::$packed_size$>",
};

const FieldForm kRecordList = {
    kList +
        "const $type$& $name$(int index) const { return frame::CheckedElement($member$, index); }\n"
        "$type$* mutable_$name$(int index) { return &frame::CheckedElement($member$, index); }\n"
        "$type$* add_$name$() { return $member$.Add(); }\n",
    kNumberList.members,
    "frame::OwnedList<$number$, &$class$::$member$, $kind$>",
};

// With `std::string` as the element type the record list's accessors serve as they are; only
// assignment by index is added.
const FieldForm kStringList = {
    kRecordList.accessors +
        "void set_$name$(int index, std::string_view value) {"
        " mutable_$name$(index)->assign(value); }\n",
    kRecordList.members,
    kRecordList.shape,
};

struct FieldType {
  const FieldForm* singular;
  const FieldForm* repeated;  // null if the frame has no list of these
  const char* cpp_type;       // empty if the schema names it
  // VariablesOf() adds template arguments to this for messages and text.
  const char* kind;
};

// A type without a row here is one that HasKind() refuses. Repeated fields are limited to uint32,
// strings, bytes and messages.
const std::map<FieldDescriptor::Type, FieldType> kFieldTypes = {
    {FieldDescriptor::TYPE_UINT64, {&kScalar, nullptr, "std::uint64_t", "frame::UInt64"}},
    {FieldDescriptor::TYPE_INT64, {&kScalar, nullptr, "std::int64_t", "frame::Int64"}},
    {FieldDescriptor::TYPE_UINT32, {&kScalar, &kNumberList, "std::uint32_t", "frame::UInt32"}},
    {FieldDescriptor::TYPE_INT32, {&kScalar, nullptr, "std::int32_t", "frame::Int32"}},
    {FieldDescriptor::TYPE_SINT32, {&kScalar, nullptr, "std::int32_t", "frame::SInt32"}},
    {FieldDescriptor::TYPE_BOOL, {&kScalar, nullptr, "bool", "frame::Bool"}},
    {FieldDescriptor::TYPE_DOUBLE, {&kScalar, nullptr, "double", "frame::Double"}},
    {FieldDescriptor::TYPE_ENUM, {&kEnumerated, nullptr, "", ""}},
    {FieldDescriptor::TYPE_STRING, {&kString, &kStringList, "std::string", "frame::Text"}},
    {FieldDescriptor::TYPE_BYTES, {&kString, &kStringList, "std::string", "frame::Bytes"}},
    {FieldDescriptor::TYPE_MESSAGE, {&kSubRecord, &kRecordList, "", "frame::Nested"}},
};

// Nothing for a type whose fields always start at zero or empty.
std::optional<std::string> DefaultValue(const FieldDescriptor& field) {
  // Switches on the C++ type, so int32 and sint32 share a case. Types that fall through to the
  // end, such as int64 and double, make SupportsDefault() false, and VariablesOf() writes 0 for
  // them.
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      return std::to_string(field.default_value_int32());
    case FieldDescriptor::CPPTYPE_UINT32:
      return std::to_string(field.default_value_uint32());
    case FieldDescriptor::CPPTYPE_BOOL:
      return field.default_value_bool() ? "true" : "false";
    case FieldDescriptor::CPPTYPE_ENUM:
      return EnumeratorName(*field.default_value_enum());
    default:
      return std::nullopt;
  }
}

}  // namespace

bool HasKind(const FieldDescriptor& field) {
  const auto type = kFieldTypes.find(field.type());
  return type != kFieldTypes.end() && (!field.is_repeated() || type->second.repeated != nullptr);
}

bool SupportsDefault(const FieldDescriptor& field) { return DefaultValue(field).has_value(); }

// Compares addresses, not contents: true for singular strings and bytes, false for lists of them.
bool HasDefaultString(const FieldDescriptor& field) { return &FormOf(field) == &kString; }

const FieldForm& FormOf(const FieldDescriptor& field) {
  // Must come before the table, which would give a packed uint32 list the unpacked form.
  if (field.is_packed()) return kPackedList;
  const FieldType& type = kFieldTypes.at(field.type());
  return field.is_repeated() ? *type.repeated : *type.singular;
}

Variables VariablesOf(const FieldDescriptor& field) {
  const FieldType& type = kFieldTypes.at(field.type());
  Variables variables = {
      {"source", SourceName(*field.file())},
      {"class", TypeName(*field.containing_type())},
      {"name", AccessorName(field)},
      {"member", MemberName(field)},
      {"packed_size", PackedSizeName(field)},
      {"default_string", DefaultStringName(field)},
      {"number_name", FieldNumberName(field)},
      {"number", std::to_string(field.number())},
      {"index", std::to_string(field.index())},
      {"default", DefaultValue(field).value_or("0")},
      {"type", type.cpp_type},
      {"kind", type.kind},
  };
  if (const EnumDescriptor* enum_type = field.enum_type()) {
    variables["type"] = TypeName(*enum_type);
    // The qualification is part of the failed check's text.
    const char* scope = enum_type->containing_type() ? "::kelm::metrics::" : "kelm::metrics::";
    variables["is_valid"] = scope + TypeName(*enum_type) + "_IsValid";
  } else if (const Descriptor* message_type = field.message_type()) {
    variables["type"] = TypeName(*message_type);
    variables["kind"] += "<" + TypeName(*message_type) + ">";
  } else if (field.type() == FieldDescriptor::TYPE_STRING) {
    // A text field with the full name a.B.c gets the kind frame::Text<"a.B.c">, while a bytes
    // field keeps the bare frame::Bytes.
    variables["kind"] += "<\"" + field.full_name() + "\">";
  }
  // Follows the branches above because it uses the final `type`. Packable means numbers, bools and
  // enums: uint32 gives RepeatedField<std::uint32_t>, while strings, bytes and messages go into a
  // RepeatedPtrField.
  const std::string container = field.is_packable() ? "RepeatedField" : "RepeatedPtrField";
  variables["container"] = "google::protobuf::" + container + "<" + variables["type"] + ">";
  return variables;
}

}  // namespace kelm::generator
