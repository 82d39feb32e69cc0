// Functions that are neither virtual nor reachable through reflection, found by their exported
// names so that a test can call them for every type. Each throws if the name is not exported.

#pragma once

#include "tests/support/catalog.h"

namespace kelm::testing {

// Calls <Enum>_IsValid(value).
bool CallIsValid(const pb::EnumDescriptor& type, int value);

// Calls <Enum>_descriptor().
const pb::EnumDescriptor* CallDescriptor(const pb::EnumDescriptor& type);

// Calls the class's own a.Swap(&b).
void CallSwap(pb::Message& a, pb::Message& b);

}  // namespace kelm::testing
