/*
 * Keeps the general news of several providers in memory and follows the client library's notices
 * about them. OnNewsNotify turns a notice into a reload or a fetch; Subscribe opens handles by
 * date, and FetchHeadlines passes the records to the one store the providers share. The store owns
 * the items and keeps them sorted newest first, which FindItem and AddOrUpdate rely on. Blocks
 * attached to a record are taken from the library by id, and the id is then zeroed so that no
 * block is taken twice. Providers must go before the store, since Release removes their items from
 * it.
 */
#include "NewsCage.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "OVSObjApi.h"
#include "QuoteNotice.h"

namespace {
const int kNewsDate = 5, kNewsTime = 14, kNewsSeq = 56, kNewsText = 72;

INT16 ReadShort(const BYTE* p)
{
    INT16 n = 0;
    memcpy(&n, p, sizeof(n));
    return n;
}

INT32 ReadInt(const BYTE* p)
{
    INT32 n = 0;
    memcpy(&n, p, sizeof(n));
    return n;
}

// Takes a block of the client library and frees it.
void DropBlock(DWORD dwID)
{
    if (dwID == 0)
        return;
    int nSize = 0;
    ::CoTaskMemFree(KNTakeNewsBlock(dwID, &nSize));
}

// Frees the blocks a record still holds and zeroes their ids.
void DropRecordBlocks(NewsHeadline& record)
{
    DropBlock(record.dwRelatedBlock);
    record.dwRelatedBlock = 0;
    DropBlock((DWORD)record.nZero2);
    record.nZero2 = 0;
}

// YYYYMMDD of a local time; 0 when it cannot be converted.
long DayOf(long lTime)
{
    const time_t t = (time_t)lTime;
    const struct tm* pTm = lTime != 0 ? localtime(&t) : NULL;
    // Year 2024, month 3, day 5 give 20240000 + 300 + 5 = 20240305, so days compare as plain
    // numbers; tm_year counts from 1900 and tm_mon from 0.
    return pTm != NULL ? (pTm->tm_year + 1900) * 10000L + (pTm->tm_mon + 1) * 100L + pTm->tm_mday : 0;
}

long DecimalOf(const CString& str, int nStart, int nCount)
{
    long n = 0;
    for (int i = nStart; i < nStart + nCount; ++i) {
        const char c = str[i];
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
} // namespace

// Reads at most nWidth bytes, so a field filled to its last byte without a terminator still gives
// a bounded text: width 5 holding AB and a zero gives 2 characters, five letters give 5.
CString NewsFieldText(const void* pField, int nWidth)
{
    if (pField == NULL || nWidth <= 0)
        return CString();
    const char* p = static_cast<const char*>(pField);
    const void* pEnd = memchr(p, '\0', (size_t)nWidth);
    const int n = pEnd != NULL ? (int)(static_cast<const char*>(pEnd) - p) : nWidth;
    return CString(p, n);
}

// Rearranges a stock headline into the layout of a general news item. The item is zeroed first and
// the short texts are copied without their terminators, which the zero fill supplies: the provider
// takes 4 bytes and byte 4 stays zero.
void StockNewsToItem(const BYTE* h, BYTE* pItem)
{
    memset(pItem, 0, NEWS_ITEM_SIZE);
    memcpy(pItem + 0, h + 16, 4);
    memcpy(pItem + 5, h + 21, 8);
    memcpy(pItem + 14, h + 30, 6);
    memcpy(pItem + 22, h + 0, 15);
    memcpy(pItem + 56, h + 38, 2);
    memcpy(pItem + 72, h + 40, 81);
    pItem[NEWS_ITEM_SIZE - 1] = 0;
}

// Gives the local time in seconds, or 0 when the date is not 8 digits, has a zero part or cannot
// be converted. A time text that is not 6 digits does not fail: the result is then midnight of
// that day.
long MakeNewsTime(LPCSTR pszDate, LPCSTR pszTime)
{
    const CString strDate(pszDate != NULL ? pszDate : "");
    const CString strTime(pszTime != NULL ? pszTime : "");
    if (strDate.GetLength() != 8)
        return 0;
    const long y = DecimalOf(strDate, 0, 4), m = DecimalOf(strDate, 4, 2), d = DecimalOf(strDate, 6, 2);
    if (y <= 0 || m <= 0 || d <= 0)
        return 0;
    struct tm t = {};
    t.tm_year = (int)y - 1900;
    t.tm_mon = (int)m - 1;
    t.tm_mday = (int)d;
    if (strTime.GetLength() == 6) {
        const long h = DecimalOf(strTime, 0, 2), mi = DecimalOf(strTime, 2, 2), s = DecimalOf(strTime, 4, 2);
        if (h >= 0 && mi >= 0 && s >= 0) {
            t.tm_hour = (int)h;
            t.tm_min = (int)mi;
            t.tm_sec = (int)s;
        }
    }
    t.tm_isdst = -1;
    const time_t r = mktime(&t);
    return r == (time_t)-1 ? 0 : (long)r;
}

// ---------------------------------------------------------------------------------------------
// CNewsItem

CNewsItem::CNewsItem() : m_nSource(0), m_lTime(0), m_pRelated(NULL), m_nRelatedSize(0), m_pCategories(NULL)
{
    memset(&m_record, 0, sizeof(m_record));
}

CNewsItem::CNewsItem(const CNewsItem& other)
    : m_nSource(other.m_nSource), m_lTime(other.m_lTime), m_strKey(other.m_strKey), m_record(other.m_record),
      m_pRelated(NULL), m_nRelatedSize(0), m_pCategories(NULL)
{
    // A copy holds no blocks; the counts stay.
    m_record.dwRelatedBlock = 0;
    m_record.nZero2 = 0;
}

CNewsItem::~CNewsItem()
{
    FreeBlocks();
}

void CNewsItem::FreeBlocks()
{
    ::CoTaskMemFree(m_pRelated);
    m_pRelated = NULL;
    m_nRelatedSize = 0;
    ::CoTaskMemFree(m_pCategories);
    m_pCategories = NULL;
}

// Moves a record into the item, which becomes the owner of the record's blocks. Blocks of an
// earlier record are freed first, because AddOrUpdate also calls this on an item already in the
// store.
void CNewsItem::TakeRecord(int nSource, long lTime, const CString& strKey, NewsHeadline& record)
{
    FreeBlocks();
    m_nSource = nSource;
    m_lTime = lTime;
    m_strKey = strKey;
    m_record = record;
    if (record.dwRelatedBlock != 0)
        m_pRelated = static_cast<BYTE*>(KNTakeNewsBlock(record.dwRelatedBlock, &m_nRelatedSize));
    if (m_pRelated == NULL)
        m_nRelatedSize = 0;
    if (record.nZero2 != 0) {
        int nSize = 0;
        m_pCategories = static_cast<BYTE*>(KNTakeNewsBlock((DWORD)record.nZero2, &nSize));
    }
    // With its ids zeroed, the caller's record no longer refers to the taken blocks, and
    // DropRecordBlocks skips it later.
    memset(&record, 0, sizeof(record));
}

int CNewsItem::GetSequence() const
{
    return ReadShort(m_record.data + kNewsSeq);
}

// Limits the record's count to what the held block can contain, so callers can walk the codes
// without leaving it: a count of 5 with room for 3 gives 3.
int CNewsItem::GetRelatedCount() const
{
    if (m_pRelated == NULL || m_record.nRelatedCount <= 0)
        return 0;
    const int nHeld = m_nRelatedSize / NEWS_RELATED_CODE_SIZE;
    return m_record.nRelatedCount < nHeld ? m_record.nRelatedCount : nHeld;
}

// Negative means this item comes first. Later times precede earlier ones; ties go to the greater
// provider id, then to the higher sequence. Returns 0 when the three are equal, which AddOrUpdate
// takes as the same headline.
int CNewsItem::CompareOrder(long lTime, const CString& strProvider, int nSequence) const
{
    if (m_lTime != lTime)
        return m_lTime > lTime ? -1 : 1;
    const int n = strcmp(GetProviderID(), strProvider);
    if (n != 0)
        return n > 0 ? -1 : 1;
    const int nSeq = GetSequence();
    if (nSeq != nSequence)
        return nSeq > nSequence ? -1 : 1;
    return 0;
}

namespace {
// Exact search of a sorted code list.
BOOL FindCode(const CStringArray* pCodes, const CString& strCode)
{
    if (pCodes == NULL || pCodes->GetSize() == 0)
        return FALSE;
    int nLow = 0, nHigh = (int)pCodes->GetSize() - 1;
    // The list must be sorted in strcmp order, or codes are missed. With 4 codes and a target
    // behind them all, the probes go to index 1, 2 and 3, and then nLow 4 passes nHigh 3.
    int nMid = nHigh / 2;
    while (nLow <= nHigh) {
        const int n = strcmp(strCode, pCodes->GetAt(nMid));
        if (n == 0)
            return TRUE;
        if (n < 0)
            nHigh = nMid - 1;
        else
            nLow = nMid + 1;
        nMid = (nLow + nHigh) / 2;
    }
    return FALSE;
}

// Whether one of the item's related codes is in the sorted list; codes starting with a space
// are empty.
BOOL AnyRelatedIn(const CNewsItem& item, const CStringArray* pCodes)
{
    const int nCount = item.GetRelatedCount();
    const BYTE* p = item.GetRelatedCodes();
    for (int i = 0; i < nCount; ++i) {
        const BYTE* pCode = p + (size_t)i * NEWS_RELATED_CODE_SIZE;
        if (pCode[0] == ' ')
            continue;
        CString str = NewsFieldText(pCode, NEWS_RELATED_CODE_SIZE);
        str.Trim(' ');
        if (FindCode(pCodes, str))
            return TRUE;
    }
    return FALSE;
}
} // namespace

// The filters that are switched on must all pass. Categories and symbols are both looked up among
// the item's related codes, so an item without such codes fails either one. Both lists must be
// sorted for FindCode. A missing filter object lets the item through.
BOOL CNewsItem::Matches(const CNewsFilter* pFilter, const CStringArray* pSymbols,
                        const CStringArray* pCategories) const
{
    if (pFilter == NULL)
        return TRUE;
    if (pFilter->GetFilterByProvider()) {
        const CString strID = GetProviderID();
        BOOL bFound = FALSE;
        NewsProviderInfo record;
        for (int i = 0; i < pFilter->GetProviderCount() && !bFound; ++i)
            bFound = pFilter->IsProviderSelected(i) && pFilter->GetProvider(i, &record) &&
                     NewsFieldText(record.data, 5) == strID;
        if (!bFound)
            return FALSE;
    }
    if (pFilter->GetFilterByCategory() && !AnyRelatedIn(*this, pCategories))
        return FALSE;
    if (pFilter->GetFilterBySymbol() && !AnyRelatedIn(*this, pSymbols))
        return FALSE;
    return TRUE;
}

// Both bounds are inclusive. If one is missing or empty, the other is ignored too and the item
// passes. Comparing texts gives date order as long as the bounds have the same YYYYMMDD form.
BOOL CNewsItem::InDateRange(const CNewsFilter* pFilter, LPCSTR pszFrom, LPCSTR pszTo) const
{
    if (pFilter == NULL || !pFilter->GetFilterByDate() || pszFrom == NULL || pszTo == NULL || *pszFrom == '\0' ||
        *pszTo == '\0')
        return TRUE;
    const CString strDate = GetDate();
    return strcmp(pszFrom, strDate) <= 0 && strcmp(strDate, pszTo) <= 0;
}

// The sequence number is left out, so a headline repeated under a new number counts as the same.
BOOL CNewsItem::IsSameHeadline(const NewsHeadline& record) const
{
    return GetProviderID() == NewsFieldText(record.data, 5) &&
           GetDate() == NewsFieldText(record.data + kNewsDate, 9) &&
           GetTimeText() == NewsFieldText(record.data + kNewsTime, 7) &&
           GetHeadlineText() == NewsFieldText(record.rest, 84);
}

BOOL CNewsItem::IsSameHeadline(const CNewsItem& other) const
{
    return IsSameHeadline(other.m_record);
}

BOOL CNewsItem::IsNotified(const CQuoteNotice& notice) const
{
    if (!notice.HasPayload())
        return FALSE;
    return GetProviderID() == notice.NewsProvider() && GetDate() == notice.NewsDate() &&
           GetSequence() == notice.NewsIndex();
}

// ---------------------------------------------------------------------------------------------
// CNewsItemStore

CNewsItemStore::CNewsItemStore()
{
    m_items.reserve(10);
}

CNewsItemStore::~CNewsItemStore()
{
    RemoveAll();
}

// Keeps the store sorted and free of duplicates by time, provider and sequence. On success the
// record is emptied, as the item takes its blocks; on FALSE it is left untouched, so the caller
// still has to drop them.
BOOL CNewsItemStore::AddOrUpdate(int nSource, long lTime, const CString& strKey, NewsHeadline& record)
{
    const CString strProvider = NewsFieldText(record.data, 5);
    const int nSeq = ReadShort(record.data + kNewsSeq);
    // The first item the new headline does not follow (the order is strict: a binary search
    // finds the place a walk from the head would).
    std::vector<CNewsItem*>::iterator it =
        std::lower_bound(m_items.begin(), m_items.end(), 0, [&](const CNewsItem* p, int) {
            // The 0 passed to lower_bound is a dummy; the searched key comes in through the
            // lambda's captures.
            return p->CompareOrder(lTime, strProvider, nSeq) < 0;
        });
    if (it != m_items.end() && (*it)->CompareOrder(lTime, strProvider, nSeq) == 0) {
        (*it)->TakeRecord(nSource, lTime, strKey, record);
        return TRUE;
    }
    CNewsItem* pItem = new (std::nothrow) CNewsItem;
    if (pItem == NULL)
        return FALSE;
    try {
        // The pointer goes in before the record is taken: if the insertion throws, the empty item
        // is deleted and no block is lost.
        it = m_items.insert(it, pItem);
    } catch (...) {
        delete pItem;
        return FALSE;
    }
    pItem->TakeRecord(nSource, lTime, strKey, record);
    return TRUE;
}

void CNewsItemStore::RemoveAll()
{
    for (CNewsItem* p : m_items)
        delete p;
    m_items.clear();
}

// Closes gaps while walking: with items 0 and 2 kept out of three, item 2 moves to slot 1 and the
// size becomes 2. The kept items do not change order.
void CNewsItemStore::RemoveProvider(LPCSTR pszID)
{
    if (pszID == NULL)
        return;
    size_t nKept = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->GetProviderID() == pszID)
            delete m_items[i];
        else
            m_items[nKept++] = m_items[i];
    }
    m_items.resize(nKept);
}

CNewsItem* CNewsItemStore::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[nIndex] : NULL;
}

// ---------------------------------------------------------------------------------------------
// CNewsProvider

CNewsProvider::CNewsProvider() : m_bSubscribed(FALSE), m_pEntries(NULL), m_nEntries(0), m_pStore(NULL)
{
    memset(&m_record, 0, sizeof(m_record));
}

CNewsProvider::~CNewsProvider()
{
    Release();
}

// Undoes Subscribe and may be called again, since handles, entries and the subscription flag are
// reset. The record and the store pointer stay set.
void CNewsProvider::Release()
{
    const CString strID = GetID();
    if (m_pStore != NULL)
        m_pStore->RemoveProvider(strID);
    for (void* h : m_handles)
        if (h != NULL)
            KNReleaseNewsSymbol(h);
    m_handles.clear();
    ::CoTaskMemFree(m_pEntries);
    m_pEntries = NULL;
    m_nEntries = 0;
    if (m_bSubscribed)
        KNRemoveNews(strID);
    m_bSubscribed = FALSE;
}

// Starts over for a provider: what it held is released, then its dates are read and their
// headlines fetched. Handles and entries run in parallel by index. A date whose handle cannot be
// opened keeps NULL there and does not fail the call; nor does a failed fetch or KNAddNews.
BOOL CNewsProvider::Subscribe(const NewsProviderInfo* pRecord, CNewsItemStore* pStore)
{
    if (pRecord == NULL || pStore == NULL) {
        Release();
        return FALSE;
    }
    Release();
    const CString strID = NewsFieldText(pRecord->data, 5);
    m_bSubscribed = KNAddNews(strID) != 0;
    // The record and store are set before the next calls can fail, because Release needs the id to
    // cancel the subscription.
    m_record = *pRecord;
    m_pStore = pStore;
    NewsSymbolInfo* pEntries = NULL;
    int nCount = 0;
    if (!KNGetNewsSymbolInfos(strID, &pEntries, &nCount) || nCount < 0 || (nCount > 0 && pEntries == NULL)) {
        ::CoTaskMemFree(pEntries);
        Release();
        return FALSE;
    }
    try {
        // The entries still belong to this method here, so the failure path frees them itself;
        // afterwards Release does it.
        m_handles.assign((size_t)nCount, NULL);
    } catch (...) {
        ::CoTaskMemFree(pEntries);
        Release();
        return FALSE;
    }
    m_pEntries = pEntries;
    m_nEntries = nCount;
    for (int i = 0; i < nCount; ++i) {
        const NewsSymbolInfo& e = m_pEntries[i];
        void* h = KNGetNewsSymbol(NewsFieldText(e.provider, 5), NewsFieldText(e.szDate, 9));
        if (h == NULL)
            continue;
        m_handles[i] = h;
        // The count stands right behind the 9-byte date. Numbers start at 1, so a count of 4
        // fetches 1 to 4.
        const INT16 nNews = ReadShort(reinterpret_cast<const BYTE*>(e.szDate) + 9);
        if (nNews != 0)
            FetchHeadlines(i, 1, nNews);
    }
    return TRUE;
}

int CNewsProvider::FindDate(LPCSTR pszDate) const
{
    if (pszDate == NULL)
        return -1;
    for (int i = 0; i < GetDateCount(); ++i)
        if (NewsFieldText(m_pEntries[i].szDate, 9) == pszDate)
            return i;
    return -1;
}

NewsSymbolInfo* CNewsProvider::GetDateEntry(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetDateCount() ? &m_pEntries[nIndex] : NULL;
}

void* CNewsProvider::GetHandle(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_handles.size() ? m_handles[nIndex] : NULL;
}

// Reads the leading digits as a number. The limit stops long input: at most one digit is added
// once n has 8 digits, so the result stays under 1000000000 and fits a 32-bit long.
long CNewsProvider::GetDateNumber(int nIndex) const
{
    const NewsSymbolInfo* p = GetDateEntry(nIndex);
    if (p == NULL)
        return 0;
    const CString str = NewsFieldText(p->szDate, 9);
    long n = 0;
    for (int i = 0; i < str.GetLength() && str[i] >= '0' && str[i] <= '9' && n < 100000000L; ++i)
        n = n * 10 + (str[i] - '0');
    return n;
}

// Loads nCount headlines of one date, from number nStart on, into the store. TRUE means the
// request was made, even if the library delivered nothing; a record without a usable time or
// headline text is skipped.
BOOL CNewsProvider::FetchHeadlines(int nEntry, int nStart, int nCount)
{
    NewsSymbolInfo* pEntry = GetDateEntry(nEntry);
    void* h = GetHandle(nEntry);
    if (m_pStore == NULL || pEntry == NULL || h == NULL || nCount <= 0)
        return FALSE;
    NewsHeadline* pRecords = new (std::nothrow) NewsHeadline[(size_t)nCount];
    if (pRecords == NULL)
        return FALSE;
    // Zeroed records have block ids of 0, so the final loop passes over those the library did not
    // fill.
    memset(pRecords, 0, sizeof(NewsHeadline) * (size_t)nCount);
    int n = KNGetNewsHeadline(h, pRecords, nStart, nCount, GetInternalName());
    if (n < 0)
        n = 0;
    if (n > nCount)
        n = nCount;
    BYTE* pEntryBytes = reinterpret_cast<BYTE*>(pEntry);
    const int nSource = ReadInt(pEntryBytes + 16);
    for (int i = 0; i < n; ++i) {
        NewsHeadline& r = pRecords[i];
        const CString strDate = NewsFieldText(r.data + kNewsDate, 9);
        const long lTime = MakeNewsTime(strDate, NewsFieldText(r.data + kNewsTime, 7));
        if (lTime == 0)
            continue;
        CString strKey;
        strKey.Format("%s,%s,%d", (LPCSTR)NewsFieldText(r.data, 5), (LPCSTR)strDate, (int)ReadShort(r.data + kNewsSeq));
        if (NewsFieldText(r.rest, 84).IsEmpty())
            continue;
        m_pStore->AddOrUpdate(nSource, lTime, strKey, r);
    }
    // The entry's count rises to the last number requested and is not lowered: start 5 and count 3
    // give 7, which replaces 4 but not 9.
    const long nLast = (long)nStart + nCount - 1;
    if (nLast > ReadShort(pEntryBytes + 14)) {
        const INT16 nNews = (INT16)nLast;
        memcpy(pEntryBytes + 14, &nNews, sizeof(nNews));
    }
    // What did not go into the store is discarded with its blocks.
    for (int i = 0; i < nCount; ++i)
        DropRecordBlocks(pRecords[i]);
    delete[] pRecords;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// CNewsCage

IMPLEMENT_DYNCREATE(CNewsCage, CObject)

CNewsCage::CNewsCage() : m_pCategories(NULL), m_nCategories(0) {}

CNewsCage::~CNewsCage()
{
    ReleaseProviders(NULL);
    FreeCategories();
}

// Fetches the new list before freeing the old one, so a failure leaves the present categories in
// place. An empty list is a valid result.
BOOL CNewsCage::LoadCategories()
{
    NewsCategoryInfo* pRecords = NULL;
    int nCount = 0;
    if (!KNGetNewsCategoryInfos(&pRecords, &nCount) || nCount < 0 || (nCount > 0 && pRecords == NULL)) {
        ::CoTaskMemFree(pRecords);
        return FALSE;
    }
    FreeCategories();
    m_pCategories = pRecords;
    m_nCategories = nCount;
    return TRUE;
}

void CNewsCage::FreeCategories()
{
    ::CoTaskMemFree(m_pCategories);
    m_pCategories = NULL;
    m_nCategories = 0;
}

BOOL CNewsCage::GetCategory(int nIndex, NewsCategoryInfo* pRecord) const
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= GetCategoryCount())
        return FALSE;
    *pRecord = m_pCategories[nIndex];
    return TRUE;
}

BOOL CNewsCage::GetProviderRecord(int nIndex, NewsProviderInfo* pRecord) const
{
    CNewsProvider* p = NULL;
    if (pRecord == NULL || !GetProvider(nIndex, &p))
        return FALSE;
    *pRecord = p->GetRecord();
    return TRUE;
}

BOOL CNewsCage::GetProvider(int nIndex, CNewsProvider** ppProvider) const
{
    if (ppProvider == NULL || nIndex < 0 || nIndex >= (int)m_providers.size() || m_providers[nIndex] == NULL)
        return FALSE;
    *ppProvider = m_providers[nIndex];
    return TRUE;
}

CNewsProvider* CNewsCage::FindProvider(LPCSTR pszID) const
{
    if (pszID == NULL || *pszID == '\0')
        return NULL;
    for (CNewsProvider* p : m_providers)
        if (p != NULL && p->GetID() == pszID)
            return p;
    return NULL;
}

// NULL removes all providers. An id empties the matching slots but keeps them in the array, so the
// positions still match the library's list and ReloadProviders can refill them.
void CNewsCage::ReleaseProviders(LPCSTR pszID)
{
    if (pszID == NULL) {
        // With the store emptied first, the removal that each deleted provider runs has nothing
        // left to search.
        m_store.RemoveAll();
        for (CNewsProvider* p : m_providers)
            delete p;
        m_providers.clear();
        return;
    }
    for (CNewsProvider*& p : m_providers) {
        if (p != NULL && p->GetID() == pszID) {
            delete p;
            p = NULL;
        }
    }
}

// Rebuilds one provider or all of them from the library's current list. If that list cannot be
// read or is empty, the present providers stay as they are. An id that is in no slot changes
// nothing while the list is unchanged.
BOOL CNewsCage::ReloadProviders(LPCSTR pszID)
{
    NewsProviderInfo* pRecords = NULL;
    int nCount = 0;
    if (!KNGetNewsProviderInfos(&pRecords, &nCount) || pRecords == NULL || nCount <= 0) {
        ::CoTaskMemFree(pRecords);
        return FALSE;
    }
    CString strID;
    if (pszID != NULL)
        strID = pszID;
    // Any change of the list (an empty slot counts as one) rebuilds every provider.
    BOOL bAll = pszID == NULL || (int)m_providers.size() != nCount;
    for (int i = 0; i < nCount && !bAll; ++i)
        bAll = m_providers[i] == NULL || m_providers[i]->GetID() != NewsFieldText(pRecords[i].data, 5);
    BOOL bOk = TRUE;
    try {
        if (bAll) {
            ReleaseProviders(NULL);
            m_providers.assign((size_t)nCount, NULL);
        } else {
            ReleaseProviders(strID);
        }
        for (int i = 0; i < nCount; ++i) {
            if (m_providers[i] != NULL)
                continue;
            CNewsProvider* p = new CNewsProvider;
            if (!p->Subscribe(&pRecords[i], &m_store)) {
                delete p;
                break;
            }
            m_providers[i] = p;
        }
    } catch (...) {
        bOk = FALSE;
    }
    ::CoTaskMemFree(pRecords);
    return bOk;
}

// Gives the filter the providers and categories to offer. Both arrays are deleted on failure;
// after SetRecords this method no longer frees them.
BOOL CNewsCage::FillFilter(CNewsFilter* pFilter)
{
    if (pFilter == NULL)
        return FALSE;
    const int nProviders = GetProviderCount();
    const int nCategories = GetCategoryCount();
    NewsProviderInfo* pProviders = new (std::nothrow) NewsProviderInfo[nProviders > 0 ? nProviders : 1];
    NewsCategoryInfo* pCategories = new (std::nothrow) NewsCategoryInfo[nCategories > 0 ? nCategories : 1];
    std::vector<int> offered;
    try {
        offered.assign((size_t)nProviders, 0);
    } catch (...) {
        delete[] pProviders;
        pProviders = NULL;
    }
    if (pProviders == NULL || pCategories == NULL) {
        delete[] pProviders;
        delete[] pCategories;
        return FALSE;
    }
    for (int i = 0; i < nProviders; ++i) {
        memset(&pProviders[i], 0, sizeof(NewsProviderInfo));
        GetProviderRecord(i, &pProviders[i]);
    }
    for (int i = 0; i < nCategories; ++i)
        pCategories[i] = m_pCategories[i];

    AuthInfo* pAuth = NULL;
    int nAuth = 0;
    if (!OVSGetLoginInfoAuth(LIF_News, &pAuth, &nAuth) || pAuth == NULL)
        nAuth = 0;
    int nOffered = 0;
    for (int i = 0; i < nProviders; ++i) {
        const CString strID = NewsFieldText(pProviders[i].data, 5);
        for (int j = 0; j < nAuth && !strID.IsEmpty(); ++j) {
            if (strID.CompareNoCase(NewsFieldText(pAuth[j].szID, sizeof(pAuth[j].szID))) == 0) {
                offered[i] = pAuth[j].nValid != 0;
                break;
            }
        }
        nOffered += offered[i];
    }
    ::CoTaskMemFree(pAuth);
    int nKept = nProviders;
    // The list is narrowed when the login info marks some but not all providers valid: 2 of 5
    // keeps 2, while 0 of 5 or 5 of 5 keeps 5. nKept cannot pass i, so the move overwrites no
    // record still to be read.
    if (nOffered > 0 && nOffered < nProviders) {
        nKept = 0;
        for (int i = 0; i < nProviders; ++i)
            if (offered[i])
                pProviders[nKept++] = pProviders[i];
    }
    pFilter->SetRecords(pProviders, nKept, pCategories, nCategories);
    return TRUE;
}

// Finds the handle by provider and date, then asks for the body by sequence number. On success the
// body passes to the caller, who has to free it; on failure the outputs are untouched.
BOOL CNewsCage::GetDetail(const NewsHeadline* pRecord, BYTE** ppBody, int* pLength)
{
    if (pRecord == NULL || ppBody == NULL || pLength == NULL)
        return FALSE;
    CNewsProvider* pProvider = FindProvider(NewsFieldText(pRecord->data, 5));
    if (pProvider == NULL)
        return FALSE;
    const int nEntry = pProvider->FindDate(NewsFieldText(pRecord->data + kNewsDate, 9));
    // An unknown date gives -1, which GetHandle turns into NULL, so one test covers both.
    void* h = pProvider->GetHandle(nEntry);
    if (h == NULL)
        return FALSE;
    unsigned char* pBody = NULL;
    int nLength = 0;
    if (!KNGetNewsDetail(h, ReadShort(pRecord->data + kNewsSeq), &pBody, &nLength, GetInternalName())) {
        ::CoTaskMemFree(pBody);
        return FALSE;
    }
    *ppBody = pBody;
    *pLength = nLength;
    return TRUE;
}

int CNewsCage::FindItem(LPCSTR pszID, LPCSTR pszDate, int nSequence) const
{
    if (pszID == NULL || pszDate == NULL)
        return -1;
    const long lTarget = DayOf(MakeNewsTime(pszDate, ""));
    if (lTarget == 0)
        return -1;
    // The whole target day: within a day a later time may come with a smaller provider id.
    for (int i = 0; i < m_store.GetCount(); ++i) {
        const CNewsItem* p = m_store.GetAt(i);
        const long lDay = DayOf(p->GetTime());
        // The store runs from newest to oldest: later days are skipped, and the first earlier day
        // ends the search.
        if (lDay > lTarget)
            continue;
        if (lDay < lTarget)
            break;
        if (p->GetSequence() == nSequence && p->GetProviderID() == pszID)
            return i;
    }
    return -1;
}

BOOL CNewsCage::GetLastNewsDate(CString& strDate) const
{
    strDate.Empty();
    long lBest = 0;
    for (CNewsProvider* p : m_providers)
        for (int i = 0; p != NULL && i < p->GetDateCount(); ++i)
            lBest = std::max(lBest, p->GetDateNumber(i));
    if (lBest <= 0)
        return FALSE;
    strDate.Format("%08ld", lBest);
    return TRUE;
}

// Returns the earliest date of one chosen provider, not of all of them. The provider with the most
// recent latest date wins, and on a tie the one whose earliest date is later: ranges 10 to 20, 12
// to 20 and 1 to 15 give 12.
BOOL CNewsCage::GetFirstNewsDate(CString& strDate) const
{
    strDate.Empty();
    long lWinLatest = 0, lWinEarliest = 0;
    for (CNewsProvider* p : m_providers) {
        if (p == NULL || p->GetDateCount() == 0)
            continue;
        long lLatest = p->GetDateNumber(0), lEarliest = lLatest;
        for (int i = 1; i < p->GetDateCount(); ++i) {
            lLatest = std::max(lLatest, p->GetDateNumber(i));
            lEarliest = std::min(lEarliest, p->GetDateNumber(i));
        }
        if (lLatest > lWinLatest || (lLatest == lWinLatest && lEarliest > lWinEarliest)) {
            lWinLatest = lLatest;
            lWinEarliest = lEarliest;
        }
    }
    if (lWinEarliest <= 0)
        return FALSE;
    strDate.Format("%08ld", lWinEarliest);
    return TRUE;
}

// The result tells whether the notice was dealt with here, not whether the reload or fetch
// succeeded. A tick or sunrise notice that names an unknown provider leads to a reload of the
// whole list.
BOOL CNewsCage::OnNewsNotify(const CQuoteNotice& notice)
{
    switch (notice.Kind()) {
    case KNN_DIRECTORYCHANGE:
        ReloadProviders(NULL);
        return TRUE;
    case KNN_NEWSPROVIDERCHANGE:
        if (!notice.HasPayload())
            ReloadProviders(NULL);
        else
            ReloadProviders(notice.NewsProvider());
        return TRUE;
    case KNN_NEWSSUNRISE: {
        if (!notice.HasPayload())
            return FALSE;
        CNewsProvider* pProvider = FindProvider(notice.NewsProvider());
        if (pProvider == NULL) {
            ReloadProviders(NULL);
            return TRUE;
        }
        const NewsProviderInfo record = pProvider->GetRecord();
        if (!pProvider->Subscribe(&record, &m_store))
            ReloadProviders(NULL);
        return TRUE;
    }
    case KNN_NEWSTICK:
    case KNN_NEWSTICKLIST: {
        if (!notice.HasPayload())
            return FALSE;
        CNewsProvider* pProvider = FindProvider(notice.NewsProvider());
        if (pProvider == NULL) {
            ReloadProviders(NULL);
            return TRUE;
        }
        const int nEntry = pProvider->FindDate(notice.NewsDate());
        if (nEntry < 0)
            return TRUE;
        if (notice.Kind() == KNN_NEWSTICK)
            pProvider->FetchHeadlines(nEntry, notice.NewsIndex(), 1);
        else
            pProvider->FetchHeadlines(nEntry, notice.NewsStart(), notice.NewsCount());
        return TRUE;
    }
    case KNN_NEWSCATEGORYCHANGE:
        LoadCategories();
        return TRUE;
    default:
        return FALSE;
    }
}
