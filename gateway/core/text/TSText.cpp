/*
 * Reads numbers from byte texts, splits texts and formats them. The two number readers share
 * SkipBlanks and IsDigit, accept a leading number with anything behind it, and answer 0 for a null
 * text or one without digits, so a caller cannot tell such a text from a real zero.
 */
#include "TSText.h"

#include <float.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const char* SkipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f')
        ++p;
    return p;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int TSIntValue(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = SkipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long value = 0;
    for (; IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        // Holding the value at 2147483648 keeps long inputs from overflowing, and is one more than
        // INT_MAX so that "-2147483648" still comes out as INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return value > INT_MAX ? INT_MIN : -static_cast<int>(value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

double TSDecimalValue(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const char* start = SkipBlanks(text);
    const char* p = start;
    if (*p == '+' || *p == '-')
        ++p;
    const char* digits = p;
    while (IsDigit(*p))
        ++p;
    size_t count = size_t(p - digits);
    if (*p == '.') {
        ++p;
        const char* fraction = p;
        while (IsDigit(*p))
            ++p;
        count += size_t(p - fraction);
    }
    if (count == 0)
        return 0.0;
    // The exponent counts only with a digit behind it: "2e3" gives 2000, while "2e" and "2e+" give
    // 2.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q))
                ++q;
            p = q;
        }
    }
    // strtod sees only the stretch checked above, as it would itself accept hexadecimal, infinity
    // and NaN; "0x10" thus gives 0.
    const std::string number(start, p - start);
    double value = strtod(number.c_str(), nullptr);
    if (value > DBL_MAX)
        value = DBL_MAX;
    else if (value < -DBL_MAX)
        value = -DBL_MAX;
    return value;
}

void SplitText(const char* text, TSTexts& pieces, char separator)
{
    // The text must not point into pieces, whose strings end here.
    pieces.clear();
    if (text == nullptr)
        return;
    const char* piece = text;
    for (const char* p = text;; ++p) {
        if (*p == separator || *p == 0) {
            // Empty pieces are dropped, so positions shift: "a||b" cut at '|' gives "a" and "b".
            if (p > piece)
                pieces.emplace_back(piece, p - piece);
            if (*p == 0)
                break;
            piece = p + 1;
        }
    }
}

std::string TSFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring call uses up its argument list, so it gets a copy and the writing call the
    // original.
    va_list copy;
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        out.resize(size_t(n) + 1);
        vsnprintf(&out[0], out.size(), format, args);
        out.resize(size_t(n));
    }
    va_end(args);
    return out;
}
