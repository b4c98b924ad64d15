// A page of one cell showing the symbol-detail pane in layout 4 (trend chart, quote summary and
// trade ticks under the title line) for 2330.TW, whose quote and trades come from the stock
// library's scripted feed. Not run by ctest.
// With the argument "book" the selectable slot shows the order book (sub-window 7) beside the
// quote detail instead of the trade ticks.
// With the arguments "bench <out file> [runs]" it times 1,000 quote notifications, each
// repainting the pane's title line through its back buffer, and writes the median, fastest and
// slowest run (milliseconds per 1,000) to the file, then ends; with BENCH_NOPAINT set in the
// environment the notifications are timed without the repaints.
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
    CTickPaneWnd* GetTickPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<CTickPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

// 2330.TW: reference 590, limits 649 / 531, three trades.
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
    h.nLotSize = 1000;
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
        // The program's configuration offers the order book among the symbol's tabs.
        if (bBook)
        {
            GetAppFolders().SetMainConfigName("OVKTALOR.XML");
            GetAppConfig().Load();
        }
        if (!m_pWindow->CreateShowcase(bBook ? 7 : 3))
            return FALSE;
        m_pMainWnd = m_pWindow;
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
    int ExitInstance() override
    {
        delete m_pWindow;
        m_pWindow = NULL;
        SetQuoteDataMgr(NULL);
        ovStockSetFeed(NULL);
        EndShowcase();
        return CWinApp::ExitInstance();
    }

private:
    CShowcaseFrame* m_pWindow = NULL;
    CScriptedStockFeed m_feed;
    CQuoteDataMgr m_data;
};

CShowcaseApp theApp;

} // namespace
