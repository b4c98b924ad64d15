#pragma once
// The request items of one host request: routing of (market, function) to the broker pages'
// request ids, one item per id, each built at once.
#include <string>
#include <vector>

#include "ITSPlugin.h"
#include "TSRequestItem.h"
#include "TSStampHasher.h"

class CTSRequestList
{
public:
    CTSRequestList();
    ~CTSRequestList();
    CTSRequestList(const CTSRequestList&) = delete;
    CTSRequestList& operator=(const CTSRequestList&) = delete;

    void SetBaseUrl(const std::string& base) { m_strBaseUrl = base; }
    const std::string& GetBaseUrl() const { return m_strBaseUrl; }
    void SetEngine(ITSStampHasher* engine) { m_pEngine = engine; }

    // Clears the list, then makes and builds one item per request id of the pair.
    void Route(int market, int function, const TSTextList* user, const TSTextList* signature,
               const TSRecordList* parameters);
    // A new item of this list, appended when bAppend; null when it cannot be made.
    CTSRequestItem* AddItem(bool bAppend);
    void Clear();
    CTSRequestItem* First();
    CTSRequestItem* Next();
    int GetCount() const { return (int)m_items.size(); }
    CTSRequestItem* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_items[i] : nullptr; }

    // 1 with the stamp hash of text in out; 0 without an engine or when hashing fails.
    int HashStamp(const char* text, std::string& out);
    // The engine's hasher for the Hong Kong stamp; null without an engine.
    CSha1Hasher* GetStampHasher() const { return m_pEngine != nullptr ? m_pEngine->GetStampHasher() : nullptr; }

    // The request ids a pair routes to, in order (none for a pair outside the tables).
    static std::vector<int> RouteIds(int market, int function);

private:
    std::string m_strBaseUrl;
    std::vector<CTSRequestItem*> m_items;
    size_t m_nCursor;
    ITSStampHasher* m_pEngine;
};
