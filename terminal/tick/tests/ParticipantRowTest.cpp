// Participant rows: names from the info tables, column texts, at most 20 quotes a side from tick
// set 9, and the colours of a quoted price.
#include "ParticipantRow.h"
#include "ColorSet.h"
#include "FakeStockFields.h"
#include "ScriptedStockFeed.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <string>

#include <gtest/gtest.h>

namespace
{


// Each test gets a scripted feed with one symbol, 6488.TWO, an empty list of tick set 9 and two
// name tables, 1 and 5, plus a key set up on that symbol. Tests add quotes to the list or replace
// table text, then read the result back through rows or quote lists.
class BrokerQuotes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        attr = ScriptedBaseAttr("6488.TWO", 2, 12, 2, "GW", 0, 0, {});
        feed.symbols["6488.TWO"].nSymbolType = 12;
        feed.AddList("6488.TWO", 9, 27, 21);
        // Brokers: code, name, two texts, the symbol; "\xb0\xea..." six Big5 characters.
        feed.infoData[1] = "9100,\xb8\x73\xae\x69,main,desk,6488.TWO\n9200,Short\n";
        // B01's name has a single-byte \x48 between its second and third double-byte characters,
        // and the same value again as the second byte of the next one, so a cut that ignores byte
        // pairs would go wrong. B02 has one text only.
        feed.infoData[5] = "B01,\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55\xbb\xc8\xa6\xe6,x\nB02\n";
        ovStockSetFeed(&feed);
        // A fatal failure here keeps the test body from running; TearDown still runs.
        ASSERT_TRUE(key.Setup("6488.TWO", 1, &attr, "ovkTALOR"));
    }
    void TearDown() override
    {
        // The call is static: loaded tables outlive the key, and without freeing them the next
        // test could be answered from this test's text.
        CStockKey::FreeInfoData();
        // The feed is a member of the fixture, so its pointer has to be withdrawn before the
        // fixture is destroyed.
        ovStockSetFeed(NULL);
    }
    CScriptedStockFeed feed;
    BaseAttr attr;
    CStockKey key;
};

TEST_F(BrokerQuotes, ShortNameKeepsFourDoubleByteCharacters)
{
    // Only double-byte characters count towards the four. The second name has five of them with A
    // and B in between: both letters stay and the cut falls after the fourth, at 10 bytes.
    // ABCDEFGH has none and stays whole. The literals are split before A and B because a hex
    // escape would otherwise swallow those letters as digits.
    struct Case { const char* name; const char* shortName; } cases[] = {
        {"\xa4\xa4\xb0\xea\xab\x48\xb0\x55\xbb\xc8\xa6\xe6", "\xa4\xa4\xb0\xea\xab\x48\xb0\x55"},
        {"\xa4\xa4" "A\xb0\xea" "B\xab\x48\xb0\x55\xbb\xc8", "\xa4\xa4" "A\xb0\xea" "B\xab\x48\xb0\x55"},
        {"\xa4\xa4\xb0\xea", "\xa4\xa4\xb0\xea"},
        {"ABCDEFGH", "ABCDEFGH"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CString s(c.name);
        CParticipantRow::ShortenName(s);
        EXPECT_STREQ(c.shortName, s) << c.name;
    }
}

TEST_F(BrokerQuotes, RowsAreNamedFromTheTableOfTheirKind)
{
    CStringArray texts;
    CParticipantRow broker;
    broker.Set("9100", 12, 5750);
    broker.LookupName(&key, TRUE);
    EXPECT_STREQ("\xb8\x73\xae\x69", broker.GetName());
    broker.GetColumnTexts(texts, TRUE, &key);
    ASSERT_EQ(4, (int)texts.GetSize());
    EXPECT_STREQ("9100", texts[0]);
    EXPECT_STREQ("main", texts[1]);
    EXPECT_STREQ("desk", texts[2]);
    EXPECT_STREQ("12", texts[3]);
    // The array is refilled, not appended to: four texts become two, as the table's "main" and
    // "desk" drop out. The price 5750 appears in neither form.
    broker.GetColumnTexts(texts, FALSE, &key);
    ASSERT_EQ(2, (int)texts.GetSize());
    EXPECT_STREQ("12", texts[1]);

    // A row of too few texts, and a code missing from the table, leave the name empty.
    for (const char* code : {"9200", "9999"}) {
        CParticipantRow row;
        row.Set(code, 1, 1);
        row.LookupName(&key, TRUE);
        EXPECT_STREQ("", row.GetName()) << code;
    }

    // Unlike a broker, a bond dealer whose code has no row takes the code as its name; a row that
    // is present but too short still gives an empty one.
    struct Case { const char* code; const char* name; const char* shortName; } bonds[] = {
        {"B01", "\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55\xbb\xc8\xa6\xe6", "\xa4\xa4\xb0\xea\x48\xab\x48\xb0\x55"},
        {"B02", "", ""},      // a row of one text: nothing
        {"B77", "B77", "B77"} // no row: the code
    };
    for (const Case& c : bonds) {
        CParticipantRow row;
        row.SetKind(CParticipantRow::KIND_BOND_DEALER);
        row.Set(c.code, 30, 10050);
        row.LookupName(&key, FALSE);
        EXPECT_STREQ(c.name, row.GetName()) << c.code;
        EXPECT_STREQ(c.shortName, row.GetShortName()) << c.code;
        row.GetColumnTexts(texts, FALSE, &key);
        ASSERT_EQ(3, (int)texts.GetSize());
        EXPECT_STREQ(c.shortName, texts[0]);
        EXPECT_STREQ("30", texts[1]);
        // Prices are integers, here in hundredths: 10050 becomes "100.50".
        EXPECT_STREQ("100.50", texts[2]);
    }
    CParticipantRow row;
    row.SetKind(CParticipantRow::KIND_BOND_DEALER);
    row.Set("B01", 30, OVSTOCK_NOVALUE);
    row.GetColumnTexts(texts, TRUE, &key);
    EXPECT_STREQ("", texts[2]) << "no price, no text";
    // Without a key the price column is left out altogether, while a missing price with a key
    // keeps its column as an empty text.
    row.GetColumnTexts(texts, TRUE, NULL);
    EXPECT_EQ(2, (int)texts.GetSize());
    row.Reset();
    EXPECT_EQ(CParticipantRow::KIND_BROKER, row.GetKind());
    EXPECT_EQ(OVSTOCK_NOVALUE, row.GetPrice());
    EXPECT_EQ(0, row.GetQuantity());
}

TEST_F(BrokerQuotes, AtMostTwentyQuotesASideAreKept)
{
    // 23 bids and 2 asks: the bids past 20 are dropped.
    for (int i = 0; i < 23; ++i) {
        char code[8];
        sprintf(code, "%d", 9100 + i);
        // Prices rise with the index, 5700 to 5722, so a row's price tells which quote it came
        // from.
        feed.Add("6488.TWO", 9, 27, Broker('0', i == 0 ? "9100" : code, 5700 + i, i + 1));
    }
    feed.Add("6488.TWO", 9, 27, Broker('1', "9200", 5800, 7));
    feed.Add("6488.TWO", 9, 27, Broker('2', "9300", 5810, 8));
    CBrokerQuoteLists lists;
    // The result counts the quotes read, including those dropped: 20 + 2 + 3 = 25.
    EXPECT_EQ(25, lists.Load(&key, CParticipantRow::KIND_BROKER, TRUE));
    EXPECT_EQ(20, lists.GetCount(0));
    EXPECT_EQ(2, lists.GetCount(1));
    EXPECT_EQ(3, lists.GetDropped());
    // Rows keep feed order and the first 20 stay, so the last one is 5719; the dropped bids are
    // the highest, 5720 to 5722.
    EXPECT_EQ(5719, lists.GetRow(0, 19)->GetPrice());
    EXPECT_EQ(nullptr, lists.GetRow(0, 20));
    EXPECT_EQ(nullptr, lists.GetRow(1, -1));
    EXPECT_STREQ("9300", lists.GetRow(1, 1)->GetIdentifier()) << "any side but '0' asks";
    EXPECT_STREQ("\xb8\x73\xae\x69", lists.GetRow(0, 0)->GetName()) << "rows are named";

    // A symbol without quotes leaves no rows.
    CStockKey other;
    ASSERT_TRUE(other.Setup("2330.TW", 1, NULL, "ovkTALOR"));
    // Loading again replaces the earlier content: the 20 bids are gone.
    EXPECT_EQ(0, lists.Load(&other, 1, FALSE));
    EXPECT_EQ(0, lists.GetCount(0));
    EXPECT_EQ(0, lists.Load(NULL, 1, FALSE));
}

TEST(PriceColors, PriceAgainstLimitsAndReference)
{
    CColorSet colors;
    // The second component keeps all 400 colours distinct: 347 gives (91, 1, 7) and 91 gives (91,
    // 0, 7), so a wrong index can't pass.
    for (int i = 0; i < 400; ++i)
        colors.SetColor(i, RGB(i % 256, i / 256, 7));
    CFakeStockFields stock;
    // Field 6 is the reference, 10 the up limit and 11 the down limit.
    stock.Set(6, 10000).Set(10, 11000).Set(11, 9000);
    // Text and back are indexes into the scheme. A limit changes both; above or below the
    // reference changes only the text. A price of 0 counts as no price, not as one below the
    // reference.
    struct Case { INT32 price; int text, back; } cases[] = {
        {11000, 347, 31}, {9000, 348, 33}, {10500, 28, 20}, {9500, 29, 20}, {10000, 27, 20},
        {OVSTOCK_NOVALUE, 27, 20}, {0, 27, 20}};
    for (const Case& c : cases) {
        // 1 is not a colour of this scheme, so an output left unset would fail the comparison.
        COLORREF text = 1, back = 1;
        GetPriceColors(&colors, &stock, c.price, text, back);
        EXPECT_EQ(colors.GetColor(c.text), text) << c.price;
        EXPECT_EQ(colors.GetColor(c.back), back) << c.price;
    }
    // The up limit first, even at the reference price; no reference above 0: unchanged.
    CFakeStockFields same;
    same.Set(6, 10000).Set(10, 10000);
    COLORREF text, back;
    GetPriceColors(&colors, &same, 10000, text, back);
    EXPECT_EQ(colors.GetColor(347), text);
    CFakeStockFields noRef;
    // With a reference of 0, 10500 is not treated as a rise.
    noRef.Set(6, 0);
    GetPriceColors(&colors, &noRef, 10500, text, back);
    EXPECT_EQ(colors.GetColor(27), text);
    GetPriceColors(&colors, static_cast<const IStockFields*>(NULL), 10500, text, back);
    EXPECT_EQ(colors.GetColor(27), text);
    EXPECT_EQ(colors.GetColor(20), back);
    // Without a scheme both outputs are set to 0 instead of keeping the colours of the call
    // before.
    GetPriceColors(NULL, &stock, 11000, text, back);
    EXPECT_EQ(0u, text);
    EXPECT_EQ(0u, back);
}


TEST_F(BrokerQuotes, AKind5NameOfSixDoubleByteCharactersKeepsFourAsShortName)
{
    // "中華A電信公司": the short name "中華A電信", the single-byte letter kept in between.
    feed.infoData[5] = "C01,\xa4\xa4\xb5\xd8" "A\xb9\x71\xab\x48\xa4\xbd\xa5\x71,x\n";
    // Frees tables already loaded, so that the lookup below reads the replaced text.
    CStockKey::FreeInfoData();
    CParticipantRow row;
    row.SetKind(CParticipantRow::KIND_BOND_DEALER);
    row.Set("C01", 5, 10000);
    row.LookupName(&key, FALSE);
    EXPECT_STREQ("\xa4\xa4\xb5\xd8" "A\xb9\x71\xab\x48\xa4\xbd\xa5\x71", row.GetName());
    // Four double-byte characters and the uncounted A: 9 of the 13 bytes.
    EXPECT_STREQ("\xa4\xa4\xb5\xd8" "A\xb9\x71\xab\x48", row.GetShortName());
    // A code missing from the table: the code as name for kind 5, no name for kind 1.
    const struct { int kind; const char* name; } missing[] = {{5, "Z99"}, {1, ""}};
    for (const auto& m : missing)
    {
        CParticipantRow other;
        other.SetKind(m.kind);
        other.Set("Z99", 1, 1);
        other.LookupName(&key, TRUE);
        EXPECT_STREQ(m.name, other.GetName()) << m.kind;
        EXPECT_STREQ("Z99", other.GetIdentifier());
    }
    // Nothing without a key or without an identifier.
    CParticipantRow empty;
    empty.SetKind(5);
    // The first lookup lacks a key; the second has one but no identifier, so falling back to the
    // code also gives an empty name.
    empty.LookupName(NULL, TRUE);
    empty.LookupName(&key, TRUE);
    EXPECT_STREQ("", empty.GetName());
}

TEST(ParticipantRowColors, APriceAtTheDownLimitAndTheReferenceIsDrawnAsDownLimit)
{
    CColorSet colors;
    for (int i = 0; i < 400; ++i)
        colors.SetColor(i, RGB(i % 256, i / 256, 9));
    CFakeStockFields stock;
    // The down limit equals the reference, so 10000 matches both. The limit has to be tested
    // first, or the price would get the unchanged pair 27 and 20.
    stock.Set(6, 10000).Set(10, 11000).Set(11, 10000);
    const struct { INT32 price; int text, back; } cases[] = {
        {10000, 348, 33}, {11000, 347, 31}, {OVSTOCK_NOVALUE, 27, 20}, {0, 27, 20}, {10500, 28, 20}};
    for (const auto& c : cases)
    {
        COLORREF text = 1, back = 1;
        GetPriceColors(&colors, &stock, c.price, text, back);
        EXPECT_EQ(colors.GetColor(c.text), text) << c.price;
        EXPECT_EQ(colors.GetColor(c.back), back) << c.price;
    }
    // The row's own price: without a key the normal pair, without a scheme both 0.
    CParticipantRow row;
    // 11000 is the up limit of the stock above, but without a key the row has no limits to compare
    // with.
    row.Set("9100", 1, 11000);
    COLORREF text = 1, back = 1;
    row.GetPriceColors(&colors, NULL, text, back);
    EXPECT_EQ(colors.GetColor(27), text);
    EXPECT_EQ(colors.GetColor(20), back);
    row.GetPriceColors(NULL, NULL, text, back);
    EXPECT_EQ(0u, text);
    EXPECT_EQ(0u, back);
}

} // namespace
