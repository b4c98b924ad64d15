/*
 * Checks how a header box stores feed fields in its packed record and how date, trade and quote
 * updates change it. StockTest builds one symbol of header type 2 with ticks, quotes and a row
 * page, while HeaderOfType builds a smaller one of a chosen type. Updates go in as pair texts or
 * tokens, and results are compared with raw record bytes as well as the getters, so a shifted
 * offset shows even when reading and writing agree. The changed-field set links several tests: an
 * id sent in an update is marked there, and later trade or quote updates leave that field alone
 * until ClearChangedFields. A new date reaches further, into the symbol's ticks and pages, the
 * event list and the pulls recorded by the owner.
 */
#include "bytes/TextToken.h"
#include "objects/FeedEvent.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "TestSupport.h"

#include <string.h>

namespace {

// Writes in the machine's own byte order. It copies bytes instead of storing through an INT32
// pointer because the record is packed: offsets such as 11 and 15 are not multiples of four.
void Put32(BYTE* rec, int offset, INT32 value)
{
    memcpy(rec + offset, &value, 4);
}

// A listed stock as the shipped configuration has it (header type 2; ticks 1:1t 8:12t 3:13),
// with a row page added.
class StockTest : public testing::Test
{
protected:
    // The item is given the owner's address, so m_owner must be declared before m_item. Ticks,
    // page and quotes are set up before MakeSymbol, and m_header is borrowed from the symbol and
    // must not be deleted on its own.
    StockTest() : m_item(&m_owner, 2)
    {
        m_item.AddTick(1, 1, 1);
        m_item.AddTick(8, 12, 1);
        m_item.AddTick(3, 13, 0);
        m_item.AddFixPage(0, 4, 8);
        m_item.m_pItem->m_quotes.Add(1);
        m_item.m_pItem->m_quotes.Add(2);
        m_symbol = m_item.MakeSymbol("2330", 1);
        m_header = m_symbol->GetHeader();
    }
    // This body runs before the members are destroyed, so the symbol goes while its item and owner
    // still exist.
    ~StockTest() override { delete m_symbol; }
    const BYTE* Rec() const { return m_header->GetData(); }
    // Tick index n of tick box 1 at the given price.
    void Tick(int index, int time, int price, int volume, int total)
    {
        char text[128];
        // The middle part names the fields, the last part gives their values in the same order.
        // %06d restores the leading zero that an integer cannot carry: 90001 is sent as 090001.
        snprintf(text, sizeof(text), "%d|47^48^51^52|%06d^%d^%d^%d", index, time, price, volume,
                 total);
        std::string buf = RT(text);
        CTextToken t(&buf[0], (int)buf.size());
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its
        // next line.
        ASSERT_EQ(1, m_symbol->GetTickBox(1)->ApplyIndexed(&t, FALSE));
    }

    CTestOwner m_owner;
    CTestItem m_item;
    CSymbolObject* m_symbol;
    CHeaderBox* m_header;
};

TEST_F(StockTest, PairsLandAtTheirOffsetsAndReportTheChangedFields)
{
    CRTEventList events;
    // Must hold before the memcmp below, which reads 196 bytes from the record.
    ASSERT_EQ(196, m_header->GetLength());
    // Eleven pairs go in and ten ids count as changed: 999 is unknown and is dropped without
    // stopping the rest. Id 1 is marked as changed although it leaves no bytes in the expected
    // record.
    EXPECT_EQ(1, m_header->ApplyPairs(
                     RT("3^20240115|7^1234|12^T|17^1000|36^5|52^777|181^9|4^-2|999^5|1^2330|70^093001"),
                     FALSE, FALSE, &events));
    BYTE expected[196];
    memset(expected, 0, sizeof(expected));
    Put32(expected, 0, DayEndValue(2024, 1, 15));
    // Id 4 is only two bytes wide; the zeros expected from offset 11 on show that its sign does
    // not spill into the next field.
    INT16 period = -2;
    memcpy(expected + 9, &period, 2);
    Put32(expected, 15, 1234);
    expected[51] = 'T';
    Put32(expected, 68, 1000);
    Put32(expected, 144, 5);
    Put32(expected, 156, 777);
    // Times are stored as seconds since midnight: 09:30:01 is 9 * 3600 + 30 * 60 + 1 = 34201.
    Put32(expected, 160, 34201);
    Put32(expected, 192, 9);
    // Comparing the whole record also proves that no pair wrote outside its own field.
    EXPECT_EQ(0, memcmp(expected, Rec(), 196));

    const int changed[] = {3, 7, 12, 17, 36, 52, 181, 4, 1, 70};
    EXPECT_EQ(10, m_header->GetChangedCount());
    for (int id : changed)
        EXPECT_TRUE(m_header->IsChanged(id)) << id;
    EXPECT_FALSE(m_header->IsChanged(999));
    EXPECT_FALSE(m_header->IsChanged(8));
    EXPECT_EQ(0, m_header->GetIntField(181));  // set only
    EXPECT_EQ(1234, m_header->GetIntField(7));
    EXPECT_EQ('T', m_header->GetIntField(12));

    // the first date was a new day (the stored one was 0): a quote pull was asked for
    ASSERT_EQ(1u, m_owner.m_pulls.size());
    EXPECT_EQ("v1", m_owner.m_pulls[0].name);
    EXPECT_EQ(1, m_owner.m_pulls[0].kind);
    // The text combines the symbol, its exchange 1 and the two quotes added in the fixture, joined
    // as 1:2.
    EXPECT_EQ(std::vector<std::string>{"2330,1,1:2"}, m_owner.m_pulls[0].params);
    EXPECT_EQ(0, events.GetCount());    // nobody subscribed

    m_header->ClearChangedFields();
    EXPECT_EQ(0, m_header->GetChangedCount());
}

TEST_F(StockTest, AFrameValueWinsOverTheTickUntilTheChangedSetIsCleared)
{
    m_header->ApplyPairs(RT("8^500"), TRUE, TRUE, nullptr);
    // 600 is above the stored 500, so only the changed mark on id 8 keeps the trade from raising
    // the high.
    m_header->UpdateFromTrade(600);
    EXPECT_EQ(500, m_header->GetIntField(8));
    m_header->ClearChangedFields();
    m_header->UpdateFromTrade(600);
    EXPECT_EQ(600, m_header->GetIntField(8));
}

TEST_F(StockTest, TradesSetOpenHighLow)
{
    // The first trade fills open, high and low together. A low of 0 therefore counts as not set
    // yet, since 120 would never be below it. The second trade at 110 moves only the low.
    m_header->UpdateFromTrade(120);
    EXPECT_EQ(120, m_header->GetIntField(7));
    EXPECT_EQ(120, m_header->GetIntField(8));
    EXPECT_EQ(120, m_header->GetIntField(9));
    m_header->UpdateFromTrade(110);
    EXPECT_EQ(120, m_header->GetIntField(7));
    EXPECT_EQ(120, m_header->GetIntField(8));
    EXPECT_EQ(110, m_header->GetIntField(9));
}

TEST_F(StockTest, NewTradingDayResetsHeaderTicksAndPages)
{
    // The later steps depend on these values: 2400 is the previous close that must be replaced,
    // and the last trade at 2550 is what replaces it.
    m_header->ApplyPairs(RT("3^20240115|6^2400|7^2500"), FALSE, TRUE, nullptr);
    Tick(1, 90001, 2500, 1, 1);
    Tick(2, 90002, 2550, 2, 3);
    CString changed;
    ASSERT_EQ(1, m_symbol->GetFixPage(0)->ApplyText(RT("0|1^row one"), changed));
    // The first test never raises this count and its new day reports no event; here the new day
    // below reports one.
    m_symbol->RaiseCount(0);
    EXPECT_EQ(2500, m_header->GetIntField(82));   // shifted in by the second tick

    CRTEventList events;
    // The first date above was itself a new day and asked for a pull, so the list is emptied to
    // see only what follows.
    m_owner.m_pulls.clear();
    // same day: nothing is reset
    m_header->ApplyPairs(RT("3^20240115"), FALSE, FALSE, &events);
    EXPECT_EQ(2, m_symbol->GetTickBox(1)->GetCount());
    EXPECT_EQ(0, events.GetCount());
    EXPECT_TRUE(m_owner.m_pulls.empty());

    m_header->ClearChangedFields();
    // The low follows the date in the same text, so it is written after the reset and survives it.
    // Open, high and the old date must not: besides the new date, only 2550 at offset 11 and 2490
    // at offset 23 are left.
    m_header->ApplyPairs(RT("3^20240116|9^2490"), FALSE, FALSE, &events);
    BYTE expected[196];
    memset(expected, 0, sizeof(expected));
    Put32(expected, 0, DayEndValue(2024, 1, 16));
    Put32(expected, 11, 2550);      // the last trade became the previous close
    Put32(expected, 23, 2490);
    EXPECT_EQ(0, memcmp(expected, Rec(), 196));
    CTickBox* trades = m_symbol->GetTickBox(1);
    EXPECT_EQ(0, trades->GetCount());
    // The record memory stays readable with a count of 0, so the old tick has to be wiped and not
    // merely uncounted.
    EXPECT_EQ(0, ReadI32(trades->GetRecord(1) + 4));
    EXPECT_EQ(0, ReadI32(trades->GetLatest() + 4));
    BYTE page[32];
    // The page has 4 rows of 8 bytes, 32 in all. Filling the buffer with 0xEE first means that a
    // zero can only come from Read.
    memset(page, 0xEE, sizeof(page));
    m_symbol->GetFixPage(0)->Read("", page, sizeof(page), TRUE);
    for (BYTE b : page)
        EXPECT_EQ(0, b);
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTEV_SUNRISE, events.GetAt(0)->nKind);
    EXPECT_EQ("2330", std::string(events.GetAt(0)->strID));
    EXPECT_EQ(1, events.GetAt(0)->nExch);
    EXPECT_EQ(1u, m_owner.m_pulls.size());

    // skipDateCheck stores the date without a new day
    Tick(1, 90001, 2600, 1, 1);
    m_header->ApplyPairs(RT("3^20240117"), TRUE, FALSE, nullptr);
    EXPECT_EQ(DayEndValue(2024, 1, 17), m_header->GetTradingDate());
    EXPECT_EQ(1, trades->GetCount());
}

TEST_F(StockTest, MalformedDateStopsTheUpdateAfterWhatWasApplied)
{
    bool thrown = false;
    try {
        // Pairs are applied in order and nothing is rolled back. The date has seven digits and
        // throws, so id 7 keeps 1234 and id 8 is never reached.
        m_header->ApplyPairs(RT("7^1234|3^2024011|8^99"), FALSE, TRUE, nullptr);
    } catch (CUserException* e) {
        thrown = true;
        // MFC exceptions are thrown as pointers, and whoever catches one has to release it with
        // Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(1234, m_header->GetIntField(7));
    EXPECT_EQ(0, m_header->GetIntField(8));
}

TEST_F(StockTest, TokenPairsAreStrictAboutTimes)
{
    // The last pair has an id but no value; the call still returns 1 and the pairs before it are
    // stored.
    std::string good = RT("7^11|70^093001|12^");
    CTextToken t1(&good[0], (int)good.size());
    EXPECT_EQ(1, m_header->ApplyPairTokens(&t1, TRUE, TRUE, nullptr));
    EXPECT_EQ(11, m_header->GetIntField(7));
    EXPECT_EQ(34201, m_header->GetIntField(70));

    // A time of four digits throws in the token form, after 7 has been stored and before 8 is
    // read.
    std::string bad = RT("7^12|70^9301|8^5");
    CTextToken t2(&bad[0], (int)bad.size());
    bool thrown = false;
    try {
        m_header->ApplyPairTokens(&t2, TRUE, TRUE, nullptr);
    } catch (CUserException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(12, m_header->GetIntField(7));
    EXPECT_EQ(0, m_header->GetIntField(8));

    // the text form takes the short time as 0
    m_header->ApplyPairs(RT("70^9301"), TRUE, TRUE, nullptr);
    EXPECT_EQ(0, m_header->GetIntField(70));
}

TEST_F(StockTest, IndexSectionFeedsPreviousPricesAndHistories)
{
    Tick(1, 90001, 100, 1, 1);
    // With two ticks held, the header has history of its own for the earlier prices. Key 5 lies
    // beyond them, so entry 0 is taken; entries 2 and 3 set the first and second direction
    // history.
    Tick(2, 90002, 101, 1, 2);
    // key 5 is beyond the two ticks held: tick box 1 takes the four prices
    m_header->ApplyIndexSection(RT("5|0^11^12^13^14|2^99|3^7"));
    // This is a live view of the header's bytes, not a copy, so the checks after later calls see
    // their results through the same pointer.
    const RTHeader2* rec = reinterpret_cast<const RTHeader2*>(Rec());
    EXPECT_EQ(11, rec->p.nPrePrice[0]);
    EXPECT_EQ(14, rec->p.nPrePrice[3]);
    EXPECT_EQ(99u, rec->p.dwDirection);
    EXPECT_EQ(7u, rec->dwSecondDirection);

    // a key below the ticks held leaves the prices; a wrong count of prices is skipped
    m_header->ApplyIndexSection(RT("1|0^21^22^23^24|0^1^2"));
    EXPECT_EQ(11, rec->p.nPrePrice[0]);

    bool thrown = false;
    try {
        // An entry without a value throws here, whereas the token form below skips it and goes on
        // to entry 3.
        m_header->ApplyIndexSection(RT("5|2"));
    } catch (CUserException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);

    std::string tokens = RT("5|2|3^8");
    CTextToken t(&tokens[0], (int)tokens.size());
    EXPECT_EQ(1, m_header->ApplyIndexTokens(&t));   // the entry without a value is skipped
    EXPECT_EQ(8u, rec->dwSecondDirection);
    std::string empty;
    CTextToken none(&empty[0], 0);
    EXPECT_EQ(0, m_header->ApplyIndexTokens(&none));
}

TEST_F(StockTest, DatesAndAge)
{
    m_header->StartNewDay((time_t)DayEndValue(2024, 1, 15));
    EXPECT_EQ("20240115", std::string(m_header->TradingDateText()));
    time_t later = (time_t)DayEndValue(2024, 1, 20);
    // The limit is inclusive: from the 15th to the 20th is five days, which counts as older for 5
    // but not for 6.
    EXPECT_EQ(1, m_header->IsOlderThan(later, 5));
    EXPECT_EQ(0, m_header->IsOlderThan(later, 6));
    // Zero stands for the current time; the tolerance of five seconds covers the time between the
    // two clock reads.
    m_header->StartNewDay(0);
    EXPECT_NEAR((double)time(nullptr), (double)m_header->GetTradingDate(), 5.0);
    // Without a block the box counts as old at any limit, reads give 0 and sets are refused.
    m_header->Free();
    EXPECT_EQ(1, m_header->IsOlderThan(later, 1000));
    EXPECT_EQ(0, m_header->GetIntField(7));
    EXPECT_EQ(0, m_header->SetIntField(7, 1));
    m_header->UpdateFromTrade(5);      // no block: nothing happens
}

// ---------------------------------------------------------------------------------------

struct HeaderOfType
{
    // Declaration order matters as in StockTest: the item needs the owner's address. The struct
    // owns its symbol through a plain pointer, so it must not be copied, or the symbol would be
    // deleted twice.
    HeaderOfType(int type) : item(&owner, type)
    {
        item.AddTick(1, 1, 1);
        symbol = item.MakeSymbol("X");
        box = symbol->GetHeader();
    }
    ~HeaderOfType() { delete symbol; }
    CTestOwner owner;
    CTestItem item;
    CSymbolObject* symbol;
    CHeaderBox* box;
};

TEST(HeaderBoxTypes, DirectionHistoryCodes)
{
    // A push shifts the history left by two bits and adds a code, so 6 becomes 24 plus the code.
    // Type 2 gives 1 for above, 2 for below and 3 for equal; type 1 swaps the codes for above and
    // equal, hence 27 at 101 and 25 at 100.
    struct Case
    {
        int type;
        int price;
        UINT32 history;
    } cases[] = {
        {2, 101, 25}, {1, 101, 27}, {2, 99, 26}, {1, 99, 26}, {2, 100, 27}, {1, 100, 25},
        {15, 101, 25}, {18, 100, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " price " << c.price);
        HeaderOfType h(c.type);
        h.box->SetPrePrice(0, 100);
        h.box->SetDirectionHistory(6);
        h.box->PushDirection(c.price);
        EXPECT_EQ(c.history, (UINT32)ReadI32(h.box->GetData() + 47));
    }
    HeaderOfType h(2);
    h.box->SetDirectionHistory(0xFFFFFFFF);
    // A zero previous price gives code 0. The history keeps 24 bits, or twelve codes: all ones
    // shifted by two and cut to 24 bits is 0x00FFFFFC.
    h.box->PushDirection(5);        // PrePrice1 is 0
    EXPECT_EQ(0x00FFFFFCu, (UINT32)ReadI32(h.box->GetData() + 47));
}

TEST(HeaderBoxTypes, SecondHistoryCountsAZeroReferenceAsAValue)
{
    HeaderOfType h(2);
    // Unlike the first history, a reference of 0 is compared like any other price, so this push
    // gives 3 and not 0. The three codes 3, 1 and 2 make 48 + 4 + 2 = 54, and pushing leaves the
    // reference at the value last set.
    h.box->PushSecondDirection(0);      // equal to the reference 0
    h.box->PushSecondDirection(5);      // above
    h.box->SetSecondReference(10);
    h.box->PushSecondDirection(3);      // below
    EXPECT_EQ((3u << 4) | (1u << 2) | 2u, (UINT32)ReadI32(h.box->GetData() + 180));
    EXPECT_EQ(10, ReadI32(h.box->GetData() + 176));
}

TEST(HeaderBoxTypes, FieldAccessByType)
{
    struct Case
    {
        int type;
        int id;
        int offset;         // -1: the type does not hold the id
        int width;
        BOOL readable;
    } cases[] = {
        {2, 4, 9, 2, TRUE},      {2, 133, 5, 4, FALSE},  {7, 133, 5, 4, FALSE},
        {14, 133, -1, 4, FALSE}, {14, 3, 44, 4, TRUE},   {14, 5, 48, 1, TRUE},
        {10, 82, -1, 4, TRUE},   {12, 82, -1, 4, FALSE}, {15, 85, -1, 4, FALSE},
        {4, 196, 207, 4, FALSE}, {4, 43, 187, 4, TRUE},  {9, 6, 11, 4, TRUE},
        {16, 76, 27, 4, TRUE},   {18, 51, 87, 4, TRUE},  {18, 67, -1, 4, FALSE},
        {5, 150, 99, 4, TRUE},   {13, 32, 99, 4, TRUE},  {1, 52, -1, 4, FALSE},
        {8, 47, 11, 4, TRUE},    {19, 52, 55, 4, TRUE},  {11, 97, 67, 4, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " id " << c.id);
        HeaderOfType h(c.type);
        std::vector<BYTE> before(h.box->GetData(), h.box->GetData() + h.box->GetLength());
        // 70000 is 0x11170, too large for the narrow fields, so it shows the width used: two bytes
        // keep 0x1170 = 4464 and one byte keeps 0x70 = 112.
        int stored = h.box->SetIntField(c.id, 70000);
        if (c.offset < 0 && !(c.type == 10 && c.id == 82)) {
            EXPECT_EQ(0, stored);
            // A refused set must leave the record untouched, not just return 0.
            EXPECT_EQ(0, memcmp(before.data(), h.box->GetData(), before.size()));
            continue;
        }
        if (c.type == 10 && c.id == 82) {   // read only: a set is refused, a read works
            EXPECT_EQ(0, stored);
            // The value is put straight into the record because no set reaches this field; the
            // bytes are 16 with the low byte first.
            memcpy(h.box->GetData() + 31, "\x10\x00\x00\x00", 4);
            EXPECT_EQ(16, h.box->GetIntField(82));
            continue;
        }
        EXPECT_EQ(1, stored);
        int expected = c.width == 4 ? 70000 : (c.width == 2 ? (INT16)70000 : (signed char)0x70);
        EXPECT_EQ(expected, RTReadInt(h.box->GetData() + c.offset, c.width));
        // An id that cannot be read gives 0 even though the line above has found its value in the
        // record.
        EXPECT_EQ(c.readable ? expected : 0, h.box->GetIntField(c.id));
    }
}

// Every id a type holds writes its own bytes inside the record; what no id reaches is only the
// direction histories, second references, the previous ask, read-only and reserved bytes.
TEST(HeaderBoxTypes, FieldTablesCoverTheirRecords)
{
    //                        type: 0  1   2   3   4   5   6   7  8  9  10  11  12  13  14  15 16 17 18  19
    const int settable[20] = {0, 13, 48, 19, 53, 26, 16, 3, 4, 7, 11, 18, 20, 26, 2, 42, 8, 3, 23, 15};
    const int uncovered[20] = {0, 4, 12, 4, 4, 4, 4, 2, 2, 2, 20, 4, 20, 4, 44, 28, 2, 2, 8, 4};
    for (int type = 1; type <= 19; ++type) {
        SCOPED_TRACE(type);
        HeaderOfType h(type);
        int size = h.box->GetLength();
        ASSERT_EQ(RTHeaderRecordSize(type), size);
        std::vector<int> owner(size, 0);
        int ids = 0;
        for (int id = 1; id <= 200; ++id) {
            // Clearing before each id leaves only that id's bytes at 0xFF, because -1 sets every
            // bit at any width.
            h.box->Clear();
            if (!h.box->SetIntField(id, -1))
                continue;
            ++ids;
            int width = 0;
            for (int i = 0; i < size; ++i) {
                if (h.box->GetData()[i] == 0xFF) {
                    EXPECT_EQ(0, owner[i]) << "id " << id << " overlaps id " << owner[i];
                    owner[i] = id;
                    ++width;
                }
            }
            EXPECT_TRUE(width == 1 || width == 2 || width == 4) << "id " << id;
        }
        EXPECT_EQ(settable[type], ids);
        h.box->Clear();
        // Id 67 holds text and refuses integers, so the loop above cannot find its bytes. All four
        // characters are non-zero and mark the full width.
        if (h.box->SetStringField(67, "ABCD")) {
            for (int i = 0; i < size; ++i) {
                if (h.box->GetData()[i]) {
                    EXPECT_EQ(0, owner[i]);
                    owner[i] = 67;
                }
            }
        }
        int free = 0;
        for (int o : owner)
            free += o == 0;
        EXPECT_EQ(uncovered[type], free);
    }
}

TEST(HeaderBoxTypes, MarketBreadthKeepsTheNewDayDateApart)
{
    HeaderOfType h(14);
    // One date pair fills two separate date fields in this type, while setting id 3 as an integer
    // touches just the four bytes at offset 44.
    h.box->ApplyPairs(RT("3^20240115|5^A"), FALSE, TRUE, nullptr);
    const RTHeader14* rec = reinterpret_cast<const RTHeader14*>(h.box->GetData());
    EXPECT_EQ(DayEndValue(2024, 1, 15), rec->nNewDayDate);
    EXPECT_EQ(DayEndValue(2024, 1, 15), rec->nTradingDate);
    EXPECT_EQ('A', rec->cSettlement);
}

TEST(HeaderBoxTypes, ForeignExchangeQuoteAndContributor)
{
    HeaderOfType h(18);
    // The contributor has a fixed width of four: shorter text is padded with spaces, longer text
    // is cut, and no terminator is stored.
    EXPECT_EQ(1, h.box->SetStringField(67, "AB"));
    EXPECT_EQ(0, memcmp("AB  ", h.box->GetData() + 91, 4));
    EXPECT_EQ(1, h.box->SetStringField(67, "ABCDEFG"));
    EXPECT_EQ(0, memcmp("ABCD", h.box->GetData() + 91, 4));
    // This marks id 49 as changed, so the quote below keeps the bid of 77 and drops its own 10,
    // while time, ask, volume and contributor are taken.
    h.box->ApplyPairs(RT("49^77"), TRUE, TRUE, nullptr);
    h.box->UpdateLatestQuote(3600, 10, 20, 30, "WXYZ");
    const RTHeader18* rec = reinterpret_cast<const RTHeader18*>(h.box->GetData());
    EXPECT_EQ(3600, rec->nTime);
    EXPECT_EQ(77, rec->nBid);       // sent in the same update
    EXPECT_EQ(20, rec->nAsk);
    EXPECT_EQ(30, rec->nVolume);
    EXPECT_EQ(0, memcmp("WXYZ", rec->szContributor, 4));
    h.box->SetPreviousAsk(19);
    EXPECT_EQ(19, rec->nPreviousAsk);

    HeaderOfType other(2);
    EXPECT_EQ(0, other.box->SetStringField(67, "AB"));
    // Id 1 is accepted as a pair by ApplyPairs but has no text field that could be set here.
    EXPECT_EQ(0, other.box->SetStringField(1, "2330"));
}

} // namespace
