/*
 * Keeps an ordered list of symbol IDs, each with a flag that marks it as shown when it is 1. The
 * list moves between three places: numbered keys of a property node, two parallel string arrays of
 * a stock key, and a stock list that the quote data manager builds for a symbol. Merge brings a
 * list in line with a newer one while keeping the order and flags already chosen.
 */
#include "BenchmarkList.h"

#include "PropIO.h"
#include "QuoteDataMgr.h"
#include "StockList.h"
#include "ovStock.h"

namespace {
// The stored arrays' names.
const char kStockArray[] = "Benchmark";
const char kStockFlags[] = "BenchmarkFlag";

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
        io.PutInt("BenchmarkListCount", GetCount());
        // Keys count from 1 while the vector counts from 0, so entry 0 is stored under
        // BenchmarkFlag1 and BenchmarkID1; Load uses the same shift.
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
    // The stored count is checked before it drives the loop, and a refused count leaves the
    // present entries as they are.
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

int CBenchmarkList::GetFlag(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_entries[nIndex].nFlag : 0;
}

void CBenchmarkList::SetFlag(int nIndex, int nFlag)
{
    if (nIndex >= 0 && nIndex < GetCount())
        m_entries[nIndex].nFlag = nFlag;
}

CString CBenchmarkList::GetSymbolID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_entries[nIndex].strID : CString();
}

int CBenchmarkList::GetShownCount() const
{
    int n = 0;
    for (const Entry& e : m_entries)
        n += e.nFlag == 1 ? 1 : 0;
    return n;
}

void CBenchmarkList::GetAt(int nIndex, CString& strID, int& nFlag) const
{
    // Both outputs keep their former values on a bad index, so the caller has to set them
    // beforehand.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    strID = m_entries[(size_t)nIndex].strID;
    nFlag = m_entries[(size_t)nIndex].nFlag;
}

BOOL CBenchmarkList::LoadFromStock(CStockKey* pKey)
{
    // The list is emptied before the key is tested, so a NULL key also clears it; LoadFromSymbol,
    // in contrast, leaves the list alone when its argument is NULL.
    RemoveAll();
    if (pKey == NULL)
        return FALSE;
    CStringArray ids, flags;
    pKey->fnStockDataGetStringArray(kStockArray, ids);
    pKey->fnStockDataGetStringArray(kStockFlags, flags);
    // The arrays are paired by index. With three IDs and the flags "1" and "0", the third entry
    // gets flag 0, as does any flag text other than "1".
    for (int i = 0; i < ids.GetSize(); ++i)
        Add(i < flags.GetSize() && flags[i] == "1" ? 1 : 0, ids[i]);
    return TRUE;
}

BOOL CBenchmarkList::SaveToStock(CStockKey* pKey) const
{
    if (pKey == NULL)
        return FALSE;
    CStringArray ids, flags;
    for (const Entry& e : m_entries)
    {
        ids.Add(e.strID);
        flags.Add(e.nFlag == 1 ? "1" : "0");
    }
    // The flags are written only after the IDs were stored; the symbol file is updated whatever
    // the result.
    const BOOL bStored = pKey->fnStockDataSetStringArray(kStockArray, ids) &&
                         pKey->fnStockDataSetStringArray(kStockFlags, flags);
    pKey->fnUpdateSymbolFile();
    // Reading the array size back confirms that the stock key holds as many IDs as this list.
    return bStored && pKey->fnStockDataGetSizeOfStringArray(kStockArray) == GetCount();
}

BOOL CBenchmarkList::LoadFromSymbol(CStockAttr* pAttr)
{
    if (pAttr == NULL)
        return FALSE;
    RemoveAll();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockList* pList = NULL;
    if (pMgr == NULL || !pMgr->CreateBenchmarkList(pAttr, &pList) || pList == NULL)
        return FALSE;
    for (int i = 0; i < pList->GetCount(); ++i)
    {
        CString strID;
        pList->GetSymbolIDString(i, strID);
        Add(pList->GetItemValue(i) == 1 ? 1 : 0, strID);
    }
    // The list received from the manager has to be released here, once its entries have been
    // copied out.
    pList->Release();
    return TRUE;
}

// The result has the IDs of src: shared ones come first in this list's order with their own flags,
// then the new ones in src's order. For example A(1) B(0) C(1) merged with C(0) D(1) A(0) gives
// A(1) C(1) D(1).
int CBenchmarkList::Merge(const CBenchmarkList& src)
{
    auto contains = [](const std::vector<Entry>& entries, const CString& strID) {
        for (const Entry& e : entries)
            if (e.strID == strID)
                return TRUE;
        return FALSE;
    };
    std::vector<Entry> kept;
    for (const Entry& e : m_entries)
        if (contains(src.m_entries, e.strID))
            kept.push_back(e);
    for (const Entry& e : src.m_entries)
        if (!contains(kept, e.strID))
            kept.push_back(e);
    m_entries = kept;
    // If no shown entry survived, the flags of src are taken over. A(0) B(1) merged with A(1) C(0)
    // first gives A(0) C(0), then A(1) C(0).
    if (GetShownCount() == 0 && src.GetShownCount() > 0)
        for (Entry& e : m_entries)
        {
            e.nFlag = 0;
            for (const Entry& s : src.m_entries)
                if (s.strID == e.strID && s.nFlag == 1)
                {
                    e.nFlag = 1;
                    break;
                }
        }
    return 0;
}
