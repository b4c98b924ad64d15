/*
 * Checks the text that volumes, amounts and chart scales turn into, along with the helpers that
 * shorten, cut and parse such text. Table rows pair an input with the expected string, and several
 * loops preset the output so that a result left untouched shows up. Tests that depend on the
 * symbol and its entitlement run on a fixture with a quote-data manager; the others call the
 * functions directly.
 */
#include "ValueFormat.h"

#include "QuoteTableTest.h"

#include <gtest/gtest.h>

namespace {

// gtest takes the suite name from this class and does not allow TEST and TEST_F in one suite, so
// the plain tests below need other suite names.
class ValueFormat : public CQuoteTableTest
{
};

struct VolumeCase
{
    int type, subType, field, refQty, multiplier;
    double value;
    BOOL compact;
    const char* text;
    // The number the text stands for after rounding, in the unit of value: 12.35 made from 123456
    // is 123500.
    double shown;
};

TEST_F(ValueFormat, VolumeFieldTextsAndShownValues)
{
    // Types 2 and 4 divide by 10000 here: 123456 gives 12.3456, shown as 12.35. Type 3 has four
    // decimals at a refQty of 30000 and two at 30001. The compact form adapts its decimals to the
    // size, from 0.0500 through 1.23 to 123. A multiplier of 1000 turns 12 into the text 12000
    // while the shown value stays 12.
    const VolumeCase cases[] = {
        {2, 0, 41, 0, 1, 123456, FALSE, "12.35", 123500},
        {2, 0, 51, 0, 1, 1234567, TRUE, "123", 1230000},
        {2, 0, 51, 0, 1, 12345, TRUE, "1.23", 12300},
        {2, 0, 51, 0, 1, 500, TRUE, "0.0500", 500},
        {2, 0, 51, 0, 1, 12345, FALSE, "1.23", 12300},
        {3, 0, 51, 30000, 1, 12345, FALSE, "1.2345", 12345},
        {3, 0, 51, 30001, 1, 12345, FALSE, "1.23", 12300},
        {4, 0, 163, 0, 1, 12345, FALSE, "1.23", 12300},
        {2, 0, 41, 0, 1, 0, FALSE, "0", 0},
        {1, 0, 7, 0, 1, 1234, FALSE, "1234", 1234},
        {1, 0, 7, 0, 1000, 12, FALSE, "12000", 12},
        {15, 1, 41, 10, 100000000, 25, FALSE, "25.00", 25},
        {15, 1, 41, 1, 1, 123456789, FALSE, "1.2346", 123460000},
        {15, 3, 41, 0, 1, 15500, FALSE, "15.5K", 15500},
        {16, 2, 41, 0, 1, 12345678, FALSE, "12.35M", 12350000},
        {16, 1, 41, 0, 1, 12345678, FALSE, "12345678", 12345678},
        {17, 0, 41, 0, 1, 0, FALSE, "0", 0},
        {17, 0, 41, 0, 1, 77, FALSE, "77", 77},
    };
    for (const VolumeCase& c : cases)
    {
        CString strText;
        // No row expects -1, so a call that leaves the value unset fails the check.
        double dShown = -1;
        FormatVolumeField("2330.TW", c.type, c.subType, strText, c.value, c.field, c.refQty, c.multiplier, &dShown,
                          c.compact);
        EXPECT_STREQ(strText, c.text) << "type " << c.type << " value " << c.value;
        EXPECT_NEAR(dShown, c.shown, 1e-6) << "type " << c.type << " value " << c.value;
    }
}

TEST_F(ValueFormat, VolumeFieldWithoutEntitlementOrValueShowsDashes)
{
    struct
    {
        const char* id;
        double value;
    } cases[] = {
        {"FOREIGN.XX", 1234},        // exchange not entitled
        {"UNKNOWN.TW", 1234},        // not in the symbol table
        {"2330.TW", VALUE_NOVALUE},  // no value
        {NULL, 1234},
    };
    for (const auto& c : cases)
    {
        // The dashes must replace this text, while the shown value must stay as the caller set it.
        CString strText = "old";
        double dShown = 42;
        FormatVolumeField(c.id, 1, 0, strText, c.value, 7, 0, 1, &dShown, FALSE);
        EXPECT_STREQ(strText, "--");
        EXPECT_EQ(dShown, 42);
    }
    // Without a quote-data manager nothing is entitled.
    SwapQuoteDataMgr(NULL);
    CString strText;
    FormatVolumeField("2330.TW", 1, 0, strText, 5, 7, 0, 1);
    EXPECT_STREQ(strText, "--");
    // Undoes the swap before the test ends. The check above is an EXPECT, which lets the test go
    // on after a failure; an ASSERT would return before this line.
    SwapQuoteDataMgr(m_mgr.get());
}

TEST_F(ValueFormat, VolumeFieldOutOfRangeValueIsClamped)
{
    CString strText;
    double dShown = 0;
    // 5e12 does not fit a 32-bit int, so both outputs stop at 2^31 - 1.
    FormatVolumeField("2330.TW", 1, 0, strText, 5e12, 7, 0, 1, &dShown);
    EXPECT_STREQ(strText, "2147483647");
    EXPECT_EQ(dShown, 2147483647.0);
}

TEST(ValueFormatFine, OneDecimalMore)
{
    // Type 1 goes from 1234 to 1234.0 and type 3 from 1.2345 to 1.23450, but zero stays a bare 0.
    // Field 41 of type 2 keeps its two decimals, where field 163 gives 12.346 for the same 123456.
    const struct
    {
        int type, subType, field, refQty, multiplier;
        double value;
        const char* text;
    } cases[] = {
        {2, 0, 41, 0, 1, 123456, "12.35"},
        {2, 0, 163, 0, 1, 123456, "12.346"},
        {3, 0, 51, 30000, 1, 12345, "1.23450"},
        {3, 0, 51, 30001, 1, 12345, "1.235"},
        {2, 0, 41, 0, 1, 0, "0"},
        {15, 1, 41, 1, 1, 123456789, "1.2346"},
        {15, 1, 41, 10, 100000000, 25, "25.000"},
        {15, 1, 41, 1, 1, -1, "0.0"},
        {15, 1, 41, 1, 1, VALUE_NOVALUE, "--"},
        {16, 2, 41, 0, 1, 15000, "15K"},
        {16, 1, 41, 0, 1, 15000, "15000.0"},
        {17, 0, 41, 0, 1, 0, "0"},
        {1, 0, 7, 0, 1, 1234, "1234.0"},
    };
    for (const auto& c : cases)
    {
        CString strText;
        FormatVolumeFieldFine("X", c.type, c.subType, strText, c.value, c.field, c.refQty, c.multiplier);
        EXPECT_STREQ(strText, c.text) << "type " << c.type << " value " << c.value;
    }
}

TEST(ValueFormatShort, FormatAndParse)
{
    // The unit follows the value before rounding: 999999 is 999.999 thousand and becomes 1000K,
    // and 9999.5 lies below 10000, so it rounds to a plain 10000 while 10000 itself reads 10K.
    // Zeros after the point are dropped, except with twoDecimals.
    const struct
    {
        double value;
        BOOL twoDecimals;
        const char* text;
    } cases[] = {
        {12345678, FALSE, "12.35M"}, {999999, FALSE, "1000K"},  {15000, FALSE, "15K"},
        {15500, FALSE, "15.5K"},     {9999.5, TRUE, "9999.50"}, {9999.5, FALSE, "10000"},
        {-250000, FALSE, "-250K"},   {250000000, FALSE, "250M"}, {100000, FALSE, "100K"},
        {10000, FALSE, "10K"},       {12, FALSE, "12"},
    };
    for (const auto& c : cases)
    {
        CString strText;
        FormatShortNumber(c.value, strText, c.twoDecimals);
        EXPECT_STREQ(strText, c.text) << c.value;
    }
    // Parsing returns what the text says, not the number it came from: 12345678 went out as 12.35M
    // and comes back as 12350000. Empty text gives 0.
    const struct
    {
        const char* text;
        double value;
    } parses[] = {{"15.5K", 15500}, {"12.35M", 12350000}, {"42", 42}, {"-250K", -250000}, {"", 0}};
    for (const auto& p : parses)
    {
        double d = -1;
        ParseShortNumber(p.text, d);
        EXPECT_NEAR(d, p.value, 1e-6) << p.text;
    }
}

TEST(ValueFormatUnits, VolumeAndAmountUnitWords)
{
    // Big5 unit words of the string table.
    const CString kSheet = "\xb1\x69", kLot = "\xa4\x66", kHundredMillion = "\xbb\xf5", kTenThousand = "\xb8\x55",
                  kHand = "\xa4\xe2";
    const struct
    {
        int type, subType;
        CString unit;
    } volume[] = {
        {1, 0, kSheet},           {12, 0, kSheet}, {6, 0, kLot},    {13, 0, kLot},   {11, 0, kTenThousand},
        {2, 0, kHundredMillion},  {15, 201, kHundredMillion},       {15, 3, ""},     {16, 1, kHand},
        {16, 2, ""},              {10, 0, ""},
    };
    for (const auto& c : volume)
    {
        // Types without a unit must clear this text, not leave it.
        CString strText = "x";
        GetVolumeUnitText(c.type, c.subType, strText);
        EXPECT_STREQ(strText, c.unit) << c.type << "/" << c.subType;
    }
    // For type 2 the value chooses between two words, 9999 giving the smaller unit and 10000 the
    // larger. Type 15 with subtype 1 still has the smaller one at 10000, and subtype 101 has none.
    const struct
    {
        int type, subType;
        double value;
        CString unit;
    } amount[] = {
        {2, 0, 10000, kHundredMillion}, {2, 0, 9999, kTenThousand}, {11, 0, 20000, kHundredMillion},
        {15, 1, 10000, kTenThousand},   {15, 2, 10001, kHundredMillion}, {15, 101, 20000, ""},
        {10, 0, 5, kLot},               {16, 1, 5, kHand},          {1, 0, 5, kSheet},
    };
    for (const auto& c : amount)
    {
        CString strText = "x";
        GetAmountUnitText(c.type, c.subType, c.value, strText);
        EXPECT_STREQ(strText, c.unit) << c.type << "/" << c.subType << " " << c.value;
    }
    // Types 3 and 11 have a fixed scale and ignore the 7; type 1 returns the 7 it was given.
    EXPECT_EQ(GetValueScale(3, 7), 10000);
    EXPECT_EQ(GetValueScale(11, 7), 10000);
    EXPECT_EQ(GetValueScale(1, 7), 7);
}

TEST(ValueFormatDecimals, StripTruncateCount)
{
    // The decimal point goes together with the last zero behind it, and a zero value keeps one 0.
    const struct
    {
        const char* in;
        const char* out;
    } strip[] = {{"12.500", "12.5"}, {"3.000", "3"}, {"100", "1"}, {"", ""}, {"0", "0"}, {"0.0", "0"}};
    for (const auto& c : strip)
    {
        CString str = c.in;
        StripTrailingZeros(str);
        EXPECT_STREQ(str, c.out) << c.in;
    }
    // Short decimals are padded, long ones cut without rounding, and with n of 0 the point goes
    // too. Text that ends in a unit letter, has no point or starts with one comes back unchanged.
    const struct
    {
        const char* in;
        int n;
        const char* out;
    } truncate[] = {{"1.5", 3, "1.500"}, {"1.5K", 3, "1.5K"}, {"1.23456", 2, "1.23"}, {"1.5", 0, "1"},
                    {"15", 2, "15"},     {".5", 2, ".5"},     {"2.5M", 1, "2.5M"}};
    for (const auto& c : truncate)
    {
        CString str = c.in;
        TruncateDecimals(str, c.n);
        EXPECT_STREQ(str, c.out) << c.in << " " << c.n;
    }
    // Trailing zeros do not count, so 1.2500 has two decimals.
    EXPECT_EQ(CountDecimals("1.2500"), 2);
    EXPECT_EQ(CountDecimals("3.000"), 0);
    EXPECT_EQ(CountDecimals("42"), 0);
    EXPECT_EQ(CountDecimals(".5"), 0);
}

TEST(ValueFormatScale, ChartScaleTexts)
{
    CString str;
    FormatScaleValue(0, 1000000, str);
    EXPECT_STREQ(str, "0");
    // The fourth argument sets the decimals after shortening: 1 gives 25.0M, 0 gives 25K. Of the
    // two flags at the end, the first adds a decimal and the second keeps the full number.
    FormatScaleValue(25000000, 1000000, str, 1, 30000000, 0);
    EXPECT_STREQ(str, "25.0M");
    FormatScaleValue(25000, 1000, str, 0, 30000, 0);
    EXPECT_STREQ(str, "25K");
    FormatScaleValue(25000, 1000, str, 0, 30000, 0, TRUE);
    EXPECT_STREQ(str, "25.0K");
    FormatScaleValue(25000, 1000, str, 0, 30000, 0, FALSE, TRUE);
    EXPECT_STREQ(str, "25000");
    FormatScaleValue(25000, 10, str, 0, 30000, 0);  // unit too small to shorten
    EXPECT_STREQ(str, "25000");

    // 1234567 / 10000 is 123.4567. A third argument of 5000 leaves one decimal of that, whereas 0
    // rounds to two and drops trailing zeros, so 1230000 reads 123.
    FormatDividedScaleValue(1234567, 10000, 5000, str);
    EXPECT_STREQ(str, "123.4");  // cut, not rounded
    FormatDividedScaleValue(1230000, 10000, 10000, str);
    EXPECT_STREQ(str, "123");
    FormatDividedScaleValue(1234567, 10000, 0, str);
    EXPECT_STREQ(str, "123.46");
    FormatDividedScaleValue(1230000, 10000, 0, str);
    EXPECT_STREQ(str, "123");

    // Type 2 with a high bound of at least the divisor divides; below it keeps the raw value.
    FormatScaleValueBySymbol(2, 0, 1234567, str, 2000000, 0, 0);
    EXPECT_STREQ(str, "123.46");
    FormatScaleValueBySymbol(2, 0, 1234, str, 5000, 0, 0);
    EXPECT_STREQ(str, "1234");
    // Type 15 with subtype 1 divides by 100000000 and keeps the trailing zero.
    FormatScaleValueBySymbol(15, 1, 250000000, str, 300000000, 0, 0);
    EXPECT_STREQ(str, "2.50");
    FormatScaleValueBySymbol(16, 2, 25000, str, 30000, 0, 1000, FALSE, TRUE);  // always shortened
    EXPECT_STREQ(str, "25K");

    FormatAmountScaleValue(16, 2, 15500, 0, 1, str);
    EXPECT_STREQ(str, "15.5K");
    // 123456 comes out as 123.456 rounded, an effective divisor of 1000 with the 10 passed here.
    FormatAmountScaleValue(2, 0, 123456, 200000, 10, str);
    EXPECT_STREQ(str, "123.46");
}

} // namespace
