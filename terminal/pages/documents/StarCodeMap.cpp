#include "StarCodeMap.h"

CStarCodeMap::CStarCodeMap()
{
}

CStarCodeMap::~CStarCodeMap()
{
}

BOOL CStarCodeMap::Load(int nSet)
{
    m_codes.RemoveAll();
    if (nSet == 5)
    {
        // The bid/ask pane's codes: price inspector and indicators.
        m_codes.SetAt("*71", reinterpret_cast<void*>((INT_PTR)0));
        m_codes.SetAt("*79", reinterpret_cast<void*>((INT_PTR)1));
        return TRUE;
    }
    if (nSet != 1)
        return FALSE;
    for (int i = 0; i < 14; ++i)
    {
        CString strCode;
        strCode.Format("*%d", 21 + i);
        m_codes.SetAt(strCode, reinterpret_cast<void*>((INT_PTR)i));
    }
    return TRUE;
}

BOOL CStarCodeMap::Lookup(LPCTSTR pszCode, int& nIndex) const
{
    void* pValue = NULL;
    if (pszCode == NULL || !m_codes.Lookup(pszCode, pValue))
        return FALSE;
    nIndex = (int)(INT_PTR)pValue;
    return TRUE;
}
