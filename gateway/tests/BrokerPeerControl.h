#pragma once
// The broker test peer (peers/broker/broker_peer.py) from a test: started on 127.0.0.1, scripted
// and read back through its control pages ("/_peer/...").
#include <winsock2.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "PeerProcess.h"

// One line of the peer's request record, values percent-decoded (raw bytes).
typedef std::map<std::string, std::string> BrokerPeerRecord;

class CBrokerPeerControl
{
public:
    CBrokerPeerControl();
    ~CBrokerPeerControl();
    CBrokerPeerControl(const CBrokerPeerControl&) = delete;
    CBrokerPeerControl& operator=(const CBrokerPeerControl&) = delete;

    bool Start(const std::vector<std::string>& args = {});
    int Port() const { return m_process.Port(); }
    // "http://127.0.0.1:<port>/stock/" and ".../hk/".
    std::string StockBase() const;
    std::string HKBase() const;

    // GET of a control page ("/_peer/clear"); the reply body, "" and status 0 on failure.
    std::string Control(const std::string& pathAndQuery, int* status = nullptr);
    // Queues the next reply of a page: "page=eOrder&status=500".
    bool Queue(const std::string& query);
    bool Clear();
    bool Release();
    // Waits until the record holds count requests (answered ones with bAnswered): true, or
    // false at the time-out.
    bool WaitFor(int count, bool bAnswered, DWORD timeoutMs);
    std::vector<BrokerPeerRecord> Requests();

    static std::string Escape(const std::string& bytes);

private:
    CPeerProcess m_process;
    bool m_wsa;
};

// An HTTP/1.0 GET to 127.0.0.1:port over a plain socket; the body, status in *status.
std::string PlainHttpGet(int port, const std::string& target, int* status);
// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedLocalPort();
