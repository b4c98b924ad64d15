// The overseas account history queries: their requests with {from, to, kind} and the account
// block, the records of the gateway's Hong Kong result fields (texts within their fields), the
// Hong Kong routes, and the answer of another query refused.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Asks a request for account "A1" and keeps its result.
struct CHistoryHeld
{
    ITSRequest* pRequest = NULL;
    ITSResult* pResult = NULL;
    // The result is released before the request it came from, and a pointer still NULL is skipped,
    // so a failed ASSERT halfway still releases whatever this holder had obtained.
    ~CHistoryHeld()
    {
        if (pResult != NULL)
            pResult->Release();
        if (pRequest != NULL)
            pRequest->Release();
    }
    // The && chain fixes the order: account block, call, result. A failing step gives false and
    // leaves the later ones untried. Nothing here releases an earlier pResult, so a holder serves
    // one Ask.
    bool Ask()
    {
        KRP_ACCOUNT_BLOCK block = {};
        KRSetText(block.szAccountID, "A1");
        return pRequest != NULL && pRequest->SetAccountInfo(&block) && pRequest->Call(0) == 0 &&
               pRequest->GetResult(&pResult) && pResult != NULL;
    }
};

// Builds the 21 fields of one order. Index 8 is the order number, 17 the message and 19 the
// currency; 11 (WEB) and 18 (APP) differ so that a source read from the wrong one shows.
std::vector<std::string> HisOrder(const std::string& strNo, const std::string& strMessage)
{
    return {"20240305", "7", "00700.HK", "B", "0", "5", "320.4", "800", strNo, "300", "100", "WEB", "20240305",
            "101530", "委託成功", "OID7", "1", strMessage, "APP", "HKD", "委託成功"};
}

// Builds the 22 fields of one statement line. The eight charge figures are not contiguous: index
// 11 holds 10.5, 13 holds 351200.25 and 14 to 19 hold 1.1 to 6.6, with distinct values so that a
// swapped column shows.
std::vector<std::string> StatementLine()
{
    return {"", "", "", "20240312", "20240314", "00700.HK", "S", "1000", "351350.00", "351.35", "HKD", "10.5", "",
            "351200.25", "1.1", "2.2", "3.3", "4.4", "5.5", "6.6", "WEB", "7"};
}
} // namespace

TEST(KRHKHistory, TheHistoricalOrdersAskWithFromToAndKindAndReadTheGatewayRecord)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer answer;
    answer.strServerTime = "20240312 140509";
    // A full record, one whose message is a lone colon, and one that ends after its first field.
    answer.records = {HisOrder("H0001", "X9:拒絕委託"), HisOrder("H0002", ":"), {"20240305"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYHISORDER, &answer);
    CHistoryHeld held;
    const KRP_QUERYHISORDER_INFO info = {20240305, 20240312, 99};
    ASSERT_TRUE(KRPRequest_HKQueryHisOrder(pTS, &held.pRequest, &info));
    EXPECT_EQ(-1, held.pRequest->Call(0)) << "no account block";
    ASSERT_TRUE(held.Ask());
    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    // Two calls were made but one is recorded: the call refused with -1 for want of an account
    // block never reached the trading object.
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYHISORDER, calls[0].nQuery);
    EXPECT_EQ(20240305, calls[0].nValue1);
    EXPECT_EQ(20240312, calls[0].nValue2);
    EXPECT_EQ(99, calls[0].nValue3);
    EXPECT_EQ("A1", calls[0].strAccountID);

    ITSResultHKHisOrder typed;
    ASSERT_TRUE(KRPResult_HKQueryHisOrder(held.pResult, &typed));
    // The blank between date and time is dropped, leaving 14 digits.
    EXPECT_STREQ("20240312140509", typed.GetTime());
    ASSERT_EQ(3, typed.GetCount());
    const KRP_QUERYHISORDER_REC_HK& r = *typed.GetRecord(0);
    EXPECT_EQ(20240305, r.nTDate);
    EXPECT_EQ(7, r.nMarketId);
    EXPECT_STREQ("00700.HK", r.szSymbol);
    EXPECT_EQ('B', r.nSide);
    // Read from index 5; index 4 holds 0, so reading one place early would fail here.
    EXPECT_EQ(5, r.nPriceType);
    EXPECT_DOUBLE_EQ(320.4, r.dPrice);
    EXPECT_EQ(800, r.nVolume);
    EXPECT_STREQ("H0001", r.szOrderNo);
    EXPECT_EQ(300, r.nFilledVolume);
    EXPECT_EQ(100, r.nCancelledVolume);
    // Joined from index 12 (20240305) and index 13 (101530).
    EXPECT_STREQ("20240305101530", r.szTime);
    EXPECT_STREQ("委託成功", r.szStatus);
    EXPECT_STREQ("OID7", r.szOrderId);
    EXPECT_STREQ("X9:拒絕委託", r.szMessage);
    EXPECT_STREQ("APP", r.szSource);
    EXPECT_STREQ("HKD", r.szCurrency);
    EXPECT_STREQ(":", typed.GetRecord(1)->szMessage) << "a lone colon is kept as it came";
    // A short record leaves the rest empty.
    EXPECT_EQ(20240305, typed.GetRecord(2)->nTDate);
    EXPECT_STREQ("", typed.GetRecord(2)->szOrderNo);
    EXPECT_STREQ("", typed.GetRecord(2)->szTime);
    // The answer of another query is no historical fill, statement or rate result.
    ITSResultHKHisMatch fills;
    EXPECT_FALSE(KRPResult_HKQueryHisMatch(held.pResult, &fills));
    ITSResultHKQueryTrans statement;
    EXPECT_FALSE(KRPResult_HKQueryTrans(held.pResult, &statement));
    // The answer belongs to the right query here, so the NULL output alone causes the false.
    EXPECT_FALSE(KRPResult_HKQueryHisOrder(held.pResult, NULL));
    // held is destroyed after this line, so its result and request must still be releasable once
    // the test has given up its own hold on the trading object.
    pTS->Release();
}

TEST(KRHKHistory, TheHistoricalFillsTheStatementAndTheRatesReadTheirOwnFieldOrders)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer fills;
    fills.strServerTime = "2024/03/12 14:05:09";
    // Fifteen fields in an order of their own: price and volume sit at 5 and 6, where an order has
    // them at 6 and 7, and the price type comes last.
    fills.records = {{"20240306", "7", "00005.HK", "S", "0", "70.05", "6000", "420300.00", "1015", "1", "HKD", "WEB",
                      "20240306", "093000", "2"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYHISMATCH, &fills);
    KRQueryAnswer statement;
    statement.records = {StatementLine()};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYTRANS, &statement);
    KRQueryAnswer rates;
    rates.records = {{"USD", "美元", "31.2", "31.8", "0", "31.5", "20240312", "140000"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYCURRENCYRATE, &rates);

    CHistoryHeld match;
    const KRP_QUERYHISORDER_INFO info = {20240301, 20240308, 0};
    ASSERT_TRUE(KRPRequest_HKQueryHisMatch(pTS, &match.pRequest, &info));
    ASSERT_TRUE(match.Ask());
    ITSResultHKHisMatch typedFills;
    ASSERT_TRUE(KRPResult_HKQueryHisMatch(match.pResult, &typedFills));
    ASSERT_EQ(1, typedFills.GetCount());
    const KRP_QUERYHISMATCH_REC_HK& f = *typedFills.GetRecord(0);
    EXPECT_EQ(7, f.nMarketId);
    EXPECT_STREQ("00005.HK", f.szSymbol);
    EXPECT_EQ('S', f.nSide);
    EXPECT_DOUBLE_EQ(70.05, f.dPrice);
    EXPECT_EQ(6000, f.nVolume);
    EXPECT_DOUBLE_EQ(420300.0, f.dAmount);
    // Index 0 gives 20240306 and index 8 gives 1015, a time without seconds, so 00 is appended.
    // The order time below already has six digits and is joined as it stands.
    EXPECT_STREQ("20240306101500", f.szTime) << "the trading date and the fill time";
    EXPECT_STREQ("HKD", f.szCurrency);
    EXPECT_STREQ("WEB", f.szSource);
    EXPECT_STREQ("20240306093000", f.szOrderTime);
    EXPECT_EQ(2, f.nPriceType);

    CHistoryHeld trans;
    const KRP_QUERYTRANS_HK day = {20240312, 20240312};
    ASSERT_TRUE(KRPRequest_HKQueryTrans(pTS, &trans.pRequest, &day));
    ASSERT_TRUE(trans.Ask());
    ITSResultHKQueryTrans typedLines;
    ASSERT_TRUE(KRPResult_HKQueryTrans(trans.pResult, &typedLines));
    ASSERT_EQ(1, typedLines.GetCount());
    const KRP_QUERYTRANS_RECORD_HK& t = *typedLines.GetRecord(0);
    EXPECT_EQ(20240312, t.nTDate);
    EXPECT_EQ(20240314, t.nSettleDate);
    EXPECT_STREQ("00700.HK", t.szSymbol);
    EXPECT_EQ('S', t.nSide);
    EXPECT_EQ(1000, t.nVolume);
    EXPECT_DOUBLE_EQ(351350.0, t.dAmount);
    EXPECT_DOUBLE_EQ(351.35, t.dPrice);
    EXPECT_STREQ("HKD", t.szCurrency);
    // The record's order differs from the incoming one: index 11 comes first, then 14 to 19, and
    // index 13 last.
    const double charges[KRP_TRANS_CHARGES] = {10.5, 1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 351200.25};
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        EXPECT_DOUBLE_EQ(charges[i], t.dCharges[i]) << i;
    EXPECT_STREQ("WEB", t.szSource);
    EXPECT_EQ(7, t.nMarketId);

    CHistoryHeld rate;
    ASSERT_TRUE(KRPRequest_HKQueryCurrencyRate(pTS, &rate.pRequest));
    ASSERT_TRUE(rate.Ask());
    ITSResultHKQueryCurrencyRate typedRates;
    ASSERT_TRUE(KRPResult_HKQueryCurrencyRate(rate.pResult, &typedRates));
    ASSERT_EQ(1, typedRates.GetCount());
    const KRP_CURRENCYRATE_REC_HK& c = *typedRates.GetRecord(0);
    EXPECT_STREQ("USD", c.szCurrency);
    EXPECT_STREQ("美元", c.szName);
    EXPECT_DOUBLE_EQ(31.5, c.dRate);
    EXPECT_EQ(20240312, c.nDate);
    EXPECT_EQ(140000, c.nTime);
    // The rate record's bytes as the rate view reads them.
    const BYTE* p = (const BYTE*)&c;
    // The offsets pin the layout: name at byte 6, rate at 288, date at 296. Resizing or moving a
    // member could shift them while the checks by member name above still pass.
    EXPECT_STREQ("美元", (const char*)p + 6);
    double dRate = 0;
    memcpy(&dRate, p + 288, sizeof(dRate));
    EXPECT_DOUBLE_EQ(31.5, dRate);
    INT32 nDate = 0;
    memcpy(&nDate, p + 296, sizeof(nDate));
    EXPECT_EQ(20240312, nDate);

    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    // Recorded in the order asked: fills, statement, rates.
    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ(20240301, calls[0].nValue1);
    EXPECT_EQ(20240308, calls[0].nValue2);
    EXPECT_EQ(0, calls[0].nValue3);
    EXPECT_EQ(KRP_QUERY_HKQUERYTRANS, calls[1].nQuery);
    EXPECT_EQ(20240312, calls[1].nValue1);
    EXPECT_EQ(20240312, calls[1].nValue2);
    EXPECT_EQ(KRP_QUERY_HKQUERYCURRENCYRATE, calls[2].nQuery);
    pTS->Release();
}

TEST(KRHKHistory, TextsLongerThanTheirFieldsEndInsideThem)
{
    std::vector<std::string> fields = HisOrder(std::string(80, '9'), "E01:" + std::string(300, 'x'));
    fields[19] = std::string(40, 'C');
    KRP_QUERYHISORDER_REC_HK r;
    // Nonzero bytes come first, so a text left without its terminator makes strnlen return the
    // full field size and the checks fail.
    memset(&r, 0x7f, sizeof(r));
    KRQueryHKHisOrderOf(fields, r);
    EXPECT_EQ(31u, strnlen(r.szOrderNo, sizeof(r.szOrderNo)));
    EXPECT_EQ(127u, strnlen(r.szMessage, sizeof(r.szMessage)));
    EXPECT_EQ(15u, strnlen(r.szCurrency, sizeof(r.szCurrency)));
    // A currency name of 400 bytes stays within the rate record: at most 281 bytes and its end.
    KRP_CURRENCYRATE_REC_HK rate;
    memset(&rate, 0x7f, sizeof(rate));
    // The currency has the bytes before offset 6, so five letters and the end fit: LONGC. The name
    // has bytes 6 to 287, as the rate starts at 288.
    KRQueryHKCurrencyRateOf({"LONGCURRENCY", std::string(400, 'N'), "", "", "", "1.25", "2024031", "x"}, rate);
    EXPECT_EQ(281u, strnlen(rate.szName, sizeof(rate.szName)));
    EXPECT_EQ(5u, strnlen(rate.szCurrency, sizeof(rate.szCurrency)));
    EXPECT_DOUBLE_EQ(1.25, rate.dRate);
    EXPECT_EQ(0, rate.nDate) << "a date of seven digits is none";
    EXPECT_EQ(0, rate.nTime);
}

TEST(KRHKHistory, TheHistoryQueriesTakeTheHongKongRoutes)
{
    // The value slots follow the requests: from, to and kind for orders and fills, from and to for
    // the statement, none for the rates.
    const struct
    {
        int nQuery;
        int nFunction;
        int values[3];
    } cases[] = {
        {KRP_QUERY_HKQUERYHISORDER, 8, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA, KRP_VALUE_THIRD}},
        {KRP_QUERY_HKQUERYHISMATCH, 9, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA, KRP_VALUE_THIRD}},
        {KRP_QUERY_HKQUERYTRANS, 6, {KRP_VALUE_LASTDATE, KRP_VALUE_EXTRA, KRP_VALUE_NONE}},
        {KRP_QUERY_HKQUERYCURRENCYRATE, 25, {KRP_VALUE_NONE, KRP_VALUE_NONE, KRP_VALUE_NONE}},
    };
    for (const auto& c : cases)
    {
        const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_QUERY + c.nQuery);
        // Ends the test before a missing route would be dereferenced below.
        ASSERT_NE(nullptr, pRoute) << c.nQuery;
        EXPECT_EQ(5, pRoute->nMarket);
        EXPECT_EQ(c.nFunction, pRoute->nFunction);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.values[i], pRoute->values[i]) << c.nQuery << " " << i;
        EXPECT_EQ(-1, pRoute->nItemField);
    }
}
