#pragma once

#include <string>

#include "generator/schema.h"

namespace kelm::generator {

// One line for each construct in the schema that the frame cannot carry, naming the declaration and
// the construct. Empty if there is none. protoc puts the file's name in front.
std::string DescribeUnsupported(const FileDescriptor& file);

}  // namespace kelm::generator
