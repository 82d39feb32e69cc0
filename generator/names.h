// The C++ names of what a schema declares.

#pragma once

#include <string>

#include "generator/schema.h"

namespace kelm::generator {

// "Test/Test.pb": the generated files without their endings, as failed checks report them.
std::string SourceName(const FileDescriptor& file);

// "Test_2fTest_2eproto", the ending of the unit's registration functions.
std::string UnitSuffix(const FileDescriptor& file);

// "Outer_Inner" for a nested type.
std::string TypeName(const Descriptor& message);
std::string TypeName(const EnumDescriptor& type);

// At namespace level: "VALUE", or "Outer_Enum_VALUE" in a nested enumeration.
std::string EnumeratorName(const EnumValueDescriptor& value);

// In lower case, with a trailing underscore if that is a C++ keyword.
std::string AccessorName(const FieldDescriptor& field);

std::string MemberName(const FieldDescriptor& field);
std::string PackedSizeName(const FieldDescriptor& field);
std::string DefaultStringName(const FieldDescriptor& field);
std::string FieldNumberName(const FieldDescriptor& field);

}  // namespace kelm::generator
