// CKNProxyFeed: the client library's calls.
#include "KNProxyFeed.h"

#include "KNProxyApi.h"

#include <cstring>

namespace {
// Bounds on what the service hands back.
const int kMaxIDs = 100000;
// Cap in bytes (8,388,608) for an info text, a DB text and a whole fixed page. Anything larger is
// refused, not cut short.
const int kMaxBlock = 8 * 1024 * 1024;
// Related IDs arrive as fixed slots with no separator, so the ID at index 2 starts at byte 30.
const int kIDLength = 15;
const int kMaxTAKinds = 1000;
// The TA kind record: id at 0, line count at 192.
const int kTAKindLines = 192;
} // namespace

// The handle returned here is what the calls taking hSymbol work on. It has to go back through
// CloseSymbol.
void* CKNProxyFeed::OpenSymbol(LPCSTR pszID) { return KNGetSymbol(pszID); }
void CKNProxyFeed::CloseSymbol(void* hSymbol) { KNReleaseSymbol(hSymbol); }
BOOL CKNProxyFeed::GetSymbolInfo(LPCSTR pszID, SymbolInfo* pInfo) { return KNGetSymbolInfo(pszID, pInfo); }
BOOL CKNProxyFeed::GetBaseAttr(void* hSymbol, BaseAttr* pAttr) { return KNGetSymbolBaseAttr(hSymbol, pAttr); }
BOOL CKNProxyFeed::AddTick(void* hSymbol, int nTickID) { return KNSymbolAddTick(hSymbol, nTickID); }
void CKNProxyFeed::RemoveTick(void* hSymbol, int nTickID) { KNSymbolRemoveTick(hSymbol, nTickID); }

int CKNProxyFeed::GetTick(void* hSymbol, BYTE* pBuffer, TickAttr* pRequest)
{
    return KNGetSymbolTick(hSymbol, pBuffer, pRequest, NULL);
}

BOOL CKNProxyFeed::GetQuote(BYTE* pBlock, int nSize, int nCount, LPCSTR pszAppName)
{
    return KNGetQuote(pBlock, nSize, nCount, pszAppName) != 0;
}

unsigned long CKNProxyFeed::AddQuote(LPCSTR pszIDs, int nPull) { return KNAddQuote(pszIDs, nPull); }
BOOL CKNProxyFeed::UpdateQuote(unsigned long nKey, LPCSTR pszIDs, int nPull)
{
    return KNUpdateQuote(nKey, pszIDs, nPull) != 0;
}
void CKNProxyFeed::RemoveQuote(unsigned long nKey, int nPull) { KNRemoveQuote(nKey, nPull); }

BOOL CKNProxyFeed::GetExtAttrField(LPCSTR pszID, int nField, LPCSTR pszName, CString& strValue)
{
    // The library allocates the records and this side frees them. Starting from NULL lets the one
    // CoTaskMemFree below serve the failure path too, since freeing NULL does nothing.
    ExtendedAttr* pRecords = NULL;
    int n = 0;
    // One record is enough because only the first is read.
    BOOL bOk = KNGetExtendAttr(pszID, nField, &pRecords, &n) != 0 && pRecords != NULL && n >= 1;
    if (bOk) {
        // The text of the record, as the symbol lists read it.
        char szText[sizeof(pRecords->data) - 1];
        // The text starts two bytes into the data. With data of 100 bytes, szText has 99 and the
        // copy takes bytes 2 to 99, ending exactly at the record's end and leaving one byte for
        // the terminator.
        memcpy(szText, pRecords->data + 2, sizeof(szText) - 1);
        szText[sizeof(szText) - 1] = '\0';
        // An empty text is parsed as "--", and the parser's answer becomes the result, so a
        // delivered record can still give FALSE.
        bOk = CStockKey::ParseExtAttr(*szText != '\0' ? szText : "--", pszName, strValue);
    }
    ::CoTaskMemFree(pRecords);
    return bOk;
}

BOOL CKNProxyFeed::GetRelationIDs(LPCSTR pszID, int nType, CStringArray& ids)
{
    // Cleared before the call, so a failure leaves an empty list and not the IDs of an earlier
    // query.
    ids.RemoveAll();
    unsigned char* pBlock = NULL;
    int n = 0;
    // A count of 0 passes even with a NULL block: a symbol without relations is a success with an
    // empty list.
    if (!KNGetRelationID(pszID, nType, &pBlock, &n) || n < 0 || n > kMaxIDs || (n > 0 && pBlock == NULL)) {
        ::CoTaskMemFree(pBlock);
        return FALSE;
    }
    for (int i = 0; i < n; ++i) {
        const unsigned char* p = pBlock + (size_t)i * kIDLength;
        // A slot starting with a blank or NUL holds no ID and is skipped, so the list can be
        // shorter than n.
        if (*p == ' ' || *p == '\0')
            continue;
        char szID[kIDLength + 1];
        // An ID filling all 15 bytes has no terminator of its own, hence the extra byte. Trim then
        // takes off the padding of shorter ones.
        memcpy(szID, p, kIDLength);
        szID[kIDLength] = '\0';
        CString strID(szID);
        strID.Trim();
        ids.Add(strID);
    }
    ::CoTaskMemFree(pBlock);
    return TRUE;
}

BOOL CKNProxyFeed::GetInfoData(int nType, CString& strText)
{
    char* pData = NULL;
    int nLength = 0;
    const BOOL bOk = KNGetInfoData(nType, &pData, &nLength) != 0 && pData != NULL && nLength > 0 &&
                     nLength <= kMaxBlock;
    // Built from the length, so the block needs no terminating NUL. On failure strText keeps what
    // the caller had in it.
    if (bOk)
        strText = CString(pData, nLength);
    ::CoTaskMemFree(pData);
    return bOk;
}

BOOL CKNProxyFeed::AddInfoData(int nType) { return KNAddInfoData(nType) != 0; }

void CKNProxyFeed::RemoveInfoData(int nType) { KNRemoveInfoData(nType); }

BOOL CKNProxyFeed::GetExtendAttrs(LPCSTR pszID, std::vector<BYTE>& records)
{
    records.clear();
    ExtendedAttr* pRecords = NULL;
    int n = 0;
    // No records counts as failure here, unlike in GetRelationIDs.
    const BOOL bOk = KNGetExtendedAttr(pszID, &pRecords, &n) != 0 && pRecords != NULL && n > 0 && n <= kMaxIDs;
    if (bOk) {
        const BYTE* p = reinterpret_cast<const BYTE*>(pRecords);
        // Whole records are copied back to back, so the caller finds record i at i *
        // sizeof(ExtendedAttr).
        records.assign(p, p + (size_t)n * sizeof(ExtendedAttr));
    }
    ::CoTaskMemFree(pRecords);
    return bOk;
}

BOOL CKNProxyFeed::AddFixPage(void* hSymbol, int nPage) { return KNSymbolAddFixPage(hSymbol, nPage) != 0; }

void CKNProxyFeed::RemoveFixPage(void* hSymbol, int nPage) { KNSymbolRemoveFixPage(hSymbol, nPage); }

// The three outputs mean something only when the result is TRUE: they are filled before the last
// check on the sizes.
BOOL CKNProxyFeed::GetFixPageLayout(void* hSymbol, int nPage, int* pnKind, int* pnRows, int* pnRowLength)
{
    // The page's layout travels in the real-time part of the base attributes.
    BaseAttr attr;
    memset(&attr, 0, sizeof(attr));
    if (hSymbol == NULL || pnKind == NULL || pnRows == NULL || pnRowLength == NULL ||
        !KNGetSymbolBaseAttr(hSymbol, &attr))
        return FALSE;
    KNItemFixPages pages;
    // Copied out by bytes because the offset into the record need not suit the alignment of
    // KNItemFixPages.
    memcpy(&pages, reinterpret_cast<const BYTE*>(&attr) + KN_BASEATTR_FIXPAGES_OFFSET, sizeof(pages));
    // Held to 0..2, as nCount comes from the service and indexes nPage below. A count of 5 is
    // taken as 2.
    const int nPages = pages.nCount < 0 ? 0 : (pages.nCount > 2 ? 2 : pages.nCount);
    if (nPage < 0 || nPage >= nPages)
        return FALSE;
    *pnKind = pages.nPage[nPage][0];
    *pnRows = pages.nPage[nPage][1];
    *pnRowLength = pages.nPage[nPage][2];
    // A page without rows is valid, a row without bytes is not. The product is taken in 64 bits:
    // 100,000 rows of 100,000 bytes would overflow an int before the cap could reject it.
    return *pnRows >= 0 && *pnRowLength > 0 && (long long)*pnRows * *pnRowLength <= kMaxBlock;
}

// Returns the number of bytes in out, not of rows: -1 when the page can't be read, 0 when the
// range asked for holds no row.
int CKNProxyFeed::GetFixPageRows(void* hSymbol, int nPage, int nFirst, int nCount, std::vector<BYTE>& out)
{
    out.clear();
    int nKind = 0, nRows = 0, nRowLength = 0;
    if (!GetFixPageLayout(hSymbol, nPage, &nKind, &nRows, &nRowLength) || nKind < 0 || nKind > 1)
        return -1;
    if (nFirst < 0 || nCount <= 0 || nFirst >= nRows)
        return 0;
    // Compared with the rows left so that nFirst + nCount can't overflow. For 100 rows, first 95
    // and count 10, 10 exceeds the 5 left and nLast becomes 100.
    const int nLast = nCount > nRows - nFirst ? nRows : nFirst + nCount;
    // The service copies the rows listed one after the other (the whole page for none) and wants
    // room for the whole page. An offset page (one-byte rows) is read whole: its ranges cannot
    // reach the final byte.
    CString strRows;
    // The list stays empty when the full page is wanted. Otherwise first 5 and count 3 give
    // "5,6,7".
    if (nKind == 0 && (nFirst > 0 || nLast < nRows)) {
        for (int r = nFirst; r < nLast; ++r) {
            CString strRow;
            strRow.Format(r == nFirst ? "%d" : ",%d", r);
            strRows += strRow;
        }
    }
    std::vector<BYTE> page((size_t)nRows * nRowLength, 0);
    if (page.empty() || !KNGetSymbolFixPage(hSymbol, nPage, nKind, strRows, page.data(), (long)page.size()))
        return -1;
    // Listed rows sit at the start of the buffer, so nothing is skipped. After a whole-page read
    // the wanted rows are at their own place: first 10 with one-byte rows skips 10 bytes.
    const size_t nSkip = strRows.IsEmpty() ? (size_t)nFirst * nRowLength : 0;
    out.assign(page.begin() + nSkip, page.begin() + nSkip + (size_t)(nLast - nFirst) * nRowLength);
    return (int)out.size();
}

BOOL CKNProxyFeed::AddDBData(void* hSymbol, int nType) { return KNSymbolAddDBData(hSymbol, nType) != 0; }

BOOL CKNProxyFeed::GetDBData(void* hSymbol, int nType, LPCSTR pszAppName, CString& strData)
{
    char* pData = NULL;
    int nLength = 0;
    const BOOL bOk = KNGetSymbolDBData(hSymbol, nType, &pData, &nLength, pszAppName) != 0 && pData != NULL &&
                     nLength > 0 && nLength <= kMaxBlock;
    if (bOk)
        strData = CString(pData, nLength);
    ::CoTaskMemFree(pData);
    return bOk;
}

// Returns the number of records, while out stays sized for nCount of them. The caller must go by
// the result, not by out.size().
int CKNProxyFeed::GetTAData(void* hSymbol, int nType, int nFreq, LPCSTR pszParam, long nDate, int nCount, int nFlag,
                            int nRecSize, LPCSTR pszAppName, std::vector<BYTE>& out)
{
    out.clear();
    if (hSymbol == NULL || nCount <= 0 || nRecSize <= 0)
        return 0;
    // The data is added to the symbol before it is read. RemoveTAData with the same type,
    // frequency and parameter takes it off again.
    KNSymbolAddTAData(hSymbol, nType, nFreq, pszParam);
    out.assign((size_t)nCount * nRecSize, 0);
    // The service reads date 0 as "up to the newest"; the library's callers say -1.
    const long nEnd = nDate < 0 ? 0 : nDate;
    const int n = KNGetSymbolTADataBefore2(hSymbol, nType, nFreq, out.data(), (long)out.size(), nEnd, nCount,
                                           pszAppName, pszParam, nFlag);
    if (n <= 0)
    {
        out.clear();
        return 0;
    }
    // Never more than out has room for, whatever count the service reports.
    return n > nCount ? nCount : n;
}

void CKNProxyFeed::RemoveTAData(void* hSymbol, int nType, int nFreq, LPCSTR pszParam)
{
    if (hSymbol != NULL)
        KNSymbolRemoveTAData(hSymbol, nType, nFreq, pszParam);
}

BOOL CKNProxyFeed::GetTAKinds(std::vector<std::pair<int, int>>& kinds)
{
    kinds.clear();
    TADataInfo* pRecords = NULL;
    int n = 0;
    const BOOL bOk = KNGetTAData(&pRecords, &n) != 0 && pRecords != NULL && n >= 0 && n <= kMaxTAKinds;
    // bOk is part of the loop condition because pRecords may be NULL or n out of range when it is
    // FALSE. Zero kinds is a success.
    for (int i = 0; bOk && i < n; ++i) {
        INT16 nID = 0, nLines = 0;
        memcpy(&nID, pRecords[i].data, sizeof(nID));
        memcpy(&nLines, pRecords[i].data + kTAKindLines, sizeof(nLines));
        kinds.emplace_back(nID, nLines);
    }
    ::CoTaskMemFree(pRecords);
    return bOk;
}

int CKNProxyFeed::GetHistData(void* hSymbol, int nFreq, long nDate, long nTime, long nSeqNo, int nCount, BOOL bBefore,
                              BOOL bInclude, LPCSTR pszAppName, std::vector<OVServiceBar>& out)
{
    out.clear();
    // The upper limit on nCount also bounds the buffer allocated below.
    if (hSymbol == NULL || nCount <= 0 || nCount > OVSTOCK_MAXHIST)
        return 0;
    KNSymbolAddHistData(hSymbol, nFreq);
    out.assign((size_t)nCount, OVServiceBar());
    const long nSize = (long)(out.size() * sizeof(OVServiceBar));
    BYTE* pBuffer = reinterpret_cast<BYTE*>(out.data());
    // Both calls write straight into the vector's memory. bBefore picks the direction from the
    // given date, time and sequence number, and bInclude is passed on unchanged.
    int n = bBefore ? KNGetSymbolHistDataBefore2(hSymbol, nFreq, pBuffer, nSize, nDate, nTime, nCount, pszAppName,
                                                 nSeqNo, bInclude)
                    : KNGetSymbolHistDataAfter2(hSymbol, nFreq, pBuffer, nSize, nDate, nTime, nCount, pszAppName,
                                                nSeqNo, bInclude);
    // A negative result becomes 0 and an excess is cut to nCount. The resize then drops the
    // unfilled bars, so here out.size() equals the result.
    n = n < 0 ? 0 : (n > nCount ? nCount : n);
    out.resize((size_t)n);
    return n;
}

long CKNProxyFeed::GetHistAckDate(void* hSymbol, int nFreq)
{
    return hSymbol != NULL ? KNGetSymbolHistAckDate(hSymbol, nFreq) : 0;
}

long CKNProxyFeed::GetHistDataCount(void* hSymbol, int nFreq, LPCSTR pszAppName)
{
    if (hSymbol == NULL)
        return 0;
    // Asking for the count adds the history to the symbol as well, just as GetHistData does, so
    // RemoveHistData applies after either.
    KNSymbolAddHistData(hSymbol, nFreq);
    return KNGetSymbolHistDataCount(hSymbol, nFreq, pszAppName);
}

void CKNProxyFeed::RemoveHistData(void* hSymbol, int nFreq)
{
    if (hSymbol != NULL)
        KNSymbolRemoveHistData(hSymbol, nFreq);
}
