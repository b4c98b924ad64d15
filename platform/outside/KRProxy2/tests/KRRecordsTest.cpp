// The trading layer's records: texts are cut to end inside their fields and read within them.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <cstring>

TEST(KRRecords, TextsAreCutToEndInsideTheirFields)
{
    struct Case
    {
        const char* pszIn;
        const char* pszStored;
    };
    // Fields of 6 bytes: room for 5 bytes and the end. "\xA4\xA4" is one Big5 character.
    const Case cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcde", "abcde"},
        {"abcdefgh", "abcde"},
        {"ab\xA4\xA4\xA4\xA5", "ab\xA4\xA4"},
        {"abcd\xA4\xA4", "abcd"},
    };
    for (const Case& c : cases)
    {
        char field[6];
        memset(field, 'x', sizeof(field));
        KRSetText(field, c.pszIn);
        EXPECT_STREQ(c.pszStored, field) << c.pszIn;
        EXPECT_EQ(0, field[5]);
    }
    char field[4] = {'x', 'x', 'x', 'x'};
    KRSetText(field, NULL);
    EXPECT_STREQ("", field);
}

TEST(KRRecords, ATextWithoutEndIsReadUpToItsField)
{
    KRP_TSINFO info;
    memset(&info, 'A', sizeof(info));
    EXPECT_EQ(std::string(32, 'A'), KRGetText(info.szID));
    EXPECT_EQ(std::string(256, 'A'), KRGetText(info.szName));
    KRSetText(info.szID, "TS01");
    EXPECT_EQ("TS01", KRGetText(info.szID));
}

TEST(KRRecords, FieldsSitWhereTheTradingLayerWritesThem)
{
    KRP_LOGIN_INFO login = {};
    KRSetText(login.szPassword, "pw");
    EXPECT_STREQ("pw", (const char*)&login + 296);
    KRP_ACCOUNT account = {};
    KRSetText(account.szAccountID, "9801234");
    account.nNeedNewPWD = 1;
    // The account texts read by offset agree with the fields.
    std::string strText;
    ASSERT_TRUE(KRGetAccountText((const BYTE*)&account, 516, strText));
    EXPECT_EQ("9801234", strText);
    EXPECT_EQ(1, *(const INT32*)((const BYTE*)&account + KR_ACCOUNT_NEWPWD_AT));
    KRP_CAINFO ca = {};
    KRSetText(ca.szNotice, "<b>n</b>");
    ASSERT_TRUE(KRGetCAText((const BYTE*)&ca, KR_CA_NOTICE_AT, strText));
    EXPECT_EQ("<b>n</b>", strText);
    KRP_QUOTEACC_INFO quote = {};
    quote.nRTPort = 6001;
    EXPECT_EQ(6001, *(const UINT16*)((const BYTE*)&quote + 4384));
}
