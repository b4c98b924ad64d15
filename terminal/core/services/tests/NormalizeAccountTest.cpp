// Order-account texts as the verification takes them.
#include <gtest/gtest.h>

#include "MgrPLX.h"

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
    EXPECT_STREQ((LPCTSTR)NormalizeAccount(NULL), "");
}
