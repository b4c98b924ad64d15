// The symbol-detail pane in a page view of a test main frame: its sub-windows, tabs and layouts,
// symbols, data notifications and title line, driven by window messages and read in pixels;
// symbols come from the stock library's scripted feed.
#include "AppContext.h"
#include "AppGlobals.h"
#include "DibCanvas.h"
#include "FontMgr.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "TickLayout.h"
#include "TickModeData.h"
#include "TickPaneFixture.h"
#include "TickHKWnd.h"
#include "TickPaneWnd.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Symbols sent (0x601) to windows of this thread, by window.
std::map<HWND, std::vector<std::string>> g_symbolsSent;
HHOOK g_sendHook = NULL;
LRESULT CALLBACK RecordSymbolSends(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode >= 0 && p->message == WM_OVK_SHOWSYMBOL && p->wParam != 0)
        g_symbolsSent[p->hwnd].push_back(reinterpret_cast<LPCSTR>(p->wParam));
    return ::CallNextHookEx(g_sendHook, nCode, wParam, lParam);
}

// A data notification's record: the symbol ID, then the count of tick lists named (none).
struct NotifyRecord
{
    char szID[16];
    INT32 nCount;
    INT16 tickIDs[16];
};
NotifyRecord Record(const char* pszID)
{
    NotifyRecord r = {};
    strncpy(r.szID, pszID, sizeof(r.szID));
    return r;
}

class TickPaneTest : public CTickPaneFixture
{
protected:
    void SetUp() override
    {
        g_symbolsSent.clear();
        g_sendHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordSymbolSends, NULL, ::GetCurrentThreadId());
        CTickPaneFixture::SetUp();
    }
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_sendHook);
        CTickPaneFixture::TearDown();
        ovStockSetSymbolFile(NULL);
    }
    void AddSymbols() override
    {
        AddSymbol("2330.TW", 1, 0, 5900);
        AddSymbol("2317.TW", 1, 0, 1000);
        AddSymbol("TSE.TW", 3, 0, 170000);
    }
    // Paints everything now, so that only what a step invalidates is pending.
    void Settle(CWnd* pWnd)
    {
        pWnd->RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpMessages();
    }
    static BOOL IsPending(CWnd* pWnd)
    {
        return ::GetUpdateRect(pWnd->m_hWnd, NULL, FALSE);
    }
    // The visible sub-windows that wait for a repaint.
    static std::vector<int> PendingSubWindows(CTickPaneWnd* pPane)
    {
        std::vector<int> ids;
        for (int nSlot = 0; nSlot < kTickVisibleSlots; ++nSlot)
        {
            CTickChildWnd* pWnd = pPane->GetSubWnd(pPane->GetVisibleSlot(nSlot));
            if (pWnd != NULL && pWnd->m_hWnd != NULL && IsPending(pWnd))
                ids.push_back(pWnd->GetSubWndId());
        }
        return ids;
    }
};

} // namespace

TEST_F(TickPaneTest, ThePaneHoldsItsSubWindowsAndTheHongKongContainerAndMakesWindowsOnlyForThoseShown)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane, nullptr);
    EXPECT_EQ(pPane->GetSubWndCount(), 28);
    EXPECT_EQ(pPane->GetSubWnd(28), nullptr);
    for (int i = 0; i < 28; ++i)
    {
        CTickChildWnd* pWnd = pPane->GetSubWnd(i);
        ASSERT_NE(pWnd, nullptr);
        EXPECT_EQ(pWnd->GetRuntimeClass(), i < 27 ? GetTickSubWndClass(i + 1) : RUNTIME_CLASS(CTickHKWnd));
        EXPECT_EQ(pWnd->GetOwnerPane(), static_cast<ITickPane*>(pPane));
        // Layout 4 without a symbol: the trend chart, the quote summary and the trade ticks.
        EXPECT_EQ(pWnd->m_hWnd != NULL, i <= 2) << i;
    }
    EXPECT_EQ(pPane->GetSubWindowClass(0), nullptr);
    EXPECT_EQ(pPane->GetSubWindowClass(28), RUNTIME_CLASS(CTickHKWnd));
    EXPECT_EQ(pPane->GetSubWindowClass(29), nullptr);
    for (int nSlot = 0; nSlot < 3; ++nSlot)
    {
        EXPECT_EQ(pPane->GetVisibleSlot(nSlot), nSlot);
        EXPECT_EQ(::GetDlgCtrlID(pPane->GetSubWnd(nSlot)->m_hWnd), nSlot + 1);
        EXPECT_TRUE(pPane->GetSubWnd(nSlot)->IsWindowVisible());
    }
    // Where they stand: the layout's rectangles for the client and the title height.
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    CClientDC dc(pPane);
    TickLayoutInput in;
    in.rcClient = rcClient;
    in.nTitle = pPane->GetTitleHeight(&dc);
    in.bShowTab = TRUE;
    in.nTabCount = (int)pPane->GetTabIds().size();
    const TickLayoutResult expected = LayoutTickSubWindows(4, in);
    for (int nSlot = 0; nSlot < 3; ++nSlot)
    {
        CRect rc;
        pPane->GetSubWnd(nSlot)->GetWindowRect(&rc);
        pPane->ScreenToClient(&rc);
        EXPECT_EQ(rc, expected.rcSlot[nSlot]) << nSlot;
    }
    // Without a symbol the tab list is "1,2,3" less the fixed ids: id 3 alone, no strip.
    EXPECT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    EXPECT_FALSE(::IsWindowVisible(pPane->GetTabCtrl().GetSafeHwnd()));
}

TEST_F(TickPaneTest, SelectingTheCurrentSubchartChangesNothingAndOtherIdsSwitchTheSlot)
{
    Lay(1, 1, NULL);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({1, 2, 3}));
    EXPECT_TRUE(::IsWindowVisible(pPane->GetTabCtrl().GetSafeHwnd()));
    EXPECT_EQ(Mode(0)->GetSubchart(), 1);
    EXPECT_EQ(pPane->GetVisibleSlot(0), 0);

    EXPECT_TRUE(pPane->SelectSubWindow(1));
    EXPECT_EQ(view.m_nModified, -1);
    EXPECT_EQ(pPane->GetVisibleSlot(0), 0);
    EXPECT_EQ(pPane->GetSubWnd(2)->m_hWnd, (HWND)NULL);

    // Ids outside 1-28 never reach the table.
    for (int nId : {0, -3, 29, 1000})
    {
        EXPECT_FALSE(pPane->SelectSubWindow(nId)) << nId;
        EXPECT_EQ(Mode(0)->GetSubchart(), 1);
    }
    EXPECT_EQ(view.m_nModified, -1);

    // A click on the third tab switches the slot to the trade ticks.
    CTickPaneTabCtrl& tabs = pPane->GetTabCtrl();
    const RECT rcTab = tabs.GetTabRect(2);
    ::SendMessage(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcTab.left + 3, rcTab.top + 3));
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
    EXPECT_EQ(pPane->GetVisibleSlot(0), 2);
    EXPECT_EQ(tabs.GetCurrentPage(), 3);
    EXPECT_EQ(view.m_nModified, 1);
    ASSERT_NE(pPane->GetSubWnd(2)->m_hWnd, (HWND)NULL);
    EXPECT_TRUE(pPane->GetSubWnd(2)->IsWindowVisible());
    EXPECT_FALSE(pPane->GetSubWnd(0)->IsWindowVisible());
}

TEST_F(TickPaneTest, TabRotationWrapsAndWaitsWhileAMenuIsOpen)
{
    MakeColumnsPage(page, 800, 600, {1});
    Lay(1, 1, NULL);
    CTickPaneWnd* pPane = Pane(0);
    Mode(0)->SetRotate(1);
    pPane->StartTabRotation();
    ASSERT_TRUE(pPane->IsRotatingTabs());
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({1, 2, 3}));
    const int expected[] = {2, 3, 1, 2};
    for (int nId : expected)
    {
        pPane->SendMessage(WM_TIMER, CTickPaneWnd::kTimerTabs, 0);
        EXPECT_EQ(Mode(0)->GetSubchart(), nId);
        EXPECT_EQ(pPane->GetTabCtrl().GetCurrentPage(), nId);
        EXPECT_EQ(pPane->GetVisibleSlot(0), nId - 1);
    }
    pPane->SetMenuOpen(1);
    pPane->SendMessage(WM_TIMER, CTickPaneWnd::kTimerTabs, 0);
    EXPECT_EQ(Mode(0)->GetSubchart(), 2);
    pPane->SetMenuOpen(0);
    pPane->SendMessage(WM_TIMER, CTickPaneWnd::kTimerTabs, 0);
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
    // Rotation off: the ticks do nothing.
    Mode(0)->SetRotate(0);
    pPane->StartTabRotation();
    pPane->SendMessage(WM_TIMER, CTickPaneWnd::kTimerTabs, 0);
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
}

TEST_F(TickPaneTest, ALockedSymbolIgnoresOtherSymbolsButAForcedSymbolRebinds)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    Mode(0)->SetLockSymbol(1);
    EXPECT_EQ(pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2330.TW", 0), 0);
    EXPECT_EQ(pPane->GetStockKey(), nullptr);
    CString strActive;
    EXPECT_FALSE(Mode(0)->GetActiveSymbol(strActive) && !strActive.IsEmpty());
    EXPECT_EQ(view.m_nModified, -1);

    // Forced, the same text binds again.
    EXPECT_EQ(pPane->SendMessage(WM_OVK_FORCESYMBOL, (WPARAM) "2330.TW", 0), 1);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    EXPECT_EQ(view.m_nModified, 1);
    view.m_nModified = -1;
    const size_t nReads = feed.quoteReads.size();
    EXPECT_EQ(pPane->SendMessage(WM_OVK_FORCESYMBOL, (WPARAM) "2330.TW", 0), 1);
    EXPECT_GT(feed.quoteReads.size(), nReads);
    EXPECT_EQ(view.m_nModified, 1);
    CString strSymbol;
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2330.TW");
    // Unlocked, the same symbol again is accepted without a rebind.
    Mode(0)->SetLockSymbol(0);
    view.m_nModified = -1;
    EXPECT_EQ(pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2330.tw", 0), 1);
    EXPECT_EQ(view.m_nModified, -1);
    EXPECT_EQ(pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2317.TW", 0), 1);
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2317.TW");
}

TEST_F(TickPaneTest, AWatchListReferenceOfTypeThreeOnlyMarksThePage)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    const CString strBefore = Mode(0)->GetWatchListID().Format();
    CSymbolListRef ref;
    ref.m_nType = 3;
    ref.m_strName = "special";
    EXPECT_EQ(pPane->SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)&ref, 0), 1);
    EXPECT_EQ(view.m_nModified, 1);
    EXPECT_STREQ(Mode(0)->GetWatchListID().Format(), strBefore);
    EXPECT_EQ(pPane->GetSymbolList(), nullptr);
}

TEST_F(TickPaneTest, WithoutASymbolNotificationsAnswerZeroAndReachNoSubWindow)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    Settle(&host);
    NotifyRecord r = Record("2330.TW");
    for (int nCode : {2, 3, 4, 5, 6, 13})
    {
        EXPECT_EQ(pPane->SendMessage(KN_NOTIFY_MESSAGE, nCode, (LPARAM)&r), 0) << nCode;
        EXPECT_TRUE(PendingSubWindows(pPane).empty()) << nCode;
        EXPECT_FALSE(IsPending(pPane)) << nCode;
    }
    // Code 1 still reloads: the mode's symbol is bound.
    Mode(0)->SetActiveSymbol("2330.TW", TRUE, TRUE);
    pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_EXCHANGECHANGE, (LPARAM)&r);
    EXPECT_NE(pPane->GetStockKey(), nullptr);
}

TEST_F(TickPaneTest, ABenchmarkSymbolReachesTheSubWindowsAsChangedOnlyWithShowBenchmark)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    Mode(0)->GetBenchmarkList().RemoveAll();
    Mode(0)->GetBenchmarkList().Add(1, "TSE.TW");
    NotifyRecord r = Record("TSE.TW");
    const struct
    {
        int show;
        LRESULT result;
        size_t pending;
    } cases[] = {{0, 0, 0}, {1, 1, 1}}; // the trade list and the quote detail wait for data of their own symbol
    for (const auto& c : cases)
    {
        Mode(0)->SetShowBenchmark(c.show);
        Settle(&host);
        EXPECT_EQ(pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&r), c.result) << c.show;
        EXPECT_EQ(PendingSubWindows(pPane).size(), c.pending) << c.show;
        // The pane's own quote did not change: its title waits for nothing.
        EXPECT_FALSE(IsPending(pPane)) << c.show;
    }
    // Another symbol is not a benchmark.
    NotifyRecord other = Record("2317.TW");
    Settle(&host);
    EXPECT_EQ(pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLTICKLISTCHANGE, (LPARAM)&other), 0);
    EXPECT_TRUE(PendingSubWindows(pPane).empty());
}

TEST_F(TickPaneTest, QuoteNotificationsRepaintOnlyTheTitleLine)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    NotifyRecord r = Record("2330.TW");
    const CRect rcTitle = pPane->GetTitleRect(4, FALSE);
    ASSERT_FALSE(rcTitle.IsRectEmpty());
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    EXPECT_LT(rcTitle.right, rcClient.right); // layout 4: the left column only
    for (int nCode : {4, 5, 6})
    {
        Settle(&host);
        EXPECT_NE(pPane->SendMessage(KN_NOTIFY_MESSAGE, nCode, (LPARAM)&r), 0) << nCode;
        CRect rcUpdate;
        ASSERT_TRUE(::GetUpdateRect(pPane->m_hWnd, &rcUpdate, FALSE)) << nCode;
        EXPECT_EQ(rcUpdate, rcTitle) << nCode;
        // The quote detail; the trade list and the minute chart repaint for a quote or trade notice
        // only when their ticks changed, the chart for a changed tick list (6) always.
        const std::vector<int> pending = PendingSubWindows(pPane);
        EXPECT_EQ(pending.size(), nCode == 6 ? 2u : 1u) << nCode;
        EXPECT_EQ(std::count(pending.begin(), pending.end(), 2), 1) << nCode;
        EXPECT_EQ(std::count(pending.begin(), pending.end(), 1), nCode == 6 ? 1 : 0) << nCode;
        EXPECT_EQ(std::count(pending.begin(), pending.end(), 3), 0) << nCode;
        pPane->GetStockKey()->UpdateQuote();
    }
}

TEST_F(TickPaneTest, HoverUnderlinesTheNameAndAClickSendsTheSymbolToTheSyncGroup)
{
    Lay(2, 4, "2330.TW", 0);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    const CRect rcName = pPane->GetTitleRect(4, TRUE);
    ASSERT_FALSE(rcName.IsRectEmpty());
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    const COLORREF crName = GetSymbolColor("2330.TW", &ScriptedPaneColors());
    // The underline is the bottom row of the title line inside its one-pixel margin.
    auto underlined = [&]() {
        CDibCanvas canvas(rcClient.Width(), rcClient.Height());
        pPane->Draw(canvas.DC());
        int n = 0;
        for (int x = rcName.left; x < rcName.right; ++x)
            n += canvas.Pixel(x, rcName.bottom - 3) == crName ? 1 : 0;
        return n;
    };
    const int nPlain = underlined();
    const CPoint ptName = rcName.CenterPoint();
    pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptName.x, ptName.y));
    EXPECT_TRUE(pPane->IsTitleHot());
    EXPECT_GE(underlined(), rcName.Width() - 2);
    EXPECT_LT(nPlain, rcName.Width() / 2);
    pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.right + 40, rcClient.bottom - 5));
    EXPECT_FALSE(pPane->IsTitleHot());
    EXPECT_EQ(underlined(), nPlain);
    pPane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptName.x, ptName.y));
    EXPECT_EQ(pPane->SendMessage(WM_MOUSELEAVE, 0, 0), 1);
    EXPECT_FALSE(pPane->IsTitleHot());
    EXPECT_EQ(underlined(), nPlain);

    // A click on the name: the other pane of the sync group is sent the symbol.
    Pane(1)->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2317.TW", 0);
    g_symbolsSent.clear();
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptName.x, ptName.y));
    pPane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptName.x, ptName.y));
    ASSERT_EQ(g_symbolsSent[Pane(1)->m_hWnd].size(), 1u);
    EXPECT_EQ(g_symbolsSent[Pane(1)->m_hWnd][0], "2330.TW");
    EXPECT_TRUE(g_symbolsSent[pPane->m_hWnd].empty());
    CString strSymbol;
    EXPECT_TRUE(Pane(1)->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2330.TW");
    // Elsewhere a click sends nothing.
    g_symbolsSent.clear();
    pPane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcName.right + 40, rcClient.bottom - 5));
    EXPECT_TRUE(g_symbolsSent.empty());
}

TEST_F(TickPaneTest, PaneWindowHelpersWalkFromFramePaneAndChild)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    CPaneFrame* pFrame = view.GetCellFrame(0);
    CTickChildWnd* pChild = pPane->GetSubWnd(0);
    ASSERT_NE(pChild->m_hWnd, (HWND)NULL);

    EXPECT_EQ(GetParentWnd(pPane), pFrame);
    EXPECT_EQ(GetGrandParentWnd(pFrame), &view);
    EXPECT_EQ(GetGreatGrandParentWnd(pPane), &view);
    EXPECT_EQ(GetPaneInfo(pPane), page.m_pPanes[0]);
    EXPECT_EQ(GetParentWnd(pChild), pPane);
    EXPECT_EQ(GetGrandParentWnd(pChild), pFrame);
    EXPECT_EQ(GetGreatGrandParentWnd(pChild), GetParentWnd(pFrame));
    EXPECT_EQ(GetPaneInfo(pChild), nullptr); // its parent is no pane frame
    // The pane's settings are those of its cell.
    EXPECT_EQ(pPane->GetModeData(1), page.m_pPanes[0]->GetModeData(1));
    EXPECT_EQ(pChild->GetTickModeData(), Mode(0));

    // A window without a parent.
    EXPECT_EQ(GetParentWnd(&host), nullptr);
    EXPECT_EQ(GetGrandParentWnd(&host), nullptr);
    EXPECT_EQ(GetGreatGrandParentWnd(&host), nullptr);
    EXPECT_EQ(GetPaneInfo(&host), nullptr);
    EXPECT_EQ(GetParentWnd(nullptr), nullptr);
    EXPECT_EQ(GetGrandParentWnd(&view), nullptr); // the host has no parent
}

TEST_F(TickPaneTest, BindingKeepsTheSymbolsBenchmarksAndAnIndicatorItsTypeOffers)
{
    char szDir[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, szDir);
    const std::string path = std::string(szDir) + "tickpane_symbols.dat";
    ::DeleteFileA(path.c_str());
    ASSERT_TRUE(ovStockSetSymbolFile(path.c_str()));
    {
        CStockKey key;
        ASSERT_TRUE(key.Setup("2317.TW", 1, NULL, "app"));
        CStringArray ids, flags;
        ids.Add("TSE.TW");
        flags.Add("1");
        ASSERT_TRUE(key.fnStockDataSetStringArray("Benchmark", ids));
        ASSERT_TRUE(key.fnStockDataSetStringArray("BenchmarkFlag", flags));
    }
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    Mode(0)->SetInd(40); // not offered for type 1
    pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM) "2317.TW", 0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    // No defaults from the service: the symbol's list becomes the empty default.
    EXPECT_EQ(Mode(0)->GetBenchmarkList().GetCount(), 0);
    // The type's default indicator, stored for the type in the symbol file.
    EXPECT_EQ(Mode(0)->GetInd(), 1);
    EXPECT_EQ(pPane->GetStockKey()->fnSymbolTypeGetInt("Ind"), 1);
    ASSERT_TRUE(ovStockSetSymbolFile(NULL));
    ASSERT_TRUE(ovStockSetSymbolFile(path.c_str()));
    EXPECT_EQ(pPane->GetStockKey()->fnSymbolTypeGetInt("Ind"), 1);

    // An indicator stored for the type is taken when the mode's is not offered.
    pPane->GetStockKey()->fnSymbolTypeSetInt("Ind", 5);
    Mode(0)->SetInd(50);
    view.m_nModified = -1;
    pPane->SendMessage(WM_OVK_FORCESYMBOL, (WPARAM) "2330.TW", 0);
    EXPECT_EQ(Mode(0)->GetInd(), 5);
    EXPECT_EQ(view.m_nModified, 1);
    ovStockSetSymbolFile(NULL);
    ::DeleteFileA(path.c_str());
}

TEST_F(TickPaneTest, ColourChangeAndReloadReachTheShownSubWindowsAndTheStrip)
{
    Lay(1, 1, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    // A new background for the strip and the pane.
    ScriptedPaneColors().m_colors[20] = RGB(1, 2, 3);
    Settle(&host);
    EXPECT_EQ(pPane->SendMessage(WM_OVK_REPAINTALL, 0, 0), 0);
    EXPECT_EQ(pPane->GetTabCtrl().GetColors().clrBack, RGB(1, 2, 3));
    EXPECT_EQ(PendingSubWindows(pPane), std::vector<int>({1}));
    EXPECT_TRUE(IsPending(pPane));
    Settle(&host);
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    pPane->Draw(canvas.DC());
    EXPECT_EQ(canvas.Pixel(rcClient.right - 2, rcClient.bottom - 2), RGB(1, 2, 3));

    // A reload asks the stock data object for its quote again.
    const size_t nReads = feed.quoteReads.size();
    EXPECT_EQ(pPane->SendMessage(WM_OVK_RELOADDATA, 0, 0), 0);
    EXPECT_GT(feed.quoteReads.size(), nReads);
    EXPECT_TRUE(IsPending(pPane));
}

TEST_F(TickPaneTest, SymbolRotationStepsThroughTheWatchListAndSendsEachSymbolToTheSyncGroup)
{
    CTestFolder folder("tickrot");
    CTestQuoteData lists;
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=W1;Watch;2330.TW,2317.TW,TSE.TW\r\n[Default]\r\nID=W1\r\n"));
    Lay(2, 4, "2317.TW", 0, [](CTickModeData* pMode) {
        CSymbolListRef ref;
        ref.Set(1, "W1");
        pMode->SetWatchList(ref);
        pMode->SetSymbolCycleTime(3);
    });
    // Rotation turned on in the settings of the first pane only, after the panes are laid out, so
    // no real timer message comes before the ones sent here: the steps below pump no messages.
    {
        CTickModeData copy;
        copy.CopyFrom(*Mode(0));
        copy.SetSymbolRotate(1);
        ASSERT_TRUE(Pane(0)->ApplySettingsCopy(copy));
        ASSERT_EQ(Mode(0)->GetSymbolRotate(), 1);
    }
    CTickPaneWnd* pPane = Pane(0);
    const char* const steps[] = {"TSE.TW", "2330.TW", "2317.TW"}; // wraps after the last
    for (const char* pszNext : steps)
    {
        g_symbolsSent.clear();
        view.m_nModified = -1;
        pPane->SendMessage(WM_TIMER, CTickPaneWnd::kTimerSymbols, 0);
        CString strSymbol;
        EXPECT_TRUE(pPane->GetSymbol(strSymbol));
        EXPECT_STREQ(strSymbol, pszNext);
        ASSERT_EQ(g_symbolsSent[Pane(1)->m_hWnd].size(), 1u) << pszNext;
        EXPECT_EQ(g_symbolsSent[Pane(1)->m_hWnd][0], pszNext);
        EXPECT_EQ(view.m_nModified, 1);
    }
    CString strSymbol;
    // A pane without rotation ignores the timer.
    Pane(1)->SendMessage(WM_TIMER, CTickPaneWnd::kTimerSymbols, 0);
    EXPECT_TRUE(Pane(1)->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2317.TW");
    view.DestroyWindow();
}

// The font commands 6105-6107 and changed settings lay the sub-windows out again: every shown
// sub-window hears OnLayoutChange (it repaints) and the page is marked at level 2. A command
// that changes nothing (the default size again) reaches no sub-window.
TEST_F(TickPaneTest, FontCommandsAndChangedSettingsReachTheShownSubWindowsAsALayoutChange)
{
    // The cell at the default size of the system's settings.
    struct CDefaultFont
    {
        int nOld = GetSysParam().m_nDefaultFont;
        CDefaultFont() { GetSysParam().m_nDefaultFont = CFontMgr::GetDefaultSize(); }
        ~CDefaultFont() { GetSysParam().m_nDefaultFont = nOld; }
    } defaultFont;
    Lay(1, 4, "2330.TW", -1, [](CTickModeData* pMode) { pMode->SetFontSize(GetSysParam().m_nDefaultFont); });
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    std::vector<int> shown;
    for (int nSlot = 0; nSlot < kTickVisibleSlots; ++nSlot)
    {
        CTickChildWnd* pWnd = pPane->GetSubWnd(pPane->GetVisibleSlot(nSlot));
        if (pWnd != NULL && pWnd->m_hWnd != NULL && pWnd->IsWindowVisible())
            shown.push_back(pWnd->GetSubWndId());
    }
    ASSERT_GE(shown.size(), 2u);
    std::sort(shown.begin(), shown.end());
    auto pending = [&]() {
        std::vector<int> ids = PendingSubWindows(pPane);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const int nSize = Mode(0)->GetFontSize();
    ASSERT_EQ(nSize, GetSysParam().m_nDefaultFont);
    ASSERT_NE(CFontMgr::NextSize(nSize, TRUE), nSize);
    ASSERT_NE(CFontMgr::NextSize(nSize, FALSE), nSize);

    Settle(&host);
    pPane->SendMessage(WM_COMMAND, 6105, 0);
    EXPECT_EQ(Mode(0)->GetFontSize(), CFontMgr::NextSize(nSize, TRUE));
    EXPECT_EQ(pending(), shown) << "larger";
    EXPECT_EQ(view.m_nModified, 2);

    Settle(&host);
    view.m_nModified = -1;
    pPane->SendMessage(WM_COMMAND, 6107, 0);
    EXPECT_EQ(Mode(0)->GetFontSize(), nSize);
    EXPECT_EQ(pending(), shown) << "default";
    EXPECT_EQ(view.m_nModified, 2);

    // The default size again changes nothing: no sub-window repaints; the page is still marked.
    Settle(&host);
    view.m_nModified = -1;
    pPane->SendMessage(WM_COMMAND, 6107, 0);
    EXPECT_EQ(pending(), std::vector<int>()) << "unchanged";
    EXPECT_EQ(view.m_nModified, 2);

    // Settings applied from a copy with a smaller font.
    Settle(&host);
    view.m_nModified = -1;
    CTickModeData copy;
    copy.CopyFrom(*Mode(0));
    copy.SetFontSize(CFontMgr::NextSize(nSize, FALSE));
    pPane->ApplyModeSettings(&copy);
    EXPECT_EQ(Mode(0)->GetFontSize(), CFontMgr::NextSize(nSize, FALSE));
    EXPECT_EQ(pending(), shown) << "settings";
    EXPECT_EQ(view.m_nModified, 2);
}

// A key bound while the service had no quote of its symbol (the page opens before the market
// data is up) reads the quote when a notification of its symbol arrives; another symbol's
// notification reads nothing.
TEST_F(TickPaneTest, ANotificationOfTheSymbolReadsItsQuote)
{
    const std::vector<BYTE> quote = feed.quotes["2330.TW"];
    feed.quotes.erase("2330.TW");
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    EXPECT_EQ(pPane->GetStockKey()->GetField(6), (INT32)OVSTOCK_NOVALUE);
    feed.quotes["2330.TW"] = quote;
    NotifyRecord other = Record("2317.TW");
    pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)&other);
    EXPECT_EQ(pPane->GetStockKey()->GetField(6), (INT32)OVSTOCK_NOVALUE);
    NotifyRecord r = Record("2330.TW");
    EXPECT_NE(pPane->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, (LPARAM)&r), 0);
    EXPECT_EQ(pPane->GetStockKey()->GetField(6), 5900);
}

TEST_F(TickPaneTest, AnIndicatorChoiceIsStoredForTheTypeAndReloadsTheTrendChart)
{
    char szDir[MAX_PATH] = {0};
    ::GetTempPathA(MAX_PATH, szDir);
    const std::string path = std::string(szDir) + "tickpane_indicator.dat";
    ::DeleteFileA(path.c_str());
    ASSERT_TRUE(ovStockSetSymbolFile(path.c_str()));
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    EXPECT_TRUE(pPane->OffersRealtimeIndicator());
    Mode(0)->SetShowInd(0);
    CTickChartWnd* pChart = dynamic_cast<CTickChartWnd*>(pPane->GetSubWnd(pPane->GetVisibleSlot(0)));
    ASSERT_TRUE(pChart != NULL && pChart->m_hWnd != NULL);
    pChart->ApplyIndicatorChoice();
    EXPECT_FALSE(pChart->HasIndicatorPanel());
    view.m_nModified = -1;

    EXPECT_TRUE(pPane->ApplyRealtimeIndicatorChoice(1, 2));
    EXPECT_EQ(1, Mode(0)->GetShowInd());
    EXPECT_EQ(2, Mode(0)->GetInd());
    EXPECT_EQ(2, pPane->GetStockKey()->fnSymbolTypeGetInt("Ind"));
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_TRUE(pChart->HasIndicatorPanel());
    EXPECT_EQ(2, pChart->GetIndicatorSeriesType());

    // The same choice changes nothing.
    view.m_nModified = -1;
    EXPECT_FALSE(pPane->ApplyRealtimeIndicatorChoice(1, 2));
    EXPECT_EQ(-1, view.m_nModified);
    ovStockSetSymbolFile(NULL);
    ::DeleteFileA(path.c_str());
}

namespace {

// Answers the benchmark dialog when it has been initialised: optionally clicks its check box,
// then presses the given button.
HHOOK g_benchHook = NULL;
BOOL g_benchClickShow = FALSE;
int g_benchButton = IDOK;
int g_benchDialogs = 0;
LRESULT CALLBACK AnswerBenchmarkDlg(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode == HC_ACTION && p->message == WM_INITDIALOG)
    {
        char szCaption[64] = {0};
        ::GetWindowTextA(p->hwnd, szCaption, sizeof(szCaption));
        if (strcmp(szCaption, "選擇參考指標商品") == 0)
        {
            ++g_benchDialogs;
            if (g_benchClickShow)
                ::PostMessage(::GetDlgItem(p->hwnd, 1181), BM_CLICK, 0, 0);
            ::PostMessage(p->hwnd, WM_COMMAND, MAKEWPARAM(g_benchButton, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(g_benchHook, nCode, wParam, lParam);
}

} // namespace

TEST_F(TickPaneTest, TheBenchmarkCommandStoresAnAcceptedChoiceWithTheSymbol)
{
    CTestFolder folder("tickbench");
    ASSERT_TRUE(ovStockSetSymbolFile(folder.File("symbols.dat").c_str()));
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    Mode(0)->GetBenchmarkList().RemoveAll();
    Mode(0)->GetBenchmarkList().Add(1, "TSE.TW");
    Mode(0)->SetShowBenchmark(1);
    g_benchHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, AnswerBenchmarkDlg, NULL, ::GetCurrentThreadId());
    ASSERT_TRUE(g_benchHook != NULL);
    // Cancelled: nothing changes.
    g_benchDialogs = 0;
    g_benchClickShow = TRUE;
    g_benchButton = IDCANCEL;
    view.m_nModified = -1;
    pPane->SendMessage(WM_COMMAND, 7511, 0);
    EXPECT_EQ(1, g_benchDialogs);
    EXPECT_EQ(1, Mode(0)->GetShowBenchmark());
    EXPECT_EQ(-1, view.m_nModified);
    EXPECT_EQ(0, pPane->GetStockKey()->fnStockDataGetSizeOfStringArray("Benchmark"));
    // Drawing turned off and accepted: the mode takes it, the symbol stores its list.
    g_benchButton = IDOK;
    pPane->SendMessage(WM_COMMAND, 7511, 0);
    ::UnhookWindowsHookEx(g_benchHook);
    EXPECT_EQ(2, g_benchDialogs);
    EXPECT_EQ(0, Mode(0)->GetShowBenchmark());
    EXPECT_EQ(2, view.m_nModified);
    CStringArray ids;
    ASSERT_TRUE(pPane->GetStockKey()->fnStockDataGetStringArray("Benchmark", ids));
    ASSERT_EQ(1, ids.GetSize());
    EXPECT_EQ(CString("TSE.TW"), ids[0]);
    EXPECT_EQ(1, Mode(0)->GetBenchmarkList().GetFlag(0));
    ovStockSetSymbolFile(NULL);
}
