/*
 * Holds one symbol's data in a header box, up to 16 tick boxes and up to 2 fix page boxes, and
 * turns feed and pull texts into box changes and events. RTSections cuts a text into numbered
 * sections, the Apply methods pass each to the box its number selects, set m_bHasData, and add
 * events only when the symbol is subscribed. The request methods build parameter lists for the
 * owner's queues, and CheckRequestParams later drops or narrows those no longer needed. The Apply
 * methods take no lock, so their caller must keep readers out.
 */
#include "objects/SymbolObject.h"

#include "base/FeedOwner.h"
#include "bytes/TextToken.h"
#include "ListSplitter.h"
#include "objects/FeedConfig.h"
#include "objects/FeedEvent.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "workers/RequestQueue.h"

#include <objbase.h>
#include <string.h>

#include <vector>

CSymbolObject::CSymbolObject(CFeedOwner* owner, int exchange, LPCTSTR key, LPCTSTR path,
                             CItemConfig* item, LPCTSTR exchFolder)
    : m_item(this), m_pOwner(owner), m_pItem(item), m_nExch((INT16)exchange),
      m_strExchFolder(exchFolder), m_pHeader(nullptr), m_bLoaded(0), m_bHasSnapshot(0),
      m_bHasTickList(0)
{
    // The slots must be null before the first NewBox call, because a failure there runs
    // DeleteBoxes over all of them.
    memset(m_ticks, 0, sizeof(m_ticks));
    memset(m_fixPages, 0, sizeof(m_fixPages));
    FixedWidthInto(key, m_szID, RT_SYMBOL_KEY_LEN);
    m_strPath = path;
    if (!item)
        AfxThrowUserException();

    m_pHeader = static_cast<CHeaderBox*>(
        NewBox(RTHeaderBoxClass(item->m_nHeaderType), RUNTIME_CLASS(CHeaderBox)));
    m_pHeader->Init(this, item);
    // Boxes fill the slots from 0 without holes, which lets the loops elsewhere stop at the first
    // null slot. Configured boxes past the sixteenth are ignored.
    for (int i = 0; i < item->GetTickCount() && i < 16; ++i) {
        CTickConfig* config = item->GetTick(i);
        CTickBox* box = static_cast<CTickBox*>(
            NewBox(RTTickBoxClass(config->m_nTickType), RUNTIME_CLASS(CTickBox)));
        box->Init(this, config);
        m_ticks[i] = box;
    }
    for (int i = 0; i < item->GetFixPageCount() && i < 2; ++i) {
        CFixPageConfig* config = item->GetFixPage(i);
        CFixPageBox* box = static_cast<CFixPageBox*>(
            NewBox(RTFixPageBoxClass(config->m_nAttrType), RUNTIME_CLASS(CFixPageBox)));
        box->Init(this, config);
        m_fixPages[i] = box;
    }
}

CBox* CSymbolObject::NewBox(CRuntimeClass* cls, CRuntimeClass* base)
{
    CBox* box = RTCreateBox(cls, base);
    if (!box) {
        // The constructor is the caller, and C++ does not run the destructor of an object whose
        // constructor throws, so the boxes made so far have to be deleted here.
        DeleteBoxes();
        AfxThrowUserException();
    }
    return box;
}

CSymbolObject::~CSymbolObject()
{
    DeleteBoxes();
}

// Each slot is set to null after its delete, so a repeated call does no harm.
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

// Requests and events carry the id without the blanks that may surround it in the fixed-width
// m_szID.
CString CSymbolObject::GetTrimmedID() const
{
    CString id(m_szID);
    id.Trim();
    return id;
}

CTickBox* CSymbolObject::GetTickBox(int number) const
{
    // Box numbers start at 1: number 1 is slot 0 and number 16 is slot 15. Anything outside that
    // range, or an unused slot, gives null, so callers must test the result.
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
    // Zero is no valid box number, so it can stand for a null or foreign box.
    return 0;
}

// Creates the header and the latest-record storage once, guarded by m_storageLock and not by
// m_lock. m_bLoaded is set only when every part succeeded; after a failure the next call frees
// what was left and starts again.
int CSymbolObject::EnsureAllocated()
{
    CBusyWriteLock lock(m_storageLock);
    if (m_bLoaded)
        return 1;
    m_pHeader->Free();
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        m_ticks[i]->FreeLatest();
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Free();
    int ok = m_pHeader->Create();
    // CreateLatest stands before the && so that it runs for each box even when an earlier one
    // failed.
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        ok = m_ticks[i]->CreateLatest() && ok;
    if (ok)
        m_bLoaded = 1;
    return ok;
}

// Creates the full tick and fix page storage and takes the tick boxes out of latest-only mode. If
// one part fails, FreeBoxes undoes the rest and puts the tick boxes back into that mode; on
// success Store marks the symbol as allocated.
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

// The header box is not touched here, so the quote survives a Release. The tick boxes fall back to
// latest-only mode, which GetTicks in CSymbolItem checks before it reads the list.
void CSymbolObject::FreeBoxes()
{
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        m_ticks[i]->Free();
        m_ticks[i]->SetLatestOnly(TRUE);
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Free();
}

// Tries the store first and falls back to fresh storage; the result is read from m_bAllocated, not
// from either call. Allocate takes m_lock for writing while it is already held here, so the lock
// must let the same thread enter twice.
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

// Writes no data anywhere: it only lowers the has-data flag and marks the storage as allocated.
// When Release follows, as in StoreMgr, the tick lists and fix pages are freed without a copy.
int CSymbolObject::Store()
{
    InterlockedExchange(&m_bHasData, 0);
    InterlockedExchange(&m_bAllocated, 1);
    return 1;
}

// The flags go down before the storage does, so the object already reports itself unallocated
// while its boxes are being freed. The next EnsureLoaded builds them again.
void CSymbolObject::Release()
{
    InterlockedExchange(&m_bHasData, 0);
    InterlockedExchange(&m_bAllocated, 0);
    FreeBoxes();
}

// Empties the contents of all boxes, header included, and takes no lock; callers such as
// QueueRefresh and CSymbolItem hold m_lock around it.
void CSymbolObject::ClearBoxes()
{
    m_pHeader->Clear();
    for (int i = 0; i < 16 && m_ticks[i]; ++i)
        m_ticks[i]->Clear();
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Clear();
}

// Moves the symbol to a new trading day: the header gets the date, tick boxes roll over and fix
// pages are emptied. This happens for unsubscribed symbols too; they just return 0 and add no
// event.
int CSymbolObject::BeginTradingDay(time_t date, CRTEventList* events)
{
    m_pHeader->StartNewDay(date);
    for (int i = 0; i < 16 && m_ticks[i]; ++i) {
        // A box that throws during its roll-over must not keep the remaining boxes on the old day.
        try {
            m_ticks[i]->DayRollOver();
        } catch (CException* e) {
            e->Delete();
        }
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i)
        m_fixPages[i]->Clear();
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

// Offers the values to the tick boxes in slot order and stops at the first that accepts, so at
// most one box takes them. The result is 0 when none did. The two methods below follow the same
// rule.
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

// A start of 0 asks for the quote snapshot (kind 1); another start asks for count ticks of the
// given box (kind 2). A positive start without a box number is ignored, as is any call without an
// owner.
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
        // The quote list is optional: id ABC on exchange 1 gives "ABC,1", followed by a comma and
        // the list when one is configured.
        CString quotes = m_pItem->FormatQuotes(':');
        if (!quotes.IsEmpty())
            first += "," + quotes;
        params.Add(first);
        m_pOwner->QueueBackupPull("v1", 1, params);
    }
}

// Asks for several tick ranges of one box in a single kind 7 request. The two arrays run in
// parallel and must have the same nonzero size. The result is the number of ranges asked for and
// says nothing about a reply.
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
        // Starts 1 and 50 with lengths 10 and 5 become "1,10;50,5", the form that
        // CheckRequestParams takes apart again.
        if (i > 0)
            ranges += ';';
        ranges.AppendFormat("%d,%d", starts[i], lengths[i]);
    }
    params.Add(ranges);
    m_pOwner->QueueBackupPull("v1", 7, params);
    return (int)starts.GetSize();
}

// ---------------------------------------------------------------------------------------
// Subscription rule and lookups.

CSymbolObject* CSymbolObject::FromItem(IRTItem* item)
{
    // The cast is unchecked, so the item must really be a CSymbolItem.
    return item ? static_cast<CSymbolItem*>(item)->m_pSymbol : nullptr;
}

// Under the owner's load list rule, a symbol whose configuration has a nonempty m_strList counts
// as subscribed for each index up to 16, including the -1 used for the symbol as a whole. Higher
// indexes, and symbols outside the rule, are decided by the base class.
int CSymbolObject::IsSubscribed(int index) const
{
    if (index <= 16 && m_pOwner && m_pOwner->UseLoadListRule() && m_pItem &&
        !m_pItem->m_strList.IsEmpty())
        return 1;
    return CFeedObject::IsSubscribed(index);
}

// Both the app and the symbol's exchange must be allowed by the owner. Without an owner nobody is,
// and a null app is checked as an empty name.
BOOL CSymbolObject::IsAllowed(LPCTSTR app) const
{
    if (!m_pOwner)
        return FALSE;
    return m_pOwner->IsAppAllowed(app ? app : "") && m_pOwner->IsExchangeAllowed(m_nExch);
}

// Adds an event already marked with the symbol's id and exchange. A null list means that the
// caller wants no events, so the result has to be tested before use.
RTEvent* CSymbolObject::AddEvent(CRTEventList* events, int kind) const
{
    if (!events)
        return nullptr;
    RTEvent* ev = events->Add(kind);
    ev->strID = GetTrimmedID();
    ev->nExch = m_nExch;
    return ev;
}

void CSymbolObject::ResetSnapshotFlags()
{
    InterlockedExchange(&m_bHasSnapshot, 0);
    InterlockedExchange(&m_bHasTickList, 0);
}

void CSymbolObject::ClearIfUnsubscribed()
{
    if (HasSubscription(-1))
        return;
    CBusyReadLock lock(m_lock);
    ClearBoxes();
}

// ---------------------------------------------------------------------------------------
// Section walking.

namespace {

// One section of a feed text: its number and content (after the first 0x05), NUL-terminated
// and writable.
struct RTSection
{
    int number;
    char* content;
    int length;
};

// Nine digits at most keep the value within a 32-bit int (999999999 fits). Signs, blanks and an
// empty number are refused.
BOOL IsDigits(const char* p, int len)
{
    if (len <= 0 || len > 9)
        return FALSE;
    for (int i = 0; i < len; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return FALSE;
    }
    return TRUE;
}

// The sections of a feed text cut at 0x04; sections without 0x05 or with a non-numeric
// number are skipped. The contents live in the list's own copies.
struct RTSections
{
    explicit RTSections(LPCTSTR text)
    {
        SplitList(text, RT_SEP_SECTION, parts);
        for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
            int length = parts[i].GetLength();
            // The items point into these buffers, so they are valid only while this object lives
            // and parts stays unchanged.
            char* p = parts[i].GetBuffer();
            const char* mark = (const char*)memchr(p, RT_SEP_LINE, (size_t)length);
            if (!mark || !IsDigits(p, (int)(mark - p)))
                continue;
            RTSection section;
            section.number = RTParseInt(p, (int)(mark - p));
            // For "12", the 0x05 mark and "abc" (6 characters), the mark is at offset 2, so the
            // content starts at offset 3 and has length 3.
            section.content = p + (mark - p) + 1;
            section.length = length - (int)(mark - p) - 1;
            items.push_back(section);
        }
    }
    CStringArray parts;
    std::vector<RTSection> items;
};

} // namespace

// Common path for quote texts and tick lists, pushed or pulled. tokenForm selects the tokenizer or
// the plain string parser of each box, and listMode selects the event: one tick list event, or one
// symbol event naming the boxes the text touched. The result is 1 whether or not an event was
// added.
int CSymbolObject::ApplyBlockSections(LPCTSTR text, BOOL snapshot, BOOL listMode,
                                      BOOL tokenForm, BOOL noRefresh, CRTEventList* events)
{
    RTSections sections(text);

    m_pHeader->ClearChangedFields();
    INT16 tickIds[16];
    INT32 indexes[16];
    int changed = 0;
    int lastSection = -1;
    int listStart = 0, listLines = 0;
    BOOL tickApplied = FALSE;
    for (const RTSection& sec : sections.items) {
        lastSection = sec.number;
        CString content(sec.content, sec.length);
        if (sec.number == 0) {
            if (tokenForm) {
                CTextToken tok(sec.content, sec.length);
                m_pHeader->ApplyPairTokens(&tok, snapshot, noRefresh, events);
            } else {
                m_pHeader->ApplyPairs(content, snapshot, noRefresh, events);
            }
        } else if (sec.number == 300) {
            if (tokenForm) {
                CTextToken tok(sec.content, sec.length);
                m_pHeader->ApplyIndexTokens(&tok);
            } else {
                m_pHeader->ApplyIndexSection(content);
            }
        } else if (sec.number >= 1 && sec.number <= 16) {
            CTickBox* box = GetTickBox(sec.number);
            if (!box)
                continue;
            BOOL wanted = IsSubscribed(sec.number) && !snapshot;
            int start = 0, lines = 0, ok;
            if (tokenForm) {
                CTextToken tok(sec.content, sec.length);
                ok = box->ApplyBlockTokens(&tok, &start, &lines, wanted);
            } else {
                ok = box->ApplyBlock(content, &start, &lines, wanted);
            }
            // Header field 133 mirrors the record count of box 1, so it is set again after each
            // section for that box; ApplyTickSections does the same.
            if (sec.number == 1)
                m_pHeader->SetIntField(133, box->GetCount());
            // A text may repeat a section number, so valid numbers alone do not keep changed
            // within the 16 array places. A box is listed here even when its parser reported
            // failure.
            if (changed < 16) {
                tickIds[changed] = (INT16)GetTickId(sec.number);
                indexes[changed] = box->GetCount();
                ++changed;
            }
            // When several tick sections apply, the list event carries the start and line count of
            // the last successful one.
            if (ok) {
                tickApplied = TRUE;
                listStart = start;
                listLines = lines;
            }
        }
    }
    // The flags are raised before the subscription test, since the data is held even when nobody
    // is there to be told. StoreMgr skips objects without m_bHasData.
    InterlockedExchange(&m_bHasData, 1);
    if (snapshot)
        InterlockedExchange(&m_bHasSnapshot, 1);
    if (listMode)
        InterlockedExchange(&m_bHasTickList, 1);
    if (!IsSubscribed(-1))
        return 1;
    if (listMode) {
        // A list text in which no tick section applied adds no event, whereas a quote text adds
        // one even with no box changed.
        if (tickApplied) {
            RTEvent* ev = AddEvent(events, RTEV_TICKLIST);
            if (ev) {
                ev->nValue = (INT16)lastSection;
                ev->nStart = listStart;
                ev->nTotal = listLines;
            }
        }
    } else {
        RTEvent* ev = AddEvent(events, RTEV_SYMBOL);
        if (ev) {
            ev->nCount = (INT16)changed;
            memcpy(ev->nTickID, tickIds, sizeof(INT16) * (size_t)changed);
            memcpy(ev->nIndex, indexes, sizeof(INT32) * (size_t)changed);
            ev->bPulled = snapshot ? 1 : 0;
        }
    }
    return 1;
}

// Common path for live ticks, single or as an array. Here only boxes whose parser reported success
// are named in the event, unlike in ApplyBlockSections.
int CSymbolObject::ApplyTickSections(LPCTSTR text, BOOL arrayForm, CRTEventList* events)
{
    RTSections sections(text);

    m_pHeader->ClearChangedFields();
    INT16 tickIds[16];
    INT32 indexes[16];
    int changed = 0;
    RTTickSummary summary;
    // Zeroed because a text without a section for box 1 never fills it, yet the single-tick event
    // still carries it.
    memset(&summary, 0, sizeof(summary));
    for (const RTSection& sec : sections.items) {
        if (sec.number == 0) {
            CTextToken tok(sec.content, sec.length);
            m_pHeader->ApplyPairTokens(&tok, FALSE, FALSE, events);
        } else if (sec.number >= 1 && sec.number <= 16) {
            CTickBox* box = GetTickBox(sec.number);
            if (!box)
                continue;
            CTextToken tok(sec.content, sec.length);
            int ok;
            // Time lists take records by the index given in the text and are told whether the box
            // is subscribed; other boxes work out the position themselves, and it is not used
            // further here.
            if (box->IsTimeList()) {
                ok = box->ApplyIndexed(&tok, IsSubscribed(sec.number));
            } else {
                int position = 0;
                ok = box->ApplyPositioned(&tok, &position);
            }
            if (sec.number == 1) {
                m_pHeader->SetIntField(133, box->GetCount());
                // The summary describes box 1 alone and goes out only with the single-tick event.
                if (!arrayForm)
                    box->FillSummary(&summary);
            }
            if (ok && changed < 16) {
                tickIds[changed] = (INT16)GetTickId(sec.number);
                indexes[changed] = box->GetCount();
                ++changed;
            }
        }
    }
    InterlockedExchange(&m_bHasData, 1);
    if (!IsSubscribed(-1))
        return 1;
    RTEvent* ev = AddEvent(events, arrayForm ? RTEV_TICKARRAY : RTEV_TICK);
    if (ev) {
        ev->nCount = (INT16)changed;
        memcpy(ev->nTickID, tickIds, sizeof(INT16) * (size_t)changed);
        memcpy(ev->nIndex, indexes, sizeof(INT32) * (size_t)changed);
        if (!arrayForm)
            memcpy(ev->summary, &summary, sizeof(ev->summary));
    }
    return 1;
}

// Applies header pairs and fix page sections. Pages and their change texts are gathered in two
// parallel arrays, and the events are added after the whole text is applied, one for each page
// section.
int CSymbolObject::ApplyFixPageSections(LPCTSTR text, BOOL tokenForm, CRTEventList* events)
{
    RTSections sections(text);

    CStringArray offsets;
    CRTIntArray pages;
    for (const RTSection& sec : sections.items) {
        if (sec.number == 0) {
            if (tokenForm) {
                CTextToken tok(sec.content, sec.length);
                m_pHeader->ApplyPairTokens(&tok, FALSE, FALSE, events);
            } else {
                m_pHeader->ApplyPairs(CString(sec.content, sec.length), FALSE, TRUE, events);
            }
        } else if (sec.number >= 100 && sec.number <= 199) {
            // The section range leaves room for 100 pages, but only 100 and 101 map to a slot
            // (index 0 and 1); the others give null and are skipped.
            CFixPageBox* page = GetFixPage(sec.number - 100);
            if (!page)
                continue;
            CString changed;
            if (tokenForm) {
                CTextToken tok(sec.content, sec.length);
                page->ApplyTokens(&tok, changed);
            } else {
                page->ApplyText(CString(sec.content, sec.length), changed);
            }
            pages.Add(sec.number - 100);
            offsets.Add(changed);
        }
    }
    InterlockedExchange(&m_bHasData, 1);
    if (!IsSubscribed(-1))
        return 1;
    for (INT_PTR i = 0; i < pages.GetSize(); ++i) {
        RTEvent* ev = AddEvent(events, RTEV_FIXPAGE);
        if (ev) {
            ev->nValue = (INT16)pages[i];
            ev->strText = offsets[i];
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// Parse entries.

int CSymbolObject::ApplySunrise(LPCTSTR text, CRTEventList* events)
{
    // The sections describe the new day from its start, so the old contents must be gone before
    // the first one is applied.
    ClearBoxes();
    m_pHeader->ClearChangedFields();
    RTSections sections(text);
    for (const RTSection& sec : sections.items) {
        CTextToken tok(sec.content, sec.length);
        if (sec.number == 0) {
            m_pHeader->ApplyPairTokens(&tok, TRUE, TRUE, events);
        } else if (sec.number >= 1 && sec.number <= 16) {
            CTickBox* box = GetTickBox(sec.number);
            if (box) {
                int start = 0, lines = 0;
                box->ApplyBlockTokens(&tok, &start, &lines, IsSubscribed(sec.number));
            }
        }
    }
    InterlockedExchange(&m_bHasData, 1);
    // One event covers the whole text, however many boxes it filled; it carries the symbol type
    // from the configuration, as in BeginTradingDay.
    if (IsSubscribed(-1)) {
        RTEvent* ev = AddEvent(events, RTEV_SUNRISE);
        if (ev)
            ev->nValue = (INT16)m_pItem->m_nSymbolType;
    }
    return 1;
}

int CSymbolObject::ApplyTicks(LPCTSTR text, CRTEventList* events)
{
    return ApplyTickSections(text, FALSE, events);
}

int CSymbolObject::ApplyQuote(LPCTSTR text, BOOL snapshot, CRTEventList* events)
{
    // snapshot is passed twice: a snapshot text also sets noRefresh, while a live quote sets
    // neither.
    return ApplyBlockSections(text, snapshot, FALSE, TRUE, snapshot, events);
}

int CSymbolObject::ApplyFixPage(LPCTSTR text, CRTEventList* events)
{
    return ApplyFixPageSections(text, TRUE, events);
}

int CSymbolObject::ApplyTickList(LPCTSTR text, CRTEventList* events)
{
    // Without a tick subscription the pushed list is not even parsed, and 0 tells the caller that
    // nothing was applied.
    if (!HasTickSubscription())
        return 0;
    return ApplyBlockSections(text, FALSE, TRUE, TRUE, FALSE, events);
}

int CSymbolObject::ApplyTickArray(LPCTSTR text, CRTEventList* events)
{
    if (!HasTickSubscription())
        return 0;
    return ApplyTickSections(text, TRUE, events);
}

int CSymbolObject::ApplyPullQuote(LPCTSTR text, CRTEventList* events)
{
    // Pulled texts use the string parsers (tokenForm off) and set noRefresh; this one counts as a
    // snapshot.
    return ApplyBlockSections(text, TRUE, FALSE, FALSE, TRUE, events);
}

int CSymbolObject::ApplyPullTicks(LPCTSTR text, CRTEventList* events)
{
    // Unlike the pushed list in ApplyTickList, a pulled one is applied without asking for a tick
    // subscription first.
    return ApplyBlockSections(text, FALSE, TRUE, FALSE, TRUE, events);
}

int CSymbolObject::ApplyPullFixPage(LPCTSTR text, CRTEventList* events)
{
    return ApplyFixPageSections(text, FALSE, events);
}

// Applies a reply that may fill several separate runs in several boxes. The three arrays grow
// together, one place for each run, and each run becomes its own tick list event once all data is
// in. Sections numbered outside 1 to 16 have no box and are skipped.
int CSymbolObject::ApplyPullMultiTicks(LPCTSTR text, CRTEventList* events)
{
    RTSections sections(text);
    CRTIntArray boxes, starts, lengths;
    for (const RTSection& sec : sections.items) {
        CTickBox* box = GetTickBox(sec.number);
        if (!box)
            continue;
        CRTIntArray runStarts, runLengths;
        box->ApplyRuns(CString(sec.content, sec.length), runStarts, runLengths);
        for (INT_PTR i = 0; i < runStarts.GetSize(); ++i) {
            boxes.Add(sec.number);
            starts.Add(runStarts[i]);
            lengths.Add(runLengths[i]);
        }
    }
    InterlockedExchange(&m_bHasData, 1);
    if (!IsSubscribed(-1))
        return 1;
    for (INT_PTR i = 0; i < boxes.GetSize(); ++i) {
        RTEvent* ev = AddEvent(events, RTEV_TICKLIST);
        if (ev) {
            ev->nValue = (INT16)boxes[i];
            ev->nStart = starts[i];
            ev->nTotal = lengths[i];
        }
    }
    return 1;
}

// Has the subscribed parts announced again without new data: the header through a symbol event
// that names no boxes, each subscribed tick box through a list event with start 1 and total 0.
void CSymbolObject::TakeStatus(CRTEventList* events)
{
    if (IsSubscribed(0)) {
        m_pHeader->RequestRefresh();
        RTEvent* ev = AddEvent(events, RTEV_SYMBOL);
        if (ev) {
            ev->nCount = 0;
            ev->bPulled = 0;
        }
    }
    for (int n = 1; n <= 16 && m_ticks[n - 1]; ++n) {
        if (!IsSubscribed(n))
            continue;
        m_ticks[n - 1]->RequestAll();
        RTEvent* ev = AddEvent(events, RTEV_TICKLIST);
        if (ev) {
            ev->nValue = (INT16)n;
            ev->nStart = 1;
            ev->nTotal = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Requests.

CString CSymbolObject::BuildSnapshotEntry() const
{
    CString entry;
    entry.Format("%s,%d", (LPCTSTR)GetTrimmedID(), (int)m_nExch);
    CString quotes = m_pItem->FormatQuotes(':');
    if (!quotes.IsEmpty())
        entry += "," + quotes;
    return entry;
}

// Fills in the five parameters of a kind 2 request: id with exchange, trading date, box, first
// index and count, the last one sent as "0". A box that is out of range or has no positive counter
// gives 0 and leaves params as it was.
int CSymbolObject::BuildTickRequest(int box, CStringArray& params) const
{
    if (box < 1 || box > 16 || GetCount(box) < 1)
        return 0;
    CTickBox* tick = GetTickBox(box);
    CString text;
    text.Format("%s,%d", (LPCTSTR)GetTrimmedID(), (int)m_nExch);
    params.Add(text);
    params.Add(m_pHeader->TradingDateText());
    text.Format("%d", box);
    params.Add(text);
    // A time list knows its gaps, so it resumes at the first missing index; if that is 57, records
    // 1 to 56 are not asked for again. Other boxes start from 1.
    int resume = 1;
    if (tick && tick->IsTimeList())
        resume = tick->FirstMissingIndex();
    text.Format("%d", resume);
    params.Add(text);
    params.Add("0");
    return 1;
}

// Empties all boxes and asks for their contents again: the snapshot, the tick boxes in use and the
// fix pages. A tickId below 1 selects every tick box in use and a negative fixPageIndex every
// page; the snapshot is requested in each case. Without an owner only the snapshot text can be
// produced.
void CSymbolObject::QueueRefresh(int tickId, int fixPageIndex, CString* snapshotOut)
{
    {
        // The inner block ends the write lock before anything is queued, so readers are kept out
        // just for the clearing.
        CBusyWriteLock lock(m_lock);
        ClearBoxes();
    }
    CString id;
    id.Format("%s,%d", (LPCTSTR)GetTrimmedID(), (int)m_nExch);
    CString date = m_pHeader->TradingDateText();
    // With snapshotOut the entry is appended to the caller's text, closed by a semicolon, so
    // entries of several symbols can be joined; otherwise it is queued as a request of its own.
    if (snapshotOut) {
        *snapshotOut += BuildSnapshotEntry() + ";";
    } else if (m_pOwner) {
        CStringArray params;
        params.Add(BuildSnapshotEntry());
        m_pOwner->QueueRequest("v1", 1, params, TRUE, FALSE);
    }
    if (!m_pOwner)
        return;
    for (int n = 1; n <= 16 && m_ticks[n - 1]; ++n) {
        if (tickId >= 1 && GetTickId(n) != tickId)
            continue;
        // The counter is tested and not IsSubscribed, so the load list rule alone does not cause
        // tick requests.
        if (GetCount(n) <= 0)
            continue;
        CStringArray params;
        params.Add(id);
        params.Add(date);
        CString text;
        text.Format("%d", n);
        params.Add(text);
        params.Add("1");
        params.Add("0");
        m_pOwner->QueueRequest("v1", 2, params, TRUE, FALSE);
    }
    for (int i = 0; i < 2 && m_fixPages[i]; ++i) {
        if (fixPageIndex >= 0 && fixPageIndex != i)
            continue;
        CStringArray params;
        params.Add(id);
        params.Add(date);
        CString text;
        text.Format("%d", i);
        params.Add(text);
        // The attribute type of the page selects the request: kind 5 for type 0, kind 6 for the
        // others.
        m_pOwner->QueueRequest("v1", m_fixPages[i]->GetAttrType() == 0 ? 5 : 6, params, TRUE,
                               FALSE);
    }
}

void CSymbolObject::Refresh(int tickId, int fixPageIndex)
{
    QueueRefresh(tickId, fixPageIndex, nullptr);
}

void CSymbolObject::AppendSnapshotEntry(CString& text, int tickId, int fixPageIndex)
{
    QueueRefresh(tickId, fixPageIndex, &text);
}

int CSymbolObject::CheckRequest(CPullRequest* request)
{
    if (!request)
        return 0;
    return CheckRequestParams(request->m_nKind, request->m_params);
}

// Decides whether a queued request is still worth sending: 1 to send, 0 to drop. Kind 1 passes at
// once; kinds 2 and 7 need a subscribed box that still lacks some of the records asked for; other
// kinds give 0. For kind 7 the caller's parameters are rewritten.
int CSymbolObject::CheckRequestParams(int kind, CStringArray& params)
{
    try {
        if (kind == 1)
            return 1;
        if (kind != 2 && kind != 7)
            return 0;
        // Kind 2 has its count in the fifth parameter, while kind 7 packs all ranges into the
        // fourth.
        if (params.GetSize() < (kind == 2 ? 5 : 4))
            return 0;
        int n = atoi(params[2]);
        if (n < 1 || n > 16 || !IsSubscribed(n))
            return 0;
        CTickBox* box = GetTickBox(n);
        if (!box)
            return 0;
        if (kind == 2) {
            int start = atoi(params[3]);
            int count = atoi(params[4]);
            // Requests count records from 1 and HasGap from 0, so a request for 1,10 is tested as
            // 0,10.
            return box->HasGap(start - 1, count) ? 1 : 0;
        }
        CStringArray entries;
        SplitList(params[3], ';', entries);
        CString kept;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
            CRTIntArray pair;
            SplitInts(entries[i], ',', FALSE, pair);
            if (pair.GetSize() != 2)
                continue;
            // Ranges filled since the request was built are left out: "1,10;50,5" becomes "50,5"
            // once records 1 to 10 have arrived. Malformed entries are dropped in the same way.
            if (!box->HasGap(pair[0] - 1, pair[1]))
                continue;
            if (!kept.IsEmpty())
                kept += ';';
            kept.AppendFormat("%d,%d", pair[0], pair[1]);
        }
        if (kept.IsEmpty())
            return 0;
        // Written only when at least one range remains, so a dropped request keeps its original
        // text.
        params[3] = kept;
        return 1;
    } catch (CException* e) {
        e->Delete();
        // A request that cannot be checked is dropped, not sent.
        return 0;
    }
}

int CSymbolObject::GetTickId(int box) const
{
    // The configuration may list fewer boxes than there are slots, so both limits are tested
    // before its entry is read; -1 means no such box.
    if (box < 1 || box > 16 || box > m_pItem->GetTickCount())
        return -1;
    return m_pItem->GetTick(box - 1)->m_nTickID;
}
