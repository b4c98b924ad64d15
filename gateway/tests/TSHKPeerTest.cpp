// Market 5 against the broker peer: the order form with the Hong Kong user form and the stamp at a
// fixed clock as the peer checks them, a stamp of another key refused, a record of the wrong size
// posting an empty body; and the peer's Hong Kong account through the plug-in: orders placed,
// listed by the day's, reserved, merged and historical queries, and cancelled.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "GatewayParsersRegistered.h"
#include "ResultRecords.h"
#include "TSEngine.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"
#include "TSRecords.h"
#include "TSSettings.h"

namespace
{
typedef std::vector<std::string> R;

// U3 holds a Big5 character and a blank.
const CTSTexts kHKPeerUser{"U0", "acct-1", "U2", "p\xB1\x4B 1", "U4"};
const CTSTexts kHKPeerSign{"s+0", "s/1", "s=2", "s 3"};
// Reference, TT, quantity, side code, stock, price type, price, currency.
const R kHKOrder{"REF1", "0", "400", "1", "0700", "L", "320", "HKD"};

void HKPeerClock(SYSTEMTIME* now)
{
    *now = SYSTEMTIME{2020, 1, 4, 2, 9, 5, 59, 0};
}

// The request engine inside the test program, its clock fixed.
class TSHKEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_engine.Setup());
        CTSSettingsData data = CTSSettings::Instance().Get();
        data.pfnClock = HKPeerClock;
        CTSSettings::Instance().Set(data);
    }
    void TearDown() override { CTSSettings::Instance().Reset(); }

    // Market 5's function against the peer: the result read back; the peer's one record in posted.
    CResultRecords Run(CBrokerPeer& peer, int function, const std::vector<R>& records, BrokerPeerRecord& posted)
    {
        EXPECT_TRUE(peer.Clear());
        const CTSRecordSet list(records);
        m_engine.Build(peer.HKBaseUrl().c_str(), 5, function, kHKPeerUser.Get(), kHKPeerSign.Get(), list.Get());
        std::string document;
        m_engine.Run(document);
        CResultRecords result;
        EXPECT_TRUE(result.Load(document)) << document;
        ExpectOnePost(peer, posted);
        return result;
    }

    CGatewayParsersRegistered m_registered;
    CTSEngine m_engine;
};
}

TEST_F(TSHKEngineTest, AnOrderCarriesTheHongKongUserFormAndTheStampThePeerChecks)
{
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    BrokerPeerRecord posted;
    const CResultRecords placed = Run(peer, 1, {kHKOrder}, posted);
    EXPECT_EQ("eHKOrder", posted.Page());
    EXPECT_EQ("hk", posted.Get("base"));
    EXPECT_EQ("u0=acct-1&u1=&u2=U4&u3=p%B1K+1&t0=202001020905&t1=Q51IIEZcBLyEUuUD"
                  "&p0=REF1&p1=0&p2=0700&p3=B&p4=400&p5=HKD&p6=L&p7=320.000000&p8=5"
                  "&ca0=s%3D2&ca1=s%2B0&ca2=s%2F1&ca3=s+3",
              posted.Body());
    EXPECT_EQ(16u, posted.Value("t1").size());
    EXPECT_EQ("p\xB1\x4B 1", posted.Value("u3"));
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_TRUE(posted.StampOk());
    EXPECT_EQ("sha1", posted.Get("stamp"));
    // The account took the order.
    EXPECT_EQ(0, placed.Code());
    ASSERT_EQ(1u, placed.Count());
    const R verdict = placed.Record(0);
    ASSERT_EQ(4u, verdict.size());
    EXPECT_EQ("2", verdict[0]);
    EXPECT_EQ("H0001", verdict[2]);
    EXPECT_EQ(verdict[3] + "H00001", verdict[1]);

    // Nine fields: the page gets an empty body, which it refuses.
    R nine = kHKOrder;
    nine.push_back("x");
    const CResultRecords refused = Run(peer, 1, {nine}, posted);
    EXPECT_EQ("eHKOrder", posted.Page());
    EXPECT_EQ("", posted.Body());
    EXPECT_FALSE(posted.FormOk());
    EXPECT_EQ(8200, refused.Code());
    EXPECT_EQ(0u, refused.Count());
}

TEST_F(TSHKEngineTest, APeerOfAnotherKeyRefusesTheStamp)
{
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start({"--stamp-key", "ANOTHERKEY1234"}));
    for (int function : {1, 4, 24}) {
        SCOPED_TRACE(function);
        BrokerPeerRecord posted;
        const CResultRecords result = Run(peer, function, {function == 1 ? kHKOrder : R{"0", "0"}}, posted);
        EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
        EXPECT_FALSE(posted.StampOk());
        EXPECT_EQ("bad", posted.Get("stamp"));
        EXPECT_EQ("stamp", posted.Get("answer"));
        EXPECT_EQ(8200, result.Code());
        EXPECT_EQ(0u, result.Count());
    }
    CResultDoc doc;
    BrokerPeerRecord posted;
    Run(peer, 4, {R{"0", "0"}}, posted);
    std::string document;
    m_engine.Run(document);
    ASSERT_TRUE(doc.Load(document)) << document;
    EXPECT_EQ("STAMP", doc.Text("/Result/Error/ErrCode"));
}

namespace
{
class TSHKPlayAccountTest : public CTSPeerHostTest
{
protected:
    // Market 5's function with the records; the result read back (its flag returned).
    int Ask(int function, const std::vector<R>& records, CResultRecords& result)
    {
        const CTSRecordSet list(records);
        std::string document;
        const int flag = m_host.Request(5, function, kHKPeerUser, kSign, list.Get(), document);
        EXPECT_TRUE(result.Load(document)) << document;
        return flag;
    }
};
}

TEST_F(TSHKPlayAccountTest, OrdersAreListedByTheQueriesAndCancelled)
{
    CResultRecords placed;
    ASSERT_EQ(1, Ask(1, {kHKOrder}, placed));
    ASSERT_EQ(1u, placed.Count());
    const std::string oid = placed.Record(0)[1];
    const std::string tdate = placed.Record(0)[3];
    EXPECT_EQ((R{"2", tdate + "H00001", "H0001", tdate}), placed.Record(0));

    // The merged query lists it, working, not a reserved order.
    CResultRecords merged;
    ASSERT_EQ(1, Ask(24, {R{"", ""}}, merged));
    ASSERT_EQ(1u, merged.Count());
    R row = merged.Record(0);
    ASSERT_EQ(25u, row.size());
    EXPECT_EQ((R{tdate, "0", "0700.HK", "1", "0", "L", "320.000000", "400", "H0001", "0", "0", "3"}),
              R(row.begin(), row.begin() + 12));
    EXPECT_EQ(tdate.substr(0, 4), row[12].substr(0, 4));
    EXPECT_EQ(8u, row[13].size());
    EXPECT_EQ("", row[14]);
    EXPECT_EQ("委託成功", row[15]);
    EXPECT_EQ(oid, row[16]);
    EXPECT_EQ(oid, row[18]);
    EXPECT_EQ("0000:成功", row[20]);
    EXPECT_EQ("HKD", row[21]);
    EXPECT_EQ("0", row[24]);
    // The day's orders: the same order in 24 fields.
    CResultRecords day;
    ASSERT_EQ(1, Ask(4, {R{"", ""}}, day));
    ASSERT_EQ(1u, day.Count());
    EXPECT_EQ(R(row.begin(), row.begin() + 24), day.Record(0));

    // Cancelled with a batch of two: the order and one the account does not hold.
    CResultRecords cancelled;
    const R cancel{"H0001", "-", "x", "x", "x", "1", "x", "-", "-", "x", "y", "z"};
    R unknown = cancel;
    unknown[0] = "H0099";
    ASSERT_EQ(1, Ask(11, {cancel, unknown}, cancelled));
    ASSERT_EQ(2u, cancelled.Count());
    const R first = cancelled.Record(0);
    ASSERT_EQ(7u, first.size());
    EXPECT_EQ((R{"0", "", "", "2", "H0001", oid, tdate}), first);
    EXPECT_EQ("8200", cancelled.Record(1)[0]);
    EXPECT_EQ("C01", cancelled.Record(1)[1]);
    EXPECT_EQ("查無此委託", cancelled.Record(1)[2]);
    ASSERT_EQ(1, Ask(24, {R{"", ""}}, merged));
    ASSERT_EQ(1u, merged.Count());
    EXPECT_EQ("400", merged.Record(0)[10]);   // State 99: Qoriginal less Qcurrent
    EXPECT_EQ("0", merged.Record(0)[11]);
    EXPECT_EQ("已刪除", merged.Record(0)[15]);

    // A reserved order while the session is closed.
    ASSERT_TRUE(m_peer.SetSessionOpen(false));
    ASSERT_EQ(1, Ask(1, {kHKOrder}, placed));
    EXPECT_EQ("1", placed.Record(0)[0]);
    const std::string reservedOid = placed.Record(0)[1];
    ASSERT_TRUE(m_peer.SetSessionOpen(true));
    CResultRecords reserved;
    ASSERT_EQ(1, Ask(3, {R{"", ""}}, reserved));
    ASSERT_EQ(1u, reserved.Count());
    ASSERT_EQ(21u, reserved.Record(0).size());
    EXPECT_EQ("H0002", reserved.Record(0)[8]);
    EXPECT_EQ("11", reserved.Record(0)[9]);
    EXPECT_EQ("", reserved.Record(0)[12]);
    EXPECT_EQ("新單待送出", reserved.Record(0)[13]);
    EXPECT_EQ(reservedOid, reserved.Record(0)[14]);
    ASSERT_EQ(1, Ask(24, {R{"", ""}}, merged));
    ASSERT_EQ(2u, merged.Count());
    EXPECT_EQ("0", merged.Record(0)[24]);
    EXPECT_EQ("1", merged.Record(1)[24]);
    EXPECT_EQ("11", merged.Record(1)[11]);
    ASSERT_EQ(1, Ask(4, {R{"", ""}}, day));
    EXPECT_EQ(1u, day.Count());

    // The historical query of a span holding today lists both, 21 fields each.
    CResultRecords history;
    ASSERT_EQ(1, Ask(8, {R{"19000101", "29991231", ""}}, history));
    ASSERT_EQ(2u, history.Count());
    EXPECT_EQ(21u, history.Record(1).size());
    EXPECT_EQ("W", history.Record(1)[11]);
    EXPECT_EQ("W", history.Record(1)[18]);
    ASSERT_EQ(1, Ask(8, {R{"29990101", "29991231", ""}}, history));
    EXPECT_EQ(0u, history.Count());

    // The reserved order cancelled by its OID.
    CResultRecords gone;
    const R preCancel{reservedOid, "-", "x", "x", "x", "1", "x", "-", "-", "x", "y"};
    ASSERT_EQ(1, Ask(13, {preCancel}, gone));
    EXPECT_EQ((std::vector<R>{R{"0", "", "", "1", "H0002", reservedOid, tdate}}), gone.Records());
    ASSERT_EQ(1, Ask(3, {R{"", ""}}, reserved));
    EXPECT_EQ("已刪除", reserved.Record(0)[13]);
}

TEST_F(TSHKPlayAccountTest, FillsPositionsStatementAndWithdrawalsAreAnsweredWithThePeersRows)
{
    // A buy of 400, 100 of it filled, and 1,000 held since yesterday.
    CResultRecords placed;
    ASSERT_EQ(1, Ask(1, {kHKOrder}, placed));
    ASSERT_EQ("ok", m_peer.Control("hkfill", "u0=acct-1&order=H0001&qty=100&price=320.5"));
    ASSERT_EQ("ok", m_peer.Control("hkholding", "u0=acct-1&stock=0700&qty=1000"));
    const std::string tdate = placed.Record(0)[3];

    struct Query
    {
        int function;
        std::vector<R> records;
        const char* page;
        size_t fields;
    };
    const Query queries[] = {
        {5, {R{"", ""}}, "eHKMatch", 20},
        {9, {R{"19000101", "29991231", ""}}, "eHKHisMatch", 15},
        {6, {R{"19000101", "29991231"}}, "eHKTrans", 22},
        {7, {R{tdate}}, "eHKRtPosition", 8},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.page);
        // (The peer's record is not cleared: that would empty its accounts.)
        const size_t nBefore = m_peer.Requests().size();
        CResultRecords result;
        ASSERT_EQ(1, Ask(q.function, q.records, result));
        const auto requests = m_peer.Requests();
        ASSERT_EQ(nBefore + 1, requests.size());
        const BrokerPeerRecord& posted = requests.back();
        EXPECT_EQ(q.page, posted.Page());
        EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
        EXPECT_TRUE(posted.StampOk());
        EXPECT_EQ("account", posted.Get("answer"));
        ASSERT_EQ(1u, result.Count());
        EXPECT_EQ(q.fields, result.Record(0).size());
    }
    CResultRecords result;
    ASSERT_EQ(1, Ask(5, {R{"", ""}}, result));
    const R fill = result.Record(0);
    ASSERT_EQ(20u, fill.size());
    EXPECT_EQ((R{tdate, "0", "0700.HK", "1", "0", "320.5", "100", "32050.00", "H0001"}), R(fill.begin(), fill.begin() + 9));
    ASSERT_EQ(1, Ask(9, {R{"19000101", "29991231", ""}}, result));
    const R past = result.Record(0);
    ASSERT_EQ(15u, past.size());
    EXPECT_EQ((R{tdate, "0", "0700.HK", "1", "0", "320.5", "100", "32050.00"}), R(past.begin(), past.begin() + 8));
    ASSERT_EQ(1, Ask(9, {R{"29990101", "29991231", ""}}, result));
    EXPECT_EQ(0u, result.Count());
    // The statement: the dates, the stock, the side, the quantity, the amount, the price, the
    // currency, the fee and the net the buy pays.
    ASSERT_EQ(1, Ask(6, {R{tdate, tdate}}, result));
    ASSERT_EQ(1u, result.Count());
    const R trans = result.Record(0);
    EXPECT_EQ(tdate, trans[3]);
    EXPECT_EQ((R{"0700.HK", "1", "100", "32050.00", "320.5", "HKD", "25.64", "", "32113.32"}),
              R(trans.begin() + 5, trans.begin() + 14));
    // Its charges: no processing fee, the exchange's trading fee, the clearing fee, no remittance
    // fee, the transaction levy and the stamp duty.
    EXPECT_EQ((R{"0.00", "1.81", "2.00", "0.00", "0.87", "33.00"}), R(trans.begin() + 14, trans.begin() + 20));
    // The position: held, held and filled today, today's buy orders, buy fills, sell orders and fills.
    ASSERT_EQ(1, Ask(7, {R{tdate}}, result));
    EXPECT_EQ((R{"0700.HK", "1000", "1100", "400", "100", "0", "0", "HKD"}), result.Record(0));

    // A withdrawal applied, listed, cancelled and in the history.
    ASSERT_EQ(1, Ask(15, {R{"2500.00", "HKD", tdate}}, result));
    EXPECT_EQ((std::vector<R>{R{"1", "2500.00"}}), result.Records());
    ASSERT_EQ(1, Ask(18, {}, result));
    ASSERT_EQ(1u, result.Count());
    R applied = result.Record(0);
    ASSERT_EQ(13u, applied.size());
    EXPECT_EQ((R{"acct-1", "1", "WD", tdate}), R(applied.begin(), applied.begin() + 4));
    EXPECT_EQ("2500.00", applied[6]);
    EXPECT_EQ("處理中", applied[8]);
    EXPECT_EQ("1", applied[11]);
    ASSERT_EQ(1, Ask(16, {R{"1", "HKD", tdate, "", ""}}, result));
    EXPECT_EQ((std::vector<R>{R{"1", "2500.00"}}), result.Records());
    ASSERT_EQ(1, Ask(18, {}, result));
    EXPECT_EQ("已取消", result.Record(0)[8]);
    EXPECT_EQ("0", result.Record(0)[11]);
    ASSERT_EQ(1, Ask(17, {R{tdate, tdate}}, result));
    ASSERT_EQ(1u, result.Count());
    EXPECT_EQ(9u, result.Record(0).size());
    EXPECT_EQ("已取消", result.Record(0)[7]);
    ASSERT_EQ(1, Ask(17, {R{"29990101", "29991231"}}, result));
    EXPECT_EQ(0u, result.Count());
}
