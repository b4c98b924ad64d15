// The demo's readiness: which painted texts count as the start page's first quotes, and the wait
// program's time-out when no program shows up.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DemoReadiness.h"
#include "InstalledProgram.h"

namespace {

TEST(DemoReadinessTest, QuoteRowsAreReadyWhenEveryRowShowsItsPrice)
{
    const struct
    {
        const char* painted;
        bool ready;
    } cases[] = {
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t203.50\t0.00\t0.00%\t8\t1164\t09:01:02\n",
         true},
        // A row before its quote: the value cells show "--".
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n"
         "2\t1101.TW\t台泥\t33.20\t0.00\t0.00%\t3\t1093\t09:01:02\n",
         false},
        // Waiting rows after the ready ones (the row the grid's edge cuts among them) keep the
        // table waiting too, as does a single waiting row.
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n",
         false},
        {"0\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n", false},
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n"
         "2\t1101.TW\t台泥\t--\t--\t--\t--\t--\t--\n",
         false},
        // Values the symbol lacks (an index's bid and ask) show "--" once it has its quote.
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\tTSE.TW\t加權指數\t17053.64\t+3.32\t0.02%\t--\t--\t0.00\t0.28\t17050.32\t15:03:35\n",
         true},
        // A previous close known before the quote does not make the row ready.
        {"0\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\t203.50\t--\n", false},
        // Names and times only: no price yet.
        {"0\t2330.TW\t台積電\t\t\t\t\t\t09:01:02\n", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        CString strMissing;
        EXPECT_EQ(c.ready, CDemoReadiness::QuoteRowsReady(c.painted, strMissing) == TRUE) << c.painted;
        EXPECT_EQ(c.ready, strMissing.IsEmpty()) << (LPCTSTR)strMissing;
    }
}

TEST(DemoReadinessTest, DetailIsReadyWithALastPriceAndATrade)
{
    const char* const kQuote = "成交\n1052.48\n時間\n06:08:28\n";
    const char* const kWaiting = "成交\n--\n時間\n\n";
    const char* const kTrades = "時間\n買進\n06:08:12\n1047.06\n1052.48\n";
    const struct
    {
        const char* quote;
        const char* trades;
        bool ready;
    } cases[] = {
        {kQuote, kTrades, true},
        {kWaiting, kTrades, false},
        {kQuote, "時間\n買進\n賣出\n", false},
        {kQuote, "", false},
        {"", kTrades, false},
    };
    for (const auto& c : cases)
    {
        CString strMissing;
        EXPECT_EQ(c.ready, CDemoReadiness::DetailReady(c.quote, c.trades, "成交", strMissing) == TRUE)
            << c.quote << "|" << c.trades;
    }
}

TEST(DemoReadinessTest, PricesHaveADecimalPointAndNothingElse)
{
    EXPECT_TRUE(CDemoReadiness::IsPrice("1085.00"));
    EXPECT_TRUE(CDemoReadiness::IsPrice("-0.50"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("1085"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("--"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("-0.46%"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("09:01:02"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("."));
}

// A chart's pixels count as candles when a candle colour shows in enough columns below the title
// band; a price in those colours in the title line alone does not.
TEST(DemoReadinessTest, CandlesArePaintedWhenTheirColoursFillEnoughColumnsBelowTheTitle)
{
    const int cx = 200, cy = 120;
    const COLORREF crUp = RGB(255, 0, 0), crDown = RGB(0, 160, 0);
    const std::vector<COLORREF> colors = {crUp, crDown};
    const DWORD pxUp = 0xFF0000, pxDown = 0x00A000, pxBack = 0x000000, pxOther = 0x808080;
    const int nMin = CDemoReadiness::kMinCandleColumns, nBand = CDemoReadiness::kTitleBand;
    // Columns to colour: first, count, step, row, pixel.
    const struct
    {
        const char* what;
        int nFirst, nCount, nStep, nRow;
        DWORD px;
        BOOL bReady;
    } cases[] = {
        {"candles up and down", 10, nMin, 3, 80, 0, TRUE},
        {"one column short", 10, nMin - 1, 3, 80, pxUp, FALSE},
        {"only in the title band", 10, 2 * nMin, 2, nBand - 1, pxUp, FALSE},
        {"first row below the band", 10, nMin, 2, nBand, pxDown, TRUE},
        {"another colour", 10, 2 * nMin, 2, 80, pxOther, FALSE},
        {"nothing", 0, 0, 1, 80, pxUp, FALSE},
    };
    for (const auto& c : cases)
    {
        std::vector<DWORD> pixels((size_t)cx * cy, pxBack);
        for (int i = 0; i < c.nCount; ++i)
        {
            const int x = c.nFirst + i * c.nStep;
            // Alternate rising and falling candles where no pixel is given; the high byte is ignored.
            const DWORD px = c.px != 0 ? c.px : (i % 2 ? pxDown : pxUp);
            pixels[(size_t)c.nRow * cx + x] = px | 0xFF000000;
        }
        CString strMissing;
        EXPECT_EQ(c.bReady, CDemoReadiness::CandlesPainted(pixels.data(), cx, cy, colors, strMissing)) << c.what;
        if (!c.bReady)
            EXPECT_NE(strMissing.Find("no candles"), -1) << c.what << ": " << (LPCTSTR)strMissing;
    }
}

// Without a program the wait ends at its time-out, fails and says what it missed.
TEST(DemoReadinessTest, TheWaitFailsAtItsTimeOutNamingWhatIsMissing)
{
    std::string output;
    EXPECT_EQ(RunDemoReady("quote", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("kline", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("table", 1, &output), 2) << output;
}

} // namespace
