/*
 * Starts the feed peer script and controls it over loopback HTTP; it also builds and splits wire
 * frames made of 0x02, a checksum byte, the payload and 0x03. Control sends a GET under /_control/
 * and gives an empty string for any status but 200, so the calls built on it report failure as
 * false, -1 or an empty collection. Start has to succeed before them. The WaitFor methods poll,
 * fetching the peer's full list or state on each round.
 */
#include "FeedPeer.h"

#include <ws2tcpip.h>

#include <cstdlib>

namespace
{
// Both parts are ready query text, already escaped; an empty one is left out so that no stray
// ampersand appears.
std::string Join(const std::string& a, const std::string& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + "&" + b;
}
}

// The checksum is the byte sum of the payload modulo 256: "AB" gives 65 + 66 = 131, so the frame
// is 02 83 41 42 03 in hex. With badChecksum the byte is one higher, 84.
std::string FeedFrame(const std::string& payload, bool badChecksum)
{
    unsigned char sum = 0;
    for (char c : payload)
        sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
    if (badChecksum)
        sum = static_cast<unsigned char>(sum + 1);
    std::string frame;
    frame += '\x02';
    frame += static_cast<char>(sum);
    frame += payload;
    frame += '\x03';
    return frame;
}

// Removes complete frames from buffer and leaves an unfinished one for a later call with more
// bytes appended. Bytes in front of a complete frame are removed with it. A frame with a wrong
// checksum is still returned; ok, when given, gets one entry per frame in the same order.
std::vector<std::string> TakeFeedFrames(std::string& buffer, std::vector<bool>* ok)
{
    std::vector<std::string> frames;
    size_t pos = 0;
    size_t consumed = 0;
    while (true)
    {
        size_t start = buffer.find('\x02', pos);
        if (start == std::string::npos || start + 1 >= buffer.size())
            break;
        // The search starts past the checksum byte, which may itself be 0x03. With start 0 and end
        // 4 the payload is the two bytes at 2 and 3.
        size_t end = buffer.find('\x03', start + 2);
        if (end == std::string::npos)
            break;
        std::string payload = buffer.substr(start + 2, end - start - 2);
        unsigned char sum = 0;
        for (char c : payload)
            sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
        frames.push_back(payload);
        if (ok)
            ok->push_back(sum == static_cast<unsigned char>(buffer[start + 1]));
        pos = consumed = end + 1;
    }
    buffer.erase(0, consumed);
    return frames;
}

CFeedPeer::CFeedPeer() : m_pushPort(0), m_wsa(false)
{
    WSADATA data;
    m_wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CFeedPeer::~CFeedPeer()
{
    Stop();
    if (m_wsa)
        WSACleanup();
}

bool CFeedPeer::Start(const std::vector<std::string>& args, int idleTimeout)
{
    m_pushPort = 0;
    if (!m_wsa || !m_process.Start("peers/feed/feed_peer.py", args, 120000, idleTimeout))
        return false;
    // The peer writes push_port before port, so it is there once Start has seen the port.
    std::string text;
    // Up to 50 tries 20 ms apart, about a second of waiting; a file without a number reads as 0
    // and leads to another try.
    for (int i = 0; i < 50 && m_pushPort <= 0; i++)
    {
        if (m_process.ReadControlFile("push_port", text))
            m_pushPort = atoi(text.c_str());
        if (m_pushPort <= 0)
            Sleep(20);
    }
    // Without a usable push port the process is stopped again, so a false result does not leave it
    // running.
    if (m_pushPort <= 0 || m_pushPort >= 65536)
    {
        Stop();
        return false;
    }
    return true;
}

void CFeedPeer::Stop()
{
    m_process.Stop();
    m_pushPort = 0;
}

std::string CFeedPeer::HttpHost() const
{
    return m_process.HostPort();
}

std::string CFeedPeer::Control(const std::string& command, const std::string& query, int* status)
{
    int code = 0;
    std::string body;
    std::string target = "/_control/" + command + (query.empty() ? "" : "?" + query);
    // When no usable reply comes, code stays 0, so status can tell that from an HTTP error.
    if (HttpPort() <= 0 || !CPeerControl::Request(HttpPort(), "GET", target, "", 15000, code, body))
        body.clear();
    if (status)
        *status = code;
    return code == 200 ? body : std::string();
}

int CFeedPeer::PushPayload(const std::string& payload, const std::string& options)
{
    std::string reply = Control("push", Join("payload=" + Escape(payload), options));
    // "ok 2" gives 2. Any other reply, an empty one included, gives -1, which keeps 0 as a valid
    // result.
    return reply.compare(0, 3, "ok ") == 0 ? atoi(reply.c_str() + 3) : -1;
}

// Differs from PushPayload only in the key the bytes are sent under, raw instead of payload.
int CFeedPeer::PushRaw(const std::string& bytes, const std::string& options)
{
    std::string reply = Control("push", Join("raw=" + Escape(bytes), options));
    return reply.compare(0, 3, "ok ") == 0 ? atoi(reply.c_str() + 3) : -1;
}

int CFeedPeer::PushMessage(const std::string& type, const std::string& query, const std::string& options)
{
    std::string reply = Control("push", Join(Join("type=" + Escape(type), query), options));
    return reply.compare(0, 3, "ok ") == 0 ? atoi(reply.c_str() + 3) : -1;
}

int CFeedPeer::PushLoginReply(int code, const std::string& text)
{
    return PushMessage("login", "code=" + std::to_string(code) + "&text=" + Escape(text));
}

bool CFeedPeer::Drop()
{
    // Only the first two characters are compared, so a reply with more text after ok passes too.
    return Control("drop").compare(0, 2, "ok") == 0;
}

bool CFeedPeer::SetSilent(bool push, bool pull)
{
    return Control("silent", std::string("push=") + (push ? "1" : "0") + "&pull=" + (pull ? "1" : "0")) == "ok";
}

// A negative code is sent as an empty value, not as a number.
bool CFeedPeer::SetLoginCode(int code)
{
    return Control("login", code < 0 ? std::string("code=") : "code=" + std::to_string(code)) == "ok";
}

bool CFeedPeer::QueueReply(int kind, const std::string& data, int code, int status, bool gzip, int delayMs)
{
    std::string query = "kind=" + std::to_string(kind) + "&code=" + std::to_string(code) + "&data=" + Escape(data) +
                        "&status=" + std::to_string(status) + "&gzip=" + (gzip ? "1" : "0") +
                        "&delay=" + std::to_string(delayMs);
    return Control("queue", query) == "ok";
}

// Sends a single body where QueueReply sends a code and data.
bool CFeedPeer::QueueRawReply(int kind, const std::string& body, int status, bool gzip, int delayMs)
{
    std::string query = "kind=" + std::to_string(kind) + "&body=" + Escape(body) + "&status=" +
                        std::to_string(status) + "&gzip=" + (gzip ? "1" : "0") + "&delay=" + std::to_string(delayMs);
    return Control("queue", query) == "ok";
}

bool CFeedPeer::AddPollData(const std::string& payload)
{
    return Control("poll-data", "payload=" + Escape(payload)) == "ok";
}

bool CFeedPeer::AddPollMessage(const std::string& type, const std::string& query)
{
    return Control("poll-data", Join("type=" + Escape(type), query)) == "ok";
}

bool CFeedPeer::Clear()
{
    return Control("clear") == "ok";
}

std::vector<FeedPeerRecord> CFeedPeer::ReadRequests()
{
    return CPeerControl::ParseRecords(Control("requests"));
}

std::map<std::string, std::string> CFeedPeer::ReadState()
{
    std::map<std::string, std::string> state;
    std::string text = Control("state");
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        size_t eq = line.find('=');
        // The split is at the first equals sign, so a value may contain others. Values are kept as
        // received, without the percent-decoding that ReadRequests applies.
        if (eq != std::string::npos)
            state[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 1;
    }
    return state;
}

// Checks at least once, even with a timeout of 0. All pairs in match have to agree, so an empty
// match accepts the first record.
bool CFeedPeer::WaitForRecord(const std::map<std::string, std::string>& match, DWORD timeoutMs, FeedPeerRecord* found)
{
    // The unsigned difference of two tick counts stays right when the counter wraps to 0.
    DWORD start = GetTickCount();
    do
    {
        for (const FeedPeerRecord& record : ReadRequests())
        {
            bool all = true;
            // Get returns an empty string for a missing field, so Has is needed when the wanted
            // value is empty.
            for (const auto& kv : match)
                if (record.Get(kv.first) != kv.second || !record.Has(kv.first))
                    all = false;
            if (all)
            {
                if (found)
                    *found = record;
                return true;
            }
        }
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}

bool CFeedPeer::WaitForState(const std::string& key, const std::string& value, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    do
    {
        // A key the state lacks reads as an empty string, so waiting for "" also succeeds when the
        // key is absent.
        if (ReadState()[key] == value)
            return true;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return false;
}
