/*
 * Holds the HTTP client, percent coding and record parser that the peer classes share. Request
 * makes one loopback connection per call and hands back status and body; ParseRecords turns such a
 * body into field maps, and Escape prepares values for a query. No state is kept between calls,
 * but Winsock has to be started before Request.
 */
#include "PeerControl.h"

#include <cstdlib>

namespace
{
// 64 MiB. Request stops reading once past it, so a reply can run over by at most one buffer.
const size_t kMaxReply = 64u << 20;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The pieces of `text` between separators (the last one up to the end).
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    // The <= keeps the last piece even when it is empty: "a," split at the comma gives "a" and "",
    // and empty text gives one empty piece.
    while (pos <= text.size())
    {
        size_t end = text.find(separator, pos);
        if (end == std::string::npos)
            end = text.size();
        parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return parts;
}
}

std::string PeerRecord::Get(const std::string& key) const
{
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

// The fallback covers a missing or empty field only; text that is no number gives 0 through atoi.
int PeerRecord::GetInt(const std::string& key, int fallback) const
{
    auto it = fields.find(key);
    return it == fields.end() || it->second.empty() ? fallback : atoi(it->second.c_str());
}

bool CPeerControl::Request(int port, const std::string& method, const std::string& target, const std::string& content,
                           DWORD timeoutMs, int& status, std::string& body)
{
    status = 0;
    body.clear();
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET)
        return false;
    // The limit applies to each recv, not to the whole request.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof(timeoutMs));
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    if (ok)
    {
        // With HTTP/1.0 and no keep-alive the server closes the connection after its reply, which
        // ends the read loop below.
        std::string request = method + " " + target + " HTTP/1.0\r\nHost: 127.0.0.1\r\n";
        if (!content.empty() || method != "GET")
            request += "Content-Length: " + std::to_string(content.size()) + "\r\n";
        request += "\r\n" + content;
        size_t sent = 0;
        // send may take only part of the data, so the loop goes on from sent.
        while (ok && sent < request.size())
        {
            int n = send(s, request.data() + sent, static_cast<int>(request.size() - sent), 0);
            ok = n > 0;
            if (ok)
                sent += static_cast<size_t>(n);
        }
    }
    char buffer[8192];
    while (ok && reply.size() <= kMaxReply)
    {
        int got = recv(s, buffer, sizeof(buffer), 0);
        if (got <= 0)
            break;
        reply.append(buffer, got);
    }
    closesocket(s);
    size_t end = reply.find("\r\n\r\n");
    // A true result means a reply with a complete header, whatever its status; a 404 is left to
    // the caller to judge.
    if (!ok || end == std::string::npos || reply.compare(0, 5, "HTTP/") != 0)
        return false;
    size_t space = reply.find(' ');
    // In "HTTP/1.0 200 OK" the first space is at index 8, and atoi reads 200 and stops at the next
    // space.
    status = space < end ? atoi(reply.c_str() + space + 1) : 0;
    body = reply.substr(end + 4);
    return true;
}

std::string CPeerControl::Escape(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps bytes above 7F positive, so c >> 4 stays within 0 to 15: byte A4 becomes
    // "%A4".
    for (unsigned char c : bytes)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string CPeerControl::PercentDecode(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A percent sign without two hex digits after it is kept: "5%" stays as it is, while "%41"
        // becomes "A".
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::vector<PeerRecord> CPeerControl::ParseRecords(const std::string& text)
{
    std::vector<PeerRecord> records;
    for (const std::string& line : Split(text, '\n'))
    {
        if (line.empty())
            continue;
        PeerRecord record;
        for (const std::string& item : Split(line, '\t'))
        {
            size_t eq = item.find('=');
            // Decoding comes after both splits, so an encoded tab or line break stays inside its
            // value. Keys are not decoded, and a repeated key keeps its last value.
            if (eq != std::string::npos)
                record.fields[item.substr(0, eq)] = PercentDecode(item.substr(eq + 1));
        }
        records.push_back(record);
    }
    return records;
}
