// The trade service's worker against a scripted trading layer and login service: trading
// dates, holdings, the wake-up events and the stop.
#include <gtest/gtest.h>

#include <string.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "ServicePeriods.h"
#include "TestFolder.h"
#include "TradeSvcOvc2.h"
#include "UserProfile.h"

namespace {
// 1 Mar 2024 and 29 Feb 2024 at local midnight (UTC+8).
const INT32 k1Mar2024 = 1709222400;
// One day of 86400 seconds before k1Mar2024. Both values hold only where local time is UTC+8.
const INT32 k29Feb2024 = 1709136000;

// What the scripted trading layer answers and what it and the login service were asked.
struct Script
{
    // Guards the call list and the values the worker reads. Add, Count and Calls lock it
    // themselves, so they must not be called while it is held: std::mutex is not recursive.
    std::mutex m;
    // 16:00 on 1 Mar 2024 at UTC+8, which is 10000 seconds before the default switch time in
    // Record, so no switch is due unless a test arranges it.
    time_t tNow = 1709280000;
    // Zero plays a trading layer that reports no server time.
    INT32 tServer = 0;
    // The first of each pair is the key the service files the date under, as later passed to
    // CopyTDateNode.
    std::vector<std::pair<int, KRP_TDATE>> tdates;
    std::map<int, std::vector<std::string>> holdings;   // by handler kind
    bool bPending = false;                              // requests are never answered
    std::vector<std::string> calls;
    // Auto-reset event set by each Add. Several calls between two waits leave just one signal, so
    // it is a hint to count again and not a count itself.
    HANDLE hCalled = NULL;

    // The lock is released before the event is set, so the thread that wakes up does not run
    // straight into a held mutex.
    void Add(const std::string& strCall)
    {
        {
            std::lock_guard<std::mutex> lock(m);
            calls.push_back(strCall);
        }
        ::SetEvent(hCalled);
    }
    // The prefix has to match from the first character: "TDate " counts dates sent to the login
    // service but not the "Call TDate" requests, and "Holding TS01" leaves out "Holding request".
    size_t Count(const std::string& strPrefix)
    {
        std::lock_guard<std::mutex> lock(m);
        size_t n = 0;
        for (const std::string& s : calls)
            n += s.compare(0, strPrefix.size(), strPrefix) == 0 ? 1 : 0;
        return n;
    }
    std::vector<std::string> Calls(const std::string& strPrefix)
    {
        std::lock_guard<std::mutex> lock(m);
        std::vector<std::string> out;
        for (const std::string& s : calls)
            if (s.compare(0, strPrefix.size(), strPrefix) == 0)
                out.push_back(s);
        return out;
    }
    // Waits until n calls begin with the prefix (FALSE when they do not come).
    bool WaitFor(const std::string& strPrefix, size_t n)
    {
        // At most 200 waits of 100 ms, about 20 seconds. The count decides; the event only cuts a
        // wait short, and the count after the loop catches a call that came during the last wait.
        for (int i = 0; i < 200; i++)
        {
            if (Count(strPrefix) >= n)
                return true;
            ::WaitForSingleObject(hCalled, 100);
        }
        return Count(strPrefix) >= n;
    }
};
// The recording functions are plain function pointers without a context argument, so they find the
// current test's script here. It must stay set for as long as a worker can call them.
Script* g_script = nullptr;

// A trading object that answers the trading dates and holdings as the script says (or never,
// while bPending) and tells the script what it was asked.
class CScriptedTrade : public CKRTradeStandIn
{
public:
    // The request is recorded before bPending is looked at, so a test can wait for a request that
    // will never be answered. Returning 1 leaves it pending, 0 means the answer is filled in.
    int OnTDate(int nAccountKind, KRTDateAnswer& answer) override
    {
        g_script->Add("Call TDate " + std::to_string(nAccountKind));
        if (g_script->bPending)
            return 1;
        // Taken only after Add has returned, because Add locks the same mutex.
        std::lock_guard<std::mutex> lock(g_script->m);
        answer.nServerTime = g_script->tServer;
        answer.dates = g_script->tdates;
        return 0;
    }
    int OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                       KRHoldingAnswer& answer) override
    {
        // The numbers are the query kind, the last date and the extra value, so "2 20240228 8" is
        // the futures query with extra 8.
        g_script->Add("Holding request " + std::to_string(nQuery) + " " + std::to_string(nLastDate) + " " +
                      std::to_string(nExtra));
        // The block's texts, the password only checked.
        g_script->Add("Block " + std::to_string(nQuery) + " " + block.szTradeID + "|" + block.szAccountID + "|" +
                      block.szSession + "|" + (strcmp(block.szPassword, "pw-1") == 0 ? "pw" : "?") + "|" +
                      block.szText1684);
        if (g_script->bPending)
            return 1;
        std::lock_guard<std::mutex> lock(g_script->m);
        // The index operator inserts an empty list for a kind the script does not name, so this
        // changes the map and needs the lock even though it looks like a read.
        answer.items = g_script->holdings[nQuery];
        return 0;
    }
};

// Stops at the first zero byte or after 256 bytes, the distance between the text fields at 4, 260
// and 516, so a field without a terminator does not run into the next.
std::string Text(const BYTE* p)
{
    return std::string((const char*)p, strnlen((const char*)p, 256));
}

int ClearTSAccount(const char* pszTSID)
{
    g_script->Add(std::string("Clear ") + pszTSID);
    return 1;
}
// The record received here is not laid out like the one AddAccount builds: there the account ID
// sits at 516, while here it is expected at 4, followed by the "b-" and "n-" texts. The service
// rearranges the fields in between.
int AddTSAccount(const char* pszTSID, const BYTE* pRecord)
{
    INT32 nKind = 0;
    // Copied rather than cast, since a byte pointer promises no alignment for an INT32.
    memcpy(&nKind, pRecord, 4);
    g_script->Add(std::string("Account ") + pszTSID + " " + std::to_string(nKind) + " " + Text(pRecord + 4) + "|" +
                  Text(pRecord + 260) + "|" + Text(pRecord + 516));
    return 1;
}
int SetTSStatus(const char* pszTSID, int nStatus)
{
    g_script->Add(std::string("Status ") + pszTSID + " " + std::to_string(nStatus));
    return 1;
}
// Written as service, key, date, flag and last date, for example "TDate TS01 0 1709222400 1
// 1709136000".
int SetTDate(const char* pszTSID, int nKey, INT32 tDate, INT32 nFlag, INT32 tLast)
{
    g_script->Add(std::string("TDate ") + pszTSID + " " + std::to_string(nKey) + " " + std::to_string(tDate) + " " +
                  std::to_string(nFlag) + " " + std::to_string(tLast));
    return 1;
}
int SetAccountHolding(const char* pszTSID, const char* pszAccID, int nKind, const char* pszHolding)
{
    g_script->Add(std::string("Holding ") + pszTSID + " " + pszAccID + " " + std::to_string(nKind) + " [" + pszHolding +
                  "]");
    return 1;
}
// The service's clock during the tests: time stands still until a test changes tNow. The worker
// reads it from its own thread, hence the lock.
time_t Now()
{
    std::lock_guard<std::mutex> lock(g_script->m);
    return g_script->tNow;
}
// Filled by position, so the order must follow the members of TradeDataCalls. SetCalls is given
// its address, which stays valid because the table is static.
const TradeDataCalls kRecordingTrade = {ClearTSAccount, AddTSAccount, SetTSStatus, SetTDate, SetAccountHolding, Now};

// No length check: the caller keeps the text shorter than its field, and the record must already
// be zeroed.
void PutText(BYTE* pRecord, int nAt, const char* pszText)
{
    strcpy((char*)pRecord + nAt, pszText);
}

// The current date carries flag 1 and the next date flag 2, so the flag in a recorded "TDate" call
// tells which of the two was sent.
KRP_TDATE Record(INT32 nDate, INT32 nNext, INT32 nLast, INT32 tSwitch = 1709290000)
{
    return KRP_TDATE{nDate, 1, tSwitch, nNext, 2, nLast};
}

class TradeSvcOvc2Test : public testing::Test
{
protected:
    void SetUp() override
    {
        m_script.hCalled = ::CreateEvent(NULL, FALSE, FALSE, NULL);
        g_script = &m_script;
        CTradeSvcOvc2::SetCalls(&kRecordingTrade);
        // The periods and the profile's password are shared by the whole process and changed by
        // tests, so both are kept here and put back in TearDown.
        m_periods = ServicePeriods();
        // Manual-reset and never signalled, for tests that call UpdateTDate on their own thread
        // instead of starting the worker.
        m_hStop = ::CreateEvent(NULL, TRUE, FALSE, NULL);
        m_strPassword = GetUserProfile()->TradeAccount().strPWD;
        GetUserProfile()->TradeAccount().strPWD = "pw-1";
        m_pTS = new CScriptedTrade;
        m_pService = new CTradeSvcOvc2("TS01", "Broker");
        m_pService->SetTSObject(m_pTS);
        m_pService->SetTradeID("A123456789");
    }
    void TearDown() override
    {
        // The service goes first. Some tests leave its worker running, and that worker uses the
        // trading object, the call table and the script that are given up below.
        delete m_pService;
        m_pTS->Release();
        GetUserProfile()->TradeAccount().strPWD = m_strPassword;
        ServicePeriods() = m_periods;
        CTradeSvcOvc2::SetCalls(NULL);
        g_script = nullptr;
        ::CloseHandle(m_hStop);
        ::CloseHandle(m_script.hCalled);
    }
    // Each text gets its own prefix, so a recorded line shows which field it came from: "s-ACC1"
    // can only be the text at 772 and "x-ACC1" the one at 1684.
    void AddAccount(int nKind, const char* pszID)
    {
        BYTE record[KR_ACCOUNT_RECORD] = {0};
        memcpy(record, &nKind, 4);
        PutText(record, 4, (std::string("b-") + pszID).c_str());
        PutText(record, 260, (std::string("n-") + pszID).c_str());
        PutText(record, 516, pszID);
        PutText(record, 772, (std::string("s-") + pszID).c_str());
        PutText(record, 1684, (std::string("x-") + pszID).c_str());
        m_pTS->AddAccountRecord(record);
    }

    Script m_script;
    CServicePeriods m_periods;
    HANDLE m_hStop = NULL;
    CString m_strPassword;
    CScriptedTrade* m_pTS = nullptr;
    CTradeSvcOvc2* m_pService = nullptr;
};
} // namespace

TEST_F(TradeSvcOvc2Test, TheThirtiethOfFebruaryReachesTheLoginServiceAsTheFirstOfMarch)
{
    // February 2024 has 29 days, so day 30 rolls over to 1 March when the date is turned into a
    // time. The last date, 29 February, exists and is converted as it is.
    const KRP_TDATE rec = Record(20240230, 20240304, 20240229);
    ASSERT_TRUE(m_pService->SetTDate(0, &rec, 0));
    EXPECT_EQ(m_script.Calls("TDate "),
              std::vector<std::string>{"TDate TS01 0 " + std::to_string(k1Mar2024) + " 1 " + std::to_string(k29Feb2024)});
    TDateNode node;
    ASSERT_TRUE(m_pService->CopyTDateNode(0, node));
    EXPECT_EQ(20240230, node.rec.nDate) << "the node keeps the record as given";
}

TEST_F(TradeSvcOvc2Test, AnInvalidDateIsRefusedWithItsLogLine)
{
    struct Case
    {
        KRP_TDATE rec;
        const char* line;   // null: refused without a line
    };
    // One reason per row: no next date, no last date, a day before 1970, a day past January 2038
    // where signed 32-bit seconds end, and no date at all, which is refused silently.
    const Case cases[] = {
        {Record(20240301, 0, 20240229), "date/dateNext/dateLast is invalid.date=20240301 dateNext=0 dateLast=20240229"},
        {Record(20240301, 20240304, 0), "date/dateNext/dateLast is invalid.date=20240301 dateNext=20240304 dateLast=0"},
        {Record(19691231, 20240304, 20240229),
         "date/dateNext/dateLast is invalid.date=19691231 dateNext=20240304 dateLast=20240229"},
        {Record(20400101, 20400102, 20391231), "date/dateNext/dateLast is invalid.date=20400101"},
        {Record(0, 20240304, 20240229), nullptr},
    };
    for (const Case& c : cases)
    {
        // A new folder and capture for each case, so a line logged for an earlier row can neither
        // satisfy nor spoil a later one.
        CTestFolder folder("tsvc_tdate");
        CLogCapture log(folder);
        EXPECT_FALSE(m_pService->SetTDate(0, &c.rec, 0)) << c.rec.nDate;
        const std::string strLog = log.Text();
        if (c.line != nullptr)
            EXPECT_NE(std::string::npos, strLog.find(std::string("CTradeSvcOvc2::SetTDate() ") + c.line)) << strLog;
        else
            EXPECT_EQ(std::string::npos, strLog.find("SetTDate")) << strLog;
    }
    EXPECT_EQ(0u, m_script.Count("TDate ")) << "nothing reached the login service";
    TDateNode node;
    EXPECT_FALSE(m_pService->CopyTDateNode(0, node));
}

TEST_F(TradeSvcOvc2Test, ANextSwitchOfZeroTakesNow)
{
    CTestFolder folder("tsvc_tnext");
    CLogCapture log(folder);
    const KRP_TDATE rec = Record(20240301, 20240304, 20240229, 0);
    ASSERT_TRUE(m_pService->SetTDate(3, &rec, 0));
    TDateNode node;
    ASSERT_TRUE(m_pService->CopyTDateNode(3, node));
    // The record's own switch time is replaced as well, not just the local one derived from it. No
    // server time has been received, so the two are equal.
    EXPECT_EQ((INT32)m_script.tNow, node.rec.nTimeNext);
    EXPECT_EQ((INT32)m_script.tNow, node.nLocalSwitch);
    EXPECT_NE(std::string::npos, log.Text().find("CTradeSvcOvc2::SetTDate() timeNext is invalid."));
}

TEST_F(TradeSvcOvc2Test, AServerThirtySecondsAheadMovesEverySwitchThirtySecondsEarlier)
{
    // The service's offset is server minus local, here 30. A switch given in server time therefore
    // comes 30 seconds earlier on the local clock: 1709290000 becomes 1709289970.
    m_script.tServer = (INT32)m_script.tNow + 30;
    m_script.tdates = {{0, Record(20240301, 20240304, 20240229, 1709290000)},
                              {100, Record(20240301, 20240302, 20240229, 1709300000)}};
    int nKind = 1;
    int nRunning = 1;
    ASSERT_TRUE(m_pService->UpdateTDate(&nKind, m_hStop, &nRunning));
    TDateNode node;
    ASSERT_TRUE(m_pService->CopyTDateNode(0, node));
    EXPECT_EQ(1709290000 - 30, node.nLocalSwitch);
    ASSERT_TRUE(m_pService->CopyTDateNode(100, node));
    EXPECT_EQ(1709300000 - 30, node.nLocalSwitch);
    // One call for each of the two scripted dates, counted before the second update adds more.
    EXPECT_EQ(2u, m_script.Count("TDate TS01 "));

    // No server time: the local clock is the server's.
    m_script.tServer = 0;
    // A server time of 0 must count as an offset of 0. Taken literally it would give 0 - tNow and
    // push the switch far into the future.
    ASSERT_TRUE(m_pService->UpdateTDate(&nKind, m_hStop, &nRunning));
    ASSERT_TRUE(m_pService->CopyTDateNode(0, node));
    EXPECT_EQ(1709290000, node.nLocalSwitch);
}

TEST_F(TradeSvcOvc2Test, ASwitchTimeThatHasComeSendsTheNextDate)
{
    // One switch lies 5 seconds in the past and one 5 seconds ahead, so a check at tNow may send
    // key 0 only; the count below rises by exactly one.
    const KRP_TDATE due = Record(20240301, 20240304, 20240229, (INT32)m_script.tNow - 5);
    const KRP_TDATE later = Record(20240301, 20240304, 20240229, (INT32)m_script.tNow + 5);
    ASSERT_TRUE(m_pService->SetTDate(0, &due, 0));
    ASSERT_TRUE(m_pService->SetTDate(3, &later, 0));
    const size_t nBefore = m_script.Count("TDate ");
    EXPECT_TRUE(m_pService->CheckNextTDate(m_script.tNow));
    const std::vector<std::string> sent = m_script.Calls("TDate ");
    ASSERT_EQ(nBefore + 1, sent.size());
    // 4 Mar 2024 local midnight with the next date's flag.
    EXPECT_EQ("TDate TS01 0 " + std::to_string(k1Mar2024 + 3 * 86400) + " 2 " + std::to_string(k29Feb2024),
              sent.back());
    // Ten seconds earlier even the first switch, at tNow - 5, has not come, so nothing is due.
    EXPECT_FALSE(m_pService->CheckNextTDate(m_script.tNow - 10));
}

TEST_F(TradeSvcOvc2Test, TheWorkerRegistersTheAccountsKeepsTheDatesAndStoresTheHoldings)
{
    AddAccount(1, "ACC1");
    AddAccount(2, "FUT2");
    AddAccount(3, "HK3");
    // Kind 5 has no holdings handler: the account is registered and its dates are asked for, but
    // no holding request follows. That is why three holdings are awaited for four accounts.
    AddAccount(5, "OTHER5");
    // The last dates differ on purpose, so each request shows which key its handler used: kind 1
    // takes key 0 (29 Feb), kind 2 key 3 (28 Feb) and kind 3 key 100 (27 Feb).
    m_script.tdates = {{0, Record(20240301, 20240304, 20240229)},
                              {3, Record(20240301, 20240304, 20240228)},
                              {100, Record(20240301, 20240304, 20240227)}};
    // Trailing blanks are cut, empty items dropped and the rest joined with commas, giving
    // "[A,B]". The empty list for kind 3 is still stored, as "[]".
    m_script.holdings[1] = {"A  ", "", "B"};
    m_script.holdings[2] = {"TXF "};
    m_script.holdings[3] = {};
    ASSERT_TRUE(m_pService->StartProcTradeData());
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 3));
    EXPECT_EQ(m_script.Calls("Account "), (std::vector<std::string>{"Account TS01 1 ACC1|b-ACC1|n-ACC1",
                                                                    "Account TS01 2 FUT2|b-FUT2|n-FUT2",
                                                                    "Account TS01 3 HK3|b-HK3|n-HK3",
                                                                    "Account TS01 5 OTHER5|b-OTHER5|n-OTHER5"}));
    EXPECT_EQ(1u, m_script.Count("Clear TS01"));
    EXPECT_EQ(1u, m_script.Count("Status TS01 1"));
    // One date request per account, in account order.
    EXPECT_EQ(m_script.Calls("Call TDate"),
              (std::vector<std::string>{"Call TDate 1", "Call TDate 2", "Call TDate 3", "Call TDate 5"}));
    // Each handler asks for its market's last date (the futures query with 8) with its
    // account's block.
    EXPECT_EQ(m_script.Calls("Holding request"),
              (std::vector<std::string>{"Holding request 1 20240229 0", "Holding request 2 20240228 8",
                                        "Holding request 3 20240227 0"}));
    EXPECT_EQ(m_script.Calls("Block"),
              (std::vector<std::string>{"Block 1 A123456789|ACC1|s-ACC1|pw|x-ACC1",
                                        "Block 2 A123456789|FUT2|s-FUT2|pw|x-FUT2",
                                        "Block 3 A123456789|HK3|s-HK3|pw|x-HK3"}));
    EXPECT_EQ(m_script.Calls("Holding TS01"),
              (std::vector<std::string>{"Holding TS01 ACC1 1 [A,B]", "Holding TS01 FUT2 2 [TXF]",
                                        "Holding TS01 HK3 3 []"}));

    // Asked for the holdings now, the worker queries them again.
    m_script.holdings[1] = {"C"};
    m_pService->WakeHoldings();
    // Three holdings from the first pass and three from the second.
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 6));
    EXPECT_EQ(m_script.Calls("Holding TS01 ACC1").back(), "Holding TS01 ACC1 1 [C]");
    m_pService->WakeTradeDate();
    // Four accounts asked twice make eight date requests.
    ASSERT_TRUE(m_script.WaitFor("Call TDate", 8));

    m_pService->StopProcTradeData();
    EXPECT_FALSE(m_pService->IsWorking());
    // The status went to 1 when the worker started and goes back to 0 once when it is stopped.
    EXPECT_EQ(1u, m_script.Count("Status TS01 0"));
    TDateNode node;
    EXPECT_FALSE(m_pService->CopyTDateNode(0, node)) << "the dates go with the worker";
}

// After a fill import the trading manager signals the account's service: its worker asks for the
// holdings again at once; an index without a service signals nothing.
TEST_F(TradeSvcOvc2Test, ASignalledServiceOfTheTradingManagerQueriesItsHoldingsAgain)
{
    CMgrKR mgr;
    const int nService = mgr.AddTradeService("TS01", m_pTS, "Broker");
    ASSERT_GE(nService, 0);
    // This service belongs to the manager and is not m_pService, which stays idle here. Both use
    // m_pTS, so the account added below reaches this one.
    CTradeSvcOvc2* pService = mgr.GetService(nService);
    ASSERT_NE(nullptr, pService);
    pService->SetTradeID("A123456789");
    AddAccount(1, "ACC1");
    m_script.tdates = {{0, Record(20240301, 20240304, 20240229)}};
    m_script.holdings[1] = {"A"};
    ASSERT_TRUE(pService->StartProcTradeData());
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 1));

    m_script.holdings[1] = {"B"};
    EXPECT_EQ(1, mgr.SignalService(nService));
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 2));
    EXPECT_EQ("Holding TS01 ACC1 1 [B]", m_script.Calls("Holding TS01 ACC1").back());
    // The indexes just past the last service and just below the first.
    for (int nOther : {nService + 1, -1})
        EXPECT_EQ(0, mgr.SignalService(nOther)) << nOther;
    pService->StopProcTradeData();
}

TEST_F(TradeSvcOvc2Test, TheHoldingsComeAgainAfterTheRefreshPeriod)
{
    // Set before the worker starts, so that its first refresh time is already based on 50 seconds.
    ServicePeriods().nTradeDataRefresh = 50;
    AddAccount(1, "ACC1");
    m_script.tdates = {{0, Record(20240301, 20240304, 20240229)}};
    m_script.holdings[1] = {"A"};
    ASSERT_TRUE(m_pService->StartProcTradeData());
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 1));
    // The clock moves on by the period until the worker's next pass (it may still be setting
    // its next time when the clock moves first); less than the default period in all.
    for (int i = 0; i < 35 && m_script.Count("Holding TS01 ") < 2; i++)
    {
        {
            std::lock_guard<std::mutex> lock(m_script.m);
            // At most 35 steps of 50 seconds, 1750 in all. That stays short of the 10000 seconds
            // to the switch time in the record, so the new query can only come from the refresh.
            m_script.tNow += 50;
        }
        ::WaitForSingleObject(m_script.hCalled, 1000);
    }
    ASSERT_LE(2u, m_script.Count("Holding TS01 "));
    // With one account the second date request shows that the refresh covers the dates as well as
    // the holdings.
    ASSERT_TRUE(m_script.WaitFor("Call TDate", 2));
}

TEST_F(TradeSvcOvc2Test, ALastDateOfZeroQueriesNoHoldings)
{
    CTestFolder folder("tsvc_nodate");
    CLogCapture log(folder);
    AddAccount(1, "ACC1");
    AddAccount(3, "HK3");
    // A last date of 0 makes SetTDate refuse the record, so nothing is kept under key 0. Key 100,
    // which the kind 3 account needs, is not answered at all. Both handlers are left without a
    // date.
    m_script.tdates = {{0, Record(20240301, 20240304, 0)}};
    ASSERT_TRUE(m_pService->StartProcTradeData());
    ASSERT_TRUE(m_script.WaitFor("Call TDate", 2));
    // The worker handles a holdings wake-up before a trading-date one: once the dates are asked
    // for again, the holdings pass has been made.
    m_pService->WakeHoldings();
    m_pService->WakeTradeDate();
    ASSERT_TRUE(m_script.WaitFor("Call TDate", 4));
    // With the worker ended, the counts below are final.
    m_pService->StopThread();
    EXPECT_EQ(0u, m_script.Count("Holding request"));
    EXPECT_EQ(0u, m_script.Count("Holding TS01"));
    EXPECT_NE(std::string::npos, log.Text().find("CTradeSvcOvc2::UpdateHoldingHK() TDate is 0."));
}

TEST_F(TradeSvcOvc2Test, StopThreadDuringAPendingRequestReturnsAtOnce)
{
    // Were the stop not part of the request's wait, StopThread would wait for this long.
    ServicePeriods().nTradeRequestWait = 100000;
    AddAccount(1, "ACC1");
    m_script.bPending = true;
    ASSERT_TRUE(m_pService->StartProcTradeData());
    // Stopping has to wait until the request is out, otherwise the worker could end before it ever
    // reaches the wait under test.
    ASSERT_TRUE(m_script.WaitFor("Call TDate 1", 1));
    m_pService->StopThread();
    EXPECT_FALSE(m_pService->IsWorking());
    EXPECT_EQ(0u, m_script.Count("Holding request")) << "the worker ended there";
}

TEST_F(TradeSvcOvc2Test, WithoutIdOrObjectNothingStarts)
{
    CTradeSvcOvc2 noObject("TS02", "Other");
    EXPECT_FALSE(noObject.StartProcTradeData());
    CTradeSvcOvc2 noId("", "Other");
    noId.SetTSObject(m_pTS);
    EXPECT_FALSE(noId.StartProcTradeData());
    // Stopping a service that never started must be silent too: the empty call list shows that no
    // status 0 was sent for it.
    noObject.StopProcTradeData();
    EXPECT_TRUE(m_script.calls.empty());
}

TEST_F(TradeSvcOvc2Test, LoggingTheServiceOutThroughTheManagerStopsItsWorker)
{
    CMgrKR mgr;
    mgr.AddTradeService("TS01", m_pTS, "Broker");
    // The manager is new, so its first service has index 0 and index 1 does not exist.
    CTradeSvcOvc2* pService = mgr.GetService(0);
    AddAccount(1, "ACC1");
    m_script.tdates = {{0, Record(20240301, 20240304, 20240229)}};
    ASSERT_TRUE(pService->StartProcTradeData());
    ASSERT_TRUE(m_script.WaitFor("Holding TS01 ", 1));
    EXPECT_TRUE(mgr.ConnectService(0, FALSE, 1));
    EXPECT_FALSE(pService->IsWorking());
    // Logging out takes the same path as a direct stop and reports status 0 exactly once.
    EXPECT_EQ(1u, m_script.Count("Status TS01 0"));
    EXPECT_FALSE(mgr.ConnectService(1, FALSE, 1)) << "no such service";
}

TEST_F(TradeSvcOvc2Test, TheTradingObjectComesFromTheProxyByTheServiceId)
{
    CMgrKR mgr;
    KRP_TSINFO info = {};
    strcpy(info.szID, "TS07");
    strcpy(info.szName, "Seventh");
    // Files the trading object under the ID "TS07". InitTSObject finds it by the service's own ID,
    // which is why the "TS08" service below gets nothing.
    KRPSetTSObject(&info, m_pTS);
    CTradeSvcOvc2 service("TS07", "Seventh");
    ASSERT_TRUE(service.InitTSObject(&mgr, 0));
    EXPECT_EQ(m_pTS, service.GetTSObject());
    EXPECT_TRUE(service.InitTSObject(&mgr, 0)) << "held already";
    CTradeSvcOvc2 unknown("TS08", "Eighth");
    EXPECT_FALSE(unknown.InitTSObject(&mgr, 0));
    EXPECT_EQ(nullptr, unknown.GetTSObject());
    // The registration is not tied to the objects of this test, so it is cleared before TearDown
    // releases m_pTS.
    KRPSetTSObject(&info, NULL);
}
