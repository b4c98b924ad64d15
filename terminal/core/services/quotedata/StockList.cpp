// CStockList and CGroupList: entries, index, loading, matching of market-data events.
#include "StockList.h"

#include <cstring>
#include <new>

#include "QuoteDataMgr.h"
#include "ovStock.h"
#include "ovSymbol.h"

namespace {
// Byte position of the name inside SymbolInfo, which NameOf reaches by pointer; it has to follow
// the layout of that struct.
const int kNameOffset = 34;
const int kNameLength = 48;

// The 15-character text of a fixed field, ended and without trailing spaces.
CString FieldText(const char* pField, int nWidth)
{
    char buf[128];
    // Text beyond 127 characters is cut. The copy takes nWidth bytes without looking for a zero,
    // so the field must really be that wide.
    if (nWidth > (int)sizeof(buf) - 1)
        nWidth = (int)sizeof(buf) - 1;
    memcpy(buf, pField, nWidth);
    buf[nWidth] = '\0';
    CString str(buf);
    str.TrimRight(' ');
    return str;
}

int StoredLength(const char* pField, int nWidth)
{
    int n = 0;
    while (n < nWidth && pField[n] != '\0')
        ++n;
    return n;
}

const char* NameOf(const SymbolInfo& info)
{
    return reinterpret_cast<const char*>(&info) + kNameOffset;
}

INT32 Read32(const BYTE* p)
{
    INT32 n;
    memcpy(&n, p, 4);
    return n;
}
}

// ---------------------------------------------------------------------------------------------
// Entries and the index

CStockListItem::CStockListItem() : info(), value(0), stockKey(NULL) {}

CStockListItem::~CStockListItem()
{
    // The entry owns its stock key; pointers handed out by GetStockKey end with it.
    delete stockKey;
}

void CStockListItem::DropStockKey()
{
    delete stockKey;
    stockKey = NULL;
}

CStockTable::CStockTable() : CMapStringToPtr(10), next(NULL) {}

CStockTable::~CStockTable()
{
    delete next;
}

// A map keeps one position per ID, so further positions of the same ID go to the chained tables.
// For "AB.X" at 0, 5 and 9, the first table holds 0, the second 5 and the third 9; adding 5 again
// changes nothing.
BOOL CStockTable::AddItem(const char* pszID, int nPos)
{
    if (pszID == NULL || *pszID == '\0')
        return FALSE;
    try {
        CStockTable* pTable = this;
        for (;;) {
            void* pValue = NULL;
            if (!pTable->Lookup(pszID, pValue)) {
                pTable->SetAt(pszID, (void*)(INT_PTR)nPos);
                return TRUE;
            }
            if ((int)(INT_PTR)pValue == nPos)
                return TRUE;
            if (pTable->next == NULL)
                pTable->next = new CStockTable;
            pTable = pTable->next;
        }
    } catch (...) {
        return FALSE;
    }
}

BOOL CStockTable::CollectMatches(const char* pszID, CUIntArray* pHits) const
{
    if (pHits == NULL || pszID == NULL)
        return FALSE;
    BOOL bFound = FALSE;
    // Goes through the whole chain and appends to pHits, which is not emptied, in the order the
    // positions were added.
    for (const CStockTable* pTable = this; pTable != NULL; pTable = pTable->next) {
        void* pValue = NULL;
        if (pTable->Lookup(pszID, pValue)) {
            pHits->Add((UINT)(INT_PTR)pValue);
            bFound = TRUE;
        }
    }
    return bFound;
}

void CStockTable::Clear()
{
    RemoveAll();
    delete next;
    next = NULL;
}

IMPLEMENT_DYNCREATE(CStockList, CObject)
IMPLEMENT_DYNCREATE(CGroupList, CStockList)
IMPLEMENT_DYNCREATE(CSpecialList, CGroupList)

CStockList::CStockList()
    : m_listInfo(), m_pDataMgr(NULL), m_pListMgr(NULL), m_quoteKey(0), m_nRef(1)
{
}

CStockList::~CStockList()
{
    RemoveAll();
    if (m_quoteKey != 0)
        GetMarketDataCalls().RemoveQuote(m_quoteKey, 1);
    m_quoteKey = 0;
}

void CStockList::AddRef()
{
    ++m_nRef;
}

// The count starts at 1 for the creator, whose own Release is therefore needed too. The object may
// be gone when this returns.
void CStockList::Release()
{
    if (--m_nRef == 0)
        delete this;
}

// The index is left alone and keeps the old positions, so after a refill it needs ClearIndex and
// RebuildIndex.
void CStockList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete static_cast<CStockListItem*>(m_items[i]);
    m_items.RemoveAll();
}

CString CStockList::GetListName()
{
    return FieldText(m_listInfo.szName, (int)sizeof(m_listInfo.szName) - 1);
}

CStockListItem* CStockList::GetItem(int nPos) const
{
    if (nPos < 0 || nPos >= GetCount())
        return NULL;
    return static_cast<CStockListItem*>(m_items[nPos]);
}

// pszBuf needs room for kMaxID + 1 bytes. Trailing blanks go first, then, if wanted, the text from
// the last dot on: "AB.X " gives "AB" and the length 2, "A.B.X" gives "A.B".
int CStockList::FormatSymbolID(const SymbolInfo& info, char* pszBuf, BOOL bStripSuffix)
{
    char buf[kMaxID + 1];
    memcpy(buf, info.szID, kMaxID);
    buf[kMaxID] = '\0';
    int n = (int)strlen(buf);
    while (n > 0 && buf[n - 1] == ' ')
        buf[--n] = '\0';
    if (bStripSuffix) {
        char* pDot = strrchr(buf, '.');
        if (pDot != NULL) {
            *pDot = '\0';
            n = (int)(pDot - buf);
        }
    }
    memcpy(pszBuf, buf, (size_t)n + 1);
    return n;
}

BOOL CStockList::SameSymbol(const SymbolInfo& a, const SymbolInfo& b)
{
    // The bounded compares are needed because a field may be full and without a zero byte. The
    // item value and the stock key play no part.
    return a.nExchID == b.nExchID && strncmp(a.szID, b.szID, sizeof(a.szID)) == 0 &&
           strncmp(a.szCode, b.szCode, sizeof(a.szCode)) == 0 &&
           strncmp(NameOf(a), NameOf(b), kNameLength) == 0 && a.nSymbolType == b.nSymbolType;
}

int CStockList::GetSymbolID(int nPos, char* pszBuf, BOOL bStripSuffix) const
{
    if (pszBuf == NULL)
        return 0;
    *pszBuf = '\0';
    const CStockListItem* pItem = GetItem(nPos);
    if (pItem == NULL)
        return 0;
    const int nStored = StoredLength(pItem->info.szID, (int)sizeof(pItem->info.szID));
    // A stored text longer than kMaxID counts as no ID; the buffer then stays empty and the result
    // is 0.
    if (nStored < 1 || nStored > kMaxID)
        return 0;
    return FormatSymbolID(pItem->info, pszBuf, bStripSuffix);
}

int CStockList::GetSymbolIDString(int nPos, CString& strID, BOOL bStripSuffix) const
{
    char buf[kMaxID + 1];
    const int n = GetSymbolID(nPos, buf, bStripSuffix);
    strID = buf;
    return n;
}

BOOL CStockList::GetRawSymbol(int nPos, char* pszBuf) const
{
    if (pszBuf == NULL)
        return FALSE;
    *pszBuf = '\0';
    const CStockListItem* pItem = GetItem(nPos);
    if (pItem == NULL)
        return FALSE;
    const int n = StoredLength(pItem->info.szCode, (int)sizeof(pItem->info.szCode));
    if (n < 1 || n > kMaxID)
        return FALSE;
    memcpy(pszBuf, pItem->info.szCode, n);
    pszBuf[n] = '\0';
    return TRUE;
}

int CStockList::GetSymbolName(int nPos, char* pszBuf) const
{
    if (pszBuf == NULL)
        return 0;
    *pszBuf = '\0';
    const CStockListItem* pItem = GetItem(nPos);
    if (pItem == NULL)
        return 0;
    int n = StoredLength(NameOf(pItem->info), kNameLength);
    if (n < 1)
        return 0;
    // Up to 48 bytes and the closing zero, so pszBuf needs 49.
    memcpy(pszBuf, NameOf(pItem->info), n);
    while (n > 0 && pszBuf[n - 1] == ' ')
        --n;
    pszBuf[n] = '\0';
    return n;
}

CStockKey* CStockList::GetStockKey(int nPos) const
{
    const CStockListItem* pItem = GetItem(nPos);
    // The entry keeps ownership. The pointer is NULL without stock data and goes stale with
    // DropStockKey, which exchange events trigger.
    return pItem != NULL ? pItem->stockKey : NULL;
}

BOOL CStockList::GetSpotID(CString& strID, int nPos) const
{
    const CStockKey* pKey = GetStockKey(nPos);
    return pKey != NULL && pKey->GetSpotID(strID, 0);
}

BOOL CStockList::GetRelationID(CString& strID, int nPos) const
{
    const CStockKey* pKey = GetStockKey(nPos);
    return pKey != NULL && pKey->GetRelationID(strID);
}

int CStockList::GetItemValue(int nPos) const
{
    const CStockListItem* pItem = GetItem(nPos);
    return pItem != NULL ? pItem->value : 0;
}

void CStockList::SetItemValue(int nPos, int nValue)
{
    CStockListItem* pItem = GetItem(nPos);
    if (pItem != NULL)
        pItem->value = nValue;
}

// Adds to the index without clearing it, so ClearIndex comes first when entries have moved or
// gone. IDs without a dot are left out here; FindSymbol, which compares the entries themselves,
// still finds them.
void CStockList::RebuildIndex()
{
    for (int i = 0; i < GetCount(); ++i) {
        char buf[kMaxID + 1];
        if (GetSymbolID(i, buf, FALSE) > 0 && strchr(buf, '.') != NULL)
            m_index.AddItem(buf, i);
    }
}

void CStockList::ClearIndex()
{
    m_index.Clear();
}

BOOL CStockList::FindSymbol(const char* pszID, int* pPos) const
{
    if (pPos != NULL)
        *pPos = -1;
    if (pszID == NULL)
        return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        char buf[kMaxID + 1];
        GetSymbolID(i, buf, FALSE);
        if (strcmp(buf, pszID) == 0) {
            if (pPos != NULL)
                *pPos = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CStockList::LookupIndex(CString strID, int* pPos)
{
    void* pValue = NULL;
    // Asks the first table of the chain, which holds the position added first; CollectMatches
    // finds the others.
    const BOOL bFound = m_index.Lookup(strID, pValue);
    if (pPos != NULL)
        *pPos = bFound ? (int)(INT_PTR)pValue : -1;
    return bFound;
}

// ---------------------------------------------------------------------------------------------
// Fills

BOOL CStockList::AddRecord(const SymbolInfo& info, int nValue)
{
    try {
        CStockListItem* pItem = new CStockListItem;
        pItem->info = info;
        pItem->value = nValue;
        try {
            m_items.Add(pItem);
        } catch (...) {
            // Until Add succeeds the array does not know the entry, so it is deleted here; the
            // outer catch turns the exception into FALSE.
            delete pItem;
            throw;
        }
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

BOOL CStockList::FillFromSymbolList(int nListIndex, int nKind)
{
    OVSymbolListInfo header = {};
    if (m_pListMgr == NULL || nListIndex < 0 || nListIndex >= m_pListMgr->GetOVSymbolListCount(nKind) ||
        !m_pListMgr->GetOVSymbolListInfo(nListIndex, &header, nKind))
        return FALSE;
    const CString strID = FieldText(header.szID, (int)sizeof(header.szID) - 1);
    const int n = m_pListMgr->GetOVSymbolCount(strID, nKind);
    for (int j = 0; j < n; ++j) {
        SymbolInfo info = {};
        if (!m_pListMgr->GetOVSymbolInfo(strID, j, &info, nKind) || !AddRecord(info, 0))
            return FALSE;
    }
    // Taken over after the last record has been added. Entries read before a failure stay in the
    // list until Load clears them through Fallback.
    m_listInfo = header;
    return TRUE;
}

BOOL CStockList::FillAllSymbols()
{
    SymbolInfo* pInfos = NULL;
    int n = 0;
    if (m_pListMgr == NULL || !m_pListMgr->GetSymbolInfos(-1, -1, &pInfos, &n) || pInfos == NULL) {
        COVSymbolListMgr::FreeSymbolInfos(pInfos);
        return FALSE;
    }
    BOOL bOk = TRUE;
    for (int i = 0; bOk && i < n; ++i)
        bOk = AddRecord(pInfos[i], 0);
    // The entries hold copies, so the buffer can be freed even when the fill broke off.
    COVSymbolListMgr::FreeSymbolInfos(pInfos);
    CString strName;
    strName.LoadString(IDS_SYMBOLLIST_ALL);
    memset(m_listInfo.szName, 0, sizeof(m_listInfo.szName));
    strncpy(m_listInfo.szName, strName, kNameLength + 16);
    return bOk;
}

BOOL CStockList::FillFromSymbolIDs(CString strIDs)
{
    BaseAttr* pAttrs = NULL;
    int n = 0;
    if (!GetMarketDataCalls().GetBaseAttrs(strIDs, &pAttrs, &n, 1) || pAttrs == NULL) {
        ::CoTaskMemFree(pAttrs);
        return FALSE;
    }
    BOOL bOk = TRUE;
    for (int i = 0; bOk && i < n; ++i) {
        SymbolInfo info;
        // A BaseAttr begins with the bytes of a SymbolInfo; just that front part is kept.
        memcpy(&info, &pAttrs[i], sizeof(info));
        bOk = AddRecord(info, 0);
    }
    ::CoTaskMemFree(pAttrs);
    return bOk;
}

// Empties the list first and again on failure, so a partial list does not remain. NULL with a
// count of 0 is valid and gives an empty list.
BOOL CStockList::FillFromBenchmarks(const BenchmarkInfo* pRecords, int nCount)
{
    RemoveAll();
    if (pRecords == NULL && nCount > 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i) {
        SymbolInfo info;
        memcpy(&info, pRecords[i].data, sizeof(info));
        // The four bytes at offset 88 of the record become the item value.
        if (!AddRecord(info, Read32(pRecords[i].data + 88))) {
            RemoveAll();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CStockList::FillFromSymbolInfos(const SymbolInfo* pRecords, int nCount)
{
    RemoveAll();
    if (pRecords == NULL && nCount > 0)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
        if (!AddRecord(pRecords[i], 0)) {
            RemoveAll();
            return FALSE;
        }
    return TRUE;
}

// Compares position by position, so a different count or two swapped entries already mean a
// difference. The read callback fetches record j from its source; a failed read counts as a
// difference too.
BOOL CStockList::MatchRecords(int nCount, BOOL (*read)(void* ctx, int j, SymbolInfo* info), void* ctx) const
{
    if (nCount != GetCount())
        return FALSE;
    for (int j = 0; j < nCount; ++j) {
        SymbolInfo info = {};
        const CStockListItem* pItem = GetItem(j);
        if (!read(ctx, j, &info) || pItem == NULL || !SameSymbol(info, pItem->info))
            return FALSE;
    }
    return TRUE;
}

BOOL CStockList::MatchesSymbolList(int nListIndex, int nKind)
{
    OVSymbolListInfo header = {};
    if (m_pListMgr == NULL || !m_pListMgr->GetOVSymbolListInfo(nListIndex, &header, nKind))
        return FALSE;
    struct Ctx { COVSymbolListMgr* mgr; CString id; int kind; } ctx{m_pListMgr, FieldText(header.szID, 36), nKind};
    // A lambda converts to a plain function pointer only without captures, so what it needs
    // travels through ctx.
    return MatchRecords(m_pListMgr->GetOVSymbolCount(ctx.id, nKind), [](void* p, int j, SymbolInfo* info) {
        Ctx* c = static_cast<Ctx*>(p);
        return c->mgr->GetOVSymbolInfo(c->id, j, info, c->kind);
    }, &ctx);
}

BOOL CStockList::MatchesAllSymbols()
{
    SymbolInfo* pInfos = NULL;
    int n = 0;
    if (m_pListMgr == NULL || !m_pListMgr->GetSymbolInfos(-1, -1, &pInfos, &n)) {
        COVSymbolListMgr::FreeSymbolInfos(pInfos);
        // When the symbols cannot be read, an empty list still counts as current, provided there
        // is a list manager.
        return GetCount() == 0 && m_pListMgr != NULL;
    }
    const BOOL bOk = MatchRecords(pInfos != NULL ? n : 0, [](void* p, int j, SymbolInfo* info) {
        *info = static_cast<SymbolInfo*>(p)[j];
        return TRUE;
    }, pInfos);
    COVSymbolListMgr::FreeSymbolInfos(pInfos);
    return bOk;
}

BOOL CStockList::MatchesSymbolIDs(CString strIDs)
{
    BaseAttr* pAttrs = NULL;
    int n = 0;
    if (!GetMarketDataCalls().GetBaseAttrs(strIDs, &pAttrs, &n, 1)) {
        ::CoTaskMemFree(pAttrs);
        return FALSE;
    }
    const BOOL bOk = MatchRecords(pAttrs != NULL ? n : 0, [](void* p, int j, SymbolInfo* info) {
        memcpy(info, &static_cast<BaseAttr*>(p)[j], sizeof(*info));
        return TRUE;
    }, pAttrs);
    ::CoTaskMemFree(pAttrs);
    return bOk;
}

// ---------------------------------------------------------------------------------------------
// Loading

BOOL CStockList::FindListByID(const CString& strID, int nKind, int* pIndex, OVSymbolListInfo* pHeader)
{
    const int n = m_pListMgr->GetOVSymbolListCount(nKind);
    for (int i = 0; i < n; ++i) {
        if (!m_pListMgr->GetOVSymbolListInfo(i, pHeader, nKind))
            return FALSE;
        // pHeader is overwritten for each list tried, so it describes the wanted list only after
        // TRUE.
        if (FieldText(pHeader->szID, 36) == strID) {
            *pIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CStockList::BeginLoad(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, const CSymbolListRef* pRef,
                           int* pRetry)
{
    m_pDataMgr = pDataMgr;
    m_pListMgr = pListMgr;
    if (pRetry != NULL)
        *pRetry = 0;
    // Happens before pRef is tested: a Load that ends here leaves an empty list.
    RemoveAll();
    return pRef != NULL && pListMgr != NULL;
}

// Ends a load that failed. TRUE with *pRetry at 1 means that the list is empty and
// FindFirstSubGroup succeeded with pRef; a caller that passes NULL for pRetry cannot tell this
// from a finished load.
BOOL CStockList::Fallback(CSymbolListRef* pRef, int* pRetry)
{
    RemoveAll();
    if (m_pDataMgr != NULL && m_pDataMgr->FindFirstSubGroup(m_pListMgr, pRef)) {
        if (pRetry != NULL)
            *pRetry = 1;
        return TRUE;
    }
    return FALSE;
}

// Picks the source by the type of pRef, fills the entries and records the reference twice: as
// requested and as resolved. A step that fails goes to Fallback, which drops what was filled so
// far.
BOOL CStockList::Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry)
{
    if (!BeginLoad(pDataMgr, pListMgr, pRef, pRetry))
        return FALSE;
    CSymbolListRef resolved = *pRef;
    CString strID = pRef->m_strID;
    int nType = pRef->m_nType;
    OVSymbolListInfo header = {};
    int nIndex = -1;
    switch (nType) {
    case 0: {
        const int nDefault = pListMgr->GetDefaultListIdx();
        if (nDefault < 0 || !pListMgr->GetOVSymbolListInfo(nDefault, &header, 1))
            return Fallback(pRef, pRetry);
        strID = FieldText(header.szID, 36);
        // From here on the default list is loaded like a list of type 1, by falling into that
        // case; the resolved reference then names the actual list.
        nType = 1;
    }
        // fall through
    case 1:
    case 6: {
        if (!FindListByID(strID, nType, &nIndex, &header) || !FillFromSymbolList(nIndex, nType))
            return Fallback(pRef, pRetry);
        resolved.Set(nType, FieldText(header.szID, 36));
        break;
    }
    case CSymbolListRef::kAll:
        if (!FillAllSymbols())
            return Fallback(pRef, pRetry);
        resolved.Set(CSymbolListRef::kAll, "");
        break;
    case 5:
        // For this type m_strID holds the symbol IDs themselves and not a list ID.
        if (!FillFromSymbolIDs(strID))
            return Fallback(pRef, pRetry);
        break;
    default:
        return Fallback(pRef, pRetry);
    }
    // Stored after a complete fill only. The requested type stays 0 for the default list, so
    // IsUpToDate can ask anew which list that is.
    m_requestedRef = *pRef;
    m_resolvedRef = resolved;
    return TRUE;
}

// Compares the loaded state with the list manager without changing the entries: for a symbol list
// first its ID and name, then the records. FALSE also results without a list manager or with a
// negative requested type.
BOOL CStockList::IsUpToDate()
{
    if (m_pListMgr == NULL || m_requestedRef.m_nType < 0)
        return FALSE;
    OVSymbolListInfo header = {};
    int nIndex = -1;
    switch (m_requestedRef.m_nType) {
    case 0: {
        const int nDefault = m_pListMgr->GetDefaultListIdx();
        // The default may have moved to another list since the load; a different ID or a new name
        // makes the entries outdated.
        if (nDefault < 0 || !m_pListMgr->GetOVSymbolListInfo(nDefault, &header, 1) ||
            FieldText(header.szID, 36).CompareNoCase(m_resolvedRef.m_strID) != 0 ||
            FieldText(header.szName, 64).CompareNoCase(GetListName()) != 0)
            return FALSE;
    }
        // fall through
    case 1:
    case 6: {
        const int nKind = m_requestedRef.m_nType == 6 ? 6 : 1;
        if (!FindListByID(m_resolvedRef.m_strID, nKind, &nIndex, &header) ||
            FieldText(header.szName, 64) != GetListName())
            return FALSE;
        return MatchesSymbolList(nIndex, nKind);
    }
    case CSymbolListRef::kAll:
        return MatchesAllSymbols();
    case 5:
        return MatchesSymbolIDs(m_resolvedRef.m_strID);
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------------
// Editing a user list

BOOL CStockList::RemoveSymbol(CString strListID, int nPos)
{
    // The stored list changes first; if that fails, the entry stays.
    if (m_requestedRef.m_nType != 1 || m_pListMgr == NULL || !m_pListMgr->DeleteSymbolList(strListID, nPos))
        return FALSE;
    CStockListItem* pItem = GetItem(nPos);
    if (pItem != NULL) {
        // The array holds plain pointers, so RemoveAt alone would not free the entry. Later
        // entries move down by one, which the index does not follow here.
        delete pItem;
        m_items.RemoveAt(nPos);
    }
    return TRUE;
}

BOOL CStockList::InsertSymbol(CString strListID, int nPos, CString strSymbol, BOOL bBefore)
{
    if (m_pListMgr == NULL || !m_pListMgr->InsertSymbolList(strListID, nPos, strSymbol, bBefore))
        return FALSE;
    // Inserting behind position 2 puts the new symbol at 3. In an empty list there is nothing to
    // go behind, so nPos stays as given.
    if (!bBefore && GetCount() > 0)
        ++nPos;
    SymbolInfo info = {};
    // nPos equal to the count is allowed and appends. The record is read back from the position
    // where the list manager now has it.
    if (nPos < 0 || nPos > GetCount() || !m_pListMgr->GetOVSymbolInfo(strListID, nPos, &info, 1))
        return FALSE;
    try {
        CStockListItem* pItem = new CStockListItem;
        pItem->info = info;
        m_items.InsertAt(nPos, pItem);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

BOOL CStockList::ReplaceSymbol(CString strListID, int nPos, CString strSymbol)
{
    if (m_pListMgr == NULL || !m_pListMgr->ReplaceSymbolList(strListID, nPos, strSymbol))
        return FALSE;
    CStockListItem* pItem = GetItem(nPos);
    if (pItem == NULL)
        return FALSE;
    SymbolInfo info = {};
    if (!m_pListMgr->GetOVSymbolInfo(strListID, nPos, &info, 1)) {
        // The stored list has already been changed, so keeping the entry would go on showing the
        // old symbol; it is removed instead.
        delete pItem;
        m_items.RemoveAt(nPos);
        return FALSE;
    }
    // The entry is replaced whole: the old stock data object goes with it.
    pItem->DropStockKey();
    pItem->info = info;
    pItem->value = 0;
    return TRUE;
}

BOOL CStockList::SaveSymbolLists()
{
    return m_pListMgr != NULL && m_pListMgr->SaveSymbolList();
}

BOOL CStockList::GetSymbolListIDs(CString& strIDs)
{
    const int nType = m_requestedRef.m_nType;
    if (m_pListMgr == NULL || (nType != 0 && nType != 1 && nType != 6))
        return FALSE;
    return m_pListMgr->GetSymbolListIDs(nType, m_requestedRef.m_strID, strIDs);
}

// ---------------------------------------------------------------------------------------------
// Market-data events

int CStockList::OnDataNotify(const CQuoteNotice& notice, CUIntArray* pHits, CStockTable* pTable)
{
    // A caller's table replaces the list's own index for this call. The result depends on the
    // event: 0 for no match, 1 for a match, and for events of one symbol the position in the upper
    // 16 bits with 1 below. Matching positions are appended to pHits. Exchange events also drop
    // the stock keys of the entries concerned.
    CStockTable* pIndex = pTable != NULL ? pTable : &m_index;
    if (!notice.HasPayload())
        return 0;
    switch (notice.Kind()) {
    case KNN_EXCHANGECHANGE: {
        const int nExch = notice.ExchangeId();
        int nResult = 0;
        for (int i = 0; i < GetCount(); ++i) {
            CStockListItem* pItem = GetItem(i);
            if (pItem == NULL)
                continue;
            char szID[kMaxID + 1];
            if (GetSymbolID(i, szID, FALSE) == 0)
                continue;
            BOOL bConcerned = FALSE;
            if (pItem->info.nExchID != 0) {
                bConcerned = pItem->info.nExchID == nExch;
            } else if (m_pDataMgr != NULL) {
                // No exchange in the record: the symbol table's exchange must be the event's.
                int nLooked = 0;
                bConcerned = m_pDataMgr->LookUpSymbolInt(112, szID, "", nLooked) && nLooked >= 1 &&
                             nLooked == nExch;
            }
            if (!bConcerned)
                continue;
            // Dropped for each entry of the exchange, whether indexed or not; the result reports
            // indexed ones only.
            pItem->DropStockKey();
            void* pValue = NULL;
            if (pIndex->Lookup(szID, pValue)) {
                nResult = 1;
                // An ID at positions 0 and 5 comes by twice and adds both each time, so pHits can
                // repeat a position.
                if (pHits != NULL)
                    pIndex->CollectMatches(szID, pHits);
            }
        }
        return nResult;
    }
    case KNN_EXCHANGESYMBOLCHANGE: {
        const int nCount = notice.ExchSymbolTotal();
        // The unclamped total is tested, so an event with more cells than ids can hold is ignored
        // as a whole and not handled in part.
        if (nCount < 1 || nCount > 10)
            return 0;
        const int nExch = notice.ExchangeId();
        CString ids[10];
        for (int k = 0; k < nCount; ++k)
            ids[k] = notice.ExchSymbolID(k);
        int nResult = 0;
        CString strIDs;
        CUIntArray matched;
        for (int i = 0; i < GetCount(); ++i) {
            CStockListItem* pItem = GetItem(i);
            if (pItem == NULL || pItem->info.nExchID != nExch)
                continue;
            char szID[kMaxID + 1];
            const int nLen = GetSymbolID(i, szID, FALSE);
            if (nLen == 0)
                continue;
            BOOL bMatch = FALSE;
            for (int k = 0; k < nCount && !bMatch; ++k)
                bMatch = strncmp(ids[k], szID, nLen) == 0;
            if (!bMatch)
                continue;
            pItem->DropStockKey();
            // strIDs and matched grow in step: the k-th ID belongs to the k-th position, and
            // RefreshItems gets both.
            strIDs += szID;
            strIDs += ",";
            matched.Add((UINT)i);
            void* pValue = NULL;
            if (pIndex->Lookup(szID, pValue)) {
                nResult = 1;
                if (pHits != NULL)
                    pIndex->CollectMatches(szID, pHits);
            } else if (pHits != NULL) {
                return nResult;
            }
        }
        strIDs.TrimRight(',');
        RefreshItems(strIDs, matched);
        return nResult;
    }
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE: {
        void* pValue = NULL;
        if (!pIndex->Lookup(notice.Symbol(), pValue))
            return 0;
        if (pHits != NULL)
            pIndex->CollectMatches(notice.Symbol(), pHits);
        // Position 3 gives 3 * 65536 + 1 = 196609. The low 1 sets position 0 apart from no match.
        // This is the position from the first table; others with the same ID appear in pHits
        // alone.
        return (int)(((DWORD)(INT_PTR)pValue << 16) | 1);
    }
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE: {
        const int nKind = notice.GroupType();
        const int nType = m_requestedRef.m_nType;
        // List type 2 goes with group kind 1 and type 3 with kind 3, as in LoadGroup; a list of
        // another type ignores the event.
        if (!((nType == 2 && nKind == 1) || (nType == 3 && nKind == 3)))
            return 0;
        if (notice.Kind() == KNN_GROUPTYPECHANGE)
            return 1;
        // The part before the comma names the group: "12,345" gives "12". A change of the group
        // type concerns every list of that kind and has already returned 1.
        const int nComma = m_requestedRef.m_strID.Find(',');
        const CString strGroup = nComma < 0 ? CString() : m_requestedRef.m_strID.Left(nComma);
        return strGroup == notice.GroupId() ? 1 : 0;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// CGroupList

BOOL CGroupList::LoadGroup(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry,
                           int nType, BOOL bDefaultWhenGone)
{
    if (!BeginLoad(pDataMgr, pListMgr, pRef, pRetry))
        return FALSE;
    if (pRef->m_nType != nType)
        return Fallback(pRef, pRetry);
    const int nKind = nType == 2 ? 1 : 3;
    // The name is kept for IsUpToDate, which takes a renamed group as outdated. A failure is
    // treated as a group that is gone.
    if (!pListMgr->GetGroupName(nKind, pRef->m_strID, m_groupName, 1)) {
        if (!bDefaultWhenGone)
            return Fallback(pRef, pRetry);
        // SetDefaultList gets pRef, and *pRetry at 1 tells the caller, as in Fallback, that no
        // entries were loaded.
        if (pDataMgr != NULL && pDataMgr->SetDefaultList(pListMgr, pRef)) {
            if (pRetry != NULL)
                *pRetry = 1;
            return TRUE;
        }
        return Fallback(pRef, pRetry);
    }
    void* hGroup = NULL;
    if (!pListMgr->GetGroupHandle(nKind, pRef->m_strID, &hGroup, 1) || hGroup == NULL || !FillGroup(hGroup))
        return Fallback(pRef, pRetry);
    m_requestedRef = *pRef;
    m_resolvedRef = *pRef;
    return TRUE;
}

BOOL CGroupList::Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry)
{
    return LoadGroup(pDataMgr, pListMgr, pRef, pRetry, 2, TRUE);
}

// Uses m_pListMgr without a test, so BeginLoad must have stored it. A failed read empties the list
// again.
BOOL CGroupList::FillFromGroup(void* hGroup)
{
    RemoveAll();
    const int n = m_pListMgr->GetGroupSymbolCount(hGroup);
    for (int j = 0; j < n; ++j) {
        SymbolInfo info = {};
        if (!m_pListMgr->GetGroupSymbolInfo(hGroup, j, &info) || !AddRecord(info, 0)) {
            RemoveAll();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CGroupList::MatchesGroup(void* hGroup)
{
    struct Ctx { COVSymbolListMgr* mgr; void* h; } ctx{m_pListMgr, hGroup};
    return MatchRecords(m_pListMgr->GetGroupSymbolCount(hGroup), [](void* p, int j, SymbolInfo* info) {
        Ctx* c = static_cast<Ctx*>(p);
        return c->mgr->GetGroupSymbolInfo(c->h, j, info);
    }, &ctx);
}

BOOL CGroupList::IsUpToDate()
{
    // Meant for groups of type 2, hence the fixed kind 1 below. Name, handle and members must all
    // still agree.
    if (m_pListMgr == NULL || m_resolvedRef.m_nType != 2)
        return FALSE;
    CString strName;
    void* hGroup = NULL;
    return m_pListMgr->GetGroupName(1, m_resolvedRef.m_strID, strName, 1) && strName == m_groupName &&
           m_pListMgr->GetGroupHandle(1, m_resolvedRef.m_strID, &hGroup, 1) && hGroup != NULL &&
           MatchesGroup(hGroup);
}

// ---------------------------------------------------------------------------------------------
// CSpecialList

namespace {
// The member table of a special symbol: tick series 10, the member ID in field 105.
const int kMemberTicks = 10;
const int kMemberField = 105;
} // namespace

CSpecialList::CSpecialList() : m_pSpecialKey(NULL)
{
}

CSpecialList::~CSpecialList()
{
    // Needed here: the base destructor runs after this part is gone and cannot reach this class's
    // RemoveAll, so the special key would remain.
    CSpecialList::RemoveAll();
}

// Also deletes the special key. A function that still reads from the key has to call
// CStockList::RemoveAll instead, as FillFromTicks does.
void CSpecialList::RemoveAll()
{
    delete m_pSpecialKey;
    m_pSpecialKey = NULL;
    CStockList::RemoveAll();
}

BOOL CSpecialList::Load(CQuoteDataMgr* pDataMgr, COVSymbolListMgr* pListMgr, CSymbolListRef* pRef, int* pRetry)
{
    return LoadGroup(pDataMgr, pListMgr, pRef, pRetry, 3, FALSE);
}

BOOL CSpecialList::FillFromSpecialGroup(void* hGroup)
{
    SymbolInfo info = {};
    if (m_pListMgr->GetGroupSymbolCount(hGroup) != 1 || !m_pListMgr->GetGroupSymbolInfo(hGroup, 0, &info))
        return FALSE;
    char szID[kMaxID + 1];
    FormatSymbolID(info, szID, FALSE);
    return FollowSymbol(szID);
}

// Makes pszID the special symbol and brings the entries in line with its member table. When they
// already match, they stay along with their stock keys and values; otherwise they are rebuilt from
// the IDs and completed by FillBaseAttrs.
BOOL CSpecialList::FollowSymbol(const char* pszID)
{
    // The entries may already be the table's: they are compared before they are dropped.
    CStockKey* pKey = NULL;
    if (m_pDataMgr == NULL || !m_pDataMgr->CreateStockKey(pszID, &pKey, 1) || pKey == NULL)
        return FALSE;
    // The old key goes after the new one exists, so a failed creation leaves it in place.
    delete m_pSpecialKey;
    m_pSpecialKey = pKey;
    pKey->UpdateQuote();
    // Both updates must come before the comparison, which reads the members out of the key's tick
    // data.
    pKey->UpdateTick(kMemberTicks, 0, 0);
    return MatchesTicks() || (FillFromTicks() && FillBaseAttrs());
}

BOOL CSpecialList::MatchesTicks()
{
    if (m_pSpecialKey == NULL)
        return FALSE;
    const int n = m_pSpecialKey->GetTickCurrentIndex(kMemberTicks);
    if (n <= 0 || n != GetCount())
        return FALSE;
    for (int j = 0; j < n; ++j) {
        CString strMember, strID;
        if (m_pSpecialKey->GetTickFieldString(kMemberTicks, j, kMemberField, strMember, 0) <= 0 ||
            strMember.IsEmpty() || GetSymbolIDString(j, strID) == 0 || strMember != strID)
            return FALSE;
    }
    return TRUE;
}

BOOL CSpecialList::FillFromTicks()
{
    // The base version, because the key is read right below.
    CStockList::RemoveAll();
    if (m_pSpecialKey == NULL)
        return FALSE;
    const int n = m_pSpecialKey->GetTickCurrentIndex(kMemberTicks);
    for (int j = 0; j < n; ++j) {
        CString strMember;
        const BOOL bText = m_pSpecialKey->GetTickFieldString(kMemberTicks, j, kMemberField, strMember, 0) > 0;
        strMember.TrimRight(' ');
        SymbolInfo info = {};
        if (!bText || strMember.IsEmpty()) {
            CStockList::RemoveAll();
            return FALSE;
        }
        // Just the ID is set for now, at most kMaxID characters; the rest of the record stays zero
        // until FillBaseAttrs.
        strncpy(info.szID, strMember.Left(kMaxID), kMaxID);
        if (!AddRecord(info, 0)) {
            CStockList::RemoveAll();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CSpecialList::FillBaseAttrs()
{
    char* pszIDs = GetCount() > 0 ? JoinSymbolIDs(NULL) : NULL;
    if (pszIDs == NULL || *pszIDs == '\0') {
        FreeIDs(pszIDs);
        return TRUE;
    }
    BaseAttr* pAttrs = NULL;
    int n = 0;
    // The count must agree because attributes are assigned by position: record j overwrites entry
    // j.
    const BOOL bOk = GetMarketDataCalls().GetBaseAttrs(pszIDs, &pAttrs, &n, 1) && pAttrs != NULL && n == GetCount();
    for (int j = 0; bOk && j < n; ++j)
        memcpy(&GetItem(j)->info, &pAttrs[j], sizeof(SymbolInfo));
    ::CoTaskMemFree(pAttrs);
    FreeIDs(pszIDs);
    return bOk;
}

int CSpecialList::OnDataNotify(const CQuoteNotice& notice, CUIntArray* pHits, CStockTable* pTable)
{
    if (notice.Kind() != KNN_SUNRISE && notice.Kind() != KNN_SYMBOLTICKLISTCHANGE)
        return CStockList::OnDataNotify(notice, pHits, pTable);
    if (m_pSpecialKey == NULL || !notice.HasPayload())
        return 0;
    const int nResult = m_pSpecialKey->KNSDataNotify((WPARAM)notice.Kind(), (LPARAM)notice.Payload());
    // The special key decides whether the event concerns it; with 0 the entries stay.
    if (nResult == 0)
        return 0;
    const CString strID = notice.Symbol();
    // The entries are built anew for the symbol the event names; an index in use follows them.
    const BOOL bIndexed = !m_index.IsEmpty();
    // Empties the list and drops the key, so FollowSymbol finds no match and fills anew.
    RemoveAll();
    if (!FollowSymbol(strID))
        RemoveAll();
    if (bIndexed) {
        // RemoveAll does not touch the index, whose positions would otherwise still be those of
        // the former entries. pHits is not filled on this path.
        ClearIndex();
        RebuildIndex();
    }
    return nResult;
}
