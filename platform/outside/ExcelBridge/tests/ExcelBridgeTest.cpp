// The add-in server: scripted dialog answers, the notifications it takes, and its DDE link
// server as a DDE client of another thread sees it.
#include "ExcelBridge.h"
#include "RivirDdeServer.h"

#include <gtest/gtest.h>
#include <ddeml.h>

#include "TestPump.h"

#include <string>
#include <thread>

namespace
{
class ExcelBridgeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ExcelBridgeSetScript(nullptr);
        ASSERT_EQ(1, InitExcelAddInServer());
    }
    void TearDown() override
    {
        FiniExcelAddInServer();
        ExcelBridgeSetScript(nullptr);
    }
};

// Requests an item of a topic from a client thread while this thread serves; "<none>" when the
// conversation or the request fails.
std::string DdeRequest(const char* topic, const char* item)
{
    std::string result = "<none>";
    bool done = false;
    std::thread client([&] {
        DWORD inst = 0;
        if (DdeInitializeA(&inst, [](UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) -> HDDEDATA {
                return 0;
            }, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
            HSZ service = DdeCreateStringHandleA(inst, "RIVIR", CP_WINANSI);
            HSZ hszTopic = DdeCreateStringHandleA(inst, topic, CP_WINANSI);
            HSZ hszItem = DdeCreateStringHandleA(inst, item, CP_WINANSI);
            HCONV conv = DdeConnect(inst, service, hszTopic, nullptr);
            if (conv) {
                HDDEDATA data = DdeClientTransaction(nullptr, 0, conv, hszItem, CF_TEXT, XTYP_REQUEST, 10000, nullptr);
                if (data) {
                    DWORD n = 0;
                    LPBYTE p = DdeAccessData(data, &n);
                    result.assign(reinterpret_cast<const char*>(p), n > 0 ? strnlen((const char*)p, n) : 0);
                    DdeUnaccessData(data);
                    DdeFreeDataHandle(data);
                }
                DdeDisconnect(conv);
            }
            DdeFreeStringHandle(inst, service);
            DdeFreeStringHandle(inst, hszTopic);
            DdeFreeStringHandle(inst, hszItem);
            DdeUninitialize(inst);
        }
        done = true;
    });
    PumpUntil([&] { return done; }, 30000);
    client.join();
    return result;
}
} // namespace

TEST_F(ExcelBridgeTest, QuoteDialogAnswersFromTheScriptThenCancels)
{
    ExcelBridgeSetScript("quote TSE.TW,2330.TW 48,51,8\n");
    ASSERT_EQ(1, CallQuoteWizard());
    CStringArray symbols;
    CUIntArray ids;
    ASSERT_EQ(1, fnGetQuoteWizardData(&symbols, &ids));
    ASSERT_EQ(2, symbols.GetSize());
    EXPECT_STREQ("TSE.TW", symbols[0]);
    EXPECT_STREQ("2330.TW", symbols[1]);
    ASSERT_EQ(3, ids.GetSize());
    EXPECT_EQ(48u, ids[0]);
    EXPECT_EQ(8u, ids[2]);
    CStringArray titles;
    ASSERT_EQ(1, fnGetTitleName(&ids, &titles));
    ASSERT_EQ(3, titles.GetSize());
    EXPECT_STREQ("成交價", titles[0]);
    EXPECT_STREQ("最高", titles[2]);
    // No line left: the dialog is cancelled.
    EXPECT_EQ(0, CallQuoteWizard());
    EXPECT_NE(-1, ExcelBridgeCallLog().Find("CallQuoteWizard 1\nCallQuoteWizard 0\n"));
}

TEST_F(ExcelBridgeTest, KLineAndHistoryDialogsAndBrokenLines)
{
    ExcelBridgeSetScript("kdata TSE.TW 8 3\nhist 2330.TW 9 20 7,8,9\nkdata cancel\nkdata X 8 many\n"
                         "display TSE.TW 加權指數\n");
    ASSERT_EQ(1, CallKDataHelper());
    CString symbol;
    FreqType freq = 0;
    int count = 0;
    ASSERT_EQ(1, fnGetKData(symbol, freq, count));
    EXPECT_STREQ("TSE.TW", symbol);
    EXPECT_EQ(8, freq);
    EXPECT_EQ(3, count);
    ASSERT_EQ(1, CallHistDataHelper());
    CUIntArray ids;
    ASSERT_EQ(1, fnGetHistData(symbol, freq, count, &ids));
    EXPECT_STREQ("2330.TW", symbol);
    EXPECT_EQ(9, freq);
    EXPECT_EQ(20, count);
    EXPECT_EQ(3, ids.GetSize());
    CStringArray names, titles;
    ASSERT_EQ(1, fnGetHistFieldName(&ids, &names, &titles));
    EXPECT_EQ(3, names.GetSize());
    EXPECT_STREQ("開盤", titles[0]);
    EXPECT_EQ(0, CallKDataHelper()); // cancel
    EXPECT_EQ(0, CallKDataHelper()); // a count that is no number
    CStringArray in, texts;
    in.Add("TSE.TW");
    in.Add("2330.TW");
    ASSERT_EQ(1, fnGetSymbolDisplayText(&in, &texts));
    ASSERT_EQ(2, texts.GetSize());
    EXPECT_STREQ("加權指數", texts[0]);
    EXPECT_STREQ("", texts[1]);
}

TEST_F(ExcelBridgeTest, NotInitialisedAnswersNothing)
{
    FiniExcelAddInServer();
    ExcelBridgeSetScript("quote TSE.TW 48\n");
    EXPECT_EQ(0, CallQuoteWizard());
    EXPECT_EQ(0, OnExcelAddInNotify(13, 5));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(13));
    ASSERT_EQ(1, InitExcelAddInServer());
    EXPECT_EQ(1, OnExcelAddInNotify(13, 5));
    EXPECT_EQ(1, ExcelBridgeNotifyCount(13));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(8));
}

TEST(RivirItems, ItemsParseFromTheRight)
{
    CString symbol;
    CStringArray fields;
    ASSERT_TRUE(CRivirDdeServer::ParseQuoteItem("TSE.TW-ID,Name,Price", symbol, fields));
    EXPECT_STREQ("TSE.TW", symbol);
    ASSERT_EQ(3, fields.GetSize());
    EXPECT_STREQ("Price", fields[2]);
    ASSERT_TRUE(CRivirDdeServer::ParseQuoteItem("A-B-ID", symbol, fields));
    EXPECT_STREQ("A-B", symbol);
    EXPECT_FALSE(CRivirDdeServer::ParseQuoteItem("NoFields", symbol, fields));
    EXPECT_FALSE(CRivirDdeServer::ParseQuoteItem("-ID", symbol, fields));

    int freq = 0, count = 0;
    ASSERT_TRUE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-3", symbol, freq, count));
    EXPECT_STREQ("TSE.TW", symbol);
    EXPECT_EQ(8, freq);
    EXPECT_EQ(3, count);
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Fortnight-3", symbol, freq, count));
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-x", symbol, freq, count));
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day-40000", symbol, freq, count));
    EXPECT_FALSE(CRivirDdeServer::ParseKlineItem("TSE.TW-Day--1", symbol, freq, count));

    ASSERT_TRUE(CRivirDdeServer::ParseHistItem("2330.TW-NormalizedDay-5-DATE,Open", symbol, freq, count, fields));
    EXPECT_STREQ("2330.TW", symbol);
    EXPECT_EQ(11, freq);
    EXPECT_EQ(5, count);
    ASSERT_EQ(2, fields.GetSize());
    EXPECT_STREQ("DATE", fields[0]);
    EXPECT_EQ(16, CRivirDdeServer::FreqCode("Year"));
    EXPECT_EQ(0, CRivirDdeServer::FreqCode("year"));
}

TEST_F(ExcelBridgeTest, LinkServerAnswersItsTopicsOverDde)
{
    // Without the market-data client a quote row holds the symbol and empty values, and a
    // K-line item its rows of empty columns.
    EXPECT_EQ("TSE.TW\t\t", DdeRequest("Quote", "TSE.TW-ID,Price,Volume"));
    EXPECT_EQ("\t\t\t\t\t\r\n\t\t\t\t\t\r\n\t\t\t\t\t", DdeRequest("Kline", "TSE.TW-Day-3"));
    EXPECT_EQ("\t", DdeRequest("Hist", "TSE.TW-Week-1-DATE,Open"));
    EXPECT_EQ("<none>", DdeRequest("Kline", "TSE.TW-Fortnight-3"));
    EXPECT_EQ("<none>", DdeRequest("Other", "TSE.TW-ID"));
}
