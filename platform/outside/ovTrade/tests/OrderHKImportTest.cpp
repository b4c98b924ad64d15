// The order's imports of the overseas views' records: the day's and reserved orders (the order
// query's with the average price), the fills, and the records refused with the order left as it
// was.
#include <gtest/gtest.h>

#include <KRProxy2.h>
#include <Order.h>

#include <ctime>

namespace
{
// Volume, filled, cancelled and action figures hold four different numbers (8, 3, 4, 5), so an
// import that crossed two of them would fail the field checks. The tests below alter copies of
// this record to get their variants.
KRP_QUERYORDER_RECORD_HK HKOrderRecord()
{
    // The empty braces zero the fields not set here; nReserved therefore starts at 0, the state in
    // which the import must leave ORDER_OPT_RESERVED clear.
    KRP_QUERYORDER_RECORD_HK r = {};
    KRSetText(r.szOrderNo, "H0001");
    // The spaces around the symbol are part of the test: the order must end up with "00700.HK", so
    // the import has to trim both ends.
    KRSetText(r.szSymbol, " 00700.HK ");
    KRSetText(r.szTime, "20240308101530");
    KRSetText(r.szStatus, "委託失敗");
    KRSetText(r.szMessage, "E01:餘額不足");
    KRSetText(r.szCurrency, "HKD");
    KRSetText(r.szSource, "WEB");
    KRSetText(r.szNetworkNo, "OID7");
    r.nSide = 'S';
    r.nPriceType = 2;
    r.nMarketId = 7;
    r.nVolume = 8;
    r.nFilledVolume = 3;
    r.nCancelledVolume = 4;
    r.nActions = 5;
    r.nStatusCode = 2;
    r.dPrice = 320.4;
    r.dAvgPrice = 321.25;
    return r;
}

// The figures agree with each other: 300 at 62.5 is the amount 18750. The order time (09:30:00)
// differs from the fill time (10:11:02), so a mix-up of tOrder and tReport would show.
KRP_QUERYMATCH_RECORD_HK HKFillRecord()
{
    KRP_QUERYMATCH_RECORD_HK r = {};
    KRSetText(r.szOrderNo, "H0003");
    KRSetText(r.szSymbol, "00005.HK");
    KRSetText(r.szTime, "20240308101102");
    KRSetText(r.szOrderTime, "20240308093000");
    KRSetText(r.szCurrency, "USD");
    KRSetText(r.szSource, "APP");
    r.nSide = 'B';
    r.nMarketId = 7;
    r.nVolume = 300;
    r.dPrice = 62.5;
    r.dAmount = 18750.0;
    r.dFee = 1.5;
    return r;
}

// Builds the expected time with mktime in the machine's own time zone, so the comparisons do not
// depend on where the test runs. tm_year counts from 1900 and tm_mon from 0: 2024 and 3 are stored
// as 124 and 2.
time_t Local(int y, int mo, int d, int h, int mi, int s)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // A value of -1 lets mktime work out daylight saving for the date; a fixed 0 would give a time
    // one hour off wherever it applies.
    t.tm_isdst = -1;
    return mktime(&t);
}
} // namespace

TEST(OrderHKImport, AnOverseasOrderBecomesOrderFields)
{
    const KRP_QUERYORDER_RECORD_HK r = HKOrderRecord();
    COrder order;
    ASSERT_TRUE(order.ImportAuthQueryResData(&r));
    EXPECT_EQ(KR_DEAL_OVERSEA, order.nDealKind);
    EXPECT_STREQ("H0001", order.strOrderNo);
    EXPECT_STREQ("00700.HK", order.strSymbolID);
    EXPECT_EQ(Local(2024, 3, 8, 10, 15, 30), order.tOrder);
    EXPECT_EQ('S', order.cSide);
    EXPECT_EQ(2, order.nPriceType);
    EXPECT_EQ(7, order.nTradeType) << "the market id";
    EXPECT_EQ(8, order.nVolume);
    EXPECT_EQ(3, order.nFilledVolume);
    EXPECT_EQ(4, order.nCancelledVolume);
    EXPECT_EQ(5, order.nActionFlags);
    EXPECT_EQ(2, order.nStatusCode);
    EXPECT_STREQ("委託失敗", order.strStatusText);
    EXPECT_STREQ("E01:餘額不足", order.strErrorText);
    EXPECT_STREQ("HKD", order.strCurrencyID);
    EXPECT_STREQ("WEB", order.strRemark);
    EXPECT_STREQ("OID7", order.strNetworkNo);
    EXPECT_DOUBLE_EQ(320.4, order.dPrice);
    EXPECT_DOUBLE_EQ(321.25, order.dAvgPrice);

    // A fresh order is needed here: the one above already holds 321.25 as its average price, so it
    // could not show that this import leaves the field at zero.
    COrder hk;
    ASSERT_TRUE(hk.ImportHKQueryResData(&r));
    EXPECT_STREQ("H0001", hk.strOrderNo);
    EXPECT_DOUBLE_EQ(0.0, hk.dAvgPrice) << "the Hong Kong query shows no average price";
    EXPECT_EQ(0, hk.nFlags & ORDER_OPT_RESERVED);
    // Only nReserved differs from the record just imported into the same order, so the flag that
    // appears can come from nothing else.
    KRP_QUERYORDER_RECORD_HK reserved = r;
    reserved.nReserved = 1;
    ASSERT_TRUE(hk.ImportHKQueryResData(&reserved));
    EXPECT_NE(0, hk.nFlags & ORDER_OPT_RESERVED);
}

// Each case spoils one field of an otherwise acceptable record, so a refusal can be traced to that
// field alone.
TEST(OrderHKImport, RecordsThatCannotBeOrdersLeaveTheOrderAsItWas)
{
    struct Case
    {
        const char* pszName;
        // The lambdas capture nothing and so convert to plain function pointers, which lets them
        // sit in this array beside their names.
        void (*pChange)(KRP_QUERYORDER_RECORD_HK&);
    } cases[] = {
        {"no order number", [](KRP_QUERYORDER_RECORD_HK& r) { r.szOrderNo[0] = 0; }},
        {"a time of another form", [](KRP_QUERYORDER_RECORD_HK& r) { KRSetText(r.szTime, "2024030810"); }},
        {"a month out of range", [](KRP_QUERYORDER_RECORD_HK& r) { KRSetText(r.szTime, "20241308101530"); }},
        {"a negative quantity", [](KRP_QUERYORDER_RECORD_HK& r) { r.nVolume = -1; }},
        {"a negative fill", [](KRP_QUERYORDER_RECORD_HK& r) { r.nFilledVolume = -1; }},
        {"a negative cancel", [](KRP_QUERYORDER_RECORD_HK& r) { r.nCancelledVolume = -2; }},
    };
    for (const Case& c : cases)
    {
        KRP_QUERYORDER_RECORD_HK r = HKOrderRecord();
        c.pChange(r);
        COrder order;
        // Marker values that the record does not hold (it has "H0001" and 8), so an import that
        // wrote some fields before refusing would be caught.
        order.strOrderNo = "KEPT";
        order.nVolume = 77;
        EXPECT_FALSE(order.ImportAuthQueryResData(&r)) << c.pszName;
        EXPECT_FALSE(order.ImportHKQueryResData(&r)) << c.pszName;
        EXPECT_STREQ("KEPT", order.strOrderNo) << c.pszName;
        EXPECT_EQ(77, order.nVolume) << c.pszName;
    }
    COrder order;
    EXPECT_FALSE(order.ImportAuthQueryResData(NULL));
    EXPECT_FALSE(order.ImportMatchReportResData(NULL));
    // An empty time is no time.
    KRP_QUERYORDER_RECORD_HK untimed = HKOrderRecord();
    untimed.szTime[0] = 0;
    // An empty time is accepted and gives 0, whereas the ten-digit time in the cases above is
    // refused: absent and malformed are two different results.
    ASSERT_TRUE(order.ImportHKQueryResData(&untimed));
    EXPECT_EQ(0, order.tOrder);
}

TEST(OrderHKImport, AnOverseasFillBecomesOrderFields)
{
    const KRP_QUERYMATCH_RECORD_HK r = HKFillRecord();
    // The same record goes through both fill imports, each time into a new order, and both must
    // give the same fields.
    for (int nForm = 0; nForm < 2; ++nForm)
    {
        COrder order;
        ASSERT_TRUE(nForm == 0 ? order.ImportMatchReportResData(&r) : order.ImportHKMatchResData(&r));
        EXPECT_EQ(KR_DEAL_OVERSEA, order.nDealKind);
        EXPECT_STREQ("H0003", order.strOrderNo);
        EXPECT_STREQ("00005.HK", order.strSymbolID);
        EXPECT_EQ(Local(2024, 3, 8, 10, 11, 2), order.tReport);
        EXPECT_EQ(Local(2024, 3, 8, 9, 30, 0), order.tOrder);
        EXPECT_EQ('B', order.cSide);
        EXPECT_EQ(7, order.nTradeType);
        // A fill has a single quantity and a single price; the import puts the quantity in both
        // nFilledVolume and nVolume, and the price in both dPrice and dFillPrice.
        EXPECT_EQ(300, order.nFilledVolume);
        EXPECT_EQ(300, order.nVolume);
        EXPECT_DOUBLE_EQ(62.5, order.dPrice);
        EXPECT_DOUBLE_EQ(62.5, order.dFillPrice);
        EXPECT_DOUBLE_EQ(18750.0, order.dFillAmount);
        EXPECT_DOUBLE_EQ(1.5, order.dTradeFee);
        EXPECT_STREQ("USD", order.strCurrencyID);
        EXPECT_STREQ("APP", order.strRemark);
    }
    KRP_QUERYMATCH_RECORD_HK bad = HKFillRecord();
    KRSetText(bad.szOrderTime, "x");
    COrder order;
    EXPECT_FALSE(order.ImportMatchReportResData(&bad));
    // The record is rebuilt before the next change. With the bad order time still in it, the
    // second refusal would say nothing about the negative quantity.
    bad = HKFillRecord();
    bad.nVolume = -5;
    EXPECT_FALSE(order.ImportHKMatchResData(&bad));
    // Two refused imports have gone into this order by now, and neither may have left the record's
    // order number behind.
    EXPECT_TRUE(order.strOrderNo.IsEmpty());
}
