#include "Order.h"

#include <cstdlib>

CString COrder::GetCode() const
{
    int nDot = strSymbolID.Find('.');
    return nDot >= 0 ? strSymbolID.Left(nDot) : strSymbolID;
}

void COrder::ConvertSymbol(LPCSTR pszSymbol, int /*nDealKind*/)
{
    CString str = pszSymbol != NULL ? pszSymbol : "";
    str.Trim();
    strSymbolID = str;
}

CString COrder::ConvertNumber(LPCSTR pszText, int nDecimals)
{
    CString str = pszText != NULL ? pszText : "";
    if (nDecimals < 0 || str.IsEmpty())
        return str;
    char* pEnd = NULL;
    double d = strtod(str, &pEnd);
    if (pEnd == (LPCSTR)str || *pEnd != '\0')
        return str;
    CString strOut;
    strOut.Format("%.*f", nDecimals > 10 ? 10 : nDecimals, d);
    return strOut;
}

namespace {
volatile LONG g_nLiveOrders = 0;
}

COrderLiveCount::COrderLiveCount()
{
    ::InterlockedIncrement(&g_nLiveOrders);
}

COrderLiveCount::COrderLiveCount(const COrderLiveCount&)
{
    ::InterlockedIncrement(&g_nLiveOrders);
}

COrderLiveCount::~COrderLiveCount()
{
    ::InterlockedDecrement(&g_nLiveOrders);
}

long COrderLiveCount::Get()
{
    return g_nLiveOrders;
}
