/*
 * Keeps a user's choice of news providers and categories, and builds lists of headlines picked
 * through that choice from a shared news cage. A list has to be attached to a cage first; Build
 * then copies the matching items in cage order, and AddItem later slips in the one item a notice
 * names. Article bodies are not stored here: the list hands a headline record back to the cage to
 * get them. The collecting helpers produce sorted code arrays of the type that Build and AddItem
 * take for symbols and categories.
 */
#include "NewsCage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "KNProxyApi.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "ovStock.h"

// ---------------------------------------------------------------------------------------------
// CNewsFilter

CNewsFilter::CNewsFilter()
    : m_pProviders(NULL), m_pCategories(NULL), m_bByProvider(FALSE), m_bByCategory(FALSE), m_bBySymbol(FALSE),
      m_bByDate(FALSE)
{
}

CNewsFilter::~CNewsFilter()
{
    Reset();
}

void CNewsFilter::Reset()
{
    // The filter owns both record arrays and frees them with delete[], so whoever calls SetRecords
    // must allocate them with new[] and must not free them afterwards.
    delete[] m_pProviders;
    m_pProviders = NULL;
    delete[] m_pCategories;
    m_pCategories = NULL;
    m_providerFlags.clear();
    m_categoryFlags.clear();
    m_bByProvider = m_bByCategory = m_bBySymbol = m_bByDate = FALSE;
}

void CNewsFilter::SetRecords(NewsProviderInfo* pProviders, int nProviders, NewsCategoryInfo* pCategories,
                             int nCategories)
{
    // The old arrays are gone after this call, so the arrays passed in must not be the ones the
    // filter already holds.
    Reset();
    m_pProviders = pProviders;
    m_pCategories = pCategories;
    try {
        // One flag per record, each starting unselected; a null array or a count of zero or less
        // gives no flags. If memory runs out, both flag vectors end up empty while the record
        // arrays stay owned and are freed by the next Reset.
        m_providerFlags.assign((size_t)(pProviders != NULL && nProviders > 0 ? nProviders : 0), 0);
        m_categoryFlags.assign((size_t)(pCategories != NULL && nCategories > 0 ? nCategories : 0), 0);
    } catch (...) {
        m_providerFlags.clear();
        m_categoryFlags.clear();
    }
}

BOOL CNewsFilter::GetProvider(int nIndex, NewsProviderInfo* pRecord) const
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= GetProviderCount())
        return FALSE;
    *pRecord = m_pProviders[nIndex];
    return TRUE;
}

BOOL CNewsFilter::IsProviderSelected(int nIndex) const
{
    // An index out of range reads as not selected, and SelectProvider ignores it in the same way.
    return nIndex >= 0 && nIndex < GetProviderCount() ? m_providerFlags[nIndex] : 0;
}

void CNewsFilter::SelectProvider(int nIndex, BOOL bSelect)
{
    if (nIndex >= 0 && nIndex < GetProviderCount())
        m_providerFlags[nIndex] = bSelect ? 1 : 0;
}

BOOL CNewsFilter::GetCategory(int nIndex, NewsCategoryInfo* pRecord) const
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= GetCategoryCount())
        return FALSE;
    *pRecord = m_pCategories[nIndex];
    return TRUE;
}

BOOL CNewsFilter::IsCategorySelected(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCategoryCount() ? m_categoryFlags[nIndex] : 0;
}

void CNewsFilter::SelectCategory(int nIndex, BOOL bSelect)
{
    if (nIndex >= 0 && nIndex < GetCategoryCount())
        m_categoryFlags[nIndex] = bSelect ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// CNewsList

void SortNewsCodes(CStringArray& arrCodes)
{
    // The codes are sorted as std::string copies and written back over the same slots, so the
    // array keeps its size and any duplicates. The order is strcmp byte order, which is
    // case-sensitive: "aapl", "2330", "AAPL" becomes "2330", "AAPL", "aapl".
    std::vector<std::string> v;
    v.reserve((size_t)arrCodes.GetSize());
    for (INT_PTR i = 0; i < arrCodes.GetSize(); ++i)
        v.emplace_back((LPCSTR)arrCodes[i]);
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
        return strcmp(a.c_str(), b.c_str()) < 0;
    });
    for (size_t i = 0; i < v.size(); ++i)
        arrCodes[(INT_PTR)i] = v[i].c_str();
}

CNewsList::CNewsList() : m_pCage(NULL) {}

CNewsList::~CNewsList()
{
    Clear();
}

BOOL CNewsList::Attach(CNewsCage* pCage)
{
    // Items copied from the former cage are dropped. The cage itself is only borrowed: the list
    // does not delete it, so it must outlive the list's use of it.
    Clear();
    m_pCage = pCage;
    return TRUE;
}

void CNewsList::Clear()
{
    for (CNewsItem* p : m_items)
        delete p;
    m_items.clear();
}

BOOL CNewsList::Build(const CNewsFilter* pFilter, const CStringArray* pSymbols, const CStringArray* pCategories,
                      LPCSTR pszFrom, LPCSTR pszTo, int nMax)
{
    Clear();
    if (m_pCage == NULL)
        return FALSE;
    const int n = m_pCage->GetItemCount();
    // A limit of -1 means no limit. The limit counts accepted items, not examined ones: with 50,
    // the scan goes on until 50 items have matched or the cage is exhausted.
    if (nMax == -1)
        nMax = n;
    try {
        for (int i = 0; i < n && (int)m_items.size() < nMax; ++i) {
            const CNewsItem* p = m_pCage->GetItem(i);
            if (p == NULL)
                continue;
            // Without a filter each item is accepted, and the symbols, categories and dates are
            // not looked at.
            if (pFilter != NULL && (!p->Matches(pFilter, pSymbols, pCategories) || !p->InDateRange(pFilter, pszFrom, pszTo)))
                continue;
            // Making room first means push_back cannot throw after the copy is allocated, so no
            // copy can be lost between new and the vector.
            m_items.reserve(m_items.size() + 1);
            m_items.push_back(new CNewsItem(*p));
        }
    } catch (...) {
        // A failure halfway leaves an empty list, not a partial one.
        Clear();
        return FALSE;
    }
    return TRUE;
}

int CNewsList::AddItem(const CQuoteNotice& notice, const CNewsFilter* pFilter, const CStringArray* pSymbols,
                       const CStringArray* pCategories, LPCSTR pszFrom, LPCSTR pszTo)
{
    if (m_pCage == NULL || !notice.HasPayload())
        return 0;
    // The notice carries only provider, date and index, so the cage must have taken in the item
    // before this is called.
    const CNewsItem* pItem = m_pCage->GetItem(m_pCage->FindItem(notice.NewsProvider(), notice.NewsDate(), notice.NewsIndex()));
    if (pItem == NULL)
        return 0;
    if (pFilter != NULL && (!pItem->Matches(pFilter, pSymbols, pCategories) || !pItem->InDateRange(pFilter, pszFrom, pszTo)))
        return 0;
    const CString strProvider = pItem->GetProviderID();
    size_t i = 0;
    for (; i < m_items.size(); ++i) {
        // The list is kept in CompareOrder order: 0 means the item is already listed, and the
        // first positive result marks the item to insert before. If none is positive, i equals the
        // size and the copy goes to the end.
        const int n = m_items[i]->CompareOrder(pItem->GetTime(), strProvider, pItem->GetSequence());
        if (n == 0)
            return 0;
        if (n > 0)
            break;
    }
    CNewsItem* pCopy = new (std::nothrow) CNewsItem(*pItem);
    if (pCopy == NULL)
        return 0;
    try {
        m_items.insert(m_items.begin() + (ptrdiff_t)i, pCopy);
    } catch (...) {
        // The vector does not own the copy until insert succeeds.
        delete pCopy;
        return 0;
    }
    return 1;
}

void CNewsList::RequestUpdate(const CStringArray* pProviders)
{
    if (pProviders == NULL)
        KNUpdateNews("");
    else
        for (INT_PTR i = 0; i < pProviders->GetSize(); ++i)
            KNUpdateNews(pProviders->GetAt(i));
    Clear();
}

const CNewsItem* CNewsList::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[nIndex] : NULL;
}

BOOL CNewsList::GetHeadline(int nIndex, NewsHeadline* pRecord) const
{
    const CNewsItem* p = GetItem(nIndex);
    if (pRecord == NULL || p == NULL)
        return FALSE;
    *pRecord = p->GetRecord();
    // Only the caller's copy gets these zeros; GetDetail passes the stored record, with its own
    // values, to the cage.
    pRecord->dwRelatedBlock = 0;
    pRecord->nZero2 = 0;
    return TRUE;
}

int CNewsList::FindHeadline(const NewsHeadline* pRecord) const
{
    if (pRecord == NULL)
        return -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == NULL)
            return -1;
        if (m_items[i]->IsSameHeadline(*pRecord))
            return (int)i;
    }
    return -1;
}

BOOL CNewsList::IsNotifiedItem(int nIndex, const CQuoteNotice& notice) const
{
    const CNewsItem* p = GetItem(nIndex);
    return notice.HasPayload() && p != NULL && p->IsNotified(notice);
}

BOOL CNewsList::GetDetail(int nIndex, BYTE** ppBody, int* pLength) const
{
    const CNewsItem* p = GetItem(nIndex);
    return m_pCage != NULL && p != NULL && m_pCage->GetDetail(&p->GetRecord(), ppBody, pLength);
}

BOOL CNewsList::GetHeadlineDetail(const NewsHeadline* pRecord, BYTE** ppBody, int* pLength) const
{
    return m_pCage != NULL && pRecord != NULL && m_pCage->GetDetail(pRecord, ppBody, pLength);
}

BOOL CNewsList::IsSameAs(const CNewsList& other) const
{
    // Order counts: the same headlines in a different sequence make the lists differ.
    if (m_items.size() != other.m_items.size())
        return FALSE;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsSameHeadline(*other.m_items[i]))
            return FALSE;
    return TRUE;
}

BOOL CNewsList::AddSymbolCodes(LPCSTR pszID, CStringArray& arrCodes)
{
    if (pszID == NULL)
        return FALSE;
    try {
        CQuoteDataMgr* pMgr = GetQuoteDataMgr();
        // Related IDs are an extra: without a manager, or when the lookup finds nothing, the
        // symbol's own ID is still added.
        if (pMgr != NULL)
            pMgr->GetRelationIDs(pszID, 5, &arrCodes);
        arrCodes.Add(pszID);
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

BOOL CNewsList::CollectSymbols(CStockList* pSymbols, CStockAttr* pStock, CStringArray& arrCodes)
{
    // The symbol list wins when both sources are given. An entry of it that fails is passed over,
    // while a failure for the single stock ends the call. New codes are appended to whatever
    // arrCodes already holds, then the whole array is sorted.
    if (pSymbols != NULL) {
        for (int i = 0; i < pSymbols->GetCount(); ++i) {
            CString strID;
            pSymbols->GetSymbolIDString(i, strID);
            AddSymbolCodes(strID, arrCodes);
        }
    } else if (pStock != NULL) {
        char szID[OVSTOCK_MAXID + 1] = {};
        pStock->GetID(szID);
        if (!AddSymbolCodes(szID, arrCodes))
            return FALSE;
    }
    SortNewsCodes(arrCodes);
    return TRUE;
}

BOOL CNewsList::CollectCategoryCodes(const CNewsFilter* pFilter, CStringArray& arrCodes)
{
    if (pFilter == NULL)
        return FALSE;
    NewsCategoryInfo record;
    for (int i = 0; i < pFilter->GetCategoryCount(); ++i) {
        if (!pFilter->IsCategorySelected(i) || !pFilter->GetCategory(i, &record))
            continue;
        // The code is taken from the 13 bytes at offset 13, bytes 13 to 25, and loses its trailing
        // blanks so that it compares as plain text.
        CString str = NewsFieldText(record.data + 13, 13);
        str.TrimRight(' ');
        arrCodes.Add(str);
    }
    SortNewsCodes(arrCodes);
    return TRUE;
}
