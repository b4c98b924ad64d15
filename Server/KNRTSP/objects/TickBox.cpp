/*
 * Keeps the tick or list records of one symbol box as packed bytes, with field offsets, sizes and
 * behaviour flags taken from one static layout per record type. Each box has a latest record and,
 * outside latest-only mode, an array of records. An Apply method splits the text into an ID line
 * and value lines, StoreLine turns them into bytes, and the flags decide what is passed on to the
 * symbol's header box. Lists with the gap flag are then scanned for blank records, which are asked
 * for again through the symbol. Init must run before CreateLatest, because it makes the
 * latest-record box.
 */
#include "objects/TickBox.h"

#include "base/FeedOwner.h"
#include "bytes/ByteBuffer.h"
#include "bytes/FieldTokens.h"
#include "bytes/TextToken.h"
#include "frames/FieldTable.h"
#include "objects/FeedConfig.h"
#include "objects/HeaderBox.h"
#include "objects/SymbolObject.h"

#include <stdlib.h>
#include <string.h>

// The run-time class data lets a box be created from a CRuntimeClass and tested as a kind of
// CTickBox. A further record type needs a line here, a field table, a kL row and an RT_TICK_LAYOUT
// line.
IMPLEMENT_DYNCREATE(CTickBox, CBox)
IMPLEMENT_DYNCREATE(CTickBox_1, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_2, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_3, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_4, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_5, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_6, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_7, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_8, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_9, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_10, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_11, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_12, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_13, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_14, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_15, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_16, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_17, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_18, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_19, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_20, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_21, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_22, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_23, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_24, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_25, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_26, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_27, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_28, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_29, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_30, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_31, CTickBox)
IMPLEMENT_DYNCREATE(CTickBox_32, CTickBox)

// ---------------------------------------------------------------------------------------
// Record layouts by field id.

#define I4(id, off) {id, off, 4, 0, 0}
#define I2(id, off) {id, off, 2, 0, 0}
#define C1(id, off) {id, off, 1, 0, 0}
#define TX(id, off, w) {id, off, w, 1, 0}
#define TZ(id, off, w) {id, off, w, 1, 1}
#define TRADE6 I4(47, 0), I4(48, 4), I4(51, 8), I4(52, 12), I4(49, 16), I4(50, 20)

namespace {

// Offsets are packed without alignment, so a one-byte field at 24 is followed by a four-byte field
// at 25. Records are therefore read and written through RTReadInt and RTWriteInt, and the size in
// the kL row must cover the last field, here 25 + 4 = 29.
const RTTickField kF1[] = {TRADE6, C1(53, 24), I4(167, 25)};
const RTTickField kF2[] = {I4(47, 0), I4(48, 4), I4(51, 8), I4(52, 12)};
const RTTickField kF3[] = {I4(47, 0),  I4(40, 4),  I4(41, 8), I4(42, 12),
                           I4(43, 16), I4(97, 20), I4(98, 24)};
const RTTickField kF4[] = {I4(47, 0), I2(54, 4), I2(55, 6)};
const RTTickField kF5[] = {I4(47, 0), I2(59, 4), I2(56, 6), I2(58, 8), I2(57, 10), I2(60, 12)};
const RTTickField kF6[] = {I4(47, 0),  I4(63, 4),  I4(61, 8),
                           I4(65, 12), I4(62, 16), I4(64, 20)};
const RTTickField kF7[] = {TRADE6, I4(66, 24), C1(53, 28)};
const RTTickField kF8[] = {I4(47, 0), I4(48, 4)};
const RTTickField kF9[] = {I4(47, 0), I4(40, 4), I4(41, 8), I4(42, 12), I4(43, 16)};
const RTTickField kF10[] = {TRADE6, C1(53, 24)};
const RTTickField kF11[] = {I4(47, 0),  I4(49, 4),  I4(50, 8),
                            I4(51, 12), I4(52, 16), TX(67, 20, 4)};
const RTTickField kF12[] = {I4(47, 0), I4(72, 4), I4(74, 8)};
const RTTickField kF13[] = {C1(71, 0), I4(48, 1), I4(51, 5)};
const RTTickField kF14[] = {I4(47, 0), I4(14, 4), I4(15, 8)};
const RTTickField kF15[] = {I4(47, 0), I4(72, 4), I4(73, 8), I4(74, 12), I4(75, 16)};
const RTTickField kF16[] = {I4(47, 0), I4(40, 4), I4(41, 8), I4(42, 12), I4(43, 16)};
const RTTickField kF17[] = {I4(47, 0), I2(56, 4), I2(58, 6), I2(57, 8)};
const RTTickField kF18[] = {I4(47, 0), I4(61, 4), I4(65, 8), I4(62, 12)};
const RTTickField kF19[] = {C1(71, 0), TX(68, 1, 12), I4(69, 13)};
const RTTickField kF20[] = {I4(47, 0), I4(40, 4), I4(42, 8)};
const RTTickField kF21[] = {TRADE6, I4(66, 24)};
const RTTickField kF22[] = {I4(47, 0), I4(48, 4), I4(51, 8)};
const RTTickField kF24[] = {TRADE6, TX(67, 24, 4)};
const RTTickField kF25[] = {TX(105, 0, 12)};
// The text of field 108 fills bytes 29 to 39 and its zero goes to byte 40, which is why field 6
// starts at 41 and not at 40.
const RTTickField kF26[] = {TRADE6, C1(53, 24), TZ(108, 29, 11), I4(6, 41)};
const RTTickField kF27[] = {C1(71, 0), TZ(68, 1, 11), I4(48, 13), I4(69, 17)};
const RTTickField kF28[] = {I4(47, 0),   I4(137, 4),  I4(138, 8),  I4(139, 12),
                            I4(140, 16), I4(142, 20), I4(143, 24), I4(144, 28),
                            I4(147, 32), I4(148, 36), I4(151, 40)};
const RTTickField kF29[] = {I4(47, 0), I4(141, 4), I4(145, 8), I4(185, 12)};
const RTTickField kF30[] = {I4(47, 0), I4(165, 4), I4(166, 8)};
const RTTickField kF31[] = {I4(48, 0)};
// The record of type 26 with field 167 added in bytes 25 to 28, where type 26 has no field. Both
// are 45 bytes long and keep the later fields at the same offsets.
const RTTickField kF32[] = {TRADE6, C1(53, 24), I4(167, 25), TZ(108, 29, 11), I4(6, 41)};

// Expands to two initializers, the table and its element count, so the argument must be a real
// array and not a pointer.
#define FL(a) a, (int)(sizeof(a) / sizeof(a[0]))
// summary sources: price, bid, ask, volume, total, inout, time, preclose, preprice, limits
#define S_ALL(inout) 4, 16, 20, 8, 12, inout, 0, TRUE, TRUE, TRUE
// The summary macros each stand for ten positional initializers: seven offsets, where -1 means the
// record has no such value, and three switches for values read from the header box. Their order
// must stay that of RTTickLayout.
#define S_21 4, 16, 20, 8, 12, -1, 0, TRUE, TRUE, TRUE
#define S_2 4, -1, -1, 8, 12, -1, 0, TRUE, TRUE, TRUE
#define S_8 4, -1, -1, -1, -1, -1, 0, TRUE, TRUE, TRUE
#define S_11 -1, 4, 8, 12, 16, -1, 0, TRUE, TRUE, TRUE
#define S_24 -1, 16, 20, 8, 12, -1, 0, TRUE, TRUE, TRUE
#define S_22 4, -1, -1, -1, -1, -1, 0, FALSE, FALSE, TRUE
// With no offsets and no switches, FillSummary leaves the whole summary zero for these types.
#define S_NONE -1, -1, -1, -1, -1, -1, -1, FALSE, FALSE, FALSE
#define Q_NONE -1, -1, -1, -1, -1

// RTTF_TRADE drives the previous prices and the direction pushes, RTTF_FROMTICK the header's trade
// update. Type 22 takes only the second, so its ticks leave the previous prices and directions
// alone.
const UINT kTrade = RTTF_TRADE | RTTF_FROMTICK;

//                          type size init grow fields   flags                                                      price total ask  rs  vol
const RTTickLayout kL0 = {0, 0, 100, 100, nullptr, 0, 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL1 = {1, 29, 100, 100, FL(kF1), kTrade | RTTF_TOTALS | RTTF_SECOND | RTTF_ROLLPRECLOSE, 4, 12, -1, 25, 8, S_ALL(24), Q_NONE};
// The one layout with RTTF_GAPS, so HasGap and CollectGaps do real work for type 2 alone. A layout
// given this flag also needs a valid volume offset, since CollectGaps reads the volume without
// testing the offset.
const RTTickLayout kL2 = {2, 16, 100, 100, FL(kF2), kTrade | RTTF_TOTALS | RTTF_ROLLPRECLOSE | RTTF_GAPS, 4, 12, -1, -1, 8, S_2, Q_NONE};
const RTTickLayout kL3 = {3, 28, 100, 100, FL(kF3), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL4 = {4, 8, 100, 100, FL(kF4), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL5 = {5, 14, 100, 100, FL(kF5), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL6 = {6, 24, 100, 100, FL(kF6), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL7 = {7, 29, 1000, 1000, FL(kF7), kTrade | RTTF_TOTALS | RTTF_ROLLPRECLOSE, 4, 12, -1, -1, 8, S_ALL(28), Q_NONE};
const RTTickLayout kL8 = {8, 8, 500, 500, FL(kF8), kTrade | RTTF_ROLLPRECLOSE, 4, -1, -1, -1, -1, S_8, Q_NONE};
const RTTickLayout kL9 = {9, 20, 100, 100, FL(kF9), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL10 = {10, 25, 50, 50, FL(kF10), kTrade | RTTF_TOTALS | RTTF_ROLLPRECLOSE, 4, 12, -1, -1, 8, S_ALL(24), Q_NONE};
// The one layout with RTTF_QUOTE, and so the one with real quote offsets at the end of the row. It
// has no price field: offset 4, field 49, serves both as the price for the header feeds and as the
// summary's bid.
const RTTickLayout kL11 = {11, 24, 100, 100, FL(kF11), kTrade | RTTF_TOTALS | RTTF_PREVASK | RTTF_QUOTE, 4, 16, 8, -1, 12, S_11, 0, 4, 8, 12, 20};
const RTTickLayout kL12 = {12, 12, 100, 100, FL(kF12), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL13 = {13, 9, 100, 100, FL(kF13), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL14 = {14, 12, 100, 100, FL(kF14), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL15 = {15, 20, 100, 100, FL(kF15), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL16 = {16, 20, 100, 100, FL(kF16), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL17 = {17, 10, 100, 100, FL(kF17), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL18 = {18, 16, 100, 100, FL(kF18), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL19 = {19, 17, 10, 10, FL(kF19), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL20 = {20, 12, 100, 100, FL(kF20), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL21 = {21, 28, 100, 100, FL(kF21), kTrade | RTTF_TOTALS | RTTF_ROLLPRECLOSE, 4, 12, -1, -1, 8, S_21, Q_NONE};
const RTTickLayout kL22 = {22, 12, 100, 100, FL(kF22), RTTF_FROMTICK | RTTF_ROLLPRECLOSE, 4, -1, -1, -1, 8, S_22, Q_NONE};
// Shares the field table and all settings of type 1; just the type number differs. A change to kF1
// changes both types.
const RTTickLayout kL23 = {23, 29, 100, 100, FL(kF1), kTrade | RTTF_TOTALS | RTTF_SECOND | RTTF_ROLLPRECLOSE, 4, 12, -1, 25, 8, S_ALL(24), Q_NONE};
// The price offset is 16, field 49, and not field 48 at offset 4. The previous close, the previous
// prices and the directions sent to the header all come from there, while the summary shows it as
// the bid and leaves its price zero.
const RTTickLayout kL24 = {24, 28, 100, 100, FL(kF24), kTrade | RTTF_TOTALS | RTTF_PREVASK | RTTF_ROLLPRECLOSE, 16, 12, 20, -1, 8, S_24, Q_NONE};
const RTTickLayout kL25 = {25, 12, 100, 100, FL(kF25), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL26 = {26, 45, 200, 100, FL(kF26), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL27 = {27, 21, 200, 100, FL(kF27), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL28 = {28, 44, 200, 100, FL(kF28), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL29 = {29, 16, 200, 100, FL(kF29), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
// The one layout with RTTF_ROLLIFCOUNT: the day change clears it when it holds records, but sends
// no previous close to the header.
const RTTickLayout kL30 = {30, 12, 100, 100, FL(kF30), RTTF_ROLLIFCOUNT, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL31 = {31, 4, 10, 10, FL(kF31), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};
const RTTickLayout kL32 = {32, 45, 200, 100, FL(kF32), 0, -1, -1, -1, -1, -1, S_NONE, Q_NONE};

// Lines of a section: 0x05 between lines, 0x06 between the items of a line.
CTextTokenList* LineItems(CTextToken* line)
{
    return line ? line->Split(RT_SEP_PART, 0) : nullptr;
}

} // namespace

// Pastes the number into both the class name and the row name, so class n always answers with kL
// n. The shared code in CTickBox reaches the record type only through this override.
#define RT_TICK_LAYOUT(n)                                                                     \
    const RTTickLayout& CTickBox_##n::Layout() const { return kL##n; }
RT_TICK_LAYOUT(1)
RT_TICK_LAYOUT(2)
RT_TICK_LAYOUT(3)
RT_TICK_LAYOUT(4)
RT_TICK_LAYOUT(5)
RT_TICK_LAYOUT(6)
RT_TICK_LAYOUT(7)
RT_TICK_LAYOUT(8)
RT_TICK_LAYOUT(9)
RT_TICK_LAYOUT(10)
RT_TICK_LAYOUT(11)
RT_TICK_LAYOUT(12)
RT_TICK_LAYOUT(13)
RT_TICK_LAYOUT(14)
RT_TICK_LAYOUT(15)
RT_TICK_LAYOUT(16)
RT_TICK_LAYOUT(17)
RT_TICK_LAYOUT(18)
RT_TICK_LAYOUT(19)
RT_TICK_LAYOUT(20)
RT_TICK_LAYOUT(21)
RT_TICK_LAYOUT(22)
RT_TICK_LAYOUT(23)
RT_TICK_LAYOUT(24)
RT_TICK_LAYOUT(25)
RT_TICK_LAYOUT(26)
RT_TICK_LAYOUT(27)
RT_TICK_LAYOUT(28)
RT_TICK_LAYOUT(29)
RT_TICK_LAYOUT(30)
RT_TICK_LAYOUT(31)
RT_TICK_LAYOUT(32)

// ---------------------------------------------------------------------------------------

int CLatestRecordBox::DataSize() const
{
    // The latest-record box is exactly one record long, whatever the type of its owner, and has no
    // size without an owner.
    return m_pOwner ? m_pOwner->RecordSize() : 0;
}

// Nothing is sized here, because during construction Layout() still answers with the empty base
// row. Storage waits for Init and the create calls.
CTickBox::CTickBox()
    : m_pSymbol(nullptr), m_pConfig(nullptr), m_nCapacity(0), m_nCount(0), m_pLatest(nullptr),
      m_bLatestOnly(1), m_nGapMark(0)
{
}

CTickBox::~CTickBox()
{
    // Only the latest-record box is owned; the symbol and the configuration are borrowed pointers
    // and are not deleted.
    delete m_pLatest;
}

const RTTickLayout& CTickBox::Layout() const
{
    return kL0;
}

int CTickBox::InitialCapacity() const
{
    return Layout().nInitial;
}

int CTickBox::GrowthStep() const
{
    return Layout().nGrowth;
}

int CTickBox::RecordSize() const
{
    return Layout().nSize;
}

int CTickBox::Init(CSymbolObject* symbol, CTickConfig* config)
{
    // A second call replaces the symbol and configuration but keeps the latest-record box and its
    // contents.
    m_pSymbol = symbol;
    m_pConfig = config;
    if (!m_pLatest)
        m_pLatest = new CLatestRecordBox(this);
    return 1;
}

BOOL CTickBox::IsTimeList() const
{
    // Decides which feed form the box takes: ApplyIndexed and ApplyRuns work on time lists,
    // ApplyPositioned on the others. It also changes the meaning of the leading number in a block.
    return m_pConfig && m_pConfig->m_nTime != 0;
}

CHeaderBox* CTickBox::Header() const
{
    return m_pSymbol ? m_pSymbol->GetHeader() : nullptr;
}

const CFieldTable* CTickBox::FieldTable() const
{
    if (m_pConfig && m_pConfig->m_pOwner)
        return m_pConfig->m_pOwner->GetFieldTable();
    // Without a table StoreLine knows no field type, so it skips every field and still returns 1.
    return nullptr;
}

BOOL CTickBox::HasArray() const
{
    return !m_bLatestOnly && m_pData && RecordSize() > 0;
}

BYTE* CTickBox::GetLatest() const
{
    return m_pLatest ? m_pLatest->GetData() : nullptr;
}

BYTE* CTickBox::GetRecord(int position) const
{
    // Positions are 0-based while the feed counts from 1, so callers pass index - 1. The bound is
    // the allocated length and not m_nCount, so blank records past the count can be reached too.
    int size = RecordSize();
    if (!m_pData || size <= 0 || position < 0 || position >= m_nLength / size)
        return nullptr;
    return m_pData + (size_t)position * size;
}

int CTickBox::LatestInt(int offset) const
{
    // An offset of -1 from the layout gives 0, so a value the type lacks reads as zero instead of
    // touching memory outside the record.
    BYTE* latest = GetLatest();
    if (!latest || offset < 0 || offset + 4 > RecordSize())
        return 0;
    return RTReadInt(latest + offset, 4);
}

int CTickBox::DataSize() const
{
    // The product is formed in 64 bits so that it cannot wrap. An oversize result is returned as
    // the limit plus one, which a caller can tell from any permitted size.
    long long size = (long long)RecordSize() * (m_nCapacity > 0 ? m_nCapacity : 0);
    return size > RT_MAX_BOX_BYTES ? RT_MAX_BOX_BYTES + 1 : (int)size;
}

int CTickBox::Create()
{
    // The capacity is set first because DataSize() multiplies the record size by m_nCapacity.
    m_nCapacity = InitialCapacity();
    return Allocate();
}

void CTickBox::ZeroAll()
{
    // Blanks bytes only. The count and the gap mark keep their values; Clear() resets those as
    // well.
    if (m_pData && m_nLength > 0)
        memset(m_pData, 0, (size_t)m_nLength);
    if (m_pLatest)
        m_pLatest->Clear();
}

void CTickBox::Clear()
{
    m_nCount = 0;
    m_nGapMark = 0;
    ZeroAll();
}

void CTickBox::ZeroRecords(int from, int to)
{
    // Both ends are 0-based and included. The loop stops at the first position outside the
    // allocated array, as no later one can exist either.
    for (int pos = from; pos <= to; ++pos) {
        BYTE* record = GetRecord(pos);
        if (!record)
            break;
        memset(record, 0, (size_t)RecordSize());
    }
}

int CTickBox::SaveLoadFile(CFile* file, BOOL load)
{
    // MFC exceptions from the base class become a result of 0 and are deleted here, so callers
    // have only the return value to check. SaveLoadBuffer does the same.
    try {
        return CBox::SaveLoadFile(file, load);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CTickBox::SaveLoadBuffer(CByteBuffer* buffer, BOOL load)
{
    try {
        return CBox::SaveLoadBuffer(buffer, load);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
}

int CTickBox::CreateLatest()
{
    // Sets the capacity although no array is allocated yet, which is why EnsureCapacity does not
    // rely on m_nCapacity alone.
    m_nCapacity = InitialCapacity();
    return m_pLatest ? m_pLatest->Create() : 0;
}

void CTickBox::FreeLatest()
{
    if (m_pLatest)
        m_pLatest->Free();
}

int CTickBox::EnsureCapacity(int n)
{
    if (n < 0 || n > RT_MAX_TICK_RECORDS)
        return 0;
    // Without an array the capacity counts as 0, whatever CreateLatest or Create has put into
    // m_nCapacity.
    int have = m_pData ? m_nCapacity : 0;
    if (have >= n && m_pData)
        return 1;
    int size = RecordSize();
    if (size <= 0)
        return 1;
    int step = GrowthStep() > 0 ? GrowthStep() : 100;
    // Rounds up to a whole number of growth steps: with a step of 100, n = 101 gives (101 + 99) /
    // 100 * 100 = 200. For n = 0 the result is 0, so the next test raises it to one step.
    long long capacity = ((long long)n + step - 1) / step * step;
    if (capacity < 1)
        capacity = step;
    // m_nCapacity changes only after the array has grown, so a failed Regrow leaves the old
    // capacity in force.
    if (!Regrow(capacity * size))
        return 0;
    OnDataChanged();
    m_nCapacity = (int)capacity;
    return 1;
}

// ---------------------------------------------------------------------------------------

const RTTickField* CTickBox::FindField(int id) const
{
    const RTTickLayout& layout = Layout();
    for (int i = 0; i < layout.nFields; ++i) {
        if (layout.pFields[i].nID == id)
            return &layout.pFields[i];
    }
    return nullptr;
}

int CTickBox::SetIntInRecord(BYTE* record, int id, int value) const
{
    const RTTickField* f = FindField(id);
    // Text fields are refused here and number fields in SetStringInRecord, so a field table that
    // disagrees with the layout about a type cannot write the wrong form into a record.
    if (!record || !f || f->nText)
        return 0;
    RTWriteInt(record + f->nOffset, f->nWidth, value);
    return 1;
}

int CTickBox::SetStringInRecord(BYTE* record, int id, LPCTSTR text) const
{
    const RTTickField* f = FindField(id);
    if (!record || !f || !f->nText)
        return 0;
    // The field width must fit this buffer; the widest text field in the layouts has 12
    // characters.
    char padded[64];
    FixedWidthInto(text, padded, f->nWidth);
    memcpy(record + f->nOffset, padded, (size_t)f->nWidth);
    // The zero goes into the byte after the field, so a layout using this flag must leave that
    // byte free.
    if (f->nZeroAfter)
        record[f->nOffset + f->nWidth] = 0;
    return 1;
}

BOOL CTickBox::IsMissing(const BYTE* record, BOOL volumeRule) const
{
    if (!record)
        return TRUE;
    // A record counts as missing when its first four bytes are zero. In most layouts that is field
    // 47, so a blanked record and one never received look the same.
    int first = RTReadInt(record, RecordSize() >= 4 ? 4 : RecordSize());
    if (first == 0)
        return TRUE;
    if (volumeRule && Layout().nVolumeOff >= 0 && RTReadInt(record + Layout().nVolumeOff, 4) == 0)
        return TRUE;
    return FALSE;
}

int CTickBox::StoreLine(BYTE* record, BYTE* latest, CTextTokenList* ids, CTextTokenList* values,
                        BOOL tokenForm)
{
    // Writes each value into the array record, the latest record or both; either may be null.
    // Fields that were not sent keep their bytes. Callers must have checked that both lists have
    // the same length, because values are fetched by the index of the ID.
    const CFieldTable* table = FieldTable();
    int n = ids ? ids->GetCount() : 0;
    for (int i = 0; i < n; ++i) {
        int id = ids->GetAt(i)->GetInt();
        int type = table ? table->GetType(id) : -1;
        CTextToken* v = values->GetAt(i);
        int number = 0;
        CString text;
        switch (type) {
        case RTFT_TEXT:
            text = v->GetText();
            break;
        case RTFT_INT:
            number = v->GetInt();
            break;
        case RTFT_DATE:
            number = (int)v->GetDate();     // throws on a malformed date
            break;
        case RTFT_TIME:
            number = tokenForm ? v->GetTime() : RTTokenTime(v->GetPtr(), v->GetLength());
            break;
        case RTFT_CHAR:
            // The cast keeps character codes above 127 positive when they are widened to int.
            number = (unsigned char)v->GetChar();
            break;
        default:
            continue;   // unknown field or type
        }
        // Guards only the writing: in token form a failing field is skipped and the rest go on, in
        // text form the exception leaves the method. The conversions above lie outside, so a
        // malformed date ends the line in both forms.
        try {
            BYTE* targets[2] = {record, latest};
            for (BYTE* target : targets) {
                if (!target)
                    continue;
                if (type == RTFT_TEXT)
                    SetStringInRecord(target, id, text);
                else
                    SetIntInRecord(target, id, number);
            }
        } catch (CException* e) {
            if (!tokenForm)
                throw;
            e->Delete();
        }
    }
    return 1;
}

void CTickBox::CopyToLatest(int position)
{
    BYTE* record = GetRecord(position);
    BYTE* latest = GetLatest();
    // Without an array nothing is copied, so a latest-only box keeps what StoreLine wrote into its
    // latest record directly.
    if (record && latest)
        memcpy(latest, record, (size_t)RecordSize());
}

// ---------------------------------------------------------------------------------------
// Feed updates.

int CTickBox::ApplyIndexed(CTextToken* tokens, BOOL listWanted)
{
    if (!IsTimeList() || !tokens)
        return 0;
    // The text is an index and a remainder, and the remainder must again be two parts, the ID line
    // and the value line. The index is 1-based and becomes the new record count.
    CTextTokenList* head = tokens->Split(RT_SEP_LINE, 1);
    if (!head || head->GetCount() != 2)
        return 0;
    int index = head->GetAt(0)->GetInt();
    if (index > RT_MAX_TICK_RECORDS)
        return 0;
    if (index <= 0) {
        // An index of zero or less blanks the records but leaves m_nCount and the gap mark as they
        // are.
        if (m_pLatest)
            m_pLatest->Clear();
        if (!m_bLatestOnly && m_pData)
            memset(m_pData, 0, (size_t)m_nLength);
        return 1;
    }
    if (!m_bLatestOnly) {
        // a list grows only over what arrived: a far index is dropped and the next range asked
        if (IsBeyondWindow(index, m_nCount)) {
            if (listWanted) {
                CRTIntArray starts, lengths;
                starts.Add(m_nCount + 1);
                lengths.Add(RT_GAP_LIMIT);
                RequestRanges(starts, lengths);
            }
            return 0;
        }
        if (!EnsureCapacity(index))
            return 0;
        // A smaller index rewinds the list. With 10 records held and index 7, positions 6 to 9 are
        // blanked, so records 8 to 10 cannot show old data and record 7 starts empty.
        if (index < m_nCount)
            ZeroRecords(index - 1, m_nCount - 1);
    }
    // The same index again updates the newest record in place. It must not shift prices or push
    // directions a second time, so only the totals and the gap scan follow.
    BOOL newTick = index != m_nCount;
    if (newTick) {
        // These three calls read the latest record while it still holds the previous tick, so they
        // must come before StoreLine. ShiftPreviousPrice also tests the old m_nCount to see
        // whether the list was empty, so the count changes after it.
        ShiftPreviousPrice(TRUE);
        SavePreviousAsk(TRUE);
        FeedSecondReference();
        m_nCount = index;
    }
    CTextTokenList* lines = head->GetAt(1)->Split(RT_SEP_LINE, 0);
    if (!lines || lines->GetCount() != 2)
        return 0;
    CTextTokenList* ids = LineItems(lines->GetAt(0));
    CTextTokenList* values = LineItems(lines->GetAt(1));
    if (!ids || !values || ids->GetCount() != values->GetCount())
        return 0;
    StoreLine(m_bLatestOnly ? nullptr : GetRecord(index - 1), GetLatest(), ids, values, TRUE);
    if (newTick) {
        // From here the latest record holds the new tick, and the header gets its price and
        // directions.
        UpdateHeaderFromTick(TRUE);
        PushTickDirection(TRUE);
        UpdateHeaderLatestQuote();
        FeedSecondDirection();
    }
    UpdateHeaderTotals();
    if (listWanted) {
        CRTIntArray starts, lengths;
        // The scan starts at the gap mark, so ranges before the end of the last answered pull are
        // not asked for again with each tick.
        if (CollectGaps(starts, lengths, m_nGapMark) > 0)
            RequestRanges(starts, lengths);
    }
    return 1;
}

int CTickBox::ApplyPositioned(CTextToken* tokens, int* position)
{
    if (IsTimeList() || !tokens)
        return 0;
    CTextTokenList* parts = tokens->Split(RT_SEP_LINE, 0);
    if (!parts || parts->GetCount() < 2)
        return 0;
    // The parts are the changed position, the new record count, the ID line and the value line.
    // For 3 and 8, record 3 of a list of 8 is rewritten.
    int pos = parts->GetAt(0)->GetInt();
    int newCount = parts->GetAt(1)->GetInt();
    if (newCount > RT_MAX_TICK_RECORDS)
        return 0;
    if (newCount <= 0) {
        if (m_pLatest)
            m_pLatest->Clear();
        if (!m_bLatestOnly && m_pData)
            memset(m_pData, 0, (size_t)m_nLength);
        return 1;
    }
    // a position outside the list is dropped before anything changes
    if (pos < 1 || pos > newCount)
        return 0;
    if (!m_bLatestOnly && IsBeyondWindow(newCount, m_nCount))
        return 0;
    if (!m_bLatestOnly && !EnsureCapacity(newCount))
        return 0;
    m_nCount = newCount;
    if (position)
        *position = pos;
    // With fewer parts the new count and the position are already taken over, but no record is
    // written and the result is 0.
    if (parts->GetCount() != 4)
        return 0;
    CTextTokenList* ids = LineItems(parts->GetAt(2));
    CTextTokenList* values = LineItems(parts->GetAt(3));
    if (!ids || !values || ids->GetCount() != values->GetCount())
        return 0;
    StoreLine(m_bLatestOnly ? nullptr : GetRecord(pos - 1), GetLatest(), ids, values, TRUE);
    return 1;
}

int CTickBox::ApplyBlock(LPCTSTR text, int* start, int* lines, BOOL listWanted)
{
    CString copy(text ? text : "");
    int len = copy.GetLength();
    // The tokens work on a private copy, because the buffer from GetBuffer is writable. Its
    // pointer is good only until ReleaseBuffer, which therefore comes after the parse.
    CTextToken root(copy.GetBuffer(len), len);
    int result = ApplyBlockImpl(&root, start, lines, listWanted, FALSE);
    copy.ReleaseBuffer(len);
    return result;
}

int CTickBox::ApplyBlockTokens(CTextToken* tokens, int* start, int* lines, BOOL listWanted)
{
    return ApplyBlockImpl(tokens, start, lines, listWanted, TRUE);
}

int CTickBox::ApplyBlockImpl(CTextToken* root, int* startOut, int* linesOut, BOOL listWanted,
                             BOOL tokenForm)
{
    if (!root)
        return 0;
    // A list that is not a time list is sent whole, so without a wish for the list there is
    // nothing to take and the block counts as handled.
    BOOL timeList = IsTimeList();
    if (!timeList && !listWanted)
        return 1;
    CTextTokenList* all = root->Split(RT_SEP_LINE, 0);
    if (!all || all->GetCount() < 1)
        return 0;
    int first = all->GetAt(0)->GetInt();
    // In a time list the leading number is the index of the first line: 5 with three value lines
    // covers records 5 to 7. In other lists it is the number of lines: 2 must be followed by the
    // ID line and two value lines, and records start at 1.
    int nValueLines = all->GetCount() - 2;     // after the leading number and the ID line
    int start;
    if (timeList) {
        if (first <= 0) {
            if (m_pLatest)
                m_pLatest->Clear();
            if (!m_bLatestOnly && m_pData)
                memset(m_pData, 0, (size_t)m_nLength);
            return 1;
        }
        if (nValueLines < 1)
            return 0;
        start = first;
    } else {
        if (first < 0)
            return 0;
        if (first == 0) {
            Clear();
            return 1;
        }
        if (all->GetCount() - 1 != first + 1)
            return 0;
        start = 1;
    }
    // Added in 64 bits, since the leading number comes from the text and could overflow an int
    // before the limit is tested.
    long long last = (long long)start + nValueLines - 1;
    if (first > RT_MAX_TICK_RECORDS || last > RT_MAX_TICK_RECORDS)
        return 0;
    if (startOut)
        *startOut = start;
    if (linesOut)
        *linesOut = nValueLines;
    if (!m_bLatestOnly && timeList && IsBeyondWindow(start, m_nCount))
        return 0;
    if (!m_bLatestOnly && !EnsureCapacity((int)last))
        return 0;

    CTextTokenList* ids = LineItems(all->GetAt(1));
    if (!ids)
        return 0;
    // A time-list block ending before the newest tick held (a pulled snapshot answered before
    // a pushed trade) is older than the latest record and leaves it as it is.
    const BOOL takesLatest = !timeList || last >= m_nCount;
    for (int k = 0; k < nValueLines; ++k) {
        CTextTokenList* values = LineItems(all->GetAt(2 + k));
        if (!values || values->GetCount() != ids->GetCount())
            return 0;
        // With an array every line is stored there and the newest record is copied to the latest
        // one afterwards. Without an array only the last line matters.
        if (!m_bLatestOnly)
            StoreLine(GetRecord(start - 1 + k), nullptr, ids, values, tokenForm);
        else if (k == nValueLines - 1 && takesLatest)
            StoreLine(nullptr, GetLatest(), ids, values, tokenForm);
    }

    if (timeList) {
        // A time-list block may fill in older records, so it can raise the count but never lower
        // it. Other lists arrive complete, and their line count replaces the old one even when it
        // is smaller.
        if ((int)last > m_nCount)
            m_nCount = (int)last;
        UpdateHeaderLatestQuote();
        CopyToLatest(m_nCount - 1);
        if (listWanted) {
            CRTIntArray starts, lengths;
            // A single line scans on from the gap mark, as a pushed tick does. A longer block
            // scans the list from its start.
            int from = nValueLines == 1 ? m_nGapMark : 0;
            if (CollectGaps(starts, lengths, from) > 0)
                RequestRanges(starts, lengths);
        }
    } else {
        m_nCount = nValueLines;
        CopyToLatest(m_nCount - 1);
    }
    return 1;
}

int CTickBox::ApplyRuns(LPCTSTR text, CRTIntArray& runStarts, CRTIntArray& runLengths)
{
    if (!IsTimeList() || !HasArray())
        return 1;
    CString copy(text ? text : "");
    int len = copy.GetLength();
    CTextToken root(copy.GetBuffer(len), len);
    int result = 1;
    CTextTokenList* all = root.Split(RT_SEP_LINE, 0);
    int n = all ? all->GetCount() : 0;
    // The text is one ID line followed by pairs of index and value line, so the number of parts is
    // odd and at least 3.
    if (n < 3 || n % 2 == 0) {
        result = 0;
    } else {
        CTextTokenList* ids = LineItems(all->GetAt(0));
        int runStart = 0, runLength = 0, previous = 0, lastIndex = 0;
        for (int k = 1; k + 1 < n; k += 2) {
            int index = all->GetAt(k)->GetInt();
            lastIndex = index;
            CTextTokenList* values = LineItems(all->GetAt(k + 1));
            // indexes beyond the array are dropped
            BYTE* record = (index >= 1 && index <= m_nCapacity) ? GetRecord(index - 1) : nullptr;
            // A skipped line leaves previous unchanged and so breaks the run: when 6 is dropped
            // from 5, 6, 7, the result is two runs, 5 and 7, each of length 1.
            if (!ids || !values || values->GetCount() != ids->GetCount() || !record)
                continue;
            StoreLine(record, nullptr, ids, values, FALSE);
            // Neighbouring indexes are joined: 5, 6, 7, 10 give the runs (5, 3) and (10, 1). The
            // last run is still open when the loop ends and is added after it.
            if (runLength > 0 && index == previous + 1) {
                ++runLength;
            } else {
                if (runLength > 0) {
                    runStarts.Add(runStart);
                    runLengths.Add(runLength);
                }
                runStart = index;
                runLength = 1;
            }
            previous = index;
        }
        if (runLength > 0) {
            runStarts.Add(runStart);
            runLengths.Add(runLength);
        }
        UpdateHeaderLatestQuote();
        // lastIndex is 1-based and the scan positions are 0-based, so a mark of 40 makes the next
        // scan begin with record 41, just after this reply.
        m_nGapMark = lastIndex;
        CRTIntArray starts, lengths;
        if (CollectGaps(starts, lengths, m_nGapMark) > 0)
            RequestRanges(starts, lengths);
    }
    copy.ReleaseBuffer(len);
    return result;
}

// ---------------------------------------------------------------------------------------
// Gaps and requests.

int CTickBox::FirstMissingIndex() const
{
    // Without an array the count is returned. With one, the result is the 1-based index of the
    // first blank record, or one past the last record checked when none is blank.
    if (!HasArray())
        return m_nCount;
    int m = m_nCapacity < m_nCount ? m_nCapacity : m_nCount;
    for (int pos = 0; pos < m; ++pos) {
        if (IsMissing(GetRecord(pos), FALSE))
            return pos + 1;
    }
    return m + 1;
}

int CTickBox::HasGap(int start, int n) const
{
    if (!(Layout().nFlags & RTTF_GAPS) || !HasArray())
        return 0;
    if (start < 0)
        start = 0;
    // start is 0-based, and n <= 0 means up to the current count. A range reaching past the count
    // has a gap by definition: with 100 records, start 90 and n 20 end at 110.
    long long end = n > 0 ? (long long)start + n : m_nCount;
    if (n <= 0 && start >= m_nCount)
        return 1;
    if (end > m_nCount)
        return 1;
    BOOL volumeRule = m_pConfig && m_pConfig->m_nVolCheck != 0;
    for (long long pos = start; pos < end; ++pos) {
        if (IsMissing(GetRecord((int)pos), volumeRule))
            return 1;
    }
    return 0;
}

int CTickBox::CollectGaps(CRTIntArray& starts, CRTIntArray& lengths, int from) const
{
    if (!(Layout().nFlags & RTTF_GAPS) || !HasArray() || m_nCount <= from)
        return 0;
    if (from < 0)
        from = 0;
    BOOL volCheck = m_pConfig && m_pConfig->m_nVolCheck != 0;
    // With the volume check on, the newest record is left out of the scan, so a last tick without
    // volume is not asked for.
    int last = volCheck ? m_nCount - 2 : m_nCount - 1;
    int found = 0;
    BOOL open = FALSE;
    int gapStart = 0;   // 1-based
    for (int pos = from; pos <= last && found < RT_GAPS_PER_SCAN; ++pos) {
        const BYTE* record = GetRecord(pos);
        BOOL missing = IsMissing(record, FALSE);
        if (!missing && volCheck && record) {
            int t = RTReadInt(record, 4);
            // A zero volume counts as missing only when the record's time lies within the
            // configured check window, both ends included.
            if (RTReadInt(record + Layout().nVolumeOff, 4) == 0 && t >= m_pConfig->m_nCheckStart &&
                t <= m_pConfig->m_nCheckEnd)
                missing = TRUE;
        }
        if (!open) {
            if (missing) {
                open = TRUE;
                gapStart = pos + 1;
            }
        } else if (!missing) {
            // pos is the 0-based position of the first good record after the gap. If records 5 to
            // 7 are missing, gapStart is 5 and pos is 7, which gives the length 3.
            starts.Add(gapStart);
            lengths.Add(pos - gapStart + 1);
            ++found;
            open = FALSE;
            continue;
        }
        // A long gap is cut into pieces of RT_GAP_LIMIT records. Here pos is itself missing, hence
        // + 2 for the length so far; the next missing record opens a new piece.
        if (open && pos - gapStart + 2 == RT_GAP_LIMIT) {
            starts.Add(gapStart);
            lengths.Add(RT_GAP_LIMIT);
            ++found;
            open = FALSE;
        }
    }
    // A gap reaching to the end is reported only when the scan found no other. With 20 records and
    // a gap from 18 the length is 3, or 2 under the volume check, which leaves out record 20.
    if (open && found == 0) {
        starts.Add(gapStart);
        lengths.Add(volCheck ? m_nCount - gapStart : m_nCount - gapStart + 1);
        ++found;
    }
    return found;
}

void CTickBox::RequestRanges(const CRTIntArray& starts, const CRTIntArray& lengths)
{
    if (IsTimeList() && m_pSymbol)
        m_pSymbol->PullRanges(starts, lengths, m_pSymbol->BoxNumberOf(this));
}

void CTickBox::RequestAll()
{
    if (m_pSymbol)
        m_pSymbol->PullRange(1, 0, m_pSymbol->BoxNumberOf(this));
}

// ---------------------------------------------------------------------------------------
// Header feeds.

void CTickBox::DayRollOver()
{
    UINT flags = Layout().nFlags;
    // The last price must reach the header as the previous close before Clear() blanks the latest
    // record. An empty list returns at once, so the header keeps the previous close it has.
    if (flags & RTTF_ROLLPRECLOSE) {
        if (m_nCount <= 0)
            return;
        CHeaderBox* header = Header();
        if (header && GetLatest())
            header->SetPreClose(LatestInt(Layout().nPriceOff));
        Clear();
    } else if (flags & RTTF_ROLLIFCOUNT) {
        if (m_nCount > 0)
            Clear();
    } else {
        Clear();
    }
}

void CTickBox::ShiftPreviousPrice(BOOL flag)
{
    CHeaderBox* header = Header();
    if (!flag || !(Layout().nFlags & RTTF_TRADE) || !header)
        return;
    // Before the first tick there is no last price, so the header's field 6 is used, the one
    // FillSummary reports as the previous close.
    if (m_nCount <= 0 || !GetLatest())
        header->ShiftPrePrices(header->GetIntField(6));
    else
        header->ShiftPrePrices(LatestInt(Layout().nPriceOff));
}

void CTickBox::UpdateHeaderTotals()
{
    CHeaderBox* header = Header();
    if ((Layout().nFlags & RTTF_TOTALS) && header && m_nCount > 0 && GetLatest())
        header->UpdateTotalVolume(LatestInt(Layout().nTotalVolumeOff));
}

void CTickBox::PushTickDirection(BOOL flag)
{
    CHeaderBox* header = Header();
    if (flag && (Layout().nFlags & RTTF_TRADE) && header && GetLatest())
        header->PushDirection(LatestInt(Layout().nPriceOff));
}

int CTickBox::AcceptPrePrices(int key, const int* values, int n)
{
    // The result tells whether this type takes such offers, not whether the values were used; 0
    // lets the symbol try its next box.
    if (!(Layout().nFlags & RTTF_TRADE))
        return 0;
    CHeaderBox* header = Header();
    // Values are used only while the list has not passed key. With key 50 and 51 records held, the
    // header already has newer prices, so they are ignored and the offer still counts as accepted.
    if (header && values && m_nCount <= key) {
        for (int i = 0; i < n && i < 4; ++i)
            header->SetPrePrice(i, values[i]);
    }
    return 1;
}

int CTickBox::AcceptDirectionHistory(int, int value, int)
{
    if (!(Layout().nFlags & RTTF_TRADE))
        return 0;
    if (CHeaderBox* header = Header())
        header->SetDirectionHistory((UINT32)value);
    return 1;
}

int CTickBox::AcceptPreviousAsk(int key, int value)
{
    if (!(Layout().nFlags & RTTF_PREVASK))
        return 0;
    CHeaderBox* header = Header();
    // The same rule as in AcceptPrePrices: once the list is past key, the ask saved from its own
    // ticks is newer and stays.
    if (header && m_nCount <= key)
        header->SetPreviousAsk(value);
    return 1;
}

void CTickBox::SavePreviousAsk(BOOL flag)
{
    CHeaderBox* header = Header();
    if (flag && (Layout().nFlags & RTTF_PREVASK) && header && GetLatest())
        header->SetPreviousAsk(LatestInt(Layout().nAskOff));
}

void CTickBox::FeedSecondDirection()
{
    CHeaderBox* header = Header();
    if ((Layout().nFlags & RTTF_SECOND) && header && GetLatest())
        header->PushSecondDirection(LatestInt(Layout().nStockRSOff));
}

void CTickBox::FeedSecondReference()
{
    CHeaderBox* header = Header();
    if ((Layout().nFlags & RTTF_SECOND) && header && GetLatest())
        header->SetSecondReference(LatestInt(Layout().nStockRSOff));
}

void CTickBox::UpdateHeaderFromTick(BOOL flag)
{
    CHeaderBox* header = Header();
    if (!flag || !(Layout().nFlags & RTTF_FROMTICK) || !header || m_nCount < 1)
        return;
    // In the box with configuration index 1, the first record of the list does not move the
    // header. UpdateHeaderLatestQuote makes the same exception.
    if (m_nCount == 1 && m_pConfig && m_pConfig->m_nIndex == 1)
        return;
    // The first field must be set, so a latest record that is still blank cannot send a price of
    // zero.
    if (GetLatest() && LatestInt(0) > 0)
        header->UpdateFromTrade(LatestInt(Layout().nPriceOff));
}

void CTickBox::UpdateHeaderLatestQuote()
{
    const RTTickLayout& layout = Layout();
    CHeaderBox* header = Header();
    BYTE* latest = GetLatest();
    if (!(layout.nFlags & RTTF_QUOTE) || !header || !latest || m_nCount < 1)
        return;
    if (m_nCount == 1 && m_pConfig && m_pConfig->m_nIndex == 1)
        return;
    // The contributor is passed as a pointer into the latest record. Its four characters end the
    // record with no zero after them, so it must not be read as a C string.
    header->UpdateLatestQuote(LatestInt(layout.qTime), LatestInt(layout.qBid),
                              LatestInt(layout.qAsk), LatestInt(layout.qVolume),
                              (const char*)latest + layout.qContributor);
}

void CTickBox::FillSummary(RTTickSummary* out) const
{
    if (!out)
        return;
    // Zeroing first means that each value the layout lacks, and the whole summary when there is no
    // latest record, reads as 0.
    memset(out, 0, sizeof(*out));
    const RTTickLayout& l = Layout();
    BYTE* latest = GetLatest();
    if (!latest)
        return;
    CHeaderBox* header = Header();
    if (l.sPreClose && header)
        out->nPreClose = header->GetIntField(6);
    if (l.sPrePrice && header)
        out->nPrePrice1 = header->GetIntField(82);
    if (l.sLimits && header) {
        out->nUpLimit = header->GetIntField(10);
        out->nDownLimit = header->GetIntField(11);
    }
    if (l.sPrice >= 0)
        out->nPrice = LatestInt(l.sPrice);
    if (l.sBid >= 0)
        out->nBid = LatestInt(l.sBid);
    if (l.sAsk >= 0)
        out->nAsk = LatestInt(l.sAsk);
    if (l.sVolume >= 0)
        out->nVolume = LatestInt(l.sVolume);
    if (l.sTotal >= 0)
        out->nTotalVolume = LatestInt(l.sTotal);
    // This field is a single character in the record, so one byte is read and not four as for the
    // others.
    if (l.sInOut >= 0)
        out->nInOut = latest[l.sInOut];
    if (l.sTime >= 0)
        out->nTime = LatestInt(l.sTime);
}
