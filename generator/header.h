#pragma once

#include "generator/printing.h"
#include "generator/schema.h"

namespace kelm::generator {

// Prints <Dir>/<File>.pb.h: enumerations, classes and registration functions, with the schema's
// comments. Callers read it as their reference.
void PrintHeader(Printer& out, const FileDescriptor& file);

}  // namespace kelm::generator
