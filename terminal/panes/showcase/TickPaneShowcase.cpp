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
#include <afxwin.h>
#include <ole2.h>

#include "AppConfig.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "HeaderRecords.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseHost.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "ovSymbol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase(int nSubchart = 3)
    {
        if (!CreateHost("個股 - 走勢圖、報價彙總與成交明細", 900, 620))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = CRect(1, 1, page.m_cx - 1, page.m_cy - 1);
        pPane->m_nMode = 1;
        CTickModeData* pMode = dynamic_cast<CTickModeData*>(pPane->GetModeData(1));
        if (pMode != NULL)
        {
            pMode->SetLayout(4);
            pMode->SetSubchart(nSubchart);
            pMode->SetShowTitle(1);
            pMode->SetShowTab(1);
            pMode->SetShowSymbolID(1);
            pMode->SetActiveSymbol("2330.TW", TRUE, TRUE);
        }
        page.AddPane(-1, pPane);
        page.m_nActive = 0;
        return ShowPage();
    }
    // Two cells side by side, each one sub-window of 2330.TW: the price-volume table and chart.
    BOOL CreatePriceVolumeShowcase()
    {
        if (!CreateHost("個股 - 分價表與分價圖", 900, 460))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int nHalf = page.m_cx * 9 / 20;
        AddPriceVolumeCell(page, CRect(1, 1, nHalf, page.m_cy - 1), 4);
        AddPriceVolumeCell(page, CRect(nHalf, 1, page.m_cx - 1, page.m_cy - 1), 5);
        page.m_nActive = 0;
        return ShowPage();
    }
    // Two cells side by side: the support and resistance list and the buying power chart.
    BOOL CreateSupportShowcase()
    {
        if (!CreateHost("個股 - 支撐壓力與買賣力", 900, 460))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int nSplit = page.m_cx * 2 / 5;
        AddPriceVolumeCell(page, CRect(1, 1, nSplit, page.m_cy - 1), 6);
        AddPriceVolumeCell(page, CRect(nSplit, 1, page.m_cx - 1, page.m_cy - 1), 12);
        page.m_nActive = 0;
        return ShowPage();
    }
    static void AddPriceVolumeCell(CPageRecord& page, const CRect& rc, int nSubWnd)
    {
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = rc;
        pPane->m_nMode = 1;
        CTickModeData* pMode = dynamic_cast<CTickModeData*>(pPane->GetModeData(1));
        if (pMode != NULL)
        {
            pMode->SetLayout(1);
            pMode->SetSubchart(nSubWnd);
            pMode->SetShowTitle(1);
            pMode->SetShowTab(1);
            pMode->SetShowSymbolID(1);
            pMode->SetActiveSymbol("2330.TW", TRUE, TRUE);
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
void FillFeed(CScriptedStockFeed& feed)
{
    CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
    s.nSymbolType = 1;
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

class CShowcaseApp : public CWinApp
{
public:
    CShowcaseApp() : CWinApp("ovktickpane_showcase") {}

    BOOL InitInstance() override
    {
        StartShowcase();
        FillFeed(m_feed);
        ovStockSetFeed(&m_feed);
        SetQuoteDataMgr(&m_data);
        m_pWindow = new CShowcaseFrame;
        const BOOL bBook = m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "book") == 0;
        const BOOL bPriceVolume = m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "pv", 2) == 0;
        const BOOL bSupport = m_lpCmdLine != NULL && strcmp(m_lpCmdLine, "rsba") == 0;
        if (bSupport)
            FillSupportLevels(m_feed);
        // The program's configuration offers the order book and the price-volume windows among the
        // symbol's tabs.
        if (bBook || bPriceVolume || bSupport)
        {
            GetAppFolders().SetMainConfigName("OVKTALOR.XML");
            GetAppConfig().Load();
        }
        if (bPriceVolume || bSupport)
            AuthoriseSymbol();
        if (bSupport)
        {
            if (!m_pWindow->CreateSupportShowcase())
                return FALSE;
            m_pMainWnd = m_pWindow;
            return TRUE;
        }
        if (!(bPriceVolume ? m_pWindow->CreatePriceVolumeShowcase() : m_pWindow->CreateShowcase(bBook ? 7 : 3)))
            return FALSE;
        m_pMainWnd = m_pWindow;
        if (bPriceVolume && strncmp(m_lpCmdLine, "pvbench ", 8) == 0)
        {
            RunPriceVolumeBench(m_lpCmdLine + 8);
            m_pWindow->DestroyWindow();
            return TRUE;
        }
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "bench ", 6) == 0)
        {
            RunBench(m_lpCmdLine + 6);
            m_pWindow->DestroyWindow();
        }
        return TRUE;
    }
    // 1,000 quote notifications, each repainting the title line at once; per run in ms.
    void RunBench(const char* pszArgs)
    {
        char szPath[MAX_PATH] = {0};
        int nRuns = 15;
        if (sscanf(pszArgs, "%259s %d", szPath, &nRuns) < 1 || nRuns < 1)
            return;
        CTickPaneWnd* pPane = m_pWindow->GetTickPane();
        if (pPane == NULL || pPane->GetStockKey() == NULL)
            return;
        struct
        {
            char szID[16];
            INT32 nCount;
            INT16 tickIDs[16];
        } record = {};
        strncpy(record.szID, "2330.TW", sizeof(record.szID));
        LARGE_INTEGER freq, t0, t1;
        ::QueryPerformanceFrequency(&freq);
        std::vector<double> runs;
        for (int nRun = 0; nRun < nRuns; ++nRun)
        {
            ::QueryPerformanceCounter(&t0);
            for (int i = 0; i < 1000; ++i)
            {
                pPane->SendMessage(QDM_KN_NOTIFY, 4, (LPARAM)&record);
                if (getenv("BENCH_NOPAINT") == NULL)
                    pPane->UpdateWindow();
            }
            ::QueryPerformanceCounter(&t1);
            runs.push_back(1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
        }
        std::sort(runs.begin(), runs.end());
        if (FILE* pFile = fopen(szPath, "w"))
        {
            fprintf(pFile, "median %.1f ms per 1000 (fastest %.1f, slowest %.1f, %d runs)\n", runs[runs.size() / 2],
                    runs.front(), runs.back(), nRuns);
            fclose(pFile);
        }
    }
    // The symbol's exchange entitled, so that volumes show (a symbol table of 2330.TW, exchange 1).
    void AuthoriseSymbol()
    {
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !m_data.Create(&m_dataParent, 1001))
            return;
        m_data.Init();
        m_bDataStarted = TRUE;
        CSymbolTableMgr* pTable = m_data.GetSymbolTable();
        if (pTable == NULL)
            return;
        pTable->AddSymbols(1, "2330.TW        ", 1);
        CStringArray arrExch;
        arrExch.Add("1");
        pTable->SetAuthorizedExch(arrExch);
    }
    // One new tick at a time, from the pane's notice to the end of the table's repaint; the
    // median of all ticks of all runs in ms.
    void RunPriceVolumeBench(const char* pszArgs)
    {
        char szPath[MAX_PATH] = {0};
        int nRuns = 5;
        if (sscanf(pszArgs, "%259s %d", szPath, &nRuns) < 1 || nRuns < 1)
            return;
        CTickPaneWnd* pPane = m_pWindow->GetTickPane(0);
        CTickChildWnd* pTable = pPane != NULL ? pPane->GetSubWnd(3) : NULL;
        if (pTable == NULL || pTable->m_hWnd == NULL || pPane->GetStockKey() == NULL)
            return;
        struct
        {
            char szID[16];
            INT32 nCount;
            INT16 tickIDs[16];
        } record = {};
        strncpy(record.szID, "2330.TW", sizeof(record.szID));
        record.nCount = 1;
        record.tickIDs[0] = 1;
        LARGE_INTEGER freq, t0, t1;
        ::QueryPerformanceFrequency(&freq);
        std::vector<double> times;
        for (int nRun = 0; nRun < nRuns; ++nRun)
            for (int i = 0; i < 200; ++i)
            {
                static const INT32 prices[] = {595, 596, 597, 598, 594, 593, 600, 601};
                m_feed.Add("2330.TW", 1, 1, TradeTick(13 * 3600 + nRun * 600 + i, prices[i % 8], 1 + i % 9, '2'));
                ::QueryPerformanceCounter(&t0);
                pPane->SendMessage(QDM_KN_NOTIFY, 5, (LPARAM)&record);
                pTable->UpdateWindow();
                ::QueryPerformanceCounter(&t1);
                times.push_back(1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
            }
        std::sort(times.begin(), times.end());
        if (FILE* pFile = fopen(szPath, "w"))
        {
            fprintf(pFile, "median %.3f ms per tick (p90 %.3f, fastest %.3f, slowest %.3f, %d ticks)\n",
                    times[times.size() / 2], times[times.size() * 9 / 10], times.front(), times.back(),
                    (int)times.size());
            fclose(pFile);
        }
    }
    int ExitInstance() override
    {
        delete m_pWindow;
        m_pWindow = NULL;
        SetQuoteDataMgr(NULL);
        if (m_bDataStarted)
        {
            m_data.Fini();
            m_data.DestroyWindow();
            m_dataParent.DestroyWindow();
        }
        ovStockSetFeed(NULL);
        EndShowcase();
        return CWinApp::ExitInstance();
    }

private:
    CShowcaseFrame* m_pWindow = NULL;
    CScriptedStockFeed m_feed;
    CQuoteDataMgr m_data;
    CWnd m_dataParent;
    BOOL m_bDataStarted = FALSE;
};

CShowcaseApp theApp;

} // namespace
