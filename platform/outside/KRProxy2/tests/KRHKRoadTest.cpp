// The gateway road's Hong Kong records: a broker's balance row of one currency given as the
// records of its kinds, and a merged order-query record given as an overseas order's fields.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <string>
#include <vector>

#include "KRQueryRoad.h"

namespace
{
typedef std::vector<std::string> R;

// A gateway balance record: F0 account, F1 empty, F2 currency, F3 T-2, F4 T-1, F5 bank, F6 for
// orders, F7 date, F8 time, F9 empty, F10 trading date, F11 to F22 more amounts.
R GatewayBalance(const char* pszCurrency, const char* pszT2, const char* pszT1)
{
    return {"A1", "", pszCurrency, pszT2, pszT1, "5000.00", "4000.00", "20240308", "163000", "", "20240308",
            "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
}

R WithKind(R record, const char* pszKind, const char* pszMarket = "")
{
    record[9] = pszKind;
    record[1] = pszMarket;
    return record;
}
}

TEST(KRHKRoadTest, ABalanceRowGivesTheRecordsOfItsKinds)
{
    const R header{"012", "Bank", "012-1", "024", "Own", "024-1", "https://bank.example/b"};
    const R usd = GatewayBalance("USD", "0", "0");
    const R hkd = GatewayBalance("HKD", "0", "150.00");
    const R kinded = WithKind(GatewayBalance("JPY", "1", "1"), "1");
    struct Case
    {
        const char* name;
        std::vector<R> records;
        std::vector<R> expected;
    };
    const Case cases[] = {
        {"nothing in transit: for orders and the bank", {usd}, {WithKind(usd, "3"), WithKind(usd, "1")}},
        {"in transit: on the market too", {hkd}, {WithKind(hkd, "3"), WithKind(hkd, "1"), WithKind(hkd, "2", "HK")}},
        {"the header and a record with its kind stay", {header, kinded, usd},
         {header, kinded, WithKind(usd, "3"), WithKind(usd, "1")}},
        {"none", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<R> out;
        KRHKBalanceKindRecords(c.records, "HK", out);
        EXPECT_EQ(c.expected, out);
    }
    // A short record is made whole.
    std::vector<R> out;
    KRHKBalanceKindRecords({R{"A1", "", "HKD", "1", "0", "2", "3", "20240308"}}, "HK", out);
    ASSERT_EQ(3u, out.size());
    EXPECT_EQ(23u, out[0].size());
    KRP_HKBANKBALANCE_REC record;
    ASSERT_TRUE(KRQueryHKBankBalanceOf(out[2], record));
    EXPECT_EQ(2, record.nKind);
    EXPECT_STREQ("HK", record.szMarket);
    EXPECT_DOUBLE_EQ(1.0, record.dT2);
}

TEST(KRHKRoadTest, AMergedOrderRecordIsAnOverseasOrder)
{
    // F0 to F23 a day order's, F24 the reserved-order flag.
    R merged{"20240308", "7", "00700.HK", "1", "0", "0", "320.40", "800", "H0001", "300", "100", "3",
             "2024/03/08", "09:30:15", "", "委託成功", "OID1", "WEB", "OID1", "1", "0000:", "HKD", "委託成功", "320.4",
             "0"};
    KRP_HK_QUERYORDER_RECORD r;
    KRQueryHKOrderOf(KRHKMergedOrderFields(merged), r);
    EXPECT_STREQ("H0001", r.szOrderNo);
    EXPECT_STREQ("00700.HK", r.szSymbol);
    EXPECT_STREQ("00700.HK", r.szName);
    EXPECT_STREQ("20240308093015", r.szTime);
    EXPECT_STREQ("委託成功", r.szStatus);
    EXPECT_STREQ("HKD", r.szCurrency);
    EXPECT_EQ('B', r.nSide);
    EXPECT_EQ(7, r.nTradeType);
    EXPECT_EQ(7, r.nMarketId);
    EXPECT_EQ(800, r.nVolume);
    EXPECT_EQ(300, r.nFilledVolume);
    EXPECT_EQ(100, r.nCancelledVolume);
    EXPECT_EQ(3, r.nActions);
    EXPECT_EQ(1, r.nReportFlags);
    EXPECT_EQ(2, r.nPriceDecimals);
    EXPECT_DOUBLE_EQ(320.4, r.dPrice);
    // A reserved order; a side the broker gave as S; a short record.
    merged[24] = "1";
    merged[3] = "S";
    KRQueryHKOrderOf(KRHKMergedOrderFields(merged), r);
    EXPECT_EQ(2, r.nReportFlags);
    EXPECT_EQ('S', r.nSide);
    KRQueryHKOrderOf(KRHKMergedOrderFields(R{"20240308", "7", "AAPL.US"}), r);
    EXPECT_STREQ("AAPL.US", r.szSymbol);
    EXPECT_STREQ("", r.szTime);
    EXPECT_EQ('N', r.nSide);
    EXPECT_EQ(0, r.nPriceDecimals);
}
