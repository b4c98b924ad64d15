// A page of one cell showing the symbol-detail pane in layout 4 (trend chart, quote summary and
// trade ticks under the title line) for 2330.TW, whose quote and trades come from the stock
// library's scripted feed. Not run by ctest.
// With the argument "book" the selectable slot shows the order book (sub-window 7) beside the
// quote detail instead of the trade ticks.
// With the arguments "bench <out file> [runs]" it times 1,000 quote notifications, each
// repainting the pane's title line through its back buffer, and writes the median, fastest and
// slowest run (milliseconds per 1,000) to the file, then ends; with BENCH_NOPAINT set in the
// environment the notifications are timed without the repaints.
// With the argument "pv" the page holds two cells over 2330.TW in layout 1: the price-volume table
// (4) and the price-volume chart (5). "pvbench <out file> [runs]" times, on that page, one new tick
// from its notice to the end of the price-volume table's repaint and writes the median.
// With the argument "rsba" the page holds two cells over 2330.TW in layout 1: the support and
// resistance list (6) and the buying power chart (12).
// With the argument "index" the page holds two cells over 2330.TW in layout 1: the trend chart (1)
// and the benchmark chart (26) of the market index TSE.TW.
// With the argument "related" the page holds two cells over 2330.TW in layout 1 under the skinned
// tab strip: the related products (18) and the headlines (9).
// With the argument "ind" the trend chart shows its real-time indicator panel (the inside/outside
// trade ratio, code 2).
// With the argument "benchmark" the pane opens its benchmark dialog (352) on two benchmarks: the
// index TSE.TW named by the symbol table, drawn, and OTC.TW, which the table does not know.
#include <afxwin.h>

#include "PaneSheetShowcase.h"
#include "TickModeSheet.h"
#include "AppConfig.h"
#include "AppFolders.h"
#include "BenchRuns.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase(int nSubchart = 3, int nIndicator = 0)
    {
        if (!CreateHost("個股 - 走勢圖、報價彙總與成交明細", 900, 620))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        AddTickCell(page, CRect(1, 1, page.m_cx - 1, page.m_cy - 1), 4, nSubchart, nIndicator);
        page.m_nActive = 0;
        return ShowPage();
    }
    // Two cells side by side, each one sub-window of 2330.TW, split at the fraction of the width:
    // the price-volume table and chart (4, 5) or the support and resistance list and the buying
    // power chart (6, 12).
    BOOL CreateTwoCellShowcase(LPCTSTR pszCaption, int nLeft, int nRight, int nSplitNum, int nSplitDen)
    {
        if (!CreateHost(pszCaption, 900, 460))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int nSplit = page.m_cx * nSplitNum / nSplitDen;
        AddTickCell(page, CRect(1, 1, nSplit, page.m_cy - 1), 1, nLeft);
        AddTickCell(page, CRect(nSplit, 1, page.m_cx - 1, page.m_cy - 1), 1, nRight);
        page.m_nActive = 0;
        return ShowPage();
    }
    // A symbol-detail cell of 2330.TW in the layout with the sub-window in its selectable slot.
    static void AddTickCell(CPageRecord& page, const CRect& rc, int nLayout, int nSubWnd, int nIndicator = 0)
    {
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = rc;
        pPane->m_nMode = 1;
        CTickModeData* pMode = dynamic_cast<CTickModeData*>(pPane->GetModeData(1));
        if (pMode != NULL)
        {
            pMode->SetLayout(nLayout);
            pMode->SetSubchart(nSubWnd);
            pMode->SetShowTitle(1);
            pMode->SetShowTab(1);
            pMode->SetShowSymbolID(1);
            pMode->SetActiveSymbol("2330.TW", TRUE, TRUE);
            if (nIndicator != 0)
            {
                pMode->SetShowInd(1);
                pMode->SetInd(nIndicator);
            }
        }
        page.AddPane(-1, pPane);
    }
    CTickPaneWnd* GetTickPane(int nCell = 0)
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(nCell);
        return pFrame != NULL ? dynamic_cast<CTickPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

// Support and resistance levels of 2330.TW with their descriptions, and its session.
void FillSupportLevels(CScriptedStockFeed& feed)
{
    feed.symbols["2330.TW"].nSession0 = 9001330;
    feed.dbBlocks[{"2330.TW", 2}] = "20261215\nR3,672\nR2,660\nR1,655\nM20,628\nM5,611\nS1,585\nS2,576\n"
                                    "M60,566\nS3,560\nM120,548\nM240,533\nS4,520\n";
    feed.infoData[2] = "R1,壓力一\nR2,壓力二\nR3,壓力三\nS1,支撐一\nS2,支撐二\nS3,支撐三\nS4,支撐四\n"
                       "M5,五日均價\nM20,月均價\nM60,季均價\nM120,半年均價\nM240,年均價\n";
}

// 2330.TW: reference 590, limits 649 / 531, three trades, volumes in lots.
void FillTickFeed(CScriptedStockFeed& feed)
{
    CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
    s.nSymbolType = 1;
    // Its session, 9:00 to 13:30: the trend chart's time axis.
    s.nSession0 = 9001330;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = 590;
    h.cState = 'T';
    h.nUpLimit = 649;
    h.nDownLimit = 531;
    h.nTotalVolume = 23456;
    // Volumes are in lots already, as the feed sends them: no multiplier.
    h.nLotSize = 0;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes["2330.TW"] = std::vector<BYTE>(p, p + sizeof(h));
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600 + 5, 592, 120, '2'));
    feed.Add("2330.TW", 1, 1, TradeTick(9 * 3600 + 65, 595, 35, '2'));
    feed.Add("2330.TW", 1, 1, TradeTick(10 * 3600 + 12 * 60 + 7, 598, 8, '1'));
    // A morning of trades, more than the trade list's rows, ending at the up limit.
    static const INT32 prices[] = {597, 596, 593, 590, 588, 586, 589, 591, 594, 600, 603, 601};
    for (int i = 0; i < 60; ++i)
        feed.Add("2330.TW", 1, 1,
                 TradeTick(10 * 3600 + 13 * 60 + i * 97, prices[i % 12], 1 + (i * 37) % 90, i % 3 ? '2' : '1'));
    feed.Add("2330.TW", 1, 1, TradeTick(12 * 3600 + 5 * 60, 649, 215, '2'));
    // Five best levels, the inside and outside volume, the previous trade; order details.
    RTHeader2& q = *reinterpret_cast<RTHeader2*>(feed.quotes["2330.TW"].data());
    for (int k = 0; k < 5; ++k)
    {
        q.nBestBid[k] = 648 - k;
        q.nBestBidSize[k] = 35 + 17 * k;
        q.nBestAsk[k] = 649 + k;
        q.nBestAskSize[k] = 120 - 9 * k;
    }
    q.nBestAsk[0] = 649;
    q.nInSize = 9876;
    q.nOutSize = 13580;
    q.nPreTotalVolume = 31200;
    q.p.nOpen = 592;
    q.p.nHigh = 649;
    q.p.nLow = 586;
    q.p.nAvgPrice = 601;
    q.p.nPrePrice[0] = 603;
#pragma pack(push, 1)
    struct OrderTick
    {
        char side;
        INT32 price, volume;
    };
#pragma pack(pop)
    for (int i = 0; i < 24; ++i)
        feed.Add("2330.TW", 3, 13, OrderTick{i % 2 ? '1' : '0', i % 2 ? 649 + i % 7 : 648 - i % 9, 5 + (i * 13) % 60});
}

// TSE.TW: an index (type 2, two decimals) with the market's order-book totals and a morning of
// trades.
void FillIndexFeed(CScriptedStockFeed& feed)
{
    CScriptedStockFeed::Symbol& s = feed.symbols["TSE.TW"];
    s.nSymbolType = 2;
    s.nSession0 = 9001330;
    s.nDecimals = 2;
    s.name = "加權指數";
    s.nHeaderType = 11;
    s.nHeaderSize = (int)sizeof(RTHeader11);
    RTHeader11 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = 2315050;
    h.p.nOpen = 2316020;
    h.p.nPrePrice[0] = 2331000;
    h.nTotalBidContract = 4567890;
    h.nTotalBidSize = 1234567;
    h.nTotalAskContract = 4321000;
    h.nTotalAskSize = 1300000;
    h.nTotalMakeContract = 3456789;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes["TSE.TW"] = std::vector<BYTE>(p, p + sizeof(h));
    feed.AddList("TSE.TW", 1, 1, sizeof(ScriptedTradeTick));
    static const INT32 moves[] = {970, -420, 1310, 2250, -860, 1740, 3120, 2480, 1650, 2900, 4210, 3880};
    for (int i = 0; i < 36; ++i)
        feed.Add("TSE.TW", 1, 1,
                 TradeTick(9 * 3600 + i * 300 + 5, 2315050 + moves[i % 12] + i * 150, 4000 + (i * 733) % 9000, ' '));
}

class CTickShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CTickShowcaseApp() : CScriptedShowcaseApp("ovktickpane_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override
    {
        FillTickFeed(feed);
        if (IsArg("rsba"))
            FillSupportLevels(feed);
        if (IsArg("index"))
            FillIndexFeed(feed);
    }
    BOOL PrepareData() override
    {
        const BOOL bPriceVolume = HasArgPrefix("pv");
        // The program's configuration offers the order book and the price-volume windows among the
        // symbol's tabs.
        if (IsArg("book") || bPriceVolume || IsArg("rsba") || IsArg("index") || IsArg("related"))
        {
            GetAppFolders().SetMainConfigName("OVKTALOR.XML");
            GetAppConfig().Load();
        }
        // The symbol's exchange entitled, so that volumes show (a symbol table of 2330.TW,
        // exchange 1).
        if (bPriceVolume || IsArg("rsba") || IsArg("related"))
            if (CSymbolTableMgr* pTable = StartData({"1"}))
                pTable->AddSymbols(1, "2330.TW        ", 1);
        if (IsArg("index"))
            if (CSymbolTableMgr* pTable = StartData({"1"}))
                pTable->AddSymbols(1, "2330.TW        TSE.TW         ", 2);
        // "sheet [page]": the settings sheet over the pane, its symbol named from the symbol table.
        if (ShowcaseSheetPage(m_lpCmdLine) >= 0)
            if (CSymbolTableMgr* pTable = StartData({"1"}))
            {
                pTable->AddSymbols(1, "2330.TW        ", 1);
                pTable->SetSymbolTitle("2330.TW", "台積電");
                SetSymbolInputResolver(&m_input);
            }
        if (IsArg("benchmark"))
            if (CSymbolTableMgr* pTable = StartData({"1"}))
            {
                pTable->AddSymbols(1, "2330.TW        TSE.TW         ", 2);
                pTable->SetSymbolTitle("TSE.TW", "加權指數");
            }
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        CShowcaseFrame* pWnd = NewWindow();
        BOOL bMade;
        if (IsArg("rsba"))
            bMade = pWnd->CreateTwoCellShowcase("個股 - 支撐壓力與買賣力", 6, 12, 2, 5);
        else if (IsArg("index"))
            bMade = pWnd->CreateTwoCellShowcase("個股 - 走勢圖與大盤", 1, 26, 1, 2);
        else if (IsArg("related"))
            bMade = pWnd->CreateTwoCellShowcase("個股 - 相關商品與新聞", 18, 9, 1, 2);
        else if (HasArgPrefix("pv"))
            bMade = pWnd->CreateTwoCellShowcase("個股 - 分價表與分價圖", 4, 5, 9, 20);
        else
            bMade = pWnd->CreateShowcase(IsArg("book") ? 7 : 3, IsArg("ind") ? 2 : 0);
        if (bMade && IsArg("benchmark"))
        {
            CTickPaneWnd* pPane = pWnd->GetTickPane();
            CTickModeData* pMode = pPane != NULL ? pPane->GetTickModeData() : NULL;
            if (pMode == NULL)
                return NULL;
            pMode->GetBenchmarkList().RemoveAll();
            pMode->GetBenchmarkList().Add(1, "TSE.TW");
            pMode->GetBenchmarkList().Add(0, "OTC.TW");
            pMode->SetShowBenchmark(1);
            pPane->PostMessage(WM_COMMAND, 7511, 0);
        }
        return bMade ? pWnd : NULL;
    }
    void Shown() override
    {
        const int nPage = ShowcaseSheetPage(m_lpCmdLine);
        CTickPaneWnd* pPane = m_pWindow->GetTickPane();
        if (nPage >= 0 && pPane != NULL)
            m_sheet.Show<CTickModeSheet>(m_pWindow, pPane->GetTickModeData(), nPage);
    }
    int ExitInstance() override
    {
        m_sheet.Close();
        SetSymbolInputResolver(NULL);
        return CScriptedShowcaseApp::ExitInstance();
    }
    CShowcaseSheet m_sheet;
    CShowcaseSymbolInput m_input;
    // "bench <file> [runs]" on the title, "pvbench <file> [runs]" on the price-volume page.
    const char* BenchArgs() const override
    {
        if (HasArgPrefix("pvbench "))
            return m_lpCmdLine + 8;
        return CScriptedShowcaseApp::BenchArgs();
    }
    void RunBench(const char* pszArgs) override
    {
        if (HasArgPrefix("pvbench "))
            RunPriceVolumeBench(pszArgs);
        else
            RunTitleBench(pszArgs);
    }
    // 1,000 quote notifications, each repainting the title line at once; per run in ms.
    void RunTitleBench(const char* pszArgs)
    {
        CBenchFile file;
        CTickPaneWnd* pPane = m_pWindow->GetTickPane();
        if (!file.Parse(pszArgs, 15) || pPane == NULL || pPane->GetStockKey() == NULL)
            return;
        const std::vector<BYTE> record = ScriptedEventPayload("2330.TW", {});
        const bool bPaint = getenv("BENCH_NOPAINT") == NULL;
        CBenchRuns runs("title notices", "ms per 1000", BENCH_MS, 1);
        runs.Runs(file.Runs(), 1000, 1, [&](int) {
            pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)record.data());
            if (bPaint)
                pPane->UpdateWindow();
        });
        file.Write({&runs});
    }
    // One new tick at a time, from the pane's notice to the end of the table's repaint; the
    // median of all ticks of all runs in ms.
    void RunPriceVolumeBench(const char* pszArgs)
    {
        CBenchFile file;
        CTickPaneWnd* pPane = m_pWindow->GetTickPane(0);
        CTickChildWnd* pTable = pPane != NULL ? pPane->GetSubWnd(3) : NULL;
        if (!file.Parse(pszArgs, 5) || pTable == NULL || pTable->m_hWnd == NULL || pPane->GetStockKey() == NULL)
            return;
        const std::vector<BYTE> record = ScriptedEventPayload("2330.TW", {1});
        CBenchRuns times("tick to the price-volume table's repaint", "ms per tick", BENCH_MS, 3);
        times.Counting("ticks");
        for (int nRun = 0; nRun < file.Runs(); ++nRun)
            for (int i = 0; i < 200; ++i)
            {
                static const INT32 prices[] = {595, 596, 597, 598, 594, 593, 600, 601};
                m_feed.Add("2330.TW", 1, 1, TradeTick(13 * 3600 + nRun * 600 + i, prices[i % 8], 1 + i % 9, '2'));
                times.Time([&] {
                    pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)record.data());
                    pTable->UpdateWindow();
                });
            }
        file.Write({&times});
    }
};

CTickShowcaseApp theApp;

} // namespace
