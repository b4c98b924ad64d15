// CStockTicks: a symbol's tick lists read through the market-data client library.
#include "StockTicks.h"
#include "QuoteFields.h"

#include "TickRecord.h"

#include <cstring>

namespace {
// Most ticks one list may hold; a larger count from the service is taken as none.
const int kMaxTicks = 1000000;
// Payload offsets of the symbol events: the ID, the number of lists, their tick ids.
const int kPayloadID = 0;
const int kPayloadIDLength = 16;
const int kPayloadCount = 16;
const int kPayloadTickIDs = 20;
// Code 6 carries its single tick id at the offset where the other list events carry their list
// count.
const int kPayloadListTickID = 16;

// Copied with memcpy because a payload offset need not be aligned for the type.
INT32 Int32At(const BYTE* p, int offset)
{
    INT32 v;
    memcpy(&v, p + offset, sizeof(v));
    return v;
}

INT16 Int16At(const BYTE* p, int offset)
{
    INT16 v;
    memcpy(&v, p + offset, sizeof(v));
    return v;
}
} // namespace

CStockTicks::CStockTicks(CStockFeed* pFeed, const CString& strID) : m_pFeed(pFeed), m_strID(strID)
{
    memset(&m_layout, 0, sizeof(m_layout));
}

// Subscriptions go before the handle, since RemoveTick needs it. Without a handle there is nothing
// to undo: AddTick is called only after Open succeeded. The feed is not owned and must outlive
// this object.
CStockTicks::~CStockTicks()
{
    if (m_pFeed == nullptr || m_hSymbol == nullptr)
        return;
    for (const CList& list : m_lists) {
        if (list.bSubscribed)
            m_pFeed->RemoveTick(m_hSymbol, list.nTickID);
    }
    m_pFeed->CloseSymbol(m_hSymbol);
}

// Asks by ID, so the symbol is not opened; a negative type is reported as 0 too.
int CStockTicks::QuerySymbolType() const
{
    if (m_pFeed == nullptr)
        return 0;
    SymbolInfo info;
    memset(&info, 0, sizeof(info));
    if (!m_pFeed->GetSymbolInfo(m_strID, &info))
        return 0;
    return info.nSymbolType > 0 ? info.nSymbolType : 0;
}

// A failed open leaves the handle null, so the next call tries again.
BOOL CStockTicks::Open()
{
    if (m_hSymbol != nullptr)
        return TRUE;
    if (m_pFeed == nullptr)
        return FALSE;
    m_hSymbol = m_pFeed->OpenSymbol(m_strID);
    return m_hSymbol != nullptr;
}

// A failed read leaves m_bLayout unset and is repeated on the next call. After SetLayout nothing
// is asked, so the session, sub-type, exchange and decimals keep the values they had, -1 at first.
const KNItemTicks* CStockTicks::GetLayout()
{
    if (!m_bLayout) {
        if (!Open())
            return nullptr;
        BaseAttr attr;
        memset(&attr, 0, sizeof(attr));
        if (!m_pFeed->GetBaseAttr(m_hSymbol, &attr))
            return nullptr;
        memcpy(&m_layout, reinterpret_cast<const BYTE*>(&attr) + KN_BASEATTR_LAYOUT_OFFSET, sizeof(m_layout));
        INT16 nSub = 0;
        memcpy(&nSub, reinterpret_cast<const BYTE*>(&attr) + kBaseAttrSubType, sizeof(nSub));
        m_nBaseSubType = nSub;
        m_nBaseExchID = attr.nExchID;
        memcpy(m_nSession, reinterpret_cast<const BYTE*>(&attr) + kBaseAttrSession, sizeof(m_nSession));
        INT32 nDecimals = 0;
        memcpy(&nDecimals, reinterpret_cast<const BYTE*>(&attr) + kBaseAttrDecimal, sizeof(nDecimals));
        // Decimal places outside 0 to 9 are taken as 0.
        m_nBaseDecimals = nDecimals >= 0 && nDecimals <= 9 ? nDecimals : 0;
        m_bLayout = TRUE;
    }
    return &m_layout;
}

INT32 CStockTicks::GetSession(int n)
{
    if (n < 0 || n > 1 || GetLayout() == nullptr)
        return -1;
    return m_nSession[n];
}

void CStockTicks::SetLayout(const KNItemTicks& layout)
{
    m_layout = layout;
    m_bLayout = TRUE;
}

// Finds or creates the entry. The reference points into m_lists and may dangle once another new
// tick id is added, so use it before the next call.
CStockTicks::CList& CStockTicks::List(int nTickID)
{
    for (CList& list : m_lists) {
        if (list.nTickID == nTickID)
            return list;
    }
    m_lists.emplace_back();
    m_lists.back().nTickID = nTickID;
    return m_lists.back();
}

// Type, size and subscription stay; with a count of 0 the next Renew reads from the first record.
void CStockTicks::Forget(CList& list)
{
    list.nCount = 0;
    list.data.clear();
    list.bDirty = TRUE;
}

// The gate all readers pass. It finds the list in the layout, subscribes it once, and reads from
// the feed only when the list is dirty, so repeated calls between events cost no request.
BOOL CStockTicks::Renew(CList& list)
{
    if (!Open() || GetLayout() == nullptr)
        return FALSE;
    // The outcome is kept, a failed search included, until event code 3 clears bLooked.
    if (!list.bLooked) {
        list.bLooked = TRUE;
        list.bPresent = FALSE;
        const int n = m_layout.nTickCount < 0 ? 0 : (m_layout.nTickCount > 16 ? 16 : m_layout.nTickCount);
        for (int i = 0; i < n; ++i) {
            // A type of unknown record size counts as absent. That keeps nSize above 0 for the
            // buffer sizes and offsets below.
            if (m_layout.nTickID[i] == list.nTickID && TickRecordSize(m_layout.nTickType[i]) > 0) {
                list.nType = m_layout.nTickType[i];
                list.nSize = TickRecordSize(list.nType);
                list.bPresent = TRUE;
                break;
            }
        }
    }
    if (!list.bPresent)
        return FALSE;
    // A refused subscription is tried again on the next call; the records are read either way.
    if (!list.bSubscribed)
        list.bSubscribed = m_pFeed->AddTick(m_hSymbol, list.nTickID);
    if (!list.bDirty)
        return TRUE;

    // The newest record tells the count; then the records from the last one held (it may have
    // been rewritten since) to the newest.
    std::vector<BYTE> newest(list.nSize);
    TickAttr rq;
    memset(&rq, 0, sizeof(rq));
    rq.nTickID = (INT16)list.nTickID;
    rq.nStartIdx = -1;
    rq.nCount = 1;
    rq.nRecSize = (INT16)list.nSize;
    // The result used here is the record count of the whole list, not the number of records
    // copied.
    int n = m_pFeed->GetTick(m_hSymbol, newest.data(), &rq);
    if (n < 0 || n > kMaxTicks)
        n = 0;
    // Fewer records than held means the list was restarted, so the old ones are dropped and all
    // are read again.
    if (n < list.nCount)
        Forget(list);
    // Feed indexes start at 1. With 5 records held and 8 reported, first is 5 and 4 records (5 to
    // 8) are read to byte offset 4 * nSize; with none held, all 8 are read.
    const int first = list.nCount > 0 ? list.nCount : 1;
    if (n >= first) {
        list.data.resize((size_t)n * list.nSize);
        rq.nStartIdx = first;
        rq.nCount = n - first + 1;
        m_pFeed->GetTick(m_hSymbol, &list.data[(size_t)(first - 1) * list.nSize], &rq);
    } else {
        // Reached only when n is 0: a shorter list was forgotten above, which makes first 1.
        list.data.clear();
    }
    list.nCount = n;
    list.bDirty = FALSE;
    return TRUE;
}

BOOL CStockTicks::Subscribe(int nTickID)
{
    CList& list = List(nTickID);
    // Forces a read even when no event has come since the last one.
    list.bDirty = TRUE;
    return Renew(list);
}

int CStockTicks::CurrentIndex(int nTickID)
{
    CList& list = List(nTickID);
    return Renew(list) ? list.nCount : -1;
}

// The pointer leads into the list's own buffer, which a later renewal may move and Forget empties,
// so copy what is needed before asking again. On null, *pTickType is left untouched.
const BYTE* CStockTicks::Record(int nTickID, int nIndex, int* pTickType)
{
    CList& list = List(nTickID);
    if (!Renew(list) || nIndex < 0 || nIndex >= list.nCount)
        return nullptr;
    if (pTickType != nullptr)
        *pTickType = list.nType;
    return &list.data[(size_t)nIndex * list.nSize];
}

BOOL CStockTicks::OnEvent(WPARAM wCode, const BYTE* pPayload)
{
    if (pPayload == nullptr)
        return FALSE;
    switch (wCode) {
    case 3:  // sunrise: the symbol's data anew
    case 4:  // quote and tick lists changed
    case 5:  // ticks
    case 6:  // a tick list refilled
    case 25: // several tick lists
        break;
    default:
        return FALSE;
    }
    // The ID may fill all 16 bytes without a terminator, hence the extra byte.
    char szID[kPayloadIDLength + 1];
    memcpy(szID, pPayload + kPayloadID, kPayloadIDLength);
    szID[kPayloadIDLength] = '\0';
    if (m_strID.CompareNoCase(szID) != 0)
        return FALSE;
    // Set for each accepted event of this symbol, even one naming no list held here.
    m_bQuoteDirty = TRUE;

    // The layout may differ on the new day, so it is read again and each list is searched for
    // anew. Subscriptions are kept.
    if (wCode == 3) {
        m_bLayout = FALSE;
        for (CList& list : m_lists) {
            list.bLooked = FALSE;
            Forget(list);
        }
    } else if (wCode == 6) {
        const int nTickID = Int16At(pPayload, kPayloadListTickID);
        for (CList& list : m_lists) {
            // A refilled list may differ in its old records too, so marking it dirty would not do:
            // Renew would keep all but the last one held.
            if (list.nTickID == nTickID)
                Forget(list);
        }
    } else {
        int n = Int32At(pPayload, kPayloadCount);
        // With at most 16 ids the payload is read up to byte 52; a count out of range names no
        // list.
        if (n < 0 || n > 16)
            n = 0;
        for (int i = 0; i < n; ++i) {
            const int nTickID = Int16At(pPayload, kPayloadTickIDs + 2 * i);
            for (CList& list : m_lists) {
                if (list.nTickID == nTickID)
                    list.bDirty = TRUE;
            }
        }
    }
    return TRUE;
}

// New entries start dirty, so the subscription is tested too; a list never subscribed reports
// FALSE.
BOOL CStockTicks::IsDirty(int nTickID) const
{
    for (const CList& list : m_lists) {
        if (list.nTickID == nTickID)
            return list.bSubscribed && list.bDirty;
    }
    return FALSE;
}

// Keeps the subscription, and makes no entry for a tick id not asked for before.
void CStockTicks::Clear(int nTickID)
{
    for (CList& list : m_lists) {
        if (list.nTickID == nTickID)
            Forget(list);
    }
}
