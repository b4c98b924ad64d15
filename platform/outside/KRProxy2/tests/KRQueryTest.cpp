// The account queries: requests that need their account block, typed results read from the
// answers' fields (orders, reserved orders, fills, credit with its summary, holdings), the server
// time, and results of another query or of a failure refused.
#include <gtest/gtest.h>

#include <KRProxy2.h>

namespace
{
// Keeps the references of one query and frees them at the end of the scope, also when an ASSERT
// ends the test early.
struct CQueryHeld
{
    ITSRequest* pRequest = NULL;
    ITSResult* pResult = NULL;
    ~CQueryHeld()
    {
        if (pResult != NULL)
            pResult->Release();
        if (pRequest != NULL)
            pRequest->Release();
    }
};

// Sends a request on the stand-in (answered at once) and keeps the result.
bool Ask(CQueryHeld& held, BOOL bBlock = TRUE)
{
    // A request that was never made ends here, before it is used.
    if (held.pRequest == NULL)
        return false;
    KRP_ACCOUNT_BLOCK block = {};
    KRSetText(block.szAccountID, "98001234567");
    // With bBlock FALSE the request is sent with whatever block it already has.
    if (bBlock && !held.pRequest->SetAccountInfo(&block))
        return false;
    if (held.pRequest->Call(0) != 0)
        return false;
    return held.pRequest->GetResult(&held.pResult) && held.pResult != NULL;
}
} // namespace

TEST(KRQuery, AnOrderQueryGivesItsRecordsFromTheGatewaysFields)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer answer;
    answer.strServerTime = "2026/12/16 09:31:02";
    // Fields are read by position: side at 3, price at 6, quantity at 7, order number at 8, then
    // filled, cancelled and actions at 9 to 11, date and time at 12 and 13, the failure flag at 14
    // and the error text at 18. The second record stops after two fields.
    answer.records = {{"20261216", "1", "2330", "2", "5", "1", "590.5", "3000", "A0001", "1000", "500", "3",
                       "20261216", "093015", "1", "委託失敗", "OID", "W", "E99 餘額不足", "OID", "0"},
                      {"20261216", "0"}};
    pTS->SetQueryAnswer(KRP_QUERY_ORDER, &answer);
    CQueryHeld held;
    const KRP_QUERY_INFO info = {20261216, 4};
    ASSERT_TRUE(KRPRequest_QueryOrder(pTS, &held.pRequest, &info));
    // Without its account block the query is not sent.
    EXPECT_EQ(-1, held.pRequest->Call(0));
    // The same request is used again: being refused for its missing block does not spoil it.
    ASSERT_TRUE(Ask(held));
    const std::vector<CKRTradeStandIn::QueryCall> calls = pTS->GetQueryCalls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(KRP_QUERY_ORDER, calls[0].nQuery);
    EXPECT_EQ(20261216, calls[0].nValue1);
    EXPECT_EQ(4, calls[0].nValue2);
    EXPECT_EQ("98001234567", calls[0].strAccountID);

    KRPQueryOrderResult typed;
    ASSERT_TRUE(KRPResult_QueryOrder(held.pResult, &typed));
    EXPECT_STREQ("20261216093102", typed.GetTime());
    ASSERT_EQ(2, typed.GetCount());
    const KRP_QUERYORDER_RECORD* r = typed.GetRecord(0);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(1, r->nTradeType);
    EXPECT_STREQ("2330", r->szSymbol);
    // The gateway's side "2" becomes 'S'. The fill in the next test has "1" and becomes 'B'.
    EXPECT_EQ('S', r->cSide);
    EXPECT_EQ(5, r->nOrderType);
    EXPECT_EQ(1, r->nPriceType);
    EXPECT_DOUBLE_EQ(590.5, r->dPrice);
    EXPECT_EQ(3000, r->nQty);
    EXPECT_STREQ("A0001", r->szOrderNo);
    EXPECT_EQ(1000, r->nFilled);
    EXPECT_EQ(500, r->nCancelled);
    EXPECT_EQ(3, r->nActions);
    EXPECT_STREQ("20261216093015", r->szTime);
    EXPECT_EQ(1, r->nFailed);
    EXPECT_STREQ("委託失敗", r->szStatus);
    EXPECT_STREQ("E99 餘額不足", r->szError);
    // A short record leaves the rest empty.
    const KRP_QUERYORDER_RECORD* pShort = typed.GetRecord(1);
    ASSERT_NE(nullptr, pShort);
    EXPECT_EQ(0, pShort->nQty);
    EXPECT_STREQ("", pShort->szTime);
    // Indexes at the count and below zero both give a null pointer, so a caller must check before
    // reading.
    EXPECT_EQ(nullptr, typed.GetRecord(2));
    EXPECT_EQ(nullptr, typed.GetRecord(-1));
    // The answer is no reserved-order, fill or holding answer.
    KRPQueryOrderResult other;
    // Orders and reserved orders share one result type, so the compiler cannot catch a mix-up. The
    // reader has to compare the query the result came from.
    EXPECT_FALSE(KRPResult_QueryPreOrder(held.pResult, &other));
    KRPQueryMatchResult fills;
    EXPECT_FALSE(KRPResult_QueryMatch(held.pResult, &fills));
    pTS->Release();
}

TEST(KRQuery, ReservedOrdersFillsCreditAndHoldingsReadTheirOwnFields)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer preorders;
    // A reserved order has one field fewer before its actions than an order: they are at 10, not
    // 11, and the time is at 11 and 12. Read as an order, field 10 would give 3 cancelled, which
    // the check for 0 below rules out. The time's date, 20261216, also differs from field 0.
    preorders.records = {{"20261217", "0", "2317", "1", "0", "0", "100", "2000", "P0001", "0", "3", "20261216",
                          "180000", "0", "預約成功", "OID", "W", ""}};
    pTS->SetQueryAnswer(KRP_QUERY_PREORDER, &preorders);
    KRQueryAnswer fills;
    fills.records = {{"20261216", "0", "2330", "1", "0", "100", "1000", "100000", "A0001", "20261216", "101500",
                      "142", "0"}};
    pTS->SetQueryAnswer(KRP_QUERY_MATCH, &fills);
    KRQueryAnswer credit;
    // The first record is the summary (ratio and two lines) and the rows start at the second. Two
    // records therefore give a count of 1.
    credit.records = {{"180.5", "500000", "300000"}, {"2330", "5", "3000", "1000", "44", "60000", "0", "160", "0"}};
    pTS->SetQueryAnswer(KRP_QUERY_CREDIT, &credit);
    KRQueryAnswer holdings;
    // The symbol comes first and figure i is field i + 1: 2000 in field 5 is figure 4, and 800 in
    // field 7 is figure 6. Figures past the last field, such as 17, read as 0.
    holdings.records = {{"2330", "12345", "0", "0", "0", "2000", "0", "800"}};
    pTS->SetQueryAnswer(KRP_QUERY_HOLDING, &holdings);

    CQueryHeld pre;
    const KRP_QUERY_INFO info = {0, 0};
    ASSERT_TRUE(KRPRequest_QueryPreOrder(pTS, &pre.pRequest, &info));
    ASSERT_TRUE(Ask(pre));
    KRPQueryOrderResult preTyped;
    ASSERT_TRUE(KRPResult_QueryPreOrder(pre.pResult, &preTyped));
    ASSERT_EQ(1, preTyped.GetCount());
    EXPECT_EQ(3, preTyped.GetRecord(0)->nActions);
    EXPECT_EQ(0, preTyped.GetRecord(0)->nCancelled);
    EXPECT_STREQ("20261216180000", preTyped.GetRecord(0)->szTime);
    EXPECT_STREQ("預約成功", preTyped.GetRecord(0)->szStatus);

    CQueryHeld match;
    ASSERT_TRUE(KRPRequest_QueryMatch(pTS, &match.pRequest, &info));
    ASSERT_TRUE(Ask(match));
    KRPQueryMatchResult matchTyped;
    ASSERT_TRUE(KRPResult_QueryMatch(match.pResult, &matchTyped));
    ASSERT_EQ(1, matchTyped.GetCount());
    EXPECT_EQ('B', matchTyped.GetRecord(0)->cSide);
    EXPECT_DOUBLE_EQ(100000.0, matchTyped.GetRecord(0)->dAmount);
    EXPECT_DOUBLE_EQ(142.0, matchTyped.GetRecord(0)->dFee);
    EXPECT_STREQ("20261216101500", matchTyped.GetRecord(0)->szTime);

    CQueryHeld rate;
    ASSERT_TRUE(KRPRequest_QueryCredit(pTS, &rate.pRequest));
    ASSERT_TRUE(Ask(rate));
    KRPQueryCreditResult creditTyped;
    ASSERT_TRUE(KRPResult_QueryCredit(rate.pResult, &creditTyped));
    ASSERT_TRUE(creditTyped.HasSummary());
    // The ratio is a float, so it is compared as one, while the amounts of the fill are doubles.
    EXPECT_FLOAT_EQ(180.5f, creditTyped.GetSummary().fRatio);
    EXPECT_EQ(500000, creditTyped.GetSummary().nFinancingLine);
    EXPECT_EQ(300000, creditTyped.GetSummary().nShortLine);
    ASSERT_EQ(1, creditTyped.GetCount());
    EXPECT_EQ(3000, creditTyped.GetRecord(0)->nShares);
    EXPECT_EQ(1000, creditTyped.GetRecord(0)->nClosed);
    EXPECT_EQ(60000, creditTyped.GetRecord(0)->nFigure1);

    CQueryHeld hold;
    const KRP_QUERY_INFO2 date = {20261216};
    ASSERT_TRUE(KRPRequest_QueryHolding(pTS, &hold.pRequest, &date));
    ASSERT_TRUE(Ask(hold));
    KRPQueryHoldingResult holdTyped;
    ASSERT_TRUE(KRPResult_QueryHolding(hold.pResult, &holdTyped));
    ASSERT_EQ(1, holdTyped.GetCount());
    EXPECT_STREQ("2330", holdTyped.GetRecord(0)->szSymbol);
    EXPECT_EQ(12345, holdTyped.GetRecord(0)->nFigures[0]);
    EXPECT_EQ(2000, holdTyped.GetRecord(0)->nFigures[4]);
    EXPECT_EQ(800, holdTyped.GetRecord(0)->nFigures[6]);
    EXPECT_EQ(0, holdTyped.GetRecord(0)->nFigures[17]);
    // All four queries went to the same object, so the holding query, sent last, is at the back of
    // its list.
    EXPECT_EQ(20261216, pTS->GetQueryCalls().back().nValue1);
    pTS->Release();
}

TEST(KRQuery, AFailedAnswerOrAQueryWithoutAnswerGivesNoRecords)
{
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRQueryAnswer refused;
    refused.nCode = 8200;
    refused.strDescription = "查無資料";
    // The record is there on purpose: the non-zero code alone must make the typed reader refuse
    // the answer.
    refused.records = {{"20261216"}};
    pTS->SetQueryAnswer(KRP_QUERY_ORDER, &refused);
    CQueryHeld held;
    const KRP_QUERY_INFO info = {20261216, 0};
    ASSERT_TRUE(KRPRequest_QueryOrder(pTS, &held.pRequest, &info));
    // A refusal by the server is still an answer. Sending and fetching succeed, and only the
    // result code tells of the failure, so callers must check it before they read records.
    ASSERT_TRUE(Ask(held));
    EXPECT_EQ(8200, held.pResult->GetResultCode());
    KRPQueryOrderResult typed;
    EXPECT_FALSE(KRPResult_QueryOrder(held.pResult, &typed));
    // A query the object has no answer for cannot be sent.
    CQueryHeld none;
    const KRP_TFX_QUERY_INFO tfx = {1, 0};
    ASSERT_TRUE(KRPRequest_TFXQueryOrder(pTS, &none.pRequest, &tfx));
    KRP_ACCOUNT_BLOCK block = {};
    ASSERT_TRUE(none.pRequest->SetAccountInfo(&block));
    // The block is set, even if empty, so the missing answer is what stops this call.
    EXPECT_LT(none.pRequest->Call(0), 0);
    // No request without object or record.
    ITSRequest* pRequest = NULL;
    EXPECT_FALSE(KRPRequest_QueryOrder(NULL, &pRequest, &info));
    EXPECT_FALSE(KRPRequest_QueryOrder(pTS, &pRequest, NULL));
    // Neither refused call left a request behind, so there is nothing to release.
    EXPECT_EQ(nullptr, pRequest);
    // A date without a time gives an empty text, not a partial one. A full time such as
    // "2026/12/16 09:31:02" gives the 14 digits 20261216093102.
    EXPECT_EQ("", KRQueryTimeText("2026/12/16"));
    pTS->Release();
}
