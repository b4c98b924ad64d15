// Login, logout, trading-date and holding requests on a trading object, their typed results, and
// the proxy's services.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A request and its result let go at the end of the test.
struct CHeld
{
    ITSRequest* pRequest = NULL;
    ITSResult* pResult = NULL;
    // Either pointer may still be NULL when an ASSERT ends a test early, or when the test released
    // the request itself and cleared the pointer.
    ~CHeld()
    {
        if (pResult != NULL)
            pResult->Release();
        if (pRequest != NULL)
            pRequest->Release();
    }
};

// Builds one login answer with something in each part the typed result can read: two accounts, a
// certificate record, a quote account, a permission block and the XML. Two tests share it, and one
// of them damages its own copy.
KRLoginAnswer SampleLogin()
{
    KRLoginAnswer answer;
    answer.strTradeID = "A123456789";
    KRP_ACCOUNT account = {};
    account.nKind = 1;
    KRSetText(account.szAccountID, "98001234567");
    account.nNeedNewPWD = 1;
    answer.accounts.push_back(account);
    // The same local is used again, since push_back took a copy. What the first account set and
    // the second must not have, such as nNeedNewPWD, has to be put back by hand.
    account.nKind = 2;
    KRSetText(account.szAccountID, "F000123");
    account.nNeedNewPWD = 0;
    answer.accounts.push_back(account);
    KRP_CAINFO ca = {};
    ca.nInUse = 1;
    KRSetText(ca.szPlugin, "TestCA");
    // Index 1 belongs to kind 2, because GetCAInfo counts kinds from 1. The permission blocks
    // below are counted from 0 on both sides.
    answer.caInfo[1].push_back(ca);
    answer.quoteAcc.resize(1);
    memset(&answer.quoteAcc[0], 0, sizeof(KRP_QUOTEACC_INFO));
    KRSetText(answer.quoteAcc[0].szSessionKey, "S3SS10N");
    answer.quoteAcc[0].nRTPort = 7001;
    KRP_AUTH auth = {};
    KRSetText(auth.szID, "TSE");
    auth.nValid = 1;
    answer.auth[0].push_back(auth);
    answer.strLoginXML = "<Login><Notice>n1</Notice></Login>";
    return answer;
}
} // namespace

TEST(KRRequests, ALoginIsAnsweredWithItsTypedResult)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    const KRLoginAnswer given = SampleLogin();
    pTS->SetLoginAnswer(&given);
    KRP_LOGIN_INFO info = {};
    info.nFlag = 1;
    info.nIDKind = KRP_IDKIND_GENID;
    KRSetText(info.szID, "G77");
    KRSetText(info.szPassword, "pw1");
    CHeld held;
    ASSERT_TRUE(KRPRequest_Login(pTS, &held.pRequest, &info));
    // The test lets go of the object before the request is sent. The call below works only because
    // the request holds its own reference.
    pTS->Release();
    // A manual-reset event that starts unset, so it is set below only if the request signalled it.
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    RequestNotify notify;
    notify.hEvent = hEvent;
    ASSERT_EQ(0, held.pRequest->Call((LPARAM)&notify));
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hEvent, 0));
    ::CloseHandle(hEvent);
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    EXPECT_EQ(0, held.pResult->GetResultCode());

    ITSResultLogin* pLogin = NULL;
    ASSERT_TRUE(KRPResult_Login(held.pResult, &pLogin));
    EXPECT_STREQ("A123456789", pLogin->GetTradeID());
    ASSERT_EQ(2, pLogin->GetAccCount());
    KRP_ACCOUNT account;
    ASSERT_TRUE(pLogin->GetAccount(0, &account));
    EXPECT_EQ(1, account.nKind);
    EXPECT_EQ(1, account.nNeedNewPWD);
    EXPECT_EQ("98001234567", KRGetText(account.szAccountID));
    EXPECT_FALSE(pLogin->GetAccount(2, &account));
    EXPECT_FALSE(pLogin->GetAccount(-1, &account));
    KRP_CAINFO ca;
    // Kind 1 is a valid kind but has no record in this answer, and kind 4 below is out of range.
    // Both give FALSE.
    EXPECT_FALSE(pLogin->GetCAInfo(1, &ca));
    ASSERT_TRUE(pLogin->GetCAInfo(2, &ca));
    EXPECT_EQ("TestCA", KRGetText(ca.szPlugin));
    EXPECT_FALSE(pLogin->GetCAInfo(4, &ca));
    // Kept on the heap because the record is large: its nRTPort alone sits more than 4 KB from the
    // start.
    KRP_QUOTEACC_INFO* pQuote = new KRP_QUOTEACC_INFO;
    ASSERT_TRUE(pLogin->GetQuoteAccInfo(pQuote));
    EXPECT_EQ("S3SS10N", KRGetText(pQuote->szSessionKey));
    EXPECT_EQ(7001, pQuote->nRTPort);
    delete pQuote;
    const KRP_AUTH* pBlock = NULL;
    // Starts at -1 so that a count the call does not write cannot pass for an empty block.
    int nCount = -1;
    ASSERT_TRUE(pLogin->GetAuth(0, &pBlock, &nCount));
    ASSERT_EQ(1, nCount);
    EXPECT_STREQ("TSE", pBlock->szID);
    // An empty block is a success with count 0, while a block number out of range fails. Callers
    // must look at both the return value and the count.
    ASSERT_TRUE(pLogin->GetAuth(2, &pBlock, &nCount));
    EXPECT_EQ(0, nCount);
    EXPECT_FALSE(pLogin->GetAuth(3, &pBlock, &nCount));
    EXPECT_STREQ("<Login><Notice>n1</Notice></Login>", pLogin->GetLoginXML());
    // The typed result is a reference of its own. It is released here, after the last use of the
    // permission block it handed out, and held.pResult stays usable.
    pLogin->Release();

    // A login result is no trading-date or holding result.
    ITSResultTDate* pTDate = NULL;
    EXPECT_FALSE(KRPResult_TDate(held.pResult, &pTDate));
    ITSResultHolding* pHolding = NULL;
    EXPECT_FALSE(KRPResult_QueryHolding(held.pResult, &pHolding));
}

TEST(KRRequests, RecordsReachTheObjectAndRequestsWithoutObjectOrRecordAreNotMade)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    KRAnswer logout;
    pTS->SetLogoutAnswer(&logout);
    KRP_LOGOUT_INFO info = {};
    info.nIDKind = 1;
    KRSetText(info.szTradeID, "A123456789");
    CHeld held;
    // Starts as a pointer that is neither NULL nor valid, to prove that a refused call clears it.
    // It must never be used or released.
    ITSRequest* pNone = (ITSRequest*)1;
    EXPECT_FALSE(KRPRequest_Logout(NULL, &pNone, &info));
    EXPECT_TRUE(pNone == NULL);
    EXPECT_FALSE(KRPRequest_Logout(pTS, &pNone, NULL));
    EXPECT_FALSE(KRPRequest_Login(pTS, &pNone, NULL));
    ASSERT_TRUE(KRPRequest_Logout(pTS, &held.pRequest, &info));
    ASSERT_EQ(0, held.pRequest->Call(0));
    EXPECT_EQ("A123456789", KRGetText(pTS->GetLastLogout().szTradeID));
    EXPECT_EQ(1, pTS->GetLastLogout().nIDKind);
    // A logout has no typed reader in this test: it is enough that a result exists.
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    pTS->Release();
}

TEST(KRRequests, APendingRequestThatIsCancelledHasNoResult)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    // TRUE makes the object accept the request and leave it without an answer. Call then returns 0
    // while GetResult keeps failing.
    pTS->SetTDateAnswer(NULL, TRUE);
    CHeld held;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &held.pRequest, 2));
    ASSERT_EQ(0, held.pRequest->Call(0));
    EXPECT_FALSE(held.pRequest->GetResult(&held.pResult));
    held.pRequest->Cancel();
    EXPECT_FALSE(held.pRequest->GetResult(&held.pResult));
    // A cancelled request is not sent again.
    EXPECT_GT(0, held.pRequest->Call(0));
    // Still one call: the attempt after Cancel was refused by the request and did not reach the
    // object.
    ASSERT_EQ(1u, pTS->GetTDateCalls().size());
    EXPECT_EQ(2, pTS->GetTDateCalls()[0]);
    // Without an answer a request cannot be sent.
    pTS->SetTDateAnswer(NULL);
    // Needs a fresh request, since the cancelled one would fail for its own reason. Without the
    // pending flag, a missing answer makes Call fail at once.
    CHeld unanswered;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &unanswered.pRequest, 1));
    EXPECT_GT(0, unanswered.pRequest->Call(0));
    pTS->Release();
}

TEST(KRRequests, TradingDatesComeByMarketKey)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    KRTDateAnswer answer;
    answer.nServerTime = 1700000000;
    // The first number is the market key and the inner braces are its dates, beginning with the
    // day itself and ending with the last trading date.
    answer.dates.push_back({0, {20240230, 1, 1700003600, 20240301, 2, 20240229}});
    answer.dates.push_back({100, {20240102, 0, 0, 20240103, 0, 20240101}});
    pTS->SetTDateAnswer(&answer);
    CHeld held;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &held.pRequest, 1));
    ASSERT_EQ(0, held.pRequest->Call(0));
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    ITSResultTDate* pTDate = NULL;
    ASSERT_TRUE(KRPResult_TDate(held.pResult, &pTDate));
    EXPECT_EQ(1700000000, pTDate->GetServerTime());
    ASSERT_EQ(2, pTDate->GetCount());
    int nKey = -1;
    KRP_TDATE date;
    ASSERT_TRUE(pTDate->GetItem(1, &nKey, &date));
    // The key is not the index: item 1 has key 100. Code that looks for a market must go through
    // the items and compare keys.
    EXPECT_EQ(100, nKey);
    EXPECT_EQ(20240102, date.nDate);
    EXPECT_EQ(20240101, date.nDateLast);
    EXPECT_FALSE(pTDate->GetItem(2, &nKey, &date));
    pTDate->Release();
    pTS->Release();
}

TEST(KRRequests, AHoldingQueryNeedsItsAccountBlockAndGivesItsOwnResult)
{
    // Pairs each query with its own request and result functions, so one loop can run every query
    // and then try its result on the other readers.
    struct Case
    {
        int nQuery;
        BOOL (*pfnRequest)(ITSObject*, ITSRequest**, int);
        BOOL (*pfnResult)(ITSResult*, ITSResultHolding**);
        int nExtra;
    };
    // This request takes one argument more than the others. A lambda without captures converts to
    // a plain function pointer, so it can fix that argument at 8 and fit the table.
    static BOOL (*const pfnTFX)(ITSObject*, ITSRequest**, int) = [](ITSObject* p, ITSRequest** pp, int n) {
        return KRPRequest_TFXQueryOI(p, pp, n, 8);
    };
    const Case cases[] = {{KRP_HOLDING_TW, &KRPRequest_QueryHolding, &KRPResult_QueryHolding, 0},
                          {KRP_HOLDING_TFX, pfnTFX, &KRPResult_TFXQueryOI, 8},
                          {KRP_HOLDING_HK, &KRPRequest_HKQueryHolding, &KRPResult_HKQueryHolding, 0}};
    for (const Case& c : cases)
    {
        CKRTradeStandIn* pTS = new CKRTradeStandIn();
        KRHoldingAnswer answer;
        // Trailing blanks and an empty item are given on purpose: items come back exactly as they
        // were, and an empty one still counts.
        answer.items = {"2330  ", "", "0050"};
        pTS->SetHoldingAnswer(c.nQuery, &answer);
        CHeld held;
        ASSERT_TRUE(c.pfnRequest(pTS, &held.pRequest, 20240229));
        // Without the account block the call fails and is not recorded, which is why one call is
        // expected after the second try.
        EXPECT_GT(0, held.pRequest->Call(0)) << c.nQuery;
        KRP_ACCOUNT_BLOCK block = {};
        KRSetText(block.szAccountID, "98001234567");
        KRSetText(block.szPassword, "pw1");
        ASSERT_TRUE(held.pRequest->SetAccountInfo(&block));
        ASSERT_EQ(0, held.pRequest->Call(0));
        ASSERT_EQ(1u, pTS->GetHoldingCalls().size());
        const CKRTradeStandIn::HoldingCall call = pTS->GetHoldingCalls()[0];
        EXPECT_EQ(c.nQuery, call.nQuery);
        EXPECT_EQ(20240229, call.nLastDate);
        EXPECT_EQ(c.nExtra, call.nExtra);
        EXPECT_EQ("98001234567", KRGetText(call.block.szAccountID));
        ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
        ITSResultHolding* pHolding = NULL;
        ASSERT_TRUE(c.pfnResult(held.pResult, &pHolding)) << c.nQuery;
        ASSERT_EQ(3, pHolding->GetCount());
        EXPECT_STREQ("2330  ", pHolding->GetItem(0));
        EXPECT_STREQ("", pHolding->GetItem(1));
        EXPECT_TRUE(pHolding->GetItem(3) == NULL);
        pHolding->Release();
        // Another query's typed result is refused.
        for (const Case& other : cases)
        {
            if (other.nQuery == c.nQuery)
                continue;
            EXPECT_FALSE(other.pfnResult(held.pResult, &pHolding));
            // The pointer still held the address of the result released above, so the refused call
            // must clear it or a caller could use a dead object.
            EXPECT_TRUE(pHolding == NULL);
        }
        pTS->Release();
    }
}

namespace
{
// Answers on the request's own thread once the test lets it.
class CThreadedTrade : public CKRTradeStandIn
{
public:
    // Manual reset: once set, it lets every wait through until the test resets it, which the test
    // does before its second request.
    CThreadedTrade() { m_hGo = ::CreateEventA(NULL, TRUE, FALSE, NULL); }
    // Closed only with the object itself. The waiting thread's request holds the object, so the
    // handle outlives the wait.
    ~CThreadedTrade() override { ::CloseHandle(m_hGo); }
    // TRUE moves the answer from inside Call to a thread of the request.
    BOOL AnswersOnThread() override { return TRUE; }
    // Blocks until the test sets m_hGo, then gives the kind back as the server time, so the test
    // can tell that the answer belongs to its own request.
    int OnTDate(int nKind, KRTDateAnswer& answer) override
    {
        ::WaitForSingleObject(m_hGo, INFINITE);
        answer.nServerTime = nKind;
        return 0;
    }
    HANDLE m_hGo;
};
} // namespace

TEST(KRRequests, AServerObjectAnswersOnTheRequestsThreadThroughACopyOfTheNotifyRecord)
{
    CThreadedTrade* pTS = new CThreadedTrade();
    CHeld held;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &held.pRequest, 3));
    HANDLE hEvent = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    {
        // The record lives only in this block and is wiped before the thread may answer. The event
        // can be signalled later only from a copy that Call took.
        RequestNotify notify;
        notify.hEvent = hEvent;
        ASSERT_EQ(0, held.pRequest->Call((LPARAM)&notify));
        // The caller's record goes away before the answer.
        memset(&notify, 0, sizeof(notify));
    }
    // The thread is still blocked on m_hGo, so there can be no result yet.
    EXPECT_FALSE(held.pRequest->GetResult(&held.pResult));
    ::SetEvent(pTS->m_hGo);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hEvent, 10000));
    // The event means the result is ready: it can be fetched as soon as the wait ends.
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    ITSResultTDate* pTDate = NULL;
    ASSERT_TRUE(KRPResult_TDate(held.pResult, &pTDate));
    EXPECT_EQ(3, pTDate->GetServerTime());
    pTDate->Release();

    // A request cancelled while it waits notifies nobody.
    ::ResetEvent(pTS->m_hGo);
    ::ResetEvent(hEvent);
    CHeld cancelled;
    ASSERT_TRUE(KRPRequest_TDate(pTS, &cancelled.pRequest, 1));
    RequestNotify notify;
    notify.hEvent = hEvent;
    ASSERT_EQ(0, cancelled.pRequest->Call((LPARAM)&notify));
    // Cancel comes before the event is set, so the thread finds the request cancelled when it
    // wakes.
    cancelled.pRequest->Cancel();
    cancelled.pRequest->Release();
    // Cleared because the reference is already gone, and the holder's destructor would release it
    // a second time.
    cancelled.pRequest = NULL;
    ::SetEvent(pTS->m_hGo);
    // The thread holds the request until it is done, and the request holds the object: the
    // object's count falls to the test's and the first request's when the thread has ended.
    for (;;)
    {
        // AddRef followed by Release leaves the count as it was and returns it. It passes through
        // 3 or more while the thread's request is alive and settles at 2.
        pTS->AddRef();
        if (pTS->Release() == 2)
            break;
        ::Sleep(10);
    }
    // Checked only after the thread has ended, so a wait of 0 cannot miss a late signal.
    EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(hEvent, 0));
    ::CloseHandle(hEvent);
    pTS->Release();
}

TEST(KRRequests, TheProxyListsItsServicesAndHandsOutTheirObjects)
{
    // The list of services is shared by the whole process, so a test that registers one must
    // remove it again or this check fails.
    ASSERT_EQ(0, KRPGetTSCount());
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    KRP_TSINFO info = {};
    KRSetText(info.szID, "TS01");
    KRSetText(info.szName, "Broker One");
    KRPSetTSObject(&info, pTS);
    ASSERT_EQ(1, KRPGetTSCount());
    KRP_TSINFO out;
    ASSERT_EQ(1, KRPGetTSInfo(0, &out));
    EXPECT_STREQ("TS01", out.szID);
    EXPECT_STREQ("Broker One", out.szName);
    // Unlike the functions that return negative codes, this one returns 1 for a service and 0 for
    // an index out of range.
    EXPECT_EQ(0, KRPGetTSInfo(1, &out));
    EXPECT_EQ(0, KRPGetTSInfo(-1, &out));

    // The object comes at once and reaches the tracker waiting on the notify parameter.
    CRequestTracker tracker;
    ITSObject* pGot = NULL;
    // An unknown ID gives 0, a NULL object and nothing for the tracker.
    EXPECT_EQ(0, KRPGetTSObject("TS02", &pGot, tracker.GetNotifyParam()));
    EXPECT_TRUE(pGot == NULL);
    EXPECT_FALSE(tracker.HasObject());
    // One success hands out two references: one in pGot and one delivered to the tracker.
    // TakeObject passes the second to the caller, so both are released below.
    ASSERT_EQ(1, KRPGetTSObject("TS01", &pGot, tracker.GetNotifyParam()));
    EXPECT_EQ(pTS, pGot);
    ITSObject* pDelivered = (ITSObject*)tracker.TakeObject();
    EXPECT_EQ(pTS, pDelivered);
    pDelivered->Release();
    pGot->Release();

    // Removed, and the proxy let go of it.
    KRPSetTSObject(&info, NULL);
    EXPECT_EQ(0, KRPGetTSCount());
    // The count reaches 0 only if the proxy, the tracker and pGot have all let go, so this line
    // finds any leaked reference.
    EXPECT_EQ(0u, pTS->Release());
    // Without the trading object started, the proxy does not start.
    EXPECT_EQ(0, KRPInit(NULL, "KRObj.KRAppTLR", 1));
    KRPFini();
}

TEST(KRRequests, ALoginResultsRecordsEndInsideTheirFieldsAndItsCountsStayInBounds)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    KRLoginAnswer given = SampleLogin();
    // Each text is filled over its whole size with no end, as a faulty answer might send it. The
    // typed result must cut it to the size less one: 255 characters for the account, 511 for the
    // notice.
    memset(given.accounts[0].szAccountID, '7', sizeof(given.accounts[0].szAccountID));
    memset(given.caInfo[1][0].szNotice, 'n', sizeof(given.caInfo[1][0].szNotice));
    memset(given.quoteAcc[0].szRTServer, 'r', sizeof(given.quoteAcc[0].szRTServer));
    // Far more than the array holds. The result lowers it to KRP_MAX_HELPPATHS, so a loop over the
    // count stays inside the array.
    given.quoteAcc[0].helpPaths.nCount = 1000;
    memset(given.auth[0][0].szID, 'i', sizeof(given.auth[0][0].szID));
    pTS->SetLoginAnswer(&given);
    KRP_LOGIN_INFO info = {};
    CHeld held;
    ASSERT_TRUE(KRPRequest_Login(pTS, &held.pRequest, &info));
    pTS->Release();
    ASSERT_EQ(0, held.pRequest->Call(0));
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    ITSResultLogin* pLogin = NULL;
    ASSERT_TRUE(KRPResult_Login(held.pResult, &pLogin));
    KRP_ACCOUNT account;
    ASSERT_TRUE(pLogin->GetAccount(0, &account));
    EXPECT_EQ(std::string(255, '7'), account.szAccountID);
    KRP_CAINFO ca;
    ASSERT_TRUE(pLogin->GetCAInfo(2, &ca));
    EXPECT_EQ(std::string(511, 'n'), ca.szNotice);
    KRP_QUOTEACC_INFO* pQuote = new KRP_QUOTEACC_INFO;
    ASSERT_TRUE(pLogin->GetQuoteAccInfo(pQuote));
    EXPECT_EQ(std::string(511, 'r'), pQuote->szRTServer);
    EXPECT_EQ(KRP_MAX_HELPPATHS, pQuote->helpPaths.nCount);
    delete pQuote;
    const KRP_AUTH* pAuth = NULL;
    int nCount = 0;
    ASSERT_TRUE(pLogin->GetAuth(0, &pAuth, &nCount));
    EXPECT_EQ(std::string(64, 'i'), pAuth[0].szID);
    pLogin->Release();
}

TEST(KRRequests, AnOrderQueryNeedsItsAccountAndPostsItsWindowWithItsRequestNumber)
{
    // What a reader gives of the first order of an answer.
    struct Read
    {
        int nCount;
        std::string strNo, strSymbol;
        // Holds nQty or nVolume, whichever the query's own record calls it, so that all queries
        // compare alike.
        int nQty;
    };
    struct Case
    {
        int nQuery;
        // The queries take different info records. Each lambda packs the two numbers into the
        // right one.
        BOOL (*pfnRequest)(ITSObject*, ITSRequest**, int, int);
        // Returns FALSE when the result belongs to another query and leaves the Read untouched.
        BOOL (*pfnRead)(ITSResult*, Read*);
        int nValue1;
        int nValue2;
        std::vector<std::string> fields;   // symbol without its end: 40 'X'
    };
    // Longer than the symbol field of every query, so each of the four conversions has to cut it.
    const std::string strLong(40, 'X');
    const Case cases[] = {
        {KRP_QUERY_ORDER,
         [](ITSObject* p, ITSRequest** pp, int a, int b) {
             // This record is gone when the lambda returns, long before Call, so the request must
             // keep the values itself. The same holds for the other three lambdas.
             const KRP_QUERY_INFO info = {a, b};
             return KRPRequest_QueryOrder(p, pp, &info);
         },
         [](ITSResult* p, Read* r) {
             KRPQueryOrderResult q;
             // Record 0 is read without a check, which holds because every case gives exactly one
             // record.
             if (!KRPResult_QueryOrder(p, &q))
                 return FALSE;
             *r = {q.GetCount(), q.GetRecord(0)->szOrderNo, q.GetRecord(0)->szSymbol, q.GetRecord(0)->nQty};
             return TRUE;
         },
         20261215, 4, {"20261215", "0", strLong, "1", "0", "0", "61.5", "5000", "A0001"}},
        {KRP_QUERY_PREORDER,
         [](ITSObject* p, ITSRequest** pp, int a, int b) {
             const KRP_QUERY_INFO info = {a, b};
             return KRPRequest_QueryPreOrder(p, pp, &info);
         },
         [](ITSResult* p, Read* r) {
             KRPQueryOrderResult q;
             if (!KRPResult_QueryPreOrder(p, &q))
                 return FALSE;
             *r = {q.GetCount(), q.GetRecord(0)->szOrderNo, q.GetRecord(0)->szSymbol, q.GetRecord(0)->nQty};
             return TRUE;
         },
         20261215, 4, {"20261215", "0", strLong, "1", "0", "0", "61.5", "5000", "A0001"}},
        {KRP_QUERY_TFXORDER,
         [](ITSObject* p, ITSRequest** pp, int a, int b) {
             // The TFX layout differs: order number at 2, symbol at 4 and quantity at 5, against
             // 8, 2 and 7 for the two queries above.
             const KRP_TFX_QUERY_INFO info = {a, b};
             return KRPRequest_TFXQueryOrder(p, pp, &info);
         },
         [](ITSResult* p, Read* r) {
             KRPTFXQueryOrderResult q;
             if (!KRPResult_TFXQueryOrder(p, &q))
                 return FALSE;
             *r = {q.GetCount(), q.GetRecord(0)->szOrderNo, q.GetRecord(0)->szSymbol, q.GetRecord(0)->nQty};
             return TRUE;
         },
         1, 8, {"20261215", "090000", "A0001", "1", strLong, "5000", "61.5"}},
        {KRP_QUERY_HKORDER,
         [](ITSObject* p, ITSRequest** pp, int a, int b) {
             const KRP_QUERY_INFO info = {a, b};
             return KRPRequest_HKQueryMergeOrder(p, pp, &info);
         },
         [](ITSResult* p, Read* r) {
             // Here the order number comes first, the symbol second, and the volume is field 11.
             KRPHKQueryOrderResult q;
             if (!KRPResult_HKQueryMergeOrder(p, &q))
                 return FALSE;
             *r = {q.GetCount(), q.GetRecord(0)->szOrderNo, q.GetRecord(0)->szSymbol, q.GetRecord(0)->nVolume};
             return TRUE;
         },
         20261215, 99, {"A0001", strLong, "", "", "", "USD", "B", "0", "0", "0", "0", "5000"}},
    };
    // A window that is never shown, only a target for posted messages. It must be made on this
    // thread, because PeekMessage reads only the calling thread's queue. STATIC is a system class,
    // so nothing has to be registered.
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hWnd != NULL);
    for (const Case& c : cases)
    {
        CKRTradeStandIn* pTS = new CKRTradeStandIn();
        KRQueryAnswer answer;
        answer.records.push_back(c.fields);
        pTS->SetQueryAnswer(c.nQuery, &answer);
        CHeld held;
        ASSERT_TRUE(c.pfnRequest(pTS, &held.pRequest, c.nValue1, c.nValue2));
        RequestNotify notify;
        notify.hWnd = hWnd;
        // The number only has to match the filter given to PeekMessage below. lParam is the
        // request number that must come back with the message.
        notify.nMsg = 1337;
        notify.lParam = 1;
        EXPECT_GT(0, held.pRequest->Call((LPARAM)&notify)) << "no account: not sent";
        KRP_ACCOUNT_BLOCK block = {};
        KRSetText(block.szAccountID, "9801-1");
        ASSERT_TRUE(held.pRequest->SetAccountInfo(&block));
        ASSERT_EQ(0, held.pRequest->Call((LPARAM)&notify));
        MSG msg = {};
        ASSERT_TRUE(::PeekMessageA(&msg, hWnd, 1337, 1337, PM_REMOVE)) << c.nQuery;
        EXPECT_EQ(1, (int)msg.lParam);
        // Also proves that the refused call posted nothing, since its message would be found here.
        EXPECT_FALSE(::PeekMessageA(&msg, hWnd, 1337, 1337, PM_REMOVE)) << "posted once";
        ASSERT_EQ(1u, pTS->GetQueryCalls().size());
        EXPECT_EQ(c.nQuery, pTS->GetQueryCalls()[0].nQuery);
        EXPECT_EQ(c.nValue1, pTS->GetQueryCalls()[0].nValue1);
        EXPECT_EQ(c.nValue2, pTS->GetQueryCalls()[0].nValue2);
        EXPECT_EQ("9801-1", pTS->GetQueryCalls()[0].strAccountID);
        ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
        Read read = {};
        ASSERT_TRUE(c.pfnRead(held.pResult, &read)) << c.nQuery;
        ASSERT_EQ(1, read.nCount);
        EXPECT_EQ("A0001", read.strNo);
        // 40 characters are cut to 31, leaving the last byte of the field for the end.
        EXPECT_EQ(31u, read.strSymbol.size()) << "cut inside its field";
        EXPECT_EQ(5000, read.nQty);
        // Tries every other reader on this result. The order and reserved-order cases matter most:
        // their fields and result type are the same, so only the query number can tell them apart.
        for (const Case& other : cases)
            if (other.nQuery != c.nQuery)
                EXPECT_FALSE(other.pfnRead(held.pResult, &read)) << c.nQuery << " read as " << other.nQuery;
        pTS->Release();
    }
    ::DestroyWindow(hWnd);
}
