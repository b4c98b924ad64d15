// A page of one cell showing the indicator-bar pane with twelve lights of the listed and OTC
// markets over a morning of index ticks (order statistics, inside/outside counts and amounts,
// rises and falls, five best levels, trades) from the stock library's scripted feed. Not run by
// ctest.
// With the arguments "bench <out file> [runs]" it times, for each of 200 new order-statistics
// ticks per run, the tick's notice and a full repaint of the pane through its back buffer, and
// writes the median, p90, fastest and slowest tick (milliseconds) to the file, then ends.
#include <afxwin.h>

#include "BarModeSheet.h"
#include "PaneSheetShowcase.h"
#include "BarModeData.h"
#include "BarPaneWnd.h"
#include "BenchRuns.h"
#include "MarketCells.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedShowcaseApp.h"
#include "ShowcaseHost.h"

#include <vector>

namespace {

#pragma pack(push, 1)
struct IndexTradeTick // type 2: time, price, volume, total volume
{
    INT32 nTime, nPrice, nVolume, nTotal;
};
struct OrderStatTick // type 3: time, bid lots, bid orders, ask lots, ask orders, 97, 98
{
    INT32 nTime, nBidLots, nBidOrders, nAskLots, nAskOrders, n97, n98;
};
struct InOutTick // type 4: time, stocks at the bid, at the ask
{
    INT32 nTime;
    INT16 nIn, nOut;
};
struct InOutSizeTick // type 14: time, inside amount, outside amount
{
    INT32 nTime, nIn, nOut;
};
struct UpDownTick // type 5: time, up-limit, up, unchanged, down, down-limit stocks
{
    INT32 nTime;
    INT16 nUpLimit, nUp, nEqual, nDown, nDownLimit;
};
struct UpDownValueTick // type 6: time, up-limit, up, unchanged, down, down-limit amounts
{
    INT32 nTime, nUpLimit, nUp, nEqual, nDown, nDownLimit;
};
struct FiveTick // type 15: time, bid lots, bid amount, ask lots, ask amount of the five levels
{
    INT32 nTime, nBidLots, nBidValue, nAskLots, nAskValue;
};
#pragma pack(pop)

const INT32 k0900 = 9 * 3600;

// A deterministic wobble in [0, 1000).
int Wobble(int i, int nSeed)
{
    return (i * 7919 + nSeed * 104729 + (i * i) % 613) % 1000;
}

// One minute of an index: a record on each of its tick series.
void AppendMinute(CScriptedStockFeed& feed, const char* pszID, int i, int nScale, INT32& price, INT32& total,
                  INT32& bidLots, INT32& bidOrders, INT32& askLots, INT32& askOrders)
{
    const INT32 t = k0900 + i * 60;
    const int w = Wobble(i, nScale);
    price += (w % 9) - 4 + (i % 11 == 0 ? 3 : 0);
    const INT32 vol = (200 + w) / nScale + 1;
    total += vol;
    feed.Add(pszID, 1, 2, IndexTradeTick{t, price, vol, total});
    bidLots += (900 + w) / nScale, bidOrders += (40 + w % 30) / nScale + 1;
    askLots += (1100 + (w * 3) % 700) / nScale, askOrders += (45 + w % 25) / nScale + 1;
    feed.Add(pszID, 2, 3, OrderStatTick{t, bidLots, bidOrders, askLots, askOrders, 0, 0});
    const int up = 300 + (w % 160) - 40, down = 420 - (w % 130);
    feed.Add(pszID, 4, 4, InOutTick{t, (INT16)(down / nScale), (INT16)(up / nScale)});
    feed.Add(pszID, 5, 14, InOutSizeTick{t, 180000 * (i + 1) / nScale + w * 50, 160000 * (i + 1) / nScale + w * 70});
    feed.Add(pszID, 6, 5,
             UpDownTick{t, (INT16)(12 / nScale + w % 5), (INT16)(up / nScale + 12), (INT16)(140 / nScale + w % 20),
                        (INT16)(down / nScale + 9), (INT16)(7 / nScale + w % 4)});
    feed.Add(pszID, 7, 6,
             UpDownValueTick{t, (i + 1) * (900 + w) / nScale, (i + 1) * (7000 + w * 3) / nScale,
                             (i + 1) * 1500 / nScale, (i + 1) * (6400 + w * 2) / nScale, (i + 1) * (400 + w / 2) / nScale});
    for (int nList : {8, 19, 20})
        feed.Add(pszID, nList, 15,
                 FiveTick{t, (5200 + w * nList) / nScale, (160000 + w * 90) / nScale, (6100 - w * 2) / nScale,
                          (175000 - w * 60) / nScale});
}

// One index's morning, one record a minute from 09:00 for nMinutes minutes.
void FillIndex(CScriptedStockFeed& feed, const char* pszID, int nMinutes, int nScale)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nSymbolType = 2;
    INT32 price = 1700000 / nScale, total = 0;
    INT32 bidLots = 0, bidOrders = 0, askLots = 0, askOrders = 0;
    for (int i = 0; i <= nMinutes; ++i)
        AppendMinute(feed, pszID, i, nScale, price, total, bidLots, bidOrders, askLots, askOrders);
}

class CShowcaseFrame : public CShowcaseHost
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateHost("市場指示燈 - 上市與上櫃", 760, 560))
            return FALSE;
        CPageRecord& page = m_view.m_page;
        AddBarCell(page, CRect(1, 1, page.m_cx - 1, page.m_cy - 1), {1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13, 103, 111});
        page.m_nActive = 0;
        return ShowPage();
    }
    CBarPaneWnd* GetBarPane()
    {
        CPaneFrame* pFrame = m_view.GetCellFrame(0);
        return pFrame != NULL ? dynamic_cast<CBarPaneWnd*>(pFrame->GetPane()) : NULL;
    }
};

class CBarShowcaseApp : public CScriptedShowcaseApp<CShowcaseFrame>
{
public:
    CBarShowcaseApp() : CScriptedShowcaseApp("ovkbarpane_showcase") {}

protected:
    void FillFeed(CScriptedStockFeed& feed) override
    {
        FillIndex(feed, "TSE.TW", 90, 1);
        FillIndex(feed, "OTC.TW", 90, 3);
    }
    // The listed market's exchange (1) entitled, the OTC market's (2) not: its captions show
    // in the no-rights colour.
    BOOL PrepareData() override
    {
        if (CSymbolTableMgr* pTable = StartData({"1"}))
        {
            pTable->AddSymbols(1, "TSE.TW         ", 1);
            pTable->AddSymbols(2, "OTC.TW         ", 1);
        }
        return TRUE;
    }
    // "sheet": the settings sheet over the pane.
    void Shown() override
    {
        CBarPaneWnd* pPane = m_pWindow->GetBarPane();
        if (ShowcaseSheetPage(m_lpCmdLine) >= 0 && pPane != NULL)
            m_sheet.Show<CBarModeSheet>(m_pWindow, pPane->GetBarModeData(), 0);
    }
    int ExitInstance() override
    {
        m_sheet.Close();
        return CScriptedShowcaseApp::ExitInstance();
    }
    CShowcaseSheet m_sheet;
    void RunBench(const char* pszArgs) override
    {
        CBenchFile file;
        CBarPaneWnd* pPane = m_pWindow->GetBarPane();
        if (!file.Parse(pszArgs, 5) || pPane == NULL)
            return;
        pPane->UpdateWindow();
        const std::vector<BYTE> record = ScriptedEventPayload("TSE.TW", {2});
        INT32 price = 1700000, total = 0, bidLots = 100000, bidOrders = 5000, askLots = 120000, askOrders = 5200;
        CBenchRuns times("tick and full repaint", "ms per tick", BENCH_MS, 3);
        times.Counting("ticks");
        for (int i = 0; i < file.Runs() * 200; ++i)
        {
            AppendMinute(m_feed, "TSE.TW", 91 + i, 1, price, total, bidLots, bidOrders, askLots, askOrders);
            times.Time([&] {
                pPane->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)record.data());
                pPane->Invalidate(FALSE);
                pPane->UpdateWindow();
            });
        }
        file.Write({&times});
    }
};

CBarShowcaseApp theApp;

} // namespace
