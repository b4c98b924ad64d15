// A page of three market breadth panes (the Taiwan index with its volume, the up/down ratios and
// the Shanghai index with its leading indicator), their day data and breadth snapshots from the
// stock library's scripted feed. Not run by ctest.
// With the arguments "bench <out file> [runs]" it times 1,000 live updates of the first pane (a
// new breadth snapshot, each repainted at once through the pane's off-screen bitmap) and writes
// the median, fastest and slowest run (milliseconds per 1,000) to the file, then ends.
#include <afxwin.h>

#include "AdvModeSheet.h"
#include "PaneSheetShowcase.h"
#include "AdvModeData.h"
#include "AdvPaneData.h"
#include "AdvPaneWnd.h"
#include "BenchRuns.h"
#include "BreadthTicks.h"
#include "HeaderRecords.h"
#include "MarketCells.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"
#include "ovStock.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace {


const INT32 k0900 = 9 * 3600;

void AddQuote(CScriptedStockFeed& feed, const char* pszID, int nType, INT32 nPreClose)
{
    AddBreadthQuote(feed, pszID, nType, nPreClose, BreadthTradingDate(0), 1);
}

// The breadth snapshot at a time of the live session (second k after 10:30).
void PutSnapshot(CScriptedStockFeed& feed, int k)
{
    const INT32 t = 10 * 3600 + 30 * 60 + 10 * k;
    const double w = std::sin(k * 0.21);
    auto put = [&](int nSeries, int nType, const auto& rec) { PutBreadthRecord(feed, ADV_BREADTH_SYMBOL, nSeries, nType, rec); };
    put(11, 2, BreadthPriceTick{t, 1712000 + (INT32)(w * 1500) + k * 20, 8000 + (k * 37) % 5000, 0});
    put(14, 15, BreadthFiveTick{t, 52000 + (INT32)(w * 3000), 90000, 48000 - (INT32)(w * 2000), 80000});
    put(17, 17, BreadthCountTick{t, (INT16)(420 + w * 40), 80, (INT16)(380 - w * 30)});
    put(18, 18, BreadthVolumeTick{t, 2600000 + (INT32)(w * 300000), 10000, 2100000 - (INT32)(w * 200000)});
}

void FillAdvFeed(CScriptedStockFeed& feed)
{
    AddQuote(feed, "TSE.TW", 2, 1705000);
    AddQuote(feed, ADV_BREADTH_SYMBOL, 2, 0);
    AddQuote(feed, "000001.SH", 15, 310000);
    // The Taiwan index's morning, a tick a minute to 10:30.
    INT32 nTotal = 0;
    for (int i = 0; i <= 90; ++i) {
        const INT32 t = k0900 + 60 * i;
        const double w = std::sin(i * 0.11) + 0.4 * std::sin(i * 0.47);
        const INT32 nVolume = 20000 + (i * 7919) % 30000;
        nTotal += nVolume;
        feed.Add("TSE.TW", 1, 2, BreadthPriceTick{t, 1705000 + (INT32)(w * 6000) + i * 60, nVolume, nTotal});
        feed.Add("TSE.TW", 8, 15, BreadthFiveTick{t, 50000 + (INT32)(w * 4000), 90000, 47000 - (INT32)(w * 3000), 85000});
        feed.Add("TSE.TW", 6, 17, BreadthCountTick{t, (INT16)(400 + w * 60), 90, (INT16)(390 - w * 50)});
        feed.Add("TSE.TW", 7, 18, BreadthVolumeTick{t, 2500000 + (INT32)(w * 400000), 9000, 2200000 - (INT32)(w * 300000)});
    }
    // Shanghai: the index and its leading indicator, a trade a minute to 11:30 and 13:00 to 14:00.
    for (int i = 0; i < 180; ++i) {
        const INT32 t = i < 120 ? 9 * 3600 + 30 * 60 + 60 * i : 13 * 3600 + 60 * (i - 120);
        const double w = std::sin(i * 0.05);
        feed.Add("000001.SH", 1, 1, TradeTick(t, 310000 + (INT32)(w * 5200) + i * 12, 300 + (i * 53) % 400, ' '));
        feed.Add("000001.SH", 11, 1, TradeTick(t, 310000 + (INT32)(w * 6400) + i * 20, 0, ' '));
    }
    PutSnapshot(feed, 0);
}

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("領先指標 - 台股大盤指數、上漲下跌比、上証指數領先指標", 1200, 520))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int views[] = {1, 6, 11};
        const int w = (page.m_cx - 2) / 3;
        for (int i = 0; i < 3; ++i)
            AddAdvCell(page, CRect(1 + i * w, 1, i == 2 ? page.m_cx - 1 : (i + 1) * w - 1, page.m_cy - 1), views[i]);
        page.m_nActive = 0;
        return ShowPage();
    }
    CAdvPaneWnd* GetPane(int nCell)
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(nCell);
        return pFrame != NULL ? dynamic_cast<CAdvPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

class CAdvShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CAdvShowcaseApp() : CScriptedShowcaseApp("ovkadvpane_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override { FillAdvFeed(feed); }
    // Half an hour of live snapshots for the two Taiwan panes.
    void Shown() override
    {
        for (int k = 1; k <= 28; ++k)
            Deliver(k, m_pWindow->GetPane(0), m_pWindow->GetPane(1));
        // "sheet": the settings sheet over the first pane.
        CAdvPaneWnd* pPane = m_pWindow->GetPane(0);
        if (ShowcaseSheetPage(m_lpCmdLine) >= 0 && pPane != NULL)
            m_sheet.Show<CAdvModeSheet>(m_pWindow, pPane->GetAdvModeData(), 0);
    }
    int ExitInstance() override
    {
        m_sheet.Close();
        return CScriptedShowcaseApp::ExitInstance();
    }
    CShowcaseSheet m_sheet;
    void Deliver(int k, CAdvPaneWnd* pA, CAdvPaneWnd* pB)
    {
        PutSnapshot(m_feed, k);
        std::vector<BYTE> a = ScriptedEventPayload(ADV_BREADTH_SYMBOL, {11});
        std::vector<BYTE> b = ScriptedEventPayload(ADV_BREADTH_SYMBOL, {17, 18});
        if (pA != NULL)
            pA->SendMessage(KN_NOTIFY_MESSAGE, 4, reinterpret_cast<LPARAM>(a.data()));
        if (pB != NULL)
            pB->SendMessage(KN_NOTIFY_MESSAGE, 4, reinterpret_cast<LPARAM>(b.data()));
    }
    // 1,000 live updates of the index pane, each repainted at once; per run in ms.
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        CAdvPaneWnd* pPane = m_pWindow->GetPane(0);
        if (!file.Parse(pszArgs, 15) || pPane == NULL)
            return;
        CBenchRuns runs("live updates", "ms per 1000", BENCH_MS, 1);
        // the pane repaints at once (Repaint: invalidate and update)
        runs.Runs(file.Runs(), 1000, 1, [&](int i) { Deliver(100 + i, pPane, NULL); });
        file.Write({&runs}, CBenchRuns::Format("%d live points", pPane->GetLiveCount()).c_str());
    }
};

CAdvShowcaseApp theApp;

} // namespace
