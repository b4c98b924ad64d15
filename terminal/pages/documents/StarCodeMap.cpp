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
    if (nSet == 3)
    {
        // The K-line pane's codes: its dialogs and toggles, then the drawing tools.
        static const char* const kChartCodes[] = {"*00", "*01", "*02", "*03", "*04", "*05", "*06", "*07",
                                                  "*08", "*84", "*83", "*82", "*81", "*80", "*79", "*78",
                                                  "*77", "*76", "*75", "*74", "*73", "*71", "*72"};
        for (int i = 0; i < (int)(sizeof(kChartCodes) / sizeof(kChartCodes[0])); ++i)
            m_codes.SetAt(kChartCodes[i], reinterpret_cast<void*>((INT_PTR)i));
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
