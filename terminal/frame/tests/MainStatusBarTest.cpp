// The main status bar in a test parent: indicators, page tabs and the switch commands they
// send, the notice schedule, the connection icon, the clock and the order-bar toggles.
#include "MainStatusBar.h"
#include "OrderBarDock.h"

#include "DibCanvas.h"
#include "TestPump.h"

#include <XTPCommandBars.h>
#include <afxpriv.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The parent frame: records the commands the bar sends it.
class CSpyFrame : public CFrameWnd
{
public:
    // Ids in the order they arrive; the tests compare the whole list, so a test that checks in two
    // stages clears it in between.
    std::vector<UINT> m_commands;

protected:
    // Recording comes before the base class handles the command, so an id is noted even when
    // nothing in the frame handles it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control's notification carries its window handle in lParam; only commands without one,
        // such as the tab switches, are recorded.
        if (lParam == 0)
            m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

// Every test starts with a bar of four page tabs in a real, visible frame. The bar's time is
// m_now, so tests move the notice schedule by changing that field instead of waiting.
class StatusBarTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Make(4)); }
    void TearDown() override
    {
        // The bar goes first, while its parent window still exists. The frame has no delete: a
        // CFrameWnd deletes itself when its window is destroyed, so m_pFrame must not be used
        // afterwards.
        m_bar.reset();
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }
    // May be called again within a test to change the number of page tabs: the old bar and frame
    // are then torn down in the same order as in TearDown. Returns false when either window can't
    // be created.
    bool Make(int nPageTabs)
    {
        if (m_pFrame != nullptr)
        {
            m_bar.reset();
            m_pFrame->DestroyWindow();
        }
        m_pFrame = new CSpyFrame;
        if (!m_pFrame->Create(NULL, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 400)))
            return false;
        m_bar.reset(new CMainStatusBar);
        // The lambda reads m_now at each call, so a later change takes effect at once. It is set
        // before Create, so the bar has the test time from its creation on.
        m_bar->SetTimeSource([this]() { return m_now; });
        // 59393 is MFC's AFX_IDW_STATUS_BAR, the id by which a CFrameWnd finds its message bar.
        // With another id the WM_SETMESSAGESTRING texts sent to the frame would not reach this
        // bar.
        if (!m_bar->Create(m_pFrame, nPageTabs, 0x50008200, 59393))
            return false;
        m_bar->SetMinHeight(22);
        PumpMessages();   // the frame's first layout and idle text
        return true;
    }
    // nIndex is the position in the control, not the tab's key. Both mouse messages are sent, not
    // posted, so the resulting command is already in m_commands on return.
    void ClickTab(int nIndex)
    {
        CRect rc = m_bar->GetTabCtrl().GetItem(nIndex)->GetRect();
        CPoint pt = rc.CenterPoint();
        m_bar->GetTabCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_bar->GetTabCtrl().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }
    std::vector<CString> Captions()
    {
        std::vector<CString> v;
        for (int i = 0; i < m_bar->GetTabCtrl().GetItemCount(); ++i)
            v.push_back(m_bar->GetTabCtrl().GetItem(i)->GetCaption());
        return v;
    }
    CSpyFrame* m_pFrame = nullptr;
    std::unique_ptr<CMainStatusBar> m_bar;
    time_t m_now = 1000000;
};

TEST_F(StatusBarTest, IndicatorsInOrderAndTheMinimumHeight)
{
    // The entry 0 is the id of the stretching text pane at index 1; notices, prompts and the idle
    // text are read from that index.
    const UINT expected[] = {5061, 0, 5062, 5063, 5064, 5065, 5066};
    ASSERT_EQ(m_bar->GetPaneCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_bar->GetItemID(i), expected[i]) << i;
    EXPECT_EQ(m_bar->GetBarStyle(), (DWORD)CBRS_BOTTOM);
    EXPECT_EQ(m_bar->GetDlgCtrlID(), 59393);
    EXPECT_EQ(m_bar->GetPaneStyle(0), (UINT)SBPS_NOBORDERS);
    EXPECT_EQ(m_bar->GetPaneStyle(1), (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));
    for (int i = 2; i <= 4; ++i)
    {
        EXPECT_EQ(m_bar->GetPaneStyle(i), (UINT)SBPS_DISABLED);
        EXPECT_EQ(m_bar->GetPane(i)->GetWidth(), 20);
        EXPECT_EQ(m_bar->GetPane(i)->GetIconIndex(), (int)expected[i]);
    }
    EXPECT_EQ(m_bar->GetPane(5)->GetWidth(), 16);
    // The first pane reserves the room the tab control covers, so its width has to follow the
    // tabs.
    EXPECT_EQ(m_bar->GetPane(0)->GetWidth(), m_bar->GetTabCtrl().GetTabsWidth());
    CRect rc;
    m_bar->GetWindowRect(&rc);
    EXPECT_GE(rc.Height(), 22);
    EXPECT_EQ(m_bar->GetMinHeight(), 22);
}

// A tab's command is 6460 plus its key, not its position. Position 2 has key 2 and sends 6462; the
// trading tab at position 4 has key 5 and sends 6465, because key 4 belongs to the report tab even
// while that is absent.
TEST_F(StatusBarTest, PageTabsSendTheFrameTheSwitchCommands)
{
    EXPECT_EQ(Captions(), (std::vector<CString>{" 1 ", " 2 ", " 3 ", " 4 ", "交易"}));
    EXPECT_EQ(m_bar->GetCurrentTabKey(), 0);
    EXPECT_EQ(m_bar->GetFirstTradeTabKey(), 5);
    ClickTab(2);
    ClickTab(4);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{6462, 6465}));
    EXPECT_EQ(m_bar->GetCurrentTabKey(), 5);
    EXPECT_EQ(m_bar->GetTabTypeOfKey(5), TAB_TRADE);

    // the report tab: only with trading, once
    EXPECT_EQ(m_bar->AddReportTab(), 0);
    EXPECT_EQ(m_bar->GetTabTypeOfKey(4), 0);
    m_bar->SetTradingEnabled(TRUE);
    int nWidthBefore = m_bar->GetPane(0)->GetWidth();
    EXPECT_EQ(m_bar->AddReportTab(), 1);
    EXPECT_EQ(m_bar->AddReportTab(), 0);
    EXPECT_EQ(Captions(), (std::vector<CString>{" 1 ", " 2 ", " 3 ", " 4 ", "回報", "交易"}));
    EXPECT_EQ(m_bar->GetTabTypeOfKey(4), TAB_REPORT);
    EXPECT_GT(m_bar->GetPane(0)->GetWidth(), nWidthBefore);
    EXPECT_EQ(m_bar->GetCurrentTabKey(), 0);   // the trading tab was current: back to tab 0
    m_pFrame->m_commands.clear();
    // The report tab now sits at position 4 and has pushed the trading tab to position 5. The
    // trading tab's key and command stay 5 and 6465.
    ClickTab(4);
    ClickTab(5);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{6464, 6465}));
    m_bar->SelectTab(1);   // the frame's own activation: no command
    EXPECT_EQ(m_pFrame->m_commands.size(), 2u);
    EXPECT_EQ(m_bar->GetCurrentTabKey(), 1);

    EXPECT_EQ(m_bar->RemoveReportTab(), 1);
    EXPECT_EQ(m_bar->RemoveReportTab(), 0);
    EXPECT_EQ(Captions().size(), 5u);
}

// With one page there is nothing to switch between: no page tab is made, the control holds just
// the trading tab and stays hidden, and its pane takes no width.
TEST_F(StatusBarTest, OnePageTabMeansNoTabControl)
{
    ASSERT_TRUE(Make(1));
    EXPECT_FALSE(m_bar->GetTabCtrl().IsWindowVisible());
    EXPECT_EQ(m_bar->GetPane(0)->GetWidth(), 0);
    EXPECT_EQ(Captions(), (std::vector<CString>{"交易"}));
    // with the report tab added and removed again, the single tab left goes too
    m_bar->SetTradingEnabled(TRUE);
    EXPECT_EQ(m_bar->AddReportTab(), 1);
    EXPECT_EQ(m_bar->RemoveReportTab(), 1);
    EXPECT_EQ(m_bar->GetTabCtrl().GetItemCount(), 0);
    // -1 means no tab at all; 0 would be the key of the first page tab.
    EXPECT_EQ(m_bar->GetCurrentTabKey(), -1);
    // An empty control still measures 3 pixels, so its width can't tell whether tabs are left.
    EXPECT_EQ(m_bar->GetTabCtrl().GetTabsWidth(), 3);
}

TEST_F(StatusBarTest, ClockWritesTheLocalTime)
{
    // The time is passed in directly and m_now plays no part. The expected text is built with the
    // same local conversion, so the test holds in any time zone; its length is 8 characters plus a
    // space on each side.
    time_t t = 1700000000;
    struct tm local = {};
    localtime_s(&local, &t);
    char expected[32];
    strftime(expected, sizeof(expected), " %H:%M:%S ", &local);
    m_bar->SetClock(t);
    // The pane is looked up by id because its index is not fixed: the order-bar pane, once
    // created, is inserted in front of 5062.
    EXPECT_EQ(m_bar->GetPaneText(m_bar->CommandToIndex(5066)), CString(expected));
    EXPECT_EQ(CString(expected).GetLength(), 10);
}

TEST_F(StatusBarTest, NoticeShownThenHiddenByTheHoldersTimer)
{
    CString strNotice;
    strNotice.LoadString(43770);
    // An empty string here would let the later text comparison pass without any notice having been
    // written.
    ASSERT_FALSE(strNotice.IsEmpty());
    m_bar->SetNoticePeriod(30);
    m_bar->SetNoticeTextId(43770);
    // Setting the period restarts the schedule from the current time: 1000000 + 30 = 1000030.
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 30);

    // At 1000029 the tick is one second early and does nothing; at 1000030 the notice is due, so
    // the comparison includes the due second itself.
    m_now += 29;
    m_bar->SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(m_bar->IsNoticeShown());
    m_now += 1;
    m_bar->SendMessage(WM_TIMER, 1);
    // The shown state is set within the tick, but the text arrives by a posted message, hence the
    // pump before the pane is read.
    ASSERT_TRUE(m_bar->IsNoticeShown());
    PumpMessages();   // message 2023 puts the text into pane 0
    EXPECT_EQ(m_bar->GetPaneText(1), strNotice);
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 30);

    // a check while it shows: the short delay, period / 5 but at least 10 seconds
    m_now += 30;
    m_bar->SendMessage(WM_TIMER, 1);
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 10);
    EXPECT_TRUE(m_bar->IsNoticeShown());

    // the holder's ten-second timer ends it: the idle text, the full period
    CWnd* pHolder = m_bar->GetDescendantWindow(0);
    ASSERT_NE(pHolder, nullptr);
    pHolder->SendMessage(WM_TIMER, 1);
    PumpMessages();
    EXPECT_FALSE(m_bar->IsNoticeShown());
    EXPECT_EQ(m_bar->GetPaneText(1), m_bar->GetIdleText());
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 30);
}

TEST_F(StatusBarTest, TheIdleTextIsRefusedWhileTheNoticeShowsAMenuPromptReplacesIt)
{
    // No period is set in this test, so the bar's initial 600 seconds apply to the delay checked
    // below.
    ASSERT_EQ(m_bar->ShowNotice("公告文字"), 1);
    PumpMessages();
    EXPECT_EQ(m_bar->GetPaneText(1), CString("公告文字"));
    m_pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);   // the frame's idle text
    EXPECT_EQ(m_bar->SendMessage(WM_SETTEXT, 0, (LPARAM) ""), -1);
    EXPECT_TRUE(m_bar->IsNoticeShown());
    EXPECT_EQ(m_bar->GetPaneText(1), CString("公告文字"));

    m_pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM) "開啟新頁");   // a menu prompt
    EXPECT_FALSE(m_bar->IsNoticeShown());
    EXPECT_EQ(m_bar->GetPaneText(1), CString("開啟新頁"));
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 120);   // the short delay of period 600

    // a system command of the frame interrupts it the same way
    m_bar->SetNoticePeriod(300);
    m_bar->ShowNotice("公告文字");
    m_bar->InterruptNotice();
    EXPECT_FALSE(m_bar->IsNoticeShown());
    // 300 / 5 = 60, well above the ten-second minimum.
    EXPECT_EQ(m_bar->GetNextNoticeTime(), m_now + 60);

    // a hidden bar shows nothing
    m_bar->ShowWindow(SW_HIDE);
    EXPECT_EQ(m_bar->ShowNotice("公告文字"), 0);
}

// Draws into a bitmap of its own, so the result doesn't depend on whether the pane is visible or
// covered on screen.
COLORREF PaneCentre(CAnimIconPane& pane)
{
    CDibCanvas canvas(16, 16);
    pane.Draw(canvas.DC()->GetSafeHdc(), CRect(0, 0, 16, 16));
    return canvas.Pixel(8, 8);
}

TEST_F(StatusBarTest, ConnectionIconKindsInThePanesPixels)
{
    CAnimIconPane& pane = m_bar->GetConnectionPane();
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    m_bar->SetConnectionIcon(1);
    EXPECT_EQ(pane.GetShownIcon(), 157u);
    EXPECT_EQ(PaneCentre(pane), RGB(0, 180, 0));
    m_bar->SetConnectionIcon(2);
    EXPECT_EQ(pane.GetShownIcon(), 158u);
    EXPECT_EQ(PaneCentre(pane), RGB(210, 0, 0));
    m_bar->SetConnectionIcon(0);
    EXPECT_EQ(pane.GetShownIcon(), 0u);
    EXPECT_EQ(PaneCentre(pane), face);

    // kind 3: four frames in turn on the pane's 200 ms timer, the dot moving round
    m_bar->SetConnectionIcon(3);
    EXPECT_TRUE(pane.IsAnimating());
    const UINT icons[] = {159, 160, 161, 162, 159};
    const CPoint dots[] = {CPoint(4, 4), CPoint(11, 4), CPoint(11, 11), CPoint(4, 11), CPoint(4, 4)};
    // Each pass checks first and ticks afterwards, so pass 0 sees the frame as started and pass 4
    // sees the wrap back to 159. Nothing is pumped here, so the real timer can't add a tick.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(pane.GetShownIcon(), icons[i]) << i;
        CDibCanvas canvas(16, 16);
        pane.Draw(canvas.DC()->GetSafeHdc(), CRect(0, 0, 16, 16));
        EXPECT_EQ(canvas.Pixel(dots[i].x, dots[i].y), RGB(230, 180, 0)) << i;
        EXPECT_EQ(canvas.Pixel(8, 8), face);
        pane.SendMessage(WM_TIMER, 1);
    }
    m_bar->SetConnectionIcon(1);   // stops on 157
    EXPECT_FALSE(pane.IsAnimating());
    EXPECT_EQ(pane.GetShownIcon(), 157u);
    pane.SendMessage(WM_TIMER, 1);
    // Five ticks in the loop left the index at 1 (5 modulo 4). Stopping doesn't reset it, so this
    // tick makes it 2 while the shown icon stays 157.
    EXPECT_EQ(pane.GetFrameIndex(), 2);   // a stray tick moves only the index
}

TEST_F(StatusBarTest, TooltipTextsAreCutToTheBufferNeverInsideACharacter)
{
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = m_bar->m_hWnd;
    info.hdr.idFrom = 5065;
    info.hdr.code = TTN_NEEDTEXTA;
    // The text for 5065 depends on the connection kind, so the kind is set before asking.
    m_bar->SetConnectionIcon(2);
    ASSERT_TRUE(m_bar->FillToolTipText(&info.hdr));
    EXPECT_STREQ(info.lpszText, "連線狀態：已登出");
    info.hdr.idFrom = 5061;
    ASSERT_TRUE(m_bar->FillToolTipText(&info.hdr));
    EXPECT_STREQ(info.szText, "切換工作視窗");
    // An id that is no pane, or a null header, is answered with FALSE so that the caller can look
    // elsewhere.
    info.hdr.idFrom = 4242;
    EXPECT_FALSE(m_bar->FillToolTipText(&info.hdr));
    EXPECT_FALSE(m_bar->FillToolTipText(nullptr));
    EXPECT_EQ(m_bar->GetPaneTooltip(5062), CString("非同步模式"));
}

// The order-bar pane with one or two order bars and the quick-query pane.
class OrderBarPaneTest : public StatusBarTest
{
protected:
    // The panes are added before CreateOrderBarPane, which is given just the manager; whether a
    // chooser appears depends on the order bars in it. Order bar i has id 6600 + i and letter 'A'
    // + i, so 6601 is "下單列(B)".
    void Install(int nOrderBars)
    {
        ASSERT_TRUE(m_manager.InstallDockingPanes(m_pFrame));
        for (int i = 0; i < nOrderBars; ++i)
        {
            CString strTitle;
            strTitle.Format("下單列(%c)", 'A' + i);
            ASSERT_NE(m_manager.AddPane(6600 + i, 1, strTitle, CRect(0, 0, 900, 96), xtpPaneDockBottom), nullptr);
        }
        ASSERT_NE(m_manager.AddPane(6703, 2, "快速查詢", CRect(0, 0, 320, 300), xtpPaneDockRight), nullptr);
        ASSERT_TRUE(m_bar->CreateOrderBarPane(&m_manager));
    }
    CString Text(CWnd& w)
    {
        CString s;
        w.GetWindowText(s);
        return s;
    }
    // A fixture member is destroyed after TearDown, so the manager outlives both the bar and the
    // frame it is installed on.
    COrderBarDockManager m_manager;
};

TEST_F(OrderBarPaneTest, OneOrderBarHasNoChooser)
{
    Install(1);
    COrderBarPane& pane = m_bar->GetOrderBarPane();
    EXPECT_EQ(m_bar->GetItemID(2), 5068u);   // in front of 5062
    EXPECT_FALSE(pane.HasChooser());
    EXPECT_EQ(Text(pane.m_orderBar), CString("顯示 下單列(A)"));
    EXPECT_EQ(Text(pane.m_quickQuery), CString("顯示 快速查詢"));
    EXPECT_TRUE(pane.m_orderBar.IsWindowEnabled());
    CRect rcPane, rcToggle;
    pane.GetClientRect(&rcPane);
    pane.m_orderBar.GetWindowRect(&rcToggle);
    // Without a chooser the toggle fills what the quick-query button leaves, less one pixel.
    EXPECT_EQ(rcToggle.Width(), rcPane.Width() - pane.m_nQuickWidth - 1);

    // the toggle shows the pane, the refresh turns the caption to the hide form
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(5069, BN_CLICKED), (LPARAM)pane.m_orderBar.m_hWnd);
    EXPECT_TRUE(m_manager.FindPaneById(6600)->IsShown());
    EXPECT_EQ(m_manager.GetActivePane(), m_manager.FindPane(6600));
    // The caption names what the next click will do, and it changes at the refresh, not at the
    // toggle itself.
    m_bar->RefreshOrderBarLabels();
    EXPECT_EQ(Text(pane.m_orderBar), CString("隱藏 下單列(A)"));
    m_bar->ToggleOrderBar();
    EXPECT_FALSE(m_manager.FindPaneById(6600)->IsShown());
    m_bar->RefreshOrderBarLabels();
    EXPECT_EQ(Text(pane.m_orderBar), CString("顯示 下單列(A)"));

    // the frame's menu items follow
    struct CRecUI : CCmdUI
    {
        // -1 is neither TRUE nor FALSE, so a call that was never made can't pass for a result.
        BOOL enabled = -1, checked = -1;
        void Enable(BOOL b) override { enabled = b; }
        void SetCheck(int n) override { checked = n; }
    } rec;
    rec.m_nID = 5074;
    m_bar->ToggleQuickQuery();
    // No refresh is needed first: the check mark is already right straight after the toggle.
    m_bar->UpdateOrderBarCommand(&rec);
    EXPECT_EQ(rec.enabled, TRUE);
    EXPECT_EQ(rec.checked, TRUE);
}

TEST_F(OrderBarPaneTest, TwoOrderBarsHaveAChooserThatMakesTheOtherCurrent)
{
    Install(2);
    COrderBarPane& pane = m_bar->GetOrderBarPane();
    ASSERT_TRUE(pane.HasChooser());
    // The first order bar, 6600, is the current one until another is chosen.
    m_bar->ToggleOrderBar();
    EXPECT_TRUE(m_manager.FindPaneById(6600)->IsShown());
    m_bar->ChooseOrderBar(6601);   // the current one is hidden, the chosen one shown
    EXPECT_EQ(pane.m_nCurrent, 6601);
    EXPECT_FALSE(m_manager.FindPaneById(6600)->IsShown());
    EXPECT_TRUE(m_manager.FindPaneById(6601)->IsShown());
    EXPECT_EQ(m_manager.GetActivePaneId(), 6601);
    m_bar->RefreshOrderBarLabels();
    EXPECT_EQ(Text(pane.m_orderBar), CString("隱藏 下單列(B)"));
    m_bar->ChooseOrderBar(6601);   // choosing the current open one hides it
    EXPECT_FALSE(m_manager.FindPaneById(6601)->IsShown());
}

TEST_F(OrderBarPaneTest, TheCountdownKeepsAnAutoHidePaneOut)
{
    Install(1);
    COrderBarDockPane* pPane = m_manager.FindPaneById(6703);
    m_manager.ShowPane(pPane, FALSE);
    m_manager.HidePane(pPane);   // into its auto-hide panel
    ASSERT_TRUE(pPane->IsAutoHide());
    // A pane resting in its auto-hide panel counts as not shown; being slid out is a separate
    // state.
    EXPECT_FALSE(pPane->IsShown());
    m_bar->ToggleQuickQuery();   // slides it out and turns the kit's auto-close off
    EXPECT_TRUE(pPane->IsSlidOut());
    // This switch is a static member of the toolkit's class, shared by all auto-hide panels in the
    // process, so it has to be turned on again.
    EXPECT_FALSE(CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow);
    // each refresh counts both captions; the switch comes back when the count would go below 0
    m_bar->RefreshOrderBarLabels();
    EXPECT_FALSE(CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow);
    EXPECT_EQ(Text(m_bar->GetOrderBarPane().m_quickQuery), CString("隱藏 快速查詢"));
    // The first refresh used two counts and left the switch off; this one brings the total to four
    // and takes the count below 0.
    m_bar->RefreshOrderBarLabels();
    EXPECT_TRUE(CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow);

    // floating: the toggle shows and hides the floating frame only
    m_manager.FloatPane(pPane, CRect(100, 100, 400, 300));
    m_bar->ToggleQuickQuery();
    EXPECT_FALSE(pPane->IsShown());
    m_bar->ToggleQuickQuery();
    EXPECT_TRUE(pPane->IsShown());
    m_bar->DestroyOrderBarPane();
    EXPECT_EQ(m_bar->GetOrderBarPane().m_orderBar.GetSafeHwnd(), (HWND)NULL);
}

} // namespace
