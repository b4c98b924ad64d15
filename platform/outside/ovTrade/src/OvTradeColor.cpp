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

namespace {

// One element's colour value "R,G,B[,A]" (decimal or 0x hexadecimal); FALSE when it is none.
BOOL ParseValue(const CString& strValue, COLORREF& cr)
{
    long rgb[3] = {};
    const char* p = strValue;
    for (int i = 0; i < 3; ++i)
    {
        char* pEnd = nullptr;
        rgb[i] = strtol(p, &pEnd, 0);
        if (pEnd == p || rgb[i] < 0 || rgb[i] > 255)
            return FALSE;
        p = pEnd;
        while (*p == ' ')
            ++p;
        if (i < 2 && *p++ != ',')
            return FALSE;
    }
    cr = RGB(rgb[0], rgb[1], rgb[2]);
    return TRUE;
}

} // namespace

void COvTradeColor::SetColor(LPCSTR pszText)
{
    m_strText = pszText != NULL ? pszText : "";
    // read once: the grids ask for colours for every cell they paint
    m_colors.clear();
    for (int nAt = m_strText.Find("<color"); nAt >= 0; nAt = m_strText.Find("<color", nAt + 1))
    {
        const int nEnd = m_strText.Find('>', nAt);
        if (nEnd < 0)
            break;
        const CString strElement = m_strText.Mid(nAt, nEnd - nAt);
        const CString strID = Attribute(strElement, "ID");
        if (strID.IsEmpty())
            continue;
        const int nID = atoi(strID);
        if (m_colors.count(nID) != 0)
            continue; // the first element of an ID counts
        COLORREF cr = 0;
        const BOOL bColour = ParseValue(Attribute(strElement, "Value"), cr);
        m_colors[nID] = std::make_pair(bColour, cr);
    }
}

COLORREF COvTradeColor::GetColor(int nID, COLORREF crDefault) const
{
    const auto it = m_colors.find(nID);
    if (it == m_colors.end() || !it->second.first)
        return crDefault;
    return it->second.second;
}
