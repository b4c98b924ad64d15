#pragma once
// The trading layer's own pages on the broker's server: a form posted (values percent-escaped),
// answered by lines "kind<TAB>key=value<TAB>..." (values percent-escaped bytes).
#include <map>
#include <string>
#include <vector>

struct KRReplyLine
{
    std::string strKind;
    std::map<std::string, std::string> values;
    // The value of a key; empty when missing.
    std::string Get(const char* pszKey) const;
    int GetInt(const char* pszKey) const;
};

// Splits a reply into its lines (at most nMaxLines; blank lines skipped).
std::vector<KRReplyLine> KRParseReply(const std::string& strReply, size_t nMaxLines = 4096);
// "a=1&b=2" with the values escaped.
std::string KRFormBody(const std::vector<std::pair<std::string, std::string>>& fields);
// Posts the form to strBase + strPage; TRUE with the status and the reply body when the server
// answered. The body is never written anywhere.
bool KRPostForm(const std::string& strBase, const char* pszPage, const std::string& strBody, int& nStatus,
                std::string& strReply);
