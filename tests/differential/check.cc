#include "tests/differential/check.h"

#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/text_format.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tests/differential/chunked_input.h"
#include "tests/support/symbols.h"
#include "tests/support/wire.h"

namespace kelm::testing {
namespace {

using Record = std::unique_ptr<pb::Message>;

Record NewReference(const pb::Descriptor& type) {
  static pb::DynamicMessageFactory factory;
  return Record(factory.GetPrototype(&type)->New());
}

// One of our records and its reference, to which everything is done alike.
struct Pair {
  explicit Pair(const pb::Descriptor& type)
      : ours(NewRecord(type)), reference(NewReference(type)) {}

  Record ours;
  Record reference;
};

void Require(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error(what);
}

void RequireSameBytes(const std::string& ours, const std::string& wanted, const std::string& what) {
  if (ours != wanted) throw std::runtime_error(what + ": " + ToHex(ours) + " for " + ToHex(wanted));
}

// Also the values of absent fields, which no encoding shows.
std::string SingularValues(const pb::Message& record) {
  std::string values;
  const pb::Descriptor& type = *record.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    if (type.field(i)->is_repeated()) continue;
    std::string value;
    pb::TextFormat::PrintFieldValueToString(record, type.field(i), -1, &value);
    values += value + ";";
  }
  return values;
}

void RequireSameContent(const Pair& pair, const std::string& step) {
  RequireSameBytes(pair.ours->SerializeAsString(), pair.reference->SerializeAsString(), step);
}

void RequireSameState(const Pair& pair, const std::string& step) {
  RequireSameContent(pair, step);
  Require(SingularValues(*pair.ours) == SingularValues(*pair.reference), step + ": values differ");
}

// Parses both records in the way that `parse` does, and returns their common verdict.
bool ParseBoth(Pair& pair, const std::string& way, const auto& parse) {
  const bool accepted = parse(*pair.ours);
  Require(accepted == parse(*pair.reference), way + (accepted ? ": accepted" : ": refused"));
  if (accepted) RequireSameContent(pair, way);
  return accepted;
}

bool ParseFlat(Pair& pair, const std::string& input) {
  // Without the terminator and the spare capacity that would hide a read past a string's end.
  const std::vector<char> exact(input.begin(), input.end());
  return ParseBoth(pair, "flat input", [&](pb::Message& record) {
    return record.ParseFromArray(exact.empty() ? "" : exact.data(), static_cast<int>(exact.size()));
  });
}

void CheckStreams(Pair& pair, const Trial& trial, bool flat_verdict) {
  const bool verdict = ParseBoth(pair, "chunked input", [&](pb::Message& record) {
    ChunkedInput stream(trial.input, trial.chunk_size);
    return record.ParseFromZeroCopyStream(&stream);
  });
  Require(verdict == flat_verdict, "the verdict depends on the chunks");

  // A record with more behind it, and one that the stream cuts short.
  const std::string longer = trial.input + trial.other_input;
  for (const std::size_t bound : {trial.input.size(), longer.size() + 1}) {
    ParseBoth(pair, "bounded input", [&](pb::Message& record) {
      ChunkedInput stream(longer, trial.chunk_size);
      return record.ParseFromBoundedZeroCopyStream(&stream, static_cast<int>(bound));
    });
  }

  // Here a zero tag or an end-group tag also ends the record, and the caller reads on after it.
  std::vector<std::pair<int, bool>> endings;
  const bool ended = ParseBoth(pair, "coded stream", [&](pb::Message& record) {
    ChunkedInput stream(trial.input, trial.chunk_size);
    pb::io::CodedInputStream coded(&stream);
    record.Clear();
    if (!record.MergePartialFromCodedStream(&coded)) return false;
    endings.emplace_back(coded.CurrentPosition(), coded.ConsumedEntireMessage());
    return true;
  });
  Require(!ended || endings[0] == endings[1], "the coded stream stops elsewhere");
}

void CheckWriters(const Pair& pair, int chunk_size) {
  const std::string wanted = pair.reference->SerializeAsString();
  const std::size_t size = pair.ours->ByteSizeLong();
  Require(size == wanted.size(), "wrong size");

  const std::string guard(16, '\xA5');
  std::string array = std::string(size, '\0') + guard;
  auto* const start = reinterpret_cast<std::uint8_t*>(array.data());
  Require(pair.ours->SerializeWithCachedSizesToArray(start) == start + size, "wrong end of array");
  RequireSameBytes(array, wanted + guard, "array writer");

  std::string streamed(size, '\0');
  {
    pb::io::ArrayOutputStream stream(streamed.data(), static_cast<int>(size), chunk_size);
    pb::io::CodedOutputStream coded(&stream);
    pair.ours->SerializeWithCachedSizes(&coded);
    Require(!coded.HadError(), "the stream writer ran out of room");
  }
  RequireSameBytes(streamed, wanted, "stream writer");
}

void CheckReflection(const Pair& pair) {
  Pair crossed(*pair.ours->GetDescriptor());
  crossed.ours->MergeFrom(*pair.reference);
  crossed.reference->MergeFrom(*pair.ours);
  RequireSameState(crossed, "merge by reflection");
}

void CheckValueOperations(Pair& pair, Pair& other) {
  CallSwap(*pair.ours, *other.ours);
  std::swap(pair.reference, other.reference);
  RequireSameState(pair, "swap");
  RequireSameState(other, "swap");

  pair.ours->GetReflection()->Swap(pair.ours.get(), other.ours.get());
  std::swap(pair.reference, other.reference);
  RequireSameState(pair, "swap by reflection");

  pair.ours->MergeFrom(*other.ours);
  pair.reference->MergeFrom(*other.reference);
  RequireSameState(pair, "merge");

  pair.ours->CopyFrom(*other.ours);
  pair.reference->CopyFrom(*other.reference);
  RequireSameState(pair, "copy");
}

void ClearBoth(Pair& pair) {
  pair.ours->Clear();
  pair.reference->Clear();
  RequireSameState(pair, "clear");
}

bool Check(const Trial& trial) {
  // Every step reuses the records, so what one leaves behind shows up in the next.
  Pair pair(*trial.type);
  const bool accepted = ParseFlat(pair, trial.input);
  ClearBoth(pair);
  CheckStreams(pair, trial, accepted);

  Pair other(*trial.type);
  if (!ParseFlat(other, trial.other_input)) ClearBoth(other);
  if (!ParseFlat(pair, trial.input)) ClearBoth(pair);
  CheckWriters(pair, trial.chunk_size);
  CheckReflection(pair);
  CheckValueOperations(pair, other);
  ClearBoth(pair);
  return accepted;
}

}  // namespace

bool CheckAgainstReference(const Trial& trial) {
  const pb::LogSilencer ignore_invalid_utf8;
  try {
    return Check(trial);
  } catch (const std::runtime_error& difference) {
    throw std::runtime_error(trial.type->full_name() + ": " + difference.what() + "\n  input: " +
                             ToHex(trial.input) + "\n  other input: " + ToHex(trial.other_input) +
                             "\n  chunk size: " + std::to_string(trial.chunk_size));
  }
}

}  // namespace kelm::testing
