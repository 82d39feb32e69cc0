// How each form of field appears in generated code.

#pragma once

#include <string>

#include "generator/printing.h"
#include "generator/schema.h"

namespace kelm::generator {

// Texts to print with the field's variables.
struct FieldForm {
  std::string accessors;
  std::string members;
  std::string shape;  // its entry in the class's list of fields
};

// Whether the frame can hold values of the field's type, singly or in a list as the field asks.
bool HasKind(const FieldDescriptor& field);

// Whether a schema may declare a default for a field of this type.
bool SupportsDefault(const FieldDescriptor& field);

bool HasDefaultString(const FieldDescriptor& field);

// Only for a field that the frame supports.
const FieldForm& FormOf(const FieldDescriptor& field);
Variables VariablesOf(const FieldDescriptor& field);

}  // namespace kelm::generator
