#include "engine/SystemClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>

// Where the kernel's coarse clock is as cheap to read as the counter (Linux, through the vDSO).
#if defined(__linux__) && defined(__x86_64__)
#define QUORELLE_TIME_STAMP_COUNTER 1
#include <cpuid.h>
#include <fstream>
#include <string>
#include <time.h>
#include <x86intrin.h>
#endif

namespace quorelle {

namespace {

constexpr long long nanosecondsPerSecond = 1'000'000'000;

long long floorDivide(long long value, long long divisor)
{
    const long long quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

int secondOfMinuteOf(long long epochSecond)
{
    const long long second = epochSecond % 60;
    return int(second < 0 ? second + 60 : second); // before 1970 too
}

long long nanosecondsOf(auto timePoint)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(timePoint.time_since_epoch()).count();
}

#ifdef QUORELLE_TIME_STAMP_COUNTER

// Whether the counter can stand for the system clock: it runs at one rate whatever the
// processor's speed and sleep (CPUID 0x80000007, EDX bit 8), and the kernel keeps its own time on
// it, which it does only where it found the cores' counters together.
bool counterIsUsable()
{
    static const bool usable = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        if (__get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) == 0 || (edx & (1u << 8)) == 0)
            return false;
        std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
        std::string name;
        return source >> name && name == "tsc";
    }();
    return usable;
}

// The seconds of the kernel's clock as of its last tick: never ahead of the system clock, behind
// it by up to a tick (4 ms) after a second has turned.
long long coarseEpochSecond()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now.tv_sec;
}

// A count taken after every instruction before it has finished, and one that every instruction
// after it waits for: counts around a read of a clock bracket it.
std::uint64_t countBefore()
{
    const std::uint64_t count = __rdtsc();
    _mm_lfence();
    return count;
}

std::uint64_t countAfter()
{
    _mm_lfence();
    return __rdtsc();
}

// The counter's ticks per nanosecond of either clock, at most, shared by every clock of the
// process; 0 until measured.
std::atomic<double> measuredRate{0};

// Samples this far apart measure the rate, where their brackets are a small share of it.
constexpr long long rateSpanNanoseconds = 50'000;
constexpr double rateBracketShare = 0.01;
// The second is taken to end this much sooner: the system clock's rate against the counter's
// moves by less than this share (time servers slew it by 0.05 % at most) ...
constexpr double rateSlack = 1.0 / 256;
// ... and a millisecond more, far beyond how early the processor may take an unordered count.
constexpr double marginNanoseconds = 1'000'000;

#endif

} // namespace

int SystemClock::secondOfMinute()
{
#ifdef QUORELLE_TIME_STAMP_COUNTER
    const std::uint64_t count = __rdtsc();
    if (count < standsUntil_ && count >= standsFrom_ && coarseEpochSecond() == epochSecond_)
        return second_;
#endif
    return readSystemClock();
}

int SystemClock::readSystemClock()
{
    using namespace std::chrono;
#ifdef QUORELLE_TIME_STAMP_COUNTER
    Sample sample;
    const bool usable = counterIsUsable();
    double rate = usable ? measuredRate.load(std::memory_order_relaxed) : 0;
    sample.ticksBefore = countBefore();
    if (usable && rate == 0)
        sample.steadyNanoseconds = nanosecondsOf(steady_clock::now());
    sample.systemNanoseconds = nanosecondsOf(system_clock::now());
    sample.ticksAfter = countAfter();
    const long long now = sample.systemNanoseconds;
#else
    const long long now = nanosecondsOf(system_clock::now());
#endif
    epochSecond_ = floorDivide(now, nanosecondsPerSecond);
    second_ = secondOfMinuteOf(epochSecond_);

#ifdef QUORELLE_TIME_STAMP_COUNTER
    standsUntil_ = 0;
    if (usable && rate == 0)
        rate = measureRate(sample);
    if (rate > 0) {
        const long long left = (epochSecond_ + 1) * nanosecondsPerSecond - now;
        const double stands = double(left) * (1 - rateSlack) - marginNanoseconds;
        if (stands > 0) {
            standsFrom_ = sample.ticksBefore;
            standsUntil_ = sample.ticksBefore + std::uint64_t(stands * rate);
        }
    }
#endif
    return second_;
}

double SystemClock::measureRate(const Sample& sample)
{
#ifdef QUORELLE_TIME_STAMP_COUNTER
    if (!sampled_) {
        firstSample_ = sample;
        sampled_ = true;
        return 0;
    }
    const Sample& first = firstSample_;
    const long long steadyElapsed = sample.steadyNanoseconds - first.steadyNanoseconds;
    const long long systemElapsed = sample.systemNanoseconds - first.systemNanoseconds;
    if (steadyElapsed < rateSpanNanoseconds)
        return 0;
    if (sample.ticksBefore <= first.ticksAfter) {
        // A counter that went back (a thread moved to a core whose counter is behind): again.
        firstSample_ = sample;
        return 0;
    }
    const double ticks = double(sample.ticksBefore - first.ticksAfter);
    const std::uint64_t bracket = sample.ticksAfter - sample.ticksBefore;
    const std::uint64_t firstBracket = first.ticksAfter - first.ticksBefore;
    if (double(bracket + firstBracket) > ticks * rateBracketShare) {
        // One of the two was taken across a pause of the thread: the narrower one stays.
        if (bracket < firstBracket)
            firstSample_ = sample;
        return 0;
    }
    // The fewest ticks that can lie between the two reads, over the longer of what the two
    // clocks say passed: a system clock set back in between, or one that runs faster than the
    // steady clock, makes the rate only lower.
    const double rate = ticks / double(std::max(steadyElapsed, systemElapsed));
    measuredRate.store(rate, std::memory_order_relaxed);
    return rate;
#else
    (void)sample;
    return 0;
#endif
}

} // namespace quorelle
