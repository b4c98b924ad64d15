/*
 * Holds an ordered list of flag and ID pairs and moves it to and from a property node. The node
 * carries a count followed by numbered keys, which EntryKey builds for both directions. Load
 * gathers the entries in a local vector and swaps it in at the end, so a refused count leaves the
 * present list as it was.
 */
#include "BenchmarkList.h"

#include "PropIO.h"

namespace {
// Numbers start at 1 in the node: the entry at index 0 is stored under "BenchmarkFlag1" and
// "BenchmarkID1".
CString EntryKey(const char* pszName, int n)
{
    CString str;
    str.Format("%s%d", pszName, n);
    return str;
}
} // namespace

CBenchmarkList::CBenchmarkList()
{
}

CBenchmarkList::~CBenchmarkList()
{
    Destroy();
}

void CBenchmarkList::Destroy()
{
    m_entries.clear();
}

void CBenchmarkList::CopyFrom(const CBenchmarkList& src)
{
    if (&src != this)
        m_entries = src.m_entries;
}

void CBenchmarkList::Add(int nFlag, const CString& strID)
{
    m_entries.push_back(Entry{nFlag, strID});
}

BOOL CBenchmarkList::IsEqual(const CBenchmarkList& other) const
{
    if (m_entries.size() != other.m_entries.size())
        return FALSE;
    // Order counts: the same pairs in another sequence are not equal.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].nFlag != other.m_entries[i].nFlag || m_entries[i].strID != other.m_entries[i].strID)
            return FALSE;
    return TRUE;
}

BOOL CBenchmarkList::Save(IPropNode* pNode, int /*nVersion*/) const
{
    CPropIO io(pNode);
    try
    {
        // A long thrown by a write ends the save with FALSE; keys written before it are not taken
        // back here.
        io.PutInt("BenchmarkListCount", GetCount());
        for (int i = 0; i < GetCount(); ++i)
        {
            io.PutInt(EntryKey("BenchmarkFlag", i + 1), m_entries[i].nFlag);
            io.PutString(EntryKey("BenchmarkID", i + 1), m_entries[i].strID);
        }
    }
    catch (long)
    {
        return FALSE;
    }
    return TRUE;
}

BOOL CBenchmarkList::Load(IPropNode* pNode, int /*nVersion*/)
{
    CPropIO io(pNode);
    int nCount = 0;
    io.GetIntDef("BenchmarkListCount", nCount, 0);
    // The limit keeps a damaged count from driving a huge loop.
    if (nCount < 0 || nCount > kMaxEntries)
        return FALSE;
    std::vector<Entry> entries;
    for (int i = 0; i < nCount; ++i)
    {
        Entry e{0, CString()};
        io.GetIntDef(EntryKey("BenchmarkFlag", i + 1), e.nFlag, 0);
        io.GetStringDef(EntryKey("BenchmarkID", i + 1), e.strID, "");
        entries.push_back(e);
    }
    m_entries.swap(entries);
    return TRUE;
}
