// The feed test peer and its wrapper, through plain Winsock and WinINet: push logins and
// commands, scripted pushes, default and scripted pulls, and the pull-mode session.
#include "FeedPeer.h"

#include <wininet.h>

#include <gtest/gtest.h>

#include <string>

#include "bytes/PackedText.h"

namespace
{
// The tests' valid cookie. The shared peer is started with it, and LogIn and WinInetGet send it by
// default. Its third colon-separated field, sess-42, is what the pull-mode login passes as
// parameter a.
const char kCookie[] = "demo:7:sess-42:1";

std::string Unpack(const std::string& packed)
{
    CString text = DecodePackedText(reinterpret_cast<const BYTE*>(packed.data()), static_cast<int>(packed.size()));
    // The explicit length keeps any zero characters inside the decoded text; building the string
    // from the pointer alone would stop at the first one.
    return std::string(text.GetString(), text.GetLength());
}

// yyyymmdd of the feed servers' clock (UTC+8), now.
std::string TaipeiDate()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULARGE_INTEGER value;
    value.LowPart = ft.dwLowDateTime;
    value.HighPart = ft.dwHighDateTime;
    // FILETIME counts 100 ns units, so 8 hours are 8 * 3600 * 10000000 = 288000000000 of them. The
    // sum is done on the joined 64-bit value so that a carry reaches the high half. At 20:00 UTC
    // on 1 January the result is already 2 January.
    value.QuadPart += 8ull * 3600 * 10000000;
    ft.dwLowDateTime = value.LowPart;
    ft.dwHighDateTime = value.HighPart;
    SYSTEMTIME st;
    FileTimeToSystemTime(&ft, &st);
    char text[16];
    snprintf(text, sizeof(text), "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    return text;
}

// A push client on plain Winsock.
class CPushClient
{
public:
    CPushClient() : m_socket(INVALID_SOCKET) {}
    ~CPushClient() { Close(); }

    bool Connect(int port)
    {
        m_socket = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_socket == INVALID_SOCKET)
            return false;
        // SO_RCVTIMEO bounds recv only, so a test waiting for a missing reply fails after 5
        // seconds instead of hanging; it does not shorten connect.
        SetTimeout(5000);
        sockaddr_in addr = {};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<u_short>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return connect(m_socket, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    void SetTimeout(DWORD timeout)
    {
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    }
    bool Send(const std::string& bytes)
    {
        // True only when a single send call took all the bytes; a partial send counts as a
        // failure.
        return send(m_socket, bytes.data(), static_cast<int>(bytes.size()), 0) == static_cast<int>(bytes.size());
    }
    // Reads until `count` frames have arrived (or the time-out / close); ok: checksums.
    std::vector<std::string> ReadFrames(size_t count, std::vector<bool>* ok = nullptr)
    {
        std::vector<std::string> frames;
        char buffer[8192];
        while (frames.size() < count)
        {
            int got = recv(m_socket, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            // The bytes go to the member buffer because a read may end in the middle of a frame.
            // TakeFeedFrames removes the complete frames and leaves the rest for the next read or
            // the next ReadFrames call.
            m_buffer.append(buffer, got);
            std::vector<std::string> more = TakeFeedFrames(m_buffer, ok);
            frames.insert(frames.end(), more.begin(), more.end());
        }
        // May hold fewer than `count` frames after a time-out or close, and more when one read
        // brought several, so callers check the size before indexing.
        return frames;
    }
    // 0 when the peer closed the connection, -1 on a time-out or error, else bytes read.
    int ReadSome()
    {
        char buffer[256];
        // Reads past m_buffer and throws the bytes away, so a frame that arrives here is lost to
        // ReadFrames. Use it only to see whether the connection is quiet, closed or still
        // delivering.
        return recv(m_socket, buffer, sizeof(buffer), 0);
    }
    const std::string& Pending() const { return m_buffer; }
    void Close()
    {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
        // Resetting the handle lets the destructor run after an explicit Close without closing the
        // same handle twice.
        m_socket = INVALID_SOCKET;
    }

private:
    SOCKET m_socket;
    // Received bytes not yet taken as frames, usually the start of an incomplete one.
    std::string m_buffer;
};

// What WinInetGet collects. The body is kept as received, so a gzip reply is still compressed
// here, and status stays 0 if it cannot be queried.
struct HttpResult
{
    DWORD status = 0;
    std::string body;
    std::string contentEncoding;
};

// A GET through WinINet with the KN-COOKIE header, as the pull client sends it.
bool WinInetGet(const std::string& url, HttpResult& result, const char* cookie = kCookie)
{
    // Direct access ignores any proxy set on the machine, which could not reach a peer on this
    // host's loopback address.
    HINTERNET session = InternetOpenA("FeedPeerTest", INTERNET_OPEN_TYPE_DIRECT, NULL, NULL, 0);
    if (!session)
        return false;
    std::string headers = std::string("KN-COOKIE: ") + cookie + "\r\n";
    // The reload and no-cache flags make the request go to the peer even for a URL fetched before.
    // ScriptedPullReplies depends on this: it gets the same x=1 URL twice and expects two
    // different answers.
    HINTERNET request = InternetOpenUrlA(session, url.c_str(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                         INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI, 0);
    // Success means that a response was opened, not that it was a good one: a 404 also returns
    // true, and the caller looks at status.
    bool ok = request != NULL;
    if (ok)
    {
        DWORD size = sizeof(result.status);
        HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &result.status, &size, NULL);
        char encoding[64] = {};
        // HttpQueryInfo uses size for both input and output, so it must be set again after the
        // status query. On success it holds the text length without the terminator; without the
        // header the query fails and contentEncoding stays empty.
        size = sizeof(encoding);
        if (HttpQueryInfoA(request, HTTP_QUERY_CONTENT_ENCODING, encoding, &size, NULL))
            result.contentEncoding.assign(encoding, size);
        char buffer[4096];
        DWORD got = 0;
        // A successful read of 0 bytes marks the end of the body; a failed read ends the loop too
        // and keeps what has arrived.
        while (InternetReadFile(request, buffer, sizeof(buffer), &got) && got > 0)
            result.body.append(buffer, got);
        InternetCloseHandle(request);
    }
    InternetCloseHandle(session);
    return ok;
}

// Shares one peer among the suite's tests. Since scripts, records and connections live in that
// peer, SetUp brings it back to a known state before a test body runs.
class FeedPeerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CFeedPeer;
        if (!s_peer->Start({"--cookie", kCookie}, 120))
        {
            delete s_peer;
            // A null pointer tells SetUp that the start failed. Its first assertion then fails and
            // gtest skips the test body, so no test dereferences the pointer.
            s_peer = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(s_peer, nullptr) << "the feed peer did not start";
        ASSERT_TRUE(s_peer->Clear());
        ASSERT_TRUE(s_peer->SetSilent(false, false));
        // Connections left by the previous test are dropped, and the wait for a count of 0 keeps
        // them out of the next test's state. CommandsAreRecordedAndAliveIsAnswered relies on
        // finding a single conn. entry.
        s_peer->Drop();
        ASSERT_TRUE(s_peer->WaitForState("connections", "0", 5000));
    }
    std::string Url(const std::string& pathAndQuery) const { return "http://" + s_peer->HttpHost() + pathAndQuery; }
    // Connects and logs in with the peer's cookie; returns the login reply payload.
    std::string LogIn(CPushClient& client, const std::string& cookie = kCookie)
    {
        // A failure gives an empty string. Callers can still compare substr(0, n), which is valid
        // on an empty string; reading from a later offset needs a size check first.
        if (!client.Connect(s_peer->PushPort()) || !client.Send(FeedFrame("login{V1," + cookie + "}")))
            return std::string();
        std::vector<std::string> frames = client.ReadFrames(1);
        return frames.empty() ? std::string() : frames[0];
    }

    static CFeedPeer* s_peer;
};

CFeedPeer* FeedPeerTest::s_peer = nullptr;

TEST_F(FeedPeerTest, LoginGetsTypeNinetyOneReplyWithServerDateAndCookie)
{
    struct Case
    {
        std::string cookie;
        const char* code;
    } cases[] = {{kCookie, "00"}, {"demo:7:other:1", "01"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cookie);
        CPushClient client;
        // The date is taken before the login and again at the comparison, so a login that runs
        // across midnight in UTC+8 still passes.
        std::string before = TaipeiDate();
        std::string reply = LogIn(client, c.cookie);
        ASSERT_GE(reply.size(), 18u);
        EXPECT_EQ(reply.substr(0, 2), "91");
        EXPECT_EQ(reply.substr(2, 2), c.code);
        std::string date = reply.substr(4, 8);
        EXPECT_TRUE(date == before || date == TaipeiDate()) << date;
        EXPECT_EQ(reply.substr(12, 6).find_first_not_of("0123456789"), std::string::npos);
        // The reply is laid out as 2 characters of type, 2 of code, 8 of date and 6 of time, so
        // the cookie starts at 2 + 2 + 8 + 6 = 18. It comes back with a closing zero byte even
        // when the login is refused with 01.
        EXPECT_EQ(reply.substr(18), c.cookie + std::string(1, '\0'));
    }
}

TEST_F(FeedPeerTest, ScriptedLoginCodeAndSilence)
{
    ASSERT_TRUE(s_peer->SetLoginCode(3));
    CPushClient refused;
    EXPECT_EQ(LogIn(refused).substr(0, 4), "9103");
    // Takes the scripted code off again. The peer is shared, and later tests expect code 00 for
    // the right cookie.
    ASSERT_TRUE(s_peer->SetLoginCode(-1));

    ASSERT_TRUE(s_peer->SetSilent(true, false));
    CPushClient silent;
    ASSERT_TRUE(silent.Connect(s_peer->PushPort()));
    ASSERT_TRUE(silent.Send(FeedFrame(std::string("login{V1,") + kCookie + "}")));
    int logins = 0;
    for (DWORD start = GetTickCount(); logins < 2 && GetTickCount() - start < 5000; Sleep(50))
    {
        // ReadRequests returns the whole record, so the count restarts on each pass. The goal is 2
        // because the refused login above is recorded as well. The unsigned tick subtraction stays
        // right when GetTickCount wraps.
        logins = 0;
        for (const FeedPeerRecord& r : s_peer->ReadRequests())
            logins += r.Get("cmd") == "login" ? 1 : 0;
    }
    EXPECT_EQ(logins, 2);
    silent.SetTimeout(500);
    // Checked only after the login was seen in the record, so the quiet is the peer's choice and
    // not a late delivery. A result below 0 is the time-out; 0 would mean that the peer had closed
    // the connection.
    EXPECT_LT(silent.ReadSome(), 0) << "a silent peer answers nothing";
}

TEST_F(FeedPeerTest, CommandsAreRecordedAndAliveIsAnswered)
{
    CPushClient client;
    ASSERT_EQ(LogIn(client).substr(0, 4), "9100");
    // One send mixes three single spaces, good frames, a frame with a bad checksum and two stray
    // bytes, so the peer has to find the frame borders itself. The alive command comes last: its
    // reply shows that the peer has got through the bytes before it.
    std::string stream = "  " + FeedFrame("ref{ |2330.1,2317.1}") + " " + FeedFrame("bad", true) + "xy" +
                         FeedFrame("refnews{CNA}") + FeedFrame(std::string("alive{") + kCookie + "}");
    ASSERT_TRUE(client.Send(stream));
    std::vector<std::string> frames = client.ReadFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].substr(0, 2), "93");
    // Type 93, 8 digits of date and 6 of time: 2 + 8 + 6 = 16.
    EXPECT_EQ(frames[0].size(), 16u);
    EXPECT_EQ(frames[0].substr(2, 8).find_first_not_of("0123456789"), std::string::npos);

    std::vector<FeedPeerRecord> pushes;
    for (const FeedPeerRecord& r : s_peer->ReadRequests())
        if (r.Get("src") == "push" || r.Get("src") == "raw")
            pushes.push_back(r);
    // The login, ref, the bad frame, the stray bytes, refnews and alive. The spaces make no record
    // of their own and show up only in the state's counter.
    ASSERT_EQ(pushes.size(), 6u);
    EXPECT_EQ(pushes[0].Get("cmd"), "login");
    EXPECT_EQ(pushes[0].Get("arg"), std::string("V1,") + kCookie);
    EXPECT_EQ(pushes[1].Get("cmd"), "ref");
    EXPECT_EQ(pushes[1].Get("arg"), " |2330.1,2317.1");
    EXPECT_EQ(pushes[2].Get("payload"), "bad");
    EXPECT_EQ(pushes[2].Get("ok"), "0");
    EXPECT_EQ(pushes[3].Get("src"), "raw");
    // Stray bytes are recorded in hex: x is 78 and y is 79.
    EXPECT_EQ(pushes[3].Get("bytes"), "7879");
    EXPECT_EQ(pushes[4].Get("cmd"), "refnews");
    EXPECT_EQ(pushes[5].Get("cmd"), "alive");

    std::map<std::string, std::string> state = s_peer->ReadState();
    EXPECT_EQ(state["spaces"], "3");
    EXPECT_EQ(state["logged_in"], "1");
    std::string subscriptions;
    for (const auto& kv : state)
        if (kv.first.compare(0, 5, "conn.") == 0)
            subscriptions = kv.second;
    // The symbols are not listed in the order sent, which was 2330 before 2317, and a news source
    // carries the prefix n:.
    EXPECT_EQ(subscriptions, "logged_in,2317.1,2330.1,n:CNA");
}

TEST_F(FeedPeerTest, ScriptedPushesReachTheClient)
{
    CPushClient client;
    ASSERT_EQ(LogIn(client).substr(0, 4), "9100");

    // A quote from the peer's market, written in 3-byte pieces.
    ASSERT_EQ(s_peer->PushMessage("quote", "symbol=2330", "split=3&split_delay=5"), 1);
    // The pieces arrive as separate small writes, so ReadFrames has to put the frame together from
    // its buffer.
    std::vector<bool> ok;
    std::vector<std::string> frames = client.ReadFrames(1, &ok);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(ok[0]);
    ASSERT_GT(frames[0].size(), 9u);
    // The head is 4 characters, the symbol 4 and the zero byte 1, so the packed text starts at
    // offset 9.
    EXPECT_EQ(frames[0].substr(0, 9), std::string("0311") + "2330" + std::string(1, '\0'));
    std::string text = Unpack(frames[0].substr(9));
    // The literals are split because a hex escape takes in the hex digits that follow: written as
    // one literal, \x05 and the 3 after it would become a single escape.
    EXPECT_EQ(text.substr(0, 4), "0\x05" "3\x06");
    EXPECT_NE(text.find("\x04" "1\x05"), std::string::npos) << "the latest tick of box 1";

    // Garbage before a frame with a bad checksum, then a plain payload sent twice.
    ASSERT_EQ(s_peer->PushPayload("93x", "bad_checksum=1&garbage=2041"), 1);
    ASSERT_EQ(s_peer->PushPayload("12CNA", "repeat=2"), 1);
    // ReadFrames returns a new list of frames but adds its flags to the given vector, so the old
    // flag must go for ok[i] to match frames[i].
    ok.clear();
    frames = client.ReadFrames(3, &ok);
    // One frame with a bad checksum plus the repeated one twice. The bad frame is still returned,
    // marked false, and the garbage before it is skipped.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], "93x");
    EXPECT_FALSE(ok[0]);
    EXPECT_EQ(frames[1], "12CNA");
    EXPECT_TRUE(ok[1] && ok[2]);

    // A generic symbol message: the body is packed by the peer.
    ASSERT_EQ(s_peer->PushMessage("symbol", "msg=2&exch=1&stype=1&symbol=1101&readable=1&body=" +
                                                CFeedPeer::Escape("0|8^3350~1|5|47^48|093001^3350")), 1);
    frames = client.ReadFrames(1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].substr(0, 9), std::string("0211") + "1101" + std::string(1, '\0'));
    // In the readable body ~ stands for character 4, | for character 5 and ^ for character 6:
    // 8^3350~1 becomes 8, \x06, 3350, \x04, 1.
    EXPECT_EQ(Unpack(frames[0].substr(9)), "0\x05" "8\x06" "3350\x04" "1\x05" "5\x05" "47\x06" "48\x05" "093001\x06" "3350");

    ASSERT_TRUE(s_peer->Drop());
    // A read gives 0 only once no pushed bytes are left, so the frames above have to be read
    // before the drop.
    EXPECT_EQ(client.ReadSome(), 0) << "drop closes the connection";
}

TEST_F(FeedPeerTest, DefaultPullsAnswerV1Envelopes)
{
    struct Case
    {
        const char* query;
        // V1, a two-digit code and the two-digit x of the query: V10002 is code 00 for x=2.
        const char* head;
        const char* mustHave;
    } cases[] = {
        {"/v1.knrt?x=1&a=2330,1,1:2;9999,1;2317,1", "V10001", "1\x06" "2330\x04"},
        {"/v1.knrt?x=2&a=2330,1&b=20260101&c=1&d=1&e=0", "V10002", "\x04" "1\x05" "1\x05" "47\x06"},
        {"/v1.knrt?x=7&a=2330,1&b=20260101&c=1&d=2,2;5,1", "V10007", "\x05" "2\x05"},
        {"/v1.knrt?x=3&a=CNA&b=20260101&c=-1&d=0", "V10003", "\x04" "1\x05" "1\x05" "47\x06" "86\x06"},
        {"/v1.knrt?x=4&a=CNA&b=20260101&c=1&d=1", "V10004", "\x04" "2\x05" "1\x05" "47\x06" "94\x05"},
        {"/v1.knrt?x=5&a=4444,1&b=20260101&c=0", "V10005", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.query);
        HttpResult result;
        ASSERT_TRUE(WinInetGet(Url(c.query), result));
        EXPECT_EQ(result.status, 200u);
        // Must stop the test on a short body, since substr(6) below throws when the body has fewer
        // than 6 characters.
        ASSERT_GE(result.body.size(), 6u);
        EXPECT_EQ(result.body.substr(0, 6), c.head);
        std::string text = Unpack(result.body.substr(6));
        EXPECT_NE(text.find(c.mustHave), std::string::npos);
    }
    // Two known symbols of three: two records separated by character 7.
    HttpResult quotes;
    ASSERT_TRUE(WinInetGet(Url(cases[0].query), quotes));
    std::string text = Unpack(quotes.body.substr(6));
    size_t sep = text.find('\x07');
    ASSERT_NE(sep, std::string::npos);
    // The query names 2330, 9999 and 2317. The unknown 9999 is left out instead of giving an empty
    // record, so there is exactly one separator and 2317 follows it directly.
    EXPECT_EQ(text.find('\x07', sep + 1), std::string::npos);
    EXPECT_EQ(text.substr(sep + 1, 7), "1\x06" "2317\x04");

    FeedPeerRecord record;
    ASSERT_TRUE(s_peer->WaitForRecord({{"src", "http"}, {"x", "2"}}, 2000, &record));
    EXPECT_EQ(record.Get("cookie"), kCookie);
    EXPECT_EQ(record.Get("name"), "v1");
    // Query parameters are recorded under q. and their name; x=2 picks out the second case of the
    // table.
    EXPECT_EQ(record.Get("q.a"), "2330,1");
    EXPECT_EQ(record.Get("q.d"), "1");
}

TEST_F(FeedPeerTest, ScriptedPullReplies)
{
    // The third argument is the envelope code, the fourth the HTTP status and the fifth asks for
    // gzip. Code 4 for x=1 gives V1, 04, 01, or V10401. A raw reply is sent without an envelope.
    ASSERT_TRUE(s_peer->QueueReply(1, "", 4));
    ASSERT_TRUE(s_peer->QueueReply(2, "1\x06" "2330\x04", 0, 200, true));
    ASSERT_TRUE(s_peer->QueueReply(3, "", 0, 404));
    ASSERT_TRUE(s_peer->QueueRawReply(5, "V1"));

    HttpResult envelope;
    ASSERT_TRUE(WinInetGet(Url("/v1.knrt?x=1&a=2330,1"), envelope));
    EXPECT_EQ(envelope.body, "V10401");
    HttpResult zipped;
    ASSERT_TRUE(WinInetGet(Url("/v1.knrt?x=2&a=2330,1"), zipped));
    EXPECT_EQ(zipped.contentEncoding, "gzip");
    ASSERT_GE(zipped.body.size(), 2u);
    // 1F 8B is the gzip signature. It is visible because WinINet leaves the body compressed unless
    // decoding is switched on. The cast is needed as a plain char holding 8B may be negative.
    EXPECT_EQ(static_cast<unsigned char>(zipped.body[0]), 0x1Fu);
    EXPECT_EQ(static_cast<unsigned char>(zipped.body[1]), 0x8Bu);
    HttpResult missing;
    ASSERT_TRUE(WinInetGet(Url("/v1.knrt?x=3&a=CNA"), missing));
    EXPECT_EQ(missing.status, 404u);
    HttpResult shortBody;
    ASSERT_TRUE(WinInetGet(Url("/v1.knrt?x=5&a=2330,1"), shortBody));
    EXPECT_EQ(shortBody.body, "V1");
    // The script is used once; the next pull of the kind gets the default answer.
    HttpResult again;
    ASSERT_TRUE(WinInetGet(Url("/v1.knrt?x=1&a=2330,1"), again));
    EXPECT_EQ(again.body.substr(0, 6), "V10001");

    FeedPeerRecord record;
    ASSERT_TRUE(s_peer->WaitForRecord({{"src", "http"}, {"x", "2"}}, 2000, &record));
    EXPECT_EQ(record.Get("reply"), "scripted");
}

TEST_F(FeedPeerTest, PullModeSession)
{
    HttpResult login;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=60&a=sess-42"), login));
    ASSERT_GE(login.body.size(), 7u);
    EXPECT_EQ(login.body.substr(0, 7), "V10060<");
    std::string fields = login.body.substr(7);
    // With no comma at all c1 is npos, c1 + 1 wraps to 0 and the second search finds nothing
    // either, so the one assertion on c2 covers both.
    size_t c1 = fields.find(','), c2 = fields.find(',', c1 + 1);
    ASSERT_NE(c2, std::string::npos);
    std::string sessionA = fields.substr(0, c1), sessionB = fields.substr(c1 + 1, c2 - c1 - 1);
    EXPECT_EQ(fields.size() - c2 - 1, 14u);
    EXPECT_EQ(fields.substr(c2 + 1, 8), TaipeiDate());
    // The two session values go back in swapped order: the second one from the login reply as a,
    // the first as b.
    std::string session = "&a=" + sessionB + "&b=" + sessionA;

    HttpResult ref;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=63" + session + "&c=" + CFeedPeer::Escape(" |2330.1")), ref));
    EXPECT_EQ(ref.body, "V10063?");

    // Queued before the poll, which delivers both entries as ordinary push frames in the order
    // they were added.
    ASSERT_TRUE(s_peer->AddPollData("93" "20260101" "090000"));
    ASSERT_TRUE(s_peer->AddPollMessage("quote", "symbol=1101"));
    HttpResult poll;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=62" + session), poll));
    ASSERT_GE(poll.body.size(), 21u);
    EXPECT_EQ(poll.body.substr(0, 7), "V10062>");
    // The poll's 7-character head is followed by 14 more characters, so the frames begin at 7 + 14
    // = 21.
    std::string rest = poll.body.substr(21);
    std::vector<bool> ok;
    std::vector<std::string> frames = TakeFeedFrames(rest, &ok);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "9320260101090000");
    EXPECT_EQ(frames[1].substr(0, 8), "03111101");
    EXPECT_TRUE(ok[0] && ok[1]);
    // TakeFeedFrames removes what it parses, so an empty rest proves that nothing trails the two
    // frames.
    EXPECT_TRUE(rest.empty());

    HttpResult logout;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=61" + session), logout));
    EXPECT_EQ(logout.body, "V10061=");
    HttpResult stale;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=62" + session), stale));
    EXPECT_EQ(stale.body, "V10062=") << "a closed session is answered '='";
    HttpResult wrong;
    ASSERT_TRUE(WinInetGet(Url("/V1.knrt?x=60&a=other"), wrong));
    EXPECT_EQ(wrong.body, "V10060=");

    FeedPeerRecord record;
    ASSERT_TRUE(s_peer->WaitForRecord({{"src", "http"}, {"x", "63"}}, 2000, &record));
    EXPECT_EQ(record.Get("q.c"), " |2330.1");
    // The name keeps the case of the request path: /V1.knrt here gives V1, /v1.knrt in the default
    // pulls gives v1.
    EXPECT_EQ(record.Get("name"), "V1");
}

TEST_F(FeedPeerTest, SilentPullServerHoldsTheRequest)
{
    ASSERT_TRUE(s_peer->SetSilent(false, true));
    // A plain socket shows the difference between a time-out (below 0) and a closed connection
    // (0), which WinInetGet does not report.
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_NE(s, INVALID_SOCKET);
    DWORD timeout = 1000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(s_peer->HttpPort()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    std::string request = "GET /v1.knrt?x=1&a=2330,1 HTTP/1.0\r\n\r\n";
    ASSERT_EQ(send(s, request.data(), static_cast<int>(request.size()), 0), static_cast<int>(request.size()));
    char buffer[256];
    EXPECT_LT(recv(s, buffer, sizeof(buffer), 0), 0) << "no answer while silent";
    // Shows that the request did reach the peer, so the missing answer above was silence and not a
    // lost request.
    EXPECT_TRUE(s_peer->WaitForRecord({{"src", "http"}, {"reply", "silent"}}, 2000));
    // Ending the silence releases the held request: the peer closes the connection without sending
    // a byte. The longer time-out below leaves it time to do so.
    ASSERT_TRUE(s_peer->SetSilent(false, false));
    timeout = 5000;
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    EXPECT_EQ(recv(s, buffer, sizeof(buffer), 0), 0) << "the held request ends without a reply";
    closesocket(s);
}

TEST(FeedPeerPlayTest, SubscribedSymbolsGetTradesAndOthersDoNot)
{
    // Has its own peer because it needs the --play option. No cookie is set here, and the login
    // with an arbitrary one is accepted.
    CFeedPeer peer;
    ASSERT_TRUE(peer.Start({"--play", "--tick-interval", "0.2"}, 60));
    CPushClient client;
    ASSERT_TRUE(client.Connect(peer.PushPort()));
    // Login and subscription go out together, so the peer has to handle a command that directly
    // follows the login.
    ASSERT_TRUE(client.Send(FeedFrame("login{V1,any}") + FeedFrame("ref{ |2454.1}")));
    // The login reply and three trades, enough to compare one trade with the next twice.
    std::vector<std::string> frames = client.ReadFrames(4);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].substr(0, 4), "9100");
    std::string last;
    for (size_t i = 1; i < frames.size(); ++i)
    {
        EXPECT_EQ(frames[i].substr(0, 9), std::string("0211") + "2454" + std::string(1, '\0'));
        std::string text = Unpack(frames[i].substr(9));
        size_t tick = text.find("\x04" "1\x05");
        ASSERT_NE(tick, std::string::npos);
        // Compares from the tick part onwards with the previous frame's, so a repeated trade fails
        // even if other fields have changed.
        EXPECT_NE(text.substr(tick), last) << "every second brings a new trade";
        last = text.substr(tick);
    }
    ASSERT_TRUE(client.Send(FeedFrame("ref{ |-2454.1}")));
    // The minus sign removes a subscription. While subscribed, the entry would also list 2454.1;
    // afterwards only logged_in is left. The client is this peer's first connection, hence conn.1.
    EXPECT_TRUE(peer.WaitForState("conn.1", "logged_in", 2000)) << "the unsubscribe removes the symbol";
    peer.Stop();
}
}  // namespace
