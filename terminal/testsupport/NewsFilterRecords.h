// News filter records of a test: a provider's and a category's 54- and 80-byte records, and a
// filter given copies of both lists (as the news cache gives them).
#pragma once

#include <string.h>

#include <algorithm>
#include <vector>

#include "NewsCage.h"
#include "NewsFilterTrees.h"

inline NewsProviderInfo NewsProviderRecord(const char* pszId, const char* pszName)
{
    NewsProviderInfo record = {};
    strcpy((char*)record.data, pszId);
    strcpy((char*)record.data + CNewsFilterTrees::ProviderNameAt, pszName);
    return record;
}

inline NewsCategoryInfo NewsCategoryRecord(const char* pszParent, const char* pszId, const char* pszName)
{
    NewsCategoryInfo record = {};
    strcpy((char*)record.data, pszParent);
    strcpy((char*)record.data + CNewsFilterTrees::CategoryIdAt, pszId);
    strcpy((char*)record.data + CNewsFilterTrees::CategoryNameAt, pszName);
    return record;
}

inline void SetNewsFilterRecords(CNewsFilter& filter, const std::vector<NewsProviderInfo>& providers,
                                 const std::vector<NewsCategoryInfo>& categories)
{
    NewsProviderInfo* pProviders = new NewsProviderInfo[providers.size() + 1];
    std::copy(providers.begin(), providers.end(), pProviders);
    NewsCategoryInfo* pCategories = new NewsCategoryInfo[categories.size() + 1];
    std::copy(categories.begin(), categories.end(), pCategories);
    filter.SetRecords(pProviders, (int)providers.size(), pCategories, (int)categories.size());
}
