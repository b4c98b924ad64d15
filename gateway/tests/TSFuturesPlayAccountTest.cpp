// Futures and options end to end through the plug-in against the broker peer's play account:
// an order placed, listed, reduced and cancelled; reserved orders while the session is closed;
// the equity text; a withdrawal asked for, listed and taken back; fills listed by product type
// and netted into the positions.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ResultRecords.h"
#include "TSPeerHostTest.h"
#include "TSRecords.h"

namespace
{
typedef std::vector<std::string> R;

class TSFuturesPlayAccountTest : public CTSPeerHostTest
{
protected:
    // Market 4's function with the records; the result read back (its flag returned).
    int Ask(int function, const std::vector<R>& records, CResultRecords& result)
    {
        const CTSRecordSet list(records);
        std::string document;
        const int flag = m_host.Request(4, function, m_user, kSign, list.Get(), document);
        EXPECT_TRUE(result.Load(document)) << document;
        return flag;
    }

    const CTSTexts m_user{"A123456789", "F-0001", "U2", "U3", "U4"};
};
}

TEST_F(TSFuturesPlayAccountTest, AnOrderIsListedReducedAndCancelled)
{
    // Buy 3 TXF at 17000, a limit order, ROD; no second leg.
    CResultRecords placed;
    ASSERT_EQ(1, Ask(1, {R{"REF1", "0", "TXF", "1", "3", "17000", "L", "0", "0", "", ""}}, placed));
    ASSERT_EQ(1u, placed.Count());
    const R verdict = placed.Record(0);
    ASSERT_EQ(4u, verdict.size());
    EXPECT_EQ("2", verdict[0]);
    EXPECT_EQ("F0001", verdict[1]);
    const std::string tdate = verdict[2];
    const std::string oid = verdict[3];
    EXPECT_EQ(0u, oid.find(tdate));
    EXPECT_EQ("", placed.ServerTime());

    // The day's orders of product type 0 list it, working.
    CResultRecords listed;
    ASSERT_EQ(1, Ask(4, {R{"0"}}, listed));
    ASSERT_EQ(1u, listed.Count());
    R row = listed.Record(0);
    ASSERT_EQ(22u, row.size());
    EXPECT_EQ((R{tdate, "0", "TXF", "1", "L", "17000.000000", "3", "0", "0"}), R(row.begin(), row.begin() + 9));
    EXPECT_EQ("F0001", row[11]);
    EXPECT_EQ("0", row[13]);
    EXPECT_EQ("3", row[14]);
    EXPECT_EQ(tdate, row[15]);
    EXPECT_EQ("", row[17]);
    EXPECT_EQ("委託成功", row[18]);
    EXPECT_EQ(oid, row[19]);
    EXPECT_EQ(oid, row[21]);
    CResultRecords options;
    ASSERT_EQ(1, Ask(4, {R{"1"}}, options));
    EXPECT_EQ(0u, options.Count());

    // Reduced to 1; the same again is refused, a failure of the request.
    CResultRecords reduced;
    ASSERT_EQ(1, Ask(2, {R{"F0001", "x", "y", "3", "1"}}, reduced));
    EXPECT_EQ((std::vector<R>{R{"2", "F0001", tdate, oid}}), reduced.Records());
    CResultRecords refused;
    EXPECT_EQ(0, Ask(2, {R{"F0001", "x", "y", "3", "1"}}, refused));
    EXPECT_EQ(8200, refused.Code());
    EXPECT_EQ(0u, refused.Count());
    ASSERT_EQ(1, Ask(4, {R{""}}, listed));
    ASSERT_EQ(1u, listed.Count());
    EXPECT_EQ("2", listed.Record(0)[13]);

    // Cancelled with an order the account does not hold: a verdict per group.
    CResultRecords cancelled;
    ASSERT_EQ(1, Ask(12, {R{oid, "b", "c", "d", "e"}, R{"F0099", "b", "c", "d", "e"}}, cancelled));
    EXPECT_EQ((std::vector<R>{R{"0", "", "", "2", "F0001", tdate, oid},
                              R{"8200", "C01", "查無此委託", "2", "", "", ""}}),
              cancelled.Records());
    ASSERT_EQ(1, Ask(4, {R{"0"}}, listed));
    row = listed.Record(0);
    EXPECT_EQ("3", row[13]);
    EXPECT_EQ("0", row[14]);
    EXPECT_EQ("1", row[17]);
    EXPECT_EQ("已刪除", row[18]);

    // A refused order: the page's error.
    CResultRecords bad;
    EXPECT_EQ(0, Ask(1, {R{"REF2", "0", "", "1", "3", "17000", "L", "0", "0", "", ""}}, bad));
    EXPECT_EQ(8200, bad.Code());
    EXPECT_EQ(0u, bad.Count());
}

TEST_F(TSFuturesPlayAccountTest, ReservedOrdersWhileTheSessionIsClosed)
{
    ASSERT_TRUE(m_peer.SetSessionOpen(false));
    CResultRecords placed;
    ASSERT_EQ(1, Ask(11, {R{"R1", "1", "TXO", "x", "2", "2", "120", "L", "0", "2", "TXO2", "1"},
                          R{"R2", "1", "", "x", "2", "2", "120", "L", "0", "2", "", ""}},
                     placed));
    ASSERT_TRUE(m_peer.SetSessionOpen(true));
    ASSERT_EQ(2u, placed.Count());
    EXPECT_EQ("0", placed.Record(0)[0]);
    EXPECT_EQ("1", placed.Record(0)[3]);
    const std::string orderNo = placed.Record(0)[4];
    EXPECT_EQ("8200", placed.Record(1)[0]);
    EXPECT_EQ("F01", placed.Record(1)[1]);

    CResultRecords reserved;
    ASSERT_EQ(1, Ask(3, {R{"1"}}, reserved));
    ASSERT_EQ(1u, reserved.Count());
    R row = reserved.Record(0);
    ASSERT_EQ(20u, row.size());
    EXPECT_EQ((R{"1", "TXO", "2", "L", "120.000000", "2", "0", "2", "TXO2", "1"}), R(row.begin() + 1, row.begin() + 11));
    EXPECT_EQ(orderNo, row[12]);
    EXPECT_EQ("3", row[13]);
    EXPECT_EQ("新單待送出", row[17]);

    CResultRecords changed;
    ASSERT_EQ(1, Ask(14, {R{orderNo, "x", "2", "5"}}, changed));
    ASSERT_EQ(1u, changed.Count());
    EXPECT_EQ("1", changed.Record(0)[0]);
    ASSERT_EQ(1, Ask(3, {R{""}}, reserved));
    EXPECT_EQ("5", reserved.Record(0)[6]);

    CResultRecords cancelled;
    ASSERT_EQ(1, Ask(15, {R{orderNo, "b", "c", "d", "e"}}, cancelled));
    EXPECT_EQ("1", cancelled.Record(0)[3]);
    EXPECT_EQ(orderNo, cancelled.Record(0)[4]);
}

TEST_F(TSFuturesPlayAccountTest, EquityAndWithdrawals)
{
    CResultRecords equity;
    ASSERT_EQ(1, Ask(9, {R{"TWD"}}, equity));
    ASSERT_EQ(1u, equity.Count());
    // The page's Big5 text and its markup characters reach the host as they were.
    EXPECT_NE(std::string::npos, equity.Record(0)[0].find("委託 0 筆")) << equity.Record(0)[0];
    EXPECT_NE(std::string::npos, equity.Record(0)[0].find("<TWD>")) << equity.Record(0)[0];

    CResultRecords made;
    ASSERT_EQ(1, Ask(16, {R{"TWD", "5000", "B1"}}, made));
    ASSERT_EQ(1u, made.Count());
    const R withdrawal = made.Record(0);
    EXPECT_EQ("0000", withdrawal[0]);
    EXPECT_EQ("5000", withdrawal[2]);
    CResultRecords refused;
    EXPECT_EQ(0, Ask(16, {R{"TWD", "-5", "B1"}}, refused));
    EXPECT_EQ(8200, refused.Code());

    CResultRecords listed;
    ASSERT_EQ(1, Ask(10, {R{"20000101", "29991231"}}, listed));
    ASSERT_EQ(1u, listed.Count());
    EXPECT_EQ(11u, listed.Record(0).size());
    EXPECT_EQ(withdrawal[1], listed.Record(0)[1]);
    EXPECT_EQ("1", listed.Record(0)[6]);
    EXPECT_FALSE(listed.ServerTime().empty());

    CResultRecords taken;
    ASSERT_EQ(1, Ask(17, {R{withdrawal[1], "b", "c", "d"}}, taken));
    EXPECT_EQ(withdrawal, taken.Record(0));
    EXPECT_EQ(0, Ask(17, {R{withdrawal[1], "b", "c", "d"}}, refused));
    EXPECT_EQ(8200, refused.Code());
    ASSERT_EQ(1, Ask(10, {R{"20000101", "29991231"}}, listed));
    EXPECT_EQ("9", listed.Record(0)[6]);
}

TEST_F(TSFuturesPlayAccountTest, FillsAreListedByProductTypeAndMakeThePositions)
{
    // 3 TXF bought, 2 of them filled at 17010 and 17020; an option sold, filled at 125.
    CResultRecords placed;
    ASSERT_EQ(1, Ask(1, {R{"REF1", "0", "TXF", "1", "3", "17000", "L", "0", "0", "", ""}}, placed));
    const std::string tdate = placed.Record(0)[2];
    ASSERT_EQ(1, Ask(1, {R{"REF2", "1", "TXO17000L6", "2", "1", "120", "L", "0", "0", "", ""}}, placed));
    const std::string option = placed.Record(0)[1];
    ASSERT_EQ("ok", m_peer.Control("tfxfill", "u0=F-0001&order=F0001&qty=1&price=17010"));
    ASSERT_EQ("ok", m_peer.Control("tfxfill", "u0=F-0001&order=F0001&qty=1&price=17020"));
    ASSERT_EQ("ok", m_peer.Control("tfxfill", "u0=F-0001&order=" + option + "&qty=1&price=125"));

    // Every product type: three fills of eighteen fields in their order.
    CResultRecords fills;
    ASSERT_EQ(1, Ask(5, {R{"9"}}, fills));
    ASSERT_EQ(3u, fills.Count());
    for (const R& fill : fills.Records())
        ASSERT_EQ(18u, fill.size());
    R first = fills.Record(0);
    EXPECT_EQ((R{tdate, "0", "TXF", "1", "", "17010", "1", "", "", "", "", "", "", "F0001"}),
              R(first.begin(), first.begin() + 14));
    EXPECT_EQ(6u, first[14].size());   // the fill's time
    EXPECT_EQ("50", first[16]);
    EXPECT_EQ("68", first[17]);
    const R third = fills.Record(2);
    EXPECT_EQ((R{"1", "TXO17000L6", "2", "", "125", "1"}), R(third.begin() + 1, third.begin() + 7));
    // The options only; the futures only.
    ASSERT_EQ(1, Ask(5, {R{"1"}}, fills));
    ASSERT_EQ(1u, fills.Count());
    EXPECT_EQ(option, fills.Record(0)[13]);
    ASSERT_EQ(1, Ask(5, {R{"0"}}, fills));
    EXPECT_EQ(2u, fills.Count());

    // The order query shows what was filled.
    CResultRecords orders;
    ASSERT_EQ(1, Ask(4, {R{"0"}}, orders));
    ASSERT_EQ(1u, orders.Count());
    EXPECT_EQ("2", orders.Record(0)[12]);
    EXPECT_EQ("0", orders.Record(0)[13]);

    // Positions: 2 TXF bought at 17015 on average, gaining 5 points each; 1 option sold.
    CResultRecords positions;
    ASSERT_EQ(1, Ask(8, {R{tdate, "9"}}, positions));
    EXPECT_EQ((std::vector<R>{R{"0", "TXF", "1", "", "", "2", "17015", "2000", "17020", tdate},
                              R{"1", "TXO17000L6", "2", "", "", "1", "125", "0", "125", tdate}}),
              positions.Records());
    ASSERT_EQ(1, Ask(8, {R{tdate, "1"}}, positions));
    ASSERT_EQ(1u, positions.Count());
    EXPECT_EQ("TXO17000L6", positions.Record(0)[1]);
}
