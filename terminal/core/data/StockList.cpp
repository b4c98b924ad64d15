/*
 * Collects symbol IDs in order from comma lists, the symbol table or service records. Load and the
 * Fill methods check their arguments first and then clear the list, so a bad argument leaves the
 * old content while a later failure leaves an empty list. CGroupList replaces the source with a
 * group lookup whose data may still be on its way. Lists are reference counted and delete
 * themselves.
 */
#include "StockList.h"

#include <cstring>

#include "ListSplitter.h"
#include "SymbolListRef.h"
#include "ovSymbol.h"

namespace {
const int kMaxSymbolID = 15;

CString RecordID(const BYTE* pRecord, int nSize)
{
    char buf[kMaxSymbolID + 1] = "";
    // The ID starts at byte 2 and takes at most 15 bytes: a 32-byte record gives 15, a 12-byte
    // record gives 10. The copy need not contain a zero, so one is added. nSize must be at least
    // 2.
    const int n = nSize - 2 < kMaxSymbolID ? nSize - 2 : kMaxSymbolID;
    memcpy(buf, pRecord + 2, n);
    buf[n] = '\0';
    CString str(buf);
    str.Trim();
    return str;
}
}

// The count starts at 1: the creator holds the first reference and ends it with Release, not with
// delete.
CStockList::CStockList() : m_nRef(1) {}
CStockList::~CStockList() {}

LONG CStockList::AddRef()
{
    return ::InterlockedIncrement(&m_nRef);
}

LONG CStockList::Release()
{
    // The result is kept in a local because m_nRef no longer exists after the delete.
    const LONG n = ::InterlockedDecrement(&m_nRef);
    if (n == 0)
        delete this;
    return n;
}

void CStockList::AddID(const CString& strID)
{
    // Duplicates are kept and the length is not checked here.
    m_arrIDs.Add(strID);
}

BOOL CStockList::AddCommaList(const CString& strIDs)
{
    BOOL bOk = TRUE;
    CStringArray arrIDs;
    SplitList(strIDs, ',', arrIDs);
    for (INT_PTR i = 0; i < arrIDs.GetSize(); ++i) {
        CString strID = arrIDs[i];
        strID.Trim();
        if (strID.IsEmpty())
            continue;
        // An ID that is too long is dropped and turns the result to FALSE, but the rest still goes
        // in: "A1,,ABCDEFGHIJKLMNOP" adds A1, skips the empty part and returns FALSE for the 16
        // characters.
        if (strID.GetLength() > kMaxSymbolID)
            bOk = FALSE;
        else
            AddID(strID);
    }
    return bOk;
}

BOOL CStockList::Load(CQuoteDataMgr* /*pQuoteData*/, COVSymbolListMgr* pMgr, const CSymbolListRef* pRef,
                      BOOL* pRetry)
{
    if (pRetry != NULL)
        *pRetry = FALSE;
    if (pMgr == NULL || pRef == NULL)
        return FALSE;
    RemoveAll();
    switch (pRef->m_nType) {
    case CSymbolListRef::kUser: {
        CString strIDs;
        if (!pMgr->GetSymoblIDList(pRef->m_strID, strIDs, 1))
            return FALSE;
        // The result is ignored on purpose of the return value: dropped IDs do not make the load
        // fail.
        AddCommaList(strIDs);
        return TRUE;
    }
    case CSymbolListRef::kAll: {
        CSymbolTableMgr* pTable = pMgr->m_pSymbolTable;
        if (pTable == NULL)
            return FALSE;
        for (int i = 0; i < pTable->GetSymbolCount(); ++i)
            AddID(pTable->GetSymbolAt(i));
        return TRUE;
    }
    case CSymbolListRef::kNone:
    case 5:
    case CSymbolListRef::kHolding:
        // No symbols of their own until the services fill them.
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CStockList::FillFromBenchmarks(const BenchmarkInfo* pRecords, int nCount)
{
    if (pRecords == NULL || nCount < 0)
        return FALSE;
    RemoveAll();
    for (int i = 0; i < nCount; ++i) {
        const CString strID = RecordID(pRecords[i].data, (int)sizeof(BenchmarkInfo));
        // Records with a blank ID are skipped, so list positions can differ from record positions.
        if (!strID.IsEmpty())
            AddID(strID);
    }
    return TRUE;
}

BOOL CStockList::FillFromRelations(const SymbolInfo* pRecords, int nCount)
{
    if (pRecords == NULL || nCount < 0)
        return FALSE;
    RemoveAll();
    for (int i = 0; i < nCount; ++i) {
        const CString strID = RecordID(reinterpret_cast<const BYTE*>(&pRecords[i]), (int)sizeof(SymbolInfo));
        if (!strID.IsEmpty())
            AddID(strID);
    }
    return TRUE;
}

BOOL CStockList::GetSymbolID(int nIndex, char* pszBuffer, int nSize) const
{
    if (pszBuffer == NULL || nSize <= 0 || nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    const CString& str = m_arrIDs[nIndex];
    // The closing zero needs room too: a 4-character ID takes a buffer of 5. An ID that does not
    // fit is refused, not cut, and the buffer stays untouched.
    if (str.GetLength() >= nSize)
        return FALSE;
    memcpy(pszBuffer, (LPCSTR)str, str.GetLength() + 1);
    return TRUE;
}

BOOL CStockList::GetSymbolIDString(int nIndex, CString& strID) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    strID = m_arrIDs[nIndex];
    return TRUE;
}

BOOL CGroupList::Load(CQuoteDataMgr* /*pQuoteData*/, COVSymbolListMgr* pMgr, const CSymbolListRef* pRef,
                      BOOL* pRetry)
{
    if (pRetry != NULL)
        *pRetry = FALSE;
    if (pMgr == NULL || pRef == NULL || pRef->m_strID.IsEmpty())
        return FALSE;
    RemoveAll();
    CString strIDs;
    // Below zero means the group has not arrived, zero means there is nothing to show, and above
    // zero strIDs holds the list. The first case also returns TRUE, so a caller has to pass pRetry
    // to tell it from a finished load.
    const int nFound = pMgr->GetGroupSymbolIDs(GetGroupType(), pRef->m_strID, strIDs);
    if (nFound < 0) {
        // Not delivered yet: an empty list that must be built again.
        if (pRetry != NULL)
            *pRetry = TRUE;
        return TRUE;
    }
    if (nFound == 0)
        return FALSE;
    AddCommaList(strIDs);
    return TRUE;
}
