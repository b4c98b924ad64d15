// KNRTSP.dll driven through KNRTProxyFactory / IRTProxy against the feed test peer.
#include <winsock2.h>
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "FeedPeer.h"
#include "HeaderRecords.h"
#include "ProxyHost.h"
#include "ProxyTestSupport.h"
#include "RTProxy.h"
#include "TickRecords.h"

namespace {

const int kNewsIdleObjects = 16;

struct SinkEvent
{
    std::string kind;
    std::string id;
    int exchange = 0;
    int a = 0;
    int b = 0;
    int c = 0;
    RTTickSummary summary = {};   // the value block of a tick change
};

// Records every event the provider raises.
class CRecordingSink : public IRTNotify
{
public:
    void OnSystemStatus(int status) override { Add({"status", "", 0, status}); }
    void OnSunrise(const CString& id, INT16 exchange, INT16 flag) override
    {
        Add({"sunrise", (LPCTSTR)id, exchange, flag});
    }
    void OnSymbolChange(const CString& id, INT16 exchange, INT16 count, const INT16*,
                        const INT32*, int pulled) override
    {
        Add({"symbol", (LPCTSTR)id, exchange, count, pulled});
    }
    void OnTickChange(const CString& id, INT16 exchange, INT16 count, const INT16*, const INT32*,
                      const BYTE* summary) override
    {
        SinkEvent e = {"tick", (LPCTSTR)id, exchange, count};
        if (summary)
            memcpy(&e.summary, summary, sizeof(e.summary));
        Add(e);
    }
    void OnSymbolTickListChange(const CString& id, INT16 exchange, int box, int start,
                                int total) override
    {
        Add({"ticklist", (LPCTSTR)id, exchange, box, start, total});
    }
    void OnSymbolFixPageChange(const CString& id, INT16 exchange, int index, const CString&) override
    {
        Add({"fixpage", (LPCTSTR)id, exchange, index});
    }
    void OnNewsSunrise(const CString& provider, const CString&) override
    {
        Add({"newssunrise", (LPCTSTR)provider});
    }
    void OnNewsTick(const CString& provider, const CString&, int current) override
    {
        Add({"newstick", (LPCTSTR)provider, 0, current});
    }
    void OnNewsTickList(const CString& provider, const CString&, int start, int count) override
    {
        Add({"newslist", (LPCTSTR)provider, 0, start, count});
    }
    void OnNewsDetail(const CString& provider, const CString&, int sequence) override
    {
        Add({"newsdetail", (LPCTSTR)provider, 0, sequence});
    }
    void OnTickArrayChange(const CString& id, INT16 exchange, INT16 count, const INT16*,
                           const INT32*) override
    {
        Add({"tickarray", (LPCTSTR)id, exchange, count});
    }
    void OnBackProcStatus(int total, int processed, void*, int finished) override
    {
        Add({"backproc", "", 0, total, processed, finished});
    }

    int Count(const std::function<bool(const SinkEvent&)>& match)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const SinkEvent& e : m_events)
            n += match(e) ? 1 : 0;
        return n;
    }
    int Count(const std::string& kind, const std::string& id = "")
    {
        return Count([&](const SinkEvent& e) { return e.kind == kind && (id.empty() || e.id == id); });
    }
    bool WaitFor(const std::function<bool(const SinkEvent&)>& match, int atLeast = 1,
                 DWORD timeoutMs = 8000)
    {
        DWORD start = GetTickCount();
        while (Count(match) < atLeast) {
            if (GetTickCount() - start > timeoutMs)
                return false;
            Sleep(20);
        }
        return true;
    }
    bool WaitStatus(int status, int atLeast = 1, DWORD timeoutMs = 8000)
    {
        return WaitFor([&](const SinkEvent& e) { return e.kind == "status" && e.a == status; },
                       atLeast, timeoutMs);
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }
    // The newest event of the kind and symbol (empty when none).
    SinkEvent Last(const std::string& kind, const std::string& id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
            if (it->kind == kind && it->id == id)
                return *it;
        return SinkEvent();
    }

private:
    void Add(const SinkEvent& e)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(e);
    }
    std::mutex m_mutex;
    std::vector<SinkEvent> m_events;
};

std::string TempFolder()
{
    char base[MAX_PATH];
    GetTempPathA(sizeof(base), base);
    char name[MAX_PATH];
    sprintf(name, "%sknrtsp-%lu-%lu", base, GetCurrentProcessId(), GetTickCount());
    CreateDirectoryA(name, NULL);
    return name;
}

int CountRecords(CFeedPeer& peer, const std::map<std::string, std::string>& match)
{
    int n = 0;
    for (const FeedPeerRecord& r : peer.ReadRequests()) {
        bool ok = true;
        for (const auto& kv : match)
            ok = ok && r.Get(kv.first) == kv.second;
        n += ok ? 1 : 0;
    }
    return n;
}

bool WaitRecords(CFeedPeer& peer, const std::map<std::string, std::string>& match, int atLeast,
                 DWORD timeoutMs = 8000)
{
    DWORD start = GetTickCount();
    while (CountRecords(peer, match) < atLeast) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(50);
    }
    return true;
}

class ProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitializeEx(NULL, COINIT_MULTITHREADED);
        ASSERT_TRUE(m_peer.Start({"--cookie", kCookie}));
        m_root = TempFolder();
        m_config = m_root + "\\Config";
        CreateDirectoryA(m_config.c_str(), NULL);
        // Short periods: silence check after 3 s, alive every 1 s, polls every second.
        std::string ini = m_config + "\\KNRTSP.ini";
        WritePrivateProfileStringA("Timing", "SilenceTicks", "30", ini.c_str());
        WritePrivateProfileStringA("Timing", "AliveTicks", "10", ini.c_str());
        WritePrivateProfileStringA("Timing", "PollOutsideSec", "1", ini.c_str());
        WritePrivateProfileStringA("Timing", "NewsPollTicks", "1", ini.c_str());
        WritePrivateProfileStringA("Timing", "StopGraceMs", "3000", ini.c_str());
        WritePrivateProfileStringA("Timing", "NewsIdleObjects", std::to_string(kNewsIdleObjects).c_str(),
                                   ini.c_str());
        m_proxy = m_host.Load(m_config);
        ASSERT_TRUE(m_proxy != NULL);
        if (m_bAuthAtStart)
            m_proxy->SetAuth("CNA,CN", kApp, "1,2,3,4,5,6,77");
        ASSERT_EQ(1, m_proxy->AddNotify(&m_sink));
    }

    void TearDown() override
    {
        m_host.Unload(&m_sink);
        m_peer.Stop();
        CoUninitialize();
    }

    int Connect(int pullMode, const char* cookie = kCookie)
    {
        return m_proxy->Connect(cookie, "127.0.0.1", m_peer.HttpHost().c_str(), m_peer.PushPort(),
                                pullMode);
    }

    void ConnectPush()
    {
        ASSERT_EQ(1, Connect(0));
        ASSERT_TRUE(m_sink.WaitStatus(100));
        ASSERT_EQ(1, m_proxy->IsConnected());
    }

    void Subscribe(const std::vector<std::string>& ids, int push = 1, int pull = 1,
                   bool knownToPeer = true)
    {
        CStringArray refs;
        INT16 key = m_proxy->NewQuoteBatch();
        for (const std::string& id : ids)
            ASSERT_EQ(1, m_proxy->AddQuoteBatchItem(key, 1, 1, id.c_str()));
        m_proxy->SubscribeQuoteBatch(key, push, pull, refs);
        // The peer knows these symbols: their snapshots come back first.
        if (pull && knownToPeer && IsConnectedNow()) {
            for (const std::string& id : ids) {
                EXPECT_TRUE(m_sink.WaitFor([&](const SinkEvent& e) {
                    return e.kind == "symbol" && e.id == id && e.b == 1;
                })) << id;
            }
        }
    }

    bool IsConnectedNow() { return m_proxy->IsConnected() != 0; }

    // Names of the files in the news folder.
    std::vector<std::string> NewsFiles()
    {
        WIN32_FIND_DATAA data;
        std::vector<std::string> files;
        HANDLE find = FindFirstFileA((m_config + "\\RT\\News\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    files.push_back(data.cFileName);
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        return files;
    }

    RTHeader2 Quote(const char* id)
    {
        RTHeader2 header;
        memset(&header, 0, sizeof(header));
        IRTItem* item = m_proxy->GetItem(1, 1, id, 1);
        EXPECT_TRUE(item != NULL);
        if (item) {
            EXPECT_EQ(1, item->GetQuote(kApp, (BYTE*)&header, sizeof(header)));
        }
        return header;
    }

    CFeedPeer m_peer;
    CRecordingSink m_sink;
    std::string m_root;
    std::string m_config;
    CProxyHost m_host;
    IRTProxy* m_proxy = NULL;
    bool m_bAuthAtStart = true;
};

// A provider whose login has not named the allowed exchanges yet.
class ProxyBeforeAuthTest : public ProxyTest
{
protected:
    ProxyBeforeAuthTest() { m_bAuthAtStart = false; }
};

}  // namespace

TEST_F(ProxyTest, StatusAndServerClockAreUnknownBeforeConnect)
{
    EXPECT_EQ(0, m_proxy->IsConnected());
    EXPECT_EQ(-1, m_proxy->GetServerTime());
    EXPECT_EQ(-1, m_proxy->GetServerDate());
    BYTE* fields = NULL;
    INT16 count = 0;
    ASSERT_EQ(1, m_proxy->GetFieldInfo(&fields, &count));
    EXPECT_GT(count, 100);
    CoTaskMemFree(fields);
}

TEST_F(ProxyTest, PushLoginSendsTheCookieAndTakesTheServerClock)
{
    ConnectPush();
    FeedPeerRecord login;
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 5000, &login));
    EXPECT_EQ(std::string("V1,") + kCookie, login.Get("arg"));
    EXPECT_EQ("1", login.Get("ok"));

    // A later login reply with another clock moves the server date and time.
    std::string payload = std::string("910020250102093000") + kCookie + std::string(1, '\0');
    ASSERT_GT(m_peer.PushPayload(payload), 0);
    ASSERT_TRUE(m_sink.WaitStatus(100, 2));
    EXPECT_EQ(20250102, m_proxy->GetServerDate());
    int hhmmss = m_proxy->GetServerTime();
    int seconds = hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
    EXPECT_NEAR(9 * 3600 + 30 * 60, seconds, 5);

    // A reply that does not carry our cookie is not ours.
    m_sink.Clear();
    ASSERT_GT(m_peer.PushPayload(std::string("910120250102093000other") + std::string(1, '\0')), 0);
    Sleep(500);
    EXPECT_EQ(0, m_sink.Count("status"));
    EXPECT_EQ(1, m_proxy->IsConnected());
}

TEST_F(ProxyTest, RefusedLoginRaisesTheServerCode)
{
    ASSERT_TRUE(m_peer.SetLoginCode(3));
    ASSERT_EQ(1, Connect(0));
    ASSERT_TRUE(m_sink.WaitStatus(203));
    EXPECT_EQ(0, m_proxy->IsConnected());
}

TEST_F(ProxyTest, ExchangeAndSymbolSubscriptionsGoOutOnceAndInGroupsOf35)
{
    ConnectPush();
    CStringArray refs;
    ASSERT_EQ(1, m_proxy->AddExchange(1, refs));
    ASSERT_EQ(1, m_proxy->AddExchange(1, refs));
    ASSERT_EQ(1, refs.GetSize());
    EXPECT_STREQ("1| ", refs[0]);
    CStringArray unknown;
    EXPECT_EQ(0, m_proxy->AddExchange(77, unknown));   // allowed but not configured
    EXPECT_EQ(1, m_proxy->AddExchange(99, unknown));   // not allowed: no effect

    std::vector<std::string> ids;
    for (int i = 0; i < 70; ++i) {
        char id[16];
        sprintf(id, "T%04d", i);
        ids.push_back(id);
    }
    CStringArray symbolRefs;
    INT16 key = m_proxy->NewQuoteBatch();
    for (const std::string& id : ids)
        ASSERT_EQ(1, m_proxy->AddQuoteBatchItem(key, 1, 1, id.c_str()));
    m_proxy->SubscribeQuoteBatch(key, 1, 1, symbolRefs);
    ASSERT_EQ(2, symbolRefs.GetSize());
    EXPECT_EQ(0, symbolRefs[0].Find(" |T0000.1,T0001.1"));
    EXPECT_EQ(35, symbolRefs[0].Replace(".1", ".1"));
    EXPECT_EQ(35, symbolRefs[1].Replace(".1", ".1"));

    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}}, 3));
    EXPECT_EQ(1, CountRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", "1| "}}));
    // Two snapshot pulls of 35 symbols each, with the session cookie.
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "http"}, {"x", "1"}}, 2));
    int withCookie = 0;
    for (const FeedPeerRecord& r : m_peer.ReadRequests()) {
        if (r.Get("src") == "http" && r.Get("x") == "1") {
            withCookie += r.Get("cookie") == kCookie ? 1 : 0;
            std::string entries = r.Get("q.a");
            EXPECT_EQ(34, (int)std::count(entries.begin(), entries.end(), ';'));
        }
    }
    EXPECT_EQ(2, withCookie);
}

TEST_F(ProxyTest, PushedQuoteRaisesOneEventAndIsReadable)
{
    ConnectPush();
    Subscribe({"2330"});
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 108500, 109000)), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) {
        return e.kind == "symbol" && e.id == "2330" && e.b == 0;
    }));
    RTHeader2 header = Quote("2330");
    EXPECT_EQ(108500, header.p.nPreClose);
    EXPECT_EQ(109000, header.p.nOpen);

    // Another application may not read it.
    IRTItem* item = m_proxy->GetItem(1, 1, "2330", 1);
    RTHeader2 denied;
    memset(&denied, 0x5A, sizeof(denied));
    EXPECT_EQ(0, item->GetQuote("OTHER", (BYTE*)&denied, sizeof(denied)));
    EXPECT_EQ(0, denied.p.nPreClose);
}

// The login names the application as the service spells it ("ovkTALOR") while the terminal
// asks under its internal name ("OVKTALOR"): the name is matched whatever its letters' case.
TEST_F(ProxyTest, QuotesAreReadableUnderTheApplicationNameInAnyCase)
{
    ConnectPush();
    Subscribe({"2330"});
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 108500, 109000)), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "symbol" && e.id == "2330"; }));
    IRTItem* item = m_proxy->GetItem(1, 1, "2330", 1);
    ASSERT_NE(item, nullptr);
    for (const char* app : {"app", "App", "APP"})
    {
        RTHeader2 header;
        memset(&header, 0, sizeof(header));
        EXPECT_EQ(1, item->GetQuote(app, (BYTE*)&header, sizeof(header))) << app;
        EXPECT_EQ(108500, header.p.nPreClose) << app;
    }
}

// A subscription asked with the pull reads the peer's prices from the pull alone; one asked
// without it sends the ref, pulls nothing and leaves the header empty until a push.
TEST_F(ProxyTest, SubscriptionWithThePullFillsTheHeaderWithoutAPush)
{
    ConnectPush();
    Subscribe({"1101"});
    RTHeader2 header = Quote("1101");
    EXPECT_EQ(3320, header.p.nPreClose);
    EXPECT_EQ(3320 * 110 / 100, header.nUpLimit);
    EXPECT_EQ(3320 * 90 / 100, header.nDownLimit);
    EXPECT_GT(header.p.nTradingDate, 0);
    EXPECT_GT(header.nBestBid[0], 0);
    EXPECT_EQ(1, CountRecords(m_peer, {{"src", "http"}, {"x", "1"}}));

    // Without the pull: the ref goes out, no snapshot is asked; a later pulled symbol comes back
    // alone.
    Subscribe({"0050"}, 1, 0);
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", " |0050.1"}}, 1));
    Subscribe({"2317"});
    EXPECT_EQ(20350, Quote("2317").p.nPreClose);
    int pulls = 0;
    for (const FeedPeerRecord& r : m_peer.ReadRequests()) {
        if (r.Get("src") == "http" && r.Get("x") == "1") {
            ++pulls;
            EXPECT_EQ(std::string::npos, r.Get("q.a").find("0050")) << r.Get("q.a");
        }
    }
    EXPECT_EQ(2, pulls);
    EXPECT_EQ(0, Quote("0050").p.nPreClose);
    EXPECT_EQ(0, m_sink.Count("symbol", "0050"));
}

// The peer's pushed trades carry a short header without the previous close and the limits: a
// trade's summary (the value block of its tick change) has them from the full quote pulled with
// the subscription; a symbol subscribed without the pull has none.
TEST_F(ProxyTest, TradesOfASymbolSubscribedWithThePullCarryItsPreviousCloseAndLimits)
{
    ConnectPush();
    Subscribe({"1101"});
    Subscribe({"0050"}, 1, 0);
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", " |0050.1"}}, 1));
    struct Case
    {
        const char* id;
        INT32 nPreClose;
    } cases[] = {{"1101", 3320}, {"0050", 0}};
    for (const Case& c : cases) {
        const std::string query = std::string("symbol=") + c.id + "&exch=1";
        ASSERT_GT(m_peer.PushMessage("ticks", query), 0) << c.id;
        ASSERT_TRUE(m_sink.WaitFor([&](const SinkEvent& e) { return e.kind == "tick" && e.id == c.id; })) << c.id;
        const RTTickSummary s = m_sink.Last("tick", c.id).summary;
        EXPECT_GT(s.nPrice, 0) << c.id;
        EXPECT_GT(s.nTime, 0) << c.id;
        EXPECT_EQ(c.nPreClose, s.nPreClose) << c.id;
        EXPECT_EQ(c.nPreClose * 110 / 100, s.nUpLimit) << c.id;
        EXPECT_EQ(c.nPreClose * 90 / 100, s.nDownLimit) << c.id;
        EXPECT_EQ(c.nPreClose, Quote(c.id).p.nPreClose) << c.id;
    }
}

TEST_F(ProxyTest, BadChecksumIsCountedAndNotDecoded)
{
    ConnectPush();
    Subscribe({"2330"});
    Sleep(300);
    // The peer answers the provider's keep-alive every second with a good frame: push the bad
    // frame right after such an answer, and read the good count as soon as the bad one is counted.
    int good = m_proxy->GetGoodFrames();
    DWORD start = GetTickCount();
    while (m_proxy->GetGoodFrames() == good && GetTickCount() - start < 5000)
        Sleep(5);
    good = m_proxy->GetGoodFrames();
    int bad = m_proxy->GetBadFrames();
    m_sink.Clear();
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 1, 2), "bad_checksum=1"), 0);
    start = GetTickCount();
    while (m_proxy->GetBadFrames() == bad && GetTickCount() - start < 5000)
        Sleep(5);
    EXPECT_EQ(good, m_proxy->GetGoodFrames());
    EXPECT_EQ(bad + 1, m_proxy->GetBadFrames());
    Sleep(300);
    EXPECT_EQ(0, m_sink.Count("symbol", "2330"));

    BYTE* block = NULL;
    ASSERT_EQ(1, m_proxy->GetFrameSummary(&block));
    RTFrameSummary summary;
    memcpy(&summary, block, sizeof(summary));
    CoTaskMemFree(block);
    EXPECT_EQ(m_proxy->GetGoodFrames(), summary.nGood);
    EXPECT_EQ(m_proxy->GetBadFrames(), summary.nBad);
    EXPECT_GT(summary.buckets[0].nTime, 0);
    EXPECT_GE(summary.nLastTime, summary.nFirstTime);
}

TEST_F(ProxyTest, FramesSplitJoinedOrBehindGarbageAreDecodedExactlyOnce)
{
    ConnectPush();
    Subscribe({"2330"});
    Sleep(300);
    m_sink.Clear();
    auto quotes = [&]() {
        return m_sink.Count([](const SinkEvent& e) {
            return e.kind == "symbol" && e.id == "2330" && e.b == 0;
        });
    };
    // One byte at a time.
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 100, 101), "split=1&split_delay=2"), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "symbol" && e.b == 0; }));
    // Garbage (with start and end bytes) before a frame.
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 200, 201), "garbage=41420342"), 0);
    // Three frames in one write.
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 300, 301), "repeat=3"), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "symbol" && e.b == 0; }, 5));
    Sleep(500);
    EXPECT_EQ(5, quotes());
    EXPECT_EQ(300, Quote("2330").p.nPreClose);
}

TEST_F(ProxyTest, HostileInputsNeitherCrashNorStopValidFrames)
{
    ConnectPush();
    Subscribe({"2330"});
    Sleep(300);
    int bad = m_proxy->GetBadFrames();
    struct Case
    {
        const char* name;
        std::string type;
        std::string query;
        std::string options;
    } cases[] = {
        {"oversized frame", "", "payload=" + std::string(5000, '7'), ""},
        {"wrong checksum", "symbol", QuoteQuery("2330", 9, 9), "bad_checksum=1"},
        {"unknown type", "", "payload=42hello", ""},
        {"truncated symbol message", "", "payload=03", ""},
        {"truncated login reply", "", "payload=9100", ""},
        {"symbol id without its end", "", "payload=0311ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
        {"huge headline count", "news", "msg=12&code=CNA&readable=1&body=" +
                                             CFeedPeer::Escape("1|999999999|47^86|93000^x"), ""},
        {"huge tick start", "symbol", "msg=07&exch=1&stype=1&symbol=2330&readable=1&body=" +
                                          CFeedPeer::Escape("1|2147483647|47^48|1^2"), ""},
        {"garbage between frames", "symbol", QuoteQuery("2330", 7, 7), "garbage=41FF030003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int sent = c.type.empty() ? m_peer.PushPayload(c.query.substr(8)) : m_peer.PushMessage(c.type, c.query, c.options);
        EXPECT_GT(sent, 0);
    }
    // A valid frame sent one byte at a time after all of them still arrives.
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 4242, 4343), "split=1&split_delay=1"), 0);
    DWORD start = GetTickCount();
    while (Quote("2330").p.nPreClose != 4242 && GetTickCount() - start < 8000)
        Sleep(50);
    EXPECT_EQ(4242, Quote("2330").p.nPreClose);
    EXPECT_EQ(bad + 1, m_proxy->GetBadFrames());
    EXPECT_EQ(1, m_proxy->IsConnected());
}

// 2,000 symbols that arrived from the feed but that no client subscribed, then one status
// frame for every symbol type of exchange 1: events and pulls only for the subscribed one.
TEST_F(ProxyTest, StatusFrameTouchesOnlySubscribedSymbols)
{
    ConnectPush();
    Subscribe({"2330"});
    int good = m_proxy->GetGoodFrames();
    const int unknown = 2000;
    std::string frames;
    for (int i = 0; i < unknown; ++i) {
        char id[16];
        sprintf(id, "U%04d", i);
        std::string payload = "03";
        payload += char('1');
        payload += char('1' + i % 5);
        payload += id;
        payload += '\0';
        frames += FeedFrame(payload);
        if ((i + 1) % 200 == 0) {
            ASSERT_GT(m_peer.PushRaw(frames), 0);
            frames.clear();
        }
    }
    DWORD start = GetTickCount();
    while (m_proxy->GetGoodFrames() < good + unknown && GetTickCount() - start < 10000)
        Sleep(20);
    ASSERT_GE(m_proxy->GetGoodFrames(), good + unknown);
    // The frames are counted when queued: their events come after, the last one's last.
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.id == "U1999"; }));
    m_sink.Clear();
    ASSERT_TRUE(m_peer.Clear());

    ASSERT_GT(m_peer.PushMessage("status", "exch=1"), 0);
    // A quote behind it: decoded in order, so its event follows every event of the status.
    // (Its value may be overwritten at once by the refresh that the status pulls.)
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 5150, 5151)), 0);
    // One symbol event of the status, one of the quote (pulled replies are told apart).
    auto pushed = [](const SinkEvent& e) { return e.kind == "symbol" && e.id == "2330" && e.b == 0; };
    ASSERT_TRUE(m_sink.WaitFor(pushed, 2));
    EXPECT_EQ(2, m_sink.Count(pushed));
    EXPECT_EQ(0, m_sink.Count([](const SinkEvent& e) { return e.id != "2330"; }));

    // The subscribed symbol's refresh is pulled; none of the others is.
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "http"}, {"x", "1"}}, 5000));
    Sleep(500);
    int strangers = 0;
    for (const FeedPeerRecord& r : m_peer.ReadRequests())
        strangers += r.Get("src") == "http" && r.Get("q.a").find("U") != std::string::npos;
    EXPECT_EQ(0, strangers);
}

TEST_F(ProxyTest, ReconnectLogsInAgainAndResubscribes)
{
    ConnectPush();
    CStringArray refs;
    ASSERT_EQ(1, m_proxy->AddExchange(2, refs));
    Subscribe({"2330"});
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 1));
    ASSERT_TRUE(m_peer.Drop());
    ASSERT_TRUE(m_sink.WaitStatus(101));
    ASSERT_TRUE(m_sink.WaitStatus(100, 2, 10000));
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "login"}}, 2));
    EXPECT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 2));
    EXPECT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", "2| "}}, 2));

    // One frame after the reconnect gives one event.
    m_sink.Clear();
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 555, 556)), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "symbol" && e.b == 0; }));
    Sleep(500);
    EXPECT_EQ(1, m_sink.Count([](const SinkEvent& e) { return e.kind == "symbol" && e.b == 0; }));
}

TEST_F(ProxyTest, SilenceClosesTheSocketAndTheProviderComesBack)
{
    ConnectPush();
    ASSERT_TRUE(m_peer.SetSilent(true, false));
    // No frame for the silence period: the socket is closed and the login is gone.
    DWORD start = GetTickCount();
    while (m_proxy->IsConnected() && GetTickCount() - start < 10000)
        Sleep(50);
    EXPECT_EQ(0, m_proxy->IsConnected());
    EXPECT_GE(GetTickCount() - start, 1000u);
    ASSERT_TRUE(m_peer.SetSilent(false, false));
    EXPECT_TRUE(m_sink.WaitStatus(100, 2, 10000));
    EXPECT_EQ(1, m_proxy->IsConnected());
}

TEST_F(ProxyTest, ConnectAgainWhileConnectingLeavesOneSession)
{
    ASSERT_TRUE(m_peer.SetSilent(true, false));
    ASSERT_EQ(1, Connect(0));
    Sleep(1500);
    ASSERT_EQ(1, Connect(0));
    ASSERT_TRUE(m_peer.SetSilent(false, false));
    ASSERT_TRUE(m_sink.WaitStatus(100, 1, 10000));
    Sleep(1500);
    std::map<std::string, std::string> state = m_peer.ReadState();
    EXPECT_EQ("1", state["connections"]);
}

TEST_F(ProxyTest, PullModeOpensTheSessionPollsAndDecodesPollData)
{
    ASSERT_EQ(1, Connect(1));
    ASSERT_TRUE(m_sink.WaitStatus(100));
    FeedPeerRecord login;
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "http"}, {"x", "60"}}, 5000, &login));
    EXPECT_EQ("SESS42", login.Get("q.a"));
    EXPECT_EQ("V1", login.Get("name"));
    EXPECT_EQ(kCookie, login.Get("cookie"));
    EXPECT_EQ(1, m_proxy->IsConnected());

    Subscribe({"2330"});
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "http"}, {"x", "63"}}, 1));
    // Polls come at the set frequency (one second here).
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "http"}, {"x", "62"}}, 2, 6000));

    m_sink.Clear();
    ASSERT_TRUE(m_peer.AddPollMessage("symbol", QuoteQuery("2330", 777, 778)));
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "symbol" && e.id == "2330" && e.b == 0; }));
    EXPECT_EQ(777, Quote("2330").p.nPreClose);
}

TEST_F(ProxyTest, PullModeSendsRefsAsSessionRequestsAndSnapshotsWithTheCookie)
{
    ASSERT_EQ(1, Connect(1));
    ASSERT_TRUE(m_sink.WaitStatus(100));
    std::vector<std::string> ids;
    for (int i = 0; i < 70; ++i) {
        char id[16];
        sprintf(id, "P%04d", i);
        ids.push_back(id);
    }
    Subscribe(ids, 1, 1, false);
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "http"}, {"x", "63"}}, 2));
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "http"}, {"x", "1"}}, 2));
    int refs = 0, snapshots = 0;
    for (const FeedPeerRecord& r : m_peer.ReadRequests()) {
        if (r.Get("src") != "http")
            continue;
        if (r.Get("x") == "63") {
            std::string text = r.Get("q.c");
            EXPECT_EQ(0u, text.find(" |P00")) << text;
            EXPECT_EQ(35, (int)std::count(text.begin(), text.end(), '.')) << text;
            EXPECT_EQ("V1", r.Get("name"));
            ++refs;
        } else if (r.Get("x") == "1") {
            EXPECT_EQ(kCookie, r.Get("cookie"));
            EXPECT_EQ("v1", r.Get("name"));
            ++snapshots;
        }
    }
    EXPECT_EQ(2, refs);
    EXPECT_EQ(2, snapshots);
}

TEST_F(ProxyTest, PullModeWithAMalformedCookieNeverLogsIn)
{
    ASSERT_EQ(1, Connect(1, "no-fields"));
    Sleep(2500);
    EXPECT_EQ(0, m_proxy->IsConnected());
    EXPECT_EQ(0, CountRecords(m_peer, {{"src", "http"}, {"x", "60"}}));
}

TEST_F(ProxyTest, DeviceNewsCodesWriteNoFileAndDecodingGoesOn)
{
    m_proxy->SetAuth("CNA,CN,AUX,NUL,CON", kApp, "1,2,3,4,5,6,77");
    ConnectPush();
    Subscribe({"2330"});
    for (const char* code : {"AUX", "NUL", "CON"}) {
        ASSERT_EQ(1, m_proxy->AddNews(code));
        ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "refnews"}, {"arg", code}}, 1));
    }
    for (const char* code : {"AUX", "NUL", "CON", "COM8", "PRN", "LPT1"})
        ASSERT_GT(m_peer.PushMessage("headline", std::string("code=") + code), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "newstick" && e.id == "AUX"; }));

    // quotes pushed after them are still decoded
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 4242, 4343)), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) {
        return e.kind == "symbol" && e.id == "2330" && e.b == 0;
    }, 1, 5000));
    EXPECT_EQ(4242, Quote("2330").p.nPreClose);

    // the news folder holds no file for any of them
    std::vector<std::string> files = NewsFiles();
    EXPECT_TRUE(files.empty()) << files.size() << " files, first " << (files.empty() ? "" : files[0]);
}

TEST_F(ProxyTest, NewsSubscriptionPollsHeadlinesAndReadsThem)
{
    ConnectPush();
    ASSERT_EQ(1, m_proxy->AddNews("CNA"));
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "refnews"}, {"arg", "CNA"}}, 1));
    FeedPeerRecord poll;
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "http"}, {"x", "3"}, {"q.a", "CNA"}}, 8000, &poll));
    // The first poll asks for the latest page.
    EXPECT_EQ("-1", poll.Get("q.c"));
    EXPECT_EQ("100", poll.Get("q.d"));
    EXPECT_EQ(kCookie, poll.Get("cookie"));
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "newslist" && e.id == "CNA"; }));

    RTNewsInfo info;
    memset(&info, 0, sizeof(info));
    ASSERT_EQ(1, m_proxy->GetNewsInfo("CNA", &info));
    EXPECT_STREQ("CNA", info.szCode);
    EXPECT_GT(info.nHeadlines, 0);
    IRTNewsItem* news = m_proxy->GetNewsItem("CNA", info.szDate);
    ASSERT_TRUE(news != NULL);
    EXPECT_EQ(info.nHeadlines, news->GetHeadlineCount(kApp));
    std::vector<BYTE> entries(RT_HEADLINE_SIZE * 2);
    EXPECT_EQ(2, news->GetHeadlines(kApp, entries.data(), 1, 2));
    EXPECT_EQ(1, *(INT16*)&entries[56]);

    // A provider outside the user's rights sends nothing.
    EXPECT_EQ(0, m_proxy->AddNews("ZZZ"));
    Sleep(300);
    EXPECT_EQ(0, CountRecords(m_peer, {{"src", "push"}, {"cmd", "refnews"}, {"arg", "ZZZ"}}));
}

TEST_F(ProxyTest, HeadlinesOfManyUnsubscribedCodesKeepMemoryBoundedAndSubscribedNewsFlows)
{
    ConnectPush();
    ASSERT_EQ(1, m_proxy->AddNews("CNA"));
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "refnews"}, {"arg", "CNA"}}, 1));
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "newslist" && e.id == "CNA"; }));

    double before = (double)CommittedBytes();
    // one headline frame for each of 200 codes nobody subscribed
    for (int i = 0; i < 200; ++i) {
        char code[8];
        snprintf(code, sizeof(code), "%c%02d", 'A' + i / 100, i % 100);
        ASSERT_GT(m_peer.PushMessage("headline", std::string("code=") + code), 0) << code;
    }
    // then one of the subscribed code: decoded after them, reported and readable
    ASSERT_GT(m_peer.PushMessage("headline", "code=CNA"), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) { return e.kind == "newstick" && e.id == "CNA"; },
                               1, 15000));
    double grownMB = ((double)CommittedBytes() - before) / (1024.0 * 1024.0);
    printf("200 unsubscribed news codes: committed memory grew %.1f MB\n", grownMB);
    // an object holds about 0.34 MB: 200 of them took 68 MB, the bound keeps 16
    EXPECT_LT(grownMB, 16.0);
    EXPECT_EQ(0, m_sink.Count("newstick", "A00") + m_sink.Count("newstick", "B99"));

    RTNewsInfo info;
    memset(&info, 0, sizeof(info));
    ASSERT_EQ(1, m_proxy->GetNewsInfo("CNA", &info));
    IRTNewsItem* news = m_proxy->GetNewsItem("CNA", info.szDate);
    ASSERT_TRUE(news != NULL);
    EXPECT_EQ(6, news->GetHeadlineCount(kApp));     // the peer's five and the pushed one
    std::vector<BYTE> entry(RT_HEADLINE_SIZE);
    EXPECT_EQ(1, news->GetHeadlines(kApp, entry.data(), 6, 1));
    EXPECT_EQ(6, *(INT16*)&entry[56]);
    // only the subscribed code has a file
    EXPECT_EQ(std::vector<std::string>{"CNA"}, NewsFiles());
}

// Subscriptions made before the login names the exchanges are kept and reach the feed when its
// login is accepted; afterwards an exchange the login does not allow is refused, not taken
// without effect.
TEST_F(ProxyBeforeAuthTest, QuotesSubscribedBeforeTheExchangesAreKnownGoOutOnceAllowed)
{
    // the program hands over its profile's empty lists before its user has logged in
    m_proxy->SetAuth("", "", "");
    CStringArray refs;
    INT16 key = m_proxy->NewQuoteBatch();
    ASSERT_EQ(1, m_proxy->AddQuoteBatchItem(key, 1, 1, "2330"));
    ASSERT_EQ(1, m_proxy->AddQuoteBatchItem(key, 2, 12, "0050"));
    m_proxy->SubscribeQuoteBatch(key, 1, 1, refs);
    EXPECT_EQ(0, refs.GetSize());

    m_proxy->SetAuth("CNA,CN", kApp, "1");
    ConnectPush();
    ASSERT_TRUE(WaitRecords(m_peer, {{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 1));
    // its snapshot is pulled too, and a pushed quote reaches the symbol
    EXPECT_TRUE(m_sink.WaitFor([](const SinkEvent& e) {
        return e.kind == "symbol" && e.id == "2330" && e.b == 1;
    }));
    ASSERT_GT(m_peer.PushMessage("symbol", QuoteQuery("2330", 108500, 109000)), 0);
    ASSERT_TRUE(m_sink.WaitFor([](const SinkEvent& e) {
        return e.kind == "symbol" && e.id == "2330" && e.b == 0;
    }));
    EXPECT_EQ(109000, Quote("2330").p.nOpen);

    // exchange 2 is not allowed: its symbol never went out, a new entry is refused, and the
    // one kept earlier is released without a ref
    for (const FeedPeerRecord& r : m_peer.ReadRequests())
        EXPECT_EQ(std::string::npos, r.Get("arg").find(".2")) << r.Get("arg");
    INT16 refused = m_proxy->NewQuoteBatch();
    EXPECT_EQ(0, m_proxy->AddQuoteBatchItem(refused, 2, 12, "0056"));
    EXPECT_EQ(1, m_proxy->AddQuoteBatchItem(refused, 1, 1, "2317"));
    CStringArray moreRefs;
    m_proxy->SubscribeQuoteBatch(refused, 1, 0, moreRefs);
    ASSERT_EQ(1, moreRefs.GetSize());
    EXPECT_STREQ(" |2317.1", moreRefs[0]);

    INT16 release = m_proxy->NewUnquoteBatch();
    EXPECT_EQ(1, m_proxy->AddUnquoteBatchItem(release, 2, 12, "0050"));
    EXPECT_EQ(0, m_proxy->AddUnquoteBatchItem(release, 2, 12, "0050x"));
    CStringArray releaseRefs;
    m_proxy->UnsubscribeQuoteBatch(release, 0, releaseRefs);
    EXPECT_EQ(0, releaseRefs.GetSize());
}

// The library calls back after a poll's handles are closed, until the call blocked on the
// socket ends: the provider let go with a poll waiting at the server stays loaded until then.
TEST_F(ProxyTest, TheProviderLetGoWhileAPollWaitsStaysLoadedUntilThePollEnds)
{
    ConnectPush();
    ASSERT_TRUE(m_peer.SetSilent(false, true));
    ASSERT_EQ(1, m_proxy->AddNews("CNA"));
    ASSERT_TRUE(m_peer.WaitForRecord({{"src", "http"}, {"x", "3"}, {"reply", "silent"}}, 8000))
        << "the poll waits at the server";
    m_host.Unload(&m_sink);
    EXPECT_NE(nullptr, GetModuleHandleA("KNRTSP.dll")) << "unloaded under the waiting poll";
    ASSERT_TRUE(m_peer.SetSilent(false, false));
    const DWORD start = GetTickCount();
    while (GetModuleHandleA("KNRTSP.dll") != NULL && GetTickCount() - start < 30000)
        Sleep(20);
    EXPECT_EQ(nullptr, GetModuleHandleA("KNRTSP.dll")) << "the poll's end lets the provider go";
}
