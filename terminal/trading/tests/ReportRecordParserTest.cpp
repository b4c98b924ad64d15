// The report records of the message service as report orders: the four layouts at their
// positions, the change kinds, error code and text, the quantity split of Hong Kong and overseas
// records, prices, and records too long, too short or of another kind.
#include "ReportRecordParser.h"

#include <MsgSymbol.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ReportRecordBuilder.h"
#include "TradeInfoCache.h"

namespace {

// Takes the calendar year and a month from 1 to 12, and converts them to the offsets that struct
// tm uses. tm_isdst is -1 so that mktime finds out by itself whether daylight saving time applies.
time_t LocalTime(int y, int mo, int d, int h, int mi, int s)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    return mktime(&t);
}

// Knows a single code. For others it returns FALSE and leaves strId alone, and the tests then
// expect the raw code as the symbol.
BOOL TestSymbolId(LPCTSTR pszCode, CString& strId)
{
    if (CString(pszCode) != "2330")
        return FALSE;
    strId = "2330.TW";
    return TRUE;
}

// Names are found by the full id: "00700.HK" has one, the bare "00700" has none.
BOOL TestSymbolName(LPCTSTR pszId, CString& strName)
{
    static const std::map<std::string, std::string> names = {{"2330.TW", "TSMC"}, {"00700.HK", "Tencent"}};
    auto it = names.find(pszId);
    if (it == names.end())
        return FALSE;
    strName = it->second.c_str();
    return TRUE;
}

// The symbol lookups are static in the parser and so are shared by all tests in the program. They
// are set before each test and cleared after it, so that tests elsewhere don't run with these two
// functions.
class ReportRecordParserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_msg.SetKeys("SRV", "9801234");
        m_msg.SetAccountLabel("Alice 9801234");
        CReportRecordParser::SetSymbolLookups(TestSymbolId, TestSymbolName);
    }
    void TearDown() override { CReportRecordParser::SetSymbolLookups(NULL, NULL); }
    // The parser refuses an order without an owner and takes the account id and text from it. The
    // owner is the fixture's own message symbol, so the order must not be used after the test.
    COrder Owned()
    {
        COrder order;
        order.pOwner = &m_msg;
        order.nOwnerIndex = 0;
        return order;
    }
    CMsgSymbol m_msg;
};

TEST_F(ReportRecordParserTest, DomesticOrderReportsWithTheirChangeKindsAndErrors)
{
    // For change kinds 0 and 1 the first quantity is the order volume. For 3 and 4 the first is
    // the cancelled part and the second the volume, so 2 and 5 give volume 5 and cancelled 2. Bit
    // 0x01 is present throughout, 0x20 marks a cancellation, 0x40 a reduction and 0x80 an error. A
    // blank error code is no error, and its text is dropped.
    const struct
    {
        int nChange;
        long long nFirst;
        long long nSecond;
        const char* pszError;
        const char* pszErrorText;
        int nVolume;
        int nCancelled;
        DWORD dwFlags;
        const char* pszExpectedError;
    } cases[] = {
        {0, 1000, 0, "00", "", 1000, 0, 0x01, ""},
        {4, 2, 5, "00", "", 5, 2, 0x21, ""},              // cancellation
        {3, 3, 8, "00", "", 8, 3, 0x41, ""},              // quantity reduction
        {1, 1000, 0, "12", "  price out of range  ", 1000, 0, 0x81, "price out of range"},
        {0, 1000, 0, "  ", "ignored", 1000, 0, 0x01, ""},
    };
    for (const auto& c : cases)
    {
        CReportRecordBuilder b(160);
        b.Text(0, CReportRecordBuilder::Domestic("00", c.nChange, "A0001", 'B', c.nFirst, 108000));
        // These writes must follow the full record, because they replace the "00" error code that
        // Domestic has put at 91. The error text is expected back without its outer blanks.
        b.Number(66, 3, c.nSecond).Text(91, c.pszError).Text(96, c.pszErrorText);
        COrder order = Owned();
        ASSERT_EQ(CReportRecordParser::KIND_DOMESTIC_ORDER, CReportRecordParser::GetKind(b.Get().c_str()));
        ASSERT_TRUE(CReportRecordParser::ParseDomesticOrder(b.Get().c_str(), &order)) << c.nChange;
        EXPECT_EQ(c.nVolume, order.nVolume) << c.nChange;
        EXPECT_EQ(c.nCancelled, order.nCancelledVolume) << c.nChange;
        // An order report leaves the filled volume at -1, which keeps it apart from a reported
        // quantity of 0.
        EXPECT_EQ(-1, order.nFilledVolume) << c.nChange;
        EXPECT_EQ(c.dwFlags, order.dwReportFlags) << c.nChange;
        EXPECT_STREQ(c.pszExpectedError, order.strErrorText) << c.nChange;
    }
}

TEST_F(ReportRecordParserTest, DomesticFieldsAtTheirPositions)
{
    CReportRecordBuilder b(160);
    b.Text(0, CReportRecordBuilder::Domestic("00", 0, "B0042", 'S', 1000, 12345, 20261216, 93005));
    // Domestic writes "0" at both positions. Two different digits show that the trade type and
    // order type are each read from their own place.
    b.Text(12, "2").Text(50, "3");
    COrder order = Owned();
    ASSERT_TRUE(CReportRecordParser::ParseDomesticOrder(b.Get().c_str(), &order));
    EXPECT_EQ(0, order.nDealKind);
    EXPECT_EQ(2, order.nTradeType);
    EXPECT_EQ(3, order.nOrderType);
    EXPECT_EQ('S', order.cSide);
    EXPECT_STREQ("B0042", order.strOrderNo);
    EXPECT_STREQ("2330.TW", order.strSymbolID);
    EXPECT_STREQ("TSMC", order.strSymbolName);
    EXPECT_STREQ("9801234", order.strAccountID);
    EXPECT_STREQ("Alice 9801234", order.strAccountText);
    EXPECT_EQ(LocalTime(2026, 12, 16, 9, 30, 5), order.tReport);
    // Hundredths divided by 100, exactly: 12345 is 123.45, shown with two decimals.
    EXPECT_EQ(123.45, order.dPrice);
    EXPECT_EQ(2, order.nPriceDecimals);
    EXPECT_STREQ("123.45", CTradeInfoCache::FormatPrice(order.dPrice, order.nPriceDecimals));
    // The doubles are compared for exact equality, so the parser has to divide by 100.0.
    // Multiplying by 0.01 can differ in the last bit.
    for (long long n : {1LL, 10LL, 108000LL, 999999LL, 5LL, 33LL})
        EXPECT_EQ((double)n / 100.0, CReportRecordParser::HundredthsToPrice(n)) << n;

    // A fill: its quantity and price; order quantity and the rest as constructed.
    CReportRecordBuilder fill(70);
    // The record is cut to 70 characters first, since Text would otherwise let the builder grow
    // back to 160.
    fill.Text(0, CReportRecordBuilder::Domestic("01", 0, "B0042", 'S', 400, 108050).substr(0, 70));
    COrder filled = Owned();
    ASSERT_EQ(CReportRecordParser::KIND_DOMESTIC_FILL, CReportRecordParser::GetKind(fill.Get().c_str()));
    ASSERT_TRUE(CReportRecordParser::ParseDomesticFill(fill.Get().c_str(), &filled));
    EXPECT_EQ(0x04u, filled.dwReportFlags);
    EXPECT_EQ(400, filled.nFilledVolume);
    // 108050 hundredths are 1,080.50.
    EXPECT_EQ(1080.5, filled.dPrice);
    EXPECT_EQ(0, filled.nVolume);
    EXPECT_EQ(0, filled.nCancelledVolume);
    EXPECT_EQ(0.0, filled.dAvgPrice);
    EXPECT_STREQ("B0042", filled.strOrderNo);
}

// A record that ends early reads its missing characters as blanks.
TEST_F(ReportRecordParserTest, ShortRecordsReadAsBlanks)
{
    const std::string full = CReportRecordBuilder::Domestic("00", 0, "C0001", 'B', 1000, 108000);
    // Each length cuts into another field. At 62 only "108" is left of the price 108000, which
    // reads as 1.08. At 55 the quantity has lost its digits and only its leading blanks remain, so
    // it is 0. At 49 the side is gone and becomes 'N'. At 45 the code is "23", which the lookup
    // doesn't know, so it stays as it is.
    const struct
    {
        size_t nLength;
        const char* pszCode;
        char cSide;
        int nVolume;
        double dPrice;
    } cases[] = {
        {160, "2330.TW", 'B', 1000, 1080.0}, {62, "2330.TW", 'B', 1000, 108 / 100.0}, {55, "2330.TW", 'B', 0, 0.0},
        {49, "2330.TW", 'N', 0, 0.0},        {45, "23", 'N', 0, 0.0},          {10, "", 'N', 0, 0.0},
    };
    for (const auto& c : cases)
    {
        const CString strRecord(full.substr(0, c.nLength).c_str());
        COrder order = Owned();
        ASSERT_TRUE(CReportRecordParser::ParseDomesticOrder(strRecord, &order)) << c.nLength;
        EXPECT_STREQ(c.pszCode, order.strSymbolID) << c.nLength;
        EXPECT_EQ(c.cSide, order.cSide) << c.nLength;
        EXPECT_EQ(c.nVolume, order.nVolume) << c.nLength;
        EXPECT_EQ(c.dPrice, order.dPrice) << c.nLength;
        // In the short records the error code at 91 is missing too. It reads as blank and must not
        // set the error bit.
        EXPECT_EQ(0x01u, order.dwReportFlags) << c.nLength;
    }
    // A field that starts past the end is 0. Otherwise leading blanks are skipped and reading
    // stops at the first character that isn't a digit, so "  12x4" gives 12.
    EXPECT_EQ(0, CReportRecordParser::ReadNumber("12", 5, 3));
    EXPECT_EQ(12, CReportRecordParser::ReadNumber("  12x4", 0, 6));
    EXPECT_EQ(0, CReportRecordParser::ReadNumber("ab", 0, 2));
    EXPECT_STREQ("", CReportRecordParser::ReadText("abc", 3, 4));
    // A width that reaches past the end gives what is there and doesn't fail.
    EXPECT_STREQ("c", CReportRecordParser::ReadText("abc", 2, 4));
}

TEST_F(ReportRecordParserTest, HongKongAndOverseasQuantitySplitsAndPrices)
{
    // nB is the ordered quantity, nC the filled one and nA goes to nFourthVolume. In these cases
    // nD gives a cancelled quantity when it lies between filled and ordered: 600 lies between 200
    // and 1000 and gives 400. 100 is below the 200 filled, and 1000 is above the 600 ordered, so
    // both give 0.
    const struct
    {
        bool bOverseas;
        long long nA, nB, nC, nD;
        int nCancelled;
    } cases[] = {
        {false, 7, 1000, 200, 600, 400}, {false, 7, 1000, 200, 100, 0}, {false, 7, 600, 0, 1000, 0},
        {false, 7, 0, 0, 0, 0},          {true, 9, 1000, 200, 600, 400}, {true, 9, 1000, 200, 100, 0},
    };
    for (const auto& c : cases)
    {
        // The order number has leading blanks, which must be gone in the parsed order. The price
        // is 12 plus 500000 millionths, so 12.5, and the builder writes it to both price fields.
        const std::string rec = CReportRecordBuilder::Foreign(c.bOverseas, 5, "  HK0001", 101530, c.nA, c.nB, c.nC,
                                                              c.nD, 12, 500000, 'B', "00700", "HKD");
        COrder order = Owned();
        ASSERT_EQ(c.bOverseas ? CReportRecordParser::KIND_OVERSEAS : CReportRecordParser::KIND_HONG_KONG,
                  CReportRecordParser::GetKind(rec.c_str()));
        ASSERT_TRUE(CReportRecordParser::Parse(rec.c_str(), &order, NULL));
        EXPECT_EQ(4, order.nDealKind);
        EXPECT_EQ((int)c.nB, order.nVolume);
        EXPECT_EQ((int)c.nC, order.nFilledVolume);
        EXPECT_EQ((int)c.nA, order.nFourthVolume);
        EXPECT_EQ(c.nCancelled, order.nCancelledVolume) << c.bOverseas << " " << c.nD;
        EXPECT_EQ(12.5, order.dPrice);
        EXPECT_EQ(12.5, order.dAvgPrice);
        EXPECT_EQ('B', order.cSide);
        EXPECT_EQ(1, order.nPriceType);
        EXPECT_STREQ("HK0001", order.strOrderNo);
        EXPECT_STREQ("00700", order.strSymbolID);
        EXPECT_STREQ("HKD", order.strCurrencyID);
        EXPECT_EQ(5, order.nStatusCode);
        EXPECT_STREQ("", order.strStatusText);   // no cache: the raw code only
        EXPECT_EQ(LocalTime(2026, 12, 16, 10, 15, 30), order.tReport);
        // The overseas record has an order date without a time, so the order time is midnight of
        // that day. The Hong Kong record has no such date, and the report time is used for both.
        EXPECT_EQ(c.bOverseas ? LocalTime(2026, 12, 15, 0, 0, 0) : order.tReport, order.tOrder);
    }
    // An error report that is no cancellation or reduction cancels nothing.
    for (DWORD dwFlags : {0x80u, 0x81u})
    {
        COrder order;
        CReportRecordParser::SplitQuantities(dwFlags, 0, 1000, 200, 600, &order);
        EXPECT_EQ(0, order.nCancelledVolume) << dwFlags;
    }
    // The quantities are the same as above, but 0xA0 and 0xC0 add the cancellation or reduction
    // bit to the error bit, and 0x01 has no error bit. In all three the 400 counts again.
    for (DWORD dwFlags : {0xA0u, 0xC0u, 0x01u})
    {
        COrder order;
        CReportRecordParser::SplitQuantities(dwFlags, 0, 1000, 200, 600, &order);
        EXPECT_EQ(400, order.nCancelledVolume) << dwFlags;
    }
}

TEST_F(ReportRecordParserTest, ForeignRecordsTakeStatusMarketAndCurrencyFromTheServiceCache)
{
    // DealMgr is shared with other tests, so the active service is remembered here and set back at
    // the end.
    const CString strSaved = DealMgr.GetActServiceTSID();
    const int nIndex = DealMgr.AddTradeService("HKSVC", "HK", 16);
    CTradeServiceOvt* pService = DealMgr.GetTradeService(nIndex);
    CActReportInfo status;
    // The code must equal the status 5 written into the record below, because that is how its
    // attribute and text are found.
    status.m_nStatus = 5;
    status.m_dwAttr = 0x81;
    status.m_strText = "Rejected";
    pService->m_reportInfos.Add(status);
    CMarketInfo market;
    market.m_strCode = "HK";
    market.m_strName = "HKEX";
    market.m_nDecimals = 3;
    market.m_nMarketId = 7;
    pService->m_marketInfos.Add(market);
    CCurrencyInfo currency;
    currency.m_strCode = "HKD";
    currency.m_strName = "HK$";
    pService->m_currencies.Add(currency);
    // The cache goes by the service id, so this has to be the id given to AddTradeService above.
    CTradeInfoCache cache("HKSVC");
    ASSERT_TRUE(cache.Load());

    // These are the ordered, filled and nD quantities that gave 400 cancelled without a cache.
    // With the error status 0x81 from the cache they must give 0.
    const std::string rec = CReportRecordBuilder::Foreign(false, 5, "HK0002", 101530, 0, 1000, 200, 600, 12, 500000,
                                                          'S', "00700.HK", "HKD");
    COrder order = Owned();
    ASSERT_TRUE(CReportRecordParser::ParseHongKong(rec.c_str(), &order, &cache));
    EXPECT_EQ(0x81u, order.dwReportFlags);
    EXPECT_STREQ("Rejected", order.strStatusText);
    EXPECT_STREQ("HKEX", order.strMarketName);
    EXPECT_EQ(3, order.nPriceDecimals);
    // The trade type of a foreign order is the market's id from the cache, and the decimals come
    // from the same market entry.
    EXPECT_EQ(7, order.nTradeType);
    EXPECT_STREQ("HK$", order.strCurrencyName);
    EXPECT_STREQ("Tencent", order.strSymbolName);
    EXPECT_EQ(0, order.nCancelledVolume);   // an error without 0x20 or 0x40

    // The service is renamed, not removed, so that it no longer carries the id this test used.
    pService->m_strTSID = "gone";
    DealMgr.SetActServiceTSID(strSaved);
}

TEST_F(ReportRecordParserTest, RecordsThatAreNotParsed)
{
    const std::string order = CReportRecordBuilder::Domestic("00", 0, "A0001", 'B', 1000, 108000);
    // The length limit is checked on both sides: 258 characters are still a record, 259 are not.
    // Only blanks are added, so nothing but the length differs.
    std::string at258 = order;
    at258.resize(258, ' ');
    std::string at259 = order;
    at259.resize(259, ' ');
    EXPECT_EQ(CReportRecordParser::KIND_DOMESTIC_ORDER, CReportRecordParser::GetKind(at258.c_str()));
    EXPECT_EQ(CReportRecordParser::KIND_NONE, CReportRecordParser::GetKind(at259.c_str()));
    EXPECT_EQ(CReportRecordParser::KIND_NONE, CReportRecordParser::GetKind(""));
    // A record must begin with a known layout code, and under "00" the type at position 8 must be
    // an order or a fill. Each of the next two records breaks one of these rules and keeps the
    // rest of a good order.
    std::string other = order;
    other.replace(0, 2, "03");
    EXPECT_EQ(CReportRecordParser::KIND_NONE, CReportRecordParser::GetKind(other.c_str()));
    std::string type02 = order;
    type02.replace(8, 2, "02");
    EXPECT_EQ(CReportRecordParser::KIND_NONE, CReportRecordParser::GetKind(type02.c_str()));
    COrder order0;
    EXPECT_FALSE(CReportRecordParser::ParseDomesticOrder(order.c_str(), &order0));   // no owner
    // A missing order is refused with FALSE, and the parser must not write through the null
    // pointer.
    EXPECT_FALSE(CReportRecordParser::ParseDomesticFill(order.c_str(), NULL));
    EXPECT_FALSE(CReportRecordParser::ParseHongKong(order.c_str(), &order0, NULL));
    EXPECT_FALSE(CReportRecordParser::Parse(other.c_str(), &order0, NULL));
}

} // namespace
