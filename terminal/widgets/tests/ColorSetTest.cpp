#include "ColorSet.h"
#include "TestFolder.h"
#include "SysParam.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorSet, ListsFollowTheSystemParameters)
{
    CTestFolder folder("ovkcolor");
    GetSysParam() = CSysParam();
    CColorSet colors;
    EXPECT_TRUE(colors.LoadColorList());
    EXPECT_EQ(colors.GetFieldColors().GetSize(), 0);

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
    ASSERT_TRUE(GetSysParam().Reload());
    EXPECT_FALSE(colors.LoadColorList());
    EXPECT_EQ(colors.GetFieldColors().GetSize(), 0);
    GetSysParam() = CSysParam();
}

} // namespace

namespace {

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
    CWnd* pWnd = reinterpret_cast<CWnd*>(0x10);
    EXPECT_EQ(GetFrameColorSet(pWnd), &colors);
    EXPECT_EQ(g_pAsked, pWnd);
    SetFrameColorSetLookup(NULL);
    EXPECT_EQ(GetFrameColorSet(), nullptr);
}

} // namespace
