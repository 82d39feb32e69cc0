#pragma once

#include <string>

#include "tests/support/catalog.h"
#include "tests/support/random.h"

namespace kelm::testing {

// A well-formed encoding that leans towards the unusual: extreme numbers, padded varints, fields
// repeated or out of order, unknown fields, groups, wrong wire types, undeclared values.
std::string SoundInput(const pb::Descriptor& type, Random& random);

// Cuts, overwrites, inserts or removes bytes. The result is often, but not always, malformed.
std::string Damaged(std::string bytes, Random& random);

}  // namespace kelm::testing
