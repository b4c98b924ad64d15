#include "Order.h"

#include <cstdlib>

#include "StockMgr2.h"
#include "ovTrade.h"
#include <ovStock.h>
#include <XTPPropExchangeXMLNode.h>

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

void COrder::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    CString strSide(cSide, 1);
    CString strPriceText;
    strPriceText.Format("%.10g", dPrice);
    int nFlags2 = bFlags2;
    PX_Int(pPX, "DealType", nDealKind, 0);
    PX_Int(pPX, "TradeType", nTradeType, 0);
    PX_String(pPX, "BS", strSide, "N");
    PX_String(pPX, "ID", strSymbolID, "");
    PX_String(pPX, "Name", strSymbolName, "");
    PX_String(pPX, "Account", strAccountID, "");
    PX_Int(pPX, "Vol", nVolume, 0);
    PX_String(pPX, "Price", strPriceText, "0");
    PX_Int(pPX, "PT", nPriceType, 0);
    PX_Int(pPX, "OC", nOpenClose, 0);
    PX_Int(pPX, "TIF", nTimeInForce, 0);
    PX_Int(pPX, "Flags", nFlags, 0);
    PX_Int(pPX, "Flags2", nFlags2, 0);
    if (pPX->IsLoading())
    {
        cSide = strSide.IsEmpty() ? 'N' : strSide[0];
        dPrice = atof(strPriceText);
        bFlags2 = (BYTE)nFlags2;
    }
}

double COrder::CalcPricePT4HK(CStockKey* pKey, double dPrice, BOOL bBuy)
{
    if (pKey == NULL || dPrice <= 0)
        return dPrice;
    CStockMgr2& pool = StockMgr();
    const INT32 nBase = pool.GetDecimalBase(pKey, 0);
    const INT32 nTicks = (INT32)(nBase * dPrice + 0.1);
    const INT32 nNext = bBuy ? pKey->FindUpperPrice1(nTicks) : pKey->FindLowerPrice1(nTicks);
    return nBase > 0 ? (double)nNext / nBase : dPrice;
}
