// The symbol-detail pane's commands: its context menu, the enabling of the sub-window items,
// the tab keys, the wheel, the star codes of set 4, the settings sheet and taking an edited copy
// of the settings. Driven by window messages in a page view of a test main frame.
#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "DialogGuard.h"
#include "HeaderRecords.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "RecordedMessages.h"
#include "ScriptedStockFeed.h"
#include "SymbolInputResolver.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "TickHKWnd.h"
#include "TickLayout.h"
#include "TickModeData.h"
#include "TickPaneFixture.h"
#include "TickModeSheet.h"
#include "TickPaneWnd.h"
#include "TickSubWnds.h"
#include "ToolMgr.h"
#include "TrackedMenus.h"
#include "ovCommon.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Messages sent to windows of this thread that the tests read: WM_COMMAND to the main frame,
// WM_VSCROLL to the sub-windows and symbols (0x601) to the panes.
HWND g_hTickCmdHost = NULL;
// Ids in the order the commands were sent. SetUp clears this and the other records because they
// are globals that outlive a test.
std::vector<UINT> g_tickCmdHostCommands;
// Raw wParam values keyed by receiving window. Reading with operator[] gives an empty list for a
// window that got nothing, so tests compare without first looking the key up.
std::map<HWND, std::vector<WPARAM>> g_tickCmdScrolls;
// The texts are copied while the message is being sent, so a record does not depend on the
// sender's buffer living on.
std::map<HWND, std::vector<std::string>> g_tickCmdSymbols;
std::vector<HWND> g_tickCmdCancels;
// The page view whose active frame is read each time a menu opens over the main frame.
CPageViewWnd* g_pTickCmdView = NULL;
// One entry for each popup opening, so a test that expects a single menu can compare the whole
// vector with one frame.
std::vector<CPaneFrame*> g_tickCmdMenuFrames;
HHOOK g_tickCmdHook = NULL;
// A WH_CALLWNDPROC hook runs before the target window procedure and sees sent messages only. A
// command or scroll that was posted instead would not be recorded, so the tests also pin down that
// these are delivered synchronously.
LRESULT CALLBACK RecordTickCmdSends(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The hook contract requires a negative code to be passed on without looking at the message.
    if (nCode >= 0)
    {
        // A zero lParam keeps menu-style commands and drops notifications from controls, which
        // carry the control's window handle. LOWORD removes the notification code, leaving the
        // command id.
        if (p->message == WM_COMMAND && p->hwnd == g_hTickCmdHost && p->lParam == 0)
            g_tickCmdHostCommands.push_back(LOWORD(p->wParam));
        else if (p->message == WM_VSCROLL)
            g_tickCmdScrolls[p->hwnd].push_back(p->wParam);
        else if (p->message == WM_OVK_SHOWSYMBOL && p->wParam != 0)
            g_tickCmdSymbols[p->hwnd].push_back(reinterpret_cast<LPCSTR>(p->wParam));
        else if (p->message == WM_CANCELMODE)
            g_tickCmdCancels.push_back(p->hwnd);
        else if (p->message == WM_INITMENUPOPUP && p->hwnd == g_hTickCmdHost && HIWORD(p->lParam) == FALSE &&
                 g_pTickCmdView != NULL)
            g_tickCmdMenuFrames.push_back(g_pTickCmdView->GetActiveFrame());
    }
    return ::CallNextHookEx(g_tickCmdHook, nCode, wParam, lParam);
}

// A symbol input that answers one symbol (empty: cancelled) and records the texts it was given.
class CTickFixedSymbolInput : public ISymbolInputResolver
{
public:
    CString strAnswer;
    std::vector<std::string> asked;
    // Ignores the text when choosing the result: any request gets strAnswer with 1, or 0 when
    // strAnswer is empty. A null text is recorded as "<null>", because a std::string cannot be
    // built from a null pointer and the tests must tell it from "".
    int Resolve(CWnd*, LPCTSTR pszText, CString& strID) override
    {
        asked.push_back(pszText != NULL ? pszText : "<null>");
        strID = strAnswer;
        return strAnswer.IsEmpty() ? 0 : 1;
    }
    // Returns 0 and leaves the output string as it was, so this resolver never supplies a display
    // text.
    int GetDisplayText(LPCTSTR, CString&) override { return 0; }
};

// What the settings sheet's hook does: the layout it sets (0: cancels).
int g_nTickSheetLayout = 0;
// Counts sheets that got as far as running. This separates a refused sheet (count unchanged) from
// a cancelled one (count up, settings unchanged). It is not reset by SetUp, so a test sets it to 0
// itself.
int g_nTickSheetRuns = 0;
// Takes the place of the user in the modal sheet: it edits the sheet's own working data and
// returns the button pressed. The pane's settings change only if the caller acts on IDOK.
INT_PTR AnswerTickSheet(CTickModeSheet& sheet)
{
    ++g_nTickSheetRuns;
    if (g_nTickSheetLayout == 0)
        return IDCANCEL;
    sheet.GetData().SetLayout(g_nTickSheetLayout);
    return IDOK;
}

// Runs a pane inside a page view of a test main frame, with a message hook as witness. Tests
// compare three things after each command: the pane's stored settings, the windows it shows, and
// what reached the main frame, the other panes or the message log.
class TickPaneCmdsTest : public CTickPaneFixture
{
protected:
    // The records are cleared before the hook is set, and the hook is set before the base fixture
    // builds its windows. The host handle is read last because the base SetUp comes first; until
    // then it is NULL and no command counts as the main frame's.
    void SetUp() override
    {
        g_tickCmdHostCommands.clear();
        g_tickCmdScrolls.clear();
        g_tickCmdSymbols.clear();
        g_tickCmdCancels.clear();
        g_pTickCmdView = NULL;
        g_tickCmdMenuFrames.clear();
        // Limited to the current thread, which also lets the module handle be NULL for a procedure
        // in this process.
        g_tickCmdHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordTickCmdSends, NULL, ::GetCurrentThreadId());
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        CTickPaneFixture::SetUp();
        g_hTickCmdHost = host.m_hWnd;
    }
    // The hook goes first, so messages sent while the windows are destroyed are not recorded. The
    // message answer, symbol resolver and modal hook are global settings and are put back so that
    // the next test starts from the defaults.
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_tickCmdHook);
        g_pTickCmdView = NULL;
        CTickPaneFixture::TearDown();
        g_hTickCmdHost = NULL;
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetSymbolInputResolver(NULL);
        CTickModeSheet::SetModalHook(NULL);
        // Undone only when UseShippedConfig loaded it; other tests rely on the tab lists that
        // apply without a configuration.
        if (m_bConfig)
        {
            GetAppFolders().SetMainConfigName("");
            GetAppConfig().Clear();
        }
    }
    // The numbers decide which tabs and pages a symbol gets. FUND.TW and ETF.TW share the first
    // value, 16, and differ in the second, 3 against 1, which is enough for the basic analysis
    // test to see one refused and the other opened.
    void AddSymbols() override
    {
        AddSymbol("2330.TW", 1, 0, 5900);
        AddSymbol("2317.TW", 1, 0, 1000);
        AddSymbol("TSE.TW", 3, 0, 170000);
        AddSymbol("FUND.TW", 16, 3, 1500);
        AddSymbol("ETF.TW", 16, 1, 2500);
        AddSymbol("OTC.TW", 2, 0, 17000);
        AddSymbol("0700.HK", 16, 2, 37000);
    }
    // The sub-window lists of the shipped configuration (every id for a stock).
    void UseShippedConfig()
    {
        GetAppFolders().SetMainConfigName("OVKTALOR.XML");
        m_bConfig = GetAppConfig().Load() != FALSE;
        ASSERT_TRUE(m_bConfig);
    }
    static std::vector<std::string> Messages() { return RecordedMessageTexts(); }
    // The sub-window items of a menu's ids, in id order.
    static std::set<int> SubWindowItems(const std::vector<int>& ids)
    {
        // A sub-window's command is 7515 plus its id, so 7516 to 7541 covers ids 1 to 26; id 3 is
        // 7518. The set drops menu order and duplicates, leaving only which windows are offered.
        std::set<int> items;
        for (int n : ids)
            if (n >= 7516 && n <= 7541)
                items.insert(n);
        return items;
    }
    // Right click on the pane at a client point.
    static void RightClick(CTickPaneWnd* pPane, CPoint pt)
    {
        // WM_CONTEXTMENU carries screen coordinates, so the client point is converted first. The
        // message is sent, not posted, so the pane has handled it when this returns.
        pPane->ClientToScreen(&pt);
        pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)pPane->m_hWnd, MAKELPARAM(pt.x, pt.y));
    }
    // The ids of the visible slots 0-2.
    static std::vector<int> Slots(CTickPaneWnd* pPane)
    {
        // A slot holds the index of a sub-window, which is its id less one, or -1 when the layout
        // leaves the slot empty. Layout 4 showing ids 1, 2 and 3 gives {0, 1, 2}.
        return {pPane->GetVisibleSlot(0), pPane->GetVisibleSlot(1), pPane->GetVisibleSlot(2)};
    }

    bool m_bConfig = false;
};

} // namespace

// The main frame sends a menu command to the active frame's pane, so a menu on another pane has to
// make its frame active for as long as it is open. The switch must be undone afterwards and must
// not mark the page as changed.
TEST_F(TickPaneCmdsTest, AMenuOnAnInactivePaneShowsItsFrameActiveOnlyWhileItIsOpen)
{
    Lay(2, 4, NULL);
    CPaneFrame* pFirst = view.GetCellFrame(0);
    CPaneFrame* pSecond = view.GetCellFrame(1);
    ASSERT_EQ(pFirst, view.GetActiveFrame());
    // Set only after the page is laid out; while it is NULL the hook records no frames.
    g_pTickCmdView = &view;
    CTrackedMenus menus(host.m_hWnd);
    CRect rc;
    Pane(1)->GetClientRect(&rc);
    // A point low in the pane gets the pane's own menu. The symbol text in the title has a
    // different one.
    RightClick(Pane(1), CPoint(rc.CenterPoint().x, rc.bottom - 30));
    ASSERT_EQ(1u, menus.menus.size());
    // The main frame routes a chosen command to the active frame's pane: the clicked one.
    EXPECT_EQ(std::vector<CPaneFrame*>({pSecond}), g_tickCmdMenuFrames) << "its frame is the active one meanwhile";
    EXPECT_EQ(pFirst, view.GetActiveFrame()) << "given back when the menu closed";
    EXPECT_EQ(nullptr, view.GetMenuScopeFrame());
    // -1 is the value of a view that has been told of no change. Other tests write it back
    // themselves before checking that a step changes nothing.
    EXPECT_EQ(-1, view.m_nModified) << "the page is not changed by it";

    // On the active pane nothing moves.
    g_tickCmdMenuFrames.clear();
    menus.Clear();
    Pane(0)->GetClientRect(&rc);
    RightClick(Pane(0), CPoint(rc.CenterPoint().x, rc.bottom - 30));
    ASSERT_EQ(1u, menus.menus.size());
    EXPECT_EQ(std::vector<CPaneFrame*>({pFirst}), g_tickCmdMenuFrames);
    EXPECT_EQ(pFirst, view.GetActiveFrame());
}

// The popup must match GetTabIds, which depends on the layout: without a symbol, layout 1 has ids
// 1, 2 and 3, while layout 4 has only 3 because it already shows 1 and 2 permanently.
TEST_F(TickPaneCmdsTest, TheMenuOffersOnlyTheSubWindowsOfTheTabList)
{
    LayEach({1, 4}, {NULL, NULL});
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({1, 2, 3}));
    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    CTrackedMenus menus(host.m_hWnd);
    RightClick(pPane, CPoint(rcClient.CenterPoint().x, rcClient.bottom - 30));
    ASSERT_EQ(menus.menus.size(), 1u);
    const std::vector<int> ids = menus.First();
    // The pane's own items, then the popup of sub-windows.
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), std::vector<int>({7511, 7512, 7502, -1}));
    EXPECT_EQ(SubWindowItems(ids), std::set<int>({7516, 7517, 7518}));
    for (int n : {7542, 6204, 6205, 6105, 6106, 6107, 6113, 6114, 6115, 6116})
        EXPECT_TRUE(CTrackedMenus::Has(ids, n)) << n;
    // Not a system page: no restore item.
    EXPECT_FALSE(CTrackedMenus::Has(ids, 6121));
    EXPECT_EQ(pPane->IsMenuOpen(), 0);

    // Layout 4 without a symbol offers the trade ticks alone; a system page restores.
    page.m_nSystem = 1;
    menus.Clear();
    pPane = Pane(1);
    pPane->GetClientRect(&rcClient);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    RightClick(pPane, CPoint(10, rcClient.bottom - 10));
    ASSERT_EQ(menus.menus.size(), 1u);
    EXPECT_EQ(SubWindowItems(menus.First()), std::set<int>({7518}));
    EXPECT_TRUE(CTrackedMenus::Has(menus.First(), 6121));
    page.m_nSystem = 0;
}

// The point clicked decides the menu: the symbol text in the title asks the main frame for a
// symbol menu, naming the pane's symbol. When the main frame has none to give, the pane does not
// fall back to its own menu.
TEST_F(TickPaneCmdsTest, TheTitlesSymbolTextShowsTheSymbolMenuWithTheWatchListItem)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    host.symbolMenus = TRUE;
    const CRect rcName = pPane->GetTitleRect(4, TRUE);
    ASSERT_FALSE(rcName.IsRectEmpty());
    CTrackedMenus menus(host.m_hWnd);
    RightClick(pPane, rcName.CenterPoint());
    ASSERT_EQ(menus.menus.size(), 1u);
    EXPECT_EQ(menus.First(), std::vector<int>({9001, 6118}));
    EXPECT_EQ(host.symbolMenuRequests, std::vector<std::string>({"1,0:2330.TW"}));
    EXPECT_EQ(host.symbolContext, "2330.TW");
    // Without a symbol menu nothing is tracked.
    host.symbolMenus = FALSE;
    menus.Clear();
    RightClick(pPane, rcName.CenterPoint());
    EXPECT_TRUE(menus.menus.empty());
}

TEST_F(TickPaneCmdsTest, FixedSubWindowsAreCheckedAndGreyedAndTheCurrentOneChecked)
{
    // A fixed window of a layout is checked and greyed; the selected one is checked but stays
    // enabled. For layout 4, ids 1 and 2 are fixed and 3 is selected. Id 26 is enabled in layout 1
    // although the tab list without a symbol is only 1, 2 and 3, so enabling does not consult that
    // list.
    const struct
    {
        int nLayout;
        int nId;
        int enabled;
        int checked;
    } cases[] = {
        {4, 1, 0, 1}, {4, 2, 0, 1}, {4, 3, 1, 1}, {4, 4, 1, 0}, {2, 1, 0, 1}, {2, 2, 1, 1},
        {2, 3, 1, 0}, {1, 1, 1, 1}, {1, 2, 1, 0}, {5, 2, 0, 1}, {3, 2, 1, 1}, {1, 26, 1, 0},
    };
    LayEach({1, 2, 3, 4, 5}, {NULL, NULL, NULL, NULL, NULL});
    for (const auto& c : cases)
    {
        // The panes were laid out with layouts 1 to 5 in order, so layout 4 is pane 3. Id 3 there
        // is probed as command 7518.
        const CProbeCmdUI ui = Probe(Pane(c.nLayout - 1), 7515 + c.nId);
        EXPECT_EQ(ui.enabled, c.enabled) << c.nLayout << "/" << c.nId;
        EXPECT_EQ(ui.checked, c.checked) << c.nLayout << "/" << c.nId;
    }
}

// Selecting a window stores its id, puts it in the slot and reports a change of 1 to the view.
// Repeating it must be silent, or merely choosing the current item would mark the page as
// modified.
TEST_F(TickPaneCmdsTest, SubWindowCommandsSelectAndTheCurrentOneAgainChangesNothing)
{
    Lay(1, 1, NULL);
    CTickPaneWnd* pPane = Pane(0);
    pPane->SendMessage(WM_COMMAND, 7518, 0);
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
    EXPECT_EQ(pPane->GetVisibleSlot(0), 2);
    EXPECT_EQ(view.m_nModified, 1);
    view.m_nModified = -1;
    pPane->SendMessage(WM_COMMAND, 7518, 0);
    // 7515 would be id 0, just below the first sub-window, and must be ignored.
    pPane->SendMessage(WM_COMMAND, 7515, 0);
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
    EXPECT_EQ(view.m_nModified, -1);
}

TEST_F(TickPaneCmdsTest, SpaceAndBackspaceStepThroughTheTabsWrappingRound)
{
    LayEach({1, 4}, {NULL, NULL});
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({1, 2, 3}));
    ASSERT_EQ(pPane->GetTabCtrl().GetCurrentPage(), 1);
    // Starting at tab 1 of {1, 2, 3}: back wraps to 3, space wraps to 1, space goes to 2, back to
    // 1, back wraps to 3, back to 2. Both ends are therefore crossed in the backward direction and
    // the last-to-first step once forward.
    const struct
    {
        UINT nKey;
        int nId;
    } steps[] = {{VK_BACK, 3}, {VK_SPACE, 1}, {VK_SPACE, 2}, {VK_BACK, 1}, {VK_BACK, 3}, {VK_BACK, 2}};
    for (const auto& s : steps)
    {
        pPane->SendMessage(WM_KEYDOWN, s.nKey, 0);
        EXPECT_EQ(Mode(0)->GetSubchart(), s.nId) << s.nKey;
        EXPECT_EQ(pPane->GetTabCtrl().GetCurrentPage(), s.nId) << s.nKey;
        EXPECT_EQ(pPane->GetVisibleSlot(0), s.nId - 1) << s.nKey;
    }
    // One tab: nothing to step to.
    view.m_nModified = -1;
    pPane = Pane(1);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    for (UINT nKey : {VK_SPACE, VK_BACK})
    {
        pPane->SendMessage(WM_KEYDOWN, nKey, 0);
        EXPECT_EQ(Mode(1)->GetSubchart(), 3);
        EXPECT_EQ(view.m_nModified, -1);
    }
    // Even with a single tab, where stepping does nothing, the pane still claims character
    // messages.
    EXPECT_TRUE(pPane->WantsKey(WM_CHAR));
}

// The single view is a temporary layout laid over the stored one. GetActiveLayout returns 1 while
// it is on and the stored 4 once it is off, so the user's layout is never overwritten.
TEST_F(TickPaneCmdsTest, CtrlUpShowsTheSelectableSubWindowAloneAndBack)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(Slots(pPane), std::vector<int>({0, 1, 2}));
    // Sending WM_KEYDOWN does not alter the thread's key state, so Ctrl is pressed by hand: the
    // high bit, 0x80, marks a key as down. It is cleared straight after the key, or the later
    // plain Up would also count as Ctrl+Up.
    BYTE keys[256] = {0};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    pPane->SendMessage(WM_KEYDOWN, VK_UP, 0);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_EQ(Mode(0)->GetTemporaryLayout(), 1);
    EXPECT_EQ(Mode(0)->GetActiveLayout(), 1);
    // The selectable window, id 3, moves into the first slot and the two fixed ones leave theirs.
    EXPECT_EQ(Slots(pPane), std::vector<int>({2, -1, -1}));
    EXPECT_FALSE(pPane->GetSubWnd(0)->IsWindowVisible());
    EXPECT_TRUE(pPane->GetSubWnd(2)->IsWindowVisible());
    // Up without Ctrl changes nothing; the toggle again restores the layout.
    pPane->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Mode(0)->GetTemporaryLayout(), 1);
    EXPECT_TRUE(pPane->ToggleSingleView());
    EXPECT_EQ(Mode(0)->GetActiveLayout(), 4);
    EXPECT_EQ(Slots(pPane), std::vector<int>({0, 1, 2}));
    // Layout 1 has nothing to hide.
    Mode(0)->SetLayout(1);
    // Layout 1 already shows one window, so the toggle refuses and no temporary layout is left
    // behind.
    EXPECT_FALSE(pPane->ToggleSingleView());
    EXPECT_EQ(Mode(0)->GetTemporaryLayout(), 0);
}

TEST_F(TickPaneCmdsTest, AWholeNotchPagesEveryShownSubWindowButTheTrendChart)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    // Windows that should receive the paging: those of the visible slots except id 1, the trend
    // chart. In layout 4 these are ids 2 and 3, hence the two expected below.
    std::vector<HWND> paged;
    for (int nSlot = 0; nSlot < kTickVisibleSlots; ++nSlot)
    {
        CTickChildWnd* pWnd = pPane->GetSubWnd(pPane->GetVisibleSlot(nSlot));
        if (pWnd != NULL && pWnd->m_hWnd != NULL && pWnd->GetSubWndId() != 1)
            paged.push_back(pWnd->m_hWnd);
    }
    ASSERT_EQ(paged.size(), 2u);
    HWND hChart = pPane->GetSubWnd(0)->m_hWnd;
    ASSERT_NE(hChart, (HWND)NULL);
    // One notch is 120. A turn of -240 still sends a single page down, not two. 60 and -100 are
    // short of a notch: nothing is sent and the result is 0, which marks the wheel message as not
    // handled.
    const struct
    {
        short nDelta;
        LRESULT result;
        int code; // -1: nothing sent
    } cases[] = {{-240, 1, SB_PAGEDOWN}, {120, 1, SB_PAGEUP}, {60, 0, -1}, {-100, 0, -1}, {0, 0, -1}};
    for (const auto& c : cases)
    {
        g_tickCmdScrolls.clear();
        EXPECT_EQ(pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, c.nDelta), 0), c.result) << c.nDelta;
        for (HWND h : paged)
            EXPECT_EQ(g_tickCmdScrolls[h], c.code < 0 ? std::vector<WPARAM>() : std::vector<WPARAM>({(WPARAM)c.code}))
                << c.nDelta;
        EXPECT_TRUE(g_tickCmdScrolls[hChart].empty()) << c.nDelta;
    }
}

// In "*45" the first digit is the set and the second the sub-window id. The return value says
// whether the code was recognised, not whether anything changed: "*41" returns true although that
// window is already fixed in the layout.
TEST_F(TickPaneCmdsTest, StarCodesSelectSubWindowsAndSendTheToolCommands)
{
    UseShippedConfig();
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetStockKey(), nullptr);
    const std::vector<int>& tabs = pPane->GetTabIds();
    // Id 5 is on offer only because the shipped configuration lists it for this stock; without
    // that, "*45" would be refused with a message.
    ASSERT_NE(std::find(tabs.begin(), tabs.end(), 5), tabs.end());
    EXPECT_TRUE(pPane->RunQuickCode("*45"));
    EXPECT_EQ(Mode(0)->GetSubchart(), 5);
    EXPECT_EQ(pPane->GetTabCtrl().GetCurrentPage(), 5);
    EXPECT_EQ(pPane->GetVisibleSlot(TickSelectableSlot(4)), 4);
    // The fixed sub-windows of layout 4 are shown already: no message.
    EXPECT_TRUE(pPane->RunQuickCode("*41"));
    EXPECT_TRUE(pPane->RunQuickCode("*42"));
    EXPECT_EQ(Mode(0)->GetSubchart(), 5);
    EXPECT_TRUE(Messages().empty());
    // The tool commands go to the main frame.
    EXPECT_TRUE(pPane->RunQuickCode("*79"));
    EXPECT_TRUE(pPane->RunQuickCode("*71"));
    // In the order the codes were run: "*79" gives 6231 and "*71" gives 6243.
    EXPECT_EQ(g_tickCmdHostCommands, std::vector<UINT>({6231, 6243}));
    // Codes of other sets and texts that only look like codes.
    for (const char* psz : {"*67", "*40", "*21", "45", " *45", ""})
        EXPECT_FALSE(pPane->RunQuickCode(psz)) << psz;
    EXPECT_EQ(Mode(0)->GetSubchart(), 5);
}

// Without a symbol layout 4 offers only id 3. The code is still consumed, so RunQuickCode returns
// true, but the selection stays and the user gets a message box.
TEST_F(TickPaneCmdsTest, ASubWindowTheSymbolDoesNotOfferIsRefusedWithAMessage)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    EXPECT_TRUE(pPane->RunQuickCode("*45"));
    EXPECT_EQ(Mode(0)->GetSubchart(), 3);
    EXPECT_EQ(Messages(), std::vector<std::string>({"本商品不支援此相關資訊！"}));
}

// There are three outcomes: the page is opened, a message says the type has none, or nothing
// happens at all because the quote is not valid yet. The code counts as handled in each of them.
TEST_F(TickPaneCmdsTest, TheBasicAnalysisCodeOpensTheSymbolsPageWhereItsTypeHasOne)
{
    const struct
    {
        const char* pszSymbol;
        BOOL bQuote;
        const char* pszOpened; // null: nothing opened
        const char* pszMessage; // null: no message
    } cases[] = {
        {"2330.TW", TRUE, "50:module://7?2330.TW", NULL},
        {"ETF.TW", TRUE, "50:module://7?ETF.TW", NULL},
        {"FUND.TW", TRUE, NULL, "本商品不支援基本分析頁面！"},
        {"OTC.TW", TRUE, NULL, "本商品不支援基本分析頁面！"},
        {"2317.TW", FALSE, NULL, NULL},
    };
    std::vector<const char*> symbols;
    for (const auto& c : cases)
    {
        // Removed before the panes are made, so the pane has a stock key but no valid quote, as
        // the assertion in the loop confirms.
        if (!c.bQuote)
            feed.quotes.erase(c.pszSymbol);
        symbols.push_back(c.pszSymbol);
    }
    LayEach(std::vector<int>(symbols.size(), 4), symbols);
    for (size_t i = 0; i < symbols.size(); ++i)
    {
        const auto& c = cases[i];
        CTickPaneWnd* pPane = Pane((int)i);
        ASSERT_NE(pPane->GetStockKey(), nullptr) << c.pszSymbol;
        ASSERT_EQ(pPane->GetStockKey()->IsQuoteValid() != FALSE, c.bQuote != FALSE) << c.pszSymbol;
        // Requests and messages are cleared for each case, so the comparisons show what this
        // symbol alone caused.
        host.openRequests.clear();
        ovClearMessageLog();
        EXPECT_TRUE(pPane->RunQuickCode("*99")) << c.pszSymbol;
        EXPECT_EQ(host.openRequests,
                  c.pszOpened != NULL ? std::vector<std::string>({c.pszOpened}) : std::vector<std::string>())
            << c.pszSymbol;
        EXPECT_EQ(Messages(), c.pszMessage != NULL ? std::vector<std::string>({c.pszMessage}) : std::vector<std::string>())
            << c.pszSymbol;
    }
}

TEST_F(TickPaneCmdsTest, TheTitleCommandTogglesTheTitleLineAndIsCheckedWhileShown)
{
    Lay(1, 4, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    EXPECT_EQ(Probe(pPane, 7502).checked, 1);
    CRect rcBefore;
    // Both positions are taken in screen coordinates and the pane itself does not move, so they
    // can be compared directly.
    pPane->GetSubWnd(0)->GetWindowRect(&rcBefore);
    pPane->SendMessage(WM_COMMAND, 7502, 0);
    EXPECT_EQ(Mode(0)->GetShowTitle(), 0);
    // A change of the pane's settings is reported as 2, while selecting a sub-window or stepping
    // to another symbol reports 1.
    EXPECT_EQ(view.m_nModified, 2);
    EXPECT_EQ(Probe(pPane, 7502).checked, 0);
    EXPECT_TRUE(pPane->GetTitleRect(4, FALSE).IsRectEmpty());
    // The sub-windows move up into the title's place.
    CRect rcAfter;
    pPane->GetSubWnd(0)->GetWindowRect(&rcAfter);
    EXPECT_LT(rcAfter.top, rcBefore.top);
    pPane->SendMessage(WM_COMMAND, 7502, 0);
    EXPECT_EQ(Mode(0)->GetShowTitle(), 1);
}

// The step is taken from the position of the current symbol in the pane's watch list and wraps at
// the ends. The other pane with the same sync id must be told the new symbol exactly once per
// step.
TEST_F(TickPaneCmdsTest, PreviousAndNextSymbolFollowTheWatchListUnlessTheSymbolIsLocked)
{
    CTestFolder folder("tickcmds");
    CTestQuoteData lists;
    ASSERT_TRUE(lists.Start(folder, "[Lists]\r\n1=W1;Watch;2330.TW,2317.TW,TSE.TW\r\n[Default]\r\nID=W1\r\n"));
    // The page is put together by hand because each pane needs its watch list, layout and symbol
    // in its settings before the view creates the windows.
    MakeColumnsPage(page, 800, 600, {1, 1});
    for (int i = 0; i < 2; ++i)
    {
        page.m_pPanes[i]->m_nSyncID = 0;
        CSymbolListRef ref;
        ref.Set(1, "W1");
        Mode(i)->SetWatchList(ref);
        Mode(i)->SetLayout(4);
        Mode(i)->SetSubchart(3);
        Mode(i)->SetActiveSymbol("2330.TW", TRUE, TRUE);
    }
    ASSERT_TRUE(view.CreateIn(&host, &page));
    PumpMessages();
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_NE(pPane->GetSymbolList(), nullptr);
    EXPECT_EQ(Probe(pPane, 6204).enabled, 1);
    EXPECT_EQ(Probe(pPane, 6205).enabled, 1);
    // The list is 2330, 2317, TSE. From 2330, previous (6204) wraps to TSE and again gives 2317;
    // next (6205) then returns to TSE.
    const struct
    {
        UINT nCmd;
        const char* pszSymbol;
    } steps[] = {{6204, "TSE.TW"}, {6204, "2317.TW"}, {6205, "TSE.TW"}};
    for (const auto& s : steps)
    {
        g_tickCmdSymbols.clear();
        view.m_nModified = -1;
        pPane->SendMessage(WM_COMMAND, s.nCmd, 0);
        CString strSymbol;
        EXPECT_TRUE(pPane->GetSymbol(strSymbol));
        EXPECT_STREQ(strSymbol, s.pszSymbol);
        EXPECT_EQ(g_tickCmdSymbols[Pane(1)->m_hWnd], std::vector<std::string>({s.pszSymbol}));
        EXPECT_EQ(view.m_nModified, 1);
    }
    Mode(0)->SetLockSymbol(1);
    EXPECT_EQ(Probe(pPane, 6204).enabled, 0);
    EXPECT_EQ(Probe(pPane, 6205).enabled, 0);
    // Destroyed here, while the quote data and folder declared in this test still exist; the panes
    // hold a symbol list from them.
    view.DestroyWindow();
}

// The chosen symbol has to reach the pane itself as well as the other pane of its group. A
// cancelled input leaves the symbol as it was.
TEST_F(TickPaneCmdsTest, SymbolInputSendsTheChosenSymbolToTheGroupAndThePane)
{
    CTickFixedSymbolInput input;
    SetSymbolInputResolver(&input);
    Lay(2, 4, "2330.TW", 0);
    CTickPaneWnd* pPane = Pane(0);
    EXPECT_EQ(Probe(pPane, 7542).enabled, 1);
    input.strAnswer = "2317.TW";
    pPane->SendMessage(WM_COMMAND, 7542, 0);
    // The input is opened once and empty, not filled with the pane's current symbol.
    EXPECT_EQ(input.asked, std::vector<std::string>({""}));
    CString strSymbol;
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2317.TW");
    EXPECT_TRUE(Pane(1)->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2317.TW");
    // Cancelled: nothing changes.
    input.strAnswer.Empty();
    pPane->SendMessage(WM_COMMAND, 7542, 0);
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2317.TW");
    // A locked symbol greys the command.
    Mode(0)->SetLockSymbol(1);
    EXPECT_EQ(Probe(pPane, 7542).enabled, 0);
}

// Edits are made on a separate copy, so the pane sees nothing until ApplySettingsCopy. That call
// then has to bring the tab list, the tab strip, the slots and window visibility into line with
// the new layout together.
TEST_F(TickPaneCmdsTest, ACopyWithAnotherLayoutRebuildsTheTabsAndTheLayout)
{
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    ASSERT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    // With a single tab the strip is hidden; it appears once layout 1 offers three.
    ASSERT_FALSE(::IsWindowVisible(pPane->GetTabCtrl().GetSafeHwnd()));
    ASSERT_TRUE(pPane->GetSubWnd(1)->IsWindowVisible());
    CTickModeData copy;
    copy.CopyFrom(*Mode(0));
    copy.SetLayout(1);
    copy.SetSubchart(2);
    EXPECT_TRUE(pPane->ApplySettingsCopy(copy));
    EXPECT_EQ(Mode(0)->GetLayout(), 1);
    EXPECT_EQ(Mode(0)->GetSubchart(), 2);
    EXPECT_EQ(pPane->GetTabIds(), std::vector<int>({1, 2, 3}));
    EXPECT_TRUE(::IsWindowVisible(pPane->GetTabCtrl().GetSafeHwnd()));
    EXPECT_EQ(pPane->GetTabCtrl().GetCurrentPage(), 2);
    EXPECT_EQ(Slots(pPane), std::vector<int>({1, -1, -1}));
    EXPECT_TRUE(pPane->GetSubWnd(1)->IsWindowVisible());
    EXPECT_FALSE(pPane->GetSubWnd(0)->IsWindowVisible());
    EXPECT_FALSE(pPane->GetSubWnd(2)->IsWindowVisible());
    EXPECT_EQ(view.m_nModified, 2);
    // The one shown sub-window fills the client below the title, above the strip.
    CRect rcClient, rcShown;
    pPane->GetClientRect(&rcClient);
    pPane->GetSubWnd(1)->GetWindowRect(&rcShown);
    pPane->ScreenToClient(&rcShown);
    EXPECT_EQ(rcShown.left, rcClient.left);
    EXPECT_EQ(rcShown.right, rcClient.right);
    EXPECT_GT(rcShown.top, rcClient.top);
    EXPECT_LT(rcShown.bottom, rcClient.bottom);

    // A subchart the new layout cannot show is corrected to its default.
    CTickModeData back;
    back.CopyFrom(*Mode(0));
    back.SetLayout(4);
    // Id 2 is a fixed window in layout 4 and cannot also be the selectable one, so the default, 3,
    // takes its place and the slots become {0, 1, 2}.
    back.SetSubchart(2);
    EXPECT_TRUE(pPane->ApplySettingsCopy(back));
    EXPECT_EQ(Mode(0)->GetLayout(), 4);
    EXPECT_EQ(pPane->GetTabIds(), std::vector<int>({3}));
    EXPECT_EQ(Slots(pPane), std::vector<int>({0, 1, 2}));
    EXPECT_FALSE(::IsWindowVisible(pPane->GetTabCtrl().GetSafeHwnd()));
}

// A copy's symbol is taken only when the symbol table knows it: the test feed's table knows
// none, so the pane keeps its symbol and tells no one, while the rest of the copy applies.
TEST_F(TickPaneCmdsTest, ACopyWithASymbolTheTableDoesNotKnowKeepsThePanesSymbol)
{
    Lay(2, 4, "2330.TW", 0);
    CTickPaneWnd* pPane = Pane(0);
    CTickModeData copy;
    copy.CopyFrom(*Mode(0));
    copy.SetActiveSymbol("2317.TW", TRUE, TRUE);
    copy.SetShowTitle(0);
    // Cleared after the layout is built, so symbols sent while the panes were being created do not
    // count.
    g_tickCmdSymbols.clear();
    EXPECT_TRUE(pPane->ApplySettingsCopy(copy));
    CString strSymbol;
    EXPECT_TRUE(pPane->GetSymbol(strSymbol));
    EXPECT_STREQ(strSymbol, "2330.TW");
    EXPECT_TRUE(g_tickCmdSymbols[Pane(1)->m_hWnd].empty());
    EXPECT_EQ(Mode(0)->GetShowTitle(), 0);
    EXPECT_TRUE(pPane->GetTitleRect(4, FALSE).IsRectEmpty());
    EXPECT_EQ(view.m_nModified, 2);
}

// Follows the sheet through cancel, a locked page, OK and an already open dialog. The run counter
// shows whether the sheet was reached, and the layout shows whether its copy was applied.
TEST_F(TickPaneCmdsTest, TheSettingsSheetAppliesOnOKAndIsRefusedOnALockedPage)
{
    CTickModeSheet::SetModalHook(AnswerTickSheet);
    Lay(1, 4, NULL);
    CTickPaneWnd* pPane = Pane(0);
    g_nTickSheetRuns = 0;
    // Cancelled: nothing changes.
    g_nTickSheetLayout = 0;
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(g_nTickSheetRuns, 1);
    EXPECT_EQ(Mode(0)->GetLayout(), 4);
    EXPECT_EQ(view.m_nModified, -1);
    // The flag has to be down again after the sheet closes, whether by Cancel here or by OK below.
    EXPECT_EQ(pPane->IsMenuOpen(), 0);
    // A locked page opens no sheet.
    page.m_nLocked = 1;
    g_nTickSheetLayout = 1;
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    // Still one run: the locked page stops the command before the sheet, even though the hook
    // would now have answered OK.
    EXPECT_EQ(g_nTickSheetRuns, 1);
    EXPECT_EQ(Mode(0)->GetLayout(), 4);
    page.m_nLocked = 0;
    // OK with layout 1.
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(g_nTickSheetRuns, 2);
    EXPECT_EQ(Mode(0)->GetLayout(), 1);
    EXPECT_EQ(Slots(pPane)[1], -1);
    EXPECT_EQ(view.m_nModified, 2);
    EXPECT_EQ(pPane->IsMenuOpen(), 0);
    // While another dialog is open the sheet is refused with the guard's message.
    {
        // The guard counts as an open dialog for as long as this object lives, so the braces limit
        // it to the one command.
        CDialogGuard open;
        pPane->SendMessage(WM_COMMAND, 6115, 0);
    }
    EXPECT_EQ(g_nTickSheetRuns, 2);
    // The log was not cleared during this test, so a single entry also shows that the locked page
    // refused without a message.
    EXPECT_EQ(Messages(), std::vector<std::string>({"目前尚有未關閉的對話窗。請先關閉所有對話窗。"}));
}

// ---------------------------------------------------------------------------------------------
// The small K-line window as the pane's chart window

TEST_F(TickPaneCmdsTest, APressInTheSmallKLineWindowMakesItTheChartWindowAndStopsTheToolInTheOldOne)
{
    UseShippedConfig();
    // The callback sets the sub-window in the settings, so id 8 is the one selected when the pane
    // is shown. Layout 2 keeps the trend chart beside it, giving two chart windows to switch
    // between.
    Lay(1, 2, "2330.TW", -1, [](CTickModeData* pMode) { pMode->SetSubchart(8); });
    CTickPaneWnd* pPane = Pane(0);
    host.activeToolWnd = pPane;
    CTickChildWnd* pChart = pPane->GetSubWnd(0);
    // Sub-windows are indexed by id less one, so 7 is id 8.
    CTickChildWnd* pK = pPane->GetSubWnd(7);
    ASSERT_TRUE(pChart->IsWindowVisible());
    ASSERT_TRUE(pK->m_hWnd != NULL && pK->IsWindowVisible());
    // The trend chart is the current chart window and the tool works in it (whichever window
    // the pointer happened to be over when the page was made).
    pPane->SetActiveChartWnd(pChart);
    host.tools.SetTrackingWnd(pChart, TRUE);
    ASSERT_TRUE(host.tools.IsToolWnd(pChart));
    ASSERT_EQ(pChart, pPane->GetChartWnd());
    // Cleared after the starting state is forced, so only cancels caused by the press are
    // compared.
    g_tickCmdCancels.clear();

    CRect rc;
    pK->GetClientRect(&rc);
    const LPARAM lPoint = MAKELPARAM(rc.Width() / 2, rc.Height() / 2);
    pK->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    pK->SendMessage(WM_LBUTTONUP, 0, lPoint);
    EXPECT_EQ(pK, pPane->GetChartWnd());
    // Exactly one WM_CANCELMODE, sent to the old chart window. The new one must not be cancelled,
    // since the press has just given it the tool.
    EXPECT_EQ(std::vector<HWND>({pChart->m_hWnd}), g_tickCmdCancels) << "the tool stopped in the trend chart";
    EXPECT_FALSE(host.tools.IsToolWnd(pChart));
    EXPECT_TRUE(host.tools.IsToolWnd(pK)) << "the press took the tool along";

    // Pressed again while current with the tool in it: no window is cancelled.
    g_tickCmdCancels.clear();
    pK->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
    pK->SendMessage(WM_LBUTTONUP, 0, lPoint);
    EXPECT_TRUE(g_tickCmdCancels.empty());
    EXPECT_EQ(pK, pPane->GetChartWnd());
    EXPECT_TRUE(host.tools.IsToolWnd(pK));
}

// Binding happens only in the pane the tools work in. Hiding the window releases it but keeps the
// current tool, so showing it again can bind the same tool, provided that tool is able to work in
// this window.
TEST_F(TickPaneCmdsTest, TheSmallKLineWindowShownIsBoundAtTheToolsAndHiddenIsReleased)
{
    UseShippedConfig();
    Lay(1, 1, "2330.TW");
    CTickPaneWnd* pPane = Pane(0);
    CTickChildWnd* pK = pPane->GetSubWnd(7);
    // Shown in a pane the tools do not work in: nothing.
    ASSERT_TRUE(pPane->SelectSubWindow(8));
    ASSERT_TRUE(pK->IsWindowVisible());
    EXPECT_TRUE(host.inspectMessages.empty());
    EXPECT_FALSE(host.tools.IsToolWnd(pK));
    // Hides the window again, so that the next selection is a real change from hidden to shown.
    ASSERT_TRUE(pPane->SelectSubWindow(1));

    host.activeToolWnd = pPane;
    ASSERT_TRUE(pPane->SelectSubWindow(8));
    EXPECT_EQ(pK, pPane->GetChartWnd());
    EXPECT_TRUE(host.tools.IsToolWnd(pK)) << "bound as the tool window";
    EXPECT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    // Each recorded pair is the tool type followed by 1 when the tool is bound to a window and 0
    // when it is released.
    const std::vector<std::pair<WPARAM, LPARAM>> pointer = {{TOOL_POINTER, 1}};
    EXPECT_EQ(pointer, host.inspectMessages);

    // Hidden with the inspector current: released, the main frame told.
    host.inspectMessages.clear();
    host.hideInspect.clear();
    host.tools.SetCurrentTool(TOOL_INSPECTOR);
    ASSERT_TRUE(pPane->SelectSubWindow(2));
    EXPECT_FALSE(pK->IsWindowVisible());
    EXPECT_FALSE(host.tools.IsToolWnd(pK));
    const std::vector<std::pair<WPARAM, LPARAM>> hidden = {{TOOL_INSPECTOR, 0}};
    EXPECT_EQ(hidden, host.inspectMessages);
    EXPECT_EQ(std::vector<int>({1}), host.hideInspect) << "the inspect bar goes with it";

    // Shown again: the inspector comes back with it.
    host.inspectMessages.clear();
    ASSERT_TRUE(pPane->SelectSubWindow(8));
    EXPECT_TRUE(host.tools.IsToolWnd(pK));
    EXPECT_EQ(TOOL_INSPECTOR, host.tools.GetCurrentToolType());
    const std::vector<std::pair<WPARAM, LPARAM>> inspector = {{TOOL_INSPECTOR, 1}};
    EXPECT_EQ(inspector, host.inspectMessages);

    // A current tool that cannot work in it: the window is left alone.
    ASSERT_TRUE(pPane->SelectSubWindow(1));
    host.tools.SetCurrentTool(TOOL_ERASER);
    // Precondition of the last case: the eraser cannot be used here, so showing the window must
    // neither bind it nor change the user's tool.
    ASSERT_FALSE(pK->CanUseTool(TOOL_ERASER));
    host.inspectMessages.clear();
    ASSERT_TRUE(pPane->SelectSubWindow(8));
    EXPECT_EQ(TOOL_ERASER, host.tools.GetCurrentToolType());
    EXPECT_FALSE(host.tools.IsToolWnd(pK));
    EXPECT_TRUE(host.inspectMessages.empty());
}

// A Hong Kong stock's pane offers the Hong Kong container (id 28, its own caption) where the
// shipped configuration lists it; its tab shows the Hong Kong module view on the pane's symbol.
// The context menu's sub-window items stay those of ids 1-26.
TEST_F(TickPaneCmdsTest, AHongKongStocksPaneShowsTheModuleViewInItsHongKongContainer)
{
    UseShippedConfig();
    LayEach({1, 1}, {"0700.HK", "2330.TW"});
    CTickPaneWnd* pPane = Pane(0);
    const std::vector<int> tabIds = pPane->GetTabIds();
    ASSERT_FALSE(tabIds.empty());
    EXPECT_EQ(tabIds.back(), 28);
    const std::vector<int> stockIds = Pane(1)->GetTabIds();
    // The second pane uses the same layout and configuration, so the missing id 28 comes from the
    // symbol alone.
    EXPECT_EQ(std::find(stockIds.begin(), stockIds.end(), 28), stockIds.end()) << "not offered to a listed stock";

    CTickPaneTabCtrl& tabs = pPane->GetTabCtrl();
    ASSERT_EQ(tabs.GetTabCount(), (int)tabIds.size());
    EXPECT_EQ(tabs.GetTabText((int)tabIds.size() - 1), "港股分析");
    EXPECT_EQ(tabs.GetTabText(0), (LPCTSTR)GetTickSubWndCaption(tabIds[0]));

    CTickHKWnd* pContainer = dynamic_cast<CTickHKWnd*>(pPane->GetSubWnd(27));
    ASSERT_NE(pContainer, nullptr);
    // The container object exists from the start but its window does not, so code reaching it
    // through GetSubWnd must check m_hWnd before using it.
    EXPECT_EQ(pContainer->m_hWnd, (HWND)NULL) << "made when first shown";
    ASSERT_TRUE(pPane->SelectSubWindow(28));
    EXPECT_EQ(Mode(0)->GetSubchart(), 28);
    EXPECT_EQ(tabs.GetCurrentPage(), 28);
    ASSERT_NE(pContainer->m_hWnd, (HWND)NULL);
    EXPECT_TRUE(pContainer->IsWindowVisible());
    EXPECT_EQ(pPane->GetVisibleSlot(0), 27);
    CHKModuleViewWnd& module = pContainer->GetModuleView();
    ASSERT_NE(module.m_hWnd, (HWND)NULL);
    EXPECT_EQ(module.GetDlgCtrlID(), CTickHKWnd::kViewId);
    // The view has to be on the pane's own stock key as soon as it is created, not only after the
    // next symbol change.
    EXPECT_EQ(module.GetStock(), pPane->GetStockKey());
    CRect rcView, rcContainer;
    module.GetWindowRect(&rcView);
    pContainer->GetWindowRect(&rcContainer);
    EXPECT_EQ(rcView, rcContainer) << "the view fills the container";

    CRect rcClient;
    pPane->GetClientRect(&rcClient);
    CTrackedMenus menus(host.m_hWnd);
    RightClick(pPane, CPoint(rcClient.right - 10, rcClient.bottom - 10));
    ASSERT_EQ(menus.menus.size(), 1u);
    // The expected items come from the pane's tabs, leaving out ids above 26. The numbering has no
    // room for those: 7515 + 27 is 7542, which is already the symbol input command.
    std::set<int> offered;
    for (int nId : tabIds)
        if (nId <= 26)
            offered.insert(7515 + nId);
    EXPECT_EQ(SubWindowItems(menus.First()), offered);

    // Back to the first tab: the container hides.
    ASSERT_TRUE(pPane->SelectSubWindow(tabIds[0]));
    EXPECT_FALSE(pContainer->IsWindowVisible());
}
