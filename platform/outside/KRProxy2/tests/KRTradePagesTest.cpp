// A configured service's trading object against the broker peer's trading pages: the service
// comes from the trading layer's configuration file beside the program.
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRObj.h>
#include <KRProxy2.h>

#include <afx.h>
#include <objbase.h>

#include <cstring>
#include <fstream>
#include <string>

namespace
{
const char kClassID[] = "83F629DF-6F0D-4431-ADB1-DB4C0FED966F";
const char kProgID[] = "KRObj.KRAppTLR";

// Sends a request and waits for its answer; the result (counted) or null.
ITSResult* RunRequest(ITSRequest* pRequest)
{
    // The event is manual-reset and starts unsignalled, so a notification that arrives before the
    // wait below begins stays latched and is not lost.
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    RequestNotify notify;
    // The request gets only the address of this local, passed as the LPARAM of Call, so the
    // variable has to stay in scope across the wait.
    notify.hEvent = hEvent;
    ITSResult* pResult = NULL;
    // A nonzero return from Call means the request was not accepted. The short circuit then skips
    // the wait, which would otherwise run its full 30 seconds. In that case, and on a time-out,
    // pResult stays null, which is why the tests assert the pointer before they read the result.
    if (pRequest->Call((LPARAM)&notify) == 0 && ::WaitForSingleObject(hEvent, 30000) == WAIT_OBJECT_0)
        pRequest->GetResult(&pResult);
    ::CloseHandle(hEvent);
    // This gives up the caller's reference: after RunRequest the request pointer is dead and may
    // only be overwritten, as the tests do when they reuse pRequest. The result has a count of its
    // own, which the caller releases.
    pRequest->Release();
    return pResult;
}

// The fixture gives each test a started peer with one user and two accounts, plus a services file
// that points at that peer. Google Test builds a new fixture object per test, so order numbers
// such as A0001 and H0001 begin again each time and tests may rely on them.
class KRTradePages : public ::testing::Test
{
protected:
    // The order matters: the peer starts first because its base URLs are written into the services
    // file, and the file is complete before KRInit runs. A failed assertion here makes Google Test
    // skip the test body but still call TearDown.
    void SetUp() override
    {
        // The feed address given here is what the login answer later reports as the real-time
        // quote server and port.
        ASSERT_TRUE(m_peer.Start({"--feed", "127.0.0.1:7001"}));
        BrokerTradeUser user;
        user.id = "A123456789";
        user.password = "pw1";
        user.branch = "9801";
        ASSERT_TRUE(m_peer.AddTradeUser(user));
        // The account refers to its user by id. Its type and message server are left at their
        // defaults, which the login test sees as kind 1, an empty server name and port 0.
        BrokerTradeAccount account;
        account.user = "A123456789";
        account.aid = "98010001234";
        // The name is given as raw bytes, so it does not depend on the encoding of this source.
        // The login test finds the same bytes in the account's szBranch.
        account.name = "\xA4\xFD\xA4\x70\xA9\xFA";
        account.id = "A123456789";
        account.sfid = "S0001";
        account.needNewPwd = true;
        ASSERT_TRUE(m_peer.AddTradeAccount(account));
        // The same record is reused for the futures account: user, name, id and sfid carry over
        // from the securities account, and only the fields assigned from here on differ.
        account.type = 2;
        account.aid = "F0001";
        account.needNewPwd = false;
        account.msgServer = "FUTMSG";
        account.msgAddress = "127.0.0.1";
        account.msgPort = 7311;
        ASSERT_TRUE(m_peer.AddTradeAccount(account));
        // Each entry comes back through another part of the login result: Key and PullFreq in the
        // quote information, auth1 through GetAuth(1), the text after the bar of help as a help
        // path, and xml unchanged from GetLoginXML.
        ASSERT_TRUE(m_peer.SetTradeLogin({{"Key", "QK1"}, {"PullFreq", "1:5"}, {"auth1", "CNA:20240101:20261231:1"},
                                          {"help", "Main|http://help.test/a"},
                                          {"xml", "<Login><Notice>n1</Notice></Login>"}}));
        // The services file in a folder of this test's own: other programs of the build folder read
        // theirs beside them.
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, szTemp);
        // The process id in the name keeps test programs running at the same time out of each
        // other's folder.
        m_strFolder = std::string(szTemp) + "krpages" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_strFolder.c_str(), NULL);
        // The folder has to be set before the path is asked for, because the file written next
        // must lie inside it for the trading layer to find it and for TearDown to empty the
        // folder.
        KRSetConfigFolder(m_strFolder.c_str());
        m_strConfig = KRGetConfigPath();
        // Binary mode keeps the line ends written below as they are; in text mode Windows would
        // turn each \r\n into \r\r\n.
        std::ofstream file(m_strConfig, std::ios::binary);
        // Count=1 announces the single section Service0. The plug-in name is taken from
        // m_strPlugin at this moment, so a derived fixture must change it before this SetUp runs.
        // Other values here are what later tests expect back, such as ID, Name, MarketOrder and
        // HKBankPage.
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nPlugin=" << m_strPlugin << "\r\n"
             << "InitData=<TSInitData><StockServer>" << m_peer.StockBaseUrl() << "</StockServer><HKStockServer>"
             << m_peer.HKBaseUrl() << "</HKStockServer></TSInitData>\r\n"
             << "Broker=" << m_peer.TradingBaseUrl() << "\r\nServer=trade.test\r\nServerPath=/login\r\nReport=0,1\r\n"
             << "[Service0.Values]\r\nWebLoginPath=<WebLoginPath>http://web.test/in?</WebLoginPath>\r\n"
             << "MarketOrder=1\r\n"
             << "HKBankPage=https://bank.example/b\r\n";
        // Closing flushes the stream; without it the initialisation below could read an empty or
        // partial file while the object is still open.
        file.close();
        // KRInit and KRInitData come before KRPInit, and TearDown undoes the two layers in the
        // opposite order.
        ASSERT_EQ(1, KRInit(::GetModuleHandleA(NULL), kClassID, kProgID));
        ASSERT_EQ(1, KRInitData("Software\\Test", "1.0", "127.0.0.1"));
        ASSERT_EQ(1, KRPInit(NULL, kProgID, 1));
    }
    // The trading layer is closed before the layer it was started on. The services file goes
    // before its folder, since RemoveDirectory only removes an empty one.
    void TearDown() override
    {
        KRPFini();
        KRFini();
        ::DeleteFileA(m_strConfig.c_str());
        KRSetConfigFolder("");
        ::RemoveDirectoryA(m_strFolder.c_str());
    }

    CBrokerPeer m_peer;
    std::string m_strConfig;
    std::string m_strFolder;
    // A plain file name by default. KRTradePagesBadPlugin replaces it with one that contains a
    // folder.
    std::string m_strPlugin = "tsNorvane.dll";
};

// The account block of the securities account.
KRP_ACCOUNT_BLOCK AccountBlock()
{
    // Zeroing the block first leaves the fields not named here empty. On the broker's pages the
    // account id arrives as u0, the password as u1 and szText1684 as u2, which the holdings test
    // checks.
    KRP_ACCOUNT_BLOCK block = {};
    KRSetText(block.szTradeID, "A123456789");
    KRSetText(block.szAccountID, "98010001234");
    // This matches the sfid the fixture gave the account, the same text the login result returns
    // as its session.
    KRSetText(block.szSession, "S0001");
    KRSetText(block.szPassword, "pw1");
    KRSetText(block.szText1684, "CA-1");
    return block;
}

// A holding query of the service's trading object: its result (counted) or null.
ITSResult* QueryHolding(ITSObject* pTS, int nQuery, int nLastDate)
{
    // The query kind picks one of three request builders; a kind other than KRP_HOLDING_TW and
    // KRP_HOLDING_TFX takes the Hong Kong one. The 8 passed for futures asks for every product
    // type, as the KRProductType test shows.
    ITSRequest* pRequest = NULL;
    BOOL bMade = FALSE;
    if (nQuery == KRP_HOLDING_TW)
        bMade = KRPRequest_QueryHolding(pTS, &pRequest, nLastDate);
    else if (nQuery == KRP_HOLDING_TFX)
        bMade = KRPRequest_TFXQueryOI(pTS, &pRequest, nLastDate, 8);
    else
        bMade = KRPRequest_HKQueryHolding(pTS, &pRequest, nLastDate);
    if (!bMade)
        return NULL;
    // The account goes into the request before it is run, since RunRequest both sends and releases
    // it.
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    pRequest->SetAccountInfo(&block);
    return RunRequest(pRequest);
}

// A position-list row of the symbol.
std::string PositionRow(const char* pszSymbol)
{
    // Keep the text before the Type value at 11 characters. The statement test turns a row into
    // another type by replacing the character at position 11, which is the 1 in Type='1'.
    return std::string("<Row Type='1' TDate='20240229' StockID='") + pszSymbol +
           "' StockName='n' Price='61.5' Qty='1000' Rent='0' UnQty='0' UnRent='0' free1='0' free2='0' "
           "unfree1='0' unfree2='0' Retio='0'/>";
}

// The fixture repeats the normal setup with a plug-in name that carries a relative folder, so a
// test can see how the configured name is treated.
class KRTradePagesBadPlugin : public KRTradePages
{
protected:
    void SetUp() override
    {
        // The name must change before the base SetUp, which writes it to the services file and
        // then initialises the trading layer from that file.
        m_strPlugin = "..\\bin\\tsNorvane.dll";
        KRTradePages::SetUp();
    }
};
} // namespace

// The steps form one session and build on each other: the login needs the first password, the
// password change replaces it, and the closing check reads the peer's user after the logout.
// Moving the change ahead of the login would make the login fail.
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
    // The configuration object is counted and is released below once its values are read.
    ASSERT_TRUE(pTS->GetConfig(&pConfig));
    KRP_REPORT report;
    ASSERT_TRUE(pConfig->GetReport(&report));
    EXPECT_EQ(1, report.nReport);
    KRP_SERVER server;
    ASSERT_TRUE(pConfig->GetServer(&server));
    EXPECT_STREQ("trade.test", server.szServer);
    char szValue[64];
    // The value comes back with its own tags, exactly as it stands in the services file. It has 48
    // characters, so with the terminator it fits the 64-byte buffer.
    ASSERT_TRUE(pConfig->GetValue("WebLoginPath", szValue, sizeof(szValue)));
    EXPECT_STREQ("<WebLoginPath>http://web.test/in?</WebLoginPath>", szValue);
    // With a size of 10 the 48 characters do not fit, and the call reports failure instead of
    // handing back a shortened value.
    EXPECT_FALSE(pConfig->GetValue("WebLoginPath", szValue, 10));
    pConfig->Release();
    // The service information's market-order flag is the configured one.
    EXPECT_EQ(1, KRGetMarketOrderFlag(pTS));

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
    // A refused login is still an answered request: the result code is 0, and the refusal shows
    // only in the typed login result, as login code 1 with the broker's error code and text.
    // Checking GetResultCode alone would take this for a success.
    EXPECT_EQ(0, pResult->GetResultCode());
    ITSResultLogin* pLogin = NULL;
    ASSERT_TRUE(KRPResult_Login(pResult, &pLogin));
    EXPECT_EQ(1, pLogin->GetLoginCode());
    EXPECT_STREQ("L02", pLogin->GetErrorCode());
    EXPECT_STREQ("\xB1\x4B\xBD\x58\xBF\xF9\xBB\x7E", pLogin->GetDescription());
    // The typed login is counted separately from the result it was taken from, so both are
    // released.
    pLogin->Release();
    pResult->Release();

    // The login.
    KRSetText(login.szPassword, "pw1");
    // Reusing pRequest loses nothing, because RunRequest already released the request it pointed
    // to. The login record is reused too, with only the password changed.
    ASSERT_TRUE(KRPRequest_Login(pTS, &pRequest, &login));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_Login(pResult, &pLogin));
    EXPECT_EQ(0, pLogin->GetLoginCode());
    EXPECT_STREQ("A123456789", pLogin->GetTradeID());
    // The accounts come back in the order the fixture added them: index 0 is the securities
    // account, index 1 the futures account.
    ASSERT_EQ(2, pLogin->GetAccCount());
    KRP_ACCOUNT account;
    ASSERT_TRUE(pLogin->GetAccount(0, &account));
    EXPECT_EQ(1, account.nKind);
    EXPECT_EQ(1, account.nNeedNewPWD);
    EXPECT_STREQ("98010001234", account.szAccountID);
    EXPECT_STREQ("\xA4\xFD\xA4\x70\xA9\xFA", account.szBranch);
    EXPECT_STREQ("S0001", account.szSession);
    EXPECT_STREQ("", account.szMsgServer);       // no message server named
    EXPECT_EQ(0, account.nMsgPort);
    ASSERT_TRUE(pLogin->GetAccount(1, &account));
    EXPECT_EQ(2, account.nKind);
    EXPECT_EQ(0, account.nNeedNewPWD);
    // The account's message server, as the message manager reads it from the record.
    std::string strText;
    // KRGetAccountText reads the record as raw bytes at a given offset. The layout of KRP_ACCOUNT
    // and the KR_ACCOUNT offsets therefore have to change together; these checks fail when a field
    // moves without its offset.
    ASSERT_TRUE(KRGetAccountText((const BYTE*)&account, KR_ACCOUNT_MSGNAME_AT, strText));
    EXPECT_EQ("FUTMSG", strText);
    ASSERT_TRUE(KRGetAccountText((const BYTE*)&account, KR_ACCOUNT_MSGADDR_AT, strText));
    EXPECT_EQ("127.0.0.1", strText);
    EXPECT_EQ(7311, account.nMsgPort);
    // The port is held as a number, so asking for text at its offset is refused. It is read from
    // nMsgPort instead.
    EXPECT_FALSE(KRGetAccountText((const BYTE*)&account, KR_ACCOUNT_MSGPORT_AT, strText));
    KRP_QUOTEACC_INFO* pQuote = new KRP_QUOTEACC_INFO;
    ASSERT_TRUE(pLogin->GetQuoteAccInfo(pQuote));
    // Server and port are those passed to the peer's Start as its feed.
    EXPECT_STREQ("127.0.0.1", pQuote->szRTServer);
    EXPECT_EQ(7001, pQuote->nRTPort);
    EXPECT_STREQ("QK1", pQuote->szKey);
    EXPECT_STREQ("1:5", pQuote->szPullFreq);
    ASSERT_EQ(1, pQuote->helpPaths.nCount);
    EXPECT_STREQ("http://help.test/a", pQuote->helpPaths.paths[0].szPath);
    delete pQuote;
    // GetAuth hands out a pointer that is not freed here, and it is read before the login result
    // is released. The entry is the colon-separated auth1 text, whose first part arrives as szID
    // and whose third part, 20261231, as szEnd.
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
    // Two login requests reached the peer by now. They differ only in the password, so the values
    // checked here hold whichever one is found.
    ASSERT_TRUE(m_peer.FindRequest("KRLogin", record));
    EXPECT_EQ("0", record.Value("kind"));
    EXPECT_EQ("9801", record.Value("bid"));
    EXPECT_EQ("A123456789", record.Value("id"));
    EXPECT_EQ("TS01", record.Value("service"));

    // Trading dates of the securities account's market.
    BrokerTradeDate date;
    // February has no 30th day, so this number can only come back if the date is handed through as
    // the peer sent it and not worked out from a clock or calendar.
    date.date = 20240230;
    date.next = 1709280000;
    date.dateNext = 20240301;
    date.last = 20240229;
    // The second argument is the server's time, which the result reports apart from the list of
    // dates. It lies 10000 seconds before the next date's time.
    ASSERT_TRUE(m_peer.SetTradeDate(date, 1709270000));
    KRP_USER_INFO user = {};
    KRSetText(user.szTradeID, "A123456789");
    // The trading object is told its user before the dates are asked for. The request can also be
    // built without this, as the next test does.
    ASSERT_TRUE(pTS->SetLoginInfo(&user));
    ASSERT_TRUE(KRPRequest_TDate(pTS, &pRequest, 1));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ITSResultTDate* pTDate = NULL;
    ASSERT_TRUE(KRPResult_TDate(pResult, &pTDate));
    EXPECT_EQ(1709270000, pTDate->GetServerTime());
    ASSERT_EQ(1, pTDate->GetCount());
    // Starting from -1 makes the check for key 0 meaningful: it passes only if GetItem wrote the
    // key.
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
    // The record is not initialised, so its fields mean something only after KRPResult_ChangePwd
    // has returned true and filled it.
    KRP_CHANGEPWD_RESULT changed;
    ASSERT_TRUE(KRPResult_ChangePwd(pResult, &changed));
    EXPECT_EQ(1, changed.nCode);
    EXPECT_STREQ("P01", changed.szErrorCode);
    pResult->Release();
    // Only the old password is corrected; the user and the new password stay in the record from
    // the refused attempt.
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
    // The peer's own user record proves both effects: the logout cleared logged_in, and the
    // accepted password change was stored while the refused one was not.
    const std::vector<PeerRecord> users = m_peer.TradeUsers();
    ASSERT_EQ(1u, users.size());
    EXPECT_EQ("0", users[0].Get("logged_in"));
    EXPECT_EQ("pw2", users[0].Get("pwd"));
    pTS->Release();
}

// A failed connection must still end in a result object. Its code is nonzero, yet a typed date
// result can be taken from it and is simply empty, so a caller that counts items sees none.
TEST_F(KRTradePages, AServerThatDoesNotAnswerGivesAFailedResult)
{
    // The peer stops only after SetUp, so the service is fully configured and its addresses merely
    // have nobody behind them.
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

TEST_F(KRTradePages, HoldingsAreQueriedThroughTheConfiguredPlugin)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    // The answer is queued before the query, ready for the next request to that page. The two rows
    // come back in the same order, as items 0 and 1.
    ASSERT_TRUE(m_peer.QueueBody("ePositionlist", "<?xml version='1.0' encoding='big5' ?><Result ServerTime='2024/02/29 "
                                                  "09:00:00'><Data>" + PositionRow("2330") + PositionRow("2317") +
                                                  "</Data></Result>"));
    ITSResult* pResult = QueryHolding(pTS, KRP_HOLDING_TW, 20240229);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    ITSResultHolding* pHolding = NULL;
    ASSERT_TRUE(KRPResult_QueryHolding(pResult, &pHolding));
    ASSERT_EQ(2, pHolding->GetCount());
    EXPECT_STREQ("2330", pHolding->GetItem(0));
    EXPECT_STREQ("2317", pHolding->GetItem(1));
    pHolding->Release();
    pResult->Release();

    // The futures and Hong Kong queries go through the plug-in too, which builds no pages for
    // them yet: answered (with the plug-in's code) without positions.
    for (int nQuery : {KRP_HOLDING_TFX, KRP_HOLDING_HK})
    {
        pResult = QueryHolding(pTS, nQuery, 20240229);
        ASSERT_TRUE(pResult != NULL) << nQuery;
        ITSResultHolding* pItems = NULL;
        // Each market has its own typed reader, so the reader has to be chosen by the same kind
        // that built the request.
        ASSERT_TRUE(nQuery == KRP_HOLDING_TFX ? KRPResult_TFXQueryOI(pResult, &pItems)
                                              : KRPResult_HKQueryHolding(pResult, &pItems));
        EXPECT_EQ(0, pItems->GetCount());
        pItems->Release();
        pResult->Release();
    }
    pTS->Release();

    ASSERT_TRUE(m_peer.WaitForRequests(2, 10000, true));
    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("ePositionlist", record));
    EXPECT_TRUE(record.FormOk()) << record.Body();
    EXPECT_EQ("98010001234", record.Value("u0"));
    EXPECT_EQ("pw1", record.Value("u1"));
    EXPECT_EQ("CA-1", record.Value("u2"));
}

// The order and reserved-order queries share their signatures, so one table of function pointers
// drives the same checks for both. A futures query follows, to show that it is routed to another
// page.
TEST_F(KRTradePages, SecuritiesOrdersAreQueriedThroughTheOrderQueryPages)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    // CreateTime loses its blank on the way and becomes 20240229093015. Qoriginal 5000 becomes the
    // quantity and Qmatched 2000 the filled quantity, while CanCancel='Y' sets the lowest bit of
    // nActions.
    ASSERT_TRUE(m_peer.QueueBody(
        "eQueryOrder",
        "<?xml version='1.0' encoding='big5' ?><Result ServerTime='2024/02/29 09:00:00'><Data>"
        "<Row OID='O1' AID='9801' CreateTime='20240229 093015' TDate='20240229' TT='0' OT='0' Closed='N' BS='S' "
        "StockID='2330' Qoriginal='5000' Price='612.5' PriceType='0' OrderNo='X0001' Qcurrent='5000' Qnext='5000' "
        "Qmatched='2000' MatchPrice='612' ConfirmTime='093016' Code='' State='10' StateMsg='OK' CodeMsg='' "
        "CanCancel='Y' CanModify='N' Source='W'/></Data></Result>"));
    // A reserved order's row has Qty in place of Qoriginal and no Qmatched at all, so its filled
    // quantity is expected to be 0.
    ASSERT_TRUE(m_peer.QueueBody(
        "eQueryPreOrder",
        "<?xml version='1.0' encoding='big5' ?><Result ServerTime='2024/02/29 09:00:00'><Data>"
        "<Row OID='O2' AID='9801' CreateTime='20240228 180000' TDate='20240229' TT='0' OT='0' BS='B' "
        "StockID='2317' Qty='1000' Price='105' PriceType='0' OrderNo='P0001' Code='' State='10' StateMsg='R' "
        "CodeMsg='' CanCancel='N' CanModify='N' Source='W'/></Data></Result>"));
    const struct
    {
        BOOL (*pfnRequest)(ITSObject*, ITSRequest**, const KRP_QUERY_INFO*);
        BOOL (*pfnResult)(ITSResult*, KRPQueryOrderResult*);
        const char* pszNo;
        const char* pszSymbol;
        const char* pszTime;
        char cSide;
        int nVolume, nFilled, nActions;
    } cases[] = {
        {&KRPRequest_QueryOrder, &KRPResult_QueryOrder, "X0001", "2330", "20240229093015", 'S', 5000, 2000, 1},
        {&KRPRequest_QueryPreOrder, &KRPResult_QueryPreOrder, "P0001", "2317", "20240228180000", 'B', 1000, 0, 0},
    };
    for (const auto& c : cases)
    {
        ITSRequest* pRequest = NULL;
        const KRP_QUERY_INFO info = {20240229, 4};
        ASSERT_TRUE(c.pfnRequest(pTS, &pRequest, &info));
        const KRP_ACCOUNT_BLOCK block = AccountBlock();
        ASSERT_TRUE(pRequest->SetAccountInfo(&block));
        ITSResult* pResult = RunRequest(pRequest);
        ASSERT_TRUE(pResult != NULL) << c.pszNo;
        EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
        KRPQueryOrderResult orders;
        ASSERT_TRUE(c.pfnResult(pResult, &orders));
        ASSERT_EQ(1, orders.GetCount());
        // The reference points into orders, so it is good only while that object lives and is not
        // filled again.
        const KRP_QUERYORDER_RECORD& order = *orders.GetRecord(0);
        EXPECT_STREQ(c.pszNo, order.szOrderNo);
        EXPECT_STREQ(c.pszSymbol, order.szSymbol);
        EXPECT_STREQ(c.pszTime, order.szTime);
        EXPECT_EQ(c.cSide, order.cSide);
        EXPECT_EQ(c.nVolume, order.nQty);
        EXPECT_EQ(c.nFilled, order.nFilled);
        // Only bit 0, the one for cancelling, is compared. The futures test shows the whole value:
        // Y and N give 1, Y and Y give 3.
        EXPECT_EQ(c.nActions, order.nActions & 1);
        pResult->Release();
    }
    // The futures reserved-order query goes to the futures reserved-order page.
    ITSRequest* pRequest = NULL;
    // The first member selects the page: 0 asks for reserved orders and 1 for the day's orders, as
    // the futures test does with both. No answer is queued here, so only the result code of the
    // peer's own reply is checked.
    const KRP_TFX_QUERY_INFO tfx = {0, 8};
    ASSERT_TRUE(KRPRequest_TFXQueryOrder(pTS, &pRequest, &tfx));
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode());
    pResult->Release();
    pTS->Release();

    ASSERT_TRUE(m_peer.WaitForRequests(3, 10000, true));
    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eQueryOrder", record));
    EXPECT_TRUE(record.FormOk()) << record.Body();
    EXPECT_EQ("98010001234", record.Value("u0"));
    ASSERT_TRUE(m_peer.FindRequest("eQueryPreOrder", record));
    EXPECT_EQ("98010001234", record.Value("u0"));
}

namespace
{
// Head and tail wrap the rows a test supplies. The ServerTime and the big5 declaration are the
// same for every answer built from them.
const char kReplyHead[] = "<?xml version='1.0' encoding='big5' ?><Result ServerTime='2024/02/29 09:00:00'><Data>";
const char kReplyTail[] = "</Data></Result>";

// An account query of the service's trading object, its account set: the result (counted) or
// null.
template <class Info>
ITSResult* AskQuery(ITSObject* pTS, BOOL (*pfnRequest)(ITSObject*, ITSRequest**, const Info*), const Info& info)
{
    // Info is deduced from the function pointer and from the record, so pairing a request function
    // with the wrong kind of record does not compile.
    ITSRequest* pRequest = NULL;
    if (!pfnRequest(pTS, &pRequest, &info))
        return NULL;
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    pRequest->SetAccountInfo(&block);
    return RunRequest(pRequest);
}
} // namespace

// The futures order, reserved-order and fill queries go to the broker's futures pages with the
// product type, and come back as the query's records: a combination's fill as one per leg.
TEST_F(KRTradePages, FuturesQueriesGoThroughTheFuturesPages)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    const std::string common = "TDate='20240229' OID='O7' OrderNo='F0007' ProductType='1' CommID='TXO17000C4' BS='S' "
                               "CommID2='' BS2='' PriceType='L' Price='125' CreatTime='20240229 084510' Cond='I' "
                               "Offset='1' ";
    // The parentheses are needed: they join the text with a std::string first, and two plain
    // character arrays could not be added with the plus sign. Qoriginal 5 against Qcurrent 4 gives
    // the 1 cancelled lot expected below.
    ASSERT_TRUE(m_peer.QueueBody("efQueryOrder", kReplyHead + ("<Row " + common) +
                                                     "Qoriginal='5' Qcurrent='4' Qmatched='2' MatchPrice='124' "
                                                     "ConfirmTime='084511' Code='0' State='30' CodeMsg='' "
                                                     "StateMsg='\xA9\x65\xB0\x55' CanCancel='Y' CanModify='N' "
                                                     "Source='W' OrgID='O7'/>" + kReplyTail));
    // This row may be both cancelled and modified, hence nActions 1 + 2 = 3. State 95 makes it a
    // failed order, whereas State 30 in the row above does not.
    ASSERT_TRUE(m_peer.QueueBody("efQueryPreOrder", kReplyHead + ("<Row " + common) +
                                                        "Qty='3' Code='0' State='95' CodeMsg='' StateMsg='X' "
                                                        "CanCancel='Y' CanModify='Y' Source='W'/>" + kReplyTail));
    // The first row has an empty CommID2 and gives one record. The second names both legs and
    // gives two, so 1 + 2 = 3 records are expected, the second leg at index 2 with its own symbol,
    // side and price but the same order number.
    ASSERT_TRUE(m_peer.QueueBody(
        "efMatch", std::string(kReplyHead) +
                       "<Row TDate='20240229' OID='O8' OrderNo='F0008' ProductType='0' CommID='TXFC4' BS='B' "
                       "PriceMatch='17010' QtyMatch='2' CommID2='' BS2='' PriceMatch2='' QtyMatch2='' "
                       "CreatTime='20240229 090000' MatchTime='090102' Fee='100' Tax='68' Source='W'/>"
                       "<Row TDate='20240229' OID='O9' OrderNo='F0009' ProductType='2' CommID='TXO17000C4' BS='B' "
                       "PriceMatch='50' QtyMatch='1' CommID2='TXO17100C4' BS2='S' PriceMatch2='30' QtyMatch2='1' "
                       "CreatTime='20240229 090000' MatchTime='090203' Fee='50' Tax='1' Source='W'/>" +
                       kReplyTail));

    KRPTFXQueryOrderResult orders;
    // The order view's filter 0 ("every order") lists every product type.
    ITSResult* pResult = AskQuery(pTS, &KRPRequest_TFXQueryOrder, KRP_TFX_QUERY_INFO{1, 0});
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_TFXQueryOrder(pResult, &orders)) << pResult->GetResultCode();
    pResult->Release();
    ASSERT_EQ(1, orders.GetCount());
    // The query result was released above, yet the records are still read: the typed object does
    // not depend on it.
    const KRP_TFX_QUERYORDER_RECORD& order = *orders.GetRecord(0);
    EXPECT_STREQ("20240229084510", order.szTime);
    EXPECT_STREQ("F0007", order.szOrderNo);
    EXPECT_EQ('S', order.cSide);
    EXPECT_STREQ("TXO17000C4", order.szSymbol);
    EXPECT_EQ(5, order.nQty);
    EXPECT_EQ(125.0, order.dPrice);
    EXPECT_EQ(1, order.nOpenClose);
    EXPECT_EQ(2, order.nCondition);
    EXPECT_EQ(1, order.nCancelled);
    EXPECT_EQ(2, order.nFilled);
    EXPECT_EQ(1, order.nActions);
    EXPECT_EQ(0, order.nFailed);
    EXPECT_STREQ("\xA9\x65\xB0\x55", order.szStatus);
    EXPECT_EQ(2, order.nDealKind);

    // The leading 0 now asks for the reserved-order page. The filter 1 is not one of the futures
    // kinds, so every product type is listed again.
    pResult = AskQuery(pTS, &KRPRequest_TFXQueryOrder, KRP_TFX_QUERY_INFO{0, 1});
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_TFXQueryOrder(pResult, &orders));
    pResult->Release();
    // The same object already held one order from the query before. A count of 1 shows that
    // filling it replaces the old records instead of adding to them.
    ASSERT_EQ(1, orders.GetCount());
    EXPECT_STREQ("F0007", orders.GetRecord(0)->szOrderNo);
    EXPECT_STREQ("20240229084510", orders.GetRecord(0)->szTime);
    EXPECT_EQ(3, orders.GetRecord(0)->nQty);
    EXPECT_EQ(3, orders.GetRecord(0)->nActions);
    EXPECT_EQ(1, orders.GetRecord(0)->nFailed);

    KRPTFXQueryMatchResult fills;
    pResult = AskQuery(pTS, &KRPRequest_TFXQueryMatch, KRP_TFX_QUERY_INFO{0, 8});
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_TFXQueryMatch(pResult, &fills));
    pResult->Release();
    ASSERT_EQ(3, fills.GetCount());
    const KRP_TFX_QUERYMATCH_RECORD& fill = *fills.GetRecord(0);
    // The time joins the day with MatchTime 090102, not with the order's creation time of 090000.
    EXPECT_STREQ("20240229090102", fill.szTime);
    EXPECT_EQ('B', fill.cSide);
    EXPECT_STREQ("TXFC4", fill.szSymbol);
    EXPECT_EQ(2, fill.nQty);
    EXPECT_EQ(17010.0, fill.dPrice);
    EXPECT_STREQ("F0008", fill.szOrderNo);
    EXPECT_EQ(100.0, fill.dFee);
    EXPECT_EQ(68, fill.nTax);
    // ProductType 0 gives deal kind 1. The combination's legs, with ProductType 2, get deal kind 2
    // like the single option order above.
    EXPECT_EQ(1, fill.nDealKind);
    const KRP_TFX_QUERYMATCH_RECORD& leg2 = *fills.GetRecord(2);
    EXPECT_STREQ("TXO17100C4", leg2.szSymbol);
    EXPECT_EQ('S', leg2.cSide);
    EXPECT_EQ(30.0, leg2.dPrice);
    EXPECT_STREQ("F0009", leg2.szOrderNo);
    EXPECT_EQ(2, leg2.nDealKind);
    pTS->Release();

    // Each query reached its page with the account and the product type.
    const struct
    {
        const char* pszPage;
        const char* pszProduct;
    } pages[] = {{"efQueryOrder", ""}, {"efQueryPreOrder", ""}, {"efMatch", ""}};
    // The filters used above were 0, 1 and 8. None lies in the range 5 to 7 that stands for a
    // product type, so each page gets an empty p0.
    for (const auto& page : pages)
    {
        BrokerPeerRecord record;
        ASSERT_TRUE(m_peer.FindRequest(page.pszPage, record)) << page.pszPage;
        EXPECT_TRUE(record.FormOk()) << page.pszPage << " " << record.Get("form_error");
        EXPECT_EQ("98010001234", record.Value("u0"));
        EXPECT_EQ(page.pszProduct, record.Value("p0")) << page.pszPage;
    }
}

// The statement of a date range, the credit positions after the account's summary and the
// real-time holdings come from the broker's statement, credit, position-list and real-time
// position pages.
TEST(KRProductType, TheFuturesKindsAreTheBrokersProductTypesAndTheRestListsEveryType)
{
    // Kinds 5, 6 and 7 map to the kind less 5, so 6 gives 1. Everything else tried, including 0, a
    // negative number and 99, gives an empty text, which means no restriction and not an error.
    const struct
    {
        int nKind;
        const char* pszProduct;
    } cases[] = {{5, "0"}, {6, "1"}, {7, "2"}, {8, ""}, {0, ""}, {1, ""}, {2, ""}, {99, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.pszProduct, KRProductTypeOf(c.nKind)) << c.nKind;
}

// All four answers are queued up front. Since they are kept per page, the order of queueing need
// not follow the order of the queries.
TEST_F(KRTradePages, StatementCreditAndHoldingsGoThroughTheSecuritiesPages)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    // The figures in F1 to F13 are told apart by their values. F4 and F12 hold text that is no
    // number and must not disturb the numeric fields around them.
    ASSERT_TRUE(m_peer.QueueBody(
        "eTrans", std::string(kReplyHead) +
                      "<Row TDate='20240228' Action='1' StockID='2330' StockName='n' OT='3' TT='0' BS='S' "
                      "Price='612' Qty='2000' Net='1220000' F1='1224000' F2='1744' F3='3672' F4='A1' F5='489600' "
                      "F6='734400' F7='10' F8='245' F9='20' F10='30' F11='5' F12='x' F13='40'/>" +
                      kReplyTail));
    ASSERT_TRUE(m_peer.QueueBody("eCredit", std::string(kReplyHead) +
                                                "<Row Info0='179.63' Info1='4970000' Info2='2962500'/>" + kReplyTail));
    // The first row is turned into type 0 by replacing the character at position 11. Three rows
    // therefore go in, but only the financed one of type 1 and the shorted one of type 2 count as
    // credit positions.
    ASSERT_TRUE(m_peer.QueueBody(
        "ePositionlist", std::string(kReplyHead) + PositionRow("2317").replace(11, 1, "0") +
                             "<Row Type='1' TDate='20240229' StockID='2303' StockName='n' Price='50' Qty='1000' "
                             "Rent='20000' UnQty='200' UnRent='0' free1='30000' free2='0' unfree1='0' unfree2='0' "
                             "Retio='166.67'/>"
                             "<Row Type='2' TDate='20240229' StockID='2002' StockName='n' Price='25' Qty='2000' "
                             "Rent='33750' UnQty='500' UnRent='0' free1='0' free2='37500' unfree1='0' unfree2='0' "
                             "Retio='190.00'/>" +
                             kReplyTail));
    // Every attribute gets a value that names its origin, group times 10 plus index: Qty2Info3
    // holds 23. A figure that lands in the wrong place can be traced back from its number.
    std::string position = "<Row StockID='2330' StockName='n'";
    for (int g = 0; g < 4; ++g)
        for (int i = 1; i <= 5; ++i)
            position += " Qty" + std::to_string(g) + "Info" + std::to_string(i) + "='" + std::to_string(g * 10 + i) +
                        "'";
    ASSERT_TRUE(m_peer.QueueBody("eRtPosition", kReplyHead + position + "/>" + kReplyTail));

    KRPQueryTransResult trans;
    // The two dates are the start and the end of the range and arrive on the statement page as p0
    // and p1.
    ITSResult* pResult = AskQuery(pTS, &KRPRequest_QueryTrans, KRP_QUERYTRANS{20240201, 20240229});
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_QueryTrans(pResult, &trans)) << pResult->GetResultCode();
    pResult->Release();
    ASSERT_EQ(1, trans.GetCount());
    const KRP_QUERYTRANS_RECORD& t = *trans.GetRecord(0);
    EXPECT_EQ(20240228, t.nDate);
    EXPECT_EQ(3, t.nOrderType);
    EXPECT_STREQ("2330", t.szSymbol);
    EXPECT_EQ('S', t.cSide);
    EXPECT_EQ(2000, t.nQty);
    EXPECT_EQ(612.0, t.dPrice);
    EXPECT_EQ(1224000.0, t.dAmount);
    EXPECT_EQ(1744.0, t.dFee);
    EXPECT_EQ(3672, t.nTax);
    EXPECT_EQ(489600, t.nOwnFunds);
    EXPECT_EQ(734400, t.nFinancing);
    EXPECT_EQ(245, t.nShortFee);
    EXPECT_EQ(30, t.nBorrowFee);
    EXPECT_EQ(35, t.nInterest);   // F7 + F9 + F11
    EXPECT_EQ(40, t.nTaxAmount);
    EXPECT_EQ(1220000, t.nNet);

    KRPQueryCreditResult credit;
    // The credit request takes no record, so AskQuery does not fit and its steps are written out
    // here.
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_QueryCredit(pTS, &pRequest));
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    pRequest->SetAccountInfo(&block);
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    // One request brings data from two pages: the summary from eCredit and the positions from
    // ePositionlist.
    ASSERT_TRUE(KRPResult_QueryCredit(pResult, &credit)) << pResult->GetResultCode();
    pResult->Release();
    ASSERT_TRUE(credit.HasSummary());
    EXPECT_FLOAT_EQ(179.63f, credit.GetSummary().fRatio);
    EXPECT_EQ(4970000, credit.GetSummary().nFinancingLine);
    EXPECT_EQ(2962500, credit.GetSummary().nShortLine);
    // The custody position is no credit position.
    ASSERT_EQ(2, credit.GetCount());
    // For the financed position, Rent and free1 arrive as the two figures. For the shorted one,
    // free2 is the guarantee. UnQty is the closed quantity in both.
    const KRP_QUERYCREDIT_RECORD& financed = *credit.GetRecord(0);
    EXPECT_STREQ("2303", financed.szSymbol);
    EXPECT_EQ(1, financed.nOrderType);
    EXPECT_EQ(1000, financed.nShares);
    EXPECT_EQ(200, financed.nClosed);
    EXPECT_EQ(50.0, financed.dPrice);
    EXPECT_EQ(20000, financed.nFigure1);
    EXPECT_EQ(30000, financed.nFigure2);
    EXPECT_DOUBLE_EQ(166.67, financed.dRatio);
    const KRP_QUERYCREDIT_RECORD& shorted = *credit.GetRecord(1);
    EXPECT_EQ(2, shorted.nOrderType);
    EXPECT_EQ(500, shorted.nClosed);
    EXPECT_EQ(37500, shorted.nGuarantee);

    KRPQueryHoldingResult holdings;
    // KRPRequest_QueryHolding also exists in a form that takes a plain date. AskQuery's parameter
    // type picks the form with a record.
    pResult = AskQuery(pTS, &KRPRequest_QueryHolding, KRP_QUERY_INFO2{20240229});
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_QueryHolding(pResult, &holdings)) << pResult->GetResultCode();
    pResult->Release();
    ASSERT_EQ(1, holdings.GetCount());
    const KRP_QUERYHOLDING_RECORD& h = *holdings.GetRecord(0);
    EXPECT_STREQ("2330", h.szSymbol);
    // Per group: yesterday's balance, the balance now, ordered to buy, bought, ordered to sell, sold.
    const INT32 expected[18] = {1, 0, 2, 4, 3, 5, 11, 10, 12, 14, 13, 15, 21, 20, 22, 24, 23, 25};
    // The balance now has no attribute of its own: it is yesterday's balance plus bought less
    // sold. In group 1 that is 11 + 14 - 15 = 10. The orders and fills also change places, as
    // Info2, Info4, Info3 and Info5. The fourth group, 31 to 35, does not appear in the 18
    // figures.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(expected[i], h.nFigures[i]) << i;
    pTS->Release();

    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eTrans", record));
    EXPECT_TRUE(record.FormOk()) << record.Get("form_error");
    EXPECT_EQ("20240201", record.Value("p0"));
    EXPECT_EQ("20240229", record.Value("p1"));
    // These three pages are checked for a well-formed request and the right account only; the date
    // range belongs to the statement page.
    for (const char* pszPage : {"eCredit", "ePositionlist", "eRtPosition"})
    {
        ASSERT_TRUE(m_peer.FindRequest(pszPage, record)) << pszPage;
        EXPECT_TRUE(record.FormOk()) << pszPage << " " << record.Get("form_error");
        EXPECT_EQ("98010001234", record.Value("u0"));
    }
}

// Unlike a refused login, an error from the position-list page makes the result itself fail: the
// result code is nonzero, and the page's own code and text are passed on unchanged.
TEST_F(KRTradePages, APageErrorOfTheHoldingsIsTheResultsCode)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ASSERT_TRUE(m_peer.QueueError("ePositionlist", "PL9", "\xB5\x4C\xB8\xEA\xAE\xC6"));
    ITSResult* pResult = QueryHolding(pTS, KRP_HOLDING_TW, 20240229);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_NE(0, pResult->GetResultCode());
    EXPECT_STREQ("PL9", pResult->GetErrorCode());
    EXPECT_STREQ("\xB5\x4C\xB8\xEA\xAE\xC6", pResult->GetDescription());
    pResult->Release();
    pTS->Release();
}

// The request can still be built and run, and it ends with a result that carries KRP_ERR_NOTSENT.
// The empty request list shows that nothing reached the broker, neither from the query nor from
// the setup.
TEST_F(KRTradePagesBadPlugin, APluginNamedWithAFolderIsNeverLoaded)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ITSResult* pResult = QueryHolding(pTS, KRP_HOLDING_TW, 20240229);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(KRP_ERR_NOTSENT, pResult->GetResultCode());
    pResult->Release();
    pTS->Release();
    EXPECT_EQ(0u, m_peer.Requests().size());
}

namespace
{
// A certificate plug-in that signs with a text of its own.
class CSigningPlugin : public ICAPlugin
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        if (ppv != NULL)
            *ppv = NULL;
        return E_NOINTERFACE;
    }
    // The counts are fixed and nothing is ever deleted, because the object lives on the test's
    // stack and ends with its scope.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    BOOL Init(LPCSTR) override { return TRUE; }
    void ResetCAData() override {}
    BOOL CAUrl(BYTE*) override { return FALSE; }
    // The data comes from the request itself, so it must have been set there first. If the request
    // has none to give, the signing fails before a signature is made.
    BOOL Sign(LPCSTR, LPCSTR pszID, ITSRequest* pRequest, char** ppData, char** ppSignature) override
    {
        if (!pRequest->GetSignData(ppData))
            return FALSE;
        // The signature spells out its inputs: id KEY1 and data DATA1 give SIG+KEY1/DATA1. The
        // test can thus tell from the page's p1 that both reached the plug-in.
        const std::string strSignature = std::string("SIG+") + pszID + "/" + *ppData;
        *ppSignature = (char*)::CoTaskMemAlloc(strSignature.size() + 1);
        // The copy includes the terminating zero, which is why one byte more than the text is
        // allocated. The buffer comes from COM's task allocator and is handed to the caller.
        memcpy(*ppSignature, strSignature.c_str(), strSignature.size() + 1);
        return TRUE;
    }
    BOOL GetError(CString&, int* pCode) override
    {
        *pCode = 0;
        return FALSE;
    }
};
} // namespace

// The request is signed by a plug-in before it is sent; the broker's page then answers with a
// message, which comes back as the typed result.
TEST_F(KRTradePages, TheSignCheckGoesThroughThePluginAndBringsTheBrokersMessage)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ASSERT_TRUE(m_peer.QueueBody("eCASignCheck", "<?xml version='1.0' encoding='big5' ?><Result><Data Msg='\xC3\xD2\xAE\xD1"
                                                 "\xA6\xB3\xAE\xC4' Code='0'/></Result>"));
    KRP_CASIGNCHECK info = {};
    KRSetText(info.szKey, "KEY1");
    KRSetText(info.szText, "DATA1");
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_CASignCheck(pTS, &pRequest, &info));
    CSigningPlugin plugin;
    // The data has to be set before SignWith, because the plug-in's Sign fetches it from the
    // request.
    pRequest->SetSignData("DATA1");
    // Signing returns 0 on success and must come before RunRequest, which sends the request and
    // gives it up.
    ASSERT_EQ(0, pRequest->SignWith(&plugin, "KEY1", "", "signer.dll"));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    KRP_CASIGNCHECK_RESULT typed;
    ASSERT_TRUE(KRPResult_CASignCheck(pResult, &typed));
    EXPECT_STREQ("\xC3\xD2\xAE\xD1\xA6\xB3\xAE\xC4", typed.szMessage);
    pResult->Release();
    pTS->Release();

    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
    ASSERT_TRUE(m_peer.FindRequest("eCASignCheck", record));
    EXPECT_TRUE(record.FormOk()) << record.Body();
    // The form carries the signed data as p0, the signature as p1 and the key as p2.
    EXPECT_EQ("DATA1", record.Value("p0"));
    EXPECT_EQ("SIG+KEY1/DATA1", record.Value("p1"));
    EXPECT_EQ("KEY1", record.Value("p2"));
    EXPECT_EQ("", record.Value("p3"));
}

namespace
{
// The order record of the nine fields, as the deal manager fills it.
KRP_ORDER_INFO KRPagesOrder(const char* pszSymbol, const char* pszSide, const char* pszVolume, const char* pszPrice)
{
    // The array positions match the parameter numbers of the securities order page: symbol at 2,
    // side at 3, volume at 5 and price at 7. The nine texts must stay in step with
    // KRP_ORDER_FIELDS; if that constant grew, the remaining entries would be null pointers.
    KRP_ORDER_INFO info = {};
    const char* fields[KRP_ORDER_FIELDS] = {"7", "0", pszSymbol, pszSide, "0", pszVolume, "0", pszPrice, "0"};
    for (int i = 0; i < KRP_ORDER_FIELDS; ++i)
        KRSetText(info.szField[i], KRP_ORDER_FIELD_SIZE, fields[i]);
    return info;
}

// A new order of the securities account through the service's trading object: its result or null.
ITSResult* KRPagesPlaceOrder(ITSObject* pTS, const KRP_ORDER_INFO& info)
{
    ITSRequest* pRequest = NULL;
    if (!KRPRequest_Order(pTS, &pRequest, &info))
        return NULL;
    KRP_ACCOUNT_BLOCK block = {};
    // The block that the trading object itself holds for the account is preferred. When it has
    // none, the fixed block takes its place, so an order can be placed without a login.
    if (!pTS->GetAccountBlock("98010001234", &block))
        block = AccountBlock();
    // EXPECT is used and not ASSERT, since Google Test's fatal assertions only compile in
    // functions that return void.
    EXPECT_TRUE(pRequest->SetAccountInfo(&block));
    return RunRequest(pRequest);
}
} // namespace

// An accepted order and a refused one are sent through the same path, and the accepted one is
// looked up three ways: in the typed result, in the request the peer recorded and in the peer's
// order list.
TEST_F(KRTradePages, AnOrderGoesThroughThePluginToTheBrokersOrderPageAndBringsItsNumber)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ITSResult* pResult = KRPagesPlaceOrder(pTS, KRPagesOrder("2330", "1", "1000", "1080"));
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    KRP_ORDER_RESULT outcome = {};
    ASSERT_TRUE(KRPResult_Order(pResult, &outcome));
    EXPECT_EQ(1, outcome.nAccepted);
    EXPECT_STREQ("A0001", outcome.szOrderNo);
    EXPECT_EQ(14u, strlen(outcome.szOID));
    pResult->Release();

    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eOrder", record));
    EXPECT_TRUE(record.FormOk()) << record.Body();
    EXPECT_EQ("98010001234", record.Value("u0"));
    EXPECT_EQ("pw1", record.Value("u1"));
    EXPECT_EQ("2330", record.Value("p2"));
    // The record's side 1 is sent as B; the overseas test shows 2 sent as S.
    EXPECT_EQ("B", record.Value("p3"));
    EXPECT_EQ("1000", record.Value("p5"));
    // The price text 1080 is sent as a number with six decimals.
    EXPECT_EQ("1080.000000", record.Value("p7"));
    const std::vector<PeerRecord> orders = m_peer.AccountOrders();
    ASSERT_EQ(1u, orders.size());
    EXPECT_EQ("A0001", orders[0].Get("OrderNo"));

    // The broker refuses a quantity of 0: no order number, the page's message.
    pResult = KRPagesPlaceOrder(pTS, KRPagesOrder("2330", "2", "0", "1080"));
    ASSERT_TRUE(pResult != NULL);
    EXPECT_NE(0, pResult->GetResultCode());
    EXPECT_STREQ("O03", pResult->GetErrorCode());
    // A typed result can be taken from a refused order too. The record still holds the first
    // order's number until then, so the empty text below shows that it is overwritten.
    ASSERT_TRUE(KRPResult_Order(pResult, &outcome));
    EXPECT_EQ(0, outcome.nAccepted);
    EXPECT_STREQ("", outcome.szOrderNo);
    pResult->Release();
    pTS->Release();
}

TEST_F(KRTradePages, AnOverseasOrderGoesToTheHongKongOrderPageWithItsCurrencyAndBringsItsNumber)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    KRP_ORDER_INFO info = KRPagesOrder("00700", "2", "800", "320.4");
    // The same request function serves both markets; this kind sends the order to eHKOrder, and
    // the check further down confirms that eOrder was not asked.
    info.nDealKind = KRP_DEAL_OVERSEA;
    KRSetText(info.szCurrency, "HKD");
    // This replaces the 0 that KRPagesOrder put there and arrives on the page as p6.
    KRSetText(info.szField[KRP_ORDER_PT], "3");
    ITSResult* pResult = KRPagesPlaceOrder(pTS, info);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    KRP_ORDER_RESULT outcome = {};
    ASSERT_TRUE(KRPResult_Order(pResult, &outcome));
    EXPECT_EQ(1, outcome.nAccepted);
    EXPECT_STREQ("H0001", outcome.szOrderNo);
    // The trading date depends on the day of the run, so only its length is checked. The next line
    // uses it: the order id is that date followed by H00001, 8 + 6 = 14 characters.
    EXPECT_EQ(8u, strlen(outcome.szTDate));
    EXPECT_EQ(std::string(outcome.szTDate) + "H00001", outcome.szOID);
    pResult->Release();

    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eHKOrder", record));
    EXPECT_TRUE(record.FormOk()) << record.Get("form_error");
    EXPECT_TRUE(record.StampOk()) << record.Get("stamp");
    EXPECT_EQ("98010001234", record.Value("u0"));
    EXPECT_EQ("7", record.Value("p0"));
    EXPECT_EQ("00700", record.Value("p2"));
    EXPECT_EQ("S", record.Value("p3"));
    EXPECT_EQ("800", record.Value("p4"));
    EXPECT_EQ("HKD", record.Value("p5"));
    EXPECT_EQ("3", record.Value("p6"));
    EXPECT_EQ("320.400000", record.Value("p7"));
    EXPECT_FALSE(m_peer.FindRequest("eOrder", record));

    // Reserved while the session is closed; a quantity of 0 refused with the page's message.
    ASSERT_EQ("ok", m_peer.Control("session", "open=0"));
    // The order record is sent again unchanged. The outcome 2 stands for reserved, next to 1 for
    // accepted and 0 for refused, and the order still gets the next number.
    pResult = KRPagesPlaceOrder(pTS, info);
    ASSERT_TRUE(pResult != NULL);
    ASSERT_TRUE(KRPResult_Order(pResult, &outcome));
    EXPECT_EQ(2, outcome.nAccepted);
    EXPECT_STREQ("H0002", outcome.szOrderNo);
    pResult->Release();
    KRSetText(info.szField[KRP_ORDER_VOLUME], "0");
    pResult = KRPagesPlaceOrder(pTS, info);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_STREQ("H03", pResult->GetErrorCode());
    ASSERT_TRUE(KRPResult_Order(pResult, &outcome));
    EXPECT_EQ(0, outcome.nAccepted);
    EXPECT_STREQ("", outcome.szOrderNo);
    pResult->Release();
    pTS->Release();
}

// The conversion is tested directly, without peer or configuration, so no fixture is needed.
TEST(KRHKOrder, TheOverseasOrderRecordTakesTheRoutesFieldOrder)
{
    const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_ORDER_HK);
    // The route is asserted first because its members are read through the pointer right below.
    ASSERT_NE(nullptr, pRoute);
    EXPECT_EQ(5, pRoute->nMarket);
    EXPECT_EQ(1, pRoute->nFunction);
    KRP_ORDER_INFO info = KRPagesOrder("00700", "1", "400", "320");
    KRSetText(info.szField[KRP_ORDER_PT], "2");
    // A currency filling its field has no end inside it: the text stops at the field's end.
    memset(info.szCurrency, 'U', sizeof(info.szCurrency));
    std::vector<std::string> texts;
    KRPluginHKOrderTexts(info, texts);
    // The route wants volume, side, symbol, PT, price and currency after the first two fields,
    // unlike the record, where the symbol comes first. Side and price are still the raw texts 1
    // and 320 here; the letter and the six decimals seen on the page are applied later. The
    // currency gives exactly 12 characters.
    EXPECT_EQ((std::vector<std::string>{"7", "0", "400", "1", "00700", "2", "320", std::string(12, 'U')}), texts);
}

TEST_F(KRTradePages, AnOrderWithoutItsAccountIsNotSent)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ITSRequest* pRequest = NULL;
    const KRP_ORDER_INFO info = KRPagesOrder("2330", "1", "1000", "1080");
    ASSERT_TRUE(KRPRequest_Order(pTS, &pRequest, &info));
    // The expectation reads as zero being greater than the return value, so Call must return a
    // negative number. No notification is passed, as no answer is to be waited for.
    EXPECT_GT(0, pRequest->Call(0));
    // RunRequest is not used here, so the test has to release the request itself.
    pRequest->Release();
    // Without an order record no request is made, and there is nothing to release afterwards.
    EXPECT_FALSE(KRPRequest_Order(pTS, &pRequest, NULL));
    pTS->Release();
}

TEST_F(KRTradePages, TheOverseasHistoryAndTheRatesGoThroughTheHongKongPages)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    ASSERT_TRUE(m_peer.QueueBody(
        "eHKQueryHisOrder",
        "<?xml version='1.0' encoding='big5' ?><Result ServerTime='2024/03/12 14:05:09'><Data>"
        "<Row OID='O7' AID='9801' CID='C1' CreateTime='20240306 101530' Creator='W' SID='S' TDate='20240306' TT='7' "
        "OT='0' Session='1' BS='B' StockID='00700.HK' Qoriginal='800' Price='320.4' PriceType='0' OrderNo='H0007' "
        "Qcurrent='800' Qnext='800' Qmatched='300' DeliverTime='' HostSendTime='' ConfirmTime='' Code='' State='30' "
        "CodeMsg='' Source='WEB' Currency='HKD' StateMsg='OK'/></Data></Result>"));
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    ITSRequest* pRequest = NULL;
    // The first two members are the start and end of the range and are sent as p1 and p2.
    const KRP_QUERYHISORDER_INFO week = {20240305, 20240312, 99};
    ASSERT_TRUE(KRPRequest_HKQueryHisOrder(pTS, &pRequest, &week));
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    ITSResultHKHisOrder orders;
    ASSERT_TRUE(KRPResult_HKQueryHisOrder(pResult, &orders));
    pResult->Release();
    ASSERT_EQ(1, orders.GetCount());
    EXPECT_STREQ("H0007", orders.GetRecord(0)->szOrderNo);
    EXPECT_STREQ("00700.HK", orders.GetRecord(0)->szSymbol);
    EXPECT_EQ(800, orders.GetRecord(0)->nVolume);
    EXPECT_EQ(300, orders.GetRecord(0)->nFilledVolume);
    EXPECT_STREQ("20240306101530", orders.GetRecord(0)->szTime);
    // The result's time is the answer's ServerTime with its separators removed.
    EXPECT_STREQ("20240312140509", orders.GetTime());

    // The rates page answers with the peer's own rates.
    ASSERT_TRUE(KRPRequest_HKQueryCurrencyRate(pTS, &pRequest));
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    ITSResultHKQueryCurrencyRate rates;
    ASSERT_TRUE(KRPResult_HKQueryCurrencyRate(pResult, &rates));
    pResult->Release();
    pTS->Release();
    ASSERT_EQ(3, rates.GetCount());
    // Unlike the texts given as escaped bytes, this literal depends on the character set the
    // compiler uses for narrow strings, which must match the one szName is filled in.
    EXPECT_STREQ("美元", rates.GetRecord(0)->szName);
    EXPECT_DOUBLE_EQ(7.8, rates.GetRecord(0)->dRate);
    // The peer's date is not known to the test, so only its size is checked: eight digits in this
    // century.
    EXPECT_GT(rates.GetRecord(0)->nDate, 20000000);
    EXPECT_STREQ("日圓", rates.GetRecord(2)->szName);

    ASSERT_TRUE(m_peer.WaitForRequests(2, 10000, true));
    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eHKQueryHisOrder", record));
    EXPECT_TRUE(record.FormOk()) << record.Body();
    EXPECT_EQ("98010001234", record.Value("u0"));
    EXPECT_EQ("20240305", record.Value("p1"));
    EXPECT_EQ("20240312", record.Value("p2"));
    ASSERT_TRUE(m_peer.FindRequest("eHKCurrencyRate", record));
}

// One bank-balance request hides several page calls: it asks for the balance and keeps asking
// while the peer reports it as pending. The first half lets the balance complete, the second keeps
// it pending for too long.
TEST_F(KRTradePages, APendingBankBalanceIsPolledUntilItCompletes)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    // The balance is made to stay pending for two polls, which is the number of eHKBankBalance2
    // calls counted below.
    ASSERT_EQ("ok", m_peer.Control("hkbalance", "u0=98010001234&polls=2"));
    // A purchase filled today: its net in transit two trading days on.
    ASSERT_EQ("H0001", m_peer.Control("hkorder", "u0=98010001234&stock=00700&side=B&qty=100&price=320"));
    // Filling the whole order is what creates the amount in transit: 100 shares at 320 make 32000,
    // and the expected dT2 is -32062.27, so 62.27 comes on top. It is negative because the money
    // is still to be paid.
    ASSERT_EQ("ok", m_peer.Control("hkfill", "u0=98010001234&order=H0001&qty=100&price=320"));
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_HKQueryBankBalance(pTS, &pRequest));
    KRP_ACCOUNT_BLOCK block = AccountBlock();
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    ITSResultHKQueryBankBalance typed;
    ASSERT_TRUE(KRPResult_HKQueryBankBalance(pResult, &typed));
    pResult->Release();
    // The peer's one balance row as its kinds: for orders, at the bank, in transit on HK.
    ASSERT_EQ(3, typed.GetCount());
    const int kinds[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i)
    {
        // The trace adds the record's index to a failure message, which the loop would otherwise
        // not show.
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds[i], typed.GetRecord(i)->nKind);
        EXPECT_STREQ("98010001234", typed.GetRecord(i)->szText);
        EXPECT_STREQ("HKD", typed.GetRecord(i)->szCurrency);
        EXPECT_DOUBLE_EQ(100000.0, typed.GetRecord(i)->dBank);
        EXPECT_DOUBLE_EQ(100000.0, typed.GetRecord(i)->dForOrders);
        EXPECT_DOUBLE_EQ(-32062.27, typed.GetRecord(i)->dT2);
        EXPECT_DOUBLE_EQ(0.0, typed.GetRecord(i)->dT1);
    }
    EXPECT_STREQ("", typed.GetRecord(0)->szMarket);
    EXPECT_STREQ("HK", typed.GetRecord(2)->szMarket);
    ASSERT_NE(nullptr, typed.GetHeader());
    EXPECT_EQ("024-98010001234", std::string(typed.GetHeader()->szOwnAccount));
    // The address is the HKBankPage value of the services file, not something the peer sent.
    EXPECT_STREQ("https://bank.example/b", typed.GetHeader()->szPageUrl);
    // The first page, then two polls with the cookie of the answer before.
    const std::vector<BrokerPeerRecord> requests = m_peer.Requests();
    std::vector<std::string> pages;
    // Comparing the find position with 0 keeps only pages whose name begins with eHKBank, so the
    // fill set up above or other requests do not disturb the list.
    for (const BrokerPeerRecord& r : requests)
        if (r.Page().find("eHKBank") == 0)
            pages.push_back(r.Page());
    EXPECT_EQ((std::vector<std::string>{"eHKBankID", "eHKBankBalance", "eHKBankBalance2", "eHKBankBalance2"}), pages);

    // Pending beyond the polls: the last follow-up's time-out.
    ASSERT_EQ("ok", m_peer.Control("hkbalance", "u0=98010001234&polls=9"));
    // The request object has to be made anew, since the first one was released when it ran, but
    // the account block can be used again.
    ASSERT_TRUE(KRPRequest_HKQueryBankBalance(pTS, &pRequest));
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(8200, pResult->GetResultCode());
    EXPECT_STREQ("Time Out", pResult->GetDescription());
    // After a time-out no typed balance can be taken at all. This differs from the date and order
    // results, which can be read from a failed result, so callers must check the return value
    // here.
    EXPECT_FALSE(KRPResult_HKQueryBankBalance(pResult, &typed));
    pResult->Release();
    pTS->Release();
}

// The application made by the first request has to be found again by the second, so the two halves
// must stay in this order and on the same peer.
TEST_F(KRTradePages, AWithdrawalReachesThePeerAndTheNextQueryListsIt)
{
    ITSObject* pTS = NULL;
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pTS, 0));
    const KRP_ACCOUNT_BLOCK block = AccountBlock();
    ITSRequest* pRequest = NULL;
    KRP_HKWithdrawParam param = {};
    param.dAmount = 100;
    KRSetText(param.szCurrency, "HKD");
    param.nDate = 20240308;
    ASSERT_TRUE(KRPRequest_HKWithdraw(pTS, &pRequest, &param));
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    ITSResult* pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    EXPECT_EQ(0, pResult->GetResultCode()) << pResult->GetDescription();
    ITSResultHKWithdraw outcome;
    ASSERT_TRUE(KRPResult_HKWithdraw(pResult, &outcome));
    // The peer's first application gets the id 1, as text here and as the number nOrderNo in the
    // list read below.
    EXPECT_EQ("1", outcome.m_strOID);
    EXPECT_DOUBLE_EQ(100.0, outcome.m_dAmount);
    pResult->Release();
    BrokerPeerRecord record;
    ASSERT_TRUE(m_peer.FindRequest("eHKWithdraw", record));
    EXPECT_EQ("98010001234", record.Value("u0"));
    // The amount is sent with two decimals, whereas order prices are sent with six.
    EXPECT_EQ("100.00", record.Value("p0"));
    EXPECT_EQ("HKD", record.Value("p1"));
    EXPECT_EQ("20240308", record.Value("p2"));

    ASSERT_TRUE(KRPRequest_HKQueryWithdraw(pTS, &pRequest));
    ASSERT_TRUE(pRequest->SetAccountInfo(&block));
    pResult = RunRequest(pRequest);
    ASSERT_TRUE(pResult != NULL);
    ITSResultHKQueryWithdraw applications;
    ASSERT_TRUE(KRPResult_HKQueryWithdraw(pResult, &applications)) << pResult->GetDescription();
    pResult->Release();
    ASSERT_EQ(1, applications.GetCount());
    // The reference stays valid because applications lives to the end of the test, although the
    // result it was read from is already released.
    const KRP_HKQueryWithdrawInfo& a = *applications.GetRecord(0);
    EXPECT_STREQ("98010001234", a.szAccount);
    EXPECT_EQ(1, a.nOrderNo);
    EXPECT_STREQ("HKD", a.szCurrency);
    EXPECT_DOUBLE_EQ(100.0, a.dAmount);
    EXPECT_EQ(1, a.nActions);
    EXPECT_STREQ("W1", a.szWebID);
    pTS->Release();
}
