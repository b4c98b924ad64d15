// One-frame latency from the feed to a client window's 1124 record: the market-data object runs
// in this process with its real-time provider, whose push connection goes to a small server of
// this program (login answered, quotes sent on demand) and whose pulls go to the feed test peer.
// Each sample sends one quote frame of a subscribed symbol and waits for the window's 1124
// message whose record is that symbol's quote change.
//   knproxy_bench [samples]
#include <winsock2.h>
#include <windows.h>
#include <objbase.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchRuns.h"
#include "FeedPeer.h"
#include "KNNoteWindow.h"
#include "KNProxyApi.h"
#include "Loopback.h"
#include "ObjectInProcess.h"

namespace {

const char kCookie[] = "user01:0001:SESS42:9";
const char kClsid[] = "6B1E2F3A-5C4D-4E8F-9A0B-1C2D3E4F5A6B";
const char kProgId[] = "KNProxyBench.Application";

std::string Frame(const std::string& payload)
{
    std::string f(1, '\x02');
    unsigned char sum = 0;
    for (char c : payload)
        sum = (unsigned char)(sum + (unsigned char)c);
    f.push_back((char)sum);
    f += payload;
    f.push_back('\x03');
    return f;
}

// Digits and the separators 0x04 to 0x06, two codes a byte (code 0 pads).
std::string Pack(const std::string& text)
{
    auto code = [](char c) -> int { return c >= 0x04 && c <= 0x06 ? c + 7 : c - '0' + 1; };
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = code(text[i]);
        int lo = i + 1 < text.size() ? code(text[i + 1]) : 0;
        out.push_back((char)((hi << 4) | lo));
    }
    return out;
}

// A quote of 2330 on exchange 1: fields 6 and 7 of section 0.
std::string QuoteFrame(int price)
{
    std::string text = "0\x05" "6\x06" + std::to_string(price) + "\x05" "7\x06" + std::to_string(price + 500);
    std::string payload = "0311" "2330";
    payload.push_back('\0');
    return Frame(payload + Pack(text));
}

std::string LoginReply()
{
    time_t now = time(NULL);
    struct tm tm;
    localtime_s(&tm, &now);
    char stamp[32];
    strftime(stamp, sizeof(stamp), "%Y%m%d%H%M%S", &tm);
    std::string payload = std::string("9100") + stamp + kCookie;
    payload.push_back('\0');
    return Frame(payload);
}

// The feed's push side: accepts the provider's connection, answers its login and alive frames
// and counts its ref frames; quotes go out through Send.
class CPushServer
{
public:
    CPushServer()
    {
        m_listen = ListenOnLoopback(&m_port);
        m_thread = CreateThread(NULL, 0, Serve, this, 0, NULL);
    }
    ~CPushServer()
    {
        m_stop = 1;
        closesocket(m_listen);
        if (m_client != INVALID_SOCKET)
            shutdown(m_client, SD_BOTH);
        WaitForSingleObject(m_thread, 5000);
        CloseHandle(m_thread);
        if (m_client != INVALID_SOCKET)
            closesocket(m_client);
    }
    int Port() const { return m_port; }
    LONG Logins() const { return m_logins; }
    LONG Refs() const { return m_refs; }
    // Sends the bytes; the time the last one was handed to the system (0 on failure).
    double Send(const std::string& bytes)
    {
        EnterCriticalSection(&m_cs);
        int n = m_client == INVALID_SOCKET ? -1 : send(m_client, bytes.data(), (int)bytes.size(), 0);
        LeaveCriticalSection(&m_cs);
        return n == (int)bytes.size() ? BenchSeconds() : 0;
    }

private:
    static DWORD WINAPI Serve(void* self)
    {
        static_cast<CPushServer*>(self)->Run();
        return 0;
    }
    void Run()
    {
        SOCKET s = accept(m_listen, NULL, NULL);
        if (s == INVALID_SOCKET)
            return;
        // Each quote goes out at once, as a feed server sends it (no wait for the last ACK).
        BOOL noDelay = TRUE;
        setsockopt(s, IPPROTO_TCP, TCP_NODELAY, (const char*)&noDelay, sizeof(noDelay));
        m_client = s;
        std::string buffer;
        char chunk[4096];
        while (!m_stop) {
            int n = recv(s, chunk, sizeof(chunk), 0);
            if (n <= 0)
                break;
            buffer.append(chunk, (size_t)n);
            size_t start, end;
            // The byte after the start byte is the checksum, whatever its value.
            while ((start = buffer.find('\x02')) != std::string::npos &&
                   (end = buffer.find('\x03', start + 2)) != std::string::npos) {
                std::string frame = buffer.substr(start, end - start);
                buffer.erase(0, end + 1);
                if (frame.find("login{") != std::string::npos) {
                    Send(LoginReply());
                    InterlockedIncrement(&m_logins);
                } else if (frame.find("alive{") != std::string::npos) {
                    Send(Frame("93" + LoginReply().substr(6, 14)));
                } else if (frame.find("ref{") != std::string::npos) {
                    InterlockedIncrement(&m_refs);
                }
            }
            // Spaces of the keep-alive timer come between frames.
            size_t next = buffer.find('\x02');
            buffer.erase(0, next == std::string::npos ? buffer.size() : next);
        }
    }

    SOCKET m_listen = INVALID_SOCKET;
    volatile SOCKET m_client = INVALID_SOCKET;
    volatile LONG m_stop = 0, m_logins = 0, m_refs = 0;
    int m_port = 0;
    HANDLE m_thread = NULL;
    CRITICAL_SECTION m_cs = [] { CRITICAL_SECTION cs; InitializeCriticalSection(&cs); return cs; }();
};

// The time of each quote-change record of 2330.TW that reached the client window.
std::vector<double> g_records;

// Pumps the window's messages until count records arrived or the time is over.
bool PumpUntil(size_t count, double seconds)
{
    double end = BenchSeconds() + seconds;
    MSG msg;
    while (g_records.size() < count && BenchSeconds() < end) {
        if (!PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, NULL, FALSE, 1, QS_ALLINPUT);
            continue;
        }
        DispatchMessageA(&msg);
        for (const auto& note : KNNotes()) {
            BYTE payload[KN_NOTIFY_PAYLOAD];
            int code = -1;
            KNGetNotify((int)note.second, payload, &code);
            payload[KN_NOTIFY_PAYLOAD - 1] = 0;
            if (code == (int)note.first && code == KNN_SYMBOLCHANGE &&
                strcmp((const char*)payload, "2330.TW") == 0)
                g_records.push_back(BenchSeconds());
        }
        KNNotes().clear();
    }
    return g_records.size() >= count;
}

template <class Ready>
bool WaitFor(Ready ready, double seconds)
{
    double end = BenchSeconds() + seconds;
    while (!ready() && BenchSeconds() < end)
        PumpUntil(g_records.size() + 1, 0.02);
    return ready();
}

int Fail(const char* what)
{
    printf("client bench: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    int samples = argc > 1 ? atoi(argv[1]) : 200;
    if (samples <= 0)
        return 2;
    setvbuf(stdout, NULL, _IONBF, 0);
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);

    CFeedPeer peer;
    if (!peer.Start({"--cookie", kCookie}))
        return Fail("feed test peer did not start");
    if (!StartObjectInProcess(kClsid, kProgId))
        return Fail("market-data object did not start");

    int result = 0;
    {
        CPushServer push;
        if (!ConnectProvider(kCookie, push.Port(), peer.HttpHost()) ||
            !WaitFor([&] { return push.Logins() > 0; }, 10))
            return Fail("provider did not log in");
        if (KNSInit(KNNoteWindow(), 1, "BenchApp", kProgId, 3) != 1)
            return Fail("client did not start");
        unsigned long quote = KNAddQuote("2330", 0);
        if (!WaitFor([&] { return push.Refs() > 0; }, 10))
            return Fail("no subscription reached the feed");
        // The pulls that follow a subscription settle first.
        PumpUntil((size_t)-1, 1.0);

        CBenchRuns latency("latency to a client window's 1124 record", "ms", BENCH_MS, 3);
        latency.AlsoPercentile(0.99);
        for (int i = 0; i < samples; ++i) {
            g_records.clear();
            double sent = push.Send(QuoteFrame(100000 + i * 5));
            if (sent == 0)
                break;
            if (PumpUntil(1, 5))
                latency.Add((g_records[0] - sent) * BENCH_MS);
            PumpUntil((size_t)-1, 0.002);   // stray records of this sample
        }
        latency.Print(CBenchRuns::Format("of %d sent", samples).c_str());
        result = (int)latency.Count() == samples ? 0 : 1;
        KNRemoveQuote(quote, 0);
        KNSFini();
    }
    StopFeed();
    StopObjectInProcess();
    peer.Stop();
    WSACleanup();
    CoUninitialize();
    return result;
}
