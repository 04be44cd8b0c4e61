// Start-up time to a ready window, and peak memory, of the program against its design floor (the
// same window built plainly), with a bare Qt window program beside them; all three started the
// same way as separate processes.
#include "Goals.h"
#include "Median.h"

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

// A probe's starts: each one's time to ready and peak memory.
struct Starts
{
    std::vector<double> seconds;
    std::vector<double> peakKilobytes;

    bool add(const Started& started)
    {
        seconds.push_back(started.seconds);
        peakKilobytes.push_back(double(started.peakKilobytes));
        return started.seconds > 0;
    }
};

void startupAgainstTheDesignFloor(benchmark::State& state)
{
    // Started in turns, each of the three first in its turn, so that all meet the same load on
    // the machine; medians, so that a stray slow start does not decide the figure.
    static constexpr const char* probes[] = {QUORELLE_PROBE, FLOOR_PROBE, BARE_PROBE};
    Starts starts[3];
    std::size_t turn = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t probe = (turn + i) % 3;
            if (!starts[probe].add(start(probes[probe]))) {
                state.SkipWithError("a probe did not start");
                return;
            }
        }
        ++turn;
    }
    const double program = bench::median(starts[0].seconds);
    const double floor = bench::median(starts[1].seconds);
    const double bare = bench::median(starts[2].seconds);
    const double programPeak = bench::median(starts[0].peakKilobytes);
    const double floorPeak = bench::median(starts[1].peakKilobytes);
    const double barePeak = bench::median(starts[2].peakKilobytes);
    state.counters["program_ms"] = program * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    // Beside the goals, for information: what the program and the design itself cost against a
    // bare window with a menu bar.
    state.counters["time_to_bare"] = program / bare;
    state.counters["floor_time_to_bare"] = floor / bare;
    state.counters["memory_to_bare"] = programPeak / barePeak;
    state.counters["floor_memory_to_bare"] = floorPeak / barePeak;
    const char* name = "startupAgainstTheDesignFloor";
    bench::reportAgainstGoal(state, name, "time_ratio", program / floor, 1.05);
    bench::reportAgainstGoal(state, name, "memory_ratio", programPeak / floorPeak, 1.1);
}

} // namespace

BENCHMARK(startupAgainstTheDesignFloor)->Unit(benchmark::kMillisecond)->Iterations(31);

int main(int argc, char** argv)
{
    return quorelle::bench::runBenchmarks(argc, argv);
}
