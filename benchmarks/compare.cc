// Times the library against stock generated code, over all types, in one process.
//
//   compare [--quick]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/corpus.h"
#include "benchmarks/operations.h"
#include "tests/support/catalog.h"

namespace kelm::benchmarks {
namespace {

using testing::Random;

struct Effort {
  int records;
  int rounds;
  // A type's own figure is noise over a few records; only the means tell anything then.
  int weakest_shown;
};

// Nanoseconds per record.
struct Timing {
  std::string type;
  double ours;
  double peer;

  double Speedup() const { return peer / ours; }
};

double Time(const Operation& operation, Subject& subject, const std::vector<int>& order) {
  const auto start = std::chrono::steady_clock::now();
  operation.run(subject, order);
  const std::chrono::duration<double, std::nano> time = std::chrono::steady_clock::now() - start;
  return time.count() / static_cast<double>(order.size());
}

// The two take turns to go first. Every round has a new order, because a large branch predictor
// learns even thousands of records if they always come in the same one. The fastest round counts:
// it is the least disturbed by the rest of the machine.
Timing Compare(const Operation& operation, Subject& ours, Subject& peer, int rounds,
               Random& random) {
  std::vector<int> order(ours.records.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> our_times;
  std::vector<double> peer_times;
  for (int round = 0; round < rounds; ++round) {
    random.Shuffle(order);
    if (round % 2 == 0) our_times.push_back(Time(operation, ours, order));
    peer_times.push_back(Time(operation, peer, order));
    if (round % 2 == 1) our_times.push_back(Time(operation, ours, order));
  }
  return {ours.reused->GetDescriptor()->name(), std::ranges::min(our_times),
          std::ranges::min(peer_times)};
}

void RequireSameContent(const Subject& ours, const Subject& peer) {
  for (std::size_t i = 0; i < ours.records.size(); ++i) {
    if (ours.records[i]->SerializeAsString() != peer.records[i]->SerializeAsString()) {
      throw std::runtime_error("the libraries disagree on " + ours.reused->GetTypeName());
    }
  }
}

double GeometricMean(const std::vector<Timing>& timings, double Timing::*time) {
  double sum = 0;
  for (const Timing& timing : timings) sum += std::log(timing.*time);
  return std::exp(sum / static_cast<double>(timings.size()));
}

void PrintRow(const char* operation, std::vector<Timing> timings, int weakest_shown) {
  std::ranges::sort(timings, {}, &Timing::Speedup);
  const double ours = GeometricMean(timings, &Timing::ours);
  const double peer = GeometricMean(timings, &Timing::peer);
  std::printf("  %-24s %7.1f %7.1f %9.2f%s", operation, ours, peer, peer / ours,
              weakest_shown > 0 ? "  " : "");
  for (int i = 0; i < weakest_shown; ++i) {
    std::printf(" %s %.2f", timings[i].type.c_str(), timings[i].Speedup());
  }
  std::printf("\n");
}

void Run(const char* title, Profile profile, Effort effort) {
  Random random(1);
  std::vector<std::vector<Timing>> timings(kOperations.size());
  for (const google::protobuf::Descriptor* type : testing::AllMessages()) {
    std::vector<std::string> encodings(effort.records);
    for (std::string& bytes : encodings) bytes = MakeEncoding(*type, profile, random);
    const std::string& name = type->full_name();
    Subject ours(*type, encodings);
    Subject peer(testing::FindMessage("peer" + name.substr(name.find('.'))), encodings);
    RequireSameContent(ours, peer);
    for (std::size_t i = 0; i < kOperations.size(); ++i) {
      timings[i].push_back(Compare(kOperations[i], ours, peer, effort.rounds, random));
    }
  }
  std::printf("%-26s %7s %7s %9s%s\n", title, "our ns", "peer ns", "peer/ours",
              effort.weakest_shown > 0 ? "   weakest types" : "");
  for (std::size_t i = 0; i < kOperations.size(); ++i) {
    PrintRow(kOperations[i].name, timings[i], effort.weakest_shown);
  }
  std::printf("\n");
}

}  // namespace
}  // namespace kelm::benchmarks

int main(int argc, char** argv) {
  using namespace kelm::benchmarks;
  const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
  const Effort effort = quick ? Effort{64, 1, 0} : Effort{4096, 15, 3};
  std::printf("Geometric means over %zu types, %d records each\n\n",
              kelm::testing::AllMessages().size(), effort.records);
  Run("Typical records", Profile::kTypical, effort);
  Run("A single field present", Profile::kSingleField, effort);
  Run("Fields in reverse order", Profile::kReversed, effort);
}
