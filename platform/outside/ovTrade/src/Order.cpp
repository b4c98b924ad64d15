#include "Order.h"

#include <cstdlib>

#include "StockMgr2.h"
#include "ovTrade.h"
#include <ovStock.h>
#include <KRProxy2.h>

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

CString COrder::FormatSymbolString(int nForm) const
{
    if (nForm != 0)
        return strSymbolID;
    CString str = GetCode();
    if (!strSymbolName.IsEmpty())
        str += " " + strSymbolName;
    return str;
}

int COrder::GetMaxVol() const
{
    switch (nDealKind)
    {
    case KR_DEAL_STOCK:
        // odd lots in shares, board lots in lots of 1,000 shares
        return nTradeType == 1 ? 999 : 499;
    case KR_DEAL_FUTURES:
    case KR_DEAL_OPTION:
    case KR_DEAL_OPTCOMB:
        return 100;
    default:
        return 99999999;
    }
}

CString COrder::FormatKMLabel(double dVolume)
{
    CString str;
    const double dAbs = dVolume < 0 ? -dVolume : dVolume;
    if (dAbs < 100000.0)
        str.Format("%.0f", dVolume);
    else if (dAbs < 100000000.0)
        str.Format("%.0fK", dVolume / 1000.0);
    else
        str.Format("%.0fM", dVolume / 1000000.0);
    return str;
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

void COrder::ConvertSymbol(LPCSTR pszSymbol, int /*nDealKind*/, CString& strSymbol, CString& strName)
{
    strSymbol = pszSymbol != NULL ? pszSymbol : "";
    strSymbol.Trim();
    strName.Empty();
    if (CStockKey* pKey = strSymbol.IsEmpty() ? NULL : StockMgr().GetPoolStockKey(strSymbol))
        strName = pKey->GetName();
}

CString COrder::FormatOTString(int /*nCreditType*/, int nForm) const
{
    CString str;
    if (nOrderType >= 0 && nOrderType <= 6)
        str.LoadString(37153 + nOrderType);
    if (nForm == 1 && (cSide == 'B' || cSide == 'S'))
    {
        CString strSide;
        strSide.LoadString(cSide == 'B' ? 37143 : 37144);
        str += strSide;
    }
    return str;
}

namespace {

// "YYYYMMDDhhmmss" as a local time; empty gives 0. FALSE for any other text.
BOOL ParseQueryTime(const char* pszText, time_t& tTime)
{
    tTime = 0;
    const size_t n = strlen(pszText);
    if (n == 0)
        return TRUE;
    if (n != 14)
        return FALSE;
    for (size_t i = 0; i < n; ++i)
        if (pszText[i] < '0' || pszText[i] > '9')
            return FALSE;
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i)
            v = v * 10 + (pszText[i] - '0');
        return v;
    };
    struct tm t = {};
    t.tm_year = num(0, 4) - 1900;
    t.tm_mon = num(4, 2) - 1;
    t.tm_mday = num(6, 2);
    t.tm_hour = num(8, 2);
    t.tm_min = num(10, 2);
    t.tm_sec = num(12, 2);
    t.tm_isdst = -1;
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60)
        return FALSE;
    tTime = mktime(&t);
    return tTime != (time_t)-1;
}

BOOL ImportQueryRecord(COrder& order, ITSResultOrders* pResult, int nIndex, int nDealKind)
{
    KRP_QUERY_ORDER r = {};
    if (pResult == NULL || !pResult->GetItem(nIndex, &r) || r.szOrderNo[0] == 0)
        return FALSE;
    time_t tOrder = 0;
    if (!ParseQueryTime(r.szTime, tOrder) || r.nVolume < 0 || r.nFilledVolume < 0 || r.nCancelledVolume < 0)
        return FALSE;
    order.nDealKind = nDealKind;
    order.strOrderNo = r.szOrderNo;
    CString strSymbol = r.szSymbol;
    strSymbol.Trim();
    order.strSymbolID = strSymbol;
    order.strSymbolName = r.szName;
    order.strSymbolName.Trim();
    order.tOrder = tOrder;
    order.cSide = r.nSide == 'B' || r.nSide == 'S' ? (char)r.nSide : 'N';
    order.nOrderType = r.nOrderType;
    order.nPriceType = r.nPriceType;
    order.nTradeType = nDealKind == KR_DEAL_OVERSEA ? r.nMarketId : r.nTradeType;
    order.nVolume = r.nVolume;
    order.nFilledVolume = r.nFilledVolume;
    order.nCancelledVolume = r.nCancelledVolume;
    order.nStatusCode = r.nActions;
    order.strStatusText = r.szStatus;
    order.dwReportFlags = (DWORD)r.nReportFlags;
    order.nFlags = r.nFlags;
    order.nPriceDecimals = r.nPriceDecimals;
    order.dPrice = r.dPrice;
    CString strPrice;
    strPrice.Format("%g", r.dPrice);
    order.strPrice = strPrice;
    if (nDealKind == KR_DEAL_OVERSEA)
        order.strCurrencyID = r.szCurrency;
    return TRUE;
}

} // namespace

BOOL COrder::ImportQueryResData(ITSResultOrders* pResult, int nIndex)
{
    return ImportQueryRecord(*this, pResult, nIndex, KR_DEAL_STOCK);
}

BOOL COrder::ImportQueryFutOptData(ITSResultOrders* pResult, int nIndex)
{
    return ImportQueryRecord(*this, pResult, nIndex, KR_DEAL_FUTURES);
}

BOOL COrder::ImportHKQueryResData(ITSResultOrders* pResult, int nIndex)
{
    return ImportQueryRecord(*this, pResult, nIndex, KR_DEAL_OVERSEA);
}
