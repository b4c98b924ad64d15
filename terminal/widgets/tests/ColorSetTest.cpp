/*
 * Checks the colour set: its 400-entry table, the three presets, the colour lists read from the
 * system parameters, the symbol palettes, the field index map and the cursor numbers. Preset
 * colours live in a table shared by all instances, and SelectPreset copies one preset into an
 * instance. The system parameters, the preset table and the frame lookup outlast a single test, so
 * the tests that change them set them back at their end. The last test reads an XML resource
 * directly, without a colour set.
 */
#include "AppFolders.h"
#include "ColorSet.h"
#include "TestFolder.h"
#include "SysParam.h"
#include "XmlDoc.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ColorSet, ListsFollowTheSystemParameters)
{
    CTestFolder folder("ovkcolor");
    // GetSysParam returns the shared object, so assigning a fresh one removes whatever an earlier
    // test loaded.
    GetSysParam() = CSysParam();
    CColorSet colors;
    EXPECT_TRUE(colors.LoadColorList());
    EXPECT_EQ(colors.GetFieldColors().GetSize(), 0);

    // The first number of a list is its count: "2,1,2" holds the two colours 1 and 2, and
    // "3,255,0,65280" holds 255, 0 and 65280.
    ASSERT_TRUE(folder.Write("SysParam.xml", "<SysParam InvalidIDType='1' Custom0='1' Custom1='1' CustomPage0='' "
                                             "CustomPage1='' DefaultFont='15' SymbolColor='3,255,0,65280' "
                                             "FieldColor='2,1,2'/>"));
    ASSERT_TRUE(GetSysParam().Load(folder.Path().c_str()));
    EXPECT_TRUE(colors.LoadColorList());
    ASSERT_EQ(colors.GetFieldColors().GetSize(), 2);
    EXPECT_EQ(colors.GetFieldColors()[1], 2u);
    EXPECT_EQ(colors.GetSymbolColors().GetSize(), 0);  // the second list is reloaded on its own
    EXPECT_TRUE(colors.LoadColorList2());
    ASSERT_EQ(colors.GetSymbolColors().GetSize(), 3);
    EXPECT_EQ(colors.GetSymbolColors()[2], 65280u);

    // A list that does not read empties the colour list.
    ASSERT_TRUE(folder.Write("SysParam.xml", "<SysParam FieldColor='5,1'/>"));
    // Reload takes no path; it reads the rewritten file from the folder given to Load.
    ASSERT_TRUE(GetSysParam().Reload());
    // "5,1" announces five colours but holds one, so the load fails. The two colours from before
    // are dropped as well.
    EXPECT_FALSE(colors.LoadColorList());
    EXPECT_EQ(colors.GetFieldColors().GetSize(), 0);
    GetSysParam() = CSysParam();
}

} // namespace

namespace {

// The lookup is a plain function without a context argument, so its answer and the window it was
// asked for pass through these globals.
CColorSet* g_pLookedUp = NULL;
CWnd* g_pAsked = NULL;

CColorSet* TestLookup(CWnd* pWnd)
{
    g_pAsked = pWnd;
    return g_pLookedUp;
}

TEST(ColorSet, TableByEntryStyleAndFrameLookup)
{
    CColorSet colors;
    EXPECT_EQ(colors.GetColor(0), RGB(0, 0, 0));
    EXPECT_EQ(colors.GetStyle(), 0);
    // 399 is the last valid entry. Writes to 400 and -1 are ignored, and reading them gives black.
    colors.SetColor(399, RGB(1, 2, 3));
    colors.SetColor(400, RGB(9, 9, 9));
    colors.SetColor(-1, RGB(9, 9, 9));
    EXPECT_EQ(colors.m_colors[399], RGB(1, 2, 3));
    EXPECT_EQ(colors.GetColor(400), RGB(0, 0, 0));
    EXPECT_EQ(colors.GetColor(-1), RGB(0, 0, 0));
    colors.SetPresetIndex(2);
    EXPECT_EQ(colors.GetStyle(), 2);

    EXPECT_EQ(GetFrameColorSet(), nullptr);  // no lookup set
    g_pLookedUp = &colors;
    SetFrameColorSetLookup(TestLookup);
    // The address is never dereferenced: TestLookup just records it, and the test compares the
    // pointer.
    CWnd* pWnd = reinterpret_cast<CWnd*>(0x10);
    EXPECT_EQ(GetFrameColorSet(pWnd), &colors);
    EXPECT_EQ(g_pAsked, pWnd);
    // The set is a local object, so the lookup has to be removed before the test ends; otherwise
    // later callers would get a dangling pointer.
    SetFrameColorSetLookup(NULL);
    EXPECT_EQ(GetFrameColorSet(), nullptr);
}

} // namespace

namespace {

TEST(ColorSet, ShippedPresetsAndSelection)
{
    CColorSet colors;
    // Fills the shared preset table that GetPresetColor and SelectPreset read below.
    ASSERT_TRUE(CAppFolders::LoadDefaultColorSet(&colors));
    EXPECT_FALSE(CAppFolders::LoadDefaultColorSet(NULL));
    struct Case
    {
        int preset;
        int id;
        COLORREF clr;
    } cases[] = {
        {0, 0, RGB(0, 0, 0)},       {1, 0, RGB(255, 244, 253)}, {2, 0, RGB(241, 242, 242)},
        {0, 20, RGB(0, 0, 0)},      {1, 20, RGB(225, 244, 253)}, {2, 20, RGB(241, 242, 242)},
        {0, 21, RGB(255, 255, 255)}, {1, 21, RGB(0, 0, 0)},      {2, 21, RGB(0, 0, 0)},
        {0, 28, RGB(255, 0, 0)},    {1, 28, RGB(255, 0, 0)},    {2, 28, RGB(255, 0, 0)},
        {0, 29, RGB(0, 224, 0)},    {1, 29, RGB(0, 140, 0)},    {2, 29, RGB(0, 140, 0)},
        {0, 31, RGB(255, 0, 0)},    {1, 31, RGB(255, 0, 0)},    {2, 31, RGB(255, 0, 0)},
        {0, 33, RGB(0, 192, 0)},    {1, 33, RGB(0, 192, 0)},    {2, 33, RGB(0, 192, 0)},
        {0, 41, RGB(0, 0, 0)},      {1, 41, RGB(255, 255, 255)}, {2, 41, RGB(255, 255, 255)},
    };
    // Each value is checked twice, first in the shared table and then in the instance after
    // SelectPreset has copied the preset.
    for (const Case& c : cases)
    {
        EXPECT_EQ(CColorSet::GetPresetColor(c.preset, c.id), c.clr) << c.preset << "/" << c.id;
        colors.SelectPreset(c.preset);
        EXPECT_EQ(colors.m_colors[c.id], c.clr) << c.preset << "/" << c.id;
    }
    // Every named colour is set in the white preset (none of its colours is left black but text).
    EXPECT_NE(CColorSet::GetPresetColor(2, 368), RGB(0, 0, 0));
    EXPECT_EQ(CColorSet::GetPresetColor(2, 369), RGB(0, 0, 0));  // unused id

    colors.SelectPreset(1);
    EXPECT_NE(colors.GetStyleSheet().Find("[FONTSIZE_NORMAL]"), -1);
    EXPECT_NE(colors.GetStyleSheet().Find(".t3g2_rev"), -1);
    EXPECT_NE(colors.GetStyleSheet().Find("A:hover"), -1);
    // Keeps the text of preset 1, because the next SelectPreset replaces the sheet it is compared
    // with.
    CString strSheet1 = colors.GetStyleSheet();

    // An index outside 0..2 selects preset 0.
    EXPECT_TRUE(colors.SelectPreset(7));
    CColorSet zero;
    zero.SelectPreset(0);
    // Compares all entries at once, so the fallback has to match preset 0 completely and not just
    // in the sampled IDs.
    EXPECT_EQ(memcmp(colors.m_colors, zero.m_colors, sizeof(zero.m_colors)), 0);
    EXPECT_EQ(colors.GetStyleSheet(), zero.GetStyleSheet());
    EXPECT_NE(colors.GetStyleSheet(), strSheet1);
    EXPECT_TRUE(colors.SelectPreset(-1));
    EXPECT_EQ(memcmp(colors.m_colors, zero.m_colors, sizeof(zero.m_colors)), 0);
}

TEST(ColorSet, PresetDocumentSkipsWhatIsOutOfRange)
{
    CColorSet colors;
    // Starts from the shipped colours, so that the values remembered next do not depend on which
    // tests ran earlier.
    ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));
    COLORREF clrBefore = CColorSet::GetPresetColor(0, 21);
    COLORREF clrBefore5 = CColorSet::GetPresetColor(0, 5);
    // Each entry but one is unusable in a single way: an ID outside 0 to 399, a missing B, or an
    // ID or style that is no valid number. They are skipped one by one, so the call still succeeds
    // and entry 399 is set.
    EXPECT_TRUE(CColorSet::LoadPresetsXml(
        "<Result>"
        "<Colorset style='0'>"
        "<color ID='400' R='1' G='2' B='3'/><color ID='-1' R='1' G='2' B='3'/>"
        "<color ID='5' R='1' G='2'/><color ID='x' R='1' G='2' B='3'/>"
        "<color ID='399' R='1' G='2' B='3'/>"
        "</Colorset>"
        "<Colorset style='3'><color ID='21' R='9' G='9' B='9'/></Colorset>"
        "<Colorset style='x'><color ID='21' R='9' G='9' B='9'/></Colorset>"
        "</Result>"));
    EXPECT_EQ(CColorSet::GetPresetColor(0, 399), RGB(1, 2, 3));
    // Loading writes over the existing table without clearing it, so entries the document does not
    // set keep their colours.
    EXPECT_EQ(CColorSet::GetPresetColor(0, 21), clrBefore);
    EXPECT_EQ(CColorSet::GetPresetColor(0, 5), clrBefore5);  // without B
    for (int n = 0; n < 3; ++n)
        EXPECT_NE(CColorSet::GetPresetColor(n, 21), RGB(9, 9, 9));
    // Not a colour-set document: the table stays.
    EXPECT_FALSE(CColorSet::LoadPresetsXml("<Other/>"));
    // The first text is well-formed XML with the wrong root, this one is not well-formed; both are
    // refused.
    EXPECT_FALSE(CColorSet::LoadPresetsXml("<Result"));
    EXPECT_FALSE(colors.LoadPresets(9999));
    EXPECT_EQ(CColorSet::GetPresetColor(0, 399), RGB(1, 2, 3));
    ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));  // 399 keeps the test value: unused
}

TEST(ColorSet, CursorsFollowThePresetIndex)
{
    struct Case
    {
        // Any index other than 0 and 1 takes the third set of cursors. SetPresetIndex keeps the
        // number as given, so GetStyle returns 5 or -1, whereas SelectPreset turns such an index
        // into preset 0.
        int index, list, tool, cell;
    } cases[] = {{0, 992, 101, 996}, {1, 993, 114, 997}, {2, 994, 127, 998}, {5, 994, 127, 998}, {-1, 994, 127, 998}};
    CColorSet colors;
    for (const Case& c : cases)
    {
        colors.SetPresetIndex(c.index);
        EXPECT_EQ(colors.GetStyle(), c.index);
        EXPECT_EQ(colors.GetListCursorId(), c.list) << c.index;
        EXPECT_EQ(colors.GetToolCursorId(), c.tool) << c.index;
        EXPECT_EQ(colors.GetCellCursorId(), c.cell) << c.index;
    }
}

TEST(ColorSet, SymbolColorPalettes)
{
    CColorSet colors;
    for (int nList = 0; nList < 3; ++nList)
    {
        // One element more than is asked for. memset makes each element 0xEEEEEEEE, so a write
        // past the count shows in arr[64].
        COLORREF arr[65];
        memset(arr, 0xEE, sizeof(arr));
        EXPECT_EQ(colors.LoadSelectSymbolColors(64, arr, nList), 64) << nList;
        EXPECT_EQ(arr[64], 0xEEEEEEEEu);  // nothing past the count
    }
    COLORREF none[4];
    // The return value is the number of colours delivered, and a list that does not exist delivers
    // none.
    EXPECT_EQ(colors.LoadSelectSymbolColors(4, none, 3), 0);

    // Triples in parentheses or braces; rows out of place are skipped; a short text gives
    // only what it holds.
    const char* xml = "<Result><SelectSymbolColor>"
                      "<List ID='0'>"
                      "<Color List='0' RGB='(255,0,0),{0,255,0}'/>"
                      "<Color List='5' RGB='(1,1,1)'/>"
                      "<Color List='2' RGB='(0,0,255)'/>"
                      "</List>"
                      "<List ID='1'><Color List='0' RGB='(1,2,3),(4,5'/></List>"
                      "</SelectSymbolColor></Result>";
    COLORREF arr[8] = {};
    // Row 0 gives red and green, row 5 gives nothing and row 2 gives blue: three colours, with
    // arr[3] untouched.
    ASSERT_EQ(CColorSet::LoadSelectSymbolColorsXml(xml, 8, arr, 0), 3);
    EXPECT_EQ(arr[0], RGB(255, 0, 0));
    EXPECT_EQ(arr[1], RGB(0, 255, 0));
    EXPECT_EQ(arr[2], RGB(0, 0, 255));
    EXPECT_EQ(arr[3], 0u);
    // The count caps the result even though the list holds three colours.
    EXPECT_EQ(CColorSet::LoadSelectSymbolColorsXml(xml, 2, arr, 0), 2);
    // "(1,2,3),(4,5" holds one complete triple; the unfinished one is not counted.
    EXPECT_EQ(CColorSet::LoadSelectSymbolColorsXml(xml, 8, arr, 1), 1);
    EXPECT_EQ(arr[0], RGB(1, 2, 3));
    EXPECT_EQ(CColorSet::LoadSelectSymbolColorsXml(xml, 8, arr, 2), 0);
    // Without a target array the result is 0, although list 0 has colours.
    EXPECT_EQ(CColorSet::LoadSelectSymbolColorsXml(xml, 8, NULL, 0), 0);
}

TEST(ColorSet, FieldIndexMapAndListCopies)
{
    CColorSet colors;
    EXPECT_FALSE(colors.HasFieldIndexMap());
    CStringArray fields;
    fields.Add("101");
    fields.Add("7");
    fields.Add("2000");
    // Maps each field number to its position in the array: "101" to 0, "7" to 1 and "2000" to 2.
    colors.SetFieldIndexMap(fields);
    EXPECT_TRUE(colors.HasFieldIndexMap());
    int n = 99;
    EXPECT_TRUE(colors.LookupFieldIndex(7, n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(colors.LookupFieldIndex(2000, n));
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(colors.LookupFieldIndex(8, n));
    // A failed lookup overwrites the output with -1, so the earlier result 2 does not survive.
    EXPECT_EQ(n, -1);
    fields.RemoveAt(0);
    // The new map replaces the old one completely: 7 moves from position 1 to 0 and 101 is no
    // longer found.
    colors.SetFieldIndexMap(fields);
    EXPECT_TRUE(colors.LookupFieldIndex(7, n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(colors.LookupFieldIndex(101, n));
    colors.ClearFieldIndexMap();
    EXPECT_FALSE(colors.HasFieldIndexMap());

    CUIntArray in, out;
    in.Add(5);
    in.Add(6);
    colors.SetFieldColors(in);
    colors.SetSymbolColors(in);
    // Added after the lists were handed over. Both still hold two colours below, which shows that
    // the set keeps copies.
    in.Add(7);
    colors.GetFieldColors(out);
    EXPECT_EQ(out.GetSize(), 2);
    colors.GetSymbolColors(out);
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[1], 6u);
}

} // namespace

namespace {

// The trading library's colours travel as the text of resource FILE 143: 46 colours, IDs 0..45 in
// order, each "R,G,B,Alpha" in decimal or 0x hexadecimal with alpha 0.
TEST(TradeColors, ResourceHoldsTheFortySixColours)
{
    HMODULE hModule = ::GetModuleHandleA(NULL);
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(143), "FILE");
    ASSERT_NE(hRes, (HRSRC)NULL);
    const char* p = (const char*)::LockResource(::LoadResource(hModule, hRes));
    ASSERT_NE(p, nullptr);
    // Resource data is not guaranteed to end in a zero byte, so the length comes from
    // SizeofResource.
    CString strText(p, (int)::SizeofResource(hModule, hRes));
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXml(strText));
    EXPECT_STREQ((LPCTSTR)doc.GetRootName(), "colorset");
    std::vector<IXMLDOMNode*> colors = XmlSelectNodes(doc.GetRoot(), "/colorset/color");
    ASSERT_EQ(colors.size(), 46u);
    for (size_t i = 0; i < colors.size(); ++i)
    {
        int nId = -1;
        CString strValue;
        EXPECT_TRUE(XmlTryGetAttrInt(colors[i], "ID", nId));
        EXPECT_EQ(nId, (int)i);
        ASSERT_TRUE(XmlGetAttrString(colors[i], "Value", strValue));
        int nParts = 0;
        long v[4] = {};
        const char* q = strValue;
        // Base 0 lets strtol read both notations: "0x10,2,3,0" gives 16, 2, 3 and 0. A comma is
        // stepped over; any other character ends the loop with q still on it. The check that q
        // stands at the end therefore fails for stray characters and for a fifth number.
        while (*q != 0 && nParts < 4)
        {
            char* pEnd = NULL;
            v[nParts++] = strtol(q, &pEnd, 0);
            q = *pEnd == ',' ? pEnd + 1 : pEnd;
            if (*pEnd != ',' && *pEnd != 0)
                break;
        }
        EXPECT_EQ(nParts, 4) << (LPCTSTR)strValue;
        EXPECT_EQ(*q, 0) << (LPCTSTR)strValue;
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(v[k] >= 0 && v[k] <= 255) << (LPCTSTR)strValue;
        EXPECT_EQ(v[3], 0) << (LPCTSTR)strValue;
    }
    CString strName;
    EXPECT_TRUE(XmlGetAttrString(colors[45], "Name", strName));
    EXPECT_STREQ((LPCTSTR)strName, "PickerBackNow");
    // The vector holds raw COM pointers that it does not release itself. This has to come after
    // the last use of colors[45].
    XmlReleaseNodes(colors);
}

} // namespace
