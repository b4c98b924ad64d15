// COvTradeColor: the colour table of the trading windows.
#include "ovTrade.h"

#include <stdlib.h>
#include <string.h>

namespace {

// The value of attribute pszName inside one element's text; empty when missing.
CString Attribute(const CString& strElement, LPCSTR pszName)
{
    CString strKey(pszName);
    strKey += "=";
    const int nAt = strElement.Find(strKey);
    if (nAt < 0 || nAt + strKey.GetLength() >= strElement.GetLength())
        return CString();
    const int nOpen = nAt + strKey.GetLength();
    const char cQuote = strElement[nOpen];
    if (cQuote != '\'' && cQuote != '"')
        return CString();
    const int nClose = strElement.Find(cQuote, nOpen + 1);
    return nClose < 0 ? CString() : strElement.Mid(nOpen + 1, nClose - nOpen - 1);
}

} // namespace

void COvTradeColor::SetColor(LPCSTR pszText)
{
    m_strText = pszText != NULL ? pszText : "";
}

COLORREF COvTradeColor::GetColor(int nID, COLORREF crDefault) const
{
    for (int nAt = m_strText.Find("<color"); nAt >= 0; nAt = m_strText.Find("<color", nAt + 1))
    {
        const int nEnd = m_strText.Find('>', nAt);
        if (nEnd < 0)
            break;
        const CString strElement = m_strText.Mid(nAt, nEnd - nAt);
        const CString strID = Attribute(strElement, "ID");
        if (strID.IsEmpty() || atoi(strID) != nID)
            continue;
        const CString strValue = Attribute(strElement, "Value");
        long rgb[3] = {};
        const char* p = strValue;
        for (int i = 0; i < 3; ++i)
        {
            char* pEnd = nullptr;
            rgb[i] = strtol(p, &pEnd, 0);
            if (pEnd == p || rgb[i] < 0 || rgb[i] > 255)
                return crDefault;
            p = pEnd;
            while (*p == ' ')
                ++p;
            if (i < 2 && *p++ != ',')
                return crDefault;
        }
        return RGB(rgb[0], rgb[1], rgb[2]);
    }
    return crDefault;
}
