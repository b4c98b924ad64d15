/*
 * Feeds tick text to a single tick box and checks the records, the count, the header and the pulls
 * that follow. TickSymbol ties together an owner, an item with one tick list and a symbol; its
 * helpers turn readable text into tokens and pass them to the box as indexed ticks, blocks or
 * positioned lines. Tick indexes in the text start at 1, record positions in the box at 0. Pulls
 * the box asks for end up in the owner's m_pulls, where the gap tests read them.
 */
#include "bytes/TextToken.h"
#include "objects/FeedConfig.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "TestSupport.h"

#include <string.h>

namespace {

// A symbol whose header has the given type and whose tick box 1 has the given tick type.
struct TickSymbol
{
    // With arrays FALSE the symbol is allocated but not loaded, so its box has no record array and
    // keeps only the latest tick.
    TickSymbol(int headerType, int tickType, int time, int index = 0, BOOL arrays = TRUE)
        : item(&owner, headerType)
    {
        config = item.AddTick(1, tickType, time, index);
        if (arrays) {
            symbol = item.MakeSymbol("2330");
        } else {
            symbol = new CSymbolObject(&owner, 1, RTSymbolKey("2330"), "2330", item.m_pItem, "");
            symbol->EnsureAllocated();
        }
        box = symbol->GetTickBox(1);
        header = symbol->GetHeader();
    }
    ~TickSymbol() { delete symbol; }

    int Indexed(const char* readable, BOOL listWanted = FALSE)
    {
        // The tokenizer is given a pointer to writable characters, so it works on a local copy
        // that has to live as long as it does.
        std::string buf = RT(readable);
        CTextToken t(&buf[0], (int)buf.size());
        return box->ApplyIndexed(&t, listWanted);
    }
    int BlockTokens(const char* readable, BOOL listWanted, int* start = nullptr, int* lines = nullptr)
    {
        std::string buf = RT(readable);
        CTextToken t(&buf[0], (int)buf.size());
        return box->ApplyBlockTokens(&t, start, lines, listWanted);
    }
    int Positioned(const char* readable, int* position)
    {
        std::string buf = RT(readable);
        CTextToken t(&buf[0], (int)buf.size());
        return box->ApplyPositioned(&t, position);
    }
    // Trade at tick index n: time, price, volume, total volume.
    int Trade(int n, int time, int price, int volume, int total, BOOL listWanted = FALSE)
    {
        char text[128];
        // The time is padded to six digits: 90000 becomes 090000, which is 09:00:00. Fields 47,
        // 48, 51 and 52 are time, price, volume and total volume.
        snprintf(text, sizeof(text), "%d|47^48^51^52|%06d^%d^%d^%d", n, time, price, volume, total);
        return Indexed(text, listWanted);
    }
    // Takes a record position, one less than the tick index: Field(10, 4) is the price of tick 11.
    INT32 Field(int position, int offset) { return ReadI32(box->GetRecord(position) + offset); }

    // The order matters: item is constructed with the address of owner, and members are built in
    // order of declaration. The symbol is deleted in the destructor body, before both are
    // destroyed.
    CTestOwner owner;
    CTestItem item;
    CTickConfig* config;
    CSymbolObject* symbol;
    CTickBox* box;
    CHeaderBox* header;
};

TEST(TickBox, IndexedSectionLandsAtItsPosition)
{
    TickSymbol s(2, 1, 1);
    ASSERT_EQ(1, s.Indexed("11|47^48^51|093001^2550^3"));
    EXPECT_EQ(11, s.box->GetCount());
    // Index 11 lies at position 10, and a record of tick type 1 is 29 bytes long.
    const BYTE* rec = s.box->GetData() + 10 * 29;
    // Times are stored as seconds of the day: 9 * 3600 + 30 * 60 + 1 = 34201.
    EXPECT_EQ(34201, ReadI32(rec));
    EXPECT_EQ(2550, ReadI32(rec + 4));
    EXPECT_EQ(3, ReadI32(rec + 8));
    // Fields the section did not name must be 0, as must the ten skipped records before it, which
    // is how they are recognised as missing.
    for (int i = 12; i < 29; ++i)
        EXPECT_EQ(0, rec[i]);
    for (int i = 0; i < 10 * 29; ++i)
        ASSERT_EQ(0, s.box->GetData()[i]);
    EXPECT_EQ(0, memcmp(rec, s.box->GetLatest(), 29));
    // Index 11 is held but nothing before it, so the first missing one is 1.
    EXPECT_EQ(1, s.box->FirstMissingIndex());
}

TEST(TickBox, NewTickFeedsTheHeader)
{
    TickSymbol s(2, 1, 1);
    s.header->SetIntField(6, 90);      // previous close
    for (int i = 1; i <= 10; ++i)
        ASSERT_EQ(1, s.Trade(i, 90000 + i, 100 + i, 1, i));
    const RTHeader2* h = reinterpret_cast<const RTHeader2*>(s.header->GetData());
    // The prices ran from 101 to 110, so the open and low are 101, the high is 110, and the two
    // prices before the newest are 109 and 108.
    EXPECT_EQ(101, h->p.nOpen);
    EXPECT_EQ(110, h->p.nHigh);
    EXPECT_EQ(101, h->p.nLow);
    EXPECT_EQ(109, h->p.nPrePrice[0]);
    EXPECT_EQ(108, h->p.nPrePrice[1]);
    EXPECT_EQ(10, h->nTotalVolume);

    // index 11: previous prices shift by record 10's price, the direction is pushed
    UINT32 history = h->p.dwDirection;
    ASSERT_EQ(1, s.Trade(11, 90011, 105, 2, 12));
    EXPECT_EQ(110, h->p.nPrePrice[0]);
    EXPECT_EQ(109, h->p.nPrePrice[1]);
    // The history keeps two bits per trade in the low 24 bits. A new trade shifts it left by two,
    // the mask drops what passes bit 23, and 2 is entered for a fall.
    EXPECT_EQ(((history << 2) & 0x00FFFFFC) + 2, h->p.dwDirection);   // 105 below 110
    EXPECT_EQ(12, h->nTotalVolume);

    // index 11 again: no shift, no push; the record is overwritten, totals still follow
    history = h->p.dwDirection;
    ASSERT_EQ(1, s.Trade(11, 90011, 106, 3, 13));
    EXPECT_EQ(110, h->p.nPrePrice[0]);
    EXPECT_EQ(history, h->p.dwDirection);
    EXPECT_EQ(106, s.Field(10, 4));
    EXPECT_EQ(13, h->nTotalVolume);

    // a total volume sent in the same frame wins
    s.header->ApplyPairs(RT("52^500"), TRUE, TRUE, nullptr);
    ASSERT_EQ(1, s.Trade(12, 90012, 107, 1, 14));
    EXPECT_EQ(500, h->nTotalVolume);
}

TEST(TickBox, RewindZeroesTheRecordsFromTheIndexOn)
{
    TickSymbol s(2, 1, 1);
    for (int i = 1; i <= 10; ++i)
        s.Trade(i, 90000 + i, 100 + i, 1, i);
    // Index 5 after 10 takes the list back: the new record replaces tick 5, and positions 5 to 9,
    // the former ticks 6 to 10, are zeroed so they cannot pass for valid ticks later.
    ASSERT_EQ(1, s.Trade(5, 90100, 200, 1, 50));
    EXPECT_EQ(5, s.box->GetCount());
    EXPECT_EQ(200, s.Field(4, 4));
    for (int pos = 5; pos < 10; ++pos)
        EXPECT_EQ(0, s.Field(pos, 0)) << pos;
    EXPECT_EQ(104, s.Field(3, 4));
    // The previous price is 110, from tick 10, the newest before the list went back, and not the
    // 104 of tick 4.
    EXPECT_EQ(110, reinterpret_cast<const RTHeader2*>(s.header->GetData())->p.nPrePrice[0]);
}

TEST(TickBox, FirstTickOfAnIndexedListMakesNoTradeUpdate)
{
    TickSymbol s(3, 2, 1, 1);
    ASSERT_EQ(1, s.Trade(1, 90000, 500, 1, 1));
    // Header field 8, the trade price, is still 0 after the first tick of the list; the second one
    // sets it to 510.
    EXPECT_EQ(0, s.header->GetIntField(8));
    ASSERT_EQ(1, s.Trade(2, 90100, 510, 1, 2));
    EXPECT_EQ(510, s.header->GetIntField(8));
}

TEST(TickBox, CapacityGrowsInWholeSteps)
{
    // The step is not always the initial size: type 26 starts at 200 and grows by 100. Type 31
    // asked for 25 goes from 10 to 30 in whole steps, and asking for the present capacity changes
    // nothing.
    struct Case
    {
        int type, initial, ask, after;
    } cases[] = {
        {1, 100, 101, 200}, {7, 1000, 1001, 2000}, {8, 500, 501, 1000}, {10, 50, 51, 100},
        {19, 10, 11, 20},   {26, 200, 201, 300},   {31, 10, 25, 30},    {2, 100, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TickSymbol s(2, c.type, 1);
        EXPECT_EQ(c.initial, s.box->GetCapacity());
        EXPECT_EQ(c.initial * s.box->RecordSize(), s.box->GetLength());
        BYTE* old = s.box->GetData();
        // A mark in the first record, read back below through a fresh GetData call because growing
        // may move the array.
        old[0] = 7;
        ASSERT_EQ(1, s.box->EnsureCapacity(c.ask));
        EXPECT_EQ(c.after, s.box->GetCapacity());
        EXPECT_EQ(c.after * s.box->RecordSize(), s.box->GetLength());
        EXPECT_EQ(7, s.box->GetData()[0]);      // old records kept
    }
}

TEST(TickBox, IndexesBeyondTheBoundAreRefused)
{
    TickSymbol s(2, 1, 1);
    s.Trade(3, 90000, 100, 1, 1);
    // One past the bound, and the largest int, where computing a size or adding to the index would
    // overflow if it were done before the check.
    const int big[] = {RT_MAX_TICK_RECORDS + 1, 2147483647};
    for (int index : big) {
        char text[96];
        snprintf(text, sizeof(text), "%d|47^48|090001^5", index);
        EXPECT_EQ(0, s.Indexed(text));
        EXPECT_EQ(3, s.box->GetCount());
        EXPECT_EQ(100, s.box->GetCapacity());
    }
    EXPECT_EQ(0, s.box->EnsureCapacity(RT_MAX_TICK_RECORDS + 1));
    // The bound itself is still allowed, and the price of tick 3 survives the growth.
    EXPECT_EQ(1, s.box->EnsureCapacity(RT_MAX_TICK_RECORDS));
    EXPECT_EQ(RT_MAX_TICK_RECORDS, s.box->GetCapacity());
    EXPECT_EQ(100, s.Field(2, 4));
    EXPECT_TRUE(HeapIsIntact());
}

TEST(TickBox, GapsOfATimeSeries)
{
    TickSymbol s(3, 2, 1);
    for (int i : {1, 2, 3, 7, 8, 9})
        s.Trade(i, 90000 + i, 100, 1, i);
    CRTIntArray starts, lengths;
    ASSERT_EQ(1, s.box->CollectGaps(starts, lengths, 0));
    // A gap is reported as first index and length: 4 and 3 stand for the ticks 4, 5 and 6.
    EXPECT_EQ(4, starts[0]);
    EXPECT_EQ(3, lengths[0]);
    EXPECT_EQ(4, s.box->FirstMissingIndex());
    // HasGap takes a position counted from 0 and a length. Length 0 looks through the whole list,
    // (0, 3) covers ticks 1 to 3, which are held, and (2, 2) covers ticks 3 and 4, of which 4 is
    // missing.
    EXPECT_EQ(1, s.box->HasGap(0, 0));
    EXPECT_EQ(0, s.box->HasGap(0, 3));
    EXPECT_EQ(1, s.box->HasGap(2, 2));
    EXPECT_EQ(1, s.box->HasGap(8, 2));      // beyond the records held

    // the scan asked for by a wanted list becomes one multi-range pull
    s.owner.m_pulls.clear();
    // Tick 12 opens a second gap, 10 and 11. With the list wanted, both gaps go out in a single
    // pull of kind 7 as "4,3;10,2".
    s.Trade(12, 90012, 100, 1, 12, TRUE);
    ASSERT_EQ(1u, s.owner.m_pulls.size());
    EXPECT_EQ(7, s.owner.m_pulls[0].kind);
    std::vector<std::string> params = s.owner.m_pulls[0].params;
    ASSERT_EQ(4u, params.size());
    EXPECT_EQ("2330,1", params[0]);
    EXPECT_EQ("1", params[2]);
    EXPECT_EQ("4,3;10,2", params[3]);
}

TEST(TickBox, LongGapsAreCutAtTheLimit)
{
    TickSymbol s(3, 2, 1);
    // Stored with time 0, so this record counts as missing itself; it only brings the count near
    // enough for index 3001 to be accepted.
    s.Trade(2501, 0, 100, 1, 0);    // a list grows over one gap window at a time
    s.Trade(3001, 90000, 100, 1, 1);
    s.Trade(3002, 90001, 100, 1, 2);
    CRTIntArray starts, lengths;
    // Indexes 1 to 3000 are missing and no range may exceed 2500, so the gap is split into 1 with
    // length 2500 and 2501 with length 500.
    ASSERT_EQ(2, s.box->CollectGaps(starts, lengths, 0));
    EXPECT_EQ(1, starts[0]);
    EXPECT_EQ(2500, lengths[0]);
    EXPECT_EQ(2501, starts[1]);
    EXPECT_EQ(500, lengths[1]);

    // an open gap at the end counts only when it is the first of the scan
    TickSymbol t(3, 2, 1);
    for (int i = 1; i <= 5; ++i)
        t.Trade(i, 90000 + i, 100, 1, i);
    t.Trade(8, 0, 100, 1, 8);       // a record of time 0 counts as missing
    starts.RemoveAll();
    lengths.RemoveAll();
    // Ticks 6 and 7 were not sent and 8 has time 0, which gives one gap from 6 with length 3,
    // reaching the end of the list.
    ASSERT_EQ(1, t.box->CollectGaps(starts, lengths, 0));
    EXPECT_EQ(6, starts[0]);
    EXPECT_EQ(3, lengths[0]);
}

TEST(TickBox, VolumeCheckWindowInGapScan)
{
    TickSymbol s(3, 2, 1, 1);
    s.config->m_nVolCheck = 1;
    // Seconds of the day: 32400 is 09:00:00 and 48300 is 13:25:00. Inside this window a record
    // without volume counts as missing.
    s.config->m_nCheckStart = 32400;
    s.config->m_nCheckEnd = 48300;
    s.Trade(1, 90000, 100, 5, 5);
    s.Trade(2, 100000, 100, 0, 5);      // 10:00:00, no volume: missing
    s.Trade(3, 100100, 100, 5, 10);
    s.Trade(4, 133000, 100, 0, 10);     // 13:30:00, outside the window
    s.Trade(5, 133100, 100, 5, 15);
    s.Trade(6, 133200, 100, 0, 15);     // the last record is not scanned
    CRTIntArray starts, lengths;
    // Only tick 2 is reported: tick 4 is outside the window and tick 6 is the last record.
    ASSERT_EQ(1, s.box->CollectGaps(starts, lengths, 0));
    EXPECT_EQ(2, starts[0]);
    EXPECT_EQ(1, lengths[0]);
    EXPECT_EQ(1, s.box->HasGap(3, 1));      // HasGap counts every zero volume
    EXPECT_EQ(0, s.box->HasGap(4, 1));

    // trades lists keep no gap scan of their own
    TickSymbol trades(2, 1, 1);
    trades.Trade(5, 90000, 100, 1, 1);
    EXPECT_EQ(0, trades.box->CollectGaps(starts, lengths, 0));
    EXPECT_EQ(0, trades.box->HasGap(0, 0));
}

TEST(TickBox, BlocksOfATimeList)
{
    TickSymbol s(3, 2, 1);
    int start = 0, lines = 0;
    // A block is a start index, the field ids, then one line per record. Start 3 with two lines
    // fills ticks 3 and 4, so the count becomes 3 + 2 - 1 = 4.
    ASSERT_EQ(1, s.BlockTokens("3|47^48|090000^10|090100^11", FALSE, &start, &lines));
    EXPECT_EQ(3, start);
    EXPECT_EQ(2, lines);
    EXPECT_EQ(4, s.box->GetCount());
    EXPECT_EQ(10, s.Field(2, 4));
    EXPECT_EQ(11, s.Field(3, 4));
    EXPECT_EQ(11, ReadI32(s.box->GetLatest() + 4));

    // a shorter second line: the first stays stored, the count does not change
    EXPECT_EQ(0, s.BlockTokens("5|47^48|090200^12|090300", FALSE));
    EXPECT_EQ(12, s.Field(4, 4));
    EXPECT_EQ(4, s.box->GetCount());
    // an empty value is a missing value
    EXPECT_EQ(0, s.BlockTokens("7|47^48|090400^", FALSE));
    EXPECT_EQ(0, s.Field(6, 0));

    // the text form reads pulled replies the same way
    ASSERT_EQ(1, s.box->ApplyBlock(RT("1|47^48|085900^9").c_str(), &start, &lines, FALSE));
    EXPECT_EQ(9, s.Field(0, 4));
    EXPECT_EQ(4, s.box->GetCount());

    // a start of 0 clears the records but keeps the count
    ASSERT_EQ(1, s.BlockTokens("0|47^48|090000^1", FALSE));
    EXPECT_EQ(4, s.box->GetCount());
    EXPECT_EQ(0, s.Field(0, 4));
    // A heading without any line is refused.
    EXPECT_EQ(0, s.BlockTokens("2|47^48", FALSE));
}

TEST(TickBox, SnapshotListsByBlockAndByLine)
{
    TickSymbol s(2, 13, 0);
    int start = 0, lines = 0;
    // For a snapshot list the first number is the number of lines, not a start index. When the
    // list is not wanted the call still returns 1 but stores nothing.
    EXPECT_EQ(1, s.BlockTokens("2|71^48^51|B^100^5|A^101^6", FALSE));   // not wanted
    EXPECT_EQ(0, s.box->GetCount());
    ASSERT_EQ(1, s.BlockTokens("2|71^48^51|B^100^5|A^101^6", TRUE, &start, &lines));
    EXPECT_EQ(2, s.box->GetCount());
    const BYTE* rec = s.box->GetRecord(1);
    // A snapshot record is 9 bytes: one for the side, then price and volume as 4-byte integers at
    // the odd offsets 1 and 5.
    EXPECT_EQ('A', rec[0]);
    EXPECT_EQ(101, ReadI32(rec + 1));
    EXPECT_EQ(6, ReadI32(rec + 5));
    EXPECT_EQ(0, memcmp(rec, s.box->GetLatest(), 9));
    EXPECT_EQ(0, s.BlockTokens("3|71^48^51|B^100^5|A^101^6", TRUE));  // one line short

    int position = 0;
    // Position 3 in a list of 5: the count follows the list length, and the line lands at record
    // position 2.
    ASSERT_EQ(1, s.Positioned("3|5|71^48^51|B^99^1", &position));
    EXPECT_EQ(3, position);
    EXPECT_EQ(5, s.box->GetCount());
    EXPECT_EQ(99, ReadI32(s.box->GetRecord(2) + 1));
    EXPECT_EQ(0, s.Positioned("6|5|71^48^51|B^98^1", &position));   // outside the list
    EXPECT_EQ(0, s.Positioned("0|5|71^48^51|B^98^1", &position));
    EXPECT_EQ(0, s.Positioned("-2|5|71^48^51|B^98^1", &position));
    EXPECT_EQ(5, s.box->GetCount());
    // A count of 0 empties the list, count included, whereas a time list given a start of 0 keeps
    // its count.
    ASSERT_EQ(1, s.BlockTokens("0", TRUE));
    EXPECT_EQ(0, s.box->GetCount());

    // snapshot lists take no indexed records; time lists no positioned ones
    EXPECT_EQ(0, s.Indexed("1|47|090000"));
    TickSymbol t(2, 1, 1);
    EXPECT_EQ(0, t.Positioned("1|1|47|090000", &position));
}

TEST(TickBox, LatestOnlyKeepsJustTheNewestRecord)
{
    TickSymbol s(2, 1, 1, 0, FALSE);
    EXPECT_TRUE(s.box->IsLatestOnly());
    EXPECT_EQ(nullptr, s.box->GetData());
    ASSERT_EQ(1, s.Trade(40, 90000, 123, 1, 1));
    EXPECT_EQ(40, s.box->GetCount());
    EXPECT_EQ(123, ReadI32(s.box->GetLatest() + 4));
    // With no record array there is nothing to scan, so the answer is the newest index and not 1
    // as it is for a loaded list.
    EXPECT_EQ(40, s.box->FirstMissingIndex());
    // Two lines from 41 bring the count to 42, and the last line becomes the latest record.
    ASSERT_EQ(1, s.BlockTokens("41|47^48|090100^124|090200^125", FALSE));
    EXPECT_EQ(42, s.box->GetCount());
    EXPECT_EQ(125, ReadI32(s.box->GetLatest() + 4));
    EXPECT_EQ(nullptr, s.box->GetData());
}

TEST(TickBox, ABlockEndingBeforeTheNewestTickLeavesTheLatestRecord)
{
    for (BOOL arrays : {TRUE, FALSE}) {
        SCOPED_TRACE(arrays ? "records" : "latest record only");
        TickSymbol s(2, 1, 1, 0, arrays);
        ASSERT_EQ(1, s.BlockTokens("20|47^48^51|092950^10579^4", FALSE));
        ASSERT_EQ(1, s.Trade(21, 93010, 10950, 1, 5));
        // Snapshots answered before trade 21, pulled (text) and pushed (tokens), come after it.
        ASSERT_EQ(1, s.box->ApplyBlock(RT("20|47^48^51|092950^10579^4").c_str(), nullptr, nullptr, FALSE));
        EXPECT_EQ(21, s.box->GetCount());
        EXPECT_EQ(10950, ReadI32(s.box->GetLatest() + 4));
        // The block covers 19 and 20, so it ends one short of tick 21 and must leave both the
        // count and the latest record alone.
        ASSERT_EQ(1, s.BlockTokens("19|47^48^51|092940^10580^3|092950^10579^4", FALSE));
        EXPECT_EQ(21, s.box->GetCount());
        EXPECT_EQ(10950, ReadI32(s.box->GetLatest() + 4));
        // A block that reaches the newest tick, or goes beyond it, is taken.
        ASSERT_EQ(1, s.BlockTokens("21|47^48^51|093010^10955^1", FALSE));
        EXPECT_EQ(10955, ReadI32(s.box->GetLatest() + 4));
        ASSERT_EQ(1, s.box->ApplyBlock(RT("22|47^48^51|093020^10800^2").c_str(), nullptr, nullptr, FALSE));
        EXPECT_EQ(22, s.box->GetCount());
        EXPECT_EQ(10800, ReadI32(s.box->GetLatest() + 4));
    }
}

TEST(TickBox, RunsOfPulledRecords)
{
    TickSymbol s(3, 2, 1);
    s.Trade(10, 90010, 100, 1, 10);
    CRTIntArray runStarts, runLengths;
    // Here the field ids come once at the front, followed by pairs of index and line. Neighbouring
    // indexes are joined into runs: 2, 3 and 4 give start 2 with length 3.
    ASSERT_EQ(1, s.box->ApplyRuns(RT("47^48|2|090002^12|3|090003^13|4|090004^14|7|090007^17|8|090008").c_str(),
                                  runStarts, runLengths));
    ASSERT_EQ(2, runStarts.GetSize());
    EXPECT_EQ(2, runStarts[0]);
    EXPECT_EQ(3, runLengths[0]);
    EXPECT_EQ(7, runStarts[1]);
    EXPECT_EQ(1, runLengths[1]);            // index 8 had a short line
    EXPECT_EQ(13, s.Field(2, 4));
    EXPECT_EQ(0, s.Field(7, 4));
    EXPECT_EQ(8, s.box->GetGapMark());
    runStarts.RemoveAll();
    // Refused as a whole: an index must be followed by its line, so text ending in a bare index
    // returns 0.
    EXPECT_EQ(0, s.box->ApplyRuns(RT("47^48|2").c_str(), runStarts, runLengths));
    EXPECT_EQ(0, s.box->ApplyRuns(RT("47^48|2|090002^12|3").c_str(), runStarts, runLengths));
    // indexes outside the array are dropped
    EXPECT_EQ(1, s.box->ApplyRuns(RT("47^48|0|090000^1|101|090001^2|-4|090002^3").c_str(),
                                  runStarts, runLengths));
    EXPECT_EQ(0, runStarts.GetSize());
    EXPECT_TRUE(HeapIsIntact());
}

TEST(TickBox, DayRollOverByType)
{
    struct Case
    {
        int type;
        BOOL cleared;
        int preClose;      // -1: untouched
    } cases[] = {
        {1, TRUE, 105}, {2, TRUE, 105}, {8, TRUE, 105}, {22, TRUE, 105},
        {11, TRUE, -1}, {3, TRUE, -1},  {30, TRUE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TickSymbol s(2, c.type, 1);
        s.header->SetIntField(6, 77);
        // 105 is sent both as 48 and as 49 because not every type has a trade price; type 11, for
        // one, keeps bid and ask.
        ASSERT_EQ(1, s.Indexed("1|47^48^49|090000^105^105"));
        s.box->DayRollOver();
        EXPECT_EQ(0, s.box->GetCount());
        EXPECT_EQ(0, ReadI32(s.box->GetLatest()));
        // In the first four types the last price, 105, becomes the previous close in header field
        // 6. The others are cleared too, but leave the 77 set above.
        EXPECT_EQ(c.preClose < 0 ? 77 : c.preClose, s.header->GetIntField(6));
    }
    // an empty list keeps its previous close
    TickSymbol empty(2, 1, 1);
    empty.header->SetIntField(6, 77);
    empty.box->DayRollOver();
    EXPECT_EQ(77, empty.header->GetIntField(6));
}

TEST(TickBox, SummaryOfTheLatestTick)
{
    TickSymbol s(2, 1, 1);
    // Header fields 6, 10 and 11 supply the previous close and the upper and lower limits; the
    // rest of the summary comes from the tick itself.
    s.header->ApplyPairs(RT("6^100|10^110|11^90"), TRUE, TRUE, nullptr);
    ASSERT_EQ(1, s.Indexed("1|47^48^51^52^49^50^53|090000^101^2^2^100^102^B"));
    RTTickSummary sum;
    s.box->FillSummary(&sum);
    EXPECT_EQ(100, sum.nPreClose);
    EXPECT_EQ(101, sum.nPrice);
    EXPECT_EQ(100, sum.nBid);
    EXPECT_EQ(102, sum.nAsk);
    EXPECT_EQ(2, sum.nVolume);
    EXPECT_EQ(2, sum.nTotalVolume);
    EXPECT_EQ(100, sum.nPrePrice1);
    EXPECT_EQ('B', sum.nInOut);
    EXPECT_EQ(110, sum.nUpLimit);
    EXPECT_EQ(90, sum.nDownLimit);
    EXPECT_EQ(32400, sum.nTime);

    TickSymbol fx(18, 11, 1);
    ASSERT_EQ(1, fx.Indexed("1|47^49^50^51^52^67|090000^30^31^4^40^ABCD"));
    fx.box->FillSummary(&sum);
    // Type 11 has neither a trade price nor an in/out mark, so those summary fields must be 0 and
    // not left over from the trade summary before.
    EXPECT_EQ(0, sum.nPrice);
    EXPECT_EQ(30, sum.nBid);
    EXPECT_EQ(31, sum.nAsk);
    EXPECT_EQ(4, sum.nVolume);
    EXPECT_EQ(40, sum.nTotalVolume);
    EXPECT_EQ(0, sum.nInOut);
    // the quote also went to the header of type 18, after the first record
    ASSERT_EQ(1, fx.Indexed("2|47^49^50^51^52^67|090001^32^33^5^45^WXYZ"));
    const RTHeader18* h = reinterpret_cast<const RTHeader18*>(fx.header->GetData());
    EXPECT_EQ(32401, h->nTime);
    EXPECT_EQ(32, h->nBid);
    EXPECT_EQ(0, memcmp("WXYZ", h->szContributor, 4));
    // 31 was the ask of the first record; the second moved it here when its own ask, 33, came in.
    EXPECT_EQ(31, h->nPreviousAsk);

    TickSymbol other(2, 12, 1);
    other.Indexed("1|47^72|090000^5");
    // Filled with a pattern first, so the comparison proves that FillSummary itself zeroes the
    // structure for a type it has no summary for.
    memset(&sum, 0x11, sizeof(sum));
    other.box->FillSummary(&sum);
    RTTickSummary zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(0, memcmp(&zero, &sum, sizeof(sum)));
}

// Every field of a tick type writes its own bytes inside the record and together they fill
// it (type 26 keeps four reserved bytes).
TEST(TickBox, FieldTablesCoverTheirRecords)
{
    //                  type: 0 1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28  29 30 31 32
    const int fields[33] = {0, 8, 4, 7, 3, 6, 6, 8, 2, 5, 7, 6, 3, 3, 3, 5, 5, 4, 4, 3, 3, 7, 3, 8, 7, 1, 9, 4, 11, 4, 3, 1, 10};
    for (int type = 1; type <= 32; ++type) {
        SCOPED_TRACE(type);
        TickSymbol s(2, type, 1);
        int size = s.box->RecordSize();
        // One entry per record byte holding the id of the field that wrote it, with 0 for a byte
        // no field has claimed yet.
        std::vector<int> owner(size, 0);
        int count = 0;
        for (int id = 1; id <= 200; ++id) {
            // The 16 extra bytes catch a field that writes beyond the record. 0xAB marks an
            // untouched byte; neither -1, which is all 0xFF, nor the letters of the test string
            // contain it.
            std::vector<BYTE> rec(size + 16, 0xAB);
            // A field is either a number or text, and the setter of the wrong kind returns 0, so
            // trying both finds each id the type has.
            int stored = s.box->SetIntInRecord(rec.data(), id, -1);
            if (!stored)
                stored = s.box->SetStringInRecord(rec.data(), id, "ABCDEFGHIJKLMNOPQRSTU");
            if (!stored)
                continue;
            ++count;
            for (int i = 0; i < size + 16; ++i) {
                if (rec[i] == 0xAB)
                    continue;
                ASSERT_LT(i, size) << "id " << id << " writes past the record";
                EXPECT_EQ(0, owner[i]) << "id " << id << " overlaps id " << owner[i];
                owner[i] = id;
            }
        }
        EXPECT_EQ(fields[type], count);
        // Counts the bytes no field wrote, which exposes a hole in the record or a field narrower
        // than its place.
        int free = 0;
        for (int o : owner)
            free += o == 0;
        EXPECT_EQ(type == 26 ? 4 : 0, free);
    }
}

TEST(TickBox, TextFieldsArePaddedAndCut)
{
    // Short text is filled up with spaces and long text is cut. Ids 68 of type 27 and 108 of type
    // 26 keep their twelfth byte as a terminating zero, so 11 characters fit; id 67 of type 24
    // uses all 4 bytes for text.
    struct Case
    {
        int type;
        int id;
        const char* text;
        int offset;
        const char* expected;
        int width;
    } cases[] = {
        {19, 68, "K123", 1, "K123        ", 12},
        {27, 68, "ABCDEFGHIJKLMN", 1, "ABCDEFGHIJK\0", 12},
        {26, 108, "2330", 29, "2330       \0", 12},
        {25, 105, "SL01", 0, "SL01        ", 12},
        {24, 67, "ABCDEF", 24, "ABCD", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TickSymbol s(2, c.type, 0);
        BYTE rec[64];
        memset(rec, 0xEE, sizeof(rec));
        ASSERT_EQ(1, s.box->SetStringInRecord(rec, c.id, c.text));
        EXPECT_EQ(0, memcmp(c.expected, rec + c.offset, (size_t)c.width));
        // The byte right after the field must keep its 0xEE, so neither padding nor a terminator
        // spills into the next field.
        EXPECT_EQ(0xEE, rec[c.offset + c.width]);
        EXPECT_EQ(0, s.box->SetIntInRecord(rec, c.id, 5));
    }
    TickSymbol s(2, 25, 0);
    BYTE rec[16];
    // Type 25 has no field 47, so both setters refuse it.
    EXPECT_EQ(0, s.box->SetIntInRecord(rec, 47, 1));
    EXPECT_EQ(0, s.box->SetStringInRecord(rec, 47, "x"));
}

} // namespace

TEST(TickBox, IndexGrowsOnlyWithinTheGapWindow)
{
    // An index may be at most RT_GAP_LIMIT + 1 beyond the ticks held, which leaves a gap no longer
    // than the limit. With 10 held, RT_GAP_LIMIT + 11 is the last one accepted.
    struct Case
    {
        int before;     // ticks held first (0: none)
        int index;
        int accepted;
    } cases[] = {
        {0, RT_GAP_LIMIT + 1, 1},   {0, RT_GAP_LIMIT + 2, 0}, {10, RT_GAP_LIMIT + 11, 1},
        {10, RT_GAP_LIMIT + 12, 0}, {0, 999999, 0},          {3, RT_MAX_TICK_RECORDS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        for (BOOL block : {FALSE, TRUE}) {
            TickSymbol s(3, 2, 1);
            if (c.before > 0) {
                ASSERT_EQ(1, s.Trade(c.before, 90000, 100, 1, 1));
            }
            int capacity = s.box->GetCapacity();
            int length = s.box->GetLength();
            // Cleared after the setup trade, so that the pulls counted below can only come from
            // the call under test.
            s.owner.m_pulls.clear();
            char text[96];
            int result;
            if (block) {
                snprintf(text, sizeof(text), "%d|47^48|090001^5", c.index);
                result = s.BlockTokens(text, TRUE);
            } else {
                result = s.Trade(c.index, 90001, 5, 1, 2, TRUE);
            }
            EXPECT_EQ(c.accepted, result);
            if (c.accepted) {
                EXPECT_EQ(c.index, s.box->GetCount());
                EXPECT_LE(c.index, s.box->GetCapacity());
                continue;
            }
            EXPECT_EQ(c.before, s.box->GetCount());
            EXPECT_EQ(capacity, s.box->GetCapacity());
            EXPECT_EQ(length, s.box->GetLength());     // no memory sized by the index
            // The refused tick is not lost for good: with 10 held, the pull asks for RT_GAP_LIMIT
            // ticks from 11 on, so the list can catch up one window at a time.
            if (!block) {
                // the pushed tick asks for the next range as a gap would
                ASSERT_EQ(1u, s.owner.m_pulls.size());
                EXPECT_EQ(7, s.owner.m_pulls[0].kind);
                ASSERT_EQ(4u, s.owner.m_pulls[0].params.size());
                EXPECT_EQ(std::to_string(c.before + 1) + "," + std::to_string(RT_GAP_LIMIT),
                          s.owner.m_pulls[0].params[3]);
            }
        }
    }

    // a snapshot list's count grows the same way
    TickSymbol q(2, 13, 0);
    int position = 0;
    ASSERT_EQ(1, q.Positioned("1|3|71^48^51|B^99^1", &position));
    int length = q.box->GetLength();
    // Here the list length is the number checked: position 1 is valid, but growing from 3 to
    // 999999 is refused with the count and memory unchanged.
    EXPECT_EQ(0, q.Positioned("1|999999|71^48^51|B^99^1", &position));
    EXPECT_EQ(3, q.box->GetCount());
    EXPECT_EQ(length, q.box->GetLength());
    char text[96];
    // The same bound as for time lists, counted from the 3 entries held, and this value just meets
    // it.
    snprintf(text, sizeof(text), "1|%d|71^48^51|B^99^1", 3 + RT_GAP_LIMIT + 1);
    EXPECT_EQ(1, q.Positioned(text, &position));
}
