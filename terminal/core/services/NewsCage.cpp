/*
 * Keeps the news providers, categories and received items in memory and builds filters from them
 * for the news windows. Providers and categories come from the market-data service as fixed-width
 * records; AddItem stores raw items and widens the date range of their provider. Filters combine
 * these lists with the user's login entitlements. Change notifications reload the affected part,
 * and CNewsList gives indexed access to the items of a cage it does not own. Load providers before
 * adding items, because an item without a known provider widens no range.
 */
#include "NewsCage.h"

#include <algorithm>

#include <cstdlib>
#include <cstring>

#include "KNProxyApi.h"
#include "OVSObjApi.h"
#include "AppGlobals.h"

namespace {
// Provider record of the market-data service: code at 0 (5), name at 5 (40), newest date at 45 (9).
const int kProvCode = 0, kProvName = 5, kProvDate = 45;
// Category record: provider at 0 (5), code at 5 (5).
const int kCatProvider = 0, kCatCode = 5;

// Fields need no terminating zero: exactly nSize bytes are copied, at most 127, and then
// terminated. Padding blanks are trimmed.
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

// Dates become plain numbers, such as 20240105, so later days compare greater. Zero stands for no
// date.
long DateOf(const CString& str)
{
    return str.IsEmpty() ? 0 : atol(str);
}
}

CNewsFilter::CNewsFilter() {}
CNewsFilter::~CNewsFilter() {}

// The text lists and the record lists are filled separately but describe one selection, so they
// are emptied together.
void CNewsFilter::Clear()
{
    m_arrProviders.RemoveAll();
    m_arrCategories.RemoveAll();
    m_providers.clear();
    m_categories.clear();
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

// Removing all providers also deletes the items, which are held by raw pointers.
CNewsCage::~CNewsCage()
{
    RemoveProviders(NULL);
    FreeCategories();
}

BOOL CNewsCage::LoadCategories()
{
    // The old categories go before the query, so a failed call leaves the list empty.
    FreeCategories();
    NewsCategoryInfo* pRecords = NULL;
    int nCount = 0;
    if (!KNGetNewsCategoryInfos(&pRecords, &nCount))
        return FALSE;
    for (int i = 0; pRecords != NULL && i < nCount; ++i) {
        const BYTE* p = pRecords[i].data;
        // The record is copied byte by byte into its own vector because the service's array is
        // freed below.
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

// Codes are unique without regard to case. A known code has its whole entry replaced, including
// the date range, and keeps its position.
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

// With NULL every record is taken, otherwise only the one with the given code. Providers that the
// service no longer reports stay in the list.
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
        // A record carries only the newest date, so it starts both ends of the range. A reload
        // thus discards the widening done by AddItem.
        const long lDate = DateOf(Text(p + kProvDate, 9));
        AddProvider(strCode, Text(p + kProvName, 40), lDate, lDate);
    }
    ::CoTaskMemFree(pRecords);
    return TRUE;
}

// NULL empties providers and items. Otherwise items go only if their key equals the code exactly,
// while the provider is matched without regard to case.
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

// Fills the text lists only; the two callers add the records. Without login entitlements the
// provider list stays empty, but categories are still added, since they are not checked against
// them.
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
                // The ID may fill its field without a terminating zero, so the copy has one byte
                // more.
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
    // Each entry is a "provider,category" pair, because the category code is stored together with
    // its provider.
    for (const std::vector<BYTE>& c : m_categories)
        pFilter->m_arrCategories.Add(Text(&c[kCatProvider], 5) + "," + Text(&c[kCatCode], 5));
    return TRUE;
}

// Adds a record for each held provider, entitled or not. The date field stays zero.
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

// Unlike FillProviderRecords, this adds records only for providers that FillFilter found entitled,
// so its provider texts and records agree.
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
        // At most four code bytes are copied into the zeroed record, so the fifth stays zero and
        // ends the text.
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

// On success the caller owns the text and must free it with CoTaskMemFree. On failure both outputs
// are null and zero, once the arguments have passed the check.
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
    // The sequence number is copied out because offset 56 of a raw buffer need not be aligned for
    // an INT16.
    memcpy(&nSeq, p + 56, sizeof(nSeq));
    void* hNews = KNGetNewsSymbol(strProvider, strDate);
    if (hNews == NULL)
        return FALSE;
    unsigned char* pText = NULL;
    int nLength = 0;
    const BOOL bOk = KNGetNewsDetail(hNews, nSeq, &pText, &nLength, GetInternalName());
    // The handle is released before the result is tested, so both outcomes free it.
    KNReleaseNewsSymbol(hNews);
    if (!bOk) {
        ::CoTaskMemFree(pText);
        return FALSE;
    }
    *ppText = pText;
    *pLength = nLength;
    return TRUE;
}

// Providers without a date are passed over. On equal newest dates the later oldest date wins:
// 20240103 to 20240105 beats 20240101 to 20240105. A full tie keeps the earlier entry.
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

// This is the oldest date of the provider with the newest news, not the oldest of all providers.
BOOL CNewsCage::GetFirstDate(CString& strDate)
{
    strDate.Empty();
    const int n = PickNewestProvider();
    if (n < 0)
        return FALSE;
    strDate.Format("%08ld", m_providers[n].lOldest);
    return TRUE;
}

// The cage keeps its own copy, so pItem must point to at least NEWS_ITEM_SIZE readable bytes.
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
        // An end that is zero or less counts as unset. With the range 20240105 to 20240105, an
        // item of 20240103 moves only the oldest end.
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

// Kept pointers move to a new vector in their old order, so indexes behind a removed item shift
// down.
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

// TRUE means that the notification concerned this cage. For the provider and news codes lPayload
// must point to a record starting with the five-byte provider code.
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
        // Only a provider change reloads anything. The other three codes are merely acknowledged
        // for a known provider.
        if (wCode == KNN_NEWSPROVIDERCHANGE)
            LoadProviders(strProvider);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// The cage is not deleted by the list, so it must outlive its use here. Without one the list is
// empty.
CNewsList::CNewsList() : m_pCage(NULL) {}
CNewsList::~CNewsList() {}

int CNewsList::GetCount() const
{
    return m_pCage != NULL ? m_pCage->GetItemCount() : 0;
}

BOOL CNewsList::GetAt(int nIndex, void* pItem) const
{
    return m_pCage != NULL && m_pCage->GetItem(nIndex, pItem);
}
