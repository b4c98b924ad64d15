// The web-trading address of the first trade service: the login information's path, the escaped
// identity and session, the scheme turned towards the trading host's window, and what is missing.
#include <gtest/gtest.h>

#include "MgrKR.h"

namespace {

const char kLoginXml[] = "<Login><Notice>n</Notice><WebLoginPath>https://web.example.tw/trade/login.aspx?</WebLoginPath></Login>";

TEST(MgrKRWebTradeTest, ThePathTakesTheEscapedIdentityAndSessionAndTheTradingHostsScheme)
{
    CMgrKR mgr;
    mgr.SetLoginXml(0, kLoginXml);
    mgr.SetServiceUserID(0, "A123 456");
    mgr.SetServiceSessionID(0, "s&1=2");
    CString strUrl;
    ASSERT_TRUE(mgr.GetWebTradeUrl(strUrl));
    EXPECT_STREQ("ohttps/torvex://web.example.tw/trade/login.aspx?idno=A123%20456&guid=s%261%3D2", (LPCTSTR)strUrl);

    mgr.SetLoginXml(0, "<WebLoginPath> http://h/p? </WebLoginPath>");
    mgr.SetServiceSessionID(0, NULL);
    ASSERT_TRUE(mgr.GetWebTradeUrl(strUrl));
    EXPECT_STREQ("ohttp/torvex://h/p?idno=A123%20456&guid=", (LPCTSTR)strUrl);

    mgr.SetLoginXml(0, "<WebLoginPath>ftp://h/p?</WebLoginPath>");   // other schemes stay
    ASSERT_TRUE(mgr.GetWebTradeUrl(strUrl));
    EXPECT_STREQ("ftp://h/p?idno=A123%20456&guid=", (LPCTSTR)strUrl);
}

TEST(MgrKRWebTradeTest, WithoutLoginInformationPathOrIdentityThereIsNoAddress)
{
    struct Case
    {
        const char* xml;
        const char* user;
        int service;   // the service given the values
    };
    const Case cases[] = {
        {NULL, "A1", 0},                                     // no login information
        {"<Login><Notice>n</Notice></Login>", "A1", 0},      // no path
        {"<WebLoginPath>https://h/p?", "A1", 0},             // path not closed
        {"<WebLoginPath>  </WebLoginPath>", "A1", 0},        // empty path
        {kLoginXml, "", 0},                                  // no identity
        {kLoginXml, "A1", 1},                                // only the second service has them
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml != NULL ? c.xml : "(none)");
        CMgrKR mgr;
        mgr.SetLoginXml(c.service, c.xml);
        mgr.SetServiceUserID(c.service, c.user);
        CString strUrl = "old";
        EXPECT_FALSE(mgr.GetWebTradeUrl(strUrl));
        EXPECT_TRUE(strUrl.IsEmpty());
    }
}

} // namespace
