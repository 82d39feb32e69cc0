// Encoded records that look like metrics.

#pragma once

#include <google/protobuf/descriptor.h>

#include <string>

#include "tests/support/random.h"

namespace kelm::benchmarks {

enum class Profile {
  // Nine fields in ten present, millisecond timestamps, numbers mostly of one or two bytes, short
  // ASCII text, lists of up to 24 numbers or 5 strings or records.
  kTypical,
  kSingleField,  // only one field of a typical record
  kReversed,     // a typical record, its fields in falling number order
};

std::string MakeEncoding(const google::protobuf::Descriptor& type, Profile profile,
                         testing::Random& random);

}  // namespace kelm::benchmarks
