/*
 * Starts the broker peer script and drives it over HTTP on the loopback address. Setup calls turn
 * their arguments into a query string, send it through Control to a path under /_peer/ and check
 * the short text reply; calls that read back parse the reply into records. Control and
 * WaitForRequests both go through ControlWithin, which gives an empty string for any status but
 * 200, so a failed call shows up as false, 0 or an empty result. Start has to succeed first, as it
 * launches the process that answers.
 */
#include "BrokerPeer.h"

#include <cstdlib>


namespace
{
// The first match wins. The loop stops one short of the end because a name standing last has no
// value after it.
std::string OptionValue(const std::vector<std::string>& args, const char* name, const char* fallback)
{
    for (size_t i = 0; i + 1 < args.size(); i++)
        if (args[i] == name)
            return args[i + 1];
    return fallback;
}

// Gives the path a slash at both ends: "stock" becomes "/stock/". An empty path becomes "/", so
// back() has a character to read.
std::string BasePath(std::string path)
{
    if (path.empty() || path[0] != '/')
        path = "/" + path;
    if (path.back() != '/')
        path += "/";
    return path;
}

// Appends one pair, with an ampersand unless it is the first. Only the value is escaped, so a key
// has to be a plain query name.
void Add(std::string& query, const std::string& key, const std::string& value)
{
    query += (query.empty() ? "" : "&") + key + "=" + CBrokerPeer::Escape(value);
}
}

// Splits the keys field at commas and keeps empty pieces: "a,,b" gives three entries and "a,"
// gives two, as the <= in the loop lets the piece after a final comma through. An empty or missing
// field gives no entries.
std::vector<std::string> BrokerPeerRecord::Keys() const
{
    std::vector<std::string> keys;
    std::string text = Get("keys");
    size_t pos = 0;
    while (!text.empty() && pos <= text.size())
    {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos)
            comma = text.size();
        keys.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return keys;
}

CBrokerPeer::CBrokerPeer() : m_stockPath("/stock/"), m_hkPath("/hk/"), m_wsa(false)
{
    WSADATA data;
    m_wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CBrokerPeer::~CBrokerPeer()
{
    // The process is stopped while Winsock is still up; WSACleanup is due only when the matching
    // WSAStartup succeeded.
    Stop();
    if (m_wsa)
        WSACleanup();
}

bool CBrokerPeer::Start(const std::vector<std::string>& args, int idleTimeout)
{
    // The paths are read from the same args the script gets, so the URLs built below follow its
    // options.
    m_stockPath = BasePath(OptionValue(args, "--stock-path", "/stock/"));
    m_hkPath = BasePath(OptionValue(args, "--hk-path", "/hk/"));
    m_krPath = BasePath(OptionValue(args, "--kr-path", "/kr/"));
    return m_wsa && m_process.Start("peers/broker/broker_peer.py", args, 120000, idleTimeout);
}

void CBrokerPeer::Stop()
{
    m_process.Stop();
}

// host replaces the whole host and port part, so it has to carry its own port if one is needed; an
// empty host means HostPort().
std::string CBrokerPeer::StockBaseUrl(const std::string& host) const
{
    return "http://" + (host.empty() ? HostPort() : host) + m_stockPath;
}

std::string CBrokerPeer::HKBaseUrl(const std::string& host) const
{
    return "http://" + (host.empty() ? HostPort() : host) + m_hkPath;
}

std::string CBrokerPeer::TradingBaseUrl(const std::string& host) const
{
    return "http://" + (host.empty() ? HostPort() : host) + m_krPath;
}

std::string CBrokerPeer::InitDocument(const std::string& host) const
{
    return "<TSInitData><StockServer>" + StockBaseUrl(host) + "</StockServer><HKStockServer>" + HKBaseUrl(host) +
           "</HKStockServer></TSInitData>";
}

std::string CBrokerPeer::Control(const std::string& command, const std::string& query, const std::string& body,
                                 int* status)
{
    return ControlWithin(command, query, body, 30000, status);
}

// An empty body makes the request a GET, any other a POST. status receives the HTTP code, or 0
// when there was no port or no usable reply; the returned text is empty in both cases, so only
// status tells an unreachable peer from a refusal.
std::string CBrokerPeer::ControlWithin(const std::string& command, const std::string& query, const std::string& body,
                                       DWORD timeoutMs, int* status)
{
    int code = 0;
    std::string reply;
    std::string target = "/_peer/" + command + (query.empty() ? "" : "?" + query);
    if (Port() <= 0 || !CPeerControl::Request(Port(), body.empty() ? "GET" : "POST", target, body, timeoutMs, code, reply))
        reply.clear();
    if (status)
        *status = code;
    return code == 200 ? reply : std::string();
}

bool CBrokerPeer::Queue(const std::string& page, const BrokerReply& reply)
{
    std::string query;
    Add(query, "page", page);
    Add(query, "status", std::to_string(reply.status));
    if (reply.delayMs > 0)
        Add(query, "delay", std::to_string(reply.delayMs));
    if (reply.drop)
        Add(query, "drop", "1");
    if (reply.silence)
        Add(query, "silence", "1");
    Add(query, "repeat", std::to_string(reply.repeat));
    if (reply.anyForm)
        Add(query, "form", "any");
    if (reply.noLength)
        Add(query, "nolength", "1");
    if (!reply.serverTime.empty())
        Add(query, "server_time", reply.serverTime);
    if (!reply.row.empty())
        Add(query, "row", reply.row);
    std::string content;
    // Only one kind of content is sent, chosen by rank: error code, then a size above 0, then a
    // row count, then the body. With errorCode set and rows at 5, only the error goes out. A row
    // count of 0 still counts as set, so rows must be negative for the body to be used.
    if (!reply.errorCode.empty())
    {
        Add(query, "error", reply.errorCode);
        Add(query, "msg", reply.errorMsg);
    }
    else if (reply.size > 0)
        Add(query, "size", std::to_string(reply.size));
    else if (reply.rows >= 0)
        Add(query, "rows", std::to_string(reply.rows));
    else
        content = reply.body;
    return Control("queue", query, content) == "ok";
}

bool CBrokerPeer::QueueBody(const std::string& page, const std::string& body, int status)
{
    BrokerReply reply;
    reply.body = body;
    reply.status = status;
    return Queue(page, reply);
}

// The code must not be empty: Queue takes errorCode as the switch and would otherwise move on to
// size, rows and body.
bool CBrokerPeer::QueueError(const std::string& page, const std::string& code, const std::string& msg)
{
    BrokerReply reply;
    reply.errorCode = code;
    reply.errorMsg = msg;
    return Queue(page, reply);
}

bool CBrokerPeer::Fault(const std::string& page, const std::string& mode, int repeat)
{
    std::string query;
    Add(query, "page", page);
    Add(query, "mode", mode);
    Add(query, "repeat", std::to_string(repeat));
    return Control("fault", query) == "ok";
}

bool CBrokerPeer::Release()
{
    return Control("release") == "ok";
}

bool CBrokerPeer::Clear()
{
    return Control("clear") == "ok";
}

std::vector<BrokerPeerRecord> CBrokerPeer::Requests()
{
    std::vector<BrokerPeerRecord> records;
    // The parsed list is a temporary that lives until the loop ends, so each field map can be
    // swapped out of it instead of copied.
    for (PeerRecord& line : CPeerControl::ParseRecords(Control("requests")))
    {
        records.emplace_back();
        records.back().fields.swap(line.fields);
    }
    return records;
}

bool CBrokerPeer::WaitForRequests(size_t count, DWORD timeoutMs, bool answered)
{
    std::string query = "count=" + std::to_string(count) + "&timeout=" + std::to_string(timeoutMs);
    if (answered)
        query += "&answered=1";
    // The timeout is also sent to the peer, so the receive timeout has to outlast it: a wait of
    // 5000 ms gets 35000 ms here. An empty reply after a failure does not begin with "ok " and
    // gives false.
    return ControlWithin("wait", query, "", timeoutMs + 30000, nullptr).compare(0, 3, "ok ") == 0;
}

// Takes the first match in the order the peer lists them, from a list fetched anew on each call.
// found keeps its old value when nothing matches.
bool CBrokerPeer::FindRequest(const std::string& page, BrokerPeerRecord& found)
{
    for (const BrokerPeerRecord& record : Requests())
        if (record.Page() == page)
        {
            found = record;
            return true;
        }
    return false;
}

std::vector<PeerRecord> CBrokerPeer::AccountOrders()
{
    return CPeerControl::ParseRecords(Control("account"));
}

bool CBrokerPeer::SetSessionOpen(bool open)
{
    return Control("session", open ? "open=1" : "open=0") == "ok";
}

bool CBrokerPeer::Fill(const std::string& account, const std::string& order, int quantity, const std::string& price)
{
    return Control("fill", "u0=" + Escape(account) + "&order=" + Escape(order) + "&qty=" + std::to_string(quantity) +
                               "&price=" + Escape(price)) == "ok";
}

// 0 means that the control file could not be read or holds no number.
int CBrokerPeer::ReportPort() const
{
    std::string text;
    return m_process.ReadControlFile("report_port", text) ? atoi(text.c_str()) : 0;
}

// Returns the number the peer replies with; a failed call gives 0, as atoi reads an empty reply as
// 0.
int CBrokerPeer::AppendReport(const std::string& account, const std::string& record)
{
    return atoi(Control("report", "account=" + Escape(account) + "&record=" + Escape(record)).c_str());
}

// Uses the same command as AppendReport with a number added. Success means the peer echoes exactly
// that number, so number 7 needs the reply "7". An empty record is left out of the query, not sent
// blank.
bool CBrokerPeer::ResendReport(const std::string& account, int number, const std::string& record)
{
    std::string query = "account=" + Escape(account) + "&number=" + std::to_string(number);
    if (!record.empty())
        query += "&record=" + Escape(record);
    return Control("report", query) == std::to_string(number);
}

bool CBrokerPeer::ResetReports(const std::string& account)
{
    return Control("reportreset", "account=" + Escape(account)) == "ok";
}

std::string CBrokerPeer::ReportState()
{
    return Control("reportstate");
}

namespace
{
// Keeps the order of the pairs and any repeated key; values are escaped, keys are not.
std::string Query(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string query;
    for (const auto& pair : pairs)
        query += (query.empty() ? "" : "&") + pair.first + "=" + CPeerControl::Escape(pair.second);
    return query;
}
} // namespace

// id and pwd are sent even when empty, the rest only when set. 0 is a real kind, so a negative one
// stands for not set.
bool CBrokerPeer::AddTradeUser(const BrokerTradeUser& user)
{
    std::vector<std::pair<std::string, std::string>> pairs = {{"id", user.id}, {"pwd", user.password}};
    if (!user.branch.empty())
        pairs.push_back({"bid", user.branch});
    if (!user.tradeId.empty())
        pairs.push_back({"tradeid", user.tradeId});
    if (user.kind >= 0)
        pairs.push_back({"kind", std::to_string(user.kind)});
    return Control("tradeuser", Query(pairs)) == "ok";
}

bool CBrokerPeer::AddTradeAccount(const BrokerTradeAccount& a)
{
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"user", a.user}, {"Type", std::to_string(a.type)}, {"AID", a.aid}, {"Name", a.name}, {"ID", a.id},
        {"Creator", a.creator}, {"SFID", a.sfid}, {"NeedNewPWD", a.needNewPwd ? "Y" : "N"}, {"CAID", a.caid},
        {"VerifyCA", a.verifyCA}, {"Status", a.status}};
    // The three message fields go together: without a server name, address and port are left out
    // whatever they hold.
    if (!a.msgServer.empty())
    {
        pairs.push_back({"MsgServer", a.msgServer});
        pairs.push_back({"MsgAddress", a.msgAddress});
        pairs.push_back({"MsgPort", std::to_string(a.msgPort)});
    }
    return Control("tradeaccount", Query(pairs)) == "ok";
}

bool CBrokerPeer::AddBranch(const std::string& code, const std::string& name)
{
    return Control("branch", Query({{"code", code}, {"name", name}})) == "ok";
}

bool CBrokerPeer::SetTradeDate(const BrokerTradeDate& d, long long serverTime)
{
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"market", std::to_string(d.market)}, {"date", std::to_string(d.date)},
        {"flag", std::to_string(d.flag)},     {"next", std::to_string(d.next)},
        {"datenext", std::to_string(d.dateNext)}, {"nextflag", std::to_string(d.nextFlag)},
        {"last", std::to_string(d.last)}};
    // 0 is sent as a time; a negative serverTime leaves the field out.
    if (serverTime >= 0)
        pairs.push_back({"server_time", std::to_string(serverTime)});
    return Control("tdate", Query(pairs)) == "ok";
}

bool CBrokerPeer::SetTradeLogin(const std::vector<std::pair<std::string, std::string>>& values)
{
    return Control("tradelogin", Query(values)) == "ok";
}

std::vector<PeerRecord> CBrokerPeer::TradeUsers()
{
    std::vector<PeerRecord> users;
    // Lines "user<TAB>id=...": the kind is dropped, the rest read as a record.
    std::string text = Control("tradestate");
    std::string records;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // Cuts at the first tab only, so the tabs between later fields remain for ParseRecords to
        // split on. A line without a tab is skipped.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            records += line.substr(tab + 1) + "\n";
        pos = end + 1;
    }
    return CPeerControl::ParseRecords(records);
}
