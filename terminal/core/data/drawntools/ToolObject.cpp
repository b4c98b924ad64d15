/*
 * Holds one drawn tool as a flat block of data that can be cleared, compared and given a symbol
 * ID.
 */
#include "ToolObject.h"

#include <cstring>

void CToolObject::Init()
{
    // Clearing the whole object this way requires a class without virtual functions and without
    // members that manage resources.
    memset(this, 0, sizeof(*this));
}

BOOL CToolObject::IsSame(const CToolObject& other) const
{
    if (m_nType != other.m_nType || m_nFreq != other.m_nFreq || m_nAllSymbols != other.m_nAllSymbols)
        return FALSE;
    if (strncmp(m_szSymbolID, other.m_szSymbolID, kSymbolSize) != 0)
        return FALSE;
    for (int i = 0; i < kPointCount; ++i)
    {
        const ToolPoint& a = m_points[i];
        const ToolPoint& b = other.m_points[i];
        // Prices are compared exactly, so a price rounded to six decimals by FormatTool may count
        // as different.
        if (a.m_dPrice != b.m_dPrice || a.m_nDate != b.m_nDate || a.m_nTime != b.m_nTime)
            return FALSE;
    }
    return TRUE;
}

BOOL CToolObject::SetSymbolID(LPCTSTR pszSymbolID)
{
    size_t nLen = pszSymbolID ? strlen(pszSymbolID) : 0;
    // A length equal to the buffer size is refused too, which keeps room for the final zero.
    if (nLen >= (size_t)kSymbolSize)
        return FALSE;
    memset(m_szSymbolID, 0, sizeof(m_szSymbolID));
    if (nLen > 0)
        memcpy(m_szSymbolID, pszSymbolID, nLen);
    return TRUE;
}

CString CToolObject::GetSymbolID() const
{
    size_t nLen = strnlen(m_szSymbolID, kSymbolSize);
    return CString(m_szSymbolID, (int)nLen);
}
