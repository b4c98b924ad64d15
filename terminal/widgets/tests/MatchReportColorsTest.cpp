// The alert reports' field colours: sets A-D by scheme, as a table.
#include <gtest/gtest.h>

#include "MatchReportColors.h"

namespace {

// Expected colours of one scheme. kind1 to kind3 and other are chosen by kind for the ordinary
// fields, field3 holds for field 3 whatever the kind, and field6Other for field 6 with kinds 2 and
// 4.
struct SetRow
{
    int nScheme;
    COLORREF kind1, kind2, kind3, other, field3, field6Other;
    // True where field 6 gives kind 1 the field3 colour, as it gives kind 3 in each scheme here;
    // false where kind 1 gets field6Other.
    bool bField6Kind1;
};

// Schemes 1 and 2 share one set and 4 and 5 another, so six schemes make four sets.
const SetRow kRows[] = {
    {0, RGB(255, 0, 0), RGB(0, 176, 52), RGB(235, 107, 118), RGB(199, 225, 157), RGB(248, 244, 0), RGB(255, 0, 255), true},
    {1, RGB(255, 0, 0), RGB(0, 159, 60), RGB(175, 93, 156), RGB(169, 131, 79), RGB(0, 168, 235), RGB(152, 0, 52), true},
    {2, RGB(255, 0, 0), RGB(0, 159, 60), RGB(175, 93, 156), RGB(169, 131, 79), RGB(0, 168, 235), RGB(152, 0, 52), true},
    {3, RGB(238, 16, 90), RGB(0, 159, 60), RGB(80, 203, 253), RGB(172, 211, 114), RGB(238, 16, 90), RGB(255, 185, 106), true},
    {4, RGB(238, 16, 90), RGB(2, 129, 65), RGB(165, 39, 163), RGB(0, 114, 188), RGB(255, 1, 255), RGB(98, 98, 98), false},
    {5, RGB(238, 16, 90), RGB(2, 129, 65), RGB(165, 39, 163), RGB(0, 114, 188), RGB(255, 1, 255), RGB(98, 98, 98), false},
};

TEST(MatchReportColors, SetsByScheme)
{
    CMatchReportColors colors;
    for (const SetRow& r : kRows)
    {
        colors.SetScheme(r.nScheme);
        // Fields 3 and 6 are left out, as they follow rules of their own checked below.
        for (int nField : {0, 1, 2, 4, 5, 7})
        {
            EXPECT_EQ(colors.GetColor(nField, 1), r.kind1) << r.nScheme << "/" << nField;
            EXPECT_EQ(colors.GetColor(nField, 2), r.kind2) << r.nScheme << "/" << nField;
            EXPECT_EQ(colors.GetColor(nField, 3), r.kind3) << r.nScheme << "/" << nField;
            EXPECT_EQ(colors.GetColor(nField, 4), r.other) << r.nScheme << "/" << nField;
            EXPECT_EQ(colors.GetColor(nField, 0), r.other) << r.nScheme << "/" << nField;
        }
        for (int nKind : {0, 1, 2, 3, 4})
            EXPECT_EQ(colors.GetColor(3, nKind), r.field3) << r.nScheme << "/" << nKind;
        EXPECT_EQ(colors.GetColor(6, 3), r.field3) << r.nScheme;
        EXPECT_EQ(colors.GetColor(6, 1), r.bField6Kind1 ? r.field3 : r.field6Other) << r.nScheme;
        EXPECT_EQ(colors.GetColor(6, 2), r.field6Other) << r.nScheme;
        EXPECT_EQ(colors.GetColor(6, 4), r.field6Other) << r.nScheme;
        EXPECT_EQ(colors.GetColor(-1, 1), RGB(0, 0, 0));
        EXPECT_EQ(colors.GetColor(8, 1), RGB(0, 0, 0));
    }
    // The loop above ends with scheme 5 set, so black here shows that an unknown scheme does not
    // leave the previous colours in place.
    for (int nScheme : {-1, 6, 99})
    {
        colors.SetScheme(nScheme);
        EXPECT_EQ(colors.GetColor(0, 1), RGB(0, 0, 0)) << nScheme;
        EXPECT_EQ(colors.GetColor(3, 1), RGB(0, 0, 0)) << nScheme;
    }
}

} // namespace
