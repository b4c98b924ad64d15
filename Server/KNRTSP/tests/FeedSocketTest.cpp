// The feed sockets over loopback.
#include <winsock2.h>

#include "NetSupport.h"
#include "frames/U0Mgr.h"
#include "net/PushSocket.h"

#include <process.h>
#include <string.h>

#include <algorithm>

namespace {
// The peer's side of a push connection.
struct PushPeer
{
    CLoopbackListener listener;
    SOCKET conn = INVALID_SOCKET;
    ~PushPeer()
    {
        if (conn != INVALID_SOCKET)
            closesocket(conn);
    }
    bool Accept()
    {
        conn = listener.Accept(5000);
        return conn != INVALID_SOCKET;
    }
};

} // namespace

TEST(PushSocket, SendsCommandsAsFrames)
{
    PushPeer peer;
    CNetOwner owner;
    CFrameRecorder frames;
    PushSocket socket(&owner, &frames);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    EXPECT_TRUE(socket.IsConnected());
    ASSERT_TRUE(peer.Accept());

    EXPECT_EQ(1, socket.SendLogin("a:b:c:d"));
    EXPECT_EQ(1, socket.SendAlive("a:b:c:d"));
    EXPECT_EQ(1, socket.SendSpace());
    EXPECT_EQ(1, socket.SendRef("1,2330,1;1,2317,1"));
    EXPECT_EQ(1, socket.SendRefNews("CNA"));
    EXPECT_EQ(1, socket.SendLogout("a:b:c:d"));
    std::string expected = TestFrame("login{V1,a:b:c:d}") + TestFrame("alive{a:b:c:d}") + " " +
                           TestFrame("ref{1,2330,1;1,2317,1}") + TestFrame("refnews{CNA}") +
                           TestFrame("logout{a:b:c:d}");
    EXPECT_EQ(expected, ReceiveBytes(peer.conn, expected.size(), 5000));
    EXPECT_EQ(0, socket.GetPendingSend());
    socket.Close();
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_TRUE(owner.Statuses().empty());      // a local close is not the server's
}

TEST(PushSocket, FramesSplitAnyhowReachTheReceiverOnce)
{
    PushPeer peer;
    CNetOwner owner;
    U0Mgr mgr(&owner);
    ASSERT_EQ(1, mgr.Start());
    PushSocket socket(&owner, &mgr);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());

    std::string stream;
    std::vector<std::string> expected;
    for (int i = 0; i < 30; ++i) {
        std::string date = std::to_string(20260101 + i);
        stream += (i % 4 == 0 ? "zz\x03" : "") + TestFrame("93" + date + "101010");
        expected.push_back("alive " + date + " 101010");
    }
    stream += TestFrameWithSum("93202601011010", 0x00);    // bad checksum: counted only
    // Odd-sized chunks with pauses so they arrive as separate reads.
    size_t at = 0, chunk = 1;
    while (at < stream.size()) {
        size_t n = std::min(chunk, stream.size() - at);
        ASSERT_EQ(1, SendAllBytes(peer.conn, stream.substr(at, n)));
        at += n;
        chunk = chunk % 7 + 1;
        if (at % 5 == 0)
            Sleep(1);
    }
    ASSERT_TRUE(WaitFor([&] { return mgr.GetGoodFrames() + mgr.GetBadFrames() == 31; }, 5000));
    ASSERT_EQ(1, mgr.WaitIdle(5000));
    EXPECT_EQ(expected, owner.Calls());
    EXPECT_EQ(30, mgr.GetGoodFrames());
    EXPECT_EQ(1, mgr.GetBadFrames());
    EXPECT_LT(socket.GetReceiveLength(), 4096);
}

TEST(PushSocket, ServerCloseIsReportedOnceAfterTheLastFrames)
{
    PushPeer peer;
    CNetOwner owner;
    CFrameRecorder frames;
    PushSocket socket(&owner, &frames);
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());
    socket.SetLoggedIn(TRUE);
    ASSERT_EQ(1, SendAllBytes(peer.conn, TestFrame("first") + TestFrame("last")));
    closesocket(peer.conn);
    peer.conn = INVALID_SOCKET;
    ASSERT_TRUE(WaitFor([&] { return !socket.IsConnected(); }, 5000));
    ASSERT_EQ(1, owner.WaitStatus(101, 2000));
    Sleep(50);
    EXPECT_EQ((std::vector<int>{ 101 }), owner.Statuses());
    EXPECT_FALSE(socket.IsLoggedIn());
    EXPECT_EQ((std::vector<std::string>{ TestBlock("first"), TestBlock("last") }), frames.Blocks());

    // A command on the closed socket fails and leaves it closed.
    EXPECT_EQ(0, socket.SendAlive("c"));
    EXPECT_EQ(0, socket.SendRef("1,2330,1"));
    EXPECT_FALSE(socket.IsConnected());

    // Connecting again starts afresh.
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(1, socket.SendLogin("k"));
    EXPECT_EQ(TestFrame("login{V1,k}"), ReceiveBytes(peer.conn, TestFrame("login{V1,k}").size(), 5000));
}

TEST(FeedSocket, FlushThatMeetsWouldBlockCompletesLater)
{
    PushPeer peer;
    CFeedSocket socket;
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());

    // Fill until the system takes no more and bytes wait in the ring.
    std::string chunk(16384, '\0');
    size_t total = 0;
    const size_t limit = 64u * 1024 * 1024;
    unsigned char next = 0;
    while (socket.GetPendingSend() == 0 && total < limit) {
        for (char& c : chunk)
            c = (char)next++;
        ASSERT_EQ(1, socket.Enqueue(chunk.data(), (int)chunk.size()));
        total += chunk.size();
    }
    ASSERT_GT(socket.GetPendingSend(), 0) << "no would-block after " << total << " bytes";
    // Top the ring up while it holds data: still accepted.
    while (socket.GetSendFree() >= (int)chunk.size()) {
        for (char& c : chunk)
            c = (char)next++;
        ASSERT_EQ(1, socket.Enqueue(chunk.data(), (int)chunk.size()));
        total += chunk.size();
    }
    // More than the free space is refused whole.
    std::string tooBig((size_t)socket.GetSendFree() + 1, 'x');
    EXPECT_EQ(0, socket.Enqueue(tooBig.data(), (int)tooBig.size()));

    // The peer reads late: every byte arrives, in order, through write events.
    std::string got = ReceiveBytes(peer.conn, total, 30000);
    ASSERT_EQ(total, got.size());
    unsigned char expect = 0;
    for (size_t i = 0; i < got.size(); ++i, ++expect)
        ASSERT_EQ(expect, (unsigned char)got[i]) << "byte " << i;
    EXPECT_TRUE(WaitFor([&] { return socket.GetPendingSend() == 0; }, 5000));
    EXPECT_TRUE(socket.IsConnected());
}

TEST(FeedSocket, ConnectFailures)
{
    CFeedSocket socket;
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", UnusedPort()));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(WSAECONNREFUSED, socket.GetLastError());
    EXPECT_FALSE(socket.IsConnected());

    ASSERT_EQ(1, socket.SetTarget("", 80));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(10049, socket.GetLastError());

    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", 0));
    EXPECT_EQ(0, socket.Connect());
    EXPECT_EQ(10049, socket.GetLastError());

    CFeedSocket untargeted;
    EXPECT_EQ(0, untargeted.Enqueue("x", 1));
    EXPECT_EQ(0, untargeted.Flush());
}

namespace {
// Closes itself from inside its own receive handler.
class CSelfClosingSocket : public CFeedSocket
{
public:
    void OnReceive(int, BOOL& stop) override
    {
        stop = FALSE;
        char buffer[64];
        Recv(buffer, sizeof(buffer), 0);
        Close();
        InterlockedExchange(&closed, 1);
    }
    volatile LONG closed = 0;
};
} // namespace

TEST(FeedSocket, CloseFromItsOwnEventThread)
{
    PushPeer peer;
    CSelfClosingSocket socket;
    ASSERT_EQ(1, socket.SetTarget("127.0.0.1", peer.listener.Port()));
    ASSERT_EQ(1, socket.Connect());
    ASSERT_TRUE(peer.Accept());
    ASSERT_EQ(1, SendAllBytes(peer.conn, "hello"));
    ASSERT_TRUE(WaitFor([&] { return socket.closed != 0 && !socket.IsConnected(); }, 5000));
    // The peer sees the connection end.
    char c;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(peer.conn, &set);
    timeval tv = { 5, 0 };
    ASSERT_EQ(1, select(0, &set, NULL, NULL, &tv));
    EXPECT_GE(0, recv(peer.conn, &c, 1, 0));
    // And the socket can be used again.
    ASSERT_EQ(1, socket.Connect());
    closesocket(peer.conn);
    peer.conn = INVALID_SOCKET;
    ASSERT_TRUE(peer.Accept());
    socket.Close();
}

namespace {
// Holds the decoder in its first alive reply until the gate opens. An open gate costs no wait:
// a wait per frame (a call to the Wine server each) would set the pace of the whole stream.
class CGatedOwner : public CNetOwner
{
public:
    CGatedOwner() : gate(CreateEvent(NULL, TRUE, FALSE, NULL)) {}
    ~CGatedOwner() override { CloseHandle(gate); }
    void OnAliveReply(int date, int time) override
    {
        if (!open)
            WaitForSingleObject(gate, 60000);
        CNetOwner::OnAliveReply(date, time);
    }
    void Open()
    {
        InterlockedExchange(&open, 1);
        SetEvent(gate);
    }
    HANDLE gate;
    volatile LONG open = 0;
};

// A peer streaming far more alive frames than the backlog and every buffer between can
// hold, to a push socket whose decoder is held: the reads stop at the high mark.
struct BackloggedPush
{
    enum { Frames = 100000, High = 100, Low = 50 };
    PushPeer peer;
    CGatedOwner owner;
    U0Mgr* mgr = nullptr;
    PushSocket* socket = nullptr;
    std::string stream;
    std::vector<std::string> expected;
    HANDLE sender = NULL;
    volatile LONG sent = 0;

    // The frame marks by default; with bytes > 0 the byte marks bytes and bytes / 2 instead.
    explicit BackloggedPush(int bytes = 0)
    {
        owner.m_settings.nBacklogHighFrames = bytes > 0 ? 0 : High;
        owner.m_settings.nBacklogLowFrames = bytes > 0 ? 0 : Low;
        if (bytes > 0) {
            owner.m_settings.nBacklogHighBytes = bytes;
            owner.m_settings.nBacklogLowBytes = bytes / 2;
        }
        mgr = new U0Mgr(&owner);
        socket = new PushSocket(&owner, mgr);
        for (int i = 0; i < Frames; ++i) {
            std::string date = std::to_string(10000000 + i);
            stream += TestFrame("93" + date + "101010");
            expected.push_back("alive " + date + " 101010");
        }
    }
    ~BackloggedPush()
    {
        owner.Open();
        socket->Close();
        if (peer.conn != INVALID_SOCKET) {
            closesocket(peer.conn);
            peer.conn = INVALID_SOCKET;
        }
        if (sender) {
            WaitForSingleObject(sender, 30000);
            CloseHandle(sender);
        }
        delete socket;
        delete mgr;
    }
    static unsigned __stdcall Send(void* arg)
    {
        BackloggedPush* self = (BackloggedPush*)arg;
        if (SendAllBytes(self->peer.conn, self->stream))
            InterlockedExchange(&self->sent, 1);
        return 0;
    }
    // Connects, starts the sender and waits until the socket has stopped at the mark.
    void StartAndFill()
    {
        ASSERT_EQ(1, mgr->Start());
        ASSERT_EQ(1, socket->SetTarget("127.0.0.1", peer.listener.Port()));
        ASSERT_EQ(1, socket->Connect());
        ASSERT_TRUE(peer.Accept());
        int small = 65536;
        setsockopt(peer.conn, SOL_SOCKET, SO_SNDBUF, (const char*)&small, sizeof(small));
        sender = (HANDLE)_beginthreadex(NULL, 0, Send, this, 0, NULL);
        ASSERT_TRUE(sender != NULL);
        // The socket thread stops reading at the mark; with the decoder held nothing moves on.
        // Everything a read may bring in beyond the mark, and the system buffers, are far less
        // than the stream: the peer's send cannot complete while the decoder is held.
        ASSERT_TRUE(WaitFor([&] { return mgr->IsWaitingForRoom() != FALSE; }, 10000))
            << "pending " << mgr->PendingFrames();
    }
    // Frames one read can add beyond the high mark.
    int ReadBound() const { return High + PushSocket::ReceiveSize / (int)TestFrame("93123456781010").size() + 1; }
};
} // namespace

TEST(PushSocket, AFullBacklogStopsTheReadsAndSlowsThePeerWithoutLoss)
{
    BackloggedPush push;
    push.StartAndFill();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(0, push.sent);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(push.sender, 0));
    EXPECT_LT(push.mgr->GetGoodFrames(), (int)BackloggedPush::Frames / 2);
    EXPECT_LE(push.mgr->PeakPendingFrames(), push.ReadBound());

    push.owner.Open();
    const bool drained = WaitFor([&] { return push.mgr->GetGoodFrames() == (int)BackloggedPush::Frames; }, 20000);
    ASSERT_TRUE(drained)
        << "good " << push.mgr->GetGoodFrames() << ", pending " << push.mgr->PendingFrames()
        << ", queued " << push.mgr->GetQueue()->Count() << ", decoded " << push.owner.Calls().size()
        << ", sent " << push.sent;
    ASSERT_EQ(1, push.mgr->WaitIdle(60000));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(push.sender, 10000));
    EXPECT_EQ(1, push.sent);
    EXPECT_EQ(push.expected, push.owner.Calls());
    EXPECT_EQ((int)BackloggedPush::Frames, push.mgr->GetGoodFrames());
    EXPECT_LE(push.mgr->PeakPendingFrames(), push.ReadBound());
}

TEST(PushSocket, ABurstFarBeyondTheByteMarkIsHeldThereWithoutLoss)
{
    // The frames' bytes (about 1.9 MB) are hundreds of times the mark: what the receiver
    // holds stays within the mark and one read, the rest waits in the peer.
    enum { Mark = 4096 };
    BackloggedPush push(Mark);
    push.StartAndFill();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(0, push.sent);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(push.sender, 0));
    EXPECT_GE(push.mgr->PendingBytes(), (int)Mark);
    EXPECT_LE(push.mgr->PeakPendingBytes(), Mark + PushSocket::ReceiveSize);
    EXPECT_LT((size_t)push.mgr->GetBytesReceived(), push.stream.size() / 2);

    push.owner.Open();
    ASSERT_TRUE(WaitFor([&] { return push.mgr->GetGoodFrames() == (int)BackloggedPush::Frames; }, 30000))
        << "good " << push.mgr->GetGoodFrames() << ", pending " << push.mgr->PendingBytes();
    ASSERT_EQ(1, push.mgr->WaitIdle(60000));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(push.sender, 10000));
    EXPECT_EQ(1, push.sent);
    EXPECT_EQ(push.expected, push.owner.Calls());
    EXPECT_EQ((int)push.stream.size(), push.mgr->GetBytesReceived());
    EXPECT_EQ(0, push.mgr->GetBadFrames());
    EXPECT_LE(push.mgr->PeakPendingBytes(), Mark + PushSocket::ReceiveSize);
}

TEST(PushSocket, ClosingWithAFullBacklogEndsPromptlyAndCleanly)
{
    BackloggedPush push;
    push.StartAndFill();
    if (HasFatalFailure())
        return;
    // The decoder stays held for longer than the grace: a socket thread that slept on while
    // it waits for room could not be joined, and Close would leave it running.
    push.socket->SetStopGrace(20000);
    push.socket->Close();
    EXPECT_FALSE(push.socket->IsEventThreadRunning());
    EXPECT_FALSE(push.socket->IsConnected());
    // The held frames are still decoded, in order, once the decoder goes on.
    int received = push.mgr->GetGoodFrames();
    push.owner.Open();
    ASSERT_EQ(1, push.mgr->WaitIdle(30000));
    std::vector<std::string> calls = push.owner.Calls();
    ASSERT_EQ((size_t)received, calls.size());
    EXPECT_TRUE(std::equal(calls.begin(), calls.end(), push.expected.begin()));
    push.mgr->Stop();
}
