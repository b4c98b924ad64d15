// The chart engine's per-bar data series: window indices, element copies, layouts and the
// stable sorts.
#include "TADataSeries.h"
#include "TAObj.h"
#include "TAObjFixture.h"

#include <cstring>
#include <vector>

namespace {

// One row per window: three inputs, then the expected indices. In the rows below the end is nCount
// + nFirst, the start equals nCount and the capacity is nSlots + nFirst, so {20, 10, 5} gives 15,
// 10 and 25.
struct TASeriesWindowCase
{
    int nSlots, nCount, nFirst;
    int nEnd, nStart, nCapacity;
};

TEST(TADataSeriesTest, WindowIndices)
{
    const TASeriesWindowCase cases[] = {
        {20, 10, 5, 15, 10, 25},
        {20, 0, 0, 0, 0, 20},
        {8, 8, 30, 38, 8, 38},
    };
    for (const TASeriesWindowCase& c : cases) {
        // The constructor's own window, one slot and no elements, has to be replaced by SetWindow;
        // a value left over from construction would fail the slot count or capacity check.
        CTADataSeries s(0, "", 1, 0, 1, 0, 0, NULL);
        s.SetWindow(c.nSlots, c.nCount, c.nFirst);
        EXPECT_EQ(c.nEnd, s.GetEndIndex());
        EXPECT_EQ(c.nStart, s.GetStartIndex());
        EXPECT_EQ(c.nCapacity, s.GetCapacity());
        EXPECT_EQ(c.nFirst, s.GetFirstIndex());
        EXPECT_EQ(c.nSlots, s.GetSlotCount());
    }
}

TEST(TADataSeriesTest, ElementsAreCopiedInAndOut)
{
    std::vector<OVHistData> bars(25);
    for (int i = 0; i < 25; ++i) {
        memset(&bars[i], 0, sizeof(OVHistData));
        // Index i carries close 100 + i, so a value read back tells which element it came from.
        // The dates are only labels: i = 0 gives 20170700, which is no calendar day.
        bars[i].nDate = 20170700 + i;
        bars[i].nClose = 100 + i;
    }
    // 20 slots plus first index 5 make the 25 elements supplied. The window ends at 10 + 5 = 15,
    // yet element 24 is read below, so GetElement is bounded by the capacity and not by the
    // window's end.
    CTADataSeries s(0, "", 25, 0, 20, 10, 5, bars.data());
    bars[3].nClose = -1; // the series keeps its own copy
    OVHistData out = {};
    // The result is the number of bytes copied, 48 for an element of layout 0, not a yes or no.
    EXPECT_EQ(48, s.GetElement(3, &out, sizeof(out)));
    EXPECT_EQ(103, out.nClose);
    EXPECT_EQ(48, s.GetElement(24, &out, sizeof(out)));
    EXPECT_EQ(124, out.nClose);

    OVHistData untouched = {};
    untouched.nClose = 7;
    EXPECT_EQ(-1, s.GetElement(-1, &untouched, sizeof(untouched)));
    EXPECT_EQ(-1, s.GetElement(25, &untouched, sizeof(untouched)));
    // A destination smaller than the element is refused, not overrun.
    EXPECT_EQ(-1, s.GetElement(3, &untouched, 40));
    // The 7 set beforehand has to survive all three refused calls: a refusal returns -1 and leaves
    // the destination as it was.
    EXPECT_EQ(7, untouched.nClose);
}

TEST(TADataSeriesTest, LayoutsGiveElementSizes)
{
    const int sizes[] = {48, 32, 16, 24, 32, 40, 4};
    for (int nLayout = 0; nLayout < 7; ++nLayout) {
        CTADataSeries s(27, "2317,5", 3, nLayout, 3, 3, 0, NULL);
        EXPECT_EQ(sizes[nLayout], s.GetElementSize());
        ASSERT_TRUE(s.GetBuffer() != NULL);
        // With NULL as the source the series still allocates and clears its buffer. The byte read
        // is the last one of three elements, offset 48 * 3 - 1 = 143 for layout 0, so clearing
        // that stops short is noticed.
        EXPECT_EQ(0, static_cast<const BYTE*>(s.GetBuffer())[sizes[nLayout] * 3 - 1]);
        EXPECT_EQ("2317,5", s.GetParamText());
        EXPECT_EQ(27, s.GetType());
    }
    // Layout 9 lies outside the codes 0 to 6: there is no buffer, the element size falls back to
    // 4, and a read fails although b is large enough for any known layout.
    CTADataSeries unknown(27, "", 3, 9, 3, 3, 0, NULL);
    EXPECT_TRUE(unknown.GetBuffer() == NULL);
    EXPECT_EQ(4, unknown.GetElementSize());
    BYTE b[48];
    EXPECT_EQ(-1, unknown.GetElement(0, b, sizeof(b)));
}

// The sorts get untyped pointers, so the keys must stay the three leading 32-bit integers in this
// order. cTag is no key; it identifies a record after sorting.
struct TASortRecord
{
    INT32 nFirst, nSecond, nThird;
    char cTag;
};

TEST(TADataSeriesTest, SortsKeepEqualKeysInOrder)
{
    // Records a and c share key 3. A stable sort has to give b(1), d(2), a(3), c(3), with a still
    // ahead of c.
    TASortRecord recs[] = {{3, 0, 0, 'a'}, {1, 0, 0, 'b'}, {3, 0, 0, 'c'}, {2, 0, 0, 'd'}};
    CPtrArray arr;
    // The reference matters: the array keeps addresses, and a loop copy would leave it pointing at
    // a variable that is gone.
    for (TASortRecord& r : recs)
        arr.Add(&r);
    CTADataSeries::SortByKey(arr);
    std::string order;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        order += static_cast<TASortRecord*>(arr[i])->cTag;
    EXPECT_EQ("bdac", order);

    // The second and third sorts read their own key fields.
    TASortRecord more[] = {{9, 3, 2, 'a'}, {8, 1, 3, 'b'}, {7, 3, 1, 'c'}, {6, 2, 1, 'd'}};
    CPtrArray b, c;
    for (TASortRecord& r : more) {
        b.Add(&r);
        c.Add(&r);
    }
    // nFirst falls from 9 to 6, so sorting by it would give "dcba". By nSecond the order is b(1),
    // d(2), a(3), c(3); by nThird it is c(1), d(1), a(2), b(3), again with ties in insertion
    // order.
    CTADataSeries::SortByKeyB(b);
    CTADataSeries::SortByKeyC(c);
    std::string orderB, orderC;
    for (INT_PTR i = 0; i < 4; ++i) {
        orderB += static_cast<TASortRecord*>(b[i])->cTag;
        orderC += static_cast<TASortRecord*>(c[i])->cTag;
    }
    EXPECT_EQ("bdac", orderB);
    EXPECT_EQ("cdab", orderC);
}

class TADataSeriesRefreshTest : public CTAObjFixture
{
};

TEST_F(TADataSeriesRefreshTest, TypeWithoutMinuteDataIsNeverCurrent)
{
    SetQuote(20170703, 100, 105, 99, 5000);
    Trade(9 * 3600 + 60, 101, 10);
    MakeKey();
    CTADataSeries s(20, "", 4, 2, 4, 4, 0, NULL);
    EXPECT_FALSE(s.RefreshMinuteData(key, 2));
    // The repeat shows that a failed refresh does not mark the series as current for the next
    // call.
    EXPECT_FALSE(s.RefreshMinuteData(key, 2));
    EXPECT_FALSE(s.RefreshMinuteData(NULL, 2));

    // In the engine: a minute chart with a type-20 series (id 28) is not current, check after check.
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 2, 10, TRUE));
    std::vector<TAData_1> recs(10);
    memset(recs.data(), 0, recs.size() * sizeof(TAData_1));
    ASSERT_TRUE(obj.LoadHistory(key, 2, 10, 1, 0, 0, FALSE));
    ASSERT_TRUE(obj.AddSeries(key, 28, "", recs.data(), 10, 2, 10, 1, 0));
    EXPECT_EQ(20, obj.GetSeries(1)->GetType());
    EXPECT_FALSE(obj.AreSeriesCurrent(key));
    EXPECT_FALSE(obj.AreSeriesCurrent(key));
    EXPECT_FALSE(obj.AreSeriesCurrent(NULL));
}

TEST_F(TADataSeriesRefreshTest, NewestElementTakesTodaysValuesOnce)
{
    SetHistory(8, DailyBars(20170628, 3), 20170630);
    SetQuote(20170703, 100, 105, 99, 5000);
    RTHeader2 h;
    // The stored quote is raw bytes, so its header is copied out, changed and written back. The
    // assignment leaves just the header as the quote.
    memcpy(&h, feed.quotes[kID].data(), sizeof(h));
    h.nInSize = 300;
    h.nOutSize = 400;
    feed.quotes[kID].assign(reinterpret_cast<const BYTE*>(&h), reinterpret_cast<const BYTE*>(&h) + sizeof(h));
    Trade(9 * 3600, 101, 10);
    MakeKey();
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 4, 3, 0, 0, FALSE));
    // In/out volumes (id 14, type 11): records of the stored days.
    TAData_2 recs[4] = {{20170629, 0, 1, 2}, {20170630, 0, 3, 4}, {20170701, 0, 5, 6}, {0, 0, 0, 0}};
    // Four records are handed over but three count; the fourth is zeroed spare room. The newest,
    // index 2, is dated 20170701, before the quote's 20170703, which makes it out of date.
    ASSERT_TRUE(obj.AddSeries(key, 14, "", recs, 4, 3, 4, 3, 0));
    CTADataSeries* p = obj.GetSeries(1);
    ASSERT_EQ(11, p->GetType());
    // This check also does the refresh: the newest record is overwritten in place with the quote's
    // date and volumes, and nothing is appended or shifted.
    EXPECT_TRUE(obj.AreSeriesCurrent(key));
    // This pointer is used again after the second check, so it relies on a refresh leaving the
    // buffer where it is.
    const TAData_2* r = static_cast<const TAData_2*>(p->GetBuffer());
    EXPECT_EQ(20170703, r[2].nDate);
    EXPECT_EQ(300.0, r[2].dValue1);
    EXPECT_EQ(400.0, r[2].dValue2);
    EXPECT_EQ(20170630, r[1].nDate);

    // Dated today, the element is current and is not read again.
    h.nInSize = 999;
    feed.quotes[kID].assign(reinterpret_cast<const BYTE*>(&h), reinterpret_cast<const BYTE*>(&h) + sizeof(h));
    key->UpdateQuote();
    EXPECT_TRUE(obj.AreSeriesCurrent(key));
    EXPECT_EQ(300.0, r[2].dValue1);

    // The same type at a minute frequency asks the library for its minute data.
    EXPECT_TRUE(p->RefreshMinuteData(key, 2));
}

TEST_F(TADataSeriesRefreshTest, EmptyWindowIsCurrentWithoutAsking)
{
    // Slots, count and first index are all zero, so the result has to come from the window alone.
    CTADataSeries s(16, "", 0, 2, 0, 0, 0, NULL);
    // No key at all: an empty window needs nothing from the library.
    EXPECT_TRUE(s.RefreshInstant(NULL));
}

} // namespace
