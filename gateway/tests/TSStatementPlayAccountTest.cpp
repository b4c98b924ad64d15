// Statements and underwriting end to end through the plug-in against the broker peer's play
// account: fills of placed orders come back as transactions, positions and the inventory summary;
// an offering is listed, subscribed and then shown as one that can be cancelled.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "ResultRecords.h"
#include "StatementRows.h"
#include "TSHost.h"

namespace
{
const char kAccount[] = "9A95-1234567";

// Each test runs against its own peer and plug-in instance. Orders go in through the plug-in,
// fills and offerings through the peer's control side, and the results are read back through the
// plug-in.
class TSStatementPlayAccountTest : public testing::Test
{
protected:
    // The peer starts first because InitWith needs its base URLs. The fixed server time dates
    // every fill 20261216, which the expected records and date ranges rely on.
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.Start({"--server-time", "2026/12/16 09:05:00"}));
        ASSERT_TRUE(m_host.Load());
        ASSERT_EQ(1, m_host.InitWith(m_peer.StockBaseUrl(), m_peer.HKBaseUrl()));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when an ASSERT in SetUp failed, so there may be no plug-in
        // to close.
        if (m_host.Plugin() != nullptr)
            m_host.Plugin()->Close();
    }

    // A request whose result document loads: the value Request returned.
    int Request(int market, int function, const std::vector<std::string>& query, CResultRecords& result)
    {
        // The load is checked with EXPECT because a fatal ASSERT needs a void function. The caller
        // therefore still gets the returned value after a bad document and must check it itself.
        CTSRecordSet records{query};
        std::string document;
        const int returned = m_host.Request(market, function, m_user, m_sign, records.Get(), document);
        EXPECT_TRUE(result.Load(document)) << document;
        return returned;
    }
    // A set-up control page of the peer, its values escaped.
    bool PeerSetUp(const char* command, const std::vector<std::pair<std::string, std::string>>& values)
    {
        std::string query;
        // Only the values are escaped, so keys must already be fit for a query. Names such as 台積電
        // could not go in raw.
        for (const auto& v : values)
            query += (query.empty() ? "" : "&") + v.first + "=" + CBrokerPeer::Escape(v.second);
        int status = 0;
        // The call on the left of && fills status before the right side reads it, so the order of
        // the two conditions matters.
        return m_peer.Control(command, query, "", &status) == "ok" && status == 200;
    }

    // Members are destroyed in reverse order, so the host goes before the peer it talks to.
    CBrokerPeer m_peer;
    CTSHost m_host;
    // The second user text is the one the pages post as u0. It has to be kAccount, the account
    // that PeerSetUp and Fill name, or the fills would not show up in the statements.
    const CTSTexts m_user{"U0", kAccount, "U2", "U3", "U4"};
    const CTSTexts m_sign{"S0", "S1", "S2", "S3"};
};
}

TEST_F(TSStatementPlayAccountTest, FillsBecomeTransactionsPositionsAndInventory)
{
    // 1000 of 2330 held at 600; 2000 bought at 610, 500 sold at 612; 2317 ordered, not filled.
    ASSERT_TRUE(PeerSetUp(
        "holding", {{"u0", kAccount}, {"stock", "2330"}, {"name", "台積電"}, {"qty", "1000"}, {"price", "600"}}));
    CResultRecords placed;
    ASSERT_EQ(1, Request(2, 1, {"REF1", "0", "2330", "1", "0", "3000", "0", "610", "x"}, placed));
    // The order's number is copied out at once, since the next request loads its own result into
    // placed. Fill needs it to find the order.
    const std::string bought = placed.Record(0)[1];
    ASSERT_EQ(1, Request(2, 1, {"REF2", "0", "2330", "2", "0", "500", "0", "612", "x"}, placed));
    const std::string sold = placed.Record(0)[1];
    ASSERT_EQ(1, Request(2, 1, {"REF3", "2", "2317", "1", "0", "1000", "0", "9.85", "x"}, placed));
    // Only 2000 of the 3000 ordered are filled, so 1000 stay open and must appear in the
    // positions; the sale of 500 is filled whole.
    ASSERT_TRUE(m_peer.Fill(kAccount, bought, 2000, "610"));
    ASSERT_TRUE(m_peer.Fill(kAccount, sold, 500, "612"));

    CResultRecords trans;
    ASSERT_EQ(1, Request(2, 6, {"20261201", "20261231"}, trans));
    EXPECT_EQ("2026/12/16 09:05:00", trans.ServerTime());
    // The net figure follows from the others: -(1220000 + 1738) = -1221738 for the purchase, and
    // 306000 - 436 - 918 = 304646 for the sale.
    EXPECT_EQ((std::vector<TSRecordTexts>{{"20261216", "", "2330", "0", "1", "0", "2000", "610", "1738", "0", "1220000",
                                           "-1221738", "0", "0", "0", "0", "0", "0"},
                                          {"20261216", "", "2330", "0", "2", "0", "500", "612", "436", "918", "306000",
                                           "304646", "0", "0", "0", "0", "0", "0"}}),
              trans.Records());
    // The range starts one day after the fills, so an empty but successful result is expected, and
    // the two records loaded before must be gone from trans.
    ASSERT_EQ(1, Request(2, 6, {"20261217", "20261231"}, trans));
    EXPECT_EQ(0u, trans.Count());

    CResultRecords positions;
    ASSERT_EQ(1, Request(2, 7, {"x"}, positions));
    const TSRecordTexts zeros(18, "0");
    // The first group reads: 1000 held at the start, 1000 + 2000 - 500 = 2500 now, 1000 still open
    // of the purchase, 2000 bought, 0 open of the sale, 500 sold. The other 18 figures are the
    // three remaining groups of six.
    TSRecordTexts held = {"2330", "1000", "2500", "1000", "2000", "0", "500"};
    held.insert(held.end(), zeros.begin(), zeros.end());
    TSRecordTexts ordered = {"2317"};
    ordered.insert(ordered.end(), 12, "0");
    // The order for 2317 was placed with 2 as its second field and lands in the third group,
    // indexes 13 to 18. Its 1000 are open at index 15, while the current figure at 14 stays 0
    // because nothing was filled.
    for (const char* figure : {"0", "0", "1000", "0", "0", "0"})
        ordered.push_back(figure);
    ordered.insert(ordered.end(), 6, "0");
    EXPECT_EQ((std::vector<TSRecordTexts>{held, ordered}), positions.Records());

    CResultRecords inventory;
    ASSERT_EQ(1, Request(2, 15, {"x"}, inventory));
    EXPECT_EQ("", inventory.ServerTime());
    // The play account must arrive at the same record as the canned inventory row: 2500 left, at
    // 607.25. This agrees with (600000 + 1220000 + 1738) / 3000 = 607.246, which the sale does not
    // change.
    EXPECT_EQ(std::vector<TSRecordTexts>{kInventoryRecord}, inventory.Records());
}

TEST_F(TSStatementPlayAccountTest, OfferingIsListedSubscribedAndQueried)
{
    ASSERT_TRUE(PeerSetUp("offering", {{"StockID", "6901"},
                                       {"StockName", "新股"},
                                       {"StockType", "1"},
                                       {"Price1", "5025"},
                                       {"Price2", "5500"},
                                       {"Qty1", "1000"},
                                       {"Qty2", "20"},
                                       {"BrokerID", "9A00"},
                                       {"BrokerName", "券商"},
                                       {"Date1", "20261214"},
                                       {"Date2", "20261215"},
                                       {"Date3", "20261216"},
                                       {"Date4", "20261217"},
                                       {"Date5", "20261218"},
                                       {"Date6", "20261219"}}));
    // Price1 is given in hundredths, so 5025 comes back as 50.25. Price2 and the two broker values
    // are set up but have no place in the record.
    const TSRecordTexts texts = {"6901",     "新股",     "1",        "50.25",    "1000",     "20",
                                 "20261214", "20261215", "20261216", "20261217", "20261218", "20261219"};
    CResultRecords listed;
    ASSERT_EQ(1, Request(3, 3, {"x"}, listed));
    EXPECT_EQ(std::vector<TSRecordTexts>{texts}, listed.Records());

    CResultRecords query;
    ASSERT_EQ(1, Request(3, 2, {"x"}, query));
    // The query's record is the list's twelve fields followed by a status code and a status text.
    TSRecordTexts open = texts;
    open.push_back("0");
    open.push_back(kCanSubscribe);
    EXPECT_EQ(std::vector<TSRecordTexts>{open}, query.Records());

    // Subscribed: the server time and no record; then it can be cancelled.
    CResultRecords ordered;
    ASSERT_EQ(1, Request(3, 1, {"6901", "2"}, ordered));
    EXPECT_EQ(0, ordered.Code());
    EXPECT_EQ("2026/12/16 09:05:00", ordered.ServerTime());
    EXPECT_EQ(0u, ordered.Count());
    ASSERT_EQ(1, Request(3, 2, {"x"}, query));
    TSRecordTexts subscribed = texts;
    subscribed.push_back("1");
    subscribed.push_back(kCanCancel);
    EXPECT_EQ(std::vector<TSRecordTexts>{subscribed}, query.Records());

    // A second subscription is refused by the page.
    CTSRecordSet again{{"6901", "2"}};
    // The host is called directly here because CResultDoc, unlike the fixture's CResultRecords, is
    // used to read the error texts by path.
    std::string document;
    EXPECT_EQ(0, m_host.Request(3, 1, m_user, m_sign, again.Get(), document));
    CResultDoc refused;
    ASSERT_TRUE(refused.Load(document)) << document;
    EXPECT_EQ(8200, refused.Code());
    EXPECT_EQ("U02", refused.Text("/Result/Error/ErrCode"));
    EXPECT_EQ("已申購", refused.Text("/Result/Error/Desc"));

    // Closed since: the query shows the page's message.
    ASSERT_TRUE(PeerSetUp("offering", {{"StockID", "6901"}, {"closed", "1"}}));
    ASSERT_EQ(1, Request(3, 2, {"x"}, query));
    // Naming the same StockID again must change the offering, not add a second one. The ASSERT
    // also guards the Record(0) calls below.
    ASSERT_EQ(1u, query.Count());
    // The code stays 1 because the subscription still stands; only the text gives way to the
    // page's message.
    EXPECT_EQ("1", query.Record(0)[12]);
    EXPECT_EQ(kClosed, query.Record(0)[13]);
}
