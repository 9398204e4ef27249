#pragma once
// The goals of a benchmark program, printed after its run, each next to
// the result: a ratio of a subject to its floor measured in the same run,
// or an absolute time. Lines begin with "goal " so that scripts can collect
// them; a missed goal is reported, not failed (benchmarks are no tests).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct BenchGoal {
  std::string label;    // what the line calls it
  std::string subject;  // benchmark name
  std::string floor;    // benchmark name of the floor; empty: an absolute goal
  double limit = 0;     // largest ratio, or for an absolute goal nanoseconds, that meets the goal
};

// The console output as usual, and each run's processor time per
// iteration kept by name: the programs are single-threaded, and processor
// time stays fair to both sides of a ratio on a machine that is busy. With
// repetitions the median stands for the run.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& reports) override {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
      if (run.error_occurred || run.iterations == 0) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = median ? run.run_name.str() : run.benchmark_name();
      // Manual times are what the benchmark measured itself (in another
      // process, say), where this process's processor time means nothing.
      const double seconds =
          run.run_name.time_type == "manual_time" ? run.real_accumulated_time : run.cpu_accumulated_time;
      nanoseconds_[name] = seconds * 1e9 / static_cast<double>(run.iterations);
    }
  }
  const double* Nanoseconds(const std::string& name) const {
    auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

inline void PrintGoalLine(const std::string& label, const std::string& result, const std::string& goal, bool met) {
  std::printf("goal %s: %s (goal %s) %s\n", label.c_str(), result.c_str(), goal.c_str(), met ? "met" : "MISSED");
}

inline void PrintGoals(const GoalReporter& reporter, const std::vector<BenchGoal>& goals) {
  char result[96];
  char goal[64];
  for (const BenchGoal& entry : goals) {
    const double* subject = reporter.Nanoseconds(entry.subject);
    const double* floor = entry.floor.empty() ? nullptr : reporter.Nanoseconds(entry.floor);
    if (!subject || (!entry.floor.empty() && !floor)) {
      PrintGoalLine(entry.label, "not measured", "-", false);
      continue;
    }
    if (entry.floor.empty()) {
      std::snprintf(result, sizeof result, "%.1f ns", *subject);
      std::snprintf(goal, sizeof goal, "under %.0f ns", entry.limit);
      PrintGoalLine(entry.label, result, goal, *subject < entry.limit);
    } else {
      const double ratio = *subject / *floor;
      std::snprintf(result, sizeof result, "%.2fx of the floor (%.0f ns vs %.0f ns)", ratio, *subject, *floor);
      std::snprintf(goal, sizeof goal, "within %.1fx", entry.limit);
      PrintGoalLine(entry.label, result, goal, ratio <= entry.limit);
    }
  }
  std::fflush(stdout);
}

// The body of a benchmark program's main.
inline int RunBenchmarksWithGoals(int argc, char** argv, const std::vector<BenchGoal>& goals) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintGoals(reporter, goals);
  return 0;
}
