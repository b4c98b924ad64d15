#include "MarqueeSpeed.h"

#include <gtest/gtest.h>

TEST(MarqueeSpeed, LevelsOutsideZeroToSixAreIgnored)
{
    CMarqueeSpeed speed;
    EXPECT_EQ(3, speed.GetLevel());
    EXPECT_EQ(12, speed.GetTextSize());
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
