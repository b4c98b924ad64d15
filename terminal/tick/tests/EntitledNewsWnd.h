// The headline window of a user entitled to CNA (no login service here): its cache list takes
// CNA's headlines. And the headlines a test puts into the news cage's store.
#pragma once

#include <KNProxyApi.h>

#include "NewsCacheItems.h"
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

// The announced headline, as the cage takes it before the notice reaches the windows.
inline bool SeedAnnouncedHeadline(CNewsCage* pCage, const char* pszProvider, const char* pszDate, int nIndex)
{
    NewsHeadline record;
    if (pCage == NULL || !FetchServiceHeadline(pszProvider, pszDate, nIndex, record))
        return false;
    const long lTime = MakeNewsTime(NewsFieldText(record.data + 5, 9), NewsFieldText(record.data + 14, 7));
    return pCage->GetStore().AddOrUpdate(0, lTime, "", record) != 0;
}
