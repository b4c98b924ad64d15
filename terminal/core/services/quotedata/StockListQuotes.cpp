// CStockList: stock data objects of the entries, quote snapshots, the subscription and
// extended attributes.
#include "StockList.h"

#include <cstring>

#include "AppGlobals.h"
#include "ovStock.h"

namespace {
// Fixed part of each record in the quote block: a 15-byte ID field followed by a QuoteAttr. Quote
// data of variable length comes after it, so the next record starts at kRecordHead plus that
// length.
const int kRecordHead = 15 + (int)sizeof(QuoteAttr);

// An empty ID or one without a dot fails, so "AB" is rejected and "A.B" passes.
BOOL HasPoint(const char* pszID)
{
    return *pszID != '\0' && strchr(pszID, '.') != NULL;
}
}

// With no position list the whole list is meant. Otherwise the count is capped at the number of
// entries, so five positions over a list of three give 3.
int CStockList::GetSelectionCount(const CUIntArray* pPositions) const
{
    if (pPositions == NULL)
        return GetCount();
    const int n = (int)pPositions->GetSize();
    return n < GetCount() ? n : GetCount();
}

// Maps the i-th selected element to its list position, or takes i itself when there is no position
// list. Returns -1 when no entry exists there, and *ppItem is then NULL, so callers test the
// result before using the item.
int CStockList::ResolveItem(int i, const CUIntArray* pPositions, CStockListItem** ppItem) const
{
    const int nPos = pPositions != NULL ? (int)(*pPositions)[i] : i;
    CStockListItem* pItem = GetItem(nPos);
    if (ppItem != NULL)
        *ppItem = pItem;
    return pItem != NULL ? nPos : -1;
}

// Builds "ID1,ID2,..." for the selection. Returns NULL for an empty selection, a failed allocation
// or a position without an entry, and an empty string when every ID is empty. The caller owns the
// text and releases it with FreeIDs.
char* CStockList::JoinSymbolIDs(const CUIntArray* pPositions) const
{
    const int n = GetSelectionCount(pPositions);
    if (n <= 0)
        return NULL;
    // Each ID needs at most kMaxID characters plus one for its comma. The last comma's place
    // becomes the terminator, so no extra byte is needed.
    char* pszText = static_cast<char*>(::CoTaskMemAlloc((size_t)n * (kMaxID + 1)));
    if (pszText == NULL)
        return NULL;
    *pszText = '\0';
    char* pCursor = pszText;
    for (int i = 0; i < n; ++i) {
        CStockListItem* pItem = NULL;
        const int nPos = ResolveItem(i, pPositions, &pItem);
        if (nPos < 0) {
            ::CoTaskMemFree(pszText);
            return NULL;
        }
        // An entry without an ID adds nothing, not even a comma, so the text can hold fewer IDs
        // than there are positions.
        const int nLen = GetSymbolID(nPos, pCursor, FALSE);
        if (nLen > 0) {
            pCursor[nLen] = ',';
            pCursor += nLen + 1;
        }
    }
    // Each ID leaves a comma behind it, so "A.B,C.D," has its final comma overwritten to give
    // "A.B,C.D".
    if (pCursor != pszText)
        pCursor[-1] = '\0';
    else
        *pCursor = '\0';
    return pszText;
}

void CStockList::FreeIDs(char* pszIDs)
{
    ::CoTaskMemFree(pszIDs);
}

// m_quoteKey holds the one subscription of this list, with 0 meaning none. Non-empty IDs add it or
// update it in place; NULL or empty IDs remove it, which also succeeds when there was none.
BOOL CStockList::SetSubscription(const char* pszIDs, int nPullFlag)
{
    const MarketDataCalls& calls = GetMarketDataCalls();
    if (pszIDs != NULL && *pszIDs != '\0') {
        if (m_quoteKey == 0) {
            m_quoteKey = calls.AddQuote(pszIDs, nPullFlag);
            return TRUE;
        }
        return calls.UpdateQuote(m_quoteKey, pszIDs, nPullFlag) ? TRUE : FALSE;
    }
    if (m_quoteKey != 0)
        calls.RemoveQuote(m_quoteKey, nPullFlag);
    m_quoteKey = 0;
    return TRUE;
}

// An empty selection returns FALSE and leaves the current subscription untouched. Cancelling needs
// a direct call to SetSubscription with NULL or empty IDs.
BOOL CStockList::Subscribe(const CUIntArray* pPositions, int nPullFlag)
{
    char* pszIDs = JoinSymbolIDs(pPositions);
    BOOL bResult = FALSE;
    if (pszIDs != NULL && *pszIDs != '\0')
        bResult = SetSubscription(pszIDs, nPullFlag);
    FreeIDs(pszIDs);
    return bResult;
}

// Appends to pOut the positions whose entry passes the want test and has an ID with a dot. A
// position without an entry ends the scan, keeping what was collected so far. The test is a plain
// function pointer, so its lambdas can't capture and bAll is handed through as an argument.
void CStockList::CollectItems(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll,
                              BOOL (*want)(const CStockListItem* pItem, BOOL bAll)) const
{
    const int n = GetSelectionCount(pPositions);
    for (int i = 0; i < n; ++i) {
        CStockListItem* pItem = NULL;
        const int nPos = ResolveItem(i, pPositions, &pItem);
        if (nPos < 0)
            return;
        char szID[kMaxID + 1];
        if (want(pItem, bAll) && GetSymbolID(nPos, szID, FALSE) > 0 && HasPoint(szID))
            pOut->Add((UINT)nPos);
    }
}

void CStockList::CollectItemsWithoutKey(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll) const
{
    CollectItems(pPositions, pOut, bAll, [](const CStockListItem* pItem, BOOL) {
        return pItem->stockKey == NULL ? TRUE : FALSE;
    });
}

// Only entries that already have a stock key qualify: all of them with bAll set, otherwise just
// those whose quote is not valid.
void CStockList::CollectItemsToRefresh(const CUIntArray* pPositions, CUIntArray* pOut, BOOL bAll) const
{
    CollectItems(pPositions, pOut, bAll, [](const CStockListItem* pItem, BOOL bAllKeys) {
        return pItem->stockKey != NULL && (bAllKeys || !pItem->stockKey->IsQuoteValid()) ? TRUE : FALSE;
    });
}

// Record i belongs to position i, hence the demand for equal counts. Returns TRUE if at least one
// Setup succeeded. An early FALSE doesn't undo the keys set up before it.
BOOL CStockList::SetUpStockKeys(const BaseAttr* pRecords, int nCount, const CUIntArray* pPositions)
{
    if (pRecords == NULL || pPositions == NULL || nCount != (int)pPositions->GetSize())
        return FALSE;
    BOOL bAny = FALSE;
    for (int i = 0; i < nCount; ++i) {
        CStockListItem* pItem = GetItem((int)(*pPositions)[i]);
        if (pItem == NULL)
            return FALSE;
        char szID[kMaxID + 1];
        FormatSymbolID(pItem->info, szID, FALSE);
        void* pRecord = const_cast<BaseAttr*>(&pRecords[i]);
        if (pItem->stockKey != NULL) {
            bAny |= pItem->stockKey->Setup(szID, 0, pRecord, GetInternalName());
            continue;
        }
        CStockKey* pKey = new (std::nothrow) CStockKey;
        if (pKey == NULL)
            return FALSE;
        // The new key is attached only after Setup succeeds; until then the entry's pointer stays
        // NULL, and a failed key is deleted here.
        if (pKey->Setup(szID, 0, pRecord, GetInternalName())) {
            pItem->stockKey = pKey;
            bAny = TRUE;
        } else {
            delete pKey;
        }
    }
    return bAny;
}

// Fetches the base records for the positions in one call and turns them into keys. pPositions must
// not be NULL, since its size is compared with the number of records returned.
BOOL CStockList::CreateStockKeys(const CUIntArray* pPositions)
{
    char* pszIDs = JoinSymbolIDs(pPositions);
    if (pszIDs == NULL)
        return FALSE;
    BaseAttr* pRecords = NULL;
    int n = 0;
    BOOL bOk = GetMarketDataCalls().GetBaseAttrs(pszIDs, &pRecords, &n, 1) && pRecords != NULL &&
               n == (int)pPositions->GetSize() && SetUpStockKeys(pRecords, n, pPositions);
    ::CoTaskMemFree(pRecords);
    FreeIDs(pszIDs);
    return bOk;
}

// Works in two passes: the first adds up the record sizes, the second fills the block. Both must
// see the same lengths from the stock keys. The caller frees the block with CoTaskMemFree; on
// failure the result is NULL and both outputs stay 0.
BYTE* CStockList::BuildQuoteRequest(const CUIntArray* pPositions, int* pSize, int* pCount) const
{
    *pSize = 0;
    *pCount = 0;
    const int n = GetSelectionCount(pPositions);
    size_t nSize = 0;
    for (int i = 0; i < n; ++i) {
        CStockListItem* pItem = NULL;
        if (ResolveItem(i, pPositions, &pItem) < 0)
            return NULL;
        nSize += kRecordHead;
        if (pItem->stockKey != NULL)
            nSize += (size_t)pItem->stockKey->GetQuoteAttrAndLength(NULL);
    }
    // The size is later passed on as an int, so anything above its maximum is refused.
    if (nSize == 0 || nSize > 0x7FFFFFFF)
        return NULL;
    BYTE* pBlock = static_cast<BYTE*>(::CoTaskMemAlloc(nSize));
    if (pBlock == NULL)
        return NULL;
    memset(pBlock, 0, nSize);
    BYTE* p = pBlock;
    for (int i = 0; i < n; ++i) {
        CStockListItem* pItem = NULL;
        const int nPos = ResolveItem(i, pPositions, &pItem);
        // An entry without a key still takes up a record, with a blank ID and zeroed attributes,
        // so that records and positions stay in step.
        if (pItem->stockKey == NULL) {
            memset(p, ' ', 15);
            p += kRecordHead;
            continue;
        }
        char szID[kMaxID + 1];
        if (GetSymbolID(nPos, szID, FALSE) == 0 || !HasPoint(szID)) {
            ::CoTaskMemFree(pBlock);
            return NULL;
        }
        // The terminator is not copied; the rest of the ID field is already zero from the memset.
        memcpy(p, szID, strlen(szID));
        QuoteAttr attr;
        const int nLen = pItem->stockKey->GetQuoteAttrAndLength(&attr);
        memcpy(p + 15, &attr, sizeof(attr));
        p += kRecordHead + nLen;
    }
    *pSize = (int)nSize;
    *pCount = n;
    return pBlock;
}

// Walks the block with the layout BuildQuoteRequest gave it, using the same positions in the same
// order. Entries updated before a failure keep their new data.
BOOL CStockList::ApplyQuoteReply(const BYTE* pBlock, int nSize, int nCount, const CUIntArray* pPositions)
{
    const BYTE* p = pBlock;
    const BYTE* pEnd = pBlock + nSize;
    for (int i = 0; i < nCount; ++i) {
        CStockListItem* pItem = NULL;
        if (ResolveItem(i, pPositions, &pItem) < 0 || pItem->stockKey == NULL || pEnd - p < kRecordHead)
            return FALSE;
        const int nLen = pItem->stockKey->GetQuoteAttrAndLength(NULL);
        // Comparing with the bytes left after the head keeps the copy inside the block. With 10
        // bytes left there, a length of 12 is refused.
        if (nLen > pEnd - p - kRecordHead)
            return FALSE;
        if (nLen > 0) {
            // Each key is given its own copy, because FetchSnapshots frees the whole block after
            // this call.
            BYTE* pData = static_cast<BYTE*>(::CoTaskMemAlloc((size_t)nLen));
            if (pData == NULL)
                return FALSE;
            memcpy(pData, p + kRecordHead, (size_t)nLen);
            QuoteAttr attr;
            memcpy(&attr, p + 15, sizeof(attr));
            pItem->stockKey->SetQuoteData(&attr, pData, nLen);
        }
        p += kRecordHead + nLen;
    }
    return TRUE;
}

// Keys must exist before quotes can be requested, so missing ones are created first and the
// refresh list is collected afterwards, which lets it include the new keys. Nothing to refresh
// counts as success.
BOOL CStockList::FetchSnapshots(const CUIntArray* pPositions, BOOL bAll)
{
    CUIntArray missing;
    CollectItemsWithoutKey(pPositions, &missing, FALSE);
    if (missing.GetSize() > 0 && !CreateStockKeys(&missing))
        return FALSE;
    CUIntArray stale;
    CollectItemsToRefresh(pPositions, &stale, bAll);
    if (stale.GetSize() == 0)
        return TRUE;
    int nSize = 0, nCount = 0;
    BYTE* pBlock = BuildQuoteRequest(&stale, &nSize, &nCount);
    // GetQuote is handed the request block, and ApplyQuoteReply then reads the reply from that
    // same block. The chain stops at the first failure.
    const BOOL bOk = pBlock != NULL && nSize > 0 && nCount > 0 &&
                     GetMarketDataCalls().GetQuote(pBlock, nSize, nCount, GetInternalName()) &&
                     ApplyQuoteReply(pBlock, nSize, nCount, &stale);
    ::CoTaskMemFree(pBlock);
    return bOk;
}

// The IDs in strIDs must be in the order of matched, as record i is written to entry matched[i].
// If the counts differ, no entry is changed.
void CStockList::RefreshItems(CString strIDs, const CUIntArray& matched)
{
    if (matched.GetSize() == 0 || strIDs.IsEmpty())
        return;
    BaseAttr* pRecords = NULL;
    int n = 0;
    if (GetMarketDataCalls().GetBaseAttrs(strIDs, &pRecords, &n, 1) && pRecords != NULL &&
        n == (int)matched.GetSize()) {
        for (int i = 0; i < n; ++i) {
            CStockListItem* pItem = GetItem((int)matched[i]);
            if (pItem == NULL)
                continue;
            // The info is replaced before the key is rebuilt, because SetUpStockKeys forms the ID
            // from it.
            memcpy(&pItem->info, &pRecords[i], sizeof(pItem->info));
            CUIntArray one;
            one.Add(matched[i]);
            pItem->DropStockKey();
            SetUpStockKeys(&pRecords[i], 1, &one);
        }
    }
    ::CoTaskMemFree(pRecords);
}

void CStockList::ClearQuoteBuffer(int nFlags)
{
    char* pszIDs = JoinSymbolIDs(NULL);
    if (pszIDs != NULL)
        GetMarketDataCalls().ClearBuffer(pszIDs, nFlags, "");
    FreeIDs(pszIDs);
}

void CStockList::RequestUpdate(int nFlags, const CUIntArray* pPositions)
{
    char* pszIDs = JoinSymbolIDs(pPositions);
    if (pszIDs != NULL)
        GetMarketDataCalls().UpdateData(pszIDs, nFlags, "");
    FreeIDs(pszIDs);
}

BOOL CStockList::GetExtendedValues(int nFieldID, CStringArray* pOut, const CUIntArray* pPositions)
{
    if (pOut == NULL || pPositions == NULL)
        return FALSE;
    const int n = (int)pPositions->GetSize();
    CString strIDs;
    BOOL bStarted = FALSE;
    for (int i = 0; i < n; ++i) {
        CString strID;
        GetSymbolIDString(i, strID, FALSE);
        if (!bStarted) {
            if (strID.IsEmpty())
                continue;
            bStarted = TRUE;
            strIDs = strID;
        } else {
            strIDs += "," + strID;
        }
    }
    struct Kind { int field; int kind; const char* version; };
    // Each row maps a field to the kind to query and the version used in parsing. Field 154 gives
    // kind 9 with "V2", while 153 gives the same kind with "V1". A field not listed is queried
    // with kind -1 and "V1".
    static const Kind kinds[] = {{152, 11, "V1"}, {153, 9, "V1"}, {154, 9, "V2"}, {159, 12, "V1"},
                                 {160, 12, "V1"}, {162, 9, "V3"}};
    int nKind = -1;
    const char* pszVersion = "V1";
    for (const Kind& k : kinds)
        if (k.field == nFieldID) {
            nKind = k.kind;
            pszVersion = k.version;
        }
    return QueryExtendedAttr(strIDs, nKind, pszVersion, pOut);
}

// Adds one parsed string per record to pOut, without clearing what is already there.
BOOL CStockList::QueryExtendedAttr(CString strIDs, int nKind, CString strVersion, CStringArray* pOut)
{
    ExtendedAttr* pRecords = NULL;
    int n = 0;
    if (pOut == NULL || !GetMarketDataCalls().GetExtendAttr(strIDs, nKind, &pRecords, &n)) {
        ::CoTaskMemFree(pRecords);
        return FALSE;
    }
    for (int i = 0; pRecords != NULL && i < n; ++i) {
        char szText[129];
        // The text starts at the third byte of the record. It is copied to a buffer one byte
        // longer and terminated there, so a text filling all 128 bytes still ends properly. An
        // empty text is parsed as "--".
        memcpy(szText, pRecords[i].data + 2, 128);
        szText[128] = '\0';
        CString strValue;
        CStockKey::ParseExtAttr(*szText != '\0' ? szText : "--", strVersion, strValue);
        pOut->Add(strValue);
    }
    ::CoTaskMemFree(pRecords);
    return TRUE;
}

// Passes the event to the keys whose quote is valid; entries without a key or with a stale quote
// don't receive it.
void CStockList::ForwardNotifyToKeys(int nEvent, void* pPayload)
{
    for (int i = 0; i < GetCount(); ++i) {
        CStockListItem* pItem = GetItem(i);
        if (pItem != NULL && pItem->stockKey != NULL && pItem->stockKey->IsQuoteValid())
            pItem->stockKey->KNSDataNotify((WPARAM)nEvent, (LPARAM)pPayload);
    }
}
