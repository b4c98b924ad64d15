/*
 * Compares the ANSI code page, the compiled bytes of a narrow literal and the time zone with fixed
 * values.
 */
#include <windows.h>
#include <gtest/gtest.h>
#include <string.h>

// The test environment itself: Big5 code page, UTC+8, Big5 literals.
TEST(Environment, AnsiCodePageIsBig5)
{
    EXPECT_EQ(950u, GetACP());
}

TEST(Environment, NarrowLiteralsAreBig5)
{
    const char* text = "中文";
    ASSERT_EQ(4u, strlen(text));
    EXPECT_EQ('\xA4', text[0]);
    EXPECT_EQ('\xA4', text[1]);
    EXPECT_EQ('\xA4', text[2]);
    EXPECT_EQ('\xE5', text[3]);
}

TEST(Environment, LocalTimeIsUtcPlus8)
{
    TIME_ZONE_INFORMATION tz;
    GetTimeZoneInformation(&tz);
    // Bias is UTC minus local time in minutes: -8 * 60.
    EXPECT_EQ(-480, tz.Bias);
}
