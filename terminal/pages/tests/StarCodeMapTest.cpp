// The star codes of the five code sets: what each set knows, exact matching, reloading and the
// match-report code that some application modes refuse.
#include "PageFrame.h"
#include "StarCodeMap.h"
#include "TestAppContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StarCodeCase
{
    int nSet;
    const char* pszCode;
    int nIndex; // -1: not a code of the set
};

// A miss comes back as -1. The odd start value exposes a Lookup that reports success without
// writing the index, since no case expects -12345.
int StarIndex(const CStarCodeMap& map, const char* pszCode)
{
    int nIndex = -12345;
    if (!map.Lookup(pszCode, nIndex))
        return -1;
    return nIndex;
}

} // namespace

TEST(StarCodeMap, EachSetAnswersItsOwnCodes)
{
    // The second argument is the application mode. Mode 1 is used because modes 0 and 4 would
    // refuse "*34" in set 1.
    CTestAppContext app(1, 1);
    CContextScope scope(&app);
    // The index cannot be computed from the number in the code: in set 3 "*84" gives 9 and "*80"
    // gives 13, while "*71" gives 21 and "*72" gives 22. Extra blanks or a leading zero make a
    // miss.
    const StarCodeCase cases[] = {
        {1, "*21", 0},  {1, "*27", 6},  {1, "*34", 13}, {1, "*35", -1}, {1, "*20", -1}, {1, "*1", -1},
        {2, "*1", 0},   {2, "*4", 3},   {2, "*5", -1},  {2, " *1", -1}, {2, "*1 ", -1}, {2, "*01", -1},
        {3, "*00", 0},  {3, "*08", 8},  {3, "*84", 9},  {3, "*80", 13}, {3, "*77", 16}, {3, "*73", 20},
        {3, "*71", 21}, {3, "*72", 22}, {3, "*09", -1}, {3, "*85", -1}, {3, "*70", -1},
        {4, "*41", 0},  {4, "*60", 19}, {4, "*66", 25}, {4, "*67", -1}, {4, "*40", -1}, {4, "*99", 26},
        {4, "*79", 27}, {4, "*71", 28}, {4, "*98", -1},
        {5, "*71", 0},  {5, "*79", 1},  {5, "*41", -1},
    };
    for (const StarCodeCase& c : cases)
    {
        CStarCodeMap map;
        ASSERT_TRUE(map.Load(c.nSet));
        EXPECT_EQ(c.nIndex, StarIndex(map, c.pszCode)) << "set " << c.nSet << " " << c.pszCode;
    }
    // Every code of set 4 from "*41" to "*66" in turn.
    CStarCodeMap map;
    ASSERT_TRUE(map.Load(4));
    for (int n = 41; n <= 66; ++n)
        EXPECT_EQ(n - 41, StarIndex(map, ("*" + std::to_string(n)).c_str())) << n;
}

TEST(StarCodeMap, OneCodeGivesEachSetsOwnIndex)
{
    // Indexed by nSet - 3, so set 4 reads the 28.
    const int expected[] = {21, 28, 0}; // sets 3, 4 and 5
    for (int nSet = 3; nSet <= 5; ++nSet)
    {
        CStarCodeMap map;
        ASSERT_TRUE(map.Load(nSet));
        EXPECT_EQ(expected[nSet - 3], StarIndex(map, "*71")) << nSet;
    }
}

TEST(StarCodeMap, LoadingASetDropsTheCodesOfTheOneBefore)
{
    // One map serves the whole test, because codes left over from an earlier Load could not show
    // up in a fresh one.
    CStarCodeMap map;
    ASSERT_TRUE(map.Load(1));
    ASSERT_EQ(0, StarIndex(map, "*21"));
    ASSERT_TRUE(map.Load(2));
    EXPECT_EQ(-1, StarIndex(map, "*21"));
    EXPECT_EQ(-1, StarIndex(map, "*34"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i, StarIndex(map, ("*" + std::to_string(i + 1)).c_str()));
    // A set outside 1-5 leaves nothing.
    for (int nSet : {0, 6, -1})
    {
        // Set 2 is still loaded when 0 is tried, and "*1" gave 0 there, so the -1 below shows that
        // a failing Load clears the map too.
        EXPECT_FALSE(map.Load(nSet)) << nSet;
        EXPECT_EQ(-1, StarIndex(map, "*1")) << nSet;
    }
    EXPECT_EQ(-1, StarIndex(map, ""));
    // Lookup is called directly here because StarIndex hides the output variable, which a miss
    // must leave untouched.
    int nIndex = 7;
    EXPECT_FALSE(map.Lookup(NULL, nIndex));
    EXPECT_EQ(7, nIndex);
}

TEST(StarCodeMap, TheMatchReportCodeIsRefusedInTheNormalAndLobbyModes)
{
    CStarCodeMap map;
    // Loaded once, before the modes change, so the refusal has to happen at lookup time.
    ASSERT_TRUE(map.Load(1));
    const struct
    {
        int nAppMode;
        int nIndex;
    } cases[] = {{0, -1}, {4, -1}, {1, 13}, {2, 13}, {3, 13}};
    for (const auto& c : cases)
    {
        CTestAppContext app(1, c.nAppMode);
        CContextScope scope(&app);
        EXPECT_EQ(c.nIndex, StarIndex(map, "*34")) << c.nAppMode;
        // The refused code keeps its slot: its neighbour "*33" stays at 12 in every mode listed.
        EXPECT_EQ(12, StarIndex(map, "*33")) << c.nAppMode;
        // The pane mode is one above the star index here: index 13 goes with mode 14, index 12
        // with mode 13.
        EXPECT_EQ(c.nIndex >= 0, IsPaneModeAllowed(14) != FALSE) << c.nAppMode;
        EXPECT_TRUE(IsPaneModeAllowed(13)) << c.nAppMode;
    }
    // Without an application every mode is offered.
    CContextScope none(NULL);
    EXPECT_EQ(13, StarIndex(map, "*34"));
    EXPECT_TRUE(IsPaneModeAllowed(14));
}
