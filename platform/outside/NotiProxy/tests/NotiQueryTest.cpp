// Queries of an account's report messages: the complete set, what is new after a status, a
// cleared buffer, queued failures and the reply message to the client's window.
#include <gtest/gtest.h>

#include <NotiObjApi.h>
#include <NotiProxyApi.h>

#include <string.h>

#include <fstream>
#include <string>

#include "NotiTestWnd.h"

namespace {

// Builds a small query folder on disk, <temp>\notiquery<process id>\K1\ACC, holding one order and
// one fill, and points the client at it. The two levels below the root are the channel key and the
// account that Param puts into a query. The process id keeps runs at the same time apart.
class NotiQueryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        // GetTempPathA ends its path with a backslash, so the name follows directly.
        m_folder = std::string(temp) + "notiquery" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_folder.c_str(), NULL);
        CreateDirectoryA((m_folder + "\\K1").c_str(), NULL);
        CreateDirectoryA((m_folder + "\\K1\\ACC").c_str(), NULL);
        // The line starting with # is not a record: the first query below counts two records, this
        // order and the fill.
        Write("orders.txt", "# orders\nA1\t090000\t2330\t0\tB\t0\t1000\t600\t502\t0\tW\n");
        Write("fills.txt", "A1\t090001\t600\t1000\t600000\n");
        KNMsgSetQueryFolder(m_folder.c_str());
        ASSERT_EQ(1, KNMInit(m_wnd.Handle(), 1, "NotiTest", "NotiObj.ApplicationTLR"));
    }
    void TearDown() override
    {
        KNMFini();
        KNMsgFini();
        // RemoveDirectoryA removes only empty folders, so the files go first and then the folders
        // from the innermost outwards.
        DeleteFileA((m_folder + "\\K1\\ACC\\orders.txt").c_str());
        DeleteFileA((m_folder + "\\K1\\ACC\\fills.txt").c_str());
        RemoveDirectoryA((m_folder + "\\K1\\ACC").c_str());
        RemoveDirectoryA((m_folder + "\\K1").c_str());
        RemoveDirectoryA(m_folder.c_str());
    }
    void Write(const char* pszName, const std::string& text)
    {
        // Opening truncates, so each call replaces the whole file. Binary mode keeps the line ends
        // as a single \n.
        std::ofstream out((m_folder + "\\K1\\ACC\\" + pszName).c_str(), std::ios::binary);
        out << text;
    }
    MSGParamQuery Param(const char* pszKey, const char* pszAccount)
    {
        MSGParamQuery param;
        // The zeroed status says that nothing has been received yet, which asks for the complete
        // set.
        memset(&param, 0, sizeof(param));
        strcpy(param.szChannelKey, pszKey);
        strcpy(param.szAccount, pszAccount);
        return param;
    }
    std::string m_folder;
    CNotiTestWnd m_wnd;
};

TEST_F(NotiQueryTest, TheCompleteSetThenWhatIsNew)
{
    MSGParamQuery param = Param("K1", "ACC");
    unsigned long h = 0;
    ASSERT_TRUE(KNMQuery(&param, &h));
    ASSERT_NE(h, 0u);
    IMSGData* pData = nullptr;
    ASSERT_TRUE(KNMGetInterfaceQuery(h, &pData));
    ASSERT_NE(pData, nullptr);
    EXPECT_EQ(pData->GetError(), 0);
    // Kind '1' is a complete set, '2' only what is new since the status given.
    EXPECT_EQ(pData->GetKind(), '1');
    ASSERT_EQ(pData->GetRecordCount(), 2);
    // A record is its file line behind a type letter and a tab: O for orders, F for fills, with
    // the orders first.
    EXPECT_STREQ(pData->GetRecord(0), "O\tA1\t090000\t2330\t0\tB\t0\t1000\t600\t502\t0\tW");
    EXPECT_STREQ(pData->GetRecord(1), "F\tA1\t090001\t600\t1000\t600000");
    // Records are indexed from 0, and an index at the count gives null.
    EXPECT_EQ(pData->GetRecord(2), nullptr);
    INT32 words[2];
    // Bytes 12 to 19 of the header hold the number of orders and then of fills, copied out because
    // the header is raw bytes.
    memcpy(words, pData->GetHeader() + 12, sizeof(words));
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 1);
    param.status.nOrders = words[0];
    param.status.nFills = words[1];
    // The two counts and the generation together form the status that the next query continues
    // from.
    param.status.nGeneration = pData->GetStatus3();
    KNMRelease(h);
    // A released handle gives no more data.
    EXPECT_FALSE(KNMGetInterfaceQuery(h, &pData));

    // The file keeps its first fill and gains a second. With the status at 1 order and 1 fill,
    // only the second fill is new.
    Write("fills.txt", "A1\t090001\t600\t1000\t600000\nA1\t090002\t601\t500\t300500\n");
    ASSERT_TRUE(KNMQuery(&param, &h));
    ASSERT_TRUE(KNMGetInterfaceQuery(h, &pData));
    EXPECT_EQ(pData->GetKind(), '2');
    ASSERT_EQ(pData->GetRecordCount(), 1);
    EXPECT_STREQ(pData->GetRecord(0), "F\tA1\t090002\t601\t500\t300500");
    KNMRelease(h);

    // A cleared buffer: the same status asks for the complete set again.
    EXPECT_TRUE(KNMsgClearBuffer("K1", "ACC"));
    EXPECT_FALSE(KNMsgClearBuffer("", "ACC"));
    ASSERT_TRUE(KNMQuery(&param, &h));
    ASSERT_TRUE(KNMGetInterfaceQuery(h, &pData));
    EXPECT_EQ(pData->GetKind(), '1');
    // One order and two fills, although the status passed in still claims one of each.
    EXPECT_EQ(pData->GetRecordCount(), 3);
    // Cancelling ends the handle just as releasing it does.
    KNMCancel(h);
    EXPECT_FALSE(KNMGetInterfaceQuery(h, &pData));
    // Both calls take 0.
    KNMCancel(0);
    KNMRelease(0);
}

TEST_F(NotiQueryTest, TheReplyComesToTheClientWindow)
{
    MSGParamQuery param = Param("K1", "ACC");
    unsigned long h = 0;
    ASSERT_TRUE(KNMQuery(&param, &h));
    MSG msg;
    // One look at the queue without waiting: the reply must already be posted when KNMQuery
    // returns. The filter leaves other messages alone.
    ASSERT_TRUE(::PeekMessageA(&msg, m_wnd.Handle(), KNM_QUERY_MESSAGE, KNM_QUERY_MESSAGE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    // The reply carries the query's handle, so a window can tell which query it belongs to.
    EXPECT_EQ((unsigned long)msg.lParam, h);
    KNMRelease(h);
}

TEST_F(NotiQueryTest, QueuedFailuresAndBadKeys)
{
    MSGParamQuery param = Param("K1", "ACC");
    unsigned long h = 0;
    const int nStarts = KNMsgGetQueryStarts();
    // Kind 1 makes the next query fail to start; kind 2 lets it start and puts the error in its
    // data. Each is used up by one query.
    KNMsgQueueQueryFailure(1);
    EXPECT_FALSE(KNMQuery(&param, &h));
    KNMsgQueueQueryFailure(2);
    ASSERT_TRUE(KNMQuery(&param, &h));
    IMSGData* pData = nullptr;
    ASSERT_TRUE(KNMGetInterfaceQuery(h, &pData));
    EXPECT_NE(pData->GetError(), 0);
    KNMRelease(h);
    // The query that failed to start is counted too.
    EXPECT_EQ(KNMsgGetQueryStarts(), nStarts + 2);
    MSGParamQuery empty = Param("", "ACC");
    EXPECT_FALSE(KNMQuery(&empty, &h));
    EXPECT_FALSE(KNMQuery(NULL, &h));
    // An account of no folder: an empty complete set.
    MSGParamQuery other = Param("K1", "OTHER");
    ASSERT_TRUE(KNMQuery(&other, &h));
    ASSERT_TRUE(KNMGetInterfaceQuery(h, &pData));
    EXPECT_EQ(pData->GetRecordCount(), 0);
    KNMRelease(h);
}

} // namespace
