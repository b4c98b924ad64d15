// HTTP pull client, pull URL, reply envelope, reply parsers and the pull workers.
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HttpStub.h"
#include "base/RTSettings.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "provider/BackupPuller.h"
#include "pull/BackProcWorker.h"
#include "pull/Parser.h"
#include "PullSupport.h"
#include "CallReturnsWithin.h"
#include "StallingPeer.h"
#include "TestSupport.h"

namespace {

// Returns the array it filled, so a call can stand directly as an argument. The old contents go
// first, which lets one array serve many requests.
CStringArray& Params(CStringArray& out, const std::vector<std::string>& values)
{
    out.RemoveAll();
    for (const auto& v : values)
        out.Add(v.c_str());
    return out;
}

// A reply body as new[] buffer, as PullGet hands it over.
char* NewBody(const std::string& body)
{
    // The extra byte holds a terminator that is not part of the length passed to Set, which stays
    // body.size().
    char* p = new char[body.size() + 1];
    memcpy(p, body.data(), body.size());
    p[body.size()] = 0;
    return p;
}

}  // namespace

// --- URL --------------------------------------------------------------------------------------

TEST(PullUrl, KindNameAndUpToTwentySixLetters)
{
    CStringArray params;
    std::vector<std::string> values;
    // Thirty values meet 26 letters: p0 goes out as a and p25 as z, while p26 to p29 are expected
    // to be left out.
    for (int i = 0; i < 30; ++i)
        values.push_back("p" + std::to_string(i));
    CString url = BuildPullUrl("feed.local:8080", "v1", 2, Params(params, values));
    std::string expected = "http://feed.local:8080/v1.knrt?x=2";
    for (int i = 0; i < 26; ++i)
        expected += std::string("&") + (char)('a' + i) + "=p" + std::to_string(i);
    EXPECT_EQ(expected, (LPCTSTR)url);

    // Without parameters the URL ends after the kind, and the name keeps its upper-case V.
    EXPECT_STREQ("http://h/V1.knrt?x=62", BuildPullUrl("h", "V1", 62, CStringArray()));
}

TEST(PullUrl, ValuesAreEncodedSeparatorsStayLiteral)
{
    // Comma, semicolon, colon, pipe, minus and dot have a meaning inside a value and stay as they
    // are. Characters that would end or split the query, such as & = # and %, are escaped, and so
    // are bytes above 0x7F, one by one. An empty value still sends its letter, as "&a=".
    struct Case
    {
        const char* value;
        const char* sent;
    } cases[] = {
        {"2330,1;2317,1,1:2:3", "2330,1;2317,1,1:2:3"},
        {"1| ", "1|%20"},
        {"-2330.1", "-2330.1"},
        {"X&b=evil", "X%26b%3Devil"},
        {"a?b#c/d%e+f", "a%3Fb%23c%2Fd%25e%2Bf"},
        {"\xA4\xA4\xB5\xD8", "%A4%A4%B5%D8"},
        {"", ""},
    };
    for (const auto& c : cases) {
        CStringArray params;
        params.Add(c.value);
        CString url = BuildPullUrl("h", "v1", 1, params);
        EXPECT_EQ(std::string("http://h/v1.knrt?x=1&a=") + c.sent, (LPCTSTR)url) << c.value;
    }
}

TEST(PullUrl, SecretsAreMasked)
{
    CString masked = MaskSecret("abcdefgh12345");
    // The middle of a long secret must not show, and a short one must not appear whole.
    EXPECT_EQ(-1, masked.Find("cdefgh"));
    EXPECT_EQ(-1, MaskSecret("short").Find("short"));
}

// --- Envelope ---------------------------------------------------------------------------------

TEST(PullReply, EnvelopeTable)
{
    // A body is the version "V1", two digits of code, two digits of type and then the data.
    // "V10402" would thus be code 4, type 2. Digits that are missing or unreadable give -1 for
    // their field without refusing the body, but a wrong version or a bare "V1" is refused. The
    // literals are split after \x0F because a hex escape swallows all hex digits that follow it.
    struct Case
    {
        std::string body;
        int set;
        int code;
        int type;
        const char* text;
        // Counts the raw bytes from offset 6 on, with the leading format byte and any NUL inside.
        // In the last row that is 10 - 6 = 4 bytes, while the text stops at the NUL after "<".
        int dataLength;
    } cases[] = {
        {"V10001\x0F" "1,2330", 1, 0, 1, "1,2330", 7},
        {"V10001\x23\xB4\x1F", 1, 0, 1, "12\x04" "30", 3},   // packed digits
        {"V101", 1, 1, -1, "", 0},
        {"V10099", 1, 0, 99, "", 0},
        {"V1009", 1, 0, -1, "", 0},
        {"V1", 0, -1, -1, "", 0},
        {"", 0, -1, -1, "", 0},
        {"V2000011", 0, -1, -1, "", 0},
        {"v1000011", 0, -1, -1, "", 0},
        {"V1xx01\x0F" "ab", 1, -1, 1, "ab", 3},
        {"V100zz\x0F" "ab", 1, 0, -1, "ab", 3},
        {std::string("V10060\x0F<\0b", 10), 1, 0, 60, "<", 4},
    };
    for (const auto& c : cases) {
        CPullReplyBin reply;
        char* body = NewBody(c.body);
        int set = reply.Set(body, (int)c.body.size());
        EXPECT_EQ(c.set, set) << c.body;
        // Ownership of the buffer moves only when Set succeeds. After a refusal it is still the
        // caller's and has to be freed here.
        if (!set) {
            delete[] body;
            continue;
        }
        EXPECT_STREQ("V1", reply.GetVersion());
        EXPECT_EQ(c.code, reply.GetCode()) << c.body;
        EXPECT_EQ(c.type, reply.GetType()) << c.body;
        EXPECT_STREQ(c.text, reply.GetText()) << c.body;
        int length = -1;
        const BYTE* data = reply.GetData(&length);
        EXPECT_EQ(c.dataLength, length) << c.body;
        EXPECT_EQ(c.dataLength == 0, data == nullptr) << c.body;
        // Bytes 0 to 5 are version, code and type, so the raw data has to equal the body from
        // offset 6 on.
        if (data) {
            EXPECT_EQ(0, memcmp(data, c.body.data() + 6, length));
        }
    }
}

TEST(PullReply, BaseEnvelopeHasNoRawData)
{
    CPullReply reply;
    // The length is 6 bytes of envelope, the format byte and "abc", 10 in all.
    ASSERT_EQ(1, reply.Set(NewBody("V10001\x0F" "abc"), 10));
    int length = -1;
    EXPECT_EQ(nullptr, reply.GetData(&length));
    // The length starts at -1 so that this check proves GetData wrote 0 rather than leaving the
    // variable alone.
    EXPECT_EQ(0, length);
    EXPECT_STREQ("abc", reply.GetText());
    // A second body replaces the first one.
    ASSERT_EQ(1, reply.Set(NewBody("V10402"), 6));
    EXPECT_EQ(4, reply.GetCode());
    EXPECT_EQ(2, reply.GetType());
}

// --- Parsers ----------------------------------------------------------------------------------

class ThrowingOwner : public CPullOwner
{
public:
    // Throws in place of a result, so that a test can see Dispatch turn a handler's exception into
    // -1.
    int OnPullReply(int, LPCTSTR) override { AfxThrowMemoryException(); }
};

TEST(PullParser, DispatchTable)
{
    struct Case
    {
        // Codes 1 and 4 raise status 201 and 204, while 2 and 99 fail without a status. Code 0
        // with no type, as in "V100", and an unreadable code also give -1 and reach no handler.
        // Just the rows with code 0 and a readable type are recorded as replies.
        std::string body;
        bool background;
        int result;
        int status;         // 0: none raised
        int kind;           // recorded reply kind, -1: none
        const char* text;
    } cases[] = {
        {"V101", false, -1, 201, -1, ""},
        {"V104", false, -1, 204, -1, ""},
        {"V102", false, -1, 0, -1, ""},
        {"V199", false, -1, 0, -1, ""},
        {"V100", false, -1, 0, -1, ""},
        {"V10099", false, 7, 0, 99, ""},
        {"V10001\x0F" + std::string(RT("2330^1~x")), false, 7, 0, 1, "2330\x06" "1\x04x"},
        {"V10001\x0F" "abc", true, 7, 0, 1, "abc"},
        {"V1xx01abc", false, -1, 0, -1, ""},
    };
    for (const auto& c : cases) {
        // A new owner for each row keeps the replies and statuses recorded by one row out of the
        // next.
        CPullOwner owner;
        // The 7 occurs nowhere else, so getting it back from Dispatch shows that the handler's own
        // result was passed through.
        owner.m_nReplyResult = 7;
        Parser parser(&owner);
        CPullReply reply;
        char* body = NewBody(c.body);
        if (!reply.Set(body, (int)c.body.size()))
            delete[] body;
        EXPECT_EQ(c.result, parser.Dispatch(&reply, c.background)) << c.body;
        std::vector<int> statuses = owner.Statuses();
        if (c.status) {
            ASSERT_EQ(1u, statuses.size()) << c.body;
            EXPECT_EQ(c.status, statuses[0]);
        } else {
            EXPECT_TRUE(statuses.empty()) << c.body;
        }
        auto replies = owner.Replies();
        if (c.kind < 0) {
            EXPECT_TRUE(replies.empty()) << c.body;
        } else {
            ASSERT_EQ(1u, replies.size()) << c.body;
            EXPECT_EQ(c.kind, replies[0].kind);
            EXPECT_EQ(c.text, replies[0].text);
            EXPECT_EQ(c.background, replies[0].background);
        }
    }
}

TEST(PullParser, EmptyReplyAndHandlerFailureGiveMinusOne)
{
    CPullOwner owner;
    Parser parser(&owner);
    // This reply was given no body at all, which has to fail just like the null pointer below.
    CPullReply empty;
    EXPECT_EQ(-1, parser.Dispatch(&empty, FALSE));
    EXPECT_EQ(-1, parser.Dispatch(nullptr, FALSE));

    ThrowingOwner thrower;
    Parser failing(&thrower);
    CPullReply reply;
    // Code 0 and type 1 are needed here: with another code Dispatch would return -1 before it came
    // to the handler that throws.
    ASSERT_EQ(1, reply.Set(NewBody("V10001x"), 7));
    EXPECT_EQ(-1, failing.Dispatch(&reply, FALSE));
}

class ControlOwner : public CPullOwner
{
public:
    // Returns 5 where the test sets the ordinary reply result to 3, so the value that comes out of
    // Dispatch tells which of the two handlers ran.
    int OnPullControl(int kind, const BYTE* data, int length) override
    {
        m_kind = kind;
        // Raw bytes are kept by length, because a control message may hold a NUL. Null data is
        // stored as an empty string.
        m_data.assign((const char*)data, data ? length : 0);
        return 5;
    }
    int m_kind = -1;
    std::string m_data;
};

TEST(PullParser, PullParserRoutesSessionReplies)
{
    // Runs from one below to one above the session range 60 to 64, so both edges are checked: 59
    // and 65 must go to the ordinary handler.
    for (int type = 59; type <= 65; ++type) {
        ControlOwner owner;
        owner.m_nReplyResult = 3;
        ParserPull parser(&owner);
        CPullReplyBin reply;
        // The explicit length 7 keeps the NUL and the x behind it; a plain literal would end at
        // ">2024".
        std::string body = "V100" + std::to_string(type) + std::string(">2024\0x", 7);
        ASSERT_EQ(1, reply.Set(NewBody(body), (int)body.size()));
        int result = parser.Dispatch(&reply, FALSE);
        if (type >= 60 && type <= 64) {
            EXPECT_EQ(5, result);
            EXPECT_EQ(type, owner.m_kind);
            // The control handler must get the bytes whole, also those after the NUL, which the
            // text form would lose.
            EXPECT_EQ(std::string(">2024\0x", 7), owner.m_data);
            EXPECT_TRUE(owner.Replies().empty());
        } else {
            EXPECT_EQ(3, result);
            EXPECT_EQ(-1, owner.m_kind);
            ASSERT_EQ(1u, owner.Replies().size());
            EXPECT_EQ(type, owner.Replies()[0].kind);
        }
    }
    // The data parser hands session types on as data.
    ControlOwner owner;
    Parser parser(&owner);
    CPullReplyBin reply;
    ASSERT_EQ(1, reply.Set(NewBody("V10060<a"), 8));
    parser.Dispatch(&reply, FALSE);
    // Still -1, so the control handler was not called although type 60 lies in the session range.
    EXPECT_EQ(-1, owner.m_kind);
    ASSERT_EQ(1u, owner.Replies().size());
}

// --- HTTP client ------------------------------------------------------------------------------

class HttpPullTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_stub.Start());
        ASSERT_EQ(1, m_client.Open());
    }
    std::string Url(const std::string& rest) { return "http://" + m_stub.Host() + rest; }

    CHttpStub m_stub;
    CHttpPull m_client;
};

TEST_F(HttpPullTest, GetReadsStatusHeadersAndBody)
{
    // The pattern changes every seventh byte, so a block that is lost, doubled or shifted while
    // the body is put together shows up in the comparison.
    std::string big(100000, 'q');
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = (char)('a' + i % 26);
    m_stub.SetHandler([&](const StubRequest&) {
        StubReply r;
        r.body = big;
        r.extraHeaders = "X-Feed: one two\r\n";
        return r;
    });
    m_client.AddHeader("KN-COOKIE", "c1:c2:c3:c4");
    EXPECT_EQ(200, m_client.Get(Url("/v1.knrt?x=1&a=2330,1").c_str(), NULL, NULL, 5000));
    EXPECT_EQ(200, m_client.GetStatus());
    ASSERT_EQ((int)big.size(), m_client.GetBodyLength());
    EXPECT_EQ(0, memcmp(big.data(), m_client.GetBody(), big.size()));
    // The header is found although the case differs from what the server sent, and a header that
    // is absent reads as an empty string instead of null.
    EXPECT_STREQ("one two", m_client.GetResponseHeader("x-feed"));
    EXPECT_STREQ("", m_client.GetResponseHeader("X-Missing"));
    EXPECT_FALSE(m_client.IsGzip());

    ASSERT_EQ(1u, m_stub.RequestCount());
    StubRequest req = m_stub.Requests()[0];
    EXPECT_EQ("GET", req.method);
    EXPECT_EQ("/v1.knrt?x=1&a=2330,1", req.target);
    EXPECT_EQ("c1:c2:c3:c4", req.Header("KN-COOKIE"));

    m_client.Reset();
    EXPECT_EQ(0, m_client.GetStatus());
    EXPECT_EQ(0, m_client.GetBodyLength());
    EXPECT_STREQ("", m_client.GetResponseHeader("X-Feed"));
}

TEST_F(HttpPullTest, RequestHeadersAreReplacedRemovedAndNeverSplit)
{
    // Adding a name again replaces its value, and an empty name is ignored. A value with a line
    // break is refused whole, since it would otherwise reach the server as a further header line.
    m_client.AddHeader("KN-COOKIE", "first");
    m_client.AddHeader("KN-COOKIE", "second");
    m_client.AddHeader("", "ignored");
    m_client.AddHeader("X-Evil", "v\r\nInjected: 1");
    EXPECT_STREQ("second", m_client.GetHeader("KN-COOKIE"));
    EXPECT_STREQ("", m_client.GetHeader("X-Evil"));
    EXPECT_EQ(200, m_client.Get(Url("/a").c_str(), NULL, NULL, 5000));
    StubRequest req = m_stub.Requests().back();
    EXPECT_EQ("second", req.Header("KN-COOKIE"));
    EXPECT_EQ("", req.Header("Injected"));

    // Reset clears the reply of the previous request, so the same client can send another one; the
    // removed header must not come back with it.
    m_client.RemoveHeader("KN-COOKIE");
    m_client.Reset();
    EXPECT_EQ(200, m_client.Get(Url("/b").c_str(), NULL, NULL, 5000));
    EXPECT_EQ("", m_stub.Requests().back().Header("KN-COOKIE"));
}

TEST_F(HttpPullTest, EncodedValuesArriveAsSent)
{
    CStringArray params;
    params.Add("X&b=evil");
    params.Add("2330,1;2317,1");
    CString url = BuildPullUrl(m_stub.Host().c_str(), "v1", 1, params);
    EXPECT_EQ(200, m_client.Get(url, NULL, NULL, 5000));
    StubRequest req = m_stub.Requests().back();
    // The stub shows the value as it came over the wire, still escaped. The & inside it did not
    // start a parameter of its own, so b holds the second value.
    EXPECT_EQ("X%26b%3Devil", req.Param("a"));
    EXPECT_FALSE(req.HasParam("b") && req.Param("b") == "evil");
    EXPECT_EQ("2330,1;2317,1", req.Param("b"));
}

TEST_F(HttpPullTest, FailuresGiveZero)
{
    m_stub.SetHandler([](const StubRequest& r) {
        StubReply reply;
        if (r.Path() == "/missing")
            reply.status = 404;
        else if (r.Path() == "/drop")
            reply.status = -1;
        else if (r.Path() == "/cut")
            reply.cutAt = 3;
        reply.body = "V10099";
        return reply;
    });
    EXPECT_EQ(0, m_client.Get(Url("/missing").c_str(), NULL, NULL, 5000));
    // After a failure the status reads 0, not 404, so a caller cannot take the code of a failed
    // request for a reply.
    EXPECT_EQ(0, m_client.GetStatus());
    EXPECT_EQ(0, m_client.Get(Url("/drop").c_str(), NULL, NULL, 5000));
    EXPECT_EQ(0, m_client.Get(Url("/cut").c_str(), NULL, NULL, 5000));
    // A good request after three failed ones shows that a failure does not spoil the client for
    // later use.
    EXPECT_EQ(200, m_client.Get(Url("/whole").c_str(), NULL, NULL, 5000));
    // The stub would answer this address; it is the scheme that makes the request fail.
    EXPECT_EQ(0, m_client.Get(("ftp://" + m_stub.Host() + "/x").c_str(), NULL, NULL, 5000));
    // The 2100 letters make a URL that is refused for its length.
    std::string tooLong = Url("/v1.knrt?x=1&a=") + std::string(2100, 'a');
    EXPECT_EQ(0, m_client.Get(tooLong.c_str(), NULL, NULL, 5000));
    // Nothing listens on the port any more.
    int port = m_stub.Port();
    m_stub.Stop();
    EXPECT_EQ(0, m_client.Get(("http://127.0.0.1:" + std::to_string(port) + "/x").c_str(), NULL,
                              NULL, 3000));
}

// Bodies past the limit: chunked without end, without length and without end, or announced
// longer. Each fails the request at the limit and the buffer is given back. A streamed body
// fails the pull at the limit, not at its end: the server holds back the rest until the pull
// is over.
TEST_F(HttpPullTest, BodiesPastTheLimitFailAndTheirMemoryIsFreed)
{
    // The limit of 1 MiB equals 16 pieces of 64 KiB, so a streamed body passes it in the 17th
    // piece.
    const int limit = 1024 * 1024;
    const std::string piece(64 * 1024, 'c');
    // A manual-reset event stays set once it is signalled. It lets the held reply run on until
    // ResetEvent arms it for the next case.
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    m_stub.SetHandler([&](const StubRequest& r) {
        StubReply reply;
        reply.body = piece;
        if (r.Path() == "/chunked") {
            // Bounded: a client that closes a chunked reply early may read on to its end.
            reply.chunked = true;
            reply.repeatUpTo = 16 * limit;
            reply.hold = release;
            // The server pauses at twice the limit. By then the client has been sent enough to
            // fail, and a pull that wanted the rest would hang on the hold.
            reply.holdAfter = 2 * limit;
        } else if (r.Path() == "/endless") {
            reply.announced = -2;
            reply.repeatUpTo = 1LL << 30;
            reply.hold = release;
            reply.holdAfter = 2 * limit;
        } else if (r.Path() == "/announced") {
            // The announced gigabyte is far more than the 4 MiB really sent, so the length alone
            // is enough to turn the body down.
            reply.announced = 1LL << 30;
            reply.repeatUpTo = 4 * limit;
        } else if (r.Path() == "/over") {
            // One byte past the limit, the counterpart of the body of exactly the limit, which
            // must pass.
            reply.body = std::string(limit + 1, 'o');
        } else if (r.Path() == "/atlimit") {
            reply.body = std::string(limit, 'a');
        }
        return reply;
    });
    m_client.SetMaxBody(limit);
    EXPECT_EQ(limit, m_client.GetMaxBody());
    // No case may end by its time-out: a pull that waited for it would outlast the test run.
    // (A pull that waited for the held bytes gets them once the server's hold has passed.)
    const int timeoutMs = 60 * 60 * 1000;
    struct Case
    {
        const char* path;
        bool streamed;      // sent until the hold
        bool dropped;       // closing the request drops the connection (a chunked body may be
                            // read to its end in the background)
    } hostile[] = {{"/chunked", true, false},
                   {"/endless", true, true},
                   {"/announced", false, false},
                   {"/over", false, false}};
    for (const Case& c : hostile) {
        SCOPED_TRACE(c.path);
        // Clearing the list makes this case's request number 0, the index that Served and
        // WaitServed use below.
        m_stub.ClearRequests();
        CPullReplyBin reply;
        EXPECT_EQ(0, PullGet(&m_client, Url(c.path).c_str(), &reply, timeoutMs));
        if (c.streamed) {
            // the pull is over while the server still holds back the rest of the body
            EXPECT_FALSE(m_stub.Served(0).pastHold);
        }
        EXPECT_EQ(0, reply.GetLength());
        EXPECT_EQ(0, m_client.GetStatus());
        EXPECT_EQ(0, m_client.GetBodyLength());
        // Not just the length but the buffer itself must shrink, or one oversized reply would tie
        // up its memory for the client's lifetime.
        EXPECT_LE(m_client.GetBodyCapacity(), (int)CHttpPull::KeptBody);
        SetEvent(release);
        // The reply ends once the request is closed (a bound only a client that kept the
        // connection without reading would reach).
        StubServed served;
        ASSERT_TRUE(m_stub.WaitServed(0, 2 * CHttpStub::HoldMs, &served));
        if (c.streamed) {
            EXPECT_GT(served.sent, (long long)limit);
        }
        if (c.dropped) {
            EXPECT_TRUE(served.clientLeft);
        }
        ResetEvent(release);
    }
    CloseHandle(release);
    // A body of exactly the limit is still a reply.
    // A loaded machine may take a while for a megabyte: the bound is not what this checks.
    EXPECT_EQ(200, m_client.Get(Url("/atlimit").c_str(), NULL, NULL, 30000));
    EXPECT_EQ(limit, m_client.GetBodyLength());
    m_client.Reset();
    EXPECT_LE(m_client.GetBodyCapacity(), (int)CHttpPull::KeptBody);

    // The limit comes from the settings unless given.
    CHttpPull* fresh = NewPullClient("c");
    ASSERT_TRUE(fresh != NULL);
    EXPECT_EQ(CRTSettings().nPullMaxBody, fresh->GetMaxBody());
    delete fresh;
    fresh = NewPullClient("c", 4096);
    ASSERT_TRUE(fresh != NULL);
    EXPECT_EQ(4096, fresh->GetMaxBody());
    delete fresh;
}

TEST_F(HttpPullTest, SilentServerTimesOut)
{
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    m_stub.SetHandler([&](const StubRequest&) {
        // The wait is limited to 60 s, so the server's thread comes free even if the test ends
        // before it signals the event.
        WaitForSingleObject(release, 60000);
        return StubReply();
    });
    // The server answers only when released, after the call: the call ends by its time-out,
    // well before the server would answer at all.
    DWORD start = GetTickCount();
    EXPECT_EQ(0, m_client.Get(Url("/slow").c_str(), NULL, NULL, 1000));
    // The bound lies between the 1 s time-out and the 60 s after which the server would answer, so
    // passing it means the time-out ended the call.
    EXPECT_LT(GetTickCount() - start, 30000u);
    SetEvent(release);
    // The server stops before the handle is closed, because a handler may still be waiting on it.
    m_stub.Stop();
    CloseHandle(release);
}

TEST_F(HttpPullTest, PullGetTakesPlainBodiesOnly)
{
    m_stub.SetHandler([](const StubRequest& r) {
        StubReply reply;
        reply.body = "V10001\x0F" "quote";
        if (r.Path() == "/gzip")
            reply.extraHeaders = "Content-Encoding: GZip\r\n";
        else if (r.Path() == "/404")
            reply.status = 404;
        else if (r.Path() == "/short")
            reply.body = "V1";
        else if (r.Path() == "/v2")
            reply.body = "V20001quote";
        return reply;
    });
    // The result tells whether a plain body arrived, not whether it made sense: "/short" and "/v2"
    // give 1 but leave the reply unset with code -1. A caller has to look at both. The odd case of
    // "GZip" checks that the encoding is matched without regard to case.
    struct Case
    {
        const char* path;
        int result;
        int code;       // of the reply; -1 when not set
    } cases[] = {
        {"/plain", 1, 0}, {"/gzip", 0, -1}, {"/404", 0, -1}, {"/short", 1, -1}, {"/v2", 1, -1},
    };
    for (const auto& c : cases) {
        CPullReplyBin reply;
        EXPECT_EQ(c.result, PullGet(&m_client, Url(c.path).c_str(), &reply, 5000)) << c.path;
        EXPECT_EQ(c.code, reply.GetCode()) << c.path;
        if (c.code == 0) {
            EXPECT_STREQ("quote", reply.GetText());
        }
        // The client is reset after every pull.
        EXPECT_EQ(0, m_client.GetStatus());
        EXPECT_EQ(0, m_client.GetBodyLength());
    }
}

// --- Backup puller ----------------------------------------------------------------------------

class BackupPullerTest : public ::testing::Test
{
protected:
    BackupPullerTest() : m_item(&m_owner, 2)
    {
        CTickConfig* tick = m_item.AddTick(1, 2, 1);
        (void)tick;
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_stub.Start());
        // The pulls go to the owner's second host, so pointing it at the stub brings them here.
        m_owner.m_host2 = m_stub.Host().c_str();
        m_owner.StartReceiver();
    }
    void TearDown() override
    {
        // The owner's map does not own its symbols, so they are freed here. By now the puller, a
        // local of the test body, is gone and no longer looks them up.
        for (auto& s : m_owner.m_symbols)
            delete s.second;
        m_owner.m_symbols.clear();
    }
    CSymbolObject* AddSymbol(const char* id, bool subscribed = true)
    {
        CSymbolObject* symbol = m_item.MakeSymbol(id, 1);
        // A symbol with no count raised is not subscribed, and requests for it are dropped.
        if (subscribed) {
            symbol->RaiseCount(0);
            symbol->RaiseCount(1);
        }
        // The exchange is 1, as in MakeSymbol above, and the key has the "id,exchange" form that
        // FindSymbol builds.
        m_owner.m_symbols[std::string(id) + ",1"] = symbol;
        return symbol;
    }

    // The owner is declared first because m_item is built with its address; it is also destroyed
    // after the members below.
    CPullOwner m_owner;
    CTestItem m_item;
    CHttpStub m_stub;
};

TEST_F(BackupPullerTest, WaitingQuoteSnapshotsShareOneUrl)
{
    AddSymbol("BLOCK");
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i) {
        ids.push_back("S" + std::to_string(i));
        AddSymbol(ids.back().c_str());
    }
    AddSymbol("T0");
    AddSymbol("OFF", false);

    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    m_stub.SetHandler([&](const StubRequest& r) {
        // Just the BLOCK request is held back. While it hangs the worker is busy, and what the
        // test queues meanwhile piles up and can be merged.
        if (r.Param("a") == "BLOCK,1")
            WaitForSingleObject(release, 5000);
        StubReply reply;
        reply.body = "V10099";
        return reply;
    });

    CBackupPuller puller;
    ASSERT_EQ(1, puller.Start(&m_owner));
    CStringArray p;
    ASSERT_EQ(1, puller.Queue(1, Params(p, {"BLOCK,1"})));
    // BLOCK must have reached the server before more is queued. If it were still waiting, it could
    // be merged with the others.
    ASSERT_TRUE(m_stub.WaitRequests(1, 5000));

    for (size_t i = 0; i < ids.size(); ++i) {
        puller.Queue(1, Params(p, {ids[i] + ",1,1:2"}));
        // The other requests go in after the fifth of ten symbols, so the merge has to reach past
        // them to collect S5 to S9.
        if (i == 4) {
            // Waiting requests of other kinds stay where they are.
            puller.Queue(2, Params(p, {"T0,1", "20240102", "1", "1", "10"}));
            puller.Queue(1, Params(p, {"OFF,1"}));      // not subscribed: dropped
            puller.Queue(1, Params(p, {"NOSUCH,1"}));   // unknown: dropped
            puller.Queue(1, Params(p, {"NOEXCHANGE"})); // no exchange: dropped
        }
    }
    // A second request of kind 2 for the same symbol, which must stay a pull of its own.
    puller.Queue(2, Params(p, {"T0,1", "20240102", "1", "11", "5"}));
    puller.Queue(3, Params(p, {"S1,1"}));   // a kind this worker does not serve
    SetEvent(release);

    // Four pulls are expected: BLOCK, the ten merged symbols and the two of kind 2.
    ASSERT_TRUE(m_stub.WaitRequests(4, 5000));
    // Reaching four does not show that no fifth follows, so a surplus pull gets time to arrive
    // before the count is taken.
    Sleep(300);
    std::vector<StubRequest> reqs = m_stub.Requests();
    ASSERT_EQ(4u, reqs.size());
    EXPECT_EQ("/v1.knrt", reqs[0].Path());
    EXPECT_EQ("1", reqs[0].Param("x"));
    EXPECT_EQ("c1:c2:c3:c4", reqs[0].Header("KN-COOKIE"));

    // The first waiting kind-1 request carries the other nine.
    std::string merged;
    for (size_t i = 0; i < ids.size(); ++i)
        merged += (i ? ";" : "") + ids[i] + ",1,1:2";
    // The merged value reads "S0,1,1:2;S1,1,1:2;" and so on up to S9, in the order of queueing.
    EXPECT_EQ("/v1.knrt?x=1&a=" + merged, reqs[1].target);
    EXPECT_EQ("/v1.knrt?x=2&a=T0,1&b=20240102&c=1&d=1&e=10", reqs[2].target);
    EXPECT_EQ("/v1.knrt?x=2&a=T0,1&b=20240102&c=1&d=11&e=5", reqs[3].target);

    // Every reply went to the parser (type 99, foreground).
    EXPECT_TRUE(m_owner.WaitFor([&] { return m_owner.Replies().size() == 4; }, 2000));
    for (const auto& r : m_owner.Replies()) {
        EXPECT_EQ(99, r.kind);
        EXPECT_FALSE(r.background);
    }
    puller.Stop();
    // The handler waits on this event, so it is closed after the worker has stopped and all pulls
    // have been seen.
    CloseHandle(release);
}

TEST_F(BackupPullerTest, AtMostThirtySixSymbolsPerUrl)
{
    AddSymbol("BLOCK");
    // Forty symbols exceed one URL by four, so the expected pulls are BLOCK, one of 36 and one of
    // 4.
    for (int i = 0; i < 40; ++i)
        AddSymbol(("M" + std::to_string(i)).c_str());
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, NULL);
    m_stub.SetHandler([&](const StubRequest& r) {
        if (r.Param("a") == "BLOCK,1")
            WaitForSingleObject(release, 5000);
        return StubReply();
    });
    CBackupPuller puller;
    ASSERT_EQ(1, puller.Start(&m_owner));
    CStringArray p;
    puller.Queue(1, Params(p, {"BLOCK,1"}));
    ASSERT_TRUE(m_stub.WaitRequests(1, 5000));
    for (int i = 0; i < 40; ++i)
        puller.Queue(1, Params(p, {"M" + std::to_string(i) + ",1"}));
    SetEvent(release);
    ASSERT_TRUE(m_stub.WaitRequests(3, 5000));
    Sleep(300);
    auto reqs = m_stub.Requests();
    ASSERT_EQ(3u, reqs.size());
    // Symbols are joined by semicolons, so their number is the separators plus one.
    auto count = [](const std::string& v) { return 1 + (int)std::count(v.begin(), v.end(), ';'); };
    EXPECT_EQ(36, count(reqs[1].Param("a")));
    EXPECT_EQ(4, count(reqs[2].Param("a")));
    // The second URL has to begin with the 37th symbol, M36, which shows that the order is kept
    // and nothing is skipped or sent twice at the cut.
    EXPECT_EQ(0u, reqs[2].Param("a").find("M36,1"));
    puller.Stop();
    CloseHandle(release);
}

TEST_F(BackupPullerTest, KindTwoWithoutAGapIsNotPulled)
{
    CSymbolObject* symbol = AddSymbol("G1");
    symbol->LowerCount(1);  // tick box 1 no longer subscribed
    CBackupPuller puller;
    ASSERT_EQ(1, puller.Start(&m_owner));
    CStringArray p;
    puller.Queue(2, Params(p, {"G1,1", "20240102", "1", "1", "10"}));
    // This request is queued after the one of kind 2 and must be pulled. Its arrival gives the
    // test something to wait for, as a dropped request leaves no trace.
    puller.Queue(1, Params(p, {"G1,1"}));
    ASSERT_TRUE(m_stub.WaitRequests(1, 5000));
    Sleep(300);
    ASSERT_EQ(1u, m_stub.RequestCount());
    EXPECT_EQ("1", m_stub.Requests()[0].Param("x"));
    puller.Stop();
    // A stopped puller takes no more work and says so with 0.
    EXPECT_EQ(0, puller.Queue(1, p));
}

TEST_F(BackupPullerTest, FailedPullsDoNotStopTheWorker)
{
    AddSymbol("F1");
    m_stub.SetHandler([](const StubRequest&) {
        StubReply reply;
        reply.status = 500;
        return reply;
    });
    CBackupPuller puller;
    ASSERT_EQ(1, puller.Start(&m_owner));
    CStringArray p;
    for (int i = 0; i < 3; ++i) {
        puller.Queue(1, Params(p, {"F1,1"}));
        // Waiting in each round shows that the worker took up a new request after the failure
        // before. Queued all at once, the three could be merged into one pull.
        ASSERT_TRUE(m_stub.WaitRequests(i + 1, 5000));
    }
    EXPECT_TRUE(m_owner.Replies().empty());
    puller.Stop();
}

TEST_F(BackupPullerTest, StoppingDuringAPullWhoseServerStallsEndsTheWorkerAtOnce)
{
    AddSymbol("F1");
    // The first peer stalls inside the headers; the second announces 90 bytes and sends 6, so the
    // pull stalls while reading the body.
    for (const char* part : {"HTTP/1.0 200 OK\r\nContent-Le", "HTTP/1.0 200 OK\r\nContent-Length: 90\r\n\r\nV10001"}) {
        SCOPED_TRACE(part);
        CStallingPeer stalling(part);
        ASSERT_TRUE(stalling.Start());
        m_owner.m_host2 = stalling.Host().c_str();
        // The puller is declared after the peer and is therefore destroyed first, while the peer
        // it talks to still exists.
        CBackupPuller puller;
        ASSERT_EQ(1, puller.Start(&m_owner));
        CStringArray p;
        puller.Queue(1, Params(p, {"F1,1"}));
        // Stop is called once the request is known to be out, so it meets a pull in progress and
        // not an idle worker.
        ASSERT_TRUE(stalling.WaitForRequest(10000));
        EXPECT_TRUE(CallReturnsWithin(3000, [&] { puller.Stop(); })) << "the stop returns at once";
        EXPECT_FALSE(puller.IsReady()) << "the worker has ended";
    }
}

// --- Background batch worker -----------------------------------------------------------------

TEST(BackProcWorker, ReportsProgressAndTheLastRequest)
{
    CHttpStub stub;
    ASSERT_TRUE(stub.Start());
    stub.SetHandler([](const StubRequest& r) {
        StubReply reply;
        // The reply repeats the parameter a, so the recorded texts tell which requests came
        // through.
        reply.body = "V10001\x0F" + r.Param("a");
        if (r.Param("a") == "fail")
            reply.status = 404;
        return reply;
    });
    CPullOwner owner;
    owner.m_host2 = stub.Host().c_str();
    // The worker takes the handler's result as the number of items processed, so each reply that
    // arrives adds 35.
    owner.m_nReplyResult = 35;
    owner.StartReceiver();

    CBackProcWorker worker;
    ASSERT_EQ(1, worker.Start(&owner));
    // Requests are queued only once the worker reports that it is ready.
    ASSERT_TRUE(owner.WaitFor([&] { return worker.IsReady() != FALSE; }, 3000));
    worker.Begin(80);
    CStringArray p;
    p.Add("A,1;B,1");
    worker.Queue(1, p, FALSE);
    p[0] = "fail";
    worker.Queue(1, p, FALSE);
    p[0] = "C,1";
    // TRUE marks the last request of the batch and leads to the report with finished set.
    worker.Queue(1, p, TRUE);

    // The two good replies bring the count to 35 and then 70, and the failed request adds nothing.
    // The third report repeats 70 with finished 1. As 70 is short of the total of 80, the end
    // follows from the last-request mark and not from reaching the total.
    ASSERT_TRUE(owner.WaitFor([&] { return owner.Progress().size() == 3; }, 5000));
    auto progress = owner.Progress();
    EXPECT_EQ(80, progress[0].total);
    EXPECT_EQ(35, progress[0].processed);
    EXPECT_EQ(0, progress[0].finished);
    EXPECT_EQ(70, progress[1].processed);
    EXPECT_EQ(0, progress[1].finished);
    EXPECT_EQ(70, progress[2].processed);
    EXPECT_EQ(1, progress[2].finished);
    for (const auto& r : progress)
        EXPECT_EQ((void*)&worker, r.worker);
    auto replies = owner.Replies();
    // The failed request in the middle leaves no reply, and the one after it is still served.
    ASSERT_EQ(2u, replies.size());
    EXPECT_TRUE(replies[0].background);
    EXPECT_EQ("A,1;B,1", replies[0].text);
    EXPECT_EQ("c1:c2:c3:c4", stub.Requests()[0].Header("KN-COOKIE"));
    worker.Stop();
}

// Requests still being closed in the background once they end or the time is up.
static int ClosersLeftAfter(DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (CInternetRequest::GetClosers() > 0 && GetTickCount() - start < timeoutMs)
        Sleep(20);
    // The count is read again after the loop, so a caller sees 0 if all requests were closed and
    // the number left if the time ran out.
    return CInternetRequest::GetClosers();
}

TEST_F(HttpPullTest, RepliesNotReadToTheirEndEndThePullAtOnce)
{
    // Chunked bodies without end: one past the limit, one under another status. Each case has a
    // server of its own, as the first goes on sending while its request is closed.
    struct Case
    {
        const char* name;
        int status;
    } cases[] = {{"over the limit", 200}, {"status 500", 500}};
    const std::string piece(64 * 1024, 'c');
    m_client.SetMaxBody(1024 * 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is held by pointer so that it can be ended inside the loop, before the
        // closers are counted.
        auto stub = std::make_unique<CHttpStub>();
        ASSERT_TRUE(stub->Start());
        stub->SetHandler([&](const StubRequest&) {
            StubReply reply;
            reply.status = c.status;
            reply.body = piece;
            reply.chunked = true;
            // A terabyte is endless for this test: a pull that read on would run into its
            // time-out.
            reply.repeatUpTo = 1LL << 40;
            return reply;
        });
        // The bound is far beyond what a megabyte takes even on a loaded machine: a pull that
        // read on would end only there.
        DWORD start = GetTickCount();
        CPullReplyBin reply;
        EXPECT_EQ(0, PullGet(&m_client, ("http://" + stub->Host() + "/endless").c_str(), &reply, 60000));
        DWORD took = GetTickCount() - start;
        printf("%s: the pull ended after %lu ms\n", c.name, took);
        // The limit lies below the 60 s given to the pull, so a pull that ended by its time-out
        // would fail here.
        EXPECT_LT(took, 40000u);
        EXPECT_EQ(0, m_client.GetBodyLength());
        EXPECT_LE(m_client.GetBodyCapacity(), (int)CHttpPull::KeptBody);
        // the server stops: the request's close in the background ends
        stub.reset();
        // Polled for up to 10 s, because the close runs in the background and may end a little
        // after the server is gone.
        EXPECT_EQ(0, ClosersLeftAfter(10000));
    }
}

TEST_F(HttpPullTest, AReplyStillArrivingAtTheTimeBoundFailsThePull)
{
    // under the bound, bodies arrive whole as what has arrived is read
    std::string big(300000, 'q');
    for (size_t i = 0; i < big.size(); i += 7)
        big[i] = (char)('a' + i % 26);
    m_stub.SetHandler([&](const StubRequest& r) {
        StubReply reply;
        reply.body = big;
        // The same bytes are sent once with a length and once chunked, so both ways of reading a
        // body are checked.
        reply.chunked = r.Path() == "/chunked";
        return reply;
    });
    // a bound far above what a loaded machine takes for the body
    m_client.SetMaxTime(30000);
    for (const char* path : {"/plain", "/chunked"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(200, m_client.Get(Url(path).c_str(), NULL, NULL, 5000));
        ASSERT_EQ((int)big.size(), m_client.GetBodyLength());
        EXPECT_EQ(0, memcmp(big.data(), m_client.GetBody(), big.size()));
        m_client.Reset();
    }

    // a byte every 50 ms never lets a receive time-out pass; the server would go on until
    // stopped, so only the time bound ends the pull
    auto stub = std::make_unique<CHttpStub>();
    ASSERT_TRUE(stub->Start());
    stub->SetHandler([&](const StubRequest&) {
        StubReply reply;
        reply.body = "d";
        reply.chunked = true;
        reply.repeatUpTo = 1LL << 40;
        // At a byte every 50 ms about 20 bytes arrive within the 1 s bound. Neither the size limit
        // nor the 5 s time-out for a silent server comes into play.
        reply.pieceDelayMs = 50;
        return reply;
    });
    m_client.SetMaxTime(1000);
    DWORD start = GetTickCount();
    CPullReplyBin reply;
    EXPECT_EQ(0, PullGet(&m_client, ("http://" + stub->Host() + "/drip").c_str(), &reply, 5000));
    DWORD took = GetTickCount() - start;
    printf("a slow reply failed the pull after %lu ms\n", took);
    // The lower bound shows that the pull was not given up early for some other reason, the upper
    // one that it did not go on with the endless body.
    EXPECT_GE(took, 1000u);
    EXPECT_LT(took, 30000u);
    EXPECT_EQ(0, m_client.GetBodyLength());
    stub.reset();

    // the bound comes from the settings unless given
    EXPECT_EQ(CRTSettings().nPullMaxMs, CHttpPull().GetMaxTime());
    // The third argument sets the time bound of this client in place of the default checked above.
    CHttpPull* bounded = NewPullClient("c", 0, 2500);
    ASSERT_TRUE(bounded != NULL);
    EXPECT_EQ(2500, bounded->GetMaxTime());
    delete bounded;
}
