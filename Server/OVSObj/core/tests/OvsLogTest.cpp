// URLs as the login service's log writes them.
#include "OvsLog.h"

#include <gtest/gtest.h>

// Feeds URLs to OvsMaskUrl and compares the logged form: text after an equals sign in the query
// turns into three asterisks, while names, bare flags and empty parts stay, and null gives empty
// text.
TEST(OvsLog, MaskUrlHidesEveryQueryValue)
{
    struct Case
    {
        const char* url;
        const char* logged;
    } cases[] = {
        {nullptr, ""},
        {"http://h/p/Login.aspx", "http://h/p/Login.aspx"},
        {"http://h/p/Login2.aspx?a=user&b=secret&c=key", "http://h/p/Login2.aspx?a=***&b=***&c=***"},
        {"x?a=1&&flag&", "x?a=***&&flag&"},
        {"x?", "x?"},
        {"x?=v", "x?=***"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.logged, OvsMaskUrl(c.url)) << (c.url ? c.url : "(null)");
}
