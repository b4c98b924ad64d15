// Price-volume lists: entries, last used index, sorting, clearing and growth within the list.
#include "PriceVolumeList.h"
#include "ovStock.h"

#include <climits>

#include <gtest/gtest.h>

namespace
{

// Sizes price-volume lists, fills them and reads the entries back through GetAt. The state the
// calls share is the last used index: it is -1 while nothing is used, Append and SetLast move it,
// and ClearItems acts by it, so the order of calls decides the results. Refused calls answer -1,
// FALSE or a null entry.
TEST(PriceVolumeList, EntriesStartWithoutPriceAndAddVolumeWithinBounds)
{
    CPriceVolumeItem e;
    EXPECT_EQ(OVSTOCK_NOVALUE, e.GetPrice());
    EXPECT_EQ(0, e.GetVolume());
    e.Set(5750, 3);
    e.AddVolume(4);
    EXPECT_EQ(7, e.GetVolume());
    // 7 + INT_MAX does not fit an int, so the volume is held at INT_MAX instead of wrapping to a
    // negative number.
    e.AddVolume(INT_MAX);
    EXPECT_EQ(INT_MAX, e.GetVolume());
    e.Reset();
    EXPECT_EQ(0, e.GetPrice());
    EXPECT_EQ(0, e.GetVolume());
}

TEST(PriceVolumeList, AppendFillsTheSizedListAndNeverWritesPastIt)
{
    CPriceVolumeList list;
    EXPECT_EQ(-1, list.GetLast());
    EXPECT_EQ(-1, list.Append(1, 1)) << "no entries";
    ASSERT_TRUE(list.SetSize(3));
    EXPECT_EQ(0, list.Append(5760, 1));
    EXPECT_EQ(1, list.Append(5740, 2));
    EXPECT_EQ(2, list.Append(5750, 3));
    EXPECT_EQ(-1, list.Append(5770, 4));
    EXPECT_EQ(-1, list.IncLast());
    EXPECT_EQ(2, list.GetLast());
    list.SortByPrice();
    // Volumes 1, 2, 3 were appended with 5760, 5740, 5750; the order 2, 3, 1 shows that each
    // volume moves with its price.
    const INT32 prices[] = {5740, 5750, 5760}, volumes[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prices[i], list.GetAt(i)->GetPrice());
        EXPECT_EQ(volumes[i], list.GetAt(i)->GetVolume());
    }
    EXPECT_EQ(nullptr, list.GetAt(3));
    EXPECT_EQ(nullptr, list.GetAt(-1));
}

TEST(PriceVolumeList, CountsOutsideTheBoundsLeaveTheListEmpty)
{
    struct Case { int count; BOOL ok; } cases[] = {
        {0, TRUE}, {1, TRUE}, {-1, FALSE}, {CPriceVolumeList::kMaxItems, TRUE}, {CPriceVolumeList::kMaxItems + 1, FALSE},
        {INT_MIN, FALSE}, {INT_MAX, FALSE}};
    for (const Case& c : cases) {
        CPriceVolumeList list;
        // A size of 2 with one used entry gives every case something to lose: a refused count
        // empties the list rather than keeping the old one.
        list.SetSize(2);
        list.Append(1, 1);
        EXPECT_EQ(c.ok, list.SetSize(c.count)) << c.count;
        EXPECT_EQ(c.ok ? c.count : 0, list.GetSize()) << c.count;
        EXPECT_EQ(-1, list.GetLast());
    }
    CPriceVolumeList list;
    EXPECT_EQ(-1, list.Grow(0));
    EXPECT_EQ(-1, list.Grow(-3));
    EXPECT_EQ(-1, list.Grow(INT_MAX));
    // The answer is the size before growing: 0 for the empty list, then 2.
    EXPECT_EQ(0, list.Grow(2));
    EXPECT_EQ(2, list.Grow(1));
    EXPECT_EQ(0, list.GetAt(2)->GetPrice()) << "grown entries are price 0";
}

TEST(PriceVolumeList, LastIndexIsHeldToTheList)
{
    CPriceVolumeList list;
    list.SetSize(4);
    struct Case { int set, got; } cases[] = {{2, 2}, {-5, -1}, {9, 3}, {-1, -1}, {0, 0}};
    for (const Case& c : cases) {
        list.SetLast(c.set);
        EXPECT_EQ(c.got, list.GetLast()) << c.set;
    }
}

TEST(PriceVolumeList, ClearItemsNeedsAUsedEntry)
{
    CPriceVolumeList list;
    list.SetSize(3);
    // Writing through GetAt does not move the last used index, which stays -1.
    for (int i = 0; i < 3; ++i)
        list.GetAt(i)->Set(100 + i, 5);
    list.ClearItems(TRUE);
    EXPECT_EQ(100, list.GetAt(0)->GetPrice()) << "nothing used: nothing cleared";
    list.SetLast(0);
    // FALSE clears up to the last used index, here entry 0; TRUE also clears the entries behind
    // it.
    list.ClearItems(FALSE);
    EXPECT_EQ(0, list.GetAt(0)->GetPrice());
    EXPECT_EQ(101, list.GetAt(1)->GetPrice());
    list.ClearItems(TRUE);
    EXPECT_EQ(0, list.GetAt(2)->GetVolume());

    CPriceVolumeList copy;
    // Entry 1 lies behind the last used index 0, so finding it in the copy shows that CopyTo takes
    // unused entries too.
    list.GetAt(1)->Set(7, 8);
    list.CopyTo(copy);
    EXPECT_EQ(3, copy.GetSize());
    EXPECT_EQ(0, copy.GetLast());
    EXPECT_EQ(7, copy.GetAt(1)->GetPrice());
}


TEST(PriceVolumeList, ManyEqualPricesSortWithoutFault)
{
    // The comparison is a strict "less than": a list of equal prices is a valid input to the sort.
    CPriceVolumeList list;
    ASSERT_TRUE(list.SetSize(5000));
    for (int i = 0; i < 5000; ++i)
        list.Append(i % 7 == 0 ? 1200 : 1250, i);
    list.SortByPrice();
    for (int i = 1; i < 5000; ++i)
        ASSERT_LE(list.GetAt(i - 1)->GetPrice(), list.GetAt(i)->GetPrice()) << i;
    long long nTotal = 0;
    for (int i = 0; i < 5000; ++i)
        nTotal += list.GetAt(i)->GetVolume();
    EXPECT_EQ(4999LL * 5000 / 2, nTotal) << "no entry lost or doubled";
    // Grow appends after the used entries and answers the first new index.
    EXPECT_EQ(5000, list.Grow(3));
    EXPECT_EQ(0, list.GetAt(5002)->GetPrice());
    // Growing to 5003 entries leaves the last used index alone.
    EXPECT_EQ(4999, list.GetLast());
}

} // namespace
