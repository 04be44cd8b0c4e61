#pragma once

// Each benchmark's figures beside their goals. The counters carry the figures as usual; after the
// run the figures are printed again, each with its goal, and a figure past its goal is marked. A
// mark is not a failure: the machine is shared and noisy, so no figure fails a test; only a
// benchmark that could not measure does.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace quorelle::bench {

struct Goal
{
    std::string benchmark;
    std::string figure;
    double value = 0;
    double most = 0;
};

inline std::vector<Goal>& goals()
{
    static std::vector<Goal> all;
    return all;
}

// Sets the counter and notes the figure against its goal (at most `most`). The last run of a
// benchmark is the one reported, so a figure noted again replaces the earlier one.
inline void reportAgainstGoal(benchmark::State& state, const std::string& benchmark,
                              const std::string& figure, double value, double most)
{
    state.counters[figure] = value;
    for (Goal& goal : goals()) {
        if (goal.benchmark == benchmark && goal.figure == figure) {
            goal.value = value;
            goal.most = most;
            return;
        }
    }
    goals().push_back({benchmark, figure, value, most});
}

inline void printGoals()
{
    if (goals().empty())
        return;
    std::printf("\n%-36s %-24s %10s   %s\n", "Benchmark", "Figure", "Value", "Goal");
    for (const Goal& goal : goals()) {
        std::printf("%-36s %-24s %10.3f   at most %-8g%s\n", goal.benchmark.c_str(), goal.figure.c_str(),
                    goal.value, goal.most, goal.value > goal.most ? " PAST ITS GOAL" : "");
    }
    std::fflush(stdout);
}

// Shows the runs as the console does, and notes each that ended in an error other than a skip
// (a message starting "skipped: ", where what it needs is missing): a benchmark that could not
// measure at all is a fault, unlike a figure past its goal.
class ErrorNotingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred && run.error_message.rfind("skipped: ", 0) != 0)
                failed.push_back(run.benchmark_name() + ": " + run.error_message);
        ConsoleReporter::ReportRuns(runs);
    }

    std::vector<std::string> failed;
};

// The benchmarks' main: runs what the command line asks for, then prints the figures and goals.
// Fails where a benchmark could not measure.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printGoals();
    for (const std::string& failure : reporter.failed)
        std::fprintf(stderr, "could not measure: %s\n", failure.c_str());
    return reporter.failed.empty() ? 0 : 1;
}

} // namespace quorelle::bench
