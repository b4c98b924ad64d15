// A main frame as the frame manager makes it: loaded from resource 2, shown with its work
// windows on a free monitor, titled by its active tab, closed one frame at a time, its
// commands held until the start-up state is ready, its bars, HTML control and connection icon.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxpriv.h>

#include <algorithm>
#include <vector>

#include <ovCommon.h>

#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ConnState.h"
#include "DialogGuard.h"
#include "FontSetting.h"
#include "FrameDocTemplate.h"
#include "FrameOwner.h"
#include "LastPagesDlg.h"
#include "MainFrame.h"
#include "MonitorLayout.h"
#include "OvtView.h"
#include "ViewBase.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ovView.h"
#include "resource.h"
#include <XTPCommandBars.h>

namespace {

// The frame manager as the frames see it.
class CFakeFrameOwner : public IFrameOwner
{
public:
    BOOL RemoveFrame(CMainFrame* pFrame) override
    {
        m_removed.push_back(pFrame);
        return TRUE;
    }
    CString GetLoginStateText() const override { return "已連線"; }
    BOOL IsClosing() const override { return m_bClosing; }
    void CancelClosing() override { m_bClosing = FALSE; }
    void OnConnected(BOOL bFlag) override { m_connected.push_back(bFlag); }

    std::vector<CMainFrame*> m_removed;
    std::vector<BOOL> m_connected;
    BOOL m_bClosing = FALSE;
};

class CFixedConnSide : public IConnSide
{
public:
    BOOL Connect(BOOL, int) override { return TRUE; }
    int GetConnState() override { return m_nState; }
    void SetConnState(int nState) override { m_nState = nState; }
    int m_nState = 0;
};

// Records what the frame's command routing makes of an item.
class CRecordingCmdUI : public CCmdUI
{
public:
    explicit CRecordingCmdUI(UINT nID)
    {
        m_nID = nID;
        m_nIndex = 0;
        m_nIndexMax = 1;
    }
    void Enable(BOOL bOn = TRUE) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = TRUE;
    int m_nCheck = -1;
};

BOOL CALLBACK CollectMainFrames(HWND hWnd, LPARAM lParam)
{
    char szClass[64] = "";
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);   // other test programs may share the desktop
    if (pid == ::GetCurrentProcessId() && lstrcmpiA(szClass, MAINFRAME_CLASSNAME) == 0)
        reinterpret_cast<std::vector<LONG>*>(lParam)->push_back(::GetWindowLongA(hWnd, 0));
    return TRUE;
}

class MainFrameShowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
        // One monitor of 1024 x 768 with a task bar.
        CMonitorLayout& layout = GetMonitorLayout();
        layout.ClearMonitors();
        layout.ClearFrames();
        layout.AddMonitor(CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 738));
    }
    void TearDown() override
    {
        for (HWND hWnd : m_frames)
            if (::IsWindow(hWnd))
                CWnd::FromHandle(hWnd)->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetConnLinks(CConnLinks());
        SetAppContext(m_pOldContext);
        GetMonitorLayout().ClearFrames();
        GetMonitorLayout().Enumerate();
    }
    // A frame made as the frame manager makes it.
    CMainFrame* MakeFrame(int nNumber)
    {
        CMainFrame* pFrame = new CMainFrame(nNumber, &m_owner);   // deleted with its window
        if (!pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL))
            return NULL;
        m_frames.push_back(pFrame->GetSafeHwnd());
        return pFrame;
    }
    // The same, shown with its work windows; null when that fails.
    CMainFrame* MakeShownFrame(int nNumber)
    {
        CMainFrame* pFrame = MakeFrame(nNumber);
        return pFrame != NULL && pFrame->ShowMainFrame() ? pFrame : NULL;
    }
    static CString Title(CWnd* pWnd)
    {
        CString str;
        pWnd->GetWindowText(str);
        return str;
    }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    CFakeFrameOwner m_owner;
    std::vector<HWND> m_frames;
};

}

// One monitor, two frames: both are found by their class with their numbers in the extra bytes,
// each holds page windows 0-3 and the trading window 5.
TEST_F(MainFrameShowTest, TwoFramesOnOneMonitorHoldTheirWorkWindows)
{
    CMainFrame* pFirst = MakeShownFrame(1);
    CMainFrame* pSecond = MakeShownFrame(2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);

    std::vector<LONG> numbers;
    ::EnumWindows(CollectMainFrames, (LPARAM)&numbers);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<LONG>{1, 2}));
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(pSecond->GetSafeHwnd()), 2);
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(pFirst->m_hWndMDIClient), 0);
    EXPECT_EQ(CMonitorLayout::GetFrameNumber(pFirst->GetStatusBar()->GetSafeHwnd()), 0);
    // The layout's frame records hold both, on the one monitor.
    CMonitorLayout& layout = GetMonitorLayout();
    layout.EnumFrames();
    int nOwn = 0;
    for (int i = 0; i < layout.GetFrameCount(); i++)
    {
        const CMonitorLayout::FrameRecord* pRecord = layout.GetFrameRecord(i);
        if (pRecord->hWnd == pFirst->GetSafeHwnd() || pRecord->hWnd == pSecond->GetSafeHwnd())
        {
            nOwn++;
            EXPECT_EQ(pRecord->nMonitor, 0);
        }
    }
    EXPECT_EQ(nOwn, 2);

    for (CMainFrame* pFrame : {pFirst, pSecond})
    {
        EXPECT_TRUE(pFrame->IsWindowVisible());
        EXPECT_TRUE(pFrame->IsZoomed());
        EXPECT_EQ(pFrame->GetChildFrameCount(), 5);
        for (int nID : {0, 1, 2, 3, 5})
        {
            CChildFrame* pChild = pFrame->FindChildFrame(nID);
            ASSERT_NE(pChild, nullptr) << nID;
            EXPECT_EQ(::GetParent(pChild->GetSafeHwnd()), pFrame->m_hWndMDIClient) << nID;
        }
        EXPECT_EQ(pFrame->FindChildFrame(4), nullptr);   // no trading: no report window
        EXPECT_EQ(pFrame->GetActiveChildID(), 0);
        // The page windows hold pages, the trading window the trade view host.
        EXPECT_NE(dynamic_cast<CovView*>(pFrame->FindChildFrame(0)->GetActiveView()), nullptr);
        EXPECT_NE(pFrame->GetTradeViewHost(), nullptr);
        EXPECT_EQ(pFrame->GetTradeTemplate()->GetOwnerFrame(), pFrame);
    }
}

// The title: "%s [%s]" with one work window or none, then by the active tab's type.
TEST_F(MainFrameShowTest, TheTitleFollowsTheActiveTabType)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    pFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_STREQ(Title(pFrame), "泰洛環宇通 [已連線]");
    ASSERT_TRUE(pFrame->OpenDefaultInWorkWindow(0));
    pFrame->OnIdleUpdate();   // the title as the idle pass leaves it
    EXPECT_STREQ(Title(pFrame), "泰洛環宇通 [已連線]");

    pFrame->GetStatusBar()->SetTradingEnabled(TRUE);
    pFrame->GetStatusBar()->AddReportTab();
    ASSERT_TRUE(pFrame->ShowMainFrame());
    ASSERT_NE(pFrame->FindChildFrame(4), nullptr);
    struct
    {
        int nID;
        const char* pszHostTitle;
        const char* pszTitle;
    } cases[] = {
        {0, "", "泰洛環宇通 [已連線][1]"},
        {2, "", "泰洛環宇通 [已連線][3]"},
        {3, "", "泰洛環宇通 [已連線][4]"},
        {4, "", "泰洛環宇通 [已連線][回報]"},
        {5, "下單", "泰洛環宇通 [已連線][下單]"},
        {1, "", "泰洛環宇通 [已連線][2]"},
    };
    // The trading window is titled by its host's current tab.
    ASSERT_NE(nullptr, pFrame->GetTradeViewHost()->CreateView(RUNTIME_CLASS(CViewBase), "下單", -1, 0, 0, FALSE));
    for (const auto& c : cases)
    {
        ASSERT_TRUE(pFrame->ActivateChildFrame(c.nID, TRUE, TRUE)) << c.nID;
        EXPECT_EQ(pFrame->GetActiveChildID(), c.nID);
        EXPECT_STREQ(Title(pFrame), c.pszTitle) << c.nID;
    }
}

// The trading tab's title without a trade view host is "交易".
TEST_F(MainFrameShowTest, TheTradingTabWithoutAHostIsTitledTrading)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->OpenDefaultInWorkWindow(0));
    // A page window under the trading tab's key: no trade view host in it.
    ASSERT_NE(pFrame->GetPageTemplate()->OpenPage("module://0", 5, 0), nullptr);
    EXPECT_EQ(pFrame->GetTradeViewHost(), nullptr);
    ASSERT_TRUE(pFrame->ActivateChildFrame(5, FALSE, FALSE));
    EXPECT_STREQ(Title(pFrame), "泰洛環宇通 [已連線][交易]");
}

// A page window that cannot be opened leaves the frame hidden.
TEST_F(MainFrameShowTest, AFrameWithoutItsPageWindowsStaysHidden)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    CFrameDocTemplate* pTemplate = pFrame->GetPageTemplate();
    pTemplate->SetOwnerFrame(NULL);   // the template can make no window now
    EXPECT_FALSE(pFrame->ShowMainFrame());
    EXPECT_FALSE(pFrame->IsWindowVisible());
    EXPECT_EQ(pFrame->GetChildFrameCount(), 0);
    pTemplate->SetOwnerFrame(pFrame);
}

// 57665 closes only the frame that received it; the manager hears of that frame alone.
TEST_F(MainFrameShowTest, ExitClosesOnlyItsFrame)
{
    CMainFrame* pFirst = MakeShownFrame(1);
    CMainFrame* pSecond = MakeShownFrame(2);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    HWND hFirst = pFirst->GetSafeHwnd();
    HWND hSecond = pSecond->GetSafeHwnd();
    pSecond->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSecond); }, 3000));
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_TRUE(::IsWindowVisible(hFirst));
    ASSERT_EQ(m_owner.m_removed.size(), 1u);
    EXPECT_EQ(m_owner.m_removed[0], pSecond);
    // The question was asked once, with Yes and No.
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, "確定離開?");
    EXPECT_EQ(rec.nType & MB_TYPEMASK, (UINT)MB_YESNO);
}

// Answering No to "確定離開?" keeps the frame and its windows, and stops a close of all frames.
TEST_F(MainFrameShowTest, NoToTheQuestionKeepsTheFrame)
{
    CMainFrame* pFrame = MakeShownFrame(1);
    ASSERT_NE(pFrame, nullptr);
    HWND hFrame = pFrame->GetSafeHwnd();
    ovSetMessageAnswer(IDNO);
    m_owner.m_bClosing = TRUE;
    pFrame->SendMessage(WM_CLOSE);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hFrame));
    EXPECT_TRUE(::IsWindowVisible(hFrame));
    EXPECT_EQ(pFrame->GetChildFrameCount(), 5);
    EXPECT_FALSE(m_owner.m_bClosing);
    EXPECT_TRUE(m_owner.m_removed.empty());
    EXPECT_EQ(ovGetMessageCount(), 1);
    // Yes closes it.
    ovSetMessageAnswer(IDYES);
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(m_owner.m_removed.size(), 1u);
}

// Until the start-up state is ready every command item is disabled and commands do nothing;
// then 6211 shows and hides toolbar 0 and its item is checked while the bar shows.
TEST_F(MainFrameShowTest, CommandsWaitForTheStartUpState)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    CXTPToolBar* pGeneral = pFrame->GetToolBar(0);
    ASSERT_NE(pGeneral, nullptr);
    EXPECT_STREQ(pGeneral->GetTitle(), "一般");
    ASSERT_NE(pFrame->GetToolBar(1), nullptr);
    EXPECT_STREQ(pFrame->GetToolBar(1)->GetTitle(), "分析工具");
    EXPECT_EQ(pFrame->GetToolBar(4), nullptr);   // no custom bar defined
    ASSERT_TRUE(pGeneral->IsVisible());
    // Icon buttons with their captions kept for the text options.
    CXTPControl* pNew = pGeneral->GetControls()->FindControl(6001);
    ASSERT_NE(pNew, nullptr);
    EXPECT_STREQ(pNew->GetCaption(), "開新頁");
    EXPECT_GE(pNew->GetRect().Width(), 16);

    m_context.m_bReady = FALSE;
    for (UINT nID : {6211u, 6212u, (UINT)ID_SYMBOL_ENTRY, 6461u, (UINT)ID_APP_EXIT})
    {
        CRecordingCmdUI ui(nID);
        EXPECT_TRUE(pFrame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL)) << nID;
        EXPECT_FALSE(ui.m_bEnabled) << nID;
    }
    pFrame->SendMessage(WM_COMMAND, 6211, 0);
    EXPECT_TRUE(pGeneral->IsVisible());
    pFrame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);   // refused too
    PumpMessages();
    EXPECT_TRUE(::IsWindow(pFrame->GetSafeHwnd()));
    EXPECT_EQ(ovGetMessageCount(), 0);

    m_context.m_bReady = TRUE;
    CRecordingCmdUI ui(6211);
    EXPECT_TRUE(pFrame->OnCmdMsg(6211, CN_UPDATE_COMMAND_UI, &ui, NULL));
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(ui.m_nCheck, 1);
    CRecordingCmdUI missing(6215);   // custom toolbar 1 is not there
    pFrame->OnCmdMsg(6215, CN_UPDATE_COMMAND_UI, &missing, NULL);
    EXPECT_FALSE(missing.m_bEnabled);

    pFrame->SendMessage(WM_COMMAND, 6211, 0);
    EXPECT_FALSE(pGeneral->IsVisible());
    CRecordingCmdUI hidden(6211);
    pFrame->OnCmdMsg(6211, CN_UPDATE_COMMAND_UI, &hidden, NULL);
    EXPECT_EQ(hidden.m_nCheck, 0);
    pFrame->SendMessage(WM_COMMAND, 6211, 0);
    EXPECT_TRUE(pGeneral->IsVisible());
}

// The four dialog bars and the HTML control are made hidden.
TEST_F(MainFrameShowTest, DialogBarsAndTheHtmlControlAreHidden)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    struct
    {
        UINT nBarID;
        UINT nTemplate;
        const char* pszTitle;
    } bars[] = {{59425, 9504, "查價"}, {59429, 9506, "新聞"}, {59430, 9506, "公告"}, {59431, 9506, "公告"}};
    for (const auto& b : bars)
    {
        CFrameDialogBar* pBar = pFrame->GetDialogBar(b.nBarID);
        ASSERT_NE(pBar, nullptr) << b.nBarID;
        EXPECT_EQ(pBar->GetDockingFrame(), pFrame);
        // The price-inspect and notice bars float in frames of their own, the others are the
        // frame's children.
        if (b.nBarID == 59425 || b.nBarID == 59430)
            EXPECT_TRUE(pBar->IsFloating());
        else
            EXPECT_EQ(pBar->GetParent(), pFrame);
        EXPECT_EQ(pBar->GetStyle() & WS_VISIBLE, 0u) << b.nBarID;
        EXPECT_EQ(pBar->GetTemplateID(), b.nTemplate);
        EXPECT_STREQ(Title(pBar), b.pszTitle);
        EXPECT_EQ(pBar->GetFontSetting(), &GetBarFontSetting());
    }
    EXPECT_EQ(pFrame->GetDialogBar(59426), nullptr);
    // Shown and hidden through the frame.
    CFrameDialogBar* pNews = pFrame->GetDialogBar(59429);
    EXPECT_EQ(pFrame->ShowDialogBar(pNews, TRUE), pNews);
    EXPECT_NE(pNews->GetStyle() & WS_VISIBLE, 0u);
    pFrame->ShowDialogBar(pNews, FALSE);
    EXPECT_EQ(pNews->GetStyle() & WS_VISIBLE, 0u);
    // A headline shown in the news bar shows the bar too.
    CNewsReadBar* pRead = dynamic_cast<CNewsReadBar*>(pNews);
    ASSERT_NE(pRead, nullptr);
    EXPECT_EQ(pRead->GetShownNews(), nullptr);
    BYTE record[CNewsReadBar::kHeadlineRecord];
    memset(record, 7, sizeof(record));
    EXPECT_FALSE(pRead->ShowNews(NULL));
    EXPECT_TRUE(pRead->ShowNews(record));
    EXPECT_NE(pNews->GetStyle() & WS_VISIBLE, 0u);
    ASSERT_NE(pRead->GetShownNews(), nullptr);
    EXPECT_EQ(memcmp(pRead->GetShownNews(), record, sizeof(record)), 0);
    pFrame->ShowDialogBar(pNews, FALSE);

    COVHtmlCtrl& html = pFrame->GetHtmlCtrl();
    ASSERT_NE(html.GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(html.GetDlgCtrlID(), 9563);
    EXPECT_EQ(html.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_STREQ(html.GetLocationURL(), "about:blank");
}

// Showing the frame offers the pages of the last exit at once: dialog 212 over the disabled
// frame, centred on it as it is shown; the command posted at creation offers nothing more.
TEST_F(MainFrameShowTest, ShowingTheFrameOffersTheLastPages)
{
    CTestAppRegistry registry;   // the frames' settings under a key of this test
    const int nNumber = 9;
    const char* keys[] = {"LastUrl1", "LastUrlTitle1", "LastUrl3", "LastUrlTitle3"};
    const char* values[] = {"page://C:\\nowhere\\a.ovp", "甲", "page://C:\\nowhere\\b.ovp", "乙"};
    {
        CAppRegConfig store;
        ASSERT_TRUE(store.Open(nNumber));
        for (int i = 0; i < 4; i++)
            store.SaveString("Setting", keys[i], values[i]);
    }
    const LONG nOpen = CDialogGuard::GetOpenCount();
    CMainFrame* pFrame = MakeShownFrame(nNumber);
    ASSERT_NE(pFrame, nullptr);
    CLastPagesDlg* pDlg = pFrame->GetLastPagesDlg();
    ASSERT_NE(pDlg, nullptr);
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_FALSE(pFrame->IsWindowEnabled());
    EXPECT_EQ(CDialogGuard::GetOpenCount(), nOpen + 1);
    ASSERT_EQ(pDlg->GetList().GetCount(), 2);
    CString strText;
    pDlg->GetList().GetText(0, strText);
    EXPECT_STREQ(strText, "甲");
    pDlg->GetList().GetText(1, strText);
    EXPECT_STREQ(strText, "乙");
    CRect rcFrame, rcDlg;
    pFrame->GetWindowRect(&rcFrame);
    pDlg->GetWindowRect(&rcDlg);
    EXPECT_TRUE(pFrame->IsZoomed());
    EXPECT_NEAR(rcDlg.CenterPoint().x, rcFrame.CenterPoint().x, 8) << rcFrame.left << "," << rcFrame.right;
    EXPECT_NEAR(rcDlg.CenterPoint().y, rcFrame.CenterPoint().y, 8) << rcFrame.top << "," << rcFrame.bottom;

    PumpMessages();
    EXPECT_EQ(pFrame->GetLastPagesDlg(), pDlg);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    PumpMessages();
    EXPECT_EQ(pFrame->GetLastPagesDlg(), nullptr);
    EXPECT_TRUE(pFrame->IsWindowEnabled());
    EXPECT_EQ(CDialogGuard::GetOpenCount(), nOpen);
}

// Timer 2 refreshes the frame's commands only while a guarded dialog is open; timer 4 offers
// the last pages again (command 6013 in the frame's queue).
TEST_F(MainFrameShowTest, TimersRefreshAndRetry)
{
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    CXTPToolBar* pGeneral = pFrame->GetToolBar(0);
    ASSERT_NE(pGeneral, nullptr);
    CXTPControl* pButton = pGeneral->GetControls()->FindControl(6001);
    ASSERT_NE(pButton, nullptr);
    ASSERT_TRUE(pButton->GetEnabled());
    m_context.m_bReady = FALSE;   // every item turns disabled at its next update
    ASSERT_EQ(CDialogGuard::GetOpenCount(), 0);
    pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRefresh, 0);
    EXPECT_TRUE(pButton->GetEnabled());   // idle: no guarded dialog
    CDialogGuard::AddOpen();
    pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRefresh, 0);
    CDialogGuard::RemoveOpen();
    EXPECT_FALSE(pButton->GetEnabled());
    m_context.m_bReady = TRUE;

    MSG msg;
    while (::PeekMessageA(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
    {
    }
    pFrame->SendMessage(WM_TIMER, CMainFrame::TimerRetry, 0);
    ASSERT_TRUE(::PeekMessageA(&msg, pFrame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), ID_OFFER_LAST_PAGES);
}

// The connection icon follows the login service's connection state.
TEST_F(MainFrameShowTest, TheConnectionIconFollowsTheConnectionState)
{
    CFixedConnSide login;
    CConnLinks links;
    links.pLoginMgr = &login;
    SetConnLinks(links);
    CMainFrame* pFrame = MakeFrame(1);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetStatusBar()->GetConnectionKind(), 2);
    struct
    {
        int nState;
        int nKind;
        size_t nConnected;   // clock steps the manager ran so far
    } cases[] = {{1, 3, 0}, {2, 1, 1}, {3, 1, 1}, {0, 2, 1}, {3, 1, 2}, {7, 0, 2}};
    for (const auto& c : cases)
    {
        login.m_nState = c.nState;
        pFrame->UpdateConnectionState();
        EXPECT_EQ(pFrame->GetStatusBar()->GetConnectionKind(), c.nKind) << c.nState;
        EXPECT_EQ(m_owner.m_connected.size(), c.nConnected) << c.nState;
    }
}
