// Market-data service manager: default exchanges, the push exchange set, pull frequencies,
// connects, the relogin decision and the handling and forwarding of notify records.
#include <winsock2.h>
#include <gtest/gtest.h>

// Both libraries export KNGetServerDate (with different linkage); only the client library's
// is visible here.
#define KNGetServerDate KNObjGetServerDate
#include <KNObjApi.h>
#undef KNGetServerDate
#include <KNProxyApi.h>
#include <OVSObjApi.h>
#include <ovCommon.h>
#include <ovSymbol.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ConnState.h"
#include "FeedConnection.h"
#include "FeedPeer.h"
#include "MgrKN.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "UserProfile.h"
#include "Utility.h"
#include "AppGlobals.h"
#include "MarketDataInProcess.h"
#include "TestPump.h"
#include "TestServiceHost.h"

namespace {

// Records what the manager asks of the service.
class CRecordingCalls : public CKNServiceCalls
{
public:
    // One text per call, in call order. The tests compare the joined text, so a wrong order, a
    // wrong argument or an extra call fails them alike.
    std::vector<std::string> calls;
    // Result handed back by DBConnect; 0 plays a failed connect. The field below does the same for
    // RTConnect.
    int nDBResult = 1;
    int nRTResult = 1;
    // Exchanges for which AddExchange answers 0. The attempt is logged all the same.
    std::vector<int> refusedExchanges;
    std::map<int, std::pair<int, std::vector<BYTE>>> slots;   // index -> code, payload
    BOOL bHaveLoginTime = TRUE;
    CString strLoginTime;

    int SInit(HWND hWnd, int nInProc, LPCTSTR pszAppName, LPCTSTR pszProgID, int nMode) override
    {
        // The window is logged as 1 or 0 for being valid, because its handle value differs from
        // run to run.
        Add("SInit %d %d %s %s %d", hWnd != NULL && ::IsWindow(hWnd), nInProc, pszAppName, pszProgID, nMode);
        return 1;
    }
    void SFini() override { calls.push_back("SFini"); }
    void SetAuth(LPCTSTR a, LPCTSTR b, LPCTSTR c, LPCTSTR d) override { Add("SetAuth %s|%s|%s|%s", a, b, c, d); }
    int DBConnect(LPCTSTR s) override
    {
        Add("DBConnect %s", s);
        return nDBResult;
    }
    void DBDisconnect() override { calls.push_back("DBDisconnect"); }
    int RTConnect(LPCTSTR s, LPCTSTR p, int port, int mode) override
    {
        Add("RTConnect %s %s %d %d", s, p, port, mode);
        return nRTResult;
    }
    void RTDisconnect() override { calls.push_back("RTDisconnect"); }
    int SetPullFreq(int e, int f) override
    {
        Add("SetPullFreq %d %d", e, f);
        return 1;
    }
    int AddExchange(int e) override
    {
        Add("Add %d", e);
        for (int r : refusedExchanges)
            if (r == e)
                return 0;
        return 1;
    }
    int RemoveExchange(int e) override
    {
        Add("Remove %d", e);
        return 1;
    }
    void GetNotify(int nIndex, BYTE* pBuffer, int* pCode) override
    {
        // An index without a slot leaves both the buffer and the code as the caller had set them.
        auto it = slots.find(nIndex);
        if (it == slots.end())
            return;
        *pCode = it->second.first;
        // Copies the slot's whole payload, so the caller's buffer must hold at least that many
        // bytes; SetSlot makes payloads of KN_NOTIFY_PAYLOAD bytes.
        memcpy(pBuffer, it->second.second.data(), it->second.second.size());
    }
    BOOL GetLoginTime(CString& s) override
    {
        s = strLoginTime;
        return bHaveLoginTime;
    }

    std::string Joined() const
    {
        std::string s;
        // The separator goes before each call except the first: two calls give "Add 3; Add 1", and
        // none gives an empty string.
        for (const std::string& c : calls)
            s += (s.empty() ? "" : "; ") + c;
        return s;
    }

private:
    void Add(const char* fmt, ...)
    {
        char buf[512];
        va_list args;
        va_start(args, fmt);
        // vsnprintf ends the text within the buffer, so a longer call text is cut to 511
        // characters.
        vsnprintf(buf, sizeof(buf), fmt, args);
        va_end(args);
        calls.push_back(buf);
    }
};

class CTestMgrKN : public CMgrKN
{
public:
    // Sets the flag directly, so a test can see how notices are treated after the end without
    // running the stop steps and their calls.
    void MarkFinished() { m_bFinished = 1; }
};

// The quote-data manager with a record of each market-data notice it is sent (the payload's first int).
class CProbeQuotes : public CQuoteDataMgr
{
public:
    std::vector<std::pair<int, int>> received;

protected:
    afx_msg LRESULT OnRecord(WPARAM w, LPARAM l)
    {
        // The value is copied out while the message is handled, so the record stays valid whatever
        // happens to the payload later. A null payload is noted as -1.
        received.emplace_back((int)w, l != 0 ? *reinterpret_cast<const int*>(l) : -1);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeQuotes, CQuoteDataMgr)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnRecord)
END_MESSAGE_MAP()

class MgrKNTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_mgr.SetProfile(&m_profile);
        m_mgr.SetServiceCalls(&m_calls);
        m_savedLinks = GetConnLinks();
        // Starts from default links and sets just the login side, so the states the manager sets
        // land in the fake and no other link of the program is used.
        CConnLinks links;
        links.pLoginMgr = &m_login;
        SetConnLinks(links);
    }
    void TearDown() override
    {
        SetConnLinks(m_savedLinks);
        // The message answer and log are shared by the whole program; clearing them keeps one
        // test's messages out of the next one's count.
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }

    void PushList(LPCTSTR pszList) { m_profile.SetText(CUserProfile::TXT_DefExchPush, pszList); }
    CString Entry(int nExch) const
    {
        const CStringArray& arr = m_mgr.GetExchangeTable();
        return nExch <= arr.GetSize() ? arr[nExch - 1] : CString("<none>");
    }
    void SetServers(const char* db, const char* rt, const char* pull, int port)
    {
        // This is the manager's own record, not a copy. It is zeroed first because Connect can
        // write into it: a pull server filled in by an earlier connect would otherwise remain.
        OVSKNSInfo* p = m_mgr.GetServerInfo();
        memset(p, 0, sizeof(*p));
        strcpy(p->szKNDBServer, db);
        strcpy(p->szKNRTServer, rt);
        strcpy(p->szRTPullServer, pull);
        p->wRTPort = (WORD)port;
    }

    CUserProfile m_profile;
    CRecordingCalls m_calls;
    // Declared after the profile and the recorder it points to, so it is destroyed before them.
    CTestMgrKN m_mgr;
    CFakeConnSide m_login;
    CConnLinks m_savedLinks;
};

// Returns a folder without a DefExch.xml, even when an earlier run left one. That the folder may
// already exist does no harm, since the failed create is ignored.
std::string KNTempFolder(const char* name)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    std::string folder = std::string(szTemp) + name;
    ::CreateDirectoryA(folder.c_str(), NULL);
    ::DeleteFileA((folder + "\\DefExch.xml").c_str());
    return folder;
}

void WriteFile(const std::string& path, const std::string& text)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    // A failed ASSERT leaves just this helper; the caller goes on and its own check then reports
    // the missing content.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    ::WriteFile(h, text.data(), (DWORD)text.size(), &n, NULL);
    ::CloseHandle(h);
}

TEST(MgrKNDefExchTest, FileGivesItsExchangesElseTheDefaultList)
{
    struct Case
    {
        const char* what;
        const char* xml;        // null: no file
        const char* expected;
    };
    // The default list applies when the file is missing, cannot be parsed or has no Type under an
    // Exchange. Once such an element is found the file counts, even if its IDs are all blank: that
    // gives an empty list. In the third case " 12 " is trimmed, the empty and the missing ID are
    // skipped, and 4 and then 7 from the second Exchange follow, giving "12,4,7".
    const Case cases[] = {
        {"no file", NULL, "1,2,3,4,5,6,7,8,9"},
        {"three ids", "<Result><Exchange><Type ID=\"1\"/><Type ID=\"2\"/><Type ID=\"3\"/></Exchange></Result>",
         "1,2,3"},
        {"document order, blanks trimmed, empty skipped",
         "<?xml version=\"1.0\" encoding=\"big5\"?><Result><Exchange><Type ID=\" 12 \"/><Type ID=\"\"/>"
         "<Type/><Type ID=\"4\"/></Exchange><Exchange><Type ID=\"7\"/></Exchange></Result>",
         "12,4,7"},
        {"every id empty", "<Result><Exchange><Type ID=\" \"/></Exchange></Result>", ""},
        {"no matching element", "<Result><Other><Type ID=\"5\"/></Other></Result>", "1,2,3,4,5,6,7,8,9"},
        {"not XML", "<Result><Exchange>", "1,2,3,4,5,6,7,8,9"},
    };
    std::string folder = KNTempFolder("ovk_defexch");
    for (const Case& c : cases)
    {
        ::DeleteFileA((folder + "\\DefExch.xml").c_str());
        // A null text leaves the folder without the file, which the delete before it has ensured.
        if (c.xml != NULL)
            WriteFile(folder + "\\DefExch.xml", c.xml);
        EXPECT_STREQ(CMgrKN::ReadDefExchFile(folder.c_str()), c.expected) << c.what;
    }
    ::DeleteFileA((folder + "\\DefExch.xml").c_str());
    ::RemoveDirectoryA(folder.c_str());
    EXPECT_STREQ(CMgrKN::ReadDefExchFile(""), "1,2,3,4,5,6,7,8,9");
    // The program's own folder has no file here.
    EXPECT_STREQ(CMgrKN::ReadDefExchFile(), "1,2,3,4,5,6,7,8,9");
}

TEST_F(MgrKNTest, PushListAddsAndRemovesExchangesAtTheClientLibrary)
{
    struct Step
    {
        const char* list;
        const char* calls;
        const char* entries;    // entries 1..14 joined by "|"
    };
    // The steps share one manager, so each starts from the set the one before left. Additions go
    // out first in list order, then removals: "14" after "12a,1" gives Add 14, Remove 1, Remove
    // 12. Duplicates, zero, negative and far too large numbers cause no call. "12a" counts as
    // exchange 12 but its entry keeps the text as written. The table has twelve entries until
    // exchange 14 makes it grow to fourteen.
    const Step steps[] = {
        {"3,1", "Add 3; Add 1", "1||3|||||||||"},
        {"1", "Remove 3", "1|||||||||||"},
        {"1,1,0,-2", "", "1|||||||||||"},
        {"12a,1", "Add 12", "1|||||||||||12a"},
        {"14", "Add 14; Remove 1; Remove 12", "|||||||||||||14"},
        {"99999999,14", "", "|||||||||||||14"},
    };
    for (const Step& s : steps)
    {
        // Clears just the log; the exchange table carries over to the next step on purpose.
        m_calls.calls.clear();
        PushList(s.list);
        EXPECT_EQ(m_mgr.SyncExchanges(TRUE), 0);
        EXPECT_EQ(m_calls.Joined(), s.calls) << s.list;
        CString strEntries;
        for (int n = 1; n <= (int)m_mgr.GetExchangeTable().GetSize(); ++n)
            strEntries += (n > 1 ? "|" : "") + Entry(n);
        EXPECT_STREQ(strEntries, s.entries) << s.list;
    }

    m_calls.calls.clear();
    // With FALSE the set is emptied whatever the profile says: its list still names 14, and 14 is
    // removed all the same.
    EXPECT_EQ(m_mgr.SyncExchanges(FALSE), 14);
    EXPECT_EQ(m_calls.Joined(), "Remove 14");
    EXPECT_STREQ(Entry(14), "");

    // An empty list changes nothing.
    m_calls.calls.clear();
    PushList("");
    EXPECT_EQ(m_mgr.SyncExchanges(TRUE), 0);
    EXPECT_EQ(m_calls.Joined(), "");
}

TEST_F(MgrKNTest, RefusedExchangeIsTriedAgainAtTheNextSync)
{
    m_calls.refusedExchanges = {2};
    PushList("2,5");
    m_mgr.SyncExchanges(TRUE);
    // A refused exchange gets no entry. That is what makes the next sync see it as missing and try
    // again, while 5, which has its entry, is not added twice.
    EXPECT_STREQ(Entry(2), "");
    EXPECT_STREQ(Entry(5), "5");
    m_calls.refusedExchanges.clear();
    m_calls.calls.clear();
    m_mgr.SyncExchanges(TRUE);
    EXPECT_EQ(m_calls.Joined(), "Add 2");
    EXPECT_STREQ(Entry(2), "2");
}

TEST_F(MgrKNTest, PullFrequenciesGoInPairs)
{
    struct Case
    {
        const char* exchanges;
        const char* frequencies;
        BOOL result;
        const char* calls;
    };
    // Lists are paired by position and the shorter one ends the pairing, so "1,2,3" with "5" sets
    // exchange 1 alone. A pair with a negative frequency or with exchange 0 is skipped without
    // stopping the rest. Frequency 0 is a valid value and is passed on. If either list is empty
    // the result is FALSE and no call is made.
    const Case cases[] = {
        {"1,2,3", "5", TRUE, "SetPullFreq 1 5"},
        {"1,2", "-1,4", TRUE, "SetPullFreq 2 4"},
        {"0,2", "3,0", TRUE, "SetPullFreq 2 0"},
        {"", "3", FALSE, ""},
        {"1", "", FALSE, ""},
    };
    for (const Case& c : cases)
    {
        m_calls.calls.clear();
        EXPECT_EQ(m_mgr.SetPullFreq(c.exchanges, c.frequencies), c.result) << c.exchanges;
        EXPECT_EQ(m_calls.Joined(), c.calls) << c.exchanges << " / " << c.frequencies;
    }
}

TEST_F(MgrKNTest, ConnectUsesTheServerRecordHistorySideFirst)
{
    SetServers("hist.host", "rt.host", "", 7000);
    // The second argument is a set of bits: 1 is the real-time side, 2 the history side, so 3
    // connects both.
    EXPECT_TRUE(m_mgr.Connect(TRUE, 3));
    EXPECT_EQ(m_calls.Joined(), "DBConnect hist.host; RTConnect rt.host rt.host 7000 0");
    // An empty pull server is replaced by the real-time server, and the replacement is written
    // back into the record as well as passed to RTConnect.
    EXPECT_STREQ(m_mgr.GetServerInfo()->szRTPullServer, "rt.host");

    m_calls.calls.clear();
    SetServers("hist.host", "rt.host", "pull.host", 7001);
    // The profile's real-time mode is handed on as the last argument of RTConnect: 1 here, 0 in
    // the connect above.
    m_profile.SetRTMode(1);
    EXPECT_TRUE(m_mgr.Connect(TRUE, 1));
    EXPECT_EQ(m_calls.Joined(), "RTConnect rt.host pull.host 7001 1");

    m_calls.calls.clear();
    // With neither bit set there is nothing to connect, and that counts as success.
    EXPECT_TRUE(m_mgr.Connect(TRUE, 0));
    EXPECT_EQ(m_calls.Joined(), "");

    // Disconnect empties the exchange set first.
    PushList("4");
    m_mgr.SyncExchanges(TRUE);
    m_calls.calls.clear();
    EXPECT_TRUE(m_mgr.Connect(FALSE, 3));
    // The reverse of connecting: exchanges are removed while the real-time side is still up, then
    // that side goes, then the history side.
    EXPECT_EQ(m_calls.Joined(), "Remove 4; RTDisconnect; DBDisconnect");
    m_calls.calls.clear();
    EXPECT_TRUE(m_mgr.Connect(FALSE, 2));
    EXPECT_EQ(m_calls.Joined(), "DBDisconnect");
}

TEST_F(MgrKNTest, ConnectFailureShowsItsMessageAndStops)
{
    ovSetMessageAnswer(IDOK);
    // Cleared first so that the count of 2 below covers just the two failures made here.
    ovClearMessageLog();
    SetServers("hist.host", "rt.host", "", 7000);
    m_calls.nDBResult = 0;
    EXPECT_FALSE(m_mgr.Connect(TRUE, 3));
    // Both sides were asked for, but the failed history connect ends the attempt, so RTConnect
    // does not appear.
    EXPECT_EQ(m_calls.Joined(), "DBConnect hist.host");
    m_calls.nDBResult = 1;
    m_calls.nRTResult = 0;
    EXPECT_FALSE(m_mgr.Connect(TRUE, 1));
    ASSERT_EQ(ovGetMessageCount(), 2);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37055));
    EXPECT_NE(rec.nType & MB_TOPMOST, 0u);
    ASSERT_TRUE(ovGetMessage(1, &rec));
    EXPECT_STREQ(rec.strText, LoadAppString(37056));
    // If the text could not be loaded, both sides of the comparison above might be empty and still
    // match; this check rules that out.
    EXPECT_FALSE(rec.strText.IsEmpty());
}

TEST(MgrKNReloginTest, OnlyALoginStrictlyNewerThanTheCommandIsKept)
{
    struct Case
    {
        BOOL have;
        const char* login;
        const char* date;
        const char* time;
        BOOL relogin;
    };
    // A login at 100000 is newer than a command at 093000 of the same day, so no relogin is
    // needed; at 100000 or 100001 it is. The day decides before the time. When the login time
    // cannot be read, is empty or is one digit short, the answer is to log in again, even where
    // the day alone would look newer.
    const Case cases[] = {
        {TRUE, "20261213 100000", "20261213", "093000", FALSE},  // same day, event earlier
        {TRUE, "20261213 100000", "20261213", "100000", TRUE},   // same time
        {TRUE, "20261213 100000", "20261213", "100001", TRUE},   // event later
        {TRUE, "20261213 100000", "20261214", "000000", TRUE},   // event a later day
        {TRUE, "20261213 100000", "20261212", "235959", FALSE},  // event an earlier day
        {TRUE, "20261213 10000", "20261212", "000000", TRUE},    // login text too short
        {FALSE, "20261213 100000", "20261212", "000000", TRUE},  // login time unreadable
        {TRUE, "", "20261212", "000000", TRUE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMgrKN::IsReloginNeeded(c.have, c.login, c.date, c.time), c.relogin)
            << c.login << " vs " << c.date << " " << c.time;
}

// A notify slot holding an event code and a payload whose first int32 is `value`.
void SetSlot(CRecordingCalls& calls, int index, int code, int value, const char* text = NULL)
{
    // Full payload size and zeroed, because GetNotify copies all of it and the bytes behind the
    // value should be the same in each run.
    std::vector<BYTE> payload(KN_NOTIFY_PAYLOAD, 0);
    if (text != NULL)
        memcpy(payload.data(), text, 16);
    else
        memcpy(payload.data(), &value, sizeof(value));
    calls.slots[index] = std::make_pair(code, payload);
}

class MgrKNNotifyTest : public MgrKNTest
{
protected:
    void SetUp() override
    {
        // Called first, since it gives the manager its recorder and fake login side. An ASSERT
        // below leaves just this SetUp; gtest still runs TearDown.
        MgrKNTest::SetUp();
        ASSERT_TRUE(m_owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_TRUE(m_quotes.Create(&m_owner, 100));
        m_pSavedQuotes = GetQuoteDataMgr();
        SwapQuoteDataMgr(&m_quotes);
        ASSERT_TRUE(StockMgr.Create(&m_owner, 1));
        // The stock manager and the alert manager outlive a single test, so their counts may not
        // start at 0. The tests compare against these starting counts instead.
        m_nStockRecords = StockMgr.GetRecordCount();
        // The alert manager counts records just while it is initialised, so it is started before
        // its count is read.
        GetOvcMgr()->GetMgrAlert()->Init("C:\\ovk\\user\\data\\", "OVKTALOR", NULL);
        m_nAlertRecords = GetOvcMgr()->GetMgrAlert()->GetAlertRecordCount();
    }
    void TearDown() override
    {
        // The qualified name runs the base class's Fini directly, without virtual dispatch.
        GetOvcMgr()->GetMgrAlert()->COvAlertMgr::Fini();
        StockMgr.Fini();
        // The saved manager goes back into place before the probe's window is destroyed, so no
        // notice can be routed to it in between.
        SwapQuoteDataMgr(m_pSavedQuotes);
        m_quotes.DestroyWindow();
        m_owner.DestroyWindow();
        MgrKNTest::TearDown();
    }

    CWnd m_owner;
    CProbeQuotes m_quotes;
    CQuoteDataMgr* m_pSavedQuotes = NULL;
    int m_nStockRecords = 0;
    int m_nAlertRecords = 0;
};

TEST_F(MgrKNNotifyTest, RecordsGoToTheAlertManagerQuoteDataManagerAndStockManager)
{
    SetSlot(m_calls, 7, KNN_TICKCHANGE, 4242);
    // The second argument is a slot index, not a payload: the manager fetches the record from slot
    // 7 through GetNotify.
    EXPECT_EQ(m_mgr.OnNotify(KNN_TICKCHANGE, 7), 0);
    ASSERT_EQ(m_quotes.received.size(), 1u);
    EXPECT_EQ(m_quotes.received[0], std::make_pair((int)KNN_TICKCHANGE, 4242));
    EXPECT_EQ(StockMgr.GetRecordCount(), m_nStockRecords + 1);
    EXPECT_EQ(StockMgr.GetLastRecordCode(), (int)KNN_TICKCHANGE);
    EXPECT_EQ(GetOvcMgr()->GetMgrAlert()->GetAlertRecordCount(), m_nAlertRecords + 1);

    // The slot was overwritten by another event: dropped.
    EXPECT_EQ(m_mgr.OnNotify(KNN_SUNRISE, 7), 0);
    EXPECT_EQ(m_quotes.received.size(), 1u);
    // After Fini nothing is read.
    m_mgr.MarkFinished();
    // Code and slot match this time, so the finished flag alone keeps the record from being passed
    // on.
    EXPECT_EQ(m_mgr.OnNotify(KNN_TICKCHANGE, 7), 0);
    EXPECT_EQ(m_quotes.received.size(), 1u);
    EXPECT_EQ(StockMgr.GetRecordCount(), m_nStockRecords + 1);
}

// A window registered with the quote pool: the events and symbols it was told.
class CPoolListener : public CWnd
{
public:
    std::vector<std::pair<int, std::string>> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KN_NOTIFY_MESSAGE)
        {
            // The second message argument is taken as a pointer to the symbol's text and copied at
            // once into a string of the record's own.
            notices.emplace_back((int)wParam, lParam != 0 ? (LPCSTR)lParam : "");
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The trading views' live prices: a market-data record read by the manager reaches the windows
// registered with the quote pool, with the symbol, when the pool holds that symbol.
TEST_F(MgrKNNotifyTest, QuoteRecordsOfPooledSymbolsReachTheQuotePoolsWindows)
{
    CScriptedStockFeed feed;
    feed.symbols["2330.TW"].nSymbolType = 1;
    // Installed before the symbol is added, because adding a pool key asks the feed for it; the
    // "add" entry checked below is that request.
    ovStockSetFeed(&feed);
    CPoolListener listener;
    ASSERT_TRUE(listener.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    StockMgr().AddNotifyWnd(&listener);
    ASSERT_TRUE(StockMgr().AddPoolStockKey("2330.TW"));
    EXPECT_EQ("add 2330.TW", feed.quoteCalls.back());

    // The records' IDs fill their 16 bytes.
    const char held[16] = "2330.TW", other[16] = "2317.TW";
    SetSlot(m_calls, 4, KNN_SYMBOLCHANGE, 0, held);
    EXPECT_EQ(m_mgr.OnNotify(KNN_SYMBOLCHANGE, 4), 0);
    // This symbol is not in the pool. The record is handled normally and returns 0, but the
    // listener hears nothing of it, so the expected list has two entries for three records.
    SetSlot(m_calls, 5, KNN_TICKCHANGE, 0, other);
    EXPECT_EQ(m_mgr.OnNotify(KNN_TICKCHANGE, 5), 0);
    SetSlot(m_calls, 6, KNN_TICKCHANGE, 0, held);
    EXPECT_EQ(m_mgr.OnNotify(KNN_TICKCHANGE, 6), 0);
    const std::vector<std::pair<int, std::string>> expected = {{KNN_SYMBOLCHANGE, "2330.TW"},
                                                               {KNN_TICKCHANGE, "2330.TW"}};
    EXPECT_EQ(expected, listener.notices);

    // The window is taken out of the pool before it is destroyed, so the pool does not keep a
    // listener that is gone.
    StockMgr().RemoveNotifyWnd(&listener);
    StockMgr().RemoveAll();
    listener.DestroyWindow();
    // The feed object lives on this test's stack, so the global pointer to it must be cleared
    // before the test returns.
    ovStockSetFeed(NULL);
}

TEST_F(MgrKNNotifyTest, SystemStatusSetsTheStateAndFillsTheExchangeSet)
{
    PushList("2,6");
    struct Case
    {
        int status;
        int loginMark;
        int stateBefore;
        std::vector<int> states;
        int markAfter;
    };
    // Status 100 sets state 2 and moves the login mark from 1 to 2 when a login was marked; with
    // mark 0 it sets state 3 and leaves the mark. Status 101 takes state 2 to 1 but does nothing
    // from state 0. Status 102 also sets 1. Statuses 202 and 55 change no state, so their list
    // stays empty.
    const Case cases[] = {
        {100, 1, 0, {2}, 2},
        {100, 0, 0, {3}, 0},
        {101, 0, 2, {1}, 0},
        {101, 0, 0, {}, 0},
        {102, 0, 3, {1}, 0},    // no login dialog: connecting
        {202, 0, 3, {}, 0},
        {55, 0, 3, {}, 0},
    };
    for (const Case& c : cases)
    {
        m_login.setStates.clear();
        // Assigned directly, so this starting state does not show up among the recorded changes.
        m_login.nState = c.stateBefore;
        SetLoginRequestMark(c.loginMark);
        m_calls.calls.clear();
        SetSlot(m_calls, 1, KNN_SYSTEMSTATUS, c.status);
        m_quotes.received.clear();
        m_mgr.OnNotify(KNN_SYSTEMSTATUS, 1);
        EXPECT_EQ(m_login.setStates, c.states) << c.status;
        EXPECT_EQ(GetLoginRequestMark(), c.markAfter) << c.status;
        // The record is forwarded whether or not the status changed the state.
        ASSERT_EQ(m_quotes.received.size(), 1u) << c.status;
        EXPECT_EQ(m_quotes.received[0].second, c.status);
    }
    // The mark is shared by the program; back to 0 so that later tests do not start with a pending
    // login.
    SetLoginRequestMark(0);
    // Status 100 added the pushed exchanges once.
    EXPECT_STREQ(Entry(2), "2");
    EXPECT_STREQ(Entry(6), "6");
}

TEST_F(MgrKNNotifyTest, ReloginEventRelogsOnlyForAnOlderLoginAndIsNotForwarded)
{
    int nRelogins = 0;
    // Replaces the real relogin with a counter, so that the decision can be tested without logging
    // in.
    m_mgr.SetReloginHandler([&nRelogins] { ++nRelogins; });
    struct Case
    {
        int state;
        const char* login;
        int relogins;
    };
    // States 2 and 3 both count as connected. In state 0 even a login older than the command
    // causes no relogin.
    const Case cases[] = {
        {0, "20261213 080000", 0},  // not connected
        {2, "20261213 100000", 0},  // login newer than the command
        {2, "20261213 090000", 1},  // login older
        {3, "20261213 093000", 1},  // same time
    };
    char text[16] = "20261213";
    // The array's 16 bytes are date at 0 to 7, a zero at 8, time at 9 to 14 and a closing zero at
    // 15. The 7 bytes copied include that last zero and end exactly at the array's end.
    memcpy(text + 9, "093000", 7);
    for (const Case& c : cases)
    {
        nRelogins = 0;
        m_login.nState = c.state;
        m_calls.strLoginTime = c.login;
        SetSlot(m_calls, 3, KNN_RELOGIN, 0, text);
        // This event returns 1 where the forwarded ones return 0, and it returns 1 also when no
        // relogin follows.
        EXPECT_EQ(m_mgr.OnNotify(KNN_RELOGIN, 3), 1);
        EXPECT_EQ(nRelogins, c.relogins) << c.login;
    }
    EXPECT_TRUE(m_quotes.received.empty());
}

TEST_F(MgrKNNotifyTest, ExchangeEventsReachTheSymbolNamesOfTheServiceHost)
{
    CTestServiceHost* pHost = new CTestServiceHost;   // deleted with its window
    ASSERT_TRUE(pHost->CreateHostWindow());
    // The manager reaches the service host through the program's main window, so the host has to
    // be set there before the notices.
    AfxGetApp()->m_pMainWnd = pHost;

    // Code 2: count 1, cell "2330.TW", exchange 1, update type 0.
    std::vector<BYTE> payload(KN_NOTIFY_PAYLOAD, 0);
    const INT32 nCount = 1, nType = 0;
    const INT16 nExch = 1;
    memcpy(payload.data(), &nCount, 4);
    // The symbol cell is 150 bytes padded with blanks, from 4 up to 153, so the name must come
    // back trimmed. Bytes 154 and 155 stay zero, the exchange is a 16-bit value at 156 and the
    // update type a 32-bit value at 160.
    memset(payload.data() + 4, ' ', 150);
    memcpy(payload.data() + 4, "2330.TW", 7);
    memcpy(payload.data() + 156, &nExch, 2);
    memcpy(payload.data() + 160, &nType, 4);
    m_calls.slots[5] = std::make_pair((int)KNN_EXCHANGESYMBOLCHANGE, payload);
    EXPECT_EQ(m_mgr.OnNotify(KNN_EXCHANGESYMBOLCHANGE, 5), 0);
    ASSERT_EQ(pHost->m_updates.size(), 1u);
    EXPECT_EQ(pHost->m_updates[0].nCount, 1);
    EXPECT_EQ(pHost->m_updates[0].strFirstID, "2330.TW");
    EXPECT_EQ(pHost->m_updates[0].nExch, 1);
    EXPECT_EQ(pHost->m_updates[0].nType, 0);
    EXPECT_EQ(pHost->m_nRefreshes, 0);

    // Code 1 asks for the empty names to be filled.
    SetSlot(m_calls, 6, KNN_EXCHANGECHANGE, 1);
    EXPECT_EQ(m_mgr.OnNotify(KNN_EXCHANGECHANGE, 6), 0);
    EXPECT_EQ(pHost->m_nRefreshes, 1);
    EXPECT_EQ(pHost->m_updates.size(), 1u);
    // Cleared before the window is destroyed, because the host deletes itself with its window and
    // the pointer would be left dangling.
    AfxGetApp()->m_pMainWnd = NULL;
    pHost->DestroyWindow();
    ASSERT_EQ(m_quotes.received.size(), 2u);
    // The events are also forwarded to the quote-data manager after the host has had them; the 1
    // is the record's first int, the symbol count.
    EXPECT_EQ(m_quotes.received[0], std::make_pair((int)KNN_EXCHANGESYMBOLCHANGE, 1));
}

TEST_F(MgrKNNotifyTest, SecondStepStartsTheClientWithTheProfileKeysAndTermStopsIt)
{
    m_profile.SetText(CUserProfile::TXT_Key, "KEY-77");
    m_profile.SetText(CUserProfile::TXT_ExchID, "1,2");
    m_profile.SetText(CUserProfile::TXT_NewsID, "CNA");
    m_profile.SetText(CUserProfile::TXT_AppID, "APP");
    // The profile texts must be set before this step, since it reads them once for SetAuth,
    // directly after starting the client.
    ASSERT_TRUE(m_mgr.InitPos(&m_owner));
    ASSERT_EQ(m_calls.calls.size(), 2u);
    // The first 1 says that a valid window was passed, the second is the in-process argument, and
    // the closing 3 is the mode.
    EXPECT_EQ(m_calls.calls[0], std::string("SInit 1 1 ") + (LPCTSTR)GetInternalName() + " KNObj.ApplicationTLR 3");
    EXPECT_EQ(m_calls.calls[1], "SetAuth KEY-77|1,2|CNA|APP");

    // A posted notice reaches OnNotify through the window.
    SetSlot(m_calls, 9, KNN_SYMBOLCHANGE, 11);
    // SendMessage returns after the window has handled the notice, so the result can be checked
    // without pumping messages.
    m_mgr.SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLCHANGE, 9);
    ASSERT_EQ(m_quotes.received.size(), 1u);

    PushList("3");
    m_mgr.SyncExchanges(TRUE);
    m_calls.calls.clear();
    EXPECT_TRUE(m_mgr.Term());
    // Order matters: the exchange is removed while the client is still connected, both sides are
    // disconnected next, and the client library is closed last.
    EXPECT_EQ(m_calls.Joined(), "Remove 3; RTDisconnect; DBDisconnect; SFini");
    m_mgr.DestroyWindow();
}

// The market-data object in this process against the feed test peer: the manager's second step
// hands the profile's keys to the object, its connect logs in to the feed with the key, and the
// system status that follows puts the "DefExchPush" exchanges into the feed subscription.
TEST(MgrKNFeedTest, KeysConnectsAndPushExchangesReachTheFeed)
{
    const char kKey[] = "demo:0001:SESS77:9";
    CFeedPeer peer;
    // The peer gets the same key that the profile will carry, so a login without it would be
    // refused and the connect below would fail.
    ASSERT_TRUE(peer.Start({"--cookie", kKey}));

    CMarketDataInProcess object;
    ASSERT_TRUE(object.Start());

    CUserProfile profile;
    profile.SetText(CUserProfile::TXT_DefExchPush, "1");
    CFakeConnSide login;
    CConnLinks saved = GetConnLinks();
    CConnLinks links;
    links.pLoginMgr = &login;
    SetConnLinks(links);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CMgrKN mgr;
    // The feed takes only a login that carries the key.
    ASSERT_TRUE(ConnectToFeed(mgr, &owner, profile, peer, kKey));
    FeedPeerRecord loginFrame;
    // Waits for the login as the peer received it, which shows that the key travelled from the
    // profile through the object to the feed.
    ASSERT_TRUE(peer.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 5000, &loginFrame));
    EXPECT_NE(loginFrame.Get("arg").find(kKey), std::string::npos) << loginFrame.Get("arg");

    // The object's system status arrives as a notice: connected, and exchange 1 joins the feed.
    PumpUntil([&mgr] { return !mgr.GetExchangeTable()[0].IsEmpty(); }, 10000);
    // The result of the wait is not tested, so a status that fails to arrive within ten seconds
    // shows up here as an empty entry.
    EXPECT_STREQ(mgr.GetExchangeTable()[0], "1");
    EXPECT_FALSE(login.setStates.empty());
    // The feed names an added exchange by its number and a removed one by the number with a minus
    // sign, as the wait for "-1| " below shows.
    EXPECT_TRUE(peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", "1| "}}, 8000));

    // A changed "DefExchPush" takes exchange 1 out of the feed again.
    profile.SetText(CUserProfile::TXT_DefExchPush, "2");
    // The sync is called by the test itself, as no new system status follows the profile change.
    // It finds 1 no longer listed and removes it.
    mgr.SyncExchanges(TRUE);
    EXPECT_TRUE(peer.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", "-1| "}}, 8000));
    EXPECT_TRUE(mgr.SetPullFreq("1,2,5", "3,3,3"));

    EXPECT_TRUE(mgr.Term());
    // Checked before the object is stopped, so the closed connection is the work of Term and not
    // of the object going away.
    EXPECT_TRUE(peer.WaitForRecord({{"src", "close"}, {"by", "client"}}, 8000));
    mgr.DestroyWindow();
    owner.DestroyWindow();
    object.Stop();
    // The links hold the address of the local fake login side, so the saved ones must be back
    // before it goes out of scope.
    SetConnLinks(saved);
}

} // namespace
