#include "engine/Picker.h"
#include "support/FakeWindow.h"
#include "support/ScriptedClock.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::test;

TEST(Picker, DesignedBoxesAreRefused)
{
    FakeWindow window;
    ScriptedRandom random;
    ScriptedClock clock;
    Picker picker(window, random, clock);
    picker.Start();
    EXPECT_EQ(window.messages, (std::vector{refusal("Value not allowed", "Lotto do not except 0 values.")}));
    EXPECT_TRUE(window.lines.empty());
}
