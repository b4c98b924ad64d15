// The account checks: the answer of the query folder or of a queued answer, the notification to
// the client's window, the result record and its release.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <PLXProxyApi.h>

#include <fstream>
#include <string>

#include "PlxNotifyWnd.h"

namespace {

class PLXVerifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        m_folder = std::string(szTemp) + "plxverify_test";
        ::CreateDirectoryA(m_folder.c_str(), NULL);
        ::CreateDirectoryA((m_folder + "\\RK01").c_str(), NULL);
        ::CreateDirectoryA((m_folder + "\\RK01\\0000123").c_str(), NULL);
        ::CreateDirectoryA((m_folder + "\\RK01\\0000456").c_str(), NULL);
        std::ofstream((m_folder + "\\RK01\\0000456\\password.txt").c_str(), std::ios::binary) << "secret\r\n";
        PLXQuerySetFolder(m_folder.c_str());
        PLXVerifyClearAnswers();
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_EQ(PLXProxyInit(m_wnd.GetSafeHwnd(), 1, "OVKTALOR", "PLXObj.ApplicationTLR"), 1);
    }
    void TearDown() override
    {
        PLXVerifyClearAnswers();
        PLXProxyFini();
        m_wnd.DestroyWindow();
    }
    static PLXParamVerify Param(const char* pszAccount, const char* pszPassword)
    {
        PLXParamVerify p = {};
        strcpy(p.szServer, "SVC");
        strcpy(p.szServerRecord, "RK01");
        strcpy(p.szAccount, pszAccount);
        strcpy(p.szPassword, pszPassword);
        return p;
    }
    // The result code of a check that answered with status 0.
    int Check(const char* pszAccount, const char* pszPassword)
    {
        PLXParamVerify p = Param(pszAccount, pszPassword);
        unsigned long h = 0;
        if (PLXVerify(&p, &h) != 1)
            return -1;
        m_wnd.received.clear();
        Pump();
        EXPECT_EQ(m_wnd.received.size(), 1u);
        if (m_wnd.received.empty() || m_wnd.received[0] != std::make_pair((WPARAM)0, (LPARAM)h))
            return -2;
        IPLXVerify* pResult = NULL;
        if (PLXGetInterfaceVerify(h, &pResult) != 1 || pResult == NULL)
            return -3;
        const int nResult = pResult->GetResult()->nResult;
        EXPECT_STREQ(pResult->GetResult()->szAccount, pszAccount);
        PLXRelease(h);
        EXPECT_EQ(PLXGetInterfaceVerify(h, &pResult), 0) << "released";
        return nResult;
    }

    std::string m_folder;
    CPlxNotifyWnd m_wnd;
};

} // namespace

TEST_F(PLXVerifyTest, TheFolderAndThePasswordFileDecide)
{
    struct Case { const char* pszAccount; const char* pszPassword; int nResult; } cases[] = {
        {"0000123", "any", 6},
        {"0000456", "secret", 6},
        {"0000456", "Secret", 8},
        {"0000789", "pw", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nResult, Check(c.pszAccount, c.pszPassword)) << c.pszAccount << " " << c.pszPassword;
    EXPECT_EQ(0, PLXVerifyGetCount());
}

TEST_F(PLXVerifyTest, AQueuedAnswerIsTakenAndAFailedStartSendsNothing)
{
    PLXVerifyQueueAnswer(3, 0);
    PLXParamVerify p = Param("0000123", "pw");
    unsigned long h = 0;
    ASSERT_EQ(PLXVerify(&p, &h), 1);
    EXPECT_GE(h, 0x40000000ul);
    Pump();
    ASSERT_EQ(m_wnd.received.size(), 1u);
    EXPECT_EQ(m_wnd.received[0], std::make_pair((WPARAM)3, (LPARAM)h));
    PLXParamVerify last = {};
    PLXVerifyGetLastParam(&last);
    EXPECT_STREQ("0000123", last.szAccount);
    EXPECT_STREQ("SVC", last.szServer);
    PLXRelease(h);

    PLXVerifyQueueAnswer(-1, 0);
    m_wnd.received.clear();
    h = 0;
    EXPECT_EQ(PLXVerify(&p, &h), 0);
    Pump();
    EXPECT_TRUE(m_wnd.received.empty());
    // No account: refused.
    PLXParamVerify empty = Param("", "pw");
    EXPECT_EQ(PLXVerify(&empty, &h), 0);
    EXPECT_EQ(PLXVerify(NULL, &h), 0);
    EXPECT_EQ(0, PLXVerifyGetCount());
}

TEST_F(PLXVerifyTest, WithoutTheClientNothingStarts)
{
    PLXProxyFini();
    PLXParamVerify p = Param("0000123", "pw");
    unsigned long h = 0;
    const int nStarts = PLXVerifyGetStarts();
    EXPECT_EQ(PLXVerify(&p, &h), 0);
    EXPECT_EQ(nStarts, PLXVerifyGetStarts());
}
