#include "OvsLog.h"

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
    size_t pos = query + 1;
    while (pos <= text.size())
    {
        size_t amp = text.find('&', pos);
        std::string pair = text.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = pair.find('=');
        out += (eq == std::string::npos) ? pair : pair.substr(0, eq + 1) + "***";
        if (amp == std::string::npos)
            break;
        out += '&';
        pos = amp + 1;
    }
    return out;
}
