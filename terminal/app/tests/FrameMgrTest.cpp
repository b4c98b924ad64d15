// The manager window: main frames per monitor, messages from other processes, the clock and the
// forced logout, the login dialog handle and the application list.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ovCommon.h>
#include <ovSymbol.h>

#include <string>

#include "ActiveReportDlg.h"
#include "ConnState.h"
#include "FrameMgr.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "MainFrame.h"
#include "MonitorList.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ServiceHost.h"
#include "ovApp.h"
#include "TestAppContext.h"
#include "TestPump.h"

namespace {

// Connection side of a test: a state and the calls it received.
class CTestConn : public IConnSide
{
public:
    BOOL Connect(BOOL bConnect, int nMode) override
    {
        m_calls.Format("%sConnect(%d,%d);", (LPCTSTR)m_calls, bConnect, nMode);
        return TRUE;
    }
    int GetConnState() override { return m_nState; }
    void SetConnState(int nState) override { m_nState = nState; }
    int m_nState = 0;
    CString m_calls;
};

class FrameMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldName = GetInternalName();
        SetInternalName("H3TEST");
        ovSetMessageAnswer(IDNO);
        ovClearMessageLog();
        ovResetErrCode();
        ASSERT_TRUE(GetMonitorList().Build());
        m_nMonitors = GetMonitorList().GetCount();
        m_pMgr = new CFrameMgr;   // deleted with its window
        ASSERT_TRUE(m_pMgr->CreateMgrWindow());
        m_hMgr = m_pMgr->GetSafeHwnd();
        AfxGetApp()->m_pMainWnd = m_pMgr;
    }
    void TearDown() override
    {
        if (::IsWindow(m_hMgr))
        {
            while (m_pMgr->GetFrameCount() > 0)
                m_pMgr->GetFrame(0)->DestroyWindow();
            m_pMgr->DestroyWindow();
        }
        AfxGetApp()->m_pMainWnd = NULL;
        PumpMessages();
        SetConnLinks(CConnLinks());
        GetUserProfile()->SetText(CUserProfile::TXT_ForcedLogoutTime, "");
        ovSetMessageAnswer(0);
        SetInternalName(m_strOldName);
    }
    CString FrameIndexes() const
    {
        CString str;
        for (int i = 0; i < m_pMgr->GetFrameCount(); i++)
            str.Format("%s%d;", (LPCTSTR)str, m_pMgr->GetFrame(i)->GetFrameIndex());
        return str;
    }
    // The application context the frames' work windows need.
    CTestAppContext m_context;
    CContextScope m_scope{&m_context};
    CFrameMgr* m_pMgr = NULL;
    HWND m_hMgr = NULL;
    int m_nMonitors = 0;
    CString m_strOldName;
};

TEST_F(FrameMgrTest, FoundByItsClassNameOnly)
{
    EXPECT_STREQ(GetFrameMgrClassName(), "OVKFrameMgrH3TEST");
    EXPECT_EQ(::FindWindowA(GetFrameMgrClassName(), NULL), m_hMgr);
    EXPECT_FALSE(::IsWindowVisible(m_hMgr));
    // A plain frame window of the same process is not found by that class name.
    CFrameWnd* pOther = new CFrameWnd;
    ASSERT_TRUE(pOther->Create(NULL, "other"));
    EXPECT_EQ(::FindWindowA(GetFrameMgrClassName(), NULL), m_hMgr);
    pOther->DestroyWindow();
    EXPECT_EQ(GetFrameMgr(), m_pMgr);
}

TEST_F(FrameMgrTest, OpensOneFramePerMonitorPlusAddAPAndRefusesMore)
{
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

    EXPECT_FALSE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(ovGetErrCode(), 35002u);
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);

    // Frame 2 closes: the next request opens exactly one, with index 2 again.
    m_pMgr->GetFrame(1)->DestroyWindow();
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 1);
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    EXPECT_EQ(m_pMgr->GetFrameCount(), m_nMonitors + 2);
    EXPECT_EQ(m_pMgr->GetFrame(m_pMgr->GetFrameCount() - 1)->GetFrameIndex(), 2);
}

TEST_F(FrameMgrTest, AllowedCountIsAtLeastOneAndTheCapLimitsEachRequest)
{
    m_pMgr->SetAddAP(-m_nMonitors - 3);
    EXPECT_EQ(m_pMgr->GetAllowedFrameCount(), 1);

    m_pMgr->SetAddAP(2);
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
    EXPECT_STREQ(rec.strText, LoadAppString(35002));
}

TEST_F(FrameMgrTest, KitPopupMessageIsAnsweredZero)
{
    EXPECT_EQ(::SendMessageA(m_hMgr, 0x2861, 1, 2), 0);
}

TEST_F(FrameMgrTest, CopyDataTakesThePrefixIntoTheFirstFrameAndRunsTheSymbolCommand)
{
    const char szText[] = "2330TW-extra";
    COPYDATASTRUCT cds = {0, 6, (PVOID)szText};
    // No frame: nothing happens.
    EXPECT_EQ(::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds), 0);

    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    CMainFrame* pFirst = m_pMgr->GetFrame(0);
    EXPECT_EQ(::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds), 0);
    EXPECT_STREQ(pFirst->GetSymbolEntryText(), "2330TW");
    EXPECT_STREQ(pFirst->GetLastEnteredSymbol(), "");   // the command is posted
    PumpMessages();
    EXPECT_STREQ(pFirst->GetLastEnteredSymbol(), "2330TW");

    // A text shorter than cbData stops at its terminator.
    const char szShort[] = "1101";
    COPYDATASTRUCT cds2 = {0, 64, (PVOID)szShort};
    char buf[64] = {};
    memcpy(buf, szShort, sizeof(szShort));
    cds2.lpData = buf;
    ::SendMessageA(m_hMgr, WM_COPYDATA, 0, (LPARAM)&cds2);
    PumpMessages();
    EXPECT_STREQ(pFirst->GetLastEnteredSymbol(), "1101");
}

TEST_F(FrameMgrTest, LastFrameClosingAsksToCloseAndNoKeepsTheWindow)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    while (m_pMgr->GetFrameCount() > 0)
        m_pMgr->GetFrame(0)->DestroyWindow();
    // Asked once, after the last frame; No keeps the manager window.
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    CString strExpected;
    strExpected.Format(LoadAppString(35005), (LPCTSTR)LoadAppString(57344));
    EXPECT_STREQ(rec.strText, strExpected);
    EXPECT_EQ(rec.nType & 0xF, (UINT)MB_YESNO);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(m_hMgr));
    EXPECT_FALSE(m_pMgr->RemoveFrame(NULL));
}

TEST_F(FrameMgrTest, ExitCommandClosesFramesAndThenTheManagerWindow)
{
    ASSERT_TRUE(m_pMgr->CreateMainFrames());
    const int nFrames = m_pMgr->GetFrameCount();
    ovSetMessageAnswer(IDYES);
    m_pMgr->ExitApp();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37181));   // frames are open
    EXPECT_TRUE(m_pMgr->IsClosing());
    PumpMessages();   // frames close, the last one asks the manager window to close
    EXPECT_FALSE(::IsWindow(m_hMgr));
    // Each frame asked "確定離開?"; the manager asks no second question while closing.
    ASSERT_EQ(ovGetMessageCount(), 1 + nFrames);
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
    ovSetMessageAnswer(IDNO);
    PumpMessages();
    EXPECT_TRUE(::IsWindow(hFirst));
    EXPECT_TRUE(::IsWindow(m_hMgr));
    EXPECT_FALSE(m_pMgr->IsClosing());
}

TEST_F(FrameMgrTest, ExitWithoutFramesAsksToCloseTheControlProgramAndNoStops)
{
    m_pMgr->ExitApp();
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37182));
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
    EXPECT_EQ(strClock.GetLength(), 19) << (LPCTSTR)strClock;   // "YYYY/MM/DD HH:MM:SS"
    CMainStatusBar* pBar = m_pMgr->GetFrame(0)->GetStatusBar();
    EXPECT_STREQ(pBar->GetPaneText(pBar->CommandToIndex(ID_INDICATOR_CLOCK)), " " + strClock.Mid(11) + " ");

    // Connected, with a forced-logout time long past: only the minute tick logs out.
    CTestConn conn;
    conn.m_nState = 2;
    CConnLinks links;
    links.pLoginMgr = &conn;
    SetConnLinks(links);
    GetUserProfile()->ForcedLogoutTime("20000101-000000");
    for (int i = 0; i < 59; i++)
        ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 59);
    EXPECT_STREQ(conn.m_calls, "");
    ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 0);
    EXPECT_STREQ(conn.m_calls, "Connect(0,1);");
    EXPECT_EQ(conn.m_nState, 0);

    ::SendMessageA(m_hMgr, WM_TIMER, ID_FRAMEMGR_CLOCKTIMER, 0);
    ::SendMessageA(m_hMgr, WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(m_pMgr->GetClockSeconds(), 0);

    m_pMgr->StopClock();
    EXPECT_FALSE(m_pMgr->IsClockRunning());
}

TEST_F(FrameMgrTest, ForcedLogoutComparesTheTimeTexts)
{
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

TEST_F(FrameMgrTest, LoginDialogCountsOnlyWhileItsWindowExists)
{
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(FALSE));
    CWnd* pDlg = new CWnd;
    ASSERT_TRUE(pDlg->CreateEx(0, AfxRegisterWndClass(0), "login", WS_POPUP, CRect(0, 0, 50, 50),
                               m_pMgr, 0));
    HWND hDlg = pDlg->GetSafeHwnd();
    m_pMgr->SetLoginDialog(hDlg);
    EXPECT_TRUE(m_pMgr->IsLoginDialogShowing(FALSE));
    EXPECT_TRUE(m_pMgr->IsLoginDialogShowing(TRUE));
    pDlg->DestroyWindow();
    delete pDlg;   // the object is gone too: only the handle is ever looked at
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(TRUE));
    EXPECT_FALSE(m_pMgr->IsLoginDialogShowing(FALSE));
}

TEST_F(FrameMgrTest, TrackModalWithoutDialogClearsTheBusyMarker)
{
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
    EXPECT_EQ(::GetWindow(pDlg->GetSafeHwnd(), GW_OWNER), m_hMgr);
    pDlg->SetConnState(2);
    EXPECT_EQ(pDlg->GetConnState(), 2);
    EXPECT_TRUE(m_pMgr->ShowServiceDialog(pDlg, CActiveReportDlg::IDD));
    EXPECT_TRUE(pDlg->IsWindowVisible());
    EXPECT_FALSE(m_pMgr->ShowServiceDialog(NULL, CActiveReportDlg::IDD));
}

// As the service host, the manager window hands the market-data service's exchange changes to
// its active report dialog, which names its rows from the symbol table.
TEST_F(FrameMgrTest, ExchangeChangesReachTheActiveReportDialogOfTheManagerWindow)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CQuoteDataMgr quotes;
    ASSERT_TRUE(quotes.Create(&owner, 100));
    quotes.Init();   // for its symbol table (without a login service the later steps fail)
    struct CRestore
    {
        CQuoteDataMgr* pSaved;
        ~CRestore() { SwapQuoteDataMgr(pSaved); }
    } restore{SwapQuoteDataMgr(&quotes)};
    ASSERT_TRUE(quotes.GetSymbolTable() != NULL);
    std::string known = "2317.TW";
    known.resize(15, ' ');
    quotes.GetSymbolTable()->AddSymbols(1, known.c_str(), 1);
    ASSERT_TRUE(m_pMgr->CreateActiveReportDlg());
    CActiveReportDlg* pDlg = m_pMgr->GetActiveReportDlg();
    pDlg->AddRow("2330.TW", 1, "Old");
    pDlg->AddRow("2317.TW", 1);
    IServiceHost* pHost = GetServiceHost();
    ASSERT_EQ(pHost, static_cast<IServiceHost*>(m_pMgr));

    // Count 1, cell "2330.TW", exchange 1, update type 0.
    std::string cells(150, ' ');
    cells.replace(0, 7, "2330.TW");
    pHost->UpdateSymbolNames(1, reinterpret_cast<const BYTE*>(cells.data()), 1, 0);
    EXPECT_STREQ(pDlg->GetRowName(0), "");
    EXPECT_STREQ(pDlg->GetRowName(1), "2317.TW");

    // A refresh fills the empty names of rows added since.
    pDlg->AddRow("2317.TW", 1);
    pHost->RefreshSymbolNames();
    EXPECT_STREQ(pDlg->GetRowName(2), "2317.TW");
    quotes.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(FrameMgrTest, ForwardToFrameSkipsMinimisedFrames)
{
    EXPECT_FALSE(m_pMgr->ForwardToFrame(WM_NULL, 0, 0));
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
    EXPECT_EQ(GetMainFrame(), pFirst);
    EXPECT_EQ(GetMainFrame(pSecond), pSecond);
    CWnd child;
    ASSERT_TRUE(child.Create(NULL, "child", WS_CHILD, CRect(0, 0, 5, 5), pSecond, 77));
    EXPECT_EQ(GetMainFrame(&child), pSecond);
    child.DestroyWindow();
    EXPECT_EQ(GetMainFrame(m_pMgr), nullptr);   // the manager window is no main frame
}

// Registry key of the application-list tests under HKEY_CURRENT_USER.
const char kTestAppList[] = "Software\\H3Test\\AppList";

void SetText(HKEY hKey, const char* pszName, const char* pszValue)
{
    ::RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)pszValue, (DWORD)strlen(pszValue) + 1);
}

class AppListTest : public FrameMgrTest
{
protected:
    void SetUp() override
    {
        FrameMgrTest::SetUp();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\H3Test");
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
            if (a.pszExe != NULL)
                SetText(hKey, "Executable", a.pszExe);
            SetText(hKey, "Name", a.pszKey);
            SetText(hKey, "Version", "1.10.0.0");
            SetText(hKey, "Lang", "CHT");
            SetText(hKey, "InstallDate", "20261213");
            SetText(hKey, "CfgFile", a.pszCfg);
            ::RegCloseKey(hKey);
        }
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
        FrameMgrTest::TearDown();
    }
};

TEST_F(AppListTest, LoadsEntriesWithAnExecutableNumberedFromCommand1900)
{
    ASSERT_TRUE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, kTestAppList, FALSE));
    CAppList& list = m_pMgr->GetAppList();
    ASSERT_EQ(list.GetCount(), 2);
    CAppListEntry* pOwn = list.FindByKey("H3TEST");
    CAppListEntry* pOther = list.FindByKey("OTHER");
    ASSERT_NE(pOwn, nullptr);
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(list.FindByKey("NOEXE"), nullptr);
    EXPECT_EQ(list.FindByCommand(pOwn->nCommand), pOwn);
    EXPECT_EQ(list.FindByCommand(pOther->nCommand), pOther);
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
    EXPECT_STREQ(pOwn->arrHistory[0], "20250101,1.9.0.0,CHT");
    EXPECT_STREQ(pOwn->arrHistory[1], "20260101,1.9.5.0,CHT");
    EXPECT_EQ(pOther->arrHistory.GetSize(), 0);

    // The own entry is the one named by the internal name.
    EXPECT_STREQ(m_pMgr->GetOwnConfigFileName(), "h3test.xml");
    SetInternalName("NOSUCH");
    EXPECT_STREQ(m_pMgr->GetOwnConfigFileName(), "");
    SetInternalName("H3TEST");

    // A refresh reads the key again instead of adding to the list.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, CString(kTestAppList) + "\\Other");
    ASSERT_TRUE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, kTestAppList, FALSE));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(m_pMgr->RefreshApplicationListFrom(HKEY_CURRENT_USER, "Software\\H3Test\\None",
                                                    TRUE));
    EXPECT_EQ(list.GetCount(), 0);
}

// The manager window refused while it is made (its class answers WM_NCCREATE or WM_CREATE with a
// failure): Init fails, the object is not deleted by the failed creation and has no window, so
// the start's clean-up deletes it once.
bool g_bProbeDeleted = false;
UINT g_nRefusedMessage = 0;

class CProbeFrameMgr : public CFrameMgr
{
public:
    ~CProbeFrameMgr() override { g_bProbeDeleted = true; }
};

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
    const CString strClass = GetFrameMgrClassName();
    wc.lpszClassName = strClass;
    ASSERT_TRUE(::RegisterClassA(&wc) != 0);
    const UINT refused[] = {WM_NCCREATE, WM_CREATE};
    for (UINT nMsg : refused) {
        g_nRefusedMessage = nMsg;
        g_bProbeDeleted = false;
        CFrameMgr* pFrameMgr = new CProbeFrameMgr;
        EXPECT_FALSE(pFrameMgr->Init(0)) << nMsg;
        ASSERT_FALSE(g_bProbeDeleted) << nMsg;
        EXPECT_TRUE(pFrameMgr->GetSafeHwnd() == NULL) << nMsg;
        delete pFrameMgr;
        EXPECT_TRUE(g_bProbeDeleted) << nMsg;
    }
    ::UnregisterClassA(strClass, AfxGetInstanceHandle());
    SetInternalName(strOldName);
}

} // namespace
