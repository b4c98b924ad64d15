// The K-line chart pane's menu 8600, its commands and their update states, keys and quick codes,
// the settings sheet and the taking of edited settings, through the pane's messages in a page
// view of a test main frame; symbols come from the stock library's scripted feed.
#include "AppContext.h"
#include "ColorSet.h"
#include "HeaderRecords.h"
#include "KChartModeData.h"
#include "KChartModeSheet.h"
#include "KChartPaneFixture.h"
#include "KChartPaneWnd.h"
#include "AppGlobals.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "StarCodeMap.h"
#include "SymbolListRef.h"
#include "TABaseWnd.h"
#include "TAObjFixture.h"
#include "TestPump.h"
#include "ovSymbol.h"
#include "TestQuoteData.h"
#include "TestFolder.h"
#include "Tool.h"
#include "ToolInput.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// One item of a tracked menu: its id (-1 for a popup), its position's state and its depth.
struct MenuItemState
{
    int nID;
    // The raw GetMenuState result, a set of bits. Test it with a mask such as MF_GRAYED or
    // MF_CHECKED, not by comparing the whole value.
    UINT nState;
    // 0 for the tracked menu itself, one more for each popup level below it.
    int nDepth;
    // Counted within the item's own menu, so the same position recurs in different popups. AtTop
    // therefore asks for depth 0 as well.
    int nPos;
};

// Reads the first menu tracked over the owner while it lives, with every item's state, and
// closes it.
class CMenuStates
{
public:
    // In depth-first order: a popup's entry comes first and the items inside it follow directly.
    std::vector<MenuItemState> items;
    // Set once the items have been read. It also keeps popups opened later from adding to the
    // list. Tests assert it before they trust a missing item, since an empty list would make Find
    // return null for everything.
    bool bSeen = false;
    // Called when the menu opens, before it is closed.
    std::function<void()> onOpen;

    // The hook covers the calling thread alone, so the menu has to be tracked on the thread that
    // makes this object. hOwner must be the window that receives the menu's messages, not
    // necessarily the window asked to show the menu: the tests pass the main frame while the pane
    // does the tracking.
    explicit CMenuStates(HWND hOwner) : m_hOwner(hOwner)
    {
        // Watch is static and finds its object through Self(), so the pointer is set before the
        // hook can fire. There is one such pointer, so two readers must not be alive at once;
        // tests that track two menus put the first reader in its own block.
        Self() = this;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, Watch, NULL, ::GetCurrentThreadId());
    }
    // The hook goes first, so that Watch is no longer installed when the pointer is cleared and
    // the object goes away.
    ~CMenuStates()
    {
        ::UnhookWindowsHookEx(m_hHook);
        Self() = nullptr;
    }
    // A copy would release the same hook a second time and clear the pointer under the object
    // still in use.
    CMenuStates(const CMenuStates&) = delete;
    CMenuStates& operator=(const CMenuStates&) = delete;

    // Searches all depths and returns the first match, or null when the item is not in the menu.
    // All popups share the id -1, so they have to be looked up by position with AtTop. The result
    // points into items and lasts as long as that vector is unchanged.
    const MenuItemState* Find(int nID) const
    {
        for (const MenuItemState& item : items)
            if (item.nID == nID)
                return &item;
        return nullptr;
    }
    // The top-level item at a position.
    const MenuItemState* AtTop(int nPos) const
    {
        for (const MenuItemState& item : items)
            if (item.nDepth == 0 && item.nPos == nPos)
                return &item;
        return nullptr;
    }

private:
    // A function-local static returned by reference, so that the pointer can be assigned through
    // the call and needs no definition outside the class.
    static CMenuStates*& Self()
    {
        static CMenuStates* s_pSelf = nullptr;
        return s_pSelf;
    }
    // Walks the menu by handle, going into each popup without opening it. Items in nested popups
    // are thus recorded with the states they have before their own popup is shown. A count of -1
    // for a bad handle simply ends the loop at once.
    static void Read(HMENU hMenu, int nDepth, std::vector<MenuItemState>& out)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        {
            const UINT nState = ::GetMenuState(hMenu, i, MF_BYPOSITION);
            // A null result marks an ordinary item. A popup has no command id of its own, so it is
            // stored as -1 and its contents are read one level deeper.
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
            {
                out.push_back({-1, nState, nDepth, i});
                Read(hSub, nDepth + 1, out);
            }
            else
                out.push_back({(int)::GetMenuItemID(hMenu, i), nState, nDepth, i});
        }
    }
    // Sees messages sent to windows of this thread before their window procedures do. The owner's
    // first menu opening is read and reported through onOpen; the menu is closed later, once its
    // modal loop is idle. Everything is passed on down the hook chain.
    static LRESULT CALLBACK Watch(int nCode, WPARAM wParam, LPARAM lParam)
    {
        CMenuStates* pSelf = Self();
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A negative code has to be passed on without being handled. Messages to windows other
        // than the owner are ignored.
        if (nCode >= 0 && pSelf != nullptr && p->hwnd == pSelf->m_hOwner)
        {
            // A non-zero high word of lParam means the window's system menu, which is not wanted
            // here. With bSeen set, the opening of a nested popup is skipped.
            if (p->message == WM_INITMENUPOPUP && HIWORD(p->lParam) == FALSE && !pSelf->bSeen)
            {
                // The owner's procedure has not yet handled this message, so the states read are
                // those the menu had when it was put up.
                Read((HMENU)p->wParam, 0, pSelf->items);
                pSelf->bSeen = true;
                if (pSelf->onOpen)
                    pSelf->onOpen();
            }
            // The menu's modal loop sends this to the owner when it has no more input to process.
            // Ending the menu here lets the tracking call return; without it the test would wait
            // for a user.
            if (p->message == WM_ENTERIDLE && p->wParam == MSGF_MENU)
                ::EndMenu();
        }
        return ::CallNextHookEx(pSelf != nullptr ? pSelf->m_hHook : NULL, nCode, wParam, lParam);
    }

    HWND m_hOwner;
    HHOOK m_hHook;
};

// Input source for the tool manager that answers from a set of key codes, so that results do not
// depend on the real keyboard and mouse.
class CHeldKeys : public IToolInput
{
public:
    // Both key queries read this one set, and no code implies another: a held left Ctrl needs
    // VK_CONTROL as well as VK_LCONTROL.
    std::set<int> held;
    BOOL IsKeyDownNow(int nVirtKey) override { return held.count(nVirtKey) != 0; }
    BOOL IsKeyDown(int nVirtKey) override { return held.count(nVirtKey) != 0; }
    BOOL GetCursorPos(CPoint& pt) override
    {
        // A fixed position, so the real mouse has no influence.
        pt = CPoint(0, 0);
        return TRUE;
    }
    // Moving and clipping report success but leave the real cursor alone.
    BOOL SetCursorPos(int, int) override { return TRUE; }
    BOOL ClipCursor(const RECT*) override { return TRUE; }
};

// The tool's first located point, read and written from outside.
class CToolPoints : public CTool
{
public:
    // Naming the member through the derived class gives access to it, while the resulting member
    // pointer still applies to a plain CTool. The tool passed in therefore need not be a
    // CToolPoints, and no cast is needed. It returns a reference, so a test can plant a point as
    // well as read one.
    static CPoint& First(CTool* pTool) { return pTool->*(&CToolPoints::m_ptFirst); }
};

// The commands posted to a window so far (taken off its queue).
std::vector<UINT> TakePostedCommands(HWND hWnd)
{
    std::vector<UINT> out;
    MSG msg;
    // The filter takes WM_COMMAND and leaves other messages queued; it also covers child windows
    // of hWnd. Because messages are removed, a call whose result is dropped serves to clear
    // leftovers before a step.
    while (::PeekMessage(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        out.push_back(LOWORD(msg.wParam));
    return out;
}

// Script and record of the settings sheet: the test sets nAnswer and pfnEdit, AnswerSheet fills in
// the rest. The default answer is IDCANCEL, so a sheet opened by a test that scripts nothing is
// cancelled.
struct SheetCall
{
    int nCalls = 0;
    int nArgument = 0;
    INT_PTR nAnswer = IDCANCEL;
    void (*pfnEdit)(CKChartModeData*) = NULL;
};
// AnswerSheet has no parameter for test data, so its script lives here. SetUp resets it, or a
// script would carry over into the next test.
SheetCall g_sheet;

// Edits the copy first and answers afterwards, even when the answer is IDCANCEL. That is what lets
// a test show that the edits of a cancelled sheet are dropped.
INT_PTR AnswerSheet(CKChartPaneWnd*, CKChartModeData* pCopy, int nArgument)
{
    ++g_sheet.nCalls;
    g_sheet.nArgument = nArgument;
    if (g_sheet.pfnEdit != NULL)
        g_sheet.pfnEdit(pCopy);
    return g_sheet.nAnswer;
}

// The one-pane fixture with scripted keys, a scripted settings sheet and longer bar histories. A
// test calls Lay before it uses Pane, Mode or PanelCentre.
class KChartCommandsTest : public CKChartPaneFixture
{
protected:
    // The tool manager holds a pointer to this while a test runs. As a member of the derived class
    // it is destroyed before host, so TearDown has to take the pointer back.
    CHeldKeys keys;

    void SetUp() override
    {
        CKChartPaneFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the host is used.
        if (HasFatalFailure())
            return;
        host.tools.SetInput(&keys);
        g_sheet = SheetCall();
        CKChartPaneWnd::SetSheetHook(AnswerSheet);
    }
    // Undoes this class's settings first, then lets the base destroy the host window. It also runs
    // after a failed SetUp, and clearing what was not set does no harm to the order.
    void TearDown() override
    {
        CKChartPaneWnd::SetSheetHook(NULL);
        host.tools.SetInput(NULL);
        CKChartPaneFixture::TearDown();
    }
    // Forty day bars to each symbol.
    void AddSymbols() override
    {
        // Reached from the base SetUp through the virtual call, before the feed is put in place.
        for (const char* pszID : {kID, "2317.TW"})
        {
            // Brings the quote, the trade list and two day bars. SetDayBars below writes under the
            // same key and so replaces those two bars with the forty.
            AddSymbol(pszID);
            std::vector<OVServiceBar> bars;
            // The date values run from 20240501 to 20240540 as plain integers, so the last one
            // equals the date acknowledged below. The third value cycles through 480 to 486 and
            // the fourth rises from 900 to 939.
            for (int i = 0; i < 40; ++i)
                bars.push_back(TAFixtureBar(20240501 + i, 0, 480 + i % 7, 900 + i));
            SetDayBars(pszID, bars, 20240540);
        }
    }
    // The pane-client centre of a chart panel (0 main, n the n-th sub-chart).
    CPoint PanelCentre(int nPanel)
    {
        CRect rc;
        // If the panel leaves the rectangle unfilled, the centre is the chart's origin rather than
        // an arbitrary point.
        rc.SetRectEmpty();
        Pane()->GetChart()->GetPanelRect(nPanel, &rc);
        CPoint pt = rc.CenterPoint();
        // The rectangle is in the chart's client coordinates, while the pane's menu takes its own,
        // so the point is converted from one window to the other.
        Pane()->GetChart()->MapWindowPoints(Pane(), &pt, 1);
        return pt;
    }
    // Sent, not posted: the handler has finished on return and its effects can be checked on the
    // next line. Commands the handler itself posts remain queued for TakePostedCommands.
    void Command(UINT nID) { Pane()->SendMessage(WM_COMMAND, nID, 0); }
};

} // namespace

TEST(KChartIndicatorTable, CommandsGiveTheirIdPairsAndIdsTheirItems)
{
    struct Case
    {
        UINT nCommand;
        int nGroup;
        int nIndicator;
    };
    // The rows sit on the edges of the ranges and just outside them. Within a range the id is the
    // command less a constant: 8656 - 8650 = 6, 8701 - 8600 = 101, 8753 - 8550 = 203, 8801 - 7800
    // = 1001 and 8851 - 6850 = 2001. The group does not follow from the range alone: 8676 and 8681
    // share a constant but belong to groups 100 and 200.
    const Case cases[] = {
        {8801, 1000, 1001}, {8820, 1000, 1020}, {8656, 0, 6},     {8651, 0, 1},       {8690, 0, 40},
        {8660, 100, 10},    {8676, 100, 26},    {8685, 100, 35},  {8681, 200, 31},    {8683, 200, 33},
        {8701, 100, 101},   {8707, 100, 107},   {8753, 200, 203}, {8763, 200, 213},   {8851, 2000, 2001},
        {8856, 2000, 2006}, {8650, -1, -1},     {8691, -1, -1},   {8700, -1, -1},     {8708, -1, -1},
        {8750, -1, -1},     {8764, -1, -1},     {8800, -1, -1},   {8821, -1, -1},     {8857, -1, -1},
        {0, -1, -1},
    };
    for (const Case& c : cases)
    {
        // 7 is not an expected result in the table, so a -1 found afterwards must have been
        // written by the call.
        int nGroup = 7, nIndicator = 7;
        CKChartPaneWnd::IndicatorOfCommand(c.nCommand, nGroup, nIndicator);
        EXPECT_EQ(c.nGroup, nGroup) << c.nCommand;
        EXPECT_EQ(c.nIndicator, nIndicator) << c.nCommand;
        if (c.nGroup != -1)
        {
            // The way back is checked for valid commands alone, since -1 stands for no indicator.
            EXPECT_EQ(c.nCommand, CKChartPaneWnd::CommandOfIndicator(c.nIndicator)) << c.nCommand;
        }
    }
    // Ids outside the menu's ranges have no item.
    for (int nID : {-1, 41, 99, 108, 199, 215, 999, 1030, 1999, 2017, 3001})
        EXPECT_EQ(0u, CKChartPaneWnd::CommandOfIndicator(nID)) << nID;
}

TEST(KChartKeys, TheCloseLineTakesItsNavigationKeysAsOneKey)
{
    struct Case
    {
        UINT nChar;
        int nType;
        BOOL bCaptured;
        BOOL bCtrl;
        UINT nOut;
    };
    // Four keys become 0x5B for type 0 without any condition. A and Q, in either case, do so when
    // the chart has the capture or Ctrl is down; B stays as it is even with both. Types 1 and 2
    // pass everything through, as the 0x21 and 'A' rows show.
    const Case cases[] = {
        {0x21, 0, FALSE, FALSE, 0x5B}, {0x22, 0, FALSE, FALSE, 0x5B}, {0x27, 0, FALSE, FALSE, 0x5B},
        {0x5D, 0, FALSE, FALSE, 0x5B}, {'A', 0, FALSE, FALSE, 'A'},   {'A', 0, TRUE, FALSE, 0x5B},
        {'q', 0, FALSE, TRUE, 0x5B},   {'Q', 0, FALSE, TRUE, 0x5B},   {'a', 0, TRUE, FALSE, 0x5B},
        {'B', 0, TRUE, TRUE, 'B'},     {0x21, 1, FALSE, FALSE, 0x21}, {'A', 2, TRUE, TRUE, 'A'},
        {0x25, 0, FALSE, FALSE, 0x25},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nOut, CKChartPaneWnd::RemapKey(c.nChar, c.nType, c.bCaptured, c.bCtrl)) << c.nChar << " " << c.nType;
}

TEST(KChartQuickCodes, SetThreeMapsTheChartCodesInOrder)
{
    CStarCodeMap map;
    ASSERT_TRUE(map.Load(3));
    // The place in this array is the expected index, so the order matters: "*00" to "*08" give 0
    // to 8, "*84" down to "*73" give 9 to 20, and then "*71" comes before "*72" as 21 and 22.
    const char* const codes[] = {"*00", "*01", "*02", "*03", "*04", "*05", "*06", "*07", "*08", "*84", "*83", "*82",
                                 "*81", "*80", "*79", "*78", "*77", "*76", "*75", "*74", "*73", "*71", "*72"};
    for (int i = 0; i < 23; ++i)
    {
        // Starts at an index no code has, so that the value compared must come from the lookup.
        int nIndex = -1;
        EXPECT_TRUE(map.Lookup(codes[i], nIndex)) << codes[i];
        EXPECT_EQ(i, nIndex) << codes[i];
    }
    int nIndex = -1;
    EXPECT_FALSE(map.Lookup("*09", nIndex));
    EXPECT_FALSE(map.Lookup("*21", nIndex));
}

TEST_F(KChartCommandsTest, TheFrequencyPopupLosesRestoredItemsWithoutThatDataAndTickOnTheDualAxisChart)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    // The feed has bars at frequency 8 alone here, which is why the restored items 8612 to 8614
    // are expected to be missing.
    ASSERT_FALSE(pPane->GetStockKey()->IsAdjustDataAvailable());
    {
        // Confined to a block so that its hook is gone before the second reader below is made.
        CMenuStates menu(host.m_hWnd);
        pPane->TrackContextMenu(PanelCentre(0));
        ASSERT_TRUE(menu.bSeen);
        for (int nID = 8612; nID <= 8614; ++nID)
            EXPECT_EQ(nullptr, menu.Find(nID)) << nID;
        EXPECT_NE(nullptr, menu.Find(8602));
        EXPECT_NE(nullptr, menu.Find(8611));
        // Not a system page: no restore item.
        EXPECT_EQ(nullptr, menu.Find(6121));
        EXPECT_NE(nullptr, menu.Find(6116));
    }

    // Restored day bars, a system page and the dual-axis chart.
    feed.hist[std::make_pair(std::string(kID), 11)] = {TAFixtureBar(20240618, 0, 495, 900)};
    // Binds the key again now that the feed has bars at frequency 11; the availability that was
    // false above is expected to be true after it.
    pPane->BindStockKey();
    ASSERT_TRUE(pPane->GetStockKey()->IsAdjustDataAvailable());
    page.m_nSystem = 1;
    // The type goes into the settings and then into the window, so that both agree when the menu
    // is built.
    Mode()->SetChartTypeAll(4);
    ASSERT_TRUE(pPane->ReplaceChart(4));
    CMenuStates menu(host.m_hWnd);
    pPane->TrackContextMenu(PanelCentre(0));
    ASSERT_TRUE(menu.bSeen);
    EXPECT_EQ(nullptr, menu.Find(8602));
    // One range covers both expectations: the ordinary frequencies stay, and 8612 to 8614 are back
    // with the restored data.
    for (int nID = 8603; nID <= 8614; ++nID)
        EXPECT_NE(nullptr, menu.Find(nID)) << nID;
    EXPECT_NE(nullptr, menu.Find(6121));
    // The overlays are greyed for the dual-axis chart.
    ASSERT_NE(nullptr, menu.AtTop(2));
    EXPECT_TRUE(menu.AtTop(2)->nState & MF_GRAYED);
}

TEST_F(KChartCommandsTest, AMenuOnAnInactivePaneShowsItsFrameActiveOnlyWhileItIsOpen)
{
    // Lay makes a page with a single pane, so this two-pane page is laid by hand in the same
    // order: settings first, then the view, then the queued messages, then the mark.
    MakeColumnsPage(page, 800, 600, {10, 10});
    for (int i = 0; i < 2; ++i)
    {
        CKChartModeData* pMode = dynamic_cast<CKChartModeData*>(page.m_pPanes[i]->GetModeData(10));
        ASSERT_NE(pMode, nullptr);
        pMode->SetFreq(8);
        pMode->SetActiveSymbol(kID, TRUE, TRUE);
    }
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    // -1 means not marked. Laying the page may leave another value, so it is reset before the step
    // under test.
    view.m_nModified = -1;
    CPaneFrame* pFirst = view.GetCellFrame(0);
    CPaneFrame* pSecond = view.GetCellFrame(1);
    ASSERT_EQ(pFirst, view.GetActiveFrame());
    CKChartPaneWnd* pOther = dynamic_cast<CKChartPaneWnd*>(pSecond->GetPane());
    ASSERT_NE(pOther, nullptr);
    CRect rc;
    pOther->GetChart()->GetPanelRect(0, &rc);
    CPoint pt = rc.CenterPoint();
    // PanelCentre works on the first cell's pane, so the point is worked out here for the second
    // one.
    pOther->GetChart()->MapWindowPoints(pOther, &pt, 1);
    CPaneFrame* pDuring = nullptr;
    {
        CMenuStates menu(host.m_hWnd);
        // Runs while the menu is still open, the one moment at which the temporary active frame
        // can be seen.
        menu.onOpen = [&] { pDuring = view.GetActiveFrame(); };
        pOther->TrackContextMenu(pt);
        ASSERT_TRUE(menu.bSeen);
    }
    EXPECT_EQ(pSecond, pDuring) << "its frame is the active one while the menu is open";
    EXPECT_EQ(pFirst, view.GetActiveFrame()) << "given back when the menu closed";
    // Lending the activation to the other frame must not count as a change to the page.
    EXPECT_EQ(-1, view.m_nModified);
}

TEST_F(KChartCommandsTest, TheMainPanelGreysTheIndicatorItemsAndASubChartChecksItsIndicator)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    CKChartModeData* pMode = Mode();
    {
        CMenuStates menu(host.m_hWnd);
        pPane->TrackContextMenu(PanelCentre(0));
        ASSERT_TRUE(menu.bSeen);
        for (int nPos = 0; nPos <= 10; ++nPos)
        {
            const MenuItemState* pItem = menu.AtTop(nPos);
            ASSERT_NE(nullptr, pItem) << nPos;
            if (pItem->nState & MF_SEPARATOR)
                continue;
            const bool bGrey = (pItem->nState & MF_GRAYED) != 0;
            // Positions 3 to 7 are the indicator part of the menu and need a sub-chart under the
            // point; the others must not be grey on the main panel.
            EXPECT_EQ(nPos >= 3 && nPos <= 7, bGrey) << nPos;
        }
        EXPECT_EQ(8860, menu.AtTop(4)->nID);
        EXPECT_EQ(8862, menu.AtTop(7)->nID);
    }

    // The second sub-chart: its entry becomes the menu's, and its indicator is checked.
    const int nEntry = pPane->SubChartEntry(2);
    CIndicatorSetting* pEntry = pMode->GetIndicator(8, nEntry);
    ASSERT_NE(pEntry, nullptr);
    // GetID(1) is the indicator and GetID(0) its group. Zero would mean that the indicator has no
    // menu item, and the check mark could not be looked for.
    const UINT nItem = CKChartPaneWnd::CommandOfIndicator(pEntry->GetID(1));
    ASSERT_NE(0u, nItem);
    const CPoint pt = PanelCentre(2);
    CMenuStates menu(host.m_hWnd);
    pPane->TrackContextMenu(pt);
    ASSERT_TRUE(menu.bSeen);
    // Tracking stores the entry under the point. Indicator commands sent afterwards act on that
    // entry, as the end of this test relies on.
    EXPECT_EQ(nEntry, pPane->GetMenuEntry());
    ASSERT_NE(nullptr, menu.Find((int)nItem));
    EXPECT_TRUE(menu.Find((int)nItem)->nState & MF_CHECKED);
    for (int nPos : {3, 4, 5, 7})
        EXPECT_FALSE(menu.AtTop(nPos)->nState & MF_GRAYED) << nPos;
    // Only that item is checked.
    int nChecked = 0;
    // The bounds take in all the indicator commands, so a second check mark in another indicator
    // popup would be counted too.
    for (const MenuItemState& item : menu.items)
        if (item.nID >= 8651 && item.nID <= 8856 && (item.nState & MF_CHECKED))
            ++nChecked;
    EXPECT_EQ(1, nChecked);

    // An indicator chosen there goes to that entry with its parameters reset.
    Command(8801);
    // 8801 stands for the pair 1000, 1001. It is read through the pointer taken earlier, so the
    // entry is changed in place and not replaced.
    EXPECT_EQ(1000, pEntry->GetID(0));
    EXPECT_EQ(1001, pEntry->GetID(1));
    EXPECT_EQ(2, view.m_nModified);
}

TEST_F(KChartCommandsTest, ACommandOutsideTheIndicatorTableLeavesTheEntryAsItIs)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // No menu has been tracked yet, so this is the entry the pane starts with.
    CIndicatorSetting* pEntry = Mode()->GetIndicator(8, pPane->GetMenuEntry());
    ASSERT_NE(pEntry, nullptr);
    const int nGroup = pEntry->GetID(0), nID = pEntry->GetID(1);
    // These ids lie in the gaps between the ranges, where IndicatorOfCommand gives -1, -1. That
    // pair must not be stored in the entry.
    for (UINT nCmd : {8700u, 8750u, 8800u, 8691u, 8764u})
    {
        Command(nCmd);
        EXPECT_EQ(nGroup, pEntry->GetID(0)) << nCmd;
        EXPECT_EQ(nID, pEntry->GetID(1)) << nCmd;
    }
    EXPECT_EQ(-1, view.m_nModified);
    // A valid command changes the same entry, which shows that the ones above did nothing because
    // of their ids and not because commands fail to arrive.
    Command(8656);
    EXPECT_EQ(0, pEntry->GetID(0));
    EXPECT_EQ(6, pEntry->GetID(1));
}

TEST_F(KChartCommandsTest, ChangingTheIndicatorStartsTheWorkingToolOverInTheChart)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    CTABaseWnd* pChart = pPane->GetChart();
    ASSERT_NE(pChart, nullptr);
    // The tool is to work in this frame, so the host is told before the tool is chosen and
    // attached to the chart.
    host.activeToolWnd = view.GetCellFrame(0);
    ASSERT_EQ(1, host.tools.SetCurrentTool(TOOL_INSPECTOR));
    pChart->AttachTool();
    ASSERT_TRUE(host.tools.IsToolWnd(pChart));
    CTool* pTool = host.tools.GetCurrentTool();
    ASSERT_NE(pTool, nullptr);
    // A planted point and a capture flag set by hand imitate a tool in the middle of its work.
    // After the command, both must be back at their starting values while the tool is still
    // attached to the same chart.
    CToolPoints::First(pTool) = CPoint(123, 45);
    pChart->m_nCapture = 1;
    Command(8802);
    EXPECT_TRUE(host.tools.IsToolWnd(pChart));
    EXPECT_EQ(0, pChart->m_nCapture);
    EXPECT_EQ(CPoint(TOOL_NO_POINT, TOOL_NO_POINT), CToolPoints::First(pTool));
    EXPECT_EQ(1002, Mode()->GetIndicator(8, pPane->GetMenuEntry())->GetID(1));
    host.tools.SetCurrentTool(TOOL_POINTER);
}

TEST_F(KChartCommandsTest, CandlesOnCandlesChangeNothingAndPointAndFigureMakesItsChild)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // The handle is kept rather than the object, because the chart is replaced further down and an
    // object pointer could then no longer be used.
    const HWND hCandles = pPane->GetChart()->m_hWnd;
    ASSERT_EQ(1, Mode()->GetChartType(8));
    Command(8616);
    // The same handle proves that the window was not rebuilt, which a comparison of class names
    // alone could not show.
    EXPECT_EQ(hCandles, pPane->GetChart()->m_hWnd);
    EXPECT_EQ(-1, view.m_nModified);
    EXPECT_EQ("CTAChartWnd", ClassOf(pPane->GetChart()));

    Command(8618);
    ASSERT_NE(pPane->GetChart(), nullptr);
    EXPECT_EQ("COXChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(103, ::GetDlgCtrlID(pPane->GetChart()->m_hWnd));
    EXPECT_FALSE(::IsWindow(hCandles));
    EXPECT_EQ(3, pPane->GetChartType());
    // The type is stored for each frequency, not just for the one on show, so a later change of
    // frequency keeps the chart type.
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        EXPECT_EQ(3, Mode()->GetPanel(f)->GetStoredType()) << f;
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_EQ(0, Mode()->GetLoadedFlag());

    // The update states follow: 8618 checked, the overlays off.
    EXPECT_EQ(1, Probe(pPane, 8618).checked);
    EXPECT_EQ(0, Probe(pPane, 8616).checked);
    // Probed once and kept, so that both states come from the same update.
    const CProbeCmdUI overlay = Probe(pPane, 8621);
    EXPECT_EQ(0, overlay.enabled);
    EXPECT_EQ(0, overlay.checked);
    EXPECT_EQ(0, Probe(pPane, 8862).enabled);
}

TEST_F(KChartCommandsTest, UpdateStatesFollowFrequencyTypeOverlaysAndSubCharts)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    EXPECT_EQ(1, Probe(pPane, 8609).checked);
    EXPECT_EQ(1, Probe(pPane, 8609).enabled);
    EXPECT_EQ(0, Probe(pPane, 8603).checked);
    EXPECT_EQ(1, Probe(pPane, 8616).checked);
    EXPECT_EQ(1, Probe(pPane, 8620).enabled);
    const int nMA = Mode()->GetPanel(8)->GetShowMA(0);
    EXPECT_EQ(nMA ? 1 : 0, Probe(pPane, 8621).checked);

    // Without sub-charts the main chart cannot be hidden; ShowPan 1 off disables the types.
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        Mode()->GetIndicator(8, i)->SetSubChart(0);
    // With the main chart hidden as well, nothing would be left to show.
    EXPECT_EQ(0, Probe(pPane, 8620).enabled);
    EXPECT_EQ(1, Probe(pPane, 8617).enabled);
    Mode()->SetShowPan(1, 0);
    EXPECT_EQ(0, Probe(pPane, 8617).enabled);

    // A locked symbol disables the symbol chooser.
    EXPECT_EQ(1, Probe(pPane, 8864).enabled);
    Mode()->SetLockSymbol(1);
    EXPECT_EQ(0, Probe(pPane, 8864).enabled);
    EXPECT_EQ(0, Probe(pPane, 6205).enabled);
}

TEST_F(KChartCommandsTest, AFrequencyCommandChangesTheFrequencyOnceAndTheOverlaysFlip)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // 8609 is the frequency already in use: the items run in step with the frequencies, 8609 for 8
    // and 8610 for 9. Choosing it again must leave the page unmarked.
    Command(8609);
    EXPECT_EQ(-1, view.m_nModified);
    EXPECT_EQ(8, Mode()->GetFreq());
    Command(8610);
    EXPECT_EQ(9, Mode()->GetFreq());
    EXPECT_EQ(9, pPane->GetDataFreq());
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_EQ(1, Probe(pPane, 8610).checked);

    view.m_nModified = -1;
    // Overlay flags are kept per frequency, so the panel is taken after the change to 9. The panel
    // of frequency 8 would not show the commands' effect.
    CChartPanelSetting* pPanel = Mode()->GetPanel(9);
    const int nMA3 = pPanel->GetShowMA(2);
    const int nSAR = pPanel->GetShowSAR();
    Command(8623);
    Command(8630);
    // The expected value is turned round from the one read before, so the test does not depend on
    // the defaults. 8623 is the third average, index 2, as 8621 is index 0.
    EXPECT_EQ(nMA3 ? 0 : 1, pPanel->GetShowMA(2));
    EXPECT_EQ(nSAR ? 0 : 1, pPanel->GetShowSAR());
    EXPECT_EQ(2, view.m_nModified);
    EXPECT_EQ(nSAR ? 0 : 1, Probe(pPane, 8630).checked);
}

TEST_F(KChartCommandsTest, CtrlArrowsPostTheZoomButtonsAndOtherKeysPostNothing)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // Drops commands left over from laying the page, so the lists below hold just what the keys
    // post.
    TakePostedCommands(pPane->m_hWnd);
    // A sent key message does not change the real key state, so Ctrl is reported by the scripted
    // input. The sided code goes with the general one; the right-hand key is used further down.
    keys.held = {VK_CONTROL, VK_LCONTROL};
    pPane->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_EQ(std::vector<UINT>({8553}), TakePostedCommands(pPane->m_hWnd));
    pPane->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(std::vector<UINT>({8552}), TakePostedCommands(pPane->m_hWnd));
    keys.held = {VK_CONTROL, VK_RCONTROL};
    pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(std::vector<UINT>({8554}), TakePostedCommands(pPane->m_hWnd));
    pPane->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(TakePostedCommands(pPane->m_hWnd).empty());
    keys.held.clear();
    pPane->SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_TRUE(TakePostedCommands(pPane->m_hWnd).empty());

    // The reset button's command reaches the chart and marks the page at level 1.
    Mode()->ZoomIn();
    Mode()->ZoomIn();
    // Confirms that the zoom has really moved before the reset. Otherwise the check after 8554
    // could pass without the command doing anything.
    ASSERT_EQ(KCHART_DEFAULT_ZOOM + 2, Mode()->GetStatusIdx());
    Command(8554);
    EXPECT_EQ(KCHART_DEFAULT_ZOOM, Mode()->GetStatusIdx());
    EXPECT_EQ(1, view.m_nModified);
}

TEST_F(KChartCommandsTest, QuickCodesPostToolCommandsAndToggleTheChart)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    TakePostedCommands(host.m_hWnd);
    EXPECT_TRUE(pPane->RunQuickCode("*77"));
    EXPECT_EQ(std::vector<UINT>({6238}), TakePostedCommands(host.m_hWnd));
    // "*77" stands at index 16 in set 3, and the pane keeps the index of the code it last ran.
    EXPECT_EQ(16, pPane->GetQuickActionIndex());
    EXPECT_TRUE(pPane->RunQuickCode("*79"));
    EXPECT_TRUE(pPane->RunQuickCode("*71"));
    EXPECT_TRUE(pPane->RunQuickCode("*72"));
    EXPECT_TRUE(pPane->RunQuickCode("*84"));
    // Four codes are run before the queue is read, so their order is checked too. For these codes
    // the command is the index plus 6222: "*79" is 14 and gives 6236, "*84" is 9 and gives 6231.
    EXPECT_EQ(std::vector<UINT>({6236, 6243, 6244, 6231}), TakePostedCommands(host.m_hWnd));
    EXPECT_FALSE(pPane->RunQuickCode("*99"));
    EXPECT_FALSE(pPane->RunQuickCode("*21"));
    EXPECT_FALSE(pPane->RunQuickCode(NULL));
    EXPECT_TRUE(TakePostedCommands(host.m_hWnd).empty());
    // Indexes outside the action table run nothing.
    EXPECT_FALSE(pPane->RunAction(23));
    EXPECT_FALSE(pPane->RunAction(-1));
    EXPECT_TRUE(TakePostedCommands(host.m_hWnd).empty());

    const int nGrid = Mode()->GetShowGrid();
    EXPECT_TRUE(pPane->RunQuickCode("*06"));
    EXPECT_EQ(nGrid ? 0 : 1, Mode()->GetShowGrid());
    const int nHighLow = Mode()->GetShowHighLowPrice();
    EXPECT_TRUE(pPane->RunQuickCode("*07"));
    EXPECT_EQ(nHighLow ? 0 : 1, Mode()->GetShowHighLowPrice());

    // The inspector toggle twice returns to the plain tool.
    ASSERT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    EXPECT_TRUE(pPane->RunQuickCode("*08"));
    EXPECT_EQ(TOOL_INSPECTOR, host.tools.GetCurrentToolType());
    ASSERT_FALSE(host.inspectMessages.empty());
    // The host records each notice as a pair: the tool type, then a value that is 1 when the
    // inspector is switched on.
    EXPECT_EQ((WPARAM)TOOL_INSPECTOR, host.inspectMessages.back().first);
    EXPECT_EQ(1, host.inspectMessages.back().second);
    EXPECT_TRUE(pPane->RunQuickCode("*08"));
    EXPECT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    EXPECT_EQ((WPARAM)TOOL_POINTER, host.inspectMessages.back().first);
}

TEST_F(KChartCommandsTest, TheSettingsSheetIsRefusedOnALockedPageAndAppliesItsCopyOnOK)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // Both ways to the sheet, 6115 and 8555, must be refused before the hook is reached, which is
    // why the call count stays 0.
    page.m_nLocked = 1;
    Command(6115);
    Command(8555);
    EXPECT_EQ(0, g_sheet.nCalls);
    EXPECT_EQ(0, pPane->IsSheetFromSettings());

    page.m_nLocked = 0;
    g_sheet.nAnswer = IDCANCEL;
    // Stays in place for both sheets below, the cancelled one and the accepted one.
    g_sheet.pfnEdit = [](CKChartModeData* pCopy) { pCopy->SetLineWidth(pCopy->GetLineWidth() + 2); };
    const int nWidth = Mode()->GetLineWidth();
    Command(6115);
    EXPECT_EQ(1, g_sheet.nCalls);
    EXPECT_EQ(1, g_sheet.nArgument);
    EXPECT_EQ(1, pPane->IsSheetFromSettings());
    EXPECT_EQ(nWidth, Mode()->GetLineWidth());

    g_sheet.nAnswer = IDOK;
    Command(8555);
    EXPECT_EQ(2, g_sheet.nCalls);
    EXPECT_EQ(2, g_sheet.nArgument);
    EXPECT_EQ(0, pPane->IsSheetFromSettings());
    // Plus 2 and not plus 4: the second sheet started from a fresh copy, so the widening made in
    // the cancelled sheet was lost.
    EXPECT_EQ(nWidth + 2, Mode()->GetLineWidth());
    EXPECT_EQ(2, view.m_nModified);
}

TEST_F(KChartCommandsTest, AppliedSettingsHandTheWatchListToTheControlBarsThroughTheFrame)
{
    Lay();
    // Removes what was recorded while the page was laid, so the last entry must come from the
    // applied settings.
    host.controlBars.clear();
    g_sheet.nAnswer = IDOK;
    g_sheet.pfnEdit = [](CKChartModeData* pCopy) { pCopy->GetWatchList()->Set(CSymbolListRef::kUser, "L07"); };
    Command(6115);
    ASSERT_EQ(1, g_sheet.nCalls);
    ASSERT_FALSE(host.controlBars.empty());
    EXPECT_EQ(10, host.controlBars.back().first) << "the K-line mode";
    // Pointers are compared on purpose. The control bars must get the list inside the pane's own
    // settings, not the one in the sheet's copy.
    ASSERT_EQ(Mode()->GetWatchList(), host.controlBars.back().second) << "the live settings' list";
    CString strID;
    host.controlBars.back().second->GetListID(strID);
    EXPECT_STREQ("L07", strID);
}

TEST_F(KChartCommandsTest, EditedSettingsOfAnotherTypeMakeTheirChildAndAFrequencyRebuildsTheBars)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    CKChartModeData copy;
    copy.CopyFontSettings(*Mode());
    copy.Copy(*Mode());
    copy.SetChartTypeAll(3);
    // A second difference beside the type, to show that the other settings are taken over when the
    // chart window is replaced.
    copy.SetShowHighLowPrice(Mode()->GetShowHighLowPrice() ? 0 : 1);
    EXPECT_EQ(1, pPane->ApplySettings(Mode(), &copy));
    EXPECT_EQ("COXChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(3, Mode()->GetChartType(8));
    EXPECT_EQ(copy.GetShowHighLowPrice(), Mode()->GetShowHighLowPrice());

    // Back to candles at the week frequency through the pane's settings entry.
    copy.SetChartTypeAll(1);
    copy.SetFreq(9);
    // Takes just the edited copy; the pane supplies its own settings as the target. The type and
    // the frequency change together here, so both the window and the bars have to follow.
    pPane->ApplyModeSettings(&copy);
    EXPECT_EQ("CTAChartWnd", ClassOf(pPane->GetChart()));
    EXPECT_EQ(9, Mode()->GetFreq());
    EXPECT_EQ(9, pPane->GetDataFreq());

    // Nothing that needs a repaint: 0.
    CKChartModeData same;
    // Copied afresh, because the pane's settings have changed since the first copy. With no
    // difference between the two sides the call returns 0.
    same.CopyFontSettings(*Mode());
    same.Copy(*Mode());
    EXPECT_EQ(0, pPane->ApplySettings(Mode(), &same));
}

TEST_F(KChartCommandsTest, TitleAndFontCommandsReachTheSettings)
{
    Lay();
    const int nTitle = Mode()->GetShowTitle();
    Command(7502);
    EXPECT_EQ(nTitle ? 0 : 1, Mode()->GetShowTitle());
    const int nSize = Mode()->GetFontSize();
    Command(6105);
    EXPECT_EQ(2, view.m_nModified);
    // Not strictly greater, so a size that cannot grow is accepted as well. The step back with
    // 6107 must then give the first size exactly.
    EXPECT_GE(Mode()->GetFontSize(), nSize);
    Command(6107);
    EXPECT_EQ(nSize, Mode()->GetFontSize());

    // The system default is asked of the main frame.
    TakePostedCommands(host.m_hWnd);
    Command(6121);
    // The pane turns 6121 into 6122 and posts it to the main frame. It is taken off the queue
    // here, so the frame does not act on it.
    EXPECT_EQ(std::vector<UINT>({6122}), TakePostedCommands(host.m_hWnd));
}

// ---------------------------------------------------------------------------------------------
// Keys the tool takes, the watch list's symbols and the caption's symbol menu

TEST_F(KChartCommandsTest, AKeyUpTheToolTakesMarksThePageAndOthersDoNot)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    CTABaseWnd* pChart = pPane->GetChart();
    ASSERT_TRUE(pChart != NULL && ::IsWindow(pChart->m_hWnd));
    host.tools.SetCurrentTool(TOOL_TREND);
    // Not taken: no capture, a key the tool has no use for.
    view.m_nModified = -1;
    // The trend tool is chosen but holds no capture, so this shows that having a tool is not
    // enough to mark the page.
    pPane->SendMessage(WM_KEYUP, 'X', 0);
    EXPECT_EQ(-1, view.m_nModified);
    // Esc while the tool holds the capture: the tool cancels its work and the page is marked.
    pChart->m_nCapture = 1;
    // The capture flag was set by hand, without a mouse press. It is what makes the tool take Esc
    // here.
    pPane->SendMessage(WM_KEYUP, VK_ESCAPE, 0);
    EXPECT_EQ(1, view.m_nModified);
    pChart->SendMessage(WM_CANCELMODE);
    host.tools.SetCurrentTool(TOOL_POINTER);
}

TEST_F(KChartCommandsTest, ACharacterTheToolDoesNotTakeIsLeftToThePaneOnlyWithThePlainTool)
{
    Lay();
    CKChartPaneWnd* pPane = Pane();
    // The close line's remapping: the page keys and the bracket become the navigation key.
    for (UINT nKey : {0x21u, 0x22u, 0x27u, 0x5Du})
        EXPECT_EQ(0x5Bu, CKChartPaneWnd::RemapKey(nKey, 0, FALSE, FALSE)) << nKey;
    // Adds the pairings the table test lacks: Q with the capture and A with Ctrl. The lone 'a'
    // below stays unchanged because neither holds.
    EXPECT_EQ(0x5Bu, CKChartPaneWnd::RemapKey('q', 0, TRUE, FALSE));
    EXPECT_EQ(0x5Bu, CKChartPaneWnd::RemapKey('A', 0, FALSE, TRUE));
    EXPECT_EQ((UINT)'a', CKChartPaneWnd::RemapKey('a', 0, FALSE, FALSE));
    EXPECT_EQ(0x21u, CKChartPaneWnd::RemapKey(0x21, 1, FALSE, FALSE)) << "candles keep their keys";
    // A plain character with the plain tool: the pane's own handling (no mark, no command).
    TakePostedCommands(pPane->m_hWnd);
    view.m_nModified = -1;
    pPane->SendMessage(WM_CHAR, 'z', 0);
    EXPECT_EQ(-1, view.m_nModified);
    EXPECT_TRUE(TakePostedCommands(pPane->m_hWnd).empty());
}

TEST_F(KChartCommandsTest, PreviousAndNextSymbolStepRoundTheWatchListUnlessLocked)
{
    // Declared before lists and so destroyed after it, which keeps the folder in place as long as
    // the lists use it.
    CTestFolder folder("kchartcmds");
    CTestQuoteData lists;
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=W1;Watch;2330.TW,2317.TW\r\n[Default]\r\nID=W1\r\n"));
    // Lay takes a plain function pointer, so the lambda cannot capture anything. The watch list
    // has to be set at this point because the pane is made right afterwards.
    Lay([](CKChartModeData* pMode) {
        CSymbolListRef ref;
        ref.Set(1, "W1");
        pMode->SetWatchList(ref);
    });
    CKChartPaneWnd* pPane = Pane();
    ASSERT_NE(nullptr, pPane->GetSymbolList());
    EXPECT_EQ(1, Probe(pPane, 6204).enabled);
    EXPECT_EQ(1, Probe(pPane, 6205).enabled);
    const struct
    {
        UINT nCmd;
        const char* pszSymbol;
    } steps[] = {{6205, "2317.TW"}, {6205, "2330.TW"}, {6204, "2317.TW"}, {6204, "2330.TW"}};
    // The pane starts on 2330.TW, the first of two symbols, so two steps forward and two back wrap
    // round at both ends: next from 2317.TW gives 2330.TW, and previous from 2330.TW gives
    // 2317.TW.
    for (const auto& step : steps)
    {
        view.m_nModified = -1;
        Command(step.nCmd);
        CString strSymbol;
        EXPECT_TRUE(pPane->GetSymbol(strSymbol));
        EXPECT_STREQ(step.pszSymbol, strSymbol) << step.nCmd;
        ASSERT_TRUE(pPane->GetStockKey() != NULL);
        char szID[OVSTOCK_MAXID + 1] = {0};
        pPane->GetStockKey()->GetID(szID);
        EXPECT_STREQ(step.pszSymbol, szID) << "the stock data object follows";
        EXPECT_EQ(1, view.m_nModified);
    }
    Mode()->SetLockSymbol(1);
    EXPECT_EQ(0, Probe(pPane, 6204).enabled);
    EXPECT_EQ(0, Probe(pPane, 6205).enabled);
    // Sent although the item is disabled, to show that the command itself respects the lock and
    // not just its menu state.
    Command(6205);
    CString strSymbol;
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ("2330.TW", strSymbol) << "a locked symbol stays";
    // Destroyed here because lists and folder end with this function, before TearDown runs; the
    // view must not outlive the lists it uses.
    view.DestroyWindow();
}

TEST_F(KChartCommandsTest, TheCaptionsSymbolMenuEndsWithAddToWatchListWhichAddsThePanesSymbol)
{
    CTestFolder folder("kchartcmds");
    CTestQuoteData lists;
    // The list starts without the pane's symbol, so adding it shows as a growth from one entry to
    // two.
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=W1;Watch;2317.TW\r\n[Default]\r\nID=W1\r\n"));
    Lay([](CKChartModeData* pMode) {
        CSymbolListRef ref;
        ref.Set(1, "W1");
        pMode->SetWatchList(ref);
    });
    CKChartPaneWnd* pPane = Pane();
    host.symbolMenus = TRUE;
    CRect rcTitle;
    // The kind of menu depends on where the point lies: inside the title rectangle it is the
    // symbol's menu, over a panel it is the chart's.
    pPane->GetChart()->GetTitleRect(&rcTitle);
    ASSERT_FALSE(rcTitle.IsRectEmpty());
    CPoint pt = rcTitle.CenterPoint();
    pPane->GetChart()->MapWindowPoints(pPane, &pt, 1);
    {
        CMenuStates menu(host.m_hWnd);
        pPane->TrackContextMenu(pt);
        ASSERT_TRUE(menu.bSeen);
        ASSERT_EQ(2u, menu.items.size()) << "the symbol's menu and one item more";
        EXPECT_EQ(9001, menu.items[0].nID);
        EXPECT_EQ(6118, menu.items[1].nID);
        EXPECT_EQ(nullptr, menu.Find(8602)) << "not the chart's menu";
    }
    EXPECT_EQ(std::vector<std::string>({"1,0:2330.TW"}), host.symbolMenuRequests);
    // find returns 0 when the context text begins with the symbol, so this checks more than that
    // the symbol occurs in it.
    EXPECT_EQ(0u, host.symbolContext.find("2330.TW")) << host.symbolContext;

    // The scripted answers belong to the class and not to this test, so they are cleared before
    // use and again at the end.
    COVSymbolListMgr::ClearSearchAnswers();
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "", "", ""});
    Command(6118);
    EXPECT_STREQ("W1", COVSymbolListMgr::GetLastAddListID()) << "offered to the pane's watch list";
    COVSymbolListMgr* pLists = lists->GetSymbolListMgr();
    ASSERT_EQ(2, pLists->GetOVSymbolCount("W1", 1));
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i)
    {
        SymbolInfo info;
        ASSERT_TRUE(pLists->GetOVSymbolInfo("W1", i, &info, 1));
        ids.push_back(info.szID);
    }
    // Looks for the symbol anywhere in the list; the place at which it is added is left open.
    EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), std::string("2330.TW"))) << "the pane's symbol added";
    COVSymbolListMgr::ClearSearchAnswers();
    view.DestroyWindow();
}


namespace {
// The K-line sheet of the frame's tools as it is about to run: its pages, its default-value
// buttons and its owner; OK after widening the line.
struct FrameSheetSeen
{
    int nRuns = 0;
    std::vector<UINT> pages;
    // Starts at -1, so that an expected 0 can come only from a sheet that really ran.
    int nDefaults = -1;
    CWnd* pOwner = nullptr;
    INT_PTR nAnswer = IDOK;
};
FrameSheetSeen g_frameSheetSeen;
// Notes the sheet's state first, then edits its data and gives the scripted answer. The line is
// widened whatever the answer, so with IDCANCEL an unchanged width shows that the edit was
// dropped.
INT_PTR AnswerFrameSheet(CKChartModeSheet& sheet)
{
    ++g_frameSheetSeen.nRuns;
    g_frameSheetSeen.pages = sheet.GetPanelPages();
    g_frameSheetSeen.nDefaults = sheet.GetShowDefaultButtons();
    g_frameSheetSeen.pOwner = sheet.GetOwnerWnd();
    sheet.GetData().SetLineWidth(sheet.GetData().GetLineWidth() + 1);
    return g_frameSheetSeen.nAnswer;
}
} // namespace

// "主圖設定" and "指標設定" of the pane frame: enabled by the panels shown, the sheet without its
// default-value buttons on the pages of those panels, OK applied to the pane.
TEST_F(KChartCommandsTest, TheFramesChartToolsOpenTheSheetOnThePagesOfTheShownPanels)
{
    Lay();
    CPaneFrame* pFrame = view.GetCellFrame(0);
    ASSERT_TRUE(pFrame != NULL);
    CKChartModeSheet::SetModalHook(AnswerFrameSheet);
    struct Case
    {
        // One flag for each panel, passed to SetShowPan 1, 2 and 3. The first decides the main
        // pages and the other two the indicator pages: with 1, 0, 1 the tools open {318} and
        // {320}.
        int nShow1, nShow2, nShow3;
        bool bMain, bIndicators;
        std::vector<UINT> mainPages, indicatorPages;
    } cases[] = {
        {1, 1, 1, true, true, {318}, {319, 320}},
        {1, 0, 1, true, true, {318}, {320}},
        {0, 1, 0, false, true, {}, {319}},
        {0, 0, 0, false, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        // Labels failures with the three flags as decimal digits: 1, 0, 1 reads 101, and 0, 1, 0
        // reads 10.
        SCOPED_TRACE(c.nShow1 * 100 + c.nShow2 * 10 + c.nShow3);
        Mode()->SetShowPan(1, c.nShow1);
        Mode()->SetShowPan(2, c.nShow2);
        Mode()->SetShowPan(3, c.nShow3);
        EXPECT_EQ(1, Probe(pFrame, 7101).enabled) << "the frequencies";
        EXPECT_EQ(0, Probe(pFrame, 7107).enabled);
        EXPECT_EQ(c.bMain ? 1 : 0, Probe(pFrame, 7105).enabled);
        EXPECT_EQ(c.bIndicators ? 1 : 0, Probe(pFrame, 7106).enabled);
        for (UINT nID : {7105u, 7106u})
        {
            // Reset before each command, so that zero runs can be told apart from a run of the
            // previous one.
            g_frameSheetSeen = FrameSheetSeen();
            const int nWidth = Mode()->GetLineWidth();
            // Sent straight to the frame even when the probe found the tool disabled, so a refusal
            // must come from the command's own handling.
            pFrame->OnCmdMsg(nID, CN_COMMAND, NULL, NULL);
            const bool bOpens = nID == 7105 ? c.bMain : c.bIndicators;
            EXPECT_EQ(bOpens ? 1 : 0, g_frameSheetSeen.nRuns) << nID;
            if (!bOpens)
            {
                EXPECT_EQ(nWidth, Mode()->GetLineWidth()) << nID;
                continue;
            }
            EXPECT_EQ(nID == 7105 ? c.mainPages : c.indicatorPages, g_frameSheetSeen.pages) << nID;
            EXPECT_EQ(0, g_frameSheetSeen.nDefaults) << nID;
            EXPECT_EQ(pFrame, g_frameSheetSeen.pOwner) << nID;
            // The width is read again before each command, so this is a growth of one per accepted
            // sheet, however many ran before.
            EXPECT_EQ(nWidth + 1, Mode()->GetLineWidth()) << "OK applied, " << nID;
        }
    }
    // Cancelled: the pane keeps its settings.
    Mode()->SetShowPan(1, 1);
    // The last case hid all three panels. One main and one indicator panel are shown again, so
    // that both sheets open and can be cancelled.
    Mode()->SetShowPan(3, 1);
    for (UINT nID : {7105u, 7106u})
    {
        g_frameSheetSeen = FrameSheetSeen();
        g_frameSheetSeen.nAnswer = IDCANCEL;
        const int nWidth = Mode()->GetLineWidth();
        pFrame->OnCmdMsg(nID, CN_COMMAND, NULL, NULL);
        EXPECT_EQ(1, g_frameSheetSeen.nRuns) << nID;
        EXPECT_EQ(nWidth, Mode()->GetLineWidth()) << "cancelled, " << nID;
    }
    // The hook belongs to the class and would otherwise still answer the sheets of later tests.
    CKChartModeSheet::SetModalHook(NULL);
}
