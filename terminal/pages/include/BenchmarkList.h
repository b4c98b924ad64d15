#pragma once
// CBenchmarkList: the benchmark symbols of the tick settings, each with its flag, saved as
// "BenchmarkListCount", "BenchmarkFlag<n>" and "BenchmarkID<n>" (n from 1).
#include <afxwin.h>

#include <vector>

class IPropNode;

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
    void Add(int nFlag, const CString& strID);
    BOOL IsEqual(const CBenchmarkList& other) const;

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
