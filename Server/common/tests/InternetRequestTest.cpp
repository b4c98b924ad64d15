// The asynchronous WinINet request against peers on loopback: whole replies, and an abort from
// another thread of a request whose peer stalls.
#include <winsock2.h>

#include "InternetRequest.h"
#include "StallingPeer.h"

#include <gtest/gtest.h>

#include <process.h>

#include <string>

namespace {

const DWORD kFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_CACHE_WRITE;

// Reads the body to its end: the text, or "<error>" when a read failed.
std::string ReadBody(CInternetRequest& http)
{
    std::string body;
    char chunk[3];  // small, so the framing is crossed inside reads
    for (;;) {
        DWORD n = 0;
        if (!http.Read(chunk, sizeof(chunk), &n))
            return "<error>";
        if (n == 0)
            return body;
        body.append(chunk, n);
    }
}

BOOL Send(CInternetRequest& http, int port, DWORD timeoutMs)
{
    return http.Send("127.0.0.1", INTERNET_PORT(port), NULL, NULL, "/p?a=1", kFlags,
                     {{"KN-COOKIE", "k"}}, HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE,
                     timeoutMs, timeoutMs);
}

// One request on a thread of its own: whether it got a whole reply.
struct CRequestThread
{
    CInternetRequest* http;
    int port;
    std::string body = "<none>";
    HANDLE thread = NULL;

    static unsigned __stdcall Proc(void* p)
    {
        CRequestThread* self = static_cast<CRequestThread*>(p);
        self->http->SetReadTimeout(30000);
        self->body = Send(*self->http, self->port, 30000) ? ReadBody(*self->http) : "<error>";
        return 0;
    }
    bool Start()
    {
        thread = (HANDLE)_beginthreadex(NULL, 0, Proc, this, 0, NULL);
        return thread != NULL;
    }
    // The request ended within the bound (a failure only when it did not).
    bool Ended(DWORD boundMs) { return WaitForSingleObject(thread, boundMs) == WAIT_OBJECT_0; }
    ~CRequestThread()
    {
        if (thread != NULL) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }
};

} // namespace

TEST(InternetRequest, WholeRepliesAreReadWithTheirHeaders)
{
    const struct
    {
        const char* reply;
        bool close;
        DWORD status;
        const char* body;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 11\r\nX-Tag: a b\r\n\r\nhello world", false, 200, "hello world"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Tag: a b\r\n\r\n5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n",
         false, 200, "hello world"},
        {"HTTP/1.0 200 OK\r\nX-Tag: a b\r\n\r\nhello world", true, 200, "hello world"},
        {"HTTP/1.0 404 Not Found\r\nX-Tag: a b\r\nContent-Length: 0\r\n\r\n", false, 404, ""},
    };
    CInternetRequest http;
    ASSERT_TRUE(http.Open(0));
    for (const auto& c : cases) {
        CStallingPeer peer(c.reply, c.close);
        ASSERT_TRUE(peer.Start());
        http.SetReadTimeout(10000);
        ASSERT_TRUE(Send(http, peer.Port(), 10000)) << c.reply << " " << http.GetError();
        EXPECT_EQ(c.status, http.GetStatus()) << c.reply;
        bool found = false;
        for (const auto& h : http.QueryHeaders())
            found = found || (h.first == "X-Tag" && h.second == "a b");
        EXPECT_TRUE(found) << c.reply;
        EXPECT_EQ(c.body, ReadBody(http)) << c.reply;
        http.CloseRequest();
    }
}

TEST(InternetRequest, AnAbortEndsARequestWhosePeerStallsAndLaterRequestsWorkAfterAReset)
{
    // Stalled in the status line, in the headers, in a body of announced length.
    CStallingPeer whole("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
    ASSERT_TRUE(whole.Start());
    for (const char* part : {"HTTP/1.0 2", "HTTP/1.0 200 OK\r\nContent-Le",
                             "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst bytes"}) {
        CStallingPeer peer(part);
        ASSERT_TRUE(peer.Start());
        CInternetRequest http;
        ASSERT_TRUE(http.Open(0));
        CRequestThread request;
        request.http = &http;
        request.port = peer.Port();
        ASSERT_TRUE(request.Start());
        ASSERT_TRUE(peer.WaitForRequest(10000)) << part;
        http.Abort();
        ASSERT_TRUE(request.Ended(3000)) << "the request returns at once: " << part;
        EXPECT_EQ("<error>", request.body) << part;
        EXPECT_EQ(DWORD(ERROR_INTERNET_OPERATION_CANCELLED), http.GetError()) << part;
        EXPECT_TRUE(http.IsAborted());

        // Until the reset every request fails at once; then one works.
        EXPECT_FALSE(Send(http, whole.Port(), 10000));
        EXPECT_EQ(DWORD(ERROR_INTERNET_OPERATION_CANCELLED), http.GetError());
        http.ResetAbort();
        ASSERT_TRUE(Send(http, whole.Port(), 10000)) << http.GetError();
        EXPECT_EQ(200u, http.GetStatus());
        EXPECT_EQ("ok", ReadBody(http));
    }
    EXPECT_EQ(3, whole.Requests()) << "the requests made while aborted never reached the peer";
}

TEST(InternetRequest, AStalledReadEndsAtItsTimeOut)
{
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst");
    ASSERT_TRUE(peer.Start());
    CInternetRequest http;
    ASSERT_TRUE(http.Open(0));
    ASSERT_TRUE(Send(http, peer.Port(), 10000));
    http.SetReadTimeout(200);
    EXPECT_EQ("<error>", ReadBody(http));
    EXPECT_EQ(DWORD(ERROR_INTERNET_TIMEOUT), http.GetError());
}

TEST(InternetRequest, ARefusedConnectionAndAClosedSessionFail)
{
    CInternetRequest http;
    EXPECT_FALSE(Send(http, 1, 10000)) << "no session";
    EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), http.GetError());
    ASSERT_TRUE(http.Open(0));
    // Port 1 on loopback has no listener.
    EXPECT_FALSE(Send(http, 1, 10000));
    EXPECT_NE(0u, http.GetError());
    EXPECT_EQ(0u, http.GetStatus());
}

TEST(InternetRequest, AnAddressOnPort443IsRequestedEncryptedWhateverItsScheme)
{
    // The feed's pulls and the login client build http addresses; a server on port 443 is
    // reached with the secure flag all the same: a TLS handshake comes in, never a plain GET.
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
    ASSERT_TRUE(peer.Start(INTERNET_DEFAULT_HTTPS_PORT)) << "port 443 on loopback is taken";
    CInternetRequest http;
    ASSERT_TRUE(http.Open(0));
    EXPECT_FALSE(Send(http, INTERNET_DEFAULT_HTTPS_PORT, 10000)) << "the peer speaks no TLS";
    EXPECT_LE(1, peer.TlsHellos());
    EXPECT_EQ(0, peer.Requests());
}

TEST(InternetRequest, APostCarriesItsBody)
{
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
    ASSERT_TRUE(peer.Start());
    CInternetRequest http;
    ASSERT_TRUE(http.Open(0));
    const std::string body = "a=1&b=%A4%40";
    ASSERT_TRUE(http.Send("POST", "127.0.0.1", INTERNET_PORT(peer.Port()), NULL, NULL, "/form",
                          kFlags, {{"Content-Type", "application/x-www-form-urlencoded"}},
                          HTTP_ADDREQ_FLAG_ADD, 10000, 10000, body.data(), DWORD(body.size())))
        << http.GetError();
    EXPECT_EQ(200u, http.GetStatus());
    EXPECT_EQ("ok", ReadBody(http));
    const std::vector<std::string> received = peer.Received();
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(0u, received[0].find("POST /form HTTP/1.0\r\n")) << received[0];
    EXPECT_EQ(body, CStallingPeer::BodyOf(received[0]));
}

TEST(InternetRequest, ASessionClosedBehindAnUnreadReplyLeavesLaterRequestsAlone)
{
    // Closing the session while its unread request is still being closed in the background
    // must not close handles that later requests were given.
    CStallingPeer whole("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
    CStallingPeer unread("HTTP/1.0 404 Not Found\r\nContent-Length: 4000\r\n\r\n" +
                         std::string(4000, 'x'), true);
    ASSERT_TRUE(whole.Start());
    ASSERT_TRUE(unread.Start());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        {
            CInternetRequest first;
            ASSERT_TRUE(first.Open(0));
            ASSERT_TRUE(Send(first, unread.Port(), 10000)) << first.GetError();
            first.CloseUnreadRequest();
            first.Close();
        }
        CInternetRequest next;
        ASSERT_TRUE(next.Open(0));
        next.SetReadTimeout(10000);
        ASSERT_TRUE(Send(next, whole.Port(), 10000)) << next.GetError();
        EXPECT_EQ(200u, next.GetStatus());
        EXPECT_EQ("ok", ReadBody(next));
    }
}

namespace {

// Whether every connection and request of the module sent its closing notice within the bound.
bool AllHandlesClosed(DWORD boundMs)
{
    const DWORD start = GetTickCount();
    while (CInternetRequest::GetOpenHandles() != 0) {
        if (GetTickCount() - start > boundMs)
            return false;
        Sleep(20);
    }
    return true;
}

} // namespace

TEST(InternetRequest, AHandleClosedWhileItsSendWaitsIsCountedOpenUntilItsLastNotice)
{
    // The library calls back after InternetCloseHandle until the blocked call ends; the module
    // counts such handles (and stays loaded for them) until their closing notice.
    ASSERT_TRUE(AllHandlesClosed(20000)) << "handles of earlier tests";
    for (const char* part : {"HTTP/1.0 2", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst"}) {
        SCOPED_TRACE(part);
        {
            CStallingPeer peer(part);
            ASSERT_TRUE(peer.Start());
            CInternetRequest http;
            ASSERT_TRUE(http.Open(0));
            CRequestThread request;
            request.http = &http;
            request.port = peer.Port();
            ASSERT_TRUE(request.Start());
            ASSERT_TRUE(peer.WaitForRequest(10000));
            http.Abort();
            ASSERT_TRUE(request.Ended(3000)) << "the caller does not wait for the library";
            http.Close();
        }
        // The peer gone, the blocked call ends and the last notices come.
        EXPECT_TRUE(AllHandlesClosed(20000)) << CInternetRequest::GetOpenHandles() << " still open";
    }
}
