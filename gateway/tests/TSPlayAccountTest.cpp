// Domestic orders end to end through the plug-in against the broker peer's play account: the
// order gets its number, the order query lists it, the cancel ends it; reserved orders placed
// while the session is closed, changed and cancelled; fills listed by the fill query.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ResultRecords.h"
#include "TSHost.h"

// Follows one order through placing, listing, cancelling, a refused second cancel and a last
// listing. The steps depend on each other: the number, date and OID from the first answer are what
// the later records are compared with.
TEST(TSPlayAccountTest, OrderQueryAndCancel)
{
    const CTSTexts user{"U0", "9A95-1234567", "U2", "U3", "U4"};
    const CTSTexts sign{"S0", "S1", "S2", "S3"};
    CBrokerPeer peer;
    CTSHost host;
    ASSERT_TRUE(peer.Start());
    ASSERT_TRUE(host.Load());
    // The peer has to be started and the library loaded before this call, which passes the peer's
    // two base URLs to the plug-in.
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));

    // Sell 3 of 2330 at 61.5, trade type 0.
    CTSRecordSet order{{"REF1", "0", "2330", "2", "0", "3", "0", "61.5", "x"}};
    std::string document;
    ASSERT_EQ(1, host.Request(2, 1, user, sign, order.Get(), document));
    CResultRecords placed;
    ASSERT_TRUE(placed.Load(document)) << document;
    EXPECT_EQ(0, placed.Code());
    ASSERT_EQ(1u, placed.Count());
    const TSRecordTexts verdict = placed.Record(0);
    ASSERT_EQ(4u, verdict.size());
    // "2" is the kind of an order placed while the session is open; the reserved order in the next
    // test gets "1".
    EXPECT_EQ("2", verdict[0]);
    const std::string orderNo = verdict[1];
    const std::string tdate = verdict[2];
    const std::string oid = verdict[3];
    EXPECT_EQ("A0001", orderNo);
    // Also gives the next check its meaning: find returns 0 for an empty text too, so without a
    // length check an empty date would pass as the start of the OID.
    EXPECT_EQ(8u, tdate.size());
    EXPECT_EQ(0u, oid.find(tdate)) << oid;

    // The query of trade type 0 lists it as working.
    CTSRecordSet query{{"0"}};
    ASSERT_EQ(1, host.Request(2, 4, user, sign, query.Get(), document));
    CResultRecords listed;
    ASSERT_TRUE(listed.Load(document)) << document;
    EXPECT_EQ(0, listed.Code());
    ASSERT_EQ(1u, listed.Count());
    TSRecordTexts row = listed.Record(0);
    // Fatal, because positions up to 19 are read below.
    ASSERT_EQ(21u, row.size());
    EXPECT_EQ(tdate, row[0]);
    EXPECT_EQ("0", row[1]);
    EXPECT_EQ("2330", row[2]);
    EXPECT_EQ("2", row[3]);
    EXPECT_EQ("3", row[7]);
    EXPECT_EQ(orderNo, row[8]);
    // "3" while the order can still be acted on; the same field is "0" after the cancel.
    EXPECT_EQ("3", row[11]);
    EXPECT_EQ("0", row[14]);
    EXPECT_EQ("委託成功", row[15]);
    EXPECT_EQ(oid, row[16]);
    EXPECT_EQ(oid, row[19]);
    EXPECT_EQ("0000 成功", row[18]);

    // Cancel it by its number; a second cancel of it is refused on its row.
    CTSRecordSet cancel{{"REF1", orderNo, "2330", "0", "0", "3", "0", "2"}};
    ASSERT_EQ(1, host.Request(2, 12, user, sign, cancel.Get(), document));
    CResultRecords cancelled;
    ASSERT_TRUE(cancelled.Load(document)) << document;
    EXPECT_EQ(0, cancelled.Code());
    ASSERT_EQ(1u, cancelled.Count());
    const TSRecordTexts done = cancelled.Record(0);
    ASSERT_EQ(7u, done.size());
    EXPECT_EQ((TSRecordTexts{"0", "", "", "2", orderNo, tdate, oid}), done);
    // Request still returns 1 for the refused cancel: the page itself answered, and the refusal is
    // in the Row's record.
    ASSERT_EQ(1, host.Request(2, 12, user, sign, cancel.Get(), document));
    CResultRecords again;
    ASSERT_TRUE(again.Load(document)) << document;
    // A refused Row keeps the kind "2" but has no order number, date or OID, so the caller must
    // match it to its order by other means.
    EXPECT_EQ((TSRecordTexts{"8200", "C02", "委託已無可刪數量", "2", "", "", ""}), again.Record(0));

    // The query shows it cancelled: no action left, not failed.
    ASSERT_EQ(1, host.Request(2, 4, user, sign, query.Get(), document));
    CResultRecords after;
    ASSERT_TRUE(after.Load(document)) << document;
    ASSERT_EQ(1u, after.Count());
    row = after.Record(0);
    ASSERT_EQ(21u, row.size());
    EXPECT_EQ(orderNo, row[8]);
    EXPECT_EQ("0", row[11]);
    EXPECT_EQ("0", row[14]);
    // The cancelled order stays in the list under the same number, and only its state text and
    // allowed actions change.
    EXPECT_EQ("刪單成功", row[15]);
    host.Plugin()->Close();
}

// The session switch decides what function 1 creates: closed gives a reserved order listed by
// function 3, open gives a working order listed by function 4. Fills come from function 5.
TEST(TSPlayAccountTest, ReservedOrdersAndFills)
{
    const CTSTexts user{"U0", "9A95-1234567", "U2", "U3", "U4"};
    const CTSTexts sign{"S0", "S1", "S2", "S3"};
    CBrokerPeer peer;
    CTSHost host;
    // The peer is given its time, so the creation time of the reserved order and the match time of
    // the fills can both be checked as "080500".
    ASSERT_TRUE(peer.Start({"--server-time", "2026/12/16 08:05:00"}));
    ASSERT_TRUE(host.Load());
    ASSERT_EQ(1, host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()));
    std::string document;
    // An ASSERT that fails in here leaves only the lambda, not the test, so the callers check
    // counts again before reading records. The document is shared and overwritten by each call.
    const auto request = [&](int function, const CTSRecordSet& records, CResultRecords& result) {
        ASSERT_EQ(1, host.Request(2, function, user, sign, records.Get(), document));
        ASSERT_TRUE(result.Load(document)) << document;
        EXPECT_EQ(0, result.Code()) << document;
    };
    const CTSRecordSet allKinds{{"0"}};

    // Before the session: a reserved order (kind "1"), listed by the reserved-order query only.
    ASSERT_TRUE(peer.SetSessionOpen(false));
    CResultRecords placed;
    request(1, CTSRecordSet{{"REF1", "0", "2330", "1", "0", "5", "0", "61.5", "x"}}, placed);
    ASSERT_EQ(1u, placed.Count());
    EXPECT_EQ("1", placed.Record(0)[0]);
    const std::string orderNo = placed.Record(0)[1];
    const std::string oid = placed.Record(0)[3];
    CResultRecords working;
    request(4, allKinds, working);
    EXPECT_EQ(0u, working.Count());
    CResultRecords reserved;
    request(3, allKinds, reserved);
    ASSERT_EQ(1u, reserved.Count());
    TSRecordTexts row = reserved.Record(0);
    ASSERT_EQ(19u, row.size());
    EXPECT_EQ("2330", row[2]);
    EXPECT_EQ("1", row[3]);
    EXPECT_EQ("5", row[7]);
    EXPECT_EQ(orderNo, row[8]);
    EXPECT_EQ("0", row[9]);
    // 1 for cancel plus 2 for modify: both are allowed while the order is reserved.
    EXPECT_EQ("3", row[10]);
    EXPECT_EQ("080500", row[12]);
    EXPECT_EQ("0", row[13]);
    EXPECT_EQ(oid, row[15]);

    // Changed to 8, then cancelled.
    CResultRecords changed;
    // The change names the order by OID, while the cancel further down uses the order number. The
    // new quantity is the last text.
    request(13, CTSRecordSet{{"REF2", oid, "2330", "0", "x", "0", "1", "x", "8"}}, changed);
    // row is still the first listing here, so row[0] is the order's date as it was before the
    // change.
    EXPECT_EQ((TSRecordTexts{"1", orderNo, row[0], oid}), changed.Record(0));
    request(3, allKinds, reserved);
    EXPECT_EQ("8", reserved.Record(0)[7]);
    CResultRecords cancelled;
    request(14, CTSRecordSet{{"REF3", orderNo, "2330", "0", "0", "8", "0", "1"}}, cancelled);
    ASSERT_EQ(1u, cancelled.Count());
    EXPECT_EQ((TSRecordTexts{"0", "", "", "1", orderNo, row[0], oid}), cancelled.Record(0));
    request(3, allKinds, reserved);
    // Cancelling does not remove the reserved order from its query; it stays listed with no action
    // allowed.
    EXPECT_EQ("0", reserved.Record(0)[10]);

    // In the session: an order, filled in two parts, listed by the fill query.
    ASSERT_TRUE(peer.SetSessionOpen(true));
    request(1, CTSRecordSet{{"REF4", "0", "2317", "1", "0", "3000", "0", "9.85", "x"}}, placed);
    EXPECT_EQ("2", placed.Record(0)[0]);
    const std::string second = placed.Record(0)[1];
    ASSERT_TRUE(peer.Fill("9A95-1234567", second, 1000, "9.85"));
    ASSERT_TRUE(peer.Fill("9A95-1234567", second, 40, "9.85"));
    // 1000 and 40 of the 3000 are filled, which leaves 1960. A fill of 5000 is more than that and
    // is refused, so two fills are listed below.
    EXPECT_FALSE(peer.Fill("9A95-1234567", second, 5000, "9.85"));
    CResultRecords fills;
    request(5, allKinds, fills);
    ASSERT_EQ(2u, fills.Count());
    // Fills are listed in the order they were made, so position 1 is the fill of 40: 9.85 x 40 =
    // "394.00".
    row = fills.Record(1);
    ASSERT_EQ(13u, row.size());
    EXPECT_EQ("2317", row[2]);
    EXPECT_EQ("1", row[3]);
    EXPECT_EQ("9.85", row[5]);
    EXPECT_EQ("40", row[6]);
    EXPECT_EQ("394.00", row[7]);
    EXPECT_EQ(second, row[8]);
    EXPECT_EQ(row[0], row[9]);
    EXPECT_EQ("080500", row[10]);
    request(4, allKinds, working);
    // The partly filled order is still listed, and the cancelled reserved order does not appear
    // beside it.
    ASSERT_EQ(1u, working.Count());
    host.Plugin()->Close();
}
