// Order-account texts as the verification takes them.
#include <gtest/gtest.h>

#include "MgrPLX.h"

// Runs two tables of texts through the account helpers. NormalizeAccount puts zeros before a text
// of up to seven digits, so 123 becomes 0000123, while zeros alone, longer numbers and texts with
// any other character come back unchanged. CopyPLXField then copies texts into an 11-byte field
// and reports whether the whole text fitted.
TEST(NormalizeAccountTest, DigitsArePaddedToSevenOtherTextsStay)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"123", "0000123"}, {"4567", "0004567"}, {"1234567", "1234567"}, {"0001234", "0001234"},
        {"00123", "0000123"}, {"12345678", "12345678"}, {"0", "0"}, {"0000", "0000"}, {"98a", "98a"},
        {"", ""}, {"12 3", "12 3"}, {"-12", "-12"}, {"123456789012", "123456789012"},
        {"0000123", "0000123"}, {"12A", "12A"}, {"000", "000"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ((LPCTSTR)NormalizeAccount(c.text), c.expected) << c.text;
    // NULL gives the same empty text as "".
    EXPECT_STREQ((LPCTSTR)NormalizeAccount(NULL), "");
}

// Fixed fields of 11 bytes: ten bytes at most, a double-byte character kept whole or left out.
TEST(NormalizeAccountTest, AFieldTakesTenBytesAndNeverHalfACharacter)
{
    struct Case { const char* text; const char* expected; bool bWhole; };
    const Case cases[] = {
        {"", "", true}, {"0000123", "0000123", true}, {"1234567890", "1234567890", true},
        {"12345678901", "1234567890", false}, {"123456789\xA4\xA4", "123456789", false},
        {"12345678\xA4\xA4", "12345678\xA4\xA4", true}, {"\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", "\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", false},
        {"1\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", "1\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4", false},
        {"123456789\xA4", "123456789\xA4", true},
    };
    for (const Case& c : cases)
    {
        char field[11];
        // The x filling makes any byte the copy leaves alone show up in the zero check below.
        memset(field, 'x', sizeof(field));
        // Nine digits and a two-byte character make 11 bytes, so the character is dropped and the
        // result is FALSE.
        EXPECT_EQ(c.bWhole, CopyPLXField(field, sizeof(field), c.text) != FALSE) << c.text;
        EXPECT_STREQ(c.expected, field) << c.text;
        for (size_t i = strlen(c.expected); i < sizeof(field); ++i)
            EXPECT_EQ(0, field[i]) << c.text << " at " << i;
    }
    // A one-byte field has room for the terminator alone.
    char one[1] = {'x'};
    EXPECT_TRUE(CopyPLXField(one, 1, NULL));
    EXPECT_EQ(0, one[0]);
}
