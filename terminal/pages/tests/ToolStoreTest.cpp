// The drawn-tool text of a chart cell: tool texts, sections and the pane record's property.
#include "PaneRecord.h"
#include "PropIO.h"
#include "ToolPageFile.h"
#include "ToolStore.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

#include "ovkXml.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the text form of drawn tools from the smallest piece upward: fields joined and split, one
// tool as text, a list of tools joined by bars, and a cell text whose sections each start with a
// key in brackets. Records are built by MakeTool, turned into text and parsed back, then compared
// by value or byte by byte. The last tests let a pane record keep its cell text in step with its
// tool list and carry that text through a page file.
struct PointValues
{
    INT32 date;
    INT32 time;
    double price;
};

// Points left out are zero and still appear in the text as 0#0#0.000000. The check on SetSymbolID
// makes a symbol that is too long fail the test here, instead of building a record with the wrong
// symbol.
CToolObject MakeTool(int type, const char* symbol, INT32 freq, INT32 all, PointValues p0, PointValues p1 = {},
                     PointValues p2 = {})
{
    CToolObject tool;
    tool.m_nType = (INT16)type;
    EXPECT_TRUE(tool.SetSymbolID(symbol)) << symbol;
    tool.m_nFreq = freq;
    tool.m_nAllSymbols = all;
    const PointValues* points[3] = {&p0, &p1, &p2};
    for (int i = 0; i < 3; ++i)
    {
        tool.m_points[i].m_nDate = points[i]->date;
        tool.m_points[i].m_nTime = points[i]->time;
        tool.m_points[i].m_dPrice = points[i]->price;
    }
    return tool;
}

std::vector<CToolObject> ToVector(const CToolList& list)
{
    std::vector<CToolObject> out;
    // GetNext returns the element and moves pos on, so the loop header needs no step of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        out.push_back(list.GetNext(pos));
    return out;
}

// A tool text with the given type and a distinct first date.
CString ToolText(int type, const char* symbol, int date)
{
    // ToolText(2, "TX.TF", 2) gives
    // 2:TX.TF:5:0:2#90000#100.500000;2#100000#101.000000;0#0#0.000000. With type and date equal, a
    // test can tell from either one which tool it got back.
    return FormatTool(MakeTool(type, symbol, 5, 0, {date, 90000, 100.5}, {date, 100000, 101.0}, {0, 0, 0}));
}

void ExpectSameValues(const CToolObject& got, const CToolObject& want, const std::string& what)
{
    EXPECT_EQ(got.m_nType, want.m_nType) << what;
    EXPECT_STREQ((LPCTSTR)got.GetSymbolID(), (LPCTSTR)want.GetSymbolID()) << what;
    EXPECT_EQ(got.m_nFreq, want.m_nFreq) << what;
    EXPECT_EQ(got.m_nAllSymbols, want.m_nAllSymbols) << what;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(got.m_points[i].m_nDate, want.m_points[i].m_nDate) << what << " point " << i;
        EXPECT_EQ(got.m_points[i].m_nTime, want.m_points[i].m_nTime) << what << " point " << i;
        // The text keeps six decimals, so rounding moves a price by at most 0.0000005. For
        // example, 3.14159265 is written as 3.141593 and comes back 0.00000035 off; an exact
        // comparison would fail.
        EXPECT_NEAR(got.m_points[i].m_dPrice, want.m_points[i].m_dPrice, 5e-7) << what << " point " << i;
    }
}

const char kSymbol33[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"; // the longest symbol ID the record holds
const char kSymbol34[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
// sizeof counts the terminating zero, so 34 means 33 characters, which just fills the 34-byte
// symbol field.
static_assert(sizeof(kSymbol33) == 34 && sizeof(kSymbol34) == 35, "symbol lengths");

TEST(ToolStoreTest, ToolRecordLayoutAndInit)
{
    CToolObject tool = MakeTool(7, "2330.TW", 3, 1, {20261213, 90000, 1.5});
    // The offsets follow from the field sizes: a 2-byte type, 34 bytes of symbol up to 36, a
    // 4-byte frequency up to 40, then three points of 16 bytes (price 8, date 4, time 4) up to 88,
    // where the every-symbol flag stands. Moving or resizing a field breaks these checks.
    const BYTE* raw = reinterpret_cast<const BYTE*>(&tool);
    EXPECT_EQ(*reinterpret_cast<const INT16*>(raw), 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(raw + 2), "2330.TW");
    EXPECT_EQ(*reinterpret_cast<const INT32*>(raw + 36), 3);
    EXPECT_EQ(*reinterpret_cast<const double*>(raw + 40), 1.5);
    EXPECT_EQ(*reinterpret_cast<const INT32*>(raw + 48), 20261213);
    EXPECT_EQ(*reinterpret_cast<const INT32*>(raw + 52), 90000);
    EXPECT_EQ(*reinterpret_cast<const INT32*>(raw + 88), 1);
    tool.Init();
    // The loop runs over sizeof, padding included. Other tests compare whole records with memcmp,
    // which would see stray bytes that no field shows.
    for (size_t i = 0; i < sizeof(tool); ++i)
        ASSERT_EQ(raw[i], 0) << i;

    EXPECT_TRUE(tool.SetSymbolID(kSymbol33));
    // A symbol that is refused leaves the earlier one in place, as the next line shows.
    EXPECT_FALSE(tool.SetSymbolID(kSymbol34));
    EXPECT_STREQ((LPCTSTR)tool.GetSymbolID(), kSymbol33);
}

TEST(ToolStoreTest, FieldJoinerSeparators)
{
    CFieldJoiner one(':');
    EXPECT_TRUE(one.GetText().IsEmpty());
    one.AddInt(-3);
    // An empty text still gets its separator, which gives the two colons in a row. A tool without
    // a symbol keeps its field count that way.
    one.AddText("");
    one.AddText("TX.TF");
    one.AddDouble(2.5);
    EXPECT_STREQ((LPCTSTR)one.GetText(), "-3::TX.TF:2.500000");

    // With a second separator the fields go in threes: # inside a group and ; after every third
    // field. This is how a tool's points are laid out, as date#time#price;date#time#price.
    CFieldJoiner grouped(';', '#');
    for (int i = 1; i <= 7; ++i)
        grouped.AddInt(i);
    EXPECT_STREQ((LPCTSTR)grouped.GetText(), "1#2#3;4#5#6;7");
}

TEST(ToolStoreTest, SplitFieldsDropsEmptyItemsAndKeepsDoubleByteCharacters)
{
    struct
    {
        const char* text;
        char sep;
        std::vector<std::string> items;
    } cases[] = {
        {"a|b|c", '|', {"a", "b", "c"}},
        {"||a|||b|", '|', {"a", "b"}},
        {"", '|', {}},
        {"|", '|', {}},
        {"1;;2;3", ';', {"1", "2", "3"}},
        // Big5 characters whose second byte is "|", "[" or "]" are not cut.
        {"\xA4\x7C|\xA4\x5B\xA4\x5D", '|', {"\xA4\x7C", "\xA4\x5B\xA4\x5D"}},
        {"\xB3\x5C:x", ':', {"\xB3\x5C", "x"}},
    };
    for (auto& c : cases)
    {
        CStringArray out;
        // An item put in beforehand shows that SplitFields empties the array first; otherwise the
        // sizes below would be one too high.
        out.Add("left over");
        SplitFields(c.text, out, c.sep);
        ASSERT_EQ((size_t)out.GetSize(), c.items.size()) << c.text;
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_STREQ((LPCTSTR)out[(INT_PTR)i], c.items[i].c_str()) << c.text;
    }
}

TEST(ToolStoreTest, ToolTextFormat)
{
    // The third point is not set but is written all the same, so a tool text has three points
    // whatever the tool type uses.
    CToolObject tool = MakeTool(3, "TX.TF", 5, 1, {20261213, 90000, 17850.5}, {20261214, 133000, 17900}, {});
    EXPECT_STREQ((LPCTSTR)FormatTool(tool),
                 "3:TX.TF:5:1:20261213#90000#17850.500000;20261214#133000#17900.000000;0#0#0.000000");

    CToolList list;
    EXPECT_TRUE(FormatTools(list).IsEmpty());
    list.AddTail(tool);
    // A negative type and an empty symbol are both valid; the text then starts with -1:: and the
    // tools are joined by a bar.
    list.AddTail(MakeTool(-1, "", 0, 0, {1, 2, -0.25}));
    EXPECT_STREQ((LPCTSTR)FormatTools(list),
                 "3:TX.TF:5:1:20261213#90000#17850.500000;20261214#133000#17900.000000;0#0#0.000000|"
                 "-1::0:0:1#2#-0.250000;0#0#0.000000;0#0#0.000000");
}

TEST(ToolStoreTest, FormatThenParseKeepsTheValues)
{
    // The rows go to the limits of the fields: the smallest and largest 16-bit type, 32-bit
    // frequency, date and time, the 33-byte symbol, an empty symbol, and Big5 characters whose
    // second byte is a separator. Prices such as 0.0000004 come back as 0 and stay within the
    // tolerance.
    const std::vector<CToolObject> tools = {
        MakeTool(1, "2330.TW", 5, 0, {20261213, 90000, 612.5}, {20261215, 133000, 630.25}, {20261216, 0, 0.01}),
        MakeTool(2, "TX.TF", -1, 1, {19700101, 235959, 17850.123456}, {20991231, 1, -17850.654321}, {}),
        MakeTool(3, "台指期", INT_MAX, INT_MIN, {INT_MIN, INT_MAX, 1e12}, {-1, -1, -0.000001}, {0, 0, 123456789.5}),
        MakeTool(12, kSymbol33, 60, 2, {20261213, 91500, 0.0000004}, {20261213, 91600, 99999.4999994}),
        MakeTool(SHRT_MIN, "", 0, 1, {20261213, 90000, 1}),
        MakeTool(SHRT_MAX, "\xA4\x7C\xA4\x5B", 1440, 0, {20261213, 90000, 3.14159265}),
    };
    for (size_t i = 0; i < tools.size(); ++i)
    {
        const CToolObject& want = tools[i];
        ASSERT_TRUE(CanFormatTool(want)) << i;
        CString text = FormatTool(want);
        // The target starts with other values in its fields, so anything ParseTool fails to
        // overwrite shows up in the comparison.
        CToolObject got = MakeTool(9, "old", 9, 9, {9, 9, 9});
        ASSERT_TRUE(ParseTool(text, got)) << (LPCTSTR)text;
        ExpectSameValues(got, want, (LPCTSTR)text);
        // Parsing fills a zeroed record: nothing of the old tool is left in the symbol field.
        CToolObject clean = got;
        clean.SetSymbolID(want.GetSymbolID());
        // A string comparison stops at the terminating zero; memcmp also sees the bytes behind it
        // in the symbol field.
        EXPECT_EQ(memcmp(&clean, &got, sizeof(got)), 0) << i;
    }
}

TEST(ToolStoreTest, ParseToolAcceptsLooseSeparatorsAndIgnoresExtraPoints)
{
    CToolObject tool;
    // The empty item between the two semicolons is dropped, "9." reads as 9.0, and the fourth
    // point is ignored. Between colons an empty item does count: it stands for an empty symbol.
    ASSERT_TRUE(ParseTool("4:2330.TW:5:0:1#2#3.5;;4#5#6;7#8#9.;10#11#12", tool));
    EXPECT_EQ(tool.m_points[0].m_dPrice, 3.5);
    EXPECT_EQ(tool.m_points[1].m_nDate, 4);
    EXPECT_EQ(tool.m_points[2].m_nTime, 8);
    EXPECT_EQ(tool.m_points[2].m_dPrice, 9.0);
    ASSERT_TRUE(ParseTool("4:2330.TW:5:0:1##2#3.5;4#5#6;7#8#9", tool));
    EXPECT_EQ(tool.m_points[0].m_nTime, 2);
}

TEST(ToolStoreTest, MalformedToolTextsAreRefusedAndLeaveTheTool)
{
    // Most texts differ from a readable one in a single place. The type must fit 16 bits, so 32767
    // reads and 32768 does not; frequency, flag and dates must fit 32 bits. A price is plain
    // decimal with a digit before the point: no exponent, no hex, no nan or inf. Blanks before a
    // number are refused too.
    const char* texts[] = {
        "",
        "1:TX.TF:5:0",                                       // missing points
        "1:TX.TF:5:1#2#3;4#5#6;7#8#9",                       // missing a field
        "1:TX.TF:5:0:1#2#3;4#5#6;7#8#9:x",                   // a field too many
        "x:TX.TF:5:0:1#2#3;4#5#6;7#8#9",                     // broken numbers
        "1a:TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        " 1:TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        ":TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        "-:TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        "1.0:TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        "32768:TX.TF:5:0:1#2#3;4#5#6;7#8#9",                 // out of range
        "-32769:TX.TF:5:0:1#2#3;4#5#6;7#8#9",
        "1:TX.TF:2147483648:0:1#2#3;4#5#6;7#8#9",
        "1:TX.TF:5:-2147483649:1#2#3;4#5#6;7#8#9",
        "1:TX.TF:5:0:99999999999999999999#2#3;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2x#3;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#abc;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#1e5;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#nan;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#inf;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#0x10;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#.5;4#5#6;7#8#9",
        "1:TX.TF:5:0:1#2#3;4#5#6",                           // two points
        "1:TX.TF:5:0:1#2;4#5#6;7#8#9",                       // a point without its price
        "1:TX.TF:5:0:1#2#3#4;4#5#6;7#8#9",                   // a point part too many
        "1:ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567:5:0:1#2#3;4#5#6;7#8#9", // symbol over 33 bytes
        "1:TX|TF:5:0:1#2#3;4#5#6;7#8#9",                     // separators in the symbol
        "1:TX]TF:5:0:1#2#3;4#5#6;7#8#9",
        "1:TX\tTF:5:0:1#2#3;4#5#6;7#8#9",
        "1:TX\xA4:5:0:1#2#3;4#5#6;7#8#9",                    // broken double-byte character
    };
    const CToolObject before = MakeTool(9, "keep", 8, 1, {7, 6, 5.5});
    for (const char* text : texts)
    {
        // Parsing is all or nothing. The copy starts with non-zero values, so a record filled
        // halfway before the error was found would differ in the memcmp.
        CToolObject tool = before;
        EXPECT_FALSE(ParseTool(text, tool)) << text;
        EXPECT_EQ(memcmp(&tool, &before, sizeof(tool)), 0) << text;
    }
    // The 33-byte symbol is the limit that still reads.
    CToolObject tool;
    EXPECT_TRUE(ParseTool(CString("1:") + kSymbol33 + ":5:0:1#2#3;4#5#6;7#8#9", tool));
    EXPECT_STREQ(tool.m_szSymbolID, kSymbol33);
}

TEST(ToolStoreTest, ToolsThatCannotBeReadBackAreNotFormatted)
{
    std::vector<CToolObject> bad;
    CToolObject unterminated = MakeTool(1, "A", 5, 0, {1, 2, 3});
    // Overwriting the whole field leaves no terminating zero, so reading it as a string would run
    // on into the next fields. CanFormatTool has to notice this before it uses the symbol.
    memset(unterminated.m_szSymbolID, 'A', sizeof(unterminated.m_szSymbolID));
    bad.push_back(unterminated);
    // SetSymbolID accepts this symbol and the next two, since they fit the field. Formatting is
    // where they are stopped: a colon would shift the fields, a bracket would look like a section
    // header, and a lone lead byte would swallow the separator after it.
    bad.push_back(MakeTool(1, "TX:TF", 5, 0, {1, 2, 3}));
    bad.push_back(MakeTool(1, "[TX]", 5, 0, {1, 2, 3}));
    bad.push_back(MakeTool(1, "TX\xA4", 5, 0, {1, 2, 3}));
    bad.push_back(MakeTool(1, "TX", 5, 0, {1, 2, NAN}));
    bad.push_back(MakeTool(1, "TX", 5, 0, {1, 2, 3}, {1, 2, -INFINITY}));
    for (size_t i = 0; i < bad.size(); ++i)
    {
        EXPECT_FALSE(CanFormatTool(bad[i])) << i;
        EXPECT_TRUE(FormatTool(bad[i]).IsEmpty()) << i;
    }
    CToolList list;
    list.AddTail(MakeTool(1, "A", 5, 0, {1, 2, 3}));
    list.AddTail(bad[1]);
    // The tool that cannot be written is skipped together with its bar, so the list text equals
    // the text of the first tool alone.
    EXPECT_STREQ((LPCTSTR)FormatTools(list), (LPCTSTR)FormatTool(list.GetHead()));
}

// A cell text with three symbols, one key inside another.
CString ThreeSections()
{
    // MTX.TF comes first and contains TX.TF, so a search for the bare key would stop in the wrong
    // section. The types 1 to 4 mark the tools; TX.TF owns 2 and 3.
    return "[MTX.TF]" + ToolText(1, "MTX.TF", 1) + "[TX.TF]" + ToolText(2, "TX.TF", 2) + "|" +
           ToolText(3, "TX.TF", 3) + "[2330.TW]" + ToolText(4, "2330.TW", 4);
}

TEST(ToolStoreTest, LoadSectionAppendsTheToolsOfExactlyThatKey)
{
    struct
    {
        const char* key;
        std::vector<int> types;
    } cases[] = {
        {"TX.TF", {2, 3}},
        {"MTX.TF", {1}},
        {"2330.TW", {4}},
        {"2330", {}},
        {"TF", {}},
    };
    for (auto& c : cases)
    {
        CToolList list;
        // The tool put in first must still be at the head afterwards: loading appends and does not
        // clear the list.
        list.AddTail(MakeTool(99, "kept", 0, 0, {}));
        // An absent key is no error. "2330" is only the start of a key and "TF" only the end of
        // two, so both load nothing and still answer TRUE.
        EXPECT_TRUE(LoadSection(c.key, ThreeSections(), list)) << c.key;
        std::vector<CToolObject> got = ToVector(list);
        ASSERT_EQ(got.size(), c.types.size() + 1) << c.key;
        EXPECT_EQ(got[0].m_nType, 99) << c.key;
        for (size_t i = 0; i < c.types.size(); ++i)
        {
            EXPECT_EQ(got[i + 1].m_nType, c.types[i]) << c.key;
            EXPECT_EQ(got[i + 1].m_points[0].m_nDate, c.types[i]) << c.key;
        }
    }

    CToolList list;
    // Empty items around the bars are not malformed tools; the one real tool loads and the answer
    // is TRUE.
    EXPECT_TRUE(LoadSection("TX.TF", "[TX.TF]||" + ToolText(5, "TX.TF", 5) + "||", list));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(LoadSection("TX.TF", "", list));
    EXPECT_TRUE(LoadSection("TX.TF", "[TX.TF]", list));
    EXPECT_EQ(list.GetCount(), 1);
}

// A tool that does not read is left out and the section's other tools load; a section that
// cannot be read at all (key, count) loads nothing. Either way the answer is FALSE.
TEST(ToolStoreTest, LoadSectionLeavesOutMalformedToolsAndRefusesMalformedSections)
{
    CString good = ToolText(1, "TX.TF", 1);
    CString many;
    // The loop runs to the limit inclusive, so it makes one tool more than a section may hold.
    for (int i = 0; i <= kMaxToolsPerSection; ++i)
        many += (i ? "|" : "") + good;
    struct
    {
        const char* what;
        CString key;
        CString cell;
        int nLoaded;
    } cases[] = {
        {"broken number", "TX.TF", "[TX.TF]" + good + "|1:TX.TF:5:0:1#2#3;4#5#x;7#8#9[A]" + good, 1},
        {"missing field", "TX.TF", "[TX.TF]" + good + "|1:TX.TF:5:1#2#3;4#5#6;7#8#9", 1},
        {"long symbol", "TX.TF", "[TX.TF]1:" + CString(kSymbol34) + ":5:0:1#2#3;4#5#6;7#8#9|" + good, 1},
        {"stray bracket", "TX.TF", "[TX.TF]" + good + "]", 0},
        {"too many tools", "TX.TF", "[TX.TF]" + many, 0},
        {"empty key", "", "[]" + good, 0},
        {"bracket in key", "TX]", "[TX]]" + good, 0},
        {"broken key", "TX\xA4", "[TX\xA4]" + good, 0},
    };
    for (auto& c : cases)
    {
        CToolList list;
        list.AddTail(MakeTool(99, "kept", 0, 0, {}));
        EXPECT_FALSE(LoadSection(c.key, c.cell, list)) << c.what;
        // The first case has a good tool in the following section [A] as well; a count of 2 and
        // not 3 shows that reading ends at the next header.
        ASSERT_EQ(list.GetCount(), 1 + c.nLoaded) << c.what;
        EXPECT_EQ(list.GetHead().m_nType, 99) << c.what;
        if (c.nLoaded == 1)
            EXPECT_EQ(FormatTool(list.GetTail()), good) << c.what;
    }

    // The count limit itself still loads.
    CString full = many.Left(many.ReverseFind('|'));
    CToolList list;
    EXPECT_TRUE(LoadSection("TX.TF", "[TX.TF]" + full, list));
    // Cutting the text at its last bar takes away one tool, which leaves exactly the limit.
    EXPECT_EQ(list.GetCount(), kMaxToolsPerSection);
}

TEST(ToolStoreTest, ReplaceSectionChangesOnlyTheKeysSection)
{
    const CString a = ToolText(1, "MTX.TF", 1);
    const CString b = ToolText(2, "TX.TF", 2) + "|" + ToolText(3, "TX.TF", 3);
    const CString c = ToolText(4, "2330.TW", 4);
    const CString n = ToolText(7, "TX.TF", 7);
    // A section that exists is replaced where it stands, a new key goes behind the last section,
    // and empty tools remove the header along with the tools. In the last row TX.TF occurs only
    // inside MTX.TF, so it counts as new.
    struct
    {
        const char* what;
        const char* key;
        CString cell;
        CString tools;
        CString want;
    } cases[] = {
        {"into an empty cell", "TX.TF", "", n, "[TX.TF]" + n},
        {"nothing into an empty cell", "TX.TF", "", "", ""},
        {"new key goes last", "1101.TW", ThreeSections(), n, ThreeSections() + "[1101.TW]" + n},
        {"removing an absent key", "1101.TW", ThreeSections(), "", ThreeSections()},
        {"middle section in place", "TX.TF", ThreeSections(), n, "[MTX.TF]" + a + "[TX.TF]" + n + "[2330.TW]" + c},
        {"first section in place", "MTX.TF", ThreeSections(), n, "[MTX.TF]" + n + "[TX.TF]" + b + "[2330.TW]" + c},
        {"last section in place", "2330.TW", ThreeSections(), n, "[MTX.TF]" + a + "[TX.TF]" + b + "[2330.TW]" + n},
        {"middle section removed", "TX.TF", ThreeSections(), "", "[MTX.TF]" + a + "[2330.TW]" + c},
        {"first section removed", "MTX.TF", ThreeSections(), "", "[TX.TF]" + b + "[2330.TW]" + c},
        {"last section removed", "2330.TW", ThreeSections(), "", "[MTX.TF]" + a + "[TX.TF]" + b},
        {"key inside a longer key", "TX.TF", "[MTX.TF]" + a, n, "[MTX.TF]" + a + "[TX.TF]" + n},
    };
    for (auto& t : cases)
    {
        // The old content shows that the result is written even where the wanted text is empty or
        // equal to the cell.
        CString result = "stale";
        EXPECT_TRUE(ReplaceSection(t.key, t.cell, t.tools, result)) << t.what;
        EXPECT_STREQ((LPCTSTR)result, (LPCTSTR)t.want) << t.what;
        EXPECT_STREQ((LPCTSTR)ReplaceSection(t.key, t.cell, t.tools), (LPCTSTR)t.want) << t.what;
    }

    // Every other section still loads its own tools after a replacement.
    CString cell = ReplaceSection("TX.TF", ThreeSections(), n);
    CToolList list;
    EXPECT_TRUE(LoadSection("MTX.TF", cell, list));
    EXPECT_TRUE(LoadSection("2330.TW", cell, list));
    EXPECT_TRUE(LoadSection("TX.TF", cell, list));
    std::vector<CToolObject> got = ToVector(list);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].m_nType, 1);
    EXPECT_EQ(got[1].m_nType, 4);
    // The single new tool has taken the place of both former TX.TF tools, 2 and 3; the other two
    // sections gave back 1 and 4.
    EXPECT_EQ(got[2].m_nType, 7);
}

TEST(ToolStoreTest, ReplaceSectionRefusesMalformedInputAndKeepsTheCell)
{
    CString good = ToolText(1, "TX.TF", 1);
    CString many;
    for (int i = 0; i <= kMaxToolsPerSection; ++i)
        many += (i ? "|" : "") + good;
    struct
    {
        const char* what;
        CString key;
        // ParseTool ignores a fourth point, so ";[2330.TW]" behind a good tool needs a check of
        // its own: written into the cell, it would open a section for another key.
        CString tools;
    } cases[] = {
        {"broken number", "TX.TF", good + "|1:TX.TF:5:0:1#2#3;4#5#6;7#8#9.9.9"},
        {"missing field", "TX.TF", "1:TX.TF:5:1#2#3;4#5#6;7#8#9"},
        {"long symbol", "TX.TF", "1:" + CString(kSymbol34) + ":5:0:1#2#3;4#5#6;7#8#9"},
        {"section smuggled after the points", "TX.TF", good + ";[2330.TW]"},
        {"section header as tools", "TX.TF", "[2330.TW]" + good},
        {"too many tools", "TX.TF", many},
        {"empty key", "", good},
        {"bracket in key", "TX[1", good},
        {"control character in key", "TX\nTF", good},
    };
    for (auto& t : cases)
    {
        // On a refusal the output keeps what it held. The form that returns the text gives back
        // the old cell instead, so a caller that stores the answer loses no tools.
        CString result = "untouched";
        EXPECT_FALSE(ReplaceSection(t.key, ThreeSections(), t.tools, result)) << t.what;
        EXPECT_STREQ((LPCTSTR)result, "untouched") << t.what;
        EXPECT_STREQ((LPCTSTR)ReplaceSection(t.key, ThreeSections(), t.tools), (LPCTSTR)ThreeSections()) << t.what;
    }
}

// The pane record's tools written to a Big5 page file and read back by a new record.
class PaneRecordToolTest : public testing::Test, protected ToolPageFile
{
protected:
    // The prefix gives this fixture its own folder. Each test has a new fixture object, so the
    // page file of one test is gone before the next begins.
    PaneRecordToolTest() : ToolPageFile("ovk_toolstore_") {}
};

TEST_F(PaneRecordToolTest, ToolsFollowTheSymbolAndSurviveThePageFile)
{
    const CToolObject t1 = MakeTool(1, "台指期", 5, 0, {20261213, 90000, 17850.5}, {20261214, 90000, 17900.25});
    const CToolObject t2 = MakeTool(2, "台指期", 5, 1, {20261213, 90000, 1.5});
    const CToolObject m1 = MakeTool(3, "MTX.TF", 60, 0, {20261213, 84500, 17000});

    CPaneRecord record;
    record.SetToolDataCommand("台指期");
    EXPECT_TRUE(record.AddToolObject(t1));
    EXPECT_TRUE(record.AddToolObject(t2));
    EXPECT_FALSE(record.AddToolObject(t1)); // identical tool already drawn
    EXPECT_EQ(record.GetToolData().GetCount(), 2);
    CString before = record.m_strToolDataCommand;
    // The colon makes the tool impossible to write as text, so it is refused before the saved text
    // changes.
    EXPECT_FALSE(record.AddToolObject(MakeTool(4, "A:B", 5, 0, {1, 2, 3})));
    EXPECT_STREQ((LPCTSTR)record.m_strToolDataCommand, (LPCTSTR)before);

    record.SetToolDataCommand("MTX.TF");
    // The list shows only the tools of the current symbol. The two tools of the first symbol stay
    // in the text, where the comparison below finds them.
    EXPECT_EQ(record.GetToolData().GetCount(), 0);
    EXPECT_TRUE(record.AddToolObject(m1));
    EXPECT_STREQ((LPCTSTR)record.m_strToolDataCommand,
                 (LPCTSTR)("[台指期]" + FormatTool(t1) + "|" + FormatTool(t2) + "[MTX.TF]" + FormatTool(m1)));

    Save(record);
    std::string bytes;
    {
        HANDLE h = CreateFileA(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(h, buf, sizeof(buf), &got, nullptr) && got > 0)
            bytes.append(buf, got);
        CloseHandle(h);
    }
    // The raw bytes are checked, because reading the file back with the same code would not show a
    // wrong encoding. The six bytes in the brackets are the Big5 form of the three-character
    // symbol.
    EXPECT_NE(bytes.find("ToolDataCommand=\"[\xA5\x78\xAB\xFC\xB4\xC1]1:"), std::string::npos) << bytes;

    CPaneRecord loaded;
    // The symbol is chosen before loading, so that LoadToolData can fill the list from that
    // symbol's section.
    loaded.SetToolDataCommand("台指期");
    Load(loaded);
    EXPECT_STREQ((LPCTSTR)loaded.m_strToolDataCommand, (LPCTSTR)record.m_strToolDataCommand);
    std::vector<CToolObject> got = ToVector(loaded.GetToolData());
    ASSERT_EQ(got.size(), 2u);
    ExpectSameValues(got[0], t1, "first");
    ExpectSameValues(got[1], t2, "second");

    // Removing the last tool of a symbol removes its section; the other stays.
    const int first = 0, beyond = 5;
    // The indexes are positions in the list as it is now: removing index 0 twice takes both tools,
    // while index 5 hits nothing and answers 0.
    EXPECT_EQ(1, loaded.RemoveToolObjects(&first, 1));
    EXPECT_EQ(0, loaded.RemoveToolObjects(&beyond, 1));
    EXPECT_EQ(1, loaded.RemoveToolObjects(&first, 1));
    EXPECT_STREQ((LPCTSTR)loaded.m_strToolDataCommand, (LPCTSTR)("[MTX.TF]" + FormatTool(m1)));
    loaded.SetToolDataCommand("MTX.TF");
    EXPECT_EQ(loaded.GetToolData().GetCount(), 1);
    // A null index array with count 0 removes the tool that is left; with its last section gone
    // the text is empty.
    EXPECT_EQ(1, loaded.RemoveToolObjects(nullptr, 0));
    EXPECT_TRUE(loaded.m_strToolDataCommand.IsEmpty());
}

TEST_F(PaneRecordToolTest, MalformedSectionInThePageFileIsKept)
{
    const CString broken = "[TX.TF]1:TX.TF:5:0:1#2#3;4#5#x;7#8#9";
    const CToolObject tool = MakeTool(1, "2330.TW", 5, 0, {20261213, 90000, 600});
    CPaneRecord record;
    // The text is set directly, since AddToolObject would not produce a tool with a broken number.
    record.m_strToolDataCommand = broken;
    Save(record);

    CPaneRecord loaded;
    loaded.SetToolDataCommand("TX.TF");
    Load(loaded);
    EXPECT_EQ(loaded.GetToolData().GetCount(), 0);
    // A section that gives no tools must not be dropped from the text, or the next save would lose
    // what the file held.
    EXPECT_STREQ((LPCTSTR)loaded.m_strToolDataCommand, (LPCTSTR)broken);

    loaded.SetToolDataCommand("2330.TW");
    EXPECT_TRUE(loaded.AddToolObject(tool));
    // The new section goes behind the broken one, which is carried along unchanged.
    EXPECT_STREQ((LPCTSTR)loaded.m_strToolDataCommand, (LPCTSTR)(broken + "[2330.TW]" + FormatTool(tool)));

    // A symbol that cannot head a section keeps no tools and leaves the text alone.
    loaded.SetToolDataCommand("A]B");
    // The tool itself is valid here; the refusal comes from the key, whose bracket would end the
    // section header too early.
    EXPECT_FALSE(loaded.AddToolObject(MakeTool(1, "A", 5, 0, {1, 2, 3})));
    EXPECT_EQ(loaded.GetToolData().GetCount(), 0);
    EXPECT_STREQ((LPCTSTR)loaded.m_strToolDataCommand, (LPCTSTR)(broken + "[2330.TW]" + FormatTool(tool)));
}

} // namespace
