// The HTTP connection against peers on loopback: the three body framings, a body cut short,
// and an abort from another thread of a request whose peer stalls.
#include <winsock2.h>

#include "HttpConnection.h"
#include "StallingPeer.h"

#include <gtest/gtest.h>

#include <process.h>

#include <string>

namespace {

// Reads the body to its end: the text, or "<error>" when a read failed.
std::string ReadBody(CHttpConnection& http)
{
    std::string body;
    char chunk[3];   // small, so the framing is crossed inside reads
    for (;;) {
        int n = http.Read(chunk, sizeof(chunk));
        // Text read before the failure is dropped, so a caller cannot take a partial body for a
        // whole one.
        if (n < 0)
            return "<error>";
        if (n == 0)
            return body;
        body.append(chunk, n);
    }
}

// Differs from 0, the status of a failed request, so a thread that has not finished can be told
// apart.
const int kNoAnswer = -2;

// One request on a thread of its own: its status and body.
struct CRequestThread
{
    CHttpConnection* http;
    int port;
    int status = kNoAnswer;
    std::string body;
    HANDLE thread = NULL;

    static unsigned __stdcall Proc(void* p)
    {
        CRequestThread* self = static_cast<CRequestThread*>(p);
        // The 30-second limit is far above the 3 seconds the abort test allows, so a prompt return
        // there cannot come from the time-out.
        int status = self->http->Get("127.0.0.1", self->port, "/x", {}, 30000);
        // The body is read on this same thread, so an abort may strike either in Get or in a later
        // Read.
        self->body = status != 0 ? ReadBody(*self->http) : std::string();
        // Nothing locks status and body; the test reads them only after Ended has seen the thread
        // finish.
        self->status = status;
        return 0;
    }
    bool Start()
    {
        thread = (HANDLE)_beginthreadex(NULL, 0, Proc, this, 0, NULL);
        return thread != NULL;
    }
    // The request ended within the bound (a failure only when it did not).
    bool Ended(DWORD boundMs) { return WaitForSingleObject(thread, boundMs) == WAIT_OBJECT_0; }
    // The thread uses this object and the connection, so both must outlive it. The wait has no
    // limit for that reason, and the connection has to be declared before this object so that it
    // is destroyed later.
    ~CRequestThread()
    {
        if (thread != NULL) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }
};

} // namespace

TEST(HttpConnection, TheThreeBodyFramingsAreReadWhole)
{
    // The third reply has neither a length nor chunks, so its body ends only when the peer closes,
    // hence close is true there. The chunked one carries 5 + 6 = 11 bytes and an extension,
    // ";x=1", that must not reach the body.
    const struct
    {
        const char* reply;
        bool close;
        const char* body;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\nContent-Length: 11\r\nX-Tag: a b \r\n\r\nhello world", false, "hello world"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Tag: a b\r\n\r\n5\r\nhello\r\n6;x=1\r\n world\r\n0\r\n\r\n",
         false, "hello world"},
        {"HTTP/1.0 200 OK\r\nX-Tag: a b\r\n\r\nhello world", true, "hello world"},
        {"HTTP/1.0 100 Continue\r\n\r\nHTTP/1.0 404 Not Found\r\nX-Tag: a b\r\nContent-Length: 0\r\n\r\n", false, ""},
    };
    for (const auto& c : cases) {
        CStallingPeer peer(c.reply, c.close);
        ASSERT_TRUE(peer.Start());
        CHttpConnection http;
        const int status = http.Get("127.0.0.1", peer.Port(), "/p?a=1", {{"KN-COOKIE", "k"}}, 10000);
        // The last reply starts with an interim 100, which has to be skipped: the expected status
        // is that of the 404 behind it.
        EXPECT_EQ(strstr(c.reply, "404") ? 404 : 200, status) << c.reply;
        std::string tag;
        // The lookup uses another letter case than the reply, and the first case sends "a b " with
        // a trailing space that must be trimmed.
        EXPECT_TRUE(http.GetHeader("x-tag", tag));
        EXPECT_EQ("a b", tag);
        EXPECT_EQ(c.body, ReadBody(http)) << c.reply;
        char more = 0;
        EXPECT_EQ(0, http.Read(&more, 1)) << "the end stays the end";
    }
}

TEST(HttpConnection, ABodyCutShortIsAnError)
{
    // The first reply announces 10 bytes and sends 3, the second a chunk of 5 and sends 3, and the
    // third breaks off inside a header.
    for (const char* reply : {"HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\nabc",
                              "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
                              "HTTP/1.0 200 OK\r\nContent-Len"}) {
        CStallingPeer peer(reply, true);
        ASSERT_TRUE(peer.Start());
        CHttpConnection http;
        const int status = http.Get("127.0.0.1", peer.Port(), "/", {}, 10000);
        // A reply cut inside its headers may already fail in Get, which leaves no body to read;
        // the error code is checked in both cases.
        if (status != 0) {
            EXPECT_EQ("<error>", ReadBody(http)) << reply;
        }
        EXPECT_EQ(WSAECONNRESET, http.GetError()) << reply;
    }
}

TEST(HttpConnection, AnAbortEndsARequestWhosePeerStallsAndClosesItsConnection)
{
    // Stalled in the status line, in the headers, in a body of announced length, in a chunk.
    for (const char* part : {"HTTP/1.0 2", "HTTP/1.0 200 OK\r\nContent-Le",
                             "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst bytes",
                             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\nfirst"}) {
        CStallingPeer peer(part);
        ASSERT_TRUE(peer.Start());
        CHttpConnection http;
        CRequestThread request;
        request.http = &http;
        request.port = peer.Port();
        ASSERT_TRUE(request.Start());
        // Aborting only after the request has arrived makes the abort hit the wait for the reply,
        // not the connecting.
        ASSERT_TRUE(peer.WaitForRequest(10000)) << part;
        http.Abort();
        EXPECT_TRUE(peer.WaitForClientClose(3000)) << "the connection is closed at once: " << part;
        ASSERT_TRUE(request.Ended(3000)) << "the request returns at once: " << part;
        // The first two replies never finish their headers, so Get itself fails. The others may
        // get as far as the body, where 100 and hex 40 = 64 bytes are announced but only a few
        // come, so a failed read counts too.
        EXPECT_TRUE(request.status == 0 || request.body == "<error>") << part;
        EXPECT_EQ(WSAECONNABORTED, http.GetError()) << part;
        EXPECT_TRUE(http.IsAborted());
    }
}

TEST(HttpConnection, AfterAnAbortRequestsFailAtOnceUntilItIsReset)
{
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", true);
    ASSERT_TRUE(peer.Start());
    CHttpConnection http;
    http.Abort();
    // The abort came before any request was running, yet it still has to fail this one: the state
    // lasts until ResetAbort.
    EXPECT_EQ(0, http.Get("127.0.0.1", peer.Port(), "/", {}, 10000));
    EXPECT_EQ(WSAECONNABORTED, http.GetError());
    http.ResetAbort();
    ASSERT_EQ(200, http.Get("127.0.0.1", peer.Port(), "/", {}, 10000));
    EXPECT_EQ("ok", ReadBody(http));
    EXPECT_EQ(1, peer.Requests()) << "the aborted request never reached the peer";
}

TEST(HttpConnection, AStalledReadEndsAtItsTimeOut)
{
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nfirst");
    ASSERT_TRUE(peer.Start());
    CHttpConnection http;
    // The headers arrive whole, so Get succeeds; only 5 of the 100 bytes follow, and the 200 ms
    // limit then ends the read.
    ASSERT_EQ(200, http.Get("127.0.0.1", peer.Port(), "/", {}, 200));
    EXPECT_EQ("<error>", ReadBody(http));
    EXPECT_EQ(WSAETIMEDOUT, http.GetError());
}

TEST(HttpConnection, ARefusedConnectionFails)
{
    CHttpConnection http;
    // Port 1 on loopback has no listener.
    EXPECT_EQ(0, http.Get("127.0.0.1", 1, "/", {}, 10000));
    // Only a nonzero code is required, not a particular one.
    EXPECT_NE(0, http.GetError());
    EXPECT_EQ(0, http.GetStatus());
}
