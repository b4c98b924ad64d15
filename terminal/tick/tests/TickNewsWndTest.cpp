// The headline window's 31 days: the news cache serves the days from its earliest date, the
// older stock news the rest, and the day before a date.
#include "TickNewsWnd.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsDateWindow, TheCacheServesItsDaysAndTheStockNewsTheOlderOnes)
{
    const struct
    {
        const char* what;
        int date;
        const char* earliest;
        const char* cacheFrom;
        const char* cacheTo;
        const char* stockEnd;
        int stockDays;
    } cases[] = {
        {"10 days of cache: 11 cache days, 20 stock-news days before them", 20261215, "20261205", "20261205",
         "20261215", "20261204", 20},
        {"a cache reaching back 40 days covers the window from 30 days before", 20261215, "20261105", "20261115",
         "20261215", "", 0},
        {"earliest exactly 31 days before: the cache serves all from it", 20261215, "20261114", "20261114", "20261215",
         "", 0},
        {"a cache without dates: no stock-news end date", 20261215, "", "20261215", "20261215", "", 30},
        {"a partial earliest date counts as the end date", 20261215, "202612", "20261215", "20261215", "202612", 30},
        {"across a leap day", 20280310, "20280227", "20280227", "20280310", "20280226", 18},
        {"no trading date yet: nothing is split", 0, "20261205", "0", "0", "0", 31},
    };
    for (const auto& c : cases)
    {
        const CTickNewsWnd::DateRange r = CTickNewsWnd::SplitDateRange(c.date, c.earliest);
        EXPECT_EQ(31, r.nWindowDays) << c.what;
        EXPECT_STREQ(c.cacheFrom, r.strCacheFrom) << c.what;
        EXPECT_STREQ(c.cacheTo, r.strCacheTo) << c.what;
        EXPECT_STREQ(c.stockEnd, r.strStockEnd) << c.what;
        EXPECT_EQ(c.stockDays, r.nStockDays) << c.what;
    }
}

TEST(NewsDateWindow, TheDayBeforeCrossesMonthsAndYearsAndLeavesPartialDatesAlone)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"20261215", "20261214"}, {"20260301", "20260228"}, {"20280301", "20280229"},
                 {"20270101", "20261231"}, {"", ""}, {"202612", "202612"}, {"2026121x", "2026121x"},
                 {"20261300", "20261300"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.out, CTickNewsWnd::PreviousDay(c.in)) << c.in;
}

} // namespace
