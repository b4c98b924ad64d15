/*
 * Checks how a marquee's speed level and text size are accepted and turned into a step and a
 * divisor. SetLevel returns the level it replaced, or -1 when it refuses the new one and keeps the
 * old.
 */
#include "MarqueeSpeed.h"

#include <gtest/gtest.h>

TEST(MarqueeSpeed, LevelsOutsideZeroToSixAreIgnored)
{
    CMarqueeSpeed speed;
    EXPECT_EQ(3, speed.GetLevel());
    EXPECT_EQ(12, speed.GetTextSize());
    // Rows depend on their order: result is the level the row before left, so {0, 6, 0} holds
    // because {6, 3, 6} came first.
    struct Case { int level; int result; int after; } cases[] = {
        {6, 3, 6}, {0, 6, 0}, {7, -1, 0}, {-1, -1, 0}, {9, -1, 0}, {4, 0, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, speed.SetLevel(c.level)) << c.level;
        EXPECT_EQ(c.after, speed.GetLevel()) << c.level;
    }
    speed.SetTextSize(15);
    CMarqueeSpeed copy = speed;
    EXPECT_EQ(4, copy.GetLevel());
    EXPECT_EQ(15, copy.GetTextSize());
}

TEST(MarqueeSpeed, StepsAndDivisorsByLevelAndTextSize)
{
    CMarqueeSpeed speed;
    const int steps[] = {4, 1, 1, 2, 1, 1, 1};
    for (int level = 0; level <= 6; ++level) {
        speed.SetLevel(level);
        EXPECT_EQ(steps[level], speed.GetStep()) << level;
        EXPECT_EQ(1, speed.GetDivisor()) << level;
    }
    // Sizes outside 8-28 are refused; above 12 the step grows with the size.
    speed.SetLevel(0);
    speed.SetTextSize(7);
    EXPECT_EQ(12, speed.GetTextSize());
    speed.SetTextSize(29);
    EXPECT_EQ(12, speed.GetTextSize());
    speed.SetTextSize(24);
    // Level 0 steps by 4 at size 12, so twice the size gives 8.
    EXPECT_EQ(8, speed.GetStep());
    speed.SetLevel(1);
    speed.SetTextSize(8);
    EXPECT_EQ(1, speed.GetStep());
    CMarqueeSpeed other;
    other.CopyFrom(speed);
    EXPECT_EQ(1, other.GetLevel());
    EXPECT_EQ(8, other.GetTextSize());
}
