// COrder's imports of the overseas account history: historical orders and fills and the trade
// statement's lines; the conversion of a record's date and time.
#include "Order.h"

#include <KRProxy2.h>

#include <cstdio>

// Fills a COrder from overseas history records and trade statement lines. Each import first checks
// the record and reads its times into locals, and writes to the order only when all of that
// succeeds, so a refused record leaves the order as it was. Fields a record does not carry keep
// their earlier values. Both statement imports share ImportStatementLine, whose dates go through
// ReadDate and ConvertTime, while the history imports read text stamps with OrderReadStamp.
BOOL OrderReadStamp(const char* pszStamp, size_t nField, time_t& tValue);

namespace {

// Takes the array by reference, so it accepts fixed-size record fields and not plain pointers.
template <size_t N>
CString RecordText(const char (&field)[N])
{
    return CString(KRGetText(field).c_str());
}

// The record holds the side as a character code in an integer; a value other than B or S becomes
// 'N'.
char SideOf(INT32 nSide)
{
    return nSide == 'B' || nSide == 'S' ? (char)nSide : 'N';
}

// The date of a record: 0 none; FALSE for a date that is no day.
BOOL ReadDate(INT32 nDate, time_t& tValue)
{
    // ConvertTime also returns 0 for a bad date, so the return value, not tValue, tells "none"
    // from "wrong".
    tValue = nDate != 0 ? COrder::ConvertTime(nDate, 0) : 0;
    return nDate == 0 || tValue != 0;
}

BOOL ImportStatementLine(COrder& o, const KRP_QUERYTRANS_RECORD_HK* p)
{
    time_t tTrade = 0, tSettle = 0;
    if (p == NULL || p->nVolume < 0 || !ReadDate(p->nTDate, tTrade) || !ReadDate(p->nSettleDate, tSettle))
        return FALSE;
    o.nDealKind = KR_DEAL_OVERSEA;
    o.strSymbolID = RecordText(p->szSymbol);
    o.strSymbolID.Trim();
    o.tReport = tTrade;
    o.tOrder = tTrade;
    // A missing settlement date is stored as -1, while a missing trade date stays 0.
    o.tSettle = p->nSettleDate != 0 ? tSettle : -1;
    o.cSide = SideOf(p->nSide);
    o.nTradeType = p->nMarketId;
    o.nVolume = p->nVolume;
    // A statement line is a finished trade, so its whole volume counts as filled.
    o.nFilledVolume = p->nVolume;
    o.dFillPrice = p->dPrice;
    o.dPrice = p->dPrice;
    o.strPrice = COrder::FormatOrderNumber(p->dPrice);
    o.dFillAmount = p->dAmount;
    for (int i = 0; i < KRP_TRANS_CHARGES; ++i)
        o.dCharges[i] = p->dCharges[i];
    o.strCurrencyID = RecordText(p->szCurrency);
    o.strRemark = RecordText(p->szSource);
    return TRUE;
}

} // namespace

// Turns yyyymmdd and hhmmss into local time, or 0 when they are no valid moment. For example,
// 20240131 and 93005 split into January 31, 2024, 9:30:05.
time_t COrder::ConvertTime(int nDate, int nTime)
{
    if (nDate < 19000101 || nDate > 99991231 || nTime < 0 || nTime > 235959)
        return 0;
    struct tm t = {};
    t.tm_year = nDate / 10000 - 1900;
    t.tm_mon = nDate / 100 % 100 - 1;
    t.tm_mday = nDate % 100;
    t.tm_hour = nTime / 10000;
    t.tm_min = nTime / 100 % 100;
    t.tm_sec = nTime % 100;
    // -1 lets mktime decide whether daylight saving applies.
    t.tm_isdst = -1;
    // The hour needs no test, since the range check above already keeps it at 23 or less.
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_min > 59 || t.tm_sec > 59)
        return 0;
    // mktime normalizes the struct it is given, so it works on a copy that is then compared with
    // t: 20230230 comes back as March 2 and is refused.
    struct tm check = t;
    const time_t tValue = mktime(&check);
    // A day the month does not have comes back as another day.
    if (tValue == (time_t)-1 || check.tm_mday != t.tm_mday || check.tm_mon != t.tm_mon)
        return 0;
    return tValue;
}

BOOL COrder::ImportHKHistQueResData(const KRP_QUERYHISORDER_REC_HK* p)
{
    time_t tStamp = 0;
    if (p == NULL || KRGetText(p->szOrderNo).empty() || !OrderReadStamp(p->szTime, sizeof(p->szTime), tStamp) ||
        p->nVolume < 0 || p->nFilledVolume < 0 || p->nCancelledVolume < 0)
        return FALSE;
    nDealKind = KR_DEAL_OVERSEA;
    strOrderNo = RecordText(p->szOrderNo);
    strSymbolID = RecordText(p->szSymbol);
    strSymbolID.Trim();
    tOrder = tStamp;
    cSide = SideOf(p->nSide);
    nOrderType = p->nOrderType;
    nPriceType = p->nPriceType;
    nTradeType = p->nMarketId;
    nVolume = p->nVolume;
    nFilledVolume = p->nFilledVolume;
    nCancelledVolume = p->nCancelledVolume;
    strStatusText = RecordText(p->szStatus);
    strErrorText = RecordText(p->szMessage);
    // The record's message serves both as error text and as action template.
    strActionTemplate = strErrorText;
    strCurrencyID = RecordText(p->szCurrency);
    strRemark = RecordText(p->szSource);
    strNetworkNo = RecordText(p->szOrderId);
    dPrice = p->dPrice;
    strPrice = COrder::FormatOrderNumber(p->dPrice);
    return TRUE;
}

// This record sets no order number, so strOrderNo keeps what it held; both the fill time and the
// order time must be readable.
BOOL COrder::ImportHKHistMatchResData(const KRP_QUERYHISMATCH_REC_HK* p)
{
    time_t tFill = 0, tPlaced = 0;
    if (p == NULL || !OrderReadStamp(p->szTime, sizeof(p->szTime), tFill) ||
        !OrderReadStamp(p->szOrderTime, sizeof(p->szOrderTime), tPlaced) || p->nVolume < 0)
        return FALSE;
    nDealKind = KR_DEAL_OVERSEA;
    strSymbolID = RecordText(p->szSymbol);
    strSymbolID.Trim();
    tReport = tFill;
    tOrder = tPlaced;
    cSide = SideOf(p->nSide);
    nOrderType = p->nOrderType;
    nPriceType = p->nPriceType;
    nTradeType = p->nMarketId;
    nVolume = p->nVolume;
    // The record describes one fill, so order, filled and event volume all take the same quantity.
    nFilledVolume = p->nVolume;
    nEventVolume = p->nVolume;
    dPrice = p->dPrice;
    dFillPrice = p->dPrice;
    strPrice = COrder::FormatOrderNumber(p->dPrice);
    strEventPrice = strPrice;
    dFillAmount = p->dAmount;
    strCurrencyID = RecordText(p->szCurrency);
    strRemark = RecordText(p->szSource);
    return TRUE;
}

BOOL COrder::ImportTLRBookStockResData(const KRP_QUERYTRANS_RECORD_HK* pRecord)
{
    return ImportStatementLine(*this, pRecord);
}

BOOL COrder::ImportHKBookStockResData(const KRP_QUERYTRANS_RECORD_HK* pRecord)
{
    if (!ImportStatementLine(*this, pRecord))
        return FALSE;
    // The commission is one of the charges already copied to dCharges; reading pRecord is valid
    // here because the shared import refuses NULL.
    dTradeFee = pRecord->dCharges[KRP_TRANS_COMMISSION];
    dAvgPrice = pRecord->dPrice;
    return TRUE;
}
