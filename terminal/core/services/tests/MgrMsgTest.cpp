// The message-service manager: listener windows, reference-counted subscriptions, the client's
// notices passed on, and a trade service's message servers and account streams (against the
// broker peer's report-stream server).
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRProxy2.h>
#include <NotiObjApi.h>
#include <NotiProxyApi.h>
#include <OVLog.h>

#include <string.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "MgrKR.h"
#include "MgrMsg.h"
#include "MsgSymbol.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "KRConfigScope.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestServiceHost.h"
#include "UserProfile.h"

namespace {

// What a listener saw of one notice.
struct Seen
{
    // The 1164 records keep only this and wParam; the symbol fields below are filled for 1144
    // alone.
    UINT nMessage;
    WPARAM wParam;
    // Kept for comparing addresses. What a test needs from the symbol is copied into the fields
    // below while the notice runs, because the symbol's records change with later notices.
    const CMsgSymbol* pSymbol;
    int nLines;
    // Zero-based line positions, whereas the client numbers records from 1: record 2 is listed
    // here as 1.
    std::vector<int> updated;
    CString strLastLine;
};

// A window that records the notices 1144 and 1164 it is sent.
class CListenerWnd
{
public:
    // lr1164 is the window's answer to 1164, so a test can tell from the returned number which
    // window handled the message.
    explicit CListenerWnd(LRESULT lr1164 = 0) : m_lr1164(lr1164)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "MgrMsgTestListener";
        // The result is ignored on purpose: from the second listener on, the class name already
        // exists and registration fails, but CreateWindowA finds the class registered earlier.
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA("MgrMsgTestListener", "", WS_POPUP, 0, 0, 1, 1, NULL, NULL, wc.hInstance, NULL);
        // Set only after creation, so the messages sent during CreateWindowA find no object and
        // fall through to DefWindowProcA.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~CListenerWnd() { Destroy(); }
    // May be called early to leave a dead handle with the manager. Clearing m_hWnd makes a second
    // call, such as the destructor's, do nothing.
    void Destroy()
    {
        if (m_hWnd != NULL)
            DestroyWindow(m_hWnd);
        m_hWnd = NULL;
    }
    HWND Handle() const { return m_hWnd; }
    std::vector<Seen> seen;

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        CListenerWnd* self = (CListenerWnd*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
        if (self != NULL && (msg == 1144 || msg == 1164))
        {
            Seen s = {msg, wParam, NULL, 0, {}, ""};
            if (msg == 1144)
            {
                // For 1144, lParam has to point to a live CMsgSymbol, since it is read at once.
                s.pSymbol = (const CMsgSymbol*)lParam;
                s.nLines = s.pSymbol->GetLineCount();
                for (int i = 0; i < s.pSymbol->GetUpdatedCount(); ++i)
                    s.updated.push_back(s.pSymbol->GetUpdatedIndex(i));
                s.strLastLine = s.pSymbol->GetLine(s.nLines - 1);
            }
            self->seen.push_back(s);
            return msg == 1164 ? self->m_lr1164 : 0;
        }
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }
    HWND m_hWnd;
    LRESULT m_lr1164;
};

// Gives each test its own manager under a plain popup parent. The client is reached through free
// functions rather than through the manager, so it is shut down separately after each test to keep
// streams from carrying over.
class MgrMsgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_mgr.InitPos(&m_parent));
    }
    void TearDown() override
    {
        // The manager is ended first and its window destroyed next, while the parent window still
        // exists; the client goes last, when no manager uses it any more.
        m_mgr.Term();
        m_mgr.DestroyWindow();
        m_parent.DestroyWindow();
        KNMsgFini();
    }
    // Stores a record in a stream of server R1, as if it had arrived there. nIndex counts from 1.
    // A failed assertion here leaves only this helper; the calling test runs on.
    static void Store(const char* pszKey2, int nIndex, const char* pszRecord)
    {
        ASSERT_EQ(1, KNMsgStoreRecord("R1", pszKey2, nIndex, pszRecord, (int)strlen(pszRecord)));
    }

    CWnd m_parent;
    // Declared after m_parent, so it is destroyed before it.
    CMgrMsg m_mgr;
};

TEST_F(MgrMsgTest, EachListedWindowHearsANoticeOnceAndADestroyedOneIsSkipped)
{
    CListenerWnd first, second, gone;
    m_mgr.AddListener(1144, first.Handle());
    // Adding the same window again for the same message must not make a second entry, or it would
    // hear each notice twice.
    m_mgr.AddListener(1144, first.Handle());
    m_mgr.AddListener(1144, second.Handle());
    m_mgr.AddListener(1144, gone.Handle());
    m_mgr.AddListener(1144, NULL);
    // Five adds leave three entries: the repeated handle and the NULL one are dropped.
    EXPECT_EQ(3, m_mgr.GetListenerCount());
    // Destroyed without RemoveListener, so the manager still holds the handle when it notifies.
    gone.Destroy();
    CMsgSymbol msg("R1", "A");
    EXPECT_EQ(0, m_mgr.Notify(1144, 2, (LPARAM)&msg));
    // Checked without pumping messages: Notify reaches the listeners before it returns, which also
    // makes it fine to pass a symbol that lives on the stack.
    ASSERT_EQ(1u, first.seen.size());
    EXPECT_EQ((WPARAM)2, first.seen[0].wParam);
    EXPECT_EQ(&msg, first.seen[0].pSymbol);
    EXPECT_EQ(1u, second.seen.size());

    // One removal is enough although the window was added twice, as the repeat was never counted.
    m_mgr.RemoveListener(1144, first.Handle());
    m_mgr.Notify(1144, 3, (LPARAM)&msg);
    EXPECT_EQ(1u, first.seen.size());
    EXPECT_EQ(2u, second.seen.size());
    // Another message is no listener's.
    m_mgr.AddListener(1150, first.Handle());
    EXPECT_EQ(0, m_mgr.Notify(1150, 1, 0));
    EXPECT_EQ(1u, first.seen.size());
}

TEST_F(MgrMsgTest, Message1164GoesToItsWindowElseToTheParent)
{
    // Answers 7, which cannot be confused with the parent's answers of 100 and above.
    CListenerWnd target(7);
    struct CParentProbe
    {
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
        {
            // Adds wParam to 100, so the result shows both that the parent answered and that
            // wParam arrived: a wParam of 5 gives 105.
            return m == 1164 ? (LRESULT)(100 + w) : DefWindowProcA(h, m, w, l);
        }
    };
    // Replaces the parent's window procedure for this test. The old one has to be back before
    // TearDown, because MFC's own procedure must see the window's destruction to detach the CWnd.
    WNDPROC old = (WNDPROC)SetWindowLongPtrA(m_parent.GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)&CParentProbe::Proc);
    // Without its window: the parent answers.
    EXPECT_EQ(105, m_mgr.SendMessage(1164, 5, 9));
    m_mgr.AddListener(1164, target.Handle());
    EXPECT_EQ(target.Handle(), m_mgr.GetListener1164());
    // With a window set for 1164, its answer comes back unchanged and the parent is not asked.
    EXPECT_EQ(7, m_mgr.SendMessage(1164, 6, 8));
    ASSERT_EQ(1u, target.seen.size());
    EXPECT_EQ((WPARAM)6, target.seen[0].wParam);
    // Removal clears it whatever the handle.
    m_mgr.RemoveListener(1164, NULL);
    EXPECT_EQ(NULL, m_mgr.GetListener1164());
    // Notify takes the same route as SendMessage for 1164: with no window set, the parent answers
    // 100 + 4.
    EXPECT_EQ(104, m_mgr.Notify(1164, 4, 0));
    SetWindowLongPtrA(m_parent.GetSafeHwnd(), GWLP_WNDPROC, (LONG_PTR)old);
}

TEST_F(MgrMsgTest, ASubscriptionLivesUntilItsLastRemovalAndASecondAddAnnouncesItsRecords)
{
    CListenerWnd listener;
    m_mgr.AddListener(1144, listener.Handle());
    // An empty server or an empty account is refused and leaves no half-made entry, as the count
    // of 0 below shows.
    EXPECT_FALSE(m_mgr.AddMsgSymbol("", "A", 0));
    EXPECT_FALSE(m_mgr.AddMsgSymbol("R1", "", 0));
    EXPECT_EQ(0, m_mgr.GetMsgSymbolCount());
    ASSERT_TRUE(m_mgr.AddMsgSymbol("R1", "A", 3));
    CMsgSymbol* pMsg = m_mgr.FindMsgSymbol("R1", "A");
    ASSERT_NE(nullptr, pMsg);
    EXPECT_EQ(3, pMsg->GetServiceIndex());
    EXPECT_TRUE(listener.seen.empty());     // no records yet

    Store("A", 1, "first");
    Store("A", 2, "secnd");
    // The client's notices arrive through the message queue, so the test has to pump until both
    // records have been announced.
    ASSERT_TRUE(PumpUntil([&] { return listener.seen.size() >= 2; }, 5000));
    EXPECT_EQ(2, pMsg->GetLineCount());

    ASSERT_TRUE(m_mgr.AddMsgSymbol("R1", "A", 3));
    // The repeated add announces within the call, hence no pumping. Two notices came from the
    // stored records and this is the third, with code 3 and both lines listed as updated.
    ASSERT_EQ(3u, listener.seen.size());
    EXPECT_EQ((WPARAM)3, listener.seen[2].wParam);
    EXPECT_EQ((std::vector<int>{0, 1}), listener.seen[2].updated);
    EXPECT_EQ(2, pMsg->GetRefCount());
    EXPECT_TRUE(m_mgr.HoldsMsgSymbol(pMsg));

    // Clearing empties the lines but leaves the two references alone, so the first removal below
    // takes the count from 2 to 1 and the symbol stays.
    m_mgr.ClearMsgSymbol("R1", "A");
    EXPECT_EQ(0, pMsg->GetLineCount());
    m_mgr.RemoveMsgSymbol("R1", "A");
    EXPECT_EQ(pMsg, m_mgr.FindMsgSymbol("R1", "A"));
    EXPECT_NE(nullptr, KNGetMsgSymbol("R1", "A"));
    m_mgr.RemoveMsgSymbol("R1", "A");
    EXPECT_EQ(nullptr, m_mgr.FindMsgSymbol("R1", "A"));
    // After the last removal pMsg serves only as an address to look up; it must not be
    // dereferenced from here on.
    EXPECT_FALSE(m_mgr.HoldsMsgSymbol(pMsg));
    EXPECT_EQ(nullptr, KNGetMsgSymbol("R1", "A"));     // released at the client
    m_mgr.RemoveMsgSymbol("R1", "A");                  // unknown: nothing

    // A first add of a stream that holds records reads them and announces them.
    KNMsgSubscribe("R1", "B");
    // The stream was subscribed directly at the client, so it already holds this record when the
    // manager first hears of it.
    Store("B", 1, "held");
    ASSERT_TRUE(m_mgr.AddMsgSymbol("R1", "B", 0));
    ASSERT_EQ(4u, listener.seen.size());
    EXPECT_EQ((WPARAM)3, listener.seen[3].wParam);
    EXPECT_EQ(1, listener.seen[3].nLines);
    EXPECT_EQ("held", listener.seen[3].strLastLine);
    // Balances the direct subscription made above, which the manager's own reference does not
    // cover.
    KNMsgUnsubscribe("R1", "B");
}

TEST_F(MgrMsgTest, ClientNoticesBecomeListenerNotices)
{
    CListenerWnd listener;
    m_mgr.AddListener(1144, listener.Handle());
    ASSERT_TRUE(m_mgr.AddMsgSymbol("R1", "A", 0));
    // Stream B gets no records; it is there so that notices for A are sorted out among several
    // subscriptions.
    ASSERT_TRUE(m_mgr.AddMsgSymbol("R1", "B", 0));
    Store("A", 1, "A");
    Store("A", 2, "B");
    ASSERT_TRUE(PumpUntil([&] { return listener.seen.size() >= 2; }, 5000));
    EXPECT_EQ((WPARAM)2, listener.seen[0].wParam);
    // Both records were stored before any message was pumped, yet the first notice shows one line:
    // the symbol takes in one record per notice, not all that are waiting.
    EXPECT_EQ(1, listener.seen[0].nLines);
    EXPECT_EQ((WPARAM)2, listener.seen[1].wParam);
    EXPECT_EQ("B", listener.seen[1].strLastLine);
    // An appended record (code 2) is not listed as updated; only records that replace a line are.
    EXPECT_TRUE(listener.seen[1].updated.empty());

    // Sent again with another text: code 3, that record listed.
    Store("A", 2, "C");
    ASSERT_TRUE(PumpUntil([&] { return listener.seen.size() >= 3; }, 5000));
    EXPECT_EQ((WPARAM)3, listener.seen[2].wParam);
    EXPECT_EQ((std::vector<int>{1}), listener.seen[2].updated);
    EXPECT_EQ("C", listener.seen[2].strLastLine);
    // Sent again unchanged: nothing stored, nobody told.
    Store("A", 2, "C");
    // The stream starts over: code 1 with its records emptied.
    KNMsgResetStream("R1", "A");
    ASSERT_TRUE(PumpUntil([&] { return listener.seen.size() >= 4; }, 5000));
    // This also proves that the unchanged record was silent: had it been announced, the fourth
    // notice would carry another code.
    EXPECT_EQ((WPARAM)1, listener.seen[3].wParam);
    EXPECT_EQ(0, listener.seen[3].nLines);

    // A notice whose code differs from its record's, or whose record is gone, is ignored.
    EXPECT_EQ(0, m_mgr.SendMessage(1144, 2, 0));
    // The manager gets 1144 with a record number in lParam, unlike the listeners, which get a
    // symbol pointer. Neither number may lead to a notice, so the count stays at four.
    EXPECT_EQ(0, m_mgr.SendMessage(1144, 2, -5));
    EXPECT_EQ(4u, listener.seen.size());
}

// A trade service whose accounts name their message server (the broker peer's report-stream
// server): connect subscribes each account once per server, records reach the listeners, the
// report setting goes to the host's active report window, and the logout ends each stream.
class CReportHost : public CTestServiceHost
{
public:
    // NULL stands for no open report window; SetActiveReportSetting then still notes the setting
    // but returns FALSE.
    HWND GetActiveReportWnd() override { return m_hReport; }
    BOOL SetActiveReportSetting(INT32 nSetting) override
    {
        settings.push_back(nSetting);
        return m_hReport != NULL;
    }
    // Notes how many listeners the message manager held when the services were added again.
    void AddTradeServicesToReportDialog() override
    {
        // The count tells the order of events: 0 means the listeners had already been removed when
        // this was called, and -1 that no manager was set.
        servicesAddedAt.push_back(m_pMsgMgr != NULL ? m_pMsgMgr->GetListenerCount() : -1);
    }
    HWND m_hReport = NULL;
    // Not owned; the test sets it and keeps the manager alive longer than the host window.
    CMgrMsg* m_pMsgMgr = NULL;
    std::vector<int> settings;
    std::vector<int> servicesAddedAt;
};

// Builds an account record with the fields the message service needs. The strings are copied
// without a length check, so they must fit the record's arrays. An empty pszServer gives an
// account without a message server.
KRP_ACCOUNT MessageAccount(const char* pszID, const char* pszServer, int nPort)
{
    KRP_ACCOUNT account;
    // Zeroes the fields not set below, since the record is handed on as raw bytes.
    memset(&account, 0, sizeof(account));
    account.nKind = 1;
    strcpy(account.szBranch, "9801");
    strcpy(account.szAccountID, pszID);
    strcpy(account.szMsgAddress, "127.0.0.1");
    account.nMsgPort = nPort;
    strcpy(account.szMsgServer, pszServer);
    return account;
}

TEST_F(MgrMsgTest, ATradeServiceConnectSubscribesItsAccountsAtTheirServer)
{
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    // The peer numbers reports per account from 1 and returns the number, so later the first
    // report of 9801-22 is 1 again while the next one of 9801-11 is 2.
    ASSERT_EQ(1, peer.AppendReport("9801-11", "order 1 buy "));

    CListenerWnd report;
    CReportHost* pHost = new CReportHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    pHost->m_hReport = report.Handle();
    pHost->m_pMsgMgr = &m_mgr;
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    // The host stands in as the program's main window during the test. The old one is put back
    // before the host is destroyed, so the application never points at a dead window.
    AfxGetApp()->m_pMainWnd = pHost;

    CMgrKR* pKR = GetMgrKR();
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    // The 5 is the setting expected at the report window after connecting and again after logging
    // out.
    pTS->SetReport(1, 5);
    KRP_ACCOUNT accounts[] = {MessageAccount("9801-11", "S1", peer.ReportPort()),
                              MessageAccount("9801-22", "S1", peer.ReportPort()),
                              MessageAccount("9801-33", "", 0)};     // no message server
    for (const KRP_ACCOUNT& account : accounts)
        pTS->AddAccountRecord((const BYTE*)&account);
    const int nService = pKR->AddTradeService("TS01", pTS, "Broker");
    // The quote-data manager passes the notices on to its own listeners.
    CQuoteDataMgr quotes;
    ASSERT_TRUE(quotes.Create(&m_parent, 1));
    CListenerWnd page;
    quotes.AddListener(page.Handle());
    CQuoteDataMgr* pOldQuotes = GetQuoteDataMgr();
    // The slot is emptied before the new manager is put in, and again before the old one returns
    // at the end.
    SetQuoteDataMgr(NULL);
    ASSERT_TRUE(SetQuoteDataMgr(&quotes));

    EXPECT_FALSE(m_mgr.Connect(TRUE, -2));
    EXPECT_FALSE(m_mgr.ConnectService(nService + 5, TRUE));       // no such service
    m_mgr.ConnectTradeService(nService, TRUE, pKR);
    // The test added no listener to m_mgr itself; connecting did.
    EXPECT_EQ(2, m_mgr.GetListenerCount());
    EXPECT_EQ((std::vector<int>{5}), pHost->settings);
    EXPECT_TRUE(pHost->servicesAddedAt.empty());
    // Three accounts but two subscriptions: 9801-33 names no message server and is passed over.
    EXPECT_EQ(2, m_mgr.GetMsgSymbolCount());
    CMsgSymbol* pFirst = m_mgr.FindMsgSymbol("S1", "9801-11");
    ASSERT_NE(nullptr, pFirst);
    EXPECT_EQ("9801", pFirst->GetAccountLabel());
    EXPECT_EQ(nService, pFirst->GetServiceIndex());

    // The server's held record, then the ones appended and sent again.
    ASSERT_TRUE(PumpUntil([&] { return pFirst->GetLineCount() == 1; }, 15000));
    ASSERT_TRUE(PumpUntil([&] { return peer.ReportState().find("subs=9801-11,9801-22") != std::string::npos; }, 5000))
        << peer.ReportState();
    EXPECT_EQ(std::string::npos, peer.ReportState().find("9801-33"));
    // Taken once the held record is in, so that the codes collected below belong to the three
    // reports that follow.
    size_t nSeen = report.seen.size();
    ASSERT_EQ(1, peer.AppendReport("9801-22", "order 2 sell"));
    ASSERT_EQ(2, peer.AppendReport("9801-11", "order 1 fill"));
    ASSERT_TRUE(PumpUntil([&] { return pFirst->GetLineCount() == 2; }, 5000));
    ASSERT_TRUE(peer.ResendReport("9801-11", 1, "order 1 cxl "));
    ASSERT_TRUE(PumpUntil([&] { return pFirst->IsIndexUpdated(0); }, 5000));
    std::vector<WPARAM> codes;
    for (size_t i = nSeen; i < report.seen.size(); ++i)
        if (report.seen[i].wParam != 0)     // connection states aside
            codes.push_back(report.seen[i].wParam);
    // The appended records of the two accounts give 2 and 2, the resent first record of 9801-11
    // gives 3.
    EXPECT_EQ((std::vector<WPARAM>{2, 2, 3}), codes);
    EXPECT_EQ("order 1 cxl ", pFirst->GetLine(0));
    ASSERT_FALSE(page.seen.empty());
    // The page is registered only with the quote-data manager, so this notice must have passed
    // through it, with the same symbol pointer.
    EXPECT_EQ((WPARAM)3, page.seen.back().wParam);
    EXPECT_EQ(pFirst, page.seen.back().pSymbol);

    // Logout: each stream ends (code 4), the subscriptions go, the server is let go.
    nSeen = report.seen.size();
    m_mgr.ConnectTradeService(nService, FALSE);
    EXPECT_EQ(0, m_mgr.GetListenerCount());
    // Logging out sends the report setting a second time.
    EXPECT_EQ((std::vector<int>{5, 5}), pHost->settings);
    // After both listeners are gone, the report window takes the trade services again.
    EXPECT_EQ((std::vector<int>{0}), pHost->servicesAddedAt);
    // At least two, because other notices may follow; the two stream ends must come first, one for
    // each subscribed account.
    ASSERT_GE(report.seen.size(), nSeen + 2);
    EXPECT_EQ((WPARAM)4, report.seen[nSeen].wParam);
    EXPECT_EQ((WPARAM)4, report.seen[nSeen + 1].wParam);
    EXPECT_EQ(0, m_mgr.GetMsgSymbolCount());
    EXPECT_EQ(0, KNMsgIsConnected("S1"));
    EXPECT_EQ(0, KNMsgRemoveConnectInfo("S1"));      // already removed

    SetQuoteDataMgr(NULL);
    if (pOldQuotes != NULL)
        SetQuoteDataMgr(pOldQuotes);
    quotes.DestroyWindow();
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
    pKR->RemoveAllTradeServices();
    // Gives up the test's own reference, after the trade manager has dropped the service.
    pTS->Release();
}

// A record count without entries reads nothing; the login service's list is not known here.
TEST_F(MgrMsgTest, TheLoginServicesServersAreReadOnlyWithinTheirBlock)
{
    // The links are shared by the program, so they are copied here and put back at the end. That
    // matters all the more because the release function refers to nReleased, a local of this test.
    CConnLinks saved = GetConnLinks();
    int nReleased = 0;
    GetConnLinks().fnGetPLXInfo = [](void* pRecord) {
        INT32 nCount = 50;
        // Claims 50 entries while supplying none. A reader that trusted the count alone would run
        // past the record.
        memcpy((BYTE*)pRecord + 280, &nCount, 4);      // no block behind it
        return 1;
    };
    GetConnLinks().fnReleasePLXInfo = [&nReleased](void*) { ++nReleased; };
    // Having no server to connect is not an error: both calls return TRUE.
    EXPECT_TRUE(m_mgr.Connect(TRUE, -1));
    EXPECT_TRUE(m_mgr.Connect(FALSE, -1));
    // The connect and the disconnect each fetch the record and each must release it.
    EXPECT_EQ(2, nReleased);
    SetConnLinks(saved);
}

} // namespace

namespace {

// The market-data key reaches the message servers but never a log.
TEST(MgrMsgKeyTest, TheKeyReachesTheServerButNoLog)
{
    CTestFolder folder("mgrmsg_key");
    OvLog().Close();
    // Sends the log to the test's own folder, so that the file read at the end holds this test's
    // lines only.
    OvLog().storage(folder.Path().c_str(), "OV", "Ov", false);
    const int nLevel = OVLogGetLevel();
    OVLogInit(folder.Path().c_str(), 60, 8);
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    CString strOldKey = GetUserProfile()->Key();
    // Set before the manager and the connection exist, so the whole start-up runs with the key in
    // place.
    GetUserProfile()->Key("K-secret-4711");

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    {
        CMgrMsg mgr;
        ASSERT_TRUE(mgr.InitPos(&parent));
        // Subscribed before the server is known to the client; the subscription has to go out once
        // the connection is made.
        ASSERT_TRUE(mgr.AddMsgSymbol("S9", "ACC9", 0));
        ASSERT_EQ(1, KNMsgAddConnectInfo("S9", "127.0.0.1", "127.0.0.1", peer.ReportPort()));
        ASSERT_EQ(1, KNMsgConnect("S9", 2));
        // The peer must have received the key and the subscription together; without this the
        // search of the log would prove little.
        ASSERT_TRUE(PumpUntil([&] { return peer.ReportState().find("key=K-secret-4711 subs=ACC9") != std::string::npos; },
                              15000))
            << peer.ReportState();
        ASSERT_EQ(1, peer.AppendReport("ACC9", "a record"));
        ASSERT_TRUE(PumpUntil([&] { return mgr.FindMsgSymbol("S9", "ACC9")->GetLineCount() == 1; }, 5000));
        mgr.Term();
        mgr.DestroyWindow();
    }
    parent.DestroyWindow();
    KNMsgFini();
    GetUserProfile()->SetText(CUserProfile::TXT_Key, strOldKey);
    OVLogInit(folder.Path().c_str(), 60, nLevel);
    // Closed before the file is read below.
    OvLog().Close();
    const std::string log = folder.Read("OV_Ov.log");
    // This line and the next show that logging was active during start-up and while a record
    // arrived. Without them, an empty log would pass the check for the key.
    EXPECT_NE(std::string::npos, log.find("MgrMsg InitPos")) << log;
    EXPECT_NE(std::string::npos, log.find("CMsgSymbol::UpdateData(Index, Count)0 1")) << log;
    EXPECT_EQ(std::string::npos, log.find("K-secret-4711")) << log;
}

} // namespace

namespace {

// The shipped edition's trade connect: the trading manager logs the configured service in at
// the broker's trading pages, whose accounts name their message server (the same peer's report
// streams); the message manager of the program connects that server once and subscribes each
// account; the logout ends the streams.
TEST(MgrMsgTradeConnectTest, ALoginSubscribesTheAccountsAtTheirMessageServer)
{
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    BrokerTradeUser user;
    user.id = "A123456789";
    user.password = "pw1";
    ASSERT_TRUE(peer.AddTradeUser(user));
    // Both accounts name the same message server, so one connection has to carry two
    // subscriptions.
    for (const char* pszAID : {"98010001234", "98010005678"})
    {
        BrokerTradeAccount account;
        account.user = "A123456789";
        account.aid = pszAID;
        account.name = "9801";
        account.msgServer = "RPT1";
        account.msgAddress = "127.0.0.1";
        account.msgPort = peer.ReportPort();
        ASSERT_TRUE(peer.AddTradeAccount(account));
    }
    // Stored before the login, to show that a report held by the server is delivered after
    // subscribing.
    ASSERT_EQ(1, peer.AppendReport("98010001234", "order 1 new "));
    CKRConfigScope krConfig;
    const std::string strConfig = krConfig.Path();
    {
        // Binary mode keeps the written line ends exactly as given.
        std::ofstream file(strConfig, std::ios::binary);
        // The service points at the local peer, and the second number of Report, 3, is the setting
        // expected at the report window.
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nBroker=" << peer.TradingBaseUrl()
             << "\r\nReport=1,3\r\n";
    }
    CTestAppContext context;
    CContextScope scope(&context);
    CTradeAccountSettings saved = GetUserProfile()->TradeAccount();
    // User and password have to match the trade user added to the peer above, or the login is
    // refused.
    GetUserProfile()->TradeAccount().strPID = "A123456789";
    GetUserProfile()->TradeAccount().strPWD = "pw1";
    GetUserProfile()->TradeAccount().nMethod = 1;

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    // Uses the program's shared message manager rather than a local one, because the trading
    // manager is given none and has to find it by itself.
    CMgrMsg* pMsg = GetMgrMsg();
    ASSERT_TRUE(pMsg->InitPos(&parent));
    CListenerWnd report;
    CReportHost* pHost = new CReportHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    pHost->m_hReport = report.Handle();
    pHost->m_pMsgMgr = pMsg;
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = pHost;
    {
        // Lives in an inner block so that it is gone before the host window, the message manager
        // and the parent are taken down.
        CMgrKR kr;
        int nContinue = 1;
        ASSERT_TRUE(kr.InitPre(&nContinue));
        ASSERT_TRUE(kr.InitPos(&parent));
        ASSERT_EQ(1, kr.GetServiceCount());
        ASSERT_TRUE(kr.ConnectService(0, TRUE, 1));
        EXPECT_EQ(2, kr.GetTradeConnState(0));
        EXPECT_EQ((std::vector<int>{3}), pHost->settings);
        // Both subscriptions exist as soon as ConnectService returns; only the records need
        // pumping.
        EXPECT_EQ(2, pMsg->GetMsgSymbolCount());
        CMsgSymbol* pFirst = pMsg->FindMsgSymbol("RPT1", "98010001234");
        ASSERT_NE(nullptr, pFirst);
        ASSERT_NE(nullptr, pMsg->FindMsgSymbol("RPT1", "98010005678"));
        // The held record, then one appended: code 2 to the active report window.
        ASSERT_TRUE(PumpUntil([&] { return pFirst->GetLineCount() == 1; }, 15000)) << peer.ReportState();
        ASSERT_EQ(2, peer.AppendReport("98010001234", "order 1 fill"));
        ASSERT_TRUE(PumpUntil([&] { return pFirst->GetLineCount() == 2; }, 5000));
        ASSERT_FALSE(report.seen.empty());
        EXPECT_EQ((WPARAM)2, report.seen.back().wParam);
        EXPECT_EQ("order 1 fill", report.seen.back().strLastLine);
        std::string state = peer.ReportState();
        EXPECT_NE(std::string::npos, state.find("subs=98010001234,98010005678")) << state;

        const size_t nSeen = report.seen.size();
        ASSERT_TRUE(kr.ConnectService(0, FALSE, 1));
        // The stream ends are delivered during the logout call itself, before the symbols are
        // dropped, so no pumping is needed.
        ASSERT_GE(report.seen.size(), nSeen + 2);
        EXPECT_EQ((WPARAM)4, report.seen[nSeen].wParam);
        EXPECT_EQ((WPARAM)4, report.seen[nSeen + 1].wParam);
        EXPECT_EQ(0, pMsg->GetMsgSymbolCount());
        EXPECT_EQ(0, pMsg->GetListenerCount());
        // A single call, made when the listener count had already fallen to 0.
        EXPECT_EQ((std::vector<int>{0}), pHost->servicesAddedAt);
        EXPECT_EQ(0, KNMsgIsConnected("RPT1"));
        kr.Term();
        kr.Fini();
        kr.DestroyWindow();
    }
    AfxGetApp()->m_pMainWnd = pOldMain;
    pHost->DestroyWindow();
    // The shared manager is ended and loses its window but is not deleted, since the test does not
    // own it.
    pMsg->Term();
    pMsg->DestroyWindow();
    parent.DestroyWindow();
    KNMsgFini();
    // Puts back the user's account settings, which the test overwrote in the shared profile.
    GetUserProfile()->TradeAccount() = saved;
    ::DeleteFileA(strConfig.c_str());
}

} // namespace
