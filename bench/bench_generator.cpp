// GenerateSelection, on the program's own random values, against the values and clock reads it
// consumes: once on a counting clock that costs nothing, for the generator's own work, and once
// on the system clock, as the program runs, against a floor of the same number of real clock
// reads and random values.
#include "engine/Clock.h"
#include "engine/FixedSequenceRandom.h"
#include "engine/SelectionGenerator.h"
#include "engine/SystemClock.h"
#include "Goals.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>

using namespace quorelle;

namespace {

// Walks through the seconds of a minute, one per read, as a clock read at every draw would.
class SteppingClock final : public Clock
{
public:
    int secondOfMinute() override { return int(reads_++ % 60); }

private:
    long long reads_ = 0;
};

// Counts the reads of the clock it stands for.
class CountingClock final : public Clock
{
public:
    explicit CountingClock(std::unique_ptr<Clock> inner)
        : inner_(std::move(inner))
    {}

    int secondOfMinute() override
    {
        ++calls;
        return inner_->secondOfMinute();
    }
    long long calls = 0;

private:
    std::unique_ptr<Clock> inner_;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename ClockType>
void generateSelectionAgainstItsDraws(benchmark::State& state, const char* name, double goal)
{
    constexpr int selections = 20000;
    double generateSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        FixedSequenceRandom random;
        CountingClock clock(std::make_unique<ClockType>());
        SelectionGenerator generator(random, clock);
        PickerState picker;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < selections; ++i) {
            const NumberBoxWrites boxes = generator.GenerateSelection(picker, false);
            benchmark::DoNotOptimize(boxes);
        }
        generateSeconds += secondsSince(start);

        // The floor: as many values, taken the cheapest way there is, and as many clock reads,
        // of the same kind of clock through the same interface.
        FixedSequenceRandom floorRandom;
        CountingClock floorClock(std::make_unique<ClockType>());
        Clock& seconds = floorClock;
        const std::uint64_t taken = random.taken();
        start = std::chrono::steady_clock::now();
        std::uint64_t bits = 0;
        for (std::uint64_t i = 0; i < taken; ++i)
            bits ^= floorRandom.nextBits();
        long long sum = 0;
        for (long long i = 0; i < clock.calls; ++i)
            sum += seconds.secondOfMinute();
        benchmark::DoNotOptimize(bits);
        benchmark::DoNotOptimize(sum);
        floorSeconds += secondsSince(start);
    }
    state.counters["selection_us"] = generateSeconds / double(state.iterations()) / selections * 1e6;
    bench::reportAgainstGoal(state, name, "ratio_to_floor", generateSeconds / floorSeconds, goal);
}

void onACountingClock(benchmark::State& state)
{
    generateSelectionAgainstItsDraws<SteppingClock>(state, "onACountingClock", 2);
}

void onTheSystemClock(benchmark::State& state)
{
    generateSelectionAgainstItsDraws<SystemClock>(state, "onTheSystemClock", 1.5);
}

} // namespace

BENCHMARK(onACountingClock)->Unit(benchmark::kMillisecond);
BENCHMARK(onTheSystemClock)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
