// CStockAttr: the attributes of a stock data object and the library-wide spread table.
#include "StockLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

CStockAttr::CStockAttr() {}
CStockAttr::~CStockAttr() {}

void CStockAttr::GetID(char* pszID) const
{
    if (pszID == NULL)
        return;
    // The text is cut to OVSTOCK_MAXID characters, so the caller's buffer needs OVSTOCK_MAXID + 1
    // bytes.
    const int n = std::min(m_strID.GetLength(), OVSTOCK_MAXID);
    memcpy(pszID, (LPCSTR)m_strID, n);
    pszID[n] = '\0';
}

BOOL CStockAttr::IsMyID(LPCSTR pszID) const
{
    return pszID != NULL && m_strID == pszID;
}

int CStockAttr::GetSymbolType() const
{
    // The flag is separate from the type because 0 can also be the answer: without it an unknown
    // type would be queried on every call.
    if (m_nSymbolType == 0 && !m_bTypeAsked) {
        m_bTypeAsked = TRUE;
        m_nSymbolType = QuerySymbolType();
    }
    return m_nSymbolType;
}

void CStockAttr::ResetSymbolType(BOOL bClear)
{
    // Without bClear a type already found stays in use, and only one that is still 0 gets queried
    // again.
    m_bTypeAsked = FALSE;
    if (bClear)
        m_nSymbolType = 0;
}

void CStockAttr::DebugStart() { StockLib().bDebug = TRUE; }
BOOL CStockAttr::SetSpreadInfo()
{
    StockLib().bSpread = TRUE;
    return TRUE;
}
void CStockAttr::FreeSpreadInfo() { StockLib().bSpread = FALSE; }
BOOL CStockAttr::IsSpreadInfoSet() { return StockLib().bSpread; }

INT32 CStockAttr::GetTradeTime(int nSession) const
{
    if (nSession != 0 && nSession != 1)
        return -1;
    return m_bTradeTimeKnown ? m_nTradeTime[nSession] : QueryTradeTime(nSession);
}
