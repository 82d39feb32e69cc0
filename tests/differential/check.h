// Holds a record class against the runtime's DynamicMessage, which knows only the descriptor. The
// seeded test and the fuzzer both run this one check.

#pragma once

#include <string>

#include "tests/support/catalog.h"

namespace kelm::testing {

struct Trial {
  const pb::Descriptor* type;
  std::string input;        // any bytes
  std::string other_input;  // any bytes; gives the record to merge, copy and swap with
  int chunk_size;           // of the input and output streams, at least 1
};

// Throws a std::runtime_error that names the first difference. Returns whether `input` parsed.
bool CheckAgainstReference(const Trial& trial);

}  // namespace kelm::testing
