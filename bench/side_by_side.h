#pragma once

// Running benchmarks that are compared with each other: several repetitions of each, shuffled
// together so that a burst of load from elsewhere on a shared machine does not fall on one
// side of a comparison only, and a table at the end that sets the medians side by side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One line of the final table: `measured` beside `reference`.
struct Comparison {
  std::string label;
  std::string measured;   // benchmark names as the console table shows them
  std::string reference;
};

enum class TimeKind { Cpu, Real };

// Shows the usual table and keeps the median time of every benchmark for the comparison.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  SideBySideReporter(TimeKind kind, std::string title, std::vector<Comparison> rows)
      : kind_(kind), title_(std::move(title)), rows_(std::move(rows)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) medianMs_[run.run_name.str()] = milliseconds(run);
    }
  }

  void printComparison() const {
    std::printf("\n%s (median %s time):\n", title_.c_str(), kind_ == TimeKind::Cpu ? "CPU" : "wall");
    for (const Comparison& row : rows_) {
      const auto measured = medianMs_.find(row.measured), reference = medianMs_.find(row.reference);
      if (measured == medianMs_.end() || reference == medianMs_.end()) continue;
      std::printf("  %-12s %8.3f ms  beside %8.3f ms   ratio %.2fx\n", row.label.c_str(),
                  measured->second, reference->second, measured->second / reference->second);
    }
  }

 private:
  double milliseconds(const Run& run) const {
    const double time = kind_ == TimeKind::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    return time * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
           benchmark::GetTimeUnitMultiplier(run.time_unit);
  }

  TimeKind kind_;
  std::string title_;
  std::vector<Comparison> rows_;
  std::map<std::string, double> medianMs_;
};

// The command line with repetitions, shuffling and aggregates-only added unless the caller
// chose a number of repetitions; null-terminated, as argv.
inline std::vector<char*> withDefaultRepetitions(int argc, char** argv, int repetitions) {
  static std::string count;
  count = "--benchmark_repetitions=" + std::to_string(repetitions);
  static char interleaving[] = "--benchmark_enable_random_interleaving=true";
  static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  std::vector<char*> arguments(argv, argv + argc);
  const bool chosen = std::any_of(argv + 1, argv + argc, [](const char* argument) {
    return std::string_view(argument).starts_with("--benchmark_repetitions");
  });
  if (!chosen) arguments.insert(arguments.begin() + 1, {count.data(), interleaving, aggregatesOnly});
  arguments.push_back(nullptr);
  return arguments;
}

// Runs the registered benchmarks and prints the table.
inline int runSideBySide(int argc, char** argv, int repetitions, SideBySideReporter& reporter) {
  std::vector<char*> arguments = withDefaultRepetitions(argc, argv, repetitions);
  int count = static_cast<int>(arguments.size()) - 1;
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printComparison();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
