#pragma once
// CQuoteSet: one quote subscription of a client (a parsed list of symbol IDs under a 16-bit
// key). Two entries describe the same symbol when their set keys are equal.
#include <afx.h>

#include <map>
#include <string>
#include <vector>

class IDBProxy;
class IDBSymbol;

struct QuoteSetEntry
{
    CString strRTKey;
    INT16 nExchID = 0;
    INT16 nSymbolType = 0;
};

class CQuoteSet
{
public:
    typedef std::map<std::string, QuoteSetEntry*> EntryMap;

    explicit CQuoteSet(WORD key);
    ~CQuoteSet();
    CQuoteSet(const CQuoteSet&) = delete;
    CQuoteSet& operator=(const CQuoteSet&) = delete;

    WORD GetKey() const { return m_nKey; }

    // Rebuilds the set from a comma-separated ID list; without a history provider the set
    // stays as it is. Unknown IDs leave an empty, unmapped entry.
    void Parse(IDBProxy* db, const CString& ids);
    BOOL Contains(const CString& setKey) const;

    // (set key, entry) pairs of the mapped entries.
    const EntryMap& Entries() const { return m_map; }
    // One element per ID of the last list, mapped or not.
    int GetEntryCount() const { return (int)m_entries.size(); }

    // "%s,%s": GetKeyText, then GetAltKeyText when HasRTID, else GetKeyText again.
    static CString SetKeyOf(IDBSymbol* symbol);

private:
    WORD m_nKey;
    EntryMap m_map;
    std::vector<QuoteSetEntry> m_entries;
};
