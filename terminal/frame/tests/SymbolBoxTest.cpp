// The symbol entry box on a bar (filter, first drop-down height, keys, focus, the name column),
// symbol input resolution and the recent-symbol list in the profile.
#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <afxwin.h>
#include <afxpriv.h>

#include "MainFrame.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "RecentSymbols.h"
#include "SymbolComboBox.h"
#include "SymbolEditBox.h"
#include "SymbolInput.h"
#include "SymbolInputResolver.h"
#include "TestAppContext.h"
#include "TestPump.h"
#include "XTPCommandBar.h"
#include "XTPCommandBars.h"
#include "XTPFrameWnd.h"
#include "ovSymbol.h"
#include "resource.h"

#include <objbase.h>
#include <string>
#include <vector>

namespace {

// The symbol table takes its identifiers as one run of fixed 15-character cells. "2330.TW" has 7
// characters and gets 8 spaces; three identifiers make 45 characters, and the caller passes the
// number of cells beside the text. An identifier longer than 15 would be cut by the resize.
std::string Cells(std::initializer_list<const char*> ids)
{
    std::string cells;
    for (const char* psz : ids)
    {
        std::string cell(psz);
        cell.resize(15, ' ');
        cells += cell;
    }
    return cells;
}

// The program's profile in a registry key of its own for one test.
class ProfileKey
{
public:
    // The application's two name pointers are replaced by heap copies while the old pointers are
    // only put aside, not freed, so the destructor can hand back the very same ones.
    ProfileKey()
    {
        CWinApp* pApp = AfxGetApp();
        m_pOldKey = pApp->m_pszRegistryKey;
        m_pOldProfile = pApp->m_pszProfileName;
        pApp->m_pszRegistryKey = _strdup("ovkterm_symbox");
        pApp->m_pszProfileName = _strdup("tests");
        // Leftovers of a run that ended before its destructor are removed too.
        Clear();
    }
    ~ProfileKey()
    {
        // Clearing has to come before the old pointers return; afterwards it would delete the
        // entries under the application's own key.
        Clear();
        CWinApp* pApp = AfxGetApp();
        free(const_cast<LPTSTR>(pApp->m_pszRegistryKey));
        free(const_cast<LPTSTR>(pApp->m_pszProfileName));
        pApp->m_pszRegistryKey = m_pOldKey;
        pApp->m_pszProfileName = m_pOldProfile;
    }
    static void Clear()
    {
        // A null entry name deletes the whole section, while the null value on the next call
        // deletes just that one entry.
        AfxGetApp()->WriteProfileString("OvkSymbolEntry", NULL, NULL);
        AfxGetApp()->WriteProfileString("", "SymbolWindowHeight", NULL);
    }

private:
    LPCTSTR m_pOldKey;
    LPCTSTR m_pOldProfile;
};

// A quote-data manager with a symbol table: 2330.TW 台積電, 2317.TW 鴻海, 1101.TW (no name
// yet), 6758.JP SONY.
class SymbolTableFixture : public testing::Test
{
protected:
    // The profile key is a member, so it is already switched when this runs, and the recent list
    // works on the test's key from the start.
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "quotes", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
        ASSERT_TRUE(m_quotes.Create(&m_parent, 1001));
        m_quotes.Init();
        ASSERT_NE(m_quotes.GetSymbolTable(), nullptr);
        // Code under test finds the manager through a global. The previous one is kept so that
        // TearDown can put it back.
        m_pSavedQuotes = SwapQuoteDataMgr(&m_quotes);
        CSymbolTableMgr* pTable = m_quotes.GetSymbolTable();
        // The last argument is the number of 15-character cells in the text. 1101.TW gets no title
        // below, so that a known symbol without a name can be tested.
        ASSERT_TRUE(pTable->AddSymbols(1, Cells({"2330.TW", "2317.TW", "1101.TW"}).c_str(), 3));
        ASSERT_TRUE(pTable->AddSymbols(9, Cells({"6758.JP"}).c_str(), 1));
        pTable->SetSymbolTitle("2330.TW", "台積電");
        pTable->SetSymbolTitle("2317.TW", "鴻海");
        pTable->SetSymbolTitle("6758.JP", "SONY");
        // Scripted dialog answers are static and outlive a test, so they are dropped both here and
        // in TearDown.
        COVSymbolListMgr::ClearSearchAnswers();
        GetRecentSymbols().Create();
        GetRecentSymbols().RemoveAll();
    }
    void TearDown() override
    {
        GetRecentSymbols().RemoveAll();
        COVSymbolListMgr::ClearSearchAnswers();
        SetSymbolFindCall(NULL);
        // The global is switched back before Fini, so it no longer points to this manager while it
        // shuts down.
        SwapQuoteDataMgr(m_pSavedQuotes);
        m_quotes.Fini();
        m_parent.DestroyWindow();
    }
    // Add puts its entry at the top, so the entries are added from last to first and the list ends
    // up in the order written: {"A", "B"} gives A at index 0.
    static void SetRecent(std::initializer_list<const char*> entries)
    {
        GetRecentSymbols().RemoveAll();
        std::vector<const char*> v(entries);
        for (auto it = v.rbegin(); it != v.rend(); ++it)
            GetRecentSymbols().Add(*it);
    }
    // Declared first and so destroyed last: the test's registry key stays in force until the other
    // members are gone.
    ProfileKey m_profile;
    CWnd m_parent;
    CQuoteDataMgr m_quotes;
    CQuoteDataMgr* m_pSavedQuotes = nullptr;
};

/////////////////////////////////////////////////////////////////////////////
// Filter

class SymbolFilterTest : public SymbolTableFixture
{
};

TEST_F(SymbolFilterTest, TypedTextMatchesCodeMarketAndName)
{
    // The last two entries are the odd ones: one without a point and one without a code before the
    // point.
    SetRecent({"2330.TW", "2317.TW", "6758.JP", "1101.TW", "XYZ", ".TW"});
    CSymbolComboBox box;
    // Expected rows stand in the order of the recent list; the filter drops entries but does not
    // sort them.
    struct Case
    {
        const char* filter;
        std::vector<std::string> shown;
    } cases[] = {
        {"", {"2330.TW", "2317.TW", "6758.JP", "1101.TW", "XYZ", ".TW"}},
        {"...", {"2330.TW", "2317.TW", "6758.JP", "1101.TW", "XYZ", ".TW"}},   // only dots: everything
        {"tw", {"2330.TW", "2317.TW", "1101.TW", ".TW"}},                      // case folded
        {"2330.tw", {"2330.TW"}},                                              // the dot removed
        {"台積", {"2330.TW"}},                                                 // by name
        {"sony", {"6758.JP"}},
        {"鴻", {"2317.TW"}},
        {"xy", {"XYZ"}},                                                       // no point: the entry itself
        {"1101台", {}},                                                        // no name known
        {"9999", {}},
    };
    // One box serves all the cases, so each fill must replace the rows of the one before. The two
    // empty results would fail if old rows stayed.
    for (const Case& c : cases)
    {
        box.FillDropList(c.filter);
        std::vector<std::string> shown;
        for (int i = 0; i < box.GetCount(); i++)
            shown.push_back((LPCTSTR)box.GetLBText(i));
        EXPECT_EQ(shown, c.shown) << c.filter;
    }
    // without a list: nothing
    GetRecentSymbols().RemoveAll();
    box.FillDropList("");
    EXPECT_EQ(box.GetCount(), 0);
}

/////////////////////////////////////////////////////////////////////////////
// The box on a bar

// A frame with the command bars that counts the box's executes and the keys reaching it.
class CSymbolHostFrame : public CXTPFrameWnd
{
public:
    int m_nExecuted = 0;
    // Key-downs that got as far as the frame. The pre-translate walk starts at the focused window
    // and climbs to its parents, so a key consumed by the box's edit does not appear here.
    std::vector<UINT> m_keys;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back((UINT)pMsg->wParam);
        return CXTPFrameWnd::PreTranslateMessage(pMsg);
    }

protected:
    void OnBoxExecute(NMHDR*, LRESULT* pResult)
    {
        ++m_nExecuted;
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

// Only executes with the box's own ID are counted; a control added under SYMBOL_BOX_ID + 1 leaves
// the counter alone.
BEGIN_MESSAGE_MAP(CSymbolHostFrame, CXTPFrameWnd)
    ON_XTP_EXECUTE(SYMBOL_BOX_ID, OnBoxExecute)
END_MESSAGE_MAP()

void PressKey(CWnd* pFrame, UINT vk)
{
    // This does what a message loop does for one key: the focused window and its parents may
    // consume it first, and it is dispatched only if none did. The message is not queued, and no
    // WM_CHAR is made from it, which is why tests that type a character send WM_CHAR themselves.
    MSG msg = {};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    msg.lParam = 1;
    if (!CWnd::WalkPreTranslateTree(pFrame->m_hWnd, &msg))
        ::DispatchMessage(&msg);
}

// Each test starts with a visible frame, one bar and one box whose list has not been dropped yet.
// Tests that care about focus read the real Windows focus, so the frame is shown and brought to
// the foreground.
class SymbolBoxTest : public SymbolTableFixture
{
protected:
    void SetUp() override
    {
        SymbolTableFixture::SetUp();
        m_pFrame = new CSymbolHostFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "symbols", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
        ASSERT_TRUE(m_pFrame->InitCommandBars());
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->SetForegroundWindow();
        m_pBar = m_pFrame->GetCommandBars()->Add("symbols", xtpBarTop);
        ASSERT_NE(m_pBar, nullptr);
        AddBox();
    }
    void TearDown() override
    {
        // The frame object deletes itself when its window is destroyed, so there is no delete
        // here. It goes before the base TearDown, while the symbol table its box looks names up in
        // still exists.
        m_pFrame->DestroyWindow();
        SymbolTableFixture::TearDown();
    }
    // A new box on the bar, its first drop-down still to come.
    void AddBox()
    {
        // Set only when a test asks for a second box. The old control leaves the bar first, so a
        // single control carries the ID.
        if (m_pBox != nullptr)
            m_pBar->GetControls()->Remove(m_pBar->GetControls()->IndexOf(m_pBox));
        m_pBox = new CSymbolComboBox(m_pFrame);
        m_pBox->SetMaxVisibleItems(20);
        m_pBox->SetWidth(180);
        // The ID ties the box to the frame's message map. The edit window is checked only after
        // the layout that follows.
        m_pBar->GetControls()->Add(m_pBox, SYMBOL_BOX_ID);
        m_pBar->LayoutControls();
        ASSERT_NE(m_pBox->GetEditCtrl(), nullptr);
        ASSERT_NE(m_pBox->GetEditCtrl()->GetSafeHwnd(), (HWND)NULL);
    }
    // Null when the box has no list or one of another class, so tests that use the list directly
    // check the pointer first.
    CSymbolComboBoxList* List() const { return dynamic_cast<CSymbolComboBoxList*>(m_pBox->GetComboBoxList()); }
    // This is the outer height, frame included, and so comparable with a height given to
    // SetWindowPos.
    int ListHeight() const
    {
        CRect rc;
        List()->GetWindowRect(&rc);
        return rc.Height();
    }
    CSymbolHostFrame* m_pFrame = nullptr;
    CXTPToolBar* m_pBar = nullptr;
    CSymbolComboBox* m_pBox = nullptr;
};

TEST_F(SymbolBoxTest, ListIsAnOwnerDrawnPopupOfTheFrame)
{
    m_pBox->OnClick();
    CSymbolComboBoxList* pList = List();
    ASSERT_NE(pList, nullptr);
    ASSERT_NE(pList->GetSafeHwnd(), (HWND)NULL);
    // The owner is checked twice: as the list object reports it and as Windows knows it.
    EXPECT_EQ(pList->GetOwnerWindow(), m_pFrame);
    EXPECT_EQ(::GetWindow(pList->m_hWnd, GW_OWNER), m_pFrame->m_hWnd);
    const DWORD dwStyle = pList->GetStyle();
    EXPECT_NE(dwStyle & WS_POPUP, 0u);
    EXPECT_EQ(dwStyle & WS_CHILD, 0u);
    EXPECT_NE(dwStyle & LBS_OWNERDRAWFIXED, 0u);
    EXPECT_NE(dwStyle & WS_THICKFRAME, 0u);
    // the edit keeps a left margin of 6 pixels
    const DWORD dwMargins = (DWORD)m_pBox->GetEditCtrl()->SendMessage(EM_GETMARGINS);
    // EM_GETMARGINS returns the left margin in the low word and the right one in the high word.
    EXPECT_EQ(LOWORD(dwMargins), 6);
    // every edge but the bottom one is a plain border
    for (LRESULT lHit : {HTLEFT, HTRIGHT, HTTOP, HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT})
        EXPECT_EQ(CSymbolComboBoxList::BottomEdgeOnly(lHit), (LRESULT)HTBORDER) << lHit;
    // Hits other than the side, top and corner edges pass through unchanged.
    for (LRESULT lHit : {HTBOTTOM, HTCLIENT, HTVSCROLL, HTBORDER})
        EXPECT_EQ(CSymbolComboBoxList::BottomEdgeOnly(lHit), lHit) << lHit;
    CRect rc;
    pList->GetWindowRect(&rc);
    // The hit test takes screen coordinates, and a rectangle's bottom lies one past its last row,
    // hence the minus one. The middle of that row is a sizing edge, while its left corner reads as
    // a plain border, so the list can be dragged taller or shorter but not wider.
    EXPECT_EQ(pList->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.CenterPoint().x, rc.bottom - 1)), (LRESULT)HTBOTTOM);
    EXPECT_EQ(pList->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left, rc.bottom - 1)), (LRESULT)HTBORDER);
}

TEST_F(SymbolBoxTest, FirstDropDownHeightFromTheEntriesOrTheStoredHeight)
{
    // Fifty entries from 1000.TW to 1049.TW, more than the 20 visible rows set in AddBox.
    std::vector<std::string> many;
    for (int i = 0; i < 50; i++)
        many.push_back(std::to_string(1000 + i) + ".TW");
    // Without a stored height the list is at least 10 rows high and at most the 20 of
    // SetMaxVisibleItems: 0 or 3 entries give 10 rows, 50 give 20. A stored height wins whatever
    // the number of entries.
    struct Case
    {
        int nEntries;
        int nStored;   // -1: none
        int nRows;     // 0: the stored height
    } cases[] = {{3, -1, 10}, {50, -1, 20}, {3, 200, 0}, {50, 200, 0}, {0, -1, 10}};
    for (const Case& c : cases)
    {
        GetRecentSymbols().RemoveAll();
        // Added backwards so that 1000.TW ends at the top.
        for (int i = c.nEntries - 1; i >= 0; i--)
            GetRecentSymbols().Add(many[(size_t)i].c_str());
        // Each round leaves 77 in the profile, so a case without a stored height has to clear it,
        // or it would read the value of the round before.
        if (c.nStored >= 0)
            SaveSymbolWindowHeight(c.nStored);
        else
            ProfileKey::Clear();
        // The starting height is worked out for a list's first drop-down only, so each case needs
        // a box that has not been opened.
        AddBox();
        m_pBox->OnClick();
        ASSERT_TRUE(m_pBox->GetDroppedState());
        const int cyItem = (int)List()->SendMessage(LB_GETITEMHEIGHT, 0, 0);
        ASSERT_GT(cyItem, 0);
        // A height counted in rows has 4 pixels added to it: with items 16 pixels high, 10 rows
        // give 164. A stored height is used as it is, with nothing added.
        EXPECT_EQ(ListHeight(), c.nRows > 0 ? c.nRows * cyItem + 4 : c.nStored) << c.nEntries << "/" << c.nStored;
        EXPECT_TRUE(List()->IsSized());
        // later drop-downs keep the list's own height
        m_pBox->ShowDropDown(FALSE);
        // Stands for a user dragging the list to 123. The stored 77 differs on purpose: if
        // reopening read the profile again, the height would be 77.
        List()->SetWindowPos(NULL, 0, 0, 150, 123, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SaveSymbolWindowHeight(77);
        m_pBox->OnClick();
        EXPECT_EQ(ListHeight(), 123);
        m_pBox->ShowDropDown(FALSE);
    }
    ProfileKey::Clear();
    // With the entry removed, -1 means that no height is stored, the same value the cases above
    // use for it.
    EXPECT_EQ(LoadSymbolWindowHeight(), -1);
}

TEST_F(SymbolBoxTest, TypingFiltersAndOpensTheList)
{
    SetRecent({"2330.TW", "2317.TW", "6758.JP"});
    CXTPControlComboBoxEditCtrl* pEdit = m_pBox->GetEditCtrl();
    pEdit->SetFocus();
    // The character goes straight to the edit. Of the three entries only 6758.JP contains a "j" in
    // either case, so one row is left.
    pEdit->SendMessage(WM_CHAR, 'j', 1);
    ASSERT_TRUE(m_pBox->GetDroppedState());
    ASSERT_EQ(m_pBox->GetCount(), 1);
    EXPECT_STREQ(m_pBox->GetLBText(0), "6758.JP");
    // Down in the open list picks the entry; Enter executes the box
    PressKey(m_pFrame, VK_DOWN);
    // The pick is copied into the edit while the list is still open, which is why Enter can
    // execute the box with it.
    EXPECT_STREQ(m_pBox->GetEditText(), "6758.JP");
    PressKey(m_pFrame, VK_RETURN);
    // Exactly one execute reaches the frame for the Enter, and the same key closes the list.
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_FALSE(m_pBox->GetDroppedState());
}

TEST_F(SymbolBoxTest, DownWithAnEmptyTextListsEveryEntry)
{
    SetRecent({"2330.TW", "2317.TW", "6758.JP"});
    m_pBox->GetEditCtrl()->SetFocus();
    // The list is closed here, so Down opens it instead of moving a selection. With no text typed
    // the filter lets everything through, in recent order.
    PressKey(m_pFrame, VK_DOWN);
    ASSERT_TRUE(m_pBox->GetDroppedState());
    EXPECT_EQ(m_pBox->GetCount(), 3);
    EXPECT_STREQ(m_pBox->GetLBText(0), "2330.TW");
}

TEST_F(SymbolBoxTest, EscapeRestoresTheTextAndLeavesToTheFrame)
{
    // This text is set before the box gets the focus, and it is what Escape must bring back after
    // the typing.
    m_pBox->SetEditText("2330.TW");
    CXTPControlComboBoxEditCtrl* pEdit = m_pBox->GetEditCtrl();
    pEdit->SetFocus();
    // If another window held the focus, the keys sent below would go there and the test would
    // prove nothing.
    ASSERT_EQ(::GetFocus(), pEdit->m_hWnd);
    pEdit->SendMessage(WM_CHAR, '9', 1);   // the caret stands after the text
    EXPECT_STREQ(m_pBox->GetEditText(), "2330.TW9");
    PressKey(m_pFrame, VK_ESCAPE);
    EXPECT_STREQ(m_pBox->GetEditText(), "2330.TW");
    EXPECT_EQ(::GetFocus(), m_pFrame->m_hWnd);
    EXPECT_FALSE(m_pBox->IsFocused());
    EXPECT_TRUE(m_pFrame->m_keys.empty());   // handled by the box
}

TEST_F(SymbolBoxTest, FunctionKeysLeaveToTheFrameWhichStillGetsThem)
{
    for (UINT vk : {(UINT)VK_F7, (UINT)VK_F8, (UINT)VK_F9, (UINT)VK_INSERT})
    {
        // Keys of the previous round are dropped, so the size check below speaks of this key
        // alone.
        m_pFrame->m_keys.clear();
        SetRecent({"2330.TW"});
        m_pBox->GetEditCtrl()->SetFocus();
        m_pBox->OnClick();
        ASSERT_TRUE(m_pBox->GetDroppedState());
        PressKey(m_pFrame, vk);
        EXPECT_FALSE(m_pBox->GetDroppedState()) << vk;
        EXPECT_EQ(::GetFocus(), m_pFrame->m_hWnd) << vk;
        // Unlike Escape, these keys are passed on. Exactly one entry means the frame got the key
        // once, neither swallowed by the box nor delivered twice, although the focus moved while
        // it was being handled.
        ASSERT_EQ(m_pFrame->m_keys.size(), 1u) << vk;
        EXPECT_EQ(m_pFrame->m_keys[0], vk);
    }
}

TEST_F(SymbolBoxTest, EnterDuringAnInputMethodCompositionDoesNothing)
{
    m_pBox->SetEditText("2330");
    CXTPControlComboBoxEditCtrl* pEdit = m_pBox->GetEditCtrl();
    pEdit->SetFocus();
    // The composition is simulated by its messages alone, so the test needs no installed input
    // method.
    pEdit->SendMessage(WM_IME_STARTCOMPOSITION);
    ASSERT_TRUE(m_pBox->IsComposing());
    PressKey(m_pFrame, VK_RETURN);
    // During a composition Enter belongs to the input method, where it confirms characters.
    // Executing here would act on unfinished text.
    EXPECT_EQ(m_pFrame->m_nExecuted, 0);
    m_pBox->OnClick();   // nor does a click
    EXPECT_FALSE(m_pBox->GetDroppedState());
    pEdit->SendMessage(WM_IME_ENDCOMPOSITION);
    EXPECT_FALSE(m_pBox->IsComposing());
    PressKey(m_pFrame, VK_RETURN);
    // The same key works once the composition has ended, so the earlier silence came from the
    // composition and not from a broken Enter.
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
}

TEST_F(SymbolBoxTest, LeavingTheBoxOnTheCommandWindowBarHidesIt)
{
    CXTPToolBar* pCommandBar = m_pFrame->GetCommandBars()->Add("command", xtpBarTop);
    ASSERT_NE(pCommandBar, nullptr);
    // The bar's ID is what the hiding rule depends on; the fixture's bar has no such ID and stays
    // visible when its box loses the focus.
    pCommandBar->SetBarID(SYMBOL_COMMAND_WINDOW_BAR);
    CSymbolComboBox* pBox = new CSymbolComboBox(m_pFrame);
    pCommandBar->GetControls()->Add(pBox, SYMBOL_BOX_ID);
    CSymbolEditBox* pEditBox = new CSymbolEditBox;
    pCommandBar->GetControls()->Add(pEditBox, SYMBOL_BOX_ID + 1);
    pCommandBar->LayoutControls();
    // The plain edit box has its window created by an explicit call, while the combo box has one
    // after the layout.
    ASSERT_TRUE(pEditBox->CreateEditWindow(pCommandBar, CRect(300, 2, 380, 22)));
    pCommandBar->SetVisible(TRUE);
    pBox->GetEditCtrl()->SetFocus();
    ASSERT_TRUE(pCommandBar->IsVisible());
    m_pBox->GetEditCtrl()->SetFocus();   // a box on another bar takes the focus
    EXPECT_FALSE(pCommandBar->IsVisible());
    // the box on the other bar stays
    m_pFrame->SetFocus();
    // The fixture's box has just lost the focus in the same way, yet its bar is untouched.
    EXPECT_TRUE(m_pBar->IsVisible());

    // the plain edit box: the same rule
    pCommandBar->SetVisible(TRUE);
    // The bar was hidden by the first half of the test, so it had to be shown again before the
    // focus can move into it.
    pEditBox->GetEditCtrl()->SetFocus();
    EXPECT_TRUE(pEditBox->IsFocused());
    m_pFrame->SetFocus();
    EXPECT_FALSE(pCommandBar->IsVisible());
}

TEST_F(SymbolBoxTest, EditBoxLeavesToTheFrameOnFunctionKeys)
{
    CSymbolEditBox* pEditBox = new CSymbolEditBox;
    m_pBar->GetControls()->Add(pEditBox, SYMBOL_BOX_ID + 1);
    ASSERT_TRUE(pEditBox->CreateEditWindow(m_pBar, CRect(300, 2, 380, 22)));
    EXPECT_EQ(LOWORD(pEditBox->GetEditCtrl()->SendMessage(EM_GETMARGINS)), 6);
    pEditBox->GetEditCtrl()->SetFocus();
    PressKey(m_pFrame, VK_F7);
    EXPECT_EQ(::GetFocus(), m_pFrame->m_hWnd);
    // F7 is handed on to the frame. After the Escape below the count is still 1, so Escape moved
    // the focus but was consumed.
    ASSERT_EQ(m_pFrame->m_keys.size(), 1u);
    pEditBox->GetEditCtrl()->SetFocus();
    PressKey(m_pFrame, VK_ESCAPE);
    EXPECT_EQ(::GetFocus(), m_pFrame->m_hWnd);
    EXPECT_EQ(m_pFrame->m_keys.size(), 1u);
}

// Text pixels of a colour: blue ones (blue well above red and green) or dark grey to black.
int CountInk(const CDibCanvas& canvas, const CRect& rc, bool bBlue)
{
    // The rectangle is half open: right and bottom are not scanned. Pure blue (0, 0, 255) counts
    // as blue because 0 is below 255 - 80. White fails both tests, and so does a mid grey of 128,
    // so the pale edges of smoothed letters are left out of either count.
    int n = 0;
    for (int y = rc.top; y < rc.bottom; y++)
    {
        for (int x = rc.left; x < rc.right; x++)
        {
            const COLORREF cr = canvas.Pixel(x, y);
            const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
            if (bBlue ? (b > 150 && r < b - 80 && g < b - 80) : (r < 110 && g < 110 && b < 110))
                n++;
        }
    }
    return n;
}

TEST_F(SymbolBoxTest, RowsShowTheNameInBlueAfterTheCodeColumn)
{
    SetRecent({"2330.TW", "XYZ"});
    m_pBox->OnClick();
    CSymbolComboBoxList* pList = List();
    ASSERT_EQ(pList->SendMessage(LB_GETCOUNT), 2);
    const int cyItem = (int)pList->SendMessage(LB_GETITEMHEIGHT, 0, 0);
    // DrawItem is called directly on a memory canvas, so the result does not depend on what the
    // screen shows.
    CDibCanvas canvas(200, cyItem);
    CFont* pFont = XTPPaintManager()->GetRegularFont();
    // The font has to be selected before the sample is measured, as the column width comes from
    // the font in the device context.
    HGDIOBJ hOld = ::SelectObject(canvas.Hdc(), pFont->GetSafeHandle());
    SIZE code = {};
    ::GetTextExtentPoint32A(canvas.Hdc(), "XXXXXXXXXXX.XX", 14, &code);
    // Row 0 is a symbol with a known name, row 1 an entry without a point.
    for (int nItem = 0; nItem < 2; nItem++)
    {
        // The canvas is wiped each round, or the blue name of row 0 would still be counted in row
        // 1.
        canvas.Fill(RGB(255, 255, 255));
        ::SetBkColor(canvas.Hdc(), RGB(255, 255, 255));
        ::SetTextColor(canvas.Hdc(), RGB(0, 0, 0));
        // Zeroed, so the item state carries no selection and the row is drawn in its normal
        // colours.
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_LISTBOX;
        dis.itemID = (UINT)nItem;
        dis.hDC = canvas.Hdc();
        dis.rcItem = CRect(0, 0, 200, cyItem);
        dis.hwndItem = pList->m_hWnd;
        pList->DrawItem(&dis);
        // The name column starts 3 pixels plus the width of the 14-character sample from the left.
        // Counting blue on both sides of that line shows that the name is there and does not run
        // into the code.
        const int nBlueName = CountInk(canvas, CRect(3 + code.cx, 0, 200, cyItem), true);
        const int nBlueCode = CountInk(canvas, CRect(0, 0, 3 + code.cx, cyItem), true);
        const int nBlackCode = CountInk(canvas, CRect(0, 0, 3 + code.cx, cyItem), false);
        // More than 5 pixels are asked for instead of an exact number, since letter shapes differ
        // between fonts and machines.
        EXPECT_GT(nBlackCode, 5) << nItem;
        EXPECT_EQ(nBlueCode, 0) << nItem;
        if (nItem == 0)
            EXPECT_GT(nBlueName, 5);    // 台積電
        else
            EXPECT_EQ(nBlueName, 0);    // no point: no name
    }
    // the text and background colours are put back
    EXPECT_EQ(::GetTextColor(canvas.Hdc()), RGB(0, 0, 0));
    // The list box draws further rows with the same device context, so a colour left changed would
    // leak into them.
    EXPECT_EQ(::GetBkColor(canvas.Hdc()), RGB(255, 255, 255));
    ::SelectObject(canvas.Hdc(), hOld);
}

// The open list painted through its own messages (WM_PRINTCLIENT, PrintWindow, WM_PAINT) shows
// each row's code in black and the known name in blue.
TEST_F(SymbolBoxTest, OpenListPaintedThroughItsMessagesShowsTheNamesInBlue)
{
    SetRecent({"2330.TW", "XYZ", "2317.TW"});
    m_pBox->GetEditCtrl()->SetFocus();
    // Painted right after it opens: another test program activating its own window would take
    // the focus from the box and close the list.
    m_pBox->OnClick();
    CSymbolComboBoxList* pList = List();
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->SendMessage(LB_GETCOUNT), 3);
    ASSERT_TRUE(pList->IsWindowVisible());
    // With no row selected, highlight colours cannot upset the blue and dark counts.
    pList->SendMessage(LB_SETCURSEL, (WPARAM)-1, 0);
    CRect rcClient;
    pList->GetClientRect(&rcClient);
    const int cyItem = (int)pList->SendMessage(LB_GETITEMHEIGHT, 0, 0);
    // All three rows must fit in the client area, since the check below reads each of them in
    // full.
    ASSERT_GE(rcClient.Height(), 3 * cyItem);
    CRect rcWindow;
    pList->GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    pList->ClientToScreen(&ptClient);
    // PrintWindow draws the whole window with its frame, so the rows lie this far from the canvas
    // corner. The other two ways capture the client area alone and start at 0, 0.
    const CPoint ptOffset(ptClient.x - rcWindow.left, ptClient.y - rcWindow.top);
    // rows 0 and 2 carry a known name, row 1 none
    auto CheckRows = [&](const CDibCanvas& canvas, const CPoint& pt, const char* pszHow) {
        for (int nItem = 0; nItem < 3; nItem++)
        {
            // Full client width: this check asks whether each colour occurs in the row, not in
            // which column.
            const CRect rcRow(pt.x, pt.y + nItem * cyItem, pt.x + rcClient.Width(), pt.y + (nItem + 1) * cyItem);
            EXPECT_GT(CountInk(canvas, rcRow, false), 5) << pszHow << " row " << nItem;
            if (nItem == 1)
                EXPECT_EQ(CountInk(canvas, rcRow, true), 0) << pszHow << " row " << nItem;
            else
                EXPECT_GT(CountInk(canvas, rcRow, true), 5) << pszHow << " row " << nItem;
        }
    };
    {
        CDibCanvas canvas(rcClient.Width(), rcClient.Height(), RGB(255, 255, 255));
        // The background is requested along with the content, so the rows are drawn over an erased
        // area.
        pList->SendMessage(WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT | PRF_ERASEBKGND);
        CheckRows(canvas, CPoint(0, 0), "WM_PRINTCLIENT");
    }
    {
        CDibCanvas canvas(rcWindow.Width(), rcWindow.Height(), RGB(255, 255, 255));
        ASSERT_TRUE(::PrintWindow(pList->m_hWnd, canvas.Hdc(), 0));
        CheckRows(canvas, ptOffset, "PrintWindow");
    }
    {
        // a real paint: the rows as the screen gets them
        pList->Invalidate(TRUE);
        // UpdateWindow sends the pending WM_PAINT at once; without it the copy below could pick up
        // what was there before the repaint.
        pList->UpdateWindow();
        CDibCanvas canvas(rcClient.Width(), rcClient.Height(), RGB(255, 255, 255));
        CClientDC dc(pList);
        ::BitBlt(canvas.Hdc(), 0, 0, rcClient.Width(), rcClient.Height(), dc.GetSafeHdc(), 0, 0, SRCCOPY);
        // Pixels are compared only where the window can be read back and DISPLAY is set. Elsewhere
        // this block paints and copies without checking the rows.
        const bool bScreen = ::GetPixel(dc.GetSafeHdc(), 0, 0) != CLR_INVALID && getenv("DISPLAY") != nullptr;
        if (bScreen)
            CheckRows(canvas, CPoint(0, 0), "WM_PAINT");
    }
}

TEST_F(SymbolBoxTest, MadeByClassNameItTakesTheBarsFrameAsOwner)
{
    // The classes have to be registered for creation by name, and an object that was never put on
    // a bar must survive being deleted.
    for (const char* pszName : {"CSymbolComboBox", "CSymbolEditBox", "CSymbolComboBoxList"})
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(pClass, nullptr) << pszName;
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(pObject, nullptr) << pszName;
        delete pObject;
    }
    CSymbolComboBox* pBox = static_cast<CSymbolComboBox*>(CRuntimeClass::FromName("CSymbolComboBox")->CreateObject());
    // The default constructor knows no frame. The owner is filled in once the control sits on a
    // bar, as the last check shows.
    EXPECT_EQ(pBox->GetOwnerWindow(), nullptr);
    EXPECT_FALSE(pBox->GetDropDownListStyle());
    m_pBar->GetControls()->Add(pBox, SYMBOL_BOX_ID);
    m_pBar->LayoutControls();
    EXPECT_EQ(pBox->GetOwnerWindow(), m_pFrame);
}

/////////////////////////////////////////////////////////////////////////////
// Symbol input

// The market-data service's search as the tests script it.
std::vector<std::pair<std::string, std::string>> g_found;   // identifier, name
// Cleared before each case, so an empty text afterwards means the service was not asked.
std::string g_lastFind;
// Takes the place of the search call: it notes the text and returns whatever the test put in
// g_found, whether or not it matches the text. The result block is handed to the caller.
int ScriptedFind(const char* text, SymbolInfo** out, int* count, int)
{
    g_lastFind = text;
    *count = (int)g_found.size();
    *out = (SymbolInfo*)::CoTaskMemAlloc(sizeof(SymbolInfo) * (g_found.size() + 1));
    // One entry more than needed is allocated, so the block is not empty when nothing is found.
    // Zeroing it keeps the texts terminated, because strncpy adds no terminator when it fills its
    // limit.
    memset(*out, 0, sizeof(SymbolInfo) * (g_found.size() + 1));
    for (size_t i = 0; i < g_found.size(); i++)
    {
        strncpy((*out)[i].szID, g_found[i].first.c_str(), sizeof((*out)[i].szID) - 1);
        // The name is written by byte offset, 34 bytes into the entry, with at most 49 characters.
        strncpy(reinterpret_cast<char*>(&(*out)[i]) + 34, g_found[i].second.c_str(), 49);
    }
    return 1;
}

class SymbolInputTest : public SymbolTableFixture
{
protected:
    // The scripted results are globals and would carry over from the test before. The call itself
    // is taken out again by the base TearDown.
    void SetUp() override
    {
        SymbolTableFixture::SetUp();
        g_found.clear();
        g_lastFind.clear();
        SetSymbolFindCall(ScriptedFind);
    }
};

TEST_F(SymbolInputTest, TypedTextsResolveThroughTheTablesTheServiceAndTheDialog)
{
    // The rows go from local matches to the service and then to the dialog. In the "8888 大立光" row
    // the service returns 8888.TW first, but its name differs, so the second hit, 3008.TW, is
    // taken for its matching name. Only the code part, "8888", was sent to the service.
    struct Case
    {
        const char* text;
        std::vector<std::pair<std::string, std::string>> found;
        const char* dialogID;   // the search dialog's choice; null: cancelled
        int result;
        const char* id;
        const char* searched;   // what the service was asked; null: not asked
    } cases[] = {
        {" 2330.TW 台積電 ", {}, NULL, 1, "2330.TW", NULL},       // code, market, name
        {"6758.JP SONY", {}, NULL, 1, "6758.JP", NULL},
        {"2330 台積電", {}, NULL, 1, "2330.TW", NULL},            // code and name
        {"台積電", {}, NULL, 1, "2330.TW", NULL},                 // a name alone
        {"sony", {}, NULL, 1, "6758.JP", NULL},                   // a name in other case
        {"2330", {}, NULL, 1, "2330.TW", NULL},
        {"8888 大立光", {{"8888.TW", "其他"}, {"3008.TW", "大立光"}}, NULL, 1, "3008.TW", "8888"},
        {"aapl", {{"AAPL.US", "AAPL"}}, NULL, 1, "AAPL.US", "aapl"},
        {"2330.US 台積電", {}, "2330.TW", 1, "2330.TW", NULL},   // not in that market: the dialog
        {"無此商品", {}, NULL, 0, "", "無此商品"},                // the dialog cancelled
    };
    for (const Case& c : cases)
    {
        g_found = c.found;
        g_lastFind.clear();
        COVSymbolListMgr::ClearSearchAnswers();
        // An answer is queued only when the case expects a choice. With an empty queue the dialog
        // counts as cancelled, which is how the last case gets 0.
        if (c.dialogID != NULL)
            COVSymbolListMgr::PushSearchAnswer({IDOK, c.dialogID, "", "", ""});
        CString strID;
        EXPECT_EQ(ResolveSymbolInput(NULL, c.text, strID), c.result) << c.text;
        EXPECT_STREQ(strID, c.id) << c.text;
        EXPECT_EQ(g_lastFind, c.searched != NULL ? c.searched : "") << c.text;
    }
    // Only the last case's text can still be stored here, which shows that it did reach the
    // dialog.
    EXPECT_EQ(COVSymbolListMgr::GetLastSearchText(), CString("無此商品"));
}

TEST_F(SymbolInputTest, WithoutASymbolListManagerNothingResolves)
{
    // With no manager there are no symbol tables, and each entry point must return 0 instead of
    // using a null pointer.
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(NULL);
    CString strID, s1, s2, s3;
    EXPECT_EQ(ResolveSymbolInput(NULL, "2330", strID), 0);
    EXPECT_EQ(SearchFinancialIndicator(NULL, "x", s1, s2), 0);
    EXPECT_EQ(SearchOptionIndicator(NULL, "x", s1, s2, s3), 0);
    EXPECT_EQ(GetSymbolDisplayText("2330.TW", s1), 0);
    // The fixture's manager becomes current again, so TearDown finds the global as SetUp left it.
    SwapQuoteDataMgr(pOld);
}

TEST_F(SymbolInputTest, DisplayTextsAndIndicatorSearches)
{
    CString str;
    ASSERT_EQ(GetSymbolDisplayText("2330.TW", str), 1);
    EXPECT_STREQ(str, "2330 台積電");   // default market: the code alone
    ASSERT_EQ(GetSymbolDisplayText("6758.JP", str), 1);
    EXPECT_STREQ(str, "6758.JP SONY");
    // A symbol missing from the tables gives 0 and not a text made from its code alone.
    EXPECT_EQ(GetSymbolDisplayText("9999.TW", str), 0);

    CString s1, s2, s3;
    // The answer holds the dialog result, the symbol and then three output texts. This search
    // hands back only the first two outputs, so the third is left empty.
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "F1", "F2", ""});
    EXPECT_EQ(SearchFinancialIndicator(NULL, "eps", s1, s2), 1);
    EXPECT_EQ(s1 + s2, CString("F1F2"));
    EXPECT_EQ(COVSymbolListMgr::GetLastSearchKind(), CString("fin"));
    // No answer is queued for this search, so it runs as a cancelled dialog. The result says that
    // the search was opened, not that something was chosen.
    EXPECT_EQ(SearchCommodityIndicator(NULL, "oil", s1, s2), 1);   // cancelled: still 1
    EXPECT_EQ(COVSymbolListMgr::GetLastSearchKind(), CString("comm"));
    COVSymbolListMgr::PushSearchAnswer({IDOK, "", "O1", "O2", "O3"});
    EXPECT_EQ(SearchOptionIndicator(NULL, "txo", s1, s2, s3), 1);
    EXPECT_EQ(s1 + s2 + s3, CString("O1O2O3"));
}

TEST_F(SymbolInputTest, TheFramesIndicatorSearchOpensTheSearchOfItsKindWithTheText)
{
    ISymbolInputResolver* pInput = GetFrameSymbolInput();
    ASSERT_TRUE(pInput != NULL);
    // The kind number selects the search: 0 "fin", 1 "comm", 2 "option". Only the option search
    // has a third output.
    const struct
    {
        int nKind;
        const char* pszKind;
        const char* pszOut3;
    } cases[] = {{0, "fin", ""}, {1, "comm", ""}, {2, "option", "C3"}};
    for (const auto& c : cases)
    {
        COVSymbolListMgr::ClearSearchAnswers();
        // "C3" is queued for each kind, so an empty third text for kinds 0 and 1 shows that it is
        // left out there and not merely missing from the answer.
        COVSymbolListMgr::PushSearchAnswer({IDOK, "", "C1", "C2", "C3"});
        CString s1, s2, s3;
        EXPECT_EQ(1, pInput->SearchIndicator(c.nKind, NULL, "gdp", s1, s2, s3)) << c.nKind;
        EXPECT_EQ(CString(c.pszKind), COVSymbolListMgr::GetLastSearchKind()) << c.nKind;
        EXPECT_EQ(CString("gdp"), COVSymbolListMgr::GetLastSearchText());
        EXPECT_EQ(CString("C1C2"), s1 + s2) << c.nKind;
        EXPECT_EQ(CString(c.pszOut3), s3) << c.nKind;
    }
    COVSymbolListMgr::ClearSearchAnswers();
    // Without the symbol lists nothing is searched.
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(NULL);
    CString s1, s2, s3;
    // Each kind must give 0 by itself, as each leads to a search of its own.
    for (int nKind = 0; nKind <= 2; ++nKind)
        EXPECT_EQ(0, pInput->SearchIndicator(nKind, NULL, "gdp", s1, s2, s3)) << nKind;
    SwapQuoteDataMgr(pOld);
}

/////////////////////////////////////////////////////////////////////////////
// Recent-symbol list

class RecentSymbolListTest : public SymbolTableFixture
{
};

TEST_F(RecentSymbolListTest, RepeatedSymbolInOtherCaseMovesToTheTop)
{
    CRecentSymbols list;
    EXPECT_FALSE(list.Add(NULL));
    ASSERT_TRUE(list.Add("2330.TW"));
    list.Add("2317.TW");
    list.Add("6758.JP");
    // The match ignores case, and the newer spelling replaces the old one: the count stays 3 and
    // the top reads "2330.tw".
    list.Add("2330.tw");
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetAt(0), "2330.tw");
    EXPECT_STREQ(list.GetAt(1), "6758.JP");
    EXPECT_STREQ(list.GetAt(2), "2317.TW");
    // Sixty more symbols, 1000.TW to 1059.TW, push the older entries out at the bottom. With the
    // newest at index 0, index 49 holds 1059 - 49 = 1010.
    for (int i = 0; i < 60; i++)
        list.Add((std::to_string(1000 + i) + ".TW").c_str());
    EXPECT_EQ(list.GetCount(), (int)CRecentSymbols::MaxCount);
    EXPECT_STREQ(list.GetAt(0), "1059.TW");
    EXPECT_STREQ(list.GetAt(49), "1010.TW");
}

TEST_F(RecentSymbolListTest, LongTextIsCutToItsBuffer)
{
    CRecentSymbols list;
    const std::string strLong(600, 'A');
    // The cut falls within the run of A's, so the ".TW" is lost. Add still accepts the text; the
    // demand for a point is made on reading from the profile.
    ASSERT_TRUE(list.Add((strLong + ".TW").c_str()));
    EXPECT_EQ(list.GetAt(0).GetLength(), (int)CRecentSymbolList::MaxText);
    EXPECT_EQ(list.GetAt(0), CString(strLong.substr(0, CRecentSymbolList::MaxText).c_str()));
}

TEST_F(RecentSymbolListTest, ReadingDropsEntriesWithoutAPointOrUnknown)
{
    // Number 5 is left out on purpose: reading must go on past the gap to 6 and 7. Entries 2, 3
    // and 4 fail for having no point, no code and no known symbol, which leaves three.
    struct Stored
    {
        int n;
        const char* text;
    } stored[] = {{1, "2330.TW"}, {2, "2330"}, {3, ".TW"}, {4, "9999.TW"}, {6, "6758.jp"}, {7, "1101.TW"}};
    for (const Stored& s : stored)
    {
        CString strEntry;
        // Stored numbers start at 1 while list indices start at 0.
        strEntry.Format("OvkSymbol #%d", s.n);
        AfxGetApp()->WriteProfileString("OvkSymbolEntry", strEntry, s.text);
    }
    CRecentSymbols list;
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetAt(0), "2330.TW");
    // The lower-case market is recognised, and the text is kept as it was stored.
    EXPECT_STREQ(list.GetAt(1), "6758.jp");
    EXPECT_STREQ(list.GetAt(2), "1101.TW");   // 1101 has no name yet but is known
    // An index past the end gives an empty text, so callers may read it without checking the
    // count.
    EXPECT_STREQ(list.GetAt(3), "");
}

TEST_F(RecentSymbolListTest, ListSurvivesARestart)
{
    {
        CRecentSymbols list;
        list.Add("1101.TW");
        list.Add("6758.JP");
        list.Add("2330.TW");
        ASSERT_TRUE(list.Save());
    }
    // Read straight from the profile, to show that the newest entry is stored under number 1.
    EXPECT_STREQ(AfxGetApp()->GetProfileString("OvkSymbolEntry", "OvkSymbol #1"), "2330.TW");
    CRecentSymbols again;   // the next run
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_STREQ(again.GetAt(0), "2330.TW");
    EXPECT_STREQ(again.GetAt(1), "6758.JP");
    EXPECT_STREQ(again.GetAt(2), "1101.TW");
    // a new list keeps the entries and their order
    ASSERT_TRUE(again.Create());
    EXPECT_STREQ(again.GetAt(0), "2330.TW");
    EXPECT_STREQ(again.GetAt(2), "1101.TW");
    // the destructor saved: a shorter list removes the old entries
    {
        CRecentSymbols shorter;
        // Nothing calls Save here; leaving the block runs the destructor, which writes the list.
        shorter.Add("2317.TW");
    }
    CRecentSymbols read;
    read.Load();
    // A count of 1 means the old numbers 2 and 3 were deleted; had they stayed, they would be read
    // back behind the new entry.
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_STREQ(read.GetAt(0), "2317.TW");
}

/////////////////////////////////////////////////////////////////////////////
// The main frame's command 5013

class MainFrameSymbolTest : public SymbolTableFixture
{
protected:
    void SetUp() override
    {
        SymbolTableFixture::SetUp();
        m_pFrame = new CMainFrame(3, NULL);
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        // The handle is kept because the frame object is gone once its window is destroyed.
        // TearDown can ask whether the handle is still a window without touching the object, and a
        // failed LoadFrame leaves it null.
        m_hFrame = m_pFrame->GetSafeHwnd();
        SetSymbolFindCall(ScriptedFind);
        g_found.clear();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        SymbolTableFixture::TearDown();
    }
    CTestAppContext m_context;
    // Declared after the context it points to, so it is destroyed first.
    CContextScope m_scope{&m_context};
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

// Without a page window the box's "go" has nothing to act on: nothing is resolved or
// remembered, and the text stays selected for another try; an empty text clears the box.
TEST_F(MainFrameSymbolTest, BoxCommandWithoutAPageWindowChangesNothing)
{
    // This box sits on no bar, so it gets its ID and owner by hand; the execute notification needs
    // both to reach the frame's handler.
    CSymbolComboBox box(m_pFrame);
    box.SetID(SYMBOL_BOX_ID);
    box.SetOwner(m_pFrame);
    const int nRecent = GetRecentSymbols().GetCount();
    // The spaces and the known name would resolve to 2330.TW, so the unchanged state below is due
    // to the missing page window and not to a bad symbol.
    box.SetEditText("  台積電 ");
    EXPECT_EQ(box.NotifyExecute(), 1);
    EXPECT_STREQ(m_pFrame->GetLastEnteredSymbol(), "");
    EXPECT_EQ(GetRecentSymbols().GetCount(), nRecent);

    // an empty text clears the box, result 0
    box.SetEditText("   ");
    EXPECT_EQ(box.NotifyExecute(), 0);
    EXPECT_STREQ(box.GetEditText(), "");
}

// The bars' idle update disables a control whose command has no update handler: the frame's
// symbol entry box and its buttons stay enabled.
TEST_F(MainFrameSymbolTest, TheIdleUpdateLeavesTheSymbolEntryEnabled)
{
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    ASSERT_NE(pBars, nullptr);
    CXTPControl* pBox = pBars->FindControl(xtpControlError, SYMBOL_BOX_ID, FALSE, TRUE);
    ASSERT_NE(pBox, nullptr);
    // The box has to exist, whereas the buttons are added only if the bars hold them.
    std::vector<CXTPControl*> controls = {pBox};
    for (UINT nID : {5014u, 5015u, 5016u, 5017u})
        if (CXTPControl* pControl = pBars->FindControl(xtpControlError, nID, FALSE, TRUE))
            controls.push_back(pControl);
    for (CXTPControl* pControl : controls)
        pControl->SetEnabled(FALSE);
    // This is the message the idle loop sends, with TRUE asking for commands without a handler to
    // be disabled. The controls were switched off just before, so the update must actively enable
    // them; leaving them alone would not pass.
    m_pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    for (CXTPControl* pControl : controls)
        EXPECT_TRUE(pControl->GetEnabled()) << pControl->GetID();
}

} // namespace
