#include "benchmarks/operations.h"

#include <algorithm>
#include <stdexcept>

#include "tests/support/catalog.h"

namespace kelm::benchmarks {
namespace {

using google::protobuf::Message;

void Parse(const std::string& bytes, Message& record) {
  if (!record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    throw std::runtime_error("cannot parse " + record.GetTypeName());
  }
}

void ParseIntoReused(Subject& subject, const std::vector<int>& order) {
  for (const int i : order) Parse(subject.encodings[i], *subject.reused);
}

void Serialize(Subject& subject, const std::vector<int>& order) {
  const int room = static_cast<int>(subject.buffer.size());
  for (const int i : order) {
    if (!subject.records[i]->SerializeToArray(subject.buffer.data(), room)) {
      throw std::runtime_error("cannot serialize " + subject.reused->GetTypeName());
    }
  }
}

// Not CopyFrom(const Message&), which on the peer is several times slower than these two.
void ClearThenMerge(Subject& subject, const std::vector<int>& order) {
  for (const int i : order) {
    subject.reused->Clear();
    subject.reused->MergeFrom(*subject.records[i]);
  }
}

void NewParseDelete(Subject& subject, const std::vector<int>& order) {
  for (const int i : order) {
    const std::unique_ptr<Message> record(subject.reused->New());
    Parse(subject.encodings[i], *record);
  }
}

}  // namespace

Subject::Subject(const google::protobuf::Descriptor& type,
                 const std::vector<std::string>& encodings)
    : encodings(encodings), reused(testing::NewRecord(type)) {
  for (const std::string& bytes : encodings) {
    Parse(bytes, *records.emplace_back(reused->New()));
    buffer.resize(std::max(buffer.size(), bytes.size()));
  }
}

const std::array<Operation, 4> kOperations = {{
    {"ParseFromArray, reused", ParseIntoReused},
    {"SerializeToArray", Serialize},
    {"Clear, MergeFrom", ClearThenMerge},
    {"New, parse, delete", NewParseDelete},
}};

}  // namespace kelm::benchmarks
