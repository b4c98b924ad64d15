#pragma once
// What the clients of the Python peers share: one HTTP/1.0 request to a peer's control page on
// 127.0.0.1, the percent-encoding of its query values and the peer's request record (a line a
// request, tab-separated key=value, values percent-encoded bytes).
#include <winsock2.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

// One line of a peer's request record.
struct PeerRecord
{
    std::map<std::string, std::string> fields;   // values percent-decoded (raw bytes)

    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    std::string Get(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = -1) const;
};

class CPeerControl
{
public:
    // One request to 127.0.0.1:port (Content-Length sent with a body or any method but GET); the
    // reply is read until the peer closes. False when nothing that looks like an HTTP reply came.
    static bool Request(int port, const std::string& method, const std::string& target, const std::string& content,
                        DWORD timeoutMs, int& status, std::string& body);
    // Percent-encodes every byte but letters, digits and "-._~" (for query values).
    static std::string Escape(const std::string& bytes);
    static std::string PercentDecode(const std::string& text);
    // The record's lines; empty lines are skipped, items without "=" left out.
    static std::vector<PeerRecord> ParseRecords(const std::string& text);
};
