// The overseas real-time holdings query: its request with the trading date and the account block,
// the record of the gateway's Hong Kong position fields (the quantity block's figures, texts
// within their fields), its route, another answer refused; the market-order flag of a trading
// object's service information.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct CHoldingHeld
{
    ITSRequest* pRequest = NULL;
    ITSResult* pResult = NULL;
    ~CHoldingHeld()
    {
        if (pResult != NULL)
            pResult->Release();
        if (pRequest != NULL)
            pRequest->Release();
    }
};
} // namespace

TEST(KRHKHolding, TheRequestAsksWithTheTradingDateAndReadsThePositionRecords)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer answer;
    answer.strServerTime = "2024/03/08 10:15:30";
    // Yesterday 1000, current 900, buy orders 50, buy fills 200, sell orders 400, sell fills 300.
    answer.records = {{"00700.HK", "1000", "900", "50", "200", "400", "300", "HKD"}, {"AAPL.US"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKHOLDING, &answer);
    CHoldingHeld held;
    const KRP_QUERY_INFO2 info = {20240308};
    ASSERT_TRUE(KRPRequest_HKQueryHolding(pTS, &held.pRequest, &info));
    EXPECT_EQ(-1, held.pRequest->Call(0)) << "no account block";
    KRP_ACCOUNT_BLOCK block = {};
    KRSetText(block.szAccountID, "A1");
    ASSERT_TRUE(held.pRequest->SetAccountInfo(&block));
    ASSERT_EQ(0, held.pRequest->Call(0));
    ASSERT_TRUE(held.pRequest->GetResult(&held.pResult));
    ASSERT_NE(nullptr, held.pResult);
    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKHOLDING, calls[0].nQuery);
    EXPECT_EQ(20240308, calls[0].nValue1);
    EXPECT_EQ(0, calls[0].nValue2);
    EXPECT_EQ("A1", calls[0].strAccountID);

    ITSResultHKHolding typed;
    ASSERT_TRUE(KRPResult_HKQueryHolding(held.pResult, &typed));
    EXPECT_STREQ("20240308101530", typed.GetTime());
    ASSERT_EQ(2, typed.GetCount());
    const KRP_HK_HOLDING_RECORD* r = typed.GetRecord(0);
    EXPECT_STREQ("00700.HK", r->szSymbol);
    // The figures at their record bytes: yesterday 16, buy orders 24, buy fills 28, sell orders 32,
    // sell fills 36; the currency from 88.
    const BYTE* p = reinterpret_cast<const BYTE*>(r);
    const struct
    {
        size_t nAt;
        INT32 nValue;
    } figures[] = {{16, 1000}, {20, 900}, {24, 50}, {28, 200}, {32, 400}, {36, 300}, {40, 0}, {84, 0}};
    for (const auto& f : figures)
    {
        INT32 n = -1;
        memcpy(&n, p + f.nAt, sizeof(n));
        EXPECT_EQ(f.nValue, n) << f.nAt;
    }
    EXPECT_STREQ("HKD", reinterpret_cast<const char*>(p + 88));
    // A short record: the missing fields empty or 0.
    EXPECT_STREQ("AAPL.US", typed.GetRecord(1)->szSymbol);
    EXPECT_EQ(0, typed.GetRecord(1)->nFigures[KRP_HKHOLD_YESTERDAY]);
    EXPECT_STREQ("", typed.GetRecord(1)->szCurrency);

    // The answer is no order answer, and an order query's answer is no holdings answer.
    ITSResultHKQueryOrder orders;
    EXPECT_FALSE(KRPResult_HKQueryOrder(held.pResult, &orders));
    EXPECT_FALSE(KRPResult_HKQueryHolding(held.pResult, (ITSResultHKHolding*)NULL));
    answer.records.clear();
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYORDER, &answer);
    CHoldingHeld other;
    const KRP_QUERY_INFO orderInfo = {20240308, 99};
    ASSERT_TRUE(KRPRequest_HKQueryOrder(pTS, &other.pRequest, &orderInfo));
    ASSERT_TRUE(other.pRequest->SetAccountInfo(&block));
    ASSERT_EQ(0, other.pRequest->Call(0));
    ASSERT_TRUE(other.pRequest->GetResult(&other.pResult));
    EXPECT_FALSE(KRPResult_HKQueryHolding(other.pResult, &typed));
    pTS->Release();
}

TEST(KRHKHolding, TextsEndInsideTheirFieldsAndTheRouteIsThePositionPage)
{
    KRP_HK_HOLDING_RECORD r;
    memset(&r, 0x7f, sizeof(r));
    KRQueryHKHoldingOf({std::string(40, '7') + ".HK", "1", "2", "3", "4", "5", "6", std::string(15, 'C') + "國"}, r);
    EXPECT_EQ(15u, strnlen(r.szSymbol, sizeof(r.szSymbol)));
    // A double-byte character across the field's end is left out whole.
    EXPECT_EQ(15u, strnlen(r.szCurrency, sizeof(r.szCurrency)));
    EXPECT_EQ(0, r.szCurrency[15]);
    EXPECT_EQ(6, r.nFigures[5]);
    for (int i = 6; i < 18; ++i)
        EXPECT_EQ(0, r.nFigures[i]) << i;
    KRQueryHKHoldingOf({}, r);
    EXPECT_STREQ("", r.szSymbol);

    const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_QUERY + KRP_QUERY_HKHOLDING);
    ASSERT_NE(nullptr, pRoute);
    EXPECT_EQ(5, pRoute->nMarket);
    EXPECT_EQ(7, pRoute->nFunction);
    EXPECT_EQ(KRP_VALUE_LASTDATE, pRoute->values[0]);
    EXPECT_EQ(KRP_VALUE_NONE, pRoute->values[1]);
}

TEST(KRHKHolding, TheMarketOrderFlagOfTheServiceInformation)
{
    EXPECT_EQ(0, KRGetMarketOrderFlag(NULL));
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    // No information object, one that cannot answer, then the flags it gives.
    const struct
    {
        int nGiven;
        int nFlag;
    } cases[] = {{-1, 0}, {-2, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        pTS->SetMarketOrderFlag(c.nGiven);
        EXPECT_EQ(c.nFlag, KRGetMarketOrderFlag(pTS)) << c.nGiven;
    }
    ITSServiceInfo* pInfo = NULL;
    pTS->SetMarketOrderFlag(-1);
    EXPECT_FALSE(pTS->GetServiceInfo(&pInfo));
    EXPECT_EQ(nullptr, pInfo);
    pTS->Release();
}
