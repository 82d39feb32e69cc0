#pragma once

#include "generator/printing.h"
#include "generator/schema.h"

namespace kelm::generator {

// Prints <Dir>/<File>.pb.cc: each class's list of fields, the unit with its serialized schema, and
// one-line forwards to the frame.
void PrintSource(Printer& out, const FileDescriptor& file);

}  // namespace kelm::generator
