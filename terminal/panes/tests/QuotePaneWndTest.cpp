// The quote table pane through its window messages and pixels: children and layout over the
// grids, the title, keys, wheel, scroll bar, rotation timers, cell clicks and the page's messages.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "ColumnTitle.h"
#include "DibCanvas.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneWnd.h"
#include "QuoteRowModel.h"
#include "QuoteStage.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace
{
// Joins the IDs with commas between them and none at either end: Symbols(0, 3) gives
// "S00.TW,S01.TW,S02.TW", and a count of 0 gives an empty string.
std::string Symbols(int nFirst, int nCount)
{
    std::string s;
    char sz[16];
    for (int i = nFirst; i < nFirst + nCount; ++i)
    {
        sprintf(sz, "S%02d.TW", i);
        if (!s.empty())
            s += ",";
        s += sz;
    }
    return s;
}

// A set's line holds its ID, name, cycle time and columns. Slashes stack fields in one column, so
// T3's third column steps through 48, 49 and 50, and T0's cycle time of 0 means no stepping.
// ADeletedColumnSetGivesWayToTheDefaultSet searches for the T3 line by its exact text, so a change
// here must be repeated there.
const char kTitles[] = "[Titles]\r\n"
                       "1=T1;Basic;5;1,2,48,78,79,51,52,47\r\n"
                       "2=T3;Stacked;5;1,2,48/49/50,51/52/0\r\n"
                       "3=T0;Still;0;1,2,48/49\r\n"
                       "[Default]\r\nID=T1\r\n"
                       "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n4=49;Bid\r\n5=50;Ask\r\n6=51;Vol\r\n"
                       "7=52;TVol\r\n8=47;Time\r\n9=78;Chg\r\n10=79;Ratio\r\n";

// CBT hook failing the creation of one child id.
UINT g_nFailID = 0;
HHOOK g_hHook = NULL;
// A nonzero return for HCBT_CREATEWND makes the system abandon that window, so its CreateWindowEx
// call yields NULL. Everything else goes on to the next hook.
LRESULT CALLBACK FailChild(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
    {
        const CBT_CREATEWNDA* p = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        // The hMenu member holds a control ID just for child windows; for other windows it is a
        // menu handle, hence the style test first. The pane under test has ID 101, so it is not
        // caught itself.
        if ((p->lpcs->style & WS_CHILD) && (UINT)(UINT_PTR)p->lpcs->hMenu == g_nFailID)
            return 1;
    }
    return CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

// The pane works on m_settings through a pointer, so tests set it up before Make() and afterwards
// read the pane's effects back from it: screen start, active symbol, list and column set.
class QuotePaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list sizes matter to the tests: 60 symbols need scrolling, 3 fit on one screen, and
        // 25 give a last screen that starts at 25 minus the screen size.
        const std::string lists = "[Lists]\r\n1=L01;Big;" + Symbols(0, 60) + "\r\n2=L02;Small;" + Symbols(0, 3) +
                                  "\r\n3=L03;Mid;" + Symbols(0, 25) + "\r\n[Default]\r\nID=L01\r\n";
        // The title file has to be on disk before Init() reads it, and the data manager has to be
        // started before its title manager and symbol table can be asked for.
        ASSERT_TRUE(m_folder.Write("Title.ini", kTitles));
        ASSERT_TRUE(m_data.Start(m_folder, lists.c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        CSymbolTableMgr* pTable = m_data->GetSymbolTable();
        ASSERT_TRUE(pTable != NULL);
        for (int i = 0; i < 60; ++i)
        {
            char cell[16];
            sprintf(cell, "S%02d.TW", i);
            std::string s(cell);
            // The ID is passed as a field of 15 characters filled up with blanks: "S07.TW" gets
            // nine of them.
            s.resize(15, ' ');
            pTable->AddSymbols(1, s.c_str(), 1);
        }
        ASSERT_TRUE(m_host.CreateHost(900, 500));
        m_settings.SetTitleListID("T1");
        UseList(1, "L01");
    }
    // Goes from the inside out: the pane first, while its parent window and the quote data still
    // exist, then the host, then the data. A NULL m_pPane means there is no pane left to destroy.
    void TearDown() override
    {
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        m_host.DestroyWindow();
        m_data.Stop();
    }
    // Works on the settings alone, so call it before Make(). A running pane is switched with
    // WM_QUOTE_LIST_CHANGE or WM_QUOTE_LIST_TEXT instead.
    void UseList(int nKind, const char* pszID)
    {
        CSymbolListRef ref;
        ref.Set(nKind, pszID);
        m_settings.SetWatchList(ref);
    }
    // A started pane of the settings on the host.
    CQuotePaneWnd* Make(int cx = 900, int cy = 400)
    {
        // The settings are handed over before Create() and InitialUpdate() follows once the window
        // exists. On failure m_pPane goes back to NULL so that TearDown does not touch it.
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        if (!m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_host, 100))
        {
            m_pPane = NULL;
            return NULL;
        }
        m_pPane->InitialUpdate();
        return m_pPane;
    }
    CRect ChildRect(int nID)
    {
        CRect rc;
        CWnd* pChild = m_pPane->GetDlgItem(nID);
        if (pChild)
        {
            pChild->GetWindowRect(&rc);
            m_pPane->ScreenToClient(&rc);
        }
        return rc;
    }
    // Reads the child's own style bit. IsWindowVisible would also depend on the host being shown.
    BOOL Shown(int nID)
    {
        CWnd* pChild = m_pPane->GetDlgItem(nID);
        return pChild && (pChild->GetStyle() & WS_VISIBLE);
    }
    CString Active() { return m_settings.GetActiveSymbolID(); }

    CTestFolder m_folder{"qpane"};
    CTestQuoteData m_data;
    CTestMainFrame m_host;
    CQuoteModeData m_settings;
    CQuotePaneWnd* m_pPane = NULL;
};
} // namespace

TEST_F(QuotePaneTest, CreationMakesTheChildren)
{
    ASSERT_TRUE(Make() != NULL);
    // 8050 to 8054 are the five grids. They exist whatever the column count; the layout hides
    // those it does not use.
    for (int nID : {8050, 8051, 8052, 8053, 8054, 8057, 8058, 8068, 8069})
        EXPECT_TRUE(m_pPane->GetDlgItem(nID) != NULL) << nID;
    EXPECT_STREQ("CQuotePaneWnd", m_pPane->GetRuntimeClass()->m_lpszClassName);
}

TEST_F(QuotePaneTest, CreationFailsWhenAChildFails)
{
    for (UINT nID : {8058u, 8050u, 8054u, 8068u, 8069u, 8057u})
    {
        // One child ID fails per round. The hook is limited to this thread and removed right after
        // Create(), before any check, so no later window creation can run into it.
        g_nFailID = nID;
        g_hHook = SetWindowsHookEx(WH_CBT, FailChild, NULL, GetCurrentThreadId());
        ASSERT_TRUE(g_hHook != NULL);
        CQuotePaneWnd* pPane = new CQuotePaneWnd;
        pPane->SetSettings(&m_settings);
        const BOOL bCreated = pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_host, 101);
        UnhookWindowsHookEx(g_hHook);
        EXPECT_FALSE(bCreated) << nID;
        // Reached when creation succeeded against expectation; the window is removed because
        // m_pPane does not know this pane and TearDown would miss it.
        if (bCreated)
            pPane->DestroyWindow();
    }
}

TEST_F(QuotePaneTest, ThreeColumnsPlaceTheGridsSideBySideWithSeparators)
{
    m_settings.SetColumn(3);
    ASSERT_TRUE(Make(900, 400) != NULL);
    ASSERT_TRUE(Shown(8058)); // 60 symbols need scrolling
    // 16 pixels on the right go to the scroll bar: (900 - 16) / 3 = 294. The grids therefore start
    // at 0, 294 and 588, and each is 292 wide, which leaves two pixels for a separator.
    const int G = (900 - 16) / 3;
    EXPECT_EQ(G, m_pPane->GetGridPitch());
    const int nTitle = m_pPane->GetTitleHeight();
    EXPECT_GT(nTitle, 0);
    for (int i = 0; i < 3; ++i)
    {
        const CRect rc = ChildRect(8050 + i);
        EXPECT_TRUE(Shown(8050 + i));
        EXPECT_EQ(i * G, rc.left) << i;
        EXPECT_EQ(G - 2, rc.Width()) << i;
        EXPECT_EQ(nTitle, rc.top) << i;
        EXPECT_EQ(400, rc.bottom) << i;
    }
    EXPECT_FALSE(Shown(8053));
    EXPECT_FALSE(Shown(8054));
    // The rotation button fills the 16 by 16 corner at the lower end of the scroll bar's strip.
    EXPECT_EQ(CRect(900 - 16, 400 - 16, 900, 400), ChildRect(8057));

    // The separator lines before grids 1 and 2, in the scheme's colour 0, under the title.
    CDibCanvas canvas(900, 400);
    m_pPane->Draw(canvas.DC());
    const COLORREF bg = canvas.Pixel(5, 200);
    for (int i = 1; i < 3; ++i)
    {
        // With a pitch of 294 the lines are sought at x = 292 and 586, the first pixel right of a
        // grid. They must have one colour from top to bottom, and two pixels further left the
        // background must still show.
        EXPECT_NE(bg, canvas.Pixel(i * G - 2, nTitle + 10)) << i;
        EXPECT_EQ(canvas.Pixel(i * G - 2, nTitle + 10), canvas.Pixel(i * G - 2, 390)) << i;
        EXPECT_EQ(bg, canvas.Pixel(i * G - 4, nTitle + 10)) << i;
    }
}

TEST_F(QuotePaneTest, AListOnOneScreenHidesScrollBarAndRotationButton)
{
    UseList(1, "L02");
    ASSERT_TRUE(Make(900, 400) != NULL);
    EXPECT_FALSE(m_pPane->NeedsScrolling());
    EXPECT_FALSE(Shown(8058));
    EXPECT_FALSE(Shown(8057));
    // With no scroll bar the strip of 16 pixels is not reserved, so the single grid gets the full
    // 900 less the two separator pixels.
    EXPECT_EQ(900 - 2, ChildRect(8050).Width());
    EXPECT_EQ(3, m_pPane->GetRowCount());
}

TEST_F(QuotePaneTest, AScreenStartPastTheEndShowsAFullLastScreen)
{
    UseList(1, "L03");
    m_settings.SetActiveSymbol("S24.TW", TRUE, FALSE);
    // Row 24 is the last of 25, so a screen starting there would show one row. The start must move
    // back to 25 - S. With 7 rows per grid, S is 14: the screen starts at 11, the second grid at
    // 18, and the cursor stays on row 24 in that second grid.
    m_settings.SetScreenStart(24);
    m_settings.SetColumn(2);
    ASSERT_TRUE(Make(900, 200) != NULL);
    const int S = m_pPane->GetScreenSize();
    ASSERT_GT(S, 2);
    // If the whole list fitted on a screen, there would be no start past the end to correct.
    ASSERT_LT(S, 25);
    EXPECT_EQ(25 - S, m_settings.GetScreenStart());
    EXPECT_EQ(25 - S, m_pPane->GetGrid(0)->GetTopRow());
    EXPECT_EQ(25 - S + m_pPane->GetRowsPerGrid(), m_pPane->GetGrid(1)->GetTopRow());
    EXPECT_EQ(24, m_pPane->GetCursorRow());
    EXPECT_EQ(1, m_pPane->GetCursorGrid());
}

TEST_F(QuotePaneTest, TheTitleNamesTheListByKind)
{
    CString strAll;
    strAll.LoadString(46003);
    // Kind 4 has no ID and takes its title from string resource 46003; kind 1 shows the name from
    // the list's line in the lists file.
    struct Case { int nKind; const char* pszID; CString strTitle; } cases[] = {
        {4, "", strAll}, {1, "L02", "Small"}, {1, "L03", "Mid"}};
    for (const Case& c : cases)
    {
        UseList(c.nKind, c.pszID);
        ASSERT_TRUE(Make() != NULL);
        EXPECT_EQ(c.strTitle, m_pPane->GetTitleText()) << c.nKind;
        m_pPane->DestroyWindow();
        // Cleared because the window is gone: neither the next round nor TearDown may use the old
        // pointer.
        m_pPane = NULL;
    }
}

TEST_F(QuotePaneTest, DownOnAGridsBottomRowContinuesInTheNextGrid)
{
    m_settings.SetColumn(2);
    ASSERT_TRUE(Make(900, 200) != NULL);
    const int R = m_pPane->GetRowsPerGrid();
    ASSERT_GT(R, 1);
    // The cursor starts on row 0, so R - 1 steps reach the bottom row of grid 0. One more gives
    // list row R, which is row 0 of grid 1. Selection mode 1 moves along with the cursor and the
    // grid it left returns to 0.
    for (int i = 0; i < R - 1; ++i)
        m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(R - 1, m_pPane->GetCursorRow());
    EXPECT_EQ(0, m_pPane->GetCursorGrid());
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(R, m_pPane->GetCursorRow());
    EXPECT_EQ(1, m_pPane->GetCursorGrid());
    EXPECT_EQ(0, m_pPane->GetGrid(1)->GetSelectedRow());
    EXPECT_EQ(1, m_pPane->GetGrid(1)->GetSelectionMode());
    EXPECT_EQ(0, m_pPane->GetGrid(0)->GetSelectionMode());
    char sz[16];
    sprintf(sz, "S%02d.TW", R);
    EXPECT_EQ(CString(sz), Active());
}

TEST_F(QuotePaneTest, PageDownWrapsAfterTheLastScreenOnlyWhileRotating)
{
    UseList(1, "L03");
    ASSERT_TRUE(Make(900, 200) != NULL);
    const int S = m_pPane->GetScreenSize();
    ASSERT_GT(S, 2);
    for (int nCycle : {0, 1})
    {
        m_settings.SetCycleMode(nCycle);
        m_settings.SetScreenStart(0);
        int nLast = -1;
        // The last step is shortened to end on a full screen: with S = 7 the starts are 0, 7, 14
        // and 18, not 21. The limit of 25 rounds keeps a pane that does not move from looping
        // forever.
        for (int i = 0; i < 25 && m_settings.GetScreenStart() != 25 - S; ++i)
            m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        nLast = m_settings.GetScreenStart();
        EXPECT_EQ(25 - S, nLast);
        m_pPane->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        // One more page down from the last screen stays there with cycle mode 0 and returns to row
        // 0 with cycle mode 1. Settings, grid and scroll bar must agree on the result.
        EXPECT_EQ(nCycle ? 0 : 25 - S, m_settings.GetScreenStart()) << nCycle;
        EXPECT_EQ(m_settings.GetScreenStart(), m_pPane->GetGrid(0)->GetTopRow());
        EXPECT_EQ(m_settings.GetScreenStart(), m_pPane->GetScrollBar().GetScrollPos());
    }
}

TEST_F(QuotePaneTest, TheWheelPagesPerNotch)
{
    ASSERT_TRUE(Make(900, 200) != NULL);
    const int S = m_pPane->GetScreenSize();
    // The cases run in sequence on one pane, so each start builds on the one before. Partial
    // notches are not added up: 60, -60 and -180 return 0 and move nothing, while 120 either way
    // moves one screen.
    struct Case { short delta; LRESULT handled; int start; } cases[] = {
        {60, 0, 0}, {-60, 0, 0}, {-120, 1, S}, {-120, 1, 2 * S}, {120, 1, S}, {-180, 0, S}};
    for (const Case& c : cases)
    {
        const LRESULT r = m_pPane->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)c.delta), MAKELPARAM(10, 10));
        EXPECT_EQ(c.handled, r) << c.delta;
        EXPECT_EQ(c.start, m_settings.GetScreenStart()) << c.delta;
    }
}

TEST_F(QuotePaneTest, EnterAsksForTheSymbolsTrendPageAndWithControlItsAnalysisPage)
{
    ASSERT_TRUE(Make() != NULL);
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_pPane->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    // A sent WM_KEYDOWN does not change the thread's key state, so Ctrl is pressed by setting the
    // high bit in the keyboard table. It is cleared again below, or later tests would run with
    // Ctrl held down.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    m_pPane->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    ASSERT_EQ(2u, m_host.systemPages.size());
    // The host records page requests as "<page>:<symbol>": 1 for plain Enter, 0 with Ctrl.
    EXPECT_EQ("1:S01.TW", m_host.systemPages[0]);
    EXPECT_EQ("0:S01.TW", m_host.systemPages[1]);
    EXPECT_EQ(1, m_pPane->GetCursorRow());
}

TEST_F(QuotePaneTest, TheRotationButtonTurnsPageRotationOnAndOff)
{
    ASSERT_TRUE(Make(900, 200) != NULL);
    EXPECT_EQ(0, m_pPane->GetRotateButton().GetCheck());
    m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUOTE_ROTATE, BN_CLICKED), 0);
    EXPECT_EQ(1, m_settings.GetCycleMode());
    EXPECT_EQ(1, m_pPane->GetRotateButton().GetCheck());
    // A rotation tick pages down.
    m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_ROTATE, 0);
    EXPECT_EQ(m_pPane->GetScreenSize(), m_settings.GetScreenStart());
    m_pPane->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUOTE_ROTATE, BN_CLICKED), 0);
    EXPECT_EQ(0, m_settings.GetCycleMode());
    EXPECT_EQ(0, m_pPane->GetRotateButton().GetCheck());
    // With rotation off the same tick must leave the screen where the first tick put it.
    m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_ROTATE, 0);
    EXPECT_EQ(m_pPane->GetScreenSize(), m_settings.GetScreenStart());
}

TEST_F(QuotePaneTest, ACellClickMovesTheCursor)
{
    m_settings.SetColumn(2);
    ASSERT_TRUE(Make(900, 200) != NULL);
    const int R = m_pPane->GetRowsPerGrid();
    // This notification carries the grid row in the header's code member and the kind of event in
    // WPARAM. Row 2 of the second grid is list row R + 2; with R = 7 that is row 9, "S09.TW".
    NMHDR hdr = {m_pPane->GetGrid(1)->GetSafeHwnd(), 8051, 2};
    m_pPane->SendMessage(WM_NOTIFY, GRIDN_ROWDOWN, (LPARAM)&hdr);
    EXPECT_EQ(R + 2, m_pPane->GetCursorRow());
    EXPECT_EQ(1, m_pPane->GetCursorGrid());
    EXPECT_EQ(2, m_pPane->GetGrid(1)->GetSelectedRow());
    char sz[16];
    sprintf(sz, "S%02d.TW", R + 2);
    EXPECT_EQ(CString(sz), Active());
    CString strSymbol;
    EXPECT_TRUE(m_pPane->GetSymbol(strSymbol));
    EXPECT_EQ(CString(sz), strSymbol);
}

TEST_F(QuotePaneTest, TheLineTimerStepsTheStackedLines)
{
    m_settings.SetTitleListID("T3");
    ASSERT_TRUE(Make() != NULL);
    ASSERT_EQ(3, m_pPane->GetColumnTitle()->GetLineCount());
    GridColumn column;
    ASSERT_TRUE(m_pPane->GetGrid(0)->GetColumnInfo(2, &column));
    EXPECT_EQ(CString("Price"), column.strTitle);
    const char* captions[] = {"Bid", "Ask", "Price"};
    for (int i = 0; i < 3; ++i)
    {
        m_pPane->SendMessage(WM_TIMER, QUOTE_TIMER_LINE, 0);
        EXPECT_EQ((i + 1) % 3, m_pPane->GetDisplayedLine());
        EXPECT_EQ((i + 1) % 3, m_pPane->GetGrid(0)->GetDisplayedLine());
        ASSERT_TRUE(m_pPane->GetGrid(0)->GetColumnInfo(2, &column));
        EXPECT_EQ(CString(captions[i]), column.strTitle);
    }
    // The timer runs with the set's cycle time.
    EXPECT_TRUE(::KillTimer(m_pPane->GetSafeHwnd(), QUOTE_TIMER_LINE));
}

TEST_F(QuotePaneTest, ASetWithoutCycleTimeStartsNoLineTimer)
{
    m_settings.SetTitleListID("T0");
    ASSERT_TRUE(Make() != NULL);
    ASSERT_EQ(0, m_pPane->GetColumnTitle()->GetCycleTime());
    // KillTimer returns nonzero just when the timer exists, which makes it a probe here. The
    // rotation timer is there even though rotation is off, so its handler has to look at the mode.
    EXPECT_FALSE(::KillTimer(m_pPane->GetSafeHwnd(), QUOTE_TIMER_LINE));
    EXPECT_TRUE(::KillTimer(m_pPane->GetSafeHwnd(), QUOTE_TIMER_ROTATE));
}

TEST_F(QuotePaneTest, AListChangeIsIgnoredWhileTheSymbolIsLocked)
{
    ASSERT_TRUE(Make() != NULL);
    CSymbolListRef ref;
    ref.Set(1, "L02");
    m_settings.SetLockSymbol(1);
    // SendMessage returns after the pane has handled the message, so passing the address of a
    // local reference is enough.
    m_pPane->SendMessage(WM_QUOTE_LIST_CHANGE, (WPARAM)&ref, 0);
    EXPECT_EQ(60, m_pPane->GetRowCount());
    EXPECT_EQ(CString("L01"), m_settings.GetListID().m_strID);
    m_settings.SetLockSymbol(0);
    m_pPane->SendMessage(WM_QUOTE_LIST_CHANGE, (WPARAM)&ref, 0);
    EXPECT_EQ(3, m_pPane->GetRowCount());
    EXPECT_EQ(CString("L02"), m_settings.GetListID().m_strID);
}

TEST_F(QuotePaneTest, AListTextReloadsTheList)
{
    ASSERT_TRUE(Make() != NULL);
    // Moves the cursor off row 0 first; otherwise the return to the first row after the reload
    // would not show.
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // The text is the kind and the ID, split by a comma. "L02" below names an existing list but
    // lacks the kind, so it is ignored.
    m_pPane->SendMessage(WM_QUOTE_LIST_TEXT, (WPARAM) "1,L03", 0);
    EXPECT_EQ(25, m_pPane->GetRowCount());
    EXPECT_EQ(CString("L03"), m_settings.GetListID().m_strID);
    EXPECT_EQ(0, m_pPane->GetCursorRow());
    EXPECT_EQ(CString("S00.TW"), Active());
    // Not a list reference: nothing changes.
    m_pPane->SendMessage(WM_QUOTE_LIST_TEXT, (WPARAM) "L02", 0);
    EXPECT_EQ(25, m_pPane->GetRowCount());
}

TEST_F(QuotePaneTest, ADeletedColumnSetGivesWayToTheDefaultSet)
{
    m_settings.SetTitleListID("T3");
    ASSERT_TRUE(Make() != NULL);
    ASSERT_EQ(CString("T3"), m_pPane->GetColumnTitle()->GetID());
    std::string titles(kTitles);
    // 37 is the length of the T3 line with its line end. If the text no longer matched kTitles,
    // find() would return npos and replace() would throw.
    titles.replace(titles.find("2=T3;Stacked;5;1,2,48/49/50,51/52/0\r\n"), 37, "");
    ASSERT_TRUE(m_folder.Write("Title.ini", titles));
    // The manager must have dropped T3 before the pane is notified, because the pane then looks
    // its set up again.
    m_data->GetTitleMgr()->Update();
    BYTE record[128] = {};
    const INT32 nType = 5;
    // The notification's type, 5, is a 32-bit number at byte 72 of the record; the rest stays
    // zero.
    memcpy(record + 72, &nType, 4);
    m_pPane->SendMessage(WM_QUOTE_SERVICE_NOTIFY, 3, (LPARAM)record);
    // T1 comes from the file's [Default] section. The settings must take it over too, and the grid
    // is rebuilt with T1's eight columns.
    EXPECT_EQ(CString("T1"), m_pPane->GetColumnTitle()->GetID());
    EXPECT_EQ(CString("T1"), m_settings.GetTitleListID());
    EXPECT_EQ(8, m_pPane->GetGrid(0)->GetColumnCount());
}

// The stage of the showcase and the benchmark: every column is as wide as the pane's measure of
// the values it shows, and a change cell holds its sign, digits and triangle whole.
TEST(QuoteStageTest, EveryColumnFitsTheValuesItShows)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "stage", WS_POPUP, CRect(0, 0, 1440, 540), NULL, 0));
    CQuoteStage stage;
    ASSERT_TRUE(stage.Start(60, 3, &host, CRect(0, 0, 1440, 540)));
    CQuotePaneWnd* pPane = stage.Pane();
    CQuoteRowModel* pModel = pPane->GetRowModel();
    CColumnTitle* pTitle = pPane->GetColumnTitle();
    ASSERT_TRUE(pModel != NULL && pTitle != NULL && pPane->GetDigitFont() != NULL);
    ASSERT_GT(pModel->GetRowCount(), 20);
    const CUIntArray& widths = pPane->GetSettings()->GetColumnWidths();
    ASSERT_EQ(pTitle->GetColumnCount(), (int)widths.GetSize());
    const int d = pPane->GetDigitFont()->GetTextExtent(NULL, "8").cx;
    int nSigned = 0;
    for (int c = 0; c < pTitle->GetColumnCount(); ++c)
    {
        const int nField = pTitle->GetFieldID(0, c);
        for (int r = 0; r < pModel->GetRowCount(); ++r)
        {
            CString strText;
            pModel->GetCellTextAt(r, nField, strText);
            EXPECT_GE((int)widths[c], pPane->MeasureCellText(nField, strText)) << nField << " " << (LPCSTR)strText;
            if (nField != 78 || strText.Left(1) != "+")
                continue;
            // Drawn in the cell less a pixel each side: the triangle's box starts 1.8 digits
            // left of the text.
            ++nSigned;
            const int nText = pPane->GetDigitFont()->GetTextExtent(NULL, strText).cx;
            // With digits 8 pixels wide, the triangle needs (int)14.4 = 14 pixels and the two
            // edges 2, so the column must be at least 16 wider than the text.
            EXPECT_GE((int)widths[c], nText + (int)(1.8 * d) + 2) << (LPCSTR)strText;
        }
    }
    // Guards against a loop that checked no rise. The stage's feed has some: symbol 1 gets (7 % 11
    // - 5) * 5 = 10 above its previous price.
    EXPECT_GT(nSigned, 0) << "rises to show";
    // The pane is a child of host, so the stage is stopped before its parent window goes.
    stage.Stop();
    host.DestroyWindow();
}
