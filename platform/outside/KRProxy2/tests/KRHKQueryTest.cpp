// The overseas queries: their requests with {date, trade type} and the account block, the records
// of the gateway's Hong Kong result fields (texts within their fields), the Hong Kong routes, and
// the answer of another query refused.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <string>
#include <vector>

namespace
{
// Owns one reference to the request and one to its result. The destructor frees them even when an
// ASSERT leaves the test early, so either pointer may still be NULL then.
struct CHKHeld
{
    ITSRequest* pRequest = NULL;
    ITSResult* pResult = NULL;
    ~CHKHeld()
    {
        if (pResult != NULL)
            pResult->Release();
        if (pRequest != NULL)
            pRequest->Release();
    }
    // Sets a block with account A1, sends without a notify record and fetches the result. The
    // chain stops at the first step that fails, so false does not say which one it was. Use it
    // once per holder: nothing here releases a result that pResult already has.
    bool Ask()
    {
        KRP_ACCOUNT_BLOCK block = {};
        KRSetText(block.szAccountID, "A1");
        return pRequest != NULL && pRequest->SetAccountInfo(&block) && pRequest->Call(0) == 0 &&
               pRequest->GetResult(&pResult) && pResult != NULL;
    }
};

// Builds the 24 fields of a day order, known only by position: the order number is field 8 and the
// "code:message" text is field 20.
std::vector<std::string> DayOrder(const std::string& strNo, const std::string& strCode)
{
    // Filled, cancelled and actions are 3, 4 and 5, so a reader that mixes up fields 9 to 11 is
    // caught. Fields 15 and 22 hold the same text, and only the test below that changes field 15
    // alone shows which one gives the status.
    return {"20240308", "7", "00700.HK", "B", "0", "0", "320.4", "8", strNo, "3", "4", "5", "20240308",
            "101530", "1", "委託失敗", "OID7", "WEB", "OID7", "1", strCode, "HKD", "委託失敗", "321.25"};
}
} // namespace

TEST(KRHKQuery, TheDayOrderQueryAsksWithItsValuesAndReadsTheGatewayRecord)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer answer;
    answer.strServerTime = "20240308 101530";
    // Three cases: a full record, one whose code and message are both empty, and one that ends
    // after its first field. The last still counts as a record, so GetCount gives 3.
    answer.records = {DayOrder("H0001", "E01:餘額不足"), DayOrder("H0002", ":"), {"20240308"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYORDER, &answer);
    CHKHeld held;
    const KRP_QUERY_INFO info = {20240308, 99};
    ASSERT_TRUE(KRPRequest_HKQueryOrder(pTS, &held.pRequest, &info));
    EXPECT_EQ(-1, held.pRequest->Call(0)) << "no account block";
    ASSERT_TRUE(held.Ask());
    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYORDER, calls[0].nQuery);
    EXPECT_EQ(20240308, calls[0].nValue1);
    EXPECT_EQ(99, calls[0].nValue2);
    EXPECT_EQ("A1", calls[0].strAccountID);

    ITSResultHKQueryOrder typed;
    ASSERT_TRUE(KRPResult_HKQueryOrder(held.pResult, &typed));
    EXPECT_STREQ("20240308101530", typed.GetTime());
    ASSERT_EQ(3, typed.GetCount());
    EXPECT_EQ(nullptr, typed.GetRecord(3));
    const KRP_QUERYORDER_RECORD_HK* r = typed.GetRecord(0);
    EXPECT_EQ(7, r->nMarketId);
    EXPECT_STREQ("00700.HK", r->szSymbol);
    EXPECT_EQ('B', r->nSide);
    EXPECT_DOUBLE_EQ(320.4, r->dPrice);
    EXPECT_EQ(8, r->nVolume);
    EXPECT_STREQ("H0001", r->szOrderNo);
    EXPECT_EQ(3, r->nFilledVolume);
    EXPECT_EQ(4, r->nCancelledVolume);
    EXPECT_EQ(5, r->nActions);
    EXPECT_STREQ("20240308101530", r->szTime);
    // Field 14 is "1" here and the code reads 2. The short record below has no such field and
    // reads 1.
    EXPECT_EQ(2, r->nStatusCode);
    EXPECT_STREQ("委託失敗", r->szStatus);
    EXPECT_STREQ("OID7", r->szNetworkNo);
    EXPECT_STREQ("WEB", r->szSource);
    EXPECT_STREQ("E01:餘額不足", r->szMessage);
    EXPECT_STREQ("HKD", r->szCurrency);
    EXPECT_DOUBLE_EQ(321.25, r->dAvgPrice);
    EXPECT_EQ(0, r->nReserved);
    EXPECT_STREQ("", typed.GetRecord(1)->szMessage) << "a code and message both empty say nothing";
    // A short record: the missing fields empty or 0.
    EXPECT_STREQ("", typed.GetRecord(2)->szOrderNo);
    EXPECT_STREQ("", typed.GetRecord(2)->szTime);
    EXPECT_EQ(1, typed.GetRecord(2)->nStatusCode);

    // The answer is no reserved-order or fill answer.
    ITSResultHKQueryPreOrder other;
    EXPECT_FALSE(KRPResult_HKQueryPreOrder(held.pResult, &other));
    ITSResultHKQueryMatch fills;
    EXPECT_FALSE(KRPResult_HKQueryMatch(held.pResult, &fills));
    // A missing target is refused even though the result is of the right query.
    EXPECT_FALSE(KRPResult_HKQueryOrder(held.pResult, NULL));
    pTS->Release();
}

TEST(KRHKQuery, TextsLongerThanTheirFieldsEndInsideThem)
{
    // Both texts are far over their limits: 80 characters for an order number cut to 31, and 4 +
    // 300 = 304 for a message cut to 127.
    std::vector<std::string> fields = DayOrder(std::string(80, '9'), "E01:" + std::string(300, 'x'));
    fields[15] = std::string(63, 'a') + "國";   // a double-byte character across the field's end
    fields[21] = std::string(40, 'C');
    KRP_QUERYORDER_RECORD_HK r;
    // Fills the record with a byte that is not zero, so a text left without its end cannot pass
    // because the memory happened to be clear.
    memset(&r, 0x7f, sizeof(r));
    KRQueryHKDayOrderOf(fields, FALSE, r);
    EXPECT_EQ(31u, strnlen(r.szOrderNo, sizeof(r.szOrderNo)));
    EXPECT_EQ(127u, strnlen(r.szMessage, sizeof(r.szMessage)));
    EXPECT_EQ(63u, strnlen(r.szStatus, sizeof(r.szStatus)));
    EXPECT_EQ(15u, strnlen(r.szCurrency, sizeof(r.szCurrency)));
    // The 63 letters take bytes 0 to 62 and byte 63 is needed for the end. The double-byte
    // character has no room and is dropped whole, with no first half left behind.
    EXPECT_EQ(0, r.szStatus[63]);
}

TEST(KRHKQuery, TheReservedOrderRecordTakesItsOwnFieldOrder)
{
    // This layout has no filled and cancelled fields, so what follows the order number sits two
    // places earlier than in a day order: actions at 9 instead of 11, the time at 10 and 11, the
    // status at 13, the message at 18 and the currency at 19.
    const std::vector<std::string> fields = {"20240308", "7", "00005.HK", "S", "0", "2", "0", "200", "P0001", "9",
                                             "20240308", "080000", "", "新單待送出", "OID9", "APP", "OID9", "1",
                                             "E02:市場未開", "USD"};
    KRP_QUERYORDER_RECORD_HK r;
    // TRUE chooses the reserved layout and also sets nReserved. The record is not cleared first,
    // so the zeros checked below must be written by the conversion itself.
    KRQueryHKDayOrderOf(fields, TRUE, r);
    EXPECT_EQ('S', r.nSide);
    EXPECT_EQ(2, r.nPriceType);
    EXPECT_EQ(200, r.nVolume);
    // Read by the day-order layout, field 9 would give 9 filled here.
    EXPECT_EQ(0, r.nFilledVolume);
    EXPECT_EQ(0, r.nCancelledVolume);
    EXPECT_EQ(9, r.nActions);
    EXPECT_STREQ("20240308080000", r.szTime);
    EXPECT_EQ(1, r.nStatusCode);
    EXPECT_STREQ("新單待送出", r.szStatus);
    EXPECT_STREQ("OID9", r.szNetworkNo);
    EXPECT_STREQ("APP", r.szSource);
    EXPECT_STREQ("E02:市場未開", r.szMessage);
    EXPECT_STREQ("USD", r.szCurrency);
    EXPECT_EQ(1, r.nReserved);
}

TEST(KRHKQuery, ReservedOrdersAndFillsGoAsTheirOwnQueries)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer answer;
    answer.strServerTime = "2024/03/08 10:15:30";
    // Price 320.2 times volume 300 gives the amount 96060. The record has two times: fields 9 and
    // 10 make the time of the fill, and 18 and 19 that of the order.
    answer.records = {{"20240308", "7", "00700.HK", "S", "0", "320.2", "300", "96060.00", "H0003", "20240308",
                       "101102", "C1", "1.50", "OID3", "1", "HKD", "WEB", "0", "20240308", "093000"}};
    pTS->SetQueryAnswer(KRP_QUERY_HKQUERYMATCH, &answer);
    CHKHeld fill;
    const KRP_QUERY_INFO info = {20240308, 99};
    ASSERT_TRUE(KRPRequest_HKQueryMatch(pTS, &fill.pRequest, &info));
    ASSERT_TRUE(fill.Ask());
    ITSResultHKQueryMatch typed;
    ASSERT_TRUE(KRPResult_HKQueryMatch(fill.pResult, &typed));
    ASSERT_EQ(1, typed.GetCount());
    const KRP_QUERYMATCH_RECORD_HK* r = typed.GetRecord(0);
    EXPECT_EQ(7, r->nMarketId);
    EXPECT_STREQ("00700.HK", r->szSymbol);
    EXPECT_EQ('S', r->nSide);
    EXPECT_DOUBLE_EQ(320.2, r->dPrice);
    EXPECT_EQ(300, r->nVolume);
    EXPECT_DOUBLE_EQ(96060.0, r->dAmount);
    EXPECT_STREQ("H0003", r->szOrderNo);
    EXPECT_STREQ("20240308101102", r->szTime);
    EXPECT_DOUBLE_EQ(1.5, r->dFee);
    EXPECT_STREQ("HKD", r->szCurrency);
    EXPECT_STREQ("WEB", r->szSource);
    EXPECT_STREQ("20240308093000", r->szOrderTime);

    CHKHeld reserved;
    const KRP_QUERY_INFO next = {0, 99};
    ASSERT_TRUE(KRPRequest_HKQueryPreOrder(pTS, &reserved.pRequest, &next));
    EXPECT_FALSE(reserved.Ask()) << "no answer scripted: it cannot be sent";
    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    // The query that could not be sent is recorded too, so its values can still be checked.
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(KRP_QUERY_HKQUERYPREORDER, calls[1].nQuery);
    EXPECT_EQ(0, calls[1].nValue1);
    EXPECT_EQ(99, calls[1].nValue2);
    pTS->Release();
}

TEST(KRHKQuery, TheOverseasQueriesTakeTheHongKongRoutes)
{
    const struct
    {
        int nQuery;
        int nFunction;
    } cases[] = {{KRP_QUERY_HKQUERYORDER, 4}, {KRP_QUERY_HKQUERYPREORDER, 3}, {KRP_QUERY_HKQUERYMATCH, 5}};
    const KRPluginRoute* pCancel = KRFindPluginRoute(KRP_ROUTE_CANCEL_HK);
    ASSERT_NE(nullptr, pCancel);
    EXPECT_EQ(5, pCancel->nMarket);
    EXPECT_EQ(11, pCancel->nFunction);
    // Its record: the order number first, then the order's fields, 12 in all.
    KRP_ORDER_ACTION_INFO info = {};
    info.nAction = KRP_ACTION_CANCEL_HK;
    KRSetText(info.szOrderNo, "H0001");
    KRSetText(info.order.szField[KRP_ORDER_REF], "7");
    KRSetText(info.order.szField[KRP_ORDER_SYMBOL], "00700");
    KRSetText(info.order.szField[KRP_ORDER_SIDE], "1");
    KRSetText(info.order.szField[KRP_ORDER_VOLUME], "800");
    std::vector<std::string> texts;
    KRPluginOrderActionTexts(info, texts);
    // The texts follow the record's order, not the order of setting: order number, reference, an
    // empty text, symbol, volume, side. Fields that were not set stay as empty texts to keep the
    // count at 12.
    EXPECT_EQ((std::vector<std::string>{"H0001", "7", "", "00700", "800", "1", "", "", "", "", "", ""}), texts);
    for (const auto& c : cases)
    {
        // A query's route key is the base plus the query's number, so changing a query number also
        // moves its route.
        const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_QUERY + c.nQuery);
        ASSERT_NE(nullptr, pRoute) << c.nQuery;
        EXPECT_EQ(5, pRoute->nMarket);
        EXPECT_EQ(c.nFunction, pRoute->nFunction);
        EXPECT_EQ(KRP_VALUE_LASTDATE, pRoute->values[0]);
        EXPECT_EQ(KRP_VALUE_EXTRA, pRoute->values[1]);
        EXPECT_EQ(KRP_VALUE_NONE, pRoute->values[2]);
    }
}
