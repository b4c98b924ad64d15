/*
 * Keeps a private copy of one symbol's stock news headlines. Open closes what was held, asks the
 * client library for a handle and lets Load copy the headline block into separate heap records.
 * The array owns these records, and GetItem hands out copies by index. Find and IsEqual share
 * IsSameHeadline as their test of equality. Close also clears the headlines in the library before
 * Release gives the handle back.
 */
#include "NewsCache.h"

#include "Guarded.h"

#include <cstring>
#include <new>

#include "KNProxyApi.h"
#include "AppGlobals.h"

namespace {
struct Headline
{
    BYTE data[STOCK_NEWS_HEADLINE_SIZE];
};

// Fields compared byte-wise: symbol ID, provider, date, time, title; then the sequence number.
const int kID = 0, kIDLen = 16, kProv = 16, kProvLen = 5, kDate = 21, kDateLen = 9, kTime = 30, kTimeLen = 8,
          kSeq = 38, kTitle = 40, kTitleLen = 82;
}

CNewsCache::CNewsCache() : m_hStockNews(NULL), m_nDays(0) {}

CNewsCache::~CNewsCache()
{
    Release();
}

BOOL CNewsCache::Open(const char* pszID, const char* pszDate, int nDays)
{
    if (pszID == NULL || *pszID == '\0' || pszDate == NULL || *pszDate == '\0' || nDays <= 0)
        return FALSE;
    Close();
    m_strID = pszID;
    m_strDate = pszDate;
    m_nDays = nDays;
    m_hStockNews = KNGetStockNewsSymbol(pszID, pszDate, nDays);
    // On failure the handle is given back and the number of days returns to 0, but the symbol and
    // date strings keep the new values.
    if (m_hStockNews == NULL || !Load()) {
        Release();
        return FALSE;
    }
    return TRUE;
}

void CNewsCache::DeleteItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        delete static_cast<Headline*>(m_arrItems[i]);
    m_arrItems.RemoveAll();
}

BOOL CNewsCache::Load()
{
    DeleteItems();
    unsigned char* pBlock = NULL;
    int nCount = 0;
    if (!KNGetStockNewsHeadline(m_hStockNews, &pBlock, &nCount, GetInternalName()) || nCount < 0) {
        ::CoTaskMemFree(pBlock);
        return FALSE;
    }
    BOOL bOk = Guarded([&] {
        for (int i = 0; pBlock != NULL && i < nCount; ++i) {
            Headline* p = new Headline;
            memcpy(p->data, pBlock + (size_t)i * STOCK_NEWS_HEADLINE_SIZE, STOCK_NEWS_HEADLINE_SIZE);
            // Until Add succeeds the array does not own the record, so it is deleted here before
            // the exception goes on.
            try {
                m_arrItems.Add(p);
            } catch (...) {
                delete p;
                throw;
            }
        }
        return TRUE;
    });
    ::CoTaskMemFree(pBlock);
    // A partial load is dropped, so the cache holds either the full block or nothing.
    if (!bOk)
        DeleteItems();
    return bOk;
}

BOOL CNewsCache::GetItem(int nIndex, void* pHeadline) const
{
    if (pHeadline == NULL || nIndex < 0 || nIndex >= GetCount() || m_arrItems[nIndex] == NULL)
        return FALSE;
    memcpy(pHeadline, static_cast<const Headline*>(m_arrItems[nIndex])->data, STOCK_NEWS_HEADLINE_SIZE);
    return TRUE;
}

// Compares full field widths, so bytes behind a text's terminator count as well: two equal titles
// with different leftovers there are not the same.
BOOL CNewsCache::IsSameHeadline(const BYTE* a, const BYTE* b)
{
    return memcmp(a + kID, b + kID, kIDLen) == 0 && memcmp(a + kProv, b + kProv, kProvLen) == 0 &&
           memcmp(a + kDate, b + kDate, kDateLen) == 0 && memcmp(a + kTime, b + kTime, kTimeLen) == 0 &&
           memcmp(a + kTitle, b + kTitle, kTitleLen) == 0 && memcmp(a + kSeq, b + kSeq, 2) == 0;
}

int CNewsCache::Find(const void* pHeadline) const
{
    if (pHeadline == NULL)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        const Headline* p = static_cast<const Headline*>(m_arrItems[i]);
        if (p != NULL && IsSameHeadline(p->data, static_cast<const BYTE*>(pHeadline)))
            return i;
    }
    return -1;
}

// Order matters: the same headlines in another order are not equal.
BOOL CNewsCache::IsEqual(const CNewsCache& other) const
{
    if (GetCount() != other.GetCount())
        return FALSE;
    for (int i = 0; i < GetCount(); ++i) {
        const Headline* a = static_cast<const Headline*>(m_arrItems[i]);
        const Headline* b = static_cast<const Headline*>(other.m_arrItems[i]);
        if (a == NULL || b == NULL || !IsSameHeadline(a->data, b->data))
            return FALSE;
    }
    return TRUE;
}

void CNewsCache::Close()
{
    if (m_hStockNews != NULL)
        KNClearStockNewsHeadline(m_hStockNews, NULL);
    Release();
}

// Nulling the handle makes a second call harmless, as when the destructor runs after Close.
void CNewsCache::Release()
{
    DeleteItems();
    if (m_hStockNews != NULL)
        KNReleaseStockNewsSymbol(m_hStockNews);
    m_hStockNews = NULL;
    m_nDays = 0;
}
