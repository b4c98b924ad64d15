// The related-products windows fitting their column widths: spare width spread with the rest on
// the last shown column, columns given up in drop order, and the name and price columns left.
#include "TickDerivedWnd.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Drop order for the seven-column case below; the eight-column cases take theirs from
// GetDropOrder. Columns 0 and 2 are not in it, so they cannot be given up.
const std::vector<int> kCompareOrder = {1, 3, 5, 6, 4};

TEST(RelatedColumns, WidthsAreFittedToTheUsableWidth)
{
    // A sum that fits at the start loses no column. Otherwise columns go to 0 in drop order until
    // the sum is strictly below the usable width: 8 x 50 in 350 is still 350 after column 1, so
    // column 3 goes too, and the spare 50 over 6 columns gives 8 each with 2 more on the last.
    const struct
    {
        const char* what;
        std::vector<int> widths;
        std::vector<int> order;
        int usable;
        std::vector<int> expected;
    } cases[] = {
        {"exact fit stays", {50, 50, 50, 50, 50, 50, 50, 50}, CTickDerivedWnd::GetDropOrder(), 400,
         {50, 50, 50, 50, 50, 50, 50, 50}},
        {"25 spare over 8: 3 each, the last 4", {40, 40, 40, 40, 40, 40, 40, 40}, CTickDerivedWnd::GetDropOrder(), 345,
         {43, 43, 43, 43, 43, 43, 43, 44}},
        {"8 x 60 in 400: 1 and 3 dropped, 66 each, the last 70", {60, 60, 60, 60, 60, 60, 60, 60},
         CTickDerivedWnd::GetDropOrder(), 400, {66, 0, 66, 0, 66, 66, 66, 70}},
        {"a sum equal to the width drops the next one too", {50, 50, 50, 50, 50, 50, 50, 50},
         CTickDerivedWnd::GetDropOrder(), 350, {58, 0, 58, 0, 58, 58, 58, 60}},
        {"the comparison window drops 1, 3, 5", {60, 60, 60, 60, 60, 60, 60}, kCompareOrder, 260,
         {65, 0, 65, 0, 65, 0, 65}},
        {"all dropped: the price column takes the rest", {100, 60, 90, 60, 60, 60, 60, 60},
         CTickDerivedWnd::GetDropOrder(), 150, {100, 0, 50, 0, 0, 0, 0, 0}},
        {"columns already empty are not widened", {0, 40, 40, 0}, {}, 100, {0, 50, 50, 0}},
    };
    for (const auto& c : cases)
    {
        // The fit rewrites the vector in place, so each case works on a copy of its const widths.
        std::vector<int> widths = c.widths;
        CTickDerivedWnd::FitColumnWidths(widths, c.order, c.usable);
        EXPECT_EQ(c.expected, widths) << c.what;
    }
}

TEST(RelatedColumns, TheDerivedProductsWindowGivesUpTimeChangeAndVolumesFirst)
{
    EXPECT_EQ(std::vector<int>({1, 3, 6, 7, 5, 4}), CTickDerivedWnd::GetDropOrder());
}

} // namespace
