// Feed throughput benchmark: a source streams N quote frames over M symbols, once to the
// provider's push socket and frame receiver and once to a plain receive loop that splits the
// frames, checks the checksum, unpacks the digits and stores the fields per symbol. Prints both
// rates, their ratio, the peak backlog and working set, the delay of the last quote after the
// burst and the one-frame latency to the provider's callback, the CPU per frame of the socket
// thread, of the decoder thread and of the plain loop; checks every stored record. Built with
// KNRTSP_STAGE_CLOCK it also prints the socket thread's cycles per frame in each stage.
// The source is a server in this process, or with "peer" the feed test peer (its stream page).
//   knrtsp_bench [frames] [symbols] [latency samples] [peer]
#include <winsock2.h>
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/FeedOwner.h"
#include "base/StageClock.h"
#include "frames/FrameProtocol.h"
#include "frames/U0Mgr.h"
#include "net/PushSocket.h"
#include "BenchRuns.h"
#include "FeedPeer.h"
#include "Loopback.h"

namespace {

enum { FieldCount = 6 };

size_t WorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc;
    memset(&pmc, 0, sizeof(pmc));
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.WorkingSetSize;
}

// Field k of frame i.
unsigned FieldValue(int i, int k)
{
    return (unsigned)(((long long)i * (k + 7) + k * 13) % 10000000);
}

std::string SymbolId(int s)
{
    char id[16];
    sprintf(id, "S%05d", s);
    return id;
}

// Packs digits and the 0x04 separator two codes a byte (code 0 pads).
void PackDigits(const std::string& text, std::string& out)
{
    auto code = [](char c) -> int { return c == 0x04 ? 11 : c - '0' + 1; };
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = code(text[i]);
        int lo = i + 1 < text.size() ? code(text[i + 1]) : 0;
        out.push_back((char)((hi << 4) | lo));
    }
}

// Frame of quote i: type 01, exchange 1, symbol type 1, the id, NUL, the packed fields.
std::string QuoteFrame(int i, int symbols)
{
    std::string payload = "0111" + SymbolId(i % symbols);
    payload.push_back('\0');
    std::string text;
    for (int k = 0; k < FieldCount; ++k) {
        if (k)
            text.push_back(0x04);
        text += std::to_string(FieldValue(i, k));
    }
    PackDigits(text, payload);
    BYTE frame[RT_FRAME_MAX];
    int n = BuildFrame(frame, payload.data(), (int)payload.size());
    return std::string((const char*)frame, n);
}

// Records per symbol, indexed by the number in the id.
struct CRecords
{
    std::vector<unsigned> fields;
    explicit CRecords(int symbols) : fields((size_t)symbols * FieldCount, 0) {}

    // Stores the fields of text (digits split by 0x04) for the symbol "Snnnnn".
    void Store(const char* id, const char* text)
    {
        int s = atoi(id + 1);
        if (s < 0 || (size_t)(s + 1) * FieldCount > fields.size())
            return;
        unsigned* rec = &fields[(size_t)s * FieldCount];
        int k = 0;
        unsigned v = 0;
        for (const char* p = text;; ++p) {
            if (*p == 0x04 || *p == 0) {
                if (k < FieldCount)
                    rec[k++] = v;
                v = 0;
                if (!*p)
                    break;
            } else {
                v = v * 10 + (unsigned)(*p - '0');
            }
        }
    }

    // Mismatches against the last values sent of frames [0, n).
    int Check(int n, int symbols) const
    {
        int bad = 0;
        for (int s = 0; s < symbols && s < n; ++s) {
            int last = n - 1 - ((n - 1 - s) % symbols);
            for (int k = 0; k < FieldCount; ++k)
                bad += fields[(size_t)s * FieldCount + k] != FieldValue(last, k);
        }
        return bad;
    }
};

// The provider's callbacks: counts quotes, stores them and stamps the last one.
class CBenchOwner : public CFeedOwner
{
public:
    explicit CBenchOwner(int symbols) : records(symbols) {}
    const CFieldTable* GetFieldTable() const override { return NULL; }
    CString GetDataFolder() const override { return CString(); }
    int QueueBackupPull(LPCTSTR, int, const CStringArray&) override { return 0; }
    const CRTSettings& GetSettings() const override { return settings; }
    int OnSymbolData(int, int, int, LPCTSTR id, LPCTSTR text) override
    {
        records.Store(id, text);
        // The clock is read for the last frame of the burst and for every latency sample only.
        if (InterlockedIncrement(&count) >= stampFrom)
            lastAt = BenchSeconds();
        return 0;
    }

    CRTSettings settings;
    CRecords records;
    volatile LONG count = 0;
    volatile LONG stampFrom = 0;
    volatile double lastAt = 0;
};

// CPU seconds (user + kernel) the thread has used.
double ThreadCpu(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    auto seconds = [](const FILETIME& t) {
        return (double)(((unsigned long long)t.dwHighDateTime << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// A handle of the calling thread that stays valid after it ends.
HANDLE ThisThread()
{
    HANDLE h = NULL;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &h, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    return h;
}

// The frame receiver and the push socket, each keeping a handle of its thread.
class CBenchMgr : public U0Mgr
{
public:
    explicit CBenchMgr(CFeedOwner* owner) : U0Mgr(owner) {}
    ~CBenchMgr() override
    {
        Stop();
        if (thread)
            CloseHandle(thread);
    }
    int OnThreadStart() override
    {
        thread = ThisThread();
        return U0Mgr::OnThreadStart();
    }
    HANDLE thread = NULL;
};

class CBenchPush : public PushSocket
{
public:
    CBenchPush(CFeedOwner* owner, CFrameSink* receiver) : PushSocket(owner, receiver) {}
    ~CBenchPush() override
    {
        Close();
        if (thread)
            CloseHandle(thread);
    }
    int OnThreadStart() override
    {
        thread = ThisThread();
        return PushSocket::OnThreadStart();
    }
    HANDLE thread = NULL;
};

#ifdef KNRTSP_STAGE_CLOCK
// The stage counts of one burst.
struct CStageTable
{
    unsigned long long cycles[CStageClock::Count] = {};
    unsigned long long calls[CStageClock::Count] = {};
    unsigned long long tsc0 = 0, tsc1 = 0;
    double t0 = 0, t1 = 0;

    void Begin()
    {
        CStageClock::Reset();
        t0 = BenchSeconds();
        tsc0 = __rdtsc();
    }
    void End()
    {
        memcpy(cycles, CStageClock::s_cycles, sizeof(cycles));
        memcpy(calls, CStageClock::s_calls, sizeof(calls));
        tsc1 = __rdtsc();
        t1 = BenchSeconds();
    }
    void Print(int frames) const
    {
        // The clock's own cost: one start and stop pair.
        enum { Pairs = 100000 };
        unsigned long long pair = __rdtsc();
        for (int i = 0; i < Pairs; ++i) {
            RT_STAGE_START(Wait);
            RT_STAGE_STOP(Wait);
        }
        pair = (__rdtsc() - pair) / Pairs;
        double nsPerCycle = (t1 - t0) * 1e9 / (double)(tsc1 - tsc0);
        printf("socket thread stages: calls in all, cycles and ns per frame (%.2f GHz counter, %llu cycles a reading pair):\n",
               1 / nsPerCycle, pair);
        printf("  %-24s %10s %10s %9s\n", "stage", "calls", "cycles", "ns");
        unsigned long long inner = 0;
        for (int k = CStageClock::Clock; k <= CStageClock::Queue; ++k)
            inner += cycles[k];
        double total = 0;
        for (int k = 0; k < CStageClock::Count; ++k) {
            double c = (double)cycles[k];
            if (k == CStageClock::Scan)
                c = c > (double)inner ? c - (double)inner : 0;   // its own loop only
            c /= frames;
            total += c;
            printf("  %-24s %10llu %10.1f %9.1f\n", CStageClock::Name(k), calls[k], c,
                   c * nsPerCycle);
        }
        printf("  %-24s %10s %10.1f %9.1f\n", "sum", "", total, total * nsPerCycle);
    }
};
#endif

// One-connection server: accepts, sends the bytes handed to it, stamps each send's end.
class CServer
{
public:
    CServer() { m_listen = ListenOnLoopback(&m_port); }
    ~CServer()
    {
        CloseClient();
        closesocket(m_listen);
    }
    int Port() const { return m_port; }
    void Accept()
    {
        m_client = accept(m_listen, NULL, NULL);
        // Each latency sample goes out at once, as a feed server sends it.
        BOOL noDelay = TRUE;
        setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, (const char*)&noDelay, sizeof(noDelay));
    }
    // Sends all of it; the time its last byte was handed to the system.
    double SendAll(const std::string& bytes)
    {
        size_t off = 0;
        while (off < bytes.size()) {
            int chunk = (int)std::min<size_t>(bytes.size() - off, 1 << 16);
            int n = send(m_client, bytes.data() + off, chunk, 0);
            if (n <= 0)
                break;
            off += (size_t)n;
        }
        return BenchSeconds();
    }
    void CloseClient()
    {
        if (m_client != INVALID_SOCKET) {
            shutdown(m_client, SD_BOTH);
            closesocket(m_client);
            m_client = INVALID_SOCKET;
        }
    }

private:
    SOCKET m_listen = INVALID_SOCKET;
    SOCKET m_client = INVALID_SOCKET;
    int m_port = 0;
};

// Where the burst comes from: a port to connect to and a stream started once the reader is
// connected.
class CSource
{
public:
    virtual ~CSource() { Finish(); }
    virtual int Port() = 0;
    // Starts sending the burst from a thread of its own.
    void Begin() { m_thread = (HANDLE)_beginthreadex(NULL, 0, Run, this, 0, NULL); }
    // Waits for the burst's end: the time its last byte was handed to the system.
    double Finish()
    {
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
            m_thread = NULL;
        }
        return m_doneAt;
    }

protected:
    // Sends the burst (the sending thread); the time it ended.
    virtual double Stream() = 0;

private:
    static unsigned __stdcall Run(void* arg)
    {
        CSource* self = (CSource*)arg;
        self->m_doneAt = self->Stream();
        return 0;
    }
    HANDLE m_thread = NULL;
    double m_doneAt = 0;
};

// The server of this process: accepts the reader, then sends.
class CLocalSource : public CSource
{
public:
    explicit CLocalSource(const std::string& burst) : m_burst(burst) {}
    ~CLocalSource() override { Finish(); }
    int Port() override { return m_server.Port(); }
    CServer& Server() { return m_server; }

protected:
    double Stream() override
    {
        m_server.Accept();
        return m_server.SendAll(m_burst);
    }

private:
    CServer m_server;
    const std::string& m_burst;
};

// The feed test peer: its stream page writes the burst to every push connection at once.
class CPeerSource : public CSource
{
public:
    CPeerSource(CFeedPeer& peer, int frames, int symbols) : m_peer(peer)
    {
        m_query = "count=" + std::to_string(frames) + "&symbols=" + std::to_string(symbols);
    }
    ~CPeerSource() override { Finish(); }
    // Builds the burst in the peer ahead of the runs; its reply.
    std::string Prepare() { return m_peer.Control("stream", m_query + "&send=0"); }
    int Port() override { return m_peer.PushPort(); }

protected:
    double Stream() override
    {
        m_peer.Control("stream", m_query);
        return BenchSeconds();
    }

private:
    CFeedPeer& m_peer;
    std::string m_query;
};

// The plain receive loop: frames split, checksum checked, digits unpacked, fields stored.
SOCKET PlainConnect(int port)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    int size = 65536;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, (const char*)&size, sizeof(size));
    sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons((u_short)port);
    if (connect(s, (sockaddr*)&a, sizeof(a)) != 0) {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

// Reads frames from the connected socket until all arrived or it closes; closes it.
int PlainReceive(SOCKET s, int frames, CRecords& records)
{
    if (s == INVALID_SOCKET)
        return 0;
    static const char nibble[16] = { 0, '0', '1', '2', '3', '4', '5', '6',
                                     '7', '8', '9', 4, 5, 6, '-', 0 };
    std::vector<BYTE> buf(327680);
    int have = 0, good = 0;
    char text[RT_FRAME_MAX * 2 + 1];
    while (good < frames) {
        int n = recv(s, (char*)buf.data() + have, (int)buf.size() - have, 0);
        if (n <= 0)
            break;
        have += n;
        int start = -1, used = 0;
        for (int i = 0; i < have; ++i) {
            if (buf[i] == RT_FRAME_START) {
                start = i++;
            } else if (buf[i] == RT_FRAME_END && start >= 0) {
                const BYTE* block = &buf[start + 1];
                int length = i - start - 1;
                used = i + 1;
                start = -1;
                if (length < 2 || RTFrameChecksum(block + 1, length - 1) != block[0])
                    continue;
                const BYTE* nul = length > 5 ? (const BYTE*)memchr(block + 5, 0, length - 5) : NULL;
                if (!nul)
                    continue;
                int t = 0;
                for (const BYTE* p = nul + 1; p < block + length; ++p) {
                    if (nibble[*p >> 4])
                        text[t++] = nibble[*p >> 4];
                    if (nibble[*p & 15])
                        text[t++] = nibble[*p & 15];
                }
                text[t] = 0;
                records.Store((const char*)block + 5, text);
                ++good;
            }
        }
        if (start >= 0)
            used = start;
        else
            used = have;
        memmove(buf.data(), buf.data() + used, (size_t)(have - used));
        have -= used;
    }
    closesocket(s);
    return good;
}


} // namespace

int main(int argc, char** argv)
{
    int frames = argc > 1 ? atoi(argv[1]) : 200000;
    int symbols = argc > 2 ? atoi(argv[2]) : 1000;
    int samples = argc > 3 ? atoi(argv[3]) : 200;
    bool usePeer = argc > 4 && strcmp(argv[4], "peer") == 0;
    if (frames <= 0 || symbols <= 0)
        return 2;
    setvbuf(stdout, NULL, _IONBF, 0);
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    // COM runs in the program long before the feed connects; its first start in a process is
    // slow under Wine and is not part of the feed's cost.
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);

    std::string burst;
    for (int i = 0; i < frames; ++i)
        burst += QuoteFrame(i, symbols);
    printf("frames %d symbols %d bytes %zu source %s\n", frames, symbols, burst.size(),
           usePeer ? "feed test peer" : "this process");
    CFeedPeer peer;
    if (usePeer) {
        if (!peer.Start()) {
            printf("feed test peer did not start\n");
            return 1;
        }
        std::string reply = CPeerSource(peer, frames, symbols).Prepare();
        printf("peer built the stream: %s\n", reply.c_str());
    }
    auto makeSource = [&]() -> CSource* {
        if (usePeer)
            return new CPeerSource(peer, frames, symbols);
        return new CLocalSource(burst);
    };

    // Provider: push socket -> frame receiver -> decoder -> callback.
    CBenchOwner owner(symbols);
    owner.stampFrom = frames;
    size_t baseSet = WorkingSet(), peakSet = baseSet;
    int peakBacklog = 0;
    double providerRate = 0, lastDelay = 0, socketCpu = 0, decoderCpu = 0;
#ifdef KNRTSP_STAGE_CLOCK
    CStageTable stages;
#endif
    int providerBad = -1;
    {
        CBenchMgr mgr(&owner);
        mgr.Start();
        std::unique_ptr<CSource> source(makeSource());
        CBenchPush push(&owner, &mgr);
        push.SetTarget("127.0.0.1", source->Port());
        double begin = BenchSeconds();
        if (!push.Connect()) {
            printf("provider connect failed\n");
            return 1;
        }
        if (usePeer && !peer.WaitForState("connections", "1", 5000)) {
            printf("the peer did not see the provider's connection\n");
            return 1;
        }
#ifdef KNRTSP_STAGE_CLOCK
        stages.Begin();
#endif
        double socketCpu0 = ThreadCpu(push.thread), decoderCpu0 = ThreadCpu(mgr.thread);
        source->Begin();
        if (usePeer)
            begin = BenchSeconds();   // the connection is made before the peer is asked to stream
        double deadline = begin + 120;
        // Sampling the working set is a system call: every 50th round only.
        for (int round = 0; owner.count < frames && BenchSeconds() < deadline; ++round) {
            if (round % 50 == 0)
                peakSet = std::max(peakSet, WorkingSet());
            Sleep(1);
        }
        socketCpu = ThreadCpu(push.thread) - socketCpu0;
        decoderCpu = ThreadCpu(mgr.thread) - decoderCpu0;
#ifdef KNRTSP_STAGE_CLOCK
        stages.End();
#endif
        peakBacklog = mgr.PeakPendingFrames();
        double end = owner.lastAt;
        double doneAt = source->Finish();
        providerRate = frames / (end - begin);
        lastDelay = end - doneAt;
        providerBad = owner.records.Check(frames, symbols);
        printf("provider: %d of %d frames in %.3f s\n", (int)owner.count, frames, end - begin);

        // One frame at a time: from the send to the callback (the server of this process only).
        CBenchRuns latency("latency to callback", "ms", BENCH_MS, 3);
        latency.AlsoPercentile(0.99);
        CLocalSource* local = usePeer ? NULL : static_cast<CLocalSource*>(source.get());
        for (int i = 0; local && i < samples; ++i) {
            LONG before = owner.count;
            std::string one = QuoteFrame(frames + i, symbols);
            double sent = local->Server().SendAll(one);
            double wait = sent + 5;
            while (owner.count == before && BenchSeconds() < wait)
                Sleep(0);
            if (owner.count != before)
                latency.Add((owner.lastAt - sent) * BENCH_MS);
        }
        push.Close();
        mgr.Stop();
        if (local)
            latency.Print();
    }

    // Baseline: the same bytes through the plain loop.
    CRecords plain(symbols);
    double baselineRate = 0, plainCpu = 0;
    int plainBad = -1;
    {
        std::unique_ptr<CSource> source(makeSource());
        double begin = BenchSeconds();
        SOCKET s = PlainConnect(source->Port());
        if (usePeer && !peer.WaitForState("connections", "1", 5000)) {
            printf("the peer did not see the plain loop's connection\n");
            return 1;
        }
        source->Begin();
        if (usePeer)
            begin = BenchSeconds();
        double cpu0 = ThreadCpu(GetCurrentThread());
        int got = PlainReceive(s, frames, plain);
        double end = BenchSeconds();
        plainCpu = ThreadCpu(GetCurrentThread()) - cpu0;
        source->Finish();
        baselineRate = got / (end - begin);
        plainBad = plain.Check(frames, symbols);
        printf("baseline: %d of %d frames in %.3f s\n", got, frames, end - begin);
    }

    // The decoder's own share: the same frames decoded in a loop on this thread.
    double decodeRate = 0;
    {
        CBenchOwner alone(symbols);
        alone.stampFrom = frames;
        double begin = BenchSeconds();
        for (size_t at = 0; at < burst.size();) {
            size_t end = burst.find((char)RT_FRAME_END, at + 2);
            U0Mgr::Decode(&alone, (const BYTE*)burst.data() + at + 1, (int)(end - at - 1));
            at = end + 1;
        }
        decodeRate = frames / (BenchSeconds() - begin);
    }

    // The socket thread's own share: the same bytes scanned in reads of 64 KB into a frame
    // receiver, its queue emptied after each read.
    double scanRate = 0;
    {
        CBenchOwner idle(symbols);
        U0Mgr mgr(&idle);
        double begin = BenchSeconds();
        std::vector<BYTE> buffer(327680);
        std::deque<CObject*> queued;
        int have = 0;
        for (size_t at = 0; at < burst.size();) {
            size_t n = std::min<size_t>(burst.size() - at, 65536);
            memcpy(buffer.data() + have, burst.data() + at, n);
            at += n;
            have += (int)n;
            int used = 0;
            RTScanFrames(buffer.data(), have, &mgr, &used);
            memmove(buffer.data(), buffer.data() + used, (size_t)(have - used));
            have -= used;
            // Taken away as the decoder would, so the memory is reused as in the full run.
            queued.clear();
            mgr.GetQueue()->TakeAll(queued);
            for (CObject* batch : queued)
                delete batch;
        }
        scanRate = mgr.GetGoodFrames() / (BenchSeconds() - begin);
    }

    printf("decode alone frames/s %.0f\n", decodeRate);
    printf("receive alone frames/s %.0f\n", scanRate);
    printf("provider frames/s %.0f\n", providerRate);
    printf("baseline frames/s %.0f\n", baselineRate);
    printf("ratio %.4f\n", baselineRate > 0 ? providerRate / baselineRate : 0.0);
    printf("socket thread CPU %.3f s, %.3f us per frame\n", socketCpu, socketCpu * 1e6 / frames);
    printf("decoder thread CPU %.3f s, %.3f us per frame\n", decoderCpu, decoderCpu * 1e6 / frames);
    printf("plain loop CPU %.3f s, %.3f us per frame\n", plainCpu, plainCpu * 1e6 / frames);
#ifdef KNRTSP_STAGE_CLOCK
    stages.Print(frames);
#endif
    printf("peak backlog %d frames\n", peakBacklog);
    printf("working set %.1f MB peak, %.1f MB growth\n", peakSet / 1048576.0,
           (double)(peakSet - baseSet) / 1048576.0);
    printf("last quote %.3f s after the burst end\n", lastDelay);
    printf("records: provider %s, baseline %s\n", providerBad == 0 ? "ok" : "MISMATCH",
           plainBad == 0 ? "ok" : "MISMATCH");
    WSACleanup();
    return providerBad == 0 && plainBad == 0 ? 0 : 1;
}
