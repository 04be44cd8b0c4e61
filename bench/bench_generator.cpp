// GenerateSelection against the generator values and clock reads it consumes.
#include "engine/Clock.h"
#include "engine/RandomSource.h"
#include "engine/SelectionGenerator.h"

#include <benchmark/benchmark.h>
#include <chrono>

using namespace quorelle;

namespace {

class CountingRandom final : public RandomSource
{
public:
    double next() override
    {
        ++calls;
        return inner_.next();
    }
    long long calls = 0;

private:
    FixedSequenceRandom inner_;
};

// Walks through the seconds of a minute, one per read, as a clock read at every draw would.
class CountingClock final : public Clock
{
public:
    int secondOfMinute() override { return int(calls++ % 60); }
    long long calls = 0;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void generateSelectionAgainstItsDraws(benchmark::State& state)
{
    constexpr int selections = 20000;
    double generateSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        CountingRandom random;
        CountingClock clock;
        SelectionGenerator generator(random, clock);
        PickerState picker;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < selections; ++i) {
            const NumberBoxWrites boxes = generator.GenerateSelection(picker, false);
            benchmark::DoNotOptimize(boxes);
        }
        generateSeconds += secondsSince(start);

        // The floor: the same values and the same clock reads, through the same interfaces.
        CountingRandom floorRandom;
        CountingClock floorClock;
        RandomSource& values = floorRandom;
        Clock& seconds = floorClock;
        start = std::chrono::steady_clock::now();
        double sum = 0;
        for (long long i = 0; i < random.calls; ++i)
            sum += values.next();
        for (long long i = 0; i < clock.calls; ++i)
            sum += seconds.secondOfMinute();
        benchmark::DoNotOptimize(sum);
        floorSeconds += secondsSince(start);
    }
    state.counters["selection_us"] = generateSeconds / double(state.iterations()) / selections * 1e6;
    state.counters["ratio_to_floor"] = generateSeconds / floorSeconds; // goal: at most 2
}

} // namespace

BENCHMARK(generateSelectionAgainstItsDraws)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
