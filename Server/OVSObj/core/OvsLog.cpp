/*
 * Provides the shared log object, built on first use, and blanks query values in URLs before they
 * are logged.
 */
#include "OvsLog.h"

#include "ListSplitter.h"

COVLog& OvsLog()
{
    static COVLog log;
    return log;
}

std::string OvsMaskUrl(const char* url)
{
    if (url == nullptr)
        return std::string();
    std::string text(url);
    size_t query = text.find('?');
    if (query == std::string::npos)
        return text;
    std::string out = text.substr(0, query + 1);
    CStringArray pairs;
    SplitList(text.c_str() + query + 1, '&', pairs, SPLIT_KEEP_EMPTY | SPLIT_KEEP_LAST_EMPTY);
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i)
    {
        std::string pair = (LPCSTR)pairs[i];
        size_t eq = pair.find('=');
        if (i > 0)
            out += '&';
        // A pair "b=secret" becomes "b=***"; a piece without '=' is copied whole, and the text
        // before '?' is kept.
        out += (eq == std::string::npos) ? pair : pair.substr(0, eq + 1) + "***";
    }
    return out;
}
