#pragma once
// The feed test peer (peers/feed/feed_peer.py) from a test: a push server and an HTTP pull
// server on 127.0.0.1, scripted through its control pages ("/_control/<command>?<query>").
#include <winsock2.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "PeerControl.h"
#include "PeerProcess.h"

// One line of the peer's request record: "src" is "push" (a received frame: ok, cmd, arg,
// payload), "raw" (bytes outside frames), "http" (a pull: path, name, x, q.a ..., cookie),
// "conn" or "close" (a push connection).
using FeedPeerRecord = PeerRecord;

class CFeedPeer
{
public:
    CFeedPeer();
    ~CFeedPeer();                      // stops the peer
    CFeedPeer(const CFeedPeer&) = delete;
    CFeedPeer& operator=(const CFeedPeer&) = delete;

    // args: extra command-line options, e.g. {"--cookie", "u:1:s:2", "--play"}.
    bool Start(const std::vector<std::string>& args = {}, int idleTimeout = 120);
    void Stop();

    int HttpPort() const { return m_process.Port(); }
    int PushPort() const { return m_pushPort; }
    std::string Host() const { return "127.0.0.1"; }
    std::string HttpHost() const;      // "127.0.0.1:<http port>", the pull host (host2)

    // GET /_control/<command>?<query>; returns the reply body ("" and status 0 on failure).
    std::string Control(const std::string& command, const std::string& query = "", int* status = nullptr);

    // Percent-encodes every byte but letters, digits and "-._~" (for query values).
    static std::string Escape(const std::string& bytes) { return CPeerControl::Escape(bytes); }

    // Common scripts. `options` is appended to the query ("conn=2&split=3&split_delay=10",
    // "bad_checksum=1", "garbage=4142", "repeat=2" ...). Each returns the number of push
    // connections written to (-1 on a control failure).
    int PushPayload(const std::string& payload, const std::string& options = "");
    int PushRaw(const std::string& bytes, const std::string& options = "");
    int PushMessage(const std::string& type, const std::string& query = "", const std::string& options = "");
    int PushLoginReply(int code, const std::string& text);
    bool Drop();
    bool SetSilent(bool push, bool pull);
    bool SetLoginCode(int code);       // every later push login answers this code; -1 resets
    // Scripts the reply to the next pull of `kind`: an envelope with `code` and the data (packed
    // by the peer for kinds 1 to 7), with the HTTP status, gzip encoding and a delay in ms.
    bool QueueReply(int kind, const std::string& data, int code = 0, int status = 200, bool gzip = false,
                    int delayMs = 0);
    bool QueueRawReply(int kind, const std::string& body, int status = 200, bool gzip = false, int delayMs = 0);
    // Frames delivered inside the next pull-mode poll reply.
    bool AddPollData(const std::string& payload);
    bool AddPollMessage(const std::string& type, const std::string& query = "");
    bool Clear();

    std::vector<FeedPeerRecord> ReadRequests();
    std::map<std::string, std::string> ReadState();
    // Polls the record until a line has every given field value, or the time runs out.
    bool WaitForRecord(const std::map<std::string, std::string>& match, DWORD timeoutMs, FeedPeerRecord* found = nullptr);
    // Polls the state until state[key] == value.
    bool WaitForState(const std::string& key, const std::string& value, DWORD timeoutMs);

private:
    CPeerProcess m_process;
    int m_pushPort;
    bool m_wsa;
};

// Frame helpers for tests that talk to the peer directly.
std::string FeedFrame(const std::string& payload, bool badChecksum = false);
// Cuts complete frames off the front of `buffer`; returns their payloads (checksum checked in ok).
std::vector<std::string> TakeFeedFrames(std::string& buffer, std::vector<bool>* ok = nullptr);
