// Market 2 functions 6, 7 and 15 through the plug-in against the broker peer: the transactions,
// real-time positions and inventory summary pages get their forms, and their Rows come back as
// records in each page's field order, with the derived figures.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "ResultChecks.h"
#include "StatementRows.h"
#include "TSPeerHostTest.h"

namespace
{
// The base class supplies the peer, the host and the user and sign texts. Each test queues a
// reply, sends one request, then checks both the form the peer received and the records made from
// the reply.
class TSStatementReplyTest : public CTSPeerHostTest
{
protected:
    // One request of market 2 against the reply queued for page: the result; the peer's record of
    // the one post in posted.
    CResultRecords Request(int function, const char* page, const std::string& reply,
                           const std::vector<std::string>& query, BrokerPeerRecord& posted, int expected = 1)
    {
        // The reply is queued before the request goes out, and expected is the value the plug-in
        // must return. A document that does not load is reported without ending the test, as this
        // function returns a value.
        const std::string document = RequestQueued(2, function, page, reply, query, expected, posted);
        CResultRecords result;
        EXPECT_TRUE(result.Load(document)) << document;
        return result;
    }
};
}

TEST_F(TSStatementReplyTest, TransactionsPostTheirDatesAndReorderTheRow)
{
    // The rows go out in one reply and their records are compared by index, so expected below must
    // keep this order. A bad row in the middle must not disturb those after it.
    const std::vector<TSRowAttrs> rows = {
        TransRow(),
        With(TransRow(), "BS", "S"),
        With(TransRow(), "BS", "b"),
        With(TransRow(), "BS", "B "),
        With(TransRow(), "BS", ""),
        WithAll(TransRow(), {{"F7", "10"}, {"F9", "20"}, {"F11", "5"}}),
        WithAll(TransRow(), {{"F7", ""}, {"F9", ""}}),
        Without(TransRow(), "F4"),
        Without(TransRow(), "Action"),
        With(TransRow(), "ErrMsg", "no such day"),
    };
    std::string body;
    for (const TSRowAttrs& row : rows)
        body += RowXml(row);
    TSRecordTexts s = kTransRecord, lower = kTransRecord, blank = kTransRecord, sum = kTransRecord, none = kTransRecord;
    // Field 4 is the side: S becomes 2. The match is exact, so a lower-case b, a B with a trailing
    // blank and an empty text all give an empty field, not a default side.
    s[4] = "2";
    lower[4] = "";
    blank[4] = "";
    // Field 14 is computed from F7, F9 and F11: 10 + 20 + 5 = 35. Empty texts count as 0 in the
    // sum.
    sum[14] = "35";
    none[14] = "0";
    // Without F4 (the 14th attribute read): the fields from attributes before it, F14 "0". Each
    // record field with its attribute's position in the read order (from 1):
    const std::vector<TSPlainField> plain = {{0, 1},   {2, 3},   {3, 6},   {4, 7},   {5, 5},   {6, 9},
                                             {7, 8},   {8, 12},  {9, 13},  {10, 11}, {11, 10}, {12, 18},
                                             {13, 16}, {15, 15}, {16, 20}, {17, 23}};
    // Attributes are read in a fixed order and reading stops at the first one missing. With
    // position 14 gone, fields 0 and 2 to 11 keep their texts, while 12, 13, 15, 16 and 17, read
    // from positions 15 and up, are blank.
    TSRecordTexts cut = CutRecord(kTransRecord, plain, 14);
    cut[14] = "0";
    // Action is read second, so only the date in front of it survives. The computed field is still
    // written, as 0.
    TSRecordTexts first(18);
    first[0] = "20240102";
    first[14] = "0";
    // A row with an ErrMsg still yields a record, so the count matches the rows, but even its date
    // is left blank.
    TSRecordTexts failed(18);
    failed[14] = "0";
    const std::vector<TSRecordTexts> expected = {kTransRecord, s, lower, blank, blank, sum, none, cut, first, failed};

    BrokerPeerRecord posted;
    CResultRecords result =
        Request(6, "eTrans", ReplyXml(body, "2024/01/02 15:00:00"), {"20240101", "20240131"}, posted);
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ((std::vector<std::string>{"u0", "u1", "u2", "p0", "p1"}), posted.Keys());
    // The user texts are not posted in their own order: u0 takes the second, u1 the fifth and u2
    // the fourth.
    EXPECT_EQ("U1", posted.Value("u0"));
    EXPECT_EQ("U4", posted.Value("u1"));
    EXPECT_EQ("U3", posted.Value("u2"));
    EXPECT_EQ("20240101", posted.Value("p0"));
    EXPECT_EQ("20240131", posted.Value("p1"));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 15:00:00", result.ServerTime());
    // The count is asserted first because the loop indexes the result by the expected size.
    ASSERT_EQ(expected.size(), result.Count());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(RowXml(rows[i]));
        EXPECT_EQ(18u, result.Record(i).size());
        EXPECT_EQ(expected[i], result.Record(i));
    }

    // A record of three dates has no pair for them: the user segment alone.
    result = Request(6, "eTrans", ReplyXml(RowXml(TransRow())), {"20240101", "20240131", "x"}, posted);
    // The form is still well formed and the page still answers, so the request succeeds even
    // though the dates were dropped.
    EXPECT_EQ((std::vector<std::string>{"u0", "u1", "u2"}), posted.Keys());
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ(std::vector<TSRecordTexts>{kTransRecord}, result.Records());
}

TEST_F(TSStatementReplyTest, PositionsWriteEachGroupWithItsDerivedFigure)
{
    const std::vector<TSRowAttrs> rows = {
        RtPositionRow(),
        With(RtPositionRow(), "ErrCode", "P1"),
        Without(RtPositionRow(), "Qty2Info1"),
        WithAll(RtPositionRow(), {{"Qty0Info1", "-3"}, {"Qty0Info4", ""}, {"Qty0Info5", "2"}}),
    };
    std::string body;
    for (const TSRowAttrs& row : rows)
        body += RowXml(row);
    // A record is the stock and four groups of six figures. The second figure of each group is
    // computed, at 2, 8, 14 and 20, and so is 0 even when the row carries an error and the rest is
    // blank.
    TSRecordTexts failed(25);
    for (size_t derived : {2u, 8u, 14u, 20u})
        failed[derived] = "0";
    // Qty2Info1 opens the third group at index 1 + 2 * 6 = 13. Everything before it stays,
    // everything from it on is blank except the computed figures at 14 and 20.
    TSRecordTexts cut = kRtPositionRecord;
    for (size_t i = 13; i < 25; ++i)
        cut[i] = (i == 14 || i == 20) ? "0" : "";
    // The computed figure is Info1 + Info4 - Info5 of the group: -3 + 0 - 2 = -5. An empty Info4
    // counts as 0 in the sum but is still passed on as an empty text at index 4.
    TSRecordTexts negative = kRtPositionRecord;
    negative[1] = "-3";
    negative[2] = "-5";
    negative[4] = "";
    negative[6] = "2";
    const std::vector<TSRecordTexts> expected = {kRtPositionRecord, failed, cut, negative};

    BrokerPeerRecord posted;
    const CResultRecords result = Request(7, "eRtPosition", ReplyXml(body, "2024/01/02 15:00:01"), {"2330"}, posted);
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ((std::vector<std::string>{"u0", "u1", "u2", "p0"}), posted.Keys());
    EXPECT_EQ("2330", posted.Value("p0"));
    EXPECT_EQ(0, result.Code());
    EXPECT_EQ("2024/01/02 15:00:01", result.ServerTime());
    ASSERT_EQ(expected.size(), result.Count());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(25u, result.Record(i).size());
        EXPECT_EQ(expected[i], result.Record(i));
    }
}

TEST_F(TSStatementReplyTest, InventoryPostsTheAlternateUserAndKeepsNoServerTime)
{
    const TSRecordTexts& full = kInventoryRecord;
    // A good row comes last, after a failed and a cut one, to show that reading goes on past them.
    const std::string body = RowXml(InventoryRow()) + RowXml(With(InventoryRow(), "ErrMsg", "none")) +
                             RowXml(Without(InventoryRow(), "PAYMENT_T")) +
                             RowXml(With(InventoryRow(), "STK_NO", "1101"));
    TSRecordTexts other = full;
    other[0] = "1101";
    // Unlike the other two pages, a failed row gives nine blank fields with no computed 0. Without
    // PAYMENT_T the four fields read before it remain.
    const std::vector<TSRecordTexts> expected = {
        full, TSRecordTexts(9), {"2330", "0", "2500", "607.25", "", "", "", "", ""}, other};

    BrokerPeerRecord posted;
    const CResultRecords result = Request(15, "S0013", ReplyXml(body, "2024/01/02 15:00:02"), {"x"}, posted);
    EXPECT_EQ("/stock/S0013.aspx", posted.Get("path"));
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ((std::vector<std::string>{"u0", "u1", "u2"}), posted.Keys());
    EXPECT_EQ("U1", posted.Value("u0"));
    // This page takes the first user text as u1, where the transactions page takes the fifth.
    EXPECT_EQ("U0", posted.Value("u1"));
    EXPECT_EQ("U3", posted.Value("u2"));
    EXPECT_EQ(0, result.Code());
    // The reply does carry a server time; for this function it must not reach the result.
    EXPECT_EQ("", result.ServerTime());
    EXPECT_EQ(expected, result.Records());
}

TEST_F(TSStatementReplyTest, PageErrorsAndUnreadableReplies)
{
    // The three pages share one table because their failures must look the same to the caller,
    // whatever the query.
    const struct
    {
        int function;
        const char* page;
        std::vector<std::string> query;
    } pages[] = {
        {6, "eTrans", {"20240101", "20240131"}},
        {7, "eRtPosition", {"2330"}},
        {15, "S0013", {"x"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // The page's error: 8200 with its code and message, no record.
        ASSERT_TRUE(m_peer.Clear());
        ASSERT_TRUE(m_peer.QueueError(p.page, "E7", "查詢失敗"));
        CTSRecordSet records{p.query};
        std::string document;
        // Returning 0 alone does not tell the failures apart; the code in the document does: 8200
        // when the page answered with an error, 8100 when its answer could not be read.
        EXPECT_EQ(0, m_host.Request(2, p.function, kUser, kSign, records.Get(), document));
        ExpectPageError(document, "E7", "查詢失敗");

        // A reply that is no XML: the request fails as a transport failure would.
        ASSERT_TRUE(m_peer.QueueBody(p.page, "<html>Service Unavailable"));
        EXPECT_EQ(0, m_host.Request(2, p.function, kUser, kSign, records.Get(), document));
        CResultRecords unreadable;
        ASSERT_TRUE(unreadable.Load(document)) << document;
        EXPECT_EQ(8100, unreadable.Code());
        // The document itself must still load after an unreadable reply, with a code and an empty
        // record list.
        EXPECT_EQ(0u, unreadable.Count());
    }
}
