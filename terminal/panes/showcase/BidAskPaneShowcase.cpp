// A page of one cell showing the bid/ask pane for TSE.TW: the chart of cumulative lots above and
// the statistics table below, over a 09:00-13:30 session of order statistics from the stock
// library's scripted feed. Not run by ctest.
// With the arguments "bench <out file> [runs]" it times, for the 271 entries of the session plus
// the final one, the series recompute and a full paint of the chart and of the table into a
// memory DC, and writes the medians (milliseconds) to the file, then ends.
#include <afxwin.h>

#include "BidAskChart.h"
#include "BidAskFixture.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "BidAskQuoteTable.h"
#include "BenchRuns.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"

#include <algorithm>
#include <string>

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

class CBidAskShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CBidAskShowcaseApp() : CScriptedShowcaseApp("ovkbidask_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override { AddBidAskSymbol(feed, "TSE.TW", 272); }
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        CBidAskPaneWnd* pPane = m_pWindow->GetPane();
        if (!file.Parse(pszArgs, 21) || pPane == NULL)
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
        CBenchRuns recompute("recompute", "ms", BENCH_MS, 3);
        CBenchRuns chart("chart paint", "ms", BENCH_MS, 3);
        CBenchRuns table("table (re-layout and paint)", "ms", BENCH_MS, 3);
        CBenchRuns total("all", "ms", BENCH_MS, 3);
        chart.FlushGdi();
        table.FlushGdi();
        for (int nRun = 0; nRun < file.Runs(); ++nRun)
        {
            const double t0 = BenchSeconds();
            recompute.Time([&] { pChart->Recalc(); });
            chart.Time([&] { pChart->Paint(&mem, rcChart, FALSE); });
            table.Time([&] {
                pTable->FollowNewest();
                pTable->Paint(&mem, rcTable);
            });
            total.Add((BenchSeconds() - t0) * BENCH_MS);
        }
        mem.SelectObject(pOld);
        const std::string strNote =
            CBenchRuns::Format("entries %d, chart %dx%d, table %dx%d", pChart->GetSeries().GetCount(), rcChart.Width(),
                               rcChart.Height(), rcTable.Width(), rcTable.Height());
        file.Write({&recompute, &chart, &table, &total}, strNote.c_str());
    }
};

CBidAskShowcaseApp theApp;

} // namespace
