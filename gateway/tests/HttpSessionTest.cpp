// Form posts over WinINet against a peer on loopback: the request as the page receives it, the
// reply, the failures (status, scheme, URL length, reply cap, connection), TLS by scheme and
// port, the proxy, the abort and the log line of a failed send.
#include <winsock2.h>

#include "HttpSession.h"
#include "Loopback.h"
#include "StallingPeer.h"
#include "TSLog.h"
#include "TSSettings.h"

#include <gtest/gtest.h>

#include <process.h>
#include <stdio.h>

#include <string>

namespace {

const DWORD kTimeout = 30000;

std::string Reply(const std::string& status, const std::string& body, bool announce = true)
{
    std::string text = "HTTP/1.0 " + status + "\r\nContent-Type: text/xml\r\n";
    if (announce)
        text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string Url(const CStallingPeer& peer, const char* path)
{
    return "http://" + peer.Host() + path;
}

// A port on loopback where nothing listens.
int ClosedPort()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    int port = 0;
    SOCKET s = ListenOnLoopback(&port);
    closesocket(s);
    WSACleanup();
    return port;
}

class HttpSessionTest : public testing::Test
{
protected:
    void TearDown() override { CTSSettings::Instance().Reset(); }
    void SetCap(DWORD cap)
    {
        CTSSettingsData data = CTSSettings::Instance().Get();
        data.dwReplyCap = cap;
        CTSSettings::Instance().Set(data);
    }
};

} // namespace

TEST_F(HttpSessionTest, SettingsHoldTheProductValues)
{
    const CTSSettingsData data;
    EXPECT_EQ(120000u, data.dwTimeoutMs);
    EXPECT_EQ(8u * 1024 * 1024, data.dwReplyCap);
    EXPECT_EQ(14u, data.strStampKey.size());
    EXPECT_EQ(120000u, CTSSettings::Instance().TimeoutMs());
    EXPECT_EQ(8u * 1024 * 1024, CTSSettings::Instance().ReplyCap());
}

TEST_F(HttpSessionTest, PostsAnHttp10FormWithItsHeaders)
{
    const struct
    {
        const char* body;
        const char* length;
    } cases[] = {
        {"u0=A1&u1=pw&p0=2330&p1=%A5%78", "content-length: 29\r\n"},
        {"", "content-length: 0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CStallingPeer peer(Reply("200 OK", "<Result ServerTime='1'/>"), true);
        ASSERT_TRUE(peer.Start());
        CHttpSession session;
        ASSERT_EQ(1, session.OpenDirect());
        std::string reply, error;
        ASSERT_EQ(1, HttpPost(&session, Url(peer, "/eOrder.aspx").c_str(), c.body, reply, error,
                              kTimeout))
            << session.GetError();
        EXPECT_EQ("<Result ServerTime='1'/>", reply);
        EXPECT_EQ("", error);
        EXPECT_EQ(0u, session.GetReplyLength());     // reset after the post
        EXPECT_EQ(0, session.GetStatus());
        const std::vector<std::string> received = peer.Received();
        ASSERT_EQ(1u, received.size());
        const std::string& request = received[0];
        EXPECT_EQ(0u, request.find("POST /eOrder.aspx HTTP/1.0\r\n")) << request;
        EXPECT_EQ(1, Count(Lower(request), "\r\ncontent-type: application/x-www-form-urlencoded\r\n"))
            << request;
        EXPECT_EQ(1, Count(Lower(request), "\r\ncontent-length:")) << request;
        EXPECT_EQ(1, Count(Lower(request), c.length)) << request;
        EXPECT_EQ(c.body, CStallingPeer::BodyOf(request));
        EXPECT_FALSE(session.WasSecure());
    }
}

TEST_F(HttpSessionTest, HeadersAreAddedOnceByNameAndRepliesKeepTheirs)
{
    CStallingPeer peer(Reply("200 OK", "ok"), true);
    ASSERT_TRUE(peer.Start());
    CHttpSession session;
    ASSERT_EQ(1, session.OpenDirect());
    session.AddHeader("X-One", "1");
    session.AddHeader("", "ignored");
    session.AddHeader("X-One", "2");
    session.AddHeader("X-Two", "t");
    ASSERT_EQ(2u, session.GetRequestHeaders().size());
    EXPECT_EQ("2", session.GetRequestHeaders()[0].second);
    ASSERT_EQ(200, session.Post(Url(peer, "/p.aspx?a=1").c_str(), "b=2", NULL, NULL, kTimeout));
    EXPECT_EQ(200, session.GetStatus());
    EXPECT_EQ("ok", session.GetReply());
    bool typed = false;
    for (const auto& header : session.GetReplyHeaders())
        typed = typed || (header.first == "Content-Type" && header.second == "text/xml");
    EXPECT_TRUE(typed);
    const std::string request = peer.Received().at(0);
    EXPECT_EQ(0u, request.find("POST /p.aspx?a=1 HTTP/1.0\r\n")) << request;
    EXPECT_EQ(1, Count(request, "\r\nX-One: 2\r\n")) << request;
    EXPECT_EQ(1, Count(request, "\r\nX-Two: t\r\n")) << request;
    EXPECT_EQ(1, Count(request, "X-One:")) << request;
    session.Reset();
    EXPECT_EQ(0u, session.GetReplyLength());
    EXPECT_TRUE(session.GetReplyHeaders().empty());
    EXPECT_EQ(2u, session.GetRequestHeaders().size());
}

TEST_F(HttpSessionTest, AStatusOtherThan200Fails)
{
    for (const char* status : {"404 Not Found", "500 Server Error", "302 Found"}) {
        SCOPED_TRACE(status);
        CStallingPeer peer(Reply(status, "<Result/>"), true);
        ASSERT_TRUE(peer.Start());
        CHttpSession session;
        ASSERT_EQ(1, session.OpenDirect());
        std::string reply = "old", error;
        EXPECT_EQ(0, HttpPost(&session, Url(peer, "/eOrder.aspx").c_str(), "a=1", reply, error,
                              kTimeout));
        EXPECT_EQ("", reply);
        EXPECT_EQ("Request error! Timeout=30000", error);
        EXPECT_EQ(1, peer.Requests()) << session.GetError();
        EXPECT_EQ(0, session.Post(Url(peer, "/eOrder.aspx").c_str(), "a=1", NULL, NULL, kTimeout));
        EXPECT_EQ(DWORD(ERROR_HTTP_INVALID_SERVER_RESPONSE), session.GetError()) << peer.Requests();
        EXPECT_EQ(0u, session.GetReplyLength());
    }
}

TEST_F(HttpSessionTest, AReplyPastTheCapFails)
{
    SetCap(1000);
    const struct
    {
        size_t size;
        bool announce;
        bool ok;
    } cases[] = {
        {1000, true, true}, {1000, false, true}, {1001, true, false}, {1001, false, false},
        {9000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.announce ? " announced" : " until closed"));
        const std::string body(c.size, 'x');
        CStallingPeer peer(Reply("200 OK", body, c.announce), true);
        ASSERT_TRUE(peer.Start());
        CHttpSession session;
        ASSERT_EQ(1, session.OpenDirect());
        std::string reply, error;
        EXPECT_EQ(c.ok ? 1 : 0, HttpPost(&session, Url(peer, "/eQueryOrder.aspx").c_str(), "",
                                         reply, error, kTimeout))
            << session.GetError();
        EXPECT_EQ(c.ok ? body : std::string(), reply);
        if (!c.ok) {
            EXPECT_EQ(0, session.Post(Url(peer, "/eQueryOrder.aspx").c_str(), "", NULL, NULL,
                                      kTimeout));
            EXPECT_EQ(DWORD(ERROR_INSUFFICIENT_BUFFER), session.GetError());
        }
    }
}

TEST_F(HttpSessionTest, UrlsAreRefusedByLengthAndScheme)
{
    CStallingPeer peer(Reply("200 OK", "ok"), true);
    ASSERT_TRUE(peer.Start());
    CHttpSession session;
    ASSERT_EQ(1, session.OpenDirect());
    const std::string base = Url(peer, "/");
    const std::string longest = base + std::string(CHttpSession::UrlBufferSize - 1 - base.size(), 'a');
    ASSERT_EQ(2047u, longest.size());
    EXPECT_EQ(200, session.Post(longest.c_str(), "", NULL, NULL, kTimeout)) << session.GetError();
    ASSERT_EQ(1, peer.Requests());
    EXPECT_EQ(0u, peer.Received()[0].find("POST /" + std::string(longest.size() - base.size(), 'a') +
                                          " HTTP/1.0\r\n"));

    const struct
    {
        std::string url;
        DWORD error;
    } cases[] = {
        {longest + "b", DWORD(ERROR_INTERNET_INVALID_URL)},
        {"ftp://" + peer.Host() + "/eOrder.aspx", DWORD(ERROR_INTERNET_UNRECOGNIZED_SCHEME)},
        {"eOrder.aspx", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 40));
        EXPECT_EQ(0, session.Post(c.url.c_str(), "a=1", NULL, NULL, kTimeout));
        if (c.error != 0) {
            EXPECT_EQ(c.error, session.GetError());
        }
        EXPECT_NE(0u, session.GetError());
    }
    EXPECT_EQ(0, session.Post(NULL, "a=1", NULL, NULL, kTimeout));
    EXPECT_EQ(1, peer.Requests());
    std::string reply, error;
    EXPECT_EQ(0, HttpPost(NULL, base.c_str(), "", reply, error, kTimeout));
    CHttpSession closed;
    EXPECT_EQ(0, closed.Post(base.c_str(), "", NULL, NULL, kTimeout));
    EXPECT_EQ(1, peer.Requests());
}

TEST_F(HttpSessionTest, HttpsAndPort443AreRequestedEncrypted)
{
    CStallingPeer peer(Reply("200 OK", "ok"), true);
    ASSERT_TRUE(peer.Start());
    CHttpSession session;
    ASSERT_EQ(1, session.OpenDirect());
    EXPECT_EQ(0, session.Post(("https://" + peer.Host() + "/eOrder.aspx").c_str(), "a=1", NULL,
                              NULL, kTimeout));
    EXPECT_TRUE(session.WasSecure());
    // The handshake may be tried more than once; no plain request is ever made.
    const int hellos = peer.TlsHellos();
    EXPECT_GE(hellos, 1);
    EXPECT_EQ(0, peer.Requests());

    EXPECT_EQ(0, session.Post(("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x").c_str(),
                              "", NULL, NULL, kTimeout));
    EXPECT_FALSE(session.WasSecure());
    EXPECT_EQ(0, session.Post("http://127.0.0.1:443/eOrder.aspx", "", NULL, NULL, kTimeout));
    EXPECT_TRUE(session.WasSecure());
    EXPECT_EQ(200, session.Post(Url(peer, "/eOrder.aspx").c_str(), "", NULL, NULL, kTimeout));
    EXPECT_FALSE(session.WasSecure());
    EXPECT_EQ(hellos, peer.TlsHellos());
    EXPECT_EQ(1, peer.Requests());
}

TEST_F(HttpSessionTest, TheProxyCarriesTheRequestUnlessBypassed)
{
    CStallingPeer proxy(Reply("200 OK", "via proxy"), true);
    CStallingPeer direct(Reply("200 OK", "direct"), true);
    ASSERT_TRUE(proxy.Start());
    ASSERT_TRUE(direct.Start());

    CHttpSession session;
    ASSERT_EQ(1, session.OpenWithProxy(proxy.Host().c_str(), ""));
    std::string reply, error;
    ASSERT_EQ(1, HttpPost(&session, "http://broker.invalid/eOrder.aspx", "a=1", reply, error,
                          kTimeout));
    EXPECT_EQ("via proxy", reply);
    ASSERT_EQ(1, proxy.Requests());
    // The proxy is given the whole address (the default port may be spelled out).
    const std::string line = proxy.Received()[0].substr(0, proxy.Received()[0].find("\r\n"));
    EXPECT_TRUE(line == "POST http://broker.invalid/eOrder.aspx HTTP/1.0" ||
                line == "POST http://broker.invalid:80/eOrder.aspx HTTP/1.0")
        << line;
    EXPECT_EQ("a=1", CStallingPeer::BodyOf(proxy.Received()[0]));

    CHttpSession bypassed;
    ASSERT_EQ(1, bypassed.OpenWithProxy(proxy.Host().c_str(), "127.0.0.1"));
    ASSERT_EQ(1, HttpPost(&bypassed, Url(direct, "/eOrder.aspx").c_str(), "a=2", reply, error,
                          kTimeout));
    EXPECT_EQ("direct", reply);
    EXPECT_EQ(1, proxy.Requests());
    EXPECT_EQ(1, direct.Requests());

    // An empty proxy address opens directly.
    CHttpSession plain;
    ASSERT_EQ(1, plain.OpenWithProxy("", "ignored"));
    ASSERT_EQ(1, HttpPost(&plain, Url(direct, "/eOrder.aspx").c_str(), "a=3", reply, error,
                          kTimeout));
    EXPECT_EQ(2, direct.Requests());
    EXPECT_EQ(1, proxy.Requests());
}

namespace {

struct CAbortThread
{
    CHttpSession* session;
    CStallingPeer* peer;
    static unsigned __stdcall Proc(void* p)
    {
        CAbortThread* self = static_cast<CAbortThread*>(p);
        if (self->peer->WaitForRequest(INFINITE))
            self->session->Abort();
        return 0;
    }
};

} // namespace

TEST_F(HttpSessionTest, AnAbortEndsAPostStuckInItsReply)
{
    // The peer sends the head and part of the body, then nothing more.
    CStallingPeer peer("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n<Result");
    ASSERT_TRUE(peer.Start());
    CHttpSession session;
    ASSERT_EQ(1, session.OpenDirect());
    CAbortThread aborter = {&session, &peer};
    HANDLE thread = (HANDLE)_beginthreadex(NULL, 0, CAbortThread::Proc, &aborter, 0, NULL);
    ASSERT_TRUE(thread != NULL);
    EXPECT_EQ(0, session.Post(Url(peer, "/eOrder.aspx").c_str(), "a=1", NULL, NULL, 0));
    EXPECT_EQ(DWORD(ERROR_INTERNET_OPERATION_CANCELLED), session.GetError());
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    EXPECT_EQ(0u, session.GetReplyLength());
    // Opening again clears the abort.
    ASSERT_EQ(1, session.OpenDirect());
    CStallingPeer whole(Reply("200 OK", "ok"), true);
    ASSERT_TRUE(whole.Start());
    EXPECT_EQ(200, session.Post(Url(whole, "/eOrder.aspx").c_str(), "", NULL, NULL, kTimeout));
}

TEST_F(HttpSessionTest, AFailedSendIsLoggedWithoutTheUrlsPassword)
{
    char temp[MAX_PATH];
    ASSERT_NE(0u, GetTempPathA(sizeof(temp), temp));
    const std::string folder = std::string(temp) + "ovkgateway_log_" +
                               std::to_string(GetCurrentProcessId());
    ASSERT_EQ(1, TSLog().storage(folder.c_str(), "OV", "ts", true));
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string path = TSLog().FilePathFor(now);
    DeleteFileA(path.c_str());

    const std::string port = std::to_string(ClosedPort());
    CHttpSession session;
    ASSERT_EQ(1, session.OpenDirect());
    std::string reply, error;
    EXPECT_EQ(0, HttpPost(&session, ("http://user:Secret99@127.0.0.1:" + port + "/eOrder.aspx").c_str(),
                          "u0=A&u1=Secret99", reply, error, kTimeout));
    TSLog().Close();

    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0)
            text.append(buffer, n);
        fclose(f);
    }
    EXPECT_NE(std::string::npos, text.find("HttpSendRequest Error: code= ")) << text;
    EXPECT_NE(std::string::npos, text.find("URL=http://127.0.0.1:" + port + "/eOrder.aspx")) << text;
    EXPECT_EQ(std::string::npos, text.find("Secret99")) << text;
    DeleteFileA(path.c_str());
    RemoveDirectoryA(folder.c_str());
}
