// Quote snapshots of stock data objects: the request the feed's layout calls for, the snapshot
// taken in the feed's record form, and every record read within its size.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "ScriptedStockFeed.h"
#include "TickRecords.h"
#include "ovStock.h"

namespace {

// A listed stock: header type 2 (196 bytes), trade ticks in list 1, in/out sizes in list 5.
const int kHeader2 = (int)sizeof(RTHeader2);
const int kTrade = (int)sizeof(RTTick1);
const int kSize = (int)sizeof(RTTick14);

BaseAttr Stock2330()
{
    // The base record matches what SetUp scripts into the feed: header type 2, list 1 of type 1
    // and list 5 of type 14. It adds the name, two decimal places and sub-type 3, so a key built
    // from it can answer for these without the service.
    return ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 2, kHeader2, {{1, 1, kTrade}, {5, 14, kSize}}, 3);
}

// A trading date as the feed stores it: the local time of the day at 23:59:59.
INT32 LocalDate(int y, int m, int d)
{
    // CTime takes its parts as local time, so the number depends on the machine's time zone. The
    // header and the expected value both go through this helper and therefore agree in every zone.
    return (INT32)CTime(y, m, d, 23, 59, 59).GetTime();
}

RTHeader2 Header2330()
{
    RTHeader2 h;
    // Members not set below must be zero, since the record reaches the key as raw bytes and is
    // read by offset.
    memset(&h, 0, sizeof(h));
    h.p.nTradingDate = LocalDate(2024, 1, 15);
    h.p.nPreClose = 59000;
    h.p.nOpen = 59500;
    h.p.nHigh = 60100;
    h.p.nLow = 58800;
    h.p.nPrePrice[0] = 59900;
    h.cState = 'T';
    h.nUpLimit = 64900;
    h.nDownLimit = 53100;
    // The in and out sizes and the reference of 59000 are picked so that the derived fields can be
    // worked out by hand in the field test.
    h.nBestBid[0] = 59900;
    h.nBestBidSize[0] = 120;
    h.nBestAsk[0] = 60000;
    h.nBestAskSize[0] = 80;
    h.nInSize = 300;
    h.nOutSize = 700;
    h.nTotalVolume = 12345;
    h.nValue = 987654;
    return h;
}

std::vector<BYTE> Bytes(const void* p, size_t n)
{
    // The bytes are copied, so the feed does not depend on the local record that they were taken
    // from.
    const BYTE* b = static_cast<const BYTE*>(p);
    return std::vector<BYTE>(b, b + n);
}

RTTick1 Trade(INT32 time, INT32 price, INT32 volume, INT32 total, char side)
{
    RTTick1 t;
    memset(&t, 0, sizeof(t));
    t.nTime = time;
    t.nPrice = price;
    t.nVolume = volume;
    t.nTotalVolume = total;
    // The bid lies 100 below the price and the ask at the price, so a test can tell the two apart
    // from one trade.
    t.nBid = price - 100;
    t.nAsk = price;
    t.cInOut = side;
    return t;
}

// Every test starts with one stock, two trades in list 1, an empty list 5 and a filled header. The
// newest trade is 34260 seconds, 09:31:00, at 60000 for 5, and its running total of 12345 agrees
// with the header's.
class StockKeyQuote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = kHeader2;
        feed.AddList("2330.TW", 1, 1, kTrade);
        feed.AddList("2330.TW", 5, 14, kSize);
        feed.Add("2330.TW", 1, 1, Trade(34201, 59900, 3, 12340, '1'));
        feed.Add("2330.TW", 1, 1, Trade(34260, 60000, 5, 12345, '2'));
        const RTHeader2 h = Header2330();
        feed.quotes["2330.TW"] = Bytes(&h, sizeof(h));
        ovStockSetFeed(&feed);
    }
    void TearDown() override
    {
        // Info tables live in static storage of CStockKey and would carry over into the next test.
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
    }

    CScriptedStockFeed feed;
};

// A key set up without base attributes (as the panes make them) takes the sub-type, the
// exchange and the decimal places from the service's record once it reads the layout, so that
// its prices show their decimals.
TEST_F(StockKeyQuote, AKeyWithoutBaseAttributesTakesTheServicesDecimalPlaces)
{
    CScriptedStockFeed::Symbol& s = feed.symbols["2330.TW"];
    s.nDecimals = 2;
    s.nSubType = 3;
    s.nExchID = 1;
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    // The layout is read on the way to the snapshot, and that is when the sub-type, exchange and
    // decimals arrive; before this call the key has just its ID.
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_EQ(2, key.GetDecimalPt());
    EXPECT_EQ(3, key.GetSubType());
    EXPECT_EQ(1, key.GetExchID());
    CString strPrice;
    // With two decimal places 60000 is shown as 600.00; with the places unset it could not be.
    key.GetPriceString(60000, strPrice, 1);
    EXPECT_EQ(CString("600.00"), strPrice);
    // The trades' prices too.
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    ASSERT_EQ(2, key.GetTickCurrentIndex(1));
    CString strTick;
    // Row 1 is the second trade. Field 48 is a price and gets the decimals, field 51 is a volume
    // and must not.
    key.GetTickFieldString(1, 1, 48, strTick, 0);
    EXPECT_EQ(CString("600.00"), strTick);
    key.GetTickFieldString(1, 1, 51, strTick, 0);
    EXPECT_EQ(CString("5"), strTick) << "volumes keep their units";
}

TEST_F(StockKeyQuote, TheRequestAsksTheHeaderRecordAndTheNewestTickOfEachList)
{
    const BaseAttr attr = Stock2330();
    CStockKey key;
    // A base record goes with 0 as the second argument; the keys set up without one pass 1 and
    // NULL.
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    EXPECT_EQ(1, key.GetBaseAttr().nExchID);
    EXPECT_EQ(kHeader2, key.GetHeaderSize());
    QuoteAttr q;
    // The total is the size of the whole reply block: the header first, then one record for each
    // list in the order of the layout. SetQuoteData relies on the same order to find each record.
    EXPECT_EQ(kHeader2 + kTrade + kSize, key.GetQuoteAttrAndLength(&q));
    EXPECT_EQ(kHeader2, q.nQuoteLen);
    ASSERT_EQ(2, q.nFieldCount);
    EXPECT_EQ(1, q.nFieldID[0]);
    EXPECT_EQ(kTrade, q.nFieldLen[0]);
    EXPECT_EQ(5, q.nFieldID[1]);
    EXPECT_EQ(kSize, q.nFieldLen[1]);
    // The attributes come from the record, without asking the service.
    EXPECT_EQ(1, key.GetSymbolType());
    EXPECT_EQ(3, key.GetSubType());
    EXPECT_EQ(2, key.GetDecimalPt());
    EXPECT_EQ(1, key.GetExchID());
    EXPECT_EQ(CString("TSMC"), key.GetName());
    // The count proves that the layout and all five attributes above came out of the base record.
    EXPECT_EQ(0, feed.nInfoCalls);
}

TEST_F(StockKeyQuote, WithoutABaseRecordTheLayoutIsAskedOfTheService)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    EXPECT_EQ(kHeader2, key.GetHeaderSize());
    // The attribute pointer may be null when just the length is wanted.
    EXPECT_EQ(kHeader2 + kTrade + kSize, key.GetQuoteAttrAndLength(NULL));

    // A symbol the service does not know has no layout and asks for nothing.
    CStockKey unknown;
    ASSERT_TRUE(unknown.Setup("9999.TW", 1, NULL, "app"));
    // An unknown layout is told by -1, while the request length is 0, so callers can test either
    // before fetching.
    EXPECT_EQ(-1, unknown.GetHeaderSize());
    QuoteAttr q;
    EXPECT_EQ(0, unknown.GetQuoteAttrAndLength(&q));
    EXPECT_EQ(0, q.nFieldCount);
    EXPECT_FALSE(unknown.UpdateQuote());
    EXPECT_FALSE(unknown.IsQuoteValid());
    EXPECT_EQ(OVSTOCK_NOVALUE, unknown.GetField(48));
}

TEST_F(StockKeyQuote, FieldsReadFromTheHeaderRecordAndTheNewestTicks)
{
    const BaseAttr attr = Stock2330();
    // This newest size record says 310 and 690, but the header says 300 and 700. The expected 300
    // in field 14 and 3000 in field 80 show that the header is preferred where it holds the sizes.
    feed.Add("2330.TW", 5, 14, RTTick14{34260, 310, 690});
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    ASSERT_TRUE(key.UpdateQuote());
    ASSERT_TRUE(key.IsQuoteValid());
    // Three values are computed: field 78 is 60000 - 59000 = 1000, field 79 is 1000 x 10000 /
    // 59000 = 169.49, rounded to 169, and field 80 is 300 / (300 + 700) = 3000 hundredths of a
    // percent.
    struct Case { int field; INT32 value; const char* text; } cases[] = {
        {6, 59000, "590.00"},   {7, 59500, "595.00"},  {8, 60100, "601.00"},  {10, 64900, "649.00"},
        {11, 53100, "531.00"},  {17, 59900, "599.00"}, {22, 120, "120"},      {27, 60000, "600.00"},
        {82, 59900, "599.00"},  {12, 'T', "T"},        {52, 12345, "12345"},  {14, 300, "300"},
        {150, 987654, "987654"}, {47, 34260, "09:31:00"}, {48, 60000, "600.00"}, {49, 59900, "599.00"},
        {51, 5, "5"},           {53, '2', "2"},        {78, 1000, "10.00"},   {79, 169, "1.69"},
        {80, 3000, "30.00"},    {110, 1, "1"},         {111, 3, "3"},         {112, 1, "1"},
        {3, LocalDate(2024, 1, 15), "2024/01/15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, key.GetField(c.field)) << c.field;
        CString text;
        // The return value is the length of the text, so it is compared with the expected string's
        // own length.
        EXPECT_EQ((int)strlen(c.text), key.GetFieldString(c.field, text, 0)) << c.field;
        EXPECT_STREQ(c.text, text) << c.field;
    }
    EXPECT_EQ(987654, key.GetStockValue());
    CString text;
    EXPECT_EQ(7, key.GetFieldString(1, text, 0));
    EXPECT_STREQ("2330.TW", text);
    key.GetFieldString(2, text, 0);
    EXPECT_STREQ("TSMC", text);
    // Options: a signed change, a ratio with its percent sign.
    key.GetFieldString(78, text, 1);
    EXPECT_STREQ("+10.00", text);
    key.GetFieldString(79, text, 2);
    EXPECT_STREQ("1.69%", text);
    // Fields the symbol's records do not hold.
    for (int field : {39, 37, 155, 999}) {
        EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(field)) << field;
        EXPECT_EQ(0, key.GetFieldString(field, text, 0)) << field;
        EXPECT_STREQ("--", text);
    }
}

TEST_F(StockKeyQuote, ChangesNeedATradeAndAReference)
{
    // The trades go but the list stays in the layout, so the request keeps its size while the list
    // has nothing to give.
    feed.symbols["2330.TW"].lists[1].bytes.clear();
    const BaseAttr attr = Stock2330();
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_EQ(59000, key.GetField(6));
    // Both the time and price of the trade and the two change fields depend on it; the reference
    // price alone, still readable above, must not produce a change.
    for (int field : {47, 48, 78, 79}) {
        EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(field)) << "no trade yet: " << field;
        CString text;
        EXPECT_EQ(0, key.GetFieldString(field, text, 1));
        EXPECT_STREQ("--", text);
    }
    // Without any traded size the in/out ratio is -1, shown as 0.
    RTHeader2 h = Header2330();
    // With both sizes zero the ratio would divide by zero. The marker is -1 and not the no-value
    // number, and the text turns it into 0.00.
    h.nInSize = h.nOutSize = 0;
    feed.quotes["2330.TW"] = Bytes(&h, sizeof(h));
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_EQ(-1, key.GetField(80));
    CString text;
    key.GetFieldString(80, text, 0);
    EXPECT_STREQ("0.00", text);
}

// Change arithmetic: the difference in the price unit and its ratio in hundredths of a percent,
// rounded half away from zero; the change fields read through the same calls.
TEST_F(StockKeyQuote, PriceDifferenceAndRatio)
{
    const BaseAttr attr = Stock2330();
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    // The no-value marker in either price has to come out as the marker; subtracted like a price
    // it would yield a plausible but false change.
    const INT32 nv = OVSTOCK_NOVALUE;
    struct Case { INT32 price, reference, diff, ratio; } cases[] = {
        {60000, 59000, 1000, 169},    // 1.6949 %
        {58000, 59000, -1000, -169},
        {59000, 59000, 0, 0},
        {10005, 10000, 5, 5},
        {10000, 20000, -10000, -5000},
        {101, 200, -99, -4950},
        {3, 8, -5, -6250},
        {1, 3, -2, -6667},           // -6666.67 rounds away from zero
        {nv, 59000, nv, nv},
        {60000, nv, nv, nv},
        {60000, 0, 60000, nv},       // no ratio without a positive reference
        {60000, -5, 60005, nv},
    };
    for (const Case& c : cases) {
        const INT32 diff = key.CalcPriceDiff(c.price, c.reference);
        EXPECT_EQ(c.diff, diff) << c.price << " " << c.reference;
        // The ratio is taken from the difference just computed, not from the price. For 1 against
        // 3 that is -2 x 10000 / 3 = -6666.67, rounded to -6667; a marker as difference gives a
        // marker as ratio.
        EXPECT_EQ(c.ratio, key.CalcPriceRatio(diff, c.reference)) << c.price << " " << c.reference;
    }
    // The last part ties the quote fields to the two calls, so that a separate formula for fields
    // 78 and 79 would show up here.
    ASSERT_TRUE(key.UpdateQuote());
    const INT32 price = key.GetField(48), ref = key.GetField(6);
    EXPECT_EQ(key.CalcPriceDiff(price, ref), key.GetField(78));
    EXPECT_EQ(key.CalcPriceRatio(key.GetField(78), ref), key.GetField(79));
}

// Field 177 (a sector member's average share) is a text of the symbol's extended attributes.
TEST_F(StockKeyQuote, TheAverageShareIsAnAttributeText)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    CString text;
    EXPECT_EQ(0, key.GetFieldString(177, text, 0));
    EXPECT_STREQ("--", text);
    // The feed keys these texts by symbol, attribute number and version. The blanks are trimmed,
    // which leaves five characters.
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 177, std::string("V1"))] = " 12.35 ";
    EXPECT_EQ(5, key.GetFieldString(177, text, 0));
    EXPECT_STREQ("12.35", text);
    // Dashes sent by the service count as no value: the text looks the same as for a missing
    // attribute, and the length is 0 in both cases.
    feed.extAttrs[std::make_tuple(std::string("2330.TW"), 177, std::string("V1"))] = "--";
    EXPECT_EQ(0, key.GetFieldString(177, text, 0));
    EXPECT_STREQ("--", text);
}

TEST_F(StockKeyQuote, MalformedSnapshotsAreRefused)
{
    const BaseAttr attr = Stock2330();
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    QuoteAttr good;
    const int nLen = key.GetQuoteAttrAndLength(&good);
    // Each case takes the good request and spoils one number, so a refusal can be traced to that
    // number alone.
    struct Case { const char* what; int count; int quoteLen; int fieldLen; int length; } cases[] = {
        {"shorter block", 2, kHeader2, kTrade, nLen - 1},
        {"17 fields", 17, kHeader2, kTrade, nLen},
        {"negative field count", -1, kHeader2, kTrade, nLen},
        {"negative header", 2, -4, kTrade, nLen},
        {"negative field", 2, kHeader2, -kTrade, nLen},
    };
    for (const Case& c : cases) {
        QuoteAttr q = good;
        q.nFieldCount = c.count;
        q.nQuoteLen = (INT16)c.quoteLen;
        q.nFieldLen[0] = (INT16)c.fieldLen;
        // The block is larger than the request and zeroed, so the refusals are owed to the stated
        // lengths and not to a lack of memory behind them.
        BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc(nLen + 64));
        memset(pData, 0, nLen + 64);
        EXPECT_FALSE(key.SetQuoteData(&q, pData, c.length)) << c.what;
        EXPECT_FALSE(key.IsQuoteValid()) << c.what;
    }
    EXPECT_FALSE(key.SetQuoteData(NULL, NULL, 0));
}

TEST_F(StockKeyQuote, RecordsAreReadWithinTheirDeliveredLengths)
{
    const BaseAttr attr = Stock2330();
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    // A header of another length than the layout's is not read as a type-2 record; a trade
    // record cut to 10 bytes gives its time and price but not its later fields.
    QuoteAttr q;
    memset(&q, 0, sizeof(q));
    // 51 bytes is not the 196 of a type 2 header, so fields 6 and 12 have no value even though the
    // bytes copied in are the start of a filled one.
    q.nQuoteLen = 51;
    q.nFieldCount = 1;
    q.nFieldID[0] = 1;
    // Ten bytes hold the two 4-byte values time and price; the two bytes left cannot hold another.
    q.nFieldLen[0] = 10;
    const int nLen = 51 + 10;
    BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc(nLen));
    const RTHeader2 h = Header2330();
    memcpy(pData, &h, 51);
    const RTTick1 t = Trade(34260, 60000, 5, 12345, '2');
    memcpy(pData + 51, &t, 10);
    // The snapshot as a whole is accepted, because its lengths add up to the block; the limits
    // apply field by field when it is read.
    ASSERT_TRUE(key.SetQuoteData(&q, pData, nLen));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(6));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(12));
    EXPECT_EQ(34260, key.GetField(47));
    EXPECT_EQ(60000, key.GetField(48));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(51));
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(53));
}

TEST_F(StockKeyQuote, LayoutsOutsideTheirBoundsAskForNothing)
{
    // A header size past the bound and a tick size that is not its type's.
    const BaseAttr attr =
        ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 2, 4000, {{1, 1, 30}, {5, 14, kSize}, {7, 99, 8}});
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    EXPECT_EQ(-1, key.GetHeaderSize());
    QuoteAttr q;
    // Lists 1 and 7 fall out, one for its record size and one for its type, and list 5 moves up to
    // slot 0 of the request. A bad entry thus costs its own data and not that of the others.
    EXPECT_EQ(kSize, key.GetQuoteAttrAndLength(&q));
    EXPECT_EQ(0, q.nQuoteLen);
    ASSERT_EQ(1, q.nFieldCount);
    EXPECT_EQ(5, q.nFieldID[0]);
}

TEST_F(StockKeyQuote, UpdateQuoteTakesTheFeedsSnapshotAndANewSetupDropsIt)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_EQ(60000, key.GetField(48));
    feed.Add("2330.TW", 1, 1, Trade(34320, 60100, 2, 12347, '1'));
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_EQ(60100, key.GetField(48));
    // Each UpdateQuote goes to the feed once; reading fields in between adds no request.
    EXPECT_EQ((std::vector<std::string>{"2330.TW", "2330.TW"}), feed.quoteReads);
    // Setting up the very same symbol again still discards the snapshot, so a caller has to update
    // before reading fields.
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    EXPECT_FALSE(key.IsQuoteValid());
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(48));

    // A symbol the feed has no quote for keeps no snapshot.
    feed.symbols["2317.TW"].nHeaderType = 2;
    feed.symbols["2317.TW"].nHeaderSize = kHeader2;
    CStockKey other;
    ASSERT_TRUE(other.Setup("2317.TW", 1, NULL, "app"));
    EXPECT_FALSE(other.UpdateQuote());
    EXPECT_FALSE(other.IsQuoteValid());
}

// The service answers an all-zero header for a subscribed symbol whose data has not arrived:
// that snapshot is kept but is no valid quote, so the next fetch of invalid quotes asks again.
TEST_F(StockKeyQuote, AnEmptyHeaderRecordIsNoValidQuote)
{
    const BaseAttr attr = Stock2330();
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 0, (void*)&attr, "app"));
    QuoteAttr q;
    const int nLen = key.GetQuoteAttrAndLength(&q);
    const RTHeader2 filled = Header2330();
    const RTTick1 trade = Trade(34260, 60000, 5, 12345, '2');
    // Where a header is part of the request, it alone decides: a trade behind an all-zero header
    // does not make the quote valid.
    struct Case { const char* what; bool header, tick; BOOL valid; } cases[] = {
        {"nothing yet", false, false, FALSE},
        {"a trade without a header", false, true, FALSE},
        {"the header", true, false, TRUE},
        {"both", true, true, TRUE},
    };
    for (const Case& c : cases) {
        BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)nLen));
        memset(pData, 0, (size_t)nLen);
        if (c.header)
            memcpy(pData, &filled, (size_t)q.nQuoteLen);
        if (c.tick)
            memcpy(pData + q.nQuoteLen, &trade, sizeof(trade));
        // Setting the data succeeds in all four cases, so callers must ask IsQuoteValid to learn
        // whether a quote has arrived.
        ASSERT_TRUE(key.SetQuoteData(&q, pData, nLen)) << c.what;
        EXPECT_EQ(c.valid, key.IsQuoteValid()) << c.what;
    }

    // Without a header record the data itself is judged.
    const BaseAttr noHeader =
        ScriptedBaseAttr("2330.TW", 1, 1, 2, "TSMC", 2, 4000, {{1, 1, 30}, {5, 14, kSize}, {7, 99, 8}});
    CStockKey ticksOnly;
    ASSERT_TRUE(ticksOnly.Setup("2330.TW", 0, (void*)&noHeader, "app"));
    const int nTicks = ticksOnly.GetQuoteAttrAndLength(&q);
    ASSERT_EQ(0, q.nQuoteLen);
    // With no header record, one non-zero byte at the very end is enough, so the whole block is
    // looked at and not just its start.
    for (BYTE fill : {0, 7}) {
        BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)nTicks));
        memset(pData, 0, (size_t)nTicks);
        pData[nTicks - 1] = fill;
        ASSERT_TRUE(ticksOnly.SetQuoteData(&q, pData, nTicks));
        EXPECT_EQ(fill != 0, ticksOnly.IsQuoteValid() != FALSE) << (int)fill;
    }
}

TEST_F(StockKeyQuote, InfoTablesAreReadOnceUntilTheServiceChangesThem)
{
    // Rows end at a line feed with or without a carriage return, and the blank line is skipped,
    // which leaves three rows of differing width.
    feed.infoData[6] = "1,Cat A\r\n2,Cat B,x\n\n3";
    feed.infoData[8] = "a,b,2330,d";
    std::vector<COVInfoRow> rows;
    ASSERT_EQ(3, CStockKey::GetInfoArray(6, rows));
    EXPECT_EQ((COVInfoRow{"1", "Cat A"}), rows[0]);
    EXPECT_EQ((COVInfoRow{"2", "Cat B", "x"}), rows[1]);
    EXPECT_EQ((COVInfoRow{"3"}), rows[2]);
    ASSERT_EQ(1, CStockKey::GetInfoArray(8, rows));
    EXPECT_EQ(CString("2330"), rows[0][2]);
    EXPECT_EQ(0, CStockKey::GetInfoArray(10, rows));
    EXPECT_TRUE(rows.empty());
    // The counter is taken after types 6, 8 and 10 were asked for; from here on each increase
    // means another trip to the feed.
    const int nReads = feed.nInfoDataReads;
    feed.infoData[6] = "9,Cat Z";
    CStockKey::GetInfoArray(6, rows);
    EXPECT_EQ(nReads, feed.nInfoDataReads) << "kept";
    EXPECT_EQ(CString("1"), rows[0][0]);

    // Info data of type 8 changed: type 6 is kept, type 8 read again.
    INT16 nType = 8;
    // Event 11 points at a 2-byte type number and drops the kept table of that type; nothing is
    // read until the table is asked for.
    ovStockKNSDataNotify(NULL, 11, (LPARAM)&nType);
    CStockKey::GetInfoArray(6, rows);
    EXPECT_EQ(nReads, feed.nInfoDataReads);
    nType = 6;
    ovStockKNSDataNotify(NULL, 11, (LPARAM)&nType);
    ASSERT_EQ(1, CStockKey::GetInfoArray(6, rows));
    EXPECT_EQ(CString("Cat Z"), rows[0][1]);
    // One read more, not two: type 8 was dropped as well but has not been asked for since.
    EXPECT_EQ(nReads + 1, feed.nInfoDataReads);
}

TEST_F(StockKeyQuote, InfoTablesKeepToTheirColumnBound)
{
    std::string line;
    // The line has 100 numbers, and the row is cut at 64 columns instead of being refused.
    for (int i = 0; i < 100; ++i)
        line += std::to_string(i) + ",";
    feed.infoData[11] = line;
    std::vector<COVInfoRow> rows;
    ASSERT_EQ(1, CStockKey::GetInfoArray(11, rows));
    EXPECT_EQ(64u, rows[0].size());
}

TEST_F(StockKeyQuote, SpotAndRelationIDs)
{
    // Relations are held by symbol and kind, so the spot list and the other list of one symbol do
    // not mix.
    feed.relations[std::make_pair(std::string("03001P.TW"), (int)OVSTOCK_RELATION_SPOT)] = {"2330.TW", "2317.TW"};
    feed.relations[std::make_pair(std::string("03001P.TW"), (int)OVSTOCK_RELATION_OTHER)] = {"03002P.TW"};
    CStockKey key;
    ASSERT_TRUE(key.Setup("03001P.TW", 1, NULL, "app"));
    CString str;
    // The index picks an entry of the spot list, from 0; with two entries, 2 and -1 are refused.
    // GetRelationID takes no index and gives the entry of the other list.
    ASSERT_TRUE(key.GetSpotID(str, 0));
    EXPECT_EQ(CString("2330.TW"), str);
    ASSERT_TRUE(key.GetSpotID(str, 1));
    EXPECT_EQ(CString("2317.TW"), str);
    EXPECT_FALSE(key.GetSpotID(str, 2));
    EXPECT_FALSE(key.GetSpotID(str, -1));
    ASSERT_TRUE(key.GetRelationID(str));
    EXPECT_EQ(CString("03002P.TW"), str);
    CStockKey plain;
    ASSERT_TRUE(plain.Setup("2330.TW", 1, NULL, "app"));
    EXPECT_FALSE(plain.GetSpotID(str, 0));
    EXPECT_FALSE(plain.GetRelationID(str));
}

TEST(StockKeyQuoteTexts, ExtendedAttributeTexts)
{
    // Plain texts and keyed ones are told apart by form. In a|7, V2 gives the part behind the bar,
    // but V1 gives the whole text; in V1=2026|V2=12 the named value is given, with blanks and
    // letter case of the name ignored. Dashes give an empty value yet still succeed.
    struct Case { const char* text; const char* version; const char* value; } cases[] = {
        {"12.5", "V1", "12.5"}, {"--", "V1", ""}, {"a|7", "V2", "7"}, {"a|7", "V1", "a|7"}, {"x", "V3", "x"},
        {"V1=2026|V2=12|V3=17100|V4=C", "V1", "2026"}, {"V1=2026|V2=12|V3=17100|V4=C", "V3", "17100"},
        {" V1=2026 | V2 = 01 |V4=p", "v2", "01"}, {"V1=2026|V2=12|V3=17100|V4=C", "V4", "C"}};
    for (const Case& c : cases) {
        // The string starts filled so that the dashes case shows it is really overwritten.
        CString str("junk");
        EXPECT_TRUE(CStockKey::ParseExtAttr(c.text, c.version, str)) << c.text;
        EXPECT_EQ(CString(c.value), str) << c.text << " " << c.version;
    }
    // A keyed text without the key gives no value.
    CString str("junk");
    EXPECT_FALSE(CStockKey::ParseExtAttr("V1=2026|V2=12", "V3", str));
    EXPECT_TRUE(str.IsEmpty());
}

// A symbol event of the market-data service: ID and the tick ids of the lists that changed.
std::vector<BYTE> ListsChanged(const char* id, std::vector<INT16> tickIDs)
{
    // The list event has the ID at byte 0, a 4-byte count at 16 and the 2-byte tick ids from 20
    // on; the zero fill terminates the ID.
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    const INT32 n = (INT32)tickIDs.size();
    memcpy(&p[16], &n, 4);
    for (size_t i = 0; i < tickIDs.size(); ++i)
        memcpy(&p[20 + 2 * i], &tickIDs[i], 2);
    return p;
}

TEST_F(StockKeyQuote, UpdatedFlagsFollowEventsAndReads)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    // A new key reports its quote as updated so that the first fetch takes place, whereas a list
    // counts as updated only after it has been asked for.
    EXPECT_TRUE(key.IsQuoteUpdated()) << "nothing taken yet";
    EXPECT_FALSE(key.IsTickUpdated(1)) << "a list never asked for";
    ASSERT_TRUE(key.UpdateQuote());
    ASSERT_TRUE(key.UpdateTick(1, 0, 0));
    // List 5 is asked for too, so that its flag staying clear after the event below means
    // something.
    ASSERT_TRUE(key.UpdateTick(5, 0, 0));
    EXPECT_FALSE(key.IsQuoteUpdated());
    EXPECT_FALSE(key.IsTickUpdated(1));

    // Another symbol's event changes nothing here.
    std::vector<BYTE> other = ListsChanged("2317.TW", {1});
    EXPECT_FALSE(key.OnKNSDataNotify(5, (LPARAM)other.data()));
    EXPECT_FALSE(key.IsQuoteUpdated());
    EXPECT_FALSE(key.IsTickUpdated(1));

    // A new trade: the quote and list 1 are marked, list 5 is not; reading clears each.
    feed.Add("2330.TW", 1, 1, Trade(34320, 60100, 2, 12347, '1'));
    std::vector<BYTE> event = ListsChanged("2330.TW", {1});
    EXPECT_TRUE(key.OnKNSDataNotify(5, (LPARAM)event.data()));
    EXPECT_TRUE(key.IsQuoteUpdated());
    EXPECT_TRUE(key.IsTickUpdated(1));
    EXPECT_FALSE(key.IsTickUpdated(5));
    // Asking for the count brings in the new trade without UpdateTick and clears the flag of list
    // 1; the quote's flag stays until UpdateQuote.
    EXPECT_EQ(3, key.GetTickCurrentIndex(1));
    EXPECT_FALSE(key.IsTickUpdated(1));
    ASSERT_TRUE(key.UpdateQuote());
    EXPECT_FALSE(key.IsQuoteUpdated());
    EXPECT_EQ(60100, key.GetField(48));
}

TEST_F(StockKeyQuote, ClearBufferDropsTheDataAndUpdateDataAsksAgain)
{
    CStockKey key;
    ASSERT_TRUE(key.Setup("2330.TW", 1, NULL, "app"));
    ASSERT_TRUE(key.UpdateData(1));
    EXPECT_EQ(60000, key.GetField(48));
    EXPECT_EQ(2, key.GetTickCurrentIndex(1));
    EXPECT_EQ((std::vector<std::string>{"2330.TW"}), feed.quoteReads);

    // Clearing marks the quote and the known list as updated, so code that polls the flags will
    // fetch them again.
    key.ClearBuffer(1);
    EXPECT_FALSE(key.IsQuoteValid());
    EXPECT_EQ(OVSTOCK_NOVALUE, key.GetField(48));
    EXPECT_TRUE(key.IsQuoteUpdated());
    EXPECT_TRUE(key.IsTickUpdated(1));

    // The feed's data changed meanwhile: asking again brings the new quote and ticks.
    feed.Add("2330.TW", 1, 1, Trade(34380, 60200, 4, 12351, '2'));
    ASSERT_TRUE(key.UpdateData(1));
    EXPECT_EQ(60200, key.GetField(48));
    EXPECT_EQ(3, key.GetTickCurrentIndex(1));
    EXPECT_FALSE(key.IsQuoteUpdated());
    EXPECT_FALSE(key.IsTickUpdated(1));
    // One read for each UpdateData; neither the clearing nor the field reads in between went to
    // the feed for a quote.
    EXPECT_EQ(2u, feed.quoteReads.size());

    // A symbol the feed does not know gets nothing.
    CStockKey unknown;
    unknown.Setup("9999.TW", 1, NULL, "app");
    EXPECT_FALSE(unknown.UpdateData(1));
    // A failed update must not leave the list flagged, or a polling caller would keep asking for a
    // symbol that does not exist.
    EXPECT_FALSE(unknown.IsTickUpdated(1));
}

} // namespace

TEST_F(StockKeyQuote, AWarrantReadsItsUnderlyingsQuoteThroughASecondObject)
{
    // The warrant gets a layout but no quote of its own, so the 60000 read below can come only
    // from the underlying.
    CScriptedStockFeed::Symbol& w = feed.symbols["03001P.TW"];
    w.nSymbolType = 9;
    w.nHeaderType = 2;
    w.nHeaderSize = kHeader2;
    CStockKey warrant;
    ASSERT_TRUE(warrant.Setup("03001P.TW", 1, NULL, "app"));
    // Without a spot or related symbol there is nothing to set up.
    EXPECT_FALSE(warrant.SetUpInnerValueStockKey(1, NULL));
    EXPECT_FALSE(warrant.UpdateOtherQuote());
    EXPECT_TRUE(warrant.GetOtherStockKey() == NULL);

    feed.relations[std::make_pair(std::string("03001P.TW"), (int)OVSTOCK_RELATION_SPOT)] = {"2330.TW"};
    ASSERT_TRUE(warrant.SetUpInnerValueStockKey(1, NULL));
    CStockKey* pOther = warrant.GetOtherStockKey();
    ASSERT_TRUE(pOther != NULL);
    char szID[32] = "";
    pOther->GetID(szID);
    EXPECT_STREQ("2330.TW", szID);
    EXPECT_TRUE(warrant.UpdateOtherQuote());
    EXPECT_EQ(60000, pOther->GetField(48));
    // The same underlying again keeps its object.
    EXPECT_TRUE(warrant.SetUpInnerValueStockKey(1, NULL));
    // The pointer is compared, not just the ID: repeating the setup must not replace the object
    // that callers already hold, nor lose its quote.
    EXPECT_EQ(pOther, warrant.GetOtherStockKey());
}
