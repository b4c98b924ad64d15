// A page of two cells showing the signal pane with three screening conditions: the quote view
// (the quote list of the hits over the condition tabs) above the list view (the marquee of hits
// scrolling past), from the stock library's scripted feed. Not run by ctest.
// With the arguments "bench <out file> [runs]" it times, for each of 200 new hits per run, the
// hit's record and a full repaint of the marquee, then the same for the quote list, and writes
// the median, p90, fastest and slowest (milliseconds) of each to the file, then ends.
#include <afxwin.h>

#include "BenchRuns.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"
#include "SignalListStore.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "SignalTicks.h"

#include <cstdio>

namespace {

const char* const kConditions[3] = {"AL000001.TW", "AL000002.TW", "AL000003.TW"};
const char* const kConditionNames[3] = {"低本益比", "突破季線", "量增價漲"};
struct HitSymbol
{
    const char* id;
    const char* name;
    INT32 nRef;
};
const HitSymbol kHits[] = {{"2330.TW", "台積電", 58000}, {"2317.TW", "鴻海", 10450}, {"2454.TW", "聯發科", 91200},
                           {"2412.TW", "中華電", 12250}, {"1301.TW", "台塑", 7830},  {"2882.TW", "國泰金", 4565}};
const INT32 k0900 = 9 * 3600;

int Wobble(int i)
{
    return (i * 7919 + (i * i) % 613) % 1000;
}

class CShowcaseFrame : public CShowcaseHost
{
public:
    // Two cells: the quote view above (tabs, quote list) and the scrolling list of signals below.
    BOOL CreateShowcase()
    {
        if (!CreateHost("即時選股 - 訊息列表、條件與跑馬燈", 760, 440))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        const int nSplit = page.m_cy - 40;
        for (int nCell = 0; nCell < 2; ++nCell)
        {
            CPaneRecord* pPane = new CPaneRecord;
            pPane->m_rect = nCell == 0 ? CRect(1, 1, page.m_cx - 1, nSplit) : CRect(1, nSplit + 2, page.m_cx - 1, page.m_cy - 1);
            pPane->m_nMode = 8;
            if (CSignalModeData* pMode = dynamic_cast<CSignalModeData*>(pPane->GetModeData(8)))
            {
                CStringArray ids;
                for (const char* id : kConditions)
                    ids.Add(id);
                pMode->SetAlertIDs(ids);
                pMode->SetType(nCell == 0 ? 1 : 2);
            }
            page.AddPane(-1, pPane);
        }
        page.m_nActive = 0;
        return ShowPage();
    }
    // Cell 0 the quote view, cell 1 the list view.
    CSignalPaneWnd* GetSignalPane(int nCell = 0)
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(nCell);
        return pFrame != NULL ? dynamic_cast<CSignalPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

int LoggedIn()
{
    return 1;
}

class CSignalShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CSignalShowcaseApp() : CScriptedShowcaseApp("ovksignalpane_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override
    {
        CSignalListStore::SetLoginQuery(LoggedIn);
        for (const HitSymbol& h : kHits)
            AddHitSymbol(feed, h.id, 1);
        for (const char* id : kConditions)
            feed.AddList(id, 24, 26, 45);
    }
    BOOL PrepareData() override
    {
        CSymbolTableMgr* pTable = StartData({"1"});
        if (pTable == NULL)
            return TRUE;
        for (const HitSymbol& h : kHits)
        {
            char cell[16];
            snprintf(cell, sizeof(cell), "%-15s", h.id);
            pTable->AddSymbols(1, cell, 1);
            pTable->SetSymbolTitle(h.id, h.name);
            pTable->SetSymbolValue(h.id, OVSYM_FIELD_UPLIMIT, h.nRef + h.nRef / 10);
            pTable->SetSymbolValue(h.id, OVSYM_FIELD_DOWNLIMIT, h.nRef - h.nRef / 10);
        }
        return TRUE;
    }
    void Shown() override
    {
        for (int nCell = 0; nCell < 2; ++nCell)
        {
            CSignalPaneWnd* pPane = m_pWindow->GetSignalPane(nCell);
            if (pPane == NULL)
                continue;
            CStockList* pList = MakeConditionList(
                {{kConditions[0], kConditionNames[0]}, {kConditions[1], kConditionNames[1]},
                 {kConditions[2], kConditionNames[2]}});
            pPane->SetConditionList(pList);
            pList->Release();
            pPane->SetConditionColorFlag(kConditions[0], 0);
            pPane->SetConditionColorFlag(kConditions[1], 1);
        }
        for (int i = 0; i < 40; ++i)
            AddHit(i);
    }
    // Hit i of one of the conditions, to both panes.
    void AddHit(int i)
    {
        const int c = i % 3;
        const HitSymbol& h = kHits[(i * 5) % 6];
        const int w = Wobble(i);
        const INT32 price = h.nRef + (w % 7 - 3) * (h.nRef / 200) + (i % 4 == 0 ? h.nRef / 10 : 0);
        m_feed.Add(kConditions[c], 24, 26, MakeSignalTick(k0900 + 600 + i * 37, h.id, price, h.nRef));
        for (int nCell = 0; nCell < 2; ++nCell)
            if (CSignalPaneWnd* pPane = m_pWindow->GetSignalPane(nCell))
                pPane->OnConditionTick(c, m_feed.symbols[kConditions[c]].lists[24].Count() - 1, 24);
    }
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        CSignalPaneWnd* pPane = m_pWindow->GetSignalPane(0);
        CSignalPaneWnd* pListPane = m_pWindow->GetSignalPane(1);
        if (!file.Parse(pszArgs, 5) || pPane == NULL || pListPane == NULL)
            return;
        CSignalListWnd& marquee = pListPane->GetMarquee();
        marquee.GetTicker().Stop();
        for (int i = 0; i < 5; ++i)
            marquee.SendMessage(CRowListWnd::kTickMessage);
        int n = 40;
        CBenchRuns marqueeTimes("hit and marquee repaint", "ms per hit", BENCH_MS, 3);
        CBenchRuns quoteTimes("hit and quote list repaint", "ms per hit", BENCH_MS, 3);
        TimeHits(marqueeTimes, marquee, file.Runs(), n);
        TimeHits(quoteTimes, pPane->GetQuoteList(), file.Runs(), n);
        file.Write({&marqueeTimes, &quoteTimes});
    }
    // Each hit's record and a full repaint of the window.
    void TimeHits(CBenchRuns& times, CWnd& wnd, int nRuns, int& n)
    {
        times.Counting("hits").Each(nRuns * 200, [&](int) {
            AddHit(n++);
            wnd.Invalidate(FALSE);
            wnd.UpdateWindow();
        });
    }
    void Finish() override
    {
        CScriptedShowcaseApp::Finish();
        CSignalListStore::SetLoginQuery(NULL);
    }
};

CSignalShowcaseApp theApp;

} // namespace
