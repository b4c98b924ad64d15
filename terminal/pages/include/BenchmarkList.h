#pragma once
// CBenchmarkList: the benchmark symbols of the tick settings, each with its flag, saved as
// "BenchmarkListCount", "BenchmarkFlag<n>" and "BenchmarkID<n>" (n from 1).
#include <afxwin.h>

#include <vector>

class IPropNode;
class CStockAttr;
class CStockKey;

class CBenchmarkList
{
public:
    // A stored count above this fails the load (the list is left as it was).
    enum { kMaxEntries = 1000 };

    struct Entry
    {
        int nFlag;
        CString strID;
    };

    CBenchmarkList();
    ~CBenchmarkList();

    void CopyFrom(const CBenchmarkList& src);
    void Destroy();

    int GetCount() const { return (int)m_entries.size(); }
    const Entry& GetAt(int nIndex) const { return m_entries[nIndex]; }
    // The ID and the flag of an item; both left as they are out of range.
    void GetAt(int nIndex, CString& strID, int& nFlag) const;
    void Add(int nFlag, const CString& strID);
    BOOL IsEqual(const CBenchmarkList& other) const;
    void RemoveAll() { m_entries.clear(); }
    // 0 / empty out of range.
    int GetFlag(int nIndex) const;
    void SetFlag(int nIndex, int nFlag);
    CString GetSymbolID(int nIndex) const;
    int GetShownCount() const;

    // The symbol's stored list (its "Benchmark" string array and the parallel flags); 0 without
    // a key.
    BOOL LoadFromStock(CStockKey* pKey);
    // Replaces the symbol's stored list and writes the stock library's symbol file; 1 when the
    // stored array holds the list.
    BOOL SaveToStock(CStockKey* pKey) const;
    // The symbol's default benchmarks from the quote-data manager; 0 without a symbol or when it
    // has none.
    BOOL LoadFromSymbol(CStockAttr* pAttr);
    // Keeps the entries that stand in the source, appends the source's others in its order;
    // when then nothing is shown but the source shows some, takes the source's shown flags.
    int Merge(const CBenchmarkList& src);

    // 1, or 0 when a write fails.
    BOOL Save(IPropNode* pNode, int nVersion) const;
    // Missing keys read as 0, 0 and "". 0 (list untouched) for a count that is negative or
    // above kMaxEntries.
    BOOL Load(IPropNode* pNode, int nVersion);

private:
    CBenchmarkList(const CBenchmarkList&) = delete;
    CBenchmarkList& operator=(const CBenchmarkList&) = delete;

    std::vector<Entry> m_entries;
};
