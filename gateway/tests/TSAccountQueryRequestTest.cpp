// The account queries of market 2 through the plug-in against the broker peer: reserved orders
// (function 3), fills (5), historical orders (9) and historical fills (10); each posts its page
// with the query's form and answers the page's rows as records.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "BrokerPeer.h"
#include "ResultChecks.h"

namespace
{
}

// For each function the same query is sent twice: first the page answers rows, then an error. The
// rows mix a complete Row with altered ones, to pin what a changed or missing attribute does to
// the record.
TEST(TSAccountQueryRequestTest, QueriesAnswerTheirPagesRows)
{
    CBrokerPeer peer;
    CTSHost host;
    ASSERT_TRUE(peer.Start());
    ASSERT_TRUE(host.Load());
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));
    const struct
    {
        int function;
        const char* page;
        // One text for functions 3 and 5; functions 9 and 10 add the first and last day of the
        // period.
        std::vector<std::string> query;
        // Altered Rows still give a record, in the order sent. A Row with ErrCode R9 gives one of
        // empty texts and zeros despite its other values, and one holding only ErrMsg gives an
        // amount of 0.00 and empty texts.
        std::string rows;
        // Removing an attribute can empty more than its own text: without Qty, texts 6 to 9 of the
        // reserved order are empty, not just the quantity in text 8. A BS of X or lowercase s
        // gives an empty side. In the historical orders text 11 is Qoriginal less Qcurrent, 10 - 3
        // = 7, and State 99 gives 1 in text 15 where 50 gives nothing. Fill amounts are price
        // times quantity with two decimals: 9.85 * 40 = 394.00.
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {3, "eQueryPreOrder", {"0"},
         RowXml(With(PreOrderRow(), "State", "95")) + RowXml(With(PreOrderRow(), "State", "90")) +
             RowXml(With(PreOrderRow(), "ErrCode", "R9")) + RowXml(Without(PreOrderRow(), "Qty")),
         {{"20240103", "0", "2330", "1", "1", "0", "61.5", "2000", "R0001", "0", "1", "20240102", "083001", "1",
           "預約中", "P1", "W", "C1 M1", "P1"},
          {"20240103", "0", "2330", "1", "1", "0", "61.5", "2000", "R0001", "0", "1", "20240102", "083001", "0",
           "預約中", "P1", "W", "C1 M1", "P1"},
          {"", "", "", "", "", "", "", "", "", "0", "0", "", "", "0", "", "", "", " ", ""},
          {"20240103", "0", "2330", "1", "1", "", "", "", "", "0", "0", "20240102", "083001", "0", "", "P1", "", " ",
           "P1"}}},
        {5, "eMatch", {"0"},
         RowXml(MatchRow()) + RowXml(With(MatchRow(), "BS", "X")) + RowXml(Without(MatchRow(), "Tax")),
         {{"20240102", "0", "2330", "1", "1", "33.2", "3000", "99600.00", "X0001", "20240102", "091530", "141", "0"},
          {"20240102", "0", "2330", "", "1", "33.2", "3000", "99600.00", "X0001", "20240102", "091530", "141", "0"},
          {"20240102", "0", "2330", "1", "1", "33.2", "3000", "99600.00", "X0001", "20240102", "091530", "", ""}}},
        {9, "eQueryHisOrder", {"0", "20231201", "20231231"},
         RowXml(With(HisOrderRow(), "State", "99")) + RowXml(WithAll(HisOrderRow(), {{"State", "50"},
                                                                                        {"Qoriginal", "10"},
                                                                                        {"Qcurrent", "3"}})) +
             RowXml(Without(With(HisOrderRow(), "State", "99"), "ConfirmTime")),
         {{"20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6", "6", "A", "20231229", "090102", "1",
           "委託成功", "104.0"},
          {"20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6", "7", "A", "20231229", "090102", "",
           "委託成功", "104.0"},
          {"20231229", "0", "2317", "2", "1", "0", "104.5", "10", "Y0002", "6", "", "", "20231229", "090102", "", "",
           "104.0"}}},
        {10, "eHisMatch", {"0", "20231201", "20231231"},
         RowXml(HisMatchRow()) + RowXml(WithAll(HisMatchRow(), {{"MatchTime", "1020"}, {"BS", "s"}})) +
             "<Row ErrMsg='none'/>",
         {{"20231229", "0", "2317", "2", "1", "9.85", "40", "394.00", "102030"},
          {"20231229", "0", "2317", "", "1", "9.85", "40", "394.00", "1020"},
          {"", "", "", "", "", "", "", "0.00", ""}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.page);
        // Starts the case with an empty peer, as exactly one request is expected below.
        ASSERT_TRUE(peer.Clear());
        ASSERT_TRUE(peer.QueueBody(c.page, ReplyXml(c.rows, "2024/01/02 09:30:00")));
        CTSRecordSet query{c.query};
        std::string document;
        EXPECT_EQ(1, host.Request(2, c.function, kUser, kSign, query.Get(), document));
        const auto requests = peer.Requests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(c.page, requests[0].Page());
        EXPECT_TRUE(requests[0].FormOk()) << requests[0].Get("form_error");
        EXPECT_EQ("queued", requests[0].Get("answer"));
        // Only the queries with a period have three texts; its two days must reach the form
        // unchanged as p1 and p2.
        if (c.query.size() == 3)
        {
            EXPECT_EQ(c.query[1], requests[0].Value("p1"));
            EXPECT_EQ(c.query[2], requests[0].Value("p2"));
        }
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        // The code stays 0 although some of the rows are incomplete or carry an error: a bad Row
        // affects its own record, not the whole result.
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("2024/01/02 09:30:00", result.ServerTime());
        EXPECT_EQ(c.records, result.Records());

        // The page's error: 8200 with its code, nothing else.
        ASSERT_TRUE(peer.QueueError(c.page, "Q1", "query refused"));
        EXPECT_EQ(0, host.Request(2, c.function, kUser, kSign, query.Get(), document));
        ExpectPageError(document, "Q1", "query refused");
    }
    host.Plugin()->Close();
}
