#include "engine/SystemClock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace quorelle;

namespace {

// The local time's second of an instant.
int localSecond(std::time_t instant)
{
    const std::tm* local = std::localtime(&instant);
    return local ? local->tm_sec : -1;
}

// The clock's second beside the local time's second of the same moment: two clock reads around
// one read of the time, taken when both reads fall in the same second. A second that turns over
// in between (also at a minute's end) only means another try; no tolerance in the comparison.
struct Reading
{
    int clock;
    int local;
};

std::optional<Reading> readInOneSecond()
{
    SystemClock clock;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int before = clock.secondOfMinute();
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        const int after = clock.secondOfMinute();
        if (before == after)
            return Reading{before, localSecond(now)};
    }
    return std::nullopt;
}

void setTimeZone(const char* zone)
{
#ifdef _WIN32
    _putenv_s("TZ", zone ? zone : "");
    _tzset();
#else
    if (zone)
        setenv("TZ", zone, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

// Sets TZ for one test and puts back what was there.
class TimeZone
{
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setTimeZone(zone);
    }
    ~TimeZone() { setTimeZone(old_ ? old_->c_str() : nullptr); }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

} // namespace

TEST(SystemClock, SecondOfMinuteIsTheLocalTimesSecond)
{
    const std::optional<Reading> reading = readInOneSecond();
    ASSERT_TRUE(reading.has_value()) << "the clock never read the same second twice in a row";
    EXPECT_GE(reading->clock, 0);
    EXPECT_LE(reading->clock, 59);
    EXPECT_EQ(reading->clock, reading->local);
}

// The clock read between two reads of the system clock, without a pause, until the system
// clock's second has turned over twice: wherever both of those reads fall in one second, the
// clock must give that second, right up to the turn and from just after it.
TEST(SystemClock, SecondTurnsOverWhenTheSystemClocksDoes)
{
    using namespace std::chrono;
    const auto epochSecond = [](system_clock::time_point instant) {
        return floor<seconds>(instant.time_since_epoch()).count();
    };
    SystemClock clock;
    long long previous = epochSecond(system_clock::now());
    int turns = 0;
    long long checked = 0;
    long long wrong = 0;
    std::string firstWrong;
    while (turns < 2) {
        const system_clock::time_point before = system_clock::now();
        const int second = clock.secondOfMinute();
        const system_clock::time_point after = system_clock::now();
        const long long earlier = epochSecond(before);
        const long long later = epochSecond(after);
        if (earlier == later) {
            ++checked;
            const int expected = int(((earlier % 60) + 60) % 60);
            if (second != expected && wrong++ == 0) {
                const auto intoSecond =
                    duration_cast<microseconds>(before.time_since_epoch()).count() % 1'000'000;
                firstWrong = std::to_string(second) + " for second " + std::to_string(expected) + ", " +
                             std::to_string(intoSecond) + " us into it";
            }
        }
        if (later != previous) {
            ++turns;
            previous = later;
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << "of " << checked << " reads; the first: " << firstWrong;
}

TEST(SystemClock, SecondOfMinuteIsTheLocalTimesSecondInZonesOfWholeMinutes)
{
    // UTC, whole hours either side, and the half and three-quarter hours in use (India, Nepal,
    // Newfoundland, the Chatham Islands), in the POSIX form that the C libraries of
    // every platform read (three-letter names).
    for (const char* zone : {"UTC0", "EST5", "JST-9", "IST-5:30", "NPT-5:45", "NST3:30", "CHA-12:45"}) {
        SCOPED_TRACE(zone);
        TimeZone set(zone);
        const std::optional<Reading> reading = readInOneSecond();
        EXPECT_TRUE(reading.has_value()) << "the clock never read the same second twice in a row";
        if (reading) {
            EXPECT_EQ(reading->clock, reading->local);
        }
    }
}
