// The web-trading address of the first trade service: its configuration's path, the profile's
// escaped trade id and account 0's session text, the scheme turned towards the trading host's
// window, and what is missing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <KRProxy2.h>

#include "MgrKR.h"
#include "OvcMgr.h"
#include "UserProfile.h"

namespace {

// An account record whose text at 772 fills nFill bytes of its 256 (0: none); the text is
// terminated when it is shorter than its field.
std::vector<BYTE> AccountWithSession(const char* pszSession, int nFill = -1)
{
    std::vector<BYTE> record(KR_ACCOUNT_RECORD, 0);
    const int nKind = 1;
    memcpy(&record[KR_ACCOUNT_KIND_AT], &nKind, sizeof(nKind));
    const int nLen = nFill >= 0 ? nFill : (int)strlen(pszSession);
    for (int i = 0; i < nLen; i++)
        record[KR_ACCOUNT_SESSION_AT + i] = (BYTE)pszSession[i % strlen(pszSession)];
    // What follows the field: the password flag, then another text.
    memcpy(&record[KR_ACCOUNT_NEWPWD_AT], "\x01\0\0\0", 4);
    strcpy((char*)&record[1684], "after");
    return record;
}

class MgrKRWebTradeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTradeAccountSettings& trade = GetUserProfile()->TradeAccount();
        m_oldTrade = trade;
        trade.strPID = "A123 456";
        trade.strIVACNO = "9801234";
        trade.strFOID = "";
        trade.nMethod = KR_KIND_ID;
        m_pTS = new CKRTradeStandIn();
        m_pTS->SetConfigValue("WebLoginPath", "<WebLoginPath>https://web.example.tw/trade/login.aspx?</WebLoginPath>");
        m_pTS->AddAccountRecord(AccountWithSession("s&1=2").data());
        m_pTS->AddAccountRecord(AccountWithSession("second").data());
        m_mgr.AddTradeService("TS01", m_pTS);
    }
    void TearDown() override
    {
        m_mgr.RemoveAllTradeServices();
        m_pTS->Release();
        GetUserProfile()->TradeAccount() = m_oldTrade;
    }

    CString Url(BOOL bExpected = TRUE)
    {
        CString strUrl = "old";
        EXPECT_EQ(bExpected, m_mgr.GetWebLoginPath(strUrl));
        return strUrl;
    }

    CMgrKR m_mgr;
    CKRTradeStandIn* m_pTS = nullptr;
    CTradeAccountSettings m_oldTrade;
};

TEST_F(MgrKRWebTradeTest, ThePathTakesTheEscapedTradeIdAndSessionAndTheTradingHostsScheme)
{
    EXPECT_STREQ("ohttps/torvex://web.example.tw/trade/login.aspx?idno=A123%20456&guid=s%261%3D2", (LPCTSTR)Url());

    // A path without its tags, the plain-web scheme, the id that another login kind selects.
    m_pTS->SetConfigValue("WebLoginPath", " http://h/p? ");
    GetUserProfile()->TradeAccount().nMethod = KR_KIND_STOCK;
    EXPECT_STREQ("ohttp/torvex://h/p?idno=9801234&guid=s%261%3D2", (LPCTSTR)Url());

    m_pTS->SetConfigValue("WebLoginPath", "<WebLoginPath>ftp://h/p?</WebLoginPath>");   // other schemes stay
    EXPECT_STREQ("ftp://h/p?idno=9801234&guid=s%261%3D2", (LPCTSTR)Url());
}

// The session text is read within its 256 bytes: an empty one gives an empty value, one that
// fills its field without an end gives no address (nothing past it is read).
TEST_F(MgrKRWebTradeTest, TheSessionTextIsReadWithinItsField)
{
    struct Case
    {
        const char* session;
        int fill;
        BOOL built;
        const char* guid;
    };
    const Case cases[] = {
        {"x", 0, TRUE, "guid="},
        {"g", 255, TRUE, NULL},
        {"g", 256, FALSE, NULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fill);
        m_mgr.RemoveAllTradeServices();
        m_pTS->Release();
        m_pTS = new CKRTradeStandIn();
        m_pTS->SetConfigValue("WebLoginPath", "https://h/p?");
        m_pTS->AddAccountRecord(AccountWithSession(c.session, c.fill).data());
        m_mgr.AddTradeService("TS01", m_pTS);
        const CString strUrl = Url(c.built);
        if (!c.built)
            EXPECT_TRUE(strUrl.IsEmpty());
        else if (c.guid != NULL)
            EXPECT_STREQ(c.guid, (LPCTSTR)strUrl.Right((int)strlen(c.guid)));
        else
            EXPECT_STREQ(("guid=" + std::string(c.fill, 'g')).c_str(), (LPCTSTR)strUrl.Right(c.fill + 5));
    }
}

TEST_F(MgrKRWebTradeTest, WithoutServicePathAccountOrTradeIdThereIsNoAddress)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"no service", [this] { m_mgr.RemoveAllTradeServices(); }},
        {"no path", [this] { m_pTS->SetConfigValue("WebLoginPath", NULL); }},
        {"empty path", [this] { m_pTS->SetConfigValue("WebLoginPath", "<WebLoginPath> </WebLoginPath>"); }},
        {"no trade id", [] { GetUserProfile()->TradeAccount().nMethod = KR_KIND_FUTURES; }},
        {"unknown login kind", [] { GetUserProfile()->TradeAccount().nMethod = 3; }},
        {"no account", [this] {
             m_mgr.RemoveAllTradeServices();
             m_pTS->Release();
             m_pTS = new CKRTradeStandIn();
             m_pTS->SetConfigValue("WebLoginPath", "https://h/p?");
             m_mgr.AddTradeService("TS01", m_pTS);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.change();
        EXPECT_TRUE(Url(FALSE).IsEmpty());
    }
}

} // namespace
