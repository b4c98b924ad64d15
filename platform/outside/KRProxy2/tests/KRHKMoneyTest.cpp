// The Hong Kong money requests: the bank balances with their header at the record bytes the views
// read, the withdrawal applications and history, and a new application's and a cancellation's
// amount and texts taken within their fields.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> R;

// Requests to the scripted trading object for account A1: each made by make, sent, and its result kept.
class KRHKMoneyTest : public ::testing::Test
{
protected:
    void SetUp() override { m_pTS = new CKRTradeStandIn; }
    // GoogleTest runs this after a failed ASSERT in the body too, hence the NULL checks. The
    // result goes first, then the request, and the trading object last.
    void TearDown() override
    {
        if (m_pResult != NULL)
            m_pResult->Release();
        if (m_pRequest != NULL)
            m_pRequest->Release();
        m_pTS->Release();
    }
    // Scripts the answer to nQuery, replacing an earlier script for it. A nonzero nCode also sets
    // the error texts; the records are passed along either way.
    void Answer(int nQuery, const std::vector<R>& records, int nCode = 0)
    {
        KRQueryAnswer answer;
        answer.nCode = nCode;
        answer.strErrorCode = nCode != 0 ? "E1" : "";
        answer.strDescription = nCode != 0 ? "refused" : "";
        answer.strServerTime = "2024/03/08 16:30:00";
        answer.records = records;
        m_pTS->SetQueryAnswer(nQuery, &answer);
    }
    // make is any callable, so a request with parameters can capture them. A failed ASSERT leaves
    // Send but not the calling test. Both member pointers are overwritten, so a test that sends
    // twice must release and clear them in between.
    template <class Make>
    void Send(Make make)
    {
        ASSERT_TRUE(make(m_pTS, &m_pRequest));
        KRP_ACCOUNT_BLOCK block = {};
        KRSetText(block.szAccountID, "A1");
        ASSERT_TRUE(m_pRequest->SetAccountInfo(&block));
        // 0 says that the call went through, not that it was accepted: an answer scripted with
        // code 8200 passes here too, and the refusal shows in the result.
        ASSERT_EQ(0, m_pRequest->Call(0));
        ASSERT_TRUE(m_pRequest->GetResult(&m_pResult));
    }
    CKRTradeStandIn::QueryCall LastCall() const
    {
        const std::vector<CKRTradeStandIn::QueryCall> calls = m_pTS->GetQueryCalls();
        // back() on an empty vector is undefined, so without calls a default QueryCall is
        // returned.
        return calls.empty() ? CKRTradeStandIn::QueryCall() : calls.back();
    }

    CKRTradeStandIn* m_pTS = NULL;
    ITSRequest* m_pRequest = NULL;
    ITSResult* m_pResult = NULL;
};

// Reads by offset instead of member name, so that the layout itself is tested; memcpy also works
// where the offset is not aligned for a double.
double DoubleAt(const void* p, size_t n)
{
    double d = 0.0;
    memcpy(&d, static_cast<const BYTE*>(p) + n, sizeof(d));
    return d;
}

INT32 IntAt(const void* p, size_t n)
{
    INT32 v = 0;
    memcpy(&v, static_cast<const BYTE*>(p) + n, sizeof(v));
    return v;
}

// Points into the record without copying, so the record must outlive the use and the text must be
// terminated.
const char* TextAt(const void* p, size_t n)
{
    return reinterpret_cast<const char*>(p) + n;
}

// A 23-field balance record with T+2 = 2, T+1 = 1, T+3..T+10 = 3..10.
R BalanceFields(const std::string& account, const std::string& currency, const std::string& kind)
{
    // T+2 comes before T+1. The last values mirror record offsets: 160.5 is expected at byte 160,
    // 176.5 at 176 and 184.5 at 184.
    return {account, "HK", currency, "2", "1", "500.5", "400.25", "20240308", "163000", kind, "20240307",
            "3", "4", "5", "6", "7", "8", "9", "10", "160.5", "168", "176.5", "184.5"};
}
} // namespace

TEST_F(KRHKMoneyTest, TheBankBalanceReadsItsHeaderAndRecordsAtTheirBytes)
{
    // Two balances with two seven-field bank records between them. The first bank record becomes
    // the header; the second appears neither there nor in the count.
    Answer(KRP_QUERY_HKBANKBALANCE,
           {BalanceFields("A1", "HKD", "3"), {"024", "中國銀行", "111-222", "004", "匯豐銀行", "333-444", "https://bank.example/b"},
            {"9", "second header", "x", "x", "x", "x", "x"}, BalanceFields("A1", "USD", "2")});
    Send([](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryBankBalance(pTS, pp); });
    EXPECT_EQ(KRP_QUERY_HKBANKBALANCE, LastCall().nQuery);
    EXPECT_EQ("A1", LastCall().strAccountID);

    ITSResultHKQueryBankBalance typed;
    ASSERT_TRUE(KRPResult_HKQueryBankBalance(m_pResult, &typed));
    EXPECT_STREQ("20240308163000", typed.GetTime());
    const KRP_HKBANKBALANCE_HEADER* pHeader = typed.GetHeader();
    ASSERT_NE(nullptr, pHeader);
    // Each bank takes 288 bytes and then 256: offsets 0 and 288 for the first, 544 and 832 for the
    // second, which puts the last text at 1088.
    EXPECT_STREQ("中國銀行", TextAt(pHeader, 0));
    EXPECT_STREQ("111-222", TextAt(pHeader, 288));
    EXPECT_STREQ("匯豐銀行", TextAt(pHeader, 544));
    EXPECT_STREQ("333-444", TextAt(pHeader, 832));
    EXPECT_STREQ("https://bank.example/b", TextAt(pHeader, 1088));

    ASSERT_EQ(2, typed.GetCount());
    const KRP_HKBANKBALANCE_REC* r = typed.GetRecord(0);
    EXPECT_STREQ("A1", TextAt(r, 0));
    EXPECT_STREQ("HK", TextAt(r, 32));
    EXPECT_STREQ("HKD", TextAt(r, 38));
    // Fields 3 to 6 fill bytes 48 to 72. T+3 to T+10 run from 96 in steps of 8, so T+10 lies at 96
    // + 7 * 8 = 152.
    const struct
    {
        size_t nAt;
        double dValue;
    } amounts[] = {{48, 2}, {56, 1}, {64, 500.5}, {72, 400.25}, {96, 3}, {104, 4}, {152, 10}, {160, 160.5},
                   {176, 176.5}, {184, 184.5}};
    for (const auto& a : amounts)
        EXPECT_DOUBLE_EQ(a.dValue, DoubleAt(r, a.nAt)) << a.nAt;
    EXPECT_EQ(20240308, IntAt(r, 80));
    EXPECT_EQ(163000, IntAt(r, 84));
    EXPECT_EQ(3, IntAt(r, 88));
    EXPECT_STREQ("USD", TextAt(typed.GetRecord(1), 38));
    EXPECT_EQ(2, typed.GetRecord(1)->nKind);
}

TEST_F(KRHKMoneyTest, AnAnswerWithoutBankAccountsHasNoHeaderAndAFailedOneNoResult)
{
    Answer(KRP_QUERY_HKBANKBALANCE, {BalanceFields("A1", "HKD", "1")});
    Send([](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryBankBalance(pTS, pp); });
    ITSResultHKQueryBankBalance typed;
    ASSERT_TRUE(KRPResult_HKQueryBankBalance(m_pResult, &typed));
    // Without a bank record the header pointer is null, so a caller has to test it before reading.
    EXPECT_EQ(nullptr, typed.GetHeader());
    EXPECT_EQ(1, typed.GetCount());
    // Another request's answer is not a balance.
    ITSResultHKQueryWithdraw other;
    EXPECT_FALSE(KRPResult_HKQueryWithdraw(m_pResult, &other));

    // The next Send overwrites both pointers, so the first pair is released here. Clearing them
    // keeps TearDown from releasing them again should that Send stop early.
    m_pResult->Release();
    m_pResult = NULL;
    m_pRequest->Release();
    m_pRequest = NULL;
    Answer(KRP_QUERY_HKBANKBALANCE, {BalanceFields("A1", "HKD", "1")}, 8200);
    Send([](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryBankBalance(pTS, pp); });
    // The record is the same as before, so the code 8200 alone makes this fail.
    EXPECT_FALSE(KRPResult_HKQueryBankBalance(m_pResult, &typed));
}

TEST_F(KRHKMoneyTest, ALongTextIsCutWithinItsFieldAtAWholeCharacter)
{
    // A currency of 12 bytes in a field of 10 and an account whose 31st byte starts a Big5 character.
    R fields = BalanceFields(std::string(30, 'a') + "國X", "HKDHKDHKDHKD", "1");
    Answer(KRP_QUERY_HKBANKBALANCE, {fields});
    Send([](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryBankBalance(pTS, pp); });
    ITSResultHKQueryBankBalance typed;
    ASSERT_TRUE(KRPResult_HKQueryBankBalance(m_pResult, &typed));
    const KRP_HKBANKBALANCE_REC* r = typed.GetRecord(0);
    EXPECT_EQ(std::string(30, 'a'), std::string(r->szText));
    // Nine letters and the end fill the field, which starts at byte 38; the T+2 amount follows at
    // 48.
    EXPECT_EQ("HKDHKDHKD", std::string(r->szCurrency));
}

TEST_F(KRHKMoneyTest, AnApplicationSendsItsAmountCurrencyAndDate)
{
    Answer(KRP_QUERY_HKWITHDRAW, {{"OID9", "1500.5"}});
    KRP_HKWithdrawParam param = {};
    param.dAmount = 1500.5;
    // A currency id filling its eight bytes without end.
    memcpy(param.szCurrency, "HKDXXXXX", 8);
    param.nDate = 20240308;
    Send([&](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKWithdraw(pTS, pp, &param); });
    const CKRTradeStandIn::QueryCall call = LastCall();
    EXPECT_EQ(KRP_QUERY_HKWITHDRAW, call.nQuery);
    EXPECT_EQ(20240308, call.nValue1);
    EXPECT_DOUBLE_EQ(1500.5, call.texts.dValue);
    // All eight letters arrive although the source has no terminator, so the copy has to stop at
    // the field's size and add the end itself.
    EXPECT_STREQ("HKDXXXXX", call.texts.szText[0]);
    ITSResultHKWithdraw typed;
    ASSERT_TRUE(KRPResult_HKWithdraw(m_pResult, &typed));
    EXPECT_EQ("OID9", typed.m_strOID);
    EXPECT_DOUBLE_EQ(1500.5, typed.m_dAmount);
    ITSResultHKWithdrawCancel cancel;
    EXPECT_FALSE(KRPResult_HKWithdrawCancel(m_pResult, &cancel));
}

TEST_F(KRHKMoneyTest, ACancellationSendsItsReferenceTextsWithinTheirFields)
{
    Answer(KRP_QUERY_HKWITHDRAWCANCEL, {}, 8200);
    KRP_HKWithdrawCancelParam param = {};
    // The order number is a double and travels in texts.dValue, the slot that carries the amount
    // of an application.
    param.dOrderNo = 77;
    // Three letters without a terminator; the zeroed param supplies it.
    memcpy(param.szCurrency, "USD", 3);
    param.nDate = 20240308;
    KRSetText(param.szText1, "F15");
    // The second text fills its 256 bytes without end.
    memset(param.szText2, 'w', sizeof(param.szText2));
    Send([&](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKWithdrawCancel(pTS, pp, &param); });
    const CKRTradeStandIn::QueryCall call = LastCall();
    EXPECT_EQ(KRP_QUERY_HKWITHDRAWCANCEL, call.nQuery);
    EXPECT_DOUBLE_EQ(77.0, call.texts.dValue);
    EXPECT_STREQ("USD", call.texts.szText[0]);
    EXPECT_STREQ("F15", call.texts.szText[1]);
    // Unlike the eight-byte currency, which arrives whole, this text gives up its last byte to the
    // terminator.
    EXPECT_EQ(std::string(255, 'w'), std::string(call.texts.szText[2]));
    // A refused cancellation has no outcome; its code and texts are the result's.
    ITSResultHKWithdrawCancel typed;
    EXPECT_FALSE(KRPResult_HKWithdrawCancel(m_pResult, &typed));
    EXPECT_EQ(8200, m_pResult->GetResultCode());
    EXPECT_STREQ("E1", m_pResult->GetErrorCode());
    EXPECT_STREQ("refused", m_pResult->GetDescription());
}

TEST_F(KRHKMoneyTest, ApplicationsAndHistoryReadTheirRecords)
{
    // The status at index 8 separates the confirmation date (7) from its time (9); the two are
    // joined to 20240309101500.
    Answer(KRP_QUERY_HKQUERYWITHDRAW, {{"A1", "1234", "F15", "20240308", "093015", "HKD", "1500.50", "20240309",
                                        "處理中", "101500", "0:ok", "1", "W77"}});
    Send([](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryWithdraw(pTS, pp); });
    ITSResultHKQueryWithdraw apps;
    ASSERT_TRUE(KRPResult_HKQueryWithdraw(m_pResult, &apps));
    ASSERT_EQ(1, apps.GetCount());
    const KRP_HKQueryWithdrawInfo* a = apps.GetRecord(0);
    EXPECT_STREQ("A1", a->szAccount);
    EXPECT_EQ(1234, a->nOrderNo);
    EXPECT_STREQ("F15", a->szFuncID);
    EXPECT_STREQ("20240308093015", a->szTime);
    EXPECT_STREQ("HKD", a->szCurrency);
    EXPECT_DOUBLE_EQ(1500.5, a->dAmount);
    EXPECT_STREQ("處理中", a->szStatus);
    EXPECT_STREQ("20240309101500", a->szConfirmTime);
    EXPECT_EQ(1, a->nActions);
    EXPECT_STREQ("W77", a->szWebID);

    m_pResult->Release();
    m_pResult = NULL;
    m_pRequest->Release();
    m_pRequest = NULL;
    // The first seven fields match an application's; then the status sits at index 7, where an
    // application has its confirmation date, and the message at 8.
    Answer(KRP_QUERY_HKQUERYHISTWITHDRAW, {{"A1", "88", "F15", "20240301", "120000", "USD", "20", "已完成", "0:"}});
    const KRP_HKQueryWithdrawParam range = {20240301, 20240308};
    Send([&](IKRTradeObj* pTS, ITSRequest** pp) { return KRPRequest_HKQueryHistWithdraw(pTS, pp, &range); });
    EXPECT_EQ(20240301, LastCall().nValue1);
    EXPECT_EQ(20240308, LastCall().nValue2);
    ITSResultHKQueryHistWithdraw hist;
    ASSERT_TRUE(KRPResult_HKQueryHistWithdraw(m_pResult, &hist));
    ASSERT_EQ(1, hist.GetCount());
    EXPECT_STREQ("已完成", hist.GetRecord(0)->szStatus);
    EXPECT_STREQ("0:", hist.GetRecord(0)->szMessage);
    EXPECT_STREQ("20240301120000", hist.GetRecord(0)->szTime);
    // These nine fields carry no actions value, so the member reads 0.
    EXPECT_EQ(0, hist.GetRecord(0)->nActions);
}
