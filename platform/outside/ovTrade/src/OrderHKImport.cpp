// COrder's imports of the overseas trading views' records: the day's and reserved orders and the
// day's fills.
#include "Order.h"

#include <KRProxy2.h>

// Fills a COrder from the overseas trading views' order and fill records. The four public imports
// pass through two shared functions, ImportHKOrder and ImportHKFill, and ImportAuthQueryResData
// then adds the average price. Both shared functions test the pointer, order number, time stamps
// and volumes before the first write, so a FALSE result means the order is unchanged. A change to
// either one affects both of its callers.
BOOL OrderReadStamp(const char* pszStamp, size_t nField, time_t& tValue);

namespace {

template <size_t N>
CString RecordText(const char (&field)[N])
{
    return CString(KRGetText(field).c_str());
}

// Zero volumes pass and only negative ones are refused. An empty order number is refused as well.
BOOL ImportHKOrder(COrder& o, const KRP_QUERYORDER_RECORD_HK* p)
{
    time_t tStamp = 0;
    if (p == NULL || KRGetText(p->szOrderNo).empty() || !OrderReadStamp(p->szTime, sizeof(p->szTime), tStamp) ||
        p->nVolume < 0 || p->nFilledVolume < 0 || p->nCancelledVolume < 0)
        return FALSE;
    o.nDealKind = KR_DEAL_OVERSEA;
    o.strOrderNo = RecordText(p->szOrderNo);
    o.strSymbolID = RecordText(p->szSymbol);
    o.strSymbolID.Trim();
    o.tOrder = tStamp;
    // A side code other than B or S is kept as 'N', so later comparisons with 'B' and 'S' both
    // fail.
    o.cSide = p->nSide == 'B' || p->nSide == 'S' ? (char)p->nSide : 'N';
    o.nOrderType = p->nOrderType;
    o.nPriceType = p->nPriceType;
    o.nTradeType = p->nMarketId;
    o.nVolume = p->nVolume;
    o.nFilledVolume = p->nFilledVolume;
    o.nCancelledVolume = p->nCancelledVolume;
    o.nActionFlags = p->nActions;
    o.nStatusCode = p->nStatusCode;
    o.strStatusText = RecordText(p->szStatus);
    o.strErrorText = RecordText(p->szMessage);
    o.strCurrencyID = RecordText(p->szCurrency);
    o.strRemark = RecordText(p->szSource);
    o.strNetworkNo = RecordText(p->szNetworkNo);
    o.strReference = o.strNetworkNo;
    // Sets or clears only the reserved bit and keeps the other flags, so an order object that is
    // filled again does not stay marked as reserved.
    o.nFlags = p->nReserved != 0 ? (o.nFlags | ORDER_OPT_RESERVED) : (o.nFlags & ~ORDER_OPT_RESERVED);
    o.dPrice = p->dPrice;
    o.strPrice = COrder::FormatOrderNumber(p->dPrice);
    return TRUE;
}

BOOL ImportHKFill(COrder& o, const KRP_QUERYMATCH_RECORD_HK* p)
{
    // Both stamps go to locals first, so a bad order time cannot leave the fill time already
    // written.
    time_t tFill = 0, tOrder = 0;
    if (p == NULL || KRGetText(p->szOrderNo).empty() || !OrderReadStamp(p->szTime, sizeof(p->szTime), tFill) ||
        !OrderReadStamp(p->szOrderTime, sizeof(p->szOrderTime), tOrder) || p->nVolume < 0)
        return FALSE;
    o.nDealKind = KR_DEAL_OVERSEA;
    o.strOrderNo = RecordText(p->szOrderNo);
    o.strSymbolID = RecordText(p->szSymbol);
    o.strSymbolID.Trim();
    o.tReport = tFill;
    o.tOrder = tOrder;
    o.cSide = p->nSide == 'B' || p->nSide == 'S' ? (char)p->nSide : 'N';
    o.nOrderType = p->nOrderType;
    o.nPriceType = p->nPriceType;
    o.nTradeType = p->nMarketId;
    o.nVolume = p->nVolume;
    // One record is one fill: its quantity becomes the order, filled and event volume alike.
    o.nFilledVolume = p->nVolume;
    o.nEventVolume = p->nVolume;
    o.dFillPrice = p->dPrice;
    o.dPrice = p->dPrice;
    o.strEventPrice = COrder::FormatOrderNumber(p->dPrice);
    o.dFillAmount = p->dAmount;
    o.dTradeFee = p->dFee;
    o.strCurrencyID = RecordText(p->szCurrency);
    o.strRemark = RecordText(p->szSource);
    return TRUE;
}

} // namespace

BOOL COrder::ImportAuthQueryResData(const KRP_QUERYORDER_RECORD_HK* pRecord)
{
    if (!ImportHKOrder(*this, pRecord))
        return FALSE;
    // Runs only after a successful import, which has already ruled out a NULL record.
    dAvgPrice = pRecord->dAvgPrice;
    return TRUE;
}

BOOL COrder::ImportHKQueryResData(const KRP_QUERYORDER_RECORD_HK* pRecord)
{
    return ImportHKOrder(*this, pRecord);
}

BOOL COrder::ImportMatchReportResData(const KRP_QUERYMATCH_RECORD_HK* pRecord)
{
    return ImportHKFill(*this, pRecord);
}

BOOL COrder::ImportHKMatchResData(const KRP_QUERYMATCH_RECORD_HK* pRecord)
{
    return ImportHKFill(*this, pRecord);
}
