// The login-service manager without a running login service: status texts and logout notices,
// the server table, the request headers' hosts, forwarding of the notifications.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <ovCommon.h>
#include <NotiObjApi.h>
#include <OVSObjApi.h>

#include <vector>

#include "ConnState.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "RegistryMgr.h"
#include "AppGlobals.h"
#include "AppFolders.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestServiceHost.h"

namespace {

// A quote-data window that records the login notifications it is sent.
class CRecordingQuoteData : public CQuoteDataMgr
{
public:
    std::vector<std::pair<WPARAM, int>> m_received;   // kind, first int of the payload

protected:
    afx_msg LRESULT OnOvs(WPARAM wParam, LPARAM lParam)
    {
        int nFirst = 0;
        memcpy(&nFirst, reinterpret_cast<const void*>(lParam), sizeof(nFirst));
        m_received.push_back(std::make_pair(wParam, nFirst));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingQuoteData, CQuoteDataMgr)
    ON_MESSAGE(1134, OnOvs)
END_MESSAGE_MAP()

OVSServerInfo Server(const char* host, const char* path, WORD backup)
{
    OVSServerInfo rec;
    memset(&rec, 0, sizeof(rec));
    lstrcpynA(rec.szName, host, sizeof(rec.szName));
    lstrcpynA(rec.szHost, host, sizeof(rec.szHost));
    lstrcpynA(rec.szPath, path, sizeof(rec.szPath));
    rec.wBackup = backup;
    return rec;
}

std::vector<std::string> Boxes()
{
    std::vector<std::string> out;
    for (int i = 0; i < ovGetMessageCount(); i++)
    {
        OVMessageRecord rec;
        if (ovGetMessage(i, &rec))
            out.push_back((LPCTSTR)rec.strText);
    }
    return out;
}

class MgrOvsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldName = GetInternalName();
        SetInternalName("J1TEST");
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        m_pFrameMgr = new CTestServiceHost;   // deleted with its window
        ASSERT_TRUE(m_pFrameMgr->CreateHostWindow());
        AfxGetApp()->m_pMainWnd = m_pFrameMgr;
        m_pQuoteData = new CRecordingQuoteData;
        ASSERT_TRUE(m_pQuoteData->Create(m_pFrameMgr, 1001));
        m_pOldQuoteData = GetQuoteDataMgr();
        SwapQuoteDataMgr(m_pQuoteData);
    }
    void TearDown() override
    {
        SwapQuoteDataMgr(m_pOldQuoteData);
        if (m_pQuoteData != NULL)
        {
            m_pQuoteData->DestroyWindow();
            delete m_pQuoteData;
        }
        if (::IsWindow(m_pFrameMgr->GetSafeHwnd()))
            m_pFrameMgr->DestroyWindow();
        else
            delete m_pFrameMgr;
        AfxGetApp()->m_pMainWnd = NULL;
        PumpMessages();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetInternalName(m_strOldName);
    }
    CString m_strOldName;
    CTestServiceHost* m_pFrameMgr = NULL;
    CRecordingQuoteData* m_pQuoteData = NULL;
    CQuoteDataMgr* m_pOldQuoteData = NULL;
    CMgrOvs m_mgr;
};

// The login service's application messages, as its notification hands them over.
class CAppNotifyMgrOvs : public CMgrOvs
{
public:
    LRESULT Deliver(int nType, const char* pszParam)
    {
        BYTE payload[512] = {};
        memcpy(payload + 72, &nType, sizeof(nType));
        lstrcpynA(reinterpret_cast<char*>(payload + 76), pszParam, 512 - 76);
        return OnAppNotify(payload);
    }
};

TEST_F(MgrOvsTest, AConfigurationUpdateOfThisProgramReloadsTheHistorySchedule)
{
    CAppNotifyMgrOvs mgr;
    mgr.Deliver(19, "J1TEST,J1TEST.XML");
    mgr.Deliver(19, "OTHER,OTHER.XML");
    mgr.Deliver(19, "J1TESTX,J1TEST.XML");
    mgr.Deliver(19, "J1TEST");
    EXPECT_EQ((std::vector<std::string>{"J1TEST.XML", ""}), m_pFrameMgr->m_reloads);
}

// Help requests, active-report options and password changes of other applications go to the
// manager window with their parameter.
TEST_F(MgrOvsTest, HelpOptionsAndPasswordRequestsReachTheManagerWindow)
{
    CAppNotifyMgrOvs mgr;
    mgr.Deliver(22, "1,2,OVKTALOR");
    mgr.Deliver(22, "");
    mgr.Deliver(28, "12");
    mgr.Deliver(29, "newpass");
    EXPECT_EQ((std::vector<std::string>{"1,2,OVKTALOR", ""}), m_pFrameMgr->m_helps);
    EXPECT_EQ((std::vector<std::string>{"12"}), m_pFrameMgr->m_options);
    EXPECT_EQ((std::vector<std::string>{"newpass"}), m_pFrameMgr->m_passwords);
}

TEST(MgrOvsStatus, StatusCodesGiveTheirTextsAndErrorMarks)
{
    struct { int code; UINT id; int isError; } cases[] = {
        {1, 37048, 0}, {2, 37049, 0}, {3, 37050, 0}, {4, 37051, 0}, {5, 37052, 0}, {6, 37053, 0},
        {10, 37220, 1}, {50, 37210, 0}, {98, 37026, 1}, {99, 37054, 1}, {100, 37046, 1},
        {7, 37047, 1}, {-1, 37047, 1}, {101, 37047, 1},
    };
    for (const auto& c : cases)
    {
        int isError = -1;
        EXPECT_EQ(GetStatusMessageId(c.code, isError), c.id) << c.code;
        EXPECT_EQ(isError, c.isError) << c.code;
    }
}

// Every refused login logs out and shows its reason; the status still reaches the quote data.
TEST_F(MgrOvsTest, StatusCodesShowTheirLogoutNoticeAndAreForwarded)
{
    struct { int code; const char* text; } cases[] = {
        {1, "帳號ID或是密碼錯誤"}, {2, "權限已經過期"}, {3, "帳號重複登入"}, {4, "帳號權限變更"},
        {5, "KNKey不正確"}, {6, "SessionKey更新"}, {10, "系統維護時間"}, {50, "系統自動登出"},
        {98, "權限不足"}, {99, "伺服器錯誤"}, {100, "網路錯誤"}, {42, "登入失敗"},
    };
    for (const auto& c : cases)
    {
        ovClearMessageLog();
        m_pQuoteData->m_received.clear();
        EXPECT_EQ(m_mgr.OnNotify(0, c.code), 0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.text}) << c.code;
        ASSERT_EQ(m_pQuoteData->m_received.size(), 1u) << c.code;
        EXPECT_EQ(m_pQuoteData->m_received[0], std::make_pair((WPARAM)0, c.code));
        // The code waits for the login dialog's next opening; taking it clears it.
        EXPECT_EQ(m_mgr.TakePendingResult(), c.code);
        EXPECT_EQ(m_mgr.TakePendingResult(), 0);
    }
}

TEST_F(MgrOvsTest, NoChangeAndSessionTakenOverAndDroppedRecords)
{
    // 999: nothing shown, still forwarded.
    EXPECT_EQ(m_mgr.OnNotify(0, 999), 0);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(m_pQuoteData->m_received.size(), 1u);
    EXPECT_EQ(m_pQuoteData->m_received[0], std::make_pair((WPARAM)0, 999));
    EXPECT_EQ(m_mgr.TakePendingResult(), 0);

    // Kind 1: the account logged in elsewhere; shown, not forwarded.
    m_pQuoteData->m_received.clear();
    EXPECT_EQ(m_mgr.OnNotify(1, 0), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"帳號重複登入"});
    EXPECT_TRUE(m_pQuoteData->m_received.empty());
    EXPECT_EQ(m_mgr.TakePendingResult(), 3);

    // A ring record that is not of the announced kind (no client library here): dropped.
    EXPECT_EQ(m_mgr.OnNotify(3, 5), 0);
    EXPECT_EQ(m_mgr.OnNotify(9, 5), 0);
    EXPECT_TRUE(m_pQuoteData->m_received.empty());

    // The offline-logout notice goes to the manager window as 0x5AF.
    EXPECT_EQ(m_mgr.OnNotify(11, 0), 1);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, m_pFrameMgr->GetSafeHwnd(), 0x5AF, 0x5AF, PM_REMOVE));

    // Once finished, nothing happens.
    m_mgr.Fini();
    ovClearMessageLog();
    EXPECT_EQ(m_mgr.OnNotify(0, 1), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(m_pQuoteData->m_received.empty());
}

// A login with market-data rights hands the key to the market-data and message objects.
TEST_F(MgrOvsTest, LoginHandsTheKeyToTheMessageObject)
{
    KNMsgSetAuth(NULL);
    GetUserProfile()->SetText(CUserProfile::TXT_ExchID, "1,2");
    GetUserProfile()->SetText(CUserProfile::TXT_Key, "KEY-5");
    EXPECT_TRUE(m_mgr.OnLoggedIn(0));
    EXPECT_EQ(KNMsgHasAuth(), 1);
    EXPECT_TRUE(Boxes().empty());
    KNMsgSetAuth(NULL);
}

// A login without market-data rights (no exchange list) is turned into a logout.
TEST_F(MgrOvsTest, LoginWithoutExchangesLogsOutWithInsufficientRights)
{
    GetUserProfile()->SetText(CUserProfile::TXT_ExchID, "");
    EXPECT_TRUE(m_mgr.OnLoggedIn(0));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"權限不足"});
    ovClearMessageLog();
    EXPECT_TRUE(m_mgr.OnLoggedIn(3));   // other codes: nothing
    EXPECT_TRUE(Boxes().empty());
}

// A login asked for and not yet answered (the silent start-up login) keeps the service's "please
// log in" message from opening the login dialog over it; its answer, or a logout, ends the wait.
class CLoginWaitMgrOvs : public CAppNotifyMgrOvs
{
public:
    void MarkLoginAsked() { m_bLoginUnderWay = TRUE; }
};

static bool MgrOvsTestTakeCommand(HWND hWnd, UINT nID)
{
    MSG msg;
    bool bFound = false;
    while (::PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        bFound = bFound || LOWORD(msg.wParam) == nID;
    return bFound;
}

TEST_F(MgrOvsTest, ALoginUnderWayIsAnsweredBeforeTheLoginDialogIsOffered)
{
    CLoginWaitMgrOvs mgr;
    const HWND hHost = m_pFrameMgr->GetSafeHwnd();
    MgrOvsTestTakeCommand(hHost, 1940);
    mgr.Deliver(3, "");
    ASSERT_TRUE(MgrOvsTestTakeCommand(hHost, 1940));   // nothing under way: the dialog's command

    mgr.MarkLoginAsked();
    mgr.Deliver(3, "");
    EXPECT_FALSE(MgrOvsTestTakeCommand(hHost, 1940));
    EXPECT_FALSE(mgr.Connect(TRUE, 0));

    mgr.OnNotify(0, 999);   // still waiting
    mgr.Deliver(3, "");
    EXPECT_FALSE(MgrOvsTestTakeCommand(hHost, 1940));

    mgr.OnNotify(0, 3);     // the answer: a refusal
    ovClearMessageLog();
    mgr.Deliver(3, "");
    EXPECT_TRUE(MgrOvsTestTakeCommand(hHost, 1940));

    mgr.MarkLoginAsked();
    EXPECT_TRUE(mgr.Connect(FALSE, 1));
    mgr.Deliver(3, "");
    EXPECT_TRUE(MgrOvsTestTakeCommand(hHost, 1940));
}

TEST_F(MgrOvsTest, LogoutAsksOnlyWhenLoggedIn)
{
    // Not logged in: no question, the logout goes ahead.
    EXPECT_TRUE(m_mgr.Connect(FALSE, 0));
    EXPECT_TRUE(Boxes().empty());
}

TEST(MgrOvsServers, CurrentAndBackupServers)
{
    CMgrOvs mgr;
    CString host, path;
    EXPECT_FALSE(mgr.GetCurrentServer(host, path));
    EXPECT_FALSE(mgr.SelectBackupServer(1));

    OVSServerInfo table[] = {Server("primary.host", "OVSSvr", 0), Server("backup1.host", "b1", 1),
                             Server("backup2.host", "b2", 1)};
    mgr.SetServerTable(table, 3);
    ASSERT_TRUE(mgr.GetCurrentServer(host, path));
    EXPECT_STREQ((LPCTSTR)host, "primary.host");
    EXPECT_STREQ((LPCTSTR)path, "OVSSvr");

    struct { int n; BOOL ok; const char* host; } cases[] = {
        {2, TRUE, "backup2.host"}, {0, FALSE, "backup2.host"}, {1, TRUE, "backup1.host"}, {3, FALSE, "backup1.host"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mgr.SelectBackupServer(c.n), c.ok) << c.n;
        ASSERT_TRUE(mgr.GetCurrentServer(host, path));
        EXPECT_STREQ((LPCTSTR)host, c.host) << c.n;
    }

    // One backup only: the second is refused and the current one stays.
    OVSServerInfo one[] = {Server("p.host", "OVSSvr", 0), Server("b.host", "OVSSvr", 1)};
    mgr.SetServerTable(one, 2);
    EXPECT_FALSE(mgr.SelectBackupServer(2));
    EXPECT_EQ(mgr.GetCurrentServerIndex(), 0);

    // The explicit host takes the lower-case path.
    mgr.SetCurrentServerIndex(-1);
    EXPECT_FALSE(mgr.GetCurrentServer(host, path));
    mgr.SetExplicitHost("manual.host");
    ASSERT_TRUE(mgr.GetCurrentServer(host, path));
    EXPECT_STREQ((LPCTSTR)host, "manual.host");
    EXPECT_STREQ((LPCTSTR)path, "ovssvr");

    mgr.SetCurrentServerIndex(5);
    EXPECT_FALSE(mgr.GetCurrentServer(host, path));
}

// A login goes to the login server in use, and in trade-server mode to the trading manager's
// server; either way that server becomes the last one.
TEST(MgrOvsServers, ALoginUsesTheServerOfTheConnectionMode)
{
    CTestAppRegistry registry;
    CConnLinks saved = GetConnLinks();
    CMgrKR trading;
    CConnSideOf<CMgrKR> tradeSide(&trading);
    CConnLinks links;
    links.pTradeMgr = &tradeSide;
    links.fnTradeServer = [](CString& strServer, CString& strPath) {
        strServer = "trade.test";
        strPath = "/login";
        return TRUE;
    };
    SetConnLinks(links);
    CMgrOvs mgr;
    OVSServerInfo table[] = {Server("primary.host", "OVSSvr", 0)};
    mgr.SetServerTable(table, 1);
    struct
    {
        const char* pszEdition;
        const char* pszServer;
        const char* pszPath;
    } cases[] = {{"", "primary.host", "OVSSvr"}, {"TALOR", "trade.test", "/login"}};
    for (const auto& c : cases)
    {
        GetConnLinks().strEdition = c.pszEdition;
        mgr.HandleConn("user", "pwd", NULL, "TS01");
        CRegistryMgr reader(HKEY_LOCAL_MACHINE, KEY_READ);
        EXPECT_STREQ(c.pszServer, (LPCTSTR)reader.GetProfileString("Settings", "LastServer", "")) << c.pszEdition;
        EXPECT_STREQ(c.pszPath, (LPCTSTR)reader.GetProfileString("Settings", "LastPath", "")) << c.pszEdition;
    }
    SetConnLinks(saved);
}

// The cookie and user headers go only to hosts of the login service.
TEST(MgrOvsServers, RequestHeadersOnlyForTheServiceHosts)
{
    CUserProfile* pProfile = GetUserProfile();
    CString strOldUser = pProfile->UserID(), strOldKey = pProfile->Key();
    pProfile->SetText(CUserProfile::TXT_UserID, "demo");
    pProfile->SetText(CUserProfile::TXT_Key, "C00KIE");
    CMgrOvs mgr;
    OVSServerInfo table[] = {Server("login.host:8443", "OVSSvr", 0), Server("Backup.Host", "OVSSvr", 1)};
    mgr.SetServerTable(table, 2);
    struct { const char* address; BOOL ok; } cases[] = {
        {"http://login.host:8443/notice.aspx?id=1", TRUE},
        {"https://LOGIN.HOST/x", TRUE},
        {"http://backup.host/notice", TRUE},
        {"backup.host/notice", TRUE},
        {"http://login.host.evil.example/notice", FALSE},
        {"http://evil.example/?login.host", FALSE},
        {"http://login.host@evil.example/", FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases)
    {
        CString headers;
        EXPECT_EQ(mgr.GetRequestHeadersFor(c.address, headers), c.ok) << c.address;
        if (c.ok)
        {
            EXPECT_NE(headers.Find("OVC-USER: demo\r\n"), -1) << (LPCTSTR)headers;
            EXPECT_NE(headers.Find("KN-COOKIE: C00KIE\r\n\r\n"), -1) << (LPCTSTR)headers;
            EXPECT_EQ(headers.Find("OVC-VER: "), 0) << (LPCTSTR)headers;
        }
        else
            EXPECT_TRUE(headers.IsEmpty()) << c.address;
    }
    pProfile->SetText(CUserProfile::TXT_UserID, strOldUser);
    pProfile->SetText(CUserProfile::TXT_Key, strOldKey);
}

// The login reply's HTML server and the hosts of the main configuration's addresses count as the
// service's own; look-alikes of them do not.
TEST(MgrOvsServers, TheHtmlServerAndTheConfiguredHostsAreServiceHosts)
{
    CTestFolder folder("ovkservicehosts");
    const CString strOldRoot = GetAppFolders().GetRoot();
    GetAppFolders().SetRootPath(folder.Path().c_str());
    GetAppFolders().SetMainConfigName("OVKTEST.XML");
    ASSERT_TRUE(folder.Write("OVKTEST.XML", "<Configuration><Urls>"
                                            "<Item Type='4' Url='http://[OVK.HTMLSERVER]/OVV1.aspx?a=%s'/>"
                                            "<Item Type='7' Url='https://News.Example:8443/list'/>"
                                            "<Item Type='8' Url='page://[OVK.RCFILE]\\x'/></Urls></Configuration>"));
    CQuoteDataMgr quotes;
    quotes.SetHtmlServer("127.0.0.1:8080");
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(&quotes);
    CMgrOvs mgr;
    OVSServerInfo table[] = {Server("login.host", "OVSSvr", 0)};
    mgr.SetServerTable(table, 1);
    struct { const char* address; BOOL ok; } cases[] = {
        {"http://127.0.0.1:8080/p", TRUE},
        {"http://127.0.0.1/p", TRUE},
        {"http://127.0.0.2/p", FALSE},
        {"http://127.0.0.1.evil.example/p", FALSE},
        {"http://evil.example/?127.0.0.1", FALSE},
        {"http://127.0.0.1@evil.example/", FALSE},
        {"https://news.example/any", TRUE},
        {"http://news.example.evil/any", FALSE},
        {"http://[ovk.htmlserver]/OVV1.aspx", FALSE},
        {"http://login.host/x", TRUE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mgr.IsServiceHost(c.address), c.ok) << c.address;
    // Without an HTML server its address is no longer the service's.
    quotes.SetHtmlServer("");
    EXPECT_FALSE(mgr.IsServiceHost("http://127.0.0.1/p"));
    SwapQuoteDataMgr(pOld);
    GetAppFolders().SetRootPath(strOldRoot);
    GetAppFolders().SetMainConfigName("");
}

} // namespace
