// The order's imports of the overseas account history (historical orders and fills, statement
// lines), the records refused with the order left as it was, the date conversion and the
// display form of numbers.
#include <gtest/gtest.h>

#include <KRProxy2.h>
#include <Order.h>

#include <ctime>

namespace
{
// Checks how an order takes in historical orders, fills and statement lines, and how dates and
// numbers are converted. HisOrder and Line build complete valid records; tests import them as they
// are or spoil one field first. LocalTime computes the expected times through mktime, so they hold
// in whatever time zone the tests run. A refused record must return false and leave the order
// alone, which is tested with a marker already in it.
time_t LocalTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    // -1 lets mktime work out whether daylight saving applies on that day.
    t.tm_isdst = -1;
    return mktime(&t);
}

KRP_QUERYHISORDER_REC_HK HisOrder()
{
    KRP_QUERYHISORDER_REC_HK r = {};
    KRSetText(r.szOrderNo, "H0001");
    // The spaces are deliberate: the import has to trim them to give "00700.HK".
    KRSetText(r.szSymbol, " 00700.HK ");
    KRSetText(r.szTime, "20240305101530");
    KRSetText(r.szStatus, "委託失敗");
    KRSetText(r.szMessage, "X9:拒絕委託");
    KRSetText(r.szCurrency, "HKD");
    KRSetText(r.szSource, "WEB");
    KRSetText(r.szOrderId, "OID7");
    r.nSide = 'B';
    r.nPriceType = 5;
    r.nMarketId = 7;
    r.nVolume = 800;
    r.nFilledVolume = 300;
    r.nCancelledVolume = 100;
    r.dPrice = 320.4;
    return r;
}

KRP_QUERYTRANS_RECORD_HK Line()
{
    KRP_QUERYTRANS_RECORD_HK r = {};
    KRSetText(r.szSymbol, "00005.HK");
    KRSetText(r.szCurrency, "HKD");
    KRSetText(r.szSource, "APP");
    r.nTDate = 20240312;
    r.nSettleDate = 20240314;
    r.nSide = 'S';
    r.nVolume = 6000;
    r.nMarketId = 7;
    r.dPrice = 70.05;
    r.dAmount = 420300.0;
    // Each charge gets a different value, 0.5, 1.5 and so on, so a swapped or shifted index shows
    // up.
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        r.dCharges[i] = i + 0.5;
    return r;
}
} // namespace

TEST(OrderHKHistory, AHistoricalOrderKeepsTheBrokersMessageAsItsErrorText)
{
    COrder o;
    const KRP_QUERYHISORDER_REC_HK r = HisOrder();
    ASSERT_TRUE(o.ImportHKHistQueResData(&r));
    EXPECT_EQ(KR_DEAL_OVERSEA, o.nDealKind);
    EXPECT_STREQ("H0001", o.strOrderNo);
    EXPECT_STREQ("00700.HK", o.strSymbolID);
    EXPECT_EQ(LocalTime(2024, 3, 5, 10, 15, 30), o.tOrder);
    EXPECT_EQ('B', o.cSide);
    EXPECT_EQ(5, o.nPriceType);
    // The record's market id ends up in nTradeType, not in a market field.
    EXPECT_EQ(7, o.nTradeType);
    EXPECT_EQ(800, o.nVolume);
    EXPECT_EQ(300, o.nFilledVolume);
    EXPECT_EQ(100, o.nCancelledVolume);
    EXPECT_STREQ("委託失敗", o.strStatusText);
    EXPECT_STREQ("X9:拒絕委託", o.strErrorText);
    // The broker's message goes to two places, the error text and the action template.
    EXPECT_STREQ("X9:拒絕委託", o.strActionTemplate);
    EXPECT_STREQ("HKD", o.strCurrencyID);
    EXPECT_STREQ("WEB", o.strRemark);
    EXPECT_DOUBLE_EQ(320.4, o.dPrice);
    EXPECT_STREQ("320.4", o.strPrice);
}

TEST(OrderHKHistory, RecordsThatCannotBeImportedLeaveTheOrderAsItWas)
{
    struct Case
    {
        const char* pszWhat;
        void (*pBreak)(KRP_QUERYHISORDER_REC_HK&);
    } cases[] = {
        {"no order number", [](KRP_QUERYHISORDER_REC_HK& r) { r.szOrderNo[0] = 0; }},
        {"a time of 13 digits", [](KRP_QUERYHISORDER_REC_HK& r) { KRSetText(r.szTime, "2024030510153"); }},
        {"month 13", [](KRP_QUERYHISORDER_REC_HK& r) { KRSetText(r.szTime, "20241305101530"); }},
        {"a negative quantity", [](KRP_QUERYHISORDER_REC_HK& r) { r.nVolume = -1; }},
        {"a negative fill", [](KRP_QUERYHISORDER_REC_HK& r) { r.nFilledVolume = -5; }},
    };
    for (const Case& c : cases)
    {
        KRP_QUERYHISORDER_REC_HK r = HisOrder();
        c.pBreak(r);
        COrder o;
        // The marker shows whether a refused import touched the order. The sample carries another
        // number and 800 shares, so a partial import would change one of the values checked below.
        o.strOrderNo = "KEEP";
        EXPECT_FALSE(o.ImportHKHistQueResData(&r)) << c.pszWhat;
        EXPECT_STREQ("KEEP", o.strOrderNo) << c.pszWhat;
        EXPECT_EQ(0, o.nVolume) << c.pszWhat;
    }
    COrder o;
    EXPECT_FALSE(o.ImportHKHistQueResData(NULL));
    EXPECT_FALSE(o.ImportHKHistMatchResData(NULL));
    EXPECT_FALSE(o.ImportTLRBookStockResData(NULL));
    EXPECT_FALSE(o.ImportHKBookStockResData(NULL));
    // An otherwise empty record with a negative quantity is refused as well.
    KRP_QUERYHISMATCH_REC_HK fill = {};
    fill.nVolume = -1;
    EXPECT_FALSE(o.ImportHKHistMatchResData(&fill));
    KRP_QUERYTRANS_RECORD_HK line = Line();
    line.nVolume = -10;
    EXPECT_FALSE(o.ImportTLRBookStockResData(&line));
    line = Line();
    line.nSettleDate = 20240231;
    EXPECT_FALSE(o.ImportHKBookStockResData(&line)) << "February has no 31st";
    // After all the refused imports the settlement time is still -1, the value for no date, and
    // not 0.
    EXPECT_EQ(-1, o.tSettle);
}

TEST(OrderHKHistory, AHistoricalFillTakesItsTimesQuantityAndAmount)
{
    KRP_QUERYHISMATCH_REC_HK r = {};
    KRSetText(r.szSymbol, "00005.HK");
    KRSetText(r.szTime, "20240306101500");
    // A blank order time is no error: the fill is accepted and tOrder is 0.
    KRSetText(r.szOrderTime, "");
    KRSetText(r.szCurrency, "USD");
    KRSetText(r.szSource, "APP");
    r.nSide = 'S';
    r.nMarketId = 7;
    r.nPriceType = 2;
    r.nVolume = 6000;
    r.dPrice = 70.05;
    // The amount agrees with the other fields: 6,000 x 70.05 = 420,300.
    r.dAmount = 420300.0;
    COrder o;
    ASSERT_TRUE(o.ImportHKHistMatchResData(&r));
    EXPECT_EQ(LocalTime(2024, 3, 6, 10, 15, 0), o.tReport);
    EXPECT_EQ(0, o.tOrder) << "no order time";
    EXPECT_EQ('S', o.cSide);
    EXPECT_EQ(6000, o.nFilledVolume);
    EXPECT_DOUBLE_EQ(70.05, o.dFillPrice);
    EXPECT_DOUBLE_EQ(420300.0, o.dFillAmount);
    EXPECT_STREQ("USD", o.strCurrencyID);
    EXPECT_STREQ("APP", o.strRemark);
    EXPECT_EQ(2, o.nPriceType);
}

TEST(OrderHKHistory, AStatementLineTakesItsChargesAndDates)
{
    const KRP_QUERYTRANS_RECORD_HK r = Line();
    COrder tlr;
    ASSERT_TRUE(tlr.ImportTLRBookStockResData(&r));
    EXPECT_EQ(LocalTime(2024, 3, 12), tlr.tReport);
    EXPECT_EQ(LocalTime(2024, 3, 14), tlr.tSettle);
    EXPECT_EQ('S', tlr.cSide);
    EXPECT_EQ(6000, tlr.nFilledVolume);
    EXPECT_DOUBLE_EQ(70.05, tlr.dFillPrice);
    EXPECT_DOUBLE_EQ(420300.0, tlr.dFillAmount);
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        EXPECT_DOUBLE_EQ(i + 0.5, tlr.dCharges[i]) << i;
    EXPECT_STREQ("HKD", tlr.strCurrencyID);
    EXPECT_STREQ("APP", tlr.strRemark);
    // This is where the two statement imports differ: this one leaves the trade fee at 0, while
    // the other takes it from the first charge, 0.5.
    EXPECT_DOUBLE_EQ(0.0, tlr.dTradeFee);
    COrder hk;
    ASSERT_TRUE(hk.ImportHKBookStockResData(&r));
    EXPECT_DOUBLE_EQ(0.5, hk.dTradeFee) << "the commission";
    EXPECT_DOUBLE_EQ(70.05, hk.dAvgPrice);
    // Without a settlement date the line keeps -1.
    KRP_QUERYTRANS_RECORD_HK open = Line();
    open.nSettleDate = 0;
    ASSERT_TRUE(hk.ImportHKBookStockResData(&open));
    // hk has just imported a line settled on 20240314, so a date left over from that import would
    // fail here.
    EXPECT_EQ(-1, hk.tSettle);
}

TEST(OrderHKHistory, ConvertTimeGivesZeroForNoDay)
{
    EXPECT_EQ(LocalTime(2024, 3, 12), COrder::ConvertTime(20240312, 0));
    // 2024 is a leap year, so 29 February is a real day; the same day in 2023 is among the bad
    // ones.
    EXPECT_EQ(LocalTime(2024, 2, 29, 23, 59, 59), COrder::ConvertTime(20240229, 235959));
    // Each pair has one fault: no date, a day that doesn't exist, month 13, day 0, a date of seven
    // digits, hour 24, minute 60 or a negative date.
    const int bad[][2] = {{0, 0}, {20230229, 0}, {20241301, 0}, {20240400, 0}, {2024031, 0}, {20240312, 240000},
                          {20240312, 126000}, {-20240312, 0}};
    for (const auto& b : bad)
        EXPECT_EQ(0, COrder::ConvertTime(b[0], b[1])) << b[0] << " " << b[1];
}

TEST(OrderHKHistory, NumbersAreShownWithThousandsSeparators)
{
    // With -1 the decimals stay as written and only separators are added: "96060.00" gives
    // "96,060.00". With 0 or more the number is rounded or padded: "12345.678" with 0 gives
    // "12,346", "1234.5" with 2 gives "1,234.50". A leading sign or "@" is kept, and text that
    // isn't a number, such as "12a" or "1.2.3", comes back unchanged.
    const struct
    {
        const char* pszText;
        int nDecimals;
        const char* pszShown;
    } cases[] = {
        {"96060.00", -1, "96,060.00"}, {"-150.00", -1, "-150.00"},      {"-1234567.5", -1, "-1,234,567.5"},
        {"100", -1, "100"},             {"1000", -1, "1,000"},            {"@1000", -1, "@1,000"},
        {"0.001", -1, "0.001"},         {"--", -1, "--"},                 {"市價", -1, "市價"},
        {"1,000", -1, "1,000"},         {"12a", -1, "12a"},               {"", -1, ""},
        {"1234.5", 2, "1,234.50"},      {"12345.678", 0, "12,346"},      {"abc", 2, "abc"},
        {"999999", -1, "999,999"},      {"1.2.3", -1, "1.2.3"},           {"+2500", -1, "+2,500"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.pszShown, COrder::ConvertNumber(c.pszText, c.nDecimals)) << c.pszText << " " << c.nDecimals;
}
