#pragma once
// CPropIO: typed values as attribute texts of one IPropNode. Writers and plain readers throw
// a long (E_FAIL) on any failure; the ...Def readers catch it and store their default.
#include <afxwin.h>
#include <afxcoll.h>

#include "SymbolListRef.h"
#include "XmlPropNode.h"

class CPropIO
{
public:
    explicit CPropIO(IPropNode* pNode) : m_pNode(pNode) {}

    IPropNode* GetNode() const { return m_pNode; }

    void PutInt(LPCTSTR pszName, int nValue);
    void PutString(LPCTSTR pszName, LPCTSTR pszValue);
    void PutBool(LPCTSTR pszName, BYTE bValue);
    void PutSize(LPCTSTR pszName, const CSize& size);
    void PutRect(LPCTSTR pszName, const CRect& rc);
    // An element holding a comma could not be read back as written: refused (throws).
    void PutStringList(LPCTSTR pszName, const CStringList& list);
    void PutStringArray(LPCTSTR pszName, const CStringArray& arr);
    void PutUIntArray(LPCTSTR pszName, const CUIntArray& arr);
    void PutIntList(LPCTSTR pszName, const int* pValues, int nCount);
    void PutSymbolListRef(LPCTSTR pszName, const CSymbolListRef& ref);

    void GetInt(LPCTSTR pszName, int& nValue);
    void GetString(LPCTSTR pszName, CString& strValue);
    void GetBool(LPCTSTR pszName, BYTE& bValue);
    void GetSize(LPCTSTR pszName, CSize& size);
    void GetRect(LPCTSTR pszName, CRect& rc);
    void GetStringList(LPCTSTR pszName, CStringList& list);
    void GetStringArray(LPCTSTR pszName, CStringArray& arr);
    void GetUIntArray(LPCTSTR pszName, CUIntArray& arr);
    // The stored count must equal nCount; values are stored as they are read.
    void GetIntList(LPCTSTR pszName, int* pValues, int nCount);
    void GetSymbolListRef(LPCTSTR pszName, CSymbolListRef& ref);

    void GetIntDef(LPCTSTR pszName, int& nValue, int nDefault);
    void GetStringDef(LPCTSTR pszName, CString& strValue, LPCTSTR pszDefault);
    void GetBoolDef(LPCTSTR pszName, BYTE& bValue, BYTE bDefault);
    void GetSizeDef(LPCTSTR pszName, CSize& size, const CSize& sizeDefault);
    void GetRectDef(LPCTSTR pszName, CRect& rc, const CRect& rcDefault);
    void GetStringListDef(LPCTSTR pszName, CStringList& list, const CStringList& listDefault);
    void GetStringArrayDef(LPCTSTR pszName, CStringArray& arr, const CStringArray& arrDefault);
    void GetStringArrayOrEmpty(LPCTSTR pszName, CStringArray& arr);
    void GetUIntArrayDef(LPCTSTR pszName, CUIntArray& arr, const CUIntArray& arrDefault);
    void GetUIntArrayOrEmpty(LPCTSTR pszName, CUIntArray& arr);
    void GetSymbolListRefDef(LPCTSTR pszName, CSymbolListRef& ref, const CSymbolListRef& refDefault);
    // Without a default the buffer keeps what was read before a failure.
    void GetIntListDef(LPCTSTR pszName, int* pValues, int nCount, const int* pDefault);

private:
    [[noreturn]] static void Fail();
    void Put(LPCTSTR pszName, LPCTSTR pszText);
    CString Get(LPCTSTR pszName);

    IPropNode* m_pNode;
};
