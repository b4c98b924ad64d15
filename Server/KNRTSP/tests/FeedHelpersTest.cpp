/*
 * Checks the helpers that split, join, cut and pad text, write little-endian bytes, convert dates
 * and times, copy VARIANT bytes and load XML. Several tests run a table of inputs through one
 * loop, with the input as trace text so that a failure names its row. Output variables often start
 * with a stale value, which shows whether a helper overwrites them. The date checks expect a local
 * zone of UTC+8, and the XML test needs resource 101 in the test module.
 */
#include "base/FeedHelpers.h"
#include "ListSplitter.h"
#include "TestSupport.h"

#include <string.h>
#include <time.h>

namespace {

std::vector<std::string> Parts(const CStringArray& a)
{
    std::vector<std::string> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.push_back((LPCTSTR)a[i]);
    return v;
}

TEST(FeedHelpers, ListsDropOrKeepEmptyParts)
{
    struct Case
    {
        const char* text;
        BOOL keepEmpty;
        std::vector<std::string> parts;
    } cases[] = {
        {"a,,b,", FALSE, {"a", "b"}},
        {"a,,b,", TRUE, {"a", "", "b"}},
        {",a", TRUE, {"", "a"}},
        {",a", FALSE, {"a"}},
        {"", TRUE, {}},
        {"abc", FALSE, {"abc"}},
        {",,", TRUE, {"", ""}},
    };
    // One empty part at the very end is dropped even when empty parts are kept: "a,,b," gives
    // three parts and ",," gives two. The stale entry shows that the list is emptied first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CStringArray out;
        out.Add("stale");
        SplitList(c.text, ',', out, c.keepEmpty ? SPLIT_KEEP_EMPTY : 0);
        EXPECT_EQ(c.parts, Parts(out));
    }
    CStringArray out;
    SplitList(nullptr, ',', out, SPLIT_KEEP_EMPTY);
    EXPECT_EQ(0, out.GetSize());
}

TEST(FeedHelpers, SplitAndJoinInts)
{
    CRTIntArray values;
    // The empty part is skipped, while "x" is kept and read as 0, so five parts give four values.
    SplitInts("1,-2,,30,x", ',', FALSE, values);
    ASSERT_EQ(4, values.GetSize());
    EXPECT_EQ(1, values[0]);
    EXPECT_EQ(-2, values[1]);
    EXPECT_EQ(30, values[2]);
    EXPECT_EQ(0, values[3]);
    EXPECT_EQ("1:-2:30:0", std::string(JoinInts(values, ':')));
    values.RemoveAll();
    EXPECT_EQ("", std::string(JoinInts(values, ',')));
}

TEST(FeedHelpers, CutIntAndCutText)
{
    // RTC has to turn the bar into byte 5, as the cut at that byte finds 12 in front of it.
    CString text = RTC("12|rest");
    EXPECT_EQ(12, CutInt(text, '\x05'));
    EXPECT_EQ("rest", std::string(text));

    CString none("no separator");
    EXPECT_EQ(-1, CutInt(none, '\x05'));
    EXPECT_EQ("no separator", std::string(none));

    CString pair("head;tail;more");
    EXPECT_EQ("head", std::string(CutText(pair, ';')));
    EXPECT_EQ("tail;more", std::string(pair));
    CString single("alone");
    // An empty result can also mean that the separator is missing; the text then stays whole.
    EXPECT_EQ("", std::string(CutText(single, ';')));
    EXPECT_EQ("alone", std::string(single));
}

TEST(FeedHelpers, FixedWidthCutsOrPads)
{
    EXPECT_EQ("2330        ", std::string(FixedWidth("2330", 12)));
    EXPECT_EQ("ABCDEFGHIJKL", std::string(FixedWidth("ABCDEFGHIJKLMNOP", 12)));
    EXPECT_EQ("", std::string(FixedWidth("x", 0)));
    // The buffer needs the width plus one byte: four characters, the NUL at index 4, and index 5
    // must stay untouched.
    char buf[6];
    memset(buf, 'z', sizeof(buf));
    FixedWidthInto("ab", buf, 4);
    EXPECT_EQ(0, memcmp("ab  \0z", buf, 6));
}

TEST(FeedHelpers, PutLEWritesLowBytesFirst)
{
    struct Case
    {
        int size;
        BYTE expected[5];
    } cases[] = {
        {1, {0x78, 0xEE, 0xEE, 0xEE, 0xEE}},
        {2, {0x78, 0x56, 0xEE, 0xEE, 0xEE}},
        {4, {0x78, 0x56, 0x34, 0x12, 0xEE}},
        {3, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {8, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
    };
    // Sizes other than 1, 2 and 4 in the table write nothing, and the 0xEE fill shows a byte
    // written past the size.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        BYTE buf[5];
        memset(buf, 0xEE, sizeof(buf));
        PutLE(buf, 0x12345678, c.size);
        EXPECT_EQ(0, memcmp(c.expected, buf, 5));
    }
}

TEST(FeedHelpers, DatesAndTimes)
{
    // The time is a plain number, so 09:30:15 is written 93015 without its leading zero.
    time_t t = MakeTime(20100318, 93015);
    struct tm tm;
    ASSERT_EQ(1, RTLocalTime(t, tm));
    EXPECT_EQ(2010 - 1900, tm.tm_year);
    EXPECT_EQ(2, tm.tm_mon);
    EXPECT_EQ(18, tm.tm_mday);
    EXPECT_EQ(9, tm.tm_hour);
    EXPECT_EQ(30, tm.tm_min);
    EXPECT_EQ(15, tm.tm_sec);
    // UTC+8: 2010-03-18 09:30:15 local is 01:30:15 UTC
    EXPECT_EQ((time_t)1268875815, t);

    EXPECT_EQ("20100318", std::string(FormatDate(t, TRUE)));
    // With FALSE the year counts from 1911: 2010 - 1911 = 99, padded to four digits.
    EXPECT_EQ("00990318", std::string(FormatDate(t, FALSE)));
    EXPECT_EQ("093015", std::string(FormatHms(9 * 3600 + 30 * 60 + 15)));
    EXPECT_EQ("09:30:15", std::string(FormatTime(t, "%H:%M:%S")));
    EXPECT_EQ("", std::string(FormatTime(t, "")));

    // The last second of the local day, so one second more falls on the next day. It lies in the
    // same UTC day as t, and both give day number 14686.
    time_t dayEnd = RTDayEnd(2010, 3, 18);
    EXPECT_EQ(dayEnd / 86400, DayNumber(t));
    EXPECT_EQ(DayEndValue(2010, 3, 18), (INT32)dayEnd);
    EXPECT_EQ(1, RTSameLocalDay(t, dayEnd));
    EXPECT_EQ(0, RTSameLocalDay(t, dayEnd + 1));
    // Month 13 is no valid date and falls back to the end of 1970-01-01.
    EXPECT_EQ(DayEndValue(1970, 1, 1), (INT32)RTDayEnd(2010, 13, 1));
}

TEST(FeedHelpers, ExchangeClockIsUtcPlus8AsLocalValue)
{
    // Local time is UTC+8 here, so the exchange clock runs 8 hours ahead of now.
    time_t now = time(nullptr);
    long long diff = (long long)ExchangeNow() - (long long)now;
    EXPECT_NEAR(0, diff, 5);
}

TEST(FeedHelpers, VariantBytesCopiesByteArrays)
{
    VARIANT v;
    VariantInit(&v);
    // Starts with values that are neither null nor 0, to show that an empty variant succeeds and
    // resets both.
    BYTE* buf = (BYTE*)1;
    int len = -1;
    EXPECT_EQ(1, VariantBytes(v, &buf, &len));
    EXPECT_EQ(nullptr, buf);
    EXPECT_EQ(0, len);

    SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 3);
    BYTE* data = nullptr;
    SafeArrayAccessData(sa, (void**)&data);
    memcpy(data, "abc", 3);
    SafeArrayUnaccessData(sa);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = sa;
    ASSERT_EQ(1, VariantBytes(v, &buf, &len));
    ASSERT_NE(nullptr, buf);
    EXPECT_EQ(3, len);
    // Compares four bytes: a NUL follows the three data bytes and is not part of the length. The
    // caller owns the copy and releases it with CoTaskMemFree.
    EXPECT_EQ(0, memcmp("abc", buf, 4));
    CoTaskMemFree(buf);
    VariantClear(&v);

    v.vt = VT_I4;
    v.lVal = 5;
    EXPECT_EQ(0, VariantBytes(v, &buf, &len));
}

TEST(FeedHelpers, XmlFromTextAndResource)
{
    IXMLDOMDocument* doc = nullptr;
    EXPECT_EQ(1, LoadXmlText("<?xml version=\"1.0\" encoding=\"big5\"?><a b=\"中\"/>", &doc));
    ASSERT_NE(nullptr, doc);
    doc->Release();
    doc = nullptr;
    EXPECT_EQ(0, LoadXmlText("<a>", &doc));
    if (doc)
        doc->Release();
    doc = nullptr;
    // Text from outside never declares entities: a document type is refused.
    std::string flood = "<!DOCTYPE a [<!ENTITY e \"" + std::string(5000, 'x') + "\">]><a>";
    // Expanded, 2000 references to 5000 characters would make 10 million. The time limit below
    // shows that the text is refused before that work is done.
    for (int i = 0; i < 2000; ++i)
        flood += "&e;";
    flood += "</a>";
    DWORD start = GetTickCount();
    EXPECT_EQ(0, LoadXmlText(flood.c_str(), &doc));
    EXPECT_LT(GetTickCount() - start, 1000u);
    if (doc)
        doc->Release();
    doc = nullptr;
    EXPECT_EQ(1, LoadXmlResource(GetModuleHandle(nullptr), 101, &doc));
    if (doc)
        doc->Release();
    doc = nullptr;
    // An unknown resource id fails and leaves the pointer null, so there is nothing to release.
    EXPECT_EQ(0, LoadXmlResource(GetModuleHandle(nullptr), 999, &doc));
    EXPECT_EQ(nullptr, doc);
}

} // namespace
