/*
 * Checks a tokenizer that walks a character range and yields the non-empty runs between delimiter
 * characters. Construction already stands on the first token, Advance moves to the next, and a
 * default-constructed object serves as the end marker for comparison, much like a stream iterator.
 */
#include "StringTokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(const char* pszText, const char* pszDelimiters)
{
    std::vector<std::string> out;
    const CStringTokenizer end;
    // No Advance is needed before the first token, and a text without tokens equals the end at
    // once.
    for (CStringTokenizer tok(pszText, pszText + strlen(pszText), pszDelimiters); tok != end; tok.Advance())
        out.push_back((LPCSTR)tok.GetToken());
    return out;
}

TEST(StringTokenizerTest, TokensAreTheRunsBetweenDelimiters)
{
    // Neighbouring, leading and trailing delimiters yield no empty tokens: "a,,b," gives a and b.
    // Each delimiter character counts by itself, and an empty set leaves the text whole.
    const struct
    {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a,,b,", ",", {"a", "b"}},
        {"", ",", {}},
        {"whole", ",", {"whole"}},
        {" x, y ", " ,", {"x", "y"}},
        {",,,", ",", {}},
        {"abc", "", {"abc"}},
        {"name,-12.5000,255", ",", {"name", "-12.5000", "255"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tokens, Tokens(c.text, c.delimiters)) << "[" << c.text << "]";
}

TEST(StringTokenizerTest, EndMarkerAndAdvance)
{
    const CStringTokenizer end;
    EXPECT_TRUE(end.IsEnd());
    EXPECT_STREQ("", end.GetToken());

    const char szEmpty[] = "";
    CStringTokenizer empty(szEmpty, szEmpty, ",");
    EXPECT_TRUE(empty.IsEnd());
    EXPECT_TRUE(empty == end);
    EXPECT_STREQ("", empty.GetToken());

    const char szText[] = "a,,b,";
    CStringTokenizer tok(szText, szText + 5, ",");
    EXPECT_STREQ("a", tok.GetToken());
    EXPECT_FALSE(tok.IsEnd());
    // Advance returns the tokenizer itself, so calls can be chained; the double comma is skipped
    // in one step.
    EXPECT_STREQ("b", tok.Advance().GetToken());
    EXPECT_TRUE(tok != end);
    EXPECT_TRUE(tok.Advance().IsEnd());
    EXPECT_TRUE(tok == end);
    EXPECT_TRUE(tok.Advance().IsEnd());   // stays at its end

    // A range that stops before the text's end: only the range is read.
    CStringTokenizer part(szText, szText + 1, ",");
    // NextToken hands out the current token and then moves on, so the tokenizer is at its end
    // right afterwards.
    EXPECT_STREQ("a", part.NextToken());
    EXPECT_FALSE(part.HasMoreTokens());
    EXPECT_TRUE(part.IsEnd());
}

TEST(StringTokenizerTest, DoubleByteTextIsTestedByteByByte)
{
    // "國" is 0xB0 0xEA in Big5: neither byte is a comma, so it stays whole.
    const char szText[] = "\xb0\xea,1";
    EXPECT_EQ((std::vector<std::string>{"\xb0\xea", "1"}), Tokens(szText, ","));
    // A reversed or missing range is empty.
    CStringTokenizer reversed(szText + 2, szText, ",");
    EXPECT_TRUE(reversed.IsEnd());
    CStringTokenizer none(NULL, NULL, ",");
    EXPECT_TRUE(none.IsEnd());
}

} // namespace
