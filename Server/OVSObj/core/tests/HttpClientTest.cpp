// HTTP client against the login peer on loopback.
#include <winsock2.h>

#include <gtest/gtest.h>

#include "HttpClient.h"
#include "LoginPeer.h"
#include "Loopback.h"

#include <string>

namespace
{
// Gives each test an opened client next to the peer of the base fixture. The client is a member,
// so headers and response data never carry over from one test to another.
class HttpClientTest : public CLoginPeerTest
{
protected:
    void SetUp() override
    {
        CLoginPeerTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // code would go on with a peer that may not be running.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(1, m_http.Open());
    }
    void TearDown() override { m_http.Close(); }

    std::string Url(const char* page) { return "http://" + s_peer->Host() + "/OVSSvr/" + page; }

    CHttpClient m_http;
};
}

TEST_F(HttpClientTest, HeadersAreSentInListOrder)
{
    m_http.SetHeader("OVC-VER", "1.0");
    m_http.SetHeader("OVC-USER", "first");
    m_http.SetHeader("OVC-IP", "10.0.0.1");
    m_http.SetHeader("OVC-USER", "demo");      // replaces the value in place
    // An empty name adds nothing, so four headers remain from six calls: one call replaced a value
    // and this one is dropped.
    m_http.SetHeader("", "ignored");
    m_http.SetHeader("OVC-TSID", "TS1");
    auto headers = m_http.Headers();
    ASSERT_EQ(4u, headers.size());
    EXPECT_EQ("demo", headers[1].second);
    std::string error;
    EXPECT_EQ(200, m_http.Get(Url("GetTime.aspx").c_str(), NULL, NULL, &error, 10000));
    auto requests = s_peer->RequestsOf("GetTime.aspx");
    ASSERT_EQ(1u, requests.size());
    // The peer reports the names in the order they arrived. OVC-USER keeps second place although
    // its value was set again after OVC-IP.
    EXPECT_EQ("OVC-VER,OVC-USER,OVC-IP,OVC-TSID", requests[0]["headers"]);
    EXPECT_EQ("demo", requests[0]["h.OVC-USER"]);
    EXPECT_EQ("TS1", requests[0]["h.OVC-TSID"]);
}

TEST_F(HttpClientTest, HeaderNamesAreCaseSensitive)
{
    m_http.SetHeader("X-A", "1");
    m_http.SetHeader("x-a", "2");
    EXPECT_EQ(2u, m_http.Headers().size());
    m_http.ClearHeaders();
    EXPECT_TRUE(m_http.Headers().empty());
}

TEST_F(HttpClientTest, LongBodyIsReadWhole)
{
    // The peer repeats the ten characters 500 times, so the body has 5000 bytes and its last ten
    // start at 4990.
    ASSERT_TRUE(s_peer->Queue("Big.aspx", "0123456789", 200, 0, 500));
    std::string error;
    ASSERT_EQ(200, m_http.Get(Url("Big.aspx").c_str(), NULL, NULL, &error, 10000));
    ASSERT_EQ(5000, m_http.Length());
    std::string body(reinterpret_cast<const char*>(m_http.Data()), m_http.Length());
    EXPECT_EQ("0123456789", body.substr(4990));
    m_http.ResetResponse();
    EXPECT_EQ(0, m_http.Status());
    EXPECT_EQ(0, m_http.Length());
}

TEST_F(HttpClientTest, ErrorStatusComesBackWithItsBody)
{
    ASSERT_TRUE(s_peer->Queue("Gone.aspx", "missing", 404));
    std::string error;
    // An HTTP error status is still an answer: Get returns it and keeps the body. Zero is left for
    // requests that got no answer.
    EXPECT_EQ(404, m_http.Get(Url("Gone.aspx").c_str(), NULL, NULL, &error, 10000));
    EXPECT_EQ("missing", std::string(reinterpret_cast<const char*>(m_http.Data()), m_http.Length()));
}

// An address without a scheme is refused with the same text as one with a foreign scheme; no http
// prefix is assumed.
TEST_F(HttpClientTest, OnlyHttpSchemesAreAccepted)
{
    for (const char* url : {"ftp://127.0.0.1/x", "127.0.0.1/x", "file:///c:/x"})
    {
        std::string error;
        EXPECT_EQ(0, m_http.Get(url, NULL, NULL, &error, 1000)) << url;
        EXPECT_EQ("CrackUrl not http protocol", error) << url;
    }
}

TEST_F(HttpClientTest, HttpsAddressesAreRequested)
{
    // A listener that takes the first byte and closes: an https address is not refused, it
    // reaches the server encrypted even off port 443 (a TLS handshake record, never a plain
    // GET) and then fails on the closed connection.
    WSADATA data;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
    int port = 0;
    SOCKET listener = ListenOnLoopback(&port);
    ASSERT_NE(INVALID_SOCKET, listener);
    // Get blocks until the server side reacts, so it runs on a second thread while the test thread
    // plays the server. The object lives on this stack and must outlast that thread.
    struct CRequest
    {
        CHttpClient* http;
        std::string url;
        std::string error;
        int status = -1;
        static DWORD WINAPI Proc(LPVOID p)
        {
            CRequest* self = static_cast<CRequest*>(p);
            self->status = self->http->Get(self->url.c_str(), NULL, NULL, &self->error, 10000);
            return 0;
        }
    } request;
    request.http = &m_http;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/OVSSvr/GetTime.aspx";
    HANDLE thread = CreateThread(NULL, 0, &CRequest::Proc, &request, 0, NULL);
    ASSERT_NE(nullptr, thread);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listener, &readable);
    timeval wait = {10, 0};
    unsigned char first = 0;
    // Bounded waits here and below keep the test from hanging in accept or recv when nothing
    // arrives; first then stays 0 and the check at the end fails.
    if (select(0, &readable, NULL, NULL, &wait) == 1)
    {
        SOCKET s = accept(listener, NULL, NULL);
        ASSERT_NE(INVALID_SOCKET, s);
        fd_set in;
        FD_ZERO(&in);
        FD_SET(s, &in);
        timeval waitData = {10, 0};
        if (select(0, &in, NULL, NULL, &waitData) == 1)
            recv(s, reinterpret_cast<char*>(&first), 1, 0);
        closesocket(s);
    }
    // Closed before the thread is joined, so a further connection attempt by the client finds no
    // listener to wait on.
    closesocket(listener);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    WSACleanup();
    // 0x16 is the TLS record type for a handshake; a plain request would begin with 'G', 0x47.
    EXPECT_EQ(0x16, first) << "a TLS handshake came in";
    EXPECT_EQ(0, request.status);
    // find must return 0, meaning the error text starts with these words; details may follow.
    EXPECT_EQ(0u, request.error.find("HttpSendRequest failed")) << request.error;
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithZero)
{
    // Port 1 on loopback has no listener.
    std::string error;
    EXPECT_EQ(0, m_http.Get("http://127.0.0.1:1/OVSSvr/GetTime.aspx", NULL, NULL, &error, 3000));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(0, m_http.Status());
}

TEST_F(HttpClientTest, CloseFromAnotherThreadEndsARunningRequest)
{
    // The answer is held back for 8 seconds, which leaves time to close the client in the middle
    // of the request.
    ASSERT_TRUE(s_peer->Queue("Slow.aspx", "late", 200, 8));
    struct CArgs
    {
        CHttpClient* http;
        std::string url;
        int status;
    } args{&m_http, Url("Slow.aspx"), -1};
    HANDLE thread = CreateThread(
        NULL, 0,
        [](LPVOID p) -> DWORD {
            auto* a = static_cast<CArgs*>(p);
            std::string error;
            a->status = a->http->Get(a->url.c_str(), NULL, NULL, &error, 30000);
            return 0;
        },
        &args, 0, NULL);
    // Close may come only once the peer has the request; earlier, the test could close a client
    // that has not sent anything yet.
    ASSERT_TRUE(s_peer->WaitForRequests("Slow.aspx", 1, 5000));
    DWORD start = GetTickCount();
    m_http.Close();
    EXPECT_LT(GetTickCount() - start, 1000u) << "Close does not wait for the request";
    // The peer answers only after 8 s: the request ends well before, when its connection goes.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 3000)) << "the running request ends at once";
    // If the 3-second wait above timed out, the thread still uses args on this stack, so the test
    // must not leave before it ends.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(0, args.status);
    std::string error;
    // A closed client refuses further requests until Open, after which the same object works
    // again.
    EXPECT_EQ(0, m_http.Get(Url("GetTime.aspx").c_str(), NULL, NULL, &error, 3000)) << "closed until opened";
    ASSERT_EQ(1, m_http.Open());
    EXPECT_EQ(200, m_http.Get(Url("GetTime.aspx").c_str(), NULL, NULL, &error, 3000));
}
