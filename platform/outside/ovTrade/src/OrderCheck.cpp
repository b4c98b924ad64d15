// COrder's check before an order joins a batch, and the texts of its results.
#include "Order.h"

#include <ovStock.h>

#include "StockMgr2.h"
#include "ovTrade.h"

// Checks an order field by field and returns the code of the first failure, which
// OrderCheckErrorString turns into text. Account and symbol come first, then volume, then price,
// so an order with several errors shows only the earliest. The up and down limits are looked up
// last, through the shared stock manager, and the order itself is not changed.
int COrder::IsValid(CStockKey* pKey) const
{
    if (strAccountID.IsEmpty())
        return ORDER_CHECK_NOACCOUNT;
    if (strSymbolID.IsEmpty())
        return ORDER_CHECK_NOSYMBOL;
    // Securities board lots go in whole lots of 1,000 shares; odd lots, futures and overseas
    // orders count single units.
    const BOOL bBoardLots = nDealKind == KR_DEAL_STOCK && nTradeType != 1;
    const int nUnit = bBoardLots ? 1000 : 1;
    if (nVolume <= 0 || nVolume % nUnit != 0)
        return ORDER_CHECK_VOLUME;
    // The maximum counts units, so 3,000 shares in board lots compare as 3.
    if (nDealKind != KR_DEAL_OVERSEA && nVolume / nUnit > GetMaxVol())
        return ORDER_CHECK_MAXVOL;
    // A price type other than 0 skips both the price and the limit checks.
    if (nPriceType != 0)
        return ORDER_CHECK_VALID;
    if (dPrice <= 0)
        return ORDER_CHECK_NOPRICE;
    if (pKey != NULL && nDealKind != KR_DEAL_OVERSEA)
    {
        CStockMgr2& pool = StockMgr();
        INT32 nUp = 0, nDown = 0;
        const INT32 nBase = pool.GetDecimalBase(pKey, 0);
        if (nBase > 0 && pool.GetProdUpDowmLimit(pKey, nUp, nDown) && nUp > 0)
        {
            // Adding 0.5 keeps a product just under a whole number from being cut down: base 100
            // and price 52.3 give 5230.
            const INT32 nTicks = (INT32)(dPrice * nBase + 0.5);
            if (nTicks > nUp || nTicks < nDown)
                return ORDER_CHECK_PRICE;
        }
    }
    return ORDER_CHECK_VALID;
}

CString COrder::OrderCheckErrorString(int nCode, LPCSTR pszSymbol)
{
    const char* pszText;
    switch (nCode)
    {
    case ORDER_CHECK_VALID: return CString();
    case ORDER_CHECK_NOACCOUNT: pszText = "請選擇交易帳號"; break;
    case ORDER_CHECK_NOSYMBOL: pszText = "商品代碼錯誤"; break;
    case ORDER_CHECK_VOLUME: pszText = "委託數量錯誤"; break;
    case ORDER_CHECK_MAXVOL: pszText = "委託數量超過上限"; break;
    case ORDER_CHECK_PRICE: pszText = "委託價格超過漲跌停範圍"; break;
    case ORDER_CHECK_NOPRICE: pszText = "請填入價格"; break;
    default: pszText = "委託資料錯誤"; break;
    }
    CString str;
    if (pszSymbol != NULL && *pszSymbol != 0)
        str.Format("%s: %s", pszSymbol, pszText);
    else
        str = pszText;
    return str;
}
