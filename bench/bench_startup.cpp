// Start-up time to a ready window, and peak memory, of the program against a bare Qt window
// program, both started the same way as separate processes.
#include "Goals.h"
#include "Median.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace quorelle;

namespace {

struct Started
{
    double seconds = 0;
    long peakKilobytes = 0;
};

// Time from the start of the process to its "ready", and the peak memory of its whole run.
Started start(const char* program)
{
    Started result;
    int ready[2];
    if (pipe(ready) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    char said[8] = {};
    const bool told = spawned == 0 && read(ready[0], said, sizeof said) > 0;
    const auto readyAt = std::chrono::steady_clock::now();
    close(ready[0]);
    if (spawned != 0)
        return result;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (told)
        result.seconds = std::chrono::duration<double>(readyAt - begin).count();
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

void startupAgainstABareWindow(benchmark::State& state)
{
    // Started in turns, so that both meet the same load on the machine; medians, so that a
    // stray slow start does not decide the figure.
    std::vector<double> program;
    std::vector<double> bare;
    long programPeak = 0;
    long barePeak = 0;
    for (auto _ : state) {
        const Started ours = start(QUORELLE_PROBE);
        const Started theirs = start(BARE_PROBE);
        if (ours.seconds == 0 || theirs.seconds == 0) {
            state.SkipWithError("a probe did not start");
            return;
        }
        program.push_back(ours.seconds);
        bare.push_back(theirs.seconds);
        programPeak = std::max(programPeak, ours.peakKilobytes);
        barePeak = std::max(barePeak, theirs.peakKilobytes);
    }
    state.counters["program_ms"] = bench::median(program) * 1e3;
    state.counters["bare_ms"] = bench::median(bare) * 1e3;
    // The time's goal holds on a real display server (Xvfb); offscreen it is only a guide.
    const char* name = "startupAgainstABareWindow";
    bench::reportAgainstGoal(state, name, "time_ratio", bench::median(program) / bench::median(bare), 1.15);
    bench::reportAgainstGoal(state, name, "memory_ratio", double(programPeak) / double(barePeak), 1.3);
}

} // namespace

BENCHMARK(startupAgainstABareWindow)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv)
{
    return quorelle::bench::runBenchmarks(argc, argv);
}
