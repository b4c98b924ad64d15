/*
 * Holds the record boxes of one symbol and decides when their memory exists. The constructor makes
 * the box objects from the item configuration. EnsureAllocated() then creates the header record
 * and latest ticks under m_storageLock, and EnsureLoaded() creates the tick arrays and fixed pages
 * under m_lock, so the two groups come and go separately. Subscription counters are changed with
 * interlocked calls and need neither lock; BeginTradingDay() reads them to decide on an event.
 * Pull methods turn a gap into text parameters and pass them to the owner's backup puller.
 */
#include "SymbolObject.h"

#include "FeedConfig.h"
#include "FeedEvent.h"
#include "FeedOwner.h"
#include "FixPageBox.h"
#include "HeaderBox.h"
#include "TickBox.h"

#include <string.h>

CFeedObject::CFeedObject() : m_bHasData(0), m_bAllocated(0), m_nRefs(0)
{
    memset(m_counts, 0, sizeof(m_counts));
    memset(m_fixCounts, 0, sizeof(m_fixCounts));
}

CFeedObject::~CFeedObject()
{
}

int CFeedObject::IsSubscribed(int index) const
{
    if (index > 16)
        return 0;
    if (index >= 0)
        return GetCount(index) > 0;
    // A negative index gets here: the 17 quote and tick counters are tried first, then the two
    // fixed-page counters, which no index of 0 or above can reach.
    for (int i = 0; i < 17; ++i) {
        if (GetCount(i) > 0)
            return 1;
    }
    for (int i = 0; i < 2; ++i) {
        if (InterlockedCompareExchange(const_cast<LONG*>(&m_fixCounts[i]), 0, 0) > 0)
            return 1;
    }
    return 0;
}

LONG CFeedObject::GetCount(int index) const
{
    if (index < 0 || index > 16)
        return 0;
    // Exchanging 0 for 0 leaves the value as it is, which makes this an atomic read; the
    // const_cast is there because the call wants a writable pointer.
    return InterlockedCompareExchange(const_cast<LONG*>(&m_counts[index]), 0, 0);
}

// Lowers by compare-and-exchange, since a plain decrement after a test could go below 0 when two
// threads lower together. With the counter at 1, both read 1, one stores 0, and the other gets 0
// back and leaves the loop without writing.
static void LowerNotBelowZero(LONG* counter)
{
    LONG value = InterlockedCompareExchange(counter, 0, 0);
    while (value > 0) {
        LONG seen = InterlockedCompareExchange(counter, value - 1, value);
        if (seen == value)
            return;
        value = seen;
    }
}

void CFeedObject::RaiseCount(int index)
{
    if (index >= 0 && index <= 16)
        InterlockedIncrement(&m_counts[index]);
}

void CFeedObject::LowerCount(int index)
{
    if (index >= 0 && index <= 16)
        LowerNotBelowZero(&m_counts[index]);
}

void CFeedObject::RaiseFixCount(int index)
{
    if (index >= 0 && index <= 1)
        InterlockedIncrement(&m_fixCounts[index]);
}

void CFeedObject::LowerFixCount(int index)
{
    if (index >= 0 && index <= 1)
        LowerNotBelowZero(&m_fixCounts[index]);
}

// ---------------------------------------------------------------------------------------

CSymbolObject::CSymbolObject(CFeedOwner* owner, int exchange, LPCTSTR key, LPCTSTR path,
                             CItemConfig* item, LPCTSTR exchFolder)
    : m_pOwner(owner), m_pItem(item), m_nExch((INT16)exchange), m_strExchFolder(exchFolder),
      m_pHeader(nullptr), m_bLoaded(0)
{
    // The arrays must be null before the first throw below: DeleteBoxes() deletes each entry, and
    // the other loops take the first null as the end.
    memset(m_ticks, 0, sizeof(m_ticks));
    memset(m_fixPages, 0, sizeof(m_fixPages));
    FixedWidthInto(key, m_szID, RT_SYMBOL_KEY_LEN);
    m_strPath = path;
    if (!item)
        AfxThrowUserException();

    m_pHeader = static_cast<CHeaderBox*>(
        RTCreateBox(RTHeaderBoxClass(item->m_nHeaderType), RUNTIME_CLASS(CHeaderBox)));
    if (!m_pHeader) {
        // A constructor that throws gets no destructor call, so the boxes made so far have to be
        // deleted here; the same holds for the two failure paths below.
        DeleteBoxes();
        AfxThrowUserException();
    }
    m_pHeader->Init(this, item);
    for (int i = 0; i < item->GetTickCount() && i < 16; ++i) {
        CTickConfig* config = item->GetTick(i);
        CTickBox* box = static_cast<CTickBox*>(
            RTCreateBox(RTTickBoxClass(config->m_nTickType), RUNTIME_CLASS(CTickBox)));
        if (!box) {
            DeleteBoxes();
            AfxThrowUserException();
        }
        box->Init(this, config);
        // Boxes fill the array from index 0 without gaps. GetTickBoxCount() and the loops that
        // stop at the first null depend on this.
        m_ticks[i] = box;
    }
    for (int i = 0; i < item->GetFixPageCount() && i < 2; ++i) {
        CFixPageConfig* config = item->GetFixPage(i);
        CFixPageBox* box = static_cast<CFixPageBox*>(
            RTCreateBox(RTFixPageBoxClass(config->m_nAttrType), RUNTIME_CLASS(CFixPageBox)));
        if (!box) {
            DeleteBoxes();
            AfxThrowUserException();
        }
        box->Init(this, config);
        m_fixPages[i] = box;
    }
}

CSymbolObject::~CSymbolObject()
{
    DeleteBoxes();
}

// Pointers are set to null after deletion, so a second call does nothing.
void CSymbolObject::DeleteBoxes()
{
    for (int i = 0; i < 16; ++i) {
        delete m_ticks[i];
        m_ticks[i] = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        delete m_fixPages[i];
        m_fixPages[i] = nullptr;
    }
    delete m_pHeader;
    m_pHeader = nullptr;
}

CString CSymbolObject::GetTrimmedID() const
{
    CString id(m_szID);
    id.Trim();
    return id;
}

CTickBox* CSymbolObject::GetTickBox(int number) const
{
    // Box numbers start at 1 and array indexes at 0: box 1 is m_ticks[0], box 16 is m_ticks[15].
    // Number 0 gives null, which matches the 0 that BoxNumberOf() returns for an unknown box.
    return number >= 1 && number <= 16 ? m_ticks[number - 1] : nullptr;
}

CFixPageBox* CSymbolObject::GetFixPage(int index) const
{
    return index >= 0 && index <= 1 ? m_fixPages[index] : nullptr;
}

int CSymbolObject::GetTickBoxCount() const
{
    int n = 0;
    while (n < 16 && m_ticks[n])
        ++n;
    return n;
}

int CSymbolObject::BoxNumberOf(const CTickBox* box) const
{
    for (int i = 0; box && i < 16; ++i) {
        if (m_ticks[i] == box)
            return i + 1;
    }
    return 0;
}

int CSymbolObject::EnsureAllocated()
{
    CBusyWriteLock lock(m_storageLock);
    if (m_bLoaded)
        return 1;
    // Whatever an earlier failed attempt left behind is freed first. After a failure m_bLoaded
    // stays 0, so the next call starts again from here.
    m_pHeader->Free();
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        m_ticks[i]->FreeLatest();
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Free();
    int ok = m_pHeader->Create();
    // The call stands before "&& ok" so that each box is still created after an earlier one
    // failed; the other order would skip it.
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        ok = m_ticks[i]->CreateLatest() && ok;
    if (ok)
        m_bLoaded = 1;
    return ok;
}

// EnsureLoaded() calls this while it holds m_lock, so the code relies on the same thread being
// able to take the write lock again. It is all or nothing: one failed Create() frees the whole
// second group and leaves m_bAllocated at 0.
int CSymbolObject::Allocate()
{
    CBusyWriteLock lock(m_lock);
    int ok = 1;
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        ok = m_ticks[i]->Create() && ok;
        m_ticks[i]->SetLatestOnly(FALSE);
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        ok = m_fixPages[i]->Create() && ok;
    if (!ok) {
        FreeBoxes();
        return 0;
    }
    return Store();
}

// Frees the second storage group and puts the tick boxes back to latest-only, undoing the
// SetLatestOnly(FALSE) of Allocate(). The header and m_bLoaded are not touched.
void CSymbolObject::FreeBoxes()
{
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        m_ticks[i]->Free();
        m_ticks[i]->SetLatestOnly(TRUE);
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Free();
}

// Tries the store first and falls back to empty boxes. The base LoadFromStore() returns 0, which
// leads to Allocate(). The result is read from m_bAllocated, so a load that succeeds must also set
// that flag.
int CSymbolObject::EnsureLoaded()
{
    CBusyWriteLock lock(m_lock);
    if (!m_bAllocated) {
        FreeBoxes();
        if (!LoadFromStore())
            Allocate();
    }
    return m_bAllocated ? 1 : 0;
}

// Writes no data: it marks the second group as present and not yet filled, and is the last step of
// a successful Allocate().
int CSymbolObject::Store()
{
    InterlockedExchange(&m_bHasData, 0);
    InterlockedExchange(&m_bAllocated, 1);
    return 1;
}

void CSymbolObject::Release()
{
    // Both flags drop before the memory goes, so IsAllocated() already answers no while the boxes
    // are being freed.
    InterlockedExchange(&m_bHasData, 0);
    InterlockedExchange(&m_bAllocated, 0);
    FreeBoxes();
}

void CSymbolObject::ClearBoxes()
{
    m_pHeader->Clear();
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        m_ticks[i]->Clear();
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Clear();
}

int CSymbolObject::BeginTradingDay(time_t date, CRTEventList* events)
{
    m_pHeader->StartNewDay(date);
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        // Each roll-over has its own try block, so an MFC exception in one box does not keep the
        // later boxes on the old day.
        try {
            m_ticks[i]->DayRollOver();
        } catch (CException* e) {
            e->Delete();
        }
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Clear();
    // The boxes are moved to the new day with or without subscribers; the counters decide just the
    // event and the result. With a null event list a subscribed symbol still returns 1.
    if (!IsSubscribed(-1))
        return 0;
    if (events) {
        RTEvent* ev = events->Add(RTEV_SUNRISE);
        ev->strID = GetTrimmedID();
        ev->nExch = m_nExch;
        ev->nValue = (INT16)m_pItem->m_nSymbolType;
    }
    return 1;
}

// The box itself decides whether the key is its own; the search ends at the first one that
// accepts, and 0 means none did. The two offers below work the same way.
int CSymbolObject::OfferPrePrices(int key, const int* values, int n)
{
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        if (m_ticks[i]->AcceptPrePrices(key, values, n))
            return 1;
    }
    return 0;
}

int CSymbolObject::OfferDirectionHistory(int key, int value, int n)
{
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        if (m_ticks[i]->AcceptDirectionHistory(key, value, n))
            return 1;
    }
    return 0;
}

int CSymbolObject::OfferPreviousAsk(int key, int value)
{
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        if (m_ticks[i]->AcceptPreviousAsk(key, value))
            return 1;
    }
    return 0;
}

// Start 0 asks for the quotes and ignores count and box. A positive start asks for ticks and needs
// a box number: start 120, count 50, box 1 gives the parameters symbol and exchange, trading date,
// "1", "120", "50" as kind 2.
void CSymbolObject::PullRange(int start, int count, int box)
{
    if ((start > 0 && box < 1) || !m_pOwner)
        return;
    CStringArray params;
    CString first;
    first.Format("%s,%d", (LPCTSTR)GetTrimmedID(), (int)m_nExch);
    if (start != 0) {
        params.Add(first);
        params.Add(m_pHeader->TradingDateText());
        CString text;
        text.Format("%d", box);
        params.Add(text);
        text.Format("%d", start);
        params.Add(text);
        text.Format("%d", count);
        params.Add(text);
        m_pOwner->QueueBackupPull("v1", 2, params);
    } else {
        // The quote list joins the first parameter after a comma; when it is empty the comma is
        // left out too.
        CString quotes = m_pItem->FormatQuotes(':');
        if (!quotes.IsEmpty())
            first += "," + quotes;
        params.Add(first);
        m_pOwner->QueueBackupPull("v1", 1, params);
    }
}

// Packs several gaps into one request of kind 7: starts 10 and 40 with lengths 5 and 3 become
// "10,5;40,3". The result is the number of ranges asked for, whatever the queue call returned; 0
// means the arguments were refused.
int CSymbolObject::PullRanges(const CRTIntArray& starts, const CRTIntArray& lengths, int box)
{
    if (starts.GetSize() != lengths.GetSize() || starts.GetSize() == 0 || box < 1 || !m_pOwner)
        return 0;
    CStringArray params;
    CString text;
    text.Format("%s,%d", (LPCTSTR)GetTrimmedID(), (int)m_nExch);
    params.Add(text);
    params.Add(m_pHeader->TradingDateText());
    text.Format("%d", box);
    params.Add(text);
    CString ranges;
    for (INT_PTR i = 0; i < starts.GetSize(); ++i) {
        if (i > 0)
            ranges += ';';
        ranges.AppendFormat("%d,%d", starts[i], lengths[i]);
    }
    params.Add(ranges);
    m_pOwner->QueueBackupPull("v1", 7, params);
    return (int)starts.GetSize();
}
