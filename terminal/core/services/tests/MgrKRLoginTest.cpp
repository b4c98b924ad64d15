// The trading manager's login and logout through the trading layer: the login info, what the
// login gives the service, the refusals, the cancel and the logout.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <thread>

#include "AppGlobals.h"
#include "LogCapture.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "TestFolder.h"
#include "UserProfile.h"

namespace {
// Runs the manager's login and logout against a CKRTradeStandIn that replies with a prepared
// answer, then checks both ends: what was sent (GetLastLogin, GetLastLogout) and what the manager
// kept (trade id, accounts, error text, connection state). The login fields come from the shared
// user profile, which the fixture fills before a test and restores afterwards. An answer is handed
// over by pointer before the call that uses it, so it has to outlive that call. Most tests call
// HandleConn directly; the last one goes through ConnectService, which also starts and ends the
// service's worker.
KRP_ACCOUNT Account(int nKind, const char* pszID, int nNeedNewPWD)
{
    KRP_ACCOUNT account;
    memset(&account, 0, sizeof(account));
    account.nKind = nKind;
    strcpy(account.szAccountID, pszID);
    strcpy(account.szSession, "sess");
    account.nNeedNewPWD = nNeedNewPWD;
    return account;
}

class MgrKRLoginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Copied before the reference below changes the shared profile; TearDown writes the copy
        // back.
        m_saved = GetUserProfile()->TradeAccount();
        CTradeAccountSettings& trade = GetUserProfile()->TradeAccount();
        // Each id has a different text, so the id found in the login info shows which field it
        // came from.
        trade.strPID = "A123456789";
        trade.strIVACNO = "9801234";
        trade.strFOID = "F5555";
        trade.strGenID = "G777";
        trade.strBID = "9A95";
        trade.strPWD = "secret-pw";
        trade.nMethod = 1;
        m_pTS = new CKRTradeStandIn;
        m_mgr.AddTradeService("TS01", m_pTS, "Broker");
        // The manager needs a real window because the password notice arrives in its message
        // queue.
        ASSERT_TRUE(m_mgr.CreateEx(0, AfxRegisterWndClass(0), "MgrKR", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    }
    void TearDown() override
    {
        m_mgr.DestroyWindow();
        m_mgr.RemoveAllTradeServices();
        // Gives up the fixture's own reference last, so m_pTS stays valid while the manager lets
        // its services go.
        m_pTS->Release();
        GetUserProfile()->TradeAccount() = m_saved;
    }
    // An answer that logs in: the codes keep their defaults, and only the second account has
    // nNeedNewPWD set, which CheckFirstLogin reacts to.
    KRLoginAnswer Accepted()
    {
        KRLoginAnswer answer;
        answer.strTradeID = "A123456789";
        answer.accounts = {Account(1, "ACC1", 0), Account(2, "FUT2", 1)};
        return answer;
    }
    CString LastError()
    {
        CString str;
        m_mgr.GetLastError(str);
        return str;
    }

    CTradeAccountSettings m_saved;
    CKRTradeStandIn* m_pTS = nullptr;
    CMgrKR m_mgr;
};
} // namespace

TEST_F(MgrKRLoginTest, TheTradeMethodChoosesTheIdKindAndTheId)
{
    struct Case
    {
        int nMethod;
        int nKind;
        const char* id;
    };
    // Method 8 must send kind 9 with strGenID. Method 3 matches none of the four ids and falls
    // back to kind 0 with an empty id, yet the login still succeeds because the prepared answer
    // accepts it.
    const Case cases[] = {{1, 0, "A123456789"}, {2, 1, "9801234"}, {4, 2, "F5555"}, {8, 9, "G777"}, {3, 0, ""}};
    const KRLoginAnswer answer = Accepted();
    m_pTS->SetLoginAnswer(&answer);
    for (const Case& c : cases)
    {
        // Only the method changes between passes, so the manager has to read the profile again at
        // each login.
        GetUserProfile()->TradeAccount().nMethod = c.nMethod;
        EXPECT_TRUE(m_mgr.HandleConn(0, NULL)) << c.nMethod << " " << (LPCTSTR)LastError();
        const KRP_LOGIN_INFO& info = m_pTS->GetLastLogin();
        EXPECT_EQ(1, info.nFlag) << "not in trade-server mode";
        EXPECT_EQ(c.nKind, info.nIDKind) << c.nMethod;
        EXPECT_STREQ(c.id, info.szID) << c.nMethod;
        EXPECT_STREQ("9A95", info.szBID);
        EXPECT_STREQ("secret-pw", info.szPassword);
    }
}

TEST_F(MgrKRLoginTest, ALoginGivesTheServiceItsTradeIdAndAccounts)
{
    CTestFolder folder("mgrkr_login");
    // Opened before the login so that the lines it writes are captured for the password check at
    // the end.
    CLogCapture log(folder);
    const KRLoginAnswer answer = Accepted();
    m_pTS->SetLoginAnswer(&answer);
    ASSERT_TRUE(m_mgr.HandleConn(0, NULL)) << (LPCTSTR)LastError();
    EXPECT_STREQ("A123456789", m_mgr.GetTradeID(0));
    EXPECT_STREQ("A123456789", m_pTS->GetLoginInfo().szTradeID);
    ASSERT_EQ(2, m_pTS->GetAccountCount());
    BYTE record[KR_ACCOUNT_RECORD];
    // Index 1 is the second account, and its id text is read at offset 516 of the raw record.
    ASSERT_TRUE(m_pTS->GetAccount(1, record));
    std::string strID;
    ASSERT_TRUE(KRGetAccountText(record, 516, strID));
    EXPECT_EQ("FUT2", strID);
    // The account that must change its password asks for the forced change once.
    EXPECT_TRUE(m_mgr.CheckFirstLogin(0));
    MSG msg;
    // Takes the notice out of the queue without dispatching it, so no password dialog runs. A
    // wParam of 0 asks for that dialog; 1 would toggle the connection.
    ASSERT_TRUE(::PeekMessage(&msg, m_mgr.GetSafeHwnd(), WM_MGRKR_PASSWORDNOTICE, WM_MGRKR_PASSWORDNOTICE, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
    // No secret in the log.
    EXPECT_EQ(std::string::npos, log.Text().find("secret-pw"));
}

TEST_F(MgrKRLoginTest, RefusalsStoreTheirTexts)
{
    struct Case
    {
        const char* name;
        int nCode;        // result code
        int nLoginCode;   // login code
        const char* tradeID;
        const char* expected;
    };
    // Either code alone refuses the login, with the text built as description plus error code in
    // brackets. KRP_ERR_NOANSWER gets a fixed text instead, although a description is present.
    // With both codes 0 an empty trade id still fails, and the empty text expected there shows
    // that the previous refusal's text is gone.
    const Case cases[] = {
        {"refused password", 5, 0, "A123456789", "密碼錯誤(E105)"},
        {"the trading layer's own code", KRP_ERR_NOANSWER, 0, "A123456789", "無法連線至交易主機"},
        {"refused login", 0, 3, "A123456789", "密碼錯誤(E105)"},
        {"no trade id", 0, 0, "", ""},
    };
    for (const Case& c : cases)
    {
        KRLoginAnswer answer = Accepted();
        answer.nCode = c.nCode;
        answer.nLoginCode = c.nLoginCode;
        answer.strTradeID = c.tradeID;
        answer.strDescription = "密碼錯誤";
        answer.strErrorCode = "E105";
        // The answer lives for one pass only, so it is set again before each login and replaced by
        // NULL after the loop.
        m_pTS->SetLoginAnswer(&answer);
        EXPECT_FALSE(m_mgr.HandleConn(0, NULL)) << c.name;
        EXPECT_STREQ(c.expected, LastError()) << c.name;
    }
    // No answer for the request: it cannot be sent.
    m_pTS->SetLoginAnswer(NULL);
    EXPECT_FALSE(m_mgr.HandleConn(0, NULL));
    CString strExpected;
    strExpected.Format(LoadAppString(37061), "OvcMgr", 3);
    EXPECT_STREQ(strExpected, LastError());
}

TEST_F(MgrKRLoginTest, ACancelledLoginStoresItsText)
{
    const KRLoginAnswer answer = Accepted();
    // TRUE leaves the request waiting, so HandleConn returns through the tracker's abort and not
    // through the accepted answer.
    m_pTS->SetLoginAnswer(&answer, TRUE);
    CRequestTracker& tracker = m_mgr.GetRequestTracker();
    // The user cancels once the request waits.
    std::thread user([&tracker] {
        // HandleConn blocks the test's thread, so the abort comes from this one. It polls for at
        // most 2000 times 5 ms, about 10 seconds, and then aborts anyway, so the join below cannot
        // hang on this loop.
        for (int i = 0; i < 2000 && tracker.GetWaitingRequest() == NULL; i++)
            ::Sleep(5);
        tracker.Abort(1);
    });
    EXPECT_FALSE(m_mgr.HandleConn(0, NULL));
    // The check above is an EXPECT so that this line is reached: destroying a thread that is still
    // joinable terminates the program.
    user.join();
    EXPECT_STREQ("取消登入", LastError());
    EXPECT_STREQ(LoadAppString(37062), LastError());
}

TEST_F(MgrKRLoginTest, ALogoutSendsTheTradeIdOfTheLoginAndEndsInStateZero)
{
    const KRLoginAnswer answer = Accepted();
    m_pTS->SetLoginAnswer(&answer);
    ASSERT_TRUE(m_mgr.HandleConn(0, NULL));
    // Puts the service into the connected state by hand, so that the 0 checked below is a real
    // change.
    m_mgr.TradeConnState(0, 2);
    KRAnswer logout;
    m_pTS->SetLogoutAnswer(&logout);
    // Mode 1 logs out without asking the user.
    EXPECT_TRUE(m_mgr.DoTradeDisconnect(0, 1));
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    const KRP_LOGOUT_INFO& info = m_pTS->GetLastLogout();
    EXPECT_STREQ("A123456789", info.szTradeID);
    EXPECT_STREQ("A123456789", info.szID);
    EXPECT_EQ(0, info.nIDKind);
}

TEST_F(MgrKRLoginTest, ALoginWithTheStoredValuesStartsTheWorkerAndALogoutEndsIt)
{
    const KRLoginAnswer answer = Accepted();
    m_pTS->SetLoginAnswer(&answer);
    CTradeSvcOvc2* pService = m_mgr.GetService(0);
    EXPECT_FALSE(m_mgr.ConnectService(0, TRUE, 0)) << "the interactive login needs the manager window";
    // Mode 1 logs in with the profile's values and needs no dialog, unlike mode 0 above.
    ASSERT_TRUE(m_mgr.ConnectService(0, TRUE, 1)) << (LPCTSTR)LastError();
    EXPECT_EQ(2, m_mgr.GetTradeConnState(0));
    EXPECT_TRUE(pService->IsWorking());
    KRAnswer logout;
    m_pTS->SetLogoutAnswer(&logout);
    ASSERT_TRUE(m_mgr.ConnectService(0, FALSE, 1));
    EXPECT_FALSE(pService->IsWorking());
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    // One logout finishes the trading object exactly once.
    EXPECT_EQ(1, m_pTS->GetFinishCount());
}
