// The headline window of a user entitled to CNA (no login service here): its cache list takes
// CNA's headlines. And the headlines a test puts into the news cage's store.
#pragma once

#include <KNProxyApi.h>

#include "NewsCage.h"
#include "TickNewsWnd.h"

class CEntitledNewsWnd : public CTickNewsWnd
{
public:
    // Notified headlines pass by provider and date only.
    void PassAnySymbol() { m_filter.SetFilterBySymbol(FALSE); }

protected:
    // The entitlement the login service would give: CNA alone, selected.
    BOOL FillNewsFilter(CNewsFilter* pFilter) override
    {
        if (!CTickNewsWnd::FillNewsFilter(pFilter))
            return FALSE;
        NewsProviderInfo* pProviders = new NewsProviderInfo[1]();
        strcpy(reinterpret_cast<char*>(pProviders[0].data), "CNA");
        pFilter->SetRecords(pProviders, 1, NULL, 0);
        pFilter->SelectProvider(0, TRUE);
        pFilter->SetFilterByProvider(TRUE);
        return TRUE;
    }
};

// The market-data service's record of a headline of a provider date, with its related codes.
inline bool FetchServiceHeadline(const char* pszProvider, const char* pszDate, int nIndex, NewsHeadline& record)
{
    memset(&record, 0, sizeof(record));
    void* h = KNGetNewsSymbol(pszProvider, pszDate);
    if (h == NULL)
        return false;
    const int n = KNGetNewsHeadline(h, &record, nIndex, 1, "");
    KNReleaseNewsSymbol(h);
    return n == 1;
}

// A headline record (156 bytes) put into the cage's store as the service delivers one about
// 2330: it takes the related codes of CNA's first headline of 11 December (2330, 6488).
inline bool SeedCageHeadline(CNewsCage* pCage, const BYTE* pItem)
{
    NewsHeadline codes;
    if (pCage == NULL || !FetchServiceHeadline("CNA", "20261211", 1, codes))
        return false;
    NewsHeadline record;
    memcpy(&record, pItem, sizeof(record));
    record.nRelatedCount = codes.nRelatedCount;
    record.dwRelatedBlock = codes.dwRelatedBlock;
    record.nZero = 0;
    record.nZero2 = 0;
    const CString strDate = NewsFieldText(pItem + 5, 9);
    return pCage->GetStore().AddOrUpdate(0, MakeNewsTime(strDate, NewsFieldText(pItem + 14, 7)), "", record) != 0;
}

// The announced headline, as the cage takes it before the notice reaches the windows.
inline bool SeedAnnouncedHeadline(CNewsCage* pCage, const char* pszProvider, const char* pszDate, int nIndex)
{
    NewsHeadline record;
    if (pCage == NULL || !FetchServiceHeadline(pszProvider, pszDate, nIndex, record))
        return false;
    const long lTime = MakeNewsTime(NewsFieldText(record.data + 5, 9), NewsFieldText(record.data + 14, 7));
    return pCage->GetStore().AddOrUpdate(0, lTime, "", record) != 0;
}
