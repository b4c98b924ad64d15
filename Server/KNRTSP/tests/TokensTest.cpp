/*
 * Checks how packed bytes become text and how text becomes typed fields. The same seven-byte
 * sample is decoded to a string, onto the end of a byte buffer and into a caller's array.
 * Delimited text is then read by index, either from a flat token list that can be joined again or
 * from a tree of tokens that cuts the caller's characters in place. Each test builds its own
 * objects, so no test depends on another.
 */
#include "bytes/ByteBuffer.h"
#include "bytes/FieldTokens.h"
#include "bytes/PackedText.h"
#include "bytes/TextToken.h"
#include "TestSupport.h"

#include <string.h>

namespace {

std::string Decode(std::vector<BYTE> bytes)
{
    // The result is copied by length because decoded text may hold NUL bytes.
    CString text = DecodePackedText(bytes.empty() ? nullptr : bytes.data(), (int)bytes.size());
    return std::string((LPCTSTR)text, text.GetLength());
}

// Nibbles 1 to A give the digits 0 to 9, B to D the characters \x04 to \x06 and E a minus sign,
// while 0 and a lone F give nothing. A whole byte 0F switches to plain bytes and back. So 23 1F C0
// gives 1, 2, 0 and \x05, then 0F 41 42 0F gives AB.
TEST(PackedText, DecodesNibblesAndPlainStretches)
{
    struct Case
    {
        const char* name;
        std::vector<BYTE> in;
        std::string out;
    } cases[] = {
        {"the issue's example", {0x23, 0x1F, 0xC0, 0x0F, 0x41, 0x42, 0x0F}, "120\x05" "AB"},
        {"empty", {}, ""},
        {"every code", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, "0123456789\x04\x05\x06-"},
        {"pad and zero nibbles", {0x2F, 0x02, 0xF0}, "11"},
        {"plain to the end", {0x0F, 0x80, 0xFF, 0x00}, std::string("\x80\xFF\x00", 3)},
        {"switch as last byte", {0x23, 0x0F}, "12"},
        {"minus sign", {0xE2, 0x3F}, "-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.out, Decode(c.in));
    }
}

TEST(PackedText, AppendsToBuffer)
{
    CByteBuffer buffer;
    buffer.Append("x", 1);
    const BYTE packed[] = {0x23, 0x1F, 0xC0, 0x0F, 0x41, 0x42, 0x0F};
    DecodePackedText(packed, sizeof(packed), buffer);
    ASSERT_EQ(7, buffer.GetLength());
    EXPECT_EQ(0, memcmp("x120\x05" "AB", buffer.GetData(), 8));    // NUL kept after it
    // A null pointer or a negative length adds nothing.
    DecodePackedText(nullptr, 5, buffer);
    DecodePackedText(packed, -1, buffer);
    EXPECT_EQ(7, buffer.GetLength());
}

TEST(PackedText, DecodesIntoACallersBufferOnlyWhenItFits)
{
    const BYTE packed[] = {0x23, 0x1F, 0xC0, 0x0F, 0x41, 0x42, 0x0F};
    const std::string expected = "120\x05" "AB";
    struct Case
    {
        // The size is checked against the longest possible text, two characters a byte plus the
        // NUL, here 2 * 7 + 1 = 15. A size of 14 is refused although the actual 6 characters would
        // fit.
        int size;
        int result;     // text length, or -1 with the buffer untouched
    } cases[] = {
        {2 * (int)sizeof(packed) + 1, (int)expected.size()},
        {2 * (int)sizeof(packed), -1},      // room for the longest text, not for its NUL
        {1, -1},
        {0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char out[32];
        memset(out, '#', sizeof(out));
        EXPECT_EQ(c.result, DecodePackedText(packed, (int)sizeof(packed), out, c.size));
        if (c.result >= 0)
            EXPECT_EQ(expected, std::string(out));
        else
            EXPECT_EQ('#', out[0]);
    }
    char out[4] = "##";
    // Null input counts as empty text and still writes the NUL, whereas a null output is refused.
    EXPECT_EQ(0, DecodePackedText(nullptr, 5, out, (int)sizeof(out)));
    EXPECT_EQ('\0', out[0]);
    EXPECT_EQ(-1, DecodePackedText(packed, (int)sizeof(packed), nullptr, 64));
}

TEST(ByteBuffer, GrowsInStepsAndReadsOnlyWhatWasWritten)
{
    CByteBuffer buffer(16);
    buffer.Append("abcdef", -1);
    EXPECT_EQ(6, buffer.GetLength());
    EXPECT_EQ(16, buffer.GetCapacity());
    // 6 + 10 = 16 bytes fill the first step, but the NUL behind them needs one more, so the
    // capacity goes to 32.
    buffer.Append("0123456789", 10);
    EXPECT_EQ(32, buffer.GetCapacity());
    buffer.AppendByte('!');
    EXPECT_EQ(17, buffer.GetLength());
    char out[64];
    memset(out, 0, sizeof(out));
    EXPECT_EQ(4, buffer.Read(out, 4));
    EXPECT_EQ(13, buffer.Read(out + 4, 60));    // not past the written bytes
    EXPECT_EQ(0, buffer.Read(out, 10));
    EXPECT_STREQ("abcdef0123456789!", out);
    buffer.Reset();
    EXPECT_EQ(0, buffer.GetLength());
    EXPECT_EQ(0, buffer.Read(out, 10));

    bool thrown = false;
    try {
        buffer.Reserve(CByteBuffer::MaxCapacity + 1);
    } catch (CMemoryException* e) {
        thrown = true;
        // MFC exceptions are caught by pointer and released with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(FieldTokens, ConvertsByValueType)
{
    CFieldTokens t('\x06');
    t.Split(RT("093015^09301^+5^5^-5^T^^20240115^20241301^2024011"));
    ASSERT_EQ(9, t.GetCount());     // the empty token is dropped
    // 9 * 3600 + 30 * 60 + 15 = 34215 seconds; the five-digit token gives 0 instead of an
    // exception.
    EXPECT_EQ(34215, t.GetTime(0));
    EXPECT_EQ(0, t.GetTime(1));
    // A leading sign makes the value an offset from the base, 100 + 5 or 100 - 5; without one the
    // base is ignored.
    EXPECT_EQ(105, t.GetRelInt(2, 100));
    EXPECT_EQ(5, t.GetRelInt(3, 100));
    EXPECT_EQ(95, t.GetRelInt(4, 100));
    EXPECT_EQ('T', t.GetChar(5));
    EXPECT_EQ((time_t)DayEndValue(2024, 1, 15), t.GetDate(6));
    EXPECT_EQ((time_t)DayEndValue(1970, 1, 1), t.GetDate(7));   // month 13
    EXPECT_EQ(20240115, t.GetInt(6));
    EXPECT_EQ("T", std::string(t.GetText(5)));
    // Token 8 exists but is too short for a date, and the other indexes are out of range; all four
    // throw.
    for (int bad : {8, 9, -1, 1000}) {
        SCOPED_TRACE(bad);
        bool thrown = false;
        try {
            if (bad == 8)
                t.GetDate(8);   // seven characters
            else
                t.GetInt(bad);
        } catch (CUserException* e) {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown);
    }
}

TEST(FieldTokens, JoinSetAndClear)
{
    CFieldTokens t(',');
    t.Split("a,,b,c");
    EXPECT_EQ("a,b,c", std::string(t.Join()));
    EXPECT_TRUE(t.SetAt(1, "x"));
    // Clearing empties the token but keeps its slot, so Join still writes the separator before it.
    EXPECT_TRUE(t.ClearAt(2));
    EXPECT_FALSE(t.SetAt(3, "y"));
    EXPECT_FALSE(t.ClearAt(-1));
    EXPECT_EQ("a,x,", std::string(t.Join()));
}

TEST(TextToken, SplitsInPlaceOnceAndKeepsItsChildren)
{
    // Split writes into this array, so it must be writable and outlive the tokens.
    char text[] = "1\x05" "47\x06" "48\x05\x05" "093015\x06" "2550";
    CTextToken root(text, (int)strlen(text));
    // Mode 1 cuts at the first separator only; the second child keeps the rest, which mode 0 then
    // cuts at every separator.
    CTextTokenList* head = root.Split('\x05', 1);
    ASSERT_NE(nullptr, head);
    ASSERT_EQ(2, head->GetCount());
    EXPECT_EQ(1, head->GetAt(0)->GetInt());
    EXPECT_EQ(0, text[1]);          // the separator became a NUL
    EXPECT_EQ(head, root.Split(',', 0));    // later calls return the same list

    CTextTokenList* lines = head->GetAt(1)->Split('\x05', 0);
    ASSERT_EQ(2, lines->GetCount());        // the empty line is dropped
    CTextTokenList* values = lines->GetAt(1)->Split('\x06', 0);
    ASSERT_EQ(2, values->GetCount());
    EXPECT_EQ(34215, values->GetAt(0)->GetTime());
    EXPECT_EQ(2550, values->GetAt(1)->GetInt());
    EXPECT_EQ(nullptr, values->GetAt(2));
    EXPECT_EQ(nullptr, values->GetAt(-1));

    int seen = 0;
    for (CTextToken* t = values->First(); t; t = values->Next())
        ++seen;
    EXPECT_EQ(2, seen);
    // Reset puts the cursor back before the first child, so Next returns child 0.
    values->Reset();
    EXPECT_EQ(values->GetAt(0), values->Next());

    bool thrown = false;
    try {
        values->GetAt(1)->GetTime();    // four characters
    } catch (CUserException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(TextToken, ModeOneKeepsOnlyNonEmptyHeadAndRest)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> children;
    } cases[] = {
        {"a;b;c", {"a", "b;c"}},
        {";b", {"b"}},
        {"a;", {"a"}},
        {"abc", {"abc"}},
        {";", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string buf = c.text;
        CTextToken root(&buf[0], (int)buf.size());
        CTextTokenList* list = root.Split(';', 1);
        ASSERT_NE(nullptr, list);
        std::vector<std::string> got;
        for (int i = 0; i < list->GetCount(); ++i)
            got.push_back((LPCTSTR)list->GetAt(i)->GetText());
        EXPECT_EQ(c.children, got);
    }
    // A null text forces the length to 0, and Split returns null rather than the empty list that
    // ";" gives.
    CTextToken empty(nullptr, 5);
    EXPECT_EQ(nullptr, empty.Split(';', 0));
    EXPECT_EQ(0, empty.GetLength());
}

} // namespace
