#include "TickLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Ids(const std::vector<int>& ids)
{
    std::string s;
    for (int n : ids)
        s += (s.empty() ? "" : ",") + std::to_string(n);
    return s;
}

::testing::AssertionResult SameRect(const CRect& expected, const CRect& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.left << "," << expected.top << ","
                                         << expected.right << "," << expected.bottom << ") got (" << actual.left
                                         << "," << actual.top << "," << actual.right << "," << actual.bottom << ")";
}

TEST(TickLayout, ParsesIdListsFromLeadingDigits)
{
    EXPECT_EQ("1,2,3", Ids(ParseTickIdList("1,2,3")));
    EXPECT_EQ("4,0,12,0", Ids(ParseTickIdList("4,x,12a,")));
    EXPECT_EQ("", Ids(ParseTickIdList("")));
    EXPECT_EQ("-1,5", Ids(ParseTickIdList("99999999999999,5"))) << "an overlong number reads as no id";
}

struct TabCase
{
    const char* what;
    int nLayout;
    const char* pszCandidates;
    std::vector<int> order;
    std::set<int> unavailable;
    int nSubchart;
    BOOL bShowTab;
    const char* pszTabIds;
    int visible[3];
    BOOL bStrip;
};

TEST(TickLayout, TabListsVisibleSlotsAndStrip)
{
    std::vector<int> all;
    for (int i = 1; i <= 28; ++i)
        all.push_back(i);
    const TabCase cases[] = {
        {"new pane, layout 4, subchart 3", 4, "1,2,3,4,5", all, {}, 3, TRUE, "3,4,5", {0, 1, 2}, TRUE},
        {"only fixed ids give the default alone, strip hidden", 4, "1,2", all, {}, 3, TRUE, "3", {0, 1, 2}, FALSE},
        {"no symbol: 1,2,3 in layout 1", 1, "1,2,3", all, {}, 2, TRUE, "1,2,3", {1, -1, -1}, TRUE},
        {"layout 2 drops the trend chart", 2, "1,2,3", all, {}, 3, TRUE, "2,3", {0, 2, -1}, TRUE},
        {"tab order decides the order", 3, "2,5,7", {7, 0, 5, 2}, {}, 5, TRUE, "7,5,2", {0, 4, -1}, TRUE},
        {"empty order takes the candidates", 1, "9,4", {}, {}, 4, TRUE, "9,4", {3, -1, -1}, TRUE},
        {"subchart not offered falls back to the default", 5, "3,6", all, {}, 20, TRUE, "3,6", {0, 1, 2}, TRUE},
        {"ShowTab off hides the strip", 5, "3,6", all, {}, 6, FALSE, "3,6", {0, 1, 5}, FALSE},
        {"unavailable ids are left out", 1, "1,2,3", all, {2}, 1, TRUE, "1,3", {0, -1, -1}, TRUE},
        {"ids outside 1-28 never index", 1, "0,29,-3,27,100", {29, 27, 100, 4000000}, {}, 29, TRUE, "27",
         {0, -1, -1}, FALSE},
        {"the Hong Kong container is id 28", 1, "1,28", all, {}, 28, TRUE, "1,28", {27, -1, -1}, TRUE},
        {"empty candidates give the default", 4, "", all, {}, 3, TRUE, "3", {0, 1, 2}, FALSE},
        {"default unavailable leaves no tab", 4, "", all, {3}, 3, TRUE, "", {0, 1, 2}, FALSE},
        {"layout outside 1-5 fills no slot", 6, "1,2,3", all, {}, 2, TRUE, "1,2,3", {-1, -1, -1}, TRUE},
    };
    for (const TabCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> asked;
        const std::vector<int> tabIds = BuildTickTabIds(c.nLayout, c.pszCandidates, c.order, [&](int nId) {
            asked.push_back(nId);
            return c.unavailable.count(nId) == 0 ? TRUE : FALSE;
        });
        EXPECT_EQ(c.pszTabIds, Ids(tabIds));
        for (int nId : asked)
            EXPECT_TRUE(IsTickSubWndId(nId)) << nId;
        int visible[kTickVisibleSlots];
        FillTickVisibleSlots(c.nLayout, c.nSubchart, tabIds, visible);
        for (int i = 0; i < kTickVisibleSlots; ++i)
        {
            EXPECT_EQ(i < 3 ? c.visible[i] : -1, visible[i]) << "slot " << i;
            EXPECT_TRUE(visible[i] >= -1 && visible[i] <= 27);
        }
        EXPECT_EQ(c.bStrip, IsTickStripShown(c.bShowTab, (int)tabIds.size()));
    }
}

TEST(TickLayout, ValidSubchartAndDefaults)
{
    EXPECT_EQ(5, ValidTickSubchart(5, 4, {3, 5}));
    EXPECT_EQ(3, ValidTickSubchart(1, 4, {3, 5}));
    EXPECT_EQ(2, ValidTickSubchart(0, 3, {}));
    const int defaults[] = {1, 1, 2, 2, 3, 3, 1};
    const int slots[] = {-1, 0, 1, 1, 2, 2, -1};
    for (int n = 0; n <= 6; ++n)
    {
        EXPECT_EQ(defaults[n], TickLayoutDefaultId(n)) << n;
        EXPECT_EQ(slots[n], TickSelectableSlot(n)) << n;
    }
}

TEST(TickLayout, TwoWaySplit)
{
    struct Case
    {
        int n, a, b;
        BOOL bFirst;
        int nSize;
    } cases[] = {
        // N < a + b
        {100, 60, 80, TRUE, 42},  // both want more than half: a x N / (a + b)
        {100, 60, 45, FALSE, 45}, // the first wants more than half, the second fits
        {100, 40, 70, TRUE, 40},  // the first fits in half
        {0, 0, 0, TRUE, 0},
        // N >= a + b
        {100, 30, 40, TRUE, 50},  // both fit in half: exactly at the half
        {100, 30, 50, TRUE, 50},
        {100, 20, 70, FALSE, 70}, // the second wants more than half
        {100, 70, 20, TRUE, 70},  // the first wants more than half
        {101, 50, 50, TRUE, 50},
    };
    for (const Case& c : cases)
    {
        const TickSplit split = SplitTickLength(c.n, c.a, c.b);
        EXPECT_EQ(c.bFirst, split.bFirst) << c.n << " " << c.a << " " << c.b;
        EXPECT_EQ(c.nSize, split.nSize) << c.n << " " << c.a << " " << c.b;
    }
}

// One layout's expected rectangles, the strip placed.
struct LayoutCase
{
    int nLayout;
    CRect slots[3];
    CRect strip;
};

template <size_t N> void ExpectLayouts(const TickLayoutInput& in, const LayoutCase (&cases)[N])
{
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(c.nLayout);
        const TickLayoutResult r = LayoutTickSubWindows(c.nLayout, in);
        EXPECT_TRUE(r.bPlaced);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SameRect(c.slots[i], r.rcSlot[i])) << "slot " << i;
        EXPECT_TRUE(r.bStrip);
        EXPECT_TRUE(SameRect(c.strip, r.rcStrip));
    }
}

TEST(TickLayout, RectanglesWithoutKey)
{
    TickLayoutInput in;
    in.rcClient.SetRect(0, 0, 400, 300);
    in.nTitle = 18;
    in.bShowTab = TRUE;
    const LayoutCase cases[] = {
        {1, {{0, 18, 400, 280}, {}, {}}, {0, 280, 400, 300}},
        {2, {{0, 18, 400, 168}, {0, 150, 400, 280}, {}}, {0, 280, 400, 300}},
        {3, {{0, 18, 200, 300}, {200, 0, 400, 280}, {}}, {200, 280, 400, 300}},
        {4, {{0, 18, 200, 300}, {200, 0, 400, 150}, {200, 150, 400, 280}}, {200, 280, 400, 300}},
        {5, {{0, 18, 400, 150}, {0, 150, 200, 300}, {200, 150, 400, 280}}, {200, 280, 400, 300}},
    };
    ExpectLayouts(in, cases);
    // Without the strip the selectable window reaches the bottom; the strip shows even with no tabs.
    in.bShowTab = FALSE;
    TickLayoutResult r = LayoutTickSubWindows(4, in);
    EXPECT_FALSE(r.bStrip);
    EXPECT_TRUE(SameRect(CRect(200, 150, 400, 300), r.rcSlot[2]));
    EXPECT_FALSE(LayoutTickSubWindows(0, in).bPlaced);
    EXPECT_FALSE(LayoutTickSubWindows(6, in).bPlaced);
}

TEST(TickLayout, RectanglesWithKey)
{
    TickLayoutInput in;
    in.rcClient.SetRect(0, 0, 400, 300);
    in.nTitle = 18;
    in.bShowTab = TRUE;
    in.bKey = TRUE;
    in.nTabCount = 3;
    in.nQuoteWidth = 150;
    in.nQuoteHeight = 120;
    in.nSelectWidth = 260;
    in.nSelectHeight = 100;
    in.nFontHeight = 12; // gap 8
    const LayoutCase cases[] = {
        {1, {{0, 18, 400, 280}, {}, {}}, {0, 280, 400, 300}},
        // H = 300: a = 150, b = 120, both fit in half: the split lies at the half from T + t.
        {2, {{0, 18, 400, 168}, {0, 168, 400, 280}, {}}, {0, 280, 400, 300}},
        // W = 400, a = 200, b = 150: at the half.
        {3, {{0, 18, 200, 300}, {200, 0, 400, 280}, {}}, {200, 280, 400, 300}},
        // Columns: a = 200, b = 260, N < a + b and h >= a: the left gets 200. The right column:
        // N = 280 - 8 = 272, a = 120, b = 100, h = 136: the quote summary gets 120, then the gap.
        {4, {{0, 18, 200, 300}, {200, 0, 400, 120}, {200, 128, 400, 280}}, {200, 280, 400, 300}},
        // Rows: N = 282, a = 141, b = 120: at the half (y = 159). Columns: N = 400, a = 150, b = 260
        // -> N < a + b, h = 200 < b, h >= a: the left gets 150.
        {5, {{0, 18, 400, 159}, {0, 159, 150, 300}, {150, 159, 400, 280}}, {150, 280, 400, 300}},
    };
    ExpectLayouts(in, cases);

    // One tab: no strip, the windows reach the bottom.
    in.nTabCount = 1;
    TickLayoutResult r = LayoutTickSubWindows(1, in);
    EXPECT_FALSE(r.bStrip);
    EXPECT_TRUE(SameRect(CRect(0, 18, 400, 300), r.rcSlot[0]));
    in.nTabCount = 3;

    // The selectable window asks more than half the width: it is sized back from the right.
    in.nQuoteWidth = 100;
    r = LayoutTickSubWindows(5, in);
    EXPECT_TRUE(SameRect(CRect(0, 159, 140, 300), r.rcSlot[1]));
    EXPECT_TRUE(SameRect(CRect(140, 159, 400, 280), r.rcSlot[2]));
    // The selectable window wants more than half the column: it is sized from the bottom.
    in.nQuoteHeight = 60;
    in.nSelectHeight = 200;
    r = LayoutTickSubWindows(4, in);
    EXPECT_TRUE(SameRect(CRect(200, 0, 400, 72), r.rcSlot[1]));
    EXPECT_TRUE(SameRect(CRect(200, 80, 400, 280), r.rcSlot[2]));

    // Layouts 2-5 place nothing while slot 0 has no window; layout 1 does not look.
    in.bSlot0Ready = FALSE;
    EXPECT_FALSE(LayoutTickSubWindows(4, in).bPlaced);
    EXPECT_TRUE(LayoutTickSubWindows(1, in).bPlaced);
}

TEST(TickLayout, Layout2ShorterThanTitleAndStripGivesEmptyRectangles)
{
    TickLayoutInput in;
    in.rcClient.SetRect(0, 0, 400, 30);
    in.nTitle = 18;
    in.bShowTab = TRUE;
    in.bKey = TRUE;
    in.nTabCount = 3;
    in.nQuoteHeight = 120;
    const TickLayoutResult r = LayoutTickSubWindows(2, in);
    EXPECT_TRUE(r.bPlaced);
    EXPECT_TRUE(r.rcSlot[0].IsRectEmpty());
    EXPECT_TRUE(r.rcSlot[1].IsRectEmpty());
    EXPECT_FALSE(r.bStrip);
    // One pixel taller and the windows are placed again.
    in.rcClient.bottom = 38;
    EXPECT_TRUE(SameRect(CRect(0, 18, 400, 37), LayoutTickSubWindows(2, in).rcSlot[0]));
}

} // namespace
