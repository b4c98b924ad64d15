// The page view with the market panes, in a test main frame, driven by window messages.
#include "AppContext.h"
#include "AppGlobals.h"
#include "DibCanvas.h"
#include "PageTestHost.h"
#include "MetafileText.h"
#include "ModeData.h"
#include "PageViewWnd.h"
#include "QuoteModeData.h"
#include "KChartModeData.h"
#include "MultiChartModeData.h"
#include "TSModeData.h"
#include "TickModeData.h"
#include "ovView.h"
#include "TSPaneWnd.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "UnassignedPaneWnd.h"
#include "ovCommon.h"
#include "ovRcFile.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// One colour set serves whatever window asks, since the lookup ignores its argument. SetUp fills
// it before installing the lookup, and TearDown takes the lookup away again.
CColorSet g_viewColors;
CColorSet* LookUpViewColors(CWnd*)
{
    return &g_viewColors;
}

// Symbols sent (0x601) to windows of this thread, by window.
std::map<HWND, std::vector<std::string>> g_shown;
// Covers the whole of each test: set in SetUp before the first window is made, removed first thing
// in TearDown.
HHOOK g_hook = NULL;
// Dialog 207 while it runs; its state as its destruction starts: 1 visible, 2 holding the mouse.
HWND g_dialog = NULL;
// -1 means that no destruction was seen, so 0 is a real finding: hidden and without the mouse.
// Both bits together give 3.
int g_destroyState = -1;
// A WH_CALLWNDPROC hook runs before the window procedure and sees sent messages, not posted ones.
// So g_shown tells what was handed to a window, not what the window did with it.
LRESULT CALLBACK RecordSends(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A null symbol is left out because the pointer is turned into a std::string.
    if (nCode >= 0 && p->message == WM_OVK_SHOWSYMBOL && p->wParam != 0)
        g_shown[p->hwnd].push_back(reinterpret_cast<LPCSTR>(p->wParam));
    if (nCode >= 0 && p->message == WM_OVK_TAKESYMBOLLIST)
        g_shown[p->hwnd].push_back("<list>");
    // At WM_DESTROY the window still exists, so its visibility and the capture can still be read.
    // The handle matches only if ScriptDialog has noted the dialog before.
    if (nCode >= 0 && p->message == WM_DESTROY && p->hwnd == g_dialog && g_dialog != NULL)
        g_destroyState = (::IsWindowVisible(p->hwnd) ? 1 : 0) | (::GetCapture() == p->hwnd ? 2 : 0);
    return ::CallNextHookEx(g_hook, nCode, wParam, lParam);
}

// Messages posted to dialog 207 as soon as it is initialised: points are the screen points
// of the page host, turned into the dialog's client co-ordinates.
struct DialogStep
{
    UINT message;
    WPARAM wParam;
    POINT ptScreen;
};
// The steps stay until they are replaced or cleared, so a test that opens the dialog sets them
// itself. They are queued in the order given and ahead of the button click.
std::vector<DialogStep> g_dialogSteps;
// Then a click on the dialog's button.
bool g_clickButton = false;
// Sends the cancel-mode message once the dialog holds the mouse, and notes whether it still does.
bool g_sendCancelMode = false;
// -1 when the message was not sent, otherwise 1 if the dialog still held the mouse afterwards and
// 0 if it had lost it.
int g_captureAfterCancelMode = -1;
HHOOK g_dialogHook = NULL;
// WH_CALLWNDPROCRET runs after the window procedure, so the dialog has finished its own
// WM_INITDIALOG work when the script acts. The steps are posted, not sent: the dialog's modal loop
// then takes them one by one in order. Only the first dialog seen while g_dialog is NULL is
// scripted, so g_dialog has to be reset before each run.
LRESULT CALLBACK ScriptDialog(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (nCode >= 0 && p->message == WM_INITDIALOG && g_dialog == NULL)
    {
        g_dialog = p->hwnd;
        // Sent rather than posted, so that the capture is read after the dialog has handled the
        // message. The default handling of WM_CANCELMODE releases the capture; a dialog that keeps
        // the mouse has to do something about it.
        if (g_sendCancelMode)
        {
            ::SendMessage(p->hwnd, WM_CANCELMODE, 0, 0);
            g_captureAfterCancelMode = ::GetCapture() == p->hwnd ? 1 : 0;
        }
        for (const DialogStep& step : g_dialogSteps)
        {
            // Works on a copy, because ScreenToClient overwrites the point. For a key message the
            // point is packed into lParam just the same.
            POINT pt = step.ptScreen;
            ::ScreenToClient(p->hwnd, &pt);
            ::PostMessage(p->hwnd, step.message, step.wParam, MAKELPARAM(pt.x, pt.y));
        }
        if (g_clickButton)
        {
            // The press goes to the dialog and not to the button window, as real mouse input does
            // while the dialog holds the capture. The point lies 3 pixels inside the button's
            // corner, and no button-up follows: the press alone has to end the dialog.
            RECT rc;
            ::GetWindowRect(::GetDlgItem(p->hwnd, IDOK), &rc);
            POINT pt = {rc.left + 3, rc.top + 3};
            ::ScreenToClient(p->hwnd, &pt);
            ::PostMessage(p->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        }
    }
    return ::CallNextHookEx(g_dialogHook, nCode, wParam, lParam);
}

// Each test gets a fresh host window, page and view object; Lay then fills the page and creates
// the view in the host. Tests change the page record directly or send commands to the view, then
// compare record, panes, host and the messages in g_shown. The record and hook state in globals
// outlives a test, so SetUp or the test itself resets it.
class PageViewTest : public ::testing::Test
{
protected:
    // Members are destroyed from last to first, so page goes before view and host. The host's
    // window and its children are already gone by then, through TearDown.
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;

    void SetUp() override
    {
        app.appMode = 1;
        LoadPaneModeNames();
        FillDistinctColors(g_viewColors);
        SetFrameColorSetLookup(LookUpViewColors);
        SetAppContext(&app);
        // Message boxes get the answer No unless a test sets another. Clearing the log lets a test
        // count its own boxes from zero.
        ovSetMessageAnswer(IDNO);
        ovClearMessageLog();
        // The map is global and keyed by window handle; Windows may reuse a handle, so entries of
        // an earlier test could be taken for those of a new pane.
        g_shown.clear();
        g_hook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordSends, NULL, ::GetCurrentThreadId());
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    // The order matters: the hook goes first so that the destruction is not recorded, the windows
    // go while the colour lookup and the context they may use are still set, and the last pump
    // empties the queue before the next test.
    void TearDown() override
    {
        ::UnhookWindowsHookEx(g_hook);
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        ovSetMessageAnswer(0);
        PumpMessages();
    }
    // Makes one cell per entry, with the entry as its mode, on a page the size of the host's
    // window. The ASSERT leaves only this helper when it fails; the test body goes on.
    void Lay(const std::vector<int>& modes)
    {
        MakeColumnsPage(page, 800, 600, modes);
        ASSERT_TRUE(view.CreateIn(&host, &page));
    }
    CPaneFrame* Frame(int i) { return view.GetCellFrame(i); }
    // Asks the frame anew at each call, because a change of mode replaces the pane and a kept
    // pointer would go stale.
    CPaneWnd* Pane(int i) { return Frame(i)->GetPane(); }
    // Sent, not posted, so the command has been carried out when the call returns and its effects
    // can be checked on the next line.
    void Command(UINT nID) { view.SendMessage(WM_COMMAND, nID, 0); }
};

TEST_F(PageViewTest, EveryModeHasItsPaneClass)
{
    for (int mode = 0; mode < PANE_MODE_COUNT; ++mode)
        if (mode != 10) // the K-line pane lives with the charts
        {
            EXPECT_NE(GetPaneClass(mode), nullptr) << mode;
        }
    // One exact pairing besides the null check: mode 5 must give the class that the mode-switching
    // tests below cast to.
    EXPECT_EQ(GetPaneClass(5), RUNTIME_CLASS(CTSPaneWnd));
}

TEST_F(PageViewTest, AOneCellPageSplitsIntoTwoWithTheNewPartActive)
{
    // With a single cell there is nothing to zoom or to synchronise, so those items are disabled
    // while splitting is allowed.
    Lay({0});
    EXPECT_EQ(Probe(&view, ID_PAGE_ZOOM).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_PAGE_SYNC).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_PAGE_UNSYNC).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_PAGE_SPLIT_H).enabled, 1);
    // Kept for the comparison after the split: the activation has to move from the old cell to the
    // new one.
    CPaneFrame* pFirst = Frame(0);
    Command(ID_PAGE_SPLIT_H);
    ASSERT_EQ(view.GetSplitWnd().GetPaneCount(), 2);
    EXPECT_EQ(page.m_nPaneCount, 2);
    EXPECT_NE(view.GetActiveFrame(), pFirst);
    EXPECT_EQ(page.m_nActive, 1);
    EXPECT_EQ(view.m_nModified, 2);
    // The records follow the cells' geometry.
    CRect rc;
    // The window rectangle comes in screen co-ordinates, while the record holds the cell in the
    // view's client co-ordinates.
    Frame(1)->GetWindowRect(&rc);
    view.ScreenToClient(&rc);
    EXPECT_EQ(CRect(page.m_pPanes[1]->m_rect), rc);
    EXPECT_EQ(Probe(&view, ID_PAGE_ZOOM).enabled, 1);
}

TEST_F(PageViewTest, DeletingACellWithContentAsksFirstAndTheOverlappingCellTakesOver)
{
    // Cell 1 has mode 4 and so counts as having content, which is what brings up the question;
    // cell 0 has mode 0.
    Lay({0, 4});
    view.ActivateCell(1);
    EXPECT_EQ(Probe(&view, ID_PAGE_DELETECELL).enabled, 1);
    ovSetMessageAnswer(IDNO);
    Command(ID_PAGE_DELETECELL);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord box;
    ovGetMessage(0, &box);
    // 52 is MB_YESNO (4) plus MB_ICONEXCLAMATION (48).
    EXPECT_EQ(box.nType, 52u);
    CString strAsk;
    strAsk.LoadString(47080);
    EXPECT_EQ(box.strText, strAsk);
    // The answer No leaves the page as it was; the same command is then repeated with Yes.
    EXPECT_EQ(view.GetSplitWnd().GetPaneCount(), 2);
    ovSetMessageAnswer(IDYES);
    Command(ID_PAGE_DELETECELL);
    EXPECT_EQ(view.GetSplitWnd().GetPaneCount(), 1);
    EXPECT_EQ(page.m_nPaneCount, 1);
    EXPECT_EQ(view.GetActiveFrame(), Frame(0));
    EXPECT_EQ(page.m_nActive, 0);
    // The cell that stays is the former cell 0, recognised by its mode 0, and it is now the active
    // one.
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
}

TEST_F(PageViewTest, UndoAndLockThroughCommands)
{
    Lay({0, 0});
    CPageSplitWnd& split = view.GetSplitWnd();
    // Eleven drags against the ten undos expected below: the history keeps ten steps and the
    // eleventh pushes one out.
    for (int i = 0; i < 11; ++i)
    {
        // The bar begins at the right edge of pane 0. It is read again in each round because the
        // drag before has moved it by 3 pixels.
        const int x = split.GetPaneRect(0).right;
        split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 50));
        split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 3, 50));
        split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x + 3, 50));
    }
    int undone = 0;
    // The limit of 20 ends the loop even if undoing never disabled the item.
    while (Probe(&view, ID_PAGE_UNDO).enabled == 1 && undone < 20)
    {
        Command(ID_PAGE_UNDO);
        ++undone;
    }
    EXPECT_EQ(undone, 10);
    EXPECT_EQ(Probe(&view, ID_PAGE_LOCK).checked, 0);
    Command(ID_PAGE_LOCK);
    EXPECT_EQ(page.m_nLocked, 1);
    EXPECT_EQ(Probe(&view, ID_PAGE_LOCK).checked, 1);
    // The loop above has used up the history, so the item staying disabled shows that a drag on a
    // locked page leaves nothing to undo.
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(split.GetPaneRect(0).right, 50));
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(split.GetPaneRect(0).right + 3, 50));
    EXPECT_EQ(Probe(&view, ID_PAGE_UNDO).enabled, 0);
    Command(ID_PAGE_LOCK);
    EXPECT_EQ(page.m_nLocked, 0);
}

TEST_F(PageViewTest, ASymbolPickedInAPaneReachesItsSyncGroupOnly)
{
    Lay({4, 4, 4});
    // Cells 0 and 1 share group 0, which is a real group; -1 means no group.
    page.m_pPanes[0]->m_nSyncID = 0;
    page.m_pPanes[1]->m_nSyncID = 0;
    page.m_pPanes[2]->m_nSyncID = -1;
    Pane(0)->SetPageSymbol("2330.TW", FALSE);
    EXPECT_EQ(host.symbolEntry, "2330.TW");
    // Exactly one entry: the peer gets the symbol once. Cell 2 gets nothing, and the symbol does
    // not come back to cell 0, where it was picked.
    EXPECT_EQ(g_shown[Pane(1)->m_hWnd], std::vector<std::string>{"2330.TW"});
    EXPECT_TRUE(g_shown[Pane(2)->m_hWnd].empty());
    EXPECT_TRUE(g_shown[Pane(0)->m_hWnd].empty());
}

TEST_F(PageViewTest, StarCodesSwitchTheActiveCellUnlessRefused)
{
    Lay({0, 0});
    // Replaces the application mode 1 from SetUp before the first code is run.
    app.appMode = 0;
    EXPECT_FALSE(view.RunQuickCode("*34"));
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 0);
    EXPECT_FALSE(view.RunQuickCode("*99"));
    // This code puts mode 5 into the active cell, cell 0, and the pane window is exchanged along
    // with the record's mode.
    EXPECT_TRUE(view.RunQuickCode("*25"));
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 5);
    EXPECT_NE(dynamic_cast<CTSPaneWnd*>(Pane(0)), nullptr);
    // On a system page the code is refused and the cell keeps mode 5 from the step before.
    page.m_nSystem = 1;
    EXPECT_FALSE(view.RunQuickCode("*21"));
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 5);
}

TEST_F(PageViewTest, ModeCommandsReplaceThePaneAndTellTheMainFrame)
{
    Lay({0, 0});
    // -1 is a mark no command is expected to leave, so the 2 found later must have been written by
    // the command.
    view.m_nModified = -1;
    // The command ids begin at mode 1, so adding 4 selects mode 5.
    Command(ID_MODE_FIRST + 4); // 6155
    CPaneWnd* pPane = Pane(0);
    ASSERT_NE(dynamic_cast<CTSPaneWnd*>(pPane), nullptr);
    // The pane's control id is a base plus its mode: 100 + 5.
    EXPECT_EQ(pPane->GetDlgCtrlID(), 105);
    EXPECT_EQ(page.m_pPanes[0]->m_nMode, 5);
    EXPECT_EQ(view.m_nModified, 2);
    ASSERT_FALSE(host.inspectMessages.empty());
    EXPECT_EQ(host.inspectMessages.back(), std::make_pair((WPARAM)0, (LPARAM)1));
    EXPECT_EQ(Probe(&view, ID_MODE_FIRST + 4).checked, 1);
    // The same mode again: the pane stays, the document is still marked.
    view.m_nModified = -1;
    Command(ID_MODE_FIRST + 4);
    // The same pointer shows that the pane window was kept and not built again.
    EXPECT_EQ(Pane(0), pPane);
    EXPECT_EQ(view.m_nModified, 2);
    // Tab moves the activation to the next cell.
    MSG msg = {view.m_hWnd, WM_KEYDOWN, VK_TAB, 0};
    // The key is given straight to the view, without the message queue; TRUE means the view has
    // used it up.
    EXPECT_TRUE(view.PreTranslateMessage(&msg));
    EXPECT_EQ(view.GetActiveFrame(), Frame(1));
}

TEST_F(PageViewTest, PrintScaleAndTheFooterTime)
{
    // The page is 6 times the view's width and 5 times its height, and 4 is expected, one below
    // the smaller ratio. In the next case the ratios are 3.75 and 8, giving 3. A page smaller than
    // the view still gets 1, so the scale does not drop to 0.
    EXPECT_EQ(CPageViewWnd::ComputePrintScale(4800, 3000, 800, 600), 4);
    EXPECT_EQ(CPageViewWnd::ComputePrintScale(3000, 4800, 800, 600), 3);
    EXPECT_EQ(CPageViewWnd::ComputePrintScale(100, 100, 800, 600), 1);
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 3;
    st.wDay = 9;
    st.wHour = 13;
    st.wMinute = 5;
    st.wSecond = 7;
    // Month and day are written without leading zeros, minutes and seconds with two digits, and
    // the hour on the 24-hour clock. Noon and midnight follow because a 12-hour format would go
    // wrong there: 12:30 and 00:30 must differ.
    EXPECT_EQ(CPageViewWnd::FormatPrintTime(st), "2026/3/9 13:05:07");
    st.wHour = 12;
    st.wMinute = 30;
    EXPECT_EQ(CPageViewWnd::FormatPrintTime(st), "2026/3/9 12:30:07");
    st.wHour = 0;
    EXPECT_EQ(CPageViewWnd::FormatPrintTime(st), "2026/3/9 00:30:07");
}

// The texts of a metafile's text records.
int CALLBACK CollectTexts(HDC, HANDLETABLE*, const ENHMETARECORD* pRec, int, LPARAM lParam)
{
    // The vector is the one passed as the data argument of EnumEnhMetaFile; records without text
    // add nothing.
    auto* pTexts = reinterpret_cast<std::vector<std::string>*>(lParam);
    std::string s;
    if (MetafileRecordText(pRec, s))
        pTexts->push_back(s);
    // A nonzero result keeps the enumeration going; 0 would stop it at this record.
    return 1;
}

TEST_F(PageViewTest, PrintingAPageWritesTitlePageNumberAndTime)
{
    Lay({0, 4});
    host.SetWindowText("PageTitle");
    // With no file name the metafile is kept in memory, and with no reference device the current
    // display is used. The text drawn can then be read back without a printer.
    HDC hMeta = ::CreateEnhMetaFile(NULL, NULL, NULL, NULL);
    ASSERT_NE(hMeta, nullptr);
    CDC dc;
    dc.Attach(hMeta);
    CPrintInfo info;
    // Page 1 of 2, the same two numbers that are put into the expected text below.
    info.m_nCurPage = 1;
    info.SetMaxPage(2);
    view.OnPrint(&dc, 1, 1, &info);
    // The CDC must give up the handle before the metafile is closed, or its destructor would
    // delete a device context that is no longer its own.
    dc.Detach();
    HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
    ASSERT_NE(hEmf, nullptr);
    std::vector<std::string> texts;
    ::EnumEnhMetaFile(NULL, hEmf, CollectTexts, &texts, NULL);
    ::DeleteEnhMetaFile(hEmf);
    CString strPages;
    strPages.LoadString(47021);
    CString strExpected;
    strExpected.Format(strPages, 1, 2);
    auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
    EXPECT_TRUE(has("PageTitle"));
    EXPECT_TRUE(has((LPCTSTR)strExpected));
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString strDate;
    // Only the date is compared, as the beginning of a text: the clock may have moved on since the
    // page was printed. The space at the end keeps day 1 from matching day 10 to 19.
    strDate.Format("%d/%d/%d ", st.wYear, st.wMonth, st.wDay);
    bool hasTime = false;
    for (const std::string& t : texts)
        hasTime = hasTime || t.rfind((LPCTSTR)strDate, 0) == 0;
    EXPECT_TRUE(hasTime);
}

} // namespace

#include "XTPControls.h"

namespace {

TEST_F(PageViewTest, TheModeComboFollowsTheActiveCellAndSwitchesItsMode)
{
    Lay({0, 4});
    CXTPControlComboBox combo;
    combo.SetID(ID_MODE_COMBO);
    // Modes 1 to 5 land at positions 0 to 4, so mode 4 is selection 3 and mode 5 is selection 4.
    // The mode itself travels as the item's data.
    for (int mode = 1; mode <= 5; ++mode)
        combo.SetItemData(combo.AddString(GetPaneModeName(mode)), mode);
    // Plays the part of the command bar asking for the control's state: the view gets the combo
    // through the UI object and sets selection and enabling on it.
    auto update = [&]() {
        CXTPControlCmdUI ui;
        ui.m_nID = ID_MODE_COMBO;
        ui.m_pControl = &combo;
        view.OnCmdMsg(ID_MODE_COMBO, CN_UPDATE_COMMAND_UI, &ui, NULL);
    };
    // Mode 0: no selection, enabled.
    combo.SetCurSel(2);
    // The selection was set to 2 beforehand, so the -1 can only come from this update.
    update();
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_TRUE(combo.GetEnabled());
    // Mode 4 selects its item.
    view.ActivateCell(1);
    update();
    EXPECT_EQ(combo.GetCurSel(), 3);
    // Choosing the item of mode 5 switches the cell.
    combo.SetCurSel(4);
    // The view has to be the owner for the combo's notification to reach it and switch the active
    // cell, which is cell 1 here.
    combo.SetOwner(&view);
    combo.NotifyExecute();
    EXPECT_EQ(page.m_pPanes[1]->m_nMode, 5);
    EXPECT_NE(dynamic_cast<CTSPaneWnd*>(Pane(1)), nullptr);
    // A locked page disables it; a system page too.
    page.m_nLocked = 1;
    update();
    EXPECT_FALSE(combo.GetEnabled());
}

} // namespace


namespace {

TEST_F(PageViewTest, SettingsItemsAndColumnCountsFollowTheActiveMode)
{
    Lay({4, 5, 1});
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(page.m_pPanes[0]->GetModeData(4));
    ASSERT_NE(pQuote, nullptr);
    // The column items are numbered by their count: 3 columns check 9663 and not 9662.
    pQuote->SetColumn(3);
    EXPECT_EQ(Probe(&view, 9663).checked, 1);
    EXPECT_EQ(Probe(&view, 9662).checked, 0);
    // In a cell of mode 4 the items 7102 and 7104 are enabled and 7103 is not; in the cell of mode
    // 1 below, 7103 is enabled and 7104 is not.
    EXPECT_EQ(Probe(&view, 7104).enabled, 1);
    EXPECT_EQ(Probe(&view, 7102).enabled, 1);
    EXPECT_EQ(Probe(&view, 7103).enabled, 0);
    EXPECT_EQ(Probe(&view, 7109).enabled, 0);
    view.ActivateCell(2);
    EXPECT_EQ(Probe(&view, 7103).enabled, 1);
    EXPECT_EQ(Probe(&view, 7104).enabled, 0);
    // A cell of mode 1 has no column count, so even the one-column item stays unchecked.
    EXPECT_EQ(Probe(&view, 9661).checked, 0);
    // Item 7109 depends on the page, not on the cell: it was disabled before and is enabled once
    // the page is a system page.
    page.m_nSystem = 1;
    EXPECT_EQ(Probe(&view, 7109).enabled, 1);
}

} // namespace

namespace {

TEST_F(PageViewTest, ASymbolListReachesTheActivePaneAndTheSlashKeyOpensItsMenu)
{
    Lay({4, 4});
    // Both cells are in one group, so anything the view passed on to the group would turn up at
    // cell 1.
    page.m_pPanes[0]->m_nSyncID = 1;
    page.m_pPanes[1]->m_nSyncID = 1;
    CSymbolListRef ref;
    ref.Set(CSymbolListRef::kUser, "");
    // The message carries the address of a local object, so it must be sent: the object is only
    // sure to exist during the call.
    view.SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)&ref, 0);
    EXPECT_EQ(g_shown[Pane(0)->m_hWnd], std::vector<std::string>{"<list>"});
    // No list could be built: no symbol goes out.
    EXPECT_TRUE(g_shown[Pane(1)->m_hWnd].empty());
    // The slash key posts the pane's context menu at the pane's top-left corner.
    MSG key = {view.m_hWnd, WM_KEYDOWN, VK_OEM_2, 0};
    EXPECT_TRUE(view.PreTranslateMessage(&key));
    MSG posted;
    // Taking the message out of the queue proves that it was posted and also keeps it from being
    // dispatched by the pump in TearDown.
    ASSERT_TRUE(::PeekMessage(&posted, Pane(0)->m_hWnd, WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE));
    CRect rc;
    Pane(0)->GetWindowRect(&rc);
    EXPECT_EQ(posted.wParam, (WPARAM)view.m_hWnd);
    // The position is in screen co-ordinates, as WM_CONTEXTMENU requires.
    EXPECT_EQ(posted.lParam, MAKELPARAM(rc.left, rc.top));
}

} // namespace

namespace {

TEST_F(PageViewTest, SymbolListControlsAndStatusIndicators)
{
    Lay({4, 2});
    CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(page.m_pPanes[0]->GetModeData(4));
    ASSERT_NE(pQuote, nullptr);
    // The expected state is taken from the settings, so the check holds whether or not a new quote
    // mode has a list.
    EXPECT_EQ(Probe(&view, 5003).enabled, pQuote->HasWatchList() ? 1 : 0);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_SYNC).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_LOCK).enabled, 0);
    // The sync indicator follows the active cell's group and the lock indicator the page, so both
    // values are set before asking again.
    page.m_pPanes[0]->m_nSyncID = 2;
    page.m_nLocked = 1;
    EXPECT_EQ(Probe(&view, ID_INDICATOR_SYNC).enabled, 1);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_LOCK).enabled, 1);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_ZOOM).enabled, 0);
    // The same command turns the zoom on and, sent again below, off.
    view.SendMessage(WM_COMMAND, ID_PAGE_ZOOM, 0);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_ZOOM).enabled, 1);
    view.SendMessage(WM_COMMAND, ID_PAGE_ZOOM, 0);
    EXPECT_EQ(Probe(&view, ID_INDICATOR_ZOOM).enabled, 0);
    view.ActivateCell(1);
    EXPECT_EQ(Probe(&view, 5004).enabled, 0); // mode 2 keeps no list
}

} // namespace

namespace {

TEST_F(PageViewTest, UnsyncClearsTheActiveGroupAndLoneMembersAndShowSyncToggles)
{
    Lay({4, 4, 4});
    page.m_pPanes[0]->m_nSyncID = 2;
    page.m_pPanes[1]->m_nSyncID = 2;
    // Cell 2 is the only member of group 5, so it loses its group too, although the command is
    // given for cell 0.
    page.m_pPanes[2]->m_nSyncID = 5;
    EXPECT_EQ(Probe(&view, ID_PAGE_SYNC).enabled, 1);
    EXPECT_EQ(Probe(&view, ID_PAGE_UNSYNC).enabled, 1);
    view.m_nModified = -1;
    Command(ID_PAGE_UNSYNC);
    EXPECT_EQ(page.m_pPanes[0]->m_nSyncID, -1);
    EXPECT_EQ(page.m_pPanes[1]->m_nSyncID, -1); // left alone in its group
    EXPECT_EQ(page.m_pPanes[2]->m_nSyncID, -1);
    EXPECT_EQ(view.m_nModified, 2);
    // No cell is in a group any more, so there is nothing left to clear.
    EXPECT_EQ(Probe(&view, ID_PAGE_UNSYNC).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_PAGE_SHOWSYNC).checked, 0);
    Command(ID_PAGE_SHOWSYNC);
    EXPECT_TRUE(host.IsSyncShown());
    EXPECT_EQ(Probe(&view, ID_PAGE_SHOWSYNC).checked, 1);
    Command(ID_PAGE_ZOOM);
    // While one cell fills the view, showing the groups and splitting are not offered.
    EXPECT_EQ(Probe(&view, ID_PAGE_SHOWSYNC).enabled, 0);
    EXPECT_EQ(Probe(&view, ID_PAGE_SPLIT_V).enabled, 0);
    EXPECT_EQ(page.m_nZoom, 1);
}

TEST_F(PageViewTest, RestoreDropsTheSavedCopyMarksThePageCleanAndOpensItAgain)
{
    CTestFolder folder("pgrestore");
    // The folder list is global. It is emptied here so that only the test's folder is searched,
    // and again at the end, since the folder belongs to this test.
    ovRcClearFolders();
    ASSERT_TRUE(ovRcAddFolder(folder.Path().c_str()));
    ASSERT_TRUE(folder.Write("trend.xml", "<Page Version='104'/>"));
    Lay({4, 0});
    struct Case
    {
        const char* link;
        bool restores;
    } cases[] = {
        {"page://[OVK.RCFILE]\\trend", true},
        {"page://C:\\pages\\trend.xml", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
    {
        CPageLink link;
        if (c.link != nullptr)
        {
            ASSERT_TRUE(link.Parse(c.link));
        }
        // The view only points to the link, which lives for one round of the loop; the pointer is
        // cleared again at the end of the round.
        view.m_pLink = c.link != nullptr ? &link : nullptr;
        // Written anew in each round, because the restoring case deletes it.
        ASSERT_TRUE(folder.Write("trend.sav", "<Page Version='103'/>"));
        view.m_nModified = 2;
        host.openedUrls.clear();
        // Only a link through the resource folder can be restored. A page given by its full path
        // or without a link has the item disabled, and sending the command anyway changes nothing.
        EXPECT_EQ(Probe(&view, ID_PAGE_RESTORE).enabled, c.restores ? 1 : 0) << (c.link ? c.link : "none");
        Command(ID_PAGE_RESTORE);
        EXPECT_EQ(folder.Exists("trend.sav"), !c.restores);
        EXPECT_EQ(view.m_nModified, c.restores ? 0 : 2);
        EXPECT_EQ(host.openedUrls, c.restores ? std::vector<std::string>{std::string(c.link) + "|0"}
                                              : std::vector<std::string>());
        view.m_pLink = nullptr;
    }
    // Restoring removes the saved copy only; the page file it goes back to must remain.
    EXPECT_TRUE(folder.Exists("trend.xml"));
    ovRcClearFolders();
}

TEST_F(PageViewTest, TheSyncDialogPutsClickedCellsIntoTheActiveGroupAndHandsThemTheSymbol)
{
    Lay({4, 4, 4, 4});
    // Cell 3 alone holds group 0. That still counts as taken when a group is picked for the active
    // cell, so the number picked is 1.
    page.m_pPanes[3]->m_nSyncID = 0;
    // Gives the active cell a symbol to hand on. What this call itself sends is cleared from
    // g_shown before the dialog runs.
    Pane(0)->SetPageSymbol("2330.TW", FALSE);
    CModeData* pMode = page.m_pPanes[0]->GetActiveModeData();
    // Built from the active cell's own settings in the order the messages are expected: the list
    // first if there is one, then the symbol.
    std::vector<std::string> expected;
    if (pMode->GetWatchList() != nullptr)
        expected.push_back("<list>");
    CString strSymbol;
    if (pMode->GetSymbol(strSymbol) && !strSymbol.IsEmpty())
        expected.push_back((LPCTSTR)strSymbol);
    // With nothing expected, the comparison for cell 1 would pass even if nothing had been handed
    // over.
    ASSERT_FALSE(expected.empty());
    g_shown.clear();
    // Cell 1 clicked twice (the second changes nothing), a right click on cell 2, a key, Enter.
    auto top = [&](int i) {
        CRect rc;
        Frame(i)->GetWindowRect(&rc);
        return CPoint(rc.left + 20, rc.top + 10);
    };
    g_dialogSteps = {{WM_LBUTTONDOWN, MK_LBUTTON, top(1)}, {WM_LBUTTONUP, 0, top(1)},
                     {WM_LBUTTONDOWN, MK_LBUTTON, top(1)}, {WM_LBUTTONUP, 0, top(1)},
                     {WM_RBUTTONDOWN, MK_RBUTTON, top(2)}, {WM_KEYDOWN, 'A', top(2)},
                     {WM_KEYDOWN, VK_RETURN, top(2)}};
    g_dialog = NULL;
    // Set only around the command. The dialog is modal, so the command returns after it has
    // closed, and the hook can then be removed.
    g_dialogHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, ScriptDialog, NULL, ::GetCurrentThreadId());
    view.m_nModified = -1;
    EXPECT_EQ(Probe(&view, ID_PAGE_SYNC).enabled, 1);
    Command(ID_PAGE_SYNC);
    ::UnhookWindowsHookEx(g_dialogHook);
    ASSERT_NE(g_dialog, (HWND)NULL);
    EXPECT_FALSE(::IsWindow(g_dialog));
    // Group 0 is taken, so the active cell got 1; cell 1 joined it once; the lone cell 3 left 0.
    EXPECT_EQ(page.m_pPanes[0]->m_nSyncID, 1);
    EXPECT_EQ(page.m_pPanes[1]->m_nSyncID, 1);
    EXPECT_EQ(page.m_pPanes[2]->m_nSyncID, -1);
    EXPECT_EQ(page.m_pPanes[3]->m_nSyncID, -1);
    // Equality with a single set of messages also shows that the second click on cell 1 sent
    // nothing.
    EXPECT_EQ(g_shown[Pane(1)->m_hWnd], expected);
    EXPECT_TRUE(g_shown[Pane(2)->m_hWnd].empty());
    EXPECT_EQ(view.m_nModified, 2);
    EXPECT_EQ(view.GetFrameLinkMode(), 0);
    // The groups showed only for the time of the dialog.
    EXPECT_FALSE(host.IsSyncShown());
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(PageViewTest, TheSyncDialogLetsTheMouseGoAndHidesBeforeItIsDestroyed)
{
    Lay({4, 4});
    CRect rcCell;
    Frame(1)->GetWindowRect(&rcCell);
    // A point in screen co-ordinates, needed only because each step has one; the key steps do not
    // depend on it.
    const CPoint pt(rcCell.left + 20, rcCell.top + 10);
    struct Case
    {
        const char* pszHow;
        std::vector<DialogStep> steps;
        bool bButton;
    } cases[] = {{"enter", {{WM_KEYDOWN, VK_RETURN, pt}}, false},
                 {"escape", {{WM_KEYDOWN, VK_ESCAPE, pt}}, false},
                 {"button", {}, true}};
    for (const Case& c : cases)
    {
        g_dialogSteps = c.steps;
        g_clickButton = c.bButton;
        g_dialog = NULL;
        // Back to -1 in each round, so that a 0 cannot be left over from the round before.
        g_destroyState = -1;
        g_dialogHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, ScriptDialog, NULL, ::GetCurrentThreadId());
        Command(ID_PAGE_SYNC);
        ::UnhookWindowsHookEx(g_dialogHook);
        ASSERT_NE(g_dialog, (HWND)NULL) << c.pszHow;
        EXPECT_FALSE(::IsWindow(g_dialog)) << c.pszHow;
        EXPECT_EQ(g_destroyState, 0) << c.pszHow;   // hidden, and the mouse let go
        EXPECT_EQ(::GetCapture(), (HWND)NULL) << c.pszHow;
    }
    // The script is global and would otherwise act on the next dialog that a test opens.
    g_clickButton = false;
    g_dialogSteps.clear();
    g_dialog = NULL;
}

TEST_F(PageViewTest, TheSyncDialogWithEveryGroupTakenKeepsNoGroupAndEndsOnItsButton)
{
    Lay({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    // Cells 1 to 9 take groups 0 to 8, one each, which leaves no free number for the active cell
    // 0.
    for (int i = 1; i < 10; ++i)
        page.m_pPanes[i]->m_nSyncID = i - 1;
    page.m_pPanes[10]->m_nSyncID = 0;   // group 0 has two cells: it outlives the tidying
    // The groups were already shown before the dialog, so they must still be shown after it; the
    // dialog puts back the state it found.
    host.m_bSyncShown = TRUE;
    // A click on cell 1 (group 0) puts it into no group; the capture outlives a cancel-mode message.
    CRect rcCell;
    Frame(1)->GetWindowRect(&rcCell);
    const CPoint ptCell(rcCell.left + 20, rcCell.top + 10);
    g_dialogSteps = {{WM_LBUTTONDOWN, MK_LBUTTON, ptCell}, {WM_LBUTTONUP, 0, ptCell}};
    g_clickButton = true;
    // The script sends this first, then posts the click on the cell and last the press on the
    // button.
    g_sendCancelMode = true;
    g_captureAfterCancelMode = -1;
    g_dialog = NULL;
    g_dialogHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, ScriptDialog, NULL, ::GetCurrentThreadId());
    Command(ID_PAGE_SYNC);
    ::UnhookWindowsHookEx(g_dialogHook);
    g_clickButton = false;
    g_sendCancelMode = false;
    g_dialogSteps.clear();
    ASSERT_NE(g_dialog, (HWND)NULL);
    EXPECT_FALSE(::IsWindow(g_dialog));
    EXPECT_EQ(g_captureAfterCancelMode, 1);
    EXPECT_EQ(page.m_pPanes[0]->m_nSyncID, -1);
    // Cell 1 takes over what the active cell has, and that is no group, so it leaves group 0.
    EXPECT_EQ(page.m_pPanes[1]->m_nSyncID, -1);
    EXPECT_TRUE(host.IsSyncShown());
    // Locked or zoomed pages take no sync dialog.
    page.m_nLocked = 1;
    EXPECT_EQ(Probe(&view, ID_PAGE_SYNC).enabled, 0);
    g_dialog = NULL;
    g_dialogHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, ScriptDialog, NULL, ::GetCurrentThreadId());
    // The command is sent although its item is disabled; g_dialog staying NULL shows that no
    // dialog came up.
    Command(ID_PAGE_SYNC);
    ::UnhookWindowsHookEx(g_dialogHook);
    EXPECT_EQ(g_dialog, (HWND)NULL);
}

} // namespace

namespace {

// A query is the cell's own part, then ";PG," and the page's part. Without inheriting, the page's
// part is cut off. With it, only the page's symbol, up to the "|", is put in front:
// "1,L01;PG,2330.TW|1,L02" gives "2330.TW|1,L01", and the page's list L02 is not used. An empty
// page symbol leaves the cell's own one in place.
TEST(PageLinkQueryTest, ThePagePartIsDroppedOrInheritedByItsSymbol)
{
    struct Case
    {
        const char* query;
        BOOL inherit;
        const char* expected;
    } cases[] = {
        {"2330.TW", FALSE, "2330.TW"},
        {"1,L01;PG,2330.TW|1,L02", FALSE, "1,L01"},
        {"1,L01;PG,2330.TW|1,L02", TRUE, "2330.TW|1,L01"},
        {";PG,2330.TW|1,L02", TRUE, "2330.TW"},
        {";PG,2330.TW", FALSE, ""},
        {"1101.TW|1,L01;T1;PG,2330.TW", TRUE, "2330.TW|1,L01;T1"},
        // The query's own symbol is replaced wherever it occurs.
        {"1101.TW|1,1101.TW;PG,2330.TW|x", TRUE, "2330.TW|1,2330.TW"},
        {"1101.TW|1,L01;PG,", TRUE, "1101.TW|1,L01"},
        {"1101.TW", TRUE, "1101.TW"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CPageViewWnd::ResolveLinkQuery(c.query, c.inherit), c.expected) << c.query << " " << c.inherit;
}

// Settings that keep the parameters they are handed.
class CParamModeData : public CModeData
{
public:
    // Notes the text instead of acting on it, so a test can read which cells were given a query
    // and in what form.
    void ApplyParam(const CString& strParam) override { params.push_back((LPCTSTR)strParam); }
    std::vector<std::string> params;
};

TEST(PageLinkQueryTest, TheActiveCellAndItsSyncGroupTakeTheQuery)
{
    CPageRecord page;
    // Borrowed pointers for looking at the settings; the objects belong to the pane records.
    CParamModeData* seen[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        CPaneRecord* pPane = new CPaneRecord;
        pPane->m_nMode = 1;
        // Frees what the slot holds before the pointer is replaced. The slot number must equal
        // m_nMode, since the query goes to the settings of the cell's current mode.
        delete pPane->m_pModes[1];
        pPane->m_pModes[1] = seen[i] = new CParamModeData;
        page.AddPane(-1, pPane);
    }
    page.m_nActive = 1;
    page.m_nInherit = 1;
    CPageViewWnd::ApplyLinkQuery(&page, "1,L01;PG,2330.TW|1,L02");
    EXPECT_EQ(seen[1]->params, std::vector<std::string>{"2330.TW|1,L01"});
    EXPECT_TRUE(seen[0]->params.empty());
    // Cells 1 and 3 now form a group. Cell 0 is in another one and cell 2 in none, so both must
    // stay without a query.
    page.m_pPanes[1]->m_nSyncID = 3;
    page.m_pPanes[3]->m_nSyncID = 3;
    page.m_pPanes[0]->m_nSyncID = 2;
    page.m_nInherit = 0;
    CPageViewWnd::ApplyLinkQuery(&page, "1,L01;PG,2330.TW");
    // The count includes the query from the first call, as the list is not cleared in between.
    EXPECT_EQ(seen[1]->params.size(), 2u);
    EXPECT_EQ(seen[3]->params, std::vector<std::string>{"1,L01"});
    EXPECT_TRUE(seen[0]->params.empty());
    EXPECT_TRUE(seen[2]->params.empty());
    // Nothing for an empty query or a missing active cell.
    CPageViewWnd::ApplyLinkQuery(&page, "");
    // The page has cells 0 to 3, so 4 is the first index past the end.
    page.m_nActive = 4;
    CPageViewWnd::ApplyLinkQuery(&page, "1,L01");
    EXPECT_EQ(seen[1]->params.size(), 2u);
}

TEST_F(PageViewTest, ASymbolLockedModeDisablesTheSymbolListControls)
{
    Lay({4});
    CPaneRecord* pRecord = page.m_pPanes[0];
    struct Case
    {
        int mode;
        // The setter is reached through each concrete class, while the lock is read back through
        // the base class.
        std::function<void(CModeData*, int)> lock;
    } cases[] = {
        {1, [](CModeData* p, int n) { dynamic_cast<CTickModeData*>(p)->SetLockSymbol(n); }},
        {4, [](CModeData* p, int n) { dynamic_cast<CQuoteModeData*>(p)->SetLockSymbol(n); }},
        {5, [](CModeData* p, int n) { dynamic_cast<CTSModeData*>(p)->SetLockSymbol(n); }},
        {10, [](CModeData* p, int n) { dynamic_cast<CKChartModeData*>(p)->SetLockSymbol(n); }},
        {12, [](CModeData* p, int n) { dynamic_cast<CMultiChartModeData*>(p)->SetLockSymbol(n); }},
    };
    for (const Case& c : cases)
    {
        // Only the record's mode is changed and the pane window stays as laid out; the state of
        // the items is taken from the record.
        pRecord->m_nMode = c.mode;
        CModeData* pMode = pRecord->GetModeData(c.mode);
        ASSERT_NE(pMode, nullptr) << c.mode;
        c.lock(pMode, 0);
        // Unlocked, the item follows the list of the mode; this shows that the disabling below
        // comes from the lock.
        EXPECT_EQ(Probe(&view, 5002).enabled, pMode->HasWatchList() ? 1 : 0) << c.mode;
        c.lock(pMode, 1);
        EXPECT_EQ(pMode->GetLockSymbol(), 1) << c.mode;
        EXPECT_EQ(Probe(&view, 5002).enabled, 0) << c.mode;
        EXPECT_EQ(Probe(&view, 5005).enabled, 0) << c.mode;
        c.lock(pMode, 0);
    }
    EXPECT_TRUE(pRecord->GetModeData(10)->HasWatchList()) << "the K-line mode keeps a list";
    // Brings the record back in line with the quote pane that is still in the cell.
    pRecord->m_nMode = 4;
}

TEST_F(PageViewTest, TheRestoreDefaultsItemStaysInAPaneMenuOnlyOnASystemPage)
{
    Lay({4});
    for (int system : {0, 1})
    {
        page.m_nSystem = system;
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendMenu(MF_STRING, 6113, "copy");
        menu.AppendMenu(MF_STRING, 6121, "restore");
        view.RemoveRestoreDefaultsItem(&menu);
        // GetMenuState returns (UINT)-1 for an id the menu does not have. The item is therefore
        // gone on an ordinary page and kept on a system page, while the copy item stays in both.
        EXPECT_EQ(menu.GetMenuState(6121, MF_BYCOMMAND) != (UINT)-1, system == 1) << system;
        EXPECT_NE(menu.GetMenuState(6113, MF_BYCOMMAND), (UINT)-1);
    }
    page.m_nSystem = 0;
}

TEST_F(PageViewTest, FullScreenCellIsRefusedWhileTheActiveViewIsInPrintPreview)
{
    Lay({0, 0});
    CovView preview;
    preview.SetPrintPreview(TRUE);
    // The view asks the main frame for the active view, so the preview state is given to a
    // separate view object there.
    host.activeView = &preview;
    Command(ID_PAGE_ZOOM);
    EXPECT_FALSE(view.IsZoomed());
    preview.SetPrintPreview(FALSE);
    Command(ID_PAGE_ZOOM);
    EXPECT_TRUE(view.IsZoomed());
    preview.SetPrintPreview(TRUE);
    // The refusal works both ways: a cell that is already zoomed cannot be put back during the
    // preview either.
    Command(ID_PAGE_ZOOM);
    EXPECT_TRUE(view.IsZoomed());
    // Cleared before the local view object goes out of scope, since the host lives until TearDown.
    // With no active view the command is carried out.
    host.activeView = nullptr;
    Command(ID_PAGE_ZOOM);
    EXPECT_FALSE(view.IsZoomed());
}

} // namespace
