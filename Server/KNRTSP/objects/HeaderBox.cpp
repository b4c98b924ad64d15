/*
 * Keeps the quote header of one symbol as a byte block and maps field ids to offsets in it,
 * through a constant layout that each numbered class supplies. Feed text enters through the pair
 * methods, which look up an id's type, mark the id as changed and store the value. Trades and
 * quotes enter through the update methods, which derive open, high, low and direction codes and
 * leave alone several fields that the feed has marked. Init has to come first, because the field
 * types are reached through the item config. A new trading date starts a new day before it is
 * stored.
 */
#include "objects/HeaderBox.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "bytes/FieldTokens.h"
#include "bytes/TextToken.h"
#include "frames/FieldTable.h"
#include "objects/FeedConfig.h"
#include "objects/SymbolObject.h"

#include <string.h>

// Runtime creation calls the default constructor, so a box made this way has no symbol and no item
// until Init is called.
IMPLEMENT_DYNCREATE(CHeaderBox, CBox)
IMPLEMENT_DYNCREATE(CHeaderBox_1, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_2, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_3, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_4, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_5, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_6, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_7, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_8, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_9, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_10, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_11, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_12, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_13, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_14, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_15, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_16, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_17, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_18, CHeaderBox)
IMPLEMENT_DYNCREATE(CHeaderBox_19, CHeaderBox)

// ---------------------------------------------------------------------------------------
// Record layouts by field id.

namespace {

// Runs fn; with catchErrors an exception it throws is dropped, otherwise it passes on.
template <class Fn>
void RunCatching(BOOL catchErrors, Fn fn)
{
    // Only MFC exceptions thrown by pointer are dropped below; any other C++ exception passes
    // through even with catchErrors set.
    if (!catchErrors) {
        fn();
        return;
    }
    try {
        fn();
    } catch (CException* e) {
        e->Delete();
    }
}

// Expands to two initialisers, the array and its element count, so that pFields and nFields cannot
// drift apart.
#define FIELDS(a) a, (int)(sizeof(a) / sizeof(a[0]))
//                                   size fields       prefix t1  pre  tot  2ref 2his pAsk quote: t   b   a   v   c
const RTHeaderLayout kLayout0 = {0, nullptr, 0, FALSE, FALSE, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The only layout with bType1Codes set. Its 51 bytes are the bare prefix: the direction word at 47
// is the last field and ends at 47 + 4 = 51.
const RTHeaderLayout kLayout1 = {51, FIELDS(kRTHeaderFields1), TRUE, TRUE, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Layouts 2 and 15 are the ones with a second reference and a second history, so
// PushSecondDirection does nothing for the others.
const RTHeaderLayout kLayout2 = {196, FIELDS(kRTHeaderFields2), TRUE, FALSE, 11, 156, 176, 180, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout3 = {75, FIELDS(kRTHeaderFields3), TRUE, FALSE, 11, 55, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout4 = {211, FIELDS(kRTHeaderFields4), TRUE, FALSE, 11, 83, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout5 = {103, FIELDS(kRTHeaderFields5), TRUE, FALSE, 11, 59, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout6 = {63, FIELDS(kRTHeaderFields6), TRUE, FALSE, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout7 = {11, FIELDS(kRTHeaderFields7), FALSE, FALSE, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout8 = {15, FIELDS(kRTHeaderFields8), FALSE, FALSE, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout9 = {27, FIELDS(kRTHeaderFields9), FALSE, FALSE, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout10 = {59, FIELDS(kRTHeaderFields10), TRUE, FALSE, 11, 55, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout11 = {71, FIELDS(kRTHeaderFields11), TRUE, FALSE, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout12 = {95, FIELDS(kRTHeaderFields12), TRUE, FALSE, 11, 75, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout13 = {103, FIELDS(kRTHeaderFields13), TRUE, FALSE, 11, 83, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout14 = {49, FIELDS(kRTHeaderFields14), FALSE, FALSE, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout15 = {191, FIELDS(kRTHeaderFields15), TRUE, FALSE, 11, 155, 179, 183, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout16 = {31, FIELDS(kRTHeaderFields16), FALSE, FALSE, 11, 23, -1, -1, -1, -1, -1, -1, -1, -1};
const RTHeaderLayout kLayout17 = {11, FIELDS(kRTHeaderFields17), FALSE, FALSE, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// The only layout with a previous ask and a latest quote. The contributor takes bytes 91 to 94 and
// the previous ask the last four, 95 to 98.
const RTHeaderLayout kLayout18 = {99, FIELDS(kRTHeaderFields18), TRUE, FALSE, 11, 55, -1, -1, 95, 75, 79, 83, 87, 91};
const RTHeaderLayout kLayout19 = {59, FIELDS(kRTHeaderFields19), TRUE, FALSE, 11, 55, -1, -1, -1, -1, -1, -1, -1, -1};

// Offsets of the prefix fields that the derived updates use.
const int kOpenOff = 15, kHighOff = 19, kLowOff = 23, kPrePriceOff = 31, kDirectionOff = 47;
const UINT32 kHistoryMask = 0x00FFFFFC;     // bits 2 to 23 survive a push

} // namespace

// The base class methods reach the layout through this virtual call, so a new header type needs
// its table entry, its RT_LAYOUT line and its class declaration together.
#define RT_LAYOUT(n)                                                                          \
    const RTHeaderLayout& CHeaderBox_##n::Layout() const { return kLayout##n; }
RT_LAYOUT(1)
RT_LAYOUT(2)
RT_LAYOUT(3)
RT_LAYOUT(4)
RT_LAYOUT(5)
RT_LAYOUT(6)
RT_LAYOUT(7)
RT_LAYOUT(8)
RT_LAYOUT(9)
RT_LAYOUT(10)
RT_LAYOUT(11)
RT_LAYOUT(12)
RT_LAYOUT(13)
RT_LAYOUT(14)
RT_LAYOUT(15)
RT_LAYOUT(16)
RT_LAYOUT(17)
RT_LAYOUT(18)
RT_LAYOUT(19)

// ---------------------------------------------------------------------------------------

CHeaderBox::CHeaderBox() : m_pSymbol(nullptr), m_pItem(nullptr)
{
}

// The plain header has no fields, no prefix and -1 for each optional offset, so the derived
// updates return without writing.
const RTHeaderLayout& CHeaderBox::Layout() const
{
    return kLayout0;
}

// The numbered classes override this with the size of their record struct; nSize is therefore
// returned only for the plain box. Keep the two equal when a record changes.
int CHeaderBox::RecordSize() const
{
    return Layout().nSize;
}

// Both pointers are borrowed; the box does not delete them. Without an item FieldTable() gives
// null and ApplyOnePair ignores each pair.
int CHeaderBox::Init(CSymbolObject* symbol, CItemConfig* item)
{
    m_pSymbol = symbol;
    m_pItem = item;
    return 1;
}

const CFieldTable* CHeaderBox::FieldTable() const
{
    if (m_pItem && m_pItem->m_pOwner)
        return m_pItem->m_pOwner->GetFieldTable();
    return nullptr;
}

// A read that would leave the block gives 0. With a 49-byte record, offset 47 and width 4 end at
// 51 and are refused. The result 0 can therefore also mean "not there".
int CHeaderBox::ReadAt(int offset, int width) const
{
    if (!m_pData || offset < 0 || offset + width > m_nLength)
        return 0;
    return RTReadInt(m_pData + offset, width);
}

// A write outside the block is dropped without notice, which lets the callers pass layout offsets
// without checking the length themselves.
void CHeaderBox::WriteAt(int offset, int width, int value)
{
    if (!m_pData || offset < 0 || offset + width > m_nLength)
        return;
    RTWriteInt(m_pData + offset, width, value);
}

const RTHeaderField* CHeaderBox::FindField(int id) const
{
    const RTHeaderLayout& layout = Layout();
    for (int i = 0; i < layout.nFields; ++i) {
        if (layout.pFields[i].nID == id)
            return &layout.pFields[i];
    }
    return nullptr;
}

// A field must carry RTHF_GET to be read. A stored zero and a refused id look the same to the
// caller.
int CHeaderBox::GetIntField(int id) const
{
    const RTHeaderField* f = FindField(id);
    if (!f || !(f->nAccess & RTHF_GET))
        return 0;
    return ReadAt(f->nOffset, f->nWidth);
}

int CHeaderBox::SetIntField(int id, int value)
{
    const RTHeaderField* f = FindField(id);
    if (!f || !(f->nAccess & RTHF_SET) || !m_pData)
        return 0;
    WriteAt(f->nOffset, f->nWidth, value);
    return 1;
}

// Field 67, the contributor, is the only text a header takes, and only in a layout that has a slot
// for it.
int CHeaderBox::SetStringField(int id, LPCTSTR text)
{
    const RTHeaderLayout& layout = Layout();
    if (id != 67 || layout.nContributorOff < 0 || !m_pData)
        return 0;
    char padded[5];
    FixedWidthInto(text, padded, 4);
    // Just the four field bytes are stored; the fifth byte of the buffer stays out, so readers
    // must go by the width and not look for a terminator.
    memcpy(m_pData + layout.nContributorOff, padded, 4);
    return 1;
}

// Derives open, high and low from a trade price. A value the feed sent itself (ids 7, 8 and 9)
// wins over the derived one. From an empty record, 500 sets all three; a following 480 changes
// only the low.
void CHeaderBox::UpdateFromTrade(int price)
{
    if (!Layout().bPrefix || !m_pData)
        return;
    if (!IsChanged(8) && price > ReadAt(kHighOff, 4))
        WriteAt(kHighOff, 4, price);
    if (!IsChanged(9)) {
        // A low of 0 means not set yet. Without that test no positive price could ever replace it.
        int low = ReadAt(kLowOff, 4);
        if (price < low || low == 0)
            WriteAt(kLowOff, 4, price);
    }
    if (!IsChanged(7) && ReadAt(kOpenOff, 4) == 0)
        WriteAt(kOpenOff, 4, price);
}

void CHeaderBox::SetPreClose(int value)
{
    int off = Layout().nPreCloseOff;
    if (off >= 0)
        WriteAt(off, 4, value);
}

// The four previous prices are kept newest first, so 10, 9, 8, 7 becomes 11, 10, 9, 8 when 11
// comes in.
void CHeaderBox::ShiftPrePrices(int price)
{
    if (!Layout().bPrefix || !m_pData)
        return;
    // Runs from the oldest slot down; the other way round the newest price would be copied into
    // each slot.
    for (int i = 3; i > 0; --i)
        WriteAt(kPrePriceOff + 4 * i, 4, ReadAt(kPrePriceOff + 4 * (i - 1), 4));
    WriteAt(kPrePriceOff, 4, price);
}

// Position 0 is the newest price, which PushDirection uses as its reference; other positions than
// 0 to 3 are ignored.
void CHeaderBox::SetPrePrice(int position, int value)
{
    if (Layout().bPrefix && position >= 0 && position < 4)
        WriteAt(kPrePriceOff + 4 * position, 4, value);
}

void CHeaderBox::SetDirectionHistory(UINT32 word)
{
    if (Layout().bPrefix)
        WriteAt(kDirectionOff, 4, (int)word);
}

// Down is 2 in both code sets, while up and equal swap: type 1 headers use 3 for up and 1 for
// equal, the others 1 for up and 3 for equal.
int CHeaderBox::DirectionCode(int value, int reference) const
{
    BOOL type1 = Layout().bType1Codes;
    if (value > reference)
        return type1 ? 3 : 1;
    if (value < reference)
        return 2;
    return type1 ? 1 : 3;
}

// Compares the price with the newest previous price, so it has to run before ShiftPrePrices stores
// that same price; afterwards the result would be "equal". Code 0 stands for no reference.
void CHeaderBox::PushDirection(int price)
{
    if (!Layout().bPrefix || !m_pData)
        return;
    int reference = ReadAt(kPrePriceOff, 4);
    int code = reference == 0 ? 0 : DirectionCode(price, reference);
    UINT32 history = (UINT32)ReadAt(kDirectionOff, 4);
    // The newest code sits in the lowest two bits and the mask keeps eleven older ones, twelve in
    // all. History 1 followed by a down (2) gives (1 << 2) + 2 = 6.
    WriteAt(kDirectionOff, 4, (int)(((history << 2) & kHistoryMask) + (UINT32)code));
}

void CHeaderBox::SetPreviousAsk(int value)
{
    int off = Layout().nPreviousAskOff;
    if (off >= 0)
        WriteAt(off, 4, value);
}

void CHeaderBox::SetSecondHistory(UINT32 word)
{
    int off = Layout().nSecondHistOff;
    if (off >= 0)
        WriteAt(off, 4, (int)word);
}

void CHeaderBox::SetSecondReference(int value)
{
    int off = Layout().nSecondRefOff;
    if (off >= 0)
        WriteAt(off, 4, value);
}

// Works like PushDirection on the second pair of fields, but a reference of 0 is compared like any
// other value and the codes are 1, 2 and 3 for up, down and equal. The reference is not moved on
// here; SetSecondReference does that.
void CHeaderBox::PushSecondDirection(int value)
{
    const RTHeaderLayout& layout = Layout();
    if (layout.nSecondRefOff < 0 || layout.nSecondHistOff < 0 || !m_pData)
        return;
    int reference = ReadAt(layout.nSecondRefOff, 4);
    int code = value > reference ? 1 : (value < reference ? 2 : 3);
    UINT32 history = (UINT32)ReadAt(layout.nSecondHistOff, 4);
    WriteAt(layout.nSecondHistOff, 4, (int)(((history << 2) & kHistoryMask) + (UINT32)code));
}

// The value replaces the stored total and is not added to it, so the caller passes the running
// total. A total sent by the feed as field 52 is kept.
void CHeaderBox::UpdateTotalVolume(int value)
{
    int off = Layout().nTotalVolumeOff;
    if (off >= 0 && !IsChanged(52))
        WriteAt(off, 4, value);
}

// The time offset decides for the whole quote group, so a layout with a quote time must also give
// valid offsets for bid, ask and volume. Each part gives way on its own to a value the feed has
// marked.
void CHeaderBox::UpdateLatestQuote(int time, int bid, int ask, int volume, const char* contributor)
{
    const RTHeaderLayout& layout = Layout();
    if (layout.nQuoteTimeOff < 0 || !m_pData)
        return;
    if (!IsChanged(47))
        WriteAt(layout.nQuoteTimeOff, 4, time);
    if (!IsChanged(49))
        WriteAt(layout.nQuoteBidOff, 4, bid);
    if (!IsChanged(50))
        WriteAt(layout.nQuoteAskOff, 4, ask);
    if (!IsChanged(51))
        WriteAt(layout.nQuoteVolumeOff, 4, volume);
    // Copies four bytes without looking for a terminator, so the caller's buffer must hold at
    // least four.
    if (!IsChanged(67) && contributor && layout.nContributorOff >= 0)
        memcpy(m_pData + layout.nContributorOff, contributor, 4);
}

// ---------------------------------------------------------------------------------------

void CHeaderBox::ClearChangedFields()
{
    // Marks add up over the pair methods, which do not clear them. As long as an id stays marked,
    // the derived updates that test it leave its field alone.
    m_changed.RemoveAll();
}

BOOL CHeaderBox::IsChanged(int id) const
{
    void* value = nullptr;
    // The map key is a WORD. Without the range test id 65544 would be cut to 8 and read as the
    // mark of the high. Being in the map is the mark; the stored pointer is null.
    return id >= 0 && id <= 0xFFFF && m_changed.Lookup((WORD)id, value);
}

INT32 CHeaderBox::GetTradingDate() const
{
    return ReadAt(0, 4);
}

// The date lies in the block itself, so it is written after Clear. A date of 0 stands for the
// current time.
void CHeaderBox::StartNewDay(time_t date)
{
    Clear();
    if (date == 0)
        date = time(nullptr);
    WriteAt(0, 4, (int)date);
}

// A header without a readable date counts as old. Age is counted in full 86400-second spans, not
// calendar days: 47 hours gives 1, so with days = 2 the answer is 0.
int CHeaderBox::IsOlderThan(time_t when, int days) const
{
    if (!m_pData || m_nLength < 4)
        return 1;
    long long age = ((long long)when - GetTradingDate()) / 86400;
    return age >= days ? 1 : 0;
}

CString CHeaderBox::TradingDateText() const
{
    return FormatDate((time_t)GetTradingDate(), TRUE);
}

void CHeaderBox::RequestRefresh()
{
    if (m_pSymbol)
        m_pSymbol->PullRange(0, 0, 0);
}

// Handles one id and value: looks up the type, marks the id, converts the value, starts a new day
// if the date calls for it, then stores. Ids the field table does not know are ignored and not
// marked.
void CHeaderBox::ApplyOnePair(int id, const char* value, int len, BOOL strictTime,
                              BOOL skipDateCheck, BOOL noRefresh, CRTEventList* events,
                              BOOL catchErrors)
{
    const CFieldTable* table = FieldTable();
    int type = table ? table->GetType(id) : -1;
    if (type < 0)
        return;
    // Marked before conversion and storing, so an id counts as changed even if its value fails to
    // convert or this header type has no such field.
    if (id >= 0 && id <= 0xFFFF)
        m_changed.SetAt((WORD)id, nullptr);

    // The conversion runs outside RunCatching, so a malformed date, or a wrong time length under
    // strictTime, reaches the caller even with catchErrors set.
    int number = 0;
    switch (type) {
    case RTFT_TEXT:
        break;
    case RTFT_INT:
        number = RTTokenInt(value, len);
        break;
    case RTFT_DATE:
        number = (int)RTTokenDate(value, len);     // throws on a malformed date
        break;
    case RTFT_TIME:
        if (strictTime && len != 6)
            AfxThrowUserException();
        number = RTTokenTime(value, len);
        break;
    case RTFT_CHAR:
        // The cast keeps characters above 127 positive: byte 0xE9 becomes 233 and not -23.
        number = (unsigned char)RTTokenChar(value, len);
        break;
    default:
        return;
    }

    // Field 3 is the trading date. A different local day has to start the new day before the store
    // below, because starting a day resets the header.
    if (id == 3 && !skipDateCheck && m_pData && m_nLength >= 4 &&
        !RTSameLocalDay((time_t)number, (time_t)GetTradingDate())) {
        // Both steps share one call: if starting the day throws, no refresh is requested. With
        // catchErrors set the date is still stored afterwards.
        RunCatching(catchErrors, [&] {
            if (m_pSymbol)
                m_pSymbol->BeginTradingDay((time_t)number, events);
            else
                StartNewDay((time_t)number);
            if (!noRefresh)
                RequestRefresh();
        });
    }

    RunCatching(catchErrors, [&] {
        if (type == RTFT_TEXT)
            SetStringField(id, CString(value, len));
        else
            SetIntField(id, number);
    });
}

// Plain text form, the lenient one: times may have any length and errors while storing are
// dropped. The text 7, 0x06, 1250, 0x05, 8, 0x06, 1260 gives the pairs 7/1250 and 8/1260. A pair
// without exactly two parts is skipped.
int CHeaderBox::ApplyPairs(LPCTSTR text, BOOL skipDateCheck, BOOL noRefresh,
                           CRTEventList* events)
{
    CFieldTokens pairs(RT_SEP_LINE);
    pairs.Split(text);
    for (int i = 0; i < pairs.GetCount(); ++i) {
        CFieldTokens pair(RT_SEP_PART);
        pair.Split(pairs.GetText(i));
        if (pair.GetCount() != 2)
            continue;
        CString value = pair.GetText(1);
        ApplyOnePair(pair.GetInt(0), value, value.GetLength(), FALSE, skipDateCheck, noRefresh,
                     events, TRUE);
    }
    return 1;
}

// Token form of ApplyPairs, and the stricter one: a time must have six characters, and errors from
// a new day or from storing pass to the caller, which leaves the remaining pairs unapplied.
int CHeaderBox::ApplyPairTokens(CTextToken* tokens, BOOL skipDateCheck, BOOL noRefresh,
                                CRTEventList* events)
{
    if (!tokens)
        return 1;
    CTextTokenList* pairs = tokens->Split(RT_SEP_LINE, 0);
    if (!pairs)
        return 1;
    for (int i = 0; i < pairs->GetCount(); ++i) {
        CTextTokenList* parts = pairs->GetAt(i)->Split(RT_SEP_PART, 0);
        if (!parts || parts->GetCount() != 2)
            continue;
        CTextToken* value = parts->GetAt(1);
        ApplyOnePair(parts->GetAt(0)->GetInt(), value->GetPtr(), value->GetLength(), TRUE,
                     skipDateCheck, noRefresh, events, FALSE);
    }
    return 1;
}

// Codes 0 to 2 go to the symbol together with the tick index, while code 3 is written straight
// into this header and ignores the index. Callers must make sure that values[0] was really sent
// for codes 1 to 3.
void CHeaderBox::ApplyIndexEntry(int key, int code, const int* values, int n)
{
    switch (code) {
    case 0:
        if (n == 4 && m_pSymbol)
            m_pSymbol->OfferPrePrices(key, values, 4);
        break;
    case 1:
        if (m_pSymbol)
            m_pSymbol->OfferPreviousAsk(key, values[0]);
        break;
    case 2:
        if (m_pSymbol)
            m_pSymbol->OfferDirectionHistory(key, values[0], 12);
        break;
    case 3:
        SetSecondHistory((UINT32)values[0]);
        break;
    default:
        break;
    }
}

int CHeaderBox::ApplyIndexSection(LPCTSTR text)
{
    CFieldTokens lines(RT_SEP_LINE);
    lines.Split(text);
    if (lines.GetCount() == 0)
        return 1;
    // The first line is the tick index that applies to all entries after it; each entry is a code
    // followed by its values.
    int key = lines.GetInt(0);
    for (int i = 1; i < lines.GetCount(); ++i) {
        CFieldTokens entry(RT_SEP_PART);
        entry.Split(lines.GetText(i));
        if (entry.GetCount() == 0)
            continue;
        int code = entry.GetInt(0);
        int n = entry.GetCount() - 1;
        // The text form throws on a missing value and so ends the section; ApplyIndexTokens skips
        // such an entry and goes on. Entries applied before the throw remain.
        if (code >= 1 && code <= 3 && n < 1)
            AfxThrowUserException();
        // Surplus values are ignored, which keeps the loop inside the array, while n still holds
        // the number sent.
        int values[4] = {0, 0, 0, 0};
        for (int k = 0; k < n && k < 4; ++k)
            values[k] = entry.GetInt(k + 1);
        if (code == 0 && n != 4)
            continue;
        ApplyIndexEntry(key, code, values, n);
    }
    return 1;
}

// Unlike the text form, this returns 0 when there is no token or no line at all.
int CHeaderBox::ApplyIndexTokens(CTextToken* tokens)
{
    CTextTokenList* lines = tokens ? tokens->Split(RT_SEP_LINE, 0) : nullptr;
    if (!lines || lines->GetCount() == 0)
        return 0;
    int key = lines->GetAt(0)->GetInt();
    for (int i = 1; i < lines->GetCount(); ++i) {
        CTextTokenList* entry = lines->GetAt(i)->Split(RT_SEP_PART, 0);
        if (!entry || entry->GetCount() == 0)
            continue;
        int code = entry->GetAt(0)->GetInt();
        int n = entry->GetCount() - 1;
        // an entry without its value is skipped
        if ((code >= 1 && code <= 3 && n < 1) || (code == 0 && n != 4))
            continue;
        int values[4] = {0, 0, 0, 0};
        for (int k = 0; k < n && k < 4; ++k)
            values[k] = entry->GetAt(k + 1)->GetInt();
        ApplyIndexEntry(key, code, values, n);
    }
    return 1;
}
