// The Hong Kong page's windows of this library placed as the page's layout 6 places them in a
// 1000 x 700 client (quote list, trade list, inside/outside strip, bid/ask ladder, the support
// and price-volume tabs, broker queue, related and reference tabs) over 0700.HK of the scripted
// feed, for screenshots. Not run by ctest. Usage: ovkhkwindows_showcase [seconds].
#include <afxwin.h>

#include <stdio.h>

#include "BenchProgram.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "HeaderRecords.h"
#include "QuoteDataMgr.h"
#include "TabContainerWnd.h"
#include "TickBenchStage.h"
#include "TickBidAskWnd.h"
#include "TickHKBrokerWnd.h"
#include "TickHKModuleDerivedWnd.h"
#include "TickHKModulePVHTableWnd1.h"
#include "TickQuoteCells.h"
#include "TickQuoteHKModuleWnd.h"
#include "TickQuoteHKModule_1Wnd.h"
#include "TickRSInfoHKModuleWnd.h"
#include "TickTSHKModuleWnd.h"
#include "ovStock.h"
#include "ovSymbol.h"

#include <cstring>
#include <ctime>
#include <string>

// Fills a scripted feed with one symbol's quote, trades, broker queue, broker names and past
// closes, then opens seven sub-windows on it and keeps them painted until the time is up. The feed
// is filled first because the stage reads quote and trades from it into the stock object as it
// starts. Colours and the quote-data manager are published through global setters before the
// windows are made, and withdrawn at the end because the manager is local to main. The printed
// figures describe the layout; nothing is timed.
CBenchProgram theApp("ovkhkwindows_showcase");

namespace {
CColorSet g_colors;
// Ignores the window asked about, so they all share one colour set.
CColorSet* LookUpColors(CWnd*)
{
    return &g_colors;
}
} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = theApp.Start(argc, argv, 30);
    const char* kID = "0700.HK";
    CTickBenchStage stage;
    AddTickSymbol(stage.feed, kID, 16);
    CScriptedStockFeed::Symbol& s = stage.feed.symbols[kID];
    s.nExchID = 7;
    s.nSubType = 2;
    s.nDecimals = 1;
    s.name = "\xbb\xb0\xb0\x54";
    const time_t now = time(NULL);
    std::vector<BYTE>& q = stage.feed.quotes[kID];
    // The quote is raw bytes, so the header is copied out, edited and copied back; fields not set
    // here keep what AddTickSymbol left.
    RTHeader2 h;
    memcpy(&h, q.data(), sizeof(h));
    h.p.nTradingDate = (INT32)now;
    // Prices are integers in tenths, matching nDecimals = 1: 3700 is 370.0.
    h.p.nPreClose = 3700;
    h.p.nOpen = 3710;
    h.p.nHigh = 3760;
    h.p.nLow = 3690;
    h.nUpLimit = 4070;
    h.nDownLimit = 3330;
    h.nLotSize = 100;
    // Bids step down 3720, 3718 ... 3712 and asks up 3722 ... 3730, so the first three levels
    // agree with the broker queue below.
    for (int k = 0; k < 5; ++k) {
        h.nBestBid[k] = 3720 - 2 * k;
        h.nBestBidSize[k] = 120 + 30 * k;
        h.nBestAsk[k] = 3722 + 2 * k;
        h.nBestAskSize[k] = 90 + 25 * k;
    }
    memcpy(q.data(), &h, sizeof(h));
    INT32 total = 0;
    for (int i = 0; i < 60; ++i) {
        // Trades run 97 seconds apart from 9:30:00 to 11:05:23, with prices 3700 to 3749 and
        // volumes 1 to 40.
        ScriptedTradeTick t = TradeTick(9 * 3600 + 30 * 60 + i * 97, 3700 + (i * 7) % 50, 1 + (i * 13) % 40,
                                        i % 3 ? '2' : '1');
        // The running total includes the trade itself, so it is raised before being stored.
        total += t.volume;
        t.totalVolume = total;
        stage.feed.Add(kID, 1, 1, t);
    }
    // The broker queue: 3 bid levels, 3 ask levels.
    const std::vector<INT32> queue = {3, 3, 3720, 5000, 6, 3718, 2000, 0, 3716, 1200, 4,
                                      3722, 4000, 5, 3724, 1500, 3, 3726, 800, 2,
                                      1234, 42, 5338, 6999, 8130, 210, 3440, 1799, 4088, 6998,
                                      43, 2, 7, 1300, 9080, 5555, 6969, 3000, 4321, 8888};
    // The queue is flat: two level counts, then price, size and broker count per level, then the
    // brokers in level order. The counts 6 + 0 + 4 + 5 + 3 + 2 must equal the 20 brokers listed;
    // the level at 3718 has none.
    stage.feed.AddList(kID, 9, 31, 4);
    for (INT32 v : queue)
        stage.feed.Add(kID, 9, 31, v);
    // Each line is low, high, name: 42 falls in 0040-0049, while 8130 is in no range.
    stage.feed.infoData[7] = "0040,0049,\xa4\xa4\xb0\xea\xaa\xf7\xbf\xc4\n"
                             "1200,1299,\xb0\xaa\xb7\xb7\n"
                             "5330,5340,\xa5\x5f\xab\xb0\n"
                             "6990,6999,\xbc\xfe\xa4\x68\n";
    std::string items;
    // The history block holds the closes as text with their decimals.
    for (int i = 0; i < 20; ++i) {
        char close[16];
        snprintf(close, sizeof(close), "%.1f", (3600 + (i * 17) % 150) / 10.0);
        items += std::string(close) + ",0\n";
    }
    // localtime returns a shared static buffer, so the result is copied.
    struct tm t = *localtime(&now);
    stage.feed.dbBlocks[{kID, 16}] = std::to_string((t.tm_year + 1900) * 10000L + (t.tm_mon + 1) * 100 + t.tm_mday - 1) + "\n" + items;
    // Every slot gets a light grey first, so an index the scheme omits still has a colour.
    for (int n = 0; n < CColorSet::ColorCount; ++n)
        g_colors.m_colors[n] = RGB(230, 230, 230);
    const struct { int n; COLORREF c; } scheme[] = {{20, RGB(0, 0, 0)}, {21, RGB(230, 230, 230)}, {27, RGB(230, 230, 230)},
        {28, RGB(255, 70, 70)}, {29, RGB(60, 220, 60)}, {31, RGB(255, 0, 0)}, {33, RGB(0, 140, 0)}, {70, RGB(90, 90, 120)},
        {98, RGB(200, 200, 120)}, {347, RGB(255, 255, 255)}, {348, RGB(255, 255, 255)}, {365, RGB(40, 60, 130)},
        {366, RGB(130, 40, 40)}, {367, RGB(30, 40, 90)}, {368, RGB(90, 30, 30)}};
    for (const auto& e : scheme)
        g_colors.m_colors[e.n] = e.c;
    SetFrameColorSetLookup(LookUpColors);
    if (!stage.Start(kID, CRect(0, 0, 1000, 700)))
        return 1;
    // Start reads only tick series 1; the broker queue is series 9 and needs its own read.
    stage.key.UpdateTick(9, 0, 0);
    CWnd dataParent;
    CQuoteDataMgr data;
    // If either window cannot be made, no manager is published and the showcase carries on without
    // one.
    if (dataParent.CreateEx(0, AfxRegisterWndClass(0), "data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) &&
        data.Create(&dataParent, 1001)) {
        data.Init();
        // The symbol cell is padded with spaces to 15 characters, and 7 matches the symbol's
        // nExchID.
        data.GetSymbolTable()->AddSymbols(7, "0700.HK        ", 1);
        CStringArray arrExch;
        arrExch.Add("7");
        data.GetSymbolTable()->SetAuthorizedExch(arrExch);
        SetQuoteDataMgr(&data);
    }

    // Layout 6 of a 1000 x 700 client.
    CTickQuoteHKModule_1Wnd quotes;
    CTickTSHKModuleWnd trades;
    CTickQuoteHKModuleWnd strip;
    CTickBidAskWnd ladder;
    CTabContainerWnd tables;
    CTickHKBrokerWnd brokers;
    CTabContainerWnd related;
    tables.SetChildClasses(RUNTIME_CLASS(CTickRSInfoHKModuleWnd), RUNTIME_CLASS(CTickHKModulePVHTableWnd1));
    tables.SetTabTitles(39056, 39071);
    related.SetChildClasses(RUNTIME_CLASS(CTickHKModuleDerivedWnd), RUNTIME_CLASS(CTickHKModuleCompareWnd));
    related.SetTabTitles(39068, 39069);
    CTickMeasureDC dc(&stage.parent);
    const int hText = stage.pane.mode.GetFont(0)->GetTextExtent(&dc, "\xb0\xea").cy;
    const int hDigit = stage.pane.mode.GetFont(1)->GetTextExtent(&dc, "0000000000").cy;
    const int hh = std::max(hText, hDigit) + 1;
    // With hh = 16: K = 63, M = 637, Q = 250, X = 500, y4 = 222, y5 = 413 and y7 = 335. Integer
    // division drops the fractions.
    const int W = 1000, H = 700, K = 3 * hh + 15, M = H - K, Q = W / 4, X = W - W / 2;
    const int y4 = M / 4 + M / 10, y5 = y4 + 6 * M / 20;
    const int y7 = hh + 6 + (H - 4 * hh - 9) / 2;
    struct Place { CTickChildWnd* p; int n; CRect rc; } places[] = {
        {&quotes, 0, CRect(0, 0, Q, 7 * M / 8)}, {&trades, 2, CRect(Q, 0, 2 * Q, M / 4)},
        {&strip, 3, CRect(Q, M / 4, 2 * Q, y4)}, {&ladder, 4, CRect(Q, y4, 2 * Q, y5)},
        {&tables, 5, CRect(Q, y5, 2 * Q, M)}, {&brokers, 7, CRect(X, hh + 6, W, y7)},
        {&related, 8, CRect(X, y7, W, M)}};
    for (const Place& p : places)
        if (!stage.Show(*p.p, p.n, p.rc))
            return 1;
    tables.SelectTab(1);
    related.SelectTab(1);
    printf("h %d; quote rows %d; broker grid %d x %d\n", hh, quotes.GetVisibleRows(), brokers.GetColumns(),
           brokers.GetRows());
    // Redirected output is buffered, so the flush makes the figures available while the windows
    // are still up.
    fflush(stdout);
    const DWORD dwEnd = ::GetTickCount() + (DWORD)nSeconds * 1000;
    while (::GetTickCount() < dwEnd) {
        MSG msg;
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        // Pulsed once per round after the queue is drained; the 50 ms sleep limits this to about
        // 20 a second.
        trades.PulseRepaint();
        strip.PulseRepaint();
        ::Sleep(50);
    }
    SetQuoteDataMgr(NULL);
    SetFrameColorSetLookup(NULL);
    return 0;
}
