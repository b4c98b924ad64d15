// The manager window: main frames per monitor, messages from other processes, the clock and the
// forced logout, the login dialog handle and the application list.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ovCommon.h>
#include <ovSymbol.h>
#include <ovTrade.h>

#include <commctrl.h>
#include <shlwapi.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActiveReportDlg.h"
#include "AppFolders.h"
#include "TradeInfoCache.h"
#include "ReportRecordParser.h"
#include "CATestDoubles.h"
#include "ConnState.h"
#include "FrameMgr.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "MainFrame.h"
#include "MainStatusBar.h"
#include "MonitorList.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ServiceHost.h"
#include "ovApp.h"
#include "TestAppContext.h"
#include "CommStatusDlg.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "UserDetailDlg.h"
#include "Utility.h"
#include "DibCanvas.h"
#include "NetSettingsDlg.h"
#include "RegistryMgr.h"
#include "ReportAlert.h"
#include "TestPump.h"
#include "TestFolder.h"
#include "TestTray.h"
#include "Utility.h"
#include "InstallerFixture.h"
#include "MgrOvs.h"
#include "LoginDlg.h"
#include "OVBarsMgr.h"
#include "resource.h"
#include <OvsRecords.h>

namespace {

// Connection side of a test: a state and the calls it received.
class CTestConn : public IConnSide
{
public:
    // Adds to the log text instead of replacing it, so one string comparison checks how many calls
    // came, in what order and with which arguments: a single logout reads "Connect(0,1);".
    // m_nState is left alone here, so a state that changes during a test was set through
    // SetConnState by the code under test.
    BOOL Connect(BOOL bConnect, int nMode) override
    {
        m_calls.Format("%sConnect(%d,%d);", (LPCTSTR)m_calls, bConnect, nMode);
        return TRUE;
    }
    // Answers with the value the test put into m_nState. The tests use 0 for not connected, 1 for
    // connecting and 2 or 3 for connected.
    int GetConnState() override { return m_nState; }
    void SetConnState(int nState) override { m_nState = nState; }
    int m_nState = 0;
    CString m_calls;
};

// Gives each test a real manager window under the internal name "H3TEST", together with the
// application context its frames need. The window owns its CFrameMgr object, so tests work through
// m_pMgr only while the window lives. Process-wide state that tests touch, such as the connection
// links, the message answer and the forced-logout time, is put back in TearDown.
class FrameMgrTest : public testing::Test
{
protected:
    // The order matters. The internal name is part of the window class name, so it is set before
    // the window is made. The monitor list is built before its count is read, because the tests
    // derive the expected number of frames from m_nMonitors.
    void SetUp() override
    {
        m_strOldName = GetInternalName();
        SetInternalName("H3TEST");
        // No is the standing answer to message boxes. The question asked when the last frame
        // closes is therefore declined and the manager window outlives its frames; tests that want
        // a real exit switch the answer to IDYES themselves.
        ovSetMessageAnswer(IDNO);
        ovClearMessageLog();
        // Clears an error code left by an earlier test, so that the 35002 read later comes from
        // this test's own refused request.
        ovResetErrCode();
        ASSERT_TRUE(GetMonitorList().Build());
        m_nMonitors = GetMonitorList().GetCount();
        // Held as a plain pointer because destroying the window deletes the object. Deleting it
        // here as well would free it twice.
        m_pMgr = new CFrameMgr;   // deleted with its window
        ASSERT_TRUE(m_pMgr->CreateMgrWindow());
        m_hMgr = m_pMgr->GetSafeHwnd();
        AfxGetApp()->m_pMainWnd = m_pMgr;
    }
    void TearDown() override
    {
        // Asks the handle and not m_pMgr, because a test that carries an exit through has already
        // destroyed the window and the object with it. The pointer would then be dangling, while
        // the handle can still be asked about.
        if (::IsWindow(m_hMgr))
        {
            // Takes frame 0 on each pass, since a destroyed frame leaves the manager's list and
            // the next one moves up. A rising index would skip frames as the list shrinks under
            // it.
            while (m_pMgr->GetFrameCount() > 0)
                m_pMgr->GetFrame(0)->DestroyWindow();
            m_pMgr->DestroyWindow();
        }
        // Cleared before the remaining messages are pumped, as the object it pointed to went with
        // the window above.
        AfxGetApp()->m_pMainWnd = NULL;
        PumpMessages();
        // The links may point to a CTestConn that lived on a test's stack or in its fixture. An
        // empty set of links keeps those pointers from reaching the next test.
        SetConnLinks(CConnLinks());
        // The profile is shared by the whole process. A logout time left here could log out the
        // connection of a later test at its minute tick.
        GetUserProfile()->SetText(CUserProfile::TXT_ForcedLogoutTime, "");
        ovSetMessageAnswer(0);
        SetInternalName(m_strOldName);
    }
    // Joins the frame indexes in list order, for example "1;2;3;", so that one comparison covers
    // both which frames exist and how they are ordered.
    CString FrameIndexes() const
    {
        CString str;
        for (int i = 0; i < m_pMgr->GetFrameCount(); i++)
            str.Format("%s%d;", (LPCTSTR)str, m_pMgr->GetFrame(i)->GetFrameIndex());
        return str;
    }
    // The application context the frames' work windows need.
    CTestAppContext m_context;
    // Declared after m_context on purpose: members are destroyed in reverse order, so the scope
    // ends while the context it refers to still exists.
    CContextScope m_scope{&m_context};
    CFrameMgr* m_pMgr = NULL;
    // Kept beside m_pMgr because it stays usable in ::IsWindow after the window and its object are
    // gone.
    HWND m_hMgr = NULL;
    int m_nMonitors = 0;
    CString m_strOldName;
};

TEST_F(FrameMgrTest, FoundByItsClassNameOnly)
{
    // The internal name is appended to a fixed prefix, so instances started under different
    // internal names have different classes and do not find each other.
    EXPECT_STREQ(GetFrameMgrClassName(), "OVKFrameMgrH3TEST");
    EXPECT_EQ(::FindWindowA(GetFrameMgrClassName(), NULL), m_hMgr);
    // The manager window stays hidden. It serves as a target for messages, and the main frames are
    // what the user sees.
    EXPECT_FALSE(::IsWindowVisible(m_hMgr));
    // A plain frame window of the same process is not found by that class name.
    CFrameWnd* pOther = new CFrameWnd;
    // Passing NULL as the class gives the frame a class chosen by MFC, so the search by the
    // manager's class name must still answer m_hMgr. The CFrameWnd deletes itself when its window
    // is destroyed, hence no delete below.
    ASSERT_TRUE(pOther->Create(NULL, "other"));
    EXPECT_EQ(::FindWindowA(GetFrameMgrClassName(), NULL), m_hMgr);
    pOther->DestroyWindow();
    EXPECT_EQ(GetFrameMgr(), m_pMgr);
}

TEST_F(FrameMgrTest, OpensOneFramePerMonitorPlusAddAPAndRefusesMore)
{
    // The allowed number is the monitor count plus this value. With one monitor that makes three
    // frames, and the index text expected below is "1;2;3;".
    m_pMgr->SetAddAP(2);
    EXPECT_EQ(m_pMgr->GetAllowedFrameCount(), m_nMonitors + 2);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    ASSERT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);
    CString strExpected;
    for (int i = 1; i <= m_nMonitors + 2; i++)
        strExpected.Format("%s%d;", (LPCTSTR)strExpected, i);
    EXPECT_STREQ(FrameIndexes(), strExpected);
    for (int i = 0; i < m_pMgr->GetFrameCount(); i++)
        EXPECT_TRUE(m_pMgr->GetFrame(i)->IsWindowVisible());

    // With the allowed number reached, the request opens nothing, answers FALSE and leaves code
    // 35002 for the caller to show.
    EXPECT_FALSE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(ovGetErrCode(), 35002u);
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);

    // Frame 2 closes: the next request opens exactly one, with index 2 again.
    m_pMgr->GetFrame(1)->DestroyWindow();
    // GetFrame takes a list position counted from 0 while frame indexes count from 1, so position
    // 1 held frame 2.
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);
    // The reopened frame goes to the end of the list but takes the free index. With one monitor
    // the list now reads 1, 3, 2, so a list position must not be used as a frame index.
    EXPECT_EQ(m_pMgr->GetFrame(m_pMgr->GetFrameCount() - 1)->GetFrameIndex(), 2);
}

TEST_F(FrameMgrTest, AllowedCountIsAtLeastOneAndTheCapLimitsEachRequest)
{
    // The sum would be m_nMonitors - m_nMonitors - 3 = -3, and the result is held at 1 so that one
    // frame can still be opened.
    m_pMgr->SetAddAP(-m_nMonitors - 3);
    EXPECT_EQ(m_pMgr->GetAllowedFrameCount(), 1);

    m_pMgr->SetAddAP(2);
    // The cap bounds how many frames one request opens, not the total: two requests under a cap of
    // 1 give one frame and then two. A cap of 0 stands for no limit, so the third request opens
    // all that are still missing.
    m_pMgr->SetNewFrameCap(1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(m_pMgr->GetFrameCount(), 1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(m_pMgr->GetFrameCount(), 2);
    m_pMgr->SetNewFrameCap(0);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);
}

TEST_F(FrameMgrTest, SecondInstanceMessageOpensFramesThenShowsTheError)
{
    m_pMgr->SetAddAP(0);
    ::PostMessageA(m_hMgr, WM_OVK_OPENFRAMES, 0, 0);
    // The message is posted, as a second process would do it, and is handled only when the queue
    // is pumped. The first request has room and stays silent; the second finds the frames complete
    // and puts the error text on the screen.
    PumpMessages();
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors);
    EXPECT_EQ(ovGetMessageCount(), 0);

    ovSetMessageAnswer(IDOK);
    ::PostMessageA(m_hMgr, WM_OVK_OPENFRAMES, 0, 0);
    PumpMessages();
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    // The text shown is the string resource whose id equals the error code, here 35002.
    EXPECT_STREQ(rec.strText, LoadAppString(35002));
}

TEST_F(FrameMgrTest, KitPopupMessageIsAnsweredZero)
{
    EXPECT_EQ(::SendMessageA(m_hMgr, 0x2861, 1, 2), 0);
}

// The selection of the first frame's entry box: its start and end.
std::pair<DWORD, DWORD> EntrySelection(CMainFrame* pFrame)
{
    // Both values stay 0 when the frame has no entry box, so a result of (0, 0) can mean an empty
    // selection at the start as well as no box at all.
    DWORD dwStart = 0, dwEnd = 0;
    if (CWnd* pBox = pFrame->FindSymbolEntryBox())
        pBox->SendMessage(EM_GETSEL, (WPARAM)&dwStart, (LPARAM)&dwEnd);
    return {dwStart, dwEnd};
}

TEST_F(FrameMgrTest, CopyDataTakesThePrefixIntoTheFirstFrameAndRunsTheSymbolCommand)
{
    const char szText[] = "2330TW-extra";
    // cbData is 6, so only "2330TW" of the longer text may be taken. This shows that the receiver
    // goes by the given length and does not read on to the terminator.
    COPYDATASTRUCT cds = {0, 6, (PVOID)szText};
    // No frame: nothing happens.
    EXPECT_EQ(::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds), 0);

    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    CMainFrame* pFirst = m_pMgr->GetFrame(0);
    // The text goes to the entry box of the active page view, so the test makes sure there is one
    // before it sends anything.
    ASSERT_NE(pFirst->GetActivePageView(), nullptr);
    EXPECT_EQ(::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds), 0);
    // The text is in place as soon as the send returns. The command that runs it is posted, which
    // is why the selection is looked at once before and once after the queue is pumped.
    EXPECT_STREQ(pFirst->GetSymbolEntryText(), "2330TW");
    // the caret after the text until the posted command runs it ...
    EXPECT_EQ(EntrySelection(pFirst), std::make_pair(6ul, 6ul));
    PumpMessages();
    // ... as "go": no symbol table knows it here, so the text is selected for another try
    EXPECT_EQ(EntrySelection(pFirst), std::make_pair(0ul, 6ul));
    // A symbol that could not be found is not remembered as the last one entered.
    EXPECT_STREQ(pFirst->GetLastEnteredSymbol(), "");

    // A text shorter than cbData stops at its terminator.
    const char szShort[] = "1101";
    COPYDATASTRUCT cds2 = {0, 64, (PVOID)szShort};
    // The message announces 64 bytes, so lpData must point at that many readable bytes. szShort
    // holds 5, and its text is therefore copied into a zeroed buffer of the full size.
    char buf[64] = {};
    memcpy(buf, szShort, sizeof(szShort));
    cds2.lpData = buf;
    ::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds2);
    EXPECT_STREQ(pFirst->GetSymbolEntryText(), "1101");
    PumpMessages();
    // Four characters were taken, not 64, and the unknown symbol is selected from 0 to 4 as in the
    // first part.
    EXPECT_EQ(EntrySelection(pFirst), std::make_pair(0ul, 4ul));
}

TEST_F(FrameMgrTest, LastFrameClosingAsksToCloseAndNoKeepsTheWindow)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    // With several frames the question must not come at each closing. The message count checked
    // afterwards shows that only the end of the loop asked.
    while (m_pMgr->GetFrameCount() > 0)
        m_pMgr->GetFrame(0)->DestroyWindow();
    // Asked once, after the last frame; No keeps the manager window.
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    CString strExpected;
    // Text 35005 is a format that takes the program title, string 57344, which is also the title
    // used by the tray texts.
    strExpected.Format(LoadAppString(35005), (LPCTSTR)LoadAppString(57344));
    EXPECT_STREQ(rec.strText, strExpected);
    // The low four bits of a message box type hold the button set; the higher bits carry the icon
    // and the default button and are not compared here.
    EXPECT_EQ(rec.nType & 0xF, (UINT)MB_YESNO);
    // A close request would be posted to the window, so the queue is run before the window is
    // checked. Otherwise a wrong request still waiting there would go unnoticed.
    PumpMessages();
    EXPECT_TRUE(::IsWindow(m_hMgr));
    // A request to remove no frame is answered with FALSE and leaves the manager usable.
    EXPECT_FALSE(m_pMgr->RemoveFrame(NULL));
}

TEST_F(FrameMgrTest, ExitCommandClosesFramesAndThenTheManagerWindow)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    const int nFrames = m_pMgr->GetFrameCount();
    ovSetMessageAnswer(IDYES);
    // ExitApp asks its own question at once but closes the frames through posted messages. Between
    // this call and the pump the manager is closing although its frames and its window still
    // exist.
    m_pMgr->ExitApp();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37181));   // frames are open
    EXPECT_TRUE(m_pMgr->IsClosing());
    // After this the manager object no longer exists, so the checks below use m_hMgr and the
    // message log and not m_pMgr.
    PumpMessages();   // frames close, the last one asks the manager window to close
    EXPECT_FALSE(::IsWindow(m_hMgr));
    // Each frame asked "確定離開?"; the manager asks no second question while closing.
    ASSERT_EQ(ovGetMessageCount(), 1 + nFrames);
    // Record 0 is the exit question, records 1 to nFrames are the frames' own. With two frames
    // that makes three records.
    for (int i = 1; i <= nFrames; i++)
    {
        ASSERT_TRUE(ovGetMessage(i, &rec));
        EXPECT_STREQ(rec.strText, LoadAppString(230));
    }
}

// No to a frame's "確定離開?" stops the exit of all frames: that frame and the manager stay.
TEST_F(FrameMgrTest, NoToAFrameStopsTheExit)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    HWND hFirst = m_pMgr->GetFrame(0)->GetSafeHwnd();
    ovSetMessageAnswer(IDYES);
    m_pMgr->ExitApp();
    EXPECT_TRUE(m_pMgr->IsClosing());
    // The answer changes between the two steps: Yes started the exit, and No meets the first
    // frame's question when the posted close is handled. That frame stays, and the closing mark is
    // withdrawn with it.
    ovSetMessageAnswer(IDNO);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_TRUE(::IsWindow(m_hMgr));
    EXPECT_FALSE(m_pMgr->IsClosing());
}

TEST_F(FrameMgrTest, ExitWithoutFramesAsksToCloseTheControlProgramAndNoStops)
{
    // Without frames the question is a different one, 37182 and not 37181. The IDNO set in SetUp
    // declines it, so the closing mark is not set.
    m_pMgr->ExitApp();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37182));
    // The second button is the default one, so pressing Enter at this question alone does not end
    // the program.
    EXPECT_EQ(rec.nType & MB_DEFMASK, (UINT)MB_DEFBUTTON2);
    EXPECT_FALSE(m_pMgr->IsClosing());
    PumpMessages();
    EXPECT_TRUE(::IsWindow(m_hMgr));
}

TEST_F(FrameMgrTest, ClockWritesEveryFrameStatusBarAndMinuteTickComesEverySixtySeconds)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    m_pMgr->StartClock();
    ASSERT_TRUE(m_pMgr->IsClockRunning());
    CString strClock = m_pMgr->GetFrame(0)->GetClockText();
    // The length follows from the format: 10 characters of date, one space and 8 of time make 19.
    EXPECT_EQ(strClock.GetLength(), 19) << (LPCTSTR)strClock;   // "YYYY/MM/DD HH:MM:SS"
    CMainStatusBar* pBar = m_pMgr->GetFrame(0)->GetStatusBar();
    // The status pane shows the time without the date. Mid(11) skips the ten date characters and
    // the space, and the pane text has one space on either side.
    EXPECT_STREQ(pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK)), " " + strClock.Mid(11) + " ");

    // Connected, with a forced-logout time long past: only the minute tick logs out.
    CTestConn conn;
    conn.m_nState = 2;
    CConnLinks links;
    links.pLoginMgr = &conn;
    SetConnLinks(links);
    // Passing a text stores it as the forced-logout time. Being long past, it would end the
    // connection at the first check, so the quiet 59 ticks below show that the check waits for the
    // full minute.
    GetUserProfile()->ForcedLogoutTime("20000101-000000");
    // The ticks are sent straight to the window, so the minute passes at once. Timer messages of
    // the running clock would need a pumped queue, and nothing pumps it here, so they do not
    // disturb the count.
    for (int i = 0; i < 59; i++)
        ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 59);
    EXPECT_STREQ(conn.m_calls, "");
    ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    // The 60th tick sets the count back to 0 and runs the minute work, in which the logout check
    // calls Connect(0,1).
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 0);
    EXPECT_STREQ(conn.m_calls, "Connect(0,1);");
    // CTestConn::Connect does not change its state, so the 0 was set by the manager after it
    // disconnected.
    EXPECT_EQ(conn.m_nState, 0);

    ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    ::SendMessageA(m_hMgr, WM_TIMECHANGE, 0, 0);
    // One more tick had brought the count to 1. The change of the system time sets it to 0 again,
    // so the next minute is counted from the new time.
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 0);

    m_pMgr->StopClock();
    EXPECT_FALSE(m_pMgr->IsClockRunning());
}

TEST_F(FrameMgrTest, TheIdlePassBringsTheOrderBarToggleUpToDate)
{
    // The trading library is there with one service: each frame has order bar 6600.
    CWnd owner;
    // The deal manager is given an owner window at Init. A bare popup is enough for the test, but
    // it has to live until Term has been called.
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    ASSERT_TRUE(DealMgr.Init(&owner, 0, "", 0));
    // Starts from an empty list, because DealMgr is one object for the whole process and may hold
    // services of earlier tests.
    DealMgr.RemoveTradeServices();
    DealMgr.AddTradeService("S1", "One", 1);
    DealMgr.SetActService("S1");
    // The frames are made after the service was added, since they take their order bars from the
    // services present at that time.
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    CMainFrame* pFrame = m_pMgr->GetFrame(0);
    COrderBarPane& pane = pFrame->GetStatusBar()->GetOrderBarPane();
    ASSERT_NE(nullptr, pane.m_orderBar.GetSafeHwnd());
    CString strCaption;
    pane.m_orderBar.GetWindowText(strCaption);
    EXPECT_STREQ("顯示 下單列", (LPCSTR)strCaption);

    // Shown from elsewhere (a dropped price, the trade menu): the next idle pass says so.
    pFrame->GetDockingLayout()->ShowPane(ID_ORDERBAR_FIRST, FALSE);
    // The pane was shown through the docking layout and not through the toggle, so the button's
    // caption is out of date until the idle pass compares the two. The same holds for the closing
    // below.
    m_pMgr->IdlePass();
    pane.m_orderBar.GetWindowText(strCaption);
    EXPECT_STREQ("隱藏 下單列", (LPCSTR)strCaption);
    pFrame->GetDockingLayout()->ClosePane(ID_ORDERBAR_FIRST);
    m_pMgr->IdlePass();
    pane.m_orderBar.GetWindowText(strCaption);
    EXPECT_STREQ("顯示 下單列", (LPCSTR)strCaption);

    // Taken down in reverse: first the frames with their order bars, then the services, the
    // library and at last its owner window. The active service id is emptied as well, since it
    // belongs to the shared DealMgr.
    while (m_pMgr->GetFrameCount() > 0)
        m_pMgr->GetFrame(0)->DestroyWindow();
    DealMgr.RemoveTradeServices();
    DealMgr.SetActServiceTSID("");
    DealMgr.Term();
    owner.DestroyWindow();
}

namespace {
long ServerDate20080102() { return 20080102; }
// Times are plain numbers in the order hours, minutes, seconds. 09:30:00 is therefore 93000,
// without a leading zero.
long ServerTime093000() { return 93000; }
// The clock sources are plain function pointers and cannot carry captured data, so the time they
// answer is kept in a variable the test can move.
time_t g_clockNow = 0;
time_t ClockNow() { return g_clockNow; }
}

TEST_F(FrameMgrTest, TheStatusClockShowsTheFeedServersTime)
{
    // the local clock five seconds behind the server's 2008/01/02 09:30:00
    g_clockNow = CServerClock::MakeTime(92955, 20080102);
    CServerClock::SetSources(ServerDate20080102, ServerTime093000, ClockNow);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    m_pMgr->StartClock();
    EXPECT_EQ(m_pMgr->GetServerClock().GetOffset(), 5);
    EXPECT_STREQ(m_pMgr->GetFrame(0)->GetClockText(), "2008/01/02 09:30:00");
    // The local clock moves to 09:29:57 while the server function keeps answering 09:30:00. The
    // expected 09:30:02 is 09:29:57 plus the stored 5 seconds, so a tick applies the offset and
    // does not show the server's answer itself.
    g_clockNow += 2;
    ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    EXPECT_STREQ(m_pMgr->GetFrame(0)->GetClockText(), "2008/01/02 09:30:02");
    m_pMgr->StopClock();
    // Takes the fixed functions off again, since the sources are static and would otherwise give
    // later tests a clock that stands still.
    CServerClock::SetSources(nullptr, nullptr, nullptr);
}

TEST_F(FrameMgrTest, ForcedLogoutComparesTheTimeTexts)
{
    // The times are texts of fixed width, largest unit first, so comparing them as texts gives
    // their order in time. The logout needs a current text that is strictly later, a non-empty
    // logout time and a state other than 0: 12:00:01 passes a limit of 12:00:00, and 12:00:00
    // itself does not.
    struct Case
    {
        const char* pszLogout;
        int nState;
        const char* pszNow;
        BOOL bLogout;
    } cases[] = {
        {"20261213-120000", 2, "20261213-120001", TRUE},
        {"20261213-120000", 3, "20261214-000000", TRUE},
        {"20261213-120000", 1, "20261213-120001", TRUE},    // connecting counts
        {"20261213-120000", 2, "20261213-120000", FALSE},   // not later
        {"20261213-120000", 2, "20261213-115959", FALSE},
        {"20261213-120000", 0, "20261213-120001", FALSE},   // not connected
        {"", 2, "20261213-120001", FALSE},                  // no forced logout
    };
    for (const Case& c : cases)
    {
        // A new connection for each case keeps the call logs apart. The links are set again each
        // time because they point to this local object.
        CTestConn conn;
        conn.m_nState = c.nState;
        CConnLinks links;
        links.pLoginMgr = &conn;
        SetConnLinks(links);
        GetUserProfile()->SetText(CUserProfile::TXT_ForcedLogoutTime, c.pszLogout);
        EXPECT_EQ(m_pMgr->CheckForcedLogout(c.pszNow), c.bLogout)
            << c.pszLogout << " " << c.nState << " " << c.pszNow;
        EXPECT_STREQ(conn.m_calls, c.bLogout ? "Connect(0,1);" : "");
    }
}

// The manager window installs the program's command-bar theme for every bar; once.
TEST_F(FrameMgrTest, TheCommandBarThemeIsInstalledOnce)
{
    CXTPPaintManager* pTheme = CXTPPaintManager::Shared();
    // The shared paint manager is already the program's own class, because making the manager
    // window in SetUp installed it.
    EXPECT_NE(dynamic_cast<COVCommandBarTheme*>(pTheme), nullptr);
    CFrameMgr::InstallCommandBarTheme();
    // The pointer is the same after a second installation. Bars that hold the shared theme thus
    // keep a valid one.
    EXPECT_EQ(pTheme, CXTPPaintManager::Shared());
    // A frame's bars draw with it.
    CMainFrame* pFrame = new CMainFrame(4, NULL);   // deleted with its window
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(pTheme, pFrame->GetCommandBars()->GetPaintManager());
    pFrame->DestroyWindow();
}

TEST_F(FrameMgrTest, LoginDialogCountsOnlyWhileItsWindowExists)
{
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(FALSE));
    // A plain CWnd does not delete itself when its window is destroyed, so the test has to do both
    // steps, and it can drop the object while the manager still holds the old handle.
    CWnd* pDlg = new CWnd;
    ASSERT_TRUE(pDlg->CreateEx(0, AfxRegisterWndClass(0), "login", WS_POPUP, CRect(0, 0, 50, 50),
                               m_pMgr, 0));
    HWND hDlg = pDlg->GetSafeHwnd();
    m_pMgr->SetLoginDialog(hDlg);
    // The window was made without WS_VISIBLE and counts all the same: the answer depends on
    // whether the window exists, not on whether it can be seen.
    EXPECT_TRUE(m_pMgr->IsLoginDialogShowing(FALSE));
    EXPECT_TRUE(m_pMgr->IsLoginDialogShowing(TRUE));
    pDlg->DestroyWindow();
    delete pDlg;   // the object is gone too: only the handle is ever looked at
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(TRUE));
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(FALSE));
}

// The login dialog run modally over the manager window: while it is open it is the manager's
// login dialog; it shows the code of the logout the service forced once, and closing it takes
// it off the manager.
std::function<void(HWND)> g_loginScript;

// DoModal does not return until the dialog ends, so the test acts from a timer that the dialog's
// own message loop serves. The callback comes back every 30 ms until the dialog is found, and it
// stops the timer before running the script so that the script runs once for a dialog.
void CALLBACK RunLoginScript(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "ZM遠見先機控制台登入");
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    g_loginScript(hDlg);
}

TEST_F(FrameMgrTest, TheLoginDialogIsTheManagersModalDialogWhileOpenAndShowsAPendingLogoutOnce)
{
    // The result is stored once for both passes. The first dialog takes it and shows its text; the
    // second must find nothing, which is what the empty expected text stands for.
    GetMgrOvs()->SetPendingResult(50);
    int nRuns = 0;
    for (const char* pszExpected : {"系統自動登出", ""})
    {
        BOOL bShowing = FALSE;
        CString strStatus;
        // Captures the locals of this pass by reference. That holds because the script runs inside
        // DoModal below, while they are still in scope.
        g_loginScript = [&](HWND hDlg) {
            bShowing = m_pMgr->IsLoginDialogShowing(FALSE);
            char szText[1024] = "";
            ::GetDlgItemTextA(hDlg, CLoginDlg::IDC_STATUS, szText, sizeof(szText));
            strStatus = szText;
            ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           (LPARAM)::GetDlgItem(hDlg, IDCANCEL));
        };
        UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, RunLoginScript);
        CLoginDlg dlg(NULL);
        dlg.m_strUser = "demo";
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ::KillTimer(NULL, nTimer);
        nRuns++;
        EXPECT_TRUE(bShowing) << nRuns;
        // The manager forgets the dialog as soon as it has ended. If it did not, it would go on
        // treating a login as open.
        EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(FALSE)) << nRuns;
        if (*pszExpected != '\0')
        {
            EXPECT_NE(-1, strStatus.Find(pszExpected)) << (LPCTSTR)strStatus;
            // Replacing the line break by itself leaves the text unchanged and answers how many
            // there were, so the status consists of exactly two lines.
            EXPECT_EQ(1, strStatus.Replace("\r\n", "\r\n")) << (LPCTSTR)strStatus;
        }
        else
            EXPECT_STREQ("", strStatus);   // shown once, then cleared
    }
    EXPECT_EQ(0, GetMgrOvs()->TakePendingResult());
}

TEST_F(FrameMgrTest, TheFirstFramesCertificateAddressGoesToTheTradingManager)
{
    // No frame means no address to pass on, and the answer is 0.
    EXPECT_EQ(0, m_pMgr->GetFrameTradeProperty());   // no frame
    CRegisteredCAPlugin plugin("CAPlug");
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    pTS->SetCAInfo(1, MakeCARecord(1, "CAPlug", "K", "T", "S1").data());
    CMgrKR* pKR = GetMgrKR();
    ASSERT_EQ(nullptr, pKR->FindServiceByID("TS01"));
    pKR->AddTradeService("TS01", pTS);
    // Gives up the test's own reference after the manager has taken the service. The test keeps
    // working through the manager, which drops the service in RemoveAllTradeServices.
    pTS->Release();
    // Remembered and put back at the end, because the active service id is shared by the whole
    // process.
    const CString strOldActive = DealMgr.GetActServiceTSID();
    DealMgr.SetActServiceTSID("TS01");

    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    // The address comes from the first frame's docking layout, where it is stored as the parameter
    // of handler 7002. The request recorded by the plug-in must carry the same text.
    m_pMgr->GetFrame(0)->GetDockingLayout()->SetHandlerParam(7002, "https://ca.example.com/tutorial");
    EXPECT_EQ(TRUE, m_pMgr->GetFrameTradeProperty());
    ASSERT_EQ(1u, plugin->m_urlRequests.size());
    // The plug-in receives one block of bytes. In it the address starts at byte 2053 and the mode
    // is an int at byte 4104, which is copied out with memcpy and not read through a converted
    // pointer.
    const std::vector<BYTE>& request = plugin->m_urlRequests[0];
    EXPECT_STREQ("https://ca.example.com/tutorial", (const char*)&request[2053]);
    int nMode = 0;
    memcpy(&nMode, &request[4104], sizeof(nMode));
    EXPECT_EQ(1, nMode);
    // The plug-in's refusal is the answer.
    plugin->m_bUrlOK = FALSE;
    // With the plug-in set to refuse, the same call answers FALSE, so the result is the plug-in's
    // own and not merely a sign that a frame and a service were found.
    EXPECT_EQ(FALSE, m_pMgr->GetFrameTradeProperty());

    DealMgr.SetActServiceTSID(strOldActive);
    pKR->RemoveAllTradeServices();
}

// As the service host, the manager window gives its active report dialog every trade service of
// the trading manager by its id: the dialog reads each service's tables.
TEST_F(FrameMgrTest, TheActiveReportDialogTakesEveryTradeServiceOfTheTradingManager)
{
    CMgrKR* pKR = GetMgrKR();
    ASSERT_EQ(0, pKR->GetServiceCount());
    // The services are added without an object, because the dialog needs only their ids from this
    // manager. Their tables come from DealMgr, found by the same id.
    pKR->AddTradeService("TS01", NULL);
    pKR->AddTradeService("TS02", NULL);
    DealMgr.RemoveTradeServices();
    // DealMgr knows only TS02. TS01 must still get a cache in the dialog, but an empty one, which
    // is why its status count stays 0 below.
    CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.AddTradeService("TS02", "Two", 2));
    ASSERT_NE(nullptr, pService);
    CActReportInfo info;
    info.m_nStatus = 7;
    info.m_strText = "Working";
    pService->m_reportInfos.Add(info);

    IServiceHost* pHost = static_cast<IServiceHost*>(m_pMgr);
    pHost->AddTradeServicesToReportDialog();      // no dialog yet: nothing
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    // Making the dialog does not fill it. The services arrive only with the host call.
    EXPECT_EQ(0, pDlg->GetServiceCacheCount());
    pHost->AddTradeServicesToReportDialog();
    EXPECT_EQ(2, pDlg->GetServiceCacheCount());
    ASSERT_NE(nullptr, pDlg->GetServiceCache("TS02"));
    EXPECT_EQ(1, pDlg->GetServiceCache("TS02")->GetStatusCount());
    EXPECT_EQ(0, pDlg->GetServiceCache("TS01")->GetStatusCount());
    // Added again after a logout, a service's changed tables are read.
    info.m_nStatus = 8;
    pService->m_reportInfos.Add(info);
    pHost->AddTradeServicesToReportDialog();
    // The second call finds both ids already there: it reads their tables again and adds no
    // further caches. The count stays 2 while TS02 goes from one status to two.
    EXPECT_EQ(2, pDlg->GetServiceCacheCount());
    EXPECT_EQ(2, pDlg->GetServiceCache("TS02")->GetStatusCount());

    DealMgr.RemoveTradeServices();
    pKR->RemoveAllTradeServices();
}

TEST_F(FrameMgrTest, TrackModalWithoutDialogClearsTheBusyMarker)
{
    // The marker starts at -1. Asking to track no dialog answers 1 and leaves the marker at 0, so
    // the two values tell "not used yet" from "not busy".
    EXPECT_EQ(m_pMgr->GetBusyMarker(), -1);
    EXPECT_EQ(m_pMgr->TrackModal(NULL), 1);
    EXPECT_EQ(m_pMgr->GetBusyMarker(), 0);
}

TEST_F(FrameMgrTest, ActiveReportDialogIsModelessDialog420WithReportSettingOne)
{
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    ASSERT_NE(pDlg, nullptr);
    EXPECT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    EXPECT_EQ(pDlg->m_nReportSetting, 1);
    // The dialog is owned by the manager window, so it closes with it and stays above it on the
    // screen.
    EXPECT_EQ(::GetWindow(pDlg->GetSafeHwnd(), GW_OWNER), m_hMgr);
    pDlg->SetConnState(2);
    EXPECT_EQ(pDlg->GetConnState(), 2);
    EXPECT_TRUE(m_pMgr->ShowServiceDialog(pDlg, CActiveReportDlg::IDD));
    EXPECT_TRUE(pDlg->IsWindowVisible());
    // Having no dialog to show is answered with FALSE, so callers need not check beforehand
    // whether it was made.
    EXPECT_FALSE(m_pMgr->ShowServiceDialog(NULL, CActiveReportDlg::IDD));
}

// The tray's "開啟主動回報" command (1937), enabled in the shipped edition, shows the active
// report window.
TEST_F(FrameMgrTest, Command1937ShowsTheActiveReportWindow)
{
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    ASSERT_NE(pDlg, nullptr);
    m_pMgr->SendMessage(WM_COMMAND, 1937);
    EXPECT_FALSE(pDlg->IsWindowVisible());      // the login-service edition has no such command
    // GetConnLinks gives a reference, so the edition is changed in place. TearDown sets new links,
    // which takes this edition off again.
    GetConnLinks().strEdition = "TALOR";
    m_pMgr->SendMessage(WM_COMMAND, 1937);
    EXPECT_TRUE(pDlg->IsWindowVisible());
}

// The deal manager tells its owner, the manager window, of a service's connection change (0x537,
// -5); the notice goes on to the main frames, whose order bars answer it.
TEST_F(FrameMgrTest, TheDealManagersConnectionNoticeReachesTheMainFrames)
{
    // Without a frame nobody takes the notice and the answer is 0. Once frames are open the same
    // message answers 1.
    EXPECT_EQ(0, m_pMgr->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)-5, 1));
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    ASSERT_GT(m_pMgr->GetFrameCount(), 0);
    EXPECT_EQ(1, m_pMgr->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, (WPARAM)-5, 1));
}

// As the service host, the manager window names its active report dialog as the report listener
// and gives it the report setting of a trade service; without the dialog there is neither.
TEST_F(FrameMgrTest, TheActiveReportDialogIsTheHostsReportListenerAndTakesTheReportSetting)
{
    IServiceHost* pHost = static_cast<IServiceHost*>(m_pMgr);
    // Before the dialog is made the host has no listener window and refuses a setting. A caller
    // can tell from the FALSE that the setting was not kept.
    EXPECT_EQ(NULL, pHost->GetActiveReportWnd());
    EXPECT_FALSE(pHost->SetActiveReportSetting(5));
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    EXPECT_EQ(pDlg->GetSafeHwnd(), pHost->GetActiveReportWnd());
    EXPECT_TRUE(pHost->SetActiveReportSetting(5));
    // The dialog starts with setting 1, as another test here shows, so the 5 comes from the host
    // call.
    EXPECT_EQ(5, pDlg->m_nReportSetting);
    // Opening the match-report views leaves the dialog's setting alone.
    pHost->OpenMatchReportViews(2);
    EXPECT_EQ(5, pDlg->m_nReportSetting);
}

// At a match-report login every main frame gets its report window 4 and opens the report map's
// first entry there: map 1505 for VIP and lobby users, 1500 for sales users.
TEST_F(FrameMgrTest, AMatchReportLoginOpensTheModuleEntryInEveryFramesReportWindow)
{
    CTestFolder folder("ovkmatch");
    const CString strOldRoot = GetAppFolders().GetRoot();
    // The module maps are read from the main configuration file under the program's root. Both the
    // root and the file name are pointed at the test's folder, and both are set back at the end.
    GetAppFolders().SetRootPath(folder.Path().c_str());
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    ASSERT_TRUE(folder.Write("OVKTEST.XML",
                             "<?xml version='1.0' encoding='big5'?>\n<Configuration><Module>"
                             "<Map ID='1500' Name='a' Col='2'><Node Name='x' Url='page://sales'/></Map>"
                             "<Map ID='1505' Name='b' Col='2'><Node Name='y' Url='page://vip'/></Map>"
                             "</Module></Configuration>"));
    // A normal user's mode while the frames are made, so that the report windows found later were
    // opened by the host call.
    m_context.m_nAppMode = 0;
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    ASSERT_GT(m_pMgr->GetFrameCount(), 0);
    IServiceHost* pHost = static_cast<IServiceHost*>(m_pMgr);
    const struct
    {
        int nMode;
        const char* pszEntry;
    } cases[] = {{2, "page://vip"}, {4, "page://vip"}, {1, "page://sales"}};
    for (const auto& c : cases)
    {
        // The mode is set in the context too, not only passed to the call, so both agree as they
        // would after a real login.
        m_context.m_nAppMode = c.nMode;
        pHost->OpenMatchReportViews(c.nMode);
        for (int i = 0; i < m_pMgr->GetFrameCount(); i++)
        {
            CMainFrame* pFrame = m_pMgr->GetFrame(i);
            EXPECT_TRUE(pFrame->HasChildFrame(WORKWND_REPORT)) << c.nMode;
            EXPECT_EQ(pFrame->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), TAB_REPORT) << c.nMode;
            EXPECT_STREQ(pFrame->GetModuleEntry(), c.pszEntry) << c.nMode;
        }
    }
    // A normal user's login takes the report tab away and opens nothing.
    m_context.m_nAppMode = 0;
    // Empties the entry left by the last mode. Otherwise the old text would still be there, and
    // "opens nothing" could not be seen.
    m_pMgr->GetFrame(0)->OpenModuleEntry("");
    pHost->OpenMatchReportViews(0);
    EXPECT_EQ(m_pMgr->GetFrame(0)->GetStatusBar()->GetTabTypeOfKey(WORKWND_REPORT), 0);
    EXPECT_STREQ(m_pMgr->GetFrame(0)->GetModuleEntry(), "");
    GetAppFolders().SetMainConfigName("");
    GetAppFolders().SetRootPath(strOldRoot);
}

// As the service host, the manager window hands the market-data service's exchange changes to
// its active report dialog, which names its rows from the symbol table.
TEST_F(FrameMgrTest, ExchangeChangesReachTheActiveReportDialogOfTheManagerWindow)
{
    // Static because a member function of a local class cannot use the automatic variables of the
    // function around it.
    static std::string s_name2330 = "Old";
    struct CLookups
    {
        static BOOL Name(LPCTSTR pszId, CString& strName)
        {
            if (CString(pszId) == "2330.TW")
                strName = s_name2330.c_str();
            else if (CString(pszId) == "2317.TW")
                strName = "2317 name";
            else
                return FALSE;
            return TRUE;
        }
        // The destructor takes the lookup functions off on each way out, including an early return
        // from a failed ASSERT.
        ~CLookups() { CReportRecordParser::SetSymbolLookups(NULL, NULL); }
    } lookups;
    CReportRecordParser::SetSymbolLookups(NULL, &CLookups::Name);
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    COrder order;
    order.strSymbolID = "2330.TW";
    order.strSymbolName = "Old";
    order.strOrderNo = "A1";
    order.dwReportFlags = 1;
    // The answer is the row of the line, and 0 is the top. The second order is also put at row 0,
    // so the 2330 line moves down to row 1, which is where its new name is looked for below.
    ASSERT_EQ(0, pDlg->AddOrUpdateLine(order, FALSE));
    order.strSymbolID = "2317.TW";
    order.strSymbolName = "";
    order.strOrderNo = "A2";
    ASSERT_EQ(0, pDlg->AddOrUpdateLine(order, FALSE));
    IServiceHost* pHost = GetServiceHost();
    ASSERT_EQ(pHost, static_cast<IServiceHost*>(m_pMgr));

    // Count 1, cell "2330", exchange 1, update type 0: the 2330 line looks its name up again,
    // the empty name of 2317 is filled.
    s_name2330 = "New";
    // One record of 150 characters filled with spaces, with the symbol at its start. The cell
    // holds "2330" while the line holds "2330.TW", so the exchange number given in the call is
    // needed to match the two.
    std::string cells(150, ' ');
    cells.replace(0, 4, "2330");
    pHost->UpdateSymbolNames(1, reinterpret_cast<const BYTE*>(cells.data()), 1, 0);
    // The stored name "Old" is replaced although it was not empty, because this symbol was named
    // in the change.
    EXPECT_STREQ(pDlg->GetCellText(1, CActiveReportDlg::COL_PRODUCT), "New(2330)");
    EXPECT_STREQ(pDlg->GetCellText(0, CActiveReportDlg::COL_PRODUCT), "2317 name(2317)");

    // A refresh fills the empty names of lines added since.
    order.strOrderNo = "A3";
    order.strSymbolName = "";
    ASSERT_EQ(0, pDlg->AddOrUpdateLine(order, FALSE));
    // The line was added with an empty name, so its cell shows the bare symbol until the refresh
    // looks the name up.
    EXPECT_STREQ(pDlg->GetCellText(0, CActiveReportDlg::COL_PRODUCT), "2317");
    pHost->RefreshSymbolNames();
    EXPECT_STREQ(pDlg->GetCellText(0, CActiveReportDlg::COL_PRODUCT), "2317 name(2317)");
}

TEST_F(FrameMgrTest, ForwardToFrameSkipsMinimisedFrames)
{
    // WM_NULL does nothing in the window that gets it, so the result shows only whether a frame
    // was found to take the message.
    EXPECT_FALSE(m_pMgr->ForwardToFrame(WM_NULL, 0, 0));
    // Makes at least two frames even on one monitor, so that one can be restored while another
    // stays minimised.
    m_pMgr->SetAddAP(1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    for (int i = 0; i < m_pMgr->GetFrameCount(); i++)
        m_pMgr->GetFrame(i)->ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(m_pMgr->ForwardToFrame(WM_NULL, 0, 0));
    m_pMgr->GetFrame(1)->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(m_pMgr->ForwardToFrame(WM_NULL, 0, 0));
}

TEST_F(FrameMgrTest, MainFrameOfAWindowAndOfTheManager)
{
    EXPECT_EQ(GetMainFrame(), nullptr);
    // Without a frame there is no colour set. The screen mode says so with -1, as 0 is the valid
    // mode found below once a frame is open.
    EXPECT_EQ(GetFrameColorSet(), nullptr);
    // No frame: no more mark.
    EXPECT_EQ(GetFrameScreenMode(), -1);
    CString strMark;
    GetMoreMark(strMark, NULL);
    EXPECT_STREQ(strMark, "");
    m_pMgr->SetAddAP(1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(GetFrameScreenMode(), 0);
    GetMoreMark(strMark, NULL);
    EXPECT_STREQ(strMark, ">>");
    CMainFrame* pFirst = m_pMgr->GetFrame(0);
    CMainFrame* pSecond = m_pMgr->GetFrame(1);
    // Called without a window the function answers the manager's first frame; called with one it
    // answers the frame that the window belongs to.
    EXPECT_EQ(GetMainFrame(), pFirst);
    EXPECT_EQ(GetMainFrame(pSecond), pSecond);
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, "child", WS_CHILD, CRect(0, 0, 5, 5), pSecond, 77));
    // The search climbs from the child through its parents until it meets a main frame.
    EXPECT_EQ(GetMainFrame(&child), pSecond);
    child.DestroyWindow();
    EXPECT_EQ(GetMainFrame(m_pMgr), nullptr);   // the manager window is no main frame
}

// Registry key of the application-list tests under HKEY_CURRENT_USER.
const char kTestAppList[] = "Software\\H3Test\\AppList";

// The length includes the terminating zero, as the registry expects for a REG_SZ value. Without it
// a reader could get a text with no end.
void SetText(HKEY hKey, const char* pszName, const char* pszValue)
{
    ::RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)pszValue, (DWORD)strlen(pszValue) + 1);
}

// Adds a list of installed applications in the registry under HKEY_CURRENT_USER: two entries with
// an executable that opens and one without. The own entry also gets a history of two earlier
// versions.
class AppListTest : public FrameMgrTest
{
protected:
    void SetUp() override
    {
        FrameMgrTest::SetUp();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\H3Test");
        // Only entries whose executable opens are kept.
        for (const char* pszExe : {"h3test.exe", "other.exe"})
        {
            // The files hold just the two bytes "MZ". That is enough for an entry to be accepted,
            // since the file has to open and need not run, and the launch test relies on its
            // failing to start.
            FILE* f = fopen(GetModuleFolder() + "\\" + pszExe, "wb");
            ASSERT_NE(f, nullptr);
            fputs("MZ", f);
            fclose(f);
        }
        struct
        {
            const char* pszKey;
            const char* pszExe;
            const char* pszCfg;
        } apps[] = {{"H3Test", "h3test.exe", "h3test.xml"}, {"NoExe", NULL, "x.xml"},
                    {"Other", "other.exe", "other.xml"}};
        for (const auto& a : apps)
        {
            HKEY hKey = NULL;
            CString strKey;
            strKey.Format("%s\\%s", kTestAppList, a.pszKey);
            ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL,
                                        &hKey, NULL), ERROR_SUCCESS);
            // The entry without a program gets no Executable value at all, which is the case the
            // list has to leave out.
            if (a.pszExe != NULL)
                SetText(hKey, "Executable", a.pszExe);
            SetText(hKey, "Name", a.pszKey);
            SetText(hKey, "Version", "1.10.0.0");
            SetText(hKey, "Lang", "CHT");
            SetText(hKey, "InstallDate", "20261213");
            SetText(hKey, "CfgFile", a.pszCfg);
            ::RegCloseKey(hKey);
        }
        // The history is a subkey of the own entry with numbered values; the other entry has none
        // and must come out with an empty history.
        HKEY hHist = NULL;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, CString(kTestAppList) + "\\H3Test\\History",
                                    0, NULL, 0, KEY_ALL_ACCESS, NULL, &hHist, NULL), ERROR_SUCCESS);
        SetText(hHist, "Hist0", "20250101,1.9.0.0,CHT");
        SetText(hHist, "Hist1", "20260101,1.9.5.0,CHT");
        ::RegCloseKey(hHist);
    }
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\H3Test");
        ::DeleteFileA(GetModuleFolder() + "\\h3test.exe");
        ::DeleteFileA(GetModuleFolder() + "\\other.exe");
        // Comes after the keys and files are gone, so the base fixture takes down the window last,
        // in reverse of SetUp.
        FrameMgrTest::TearDown();
    }
};

TEST_F(AppListTest, LoadsEntriesWithAnExecutableNumberedFromCommand1900)
{
    ASSERT_TRUE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, kTestAppList, FALSE));
    CAppCatalog& list = m_pMgr->GetAppList();
    ASSERT_EQ(list.GetCount(), 2);
    // The key is stored as "H3Test" and looked up in capitals, the form that the internal name
    // has.
    CAppEntry* pOwn = list.FindByKey("H3TEST");
    CAppEntry* pOther = list.FindByKey("OTHER");
    ASSERT_NE(pOwn, nullptr);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(list.FindByKey("NOEXE"), nullptr);
    EXPECT_EQ(list.FindByCommand(pOwn->nCommand), pOwn);
    EXPECT_EQ(list.FindByCommand(pOther->nCommand), pOther);
    // Commands are given by position: 1900 for the first entry kept and 1901 for the second. The
    // entry left out uses up no number, so 1902 is already unknown.
    EXPECT_EQ(list.GetAt(0)->nCommand, 1900u);
    EXPECT_EQ(list.GetAt(1)->nCommand, 1901u);
    EXPECT_EQ(list.FindByCommand(1899), nullptr);
    EXPECT_EQ(list.FindByCommand(1902), nullptr);
    EXPECT_STREQ(pOwn->strExecutable, "h3test.exe");
    EXPECT_STREQ(pOwn->strName, "H3Test");
    EXPECT_STREQ(pOwn->strVersion, "1.10.0.0");
    EXPECT_STREQ(pOwn->strLang, "CHT");
    EXPECT_STREQ(pOwn->strInstallDate, "20261213");
    ASSERT_EQ(pOwn->arrHistory.GetSize(), 2);
    // History values are pairs: the text before and after the first comma.
    EXPECT_STREQ(pOwn->arrHistory[0].strFirst, "20250101");
    // The stored value has a third field with the language. It is cut off and does not appear in
    // the second text.
    EXPECT_STREQ(pOwn->arrHistory[0].strSecond, "1.9.0.0");
    EXPECT_STREQ(pOwn->arrHistory[1].strFirst, "20260101");
    EXPECT_STREQ(pOwn->arrHistory[1].strSecond, "1.9.5.0");
    EXPECT_EQ(pOther->arrHistory.GetSize(), 0);

    // The own entry is the one named by the internal name.
    EXPECT_STREQ(m_pMgr->GetOwnConfigFileName(), "h3test.xml");
    SetInternalName("NOSUCH");
    // An internal name with no entry gives an empty file name and not that of some other
    // application.
    EXPECT_STREQ(m_pMgr->GetOwnConfigFileName(), "");
    SetInternalName("H3TEST");

    // A refresh reads the key again instead of adding to the list.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, CString(kTestAppList) + "\\Other");
    // The list is the manager's own object, so the reference taken above stays good. The entry
    // pointers from before the refresh are not used again.
    ASSERT_TRUE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, kTestAppList, FALSE));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, "Software\\H3Test\\None",
                                                    TRUE));
    // A key that cannot be opened empties the list as well. The entries of the last successful
    // reading are not kept.
    EXPECT_EQ(list.GetCount(), 0);
}

// The manager window refused while it is made (its class answers WM_NCCREATE or WM_CREATE with a
// failure): Init fails, the object is not deleted by the failed creation and has no window, so
// the start's clean-up deletes it once.
bool g_bProbeDeleted = false;
// Chosen by the test before each creation, so one window procedure can refuse at either of the two
// steps.
UINT g_nRefusedMessage = 0;

// Records its destruction in a flag, because the test must learn whether the object is gone
// without touching it.
class CProbeFrameMgr : public CFrameMgr
{
public:
    ~CProbeFrameMgr() override { g_bProbeDeleted = true; }
};

// Windows gives up making a window when WM_NCCREATE answers FALSE or WM_CREATE answers -1, and
// each message needs its own refusal value. Other messages go to the default handling.
LRESULT CALLBACK RefusingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == g_nRefusedMessage)
        return nMsg == WM_NCCREATE ? FALSE : -1;
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

TEST(FrameMgrCreate, RefusedWindowLeavesTheObjectToTheStart)
{
    const CString strOldName = GetInternalName();
    SetInternalName("H3REFUSE");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = RefusingProc;
    wc.hInstance = AfxGetInstanceHandle();
    // Kept in a string of its own, as the class is registered under this text and has to be
    // unregistered under it before the internal name changes back.
    const CString strClass = GetFrameMgrClassName();
    wc.lpszClassName = strClass;
    // Registers the manager's class name with the refusing procedure in advance, so that the
    // window made by Init runs into it.
    ASSERT_TRUE(::RegisterClassA(&wc) != 0);
    const UINT refused[] = {WM_NCCREATE, WM_CREATE};
    for (UINT nMsg : refused) {
        g_nRefusedMessage = nMsg;
        g_bProbeDeleted = false;
        CFrameMgr* pFrameMgr = new CProbeFrameMgr;
        EXPECT_FALSE(pFrameMgr->Init(0)) << nMsg;
        // Stops here if the object is already gone, since the calls and the delete below would
        // then use freed memory.
        ASSERT_FALSE(g_bProbeDeleted) << nMsg;
        EXPECT_TRUE(pFrameMgr->GetSafeHwnd() == NULL) << nMsg;
        delete pFrameMgr;
        EXPECT_TRUE(g_bProbeDeleted) << nMsg;
    }
    ::UnregisterClassA(strClass, AfxGetInstanceHandle());
    SetInternalName(strOldName);
}


/////////////////////////////////////////////////////////////////////////////
// Tray icon, tray menu, notices and order-report pop-ups

class FrameMgrTrayTest : public AppListTest
{
protected:
    // The order is needed: the tray menu builds its help and launch items from the application
    // list, so the list is read first, and the trading items are merged into a menu that already
    // exists. The profile's options are read before they are changed so that TearDown can restore
    // them.
    void SetUp() override
    {
        AppListTest::SetUp();
        ASSERT_TRUE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, kTestAppList, TRUE));
        ASSERT_TRUE(m_pMgr->CreateTrayMenu());
        ASSERT_TRUE(m_pMgr->CreateTrayIcon());
        m_pMgr->MergeTradingMenu();
        m_nOldShowPopup = GetUserProfile()->GetShowPopup();
        m_nOldReport = GetUserProfile()->GetActReportOptions();
        GetUserProfile()->SetShowPopup(1);
        m_conn.m_nState = 0;
        CConnLinks links;
        links.pLoginMgr = &m_conn;
        SetConnLinks(links);
    }
    void TearDown() override
    {
        GetUserProfile()->SetShowPopup(m_nOldShowPopup);
        GetUserProfile()->SetActReportOptions(m_nOldReport);
        AppListTest::TearDown();
    }
    // The enabled and checked states of the tray menu's controls after the update rules.
    std::map<int, std::pair<BOOL, BOOL>> MenuStates()
    {
        CXTPCommandBars* pBars = m_pMgr->GetTrayCommandBars();
        // Builds a new popup on each call from the menu's first popup. The states therefore result
        // from this update alone and not from an earlier one.
        std::unique_ptr<CXTPPopupBar> pPopup(pBars->CreatePopupBar(pBars->GetMenuBar()->GetPopupMenu(0)));
        pPopup->OnUpdateCmdUI(m_pMgr);
        std::map<int, std::pair<BOOL, BOOL>> states;
        for (int i = 0; i < pPopup->GetControls()->GetCount(); i++)
        {
            CXTPControl* pControl = pPopup->GetControls()->GetAt(i);
            // Keyed by id, so where controls share an id the last one's state remains.
            states[pControl->GetID()] = {pControl->GetEnabled(), pControl->GetChecked()};
        }
        return states;
    }
    // Finds the first item with the id, or nothing. The tests assert on the result before using
    // it.
    CXTPPopupItem* ItemOf(CXTPPopupControl* pPopup, int nID)
    {
        for (int i = 0; i < pPopup->GetItemCount(); i++)
            if (pPopup->GetItem(i)->GetID() == nID)
                return pPopup->GetItem(i);
        return nullptr;
    }
    CTestConn m_conn;
    int m_nOldShowPopup = 0;
    int m_nOldReport = 0;
};

TEST_F(FrameMgrTrayTest, StatesSetTheIconTooltipAnimationBalloonAndDialogs)
{
    CXTTrayIcon* pTray = m_pMgr->GetTrayIcon();
    const CString strTitle = LoadAppString(57344);
    struct Case
    {
        int nState;
        UINT nIcon;      // icon shown (first frame while animating)
        UINT nText;
        // The connecting state comes first because it starts an animation and a balloon, and the
        // states after it must take both away again.
        BOOL bAnimating;
    } cases[] = {{1, 159, 37172, TRUE}, {2, 6687, 37173, FALSE}, {3, 6687, 37173, FALSE}, {0, 6688, 37171, FALSE}};
    for (const Case& c : cases)
    {
        m_pMgr->SetTrayState(c.nState);
        const CString strTip = strTitle + " - " + LoadAppString(c.nText);
        EXPECT_EQ(pTray->GetIconId(), c.nIcon) << c.nState;
        EXPECT_EQ(pTray->GetTooltipText(), strTip) << c.nState;
        EXPECT_EQ(pTray->IsAnimating(), c.bAnimating) << c.nState;
        EXPECT_EQ(pTray->IsBalloonShown(), c.bAnimating) << c.nState;
        EXPECT_EQ(m_pMgr->GetCommStatusDlg()->GetState(), c.nState);
        EXPECT_EQ(m_pMgr->GetCommStatusDlg()->GetStateText(), strTip);
        if (c.nState == 1)
        {
            EXPECT_EQ(pTray->GetAnimationElapse(), 200u);
            EXPECT_EQ(pTray->GetBalloonText(), strTip);
            EXPECT_EQ(pTray->GetBalloonTitle(), strTitle);
            EXPECT_EQ(pTray->GetBalloonFlags(), (DWORD)NIIF_INFO);
            EXPECT_EQ(pTray->GetBalloonTimeout(), 10u);
            // Four icons in a circle. 159 shows first, so the ticks bring 160, 161 and 162 and
            // then 159 again. The ticks are sent by hand, so the test does not wait for the 200 ms
            // timer.
            for (UINT nFrame : {160u, 161u, 162u, 159u})
            {
                pTray->SendMessage(WM_TIMER, 1, 0);
                EXPECT_EQ(pTray->GetIconId(), nFrame);
            }
        }
    }
    // the login-service manager's state change reaches the icon
    GetMgrOvs()->SetConnState(1);
    EXPECT_TRUE(pTray->IsAnimating());
    GetMgrOvs()->SetConnState(0);
    EXPECT_EQ(pTray->GetIconId(), 6688u);
}

TEST_F(FrameMgrTrayTest, UpdateRulesFollowTheConnectionAndTheOptions)
{
    struct Case
    {
        int nID;
        BOOL bOffline;   // enabled without a connection
        BOOL bOnline;    // enabled with one
    } cases[] = {
        {1940, TRUE, FALSE}, {1941, FALSE, TRUE}, {1922, FALSE, TRUE}, {1942, TRUE, TRUE}, {1920, TRUE, TRUE},
        {1912, TRUE, TRUE},  {1931, TRUE, TRUE},  {1934, TRUE, TRUE},  {1921, FALSE, TRUE}, {1923, FALSE, TRUE},
        {1930, FALSE, TRUE}, {1935, FALSE, TRUE}, {1936, FALSE, TRUE}, {1910, TRUE, TRUE},
        {1911, ::IsTradeServerMode(), ::IsTradeServerMode()},
    };
    GetUserProfile()->SetLoginKind(0);
    m_conn.m_nState = 0;
    auto offline = MenuStates();
    m_conn.m_nState = 2;
    auto online = MenuStates();
    for (const Case& c : cases)
    {
        // Checked before the map is indexed: operator[] would create a missing id with both states
        // FALSE, and an item that is not there would look like a disabled one.
        ASSERT_TRUE(offline.count(c.nID)) << c.nID;
        EXPECT_EQ(offline[c.nID].first, c.bOffline) << c.nID;
        EXPECT_EQ(online[c.nID].first, c.bOnline) << c.nID;
    }
    EXPECT_EQ(offline.count(1943), 0u);   // the trading place holder is gone
    GetUserProfile()->SetLoginKind(2);
    // The connection is still up at this point, so the item is off because of the login kind
    // alone.
    EXPECT_FALSE(MenuStates()[1930].first);   // no password change for login kind 2
    GetUserProfile()->SetLoginKind(0);
    // The second value of the pair is the check mark, which follows the pop-up option in the
    // profile.
    EXPECT_TRUE(MenuStates()[1910].second);
    GetUserProfile()->SetShowPopup(0);
    EXPECT_FALSE(MenuStates()[1910].second);
}

// With the start-up's links, the per-service login and logout items follow the trading manager's
// services, and the change-password command goes to the trading manager in trade-server mode and
// to the login-service manager otherwise.
TEST_F(FrameMgrTrayTest, TradeServiceItemsAndThePasswordChangeUseTheHubsManagers)
{
    class CStateUI : public CCmdUI
    {
    public:
        explicit CStateUI(UINT nID) { m_nID = nID; }
        void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
        // Starts at -1, which remains when no handler calls Enable. An item without an update rule
        // is thus told apart from a disabled one, which gives 0.
        int m_nEnabled = -1;
    };
    auto enabled = [this](UINT nID) {
        CStateUI ui(nID);
        // Sends the same update request that MFC sends before it shows a menu item, so the real
        // command routing is tested and no menu has to be opened.
        m_pMgr->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL);
        return ui.m_nEnabled;
    };
    // Makes the links as the start of the program does. They replace the fixture's own connection,
    // which is put back by hand further down.
    GetOvcMgr()->LinkConnHelpers();
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    CMgrKR* pKR = GetMgrKR();
    ASSERT_EQ(nullptr, pKR->FindServiceByID("TS01"));
    ASSERT_EQ(0, pKR->AddTradeService("TS01", pTS));
    pTS->Release();
    struct
    {
        int nState;
        // A service in state 0 can be logged in and not out. Connected (2) and connecting (1) are
        // treated alike: logout is offered and login is not.
        int nLogin, nLogout;        // 1950 and 1975 enabled
    } cases[] = {{0, 1, 0}, {2, 0, 1}, {1, 0, 1}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(pTS->SetState(c.nState));
        EXPECT_EQ(c.nLogin, enabled(1950)) << c.nState;
        EXPECT_EQ(c.nLogout, enabled(1975)) << c.nState;
        // No second service: its login item stays enabled, its logout item disabled.
        EXPECT_EQ(1, enabled(1951)) << c.nState;
        EXPECT_EQ(0, enabled(1976)) << c.nState;
    }

    // Static, since the two lambdas below are passed as plain function pointers and may not
    // capture anything.
    static std::vector<std::string> s_dialogs;
    s_dialogs.clear();
    CMgrKR::SetChangePasswordFn([](CMgrKR*, int nService, LPCTSTR, LPCTSTR, BOOL, CString&) -> INT_PTR {
        s_dialogs.push_back("trade " + std::to_string(nService));
        return IDCANCEL;
    });
    CMgrOvs::SetChangePasswordFn([](CMgrOvs*, LPCTSTR, LPCTSTR, CString&) -> INT_PTR {
        s_dialogs.push_back("login");
        return IDCANCEL;
    });
    // The command is taken only while connected: the trade service is (state 1), and the login
    // side is made connected.
    GetConnLinks().strEdition = "TALOR";
    m_pMgr->SendMessage(WM_COMMAND, 1930);
    GetConnLinks().strEdition.Empty();
    // Puts the fixture's connection in as the login side, in state 2, because the command is
    // refused without a connection. With the edition emptied it then goes to the login-service
    // manager.
    GetConnLinks().pLoginMgr = &m_conn;
    m_conn.m_nState = 2;
    m_pMgr->SendMessage(WM_COMMAND, 1930);
    // The order shows the routing: the first command went to the trade service at index 0 and the
    // second to the login service, with one dialog for each.
    EXPECT_EQ((std::vector<std::string>{"trade 0", "login"}), s_dialogs);
    CMgrKR::SetChangePasswordFn(NULL);
    CMgrOvs::SetChangePasswordFn(NULL);
    pKR->RemoveAllTradeServices();
}

TEST_F(FrameMgrTrayTest, HelpItemsPerApplicationAndTheLaunchPopupAndGallery)
{
    CXTPCommandBars* pBars = m_pMgr->GetTrayCommandBars();
    std::unique_ptr<CXTPPopupBar> pPopup(pBars->CreatePopupBar(pBars->GetMenuBar()->GetPopupMenu(0)));
    CXTPControls* pControls = pPopup->GetControls();
    // The menu resource has one help item, 1938. It is replaced by one item per application,
    // numbered from 1800, and these keep 1938 as their icon.
    EXPECT_EQ(pControls->FindControl(1938), nullptr);
    CAppCatalog& list = m_pMgr->GetAppList();
    ASSERT_EQ(list.GetCount(), 2);
    for (int i = 0; i < list.GetCount(); i++)
    {
        CXTPControl* pHelp = pControls->FindControl(1800 + i);
        ASSERT_NE(pHelp, nullptr);
        EXPECT_EQ(pHelp->GetCaption(), "使用說明 " + list.GetAt(i)->strName);
        EXPECT_EQ(pHelp->GetIconId(), 1938);
    }
    // The help items stand next to each other in list order, at the place of the one they replace.
    EXPECT_EQ(pControls->IndexOf(pControls->FindControl(1801)), pControls->IndexOf(pControls->FindControl(1800)) + 1);
    // 1900: a popup of the applications
    CXTPControl* pLaunch = pControls->FindControl(1900);
    ASSERT_NE(pLaunch, nullptr);
    EXPECT_EQ(pLaunch->GetType(), xtpControlPopup);
    EXPECT_EQ(pLaunch->GetCaption(), CString("啟動"));
    HMENU hApps = pLaunch->GetPopupMenu();
    ASSERT_EQ(::GetMenuItemCount(hApps), 2);
    EXPECT_EQ(::GetMenuItemID(hApps, 1), 1901u);
    // 7004: the gallery of contract multipliers
    XTP_COMMANDBARS_CREATECONTROL cs{nullptr, 7004, "全部契約乘以:", xtpControlButton, nullptr, 0, NULL};
    // The command bars ask their owner to make a control through this message. TRUE means that
    // cs.pControl was filled in, and the control then belongs to the asker, so the test holds it
    // in a unique_ptr.
    ASSERT_TRUE(m_pMgr->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)&cs));
    std::unique_ptr<CXTPControlGallery> pGallery(dynamic_cast<CXTPControlGallery*>(cs.pControl));
    ASSERT_NE(pGallery, nullptr);
    EXPECT_EQ(pGallery->GetControlSize(), CSize(::GetSystemMetrics(SM_CXHTHUMB) + 111, 125));
    // One item sets all contracts to 1, one is a label, and nine carry the factors 2 to 10, which
    // makes 11. From item 2 on, the position equals the factor.
    ASSERT_EQ(pGallery->GetItemCount(), 11);
    EXPECT_EQ(pGallery->GetItem(0)->strCaption, CString("全部契約設為1口"));
    EXPECT_EQ(pGallery->GetItem(0)->size, CSize(108, 24));
    EXPECT_EQ(pGallery->GetItem(0)->nValue, 1);
    EXPECT_TRUE(pGallery->GetItem(1)->bLabel);
    EXPECT_EQ(pGallery->GetItem(1)->strCaption, CString("全部契約乘以:"));
    for (int n = 2; n <= 10; n++)
    {
        EXPECT_EQ(pGallery->GetItem(n)->nValue, n);
        EXPECT_EQ(pGallery->GetItem(n)->size, CSize(36, 24));
    }
    EXPECT_EQ(pGallery->GetItem(10)->strCaption, CString("10"));
    cs.nID = 1921;
    // For an id the manager has no special control for it answers FALSE, which leaves the making
    // of the control to the command bars.
    EXPECT_FALSE(m_pMgr->SendMessage(XTPWM_CREATECONTROL, 0, (LPARAM)&cs));

    // an application that cannot start is named in a top-most box
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    // Starts the second application of the list. Its file consists of two bytes and cannot run, so
    // the failure box has to name that entry.
    m_pMgr->SendMessage(WM_COMMAND, 1901, 0);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    CString strExpect;
    strExpect.Format(LoadAppString(37170), (LPCTSTR)list.GetAt(1)->strName);
    EXPECT_EQ(rec.strText, strExpect);
    EXPECT_TRUE(rec.nType & MB_TOPMOST);
}

// Chooses the tray menu's item by keys while the menu runs.
std::vector<UINT> g_menuKeys;
// The menu runs its own message loop inside the tracking call, so the keys come from a timer. They
// are posted once the menu window exists, and the timer is stopped first so that they are typed
// only once.
void CALLBACK TypeMenuKeys(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hMenu = FindThreadWindow("#32768", "");
    if (hMenu == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    // Each key is posted as a press and a release; the two top bits set in the release mark it as
    // such.
    for (UINT vk : g_menuKeys)
    {
        ::PostMessageA(hMenu, WM_KEYDOWN, vk, 0);
        ::PostMessageA(hMenu, WM_KEYUP, vk, 0xC0000000);
    }
}

TEST_F(FrameMgrTrayTest, TrackingReturnsTheCommandAndOption1910IsStored)
{
    // the first enabled item after 啟動 is 通訊狀態...; with TPM_RETURNCMD it only comes back
    g_menuKeys = {VK_DOWN, VK_DOWN, VK_RETURN};
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, TypeMenuKeys);
    // Returns after the posted Return key has chosen an item. The expected 1920 is the command
    // itself, handed back and not run.
    UINT nCmd = m_pMgr->TrackTrayMenu(TPM_RETURNCMD, 100, 100);
    ::KillTimer(NULL, nTimer);
    EXPECT_EQ(nCmd, 1920u);

    // the registry values of a test application
    CWinApp* pApp = AfxGetApp();
    LPCTSTR pszOldKey = pApp->m_pszRegistryKey, pszOldProfile = pApp->m_pszProfileName;
    // Plain literals are put into the application object, which is sound only because the old
    // pointers come back at the end of the test and nothing frees these in between.
    pApp->m_pszRegistryKey = "H3Test";
    pApp->m_pszProfileName = "Tray";
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    GetUserProfile()->SetShowPopup(1);
    m_pMgr->SendMessage(WM_COMMAND, 1910, 0);
    EXPECT_EQ(GetUserProfile()->GetShowPopup(), 0);
    // The default of 7 is neither 0 nor 1, so a value that was not written at all could not pass
    // for a stored one.
    EXPECT_EQ(reg.GetProfileInt("Settings", "ShowPopup", 7), 0);
    m_pMgr->SendMessage(WM_COMMAND, 1910, 0);
    EXPECT_EQ(GetUserProfile()->GetShowPopup(), 1);
    EXPECT_EQ(reg.GetProfileInt("Settings", "ShowPopup", 7), 1);
    ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\H3Test");
    pApp->m_pszRegistryKey = pszOldKey;
    pApp->m_pszProfileName = pszOldProfile;
}

TEST_F(FrameMgrTrayTest, NoticesHaveTheirItemsSizesAndOnlyOneShows)
{
    CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
    struct Case
    {
        int nKind;
        const char* pszLink;
        int nCmd;
        CString strLinkShown;
        UINT nLinkIcon;
        int cy;
    } cases[] = {
        {0, "", 3069, "", 0, 120},
        {1, "下載更新", 6623, "下載更新", 6546, 160},
        {2, "20240301120000,57", 6541, LoadAppString(37065), 6546, 160},
        {3, "", 6540, LoadAppString(37065), 6546, 160},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        ASSERT_TRUE(m_pMgr->ShowNotice(c.nKind, "訊息內容", c.pszLink, c.nCmd));
        EXPECT_FALSE(m_pMgr->IsPopupIdle());
        // There is one notice pop-up. While it shows, a further notice is not queued but refused
        // with FALSE.
        EXPECT_FALSE(m_pMgr->ShowNotice(0, "another"));   // dropped while one shows
        EXPECT_EQ(pPopup->GetPopupSize(), CSize(300, c.cy));
        // The animation changes with the kind in a cycle of three: kinds 0 to 3 give 1, 2, 3 and
        // 1.
        EXPECT_EQ(pPopup->GetPopupAnimation(), c.nKind % 3 + 1);
        EXPECT_EQ(pPopup->GetShowDelay(), 15000u);
        EXPECT_EQ(pPopup->GetAnimateDelay(), 256u);
        EXPECT_EQ(pPopup->GetTransparency(), 238);
        EXPECT_EQ(pPopup->GetTheme(), 2);
        CXTPPopupItem* pTitle = ItemOf(pPopup, 6543);
        ASSERT_NE(pTitle, nullptr);
        EXPECT_EQ(pTitle->GetCaption(), LoadAppString(57344));
        EXPECT_EQ(pTitle->GetRect(), CRect(50, 27, 200, 45));
        EXPECT_EQ(pTitle->GetTextColor(), (COLORREF)0xB23D00);
        EXPECT_TRUE(pTitle->IsBold() && pTitle->IsHyperLink());
        // The heading text follows the kind: 37027 for kind 0 up to 37030 for kind 3. A new kind
        // would need its text at the matching place.
        EXPECT_EQ(pPopup->GetItem(1)->GetCaption(), LoadAppString(37027 + c.nKind));
        // A COLORREF keeps red in its lowest byte. 0x3DB2 is therefore red 0xB2, green 0x3D and
        // blue 0, the colour counted in the drawing below; the title's 0xB23D00 has red and blue
        // exchanged.
        EXPECT_EQ(pPopup->GetItem(1)->GetTextColor(), (COLORREF)0x3DB2);
        EXPECT_EQ(pPopup->GetItem(2)->GetRect(), CRect(50, 65, 296, 124));
        EXPECT_EQ(ItemOf(pPopup, 6542)->GetRect(), CRect(280, 10, 296, 26));
        CXTPPopupItem* pLink = c.nKind > 0 ? ItemOf(pPopup, c.nCmd) : nullptr;
        // A notice with a link has two items more than one without, and its pop-up is 40 pixels
        // higher to make room for them.
        EXPECT_EQ(pPopup->GetItemCount(), c.nKind == 0 ? 5 : 7);
        if (c.nKind > 0)
        {
            ASSERT_NE(pLink, nullptr);
            EXPECT_EQ(pLink->GetCaption(), c.strLinkShown);
            EXPECT_EQ(pLink->GetRect(), CRect(112, 134, 296, 148));
        }
        // pixels: the kind text in its colour on the pop-up
        pPopup->FinishAnimation();
        CDibCanvas canvas(300, c.cy);
        pPopup->DrawPopup(canvas.Hdc());
        int nKindPixels = 0;
        // The area searched lies below the title, which ends at 45, and above the message text,
        // which starts at 65. Pixels of the heading's colour found there belong to the heading.
        for (int x = 50; x < 200; x++)
            for (int y = 45; y < 63; y++)
                nKindPixels += canvas.Pixel(x, y) == RGB(0xB2, 0x3D, 0);
        // A threshold and not an exact number, because the pixels of a text depend on the font
        // that is drawn.
        EXPECT_GT(nKindPixels, 10);
        pPopup->Close();
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
    }
    // the pop-up option off: nothing shows
    GetUserProfile()->SetShowPopup(0);
    EXPECT_FALSE(m_pMgr->ShowNotice(0, "off"));
    EXPECT_TRUE(m_pMgr->IsPopupIdle());
}

TEST_F(FrameMgrTrayTest, LoginPromptAndOfflineLogoutGiveKind3WhoseLinkLogsIn)
{
    CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
    m_pMgr->ShowLoginPrompt("帳號重複登入");
    ASSERT_FALSE(m_pMgr->IsPopupIdle());
    EXPECT_EQ(pPopup->GetItem(2)->GetCaption(), CString("帳號重複登入"));
    CXTPPopupItem* pLink = ItemOf(pPopup, 6540);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->GetCaption(), LoadAppString(37066));
    pPopup->FinishAnimation();
    // The point (150,140) lies inside the link's rectangle, which runs from (112,134) to
    // (296,148). The animation is finished first so that the pop-up has its full size when it is
    // clicked.
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 140));
    EXPECT_TRUE(m_pMgr->IsPopupIdle());   // closed by the click
    PumpMessages();                       // the posted 1940 connects, asking through the dialog
    // The arguments differ from the logout's "0,1": the first 1 asks for a connection, and the
    // mode 0 lets the login dialog ask the user.
    EXPECT_STREQ(m_conn.m_calls, "Connect(1,0);");

    m_conn.m_calls = "";
    m_conn.m_nState = 2;
    m_pMgr->SendMessage(WM_OVK_OFFLINELOGOUT, 0, 0);
    // The connection is ended first and the notice follows, so its link then offers a new login.
    EXPECT_STREQ(m_conn.m_calls, "Connect(0,1);");
    ASSERT_FALSE(m_pMgr->IsPopupIdle());
    EXPECT_EQ(pPopup->GetItem(1)->GetCaption(), LoadAppString(37030));
    EXPECT_EQ(pPopup->GetItem(2)->GetCaption(), LoadAppString(37220));
    pPopup->Close();
}

TEST_F(FrameMgrTrayTest, SystemNoticeClickTakesTheNumberFromTheSecondField)
{
    struct Case
    {
        const char* pszData;
        int nLast;        // stored last notice
    } cases[] = {{"20240301120000,57", 57}, {"20240301120000,58,x", 58}, {"20240301120000", 5},
                 {"20240301120000,0", 5}, {"20240301120000,4294967295", 5}};
    for (const Case& c : cases)
    {
        // Both stored numbers go back to 5 before each case, so a value from the case before
        // cannot stand in for a result.
        GetUserProfile()->SetLastNotice(5);
        GetUserProfile()->SetConfirmedNotice(5);
        ASSERT_TRUE(m_pMgr->ShowNotice(2, "系統維護", c.pszData, 6541));
        CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
        pPopup->FinishAnimation();
        pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 140));
        EXPECT_EQ(GetUserProfile()->GetLastNotice(), c.nLast) << c.pszData;
        EXPECT_EQ(GetUserProfile()->GetConfirmedNotice(), c.nLast) << c.pszData;
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
    }
}

/////////////////////////////////////////////////////////////////////////////
// Updates: the version notice, the installer command, system notices and the announcement

// The pages the notices open, in place of a browser window.
struct OpenedPage
{
    CString strAddress;
    CString strHeaders;
};
std::vector<OpenedPage> g_opened;
BOOL RecordOpenedPage(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR)
{
    // Missing headers are recorded as an empty text, so the tests can compare them without asking
    // for NULL.
    g_opened.push_back({pszAddress, pszHeaders != NULL ? pszHeaders : ""});
    return TRUE;
}

// Records the pending installer the manager window sets.
class CInstallerContext : public CTestAppContext
{
public:
    void SetPendingInstaller(LPCTSTR pszPath) override { m_strPending = pszPath; }
    CString m_strPending;
};

// Prepares the update tests: pages that would open in a browser are recorded, the service host has
// a fixed name, and the own application is at version 1.9. Offers and system messages are then fed
// in through the login-service manager, as if the service had sent them.
class FrameMgrUpdatesTest : public FrameMgrTrayTest
{
protected:
    void SetUp() override
    {
        FrameMgrTrayTest::SetUp();
        g_opened.clear();
        CFrameMgr::SetOpenBrowserFn(RecordOpenedPage);
        GetMgrOvs()->SetExplicitHost("svc.host");
        GetMgrOvs()->SetMessageCheckRequested(0);
        m_pOwn = m_pMgr->GetAppList().FindByKey("H3TEST");
        ASSERT_NE(m_pOwn, nullptr);
        // Chosen against the offered "1.10", which is the higher version when its parts are
        // compared as numbers and the lower one when compared as texts.
        m_pOwn->strVersion = "1.9";
        // Commands posted while the fixture was set up must not be taken for those a test waits
        // for.
        DiscardPosted();
    }
    void TearDown() override
    {
        m_pMgr->CloseNotice();
        // An empty offer clears the version list, since the login-service manager lives on after
        // the test.
        GetMgrOvs()->ApplyVersionUpdates(CUpItemVector());
        GetMgrOvs()->SetExplicitHost("");
        GetMgrOvs()->SetMessageCheckRequested(0);
        CFrameMgr::SetOpenBrowserFn(NULL);
        FrameMgrTrayTest::TearDown();
    }
    // The version list offering pszVersion of the own application.
    static CUpItemVector Offer(const char* pszVersion)
    {
        CUpItem item;
        item.strName = "H3Test";
        // One file with its name, the offered version and the address it would be loaded from. The
        // item's name has to match an entry of the application list.
        item.files.push_back({"setup.exe", pszVersion, "http://svc.host/setup.exe"});
        return CUpItemVector{item};
    }
    static CUpItemVector SysMsg(std::vector<CUpFile> entries)
    {
        CUpItem item;
        // System messages come in the same record type as version offers and are told apart by
        // this item name.
        item.strName = "SysMsgUpdate";
        item.files = entries;
        return CUpItemVector{item};
    }
    void ClickLink()
    {
        // The point lies in the link's rectangle that the kinds 1 to 3 share, so the helper serves
        // version and system notices alike.
        CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
        pPopup->FinishAnimation();
        pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 140));
    }
    // Whether the manager window has command nID waiting (taken off the queue).
    BOOL TakePostedCommand(UINT nID)
    {
        MSG msg;
        BOOL bFound = FALSE;
        // Empties the queue of every command for this window, whichever id was asked for. A second
        // call for another command would find nothing, so a test can ask once per step.
        while (::PeekMessageA(&msg, m_hMgr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
            bFound = bFound || LOWORD(msg.wParam) == nID;
        return bFound;
    }
    void DiscardPosted() { TakePostedCommand(0); }
    CString MessageText(int nIndex)
    {
        OVMessageRecord record;
        // A missing record gives an empty text, so a comparison fails instead of reading beyond
        // the log.
        return ovGetMessage(nIndex, &record) ? record.strText : CString();
    }
    CAppEntry* m_pOwn = nullptr;
};

TEST_F(FrameMgrUpdatesTest, VersionListGivesTheKind1NoticeWithTheLinkOfTheStage)
{
    CTestFolder folder("ovkupd");
    std::string installer = folder.File("setup.exe");
    struct Case
    {
        const char* pszOffer;
        const char* pszInstaller;   // entry's installer: "" none, "partial", "done"
        int nCmd;                   // 0: no notice
    } cases[] = {{"1.10", "", 6623},    {"1.10", "partial", 6624}, {"1.10", "done", 6625},
                 {"1.10", "taken", 6626}, {"1.8.9", "", 0},         {"1.9", "", 0}};
    for (const Case& c : cases)
    {
        ::DeleteFileA(installer.c_str());
        ::DeleteFileA((installer + ".qv!").c_str());
        CString strKind = c.pszInstaller;
        // The entry is the same object in every case, so what the last case left in it is cleared
        // before the next offer.
        m_pOwn->bNewVersion = FALSE;
        m_pOwn->strInstaller = strKind.IsEmpty() ? "" : installer.c_str();
        m_pOwn->bInstallChosen = strKind == "taken";
        if (strKind == "partial")
        {
            // A download in progress lies beside its final name with the ending ".qv!". Such a
            // file without a finished one is the partial stage.
            ASSERT_TRUE(folder.Write("setup.exe.qv!", std::string(600, 'x')));
        }
        if (strKind == "done" || strKind == "taken")
        {
            ASSERT_TRUE(folder.Write("setup.exe", "MZ"));
        }
        GetMgrOvs()->ApplyVersionUpdates(Offer(c.pszOffer));
        CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
        if (c.nCmd == 0)
        {
            EXPECT_TRUE(m_pMgr->IsPopupIdle()) << c.pszOffer;
            EXPECT_FALSE(m_pOwn->bNewVersion) << c.pszOffer;
            continue;
        }
        ASSERT_FALSE(m_pMgr->IsPopupIdle()) << c.pszOffer << c.pszInstaller;
        EXPECT_TRUE(m_pOwn->bNewVersion);
        EXPECT_EQ(pPopup->GetItem(1)->GetCaption(), LoadAppString(37028));
        EXPECT_EQ(pPopup->GetItem(2)->GetCaption(), LoadAppString(37033) + "\n" + LoadAppString(37036));
        CXTPPopupItem* pLink = ItemOf(pPopup, c.nCmd);
        ASSERT_NE(pLink, nullptr) << c.nCmd;
        // Texts and commands run in step: command 6625 gives 37039 + 6625 - 6623 = 37041.
        EXPECT_EQ(pLink->GetCaption(), LoadAppString(37039 + c.nCmd - 6623));
        EXPECT_EQ(m_pMgr->GetAppList().FindByKey("OTHER")->bNewVersion, FALSE);   // nothing offered
        m_pMgr->CloseNotice();
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
    }
}

TEST_F(FrameMgrUpdatesTest, InstallCommandTakesOnlyASignedInstaller)
{
    CInstallerContext context;
    // Placed over the fixture's context for this test, so that the path handed on for the start
    // after the exit can be read from m_strPending.
    CContextScope scope(&context);
    struct Case
    {
        std::string path;
        int nAnswer;
        BOOL bTaken;
        BOOL bTakenBefore;   // taken at an earlier choice whose exit did not happen: the last stage
    } cases[] = {{UnsignedInstallerPath(), IDYES, FALSE, FALSE}, {UnsignedInstallerPath(), IDYES, FALSE, TRUE},
#ifdef OVK_SIGNED_INSTALLER
                 {SignedInstallerPath(), IDNO, FALSE, FALSE},   {SignedInstallerPath(), IDYES, TRUE, FALSE},
                 {SignedInstallerPath(), IDYES, TRUE, TRUE},
#endif
    };
#ifdef OVK_SIGNED_INSTALLER
    // The test's own root certificate has to be known to the system before the signed file can
    // pass, so this comes before the cases run.
    ASSERT_TRUE(TrustTestRoot());
#endif
    for (const Case& c : cases)
    {
        context.m_strPending = "";
        m_pOwn->bUpdateFailed = FALSE;
        m_pOwn->bInstallChosen = c.bTakenBefore;
        m_pOwn->strInstaller = c.path.c_str();
        GetMgrOvs()->ApplyVersionUpdates(Offer("1.10"));
        // An installer already chosen at an earlier attempt is at the last stage, and its link is
        // one command and one text further on: 6626 with 37042 in place of 6625 with 37041.
        CXTPPopupItem* pLink = ItemOf(m_pMgr->GetNoticePopup(), 6625 + c.bTakenBefore);
        ASSERT_NE(pLink, nullptr) << c.path;
        EXPECT_EQ(pLink->GetCaption(), LoadAppString(37041 + c.bTakenBefore));
        ovClearMessageLog();
        ovSetMessageAnswer(c.nAnswer);
        ClickLink();
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
        ASSERT_GE(ovGetMessageCount(), 1);
        EXPECT_EQ(MessageText(0), LoadAppString(37043));   // asked first
        // Command 1942 asks for the program's exit, which an installation needs. It is posted only
        // when the installer was taken.
        EXPECT_EQ(TakePostedCommand(1942), c.bTaken) << c.path;
        EXPECT_STREQ(context.m_strPending, c.bTaken ? c.path.c_str() : "");
        // a taken installer is the update's last stage; a refused one is no longer taken
        EXPECT_EQ(m_pOwn->bInstallChosen, c.bTaken) << c.path;
        EXPECT_EQ(CFrameMgr::GetUpdateStage(*m_pOwn), c.bTaken ? 3 : 2) << c.path;
        // Answering No is not a failure: the entry stays as it was and can be chosen again. The
        // failure mark is for a file that the user agreed to and the check turned down.
        BOOL bRefused = c.nAnswer == IDYES && !c.bTaken;
        EXPECT_EQ(m_pOwn->bUpdateFailed, bRefused);
        if (bRefused)
        {
            CString strInvalid;
            strInvalid.Format(LoadAppString(37044), c.path.c_str());
            ASSERT_EQ(ovGetMessageCount(), 2);
            EXPECT_EQ(MessageText(1), strInvalid);
        }
        else
        {
            EXPECT_EQ(ovGetMessageCount(), 1);
        }
    }
    // Nothing at all and a missing file are refused too.
    context.m_strPending = "";
    // An empty path is turned down without a question or an exit.
    EXPECT_FALSE(m_pMgr->RunInstaller("", FALSE));
    ovSetMessageAnswer(IDOK);
    EXPECT_FALSE(m_pMgr->RunInstaller((TestProgramFolder() + "\\no_such_setup.exe").c_str(), FALSE));
    EXPECT_FALSE(TakePostedCommand(1942));
    EXPECT_STREQ(context.m_strPending, "");
}

TEST_F(FrameMgrUpdatesTest, SystemNoticeOpensItsPageWithHeadersOnlyOnTheServiceHosts)
{
    struct Case
    {
        const char* pszAddress;
        const char* pszOpened;
        BOOL bHeaders;
    } cases[] = {{"http://svc.host/notice?ts=@TSID&n=57", "http://svc.host/notice?ts=&n=57", TRUE},
                 {"http://elsewhere.example/notice", "http://elsewhere.example/notice", FALSE},
                 {"http://svc.host.example/notice", "http://svc.host.example/notice", FALSE}};
    for (const Case& c : cases)
    {
        g_opened.clear();
        GetMgrOvs()->ApplySysMsgUpdates(
            SysMsg({{"系統維護通知：本週六系統維護暫停服務", "20240301120000,57", c.pszAddress},
                    {"short", "20240302083000,58", "x"}}));
        CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
        ASSERT_FALSE(m_pMgr->IsPopupIdle());
        EXPECT_EQ(pPopup->GetItem(1)->GetCaption(), LoadAppString(37029));
        EXPECT_EQ(pPopup->GetItem(2)->GetCaption(),
                  CString("03/01 12:00 系統維護通知：本週六系統...\n03/02 08:30 short\n"));
        // Unlike the 15 seconds of an ordinary notice, a delay of 0 sets no end.
        EXPECT_EQ(pPopup->GetShowDelay(), 0u);   // stays until closed
        ASSERT_NE(ItemOf(pPopup, 6541), nullptr);
        ClickLink();
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
        ASSERT_EQ(g_opened.size(), 1u) << c.pszAddress;
        EXPECT_STREQ(g_opened[0].strAddress, c.pszOpened);
        // The cookie header belongs to the login, so it goes out with pages of the service's own
        // host and not with those of other hosts.
        EXPECT_EQ(g_opened[0].strHeaders.Find("KN-COOKIE: ") >= 0, c.bHeaders) << c.pszAddress;
        EXPECT_EQ(g_opened[0].strHeaders.IsEmpty(), !c.bHeaders) << c.pszAddress;
        // Two messages were shown together; the number confirmed is that of the first.
        EXPECT_EQ(GetUserProfile()->GetConfirmedNotice(), 57);
    }
}

TEST_F(FrameMgrUpdatesTest, TitleLinkOpensTheMakersPageOnlyWhenOneIsSet)
{
    // The process id in the key name keeps test runs that overlap from writing into each other's
    // values.
    std::string company = "OvkTests\\Maker" + std::to_string(GetCurrentProcessId());
    CWinApp* app = AfxGetApp();
    // Copied into a CString because the original is freed two lines below.
    CString strOldProfile = app->m_pszProfileName != NULL ? app->m_pszProfileName : "";
    app->SetRegistryKey(company.c_str());
    free(const_cast<LPTSTR>(app->m_pszProfileName));
    // Allocated with _strdup because the application object releases this pointer with free.
    app->m_pszProfileName = _strdup("ovkTALOR");
    for (const char* pszMaker : {"", "http://maker.example/"})
    {
        {
            // The block closes the registry key before the notice is clicked, at which point the
            // program opens the key itself.
            CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
            ASSERT_TRUE(reg.WriteProfileString("Settings", "MakerAddress", pszMaker));
        }
        g_opened.clear();
        ASSERT_TRUE(m_pMgr->ShowNotice(0, "x"));
        CXTPPopupControl* pPopup = m_pMgr->GetNoticePopup();
        pPopup->FinishAnimation();
        // The point (60,35) lies in the title's rectangle, from (50,27) to (200,45). With no
        // maker's address stored the click closes the notice and opens nothing.
        pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 35));   // the title
        EXPECT_TRUE(m_pMgr->IsPopupIdle());
        if (*pszMaker == 0)
        {
            EXPECT_TRUE(g_opened.empty());
            continue;
        }
        ASSERT_EQ(g_opened.size(), 1u);
        EXPECT_STREQ(g_opened[0].strAddress, pszMaker);
        EXPECT_STREQ(g_opened[0].strHeaders, "");   // no login cookie for the maker
    }
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + company).c_str());
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
    // The cast selects the overload that takes a text. A bare NULL could also be taken as a
    // number, the id of a string resource.
    app->SetRegistryKey((LPCTSTR)NULL);
    free(const_cast<LPTSTR>(app->m_pszProfileName));
    app->m_pszProfileName = strOldProfile.IsEmpty() ? NULL : _strdup(strOldProfile);
}

// Answers the announcement dialog once it shows by clicking its link.
int g_nAnnouncements = 0;
// Waits on a timer for the announcement dialog, counts it and clicks its link with a posted
// message, so that the callback has returned before the dialog ends. If the dialog does not come,
// the timer goes on and the count stays 0.
void CALLBACK AnswerAnnouncement(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "系統通告");
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    g_nAnnouncements++;
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(6539, STN_CLICKED), (LPARAM)::GetDlgItem(hDlg, 6539));
}

TEST_F(FrameMgrUpdatesTest, AnnouncementDialogShowsOnlyAfterTheMessageCommand)
{
    // The third field, -1, is what makes this message an announcement; the notices in the other
    // tests have no such field.
    CUpItemVector announcement = SysMsg({{"公告", "20240301120000,58,-1", "http://svc.host/board"}});
    g_nAnnouncements = 0;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, AnswerAnnouncement);
    GetMgrOvs()->ApplySysMsgUpdates(announcement);
    // The queue is run before and after the pause, which is longer than the timer's 50 ms. A
    // dialog that appeared wrongly would be found and counted in that time.
    PumpMessages();
    ::Sleep(120);
    PumpMessages();
    EXPECT_EQ(g_nAnnouncements, 0);
    EXPECT_TRUE(m_pMgr->IsPopupIdle());   // no notice either
    EXPECT_TRUE(g_opened.empty());

    m_conn.m_nState = 2;   // the command needs a connection
    // The command only records that messages were asked for. The dialog comes when the next list
    // arrives, which is why the list is applied again after it.
    m_pMgr->SendMessage(WM_COMMAND, 1922, 0);
    GetMgrOvs()->ApplySysMsgUpdates(announcement);   // returns when the dialog has ended
    ::KillTimer(NULL, nTimer);
    EXPECT_EQ(g_nAnnouncements, 1);
    EXPECT_TRUE(m_pMgr->IsPopupIdle());
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_STREQ(g_opened[0].strAddress, "http://svc.host/board");
    EXPECT_GE(g_opened[0].strHeaders.Find("KN-COOKIE: "), 0);

    // The request is used up: the next announcement shows nothing.
    GetMgrOvs()->ApplySysMsgUpdates(announcement);
    EXPECT_EQ(g_nAnnouncements, 1);
}

TEST_F(FrameMgrUpdatesTest, UserDetailsDialogHearsOfUpdatesAndTheNoticeOpensItsUpdatesTab)
{
    m_conn.m_nState = 2;
    CUserDetailDlg* pDlg = m_pMgr->GetUserDetailDlg();
    ASSERT_NE(pDlg, nullptr);
    // without its window the notice shows; its link selects the updates tab and posts 1921
    GetMgrOvs()->ApplyVersionUpdates(Offer("1.10"));
    ASSERT_FALSE(m_pMgr->IsPopupIdle());
    // -1 means that the dialog has not been told anything, as it has no window yet.
    EXPECT_EQ(pDlg->GetVersionInfo(), -1);
    ClickLink();
    EXPECT_EQ(pDlg->GetCurrentTab(), (int)CUserDetailDlg::TAB_UPDATES);
    // The link posts the command and the test has to take it off the queue to see it. It is
    // therefore sent again by hand in the next step.
    ASSERT_TRUE(TakePostedCommand(1921));
    m_pMgr->SendMessage(WM_COMMAND, 1921, 0);
    HWND hDlg = FindThreadWindow("#32770", "使用者詳情");
    ASSERT_NE(hDlg, (HWND)NULL);
    EXPECT_TRUE(::IsWindowVisible(hDlg));
    // The tab control must show the tab that was selected before the window existed, index 2, the
    // last of the three.
    EXPECT_EQ(::SendDlgItemMessageA(hDlg, CUserDetailDlg::IDC_TABS, TCM_GETCURSEL, 0, 0), 2);
    // shown, it is told and no notice covers it
    GetMgrOvs()->ApplyVersionUpdates(Offer("1.10"));
    EXPECT_EQ(pDlg->GetVersionInfo(), 1);
    EXPECT_TRUE(m_pMgr->IsPopupIdle());
    // hidden, it is told and the notice shows again
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    // Sets the value to 0 by a direct message, so that the 1 expected after the next offer can
    // come only from that offer.
    pDlg->SendMessage(WM_OVK_VERSIONINFO, 5, 0);
    EXPECT_EQ(pDlg->GetVersionInfo(), 0);
    GetMgrOvs()->ApplyVersionUpdates(Offer("1.10"));
    EXPECT_EQ(pDlg->GetVersionInfo(), 1);
    EXPECT_FALSE(m_pMgr->IsPopupIdle());
    m_pMgr->CloseNotice();
    // a taken installer cancels it
    pDlg->ShowWindow(SW_SHOW);
    ovSetMessageAnswer(IDOK);
    EXPECT_FALSE(m_pMgr->RunInstaller((TestProgramFolder() + "\\no_such_setup.exe").c_str(), FALSE));
    EXPECT_TRUE(::IsWindowVisible(hDlg));   // refused: left open
#ifdef OVK_SIGNED_INSTALLER
    CInstallerContext context;
    CContextScope scope(&context);
    ASSERT_TRUE(TrustTestRoot());
    EXPECT_TRUE(m_pMgr->RunInstaller(SignedInstallerPath().c_str(), FALSE));
    // With an installer taken, the program is about to exit, so the details dialog is put away
    // before the exit command is handled.
    EXPECT_FALSE(::IsWindowVisible(hDlg));
    EXPECT_TRUE(TakePostedCommand(1942));
#endif
}

TEST_F(FrameMgrUpdatesTest, SystemNoticeLinkConfirmsTheNoticeWithTheLoginService)
{
    // Without a running login service the confirmation answers 0; the number is the one clicked.
    GetUserProfile()->SetConfirmedNotice(5);
    // Called once directly to pin down the answer without a service. The link's click then has to
    // store the new number although the confirmation itself gets no further.
    EXPECT_EQ(GetMgrOvs()->ConfirmMessage(), 0);
    GetMgrOvs()->ApplySysMsgUpdates(SysMsg({{"notice", "20240301120000,61", "http://svc.host/n61"}}));
    ClickLink();
    EXPECT_EQ(GetUserProfile()->GetConfirmedNotice(), 61);
    ASSERT_EQ(g_opened.size(), 1u);
}

// A complete order whose volumes add up: 3000 ordered, 2000 filled and 1000 cancelled. Nothing is
// left open, so a fill event on it counts as complete, and tests change single fields from there.
COrder TestOrder(DWORD dwFlags, char cSide = 'B')
{
    COrder order;
    order.dwReportFlags = dwFlags;
    order.cSide = cSide;
    order.strAccountText = "9801-1234567";
    order.strSymbolID = "2330.TW";
    order.strSymbolName = "台積電";
    order.strMarketName = "上市";
    order.strPrice = "580";
    // Two decimals turn the plain texts "580" and "579.5" into 580.00 and 579.50 in the pop-up.
    order.nPriceDecimals = 2;
    order.strPriceUnit = "元";
    order.nVolume = 3000;
    order.nCancelledVolume = 1000;
    order.nFilledVolume = 2000;
    order.nEventVolume = 1000;
    order.strEventPrice = "579.5";
    order.tOrder = 1709294400;   // 2024-03-01 12:00:00 UTC+8
    return order;
}

TEST(ReportAlertText, LinesByEvent)
{
    // The table fixes which event wins. Bit 0x80 turns an event into its failed form, and a cancel
    // bit set beside 0x1 gives the cancel text. For the later events the order price is left
    // empty, while the volumes are shown in every row.
    struct Case
    {
        DWORD dwFlags;
        char cSide;
        int nTif;
        const char* pszText;
    } cases[] = {
        {0x1, 'B', 0,
         "9801-1234567 委託成功 台積電\n\n買進  上市  台積電(2330)\n原委託 3000股, 580.00 元   已取消 1000股, 已成交 2000股\n"},
        {0x1 | 0x80, 'S', 5,
         "9801-1234567 委託失敗\n\n賣出(長效單)  上市  台積電(2330)\n原委託 3000股, 580.00 元   已取消 1000股, 已成交 2000股\n"},
        {0x1 | 0x20, 'B', 0,
         "9801-1234567 刪單成功 台積電\n\n買進  上市  台積電(2330)\n原委託 3000股,     已取消 1000股, 已成交 2000股\n委託單刪單成功"},
        {0x20 | 0x80, 'N', 0,
         "9801-1234567 刪單失敗 台積電\n\n其他  上市  台積電(2330)\n原委託 3000股,     已取消 1000股, 已成交 2000股\n委託單刪單失敗"},
        {0x40, 'B', 0,
         "9801-1234567 改量成功 台積電\n\n買進  上市  台積電(2330)\n原委託 3000股,     已取消 1000股, 已成交 2000股\n取消股數 1000股 成功"},
        {0x4, 'B', 0,
         "9801-1234567 完全成交 台積電\n\n買進  上市  台積電(2330)\n原委託 3000股,     已取消 1000股, 已成交 2000股\n本次成交　1000股, 成交價 579.50 元"},
    };
    for (const Case& c : cases)
    {
        COrder order = TestOrder(c.dwFlags, c.cSide);
        // The long-term mark after the side appears for the value 5 and not for 0.
        order.nTimeInForce = c.nTif;
        EXPECT_STREQ(BuildReportAlertText(order), c.pszText) << std::hex << c.dwFlags;
    }
    COrder part = TestOrder(0x4);
    // Now 1000 filled and 1000 cancelled make 2000 of 3000, so 1000 are still open and the same
    // fill event reads as partial.
    part.nFilledVolume = 1000;
    // Position 13 is the account text of 12 characters and one space, so the event's words follow
    // it directly.
    EXPECT_EQ(BuildReportAlertText(part).Find("部分成交 台積電"), 13);
    COrder reserved = TestOrder(0x2);
    // Without a name the symbol stands alone, without its market ending and without brackets.
    reserved.strSymbolName = "";
    EXPECT_STREQ(BuildReportAlertText(reserved), "9801-1234567 預約成功\n\n買進  上市  2330\n預約委託 3000股\n");
    COrder own = TestOrder(0x1);
    own.strStatusText = "委託已送出";
    // A status text that the order brings replaces the built one. The 30 bytes compared are 13 for
    // the account and space, 10 for the five status characters, 1 for a space and 6 for the three
    // characters of the name.
    EXPECT_EQ(BuildReportAlertText(own).Left(30), CString("9801-1234567 委託已送出 台積電"));

    struct Shown
    {
        DWORD dwFlags;
        BOOL bShown;
        UINT nTitle;
    } shown[] = {{0x1, TRUE, 37235}, {0x4, TRUE, 37236}, {0x20, TRUE, 37237}, {0x2, FALSE, 37237},
                 {0x800, FALSE, 37237}, {0x800 | 0x80, TRUE, 37237}, {0x801, FALSE, 37235}};
    for (const Shown& s : shown)
    {
        EXPECT_EQ(IsReportAlertShown(s.dwFlags), s.bShown) << std::hex << s.dwFlags;
        EXPECT_EQ(GetReportAlertTitleId(s.dwFlags), s.nTitle) << std::hex << s.dwFlags;
    }
}

TEST(ReportAlertPlace, StacksUpThenTheNextColumnThenTheStart)
{
    const CRect screen(0, 0, 1024, 768);
    const CSize size(282, 168);
    std::vector<CRect> open;
    // The point is the bottom right corner: 800 - 282 = 518 and 600 - 168 = 432. Two more fit
    // above it, with tops at 264 and 96. The next would start at 96 - 168 = -72, off the screen,
    // so a new column begins to the left with its right edge at 518.
    const CRect expect[] = {CRect(518, 432, 800, 600), CRect(518, 264, 800, 432), CRect(518, 96, 800, 264),
                            CRect(236, 432, 518, 600), CRect(236, 264, 518, 432)};
    for (const CRect& rc : expect)
    {
        CRect placed = PlaceReportAlert(CPoint(800, 600), size, open, screen);
        EXPECT_EQ(placed, rc);
        open.push_back(placed);
    }
    // no room anywhere: the starting corner
    std::vector<CRect> full = {CRect(0, 0, 800, 600)};
    // With each possible place covered, overlapping is accepted and the pop-up gets its starting
    // place: 300 - 282 = 18 and 200 - 168 = 32.
    EXPECT_EQ(PlaceReportAlert(CPoint(300, 200), size, full, screen), CRect(18, 32, 300, 200));
}

TEST_F(FrameMgrTrayTest, ReportPopupsStackFromTheCornerAndClickCloses)
{
    GetUserProfile()->SetActReportOptions(0);
    m_pMgr->QueueReportAlert(TestOrder(0x1));
    EXPECT_EQ(m_pMgr->GetReportAlertCount(), 0);   // the pop-up bit is off
    // The value 2 is the bit for pop-ups. With it set, the next two orders are still dropped
    // because of their events, so the option and the event both decide.
    GetUserProfile()->SetActReportOptions(2);
    m_pMgr->QueueReportAlert(TestOrder(0x2));
    m_pMgr->QueueReportAlert(TestOrder(0x800));
    EXPECT_EQ(m_pMgr->GetReportAlertCount(), 0);
    m_pMgr->SetReportPopupStart(800, 600);
    const CRect expect[] = {CRect(518, 432, 800, 600), CRect(518, 264, 800, 432), CRect(518, 96, 800, 264),
                            CRect(236, 432, 518, 600)};
    const char sides[] = {'B', 'S', 'N', 'B'};
    for (int i = 0; i < 4; i++)
    {
        // The second order is a fill, to give it another title than the rest. The sides differ so
        // that the body colours can be compared below.
        m_pMgr->QueueReportAlert(TestOrder(i == 1 ? 0x4 : 0x1, sides[i]));
        ASSERT_EQ(m_pMgr->GetReportAlertCount(), i + 1);
        CXTPPopupControl* pPopup = m_pMgr->GetReportAlert(i);
        pPopup->FinishAnimation();
        CRect rc;
        // Read from the window itself and not from the plan, after the animation is finished,
        // since a pop-up still sliding in has not reached its place.
        pPopup->GetWindowRect(&rc);
        EXPECT_EQ(rc, expect[i]) << i;
    }
    CXTPPopupControl* pFirst = m_pMgr->GetReportAlert(0);
    EXPECT_EQ(pFirst->GetTransparency(), 242);
    EXPECT_EQ(pFirst->GetPopupAnimation(), 1);
    EXPECT_EQ(pFirst->GetAnimateDelay(), 500u);
    EXPECT_EQ(pFirst->GetShowDelay(), 0u);
    EXPECT_EQ(pFirst->GetItem(2)->GetCaption(), LoadAppString(37235));
    EXPECT_EQ(m_pMgr->GetReportAlert(1)->GetItem(2)->GetCaption(), LoadAppString(37236));
    // pixels: the body's colour by side, the frame's border
    const COLORREF bodies[] = {16053502, 14874600, 14281196};
    for (int i = 0; i < 3; i++)
    {
        CDibCanvas canvas(282, 168);
        m_pMgr->GetReportAlert(i)->DrawPopup(canvas.Hdc());
        // The point lies in the body near the lower right corner, away from the texts, so the
        // drawn colour is the one chosen for the side.
        EXPECT_EQ(canvas.Pixel(270, 150), bodies[i]) << i;
        EXPECT_EQ(canvas.Pixel(0, 100), (COLORREF)10070188);
        EXPECT_EQ(canvas.Pixel(2, 100), (COLORREF)14281196);
    }
    // a click on the close button closes that pop-up only
    CXTPPopupControl* pSecond = m_pMgr->GetReportAlert(1);
    pSecond->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(268, 12));
    EXPECT_EQ(m_pMgr->GetReportAlertCount(), 3);
    // The former third pop-up is now at index 1 but keeps its place on the screen: closing one
    // leaves a gap and does not move the others.
    EXPECT_EQ(m_pMgr->GetReportAlert(1)->GetPopupRect(), expect[2]);
    PumpMessages();
    m_pMgr->CloseReportAlerts();
    EXPECT_EQ(m_pMgr->GetReportAlertCount(), 0);
}


/////////////////////////////////////////////////////////////////////////////
// Network settings dialog (424)

// Answers the network settings dialog once it shows: optionally picks HTTP, then OK or Cancel.
int g_nNetAnswer = IDCANCEL;
BOOL g_bNetPickHttp = FALSE;
// Runs from a timer inside the modal dialog. The click on HTTP is sent, so the choice is made
// before anything else happens; OK or Cancel is posted, so the callback has returned before the
// dialog ends.
void CALLBACK AnswerNetSettings(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "網路設定");
    if (hDlg == NULL)
        return;
    ::KillTimer(NULL, nTimer);
    if (g_bNetPickHttp)
    {
        ::SendDlgItemMessageA(hDlg, 1164, BM_CLICK, 0, 0);
    }
    ::PostMessageA(hDlg, WM_COMMAND, g_nNetAnswer, 0);
}

// Command 1912 with its dialog answered (HTTP picked first when asked); the profile's proxy
// settings afterwards.
CProxySettings RunNetSettingsCommand(CWnd* pMgr, int nAnswer, BOOL bPickHttp)
{
    g_nNetAnswer = nAnswer;
    g_bNetPickHttp = bPickHttp;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, AnswerNetSettings);
    // Does not return before the dialog has been answered, so the settings read below are those
    // the command left behind.
    pMgr->SendMessage(WM_COMMAND, 1912, 0);
    ::KillTimer(NULL, nTimer);
    CProxySettings after;
    GetUserProfile()->GetProxySettings(after);
    return after;
}

TEST_F(FrameMgrTrayTest, NetworkSettingsDialogKeepsTheProxyValuesAndSetsTheHttpFlag)
{
    CProxySettings in;
    // Any number but 0 means that a proxy is used, and the dialog gives it back as 1. The 7 is
    // there to show that change, while the other fields must come back as they were.
    in.nAutoProxy = 7;
    in.strProxyIP = "proxy.local";
    in.nProxyPort = 3128;
    in.nAuthProxy = 1;
    in.strAuthID = "u1";
    in.strAuthPwd = "p1";
    in.nAutoRT = 0;
    {
        CNetSettingsDlg dlg(m_pMgr);
        dlg.SetSettings(in);
        ASSERT_TRUE(dlg.Create(CNetSettingsDlg::IDD, m_pMgr));
        // nAutoRT 0 selects the HTTP button 1164, and another value selects automatic detection,
        // button 1163.
        EXPECT_TRUE(dlg.IsDlgButtonChecked(1164));
        EXPECT_FALSE(dlg.IsDlgButtonChecked(1163));
        GetUserProfile()->SetHttpConnect(0);
        CProxySettings out;
        // Reading the settings also writes the HTTP flag of the profile. It was set to 0
        // beforehand, so the 1 below comes from this call.
        dlg.GetSettings(out);
        EXPECT_EQ(out.nAutoProxy, 1);
        EXPECT_EQ(out.strProxyIP, CString("proxy.local"));
        EXPECT_EQ(out.nProxyPort, 3128);
        EXPECT_EQ(out.nAuthProxy, 1);
        EXPECT_EQ(out.strAuthID, CString("u1"));
        EXPECT_EQ(out.strAuthPwd, CString("p1"));
        EXPECT_EQ(out.nAutoRT, 0);
        EXPECT_EQ(GetUserProfile()->GetHttpConnect(), 1);
        // a click on automatic detection changes the choice
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(1163, BN_CLICKED), (LPARAM)::GetDlgItem(dlg.m_hWnd, 1163));
        dlg.GetSettings(out);
        EXPECT_EQ(out.nAutoRT, 1);
        EXPECT_EQ(GetUserProfile()->GetHttpConnect(), 0);
        dlg.DestroyWindow();
    }
    for (int nProxy : {0, 1, 5})
    {
        // This dialog has no window. The settings still pass through it, so values can be read and
        // set before it is opened.
        CNetSettingsDlg dlg;
        CProxySettings s;
        s.nAutoProxy = nProxy;
        s.nAutoRT = 3;
        dlg.SetSettings(s);
        CProxySettings out;
        dlg.GetSettings(out);
        EXPECT_EQ(out.nAutoProxy, nProxy == 0 ? 0 : 1);
        EXPECT_EQ(out.nAutoRT, 1);   // any value but 0 is automatic detection
    }

    // command 1912: Cancel changes nothing, OK stores the choice and tells when it applies
    CProxySettings saved;
    GetUserProfile()->GetProxySettings(saved);
    CProxySettings start;
    start.nAutoRT = 1;
    GetUserProfile()->SetProxySettings(start);
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    // HTTP was picked in the dialog and then cancelled. The stored 1 for automatic detection has
    // to remain, and no message may appear.
    CProxySettings after = RunNetSettingsCommand(m_pMgr, IDCANCEL, TRUE);
    EXPECT_EQ(after.nAutoRT, 1);
    EXPECT_EQ(ovGetMessageCount(), 0);

    after = RunNetSettingsCommand(m_pMgr, IDOK, TRUE);
    EXPECT_EQ(after.nAutoRT, 0);
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    EXPECT_EQ(rec.strText, LoadAppString(47430));
    GetUserProfile()->SetProxySettings(saved);
    GetUserProfile()->SetHttpConnect(0);
}


/////////////////////////////////////////////////////////////////////////////
// The modeless dialogs of the tray menu: user details (410), log viewer (422), history
// schedule (414)

TEST_F(FrameMgrTrayTest, TrayCommandsOpenTheirModelessDialogsAndCancelHidesThem)
{
    m_conn.m_nState = 2;   // the three commands need a connection
    GetUserProfile()->UserID("h3user");
    struct Case
    {
        UINT nCmd;
        CDialog* pDlg;
        CString strTitle;
    } cases[] = {{1921, m_pMgr->GetUserDetailDlg(), "使用者詳情"},
                 {1923, m_pMgr->GetLogViewerDlg(), ""},
                 {1936, m_pMgr->GetHistScheduleDlg(), "歷史資料排程"}};
    for (Case& c : cases)
    {
        ASSERT_NE(c.pDlg, nullptr) << c.nCmd;
        m_pMgr->SendMessage(WM_COMMAND, c.nCmd, 0);
        // The viewer's title holds the name of the open log file, which is known only after the
        // command has run. The table therefore leaves it empty.
        if (c.nCmd == 1923)
            c.strTitle = "記錄檢視器 - " + m_pMgr->GetLogViewerDlg()->GetCurrentFile();
        HWND hDlg = FindThreadWindow("#32770", c.strTitle);
        ASSERT_NE(hDlg, (HWND)NULL) << c.nCmd;
        // The dialog is looked for by its title, as a user would recognise it, and must be the
        // object that the manager keeps.
        EXPECT_EQ(hDlg, c.pDlg->GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(hDlg)) << c.nCmd;
        EXPECT_EQ(::GetWindow(hDlg, GW_OWNER), m_hMgr) << c.nCmd;
        ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(::IsWindowVisible(hDlg)) << c.nCmd;
        EXPECT_TRUE(::IsWindow(hDlg)) << c.nCmd;   // modeless: only hidden
        // the command shows the same window again
        m_pMgr->SendMessage(WM_COMMAND, c.nCmd, 0);
        EXPECT_EQ(FindThreadWindow("#32770", c.strTitle), hDlg) << c.nCmd;
        EXPECT_TRUE(::IsWindowVisible(hDlg)) << c.nCmd;
        ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }

    // user details: the user's name and the three tabs
    HWND hUser = m_pMgr->GetUserDetailDlg()->GetSafeHwnd();
    char szText[256] = "";
    ::GetDlgItemTextA(hUser, CUserDetailDlg::IDC_USER, szText, sizeof(szText));
    EXPECT_STREQ(szText, "h3user");
    HWND hTabs = ::GetDlgItem(hUser, CUserDetailDlg::IDC_TABS);
    ASSERT_EQ(::SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0), 3);
    for (int i = 0; i < 3; i++)
    {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = sizeof(szText);
        ::SendMessageA(hTabs, TCM_GETITEMA, i, (LPARAM)&item);
        EXPECT_EQ(CString(szText), LoadAppString(37095 + i));
    }
    // log viewer: folder, row limit, level filter on "資訊", the four columns
    CLogViewerDlg* pLog = m_pMgr->GetLogViewerDlg();
    HWND hLog = pLog->GetSafeHwnd();
    ::GetDlgItemTextA(hLog, CLogViewerDlg::IDC_FOLDER, szText, sizeof(szText));
    EXPECT_EQ(CString(szText), GetModuleFolder() + "\\LOG");
    // The 3 added to the folder's length stands for the characters of "\OV", the start of the file
    // name. The rest of the name is left open by the test.
    EXPECT_EQ(pLog->GetCurrentFile().Left(pLog->GetLogFolder().GetLength() + 3), pLog->GetLogFolder() + "\\OV");
    EXPECT_EQ(pLog->GetCurrentFile().Right(4), CString(".log"));
    ::GetDlgItemTextA(hLog, CLogViewerDlg::IDC_LIMIT, szText, sizeof(szText));
    EXPECT_STREQ(szText, "1000");
    EXPECT_EQ(::SendDlgItemMessageA(hLog, CLogViewerDlg::IDC_LEVEL, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(::SendDlgItemMessageA(hLog, CLogViewerDlg::IDC_LEVEL, CB_GETCURSEL, 0, 0), 2);
    HWND hHeader = (HWND)::SendDlgItemMessageA(hLog, CLogViewerDlg::IDC_ROWS, LVM_GETHEADER, 0, 0);
    EXPECT_EQ(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0), 4);
    // history schedule: the seven group columns
    hHeader = (HWND)::SendDlgItemMessageA(m_pMgr->GetHistScheduleDlg()->GetSafeHwnd(), CHistScheduleDlg::IDC_GROUPS,
                                          LVM_GETHEADER, 0, 0);
    EXPECT_EQ(::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0), 7);
}

TEST_F(FrameMgrTrayTest, ConnectionStartsTheHistoryScheduleAndLogoutStopsAndHidesIt)
{
    CHistScheduleDlg* pDlg = m_pMgr->GetHistScheduleDlg();
    ASSERT_NE(pDlg, nullptr);
    m_pMgr->SetTrayState(0);
    EXPECT_FALSE(pDlg->IsStarted());
    // Connecting is not enough. The schedule starts with state 2, and any return to 0 stops it.
    m_pMgr->SetTrayState(1);
    EXPECT_FALSE(pDlg->IsStarted());
    m_pMgr->SetTrayState(2);
    EXPECT_TRUE(pDlg->IsStarted());
    HWND hDlg = pDlg->GetSafeHwnd();
    ASSERT_NE(hDlg, (HWND)NULL);   // made hidden at the start
    EXPECT_FALSE(::IsWindowVisible(hDlg));
    m_conn.m_nState = 2;
    m_pMgr->SendMessage(WM_COMMAND, 1936, 0);
    EXPECT_TRUE(::IsWindowVisible(hDlg));
    // Logging out hides the window that the user opened but does not destroy it, so the next
    // connection finds the same handle.
    m_pMgr->SetTrayState(0);
    EXPECT_FALSE(pDlg->IsStarted());
    EXPECT_FALSE(::IsWindowVisible(hDlg));
    EXPECT_EQ(pDlg->GetSafeHwnd(), hDlg);   // kept for the next connection
}

TEST_F(FrameMgrTrayTest, NetworkSettingsArePrefilledWithTheFirstLoginServerUnlessTheUserSetAProxy)
{
    CProxySettings saved;
    GetUserProfile()->GetProxySettings(saved);
    OVSServerInfo servers[2] = {};
    lstrcpyA(servers[0].szHost, "ovs1.test.invalid");
    lstrcpyA(servers[1].szHost, "ovs2.test.invalid");
    struct Case
    {
        int nServers;
        const char* pszOwnHost;
        const char* pszHost;   // stored after OK
        int nPort;
    } cases[] = {{2, "", "ovs1.test.invalid", 443}, {0, "", "", 8080}, {2, "proxy.local", "proxy.local", 3128}};
    ovSetMessageAnswer(IDOK);
    for (const Case& c : cases)
    {
        GetMgrOvs()->SetServerTable(servers, c.nServers);
        CProxySettings start;
        start.strProxyIP = c.pszOwnHost;
        start.nProxyPort = *c.pszOwnHost ? 3128 : 8080;
        start.nAutoRT = 1;
        GetUserProfile()->SetProxySettings(start);
        // The dialog is confirmed without touching it, so whatever differs from the start values
        // was filled in by the command.
        CProxySettings after = RunNetSettingsCommand(m_pMgr, IDOK, FALSE);
        EXPECT_STREQ(after.strProxyIP, c.pszHost) << c.nServers << c.pszOwnHost;
        EXPECT_EQ(after.nProxyPort, c.nPort) << c.nServers << c.pszOwnHost;
    }
    GetMgrOvs()->SetServerTable(NULL, 0);
    GetUserProfile()->SetProxySettings(saved);
    GetUserProfile()->SetHttpConnect(0);
}

bool g_bMenuSeen = false;
// Does not stop its timer, so it closes whatever menu appears for as long as the test lets it run.
// The check for visibility keeps it from typing into a menu window that is not yet on the screen.
void CALLBACK EscapeMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenu = FindThreadWindow("#32768", "");
    if (hMenu == NULL || !::IsWindowVisible(hMenu))
        return;
    g_bMenuSeen = true;
    ::PostMessageA(hMenu, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(FrameMgrTrayTest, IconClicksTrackTheMenuUnlessALoginDialogShows)
{
    // A double click is taken (1) and a mouse move is not (0). Neither opens a menu: the timer
    // that would close one is started only after them, and the calls come back.
    EXPECT_EQ(m_pMgr->SendMessage(TIN_XT_NOTIFYICON, 1, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(m_pMgr->SendMessage(TIN_XT_NOTIFYICON, 1, WM_MOUSEMOVE), 0);
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, EscapeMenu);
    g_bMenuSeen = false;
    // Blocks while the menu runs and returns once the timer has sent Escape.
    EXPECT_EQ(m_pMgr->SendMessage(TIN_XT_NOTIFYICON, 1, WM_RBUTTONUP), 1);
    EXPECT_TRUE(g_bMenuSeen);
    // a login dialog showing is only brought forward
    CWnd login;
    ASSERT_TRUE(login.CreateEx(0, AfxRegisterWndClass(0), "login", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), NULL, 0));
    m_pMgr->SetLoginDialog(login.m_hWnd);
    g_bMenuSeen = false;
    // The timer is still running here, so a menu opened in spite of the login dialog would be
    // seen, and closed, by the callback.
    EXPECT_EQ(m_pMgr->SendMessage(TIN_XT_NOTIFYICON, 1, WM_LBUTTONUP), 1);
    PumpMessages();
    EXPECT_FALSE(g_bMenuSeen);
    ::KillTimer(NULL, nTimer);
    // The manager lets go of the handle before the window is destroyed, so it does not keep one
    // that is no longer valid.
    m_pMgr->SetLoginDialog(NULL);
    login.DestroyWindow();
}

// The shown menu's window rectangle, taken before the menu is closed.
CRect g_rcMenu;

void CALLBACK MeasureAndEscapeMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenu = FindThreadWindow("#32768", "");
    if (hMenu == NULL || !::IsWindowVisible(hMenu))
        return;
    ::GetWindowRect(hMenu, &g_rcMenu);
    // The rectangle is taken before Escape is sent, because the menu window is gone once the menu
    // is closed.
    EscapeMenu(NULL, 0, 0, 0);
}

TEST_F(FrameMgrTrayTest, TheMenuOpensAtTheIconWhereTheTrayShowsItElseAtTheCursor)
{
    CFrameTrayIcon* pIcon = m_pMgr->GetTrayIcon();
    ASSERT_TRUE(pIcon->GetSafeHwnd() != NULL);
    ::SetCursorPos(150, 120);
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    struct
    {
        const char* pszWhat;
        bool bHidden;
    } cases[] = {{"shown", false}, {"hidden", true}};
    for (const auto& c : cases)
    {
        // High enough on the screen for the whole menu below the icon.
        CTestTray tray({{pIcon->GetSafeHwnd(), pIcon->GetNotifyId(), c.bHidden}}, 300, 100);
        pIcon->SetTrayClass(tray.GetClass());
        // With the icon visible the menu opens at the centre of its button, and with the icon
        // hidden at the cursor. The cursor is read back after it was set, so the place it really
        // has is compared.
        const CPoint ptExpected = c.bHidden ? ptCursor : CRect(tray.ButtonRect(0)).CenterPoint();
        if (!c.bHidden)
        {
            ASSERT_NE(ptCursor, ptExpected);   // the two cases tell apart
        g_rcMenu.SetRectEmpty();
        }
        g_bMenuSeen = false;
        UINT_PTR nTimer = ::SetTimer(NULL, 0, 50, MeasureAndEscapeMenu);
        EXPECT_EQ(m_pMgr->SendMessage(TIN_XT_NOTIFYICON, 1, WM_RBUTTONUP), 1) << c.pszWhat;
        ::KillTimer(NULL, nTimer);
        ASSERT_TRUE(g_bMenuSeen) << c.pszWhat;
        // The point is compared with the upper left corner, so there has to be room for the menu
        // below and to the right of it. The test tray is placed with that in mind.
        EXPECT_EQ(ptExpected, g_rcMenu.TopLeft()) << c.pszWhat;
    }
    // Gives the icon back the class name of the real taskbar, as the test tray is gone by now.
    pIcon->SetTrayClass("Shell_TrayWnd");
}

} // namespace

TEST_F(FrameMgrUpdatesTest, CompletedDownloadOfAnUntrustedInstallerIsNotStartedAndItsRecordCleared)
{
    CInstallerContext context;
    CContextScope scope(&context);
    context.m_strPending = "";
    std::string path = UnsignedInstallerPath();
    m_pOwn->SetCompletedDownload("2.0", "A", path.c_str());
    // The record alone says that the download is complete. The file it names is an unsigned one,
    // so the installation has to be stopped by the check of the file.
    m_pOwn->record.nState = DOWNLOAD_STATE_COMPLETE;
    ovClearMessageLog();
    ovSetMessageAnswer(IDYES);
    EXPECT_FALSE(m_pMgr->InstallCompletedDownload());
    EXPECT_STREQ(context.m_strPending, "");
    EXPECT_FALSE(TakePostedCommand(1942));
    // Back in its first state and without a path, the record is not offered again, as the search
    // in the list confirms. The file itself is not deleted.
    EXPECT_EQ(m_pOwn->record.nState, DOWNLOAD_STATE_NEW);
    EXPECT_EQ(m_pOwn->record.szPath[0], '\0');
    CString strPath;
    EXPECT_FALSE(m_pMgr->GetAppList().FindCompletedDownload(strPath, FALSE));
    EXPECT_EQ(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, true);   // left in place
    ovSetMessageAnswer(0);
}

// The user details dialog's pages: rights, versions, updates and their downloads.
#include <objbase.h>
#include <thread>
#include <PeerProcess.h>
#include "DownloadPeerControl.h"
#include "AppMenuListBox.h"
#include "UserAuthDlg.h"
#include "UserUpDlg.h"
#include "UserVerDlg.h"

namespace {

// Fixture lists in the services' record layouts, each a new array as the services give them.
template <typename T>
T* NewRecords(const std::vector<T>& records)
{
    // One element more than needed is allocated, so an empty list also gets a real pointer. The
    // copy is skipped for it, as an empty vector may have no data to point to.
    T* p = static_cast<T*>(::CoTaskMemAlloc(sizeof(T) * (records.size() + 1)));
    if (!records.empty())
        memcpy(p, records.data(), sizeof(T) * records.size());
    return p;
}

ExchInfo ExchRecord(short nCode, const char* pszName)
{
    ExchInfo r = {};
    // The record is a plain row of bytes: the code in the first two and the name from byte 5 on.
    // The code is copied in byte by byte because the array need not be aligned for a short.
    memcpy(r.data, &nCode, sizeof(nCode));
    strncpy((char*)r.data + 5, pszName, 40);
    return r;
}

NewsProviderInfo NewsRecord(const char* pszID, const char* pszName)
{
    NewsProviderInfo r = {};
    // An id may fill all five bytes, as "MONEY" does, and then has no terminator: the name follows
    // directly. A reader has to stop after five characters.
    strncpy((char*)r.data, pszID, 5);
    strncpy((char*)r.data + 5, pszName, 40);
    return r;
}

AuthInfo AuthRecord(const char* pszID, const char* pszStart, const char* pszEnd, int nValid)
{
    AuthInfo r = {};
    strncpy(r.szID, pszID, sizeof(r.szID) - 1);
    // The full field size is used for the dates, so a text that fills the field is stored without
    // a terminator. The id above keeps one byte back for it.
    strncpy(r.szStartDate, pszStart, sizeof(r.szStartDate));
    strncpy(r.szEndDate, pszEnd, sizeof(r.szEndDate));
    r.nValid = nValid;
    return r;
}

int FixtureExch(ExchInfo** pp, int* pn)
{
    std::vector<ExchInfo> v = {ExchRecord(1, "台灣證券交易所"), ExchRecord(2, "櫃買中心"), ExchRecord(3, "香港交易所")};
    *pp = NewRecords(v);
    *pn = (int)v.size();
    return 1;
}

int FixtureNews(NewsProviderInfo** pp, int* pn)
{
    std::vector<NewsProviderInfo> v = {NewsRecord("CNA", "中央社"), NewsRecord("MONEY", "財經新聞")};
    *pp = NewRecords(v);
    *pn = (int)v.size();
    return 1;
}

int FixtureAuth(LoginInfoFlag eFlag, AuthInfo** pp, int* pn)
{
    std::vector<AuthInfo> v;
    if (eFlag == LIF_Exch)
        v = {AuthRecord("2", "20260101", "20261231", 0), AuthRecord("1", "20260101", "20271231", 1)};
    else
        v = {AuthRecord("cna", "20250601", "20270531", 1)};
    *pp = NewRecords(v);
    *pn = (int)v.size();
    return 1;
}

int FixtureLoginInfo(LoginInfoFlag eFlag, char* psz, int nSize)
{
    // Only the time of the last change of rights is known here. Other questions are answered with
    // 0, for no value.
    if (eFlag != LIF_LastAuthTime)
        return 0;
    strncpy(psz, "20261213090000", nSize);
    return 1;
}

const CUserAuthDlg::Sources kFixtureSources = {FixtureExch, FixtureNews, FixtureAuth, FixtureLoginInfo};

// A row of the rights list: name, check, start and end dates.
struct RightsRow
{
    const char* pszName;
    BOOL bChecked;
    const char* pszStart;
    const char* pszEnd;
};
void ExpectRightsRows(CSizedListCtrl& list, const std::vector<RightsRow>& rows)
{
    // A failed ASSERT leaves this helper and not the test that called it. It keeps the loop below
    // from reading rows that do not exist.
    ASSERT_EQ(list.GetItemCount(), (int)rows.size());
    for (int i = 0; i < (int)rows.size(); i++)
    {
        // The name is in column 1, and the dates follow in columns 2 and 3.
        EXPECT_EQ(list.GetItemText(i, 1), CString(rows[i].pszName)) << i;
        EXPECT_EQ(list.GetCheck(i), rows[i].bChecked) << rows[i].pszName;
        EXPECT_EQ(list.GetItemText(i, 2), CString(rows[i].pszStart)) << rows[i].pszName;
        EXPECT_EQ(list.GetItemText(i, 3), CString(rows[i].pszEnd)) << rows[i].pszName;
    }
}

CString ItemText(HWND hDlg, UINT nID)
{
    char sz[1024] = "";
    ::GetDlgItemTextA(hDlg, nID, sz, sizeof(sz));
    return sz;
}

} // namespace

// Opens the user details dialog over fixed lists of rights and with a download folder of its own.
// The helpers reach the three pages by their tab index, and downloads end up in a folder that
// disappears with the test.
class UserDetailTest : public FrameMgrUpdatesTest
{
protected:
    void SetUp() override
    {
        FrameMgrUpdatesTest::SetUp();
        // Set before the dialog is first shown, since its rights page reads the sources when it is
        // made.
        CUserAuthDlg::SetSources(&kFixtureSources);
        SetDownloadFolder(m_downloads.File("Download").c_str());
        m_pOther = m_pMgr->GetAppList().FindByKey("OTHER");
        ASSERT_NE(m_pOther, nullptr);
        // Without this the command in Show would be refused and the dialog would have no window.
        m_conn.m_nState = 2;   // the tray command needs a connection
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        CUserAuthDlg::SetSources(NULL);
        SetDownloadFolder(NULL);
        FrameMgrUpdatesTest::TearDown();
    }
    // Shows the dialog as the tray command does; its window.
    HWND Show()
    {
        m_pMgr->SendMessage(WM_COMMAND, 1921, 0);
        return m_pMgr->GetUserDetailDlg()->GetSafeHwnd();
    }
    CUserDetailDlg* Dlg() { return m_pMgr->GetUserDetailDlg(); }
    CUserAuthDlg* Rights() { return static_cast<CUserAuthDlg*>(Dlg()->GetPage(0)); }
    CUserUpDlg* Versions() { return static_cast<CUserUpDlg*>(Dlg()->GetPage(1)); }
    CUserVerDlg* Updates() { return Dlg()->GetUpdatesPage(); }
    void Click(CWnd* pPage, UINT nID)
    {
        // Sends the page the notice that a button gives when it is clicked. A disabled button does
        // not stop it, so a test can also check that the page itself turns the command down.
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pPage->GetDlgItem(nID)->GetSafeHwnd());
    }
    BOOL Enabled(CWnd* pPage, UINT nID) { return pPage->GetDlgItem(nID)->IsWindowEnabled(); }
    // The texts of the boxes shown since the log was cleared.
    std::vector<CString> Messages()
    {
        std::vector<CString> texts;
        for (int i = 0; i < ovGetMessageCount(); i++)
            texts.push_back(MessageText(i));
        return texts;
    }
    CTestFolder m_downloads{"ovkusr"};
    CAppEntry* m_pOther = nullptr;
};

TEST_F(UserDetailTest, RightsPageListsEveryExchangeAndProviderWithItsEntitlementAndRefusesChanges)
{
    HWND hDlg = Show();
    ASSERT_NE(hDlg, (HWND)NULL);
    CUserAuthDlg* pPage = Rights();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(pPage->IsWindowVisible());   // the first tab
    HWND hPage = pPage->GetSafeHwnd();
    EXPECT_EQ(ItemText(hPage, CUserAuthDlg::IDC_TITLE), CString("交易所權限"));
    EXPECT_EQ(ItemText(hPage, CUserAuthDlg::IDC_CHANGED), CString("20261213090000"));
    CXTMenuListBox& menu = pPage->GetCategoryList();
    ASSERT_EQ(menu.GetCount(), 2);
    EXPECT_EQ(menu.GetParent()->GetSafeHwnd(), pPage->GetPager().GetSafeHwnd());
    // Two categories of two icon heights each give the height that the pager has to scroll
    // through.
    EXPECT_EQ(pPage->GetPager().GetScrollArea().cy, 2 * 2 * ::GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(pPage->GetPager().GetButtonSize(), 15);
    EXPECT_NE(menu.GetItemIcon(0), (HICON)NULL);
    EXPECT_NE(menu.GetItemIcon(1), (HICON)NULL);

    auto expectRows = [&](const std::vector<RightsRow>& rows) { ExpectRightsRows(pPage->GetRightsList(), rows); };
    // exchanges: matched by code; the first record of a code counts; none: unchecked, no dates
    expectRows({{"台灣證券交易所", TRUE, "20260101", "20271231"},
                {"櫃買中心", FALSE, "20260101", "20261231"},
                {"香港交易所", FALSE, "", ""}});
    CSizedListCtrl& list = pPage->GetRightsList();
    EXPECT_EQ(list.GetColumnCount(), 4);
    EXPECT_EQ(list.GetExtendedStyle() & 0x505, 0x505u);
    // read-only: neither the check boxes nor the selection change
    ListView_SetCheckState(list.GetSafeHwnd(), 2, TRUE);
    ListView_SetCheckState(list.GetSafeHwnd(), 0, FALSE);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The attempts to change the list do not fail with an error; they simply have no effect, so
    // the state is read back.
    EXPECT_FALSE(list.GetCheck(2));
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), 0u);

    // news, clicked in the category list (the pager passes the choice on): providers matched
    // by id in any case
    const int cyItem = 2 * ::GetSystemMetrics(SM_CYICON);
    // Clicks the middle of the second entry: one whole item height down and half of the next.
    menu.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, cyItem + cyItem / 2));
    menu.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, cyItem + cyItem / 2));
    EXPECT_EQ(menu.GetCurSel(), 1);
    EXPECT_EQ(pPage->GetCategory(), (int)CUserAuthDlg::CATEGORY_NEWS);
    EXPECT_EQ(ItemText(hPage, CUserAuthDlg::IDC_TITLE), CString("新聞權限"));
    expectRows({{"中央社", TRUE, "20250601", "20270531"}, {"財經新聞", FALSE, "", ""}});
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDetailTest, VersionsPageShowsEachApplicationAndItsHistoryAndIgnoresTheMouse)
{
    HWND hDlg = Show();
    ASSERT_NE(hDlg, (HWND)NULL);
    CUserUpDlg* pPage = Versions();
    ASSERT_NE(pPage, nullptr);
    CAppMenuListBox& apps = pPage->GetAppList();
    ASSERT_EQ(apps.GetCount(), 2);   // the entry without executable is not in the catalogue
    CString strText;
    apps.GetText(0, strText);
    // The version is the 1.9 the fixture put into the entry and not the one stored in the
    // registry, so the page shows the catalogue as it is now.
    EXPECT_EQ(strText, CString("H3Test\n版本編號: 1.9\n更新日期: 20261213"));
    EXPECT_EQ(apps.GetItemDataPtr(0), (void*)m_pOwn);
    apps.GetText(1, strText);
    EXPECT_EQ(strText, CString("Other\n版本編號: 1.10.0.0\n更新日期: 20261213"));
    EXPECT_EQ((int)apps.SendMessage(LB_GETITEMHEIGHT, 0, 0), 3 * ::GetSystemMetrics(SM_CYICON));
    // For each application the earlier versions come first and the installed one last. The other
    // application has no history and shows one line.
    EXPECT_EQ(ItemText(pPage->GetSafeHwnd(), CUserUpDlg::IDC_HISTORY),
              CString("H3Test: \r\n版本編號: 1.9.0.0 ( 20250101 )\r\n版本編號: 1.9.5.0 ( 20260101 )\r\n"
                      "版本編號: 1.9 ( 20261213 )\r\n\r\n"
                      "Other: \r\n版本編號: 1.10.0.0 ( 20261213 )\r\n\r\n"));
    // display only: a click selects nothing
    apps.SetCurSel(-1);
    const int cy = 3 * ::GetSystemMetrics(SM_CYICON);
    apps.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, cy + cy / 2));
    apps.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, cy + cy / 2));
    EXPECT_EQ(apps.GetCurSel(), -1);

    // drawn: the face of the theme and the three lines of the item beside its icon
    CDibCanvas canvas(240, cy);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = CUserUpDlg::IDC_APPS;
    draw.itemID = 0;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = apps.GetSafeHwnd();
    draw.hDC = canvas.Hdc();
    draw.rcItem = {0, 0, 240, cy};
    // The drawing request goes to the parent, as a list box sends it, but with the canvas as its
    // target. The result can then be examined without a visible window.
    apps.GetParent()->SendMessage(WM_DRAWITEM, CUserUpDlg::IDC_APPS, (LPARAM)&draw);
    EXPECT_EQ(canvas.Pixel(1, cy - 2), ::GetSysColor(COLOR_WINDOW));
    // Starts to the right of the icon with its margins, so that the icon's pixels are not counted
    // as text.
    const int xText = 4 + ::GetSystemMetrics(SM_CXICON) + 6;
    int nLines = 0;
    bool bInLine = false;
    for (int y = 0; y < cy; y++)
    {
        bool bText = false;
        for (int x = xText; x < 240 && !bText; x++)
            bText = canvas.Pixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        // A line is a run of pixel rows that contain text, counted where a run begins. A character
        // with a gap between its parts can split a line in two, so at least three are asked for
        // and not exactly three.
        nLines += bText && !bInLine ? 1 : 0;
        bInLine = bText;
    }
    EXPECT_GE(nLines, 3);
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDetailTest, UpdatesPageListsTheDownloadsAndShowsTheDetailsOfTheChosenOne)
{
    // one update to download (nothing received: total 0), one installer already downloaded
    m_pOwn->SetCompletedDownload("2.0", "A", "http://svc.host/files/setup.exe");
    std::string installer = m_downloads.File("OTHER_B_3.1_other.exe");
    m_pOther->SetCompletedDownload("3.1", "B", installer.c_str());
    strcpy(m_pOther->record.szTime, "20240301120000");
    m_pOther->record.nTotalSize = 1000;
    m_pOther->record.nBytesDone = 1000;
    m_pOther->record.nState = DOWNLOAD_STATE_COMPLETE;
    HWND hDlg = Show();
    ASSERT_NE(hDlg, (HWND)NULL);
    CUserVerDlg* pPage = Updates();
    ASSERT_NE(pPage, nullptr);
    HWND hPage = pPage->GetSafeHwnd();
    CSizedListCtrl& list = pPage->GetUpdateList();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetExtendedStyle(), (DWORD)0x521);
    EXPECT_EQ(list.GetItemText(0, 0), CString("H3Test"));
    EXPECT_EQ(list.GetItemText(0, 1), CString("2.0 ( A )"));
    EXPECT_EQ(list.GetItemText(0, 2), CString("http://svc.host/files/setup.exe"));
    EXPECT_EQ(list.GetItemText(1, 1), CString("3.1 ( B )"));
    // rows keep the entry's id and look its record up each time
    EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)m_pOwn->nCommand);
    EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)m_pOther->nCommand);
    // The same object as in the catalogue and not a copy, so progress written to the record shows
    // in the entry as well.
    EXPECT_EQ(pPage->GetRowRecord(0), &m_pOwn->record);
    EXPECT_EQ(pPage->GetRowRecord(1), &m_pOther->record);
    EXPECT_EQ(pPage->GetRowRecord(2), nullptr);

    struct Case
    {
        int nRow;
        const char* pszVersion;
        CString strFile;
        const char* pszTime;
        const char* pszPercent;
        const char* pszDone;
        const char* pszTotal;
        UINT nButton;
    } cases[] = {{0, "H3TEST 2.0 A", "http://svc.host/files/setup.exe", "", "0.00%", "0", "0", 37039},
                 {1, "OTHER 3.1 B", installer.c_str(), "2024/03/01 12:00:00", "100.00%", "1000", "1000", 37042}};
    for (const Case& c : cases)
    {
        list.SetItemState(c.nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);   // row 0 starts selected
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), c.nRow);
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_VERSION), CString(c.pszVersion)) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_FILE), c.strFile) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_TIME), CString(c.pszTime)) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_PERCENT), CString(c.pszPercent)) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_DONE), CString(c.pszDone)) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_TOTAL), CString(c.pszTotal)) << c.nRow;
        EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_DOWNLOAD), LoadAppString(c.nButton)) << c.nRow;
        EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
        EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_CANCEL));
    }
    // a row whose entry the catalogue no longer has shows no details and downloads nothing
    list.SetItemData(1, 7);
    // Row 1 was already selected. Choosing row 0 first makes the return to row 1 a real change,
    // after which the details are filled in again.
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(pPage->GetRowRecord(1), nullptr);
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_VERSION), CString(""));
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    EXPECT_FALSE(pPage->IsDownloading());
    EXPECT_EQ(pPage->GetCurrentRecord(), nullptr);
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    // without rows the details are off and empty
    InitDownloadHeader(&m_pOwn->record);
    InitDownloadHeader(&m_pOther->record);
    pPage->Fill();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_FILE));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_PERCENT), CString(""));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_VERSION), CString(""));

    // version information: shown only while the page is seen; none kind but 5
    ovClearMessageLog();
    ovSetMessageAnswer(IDOK);
    Dlg()->SendMessage(WM_OVK_VERSIONINFO, 4, 1);
    EXPECT_EQ(ovGetMessageCount(), 0);
    Dlg()->SendMessage(WM_OVK_VERSIONINFO, 5, 1);
    EXPECT_EQ(ovGetMessageCount(), 0);   // the rights tab is in front
    Dlg()->SelectTab(CUserDetailDlg::TAB_UPDATES);
    Dlg()->SendMessage(WM_OVK_VERSIONINFO, 5, 1);
    Dlg()->SendMessage(WM_OVK_VERSIONINFO, 5, 0);
    // The value 1 gives the text for a new version, 37033, and 0 the text that there is none,
    // 37034. The two earlier messages left nothing in the log.
    EXPECT_EQ(Messages(), (std::vector<CString>{LoadAppString(37033), LoadAppString(37034)}));
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDetailTest, ActionRequestedWhileClosedRunsWhenShownAndAtOnceWhileShown)
{
    CUserDetailDlg* pDlg = Dlg();
    ASSERT_EQ(pDlg->GetSafeHwnd(), (HWND)NULL);
    // Without a window the action is only kept, together with the choice of the updates tab. It is
    // carried out when the dialog is made.
    pDlg->RequestAction(1);
    EXPECT_EQ(pDlg->GetPendingAction(), 1);
    EXPECT_EQ(pDlg->GetCurrentTab(), (int)CUserDetailDlg::TAB_UPDATES);
    m_pMgr->ShowUserDetail(1);
    ASSERT_TRUE(TakePostedCommand(1921));
    int nChecks = 0;
    pDlg->SetVersionCheck([&nChecks]() { ++nChecks; });
    HWND hDlg = Show();
    ASSERT_NE(hDlg, (HWND)NULL);
    EXPECT_EQ(pDlg->GetPendingAction(), 0);
    EXPECT_TRUE(Updates()->IsWindowVisible());
    // Takes the commands waiting for the updates page off the queue and answers the last one, or
    // 0. They are not carried out this way, so the test can see what was posted without starting a
    // download.
    auto takePageCommand = [&]() {
        MSG msg;
        UINT nID = 0;
        while (::PeekMessageA(&msg, Updates()->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            nID = LOWORD(msg.wParam);
        return nID;
    };
    EXPECT_EQ(takePageCommand(), (UINT)CUserVerDlg::IDC_DOWNLOAD);
    // while it exists the action goes at once: any other value checks for updates
    pDlg->SelectTab(CUserDetailDlg::TAB_RIGHTS);
    pDlg->RequestAction(2);
    EXPECT_EQ(pDlg->GetPendingAction(), 0);
    EXPECT_EQ(pDlg->GetCurrentTab(), (int)CUserDetailDlg::TAB_UPDATES);
    EXPECT_EQ(takePageCommand(), (UINT)CUserVerDlg::IDC_CHECK);
    // the check button asks the login service
    EXPECT_EQ(nChecks, 0);
    pDlg->RequestAction(2);
    PumpMessages();
    EXPECT_EQ(nChecks, 1);
    ::SendMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
}

// Downloads from the download peer into the download folder.
class UserDownloadTest : public UserDetailTest
{
protected:
    // One peer process serves all the tests of this class. Whether it started is kept in s_started
    // and asserted in SetUp, where a failure stops the test concerned.
    static void SetUpTestSuite()
    {
        s_peer = new CPeerProcess;
        s_started = s_peer->Start("peers/download/download_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        UserDetailTest::SetUp();
        ASSERT_TRUE(s_started);
        // Removes the files and faults that the test before had set at the shared peer.
        DownloadPeerControl(*s_peer, "clear");
    }
    std::string Url(const char* pszPath) const { return "http://" + s_peer->HostPort() + pszPath; }
    void PutFile(const char* pszPath, int nSize)
    {
        ASSERT_EQ("ok\n", DownloadPeerControl(*s_peer, std::string("file?path=") + pszPath + "&size=" +
                                                            std::to_string(nSize)));
    }
    // Shows the updates page with the own entry's update at the address; the page.
    CUserVerDlg* ShowUpdate(const std::string& url)
    {
        // The record is written before the dialog is shown, so the page already has the row when
        // it is filled for the first time.
        m_pOwn->SetCompletedDownload("2.0", "A", url.c_str());
        Dlg()->SelectTab(CUserDetailDlg::TAB_UPDATES);
        Show();
        CUserVerDlg* pPage = Updates();
        if (pPage != NULL)
            pPage->GetUpdateList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        return pPage;
    }
    static CPeerProcess* s_peer;
    static bool s_started;
};

CPeerProcess* UserDownloadTest::s_peer = nullptr;
bool UserDownloadTest::s_started = false;

TEST_F(UserDownloadTest, DownloadShowsItsProgressAndAsksToInstallAndAnUnsignedInstallerIsRefused)
{
    PutFile("/files/setup.exe", 300000);
    CUserVerDlg* pPage = ShowUpdate(Url("/files/setup.exe"));
    ASSERT_NE(pPage, nullptr);
    HWND hPage = pPage->GetSafeHwnd();
    // an old installer in the folder goes when a download starts
    ::CreateDirectoryA(GetDownloadFolder(), NULL);
    const std::string old = m_downloads.File("Download\\OTHER_B_1.0_old.exe");
    ASSERT_TRUE(m_downloads.Write("Download\\OTHER_B_1.0_old.exe", "MZ"));
    ovClearMessageLog();
    ovSetMessageAnswer(IDNO);
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    EXPECT_TRUE(pPage->IsDownloading());
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_CHECK));
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_UPDATES));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_CANCEL));
    // The old installer belongs to the other application and is removed all the same: starting a
    // download clears the folder, not just the files of the same entry.
    EXPECT_EQ(::GetFileAttributesA(old.c_str()), INVALID_FILE_ATTRIBUTES);
    // The download reports back through messages, so the queue has to be run for it to go on. The
    // time limit turns a download that hangs into a failed test.
    ASSERT_TRUE(PumpUntil([&]() { return !pPage->IsDownloading(); }, 30000));
    // The file name is built from the entry's key, the letter, the version and the name in the
    // address, so files of different applications or versions do not overwrite each other.
    const CString strPath = GetDownloadFolder() + "H3TEST_A_2.0_setup.exe";
    EXPECT_EQ(pPage->GetDownloadPath(), strPath);
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_TOTAL), CString("300000"));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_DONE), CString("300000"));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_PERCENT), CString("100.00%"));
    // The time shown is that of the file at the peer, in local time. Formatting the expected text
    // with CTime makes the test independent of the time zone.
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_TIME), CString(CTime(1709294400).Format("%Y/%m/%d %H:%M:%S")));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_FILE), strPath);
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_DOWNLOAD), LoadAppString(37042));
    // The bar counts bytes and not percent, so its last position equals the file size.
    EXPECT_EQ(::SendDlgItemMessageA(hPage, CUserVerDlg::IDC_PROGRESS, PBM_GETPOS, 0, 0), 300000);
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_CHECK));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_UPDATES));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_CANCEL));
    EXPECT_EQ(Messages(), std::vector<CString>{LoadAppString(37035)});   // answered No: nothing installed
    EXPECT_EQ(m_pOwn->record.nState, DOWNLOAD_STATE_COMPLETE);
    EXPECT_NE(::GetFileAttributesA(strPath), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(TakePostedCommand(1942));

    // installing the downloaded file asks first; the system does not trust it: refused, its
    // record cleared and the list without it
    ovClearMessageLog();
    ovSetMessageAnswer(IDYES);
    // The same button now installs, since the record is complete.
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    std::vector<CString> texts = Messages();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], LoadAppString(37043));
    CString strRefused;
    strRefused.Format(LoadAppString(37044), (LPCTSTR)strPath);
    EXPECT_EQ(texts[1], strRefused);
    EXPECT_FALSE(TakePostedCommand(1942));
    EXPECT_EQ(m_pOwn->record.nState, DOWNLOAD_STATE_NEW);
    EXPECT_EQ(pPage->GetUpdateList().GetItemCount(), 0);
    ::SendMessageA(Dlg()->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDownloadTest, CompletedDownloadAnsweredYesGoesToTheInstallerAtOnce)
{
    PutFile("/files/setup.exe", 20000);
    CUserVerDlg* pPage = ShowUpdate(Url("/files/setup.exe"));
    ASSERT_NE(pPage, nullptr);
    ovClearMessageLog();
    ovSetMessageAnswer(IDYES);
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    ASSERT_TRUE(PumpUntil([&]() { return !pPage->IsDownloading(); }, 30000));
    // no second question: the installer is not asked to confirm; unsigned, it is refused
    std::vector<CString> texts = Messages();
    ASSERT_EQ(texts.size(), 2u);
    // The one question is whether to install at all, 37035. The confirmation 37043, asked when the
    // user presses the button later, is left out, and the second text is already the refusal.
    EXPECT_EQ(texts[0], LoadAppString(37035));
    EXPECT_NE(texts[1].Find("H3TEST_A_2.0_setup.exe"), -1);
    EXPECT_EQ(pPage->GetCurrentRecord(), nullptr);   // forgotten
    EXPECT_EQ(m_pOwn->record.nState, DOWNLOAD_STATE_NEW);
    ::SendMessageA(Dlg()->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDownloadTest, CancelStopsTheDownloadAndAFailedOneIsSaid)
{
    PutFile("/files/setup.exe", 60000);
    DownloadPeerControl(*s_peer, "fault?path=/files/setup.exe&kind=stall&after=12000");
    CUserVerDlg* pPage = ShowUpdate(Url("/files/setup.exe"));
    ASSERT_NE(pPage, nullptr);
    HWND hPage = pPage->GetSafeHwnd();
    ovClearMessageLog();
    ovSetMessageAnswer(IDOK);
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    // The peer stops after 12000 bytes, but the page shows 10240, as it counts what has been
    // handed on in whole blocks. 10240 of 60000 is 17.07%.
    ASSERT_TRUE(PumpUntil([&]() { return ItemText(hPage, CUserVerDlg::IDC_DONE) == "10240"; }, 20000));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_TOTAL), CString("60000"));
    EXPECT_EQ(ItemText(hPage, CUserVerDlg::IDC_PERCENT), CString("17.07%"));
    // The stalled transfer is let go from a second thread half a second later, while this one is
    // handling the Cancel click. Without the release the worker could be left waiting for data
    // that does not come.
    std::thread release([]() {
        ::Sleep(500);
        DownloadPeerControl(*s_peer, "release");
    });
    Click(pPage, CUserVerDlg::IDC_CANCEL);
    // Joined before the block ends, because destroying a std::thread that can still be joined ends
    // the program.
    release.join();
    EXPECT_FALSE(pPage->IsDownloading());
    EXPECT_FALSE(Enabled(pPage, CUserVerDlg::IDC_CANCEL));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_CHECK));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_UPDATES));
    PumpMessages();
    EXPECT_EQ(ovGetMessageCount(), 0);   // a stopped download says nothing
    // A stopped download leaves no file under the final name, so half a file cannot be taken for
    // an installer.
    EXPECT_EQ(::GetFileAttributesA(GetDownloadFolder() + "H3TEST_A_2.0_setup.exe"), INVALID_FILE_ATTRIBUTES);

    // a missing file: the download fails and says so
    m_pOwn->SetCompletedDownload("2.0", "A", Url("/files/missing.exe").c_str());
    pPage->Fill();
    pPage->GetUpdateList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Click(pPage, CUserVerDlg::IDC_DOWNLOAD);
    ASSERT_TRUE(PumpUntil([&]() { return !pPage->IsDownloading(); }, 30000));
    EXPECT_EQ(Messages(), std::vector<CString>{LoadAppString(37045)});
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_DOWNLOAD));
    EXPECT_TRUE(Enabled(pPage, CUserVerDlg::IDC_CHECK));
    ::SendMessageA(Dlg()->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
}

TEST_F(UserDetailTest, TabsShowTheirPageAloneWithTheirPicture)
{
    HWND hDlg = Show();
    ASSERT_NE(hDlg, (HWND)NULL);
    HWND hTabs = ::GetDlgItem(hDlg, CUserDetailDlg::IDC_TABS);
    EXPECT_NE(::SendMessageA(hTabs, TCM_GETIMAGELIST, 0, 0), 0);
    // The pages are children of the tab control. This style keeps the control from painting over
    // them.
    EXPECT_NE(::GetWindowLongA(hTabs, GWL_STYLE) & WS_CLIPCHILDREN, 0);
    for (int nTab : {1, 2, 0})
    {
        ::SendMessageA(hTabs, TCM_SETCURSEL, nTab, 0);
        // Setting the selection by message does not make the control send its change notice, so
        // the test sends it in the way a click would.
        NMHDR hdr = {hTabs, (UINT_PTR)CUserDetailDlg::IDC_TABS, (UINT)TCN_SELCHANGE};
        ::SendMessageA(hDlg, WM_NOTIFY, CUserDetailDlg::IDC_TABS, (LPARAM)&hdr);
        EXPECT_EQ(Dlg()->GetCurrentTab(), nTab);
        for (int i = 0; i < 3; i++)
        {
            EXPECT_EQ(Dlg()->GetPage(i)->IsWindowVisible(), i == nTab) << nTab << " " << i;
            EXPECT_EQ(::GetParent(Dlg()->GetPage(i)->GetSafeHwnd()), hTabs);
        }
        TCITEMA item = {};
        item.mask = TCIF_IMAGE;
        ::SendMessageA(hTabs, TCM_GETITEMA, nTab, (LPARAM)&item);
        EXPECT_EQ(item.iImage, nTab);
    }
    // Enter and Escape inside a page leave the dialog open
    Dlg()->GetPage(0)->SendMessage(WM_COMMAND, IDOK, 0);
    Dlg()->GetPage(0)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(::IsWindowVisible(hDlg));
    EXPECT_TRUE(Dlg()->GetPage(0)->IsWindowVisible());
    ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);   // "離開"
    EXPECT_FALSE(::IsWindowVisible(hDlg));
}

/////////////////////////////////////////////////////////////////////////////
// The rights page over a real login at the login peer: the service object's entitlements of
// the login, matched against the market-data lists by decimal exchange code and provider id.

#include <OVSObjApi.h>
#include "OvsNotifySink.h"

namespace {

int PeerTestExch(ExchInfo** pp, int* pn)
{
    // The fourth exchange, code 5, is added for the case of a right that the login names but that
    // is not valid.
    std::vector<ExchInfo> v = {ExchRecord(1, "台灣證券交易所"), ExchRecord(2, "櫃買中心"), ExchRecord(3, "香港交易所"),
                               ExchRecord(5, "外匯")};
    *pp = NewRecords(v);
    *pn = (int)v.size();
    return 1;
}

// The rights and the time of their last change come from the real service object. The lists of
// exchanges and providers stay fixed, as the login peer does not supply them.
const CUserAuthDlg::Sources kPeerSources = {PeerTestExch, FixtureNews, OVSGetLoginInfoAuth, OVSGetLoginInfo};

} // namespace

// The login peer runs for the test (its rights are set per test) and stops with the fixture.
class UserRightsPeerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.Start("peers/login/login_peer.py", {})) << "login peer did not start";
        // The service object reads its server from this key. The process id in the name keeps runs
        // apart, and TearDown deletes the key.
        m_strKey = "Software\\OvkTests\\Rights" + std::to_string(GetCurrentProcessId());
        const std::string primary = m_peer.HostPort() + "/OVSSvr";
        SHSetValueA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), "Primary", REG_SZ, primary.c_str(), (DWORD)primary.size() + 1);
        // Ends whatever an earlier test left in the service object, so that the initialisation
        // below starts afresh with this test's key.
        OVSFiniData();
        ASSERT_EQ(1, OVSInitData(m_strKey.c_str(), "1.0.0.1", "127.0.0.1", 0));
        OVSSetNotify(m_sink.Window());
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "rights", WS_POPUP, CRect(0, 0, 500, 300), NULL, 0));
        CUserAuthDlg::SetSources(&kPeerSources);
    }
    void TearDown() override
    {
        CUserAuthDlg::SetSources(NULL);
        // A failed SetUp or test may leave the page or its host without a window, hence the two
        // checks. The page goes first because it is a child of the host.
        if (m_page.GetSafeHwnd() != NULL)
            m_page.DestroyWindow();
        if (m_host.GetSafeHwnd() != NULL)
            m_host.DestroyWindow();
        OVSFiniData();
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
    }
    std::string Control(const std::string& command) { return DownloadPeerControl(m_peer, command); }
    // Logs "demo" in through the service object (bounded wait for its answer); the answer.
    LPARAM Login()
    {
        OVSLogin(m_sink.Window(), "demo", "demo123", m_peer.HostPort().c_str(), "OVSSvr", "");
        LPARAM nResult = -1;
        // The service's own result is passed on, where 0 is success. -2 stands for no answer
        // within 20 seconds, so a time-out can be told from a refusal.
        return m_sink.WaitFor(0, &nResult, 20000) ? nResult : -2;
    }

    CPeerProcess m_peer;
    std::string m_strKey;
    COvsNotifySink m_sink;
    CWnd m_host;
    CUserAuthDlg m_page;
};

TEST_F(UserRightsPeerTest, TheRightsOfALoginAreMatchedByExchangeCodeAndProviderId)
{
    // The rights are set at the peer before the login, because the service object receives them
    // with it. The records again come in another order than the exchange list.
    ASSERT_EQ("ok", Control("rights?user=demo&kind=Exch&records=2:20260101:20261231:Y,1:20260101:20271231:Y,"
                            "5:20250101:20251231:N"));
    ASSERT_EQ("ok", Control("rights?user=demo&kind=News&records=cna:20250601:20270531:Y"));
    ASSERT_EQ(0, Login()) << "the login peer's answer";
    ASSERT_TRUE(m_page.CreatePage(&m_host));

    auto expectRows = [&](const std::vector<RightsRow>& rows) { ExpectRightsRows(m_page.GetRightsList(), rows); };
    // The page shows the login's last change of rights.
    char szChanged[64] = "";
    ::GetDlgItemTextA(m_page.GetSafeHwnd(), CUserAuthDlg::IDC_CHANGED, szChanged, sizeof(szChanged));
    EXPECT_STREQ("20261213090000", szChanged);
    // "1" and "2" valid, "5" named but not valid, 3 without a record.
    expectRows({{"台灣證券交易所", TRUE, "20260101", "20271231"},
                {"櫃買中心", TRUE, "20260101", "20261231"},
                {"香港交易所", FALSE, "", ""},
                {"外匯", FALSE, "20250101", "20251231"}});
    // Filling the page with the other category replaces the rows, and the provider is found
    // although the login names it in small letters.
    m_page.Fill(CUserAuthDlg::CATEGORY_NEWS);
    expectRows({{"中央社", TRUE, "20250601", "20270531"}, {"財經新聞", FALSE, "", ""}});
}
