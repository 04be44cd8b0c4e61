#pragma once

#include "engine/Clock.h"

#include <cstdint>

namespace quorelle {

// The machine's clock. The second of the minute is the seconds since the epoch modulo 60: the
// same second as local time in every time zone in use, whose offsets from UTC are whole
// minutes, read without looking up the time zone (with TZ unset, glibc checks the system's zone
// file again at every local-time read).
//
// A run reads the clock at every number it draws, and a read of the system clock costs about
// 25 ns. On Linux on x86 the clock keeps the second it read and where that second may end at the
// earliest, counted on the processor's time-stamp counter, which costs a third of that to read:
// a read before then gives the same second, one after it reads the system clock again. The end
// is taken short (the counter's rate is measured from below, and some of the time left is given
// up), so the second changes exactly when the system clock's does. The kernel's coarse clock
// (as cheap, behind by up to a tick) must show the same second too, so a clock set to another
// second is read again at once. Elsewhere, or where the counter may change its rate or the kernel
// keeps its time on another clock source, every read reads the system clock: on Windows the C
// library's coarse seconds cost far more than the system clock itself.
//
// One clock is for one thread at a time; clocks on different threads share only the measured
// rate.
class SystemClock final : public Clock
{
public:
    int secondOfMinute() override;

private:
    // A read of the system clock (and, until the counter's rate is known, of the steady clock)
    // between two counts, each ordered with the reads.
    struct Sample
    {
        std::uint64_t ticksBefore = 0;
        std::uint64_t ticksAfter = 0;
        long long systemNanoseconds = 0;
        long long steadyNanoseconds = 0;
    };

    int readSystemClock();
    // The counter's ticks per nanosecond, at most, from this sample and an earlier one; 0 until
    // two samples lie far enough apart.
    double measureRate(const Sample& sample);

    int second_ = 0;
    long long epochSecond_ = 0;     // the second since the epoch it belongs to
    std::uint64_t standsFrom_ = 0;  // the count before the read
    std::uint64_t standsUntil_ = 0; // the count up to which the second stands; 0 for none
    Sample firstSample_;
    bool sampled_ = false;
};

} // namespace quorelle
