// The main frame's routing through its messages: the login-service notification 0x46E, the
// market-data notification KN_NOTIFY_MESSAGE, the trading notice 0x5B1, the auto-play tick 0x60A, Esc, the
// status bar's tooltips, the frame's commands and the menu bar of menu 2.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxpriv.h>
#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <ovTrade.h>
#include <XTPCommandBars.h>

#include "AppFolders.h"
#include "ChildFrame.h"
#include "ChildViewWnd.h"
#include "DialogGuard.h"
#include "FrameOwner.h"
#include "MainFrame.h"
#include "MainFrameRouting.h"
#include "PageCells.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "ToolMgr.h"
#include "ovDoc.h"
#include "ovView.h"
#include "resource.h"

namespace {

// A frame whose login service, trading login and login state are the test's.
class CRoutingFrame : public CMainFrame
{
public:
    explicit CRoutingFrame(IFrameOwner* pOwner = NULL) : CMainFrame(1, pOwner) {}
    BOOL m_bConnKnown = FALSE;
    int m_nConnState = 0;
    BOOL m_bLoggedIn = FALSE;
    std::vector<long> m_calls;
    std::map<std::string, std::string> m_reply;
    std::vector<std::pair<std::string, int>> m_opens;   // address and work window

    CovDoc* OpenInChild(LPCTSTR pszAddress, int nChildID, int nFlags) override
    {
        m_opens.push_back({pszAddress != NULL ? pszAddress : "", nChildID});
        return CMainFrame::OpenInChild(pszAddress, nChildID, nFlags);
    }

protected:
    BOOL QueryLoginConnState(int& nState) override
    {
        nState = m_nConnState;
        return m_bConnKnown;
    }
    void CallLoginService(long nMsgType) override { m_calls.push_back(nMsgType); }
    BOOL GetTradeLoginValue(LPCTSTR pszKey, CString& strValue) override
    {
        auto it = m_reply.find(pszKey);
        if (it == m_reply.end())
            return FALSE;
        strValue = it->second.c_str();
        return TRUE;
    }
    BOOL IsLoggedIn() override { return m_bLoggedIn; }
};

// The frame manager's window: counts the commands that reach it and answers their updates.
class CMgrWnd : public CWnd, public IFrameOwner
{
public:
    std::vector<UINT> m_commands;
    BOOL RemoveFrame(CMainFrame*) override { return TRUE; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        // Every command is enabled but 1919; 1941 is checked.
        if (nCode == CN_UPDATE_COMMAND_UI)
        {
            ((CCmdUI*)pExtra)->Enable(nID != 1919);
            ((CCmdUI*)pExtra)->SetCheck(nID == 1941 ? 1 : 0);
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
};

// Counts the messages a descendant window receives.
class CCountingWnd : public CWnd
{
public:
    std::map<UINT, int> m_seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_seen[message]++;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The state a command update leaves.
class CTestCmdUI : public CCmdUI
{
public:
    explicit CTestCmdUI(UINT nID)
    {
        m_nID = nID;
        m_nIndexMax = 1;
    }
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    void SetText(LPCTSTR) override {}
    int m_bEnabled = -1;
    int m_nCheck = -1;
};

// A login notify record of 520 bytes: the status or message type and the parameter text.
std::vector<BYTE> LoginRecord(int nType, const char* pszParam)
{
    std::vector<BYTE> rec(CMainFrame::LoginNotifySize, 0);
    memcpy(&rec[CMainFrame::LoginNotifyTypeOffset], &nType, 4);
    strncpy((char*)&rec[CMainFrame::LoginNotifyTextOffset], pszParam,
            CMainFrame::LoginNotifySize - CMainFrame::LoginNotifyTextOffset - 1);
    return rec;
}

// Takes the WM_COMMAND messages posted to a window, in order; those of its child windows stay
// queued.
std::vector<UINT> TakePostedCommands(HWND hWnd)
{
    std::vector<UINT> ids;
    std::vector<MSG> others;
    MSG msg;
    while (::PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    {
        if (msg.hwnd == hWnd)
            ids.push_back(LOWORD(msg.wParam));
        else
            others.push_back(msg);
    }
    for (const MSG& m : others)
        ::PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
    return ids;
}

class MainFrameRoutingTest : public testing::Test
{
protected:
    void SetUp() override { Make(NULL); }
    void Make(IFrameOwner* pOwner)
    {
        m_pFrame = new CRoutingFrame(pOwner);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
    }
    LRESULT Login(WPARAM nKind, std::vector<BYTE>& rec)
    {
        return m_pFrame->SendMessage(WM_OVK_LOGINNOTIFY, nKind, (LPARAM)rec.data());
    }
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    CTestCmdUI Update(UINT nID)
    {
        CTestCmdUI ui(nID);
        m_pFrame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL);
        return ui;
    }

    CRoutingFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

// Type 18: the connection icon follows the login service; "2 <service>" tells the docking
// manager that the service is connected; the report-view flag is cleared unless the number
// read is not 0. (The configuration and menus built again: MainFrameMenusTest.)
TEST_F(MainFrameRoutingTest, LoginNotifyType18)
{
    struct Case
    {
        const char* param;
        const char* service;   // told connected, or null
        BOOL reportFlagAfter;
    } cases[] = {
        {"2 SVC1", "SVC1", TRUE},
        {"0", NULL, FALSE},
        {"", NULL, FALSE},
        {"2", NULL, TRUE},
        {"1 SVC2", NULL, TRUE},
        {"2 SVC3 extra", "SVC3", TRUE},
    };
    m_pFrame->m_bConnKnown = TRUE;
    m_pFrame->m_nConnState = 2;
    for (const Case& c : cases)
    {
        COrderBarDockManager* pDock = m_pFrame->GetDockingLayout();
        m_pFrame->SetReportViewFlag(TRUE);
        m_pFrame->GetStatusBar()->SetConnectionIcon(0);
        std::vector<BYTE> rec = LoginRecord(18, c.param);
        EXPECT_EQ(Login(LOGIN_NOTIFY_APP, rec), 0);
        EXPECT_EQ(m_pFrame->GetStatusBar()->GetConnectionKind(), 1) << c.param;
        if (c.service != NULL)
        {
            EXPECT_EQ(pDock->GetServiceState(c.service), 2) << c.param;
        }
        EXPECT_EQ(pDock->GetServiceState("SVC2"), -1);
        EXPECT_EQ(m_pFrame->GetReportViewFlag(), c.reportFlagAfter) << c.param;
    }
}

// The connection icon by the login service's state: 0 logged out, 1 connecting, 2 and 3 logged
// in, anything else and a failed query none.
TEST_F(MainFrameRoutingTest, ConnectionIconFollowsTheLoginState)
{
    struct Case
    {
        BOOL known;
        int state;
        int kind;
    } cases[] = {{TRUE, 0, 2}, {TRUE, 1, 3}, {TRUE, 2, 1}, {TRUE, 3, 1}, {TRUE, 7, 0}, {FALSE, 2, 0}};
    for (const Case& c : cases)
    {
        m_pFrame->m_bConnKnown = c.known;
        m_pFrame->m_nConnState = c.state;
        m_pFrame->GetStatusBar()->SetConnectionIcon(c.kind == 2 ? 1 : 2);
        m_pFrame->UpdateConnectionState();
        EXPECT_EQ(m_pFrame->GetStatusBar()->GetConnectionKind(), c.kind) << c.state << " " << c.known;
    }
}

// The service word of "%d %s" keeps at most 63 bytes.
TEST_F(MainFrameRoutingTest, ServiceWordKeepsAtMost63Bytes)
{
    const std::string strLong(100, 'A');
    std::vector<BYTE> rec = LoginRecord(18, ("2 " + strLong).c_str());
    Login(LOGIN_NOTIFY_APP, rec);
    EXPECT_EQ(m_pFrame->GetDockingLayout()->GetServiceState(std::string(63, 'A').c_str()), 2);
    EXPECT_EQ(m_pFrame->GetDockingLayout()->GetServiceState(strLong.c_str()), -1);

    int nState = 0;
    CString strService;
    EXPECT_TRUE(CMainFrame::ParseServiceState("2 TS01", nState, strService));
    EXPECT_EQ(nState, 2);
    EXPECT_EQ(strService, "TS01");
    EXPECT_FALSE(CMainFrame::ParseServiceState("x TS01", nState, strService));
    EXPECT_FALSE(CMainFrame::ParseServiceState(NULL, nState, strService));
}

// A record whose text runs to its last byte without a terminator is read within its 520
// bytes: the next byte is not readable at all.
TEST_F(MainFrameRoutingTest, NotifyTextIsReadWithinTheRecord)
{
    SYSTEM_INFO si;
    ::GetSystemInfo(&si);
    const DWORD nPage = si.dwPageSize;
    BYTE* pPages = (BYTE*)::VirtualAlloc(NULL, nPage * 2, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(pPages, nullptr);
    DWORD dwOld = 0;
    ASSERT_TRUE(::VirtualProtect(pPages + nPage, nPage, PAGE_NOACCESS, &dwOld));
    BYTE* pRecord = pPages + nPage - CMainFrame::LoginNotifySize;
    memset(pRecord, 'x', CMainFrame::LoginNotifySize);
    const INT32 nType = 19;
    memcpy(pRecord + CMainFrame::LoginNotifyTypeOffset, &nType, 4);

    EXPECT_EQ(CMainFrame::ReadNotifyText(pRecord).GetLength(),
              CMainFrame::LoginNotifySize - CMainFrame::LoginNotifyTextOffset);
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_LOGINNOTIFY, LOGIN_NOTIFY_APP, (LPARAM)pRecord), 0);
    ::VirtualFree(pPages, 0, MEM_RELEASE);
}

// A null record is ignored by both notifications.
TEST_F(MainFrameRoutingTest, NullNotifyRecordIsIgnored)
{
    TakePostedCommands(m_hFrame);   // what the new frame posted itself
    for (WPARAM nKind : {0, 3})
        EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_LOGINNOTIFY, nKind, 0), 0);
    for (WPARAM nCode : {12, 13, 14, 16})
        EXPECT_EQ(m_pFrame->SendMessage(KN_NOTIFY_MESSAGE, nCode, 0), 0);
    EXPECT_TRUE(TakePostedCommands(m_hFrame).empty());
}

// Kind 0 with status 999: the active trading service is disconnected.
TEST_F(MainFrameRoutingTest, LoggedOutStatusDisconnectsTheActiveTradingService)
{
    CDealMgr deal;
    deal.SetActServiceTSID("TS9");
    m_pFrame->SetDealMgr(&deal);
    m_pFrame->GetDockingLayout()->OnConnectionState("TS9", 2);
    std::vector<BYTE> rec(CMainFrame::LoginNotifySize, 0);
    INT32 nStatus = 998;
    memcpy(rec.data(), &nStatus, 4);
    Login(LOGIN_NOTIFY_STATUS, rec);
    EXPECT_EQ(m_pFrame->GetDockingLayout()->GetServiceState("TS9"), 2);
    nStatus = LOGIN_STATUS_LOGGEDOUT;
    memcpy(rec.data(), &nStatus, 4);
    Login(LOGIN_NOTIFY_STATUS, rec);
    EXPECT_EQ(m_pFrame->GetDockingLayout()->GetServiceState("TS9"), 0);
    m_pFrame->SetDealMgr(NULL);
}

// Types 20, 23 and 24; other types and kinds do nothing. (Types 4 and 19: SymbolListBarsTest
// and MainFrameMenusTest.)
TEST_F(MainFrameRoutingTest, LoginNotifyOtherTypes)
{
    CCountingWnd* pChild = new CCountingWnd;
    CCountingWnd grandChild;
    ASSERT_TRUE(pChild->Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 77));
    ASSERT_TRUE(grandChild.Create(NULL, "", WS_CHILD, CRect(0, 0, 5, 5), pChild, 78));

    // 20 posts command 6013 to the frame's own queue.
    TakePostedCommands(m_hFrame);
    std::vector<BYTE> rec = LoginRecord(20, "");
    EXPECT_EQ(Login(LOGIN_NOTIFY_APP, rec), 0);
    EXPECT_EQ(TakePostedCommands(m_hFrame), std::vector<UINT>{ID_LAST_PAGES});

    // 23 and 24 reach every descendant as 0x609 and 0x604.
    rec = LoginRecord(23, "");
    Login(LOGIN_NOTIFY_APP, rec);
    EXPECT_EQ(grandChild.m_seen[WM_OVK_SETTINGSCHANGED], 1);
    EXPECT_EQ(pChild->m_seen[WM_OVK_SETTINGSCHANGED], 1);
    EXPECT_EQ(grandChild.m_seen[WM_OVK_COLORCHANGED], 0);
    rec = LoginRecord(24, "");
    Login(LOGIN_NOTIFY_APP, rec);
    EXPECT_EQ(grandChild.m_seen[WM_OVK_COLORCHANGED], 1);
    EXPECT_EQ(pChild->m_seen[WM_OVK_COLORCHANGED], 1);

    // Other types and other kinds: nothing.
    rec = LoginRecord(21, "x");
    Login(LOGIN_NOTIFY_APP, rec);
    rec = LoginRecord(20, "");
    Login(1, rec);
    EXPECT_TRUE(TakePostedCommands(m_hFrame).empty());
    grandChild.DestroyWindow();
    pChild->DestroyWindow();
    delete pChild;
}

// The trading login's notice: shown with the reply's URL and cookie, height and width read
// as numbers ("0" when missing); without URL or cookie nothing shows.
TEST_F(MainFrameRoutingTest, TradeNoticeNeedsUrlAndCookie)
{
    m_pFrame->m_reply = {{"Notice", "http://n/1"}};
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_TRADENOTICE, 0, 0), 1);
    EXPECT_FALSE(m_pFrame->IsNoticeShown());
    EXPECT_FALSE(m_pFrame->GetDialogBar(59430)->IsVisible());
    m_pFrame->m_reply = {{"Notice", "http://n/1"}, {"NoticeCookie", "c=1"}, {"Width", "320"}};
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_TRADENOTICE, 0, 0), 1);
    ASSERT_TRUE(m_pFrame->IsNoticeShown());
    EXPECT_EQ(m_pFrame->GetNoticeRecord().strUrl, "http://n/1");
    EXPECT_EQ(m_pFrame->GetNoticeRecord().strCookie, "c=1");
    EXPECT_EQ(m_pFrame->GetNoticeRecord().nHeight, 0);
    EXPECT_EQ(m_pFrame->GetNoticeRecord().nWidth, 320);
    // The notice bar shows it.
    CNoticeBar* pBar = dynamic_cast<CNoticeBar*>(m_pFrame->GetDialogBar(59430));
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_STREQ(pBar->GetStoredUrl(), "http://n/1");
    EXPECT_EQ(pBar->GetFloatSize().cx, 320);
    // The command bars' 0x2861 is answered with 0.
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_BARSQUERY, 1, 1), 0);
}

// 0x60A: the countdown starts at 0, so the first tick opens entry 0 and sets its duration;
// each further tick lowers it by 0.5 and the tick that brings it to 0 opens the next entry (back to
// the first after the last). A disabled or minimised frame stops the auto play.
TEST_F(MainFrameRoutingTest, AutoPlayCountdown)
{
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0), 0);   // not playing
    // the entries' addresses do not open: their error boxes are answered
    ovSetMessageAnswer(IDOK);
    CAutoPlayList list;
    list.AddItem(CAutoPlayItem("a", "command://no.such.a", 1));
    list.AddItem(CAutoPlayItem("b", "command://no.such.b", 2));
    m_pFrame->SetAutoPlayList(list);
    m_pFrame->StartAutoPlay();
    ASSERT_TRUE(m_pFrame->IsAutoPlaying());
    EXPECT_EQ(m_pFrame->GetAutoPlayCountdown(), 0.0);

    struct Step
    {
        int index;
        double countdown;
    } steps[] = {{1, 1.0}, {1, 0.5}, {0, 2.0}, {0, 1.5}, {0, 1.0}, {0, 0.5}, {1, 1.0}, {1, 0.5}, {0, 2.0}};
    for (const Step& s : steps)
    {
        EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0), 1);
        EXPECT_EQ(m_pFrame->GetAutoPlayIndex(), s.index);
        EXPECT_EQ(m_pFrame->GetAutoPlayCountdown(), s.countdown);
    }

    m_pFrame->EnableWindow(FALSE);
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0), 0);
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());
    EXPECT_EQ(m_pFrame->GetAutoPlayCountdown(), -1.0);
    m_pFrame->EnableWindow(TRUE);

    m_pFrame->StartAutoPlay();
    m_pFrame->ShowWindow(SW_SHOWMINIMIZED);
    EXPECT_EQ(m_pFrame->SendMessage(WM_OVK_AUTOPLAYTICK, 0, 0), 0);
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

// Asks the frame for a tool's text as its tooltip control does, narrow or wide.
std::string AskToolTip(CMainFrame* pFrame, UINT_PTR nID, bool bWide, UINT uFlags = 0, LRESULT* pResult = NULL)
{
    HWND hTip = ::CreateWindowExA(0, TOOLTIPS_CLASSA, NULL, WS_POPUP, 0, 0, 0, 0, pFrame->GetSafeHwnd(), NULL,
                                  NULL, NULL);
    TOOLTIPTEXTW tip;   // the larger of the two forms
    memset(&tip, 0, sizeof(tip));
    tip.hdr.hwndFrom = hTip;
    tip.hdr.idFrom = nID;
    tip.hdr.code = bWide ? TTN_NEEDTEXTW : TTN_NEEDTEXTA;
    tip.uFlags = uFlags;
    if (!bWide)
        ((TOOLTIPTEXTA*)&tip)->uFlags = uFlags;
    LRESULT r = pFrame->SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
    ::DestroyWindow(hTip);
    if (pResult != NULL)
        *pResult = r;
    if (bWide)
    {
        if (tip.lpszText == NULL)
            return std::string();
        char sz[256] = {};
        ::WideCharToMultiByte(CP_ACP, 0, tip.lpszText, -1, sz, sizeof(sz), NULL, NULL);
        return sz;
    }
    TOOLTIPTEXTA* pTipA = (TOOLTIPTEXTA*)&tip;
    return pTipA->lpszText != NULL ? pTipA->lpszText : "";
}

// 5061: the page tabs' text; 5065: the login service's state; both forms, and a tool named
// by its window.
TEST_F(MainFrameRoutingTest, ToolTipsOfPageTabsAndConnection)
{
    for (bool bWide : {false, true})
    {
        EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_PAGETABS, bWide), "切換工作視窗") << bWide;
        struct Case
        {
            int state;
            const char* text;
        } cases[] = {{0, "連線狀態：已登出"}, {1, "連線狀態：連線中..."}, {2, "連線狀態：登入成功"}, {3, "連線狀態：登入成功"}};
        m_pFrame->m_bConnKnown = TRUE;
        for (const Case& c : cases)
        {
            m_pFrame->m_nConnState = c.state;
            EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_CONNECTION, bWide), c.text) << c.state << bWide;
        }
    }
    // The tool as a window: its control id counts.
    CWnd tool;
    ASSERT_TRUE(tool.Create(NULL, "", WS_CHILD, CRect(0, 0, 5, 5), m_pFrame, ID_INDICATOR_PAGETABS));
    EXPECT_EQ(AskToolTip(m_pFrame, (UINT_PTR)tool.m_hWnd, false, TTF_IDISHWND), "切換工作視窗");
    tool.DestroyWindow();
    // Another state gets no text from the frame: the wide form stays empty.
    m_pFrame->m_nConnState = 9;
    EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_CONNECTION, true), "");
}

// 5066: the frame manager's clock in the long date format; nothing without a frame manager or
// before its first tick.
TEST_F(MainFrameRoutingTest, ClockToolTipShowsTheManagersTime)
{
    m_pFrame->SetClockText("2026/12/14 09:05:07");
    EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_CLOCK, true), "");   // no frame manager

    m_pFrame->DestroyWindow();
    CMgrWnd mgr;
    Make(&mgr);
    EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_CLOCK, true), "");   // no time yet
    m_pFrame->SetClockText("2026/12/14 09:05:07");
    for (bool bWide : {false, true})
        EXPECT_EQ(AskToolTip(m_pFrame, ID_INDICATOR_CLOCK, bWide), "2026年12月14日 09:05:07") << bWide;
    m_pFrame->DestroyWindow();
}

// The frame manager's commands go to its window, their updates are its answers (a command it
// disables does not run); commands outside its list stay.
TEST_F(MainFrameRoutingTest, FrameManagerCommandsAreForwarded)
{
    m_pFrame->DestroyWindow();
    CMgrWnd mgr;
    ASSERT_TRUE(mgr.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    Make(&mgr);
    for (UINT nID : {1910u, 1919u, 1923u, 1936u, 1940u, 1941u, 1920u, 1938u})
        Command(nID);
    EXPECT_EQ(mgr.m_commands, (std::vector<UINT>{1910, 1923, 1936, 1940, 1941}));
    CTestCmdUI ui = Update(1941);
    EXPECT_EQ(ui.m_bEnabled, TRUE);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_EQ(Update(1919).m_bEnabled, FALSE);
    EXPECT_EQ(Update(1920).m_bEnabled, FALSE);
    // 6415 shows the manager's communication status dialog (its 1920).
    mgr.m_commands.clear();
    EXPECT_EQ(Update(6415).m_bEnabled, TRUE);
    Command(6415);
    EXPECT_EQ(mgr.m_commands, (std::vector<UINT>{1920}));
    m_pFrame->DestroyWindow();
    mgr.DestroyWindow();
}

// 6412-6417 but 6415 (the communication status dialog) call the login service with types 6-11,
// 6438 with 21; their states (a disabled command does not run).
TEST_F(MainFrameRoutingTest, LoginServiceCommandsAndTheirStates)
{
    for (UINT nID = ID_LOGIN_CMD_FIRST; nID <= ID_LOGIN_CMD_LAST; nID++)
        Command(nID);
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<long>{6, 7}));
    m_pFrame->m_calls.clear();
    m_pFrame->m_bLoggedIn = TRUE;
    for (UINT nID = ID_LOGIN_CMD_FIRST; nID <= ID_LOGIN_CMD_LAST; nID++)
        Command(nID);
    Command(ID_VERSION_UPDATE);
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<long>{6, 7, 8, 10, 11, 21}));

    m_pFrame->m_bLoggedIn = FALSE;
    for (UINT nID : {6412u, 6413u, 6415u})
        EXPECT_EQ(Update(nID).m_bEnabled, TRUE) << nID;
    for (UINT nID : {6414u, 6416u, 6417u})
        EXPECT_EQ(Update(nID).m_bEnabled, FALSE) << nID;
    m_pFrame->m_bLoggedIn = TRUE;
    for (UINT nID : {6414u, 6416u, 6417u})
        EXPECT_EQ(Update(nID).m_bEnabled, TRUE) << nID;
    // The report commands: all but 6264 always; 6264 only in trading mode 1.
    EXPECT_EQ(Update(6260).m_bEnabled, TRUE);
    EXPECT_EQ(Update(6264).m_bEnabled, FALSE);
    // The two system popups are always enabled.
    EXPECT_EQ(Update(7006).m_bEnabled, TRUE);
    EXPECT_EQ(Update(7007).m_bEnabled, TRUE);
}

// 59393 shows and hides the status bar and checks its item while shown.
TEST_F(MainFrameRoutingTest, StatusBarCommandTogglesTheBar)
{
    m_pFrame->ShowWindow(SW_SHOW);
    CWnd* pBar = m_pFrame->GetDlgItem(ID_MAINFRAME_STATUSBAR);
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(Update(ID_VIEW_STATUSBAR).m_nCheck, 1);
    Command(ID_VIEW_STATUSBAR);
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_FALSE(m_pFrame->IsStatusBarShown());
    EXPECT_EQ(Update(ID_VIEW_STATUSBAR).m_nCheck, 0);
    Command(ID_VIEW_STATUSBAR);
    EXPECT_TRUE(pBar->IsWindowVisible());
}

// Answers the system parameters dialog: picks the analysis-page action, then the given button.
int g_nSysParamAnswer = IDCANCEL;
void CALLBACK AnswerSysParams(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "系統參數");
    if (hDlg == NULL || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(NULL, nTimer);
    ::SendDlgItemMessageA(hDlg, 1165, BM_CLICK, 0, 0);
    ::PostMessageA(hDlg, WM_COMMAND, g_nSysParamAnswer, 0);
}

// The system parameters command: Cancel changes and writes nothing; OK saves the parameters.
TEST_F(MainFrameRoutingTest, SystemParamsCommandSavesOnlyOnOk)
{
    CTestFolder folder("ovkframesysparam");
    const CSysParam saved = GetSysParam();
    GetSysParam() = CSysParam();
    GetSysParam().Load(folder.Path().c_str());
    const CString strBefore = GetSysParam().FormatText();
    g_nSysParamAnswer = IDCANCEL;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, AnswerSysParams);
    Command(ID_SYSTEM_PARAMS);
    ::KillTimer(NULL, nTimer);
    EXPECT_STREQ((LPCTSTR)GetSysParam().FormatText(), (LPCTSTR)strBefore);
    EXPECT_FALSE(folder.Exists("SysParam.xml"));

    g_nSysParamAnswer = IDOK;
    nTimer = ::SetTimer(NULL, 0, 30, AnswerSysParams);
    Command(ID_SYSTEM_PARAMS);
    ::KillTimer(NULL, nTimer);
    EXPECT_EQ(GetSysParam().m_nInvalidIDType, 2);
    EXPECT_NE(folder.Read("SysParam.xml").find("InvalidIDType='2'"), std::string::npos);
    GetSysParam() = saved;
}

// The menu bar is menu 2: its top items, the items of the frame's commands, and the
// accelerators of accelerator table 2.
TEST_F(MainFrameRoutingTest, MenuBarShowsMenu2)
{
    CXTPMenuBar* pMenuBar = m_pFrame->GetCommandBars()->GetMenuBar();
    ASSERT_NE(pMenuBar, nullptr);
    std::vector<std::string> tops;
    for (int i = 0; i < pMenuBar->GetControls()->GetCount(); i++)
        tops.push_back((LPCTSTR)pMenuBar->GetControls()->GetAt(i)->GetCaption());
    // Logged out: no report menu; the shipped strings leave the trade menu out; the trading
    // window's system and trade popups stand before the help.
    EXPECT_EQ(tops, (std::vector<std::string>{"檔案(&F)", "檢視(&V)", "系統(&S)", "大盤", "報價", "個股", "產業",
                                              "選股", "技術分析", "資訊", "系統(&S)", "交易", "交易查詢", "帳務", "憑證",
                                              "說明(&H)"}));

    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(hMenu, (HMENU)NULL);
    struct Item
    {
        UINT id;
        const char* text;
    } items[] = {
        {6203, "重新整理(&R)\tF5"}, {57665, "結束(&X)"}, {6006, "快捷頁碼維護(&M)..."}, {6211, "一般(&G)"},
        {6216, "自訂二(&M)"}, {6260, "委託成交回報[981]"}, {6264, "更改客戶密碼"}, {6410, "自選商品組合(&S)..."},
        {6411, "自選報價欄位(&T)..."}, {6412, "警示設定(&A)..."}, {6417, "更改密碼(&X)..."},
        {6418, "系統參數(&P)..."}, {6435, "內容(&H)\tF1"}, {6437, "快捷頁碼一覽表(&Q)"}, {6438, "版本更新..."},
        {59393, "狀態列(&M)"}, {6001, "開啟新頁(&N)...\tCtrl+N"}, {6207, "全螢幕(&F)\tF11"},
        {6401, "黑底色系(&B)"}, {57664, "關於泰洛環宇通..."},
    };
    for (const Item& it : items)
    {
        char sz[128] = {};
        EXPECT_GT(::GetMenuStringA(hMenu, it.id, sz, sizeof(sz), MF_BYCOMMAND), 0) << it.id;
        EXPECT_STREQ(sz, it.text) << it.id;
    }
    ::DestroyMenu(hMenu);

    HACCEL hAccel = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(hAccel, (HACCEL)NULL);
    ACCEL accel[64];
    const int n = ::CopyAcceleratorTableA(hAccel, accel, 64);
    std::map<UINT, std::pair<WORD, BYTE>> keys;
    for (int i = 0; i < n; i++)
        keys[accel[i].cmd] = {accel[i].key, (BYTE)(accel[i].fVirt & (FCONTROL | FALT))};
    EXPECT_EQ(keys[6490], (std::pair<WORD, BYTE>(VK_ESCAPE, 0)));
    EXPECT_EQ(keys[6203], (std::pair<WORD, BYTE>(VK_F5, 0)));
    // The page history: back, forward and home.
    EXPECT_EQ(keys[6201], (std::pair<WORD, BYTE>(VK_F2, 0)));
    EXPECT_EQ(keys[6202], (std::pair<WORD, BYTE>(VK_F3, 0)));
    EXPECT_EQ(keys[6480], (std::pair<WORD, BYTE>(VK_F12, 0)));
    EXPECT_EQ(keys[6435], (std::pair<WORD, BYTE>(VK_F1, 0)));
    EXPECT_EQ(keys[6001], (std::pair<WORD, BYTE>('N', FCONTROL)));
    EXPECT_EQ(keys[6460], (std::pair<WORD, BYTE>('1', FALT)));
    EXPECT_EQ(keys[6468], (std::pair<WORD, BYTE>('9', FALT)));
    EXPECT_EQ(keys[6252], (std::pair<WORD, BYTE>(VK_DIVIDE, 0)));
    // Alt+Enter opens the active pane's settings.
    EXPECT_EQ(keys[6115], (std::pair<WORD, BYTE>(VK_RETURN, FALT)));
}

// Page windows for the Esc chain: the frame opens pages in its page windows as the program
// does.
class MainFrameEscTest : public MainFrameRoutingTest
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDNO);
        GetSysParam().m_bAutoSavePage = FALSE;
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        for (const char* psz : {"root", "root\\User", "root\\User\\Recent"})
            ::CreateDirectoryA(m_folder.File(psz).c_str(), NULL);
        MainFrameRoutingTest::SetUp();
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        ovSetMessageAnswer(IDNO);
        MainFrameRoutingTest::TearDown();
        ovSetMessageAnswer(0);
        SetAppContext(m_pOldContext);
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    // Esc as the key reaches the frame: through the accelerators of table 2.
    std::vector<UINT> PressEsc(HWND hTarget)
    {
        TakePostedCommands(m_hFrame);
        MSG msg = {};
        msg.hwnd = hTarget;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        CWnd::WalkPreTranslateTree(m_hFrame, &msg);
        return TakePostedCommands(m_hFrame);
    }
    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    CString m_strOldRoot;
    CTestFolder m_folder{"ovkframeesc"};
};

TEST_F(MainFrameEscTest, EscChainInOrder)
{
    // 1. No page window: nothing.
    EXPECT_TRUE(PressEsc(m_hFrame).empty());

    CovDoc* pDoc = m_pFrame->OpenInChild("page://", 0, 0);
    ASSERT_NE(pDoc, nullptr);
    CovView* pView = dynamic_cast<CovView*>(m_pFrame->GetActivePageView());
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetChildWnd(), nullptr);
    const HWND hView = pView->GetSafeHwnd();

    // 2. Print preview: the close-preview command.
    pView->SetPrintPreview(TRUE);
    EXPECT_EQ(PressEsc(hView), std::vector<UINT>{ID_CLOSE_PREVIEW});
    pView->SetPrintPreview(FALSE);

    // 3. A zoomed pane: 6206 to the view, which leaves the zoom; the next Esc goes back.
    Command(ID_PAGE_SPLIT_H);
    Command(ID_PAGE_ZOOM);
    ASSERT_TRUE(pView->IsPageZoomed());
    EXPECT_EQ(PressEsc(hView), std::vector<UINT>{});
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, hView, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), ID_PAGE_ZOOM);
    ::DispatchMessageA(&msg);
    EXPECT_FALSE(pView->IsPageZoomed());

    // 4. The news reader bar: hidden.
    // The frame's own bars, shown.
    CWnd* pNewsBar = m_pFrame->GetDlgItem(ID_BAR_NEWSREAD);
    CFrameDialogBar* pInspectBar = m_pFrame->GetDialogBar(ID_BAR_INSPECT);   // floating
    ASSERT_NE(pNewsBar, nullptr);
    ASSERT_NE(pInspectBar, nullptr);
    CWnd& newsBar = *pNewsBar;
    CWnd& inspectBar = *pInspectBar;
    newsBar.ShowWindow(SW_SHOW);
    m_pFrame->ShowDialogBar(pInspectBar, TRUE);
    CWnd inspector;
    ASSERT_TRUE(inspector.CreateEx(0, AfxRegisterWndClass(0), "inspector", WS_POPUP, CRect(0, 0, 5, 5), NULL, 0));
    m_pFrame->SetInspectorWnd(inspector.m_hWnd);
    EXPECT_TRUE(PressEsc(hView).empty());
    EXPECT_FALSE(newsBar.IsWindowVisible());
    EXPECT_TRUE(inspectBar.IsWindowVisible());

    // 5. The price-inspect bar: its inspector is asked to close.
    EXPECT_TRUE(PressEsc(hView).empty());
    ASSERT_TRUE(::PeekMessageA(&msg, inspector.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    m_pFrame->ShowDialogBar(pInspectBar, FALSE);

    // 6. Auto play: stopped.
    CAutoPlayList list;
    list.AddItem(CAutoPlayItem("a", "command://no.such.a", 1));
    m_pFrame->SetAutoPlayList(list);
    m_pFrame->StartAutoPlay();
    EXPECT_TRUE(PressEsc(hView).empty());
    EXPECT_FALSE(m_pFrame->IsAutoPlaying());

    // 8. Otherwise: back one page.
    EXPECT_EQ(PressEsc(hView), std::vector<UINT>{ID_PAGE_BACK});
    m_pFrame->SetInspectorWnd(NULL);
    inspector.DestroyWindow();
}

// F2, F3 and F12 reach the active page document through the accelerators: back, forward and
// home (which empties the history).
TEST_F(MainFrameEscTest, HistoryKeysMoveThroughThePageHistory)
{
    CovDoc* pDoc = m_pFrame->OpenInChild("page://", 0, 0);
    ASSERT_NE(pDoc, nullptr);
    CPageHistory& history = pDoc->GetHistory();
    CPageLink link;
    ASSERT_TRUE(link.Parse("page://"));
    ASSERT_NE(history.Push(link, "B"), nullptr);
    const int nLast = history.GetCurrent();
    ASSERT_GE(nLast, 1);
    const HWND hView = m_pFrame->GetActivePageView()->GetSafeHwnd();
    auto press = [&](UINT nKey) {
        MSG msg = {};
        msg.hwnd = hView;
        msg.message = WM_KEYDOWN;
        msg.wParam = nKey;
        return CWnd::WalkPreTranslateTree(m_hFrame, &msg);
    };
    EXPECT_TRUE(press(VK_F2));
    EXPECT_EQ(history.GetCurrent(), nLast - 1);
    EXPECT_TRUE(press(VK_F3));
    EXPECT_EQ(history.GetCurrent(), nLast);
    EXPECT_TRUE(press(VK_F12));
    EXPECT_EQ(history.GetAt(nLast), nullptr) << "home empties the history";
}

// 0x603 makes a tool current only for an active pane with a chart window and a flag; a page
// without one leaves the tool as it was.
TEST_F(MainFrameEscTest, ToolMessageNeedsAChartPane)
{
    m_pFrame->GetToolMgr()->SetCurrentTool(0);
    m_pFrame->SendMessage(WM_OVK_INSPECTSTATE, TOOL_INSPECTOR, 1);
    EXPECT_EQ(m_pFrame->GetToolMgr()->GetCurrentToolType(), 0);
    ASSERT_NE(m_pFrame->OpenInChild("page://", 0, 0), nullptr);
    m_pFrame->SendMessage(WM_OVK_INSPECTSTATE, TOOL_INSPECTOR, 1);
    EXPECT_EQ(m_pFrame->GetToolMgr()->GetCurrentToolType(), 0);
}

// The work window's switch item is checked; keys outside the sixteen are not looked at.
TEST_F(MainFrameEscTest, SwitchItemsCheckTheActiveWorkWindow)
{
    ASSERT_NE(m_pFrame->OpenInChild("page://", 0, 0), nullptr);
    ASSERT_NE(m_pFrame->OpenInChild("page://", 1, 0), nullptr);
    m_pFrame->ActivateChildFrame(1, FALSE, TRUE);
    EXPECT_EQ(Update(ID_SWITCH_TAB_FIRST).m_nCheck, 0);
    EXPECT_EQ(Update(ID_SWITCH_TAB_FIRST + 1).m_nCheck, 1);
    EXPECT_TRUE(CMainFrame::IsTabKeyInRange(15));
    EXPECT_FALSE(CMainFrame::IsTabKeyInRange(16));
    EXPECT_FALSE(CMainFrame::IsTabKeyInRange(-1));
}

// 6203 sends 0x605 to every descendant of the active view; 6252 posts the context menu to the
// active pane with the page view as its source and the pane's corner as the point.
TEST_F(MainFrameEscTest, RefreshAndPaneContextMenu)
{
    ASSERT_NE(m_pFrame->OpenInChild("page://", 0, 0), nullptr);
    CovView* pView = dynamic_cast<CovView*>(m_pFrame->GetActivePageView());
    ASSERT_NE(pView, nullptr);
    CCountingWnd* pDeep = new CCountingWnd;
    ASSERT_TRUE(pDeep->Create(NULL, "", WS_CHILD, CRect(0, 0, 5, 5), pView->GetChildWnd(), 91));
    Command(ID_PAGE_REFRESH);
    EXPECT_EQ(pDeep->m_seen[WM_OVK_REFRESHPANE], 1);
    pDeep->DestroyWindow();
    delete pDeep;

    IPageCells* pCells = dynamic_cast<IPageCells*>(pView->GetChildWnd());
    ASSERT_NE(pCells, nullptr);
    ASSERT_NE(pCells->GetActiveFrame(), nullptr);
    CWnd* pPane = (CWnd*)pCells->GetActiveFrame()->GetPane();
    ASSERT_NE(pPane, nullptr);
    Command(ID_PANE_CONTEXTMENU);
    MSG msg;
    ASSERT_TRUE(::PeekMessageA(&msg, pPane->m_hWnd, WM_CONTEXTMENU, WM_CONTEXTMENU, PM_REMOVE));
    EXPECT_EQ((HWND)msg.wParam, pView->GetChildWnd()->m_hWnd);
    CRect rc;
    pPane->GetWindowRect(&rc);
    EXPECT_EQ(msg.lParam, MAKELPARAM(rc.left, rc.top));
}

// 6260-6264 switch to work window 4 and open the report module of the command (8-12) there.
TEST_F(MainFrameEscTest, ReportCommandsOpenTheirModuleInWorkWindow4)
{
    ASSERT_NE(m_pFrame->OpenInChild("page://", 4, 0), nullptr);
    ASSERT_NE(m_pFrame->OpenInChild("page://", 0, 0), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 0);
    m_pFrame->m_opens.clear();
    Command(6261);
    EXPECT_EQ(m_pFrame->GetActiveChildID(), 4);
    ASSERT_EQ(m_pFrame->m_opens.size(), 1u);
    EXPECT_EQ(m_pFrame->m_opens[0], (std::pair<std::string, int>("module://9", 4)));
}

} // namespace
