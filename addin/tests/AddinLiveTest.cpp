// End to end: the market-data object served in this process against the feed test peer; a
// quote row's Price cell in the spreadsheet stand-in shows the peer's price and follows its
// trades through the add-in server's link.
#include "AddinTestSupport.h"
#include "FeedPeer.h"
#include "ExcelBridge.h"
#include "KNObjApi.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdlib.h>

using namespace AddinTest;

namespace
{
// A price text in the feed's unit (hundredths); -1 for an empty cell.
long PriceOf(const std::string& text)
{
    return text.empty() ? -1 : std::lround(atof(text.c_str()) * 100.0);
}
} // namespace

TEST(AddinLive, APriceCellShowsThePeersPriceAndFollowsItsTrades)
{
    ASSERT_EQ(0, Regsvr32(false));
    ASSERT_TRUE(ServeMarketData());
    CFeedPeer peer;
    const char cookie[] = "user01:0001:SESS42:9";
    ASSERT_TRUE(peer.Start({"--cookie", cookie}));
    // The add-in's application id ("DIRUVO") is entitled, as the login service entitles it.
    KNSetAuth(cookie, "1,2,5", "CNA,CN", "DIRUVO");
    KNRTDisconnect();
    ASSERT_EQ(1, KNRTConnect("127.0.0.1", peer.HttpHost().c_str(), peer.PushPort(), 0));
    ASSERT_TRUE(peer.WaitForState("logged_in", "1", 8000));
    CSheetHost host;
    ASSERT_EQ(1, host.LoadAddins());
    ExcelBridgeSetScript("quote 2330.TW,2317.TW,1101.TW 48,51");
    host.SetActiveCell(3, 2);
    ASSERT_TRUE(host.Click(String(IDS_QUOTE_WIZARD)));
    EXPECT_EQ("=RIVIR|Quote!'2330.TW-ID,Name,Price,Volume'", host.CellFormula(4, 4));
    EXPECT_EQ("2330.TW", host.CellText(4, 2));
    // Every row's link is answered, the middle one too.
    EXPECT_EQ("2317.TW", host.CellText(5, 2));
    EXPECT_EQ("1101.TW", host.CellText(6, 2));
    // The link subscribed the symbol at the feed; the quote row is there before any trade.
    ASSERT_TRUE(peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 8000));
    EXPECT_EQ("2330.TW", host.CellText(4, 2));
    // The peer's quote of the symbol, then its trades.
    ASSERT_GT(peer.PushMessage("quote", "symbol=2330&exch=1"), 0);
    ASSERT_GT(peer.PushMessage("symbol", "msg=03&exch=1&stype=1&symbol=2330&readable=1&body=" +
                                             CFeedPeer::Escape("0|6^108500|7^109000")),
              0);
    ASSERT_TRUE(PumpUntil([&] { return PriceOf(host.CellText(4, 4)) > 0; }, 10000)) << host.CellText(4, 4);

    // Each trade of the peer shows in the Price cell (D4): the time from the frame to the changed
    // cell.
    LARGE_INTEGER freq, sent, seen;
    QueryPerformanceFrequency(&freq);
    std::vector<double> ms;
    host.SetCellChangedHandler([&](int row, int column) {
        if (row == 4 && column == 4) QueryPerformanceCounter(&seen);
    });
    for (int i = 0; i < 9; i++) {
        const long price = 109000 + 500 * (i % 2 == 0 ? i + 1 : -(i + 1));
        char query[160];
        snprintf(query, sizeof(query), "symbol=2330&exch=1&time=0930%02d&price=%ld&volume=%d&inout=1", 10 + i, price,
                 i + 1);
        seen.QuadPart = 0;
        QueryPerformanceCounter(&sent);
        ASSERT_GT(peer.PushMessage("trade", query), 0);
        ASSERT_TRUE(PumpUntil([&] { return PriceOf(host.CellText(4, 4)) == price; }, 10000))
            << "trade " << i << ": " << host.CellText(4, 4);
        ms.push_back(1000.0 * (double)(seen.QuadPart - sent.QuadPart) / (double)freq.QuadPart);
    }
    EXPECT_EQ("9", host.CellText(4, 5)) << "volume of the last trade";
    std::sort(ms.begin(), ms.end());
    printf("frame to changed cell: median %.1f ms (min %.1f, max %.1f, %d trades)\n", ms[ms.size() / 2], ms.front(),
           ms.back(), (int)ms.size());
    host.UnloadAddins();
    ExcelBridgeSetScript(nullptr);
    KNRTDisconnect();
}
