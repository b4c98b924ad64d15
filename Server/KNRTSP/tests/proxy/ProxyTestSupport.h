#pragma once
// What the provider's tests give the feed test peer and ask it for.
#include <string>

#include "FeedPeer.h"

// The peer's session cookie and the application name the provider logs in with.
const char kCookie[] = "user01:0001:SESS42:9";
const char kApp[] = "APP";

// The packed body of a symbol message: "0|6^<preclose>|7^<open>" with 0x05 and 0x06.
inline std::string QuoteBody(int preClose, int open)
{
    return "0|6^" + std::to_string(preClose) + "|7^" + std::to_string(open);
}

// The query that has the peer send a symbol message with the previous close and open.
inline std::string QuoteQuery(const char* id, int preClose, int open)
{
    return "msg=03&exch=1&stype=1&symbol=" + std::string(id) + "&readable=1&body=" +
           CFeedPeer::Escape(QuoteBody(preClose, open));
}
