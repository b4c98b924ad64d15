// The main frame: loaded from resource 2, an MDI frame, symbol entry and command 6479, clock
// pane, the recent-symbol list it feeds.
#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <afxwin.h>

#include <afxpriv.h>

#include "DialogGuard.h"
#include "FontSetting.h"
#include "AppRegConfig.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include <XTPCommandBars.h>
#include <commctrl.h>
#include "RecentSymbols.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "Utility.h"
#include "resource.h"
#include "TestPump.h"
#include "ShownEntryBox.h"

namespace {

class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMainFrame(3, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        GetRecentSymbols().RemoveAll();
    }
    // The application context the work windows' pages need.
    CTestAppContext m_context;
    CContextScope m_scope{&m_context};
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

TEST_F(MainFrameTest, LoadedWithMenuTitleAndBars)
{
    EXPECT_EQ(m_pFrame->GetFrameIndex(), 3);
    DWORD dwStyle = (DWORD)::GetWindowLongA(m_hFrame, GWL_STYLE);
    EXPECT_EQ(dwStyle & WS_OVERLAPPEDWINDOW, (DWORD)WS_OVERLAPPEDWINDOW);
    // The command bars' menu bar stands in for the window's own menu.
    EXPECT_EQ(::GetMenu(m_hFrame), (HMENU)NULL);
    EXPECT_NE(m_pFrame->GetDlgItem(ID_MAINFRAME_STATUSBAR), nullptr);
    ASSERT_NE(m_pFrame->GetColorSet(), nullptr);
    EXPECT_EQ(m_pFrame->GetSettingsNode(), nullptr);

    EXPECT_TRUE(m_pFrame->ShowMainFrame());
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    m_pFrame->OnIdleUpdate();
}

// The command bars' regular font is the 9-point "新細明體" of the screen's resolution.
TEST_F(MainFrameTest, CommandBarsDrawWithTheNinePointFont)
{
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    ASSERT_NE(pBars, nullptr);
    LOGFONT lf = {};
    ASSERT_NE(0, pBars->GetPaintManager()->GetRegularFont()->GetLogFont(&lf));
    HDC hDC = ::GetDC(NULL);
    const int nHeight = -::MulDiv(9, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
    ::ReleaseDC(NULL, hDC);
    EXPECT_EQ(nHeight, lf.lfHeight);
    EXPECT_STREQ("新細明體", lf.lfFaceName);
    EXPECT_EQ(0, lf.lfWidth);
    EXPECT_EQ(0, lf.lfWeight);
}

// The frame is an MDI frame: the client sits between the toolbars and the status bar, and a
// maximised page window fills it.
TEST_F(MainFrameTest, MDIClientFillsTheAreaBetweenTheBars)
{
    ASSERT_TRUE(m_pFrame->IsKindOf(RUNTIME_CLASS(CXTPMDIFrameWnd)));
    m_pFrame->MoveWindow(0, 0, 800, 600);
    HWND hClient = m_pFrame->m_hWndMDIClient;
    ASSERT_NE(hClient, (HWND)NULL);
    CRect rcFrame, rcBar, rcStatus, rcClient;
    m_pFrame->GetClientRect(&rcFrame);
    m_pFrame->ClientToScreen(&rcFrame);
    ASSERT_NE(m_pFrame->GetToolBar(3), nullptr);
    m_pFrame->GetToolBar(3)->GetWindowRect(&rcBar);
    m_pFrame->GetDlgItem(ID_MAINFRAME_STATUSBAR)->GetWindowRect(&rcStatus);
    ::GetWindowRect(hClient, &rcClient);
    EXPECT_EQ(rcClient.left, rcFrame.left);
    EXPECT_EQ(rcClient.right, rcFrame.right);
    EXPECT_EQ(rcClient.top, rcBar.bottom);
    EXPECT_EQ(rcClient.bottom, rcStatus.top);
    EXPECT_GT(rcClient.Height(), 0);
    // No window-list menu: the menu bar keeps its own items only.
    HMENU hMenuBar = ::GetMenu(m_hFrame);
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hMenuBar), (HMENU)NULL);
    const int nMenuItems = ::GetMenuItemCount(hMenuBar);

    CMDIChildWnd* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(NULL, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE,
                               CFrameWnd::rectDefault, m_pFrame));
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pChild);
    EXPECT_TRUE(bMaximized);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pChild);
    CRect rcChild, rcInner;
    pChild->GetWindowRect(&rcChild);
    ::GetClientRect(hClient, &rcInner);
    ::ClientToScreen(hClient, &rcInner.TopLeft());
    ::ClientToScreen(hClient, &rcInner.BottomRight());
    EXPECT_EQ(rcChild, rcInner);   // a child without caption or border covers the client
    // A child without a system menu adds no buttons to the menu bar.
    EXPECT_EQ(::GetMenu(m_hFrame), hMenuBar);
    EXPECT_EQ(::GetMenuItemCount(hMenuBar), nMenuItems);

    // A window that shows no page takes no typed text: the entry box keeps its own and F9
    // enters nothing (the bars' boxes are made once the frame is shown).
    CWnd* pBox = ShownEntryBox(m_pFrame);
    ASSERT_NE(pBox, nullptr);
    pBox->SetWindowText("2330");
    m_pFrame->SetSymbolEntryText("1101");
    EXPECT_STREQ(m_pFrame->GetSymbolEntryText(), "2330");
    m_pFrame->SendMessage(WM_COMMAND, ID_SYMBOL_ENTRY, 0);
    EXPECT_STREQ(m_pFrame->GetLastEnteredSymbol(), "");

    pChild->DestroyWindow();
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
}

// The MDI client paints the work-space colour over its whole area.
TEST_F(MainFrameTest, MDIClientPaintsTheWorkspace)
{
    m_pFrame->MoveWindow(0, 0, 640, 480);
    HWND hClient = m_pFrame->m_hWndMDIClient;
    CRect rc;
    ::GetClientRect(hClient, &rc);
    ASSERT_FALSE(rc.IsRectEmpty());
    CDibCanvas canvas(rc.Width(), rc.Height(), RGB(0, 0, 0));
    ASSERT_TRUE(canvas.IsValid());
    ::SendMessageA(hClient, WM_ERASEBKGND, (WPARAM)canvas.DC()->GetSafeHdc(), 0);
    const COLORREF cr = ::GetSysColor(COLOR_APPWORKSPACE);
    const POINT points[] = {{0, 0}, {rc.Width() - 1, 0}, {rc.Width() / 2, rc.Height() / 2}, {0, rc.Height() - 1}};
    for (const POINT& pt : points)
        EXPECT_EQ(canvas.Pixel(pt.x, pt.y), cr) << pt.x << "," << pt.y;
}

// Every main frame window has the shared class and carries its number in its extra bytes.
TEST(MainFrameClass, WindowCarriesItsFrameNumber)
{
    CMainFrame* pFrame = new CMainFrame(5, NULL);
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    char szClass[32] = "";
    ::GetClassNameA(pFrame->m_hWnd, szClass, sizeof(szClass));
    EXPECT_STREQ(szClass, MAINFRAME_CLASSNAME);
    EXPECT_EQ(CMainFrame::GetFrameNumberOf(pFrame->m_hWnd), 5);
    DWORD dwStyle = pFrame->GetStyle();
    EXPECT_EQ(dwStyle & FWS_ADDTOTITLE, 0u);
    EXPECT_EQ(dwStyle & WS_CLIPCHILDREN, (DWORD)WS_CLIPCHILDREN);

    CMainFrame* pSecond = new CMainFrame(6, NULL);
    ASSERT_TRUE(pSecond->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(CMainFrame::GetFrameNumberOf(pSecond->m_hWnd), 6);
    // Any other window, or none, is no main frame.
    EXPECT_EQ(CMainFrame::GetFrameNumberOf(pFrame->m_hWndMDIClient), 0);
    EXPECT_EQ(CMainFrame::GetFrameNumberOf(NULL), 0);
    pSecond->DestroyWindow();
    pFrame->DestroyWindow();
}

// F9 without a page window: the visible entry box's text is run as "go", which needs a page;
// nothing is entered and the text stays selected for another try.
TEST_F(MainFrameTest, SymbolCommandWithoutAPageWindowEntersNothing)
{
    m_pFrame->MoveWindow(0, 0, 800, 600);
    CWnd* pBox = ShownEntryBox(m_pFrame);
    ASSERT_NE(pBox, nullptr);
    pBox->SetWindowText("  2330  ");
    EXPECT_STREQ(m_pFrame->GetSymbolEntryText(), "  2330  ");
    const int nRecent = GetRecentSymbols().GetCount();
    m_pFrame->PostMessage(WM_COMMAND, ID_SYMBOL_ENTRY, 0);
    PumpMessages();
    EXPECT_STREQ(m_pFrame->GetLastEnteredSymbol(), "");
    EXPECT_EQ(GetRecentSymbols().GetCount(), nRecent);
    DWORD dwStart = 1, dwEnd = 0;
    pBox->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    EXPECT_EQ(dwStart, 0u);
    EXPECT_EQ(dwEnd, 8u);
    // no page takes the text put into the box either
    m_pFrame->SetSymbolEntryText("1101");
    EXPECT_STREQ(m_pFrame->GetSymbolEntryText(), "  2330  ");
}

// A child window that counts the colour-scheme notices it receives.
class CColorNoticeChild : public CWnd
{
public:
    int m_nNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OVK_COLORCHANGED)
            ++m_nNotices;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(MainFrameColors, SchemeCommandsSelectStoreAndNotify)
{
    CTestAppRegistry registry;
    CMainFrame* pFrame = new CMainFrame(2, NULL);
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    CColorSet* pColors = pFrame->GetColorSet();
    ASSERT_NE(pColors, nullptr);
    // Nothing stored: preset 0.
    EXPECT_EQ(pColors->GetStyle(), 0);
    EXPECT_EQ(pColors->m_colors[29], RGB(0, 224, 0));

    CColorNoticeChild child;
    ASSERT_TRUE(child.Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1234));
    HWND hGrandChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, child.m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(hGrandChild, (HWND)NULL);

    pFrame->SendMessage(WM_COMMAND, 6403, 0);
    EXPECT_EQ(pColors->GetStyle(), 2);
    EXPECT_EQ(pColors->m_colors[20], RGB(241, 242, 242));
    EXPECT_EQ(child.m_nNotices, 1);

    // The projector version of the black scheme: preset 0 shown, index 3 kept and stored.
    pFrame->SendMessage(WM_COMMAND, 6404, 0);
    EXPECT_EQ(pColors->GetStyle(), 3);
    EXPECT_EQ(pColors->m_colors[20], RGB(0, 0, 0));
    EXPECT_EQ(pColors->m_colors[21], RGB(255, 255, 255));
    EXPECT_EQ(pColors->GetCellCursorId(), 998);
    EXPECT_EQ(child.m_nNotices, 2);
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(2));
    EXPECT_EQ(store.LoadInt("Setting", "ColorSet", -1), 3);
    pFrame->DestroyWindow();

    // A frame of that number starts with the stored scheme; another number with its own.
    ASSERT_TRUE(store.SaveInt("Setting", "ColorSet", 1));
    CMainFrame* pAgain = new CMainFrame(2, NULL);
    ASSERT_TRUE(pAgain->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(pAgain->GetColorSet()->GetStyle(), 1);
    EXPECT_EQ(pAgain->GetColorSet()->m_colors[20], RGB(225, 244, 253));
    pAgain->DestroyWindow();
    CMainFrame* pOther = new CMainFrame(4, NULL);
    ASSERT_TRUE(pOther->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(pOther->GetColorSet()->GetStyle(), 0);
    pOther->DestroyWindow();
}

TEST_F(MainFrameTest, ClockPaneShowsTheClockText)
{
    m_pFrame->SetClockText("2026/12/13 09:30:00");
    EXPECT_STREQ(m_pFrame->GetClockText(), "2026/12/13 09:30:00");
    // The status bar's clock pane shows the time of day.
    CMainStatusBar* pBar = m_pFrame->GetStatusBar();
    EXPECT_STREQ(pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK)), " 09:30:00 ");
    m_pFrame->SetClockText("10:01:02");
    EXPECT_STREQ(pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK)), " 10:01:02 ");
    // Without a text (no server time yet) the pane shows the local time.
    m_pFrame->SetClockText("");
    EXPECT_STREQ(m_pFrame->GetClockText(), "");
    CString strPane = pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK));
    EXPECT_EQ(strPane.GetLength(), 10) << (LPCTSTR)strPane;
    EXPECT_EQ(strPane[3], ':');
}

// The main status bar is the frame's status bar (id 59393) along the bottom, at least 22 pixels
// high, with four page tabs, the notice every 300 seconds and the logged-out connection icon.
TEST_F(MainFrameTest, StatusBarRunsAlongTheBottom)
{
    m_pFrame->MoveWindow(0, 0, 800, 600);
    CWnd* pWnd = m_pFrame->GetDlgItem(59393);
    ASSERT_NE(pWnd, nullptr);
    CMainStatusBar* pBar = m_pFrame->GetStatusBar();
    EXPECT_EQ(pWnd, pBar);
    EXPECT_EQ(m_pFrame->GetMessageBar(), pBar);
    CRect rcFrame, rcBar;
    m_pFrame->GetClientRect(&rcFrame);
    pBar->GetWindowRect(&rcBar);
    m_pFrame->ScreenToClient(&rcBar);
    EXPECT_GE(rcBar.Height(), 22);
    EXPECT_EQ(rcBar.bottom, rcFrame.bottom);
    EXPECT_EQ(rcBar.left, 0);
    EXPECT_EQ(rcBar.right, rcFrame.right);
    EXPECT_EQ(pBar->GetTabCtrl().GetItemCount(), 4 + 1);   // four pages and the trading tab
    EXPECT_EQ(pBar->GetNoticePeriod(), 300);
    EXPECT_EQ(pBar->GetConnectionKind(), 2);
    ASSERT_NE(pBar->FindPane(ID_INDICATOR_CLOCK), nullptr);
    // A new frame's clock shows the local time, also after it is shown and laid out.
    m_pFrame->ShowMainFrame();
    m_pFrame->OnIdleUpdate();
    PumpMessages();
    CString strClock = pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK));
    EXPECT_EQ(strClock.GetLength(), 10) << (LPCTSTR)strClock;
    CRect rcClock;
    pBar->GetItemRect(pBar->CommandToIndex(ID_INDICATOR_CLOCK), &rcClock);
    CRect rcBarClient;
    pBar->GetClientRect(&rcBarClient);
    EXPECT_GT(rcClock.Width(), 40);
    EXPECT_LE(rcClock.right, rcBarClient.right);
    EXPECT_TRUE(pBar->FindPane(ID_INDICATOR_CLOCK)->IsEnabled());

    // A system command ends the notice.
    m_pFrame->ShowWindow(SW_SHOW);
    pBar->ShowNotice("notice");
    EXPECT_TRUE(pBar->IsNoticeShown());
    m_pFrame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(pBar->IsNoticeShown());

    // The frame answers the bar's tooltips.
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = pBar->GetSafeHwnd();
    info.hdr.idFrom = ID_INDICATOR_CONNECTION;
    info.hdr.code = TTN_NEEDTEXTA;
    m_pFrame->SendMessage(WM_NOTIFY, ID_INDICATOR_CONNECTION, (LPARAM)&info);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, pBar->GetPaneTooltip(ID_INDICATOR_CONNECTION));
}

// The menu bar "OVK Menu" of menu 2 is the top bar, toolbars 0-3 under it and the MDI client
// under them.
TEST_F(MainFrameTest, MenuBarAboveTheToolbars)
{
    m_pFrame->MoveWindow(0, 0, 800, 600);
    CXTPCommandBars* pBars = m_pFrame->GetCommandBars();
    ASSERT_NE(pBars, nullptr);
    EXPECT_TRUE(pBars->IsDockingEnabled());
    CXTPMenuBar* pMenuBar = pBars->GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    ASSERT_TRUE(::IsWindow(pMenuBar->GetSafeHwnd()));
    EXPECT_NE(pMenuBar->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_GT(pMenuBar->GetControls()->GetCount(), 0);
    CRect rcMenu, rcClient;
    pMenuBar->GetWindowRect(&rcMenu);
    m_pFrame->ScreenToClient(&rcMenu);
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &rcClient);
    m_pFrame->ScreenToClient(&rcClient);
    EXPECT_EQ(rcMenu.top, 0);
    EXPECT_GT(rcMenu.Height(), 0);
    CXTPToolBar* pGeneral = m_pFrame->GetToolBar(0);
    ASSERT_NE(pGeneral, nullptr);
    CRect rcGeneral;
    pGeneral->GetWindowRect(&rcGeneral);
    m_pFrame->ScreenToClient(&rcGeneral);
    EXPECT_EQ(rcGeneral.top, rcMenu.bottom);
    EXPECT_GT(rcGeneral.Height(), 0);
    // toolbars 1-3 follow in order; the MDI client under the last
    CRect rcPrev = rcGeneral;
    for (int i = 1; i <= 3; ++i)
    {
        ASSERT_NE(m_pFrame->GetToolBar(i), nullptr);
        CRect rcBar;
        m_pFrame->GetToolBar(i)->GetWindowRect(&rcBar);
        m_pFrame->ScreenToClient(&rcBar);
        EXPECT_EQ(rcBar.top, rcPrev.bottom) << i;
        rcPrev = rcBar;
    }
    EXPECT_EQ(rcClient.top, rcPrev.bottom);
}

// Without work windows nothing opens; open requests queue. The match-report state gives the
// frame its report tab and report window 4, which the module entry then opens into.
TEST_F(MainFrameTest, PageServicesQueueRequestsAndMatchReportOpensWindowFour)
{
    EXPECT_FALSE(m_pFrame->OpenChildPage(4, "page://x", TRUE));
    m_pFrame->PostOpenRequest(11, "2330");
    m_pFrame->PostOpenRequest(12, "1101");
    EXPECT_EQ(m_pFrame->GetOpenRequestCount(), 2);

    ASSERT_TRUE(m_pFrame->ShowMainFrame());
    EXPECT_FALSE(m_pFrame->HasChildFrame(WORKWND_REPORT));
    EXPECT_TRUE(m_pFrame->SetMatchReportState(TRUE));
    EXPECT_TRUE(m_pFrame->HasChildFrame(WORKWND_REPORT));
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), TAB_REPORT);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    // A second switch keeps the one tab and window.
    EXPECT_TRUE(m_pFrame->SetMatchReportState(TRUE));
    EXPECT_TRUE(m_pFrame->OpenModuleEntry("page://"));
    EXPECT_STREQ(m_pFrame->GetModuleEntry(), "page://");
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);

    EXPECT_TRUE(m_pFrame->SetMatchReportState(FALSE));
    EXPECT_EQ(m_pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), 0);
}

// Counts the idle command-state updates that reach it.
class CIdleCountWnd : public CWnd
{
public:
    int m_nIdleUpdates = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI)
            ++m_nIdleUpdates;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MainFrameTest, CreationSetsTheBarFontSize)
{
    EXPECT_EQ(GetBarFontSetting().GetSize(), 15);
}

// While a dialog is open the frame's timer runs the idle update of the frame's windows; with
// no dialog open, or with the frame disabled, it does nothing.
TEST_F(MainFrameTest, TimerRunsTheIdleUpdateWhileADialogIsOpen)
{
    CIdleCountWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 0x7002));
    ASSERT_EQ(CDialogGuard::GetOpenCount(), 0);

    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRefresh, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 0);

    CDialogGuard::AddOpen();
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRefresh, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 1);
    m_pFrame->EnableWindow(FALSE);
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRefresh, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 1);
    m_pFrame->EnableWindow(TRUE);

    // The frame's own timer does it without help.
    EXPECT_TRUE(PumpUntil([&] { return child.m_nIdleUpdates >= 2; }, 3000));
    CDialogGuard::RemoveOpen();
    child.DestroyWindow();
}

} // namespace

namespace {

TEST_F(MainFrameTest, PageCellsReachTheFrameThroughThePaneHost)
{
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 77));
    IPaneHost* pHost = GetPaneHostOf(&child);
    ASSERT_EQ(pHost, static_cast<IPaneHost*>(m_pFrame));
    EXPECT_FALSE(pHost->IsSyncShown());
    pHost->SetSyncShown(TRUE);
    EXPECT_TRUE(m_pFrame->IsSyncShown());
    EXPECT_FALSE(pHost->IsFullScreenNoBar());
    m_pFrame->SetScreenMode(2);
    EXPECT_TRUE(pHost->IsFullScreenNoBar());
    pHost->SetSymbolContextText("2330.TW|1,A");
    EXPECT_EQ(m_pFrame->GetSymbolContext().GetText(), "2330.TW|1,A");
    pHost->UpdateControlBars(5, NULL);
    EXPECT_EQ(m_pFrame->GetControlBarMode(), 5);
    pHost->OpenSystemPage("2330.TW", 1, -1);
    EXPECT_EQ(m_pFrame->GetSystemPageRequest(), "1|2330.TW");
    // Message 0x603 without a chart pane in an active page leaves the tool as it was.
    pHost->GetToolMgr()->SetCurrentTool(0);
    m_pFrame->SendMessage(WM_OVK_INSPECTSTATE, TOOL_INSPECTOR, 1);
    EXPECT_EQ(pHost->GetToolMgr()->GetCurrentToolType(), 0);
    child.DestroyWindow();
}

} // namespace
