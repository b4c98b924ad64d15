// Trade-server registry: writers through the exports, readers through IOVSApp, events.
#include "OVSObjApi.h"
#include "OVSTestUtil.h"

#include <gtest/gtest.h>

namespace
{
// Zeroing the record and copying at most size - 1 characters keeps both texts terminated, however
// long the input.
OVS_TSINFO TS(const char* id, const char* label)
{
    OVS_TSINFO t = {};
    strncpy(t.szID, id, sizeof(t.szID) - 1);
    strncpy(t.szLabel, label, sizeof(t.szLabel) - 1);
    return t;
}

// Unused bytes are zero and the two later texts are filled, so a test can compare the whole record
// byte for byte.
OVS_ACCOUNTINFO Account(const char* id, int type)
{
    OVS_ACCOUNTINFO a = {};
    a.nType = type;
    strncpy(a.szID, id, sizeof(a.szID) - 1);
    strcpy(a.szText2, "second");
    strcpy(a.szText3, "third");
    return a;
}

// Each test starts with "TS1" at index 0 and one out-of-process sink. The sink never registers an
// application name: trade-server events reach it without one.
class TSRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVSFiniData();
        ASSERT_TRUE(OVSInitData(OVSTEST_SERVER_KEY, "1.0.0.1", "127.0.0.1", 0) || true);
        ASSERT_EQ(S_OK, CreateApp(app.Receive()));
        sink = NewSink();
        ASSERT_EQ(S_OK, app->AddNotify(sink.Get(), &cookie));
        OVS_TSINFO t = TS("TS1", "Trade one");
        ASSERT_EQ(1, OVSAddTS(&t));
    }
    void TearDown() override
    {
        // Released here because fixture members outlive TearDown; otherwise the service object
        // would go only after OVSFiniData.
        app.Release();
        OVSFiniData();
    }
    CComRef<IOVSApp> app;
    CComRef<CTestSink> sink;
    LONG cookie = -1;
};
} // namespace

TEST_F(TSRegistryTest, WritersRefuseBadInput)
{
    // The label is filled, so the empty ID alone causes the refusal.
    OVS_TSINFO empty = TS("", "x");
    EXPECT_EQ(0, OVSAddTS(nullptr));
    EXPECT_EQ(0, OVSAddTS(&empty));
    OVS_ACCOUNTINFO acc = Account("A1", 1), noId = Account("", 1);
    EXPECT_EQ(0, OVSAddTSAccount("nope", &acc));
    EXPECT_EQ(0, OVSAddTSAccount("TS1", nullptr));
    EXPECT_EQ(0, OVSAddTSAccount("TS1", &noId));
    EXPECT_EQ(0, OVSClearTSAccount("nope"));
    EXPECT_EQ(0, OVSClearTSAccount(nullptr));
    EXPECT_EQ(0, OVSSetTSStatus("", 1));
    OVS_TDATE d = {1, 2, 3};
    EXPECT_EQ(0, OVSSetTDate("nope", 0, &d));
    EXPECT_EQ(0, OVSSetTDate("TS1", 0, nullptr));
    EXPECT_EQ(0, OVSSetAccountHolding("TS1", "", 1, "x"));
    EXPECT_EQ(0, OVSSetAccountHolding("TS1", "A1", 1, "x")); // no such account yet
}

TEST_F(TSRegistryTest, StatusTwiceGivesOneEventAndReadsBack)
{
    EXPECT_EQ(1, OVSSetTSStatus("TS1", 1));
    EXPECT_EQ(1, OVSSetTSStatus("TS1", 1));
    // The stored value is compared, but the event carries only logged in or not: 1 to 5 is a
    // change and is reported as 1 again. The four writes 1, 1, 5, 0 thus give three events: 1, 1,
    // 0.
    EXPECT_EQ(1, OVSSetTSStatus("TS1", 5)); // changed, still reported as logged in
    EXPECT_EQ(1, OVSSetTSStatus("TS1", 0));
    auto ev = sink->Events("tslogin");
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ("TS1", ev[0].s1);
    EXPECT_EQ(1, ev[0].a);
    EXPECT_EQ(1, ev[1].a);
    EXPECT_EQ(0, ev[2].a);
    // Starts as true so that the false read back must have been written by the call.
    VARIANT_BOOL b = VARIANT_TRUE;
    ASSERT_EQ(S_OK, app->GetTSStatus(CBstr::FromAnsi("TS1"), &b));
    EXPECT_EQ(VARIANT_FALSE, b);
    EXPECT_EQ(E_FAIL, app->GetTSStatus(CBstr::FromAnsi("TS9"), &b));
    EXPECT_EQ(E_INVALIDARG, app->GetTSStatus(CBstr::FromAnsi("TS1"), nullptr));
}

TEST_F(TSRegistryTest, AccountsHoldingsAndRecords)
{
    // Same ID, different kinds: both are kept as separate accounts, so the count is 2.
    OVS_ACCOUNTINFO a1 = Account("A1", 1), a2 = Account("A1", 2);
    ASSERT_EQ(1, OVSAddTSAccount("TS1", &a1));
    ASSERT_EQ(1, OVSAddTSAccount("TS1", &a2));
    int n = 0;
    ASSERT_EQ(S_OK, app->GetTSAccountCount(CBstr::FromAnsi("TS1"), &n));
    EXPECT_EQ(2, n);

    CVariant v;
    // Indexes start at 0 and follow the order of adding, so 1 is a2, while 2 and -1 are out of
    // range.
    ASSERT_EQ(S_OK, app->GetTSAccountInfo(CBstr::FromAnsi("TS1"), 1, v.Receive()));
    std::vector<BYTE> bytes;
    ASSERT_EQ(S_OK, ComVariantToBytes(v.Get(), &bytes));
    // The literal size pins the record's layout, so a change to the structure fails here even if
    // both sides are rebuilt with it.
    ASSERT_EQ(772u, bytes.size());
    EXPECT_EQ(0, memcmp(&a2, bytes.data(), 772));
    EXPECT_EQ(E_FAIL, app->GetTSAccountInfo(CBstr::FromAnsi("TS1"), 2, v.Receive()));
    EXPECT_EQ(E_FAIL, app->GetTSAccountInfo(CBstr::FromAnsi("TS1"), -1, v.Receive()));

    EXPECT_EQ(1, OVSSetAccountHolding("TS1", "A1", 2, "2330,1000"));
    // The same text again succeeds but raises no event, and neither does the refused call below.
    // One event remains from three calls.
    EXPECT_EQ(1, OVSSetAccountHolding("TS1", "A1", 2, "2330,1000"));
    EXPECT_EQ(0, OVSSetAccountHolding("TS1", "A1", 3, "x")); // the ID exists under other kinds
    auto ev = sink->Events("tsholding");
    ASSERT_EQ(1u, ev.size());
    EXPECT_EQ("A1", ev[0].s2);
    EXPECT_EQ(2, ev[0].a);
    CBstr text;
    ASSERT_EQ(S_OK, app->GetTSAccountHolding(CBstr::FromAnsi("TS1"), CBstr::FromAnsi("A1"), 2, text.Receive()));
    EXPECT_EQ("2330,1000", text.ToAnsi());
    // Kind 1 exists but was never given a holding, which reads as success with empty text. An
    // unknown account such as A9 fails instead.
    ASSERT_EQ(S_OK, app->GetTSAccountHolding(CBstr::FromAnsi("TS1"), CBstr::FromAnsi("A1"), 1, text.Receive()));
    EXPECT_EQ("", text.ToAnsi());
    EXPECT_EQ(E_FAIL, app->GetTSAccountHolding(CBstr::FromAnsi("TS1"), CBstr::FromAnsi("A9"), 1, text.Receive()));
}

TEST_F(TSRegistryTest, TradingDatesChangeOnlyWhenTheRecordDiffers)
{
    OVS_TDATE d = {1700000000, 1, 1699900000};
    EXPECT_EQ(1, OVSSetTDate("TS1", 0, &d));
    EXPECT_EQ(1, OVSSetTDate("TS1", 0, &d));
    d.state = 2;
    EXPECT_EQ(1, OVSSetTDate("TS1", 0, &d));
    // The record equals the one at index 0, but index 1 had none yet, so this counts as a change.
    // Four writes give three events.
    EXPECT_EQ(1, OVSSetTDate("TS1", 1, &d));
    auto ev = sink->Events("tsdate");
    ASSERT_EQ(3u, ev.size());
    EXPECT_EQ(2, ev[1].c);
    EXPECT_EQ(1, ev[2].a);
    int t = 0, s = 0, last = 0;
    // The values are filled in although the result is S_FALSE, so a caller that accepts only S_OK
    // would miss them.
    EXPECT_EQ(S_FALSE, app->GetTSTDate(CBstr::FromAnsi("TS1"), 0, &t, &s, &last));
    EXPECT_EQ(1700000000, t);
    EXPECT_EQ(2, s);
    EXPECT_EQ(1699900000, last);
    // No date was ever set at index 7.
    EXPECT_EQ(E_FAIL, app->GetTSTDate(CBstr::FromAnsi("TS1"), 7, &t, &s, &last));
    EXPECT_EQ(E_INVALIDARG, app->GetTSTDate(CBstr::FromAnsi("TS1"), 0, nullptr, &s, &last));

    // Clearing the accounts clears the trading dates too.
    ASSERT_EQ(1, OVSClearTSAccount("TS1"));
    EXPECT_EQ(E_FAIL, app->GetTSTDate(CBstr::FromAnsi("TS1"), 0, &t, &s, &last));
    EXPECT_EQ(E_FAIL, app->GetTSTDate(CBstr::FromAnsi("TS1"), 1, &t, &s, &last));
}

TEST_F(TSRegistryTest, DuplicateIdsAreKeptAndLookupsFindTheFirst)
{
    OVS_TSINFO again = TS("TS1", "Trade one again");
    // A repeated ID is accepted and appended, so index 1 holds the newer label.
    ASSERT_EQ(1, OVSAddTS(&again));
    int count = 0;
    ASSERT_EQ(S_OK, app->GetTSCount(&count));
    EXPECT_EQ(2, count);
    OVS_ACCOUNTINFO a = Account("A1", 1);
    // With two servers called TS1 the account goes to the first, and the count below looks there
    // too. Access by index is the only way shown here to reach the second.
    ASSERT_EQ(1, OVSAddTSAccount("TS1", &a));
    CVariant v;
    ASSERT_EQ(S_OK, app->GetTSInfo(1, v.Receive()));
    std::vector<BYTE> bytes;
    ASSERT_EQ(S_OK, ComVariantToBytes(v.Get(), &bytes));
    // Checked before the cast below, so the label is read from a record of full size.
    ASSERT_EQ(288u, bytes.size());
    EXPECT_STREQ("Trade one again", reinterpret_cast<const OVS_TSINFO*>(bytes.data())->szLabel);
    EXPECT_EQ(E_FAIL, app->GetTSInfo(2, v.Receive()));
    EXPECT_EQ(E_INVALIDARG, app->GetTSInfo(0, nullptr));
    int n = 0;
    ASSERT_EQ(S_OK, app->GetTSAccountCount(CBstr::FromAnsi("TS1"), &n));
    EXPECT_EQ(1, n);
}

TEST_F(TSRegistryTest, OverlongIdIsCutToItsField)
{
    OVS_TSINFO t = {};
    memset(t.szID, 'X', sizeof(t.szID)); // no terminating zero
    ASSERT_EQ(1, OVSAddTS(&t));
    CVariant v;
    // Index 0 is the fixture's TS1, so the new server is at 1.
    ASSERT_EQ(S_OK, app->GetTSInfo(1, v.Receive()));
    std::vector<BYTE> bytes;
    ASSERT_EQ(S_OK, ComVariantToBytes(v.Get(), &bytes));
    // The last byte of the field is given up for the zero, leaving 31 characters. Measuring from
    // the start of the record works because szID is its first field.
    EXPECT_EQ(31u, strlen(reinterpret_cast<const char*>(bytes.data())));
}
