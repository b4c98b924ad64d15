/*
 * Checks how trade rows are stored, ordered and turned into cell texts. The first tests put bare
 * rows, told apart by their code, into a ring and follow slots, write position and filled flag
 * through wrapping and resizing. The fixture tests build rows from trade values and a symbol list,
 * add them to the ring and read cells back by slot and field number; the last one feeds trades to
 * a queue instead. The fixture sets the symbols before a row is built and the capacity before one
 * is added.
 */
#include "TSTableRow.h"
#include "TSTestPane.h"

#include <gtest/gtest.h>

namespace {

// The tests never delete a row the ring has accepted; a row that was refused, or popped from a
// queue, is deleted by the test itself.
CTSTableRow* Row(const char* pszCode)
{
    CTSTableRow* p = new CTSTableRow;
    p->code = pszCode;
    return p;
}

CString CodeAt(const CTSTableRowRing& ring, int nSlot)
{
    const CTSTableRow* p = ring.GetRow(nSlot);
    return p != NULL ? p->code : CString("-");
}

// A ring of capacity 3 after A, B, C, D.
void FillABCD(CTSTableRowRing& ring)
{
    ring.SetCapacity(3);
    for (const char* c : {"A", "B", "C", "D"})
        ring.AddRow(Row(c));
}

TEST(TSTableRowRing, WrappedRingHoldsTheNewestAndLaysOutTheDisplayIndex)
{
    CTSTableRowRing ring;
    FillABCD(ring);
    EXPECT_EQ("D", CodeAt(ring, 0));
    EXPECT_EQ("B", CodeAt(ring, 1));
    EXPECT_EQ("C", CodeAt(ring, 2));
    EXPECT_EQ(1, ring.GetWrite());
    EXPECT_TRUE(ring.IsFilled());

    // Positions run from the oldest shown row to the newest and are then turned by the rotation.
    // The result is the first free position, 3 in the first case, or with none free the position
    // of the oldest row shown. For size 2 and rotation 1, C in slot 2 lies at position 1, so the
    // result is 1; rotation 3 gives the same, as 3 % 2 = 1.
    struct Case { int size; int rotation; std::vector<int> slots; int result; } cases[] = {
        {5, 0, {1, 2, 0, -1, -1}, 3},   // B, C, D and two free positions
        {3, 0, {1, 2, 0}, 0},           // exactly full
        {2, 0, {2, 0}, 0},              // the two newest, oldest first: C, D
        {2, 1, {0, 2}, 1},              // rotated by one: D, C
        {2, 3, {0, 2}, 1},              // rotation taken modulo the size
        {1, 0, {0}, 0},                 // only D
        {0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> display((size_t)c.size, 99);
        EXPECT_EQ(c.result, ring.FillDisplayIndex(display, c.rotation)) << c.size << "/" << c.rotation;
        EXPECT_EQ(c.slots, display) << c.size << "/" << c.rotation;
    }
    // A ring not yet come round: from slot 0 on.
    CTSTableRowRing fresh;
    fresh.SetCapacity(4);
    fresh.AddRow(Row("A"));
    fresh.AddRow(Row("B"));
    std::vector<int> display(3, 99);
    // With a free position left the rotation of 2 has no effect: the rows stay at 0 and 1, and 2
    // is free.
    EXPECT_EQ(2, fresh.FillDisplayIndex(display, 2));
    EXPECT_EQ((std::vector<int>{0, 1, -1}), display);
}

TEST(TSTableRowRing, ShrinkingAFullRingKeepsTheNewestInOrder)
{
    CTSTableRowRing ring;
    FillABCD(ring);
    // The slots hold D, B, C. Read from the oldest on, B is dropped and C, D move to slots 0 and
    // 1; both are taken, so writing goes on at 0.
    ring.Resize(2);
    EXPECT_EQ(2, ring.GetCapacity());
    EXPECT_EQ("C", CodeAt(ring, 0));
    EXPECT_EQ("D", CodeAt(ring, 1));
    EXPECT_EQ(0, ring.GetWrite());
    EXPECT_TRUE(ring.IsFilled());
}

// A full ring resized to the slots it has stays as it is: re-laying its rows from slot 0 would
// leave the write position past the last slot.
TEST(TSTableRowRing, ResizingToTheSameSizeKeepsTheRingAndItsWritePosition)
{
    CTSTableRowRing ring;
    FillABCD(ring);
    ring.Resize(3);
    EXPECT_EQ(3, ring.GetCapacity());
    EXPECT_EQ(1, ring.GetWrite());
    EXPECT_TRUE(ring.IsFilled());
    EXPECT_EQ(1, ring.AddRow(Row("E")));
    EXPECT_EQ("D", CodeAt(ring, 0));
    EXPECT_EQ("E", CodeAt(ring, 1));
    EXPECT_EQ("C", CodeAt(ring, 2));
}

TEST(TSTableRowRing, GrowingAndShrinkingKeepTheOrderOfArrival)
{
    CTSTableRowRing ring;
    FillABCD(ring);
    // Growing lays the rows out again from the oldest: D, B, C becomes B, C, D. Slots 3 and 4 are
    // free, so writing goes on at 3 and the ring no longer counts as filled.
    ring.Resize(5);
    EXPECT_EQ("B", CodeAt(ring, 0));
    EXPECT_EQ("C", CodeAt(ring, 1));
    EXPECT_EQ("D", CodeAt(ring, 2));
    EXPECT_EQ("-", CodeAt(ring, 3));
    EXPECT_EQ(3, ring.GetWrite());
    EXPECT_FALSE(ring.IsFilled());
    // Not filled, shrinking to no fewer slots than rows keeps them in place.
    ring.Resize(4);
    EXPECT_EQ(4, ring.GetCapacity());
    EXPECT_EQ(3, ring.GetWrite());
    EXPECT_EQ("D", CodeAt(ring, 2));
    // Not filled, shrinking below the rows keeps the newest.
    ring.Resize(2);
    EXPECT_EQ("C", CodeAt(ring, 0));
    EXPECT_EQ("D", CodeAt(ring, 1));
    EXPECT_EQ(0, ring.GetWrite());
    EXPECT_TRUE(ring.IsFilled());
    // A ring without slots refuses rows.
    CTSTableRowRing empty;
    CTSTableRow* pRow = Row("X");
    // The 0 returned here is also a valid slot number, so the result alone does not show a
    // refusal. The row stays the caller's to delete.
    EXPECT_EQ(0, empty.AddRow(pRow));
    delete pRow;
    EXPECT_EQ(0, empty.SetCapacity(2));
    EXPECT_EQ(-1, empty.SetCapacity(-1));
    EXPECT_EQ(2, empty.GetCapacity());
}

class TSTableRowBuild : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_symbols.Fill({{"2330.TW", "TSMC", 1}, {"ABC", "Alpha", 1}, {"TXF.TW", "Futures", 10}}));
        m_ring.SetSymbols(&m_symbols.list);
        m_ring.SetCapacity(10);
        m_queue.SetSymbols(&m_symbols.list);
        m_queue.SetCapacity(10);
    }
    // Builds a row of the entry into the ring; its slot.
    int Add(int nIndex, const CTSTradeValues& v)
    {
        CTSTableRow* pRow = new CTSTableRow;
        pRow->symbolIndex = nIndex;
        EXPECT_TRUE(m_ring.BuildRow(pRow, &v, 1));
        return m_ring.AddRow(pRow);
    }

    CTSTestSymbols m_symbols;
    CTSTableRowRing m_ring;
    CTSTableRowQueue m_queue;
};

TEST_F(TSTableRowBuild, CodeCellsAreCutBeforeTheirSuffixUnlessRaw)
{
    const int s1 = Add(0, TradeValues(50000, 50500, 34200));
    const int s2 = Add(1, TradeValues(1000, 1000, 34200));
    CString str;
    m_ring.GetCellText(s1, 1, str, 0);
    EXPECT_EQ("2330", str);
    m_ring.GetCellText(s1, 1, str, 1);
    EXPECT_EQ("2330.TW", str);
    m_ring.GetCellText(s2, 1, str, 0);
    EXPECT_EQ("ABC", str);
    // Slot 7 holds no row. The call also has to clear the string, which still holds ABC.
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(7, 1, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    // Values and texts of the trade.
    EXPECT_EQ(50500, m_ring.GetCellText(s1, 48, str, 0));
    EXPECT_EQ("505.00", str);
    EXPECT_EQ(500, m_ring.GetCellText(s1, 78, str, 0));
    EXPECT_EQ("+5.00", str);
    // Field 79 returns the change itself, 500, while its text is the percentage: 500 of 50000 is
    // +1.00.
    EXPECT_EQ(500, m_ring.GetCellText(s1, 79, str, 0));
    EXPECT_EQ("+1.00", str);
    EXPECT_EQ(3, m_ring.GetCellText(s1, 51, str, 0));
    EXPECT_EQ("3", str);
    EXPECT_EQ(50000, m_ring.GetCellText(s1, 6, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(s1, 999, str, 0));
}

// The product column (field 2) shows the quote's own name, not its code.
TEST_F(TSTableRowBuild, TheNameCellIsTheQuotesName)
{
    const int s1 = Add(0, TradeValues(50000, 50500, 34200));
    const int s2 = Add(1, TradeValues(1000, 1000, 34200));
    CString str;
    m_ring.GetCellText(s1, 2, str, 0);
    EXPECT_EQ("TSMC", str);
    m_ring.GetCellText(s2, 2, str, 0);
    EXPECT_EQ("Alpha", str);
    ASSERT_TRUE(m_ring.GetRow(s1) != NULL);
    EXPECT_EQ("TSMC", m_ring.GetRow(s1)->name);
}

TEST_F(TSTableRowBuild, AFallingChangeLosesItsMinusOnlyInRawForm)
{
    const int s = Add(0, TradeValues(50000, 49500, 34200));
    CString str;
    EXPECT_EQ(-500, m_ring.GetCellText(s, 78, str, 0));
    EXPECT_EQ("-5.00", str);
    // The raw form drops the sign from the text only; the returned value stays -500.
    EXPECT_EQ(-500, m_ring.GetCellText(s, 78, str, 1));
    EXPECT_EQ("5.00", str);
}

TEST_F(TSTableRowBuild, SymbolType10HasNoVolumes)
{
    const int s = Add(2, TradeValues(1000, 1010, 34200));
    CString str;
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(s, 51, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(s, 52, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(10, m_ring.GetRowSymbolType(s));
}

TEST_F(TSTableRowBuild, TradeTimesAsText)
{
    // Times count seconds from midnight: 34200 = 9 * 3600 + 30 * 60. Zero and negative values
    // count as no time, so midnight itself shows as dashes.
    struct Case { int time; const char* text; } cases[] = {{0, "--"}, {34200, "09:30:00"}, {-5, "--"}, {48599, "13:29:59"}};
    for (const Case& c : cases) {
        const int s = Add(0, TradeValues(50000, 50500, c.time));
        CString str;
        m_ring.GetCellText(s, 47, str, 0);
        EXPECT_EQ(c.text, str) << c.time;
    }
}

TEST_F(TSTableRowBuild, NoPriceAndNoReference)
{
    CTSTradeValues v = TradeValues(0, 0, 34200);
    v.nBid = 0;
    v.nAsk = kTSNoValue;
    const int s = Add(0, v);
    CString str;
    // Without a price the price and change cells are blank, while fields 79, 49 and 50 show
    // dashes. The second row has a price but no reference, and there the change shows dashes too.
    EXPECT_EQ(0, m_ring.GetCellText(s, 48, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(s, 78, str, 0));
    EXPECT_TRUE(str.IsEmpty());
    m_ring.GetCellText(s, 79, str, 0);
    EXPECT_EQ("--", str);
    m_ring.GetCellText(s, 49, str, 0);
    EXPECT_EQ("--", str);
    m_ring.GetCellText(s, 50, str, 0);
    EXPECT_EQ("--", str);
    // A price with no reference at all.
    const int s2 = Add(0, TradeValues(0, 50500, 34200));
    m_ring.GetCellText(s2, 78, str, 0);
    EXPECT_EQ("--", str);
}

TEST_F(TSTableRowBuild, TheMarketComesFromTheMarketTable)
{
    OVExchEntry entries[2] = {};
    entries[0].nExchID = 9;
    strcpy(entries[0].szName, "OTHER");
    entries[1].nExchID = 1;
    strcpy(entries[1].szName, "TWSE");
    ovStockSetExchEntries(entries, 2);
    const int s = Add(0, TradeValues(50000, 50500, 34200));
    // The market table is emptied before the cell is read, so the row must have taken the name
    // when it was built. The second row is built against the empty table and has no market.
    ovStockSetExchEntries(NULL, 0);
    CString str;
    EXPECT_EQ(1, m_ring.GetCellText(s, 112, str, 0));
    EXPECT_EQ("TWSE", str);
    const int s2 = Add(0, TradeValues(50000, 50500, 34200));
    EXPECT_EQ(kTSNoValue, m_ring.GetCellText(s2, 112, str, 0));
}

TEST_F(TSTableRowBuild, AQueueWithLimitTwoHoldsTheLastThreeAndUnknownSymbolsAddNothing)
{
    // One row more than the limit may wait: of the trades at 34200 to 34203 the first is dropped
    // and three remain. Pop hands out the oldest of them, 34201.
    m_queue.SetCapacity(2);
    for (int i = 0; i < 4; ++i) {
        const CTSTradeValues v = TradeValues(50000, 50000 + i * 100, 34200 + i);
        m_queue.AddTrade(0, &v, 1);
    }
    EXPECT_EQ(3, m_queue.GetCount());
    const CTSTradeValues v = TradeValues(50000, 50000, 34200);
    m_queue.AddTrade(42, &v, 1);
    m_queue.AddTrade(0, NULL, 1);
    EXPECT_EQ(3, m_queue.GetCount());
    CTSTableRow* pRow = NULL;
    ASSERT_TRUE(m_queue.Pop(pRow));
    EXPECT_EQ(34201, pRow->time);
    delete pRow;
    m_queue.Clear();
    // On an empty queue Pop has to null the pointer, which until then still points at the row just
    // deleted.
    EXPECT_FALSE(m_queue.Pop(pRow));
    EXPECT_EQ(nullptr, pRow);
}

} // namespace
