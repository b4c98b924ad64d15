// A page of one cell showing the bid/ask pane for TSE.TW: the chart of cumulative lots above and
// the statistics table below, over a 09:00-13:30 session of order statistics from the stock
// library's scripted feed. Not run by ctest.
// With the arguments "bench <out file> [runs]" it times, for the 271 entries of the session plus
// the final one, the series recompute and a full paint of the chart and of the table into a
// memory DC, and writes the medians (milliseconds) to the file, then ends.
#include <afxwin.h>
#include <ole2.h>

#include "BidAskChart.h"
#include "BidAskFixture.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "BidAskQuoteTable.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ShowcaseHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("委買賣分析 - 累計張數與統計表", 900, 640))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_rect = CRect(1, 1, page.m_cx - 1, page.m_cy - 1);
        pPane->m_nMode = 7;
        if (CBidAskModeData* pMode = dynamic_cast<CBidAskModeData*>(pPane->GetModeData(7)))
        {
            pMode->SetID("TSE.TW");
            pMode->SetType(5);
            pMode->SetSizes(55, 45);
        }
        page.AddPane(-1, pPane);
        page.m_nActive = 0;
        return ShowPage();
    }
    CBidAskPaneWnd* GetPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<CBidAskPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

class CShowcaseApp : public CWinApp
{
public:
    CShowcaseApp() : CWinApp("ovkbidask_showcase") {}
    BOOL InitInstance() override
    {
        StartShowcase();
        AddBidAskSymbol(m_feed, "TSE.TW", 272);
        ovStockSetFeed(&m_feed);
        SetQuoteDataMgr(&m_data);
        m_pWindow = new CShowcaseFrame;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "bench ", 6) == 0)
        {
            RunBench(m_lpCmdLine + 6);
            m_pWindow->DestroyWindow();
        }
        return TRUE;
    }
    int ExitInstance() override
    {
        ovStockSetFeed(NULL);
        EndShowcase();
        return CWinApp::ExitInstance();
    }

    void RunBench(const char* pszArgs)
    {
        char szPath[MAX_PATH] = {0};
        int nRuns = 21;
        if (sscanf(pszArgs, "%259s %d", szPath, &nRuns) < 1 || nRuns < 1)
            return;
        CBidAskPaneWnd* pPane = m_pWindow->GetPane();
        if (pPane == NULL)
            return;
        CBidAskChart* pChart = pPane->GetSplitWnd().GetChart();
        CBidAskQuoteTable* pTable = pPane->GetSplitWnd().GetTable();
        if (pChart == NULL || pTable == NULL)
            return;
        CRect rcChart, rcTable;
        pChart->GetClientRect(&rcChart);
        pTable->GetClientRect(&rcTable);
        CClientDC screen(NULL);
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, std::max(rcChart.Width(), rcTable.Width()),
                                   std::max(rcChart.Height(), rcTable.Height()));
        CBitmap* pOld = mem.SelectObject(&bmp);
        LARGE_INTEGER freq, t0, t1, t2, t3;
        ::QueryPerformanceFrequency(&freq);
        auto ms = [&](const LARGE_INTEGER& a, const LARGE_INTEGER& b) {
            return 1000.0 * (double)(b.QuadPart - a.QuadPart) / (double)freq.QuadPart;
        };
        std::vector<double> recompute, chart, table, total;
        for (int nRun = 0; nRun < nRuns; ++nRun)
        {
            ::QueryPerformanceCounter(&t0);
            pChart->Recalc();
            ::QueryPerformanceCounter(&t1);
            pChart->Paint(&mem, rcChart, FALSE);
            ::GdiFlush();
            ::QueryPerformanceCounter(&t2);
            pTable->FollowNewest();
            pTable->Paint(&mem, rcTable);
            ::GdiFlush();
            ::QueryPerformanceCounter(&t3);
            recompute.push_back(ms(t0, t1));
            chart.push_back(ms(t1, t2));
            table.push_back(ms(t2, t3));
            total.push_back(ms(t0, t3));
        }
        mem.SelectObject(pOld);
        if (FILE* pFile = fopen(szPath, "w"))
        {
            fprintf(pFile,
                    "entries %d, chart %dx%d, table %dx%d, %d runs: median recompute %.3f ms, chart paint %.3f ms, "
                    "table (re-layout and paint) %.3f ms, all %.3f ms\n",
                    pChart->GetSeries().GetCount(), rcChart.Width(), rcChart.Height(), rcTable.Width(),
                    rcTable.Height(), nRuns, Median(recompute), Median(chart), Median(table), Median(total));
            fclose(pFile);
        }
    }

private:
    CShowcaseFrame* m_pWindow = NULL;
    CScriptedStockFeed m_feed;
    CQuoteDataMgr m_data;
};

CShowcaseApp theApp;

} // namespace
