// Chart data end to end: a stock data object of 2330.TW reads the history stand-in's grown
// fixture and the feed test peer's trades through the market-data object in this process.
#include <winsock2.h>
#include <gtest/gtest.h>

#include <KNProxyApi.h>
#include <TAStockKey.h>
#include <objbase.h>
#include <ovStock.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "ConnState.h"
#include "FeedConnection.h"
#include "FeedPeer.h"
#include "MarketDataInProcess.h"
#include "MgrKN.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "UserProfile.h"
#include "Utility.h"

namespace {

// Checks the bars, ticks, minute bars and data-service series that a CStockKey hands out, against
// the numbers of fixture files or trades the test plays itself. The fixture class starts the peer,
// the market-data object and the quote data, swaps the process-wide name and links for its own,
// and connects the manager last. A key fills while messages are pumped, so tests wait in PumpUntil
// before they read. Arrays handed out belong to the caller, who frees them with CoTaskMemFree.
const char kChartDataKey[] = "demo:0001:SESS80:9";

// The numbers of a fixture file's lines beside the program (Config\KNDB), comments left out.
std::vector<std::vector<long>> ChartDataFixture(const char* pszName)
{
    // A file that cannot be opened gives no rows rather than an error, so a size check has to come
    // before indexing into the result.
    std::vector<std::vector<long>> rows;
    const CString strPath = GetModuleFolder() + "\\Config\\KNDB\\" + pszName;
    FILE* f = fopen(strPath, "rb");
    if (f == NULL)
        return rows;
    char buf[512];
    while (fgets(buf, sizeof(buf), f)) {
        if (buf[0] == '#' || buf[0] == '\r' || buf[0] == '\n')
            continue;
        std::vector<long> row;
        for (char* p = buf; *p;) {
            // strtol moves p past the number it read. "20,-3\r\n" gives 20 and stops at the comma,
            // then gives -3 and stops at the carriage return, which ends the row. An empty field
            // counts as 0, so "1,,3" gives 1, 0, 3 and later columns keep their places.
            row.push_back(strtol(p, &p, 10));
            if (*p != ',')
                break;
            ++p;
        }
        rows.push_back(row);
    }
    fclose(f);
    return rows;
}

class ChartDataFeedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs; that is why it
        // checks the window handles before destroying them.
        ASSERT_TRUE(m_peer.Start({"--cookie", kChartDataKey}));
        // The day of 2330 starts with no trades: the test plays its own.
        ASSERT_EQ("ok", m_peer.Control("reset-day", "symbol=2330"));
        ASSERT_TRUE(m_object.Start());
        ASSERT_TRUE(m_quotes.Start(m_folder, "[Lists]\r\n"));
        // The name and the links are shared by the whole process, so the old values are kept
        // before they are replaced.
        m_strSavedName = GetInternalName();
        SetInternalName("ovkTALOR");
        m_savedLinks = GetConnLinks();
        CConnLinks links;
        links.pLoginMgr = &m_login;
        SetConnLinks(links);
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(ConnectToFeed(m_mgr, &m_owner, m_profile, m_peer, kChartDataKey));
    }
    void TearDown() override
    {
        // The manager ends before its owner window and before the object that serves it. The links
        // are put back because they point at m_login, which dies with the fixture.
        m_mgr.Term();
        if (m_mgr.GetSafeHwnd() != NULL)
            m_mgr.DestroyWindow();
        if (m_owner.GetSafeHwnd() != NULL)
            m_owner.DestroyWindow();
        m_quotes.Stop();
        m_object.Stop();
        SetConnLinks(m_savedLinks);
        SetInternalName(m_strSavedName);
    }
    // A key of the symbol whose history the service holds.
    bool OpenKey(CStockKey& key, const char* pszID)
    {
        // A successful Setup does not mean the bars are there yet; they arrive while messages are
        // pumped. The key counts as open once it has at least one day bar (frequency 8).
        return key.Setup(pszID, 1, NULL, "ovkTALOR") &&
               PumpUntil([&] { return key.GetHistDataCount(8) > 0; }, 10000);
    }
    bool Trade(const char* pszTime, INT32 nPrice, INT32 nVolume, int nSide)
    {
        // The time is passed as HHMMSS digits, so "090110" means 09:01:10.
        char query[160];
        snprintf(query, sizeof(query), "symbol=2330&time=%s&price=%d&volume=%d&inout=%d", pszTime, nPrice, nVolume,
                 nSide);
        return m_peer.PushMessage("trade", query) > 0;
    }

    CFeedPeer m_peer;
    CMarketDataInProcess m_object;
    CTestFolder m_folder{"chartdatafeed"};
    CTestQuoteData m_quotes;
    CUserProfile m_profile;
    CFakeConnSide m_login;
    CConnLinks m_savedLinks;
    CWnd m_owner;
    CMgrKN m_mgr;
    CString m_strSavedName;
};

} // namespace

TEST_F(ChartDataFeedTest, DayBarsComeOldestFirstAsTheFixtureHoldsThem)
{
    const auto days = ChartDataFixture("hist\\1_2330.TW_8.txt");
    // Also keeps the indexes below in range: the furthest one back is size - 130.
    ASSERT_GT(days.size(), 400u);
    CStockKey key;
    ASSERT_TRUE(OpenKey(key, "2330.TW"));
    EXPECT_EQ((long)days.size(), key.GetHistDataCount(8));
    EXPECT_EQ(days.back()[0], key.GetHistAckDate(8));

    // The newest 60 bars equal the fixture's last 60 lines.
    OVHistData* p = NULL;
    // The return value is the number of bars in the new array, which runs from oldest to newest.
    ASSERT_EQ(60, key.GetNewHistData(8, -1, 0, 60, 0, &p, 1, 1));
    for (int i = 0; i < 60; ++i) {
        const auto& d = days[days.size() - 60 + i];
        EXPECT_EQ(d[0], p[i].nDate) << i;
        EXPECT_EQ(0, p[i].nTime) << i;
        EXPECT_EQ(d[2], p[i].nOpen) << i;
        EXPECT_EQ(d[3], p[i].nHigh) << i;
        EXPECT_EQ(d[4], p[i].nLow) << i;
        EXPECT_EQ(d[5], p[i].nClose) << i;
        EXPECT_DOUBLE_EQ((double)d[6], p[i].dVolume) << i;
    }
    ::CoTaskMemFree(p);

    // Asking for more gives all of them.
    p = NULL;
    // The request is cut to what exists: with 500 lines, 1000 bars are asked for and 500 come
    // back.
    ASSERT_EQ((int)days.size(), key.GetNewHistData(8, -1, 0, (int)days.size() + 500, 0, &p, 1, 1));
    EXPECT_EQ(days.front()[0], p[0].nDate);
    EXPECT_EQ(days.back()[0], p[days.size() - 1].nDate);

    // Backward from a bar without it: the bars before it; from the oldest bar: none.
    const size_t k = days.size() - 100;
    int n = -1;
    OVHistData* before = key.GetNewKData(8, p[k].nDate, 0, p[k].nTickSeq, 30, 1, 0, &n);
    ASSERT_EQ(30, n);
    EXPECT_EQ(days[k - 30][0], before[0].nDate);
    EXPECT_EQ(days[k - 1][0], before[29].nDate);
    ::CoTaskMemFree(before);
    // Set back to -1 so that the 0 below must have been written by the call.
    n = -1;
    EXPECT_EQ(nullptr, key.GetNewKData(8, p[0].nDate, 0, p[0].nTickSeq, 30, 1, 0, &n));
    EXPECT_EQ(0, n);
    ::CoTaskMemFree(p);

    // A request for no bars hands out no array.
    p = reinterpret_cast<OVHistData*>(&key);
    // p starts as a non-null address, so the NULL below shows that the call clears the pointer
    // instead of leaving it alone.
    EXPECT_EQ(0, key.GetNewHistData(8, -1, 0, 0, 0, &p, 1, 1));
    EXPECT_EQ(nullptr, p);

    // Restored bars for 2330.TW, none for 2317.TW.
    EXPECT_TRUE(key.IsAdjustDataAvailable());
    CStockKey other;
    ASSERT_TRUE(OpenKey(other, "2317.TW"));
    EXPECT_FALSE(other.IsAdjustDataAvailable());
}

TEST_F(ChartDataFeedTest, TradesOfTheDayBecomeTicksAndMinuteBars)
{
    CStockKey key;
    ASSERT_TRUE(OpenKey(key, "2330.TW"));
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    FeedPeerRecord sub;
    // The trades are played only after the peer has recorded a push request and the quote carries
    // a date, which the bars and ticks below are checked against.
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}}, 8000, &sub));
    ASSERT_TRUE(PumpUntil([&] { return key.UpdateQuote() && key.GetQuoteDate() > 0; }, 8000));

    ASSERT_TRUE(Trade("090005", 108500, 3, 1));
    ASSERT_TRUE(Trade("090040", 109000, 2, 2));
    ASSERT_TRUE(Trade("090110", 108000, 4, 1));
    ASSERT_TRUE(PumpUntil([&] {
        // The tick data is refreshed on every pass. The wait accepts three or more ticks, so the
        // exact count is asserted afterwards and a trade counted twice would fail there.
        key.UpdateTick(1, 0, 0);
        return key.GetTickCurrentIndex(1) >= 3;
    }, 10000));
    ASSERT_EQ(3, key.GetTickCurrentIndex(1));
    struct Tick { INT32 seconds, price, volume; } ticks[] = {
        {9 * 3600 + 5, 108500, 3}, {9 * 3600 + 40, 109000, 2}, {9 * 3600 + 70, 108000, 4}};
    for (int i = 0; i < 3; ++i) {
        // Field 47 holds seconds since midnight: 09:00:05 is 32405 and 09:01:10 is 32470.
        EXPECT_EQ(ticks[i].seconds, key.GetTickField(1, i, 47)) << i;
        EXPECT_EQ(ticks[i].price, key.GetTickField(1, i, 48)) << i;
        EXPECT_EQ(ticks[i].volume, key.GetTickField(1, i, 51)) << i;
    }

    // Two 1-minute bars.
    CTAStockKey ta(&key);
    OVMinTick* pMin = NULL;
    // A bar is stamped with the start of its minute. The first two trades share minute 32400: open
    // 108500, high and close 109000, volume 3 + 2 = 5. The third falls in minute 32460 and forms a
    // bar alone.
    ASSERT_EQ(2, ta.GetNewMinTickData(1, 2, &pMin));
    EXPECT_EQ(9 * 3600, pMin[0].nTime);
    EXPECT_EQ(108500, pMin[0].nOpen);
    EXPECT_EQ(109000, pMin[0].nHigh);
    EXPECT_EQ(108500, pMin[0].nLow);
    EXPECT_EQ(109000, pMin[0].nClose);
    EXPECT_EQ(5, pMin[0].nVolume);
    EXPECT_EQ(9 * 3600 + 60, pMin[1].nTime);
    EXPECT_EQ(108000, pMin[1].nOpen);
    EXPECT_EQ(108000, pMin[1].nClose);
    EXPECT_EQ(4, pMin[1].nVolume);
    EXPECT_EQ(key.GetQuoteDate(), pMin[1].nSessionDate);
    ::CoTaskMemFree(pMin);

    // The same ticks as history ticks, dated with the quote's day.
    OVHistTick* pTicks = NULL;
    ASSERT_EQ(3, key.GetNewTickData(-1, 0, 10, 0, &pTicks, 1, 0));
    // History ticks give the time as an HHMMSS number, 90005, where the tick field above gave
    // 32405 for the same trade.
    EXPECT_EQ(90005, pTicks[0].nTime);
    EXPECT_EQ(90110, pTicks[2].nTime);
    EXPECT_EQ(key.GetQuoteDate(), pTicks[2].nDate);
    EXPECT_DOUBLE_EQ(4, pTicks[2].dVolume);
    ::CoTaskMemFree(pTicks);

    // Today's volumes at the bid and at the ask, from the day's trades.
    TAData_2 inOut;
    ASSERT_TRUE(ta.GetInstant_InOut(&inOut, 11));
    EXPECT_EQ(key.GetQuoteDate(), inOut.nDate);
    // The trades of side 1 add up to 3 + 4 = 7; the one trade of side 2 gives 2.
    EXPECT_DOUBLE_EQ(7, inOut.dValue1);
    EXPECT_DOUBLE_EQ(2, inOut.dValue2);
}

TEST_F(ChartDataFeedTest, DataServiceSeriesAnswerTheirLayoutAndEndAtTheDateAsked)
{
    CStockKey key;
    ASSERT_TRUE(OpenKey(key, "2330.TW"));
    int nLayout = 0;
    ASSERT_TRUE(key.IsTADataTypeSupported(1, 8, &nLayout));
    EXPECT_EQ(4, nLayout) << "margin";
    ASSERT_TRUE(key.IsTADataTypeSupported(2, 8, &nLayout));
    EXPECT_EQ(2, nLayout) << "foreign investors";
    // A value no layout would have, to show that a refused type leaves the caller's variable
    // untouched.
    nLayout = -7;
    EXPECT_FALSE(key.IsTADataTypeSupported(57, 8, &nLayout));
    EXPECT_EQ(-7, nLayout);
    EXPECT_FALSE(key.IsTADataTypeSupported(1, 2, &nLayout)) << "not at minute frequencies";

    const auto margin = ChartDataFixture("ta\\1_2330.TW_1_8.txt");
    ASSERT_GT(margin.size(), 100u);
    // Away from the newest line, so that a series which ignored the date asked would fail.
    const size_t mid = margin.size() - 50;
    BYTE* pBuffer = NULL;
    nLayout = 0;
    ASSERT_EQ(10, key.GetNewTAData(1, 8, "", margin[mid][0], 10, &pBuffer, &nLayout, 1));
    // The layout tells which record the byte buffer holds: 4 for TAData_4, 2 for TAData_2. It has
    // to be known before the cast.
    EXPECT_EQ(4, nLayout);
    const TAData_4* pMargin = reinterpret_cast<const TAData_4*>(pBuffer);
    EXPECT_EQ(margin[mid][0], pMargin[9].nDate) << "ends at the date asked";
    EXPECT_EQ(margin[mid - 9][0], pMargin[0].nDate);
    for (int v = 0; v < 4; ++v)
        EXPECT_DOUBLE_EQ((double)margin[mid][1 + v], pMargin[9].dValue[v]) << v;
    ::CoTaskMemFree(pBuffer);

    const auto foreign = ChartDataFixture("ta\\1_2330.TW_2_8.txt");
    pBuffer = NULL;
    // A date of -1 ends the series at the newest record.
    ASSERT_EQ(5, key.GetNewTAData(2, 8, "", -1, 5, &pBuffer, &nLayout, 1));
    EXPECT_EQ(2, nLayout);
    const TAData_2* pForeign = reinterpret_cast<const TAData_2*>(pBuffer);
    EXPECT_EQ(foreign.back()[0], pForeign[4].nDate);
    EXPECT_DOUBLE_EQ((double)foreign.back()[1], pForeign[4].dValue1);
    EXPECT_DOUBLE_EQ((double)foreign.back()[2], pForeign[4].dValue2);
    ::CoTaskMemFree(pBuffer);

    // An unsupported type answers nothing.
    pBuffer = NULL;
    EXPECT_EQ(0, key.GetNewTAData(57, 8, "", -1, 5, &pBuffer, &nLayout, 1));
    EXPECT_EQ(nullptr, pBuffer);
}
