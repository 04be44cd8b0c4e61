// Start-up time and peak memory of the program's ready window against a bare Qt window program,
// both started the same way as separate processes.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Started
{
    double seconds = 0;
    long peakKilobytes = 0;
};

Started start(const char* program)
{
    Started result;
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return result;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    result.peakKilobytes = usage.ru_maxrss;
    return result;
}

void startupAgainstABareWindow(benchmark::State& state)
{
    double programSeconds = 0;
    double bareSeconds = 0;
    long programPeak = 0;
    long barePeak = 0;
    for (auto _ : state) {
        const Started program = start(QUORELLE_PROBE);
        const Started bare = start(BARE_PROBE);
        if (program.seconds == 0 || bare.seconds == 0) {
            state.SkipWithError("a probe did not start");
            return;
        }
        programSeconds += program.seconds;
        bareSeconds += bare.seconds;
        programPeak = std::max(programPeak, program.peakKilobytes);
        barePeak = std::max(barePeak, bare.peakKilobytes);
    }
    const auto n = double(state.iterations());
    state.counters["program_ms"] = programSeconds / n * 1e3;
    state.counters["bare_ms"] = bareSeconds / n * 1e3;
    state.counters["time_ratio"] = programSeconds / bareSeconds;             // goal: at most 1.3
    state.counters["memory_ratio"] = double(programPeak) / double(barePeak); // goal: at most 1.3
}

} // namespace

BENCHMARK(startupAgainstABareWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
