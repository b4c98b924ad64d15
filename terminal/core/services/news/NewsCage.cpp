#include "NewsCage.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "KNProxyApi.h"
#include "KNRecords.h"
#include "OVSObjApi.h"
#include "AppGlobals.h"
#include "ovStock.h"

namespace {
// Provider record of the market-data service: code at 0 (5), name at 5 (40), newest date at 45 (9).
const int kProvCode = 0, kProvName = 5, kProvDate = 45;
// Category record: provider at 0 (5), code at 5 (5).
const int kCatProvider = 0, kCatCode = 5;

CString Text(const BYTE* p, int nSize)
{
    char buf[128];
    const int n = nSize < (int)sizeof(buf) - 1 ? nSize : (int)sizeof(buf) - 1;
    memcpy(buf, p, n);
    buf[n] = '\0';
    CString str(buf);
    str.Trim();
    return str;
}

long DateOf(const CString& str)
{
    return str.IsEmpty() ? 0 : atol(str);
}
}

CNewsFilter::CNewsFilter() {}
CNewsFilter::~CNewsFilter() {}

void CNewsFilter::Clear()
{
    m_arrProviders.RemoveAll();
    m_arrCategories.RemoveAll();
    m_providers.clear();
    m_categories.clear();
}

namespace {
// Item fields: provider at 0 (5), date at 5 (9), time at 14 (7), text at 22 (33), int16
// sequence at 56, title at 72.
const int kItemDate = 5, kItemTime = 14, kItemText = 22, kItemSeq = 56, kItemTitle = 72;

BOOL IsWordOf(const CString& strText, const CString& strCode)
{
    if (strCode.IsEmpty())
        return FALSE;
    for (int i = 0; (i = strText.Find(strCode, i)) >= 0; ++i) {
        const int nEnd = i + strCode.GetLength();
        const BOOL bStart = i == 0 || strText[i - 1] == ' ' || strText[i - 1] == ',';
        const BOOL bEnd = nEnd == strText.GetLength() || strText[nEnd] == ' ' || strText[nEnd] == ',';
        if (bStart && bEnd)
            return TRUE;
    }
    return FALSE;
}

BOOL AnyWordOf(const CString& strText, const CStringArray* pCodes)
{
    for (INT_PTR i = 0; pCodes != NULL && i < pCodes->GetSize(); ++i)
        if (IsWordOf(strText, pCodes->GetAt(i)))
            return TRUE;
    return FALSE;
}

INT16 SeqOf(const BYTE* p)
{
    INT16 n = 0;
    memcpy(&n, p + kItemSeq, sizeof(n));
    return n;
}

// Newest first: date and time, then headline, then sequence, all descending.
bool NewerFirst(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    int n = memcmp(&a[kItemDate], &b[kItemDate], kItemText - kItemDate - 1);
    if (n == 0)
        n = strncmp(reinterpret_cast<const char*>(&a[kItemTitle]),
                    reinterpret_cast<const char*>(&b[kItemTitle]), NEWS_ITEM_SIZE - kItemTitle);
    if (n == 0)
        n = SeqOf(&a[0]) - SeqOf(&b[0]);
    return n > 0;
}
}

BOOL CNewsFilter::Passes(const void* pItem, const CStringArray* pCodes, const CStringArray* pOtherCodes,
                         const CString& strFrom, const CString& strTo) const
{
    if (pItem == NULL)
        return FALSE;
    const BYTE* p = static_cast<const BYTE*>(pItem);
    const CString strProvider = Text(p, 5);
    BOOL bProvider = FALSE;
    for (INT_PTR i = 0; i < m_arrProviders.GetSize() && !bProvider; ++i)
        bProvider = m_arrProviders[i].CompareNoCase(strProvider) == 0;
    if (!bProvider)
        return FALSE;
    if (m_bBySymbol) {
        const CString strText = Text(p + kItemText, 33);
        if (!AnyWordOf(strText, pCodes) && !AnyWordOf(strText, pOtherCodes))
            return FALSE;
    }
    if (m_bByDate) {
        const long lDate = DateOf(Text(p + kItemDate, 9));
        if (!strFrom.IsEmpty() && lDate < DateOf(strFrom))
            return FALSE;
        if (!strTo.IsEmpty() && lDate > DateOf(strTo))
            return FALSE;
    }
    return TRUE;
}

BOOL CNewsFilter::GetCategory(int nIndex, NewsCategoryInfo* pRecord) const
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= GetCategoryCount())
        return FALSE;
    *pRecord = m_categories[nIndex];
    return TRUE;
}

BOOL CNewsFilter::GetProvider(int nIndex, NewsProviderInfo* pRecord) const
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= GetProviderCount())
        return FALSE;
    *pRecord = m_providers[nIndex];
    return TRUE;
}

CNewsCage::CNewsCage() {}

CNewsCage::~CNewsCage()
{
    RemoveProviders(NULL);
    FreeCategories();
}

BOOL CNewsCage::LoadCategories()
{
    FreeCategories();
    NewsCategoryInfo* pRecords = NULL;
    int nCount = 0;
    if (!KNGetNewsCategoryInfos(&pRecords, &nCount))
        return FALSE;
    for (int i = 0; pRecords != NULL && i < nCount; ++i) {
        const BYTE* p = pRecords[i].data;
        m_categories.emplace_back(p, p + sizeof(NewsCategoryInfo));
    }
    ::CoTaskMemFree(pRecords);
    return TRUE;
}

void CNewsCage::FreeCategories()
{
    m_categories.clear();
}

int CNewsCage::FindProvider(const CString& strCode) const
{
    for (size_t i = 0; i < m_providers.size(); ++i)
        if (m_providers[i].strCode.CompareNoCase(strCode) == 0)
            return (int)i;
    return -1;
}

BOOL CNewsCage::HasProvider(const CString& strCode) const
{
    return FindProvider(strCode) >= 0;
}

void CNewsCage::AddProvider(const CString& strCode, const CString& strName, long lNewest, long lOldest)
{
    if (strCode.IsEmpty())
        return;
    const Provider p{strCode, strName, lNewest, lOldest};
    const int n = FindProvider(strCode);
    if (n >= 0)
        m_providers[n] = p;
    else
        m_providers.push_back(p);
}

BOOL CNewsCage::LoadProviders(LPCSTR pszProvider)
{
    NewsProviderInfo* pRecords = NULL;
    int nCount = 0;
    if (!KNGetNewsProviderInfos(&pRecords, &nCount))
        return FALSE;
    for (int i = 0; pRecords != NULL && i < nCount; ++i) {
        const BYTE* p = pRecords[i].data;
        const CString strCode = Text(p + kProvCode, 5);
        if (pszProvider != NULL && strCode.CompareNoCase(pszProvider) != 0)
            continue;
        const long lDate = DateOf(Text(p + kProvDate, 9));
        AddProvider(strCode, Text(p + kProvName, 40), lDate, lDate);
    }
    ::CoTaskMemFree(pRecords);
    return TRUE;
}

void CNewsCage::RemoveProviders(LPCSTR pszProvider)
{
    if (pszProvider == NULL) {
        m_providers.clear();
        ClearItems();
        return;
    }
    const int n = FindProvider(pszProvider);
    if (n >= 0)
        m_providers.erase(m_providers.begin() + n);
    RemoveItems(pszProvider);
}

BOOL CNewsCage::FillFilter(CNewsFilter* pFilter)
{
    if (pFilter == NULL)
        return FALSE;
    pFilter->Clear();
    AuthInfo* pAuth = NULL;
    int nAuth = 0;
    if (OVSGetLoginInfoAuth(LIF_News, &pAuth, &nAuth) && pAuth != NULL) {
        for (const Provider& p : m_providers) {
            for (int i = 0; i < nAuth; ++i) {
                char szID[sizeof(pAuth[i].szID) + 1] = "";
                memcpy(szID, pAuth[i].szID, sizeof(pAuth[i].szID));
                if (pAuth[i].nValid != 0 && p.strCode.CompareNoCase(szID) == 0) {
                    pFilter->m_arrProviders.Add(p.strCode);
                    break;
                }
            }
        }
    }
    ::CoTaskMemFree(pAuth);
    for (const std::vector<BYTE>& c : m_categories)
        pFilter->m_arrCategories.Add(Text(&c[kCatProvider], 5) + "," + Text(&c[kCatCode], 5));
    return TRUE;
}

BOOL CNewsCage::FillProviderRecords(CNewsFilter* pFilter)
{
    if (!FillFilter(pFilter))
        return FALSE;
    for (const Provider& p : m_providers) {
        NewsProviderInfo record = {};
        memcpy(record.data + kProvCode, (LPCSTR)p.strCode, std::min(p.strCode.GetLength(), 5));
        memcpy(record.data + kProvName, (LPCSTR)p.strName, std::min(p.strName.GetLength(), 40));
        pFilter->AddProvider(record);
    }
    return TRUE;
}

BOOL CNewsCage::FillNewsFilter(CNewsFilter* pFilter)
{
    if (!FillFilter(pFilter))
        return FALSE;
    for (const Provider& p : m_providers) {
        BOOL bEntitled = FALSE;
        for (INT_PTR i = 0; i < pFilter->m_arrProviders.GetSize() && !bEntitled; i++)
            bEntitled = pFilter->m_arrProviders[i].CompareNoCase(p.strCode) == 0;
        if (!bEntitled)
            continue;
        NewsProviderInfo record = {};
        memcpy(record.data + kProvCode, (LPCSTR)p.strCode, std::min(p.strCode.GetLength(), 4));
        memcpy(record.data + kProvName, (LPCSTR)p.strName, std::min(p.strName.GetLength(), 40));
        pFilter->AddProvider(record);
    }
    for (const std::vector<BYTE>& c : m_categories) {
        NewsCategoryInfo record = {};
        memcpy(record.data, c.data(), std::min(c.size(), sizeof(record.data)));
        pFilter->AddCategory(record);
    }
    return TRUE;
}

BOOL CNewsCage::GetNewsDetail(const void* pItem, BYTE** ppText, int* pLength)
{
    if (pItem == NULL || ppText == NULL || pLength == NULL)
        return FALSE;
    *ppText = NULL;
    *pLength = 0;
    const BYTE* p = static_cast<const BYTE*>(pItem);
    const CString strProvider = Text(p, 5);
    const CString strDate = Text(p + 5, 9);
    INT16 nSeq = 0;
    memcpy(&nSeq, p + 56, sizeof(nSeq));
    void* hNews = KNGetNewsSymbol(strProvider, strDate);
    if (hNews == NULL)
        return FALSE;
    unsigned char* pText = NULL;
    int nLength = 0;
    const BOOL bOk = KNGetNewsDetail(hNews, nSeq, &pText, &nLength, GetInternalName());
    KNReleaseNewsSymbol(hNews);
    if (!bOk) {
        ::CoTaskMemFree(pText);
        return FALSE;
    }
    *ppText = pText;
    *pLength = nLength;
    return TRUE;
}

BOOL CNewsCage::FetchNotifiedHeadline(const void* pNotice, void* pItem)
{
    if (pNotice == NULL || pItem == NULL)
        return FALSE;
    const BYTE* p = static_cast<const BYTE*>(pNotice);
    const CString strProvider = Text(p, 5);
    const CString strDate = Text(p + 5, 11);
    INT32 nIndex = 0;
    memcpy(&nIndex, p + 16, sizeof(nIndex));
    if (strProvider.IsEmpty() || strDate.IsEmpty() || nIndex < 0)
        return FALSE;
    void* hNews = KNGetNewsSymbol(strProvider, strDate);
    if (hNews == NULL)
        return FALSE;
    NewsHeadline record = {};
    const int n = KNGetNewsHeadline(hNews, &record, nIndex, 1, GetInternalName());
    KNReleaseNewsSymbol(hNews);
    // The related-symbol block is not kept.
    if (record.dwRelatedBlock != 0) {
        int nSize = 0;
        ::CoTaskMemFree(KNTakeNewsBlock(record.dwRelatedBlock, &nSize));
    }
    if (n != 1)
        return FALSE;
    static_assert(sizeof(record) == NEWS_ITEM_SIZE, "headline record");
    memcpy(pItem, &record, NEWS_ITEM_SIZE);
    return TRUE;
}

int CNewsCage::PickNewestProvider() const
{
    int nBest = -1;
    for (size_t i = 0; i < m_providers.size(); ++i) {
        const Provider& p = m_providers[i];
        if (p.lNewest <= 0)
            continue;
        if (nBest < 0 || p.lNewest > m_providers[nBest].lNewest ||
            (p.lNewest == m_providers[nBest].lNewest && p.lOldest > m_providers[nBest].lOldest))
            nBest = (int)i;
    }
    return nBest;
}

BOOL CNewsCage::GetLastDate(CString& strDate)
{
    strDate.Empty();
    const int n = PickNewestProvider();
    if (n < 0)
        return FALSE;
    strDate.Format("%08ld", m_providers[n].lNewest);
    return TRUE;
}

BOOL CNewsCage::GetFirstDate(CString& strDate)
{
    strDate.Empty();
    const int n = PickNewestProvider();
    if (n < 0)
        return FALSE;
    strDate.Format("%08ld", m_providers[n].lOldest);
    return TRUE;
}

void CNewsCage::AddItem(const CString& strKey, const void* pItem)
{
    if (pItem == NULL)
        return;
    Item* p = new Item;
    p->strKey = strKey;
    memcpy(p->data, pItem, NEWS_ITEM_SIZE);
    m_items.push_back(p);
    // The item's date widens its provider's range.
    const int n = FindProvider(Text(p->data, 5));
    const long lDate = DateOf(Text(p->data + 5, 9));
    if (n >= 0 && lDate > 0) {
        Provider& prov = m_providers[n];
        if (prov.lNewest <= 0 || lDate > prov.lNewest)
            prov.lNewest = lDate;
        if (prov.lOldest <= 0 || lDate < prov.lOldest)
            prov.lOldest = lDate;
    }
}

BOOL CNewsCage::GetItem(int nIndex, void* pItem) const
{
    if (pItem == NULL || nIndex < 0 || nIndex >= (int)m_items.size())
        return FALSE;
    memcpy(pItem, m_items[nIndex]->data, NEWS_ITEM_SIZE);
    return TRUE;
}

void CNewsCage::ClearItems()
{
    for (Item* p : m_items)
        delete p;
    m_items.clear();
}

void CNewsCage::RemoveItems(LPCSTR pszKey)
{
    if (pszKey == NULL)
        return;
    std::vector<Item*> keep;
    for (Item* p : m_items) {
        if (p->strKey == pszKey)
            delete p;
        else
            keep.push_back(p);
    }
    m_items.swap(keep);
}

BOOL CNewsCage::OnKNNotify(WPARAM wCode, LPARAM lPayload)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(lPayload);
    switch (wCode) {
    case KNN_DIRECTORYCHANGE:
        return TRUE;
    case KNN_NEWSCATEGORYCHANGE:
        LoadCategories();
        return TRUE;
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSSUNRISE:
    case KNN_NEWSTICK:
    case KNN_NEWSTICKLIST: {
        // Only the providers this registry serves.
        if (p == NULL)
            return FALSE;
        const CString strProvider = Text(p, 5);
        if (!HasProvider(strProvider))
            return FALSE;
        if (wCode == KNN_NEWSPROVIDERCHANGE)
            LoadProviders(strProvider);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

CNewsList::CNewsList() : m_pCage(NULL), m_bBuilt(FALSE) {}
CNewsList::~CNewsList() {}

int CNewsList::GetCount() const
{
    if (m_bBuilt)
        return (int)m_items.size();
    return m_pCage != NULL ? m_pCage->GetItemCount() : 0;
}

BOOL CNewsList::GetAt(int nIndex, void* pItem) const
{
    if (!m_bBuilt)
        return m_pCage != NULL && m_pCage->GetItem(nIndex, pItem);
    if (pItem == NULL || nIndex < 0 || nIndex >= (int)m_items.size())
        return FALSE;
    memcpy(pItem, &m_items[nIndex][0], NEWS_ITEM_SIZE);
    return TRUE;
}

BOOL CNewsList::CollectSymbols(void*, CStockAttr* pStock, CStringArray& arrCodes)
{
    arrCodes.RemoveAll();
    if (pStock == NULL)
        return FALSE;
    char szID[OVSTOCK_MAXID + 1] = {};
    pStock->GetID(szID);
    CString strID(szID);
    strID.Trim();
    if (strID.IsEmpty())
        return FALSE;
    const int nDot = strID.Find('.');
    if (nDot > 0)
        arrCodes.Add(strID.Left(nDot));
    arrCodes.Add(strID);
    return TRUE;
}

BOOL CNewsList::Build(const CNewsFilter* pFilter, const CStringArray* pCodes, const CStringArray* pOtherCodes,
                      const CString& strFrom, const CString& strTo, int nMax)
{
    m_items.clear();
    m_bBuilt = TRUE;
    if (pFilter == NULL || m_pCage == NULL)
        return FALSE;
    try {
        Item item(NEWS_ITEM_SIZE);
        for (int i = 0; i < m_pCage->GetItemCount(); ++i)
            if (m_pCage->GetItem(i, &item[0]) && pFilter->Passes(&item[0], pCodes, pOtherCodes, strFrom, strTo)
                && FindItem(&item[0]) < 0)
                m_items.push_back(item);
        std::stable_sort(m_items.begin(), m_items.end(), NewerFirst);
        if (nMax >= 0 && (int)m_items.size() > nMax)
            m_items.resize(nMax);
    } catch (...) {
        m_items.clear();
        return FALSE;
    }
    return TRUE;
}

int CNewsList::AddItem(const void* pItem, const CNewsFilter* pFilter, const CStringArray* pCodes,
                       const CStringArray* pOtherCodes, const CString& strFrom, const CString& strTo)
{
    if (pItem == NULL || pFilter == NULL || !m_bBuilt)
        return 0;
    if (!pFilter->Passes(pItem, pCodes, pOtherCodes, strFrom, strTo) || FindItem(pItem) >= 0)
        return 0;
    try {
        const BYTE* p = static_cast<const BYTE*>(pItem);
        Item item(p, p + NEWS_ITEM_SIZE);
        m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), item, NewerFirst), item);
    } catch (...) {
        return 0;
    }
    return 1;
}

int CNewsList::FindItem(const void* pItem) const
{
    if (pItem == NULL)
        return -1;
    const BYTE* p = static_cast<const BYTE*>(pItem);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const BYTE* q = &m_items[i][0];
        if (memcmp(p, q, kItemDate + 9) == 0 && SeqOf(p) == SeqOf(q))
            return (int)i;
    }
    return -1;
}

void CNewsList::RequestUpdate(const CStringArray* pSymbols)
{
    if (pSymbols == NULL)
        KNUpdateNews("");
    else
        for (INT_PTR i = 0; i < pSymbols->GetSize(); ++i)
            KNUpdateNews(pSymbols->GetAt(i));
    m_items.clear();
}
