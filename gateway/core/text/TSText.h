#pragma once
// Byte-text helpers of the gateway: numbers read from texts and the text splitter.
#include <string>
#include <vector>

typedef std::vector<std::string> TSTexts;

// The leading integer of a text: blanks skipped, an optional sign, the decimal digits up to the
// first other character; 0 without digits. Saturates at the 32-bit bounds.
int TSIntValue(const char* text);
inline int TSIntValue(const std::string& text) { return TSIntValue(text.c_str()); }

// The leading decimal number of a text: blanks skipped, an optional sign, digits with an
// optional decimal point and an optional exponent; 0 without a number (no hexadecimal, no
// infinity, no NaN). Out-of-range values saturate at the largest finite double.
double TSDecimalValue(const char* text);
inline double TSDecimalValue(const std::string& text) { return TSDecimalValue(text.c_str()); }

// Empties pieces, then cuts text at every separator and appends each non-empty piece.
void SplitText(const char* text, TSTexts& pieces, char separator);
inline void SplitText(const std::string& text, TSTexts& pieces, char separator)
{
    SplitText(text.c_str(), pieces, separator);
}

// printf into a text.
std::string TSFormat(const char* format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
