// A page of two cells showing the signal pane with three screening conditions: the quote view
// (the quote list of the hits over the condition tabs) above the list view (the marquee of hits
// scrolling past), from the stock library's scripted feed. Not run by ctest.
// With the arguments "bench <out file> [runs]" it times, for each of 200 new hits per run, the
// hit's record and a full repaint of the marquee, then the same for the quote list, and writes
// the median, p90, fastest and slowest (milliseconds) of each to the file, then ends.
#include <afxwin.h>
#include <ole2.h>

#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ShowcaseHost.h"
#include "SignalListStore.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "SignalTicks.h"
#include "ovSymbol.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

class CShowcaseApp : public CWinApp
{
public:
    CShowcaseApp() : CWinApp("ovksignalpane_showcase") {}

    BOOL InitInstance() override
    {
        StartShowcase();
        CSignalListStore::SetLoginQuery(LoggedIn);
        for (const HitSymbol& h : kHits)
            AddHitSymbol(m_feed, h.id, 1);
        for (const char* id : kConditions)
            m_feed.AddList(id, 24, 26, 45);
        ovStockSetFeed(&m_feed);
        StartData();
        SetQuoteDataMgr(&m_data);
        m_pWindow = new CShowcaseFrame;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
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
        if (m_lpCmdLine != NULL && strncmp(m_lpCmdLine, "bench ", 6) == 0)
        {
            RunBench(m_lpCmdLine + 6);
            m_pWindow->DestroyWindow();
        }
        return TRUE;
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
    void StartData()
    {
        if (!m_dataParent.CreateEx(0, AfxRegisterWndClass(0), "data", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !m_data.Create(&m_dataParent, 1001))
            return;
        m_data.Init();
        m_bDataStarted = TRUE;
        CSymbolTableMgr* pTable = m_data.GetSymbolTable();
        if (pTable == NULL)
            return;
        for (const HitSymbol& h : kHits)
        {
            char cell[16];
            snprintf(cell, sizeof(cell), "%-15s", h.id);
            pTable->AddSymbols(1, cell, 1);
            pTable->SetSymbolTitle(h.id, h.name);
            pTable->SetSymbolValue(h.id, OVSYM_FIELD_UPLIMIT, h.nRef + h.nRef / 10);
            pTable->SetSymbolValue(h.id, OVSYM_FIELD_DOWNLIMIT, h.nRef - h.nRef / 10);
        }
        CStringArray arrExch;
        arrExch.Add("1");
        pTable->SetAuthorizedExch(arrExch);
    }
    void RunBench(const char* pszArgs)
    {
        char szPath[MAX_PATH] = {0};
        int nRuns = 5;
        if (sscanf(pszArgs, "%259s %d", szPath, &nRuns) < 1 || nRuns < 1)
            return;
        CSignalPaneWnd* pPane = m_pWindow->GetSignalPane(0);
        CSignalPaneWnd* pListPane = m_pWindow->GetSignalPane(1);
        if (pPane == NULL || pListPane == NULL)
            return;
        CSignalListWnd& marquee = pListPane->GetMarquee();
        marquee.GetTicker().Stop();
        for (int i = 0; i < 5; ++i)
            marquee.SendMessage(CRowListWnd::kTickMessage);
        CSignalQuoteWnd& quotes = pPane->GetQuoteList();
        int n = 40;
        const std::vector<double> marqueeTimes = TimeHits(marquee, nRuns, n);
        const std::vector<double> quoteTimes = TimeHits(quotes, nRuns, n);
        if (FILE* pFile = fopen(szPath, "w"))
        {
            Report(pFile, "marquee", marqueeTimes);
            Report(pFile, "quote list", quoteTimes);
            fclose(pFile);
        }
    }
    // Each hit's record and a full repaint of the window; sorted times in milliseconds.
    std::vector<double> TimeHits(CWnd& wnd, int nRuns, int& n)
    {
        LARGE_INTEGER freq, t0, t1;
        ::QueryPerformanceFrequency(&freq);
        std::vector<double> times;
        for (int nRun = 0; nRun < nRuns; ++nRun)
            for (int i = 0; i < 200; ++i)
            {
                ::QueryPerformanceCounter(&t0);
                AddHit(n++);
                wnd.Invalidate(FALSE);
                wnd.UpdateWindow();
                ::QueryPerformanceCounter(&t1);
                times.push_back(1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
            }
        std::sort(times.begin(), times.end());
        return times;
    }
    static void Report(FILE* pFile, const char* pszWhat, const std::vector<double>& times)
    {
        fprintf(pFile, "median %.3f ms per hit and %s repaint (p90 %.3f, fastest %.3f, slowest %.3f, %d hits)\n",
                times[times.size() / 2], pszWhat, times[times.size() * 9 / 10], times.front(), times.back(),
                (int)times.size());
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
        CSignalListStore::SetLoginQuery(NULL);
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
