// The overseas real-time holdings: the login service's trading-date kind of a trade type and a
// holding's market value.
#include "ovTrade.h"

int CDealMgr::ConvertTT2TDateType(int nTradeType)
{
    // The kinds are the trading-date keys the trading service registers: 0 domestic securities,
    // 3 futures and options, 100 overseas.
    if (IsStockTT(nTradeType))
        return 0;
    if (nTradeType >= 5 && nTradeType <= 8)
        return 3;
    if (nTradeType >= 99)
        return 100;
    return 0;
}

BOOL COrder::CalcHKHoldPrice(double dPrice, double& dValue) const
{
    // The current quantity (yesterday's plus today's buy fills less today's sell fills) at the
    // price, in the holding's currency; no contract multiplier.
    const double dShares = (double)nHoldFigures[0] + nHoldFigures[3] - nHoldFigures[5];
    dValue = dShares * dPrice;
    return TRUE;
}
