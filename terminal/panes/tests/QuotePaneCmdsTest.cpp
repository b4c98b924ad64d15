// The quote table's menus, display commands and the editing of a user list through the
// pane's messages, the list file and the message boxes answered without a person.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ColorSet.h"
#include "DialogGuard.h"
#include "EditSymbolDlg.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuoteModeSheet.h"
#include "QuotePaneWnd.h"
#include "QuotePaneTestSymbols.h"
#include "ScriptedQuotes.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovCommon.h"
#include "ovSymbol.h"
#include "ovTitle.h"

namespace
{
CColorSet* CmdScheme(CWnd*)
{
    // Static, because the lookup hands out a pointer that is used after the call returns.
    static CColorSet s_colors;
    return &s_colors;
}

// A main frame that gives a symbol menu when asked and records every menu tracked over it
// (its command ids, and whether the pane's rotation was paused meanwhile), then closes it.
class CMenuHost : public CTestMainFrame
{
public:
    // FALSE makes CreateSymbolMenu answer NULL, which sends a right-clicked row to the pane's own
    // menu.
    BOOL bGiveMenu = FALSE;
    std::vector<std::vector<UINT>> tracked;
    std::vector<BOOL> pausedWhileTracked;
    // The pane whose pause state is sampled when a menu opens. Make sets it; with NULL the
    // recorded state is FALSE.
    CQuotePaneWnd* pPane = NULL;
    CString entryText;
    std::vector<UINT> posted;

    CMenu* CreateSymbolMenu(int, int, LPCTSTR) override
    {
        if (!bGiveMenu)
            return NULL;
        CMenu* pMenu = new CMenu;
        pMenu->CreatePopupMenu();
        pMenu->AppendMenu(MF_STRING, 9001, "走勢圖");
        return pMenu;
    }
    CString GetSymbolEntryText() const override { return entryText; }
    BOOL ResolveSymbolText(LPCTSTR pszText, CString& strSymbol) override
    {
        // Accepts whatever it is given and appends the suffix: "S70" becomes "S70.TW". Blanks are
        // not trimmed here.
        strSymbol = pszText;
        strSymbol += ".TW";
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The high word of lParam is TRUE for a window's system menu, which is not recorded.
        if (message == WM_INITMENUPOPUP && HIWORD(lParam) == FALSE)
        {
            HMENU hMenu = (HMENU)wParam;
            std::vector<UINT> ids;
            // GetMenuItemID answers (UINT)-1 for an item that opens a submenu and 0 for a
            // separator, so both show up in the recorded ids.
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
                ids.push_back(::GetMenuItemID(hMenu, i));
            // A submenu sends the same message while its parent is open. The flag keeps it from
            // adding an entry of its own, so one tracked menu gives one entry.
            if (tracked.empty() || !m_bInMenu)
            {
                tracked.push_back(ids);
                // Sampled here because the pause lasts only while the menu is up; by the time the
                // tracking call returns it is over.
                pausedWhileTracked.push_back(pPane ? pPane->IsRotationPaused() : FALSE);
            }
            m_bInMenu = TRUE;
        }
        // The menu loop is idle and lParam is the menu's window. Escape is posted, not sent,
        // because the loop takes its keys from the queue; without it the tracking call would wait
        // for a person. The second Escape covers an open submenu, where the first closes just that
        // one.
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU)
        {
            ::PostMessage((HWND)lParam, WM_KEYDOWN, VK_ESCAPE, 0);
            ::PostMessage((HWND)lParam, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        // Clearing the flag lets the next menu be recorded as a new entry.
        if (message == WM_EXITMENULOOP)
            m_bInMenu = FALSE;
        if (message == WM_COMMAND && lParam == 0)
            posted.push_back(LOWORD(wParam));
        return CTestMainFrame::WindowProc(message, wParam, lParam);
    }
    BOOL m_bInMenu = FALSE;
};

// A pane that counts its announcements instead of calling the login service.
class CCountingPane : public CQuotePaneWnd
{
public:
    int announced = 0;
    int sheetRuns = 0;
    BOOL sheetResult = TRUE;

protected:
    // The base is not called, so no notice goes round. A test that needs other panes to hear of an
    // edit sends them the notice itself.
    void AnnounceListChange() override { ++announced; }
};

// Runs one pane at a time against scripted quotes, a title file and a list file in a test folder,
// inside a host frame that closes menus by itself. SetUp prepares files, data and host but no
// pane: a test adjusts m_settings first and then calls Make.
class QuotePaneCmdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScriptQuoteTestSymbols(m_quotes);
        // S70 is in none of the lists below, since the longest ends at S59. That makes it a new
        // symbol for the insert tests.
        m_quotes.SetSymbol("S70.TW", 10000, 10100, 5, 90000);
        // T1 has eight fields, matching the eight column widths set further down.
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Basic;5;1,2,48,78,79,51,52,47\r\n"
                                                "[Default]\r\nID=T1\r\n"
                                                "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n4=78;Chg\r\n"
                                                "5=79;Ratio\r\n6=51;Vol\r\n7=52;TVol\r\n8=47;Time\r\n"));
        // L60 is long enough to page through, L05 holds S00 to S04 for the edits, and L00 is
        // empty.
        const std::string lists = "[Lists]\r\n1=L60;Big;" + Ids(0, 60) + "\r\n2=L05;Five;" + Ids(0, 5) +
                                  "\r\n3=L00;Empty;\r\n[Default]\r\nID=L60\r\n";
        ASSERT_TRUE(m_data.Start(m_folder, lists.c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        ListQuoteTestSymbols(m_data, 10);
        ASSERT_TRUE(m_host.CreateHost(600, 300));
        m_settings.SetTitleListID("T1");
        m_settings.SetColumnWidthCount(8);
        for (int i = 0; i < 8; ++i)
            m_settings.GetColumnWidths()[i] = 60;
        SetFrameColorSetLookup(CmdScheme);
        // Message boxes are answered Yes unless a test says otherwise, so a delete goes through
        // without a person.
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
        COVSymbolListMgr::ClearSearchAnswers();
    }
    void TearDown() override
    {
        // A test that destroys its pane midway makes another, so m_pPane points at a live pane
        // here. The pane goes before the host and the data it uses.
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        // Hooks, search answers and the message answer are set through static or global functions
        // and would carry over into the next test.
        CEditSymbolDlg::SetModalHook(NULL);
        CQuoteModeSheet::SetModalHook(NULL);
        COVSymbolListMgr::ClearSearchAnswers();
        ovSetMessageAnswer(0);
        SetFrameColorSetLookup(NULL);
        m_host.DestroyWindow();
        m_data.Stop();
    }
    // Shows a list in a new pane: kind 1 is a user list by its ID, kind 4 with an empty ID is all
    // symbols. The list must be in the settings before InitialUpdate, and the quotes are given
    // afterwards, to the symbol list the pane then has. Answers NULL if the window cannot be
    // created.
    CCountingPane* Make(int nKind, const char* pszList, int cy = 200)
    {
        CSymbolListRef ref;
        ref.Set(nKind, pszList);
        m_settings.SetWatchList(ref);
        m_pPane = new CCountingPane;
        m_pPane->SetSettings(&m_settings);
        m_host.pPane = m_pPane;
        if (!m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, cy), &m_host, 100))
            return NULL;
        m_pPane->InitialUpdate();
        m_quotes.Give(m_pPane->GetSymbolList());
        return m_pPane;
    }
    // The IDs of a list as the file holds them now.
    CString SavedIDs(const char* pszList)
    {
        COVSymbolListMgr other;
        CString strIDs;
        if (!other.Init(m_folder.Path().c_str(), 1) || !other.GetSymoblIDList(pszList, strIDs, 1))
            return "<none>";
        return strIDs;
    }
    CString Symbol()
    {
        CString s;
        m_pPane->GetSymbol(s);
        return s;
    }
    CString LastMessage()
    {
        OVMessageRecord r;
        const int n = ovGetMessageCount();
        // Without a logged message the answer is an empty string, so a comparison with an expected
        // text fails instead of reading a missing record.
        return n > 0 && ovGetMessage(n - 1, &r) ? r.strText : CString();
    }

    CScriptedQuotes m_quotes;
    CTestFolder m_folder{"qcmds"};
    CTestQuoteData m_data;
    CMenuHost m_host;
    CQuoteModeData m_settings;
    CCountingPane* m_pPane = NULL;
};
} // namespace

TEST_F(QuotePaneCmdsTest, TheContextMenuHoldsItsItemsInOrderAndDropsRestoreOffASystemPage)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_QUOTE_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    // (UINT)-1 stands for the item that opens the column submenu, and 0 for a separator.
    const UINT ids[] = {7502, (UINT)-1, 8007, 8008, 0, 6105, 6106, 6107, 0, 6113, 6114, 0, 6115, 0, 6116, 6121};
    ASSERT_EQ((int)(sizeof(ids) / sizeof(ids[0])), pPopup->GetMenuItemCount());
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
        EXPECT_EQ(ids[i], pPopup->GetMenuItemID(i)) << i;
    CMenu* pColumns = pPopup->GetSubMenu(1);
    ASSERT_NE(nullptr, pColumns);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ((UINT)(8002 + i), pColumns->GetMenuItemID(i));

    // A pane outside a system page: 6121 is taken out of what it tracks.
    ASSERT_TRUE(Make(1, "L05") != NULL);
    HMENU hLoaded = NULL;
    // The result is the popup to track, while hLoaded receives the menu that the caller has to
    // destroy afterwards.
    HMENU hPopup = m_pPane->BuildPaneMenu(&hLoaded);
    ASSERT_TRUE(hPopup != NULL);
    // The resource has 16 entries; without 6121 there are 15, and 6116 at index 14 becomes the
    // last.
    EXPECT_EQ(15, ::GetMenuItemCount(hPopup));
    EXPECT_EQ(6116u, ::GetMenuItemID(hPopup, 14));
    ::DestroyMenu(hLoaded);
}

TEST_F(QuotePaneCmdsTest, UpdateHandlersFollowTheSettingsAndTheList)
{
    m_settings.SetColumn(3);
    ASSERT_TRUE(Make(1, "L05") != NULL);
    for (UINT id = 8002; id <= 8006; ++id)
    {
        EXPECT_EQ(1, Probe(m_pPane, id).enabled) << id;
        // The ids run from 8002 for one grid to 8006 for five, so a column count of 3 ticks 8002 +
        // 3 - 1 = 8004.
        EXPECT_EQ(id == 8004 ? 1 : 0, Probe(m_pPane, id).checked) << id;
    }
    EXPECT_EQ(1, Probe(m_pPane, 8008).enabled);
    EXPECT_EQ(1, Probe(m_pPane, 6204).enabled);
    EXPECT_EQ(1, Probe(m_pPane, 6205).enabled);
    EXPECT_EQ(1, Probe(m_pPane, 6118).enabled);
    EXPECT_EQ(m_settings.GetShowTitle() ? 1 : 0, Probe(m_pPane, 7502).checked);
    m_pPane->DestroyWindow();

    // An empty user list: nothing to step through.
    ASSERT_TRUE(Make(1, "L00") != NULL);
    // Editing stays available on an empty list, as that is how it gets its first symbol.
    EXPECT_EQ(1, Probe(m_pPane, 8008).enabled);
    EXPECT_EQ(0, Probe(m_pPane, 6204).enabled);
    EXPECT_EQ(0, Probe(m_pPane, 6205).enabled);
    m_pPane->DestroyWindow();

    // All symbols: not a list of the user's.
    ASSERT_TRUE(Make(4, "") != NULL);
    EXPECT_EQ(0, Probe(m_pPane, 8008).enabled);
}

TEST_F(QuotePaneCmdsTest, DisplayTogglesAndGridCountsChangeTheSettings)
{
    m_settings.SetColumn(1);
    ASSERT_TRUE(Make(1, "L60") != NULL);
    // Pairs a command with the getter of the setting it flips, so that one loop can check the
    // setting and the menu tick together.
    struct Case { UINT id; int (CQuoteModeData::*get)() const; } cases[] = {
        {7502, &CQuoteModeData::GetShowTitle}, {7503, &CQuoteModeData::GetShowHeader},
        {7505, &CQuoteModeData::GetShowUpDownSymbol}, {7506, &CQuoteModeData::GetShowSuttle}};
    for (const Case& c : cases)
    {
        // Reduced to 0 or 1, since a setting may hold another nonzero value and 1 - nBefore has to
        // be its opposite.
        const int nBefore = (m_settings.*c.get)() ? 1 : 0;
        m_pPane->SendMessage(WM_COMMAND, c.id, 0);
        EXPECT_EQ(1 - nBefore, (m_settings.*c.get)() ? 1 : 0) << c.id;
        EXPECT_EQ(1 - nBefore, Probe(m_pPane, c.id).checked) << c.id;
    }
    // 8002 while one grid shows: nothing changes.
    const int nStart = m_settings.GetScreenStart();
    m_pPane->SendMessage(WM_COMMAND, 8002, 0);
    EXPECT_EQ(1, m_settings.GetColumn());
    EXPECT_EQ(nStart, m_settings.GetScreenStart());
    // Three grids, the screen starting at the cursor row.
    m_pPane->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    // Read back instead of assumed, because the distance Page Down covers depends on how many rows
    // fit.
    const int nCursor = m_pPane->GetCursorRow();
    m_pPane->SendMessage(WM_COMMAND, 8004, 0);
    EXPECT_EQ(3, m_settings.GetColumn());
    EXPECT_EQ(1, Probe(m_pPane, 8004).checked);
    int nShown = 0;
    // Looks at the grid's own visible bit, which does not depend on whether the windows around it
    // are shown.
    for (int g = 0; g < QUOTE_MAX_GRIDS; ++g)
        nShown += (m_pPane->GetGrid(g)->GetStyle() & WS_VISIBLE) ? 1 : 0;
    EXPECT_EQ(3, nShown);
    const int S = m_pPane->GetScreenSize();
    // The screen starts at the cursor unless that would leave it partly empty past the 60 symbols.
    // If 45 rows fitted, a cursor at 20 would give a start of 60 - 45 = 15.
    EXPECT_EQ(std::min(nCursor, 60 - S), m_settings.GetScreenStart());
    EXPECT_EQ(nCursor, m_pPane->GetCursorRow());
}

TEST_F(QuotePaneCmdsTest, ARowWithASymbolMenuTracksItWithTheTwoItemsWhileRotationPauses)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    m_host.bGiveMenu = TRUE;
    // Returns after the host has closed the menu, so the record is complete on the next line.
    m_pPane->ShowRowMenu(m_pPane->GetGrid(0), CPoint(5, 30), 0, CPoint(40, 60));
    ASSERT_EQ(1u, m_host.tracked.size());
    // The frame's own item comes first, followed by the two the pane appends.
    EXPECT_EQ((std::vector<UINT>{9001, 6118, 8008}), m_host.tracked[0]);
    EXPECT_TRUE(m_host.pausedWhileTracked[0]);
    EXPECT_FALSE(m_pPane->IsRotationPaused());
    // The clicked row is remembered past the closing of the menu, because the chosen command is
    // handled after that.
    EXPECT_EQ(0, m_pPane->GetMenuItem());

    // The right-clicked first row is what "加入自選商品組合..." offers, the cursor elsewhere.
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(2, m_pPane->GetCursorRow());
    // Plays the part of a user who picks list L00 in the dialog that adds a symbol to a list.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "L00", "", "", ""});
    m_pPane->SendMessage(WM_COMMAND, 6118, 0);
    EXPECT_EQ(CString("add"), COVSymbolListMgr::GetLastSearchKind());
    // The cursor is on S02 by now, so S00 proves that the remembered row wins over the cursor.
    EXPECT_EQ(CString("S00.TW"), COVSymbolListMgr::GetLastSearchText());
    EXPECT_EQ(CString("S00.TW"), SavedIDs("L00"));
    // The command uses the remembered row up; a later one would go by the cursor again.
    EXPECT_EQ(-1, m_pPane->GetMenuItem());
    // Saved and announced before the dialog, and the dialog's change announced after it.
    EXPECT_EQ(2, m_pPane->announced);
    m_pPane->DestroyWindow();

    // All symbols: no edit item.
    m_host.tracked.clear();
    ASSERT_TRUE(Make(4, "") != NULL);
    // Row 1 is clicked next, so the list needs at least two symbols.
    ASSERT_GT(m_pPane->GetSymbolList()->GetCount(), 1);
    m_pPane->ShowRowMenu(m_pPane->GetGrid(0), CPoint(5, 30), 1, CPoint(40, 60));
    ASSERT_EQ(1u, m_host.tracked.size());
    EXPECT_EQ((std::vector<UINT>{9001, 6118}), m_host.tracked[0]);
}

TEST_F(QuotePaneCmdsTest, ARowWithoutASymbolMenuOpensThePanesOwnMenu)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    m_host.bGiveMenu = FALSE;
    m_pPane->ShowRowMenu(m_pPane->GetGrid(0), CPoint(5, 30), 0, CPoint(40, 60));
    ASSERT_GE(m_host.tracked.size(), 1u);
    ASSERT_GE(m_host.tracked[0].size(), 4u);
    EXPECT_EQ(7502u, m_host.tracked[0][0]);
    // Index 1 is the column submenu, recorded as (UINT)-1, which puts 8007 at index 2.
    EXPECT_EQ(8007u, m_host.tracked[0][2]);
}

TEST_F(QuotePaneCmdsTest, DeletingTheLastOfFiveAsksAndPutsTheCursorOnTheNewLast)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    for (int i = 0; i < 4; ++i)
        m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(4, m_pPane->GetCursorRow());
    ASSERT_EQ(CString("S04.TW"), Symbol());
    m_pPane->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_NE(-1, LastMessage().Find("是否刪除此商品?"));
    EXPECT_NE(-1, LastMessage().Find("S04"));
    EXPECT_EQ(4, m_pPane->GetSymbolList()->GetCount());
    EXPECT_EQ(4, m_pPane->GetRowCount());
    // Row 4 no longer exists in a list of four, so the cursor steps back to row 3.
    EXPECT_EQ(3, m_pPane->GetCursorRow());
    EXPECT_EQ(CString("S03.TW"), Symbol());
    EXPECT_EQ(CString(Ids(0, 4).c_str()), SavedIDs("L05"));
    EXPECT_EQ(1, m_pPane->announced);

    // No: nothing goes.
    ovSetMessageAnswer(IDNO);
    m_pPane->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(4, m_pPane->GetSymbolList()->GetCount());
    EXPECT_EQ(CString(Ids(0, 4).c_str()), SavedIDs("L05"));
    // Still the one announcement of the first delete; an edit answered No is not announced.
    EXPECT_EQ(1, m_pPane->announced);
}

TEST_F(QuotePaneCmdsTest, InsertingIntoAnEmptyListGivesOneItemUnderTheCursor)
{
    ASSERT_TRUE(Make(1, "L00") != NULL);
    CString strSymbol;
    int nRow = -1, nCount = -1;
    // There is no row to insert after, and the symbol lands in row 0. The three outputs report the
    // state after the call: the symbol at the cursor, its row and the length of the list.
    EXPECT_TRUE(m_pPane->InsertSymbolAfter("S70.TW", strSymbol, nRow, nCount));
    EXPECT_EQ(CString("S70.TW"), strSymbol);
    EXPECT_EQ(0, nRow);
    EXPECT_EQ(1, nCount);
    EXPECT_EQ(1, m_pPane->GetRowCount());
    EXPECT_EQ(0, m_pPane->GetRowListIndex(0));
}

TEST_F(QuotePaneCmdsTest, InsertBeforeAndAfterKeepTheRowMapInStep)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);   // row 1: S01
    CString strSymbol;
    int nRow = -1, nCount = -1;
    // The new symbol takes row 1, pushes S01 to row 2 and becomes the cursor's symbol. The next
    // insert therefore goes after S70 and not after S01.
    EXPECT_TRUE(m_pPane->InsertSymbolBefore("S70.TW", strSymbol, nRow, nCount));
    EXPECT_EQ(CString("S70.TW"), strSymbol);
    EXPECT_EQ(1, nRow);
    EXPECT_EQ(6, nCount);
    EXPECT_TRUE(m_pPane->InsertSymbolAfter("S55.TW", strSymbol, nRow, nCount));
    EXPECT_EQ(CString("S55.TW"), strSymbol);
    EXPECT_EQ(2, nRow);
    EXPECT_EQ(7, nCount);
    // Row r has to map to list index r for all seven rows, or a later edit would hit a different
    // symbol than the one shown.
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(r, m_pPane->GetRowListIndex(r)) << r;
    CString strIDs;
    m_pPane->GetSymbolList()->GetSymbolListIDs(strIDs);
    EXPECT_EQ(CString("S00.TW,S70.TW,S55.TW,S01.TW,S02.TW,S03.TW,S04.TW"), strIDs);
    // Replaces S55 at the cursor, so the length stays 7.
    EXPECT_TRUE(m_pPane->ReplaceActiveSymbol("S56.TW", strSymbol, nRow, nCount));
    EXPECT_EQ(CString("S56.TW"), strSymbol);
    EXPECT_EQ(7, nCount);
}

TEST_F(QuotePaneCmdsTest, ASymbolAlreadyListedShowsTheMessageAndMovesTheCursorToIt)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    CString strSymbol;
    int nRow = -1, nCount = -1;
    // The call answers FALSE although the outputs are filled: they point at the entry that already
    // exists, row 3 of 5.
    EXPECT_FALSE(m_pPane->InsertSymbolBefore("S03.TW", strSymbol, nRow, nCount));
    EXPECT_EQ(CString("你輸入的商品已經存在"), LastMessage());
    EXPECT_EQ(3, nRow);
    EXPECT_EQ(5, nCount);
    EXPECT_EQ(CString("S03.TW"), strSymbol);
    EXPECT_EQ(CString(Ids(0, 5).c_str()), SavedIDs("L05"));

    // The symbol entry box's text, resolved by the frame, goes the same way.
    m_pPane->SendMessage(WM_KEYDOWN, VK_UP, 0);
    // The host merely appends ".TW", so the pane has to drop the blanks for this text to match
    // S01.TW.
    m_host.entryText = " S01 ";
    ovClearMessageLog();
    m_pPane->SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(CString("你輸入的商品已經存在"), LastMessage());
    EXPECT_EQ(1, m_pPane->GetCursorRow());
    m_host.entryText = "S70";
    // The key inserts before the cursor: with the cursor on S01 in row 1, S70 takes that row.
    m_pPane->SendMessage(WM_KEYDOWN, VK_INSERT, 0);
    EXPECT_EQ(6, m_pPane->GetSymbolList()->GetCount());
    EXPECT_EQ(CString("S70.TW"), Symbol());
    EXPECT_EQ(CString("S00.TW,S70.TW,S01.TW,S02.TW,S03.TW,S04.TW"), SavedIDs("L05"));
    // The two refused duplicates were not announced, just the one real insert.
    EXPECT_EQ(1, m_pPane->announced);
}

TEST_F(QuotePaneCmdsTest, ARefusedEditLeavesRowsCursorAndScreenAsTheyWere)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    m_pPane->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // A symbol the list manager refuses (it would split the list).
    CString strSymbol;
    int nRow = -1, nCount = -1;
    EXPECT_FALSE(m_pPane->InsertSymbolBefore("A,B", strSymbol, nRow, nCount));
    EXPECT_FALSE(m_pPane->ReplaceActiveSymbol("A,B", strSymbol, nRow, nCount));
    // After a refusal the outputs describe the unchanged state, with the cursor still on S01 in
    // row 1 of 5.
    EXPECT_EQ(1, nRow);
    EXPECT_EQ(5, nCount);
    EXPECT_EQ(CString("S01.TW"), strSymbol);
    EXPECT_EQ(5, m_pPane->GetRowCount());
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(r, m_pPane->GetRowListIndex(r));
    // The list's entry vanished from the manager: the delete is refused.
    COVSymbolListMgr* pMgr = m_data->GetSymbolListMgr();
    // The manager's entry now holds S00 alone while the pane still shows five rows, so S01 under
    // the cursor has no counterpart there.
    pMgr->AddSymbolList("L05", 1, "Five", "S00.TW");
    EXPECT_FALSE(m_pPane->DeleteActiveSymbol(strSymbol, nRow, nCount));
    EXPECT_EQ(5, m_pPane->GetRowCount());
    EXPECT_EQ(1, m_pPane->GetCursorRow());
    EXPECT_EQ(CString("S01.TW"), strSymbol);
}

namespace
{
// The hook is a plain function without access to the fixture, so the count lives here and a test
// resets it before use.
int g_nDialogRuns = 0;
INT_PTR PressDeleteThenClose(CEditSymbolDlg& dlg)
{
    ++g_nDialogRuns;
    // The delete takes effect in the pane at once. Closing with IDCANCEL afterwards does not undo
    // it, as the test below expects.
    dlg.RunOperation(CEditSymbolDlg::IDC_DELETE, "");
    return IDCANCEL;
}
}

TEST_F(QuotePaneCmdsTest, EditSymbolsWithRotationOnAsksAndNoKeepsTheRotation)
{
    m_settings.SetCycleMode(1);
    m_settings.SetCycleTime(5);
    ASSERT_TRUE(Make(1, "L05") != NULL);
    g_nDialogRuns = 0;
    CEditSymbolDlg::SetModalHook(PressDeleteThenClose);
    ovSetMessageAnswer(IDNO);
    m_pPane->SendMessage(WM_COMMAND, 8008, 0);
    EXPECT_EQ(CString("在輪播模式下不能編輯商品,請問是否停止輪播模式?"), LastMessage());
    // The hook counts its runs, so 0 means that the dialog was not opened at all.
    EXPECT_EQ(0, g_nDialogRuns);
    EXPECT_EQ(1, m_settings.GetCycleMode());
    EXPECT_EQ(0, m_pPane->announced);

    // Yes stops the rotation and opens the dialog, whose delete goes through the pane.
    ovSetMessageAnswer(IDYES);
    m_pPane->SendMessage(WM_COMMAND, 8008, 0);
    EXPECT_EQ(0, m_settings.GetCycleMode());
    EXPECT_EQ(1, g_nDialogRuns);
    EXPECT_EQ(4, m_pPane->GetSymbolList()->GetCount());
    // Ids takes a first number and a count: with S00 under the cursor deleted, Ids(1, 4) gives S01
    // to S04.
    EXPECT_EQ(CString(Ids(1, 4).c_str()), SavedIDs("L05"));
    EXPECT_EQ(1, m_pPane->announced);
}

namespace
{
// Stands in for a user who picks two columns and presses OK. It changes the sheet's copy, so the
// pane's settings follow only if the pane takes that copy over.
INT_PTR SheetTwoGrids(CQuoteModeSheet& sheet)
{
    sheet.GetData().SetColumn(2);
    return IDOK;
}
}

TEST_F(QuotePaneCmdsTest, SettingsAreRefusedWhileADialogIsOpenAndOkAppliesTheCopy)
{
    m_settings.SetColumn(1);
    ASSERT_TRUE(Make(1, "L05") != NULL);
    CQuoteModeSheet::SetModalHook(SheetTwoGrids);
    // Another dialog open: message 35077, nothing applied.
    CDialogGuard::AddOpen();
    m_pPane->SendMessage(WM_COMMAND, 6115, 0);
    // The guard is shared by the whole program, so the simulated dialog has to be taken back
    // before the sheet can open.
    CDialogGuard::RemoveOpen();
    EXPECT_EQ(CString("目前尚有未關閉的對話窗。請先關閉所有對話窗。"), LastMessage());
    // The hook would have set 2, so 1 shows that nothing of the sheet was applied.
    EXPECT_EQ(1, m_settings.GetColumn());
    // OK on the sheet applies the copy.
    m_pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(2, m_settings.GetColumn());
}

TEST_F(QuotePaneCmdsTest, SettingsAreRefusedOnALockedPage)
{
    // A page of one quote table cell whose settings are those of the fixture on list L05.
    CPageRecord page;
    MakeColumnsPage(page, 600, 300, {4});
    // The cell's settings are asked for by the kind given above; the cast yields null if they
    // belong to another kind of pane.
    CQuoteModeData* pMode = dynamic_cast<CQuoteModeData*>(page.m_pPanes[0]->GetModeData(4));
    ASSERT_NE(pMode, nullptr);
    // The settings are filled before CreateIn, because the view creates the pane from the page
    // record.
    pMode->CopyFrom(m_settings);
    CSymbolListRef ref;
    ref.Set(1, "L05");
    pMode->SetWatchList(ref);
    pMode->SetColumn(1);
    CTestPageViewWnd view;
    ASSERT_TRUE(view.CreateIn(&m_host, &page));
    CQuotePaneWnd* pPane = dynamic_cast<CQuotePaneWnd*>(view.GetCellFrame(0)->GetPane());
    ASSERT_NE(pPane, nullptr);
    ASSERT_EQ(&page, pPane->GetPageRecord());
    CQuoteModeSheet::SetModalHook(SheetTwoGrids);
    // Locked: no sheet, nothing changed, no message.
    page.m_nLocked = 1;
    // Cleared so that a count of 0 speaks for this command alone.
    ovClearMessageLog();
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(1, pMode->GetColumn());
    EXPECT_EQ(0, ovGetMessageCount());
    // Unlocked: the sheet's OK applies.
    page.m_nLocked = 0;
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(2, pMode->GetColumn());
    // The page record is a local of this test, so the view's window goes now and not with the host
    // in TearDown.
    view.DestroyWindow();
}

// While the page links cells the pane and its grids show the page's link cursor, and a grid's
// name cells do not light up under the mouse.
TEST_F(QuotePaneCmdsTest, ThePaneAndItsGridsShowThePagesLinkCursorWhileThePageLinksCells)
{
    CPageRecord page;
    MakeColumnsPage(page, 600, 300, {4});
    CQuoteModeData* pMode = dynamic_cast<CQuoteModeData*>(page.m_pPanes[0]->GetModeData(4));
    ASSERT_NE(pMode, nullptr);
    pMode->CopyFrom(m_settings);
    CSymbolListRef ref;
    ref.Set(1, "L05");
    pMode->SetWatchList(ref);
    CTestPageViewWnd view;
    ASSERT_TRUE(view.CreateIn(&m_host, &page));
    CQuotePaneWnd* pPane = dynamic_cast<CQuotePaneWnd*>(view.GetCellFrame(0)->GetPane());
    ASSERT_NE(pPane, nullptr);
    CQuoteGridWnd* pGrid = pPane->GetGrid(0);
    const HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    HCURSOR hLink = NULL;
    view.SetFrameLinkMode(1);
    ASSERT_TRUE(view.GetModeCursor(&hLink));
    // If both cursors were the same, the comparisons below would prove nothing.
    ASSERT_NE(hArrow, hLink);
    CWnd* windows[] = {pPane, pGrid};
    // The arrow is set again for each window, so the link cursor left by the pane cannot pass for
    // the grid's answer.
    for (CWnd* pWnd : windows)
    {
        ::SetCursor(hArrow);
        pWnd->SendMessage(WM_SETCURSOR, (WPARAM)pWnd->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(hLink, ::GetCursor()) << pWnd->GetDlgCtrlID();
    }
    // The mouse over the first row's ID cell: no hot cell while linking, one after.
    RECT rcCell;
    ASSERT_TRUE(pGrid->GetCellRect(0, 0, &rcCell));
    // A point inside the cell, two pixels from its left edge and at half its height, in the grid's
    // client coordinates.
    const LPARAM ptCell = MAKELPARAM(rcCell.left + 2, (rcCell.top + rcCell.bottom) / 2);
    pGrid->SendMessage(WM_MOUSEMOVE, 0, ptCell);
    EXPECT_EQ(-1, pGrid->GetHotRow());
    view.SetFrameLinkMode(0);
    pPane->SendMessage(WM_SETCURSOR, (WPARAM)pPane->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(hArrow, ::GetCursor());
    // The same point as before, so the link mode is the one thing that can account for the
    // different hot row.
    pGrid->SendMessage(WM_MOUSEMOVE, 0, ptCell);
    EXPECT_EQ(0, pGrid->GetHotRow());
    view.DestroyWindow();
}

namespace
{
// The login service's notice of an application message of a type (wParam 3, record of 140 bytes).
std::vector<BYTE> AppMessage(int nType)
{
    std::vector<BYTE> record(140, 0);
    // The type sits at byte 72 of the record and the rest stays zero. The message carries a bare
    // pointer, so the caller keeps the vector alive while it is sent.
    memcpy(&record[72], &nType, sizeof(nType));
    return record;
}
}

TEST_F(QuotePaneCmdsTest, TheAnnouncedChangeReloadsPanesOnTheListAndNoOther)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    CCountingPane* pEditor = m_pPane;
    // A second pane on the same list and a third on another, each with settings of its own.
    CQuoteModeData sameSettings, otherSettings;
    // Copied after Make, so both copies already name L05; the second is then moved to L60.
    sameSettings.CopyFrom(m_settings);
    otherSettings.CopyFrom(m_settings);
    CSymbolListRef other;
    other.Set(1, "L60");
    otherSettings.SetWatchList(other);
    CQuotePaneWnd* pSame = new CQuotePaneWnd;
    pSame->SetSettings(&sameSettings);
    ASSERT_TRUE(pSame->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 200, 600, 300), &m_host, 101));
    pSame->InitialUpdate();
    CQuotePaneWnd* pOther = new CQuotePaneWnd;
    pOther->SetSettings(&otherSettings);
    ASSERT_TRUE(pOther->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 300, 600, 400), &m_host, 102));
    pOther->InitialUpdate();
    // A reload puts the cursor back on the first row, so moving it to row 3 makes an unwanted
    // reload visible.
    for (int i = 0; i < 3; ++i)
        pOther->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(3, pOther->GetCursorRow());

    pEditor->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(1, pEditor->announced);
    std::vector<BYTE> notice = AppMessage(4);
    // The counting pane does not announce, so the notice that follows an edit is delivered by hand
    // to both panes.
    pSame->SendMessage(WM_QUOTE_SERVICE_NOTIFY, 3, (LPARAM)notice.data());
    pOther->SendMessage(WM_QUOTE_SERVICE_NOTIFY, 3, (LPARAM)notice.data());
    EXPECT_EQ(4, pSame->GetRowCount());
    EXPECT_EQ(4, pSame->GetSymbolList()->GetCount());
    CString strFirst;
    pSame->GetSymbol(strFirst);
    EXPECT_EQ(CString("S01.TW"), strFirst);
    EXPECT_EQ(60, pOther->GetRowCount());
    EXPECT_EQ(3, pOther->GetCursorRow());
    // TearDown destroys m_pPane alone, and these two panes use settings that are locals of this
    // test, so they go first.
    pSame->DestroyWindow();
    pOther->DestroyWindow();
}

TEST(EditSymbolDlgStates, CursorButtonsFollowTheIndexAndCount)
{
    // Delete needs an index from 0 to count - 1, Up a row above it and Down a row below. Index 4
    // of 5 therefore has Up and Delete, while -1 and 5 of 5 turn all three off.
    struct Case
    {
        int nIndex, nCount;
        BOOL bUp, bDown, bDelete;
    } cases[] = {
        {0, 0, FALSE, FALSE, FALSE}, {-1, 5, FALSE, FALSE, FALSE}, {0, 1, FALSE, FALSE, TRUE},
        {0, 5, FALSE, TRUE, TRUE},   {2, 5, TRUE, TRUE, TRUE},     {4, 5, TRUE, FALSE, TRUE},
        {5, 5, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        // Starts at -1, which is neither TRUE nor FALSE, so an output that was not written fails
        // the comparison.
        BOOL bUp = -1, bDown = -1, bDelete = -1;
        CEditSymbolDlg::GetButtonStates(c.nIndex, c.nCount, bUp, bDown, bDelete);
        EXPECT_EQ(bUp, c.bUp) << c.nIndex << "/" << c.nCount;
        EXPECT_EQ(bDown, c.bDown) << c.nIndex << "/" << c.nCount;
        EXPECT_EQ(bDelete, c.bDelete) << c.nIndex << "/" << c.nCount;
    }
}

// Adds the symbol dialog to the fixture. It is created modeless, so a test can send it messages
// and look at the pane between steps. Make has to come before Open, because the dialog takes its
// symbol, row and count from the pane.
class EditSymbolDlgTest : public QuotePaneCmdsTest
{
protected:
    void Open()
    {
        CString strSymbol;
        m_pPane->GetSymbol(strSymbol);
        m_pDlg.reset(new CEditSymbolDlg(m_pPane, strSymbol, m_pPane->GetCursorRow(), m_pPane->GetSymbolList()->GetCount()));
        ASSERT_TRUE(m_pDlg->Create(CEditSymbolDlg::IDD, m_pPane));
        m_pDlg->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The dialog holds a pointer to the pane, so it is destroyed before the base class takes
        // the pane down.
        if (m_pDlg && m_pDlg->GetSafeHwnd())
            m_pDlg->DestroyWindow();
        m_pDlg.reset();
        QuotePaneCmdsTest::TearDown();
    }
    BOOL Enabled(UINT nID) { return m_pDlg->GetDlgItem(nID)->IsWindowEnabled(); }
    CString Text(UINT nID)
    {
        CString s;
        m_pDlg->GetDlgItemText(nID, s);
        return s;
    }
    // Sends the notification a pressed button would send. It reaches the handler even if the
    // button is disabled, so the enabled state is checked separately.
    void Click(UINT nID) { m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)m_pDlg->GetDlgItem(nID)->m_hWnd); }
    // Enter in the input edit: the default button while the edit has the focus.
    void Enter(const char* pszText)
    {
        // nullptr keeps the text already in the edit, which is how a second Enter confirms the
        // answer of a search.
        if (pszText != nullptr)
            m_pDlg->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, pszText);
        m_pDlg->GetDlgItem(CEditSymbolDlg::IDC_INPUT)->SetFocus();
        m_pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    // The list as the pane holds it in memory; SavedIDs gives the one in the file.
    CString ListIDs()
    {
        CString strIDs;
        m_pPane->GetSymbolList()->GetSymbolListIDs(strIDs);
        return strIDs;
    }
    std::unique_ptr<CEditSymbolDlg> m_pDlg;
};

TEST_F(EditSymbolDlgTest, ButtonsAndCursorSymbolFollowThePaneList)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    Open();
    EXPECT_FALSE(Enabled(CEditSymbolDlg::IDC_UP));
    EXPECT_TRUE(Enabled(CEditSymbolDlg::IDC_DOWN));
    EXPECT_TRUE(Enabled(CEditSymbolDlg::IDC_DELETE));
    // The code is compared by its first three characters, since the box shows a longer display
    // text.
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_CURSOR).Left(3), CString("S00"));
    EXPECT_TRUE(m_pDlg->GetDlgItem(CEditSymbolDlg::IDC_CURSOR)->GetStyle() & ES_READONLY);
    Click(CEditSymbolDlg::IDC_DOWN);
    EXPECT_EQ(m_pDlg->GetRow(), 1);
    // The dialog's row and the pane's cursor move together, so an edit applies to the symbol shown
    // in the dialog.
    EXPECT_EQ(m_pPane->GetCursorRow(), 1);
    EXPECT_TRUE(Enabled(CEditSymbolDlg::IDC_UP));
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_CURSOR).Left(3), CString("S01"));
    for (int i = 0; i < 3; i++)
        Click(CEditSymbolDlg::IDC_DOWN);
    EXPECT_EQ(m_pDlg->GetRow(), 4);
    EXPECT_FALSE(Enabled(CEditSymbolDlg::IDC_DOWN));
    Click(CEditSymbolDlg::IDC_DELETE);
    EXPECT_EQ(m_pDlg->GetCount(), 4);
    EXPECT_EQ(ListIDs(), CString(Ids(0, 4).c_str()));
    Click(CEditSymbolDlg::IDC_UP);
    // Deleting row 4 left the cursor on the new last row 3, and Up takes it from there to 2.
    EXPECT_EQ(m_pDlg->GetRow(), 2);
}

TEST_F(EditSymbolDlgTest, EnterAddsAKnownSymbolAfterTheCursorAndASearchAnswerNeedsASecondEnter)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    Open();
    Enter("S07.TW");
    // The symbol goes in after S00, and the cursor follows it to row 1. A further Enter would
    // therefore add behind S07.
    EXPECT_EQ(ListIDs(), CString("S00.TW,S07.TW,S01.TW,S02.TW,S03.TW,S04.TW"));
    EXPECT_EQ(m_pDlg->GetRow(), 1);
    EXPECT_EQ(m_pDlg->GetCount(), 6);
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_INPUT), CString(""));
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_CURSOR).Left(3), CString("S07"));

    // An unknown text goes to the search; its answer is only put into the edit.
    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDOK;
    answer.strID = "S08.TW";
    COVSymbolListMgr::PushSearchAnswer(answer);
    Enter("NOSUCH");
    EXPECT_EQ(COVSymbolListMgr::GetLastSearchText(), CString("NOSUCH"));
    // Still 6: the search answer fills the edit, and the list waits for the next Enter.
    EXPECT_EQ(m_pDlg->GetCount(), 6);
    EXPECT_EQ(m_pDlg->GetResolved(), CString("S08.TW"));
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_INPUT).Left(3), CString("S08"));
    Enter(nullptr);   // the display text resolves by its code
    EXPECT_EQ(m_pDlg->GetCount(), 7);
    EXPECT_EQ(ListIDs(), CString("S00.TW,S07.TW,S08.TW,S01.TW,S02.TW,S03.TW,S04.TW"));

    // A cancelled search adds nothing.
    COVSymbolListMgr::ClearSearchAnswers();
    Enter("NOSUCH");
    EXPECT_EQ(m_pDlg->GetCount(), 7);
    // The text stays in the edit so that it can be corrected, whereas a successful add empties it.
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_INPUT), CString("NOSUCH"));
}

TEST_F(EditSymbolDlgTest, AddButtonsCallThePaneListOperationsAndCodeNameResolvesByTheCode)
{
    ASSERT_TRUE(Make(1, "L05") != NULL);
    Open();
    Click(CEditSymbolDlg::IDC_DOWN);   // cursor on S01
    m_pDlg->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, "S05.TW");
    Click(CEditSymbolDlg::IDC_BEFORE);
    EXPECT_EQ(ListIDs(), CString("S00.TW,S05.TW,S01.TW,S02.TW,S03.TW,S04.TW"));
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_INPUT), CString(""));
    // The blanks in front are dropped and the first word is taken as the code, so this adds
    // S06.TW.
    m_pDlg->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, "  S06.TW whatever name ");
    Click(CEditSymbolDlg::IDC_AFTER);
    EXPECT_EQ(ListIDs(), CString("S00.TW,S05.TW,S06.TW,S01.TW,S02.TW,S03.TW,S04.TW"));
    m_pDlg->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, "S09.TW");
    // The cursor followed the two inserts to S06 in row 2, so that is the symbol replaced.
    Click(CEditSymbolDlg::IDC_REPLACE);
    EXPECT_EQ(ListIDs(), CString("S00.TW,S05.TW,S09.TW,S01.TW,S02.TW,S03.TW,S04.TW"));
    EXPECT_EQ(m_pDlg->GetRow(), 2);
    EXPECT_EQ(Text(CEditSymbolDlg::IDC_CURSOR).Left(3), CString("S09"));

    // The search button always asks.
    COVSymbolListMgr::SearchAnswer answer;
    answer.nResult = IDOK;
    answer.strID = "S07.TW";
    COVSymbolListMgr::PushSearchAnswer(answer);
    // S05.TW is a known symbol that Enter would take without asking, so a recorded search proves
    // that this button asks anyway.
    m_pDlg->SetDlgItemText(CEditSymbolDlg::IDC_INPUT, "S05.TW");
    Click(CEditSymbolDlg::IDC_SEARCH);
    EXPECT_EQ(COVSymbolListMgr::GetLastSearchKind(), CString("symbol"));
    EXPECT_EQ(m_pDlg->GetResolved(), CString("S07.TW"));
    // The search button resolves a symbol but does not add it, so the length stays 7.
    EXPECT_EQ(m_pDlg->GetCount(), 7);
}
