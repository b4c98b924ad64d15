// Headlines for the news tests: a CNA headline about 2330 as the news cache holds it, the
// market-data service's record of a headline, and a headline put into the cage's store as the
// service delivers one.
#pragma once

#include <afxwin.h>

#include <KNProxyApi.h>

#include "NewsCage.h"

#include <cstring>
#include <vector>

// A CNA headline about 2330 as the news cache holds it (the title cut at 80 bytes).
inline std::vector<BYTE> CacheItem(const char* date, const char* time, const char* title, INT16 seq)
{
    std::vector<BYTE> item(NEWS_ITEM_SIZE, 0);
    memcpy(&item[0], "CNA", 3);
    memcpy(&item[5], date, 8);
    memcpy(&item[14], time, 6);
    memcpy(&item[22], "2330", 4);
    memcpy(&item[56], &seq, 2);
    strncpy(reinterpret_cast<char*>(&item[72]), title, 80);
    return item;
}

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

inline bool SeedCageHeadline(CNewsCage* pCage, const std::vector<BYTE>& item)
{
    return SeedCageHeadline(pCage, item.data());
}
