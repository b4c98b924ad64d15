// A configured service's trading object against the broker peer's trading pages: the service
// comes from the trading layer's configuration file beside the program.
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRObj.h>
#include <KRProxy2.h>

#include <cstring>
#include <fstream>

namespace
{
const char kClassID[] = "83F629DF-6F0D-4431-ADB1-DB4C0FED966F";
const char kProgID[] = "KRObj.KRAppTLR";

// Sends a request and waits for its answer; the result (counted) or null.
ITSResult* RunRequest(ITSRequest* pRequest)
{
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    RequestNotify notify;
    notify.hEvent = hEvent;
    ITSResult* pResult = NULL;
    if (pRequest->Call((LPARAM)&notify) == 0 && ::WaitForSingleObject(hEvent, 30000) == WAIT_OBJECT_0)
        pRequest->GetResult(&pResult);
    ::CloseHandle(hEvent);
    pRequest->Release();
    return pResult;
}

class KRTradePages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.Start({"--feed", "127.0.0.1:7001"}));
        BrokerTradeUser user;
        user.id = "A123456789";
        user.password = "pw1";
        user.branch = "9801";
        ASSERT_TRUE(m_peer.AddTradeUser(user));
        BrokerTradeAccount account;
        account.user = "A123456789";
        account.aid = "98010001234";
        account.name = "\xA4\xFD\xA4\x70\xA9\xFA";
        account.id = "A123456789";
        account.sfid = "S0001";
        account.needNewPwd = true;
        ASSERT_TRUE(m_peer.AddTradeAccount(account));
        account.type = 2;
        account.aid = "F0001";
        account.needNewPwd = false;
        ASSERT_TRUE(m_peer.AddTradeAccount(account));
        ASSERT_TRUE(m_peer.SetTradeLogin({{"Key", "QK1"}, {"PullFreq", "1:5"}, {"auth1", "CNA:20240101:20261231:1"},
                                          {"help", "Main|http://help.test/a"},
                                          {"xml", "<Login><Notice>n1</Notice></Login>"}}));
        m_strConfig = KRGetConfigPath();
        std::ofstream file(m_strConfig, std::ios::binary);
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=tsNorvane.dll\r\n"
             << "Broker=" << m_peer.TradingBaseUrl() << "\r\nServer=trade.test\r\nServerPath=/login\r\nReport=0,1\r\n"
             << "[Service0.Values]\r\nWebLoginPath=<WebLoginPath>http://web.test/in?</WebLoginPath>\r\n";
        file.close();
        ASSERT_EQ(1, KRInit(::GetModuleHandleA(NULL), kClassID, kProgID));
        ASSERT_EQ(1, KRInitData("Software\\Test", "1.0", "127.0.0.1"));
        ASSERT_EQ(1, KRPInit(NULL, kProgID, 1));
    }
    void TearDown() override
    {
        KRPFini();
        KRFini();
        ::DeleteFileA(m_strConfig.c_str());
    }

    CBrokerPeer m_peer;
    std::string m_strConfig;
};
} // namespace

TEST_F(KRTradePages, TheConfiguredServiceLogsInAndOutAndReadsItsDates)
{
    ASSERT_EQ(1, KRPGetTSCount());
    KRP_TSINFO info;
    ASSERT_EQ(1, KRPGetTSInfo(0, &info));
    EXPECT_STREQ("TS01", info.szID);
    EXPECT_STREQ("Broker One", info.szName);
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ASSERT_TRUE(pTS != NULL);

    // The configuration.
    ITSConfig* pConfig = NULL;
    ASSERT_TRUE(pTS->GetConfig(&pConfig));
    KRP_REPORT report;
    ASSERT_TRUE(pConfig->GetReport(&report));
    EXPECT_EQ(1, report.nReport);
    KRP_SERVER server;
    ASSERT_TRUE(pConfig->GetServer(&server));
    EXPECT_STREQ("trade.test", server.szServer);
    char szValue[64];
    ASSERT_TRUE(pConfig->GetValue("WebLoginPath", szValue, sizeof(szValue)));
    EXPECT_STREQ("<WebLoginPath>http://web.test/in?</WebLoginPath>", szValue);
    EXPECT_FALSE(pConfig->GetValue("WebLoginPath", szValue, 10));
    pConfig->Release();

    // A refused password.
    KRP_LOGIN_INFO login = {};
    login.nFlag = 1;
    login.nIDKind = KRP_IDKIND_PID;
    KRSetText(login.szBID, "9801");
    KRSetText(login.szID, "A123456789");
    KRSetText(login.szPassword, "bad");
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_Login(pTS, &pRequest, &login));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode());
    ITSResultLogin* pLogin = NULL;
    ASSERT_TRUE(KRPResult_Login(pResult, &pLogin));
    EXPECT_EQ(1, pLogin->GetLoginCode());
    EXPECT_STREQ("L02", pLogin->GetErrorCode());
    EXPECT_STREQ("\xB1\x4B\xBD\x58\xBF\xF9\xBB\x7E", pLogin->GetDescription());
    pLogin->Release();
    pResult->Release();

    // The login.
    KRSetText(login.szPassword, "pw1");
    ASSERT_TRUE(KRPRequest_Login(pTS, &pRequest, &login));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_Login(pResult, &pLogin));
    EXPECT_EQ(0, pLogin->GetLoginCode());
    EXPECT_STREQ("A123456789", pLogin->GetTradeID());
    ASSERT_EQ(2, pLogin->GetAccCount());
    KRP_ACCOUNT account;
    ASSERT_TRUE(pLogin->GetAccount(0, &account));
    EXPECT_EQ(1, account.nKind);
    EXPECT_EQ(1, account.nNeedNewPWD);
    EXPECT_STREQ("98010001234", account.szAccountID);
    EXPECT_STREQ("\xA4\xFD\xA4\x70\xA9\xFA", account.szBranch);
    EXPECT_STREQ("S0001", account.szSession);
    ASSERT_TRUE(pLogin->GetAccount(1, &account));
    EXPECT_EQ(2, account.nKind);
    EXPECT_EQ(0, account.nNeedNewPWD);
    KRP_QUOTEACC_INFO* pQuote = new KRP_QUOTEACC_INFO;
    ASSERT_TRUE(pLogin->GetQuoteAccInfo(pQuote));
    EXPECT_STREQ("127.0.0.1", pQuote->szRTServer);
    EXPECT_EQ(7001, pQuote->nRTPort);
    EXPECT_STREQ("QK1", pQuote->szKey);
    EXPECT_STREQ("1:5", pQuote->szPullFreq);
    ASSERT_EQ(1, pQuote->helpPaths.nCount);
    EXPECT_STREQ("http://help.test/a", pQuote->helpPaths.paths[0].szPath);
    delete pQuote;
    const KRP_AUTH* pAuth = NULL;
    int nAuth = 0;
    ASSERT_TRUE(pLogin->GetAuth(1, &pAuth, &nAuth));
    ASSERT_EQ(1, nAuth);
    EXPECT_STREQ("CNA", pAuth[0].szID);
    EXPECT_STREQ("20261231", pAuth[0].szEnd);
    EXPECT_STREQ("<Login><Notice>n1</Notice></Login>", pLogin->GetLoginXML());
    pLogin->Release();
    pResult->Release();

    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("KRLogin", record));
    EXPECT_EQ("0", record.Value("kind"));
    EXPECT_EQ("9801", record.Value("bid"));
    EXPECT_EQ("A123456789", record.Value("id"));
    EXPECT_EQ("TS01", record.Value("service"));

    // Trading dates of the securities account's market.
    BrokerTradeDate date;
    date.date = 20240230;
    date.next = 1709280000;
    date.dateNext = 20240301;
    date.last = 20240229;
    ASSERT_TRUE(m_peer.SetTradeDate(date, 1709270000));
    KRP_USER_INFO user = {};
    KRSetText(user.szTradeID, "A123456789");
    ASSERT_TRUE(pTS->SetLoginInfo(&user));
    ASSERT_TRUE(KRPRequest_TDate(pTS, &pRequest, 1));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ITSResultTDate* pTDate = NULL;
    ASSERT_TRUE(KRPResult_TDate(pResult, &pTDate));
    EXPECT_EQ(1709270000, pTDate->GetServerTime());
    ASSERT_EQ(1, pTDate->GetCount());
    int nKey = -1;
    KRP_TDATE tdate;
    ASSERT_TRUE(pTDate->GetItem(0, &nKey, &tdate));
    EXPECT_EQ(0, nKey);
    EXPECT_EQ(20240230, tdate.nDate);
    EXPECT_EQ(1709280000, tdate.nTimeNext);
    EXPECT_EQ(20240229, tdate.nDateLast);
    pTDate->Release();
    pResult->Release();

    // A password change: refused, then made.
    KRP_CHANGEPWD_INFO change = {};
    KRSetText(change.szTradeID, "A123456789");
    KRSetText(change.szOldPassword, "nope");
    KRSetText(change.szNewPassword, "pw2");
    ASSERT_TRUE(KRPRequest_ChangePwd(pTS, &pRequest, &change));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    KRP_CHANGEPWD_RESULT changed;
    ASSERT_TRUE(KRPResult_ChangePwd(pResult, &changed));
    EXPECT_EQ(1, changed.nCode);
    EXPECT_STREQ("P01", changed.szErrorCode);
    pResult->Release();
    KRSetText(change.szOldPassword, "pw1");
    ASSERT_TRUE(KRPRequest_ChangePwd(pTS, &pRequest, &change));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_ChangePwd(pResult, &changed));
    EXPECT_EQ(0, changed.nCode);
    pResult->Release();

    // The logout.
    KRP_LOGOUT_INFO logout = {};
    logout.nFlag = 1;
    KRSetText(logout.szID, "A123456789");
    KRSetText(logout.szTradeID, "A123456789");
    ASSERT_TRUE(KRPRequest_Logout(pTS, &pRequest, &logout));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode());
    pResult->Release();
    const std::vector<PeerRecord> users = m_peer.TradeUsers();
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ("0", users[0].Get("logged_in"));
    EXPECT_EQ("pw2", users[0].Get("pwd"));
    pTS->Release();
}

TEST_F(KRTradePages, AServerThatDoesNotAnswerGivesAFailedResult)
{
    m_peer.Stop();
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &pRequest, 1));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_NE(0, pResult->GetResultCode());
    ITSResultTDate* pTDate = NULL;
    ASSERT_TRUE(KRPResult_TDate(pResult, &pTDate));
    EXPECT_EQ(0, pTDate->GetCount());
    pTDate->Release();
    pResult->Release();
    pTS->Release();
}
