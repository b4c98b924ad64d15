/*
 * Stores typed values as attributes of one node and reads them back. The Put and Get methods bring
 * their values into text or integer form and report a missing node, a failed attribute call or
 * unreadable text by throwing through Fail. The Def and OrEmpty variants wrap the matching Get
 * method, catch what it throws and put a default or an empty value in its place.
 */
#include "PropIO.h"

#include "CommaList.h"

// Throws a long, so a handler has to catch long or everything. It does not return, which lets the
// code after a failed check rely on the checked condition.
void CPropIO::Fail()
{
    throw (long)E_FAIL;
}

void CPropIO::Put(LPCTSTR pszName, LPCTSTR pszText)
{
    if (m_pNode == NULL || !m_pNode->SetAttr(pszName, pszText))
        Fail();
}

// An absent attribute throws here, so an empty result means that the attribute was read and is
// empty.
CString CPropIO::Get(LPCTSTR pszName)
{
    CString str;
    if (m_pNode == NULL || !m_pNode->GetAttrString(pszName, str))
        Fail();
    return str;
}

void CPropIO::PutInt(LPCTSTR pszName, int nValue)
{
    if (m_pNode == NULL || !m_pNode->SetAttrInt(pszName, nValue))
        Fail();
}

void CPropIO::PutString(LPCTSTR pszName, LPCTSTR pszValue)
{
    Put(pszName, pszValue);
}

// The byte is stored as it is, so 5 is written as 5; GetBool turns it into 1 on the way back.
void CPropIO::PutBool(LPCTSTR pszName, BYTE bValue)
{
    PutInt(pszName, (int)bValue);
}

void CPropIO::PutSize(LPCTSTR pszName, const CSize& size)
{
    Put(pszName, FormatSize(size));
}

void CPropIO::PutRect(LPCTSTR pszName, const CRect& rc)
{
    Put(pszName, FormatRect(rc));
}

void CPropIO::PutStringList(LPCTSTR pszName, const CStringList& list)
{
    // Checked before Put, so a list that cannot be written as text leaves the attribute as it was.
    if (!CanFormatStringList(list))
        Fail();
    Put(pszName, FormatStringList(list));
}

void CPropIO::PutStringArray(LPCTSTR pszName, const CStringArray& arr)
{
    if (!CanFormatStringArray(arr))
        Fail();
    Put(pszName, FormatStringArray(arr));
}

void CPropIO::PutUIntArray(LPCTSTR pszName, const CUIntArray& arr)
{
    Put(pszName, FormatIntList(arr));
}

// Writes the count first and the values after it: 4 and 7 become "2,4,7", and an empty array
// becomes "0". GetIntList relies on that leading count.
void CPropIO::PutIntList(LPCTSTR pszName, const int* pValues, int nCount)
{
    // A null pointer is accepted only together with a count of zero.
    if (nCount < 0 || (pValues == NULL && nCount > 0))
        Fail();
    CString str;
    str.Format("%d", nCount);
    for (int i = 0; i < nCount; ++i)
        str.AppendFormat(",%d", pValues[i]);
    Put(pszName, str);
}

void CPropIO::PutSymbolListRef(LPCTSTR pszName, const CSymbolListRef& ref)
{
    Put(pszName, ref.Format());
}

void CPropIO::GetInt(LPCTSTR pszName, int& nValue)
{
    if (m_pNode == NULL || !m_pNode->GetAttrInt(pszName, nValue))
        Fail();
}

void CPropIO::GetString(LPCTSTR pszName, CString& strValue)
{
    strValue = Get(pszName);
}

void CPropIO::GetBool(LPCTSTR pszName, BYTE& bValue)
{
    // Read into a local, so bValue keeps its old content when GetInt throws.
    int n = 0;
    GetInt(pszName, n);
    bValue = n != 0 ? 1 : 0;
}

void CPropIO::GetSize(LPCTSTR pszName, CSize& size)
{
    if (!ParseSize(size, Get(pszName)))
        Fail();
}

void CPropIO::GetRect(LPCTSTR pszName, CRect& rc)
{
    if (!ParseRect(rc, Get(pszName)))
        Fail();
}

void CPropIO::GetStringList(LPCTSTR pszName, CStringList& list)
{
    if (!ParseStringList(list, Get(pszName)))
        Fail();
}

void CPropIO::GetStringArray(LPCTSTR pszName, CStringArray& arr)
{
    if (!ParseStringArray(arr, Get(pszName)))
        Fail();
}

void CPropIO::GetUIntArray(LPCTSTR pszName, CUIntArray& arr)
{
    if (!ParseIntList(arr, Get(pszName)))
        Fail();
}

// Reads exactly nCount values: "2,4,7" loads with nCount 2 and throws with nCount 3. Values go
// straight into the caller's array, so a failure halfway leaves the earlier ones overwritten.
void CPropIO::GetIntList(LPCTSTR pszName, int* pValues, int nCount)
{
    CString strText = Get(pszName);
    CCommaListReader reader(strText);
    int nStored = 0;
    // The stored count is compared before the loop, so a mismatch throws without touching pValues.
    if (!reader.ReadInt(nStored) || nStored != nCount || nCount < 0 || (pValues == NULL && nCount > 0))
        Fail();
    for (int i = 0; i < nCount; ++i)
        if (!reader.ReadInt(pValues[i]))
            Fail();
}

void CPropIO::GetSymbolListRef(LPCTSTR pszName, CSymbolListRef& ref)
{
    // Also the long form of a user list, "1,<ID>;<name>,<symbols>", as pages keep it.
    if (!ref.ParseEx(Get(pszName)))
        Fail();
}

// Absent and malformed attributes both end in the default, and the caller cannot tell which of
// them it was.
void CPropIO::GetIntDef(LPCTSTR pszName, int& nValue, int nDefault)
{
    try { GetInt(pszName, nValue); }
    catch (...) { nValue = nDefault; }
}

void CPropIO::GetStringDef(LPCTSTR pszName, CString& strValue, LPCTSTR pszDefault)
{
    try { GetString(pszName, strValue); }
    catch (...) { strValue = pszDefault != NULL ? pszDefault : ""; }
}

void CPropIO::GetBoolDef(LPCTSTR pszName, BYTE& bValue, BYTE bDefault)
{
    try { GetBool(pszName, bValue); }
    catch (...) { bValue = bDefault; }
}

void CPropIO::GetSizeDef(LPCTSTR pszName, CSize& size, const CSize& sizeDefault)
{
    try { GetSize(pszName, size); }
    catch (...) { size = sizeDefault; }
}

void CPropIO::GetRectDef(LPCTSTR pszName, CRect& rc, const CRect& rcDefault)
{
    try { GetRect(pszName, rc); }
    catch (...) { rc = rcDefault; }
}

void CPropIO::GetStringListDef(LPCTSTR pszName, CStringList& list, const CStringList& listDefault)
{
    try { GetStringList(pszName, list); }
    catch (...)
    {
        // AddTail appends, so anything still in the list after the failed read has to go first or
        // it would stand before the defaults.
        list.RemoveAll();
        list.AddTail(&listDefault);
    }
}

void CPropIO::GetStringArrayDef(LPCTSTR pszName, CStringArray& arr, const CStringArray& arrDefault)
{
    try { GetStringArray(pszName, arr); }
    catch (...)
    {
        arr.RemoveAll();
        arr.Append(arrDefault);
    }
}

// After this call an empty array may mean an empty, an absent or an unreadable attribute.
void CPropIO::GetStringArrayOrEmpty(LPCTSTR pszName, CStringArray& arr)
{
    try { GetStringArray(pszName, arr); }
    catch (...) { arr.RemoveAll(); }
}

void CPropIO::GetUIntArrayDef(LPCTSTR pszName, CUIntArray& arr, const CUIntArray& arrDefault)
{
    try { GetUIntArray(pszName, arr); }
    catch (...)
    {
        arr.RemoveAll();
        arr.Append(arrDefault);
    }
}

void CPropIO::GetUIntArrayOrEmpty(LPCTSTR pszName, CUIntArray& arr)
{
    try { GetUIntArray(pszName, arr); }
    catch (...) { arr.RemoveAll(); }
}

void CPropIO::GetSymbolListRefDef(LPCTSTR pszName, CSymbolListRef& ref, const CSymbolListRef& refDefault)
{
    try { GetSymbolListRef(pszName, ref); }
    catch (...) { ref = refDefault; }
}

// Without pDefault the failure is swallowed and pValues stays as GetIntList left it, perhaps
// partly filled. Otherwise pDefault must hold at least nCount values.
void CPropIO::GetIntListDef(LPCTSTR pszName, int* pValues, int nCount, const int* pDefault)
{
    try { GetIntList(pszName, pValues, nCount); }
    catch (...)
    {
        if (pDefault != NULL && pValues != NULL)
            for (int i = 0; i < nCount; ++i)
                pValues[i] = pDefault[i];
    }
}
