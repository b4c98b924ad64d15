// Hostile replies of the statement and underwriting pages through the plug-in against the broker
// peer: quantities of 20 digits, in exponent form, with commas and blanks; Rows whose every
// attribute is empty; 10,000 Rows. The texts are handed on unchanged and the derived figures are
// whole numbers of the leading digits, summed without wrapping.
#include <gtest/gtest.h>

#include "AccountRows.h"
#include "StatementRows.h"
#include "TSPeerHostTest.h"

namespace
{
// Twenty nines are more than 64 bits can hold, so no integer type of that width can take the
// value. As text it must still pass through unchanged.
const char kHuge[] = "99999999999999999999";
const char kMinusHuge[] = "-99999999999999999999";

// The row with every value empty.
TSRowAttrs Emptied(TSRowAttrs row)
{
    // The row is a copy, so the caller's stays as it was. The names remain and only the values go:
    // the attributes are present but empty, and reading does not stop at them.
    for (auto& attr : row)
        attr.second.clear();
    return row;
}

// A complete eTrans Row as a peer template: StockID and F7 the row number.
const char kTransTemplate[] = "<Row TDate='20240102' Action='A' StockID='{i}' StockName='S' OT='0' "
                              "TT='0' BS='S' "
                              "Price='10' Qty='1' Net='10' F1='1' F2='2' F3='3' F4='4' F5='5' F6='6' "
                              "F7='{i}' "
                              "F8='8' F9='1' F10='10' F11='1' F12='12' F13='13'/>";
// The peer replaces {i} with the row number, here as StockID.
const char kQueryTemplate[] = "<Row StockID='{i}' StockName='N' StockType='1' Price='1' Qty1='1' "
                              "Qty2='1' Date1='1' "
                              "Date2='2' Date3='3' Date4='4' Date5='5' Date6='6' Status='10' Msg=''/>";

class TSStatementHostileReplyTest : public CTSPeerHostTest
{};
}

TEST_F(TSStatementHostileReplyTest, HostileReplies)
{
    TSRecordTexts transHuge = kTransRecord;
    // Field 14 is the sum of F7, F9 and F11. Each is held at the 32-bit limit, and the sum is
    // wider: 3 times 2147483647 is 6442450941.
    transHuge[14] = "6442450941";
    TSRecordTexts transMinusHuge = kTransRecord;
    // The lower limit works the same way: 3 times -2147483648 is -6442450944.
    transMinusHuge[14] = "-6442450944";
    TSRecordTexts transOdd = kTransRecord;
    transOdd[6] = kHuge;
    // Reading stops at the first character that is not part of the number: "1e9" gives 1, "1,000"
    // gives 1 and " 12 " gives 12, together 14.
    transOdd[14] = "14";
    TSRecordTexts transEmpty(18);
    // Empty figures count as 0, so the sum is written as "0" while the texts handed on stay empty.
    transEmpty[14] = "0";

    TSRecordTexts positionHuge = kRtPositionRecord;
    positionHuge[1] = kHuge;
    // The first and fourth figures are added and the fifth is subtracted: 2147483647 + 2147483647
    // + 2147483648 is 6442450942.
    positionHuge[2] = "6442450942";
    positionHuge[4] = kHuge;
    positionHuge[6] = kMinusHuge;
    positionHuge[7] = "1e9";
    // The same sum on leading digits: 1 + 2 - 7 is -4, from "1e9", "2,500" and " 7".
    positionHuge[8] = "-4";
    positionHuge[10] = "2,500";
    positionHuge[12] = " 7";
    TSRecordTexts positionEmpty(25);
    // The derived figures lie six fields apart, one in each group of a position.
    for (size_t derived : {2u, 8u, 14u, 20u})
        positionEmpty[derived] = "0";

    TSRecordTexts queryEmpty(12);
    // Two derived fields follow the twelve empty texts, and both have a value even for an empty
    // Row.
    queryEmpty.push_back("0");
    queryEmpty.push_back(kCanSubscribe);
    TSRecordTexts listEmpty(12);
    listEmpty[3] = "0.00";
    TSRecordTexts listHuge = kListUnderwritingRecord;
    // The price is held at 2147483647 and written with two decimals, as hundredths; the quantity
    // in the next field is plain text and keeps its twenty digits.
    listHuge[3] = "21474836.47";
    listHuge[4] = kHuge;

    // Market and function select the request sent through the host; page is the name under which
    // the peer queues the reply, so the two have to agree.
    const struct
    {
        const char* what;
        int market;
        int function;
        const char* page;
        std::string rows;
        std::vector<TSRecordTexts> records;
    } cases[] = {
        {"transaction figures of 20 digits",
         2,
         6,
         "eTrans",
         RowXml(WithAll(TransRow(), {{"F7", kHuge}, {"F9", kHuge}, {"F11", kHuge}})) +
             RowXml(WithAll(TransRow(), {{"F7", kMinusHuge}, {"F9", kMinusHuge}, {"F11", kMinusHuge}})),
         {transHuge, transMinusHuge}},
        {"transaction figures in exponent form, with commas and blanks",
         2,
         6,
         "eTrans",
         RowXml(WithAll(TransRow(), {{"Qty", kHuge}, {"F7", "1e9"}, {"F9", "1,000"}, {"F11", " 12 "}})),
         {transOdd}},
        {"positions of 20 digits, exponents, commas and blanks",
         2,
         7,
         "eRtPosition",
         RowXml(WithAll(RtPositionRow(), {{"Qty0Info1", kHuge},
                                          {"Qty0Info4", kHuge},
                                          {"Qty0Info5", kMinusHuge},
                                          {"Qty1Info1", "1e9"},
                                          {"Qty1Info4", "2,500"},
                                          {"Qty1Info5", " 7"}})),
         {positionHuge}},
        {"offering price and quantity of 20 digits",
         3,
         3,
         "eListUnderwriting",
         RowXml(WithAll(ListUnderwritingRow(), {{"Price1", kHuge}, {"Qty1", kHuge}})),
         {listHuge}},
        {"transaction Rows with every attribute empty",
         2,
         6,
         "eTrans",
         RowXml(Emptied(TransRow())) + RowXml(Emptied(TransRow())),
         {transEmpty, transEmpty}},
        {"position Rows with every attribute empty",
         2,
         7,
         "eRtPosition",
         RowXml(Emptied(RtPositionRow())),
         {positionEmpty}},
        {"inventory Rows with every attribute empty",
         2,
         15,
         "S0013",
         RowXml(Emptied(InventoryRow())),
         {TSRecordTexts(9)}},
        {"query Rows with every attribute empty",
         3,
         2,
         "eQueryUnderwriting",
         RowXml(Emptied(QueryUnderwritingRow())),
         {queryEmpty}},
        {"offering Rows with every attribute empty",
         3,
         3,
         "eListUnderwriting",
         RowXml(Emptied(ListUnderwritingRow())),
         {listEmpty}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first drops what the previous case left, so that the count of one request below
        // holds.
        ASSERT_TRUE(m_peer.Clear());
        ASSERT_TRUE(m_peer.QueueBody(c.page, ReplyXml(c.rows)));
        CTSRecordSet query{{"2330"}};
        std::string document;
        EXPECT_EQ(1, m_host.Request(c.market, c.function, kUser, kSign, query.Get(), document));
        const auto requests = m_peer.Requests();
        ASSERT_EQ(1u, requests.size());
        // This confirms that the peer answered with the body queued above, so the records compared
        // come from it.
        EXPECT_EQ("queued", requests[0].Get("answer"));
        CResultRecords result;
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ(c.records, result.Records());
    }
}

TEST_F(TSStatementHostileReplyTest, TenThousandRows)
{
    const struct
    {
        int market;
        int function;
        const char* page;
        const char* row;
        // For eTrans the row number is in field 2 and also feeds F7. The last Row has number 9999,
        // and with F9 and F11 at 1 the sum in field 14 is 10001.
        size_t field;   // the field of the row number
        size_t derived; // a field that depends on it, and its value in the last record
        const char* last;
    } cases[] = {
        {2, 6, "eTrans", kTransTemplate, 2, 14, "10001"},
        {3, 2, "eQueryUnderwriting", kQueryTemplate, 0, 12, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(m_peer.Clear());
        BrokerReply reply;
        // The peer builds the Rows from one template, numbered from 0 to 9999.
        reply.rows = 10000;
        reply.row = c.row;
        reply.serverTime = "2024/01/02 13:30:00";
        ASSERT_TRUE(m_peer.Queue(c.page, reply));
        CTSRecordSet query{{"2330"}};
        std::string document;
        ASSERT_EQ(1, m_host.Request(c.market, c.function, kUser, kSign, query.Get(), document));
        CResultRecords result;
        // Only the first 2000 characters go into the message, as the whole document holds ten
        // thousand records.
        ASSERT_TRUE(result.Load(document)) << document.substr(0, 2000);
        EXPECT_EQ(0, result.Code());
        EXPECT_EQ("2024/01/02 13:30:00", result.ServerTime());
        ASSERT_EQ(10000u, result.Count());
        // Every record in document order.
        size_t misplaced = 0;
        // Misplaced records are counted and checked once, so a shifted order gives one failure
        // instead of thousands.
        for (size_t i = 0; i < result.Count(); ++i)
            if (result.Record(i)[c.field] != std::to_string(i))
                ++misplaced;
        EXPECT_EQ(0u, misplaced);
        // Index 9999 is valid because the count was asserted above.
        EXPECT_EQ(c.last, result.Record(9999)[c.derived]);
    }
}
