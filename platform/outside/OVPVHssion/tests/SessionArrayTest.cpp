// Session arrays: volume per price level, merged, grouped and ordered by volume.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "SessionArray.h"

namespace {

struct Level
{
    INT32 price, high, low;
    double volume;
};

// Copies the values out, so the list stays valid when the array changes later.
std::vector<Level> Levels(const CSessionArray& a, int nOrder)
{
    std::vector<Level> out;
    for (int i = 0; i < a.fnGetSize(); ++i) {
        const CSession& s = a.fnGetSession(i, nOrder);
        out.push_back({s.m_nPrice, s.m_nHigh, s.m_nLow, s.m_dVolume});
    }
    return out;
}

// The size check ends this helper at a mismatch, before the loop could index past the shorter
// list.
void ExpectLevels(const std::vector<Level>& want, const CSessionArray& a, int nOrder)
{
    const std::vector<Level> got = Levels(a, nOrder);
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].price, got[i].price) << i;
        EXPECT_EQ(want[i].high, got[i].high) << i;
        EXPECT_EQ(want[i].low, got[i].low) << i;
        EXPECT_DOUBLE_EQ(want[i].volume, got[i].volume) << i;
    }
}

// Reads the record through raw byte offsets with different values in the fields, so two swapped
// fields would be noticed.
TEST(SessionArray, RecordFieldsLieWhereTheWindowsReadThem)
{
    CSession s(5750, 5760, 5740, 12.5);
    const BYTE* p = reinterpret_cast<const BYTE*>(&s);
    INT32 v;
    double d;
    memcpy(&v, p + 8, 4);
    EXPECT_EQ(5750, v);
    memcpy(&v, p + 12, 4);
    EXPECT_EQ(5760, v);
    memcpy(&v, p + 16, 4);
    EXPECT_EQ(5740, v);
    memcpy(&d, p + 24, 8);
    EXPECT_DOUBLE_EQ(12.5, d);
}

// Ticks arrive out of order: 5760 comes twice and adds up to 3 + 4 = 7, while refused prices and
// volumes leave no level behind.
TEST(SessionArray, TicksAddUpByPriceInPriceOrder)
{
    CSessionArray a;
    struct Case { long price; double volume; int taken; } cases[] = {
        {5760, 3, 1}, {5750, 2, 1}, {5760, 4, 1}, {0, 9, 0}, {-5, 9, 0}, {5770, 0, 0}, {5770, -1, 0},
        {5770, std::numeric_limits<double>::quiet_NaN(), 0}, {5740, 1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, a.fnAddTick(c.price, c.volume)) << c.price << "/" << c.volume;
    ExpectLevels({{5740, 5740, 5740, 1}, {5750, 5750, 5750, 2}, {5760, 5760, 5760, 7}}, a, 1);
    EXPECT_DOUBLE_EQ(7.0, a.fnGetMaxVolume());
    // Before any volume order, order 0 is the price order.
    ExpectLevels(Levels(a, 1), a, 0);
    // An index outside gives an empty level.
    for (int bad : {-1, 3, 1000}) {
        EXPECT_EQ(0, a.fnGetSession(bad, 1).m_nPrice);
        EXPECT_DOUBLE_EQ(0.0, a.fnGetSession(bad, 0).m_dVolume);
    }
    a.fnRemoveAll();
    EXPECT_EQ(0, a.fnGetSize());
    EXPECT_DOUBLE_EQ(0.0, a.fnGetMaxVolume());
}

// Price 102 is in both sources and ends at 10 + 2 = 12; 100 and 101 are in one each and keep their
// volume.
TEST(SessionArray, AppendMergesEqualPrices)
{
    CSessionArray today, tenDay, shown;
    today.fnAddTick(100, 1);
    today.fnAddTick(102, 2);
    tenDay.fnAddTick(101, 5);
    tenDay.fnAddTick(102, 10);
    EXPECT_EQ(2, shown.fnAppendArray(tenDay));
    EXPECT_EQ(3, shown.fnAppendArray(today));
    EXPECT_EQ(3, shown.fnAppendArray(shown)) << "appending itself changes nothing";
    ExpectLevels({{100, 100, 100, 1}, {101, 101, 101, 5}, {102, 102, 102, 12}}, shown, 1);
    EXPECT_EQ(2, today.fnGetSize()) << "the source stays";
}

// The expected counts follow from the rounded-up group size: 10 levels in 3 rows make groups of 4,
// 4 and 2. Rows of 0 or -1 must leave all 7 levels alone.
TEST(SessionArray, ShrinkGroupsAdjacentPricesAndKeepsTheVolume)
{
    struct Case { int levels, rows, expected; } cases[] = {
        {10, 10, 10}, {10, 5, 5}, {10, 4, 4}, {10, 3, 3}, {321, 320, 161}, {7, 0, 7}, {7, -1, 7}, {1, 1, 1}};
    for (const Case& c : cases) {
        CSessionArray a;
        double total = 0;
        for (int i = 0; i < c.levels; ++i) {
            // Volumes cycle through 1, 2 and 3. Small whole numbers add up exactly in a double, so
            // the sums can be compared directly.
            a.fnAddTick(1000 + i, 1 + i % 3);
            total += 1 + i % 3;
        }
        EXPECT_EQ(c.expected, a.fnShrink(c.rows)) << c.levels << "/" << c.rows;
        EXPECT_LE(a.fnGetSize(), c.rows < 1 ? c.levels : c.rows);
        double sum = 0;
        // Lies below the first price of 1000, so the overlap check also holds for the first group.
        INT32 prevHigh = 0;
        for (int i = 0; i < a.fnGetSize(); ++i) {
            const CSession& s = a.fnGetSession(i, 1);
            sum += s.m_dVolume;
            EXPECT_LE(s.m_nLow, s.m_nPrice);
            EXPECT_LE(s.m_nPrice, s.m_nHigh);
            EXPECT_GT(s.m_nLow, prevHigh) << "groups do not overlap";
            prevHigh = s.m_nHigh;
        }
        EXPECT_DOUBLE_EQ(total, sum);
        // The outer ends must survive grouping: the lowest low and the highest high still span the
        // full price range.
        EXPECT_EQ(1000, a.fnGetSession(0, 1).m_nLow);
        EXPECT_EQ(1000 + c.levels - 1, a.fnGetSession(a.fnGetSize() - 1, 1).m_nHigh);
    }
    // A group shows its most traded price.
    CSessionArray a;
    a.fnAddTick(10, 1);
    a.fnAddTick(11, 5);
    a.fnAddTick(12, 2);
    a.fnAddTick(13, 1);
    // Four prices in two rows give pairs. 10 and 11 hold 1 + 5 = 6 and show 11; 12 and 13 hold 2 +
    // 1 = 3 and show 12.
    a.fnShrink(2);
    ExpectLevels({{11, 11, 10, 6}, {12, 13, 12, 3}}, a, 1);
}

// Prices 10 and 12 both have volume 2, so the lower price has to come first between them.
TEST(SessionArray, VolumeOrderPutsTheLargestFirstUntilTheArrayChanges)
{
    CSessionArray a;
    a.fnAddTick(10, 2);
    a.fnAddTick(11, 9);
    a.fnAddTick(12, 2);
    a.fnAddTick(13, 5);
    EXPECT_EQ(4, a.fnSortByVolumeEx());
    ExpectLevels({{11, 11, 11, 9}, {13, 13, 13, 5}, {10, 10, 10, 2}, {12, 12, 12, 2}}, a, 0);
    EXPECT_EQ(10, a.fnGetSession(0, 1).m_nPrice) << "order 1 stays by price";
    // Volume 20 would rank first by volume. Finding 14 at index 4 instead shows that order 0 has
    // gone back to price order.
    a.fnAddTick(14, 20);
    EXPECT_EQ(14, a.fnGetSession(4, 0).m_nPrice) << "a change ends the volume order";
}

} // namespace
