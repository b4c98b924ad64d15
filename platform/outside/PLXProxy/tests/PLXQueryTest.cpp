// The account queries: blocks read from the query folder, statuses, replies and release.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <PLXProxyApi.h>

#include <fstream>
#include <string>

#include "PlxNotifyWnd.h"

namespace {

// Gives each test a query folder with three block files for account 9801234 under service record
// RK01, and a client started in process for a collecting window. The client is stopped before its
// window is destroyed, because it was started with that window's handle.
class PLXQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        // GetTempPathA returns a path that already ends in a backslash, so the name follows
        // directly.
        m_folder = std::string(szTemp) + "plxquery_test";
        ::CreateDirectoryA(m_folder.c_str(), NULL);
        ::CreateDirectoryA((m_folder + "\\RK01").c_str(), NULL);
        ::CreateDirectoryA((m_folder + "\\RK01\\9801234").c_str(), NULL);
        // Fields are parted by tabs. A D line gives the report date and each R line one record:
        // the first one here becomes symbol 2330, quantity 2000, kind 5 and first amount 80000.
        Write("F023.txt", "D\t20261216\nR\t2330\t2000\t5\t20261201\t80000\t0\t150.5\nR\t1101\t999\t6\t20261202\t40000\t36000\t180\n");
        // The H line fills the header in order: credit status 0, then five amounts, so 166.25 ends
        // up in dAmount[4].
        Write("F031.txt", "D\t20261216\nH\t0\t100000\t20000\t900000\t80000\t166.25\n");
        Write("Q010.txt", "H\t1\t2\t3\t4\t5\t6\t7\t8\n");
        PLXQuerySetFolder(m_folder.c_str());
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "plx", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        ASSERT_EQ(PLXProxyInit(m_wnd.GetSafeHwnd(), 1, "OVKTALOR", "PLXObj.ApplicationTLR"), 1);
    }
    void TearDown() override
    {
        PLXProxyFini();
        m_wnd.DestroyWindow();
    }
    void Write(const char* pszName, const std::string& text)
    {
        // Binary mode keeps the line ends as written, and opening the file drops its old content,
        // so each test starts from the same text.
        std::ofstream out((m_folder + "\\RK01\\9801234\\" + pszName).c_str(), std::ios::binary);
        out << text;
    }
    // The record starts zeroed, so fields not set here stay empty. strcpy checks no length: each
    // text must fit its field with the end byte.
    static PLXParamQueryTDF Param(const char* pszAccount, const char* pszCodes)
    {
        PLXParamQueryTDF p = {};
        strcpy(p.szServer, "SVC");
        strcpy(p.szServerRecord, "RK01");
        strcpy(p.szAccount, pszAccount);
        strcpy(p.szCodes, pszCodes);
        return p;
    }

    std::string m_folder;
    CPlxNotifyWnd m_wnd;
};

TEST_F(PLXQueryTest, AQueryGivesTheBlocksOfItsCodesAndRepliesToTheWindow)
{
    // Three codes are asked for, parted by commas, but F040 has no file, so the answer holds two
    // blocks and still has status 6.
    PLXParamQueryTDF p = Param("9801234", "F031,F040,F023");
    unsigned long h = 0;
    ASSERT_EQ(PLXQueryTDF(&p, &h), 1);
    EXPECT_GE(h, 0x1000ul);
    Pump();
    ASSERT_EQ(m_wnd.received.size(), 1u);
    // The message carries the transport status first and then the handle, which is how the client
    // finds the answer it belongs to.
    EXPECT_EQ(m_wnd.received[0], std::make_pair((WPARAM)0, (LPARAM)h));
    IPLXTDF* pResult = NULL;
    ASSERT_EQ(PLXGetInterfaceQueryTDF(h, &pResult), 1);
    EXPECT_EQ(pResult->GetStatus(), 6);
    EXPECT_EQ(pResult->GetBlockCount(), 2);     // no F040 file
    IPLXTDFBlock* pBlock = NULL;
    EXPECT_EQ(pResult->FindBlock("F040", &pBlock), 0);
    ASSERT_EQ(pResult->FindBlock("F023", &pBlock), 1);
    EXPECT_EQ(pBlock->GetReportDate(), 20261216);
    ASSERT_EQ(pBlock->GetRecordSize(), sizeof(TDFRecord_F023));
    ASSERT_EQ(pBlock->GetRecordCount(), 2);
    TDFRecord_F023 records[2];
    EXPECT_EQ(pBlock->CopyRecords(records, 1), 0);      // not the records' size
    // The size given must match all records together, here two times the record size; the single
    // byte tried before is refused.
    ASSERT_EQ(pBlock->CopyRecords(records, sizeof(records)), 1);
    EXPECT_STREQ(records[0].szSymbol, "2330");
    EXPECT_EQ(records[0].nQuantity, 2000);
    EXPECT_EQ(records[0].nKind, 5);
    EXPECT_DOUBLE_EQ(records[0].dFirst, 80000);
    EXPECT_DOUBLE_EQ(records[1].dSecond, 36000);
    EXPECT_DOUBLE_EQ(records[1].dRatio, 180);
    ASSERT_EQ(pResult->FindBlock("F031", &pBlock), 1);
    TDFHeader_F031 header;
    ASSERT_EQ(pBlock->GetHeaderLength(), sizeof(header));
    ASSERT_EQ(pBlock->CopyHeader(&header, sizeof(header)), 1);
    EXPECT_EQ(header.nCreditStatus, 0);
    EXPECT_DOUBLE_EQ(header.dAmount[4], 166.25);
    PLXRelease(h);
    EXPECT_EQ(PLXGetInterfaceQueryTDF(h, &pResult), 0);
}

TEST_F(PLXQueryTest, StatusesOfAsyncQueriesUnknownAccountsAndQueuedAnswers)
{
    unsigned long h = 0;
    PLXParamQueryTDF p = Param("9801234", "Q010");
    ASSERT_EQ(PLXAsyncQueryTDF(&p, &h), 1);
    IPLXTDF* pResult = NULL;
    ASSERT_EQ(PLXGetInterfaceAsyncQueryTDF(h, &pResult), 1);
    // An async query that finds its block reports 0, where the plain query reports 6.
    EXPECT_EQ(pResult->GetStatus(), 0);
    EXPECT_EQ(pResult->GetBlockCount(), 1);
    // Cancelling drops the answer as a release does, so the handle finds nothing afterwards.
    PLXCancel(h);
    EXPECT_EQ(PLXGetInterfaceAsyncQueryTDF(h, &pResult), 0);

    // An account without a folder does not stop the query from starting; the answer carries status
    // 7 instead.
    p = Param("1111111", "F023");
    ASSERT_EQ(PLXQueryTDF(&p, &h), 1);
    ASSERT_EQ(PLXGetInterfaceQueryTDF(h, &pResult), 1);
    EXPECT_EQ(pResult->GetStatus(), 7);
    PLXRelease(h);

    p = Param("9801234", "F023");
    // Queued statuses are used up in order, one for each query. The 8 becomes the status of the
    // first answer, which has no blocks, the -1 makes the second start fail, and the third query
    // runs normally.
    PLXQueryQueueStatus(8);
    PLXQueryQueueStatus(-1);
    ASSERT_EQ(PLXQueryTDF(&p, &h), 1);
    ASSERT_EQ(PLXGetInterfaceQueryTDF(h, &pResult), 1);
    EXPECT_EQ(pResult->GetStatus(), 8);
    EXPECT_EQ(pResult->GetBlockCount(), 0);
    PLXRelease(h);
    const int nStarts = PLXQueryGetStarts();
    EXPECT_EQ(PLXQueryTDF(&p, &h), 0);
    // A start that fails is counted too.
    EXPECT_EQ(PLXQueryGetStarts(), nStarts + 1);
    EXPECT_EQ(PLXQueryTDF(&p, &h), 1);
    PLXRelease(h);

    PLXParamQueryTDF empty = {};
    EXPECT_EQ(PLXQueryTDF(&empty, &h), 0);
    PLXRelease(0);
    PLXCancel(0);
    // Handle 0 is accepted by both calls above, and the count shows that no answer is still held.
    EXPECT_EQ(PLXQueryGetCount(), 0);
}

} // namespace
