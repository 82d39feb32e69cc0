// What is timed. Both libraries run the same code here, through google::protobuf::Message.

#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelm::benchmarks {

// One library's class for one type, with the records to work on.
struct Subject {
  Subject(const google::protobuf::Descriptor& type, const std::vector<std::string>& encodings);

  const std::vector<std::string>& encodings;
  std::vector<std::unique_ptr<google::protobuf::Message>> records;  // one for each encoding
  std::unique_ptr<google::protobuf::Message> reused;
  std::string buffer;
};

struct Operation {
  const char* name;
  // Runs the operation on the records at these indexes. Throws if one fails.
  void (*run)(Subject& subject, const std::vector<int>& order);
};

extern const std::array<Operation, 4> kOperations;

}  // namespace kelm::benchmarks
