// Order-account verification and password change: codes from the fixture accounts, transport
// statuses, reply records and release.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <PLXProxyApi.h>

#include <string.h>

#include <fstream>
#include <string>

#include "PlxNotifyWnd.h"

namespace {

// Gives each test the fixture accounts in their first state and a client started in process.
// Accounts are shared by the whole process, so they are reset on both sides of a test; otherwise
// the password changed in one test would make "pw" fail for 0004567 in another.
class PLXVerifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PLXVerifyClearAccounts();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_EQ(PLXProxyInit(m_wnd.GetSafeHwnd(), 1, "OVKTALOR", "PLXObj.ApplicationTLR"), 1);
    }
    void TearDown() override
    {
        PLXProxyFini();
        m_wnd.DestroyWindow();
        PLXVerifyClearAccounts();
    }
    // Fields not set here stay zero, which also lets whole records be compared byte by byte. Each
    // text must fit its field with the end byte, as strcpy checks no length.
    static PLXParamVerify Verify(const char* pszAccount, const char* pszPassword)
    {
        PLXParamVerify p = {};
        strcpy(p.szServer, "SVC");
        strcpy(p.szServerRecord, "RK01");
        strcpy(p.szAccount, pszAccount);
        strcpy(p.szPassword, pszPassword);
        return p;
    }
    // The code of a verification answered at once (transport 0), or -1.
    int VerifyCode(const char* pszAccount, const char* pszPassword)
    {
        PLXParamVerify p = Verify(pszAccount, pszPassword);
        unsigned long h = 0;
        if (PLXVerify(&p, &h) != 1)
            return -1;
        IPLXVerify* pResult = nullptr;
        if (!PLXGetInterfaceVerify(h, &pResult) || pResult->GetReply() == nullptr)
            return -1;
        const BYTE* pRecord = reinterpret_cast<const BYTE*>(pResult->GetReply());
        INT32 nCode = 0;
        // The code starts at byte 11 of the reply record, which is not a multiple of four, so it
        // is copied out and not read through an integer pointer. Reading by offset also checks the
        // layout of the record.
        memcpy(&nCode, pRecord + 11, sizeof(nCode));
        PLXRelease(h);
        return nCode;
    }

    CPlxNotifyWnd m_wnd;
};

TEST_F(PLXVerifyTest, FixtureAccountsAnswerTheirCodes)
{
    struct Case { const char* account; const char* password; int code; };
    // Code 6 means the password matched, 8 that it did not, and 7 that the account is unknown. The
    // last three accounts answer with their own number, even though the password is the usual one.
    const Case cases[] = {
        {"0004567", "pw", 6}, {"0004567", "px", 8}, {"9801234", "pw", 6}, {"1234567", "pw", 7},
        {"0000009", "pw", 9}, {"0000010", "pw", 10}, {"0000011", "pw", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyCode(c.account, c.password), c.code) << c.account << "/" << c.password;
    // An account added by a test follows the same rule: its own password gives 6 and another one
    // 8.
    PLXVerifySetAccount("7654321", "abc", 0);
    EXPECT_EQ(VerifyCode("7654321", "abc"), 6);
    EXPECT_EQ(VerifyCode("7654321", "pw"), 8);
    // VerifyCode releases each answer it has read, so none may be left.
    EXPECT_EQ(PLXVerifyGetCount(), 0);
}

TEST_F(PLXVerifyTest, TheQueryFolderAndItsPasswordFilesHoldAccounts)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    const std::string strFolder = std::string(szTemp) + "plxverify_test";
    ::CreateDirectoryA(strFolder.c_str(), NULL);
    ::CreateDirectoryA((strFolder + "\\RK01").c_str(), NULL);
    ::CreateDirectoryA((strFolder + "\\RK01\\0000123").c_str(), NULL);
    ::CreateDirectoryA((strFolder + "\\RK01\\0000456").c_str(), NULL);
    // The line end in the file is not part of the password, since "secret" alone is accepted
    // below.
    std::ofstream((strFolder + "\\RK01\\0000456\\password.txt").c_str(), std::ios::binary) << "secret\r\n";
    PLXQuerySetFolder(strFolder.c_str());
    struct Case { const char* account; const char* password; int code; };
    // An account folder without a password file accepts "any", while 0000456 must match its file,
    // including the case of the letters. 0000789 has no folder and is unknown. 0004567 has none
    // either, but is still found among the fixture accounts.
    const Case cases[] = {
        {"0000123", "any", 6}, {"0000456", "secret", 6}, {"0000456", "Secret", 8}, {"0000789", "pw", 7},
        {"0004567", "pw", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VerifyCode(c.account, c.password), c.code) << c.account << "/" << c.password;
    // The reply names the account checked.
    PLXParamVerify p = Verify("0000456", "secret");
    unsigned long h = 0;
    ASSERT_EQ(PLXVerify(&p, &h), 1);
    IPLXVerify* pResult = nullptr;
    ASSERT_EQ(PLXGetInterfaceVerify(h, &pResult), 1);
    ASSERT_NE(pResult->GetReply(), nullptr);
    EXPECT_STREQ(pResult->GetReply()->szAccount, "0000456");
    PLXRelease(h);
    // Another service record holds none of them.
    strcpy(p.szServerRecord, "RK02");
    // The account and password are those just accepted under RK01; only the service record
    // differs, and the code becomes 7.
    ASSERT_EQ(PLXVerify(&p, &h), 1);
    ASSERT_EQ(PLXGetInterfaceVerify(h, &pResult), 1);
    EXPECT_EQ(pResult->GetReply()->nCode, 7);
    PLXRelease(h);
    PLXQuerySetFolder("");
    EXPECT_EQ(VerifyCode("0000123", "any"), 7);
    EXPECT_EQ(PLXVerifyGetCount(), 0);
}

TEST_F(PLXVerifyTest, TheReplyReachesTheWindowWithTheTransportStatusAndHandle)
{
    PLXParamVerify p = Verify("0004567", "pw");
    unsigned long h = 0;
    ASSERT_EQ(PLXVerify(&p, &h), 1);
    EXPECT_GE(h, 0x1000UL);
    // The queued status applies to the next verification only, so the first message carries 0 and
    // the second carries 1, each with its own handle.
    PLXVerifyQueueStatus(1);
    unsigned long h2 = 0;
    ASSERT_EQ(PLXVerify(&p, &h2), 1);
    Pump();
    ASSERT_EQ(m_wnd.received.size(), 2u);
    EXPECT_EQ(m_wnd.received[0], std::make_pair((WPARAM)0, (LPARAM)h));
    EXPECT_EQ(m_wnd.received[1], std::make_pair((WPARAM)1, (LPARAM)h2));
    PLXParamVerify last = {};
    PLXVerifyGetLastParam(&last);
    EXPECT_EQ(memcmp(&last, &p, sizeof(p)), 0);
    // The count covers answers not yet released, whatever their transport status, so both are
    // still held here.
    EXPECT_EQ(PLXVerifyGetCount(), 2);
    PLXRelease(h);
    PLXRelease(h2);
    EXPECT_EQ(PLXVerifyGetCount(), 0);
    IPLXVerify* pResult = nullptr;
    EXPECT_EQ(PLXGetInterfaceVerify(h, &pResult), 0);
}

TEST_F(PLXVerifyTest, QueuedFailuresAndAMissingRecord)
{
    PLXParamVerify p = Verify("0004567", "pw");
    unsigned long h = 0;
    // A queued -1 makes the start itself fail, so there is no answer to fetch.
    PLXVerifyQueueStatus(-1);
    EXPECT_EQ(PLXVerify(&p, &h), 0);
    // With -2 the start succeeds and the answer can be fetched, but it has no reply record. A
    // caller must therefore test GetReply for null before reading the code.
    PLXVerifyQueueStatus(-2);
    ASSERT_EQ(PLXVerify(&p, &h), 1);
    IPLXVerify* pResult = nullptr;
    ASSERT_EQ(PLXGetInterfaceVerify(h, &pResult), 1);
    EXPECT_EQ(pResult->GetReply(), nullptr);
    PLXRelease(h);
    PLXParamVerify empty = Verify("", "pw");
    EXPECT_EQ(PLXVerify(&empty, &h), 0);
    // A null record is turned away before anything is started.
    EXPECT_EQ(PLXVerify(nullptr, &h), 0);
}

TEST_F(PLXVerifyTest, APasswordChangeNeedsTheOldPasswordAndTakesTheNewOne)
{
    PLXParamChangePwd c = {};
    strcpy(c.szServer, "SVC");
    strcpy(c.szServerRecord, "RK01");
    strcpy(c.szAccount, "0004567");
    strcpy(c.szOldPassword, "bad");
    strcpy(c.szNewPassword, "new1");
    unsigned long h = 0;
    // A wrong old password does not make the call fail: it returns 1, and the refusal is code 8 in
    // the result.
    ASSERT_EQ(PLXChangePwd(&c, &h), 1);
    IPLXChangePasswd* pResult = nullptr;
    ASSERT_EQ(PLXGetInterfaceChangePasswd(h, &pResult), 1);
    EXPECT_EQ(pResult->GetResult(), 8);
    PLXRelease(h);
    strcpy(c.szOldPassword, "pw");
    ASSERT_EQ(PLXChangePwd(&c, &h), 1);
    ASSERT_EQ(PLXGetInterfaceChangePasswd(h, &pResult), 1);
    EXPECT_EQ(pResult->GetResult(), 6);
    PLXRelease(h);
    // The change shows in later verifications: "new1" now gives 6, and "pw", which was right
    // before, gives 8.
    EXPECT_EQ(VerifyCode("0004567", "new1"), 6);
    EXPECT_EQ(VerifyCode("0004567", "pw"), 8);
    PLXParamChangePwd last = {};
    // The last record kept is that of the second, accepted change.
    PLXChangePwdGetLastParam(&last);
    EXPECT_STREQ(last.szNewPassword, "new1");
}

TEST_F(PLXVerifyTest, NothingIsSentWithoutAnInProcessClient)
{
    // Undoes the start made by SetUp, so the call below finds no client.
    PLXProxyFini();
    PLXParamVerify p = Verify("0004567", "pw");
    unsigned long h = 0;
    const int nStarts = PLXVerifyGetStarts();
    EXPECT_EQ(PLXVerify(&p, &h), 0);
    // An unchanged count proves that the call was refused before it reached the start function,
    // since nothing was begun.
    EXPECT_EQ(PLXVerifyGetStarts(), nStarts);
}

} // namespace
