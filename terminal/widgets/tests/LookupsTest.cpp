#include "Lookups.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "LoginServiceHost.h"
#include "QuoteTableTest.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "ovTitle.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// A scheme whose entry i is colour 1000 + i, and system parameters in a folder of their own.
class Lookups : public CQuoteTableTest
{
protected:
    void SetUp() override
    {
        CQuoteTableTest::SetUp();
        for (int i = 0; i < CColorSet::ColorCount; i++)
            m_colors.SetColor(i, 1000 + i);
        GetSysParam() = CSysParam();
        GetSysParam().Load(m_folder.Path().c_str());
        m_codes.Add("5");
        m_codes.Add("7");
        m_codes.Add("9");
    }
    void TearDown() override
    {
        GetSysParam() = CSysParam();
        CQuoteTableTest::TearDown();
    }
    // n stored colours 1..n in both lists, saved and read by the scheme.
    void StoreColors(int nSymbols, int nFields)
    {
        GetSysParam().SetSymbolColor(ColorText(nSymbols));
        GetSysParam().SetFieldColor(ColorText(nFields));
        ASSERT_TRUE(GetSysParam().Save());
        m_colors.LoadColorList();
        m_colors.LoadColorList2();
    }
    static CString ColorText(int n)
    {
        CString str;
        str.Format("%d", n);
        for (int i = 1; i <= n; i++)
            str.AppendFormat(",%d", i);
        return str;
    }
    CString SavedSymbolColors()
    {
        CSysParam saved;
        saved.Load(m_folder.Path().c_str());
        return saved.GetSymbolColor();
    }

    CTestFolder m_folder{"lookups"};
    CColorSet m_colors;
    CStringArray m_codes;
};

TEST_F(Lookups, SchemeColorsWithAndWithoutAScheme)
{
    EXPECT_EQ(GetSchemeColor(&m_colors, 33), 1033u);
    EXPECT_EQ(GetSchemeColor(NULL, 33), 0u);
    EXPECT_EQ(GetSymbolColor("2330.TW", NULL, &m_codes), 0u);
}

TEST_F(Lookups, SymbolColorsByCategoryAndStyle)
{
    StoreColors(9, 0);
    m_colors.SetPresetIndex(1);
    const struct
    {
        long category;
        COLORREF color;
    } cases[] = {
        {7, 5},     // second category, style 1: stored entry 4 (the fifth colour)
        {9, 8},     // third category: entry 7
        {0, 1024},  // no category: entry 24
        {8, 1},     // a category missing from the map: stored entry 0
        {-3, 1024},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, c.category), c.color) << c.category;
    EXPECT_TRUE(m_colors.HasSymbolCategories());
    int nPosition = 0;
    EXPECT_TRUE(m_colors.FindSymbolCategory(9, nPosition));
    EXPECT_EQ(nPosition, 2);
    EXPECT_FALSE(m_colors.FindSymbolCategory(8, nPosition));
    EXPECT_EQ(nPosition, -1);

    // Entitlement first: a symbol of a foreign exchange is painted as having no data.
    EXPECT_EQ(GetSymbolColor("FOREIGN.XX", &m_colors, &m_codes), 1025u);
    // The symbol table gives no category here: entry 24.
    EXPECT_EQ(GetSymbolColor("2330.TW", &m_colors, &m_codes), 1024u);
}

TEST_F(Lookups, StaleSymbolColorsAreResetOnce)
{
    StoreColors(10, 0);
    m_colors.SetSymbolCategories(m_codes);
    EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, 7), 1024u);
    EXPECT_STREQ(SavedSymbolColors(), "");
    EXPECT_STREQ(GetSysParam().GetSymbolColor(), "");
    EXPECT_EQ(m_colors.GetSymbolColors().GetSize(), 0);
    EXPECT_FALSE(m_colors.HasSymbolCategories());
}

TEST_F(Lookups, MissingCategoryTableKeepsTheStoredColors)
{
    // Before the market data arrives the category table is missing or empty: that must not
    // wipe the user's colours.
    StoreColors(10, 0);
    const CStringArray empty;
    EXPECT_EQ(PickSymbolColor(&m_colors, NULL, 7), 1024u);
    EXPECT_EQ(PickSymbolColor(&m_colors, &empty, 7), 1024u);
    EXPECT_STREQ(SavedSymbolColors(), ColorText(10));
    EXPECT_EQ(m_colors.GetSymbolColors().GetSize(), 10);
}

TEST_F(Lookups, FieldColorsByIndexAndStyle)
{
    StoreColors(0, 9);
    m_colors.SetPresetIndex(2);
    const struct
    {
        int index, count, color;
    } cases[] = {
        {1, 3, 3}, {2, 3, 6}, {3, 3, 9}, {0, 3, -1}, {4, 3, -1},
        {1, 0, -1},  // no title manager: the stored colours stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickFieldColor(c.index, &m_colors, c.count), c.color) << c.index << "/" << c.count;
    EXPECT_EQ(m_colors.GetFieldColors().GetSize(), 9);
    EXPECT_EQ(PickFieldColor(1, NULL, 3), -1);

    // Four fields now: the nine colours are stale.
    EXPECT_EQ(PickFieldColor(1, &m_colors, 4), -1);
    EXPECT_EQ(m_colors.GetFieldColors().GetSize(), 0);
    CSysParam saved;
    saved.Load(m_folder.Path().c_str());
    EXPECT_STREQ(saved.GetFieldColor(), "");
}

TEST_F(Lookups, FieldColorsFollowTheTitleManagersFields)
{
    ASSERT_TRUE(m_mgr->GetTitleMgr() != NULL);
    // No fields listed yet: the stored colours stay.
    ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\n1=T1;Quotes\n"));
    ASSERT_TRUE(m_mgr->GetTitleMgr()->Init(m_folder.Path().c_str()));
    EXPECT_EQ(m_mgr->GetTitleMgr()->GetFieldCount(), 0);
    StoreColors(0, 6);
    EXPECT_EQ(LookUpFieldColor(1, &m_colors), -1);
    EXPECT_EQ(m_colors.GetFieldColors().GetSize(), 6);

    ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\n1=T1;Quotes\n[Fields]\n1=10;Bid\n2=11;Ask\n"));
    m_mgr->GetTitleMgr()->Update();
    ASSERT_EQ(m_mgr->GetTitleMgr()->GetFieldCount(), 2);
    CString strName;
    EXPECT_TRUE(m_mgr->GetTitleMgr()->GetFieldName(2, strName));
    EXPECT_STREQ(strName, "Ask");
    EXPECT_FALSE(m_mgr->GetTitleMgr()->GetFieldName(3, strName));
    EXPECT_TRUE(m_mgr->GetTitleMgr()->GetFieldNameByID(10, strName)) << "by field id";
    EXPECT_STREQ(strName, "Bid");
    EXPECT_FALSE(m_mgr->GetTitleMgr()->GetFieldNameByID(2, strName));
    m_colors.SetPresetIndex(1);
    EXPECT_EQ(LookUpFieldColor(2, &m_colors), 5);

    // A third field makes the six colours stale.
    ASSERT_TRUE(m_folder.Write("Title.ini", "[Fields]\n1=10;Bid\n2=11;Ask\n3=12;Last\n"));
    m_mgr->GetTitleMgr()->Update();
    EXPECT_EQ(LookUpFieldColor(2, &m_colors), -1);
    EXPECT_EQ(m_colors.GetFieldColors().GetSize(), 0);
}

// A stale colour table is reset once and every instance hears of it: application message 24
// through the login service (a test host of the service object in a second process).
class LookupsAnnounced : public Lookups
{
protected:
    static void SetUpTestSuite() { s_service.Start("ovkwidgets_ovshost.exe", "OVSObjTest.HostD", "LookupsTest"); }
    static void TearDownTestSuite() { s_service.Stop(); }
    void SetUp() override
    {
        Lookups::SetUp();
        ASSERT_TRUE(s_service.IsRegistered()) << "ovkwidgets_ovshost.exe /RegServer failed";
        ASSERT_TRUE(s_service.IsStarted()) << "OVSPInit failed";
    }
    // Lets the messages of the saves so far arrive, then forgets them.
    static void Settle()
    {
        CLoginServiceHost::Wait([] { return false; }, 300);
        CLoginServiceHost::Messages().clear();
    }
    static int Resets() { return CLoginServiceHost::Count(APPMSG_COLOR_TABLE_RESET); }

    static CLoginServiceHost s_service;
};

CLoginServiceHost LookupsAnnounced::s_service;

TEST_F(LookupsAnnounced, TenColoursForThreeCategoriesAreResetAndAnnouncedOnce)
{
    StoreColors(10, 0);
    Settle();
    EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, 7), 1024u);
    ASSERT_TRUE(CLoginServiceHost::Wait([] { return Resets() > 0; }, 10000));
    EXPECT_STREQ(SavedSymbolColors(), "");
    // The table is empty now: asking again neither resets nor announces anything.
    EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, 7), 1024u);
    CLoginServiceHost::Wait([] { return false; }, 500);
    EXPECT_EQ(Resets(), 1);
}

TEST_F(LookupsAnnounced, WithoutTheCategoryTableNothingIsResetOrAnnounced)
{
    StoreColors(10, 0);
    Settle();
    const CStringArray empty;
    EXPECT_EQ(PickSymbolColor(&m_colors, &empty, 7), 1024u);
    EXPECT_EQ(PickSymbolColor(&m_colors, NULL, 7), 1024u);
    // The message would come in well under a second (see above).
    CLoginServiceHost::Wait([] { return false; }, 1000);
    EXPECT_EQ(Resets(), 0);
    EXPECT_STREQ(SavedSymbolColors(), ColorText(10));
}

TEST_F(Lookups, DisplayNameOfAnUnknownSymbolIsItsID)
{
    CString str;
    GetSymbolDisplayName(str, "NONE.TW", TRUE);
    EXPECT_STREQ(str, "NONE.TW");
}

class CDotFont : public CFontEntry
{
public:
    CDotFont() { Create("Tahoma", 14, FALSE); }
};

TEST(LookupsText, EllipsisFitsTheCell)
{
    CDotFont font;
    const int w = font.MeasureText(NULL, ".").cx;
    ASSERT_GT(w, 0);
    const struct
    {
        int width;
        const char* text;
    } cases[] = {{0, ""}, {w - 1, ""}, {w, "."}, {2 * w - 1, "."}, {2 * w, ".."}, {3 * w - 1, ".."}, {3 * w, "..."},
                 {10 * w, "..."}};
    for (const auto& c : cases)
    {
        CString str = "x";
        GetEllipsis(str, NULL, &font, 10, 0, 10 + c.width, 20);
        EXPECT_STREQ(str, c.text) << c.width;
    }
    CString str = "x";
    GetEllipsis(str, NULL, NULL, 0, 0, 100, 20);
    EXPECT_STREQ(str, "");
}

TEST(LookupsText, ElideFromTheStart)
{
    CDotFont font;
    const CString strLong = "ABCDEFGHIJKLMNOP";
    const int W = font.MeasureText(NULL, "...LMNOP").cx;
    CString str = strLong;
    ElideTextStart(NULL, &font, str, 0, 0, W, 20);
    EXPECT_STREQ(str.Left(3), "...");
    EXPECT_STREQ(str.Right(3), "NOP");
    EXPECT_LE(font.MeasureText(NULL, str).cx, W);

    // Fits already, or no room: unchanged.
    str = "AB";
    ElideTextStart(NULL, &font, str, 0, 0, W, 20);
    EXPECT_STREQ(str, "AB");
    str = strLong;
    ElideTextStart(NULL, &font, str, 5, 0, 5, 20);
    EXPECT_STREQ(str, strLong);
}

TEST(LookupsText, LargestTextFontIsTheManagersOwn)
{
    GetFontMgr().Init();
    CFontEntry* pFont = GetLargestTextFont();
    ASSERT_TRUE(pFont != NULL);
    EXPECT_TRUE(GetFontMgr().IsCached(pFont));
    CFontEntry* pSame = NULL;
    ASSERT_TRUE(GetFontMgr().GetFont(0, "", CFontMgr::GetMaxSize(), &pSame));
    EXPECT_EQ(pFont, pSame);
    CFontEntry* pSmaller = NULL;
    ASSERT_TRUE(GetFontMgr().GetFont(0, "", CFontMgr::GetMaxSize() - 1, &pSmaller));
    EXPECT_GT(pFont->GetHeight(), pSmaller->GetHeight());
}

TEST(LookupsText, HtmlReplaceAndAttributeLists)
{
    CString str;
    WrapHtml("<title>t</title>", "<p>b</p>", str);
    EXPECT_STREQ(str, "<html><head><title>t</title></head><p>b</p></html>");

    str = "a-b-c";
    EXPECT_EQ(ReplaceText(str, "-", "+"), 2);
    EXPECT_STREQ(str, "a+b+c");
    EXPECT_EQ(ReplaceText(str, "", "x"), 0);

    const struct
    {
        const char* text;
        std::vector<const char*> items;
    } cases[] = {
        {"AB,A,C", {"AB", "C"}}, {"", {}}, {"X", {"X"}}, {"X,Y,", {"X", "Y"}}, {"C,AB,B,ABC", {"C", "AB", "ABC"}},
    };
    for (const auto& c : cases)
    {
        CStringArray arr;
        SplitExtAttrText(c.text, arr);
        ASSERT_EQ(arr.GetSize(), (INT_PTR)c.items.size()) << c.text;
        for (size_t i = 0; i < c.items.size(); i++)
            EXPECT_STREQ(arr[i], c.items[i]);
    }
    CStringArray arr;
    SplitExtAttrList(NULL, arr);
    EXPECT_EQ(arr.GetSize(), 0);
}

} // namespace
