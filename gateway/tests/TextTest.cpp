// Byte texts of the gateway: numbers read from texts, the splitter, the form encoder, the form
// builder, the masking of secrets for the log and the growable buffer.
#include "FormBuilder.h"
#include "GrowBuffer.h"
#include "TSText.h"

#include <gtest/gtest.h>

#include <float.h>
#include <limits.h>

#include <string>

// Leading blanks and tabs are skipped, then one sign and the digits directly after it are read up
// to the first other character. "12.9" therefore gives 12, and "- 5" gives 0 because a blank parts
// the sign from its digit. Values out of range stop at INT_MAX or INT_MIN and do not wrap.
TEST(TSText, IntValueReadsTheLeadingDecimalAndSaturates)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"0010", 10},       {"", 0},           {"abc", 0},           {"  42x", 42},
        {"-17", -17},       {"+8", 8},         {"4A", 4},            {"\t 7 8", 7},
        {"- 5", 0},         {"12.9", 12},      {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},               {"99999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},              {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, TSIntValue(c.text));
        EXPECT_EQ(c.value, TSIntValue(std::string(c.text)));
    }
    // A null text reads as 0, just as an empty one does.
    EXPECT_EQ(0, TSIntValue(static_cast<const char*>(nullptr)));
}

// The accepted form is narrower than that of strtod: "0x10" stops after its 0, and "inf" and "nan"
// are just words and give 0. An exponent without digits is ignored, so "1e" is 1. Overflow gives
// DBL_MAX with the sign, so the result is always finite in these cases.
TEST(TSText, DecimalValueReadsTheLeadingNumberOnly)
{
    const struct
    {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5},   {"", 0.0},      {"word", 0.0},   {" -3.25x", -3.25}, {".5", 0.5},
        {"5.", 5.0},      {"1e3", 1000.0}, {"1e", 1.0},    {"2E-2", 0.02},     {"0x10", 0.0},
        {"inf", 0.0},     {"nan", 0.0},   {"1e999", DBL_MAX},                  {"-1e999", -DBL_MAX},
        {"+.", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(c.value, TSDecimalValue(c.text));
    }
}

// Since empty pieces vanish, a piece's index says nothing about its place in the text: ",B" yields
// B at index 0. Do not use the splitter where an empty field has a meaning.
TEST(TSText, SplitTextDropsEmptyPieces)
{
    const struct
    {
        const char* text;
        TSTexts pieces;
    } cases[] = {
        {",a,,b,", {"a", "b"}}, {"A,B", {"A", "B"}}, {",B", {"B"}}, {",", {}},
        {"", {}},               {"abc", {"abc"}},    {"x,,", {"x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The old entry must be gone afterwards, even for an empty text, so the splitter clears
        // its output first.
        TSTexts pieces = {"left over"};
        SplitText(c.text, pieces, ',');
        EXPECT_EQ(c.pieces, pieces);
    }
}

// Encoding goes byte by byte with upper-case hex digits, and a blank becomes a plus. A Big5
// character is no exception: A4 40 becomes %A4%40 although 40 is an ASCII sign, and a lone lead
// byte at the end is encoded like any other.
TEST(FormText, UrlEncodeEscapesAllButLettersAndDigits)
{
    const struct
    {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"a b", "a+b"},
        {"x-y", "x%2Dy"},
        {"AZaz09", "AZaz09"},
        {"-_.*~", "%2D%5F%2E%2A%7E"},
        {"&=+%|/", "%26%3D%2B%25%7C%2F"},
        {"\xA4\x40", "%A4%40"},
        {"a\xA4", "a%A4"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(c.encoded, UrlEncode(c.text));
    }
}

TEST(FormText, KeyValueBuilderEscapesTheFormSeparatorsOfRawValues)
{
    // With two separators, texts alternate between key and value. An empty value must still be
    // appended to keep the pairs in step, and GetCount counts texts, so two pairs make 4.
    CFormBuilder form('&', '=');
    form.Append("p0");
    form.Append("");
    form.Append("p1");
    form.Append("x");
    EXPECT_STREQ("p0=&p1=x", form.GetText());
    EXPECT_EQ(4, form.GetCount());

    // Append escapes only what would break the pairs or be decoded wrongly: & = + and %. Blanks,
    // bars and Big5 bytes stay raw, so the result is not fully URL-encoded.
    const struct
    {
        const char* value;
        const char* body;
    } cases[] = {
        {"a&p9=1", "k=a%26p9%3D1"},
        {"1+1=2", "k=1%2B1%3D2"},
        {"100%", "k=100%25"},
        {"a|b c,\xA4\x40/", "k=a|b c,\xA4\x40/"},
        {"\xA5\x7C", "k=\xA5\x7C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CFormBuilder pair('&', '=');
        pair.Append("k");
        pair.Append(c.value);
        EXPECT_STREQ(c.body, pair.GetText());
        EXPECT_TRUE(pair.IsExpressible());
    }

    // Encoded texts and numbers go in as they are.
    CFormBuilder encoded('&', '=');
    // Append would escape the percent and plus signs of an encoded text a second time: a%2Bb+c
    // would become a%252Bb%2Bc.
    encoded.AppendEncoded("ca0");
    encoded.AppendEncoded(UrlEncode("a+b c"));
    encoded.Append("p0");
    encoded.AppendInt(-12);
    EXPECT_STREQ("ca0=a%2Bb+c&p0=-12", encoded.GetText());
}

// A list has one separator and no escape for it. An item containing that byte would read back as
// two, so the builder reports the whole list as not expressible, and callers must ask before using
// the text.
TEST(FormText, ListBuilderJoinsAndRefusesItsOwnSeparatorInAnItem)
{
    CFormBuilder bars('|');
    bars.Append("a");
    bars.Append("");
    bars.Append("b");
    EXPECT_STREQ("a||b", bars.GetText());
    EXPECT_TRUE(bars.IsExpressible());

    const struct
    {
        const char* item;
        bool expressible;
    } cases[] = {
        {"x|y", false},
        {"|", false},
        {"\xA5\x7C", false},        // a Big5 character whose trail byte is the bar
        {"\xA5\x7C|", false},
        {"a&b=c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // A fresh builder for each case keeps a refused item from affecting the next one.
        CFormBuilder group('|');
        group.Append("1");
        group.Append(c.item);
        EXPECT_EQ(c.expressible, group.IsExpressible());
    }

    CFormBuilder parts('&');
    // Encoded parts are exempt from the separator check: this one contains & and the result stays
    // expressible. An empty part still takes its place, hence the double && below.
    parts.AppendEncoded("u0=A&u1=B");
    parts.AppendEncoded("");
    parts.AppendEncoded("p0=1");
    EXPECT_STREQ("u0=A&u1=B&&p0=1", parts.GetText());
    EXPECT_TRUE(parts.IsExpressible());
}

TEST(FormText, SecretsAreMaskedForTheLog)
{
    // The flag says whether p0 to p3 are secret in this form; the same body passes unmasked
    // without it. Keys must match whole, so u10 and xu1 are left alone, and a key with an empty
    // value or no equals sign gains no mask.
    const struct
    {
        const char* body;
        bool params;
        const char* logged;
    } cases[] = {
        {"u0=A1&u1=pw&u2=B&u3=C&p0=5", false, "u0=A1&u1=***&u2=***&u3=***&p0=5"},
        {"u0=A1&t0=202001020905&t1=D%2B0U", false, "u0=A1&t0=202001020905&t1=***"},
        {"p0=1&ca0=s2&ca1=s0&ca2=s1&ca3=s3", false, "p0=1&ca0=***&ca1=***&ca2=***&ca3=***"},
        {"p0=S2&p1=S0&p2=S1&p3=S3&p4=x", true, "p0=***&p1=***&p2=***&p3=***&p4=x"},
        {"p0=S2&p1=S0", false, "p0=S2&p1=S0"},
        {"u1=&u10=x&xu1=y&u1", false, "u1=&u10=x&xu1=y&u1"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(c.logged, MaskFormSecrets(c.body, c.params));
    }
}

TEST(GrowBuffer, KeepsOneFreeByteAndGrowsByWholeSteps)
{
    CGrowBuffer buffer(8, 4);
    EXPECT_EQ(8u, buffer.GetCapacity());
    buffer.Append("1234567");                  // 7 bytes + 1 free fits exactly
    EXPECT_EQ(8u, buffer.GetCapacity());
    buffer.AppendByte('8');                    // needs 9: grows by a whole step to 12
    EXPECT_EQ(12u, buffer.GetCapacity());
    EXPECT_STREQ("12345678", buffer.GetText());
    // A length limits what is taken, here abc. That makes 11 bytes and the free one, exactly the
    // 12 there are, so nothing grows.
    buffer.Append("abcdefghij", 3);
    buffer.Append("", -1);
    // A null text adds nothing, even with a length given.
    buffer.Append(nullptr, 5);
    EXPECT_STREQ("12345678abc", buffer.GetText());
    EXPECT_EQ(11u, buffer.GetLength());
    buffer.Append("z");                        // 12 + 1 free: 16
    EXPECT_EQ(16u, buffer.GetCapacity());
    // After a reset the text must be terminated at once and the buffer ready for new appends.
    buffer.Reset();
    EXPECT_EQ(0u, buffer.GetLength());
    EXPECT_STREQ("", buffer.GetText());
    buffer.Append("again");
    EXPECT_STREQ("again", buffer.GetText());

    CGrowBuffer zeroStep(4, 0);                // a step of 0 counts as 1024
    zeroStep.Append("12345");
    EXPECT_EQ(1028u, zeroStep.GetCapacity());
    EXPECT_STREQ("12345", zeroStep.GetText());
}

TEST(GrowBuffer, ALargeBufferGrowsByHalfItsCapacity)
{
    const size_t large = CGrowBuffer::GeometricFrom;
    CGrowBuffer buffer(large, 1000);
    // One byte short of the capacity is the longest text that fits without growing.
    const std::string piece(large - 1, 'a');
    buffer.Append(piece.c_str());                    // fits with its free byte
    EXPECT_EQ(large, buffer.GetCapacity());
    // With a capacity of 65536, half is 32768, which takes 33 steps of 1000 and gives 98536. The
    // step alone would have given 66536.
    buffer.AppendByte('b');                          // half of the capacity more, in whole steps
    EXPECT_EQ(large + 33000u, buffer.GetCapacity());
    const std::string more(200000, 'c');
    // Half of 98536 is 49268, or 50 steps, which would reach only 148536; the size needed decides
    // instead.
    buffer.Append(more.c_str());                     // more than half: whole steps to fit it
    EXPECT_EQ(266536u, buffer.GetCapacity());        // 98536 + 168 steps for 265538 bytes
    EXPECT_EQ(large + 200000u, buffer.GetLength());
    // The whole content is compared to show that both moves to a larger block kept the earlier
    // bytes.
    EXPECT_EQ(piece + "b" + more, std::string(buffer.GetText()));
}
