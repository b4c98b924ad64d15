// The grown history fixture as the provider serves it: two years of 2330.TW day bars with their
// week, month and restored bars, the last day's 1-minute bars, a symbol without restored bars and
// the data-service series read from the symbols' own files.
#include "KNDBSP.h"
#include "TestProgram.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The lines of a fixture file (Config\KNDB beside the test program), comments left out, each
// split at its commas into numbers.
std::vector<std::vector<long>> FixtureRows(const std::string& name)
{
    std::vector<std::vector<long>> rows;
    FILE* f = fopen((TestSupport::BinDir() + "Config\\KNDB\\" + name).c_str(), "rb");
    if (!f) return rows;
    char buf[512];
    while (fgets(buf, sizeof(buf), f)) {
        if (buf[0] == '#' || buf[0] == '\r' || buf[0] == '\n') continue;
        std::vector<long> row;
        for (char* p = buf; *p;) {
            row.push_back(strtol(p, &p, 10));
            if (*p == ',') ++p;
            else break;
        }
        rows.push_back(row);
    }
    fclose(f);
    return rows;
}

struct FixtureProxyDeleter
{
    void operator()(IDBProxy* p) const
    {
        p->Fini();
        delete p;
    }
};

class KNDBSPFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.reset(KNDBProxyFactory());
        ASSERT_TRUE(db);
        ASSERT_EQ(1, db->Init(CString((TestSupport::BinDir() + "Config").c_str()), "KWTL"));
        tsmc = db->FindSymbolInExch("2330.TW", 1);
        ASSERT_NE(nullptr, tsmc);
    }
    std::unique_ptr<IDBProxy, FixtureProxyDeleter> db;
    IDBSymbol* tsmc = nullptr;
};
} // namespace

TEST_F(KNDBSPFixture, TwoYearsOfDayBarsWithTheirWeekMonthAndRestoredBars)
{
    const auto days = FixtureRows("hist\\1_2330.TW_8.txt");
    ASSERT_GT(days.size(), 480u) << "two years of trading days";
    EXPECT_LE(days.front()[0], 20241231);
    EXPECT_EQ(20261210, days.back()[0]);
    EXPECT_EQ((long)days.size(), tsmc->GetHistDataCount("app", 8));
    EXPECT_EQ(20261210, tsmc->GetHistAckDate(8));
    std::vector<HistRecord> bars(days.size() + 1);
    ASSERT_EQ((long)days.size(), tsmc->GetHistDataBefore("app", 8, (BYTE*)bars.data(), 0, 0, (long)bars.size(), 0, 0));
    for (size_t i = 0; i < days.size(); i += 37) {
        EXPECT_EQ(days[i][0], bars[i].nDate) << i;
        EXPECT_EQ(days[i][2], bars[i].nOpen) << i;
        EXPECT_EQ(days[i][5], bars[i].nClose) << i;
        EXPECT_EQ(days[i][6], bars[i].nVolume) << i;
        EXPECT_LE(bars[i].nLow, bars[i].nOpen);
        EXPECT_GE(bars[i].nHigh, bars[i].nClose);
    }

    // Week and month bars sum the days' volumes and end on their last day.
    for (int freq : {9, 10}) {
        const auto periods = FixtureRows("hist\\1_2330.TW_" + std::to_string(freq) + ".txt");
        ASSERT_FALSE(periods.empty()) << freq;
        EXPECT_EQ((long)periods.size(), tsmc->GetHistDataCount("app", freq));
        long long dayVolume = 0, periodVolume = 0;
        for (const auto& d : days) dayVolume += d[6];
        for (const auto& p : periods) periodVolume += p[6];
        EXPECT_EQ(dayVolume, periodVolume) << freq;
        EXPECT_EQ(days.back()[0], periods.back()[0]) << freq;
        EXPECT_EQ(days.back()[5], periods.back()[5]) << freq;
    }
    EXPECT_LT(tsmc->GetHistDataCount("app", 10), tsmc->GetHistDataCount("app", 9));

    // Restored bars: the newest equal the plain ones, the oldest lie below them (dividends).
    const auto restored = FixtureRows("hist\\1_2330.TW_11.txt");
    ASSERT_EQ(days.size(), restored.size());
    EXPECT_EQ(days.back()[5], restored.back()[5]);
    EXPECT_LT(restored.front()[5], days.front()[5]);
    EXPECT_EQ((long)restored.size(), tsmc->GetHistDataCount("app", 11));
    EXPECT_GT(tsmc->GetHistDataCount("app", 12), 0);
    EXPECT_GT(tsmc->GetHistDataCount("app", 13), 0);
}

TEST_F(KNDBSPFixture, TheLastDaysMinuteBarsSumUpToItsDayBar)
{
    const auto minutes = FixtureRows("hist\\1_2330.TW_2.txt");
    ASSERT_EQ(270u, minutes.size());
    EXPECT_EQ(90100, minutes.front()[1]);
    EXPECT_EQ(133000, minutes.back()[1]);
    const auto days = FixtureRows("hist\\1_2330.TW_8.txt");
    const auto& day = days.back();
    long high = 0, low = 0x7fffffff, volume = 0;
    for (const auto& m : minutes) {
        EXPECT_EQ(day[0], m[0]);
        high = std::max(high, m[3]);
        low = std::min(low, m[4]);
        volume += m[6];
    }
    EXPECT_EQ(day[2], minutes.front()[2]);
    EXPECT_EQ(day[3], high);
    EXPECT_EQ(day[4], low);
    EXPECT_EQ(day[5], minutes.back()[5]);
    EXPECT_EQ(day[6], volume);
    HistRecord r[2];
    ASSERT_EQ(2, tsmc->GetHistDataBefore("app", 2, (BYTE*)r, 20261210, 90300, 2, 0, 0));
    EXPECT_EQ(90100, r[0].nTime);
    EXPECT_EQ(90200, r[1].nTime);
}

TEST_F(KNDBSPFixture, AnotherSymbolHasDayBarsButNoRestoredBars)
{
    IDBSymbol* honHai = db->FindSymbolInExch("2317.TW", 1);
    ASSERT_NE(nullptr, honHai);
    EXPECT_EQ((long)FixtureRows("hist\\1_2317.TW_8.txt").size(), honHai->GetHistDataCount("app", 8));
    EXPECT_GT(honHai->GetHistDataCount("app", 8), 0);
    EXPECT_EQ(0, honHai->GetHistDataCount("app", 11));
}

TEST_F(KNDBSPFixture, DataServiceSeriesComeFromTheSymbolsFiles)
{
    // Margin (kind 1, four values) and foreign investors (kind 2, two values) of the day bars.
    struct Case { int kind; const char* file; size_t values; } cases[] = {
        {1, "ta\\1_2330.TW_1_8.txt", 4}, {2, "ta\\1_2330.TW_2_8.txt", 2}};
    for (const Case& c : cases) {
        const auto rows = FixtureRows(c.file);
        ASSERT_FALSE(rows.empty()) << c.file;
        HistRecord r[3];
        memset(r, 0, sizeof(r));
        // The newest two up to a date in the middle, the date itself included.
        const size_t mid = rows.size() / 2;
        ASSERT_EQ(2, tsmc->GetTADataBefore("app", c.kind, 8, (BYTE*)r, rows[mid][0], 2, "", 1)) << c.kind;
        EXPECT_EQ(rows[mid - 1][0], r[0].nDate);
        EXPECT_EQ(rows[mid][0], r[1].nDate) << "ends at the date asked";
        const INT32 values[4] = {r[1].nOpen, r[1].nHigh, r[1].nLow, r[1].nClose};
        for (size_t v = 0; v < 4; ++v)
            EXPECT_EQ(v < c.values ? rows[mid][1 + v] : 0, values[v]) << c.kind << " value " << v;
        EXPECT_EQ(0, r[2].nDate);
    }
    // Symbols without a file have no such series.
    HistRecord none;
    EXPECT_EQ(0, db->FindSymbol("2330")->GetTADataBefore("app", 1, 8, (BYTE*)&none, 0, 1, "", 0));
    EXPECT_EQ(0, tsmc->GetTADataBefore("app", 1, 9, (BYTE*)&none, 0, 1, "", 0));
}
