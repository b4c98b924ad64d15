#include "BrokerPeerControl.h"

#include <cstdio>
#include <cstdlib>

#include "FeedPeer.h"

CBrokerPeerControl::CBrokerPeerControl() : m_wsa(false)
{
    WSADATA data;
    m_wsa = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

CBrokerPeerControl::~CBrokerPeerControl()
{
    m_process.Stop();
    if (m_wsa)
        WSACleanup();
}

bool CBrokerPeerControl::Start(const std::vector<std::string>& args)
{
    return m_process.Start("peers/broker/broker_peer.py", args);
}

std::string CBrokerPeerControl::StockBase() const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/stock/";
}

std::string CBrokerPeerControl::HKBase() const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/hk/";
}

std::string CBrokerPeerControl::Escape(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes)
    {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out += (char)c;
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string PlainHttpGet(int port, const std::string& target, int* status)
{
    if (status != nullptr)
        *status = 0;
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return "";
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons((u_short)port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string response;
    if (connect(s, (sockaddr*)&addr, sizeof(addr)) == 0)
    {
        const std::string request = "GET " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(s, request.data(), (int)request.size(), 0) == (int)request.size())
        {
            char buffer[8192];
            int got;
            while ((got = recv(s, buffer, sizeof(buffer), 0)) > 0)
                response.append(buffer, got);
        }
    }
    closesocket(s);
    const size_t end = response.find("\r\n\r\n");
    if (end == std::string::npos)
        return "";
    int code = 0;
    if (sscanf(response.c_str(), "HTTP/%*s %d", &code) != 1)
        return "";
    if (status != nullptr)
        *status = code;
    return response.substr(end + 4);
}

int ClosedLocalPort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof(addr);
    int port = 0;
    if (bind(s, (sockaddr*)&addr, sizeof(addr)) == 0 && getsockname(s, (sockaddr*)&addr, &len) == 0)
        port = ntohs(addr.sin_port);
    closesocket(s);
    return port;
}

std::string CBrokerPeerControl::Control(const std::string& pathAndQuery, int* status)
{
    return PlainHttpGet(Port(), pathAndQuery, status);
}

bool CBrokerPeerControl::Queue(const std::string& query)
{
    int status = 0;
    const std::string body = Control("/_peer/queue?" + query, &status);
    return status == 200 && body.compare(0, 2, "ok") == 0;
}

bool CBrokerPeerControl::Clear()
{
    int status = 0;
    Control("/_peer/clear", &status);
    return status == 200;
}

bool CBrokerPeerControl::Release()
{
    int status = 0;
    Control("/_peer/release", &status);
    return status == 200;
}

bool CBrokerPeerControl::WaitFor(int count, bool bAnswered, DWORD timeoutMs)
{
    const std::string body = Control("/_peer/wait?count=" + std::to_string(count) + (bAnswered ? "&answered=1" : "") +
                                     "&timeout=" + std::to_string(timeoutMs));
    return body.compare(0, 2, "ok") == 0;
}

std::vector<BrokerPeerRecord> CBrokerPeerControl::Requests()
{
    std::vector<BrokerPeerRecord> records;
    const std::string text = Control("/_peer/requests");
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        BrokerPeerRecord record;
        size_t at = 0;
        while (at <= line.size())
        {
            size_t tab = line.find('\t', at);
            if (tab == std::string::npos)
                tab = line.size();
            const std::string field = line.substr(at, tab - at);
            const size_t eq = field.find('=');
            if (eq != std::string::npos)
                record[field.substr(0, eq)] = PercentDecode(field.substr(eq + 1));
            at = tab + 1;
        }
        records.push_back(record);
    }
    return records;
}
