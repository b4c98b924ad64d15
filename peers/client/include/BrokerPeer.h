#pragma once
// The broker test peer (peers/broker/broker_peer.py) from a test: the broker's web pages under a
// stock and a Hong Kong base path on 127.0.0.1 (also reachable as an HTTP proxy), scripted
// through its control pages ("/_peer/<command>?<query>").
#include <winsock2.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "PeerControl.h"
#include "PeerProcess.h"

// One request of the peer's record, in arrival order: "n", "method", "target", "proxy" (0/1),
// "host" (as the request line wrote it: Wine's WinINet adds ":80" to a proxied one), "path",
// "base" (stock, hk, kr or empty), "page", "known", "keys" (the form's keys), "f.<key>" (raw value),
// "v.<key>" (URL-decoded value), "form_ok", "form_error", "stamp" (sha1, plain, unencoded, bad,
// missing), "stamp_ok", "stamp_skew" (minutes from the peer's clock, which under Wine has Wine's
// time zone), "h.<header>", "length", "body", "answer" (default, queued, account, trading, drop,
// silence, form, stamp, unknown, method), and once answered "status" and "sent".
struct BrokerPeerRecord : PeerRecord
{
    std::string Page() const { return Get("page"); }
    bool FormOk() const { return Get("form_ok") == "1"; }
    bool StampOk() const { return Get("stamp_ok") == "1"; }
    bool Proxied() const { return Get("proxy") == "1"; }
    std::vector<std::string> Keys() const;       // the form's keys in order
    std::string Raw(const std::string& key) const { return Get("f." + key); }
    std::string Value(const std::string& key) const { return Get("v." + key); }
    std::string Body() const { return Get("body"); }
    std::string Header(const std::string& lowerName) const { return Get("h." + lowerName); }
};

// A queued reply of one page. The body is the first that applies: an Error reply when errorCode is
// set, a reply of exactly `size` bytes of rows, `rows` rows, the raw `body` bytes, else the
// peer's empty reply.
struct BrokerReply
{
    std::string body;            // raw bytes, sent unchanged
    int status = 200;
    int delayMs = 0;
    bool drop = false;           // close the connection without a reply
    bool silence = false;        // no reply until Release, Clear or Stop
    int repeat = 1;              // requests it answers; 0: every later one
    bool anyForm = false;        // answer also a form or stamp that does not check
    bool noLength = false;       // no Content-Length header
    std::string errorCode;       // Error Code= (Big5 or UTF-8 text)
    std::string errorMsg;        // Error Msg=
    int rows = -1;               // >= 0: that many rows
    long long size = 0;          // > 0: a well-formed reply of exactly that many bytes
    std::string row;             // row template, "{i}" the row number from 0; empty: <Row No='{i}'/>
    std::string serverTime;      // ServerTime of a generated reply; empty: the peer's
};

// A user of the trading layer's login page. kind: the id kind its id is good for (0, 1, 2, 9), -1 any.
struct BrokerTradeUser
{
    std::string id;
    std::string password;
    std::string branch;          // empty: any branch
    std::string tradeId;         // empty: the id
    int kind = -1;
};

// An account of a trading user: the login answer's ten attributes.
struct BrokerTradeAccount
{
    std::string user;            // the user's id
    int type = 1;                // 1 securities, 2 futures/options, 3 Hong Kong
    std::string aid, name, id, creator, sfid, caid, verifyCA, status;
    bool needNewPwd = false;
    // The message server of its reports (none when msgServer is empty).
    std::string msgServer, msgAddress;
    int msgPort = 0;
};

// A trading date of a market (0 domestic securities, 3 futures/options, 100 Hong Kong).
struct BrokerTradeDate
{
    int market = 0;
    int date = 0, flag = 0;
    long long next = 0;          // the next switch time, seconds since 1970
    int dateNext = 0, nextFlag = 0, last = 0;
};

class CBrokerPeer
{
public:
    CBrokerPeer();
    ~CBrokerPeer();                    // stops the peer
    CBrokerPeer(const CBrokerPeer&) = delete;
    CBrokerPeer& operator=(const CBrokerPeer&) = delete;

    // args: extra command-line options, e.g. {"--stamp-key", "ABCDEFGHIJKLMN", "--mismatch-status", "400"}.
    bool Start(const std::vector<std::string>& args = {}, int idleTimeout = 120);
    void Stop();

    int Port() const { return m_process.Port(); }
    // Why the last Start failed.
    const std::string& StartError() const { return m_process.StartError(); }
    std::string HostPort() const { return m_process.HostPort(); }   // also the proxy address
    // "http://<host>/stock/" and "http://<host>/hk/" (the peer's base paths); host empty: the peer
    // itself. Another host is reached through the peer as a proxy.
    std::string StockBaseUrl(const std::string& host = "") const;
    std::string HKBaseUrl(const std::string& host = "") const;
    // "http://<host>/kr/": the trading layer's pages (--kr-path).
    std::string TradingBaseUrl(const std::string& host = "") const;
    // The gateway's init document naming both base URLs.
    std::string InitDocument(const std::string& host = "") const;

    // /_peer/<command>?<query> (POST with `body` when given); the reply body on status 200, else "".
    std::string Control(const std::string& command, const std::string& query = "", const std::string& body = "",
                        int* status = nullptr);
    // Percent-encodes every byte but letters, digits and "-._~" (for query values).
    static std::string Escape(const std::string& bytes) { return CPeerControl::Escape(bytes); }

    // page: "eOrder" (".aspx" and case do not matter).
    bool Queue(const std::string& page, const BrokerReply& reply = BrokerReply());
    bool QueueBody(const std::string& page, const std::string& body, int status = 200);
    bool QueueError(const std::string& page, const std::string& code, const std::string& msg);
    // The page's next `repeat` replies are lost after the page is played (an order is taken):
    // "drop" closes the connection without a byte, "cut" sends the head and half the reply.
    bool Fault(const std::string& page, const std::string& mode, int repeat = 1);
    bool Release();                    // ends the silences held now
    bool Clear();                      // record and queues emptied, silences ended

    std::vector<BrokerPeerRecord> Requests();
    // Waits (in the peer) until the record holds `count` requests, all answered when asked.
    bool WaitForRequests(size_t count, DWORD timeoutMs, bool answered = false);
    // The first recorded request of the page (false when none).
    bool FindRequest(const std::string& page, BrokerPeerRecord& found);
    // The play account's orders in the order placed: "account" (the u0 that placed it), then the
    // order query's Row attributes ("OID", "OrderNo", "Qnext", "State" ...).
    std::vector<PeerRecord> AccountOrders();
    // Closed: orders placed from now on are reserved orders (the start: open).
    bool SetSessionOpen(bool open);
    // A fill of `quantity` at `price` of the working order of `account` named by its OID or order
    // number; false when the peer refuses it (no such order, more than is open).
    bool Fill(const std::string& account, const std::string& order, int quantity, const std::string& price);

    // The report-stream server of the accounts' message servers (its own port).
    int ReportPort() const;
    // Appends a fixed-width record (no line break) to the account's stream: its number, 0 on failure.
    int AppendReport(const std::string& account, const std::string& record);
    // Sends record `number` of the account again, replaced by `record` when that is not empty.
    bool ResendReport(const std::string& account, int number, const std::string& record = "");
    // The stream starts over (its records dropped).
    bool ResetReports(const std::string& account);
    // Lines "client hello=<0|1> key=<key> subs=<a,b>" per connection, "account <a> records=<n>".
    std::string ReportState();

    // The trading layer's pages: users, their accounts, branches, trading dates (serverTime >= 0:
    // the server time the page tells) and the extras of a login answer as query pairs ("Key",
    // "PullFreq", "auth0" = "ID:start:end:valid,...", "help" = "name|path,...", "xml",
    // "ca1.plugin" ...; texts UTF-8 or Big5).
    bool AddTradeUser(const BrokerTradeUser& user);
    bool AddTradeAccount(const BrokerTradeAccount& account);
    bool AddBranch(const std::string& code, const std::string& name);
    bool SetTradeDate(const BrokerTradeDate& date, long long serverTime = -1);
    bool SetTradeLogin(const std::vector<std::pair<std::string, std::string>>& values);
    // The users: "id", "tradeid", "pwd", "logged_in", "accounts".
    std::vector<PeerRecord> TradeUsers();

private:
    std::string ControlWithin(const std::string& command, const std::string& query, const std::string& body,
                              DWORD timeoutMs, int* status);

    CPeerProcess m_process;
    std::string m_stockPath;
    std::string m_hkPath;
    std::string m_krPath;
    bool m_wsa;
};
