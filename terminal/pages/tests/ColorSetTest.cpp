/*
 * Checks that two colour lists are filled from the shared system parameters, each by its own load
 * call, and that a malformed list leaves an empty one. The parameters are reset before and after
 * because they outlive the test.
 */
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
    // The first number is the count: '2,1,2' holds the colours 1 and 2, while '5,1' announces five
    // and holds one, so it fails.
    EXPECT_FALSE(colors.LoadColorList());
    EXPECT_EQ(colors.GetFieldColors().GetSize(), 0);
    GetSysParam() = CSysParam();
}

} // namespace
