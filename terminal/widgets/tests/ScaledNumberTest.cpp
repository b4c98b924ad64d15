/*
 * Runs one table of prices through both forms of FormatScaledNumber, the char buffer and the
 * CString, and expects the same text from each.
 */
#include "ScaledNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaledNumber, DecimalAndFractionalPrices)
{
    // For type 10, decimals places the point and precision sets the digits shown: 12345 with 2 and
    // 6 gives 123.4500, with 2 and -1 it gives 123.
    const struct
    {
        int value, type, decimals, precision;
        const char* text;
    } cases[] = {
        {12345, 10, 2, 2, "123.45"},   {12345, 10, 2, 6, "123.4500"}, {12345, 10, 10, 0, "12345"},
        {12345, 10, -1, 1, "12345.0"}, {12345, 8, 1, 1, "1234*5"},    {12344, 8, 1, 0, "1234"},
        {-12345, 10, 3, 3, "-12.345"}, {7, 10, 9, 4, "0.0000"},       {12345, 10, 2, -1, "123"},
    };
    for (const auto& c : cases)
    {
        char buffer[128];
        FormatScaledNumber(c.value, c.type, c.decimals, c.precision, buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " " << c.type << " " << c.decimals << " " << c.precision;
        CString str = "previous text";
        LPCSTR psz = FormatScaledNumber(c.value, c.type, c.decimals, c.precision, str);
        EXPECT_STREQ(str, c.text);
        EXPECT_EQ(str.GetLength(), (int)strlen(c.text));
        EXPECT_EQ(psz, (LPCSTR)str);
    }
}

} // namespace
