/*
 * Fills an order object from the broker's query records, turns its figures into display text, and
 * saves or loads it as XML. The Import methods each copy one record type, passing fixed-width text
 * through OrderText and times through OrderStampTime; the domestic ones also resolve symbol and
 * name through ConvertSymbol. That step depends on nDealKind, so the kind has to be right before
 * it runs. FormatOrderNumber supplies the price text both for the imports and for the XML. A
 * process-wide counter, changed by interlocked calls, tracks live objects.
 */
#include "Order.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <KRProxy2.h>

#include "StockMgr2.h"
#include "ovTrade.h"
#include <ovStock.h>
#include <XTPPropExchangeXMLNode.h>

// The part before the first point: 1234.TW gives 1234, and an id without a point is returned
// whole.
CString COrder::GetCode() const
{
    int nDot = strSymbolID.Find('.');
    return nDot >= 0 ? strSymbolID.Left(nDot) : strSymbolID;
}

// Only trims and stores the id. The overload with output strings is the one that adds a market
// suffix and looks up the name.
void COrder::ConvertSymbol(LPCSTR pszSymbol, int /*nDealKind*/)
{
    CString str = pszSymbol != NULL ? pszSymbol : "";
    str.Trim();
    strSymbolID = str;
}

namespace {

// The whole part of a number text grouped by thousands: an optional '@', '+' or '-', digits, and
// an optional '.' with digits; FALSE (the text left as it is) for anything else.
BOOL GroupThousands(CString& str)
{
    const int nLen = str.GetLength();
    int nStart = 0;
    // At most two leading signs are skipped, so that a mark and a sign can stand together:
    // @-1234567.5 becomes @-1,234,567.5.
    while (nStart < nLen && (str[nStart] == '@' || str[nStart] == '+' || str[nStart] == '-') && nStart < 2)
        ++nStart;
    int nEnd = nStart;
    while (nEnd < nLen && str[nEnd] >= '0' && str[nEnd] <= '9')
        ++nEnd;
    if (nEnd == nStart)
        return FALSE;
    if (nEnd < nLen)
    {
        if (str[nEnd] != '.')
            return FALSE;
        for (int i = nEnd + 1; i < nLen; ++i)
            if (str[i] < '0' || str[i] > '9')
                return FALSE;
    }
    CString strOut = str.Left(nStart);
    for (int i = nStart; i < nEnd; ++i)
    {
        strOut += str[i];
        // A comma follows a digit when the count of whole digits still to come is a multiple of
        // three.
        const int nLeft = nEnd - i - 1;
        if (nLeft > 0 && nLeft % 3 == 0)
            strOut += ',';
    }
    strOut += str.Mid(nEnd);
    str = strOut;
    return TRUE;
}

} // namespace

// A negative nDecimals keeps the decimals as written and only groups the digits. Otherwise the
// text is rounded first: 1234.5 with 2 gives 1,234.50. Text that does not parse completely as a
// number is returned unchanged and ungrouped.
CString COrder::ConvertNumber(LPCSTR pszText, int nDecimals)
{
    CString str = pszText != NULL ? pszText : "";
    if (str.IsEmpty())
        return str;
    if (nDecimals >= 0)
    {
        char* pEnd = NULL;
        const double d = strtod(str, &pEnd);
        if (pEnd == (LPCSTR)str || *pEnd != '\0')
            return str;
        str.Format("%.*f", nDecimals > 10 ? 10 : nDecimals, d);
    }
    GroupThousands(str);
    return str;
}

// Form 0 is the code followed by the name, if there is one; other forms give the full id.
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

// The size without its sign picks the unit: 99999 stays as it is, 250000 becomes 250K and
// 150000000 becomes 150M.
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

CString COrder::FormatOrderNumber(double dValue)
{
    if (!std::isfinite(dValue) || dValue == 0.0)
        return "0";
    // The value to 15 significant digits, then the fewest decimals that read back as it.
    char szDigits[40];
    // Fifteen digits drop the noise of binary fractions: 0.1 + 0.2 is held as 0.30000000000000004
    // and becomes 0.3, which the loop then finds with one decimal.
    snprintf(szDigits, sizeof(szDigits), "%.15g", dValue);
    const double dRounded = strtod(szDigits, NULL);
    const int kMaxDecimals = 20;
    char szText[400];
    for (int nDecimals = 0; nDecimals <= kMaxDecimals; ++nDecimals)
    {
        snprintf(szText, sizeof(szText), "%.*f", nDecimals, dRounded);
        if (strtod(szText, NULL) == dRounded)
            break;
    }
    // Past the largest count: trailing zeros go.
    char* pEnd = szText + strlen(szText);
    // Zeros are trimmed only behind a point; without this test 100 would shrink to 1. A value such
    // as 1e-25 never reads back within 20 decimals, so it is trimmed down to 0.
    if (strchr(szText, '.') != NULL)
    {
        while (pEnd > szText && pEnd[-1] == '0')
            *--pEnd = 0;
        if (pEnd > szText && pEnd[-1] == '.')
            *--pEnd = 0;
    }
    if (strcmp(szText, "-0") == 0 || szText[0] == 0)
        return "0";
    return szText;
}

namespace {
// Changed only through interlocked calls, so that orders may be created and destroyed on several
// threads.
volatile LONG g_nLiveOrders = 0;
}

COrderLiveCount::COrderLiveCount()
{
    ::InterlockedIncrement(&g_nLiveOrders);
}

// A copy is destroyed on its own and lowers the count then, so it has to raise it here. Without
// this constructor the count would drift downwards.
COrderLiveCount::COrderLiveCount(const COrderLiveCount&)
{
    ::InterlockedIncrement(&g_nLiveOrders);
}

COrderLiveCount::~COrderLiveCount()
{
    ::InterlockedDecrement(&g_nLiveOrders);
}

// The count is a snapshot and may change as soon as it is read.
long COrderLiveCount::Get()
{
    return g_nLiveOrders;
}

namespace {

// The symbol's name as the market-data service lists it (SymbolInfo: 50 bytes after the code);
// empty when the service does not know the symbol.
CString MarketDataName(const CString& strSymbol)
{
    CStockFeed* pFeed = ovStockGetFeed();
    SymbolInfo info;
    // The record is zeroed first, so a name field the service leaves untouched reads as empty.
    memset(&info, 0, sizeof(info));
    if (pFeed == NULL || !pFeed->GetSymbolInfo(strSymbol, &info))
        return CString();
    const char* pszName = reinterpret_cast<const char*>(info.reserved);
    // The name may fill its field with no terminator, so its length is bounded by the field size.
    CString strName(pszName, (int)strnlen(pszName, sizeof(info.reserved)));
    strName.TrimRight();
    return strName;
}

} // namespace

// Gives the full symbol and the best name at hand. A bare stock code 1234 becomes 1234.TW, while
// other deal kinds keep their text as it is. An empty symbol yields an empty name without any
// lookup.
void COrder::ConvertSymbol(LPCSTR pszSymbol, int nDealKind, CString& strSymbol, CString& strName)
{
    strSymbol = pszSymbol != NULL ? pszSymbol : "";
    strSymbol.Trim();
    // A domestic code the broker gives bare is a symbol of the domestic market.
    if (nDealKind == KR_DEAL_STOCK && !strSymbol.IsEmpty() && strSymbol.Find('.') < 0)
        strSymbol += ".TW";
    strName.Empty();
    if (strSymbol.IsEmpty())
        return;
    // A pooled symbol without base attributes is named by its id: the market-data service's
    // name then, as for a symbol not pooled at all.
    CString strPooled;
    if (CStockKey* pKey = StockMgr().GetPoolStockKey(strSymbol))
        strPooled = pKey->GetName();
    if (!strPooled.IsEmpty() && strPooled != strSymbol)
    {
        strName = strPooled;
        return;
    }
    strName = MarketDataName(strSymbol);
    // At this point the pooled name is either empty or the symbol itself, so the id serves as the
    // last resort.
    if (strName.IsEmpty())
        strName = strPooled;
}

CString COrder::FormatOTString(int /*nCreditType*/, int nForm) const
{
    CString str;
    // The texts for order types 0 to 6 lie under consecutive string ids, so type 3 loads 37156.
    // Other types leave the text empty.
    if (nOrderType >= 0 && nOrderType <= 6)
        str.LoadString(37153 + nOrderType);
    // Form 1 adds the side, but only for B or S; an order without a side gets the type text alone.
    if (nForm == 1 && (cSide == 'B' || cSide == 'S'))
    {
        CString strSide;
        strSide.LoadString(cSide == 'B' ? 37143 : 37144);
        str += strSide;
    }
    return str;
}

// One routine serves both directions: each PX call writes the variable when saving and fills it
// when loading. A field added here is therefore saved and loaded under the same name and default,
// and renaming a key makes stored values fall back to the default.
void COrder::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    // Side, price and bFlags2 go through local variables because their member types do not fit the
    // exchange calls. The price travels as text to keep its decimal form.
    CString strSide(cSide, 1);
    CString strPriceText = FormatOrderNumber(dPrice);
    int nFlags2 = bFlags2;
    PX_Int(pPX, "DealType", nDealKind, 0);
    PX_Int(pPX, "TT", nTradeType, 0);
    PX_String(pPX, "BS", strSide, "N");
    PX_String(pPX, "ID", strSymbolID, "");
    PX_String(pPX, "Name", strSymbolName, "");
    PX_String(pPX, "DealAcc", strAccountID, "");
    PX_Int(pPX, "Vol", nVolume, 0);
    PX_String(pPX, "Price", strPriceText, "0");
    PX_Int(pPX, "OT", nOrderType, 0);
    PX_Int(pPX, "PT", nPriceType, 0);
    PX_Int(pPX, "Offset", nOpenClose, 0);
    PX_Int(pPX, "Cond", nTimeInForce, 0);
    PX_Int(pPX, "OFT", nFlags, 0);
    PX_Int(pPX, "FT", nFlags2, 0);
    PX_String(pPX, "MarketName", strMarketName, "");
    PX_String(pPX, "CurrencyID", strCurrencyID, "");
    PX_String(pPX, "CurrencyName", strCurrencyName, "");
    // The locals are copied back only on loading; when saving, the members already hold the
    // values.
    if (pPX->IsLoading())
    {
        cSide = strSide.IsEmpty() ? 'N' : strSide[0];
        dPrice = atof(strPriceText);
        bFlags2 = (BYTE)nFlags2;
    }
}

namespace {

// "yyyymmddhhmmss" as a local time; 0 for another text.
time_t OrderStampTime(const char* pszStamp, size_t nField)
{
    char sz[15] = "";
    // The field has a fixed width and may lack a terminator, so reading stops at its size. Text
    // beyond the first 14 characters is ignored here, whereas IsOrderStamp refuses it.
    const size_t nLen = strnlen(pszStamp, nField);
    if (nLen < 14)
        return 0;
    memcpy(sz, pszStamp, 14);
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    const char* p = sz;
    for (int i = 0; i < 6; ++i)
    {
        for (int k = 0; k < widths[i]; ++k, ++p)
        {
            if (*p < '0' || *p > '9')
                return 0;
            v[i] = v[i] * 10 + (*p - '0');
        }
    }
    struct tm t = {};
    // The C library counts years from 1900 and months from 0.
    t.tm_year = v[0] - 1900;
    t.tm_mon = v[1] - 1;
    t.tm_mday = v[2];
    t.tm_hour = v[3];
    t.tm_min = v[4];
    t.tm_sec = v[5];
    // A value of -1 lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    const time_t tValue = mktime(&t);
    // Failure is turned into 0, the value used for no time throughout these imports.
    return tValue == (time_t)-1 ? 0 : tValue;
}

// Empty, or yyyymmddhhmmss with a month, day and time of day in range.
BOOL IsOrderStamp(const char* pszStamp, size_t nField)
{
    const size_t nLen = strnlen(pszStamp, nField);
    if (nLen == 0)
        return TRUE;
    if (nLen != 14)
        return FALSE;
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    const char* p = pszStamp;
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < widths[i]; ++k, ++p)
        {
            if (*p < '0' || *p > '9')
                return FALSE;
            v[i] = v[i] * 10 + (*p - '0');
        }
    // The ranges are tested here because mktime does not refuse them: it would carry a month 13
    // over into January of the next year. Second 60 passes as a leap second.
    return v[1] >= 1 && v[1] <= 12 && v[2] >= 1 && v[2] <= 31 && v[3] <= 23 && v[4] <= 59 && v[5] <= 60;
}

// yyyymmdd as local midnight; 0 for no date.
time_t OrderDateTime(int nDate)
{
    if (nDate <= 0)
        return 0;
    char sz[16];
    // A date such as 20250307 becomes 20250307000000, so one parser handles both forms.
    snprintf(sz, sizeof(sz), "%08d000000", nDate);
    return OrderStampTime(sz, sizeof(sz));
}

// Taking the field as an array reference passes its size along and keeps a bare pointer from
// compiling.
template <size_t N>
CString OrderText(const char (&field)[N])
{
    return CString(KRGetText(field).c_str());
}

CString OrderPriceText(double dPrice)
{
    return COrder::FormatOrderNumber(dPrice);
}

// The quantities, actions, number, time and status of an order-query record (securities or
// futures and options); a failed order's status is shown as a link to its error.
template <class R> void ImportOrderState(COrder& o, const R* p)
{
    // A template, because the two record types share these field names but no common type is used
    // here.
    o.nFilledVolume = p->nFilled;
    o.nCancelledVolume = p->nCancelled;
    o.nActionFlags = p->nActions;
    o.strOrderNo = OrderText(p->szOrderNo);
    o.tOrder = OrderStampTime(p->szTime, sizeof(p->szTime));
    o.strStatusText = OrderText(p->szStatus);
    // Code 0 marks a failed order and 1 any other. The error text is emptied on success, so an
    // object that is filled again keeps no old message.
    o.nStatusCode = p->nFailed != 0 ? 0 : 1;
    o.strErrorText = p->nFailed != 0 ? OrderText(p->szError) : CString();
}

} // namespace

// The time of an overseas record for OrderHKImport.cpp: FALSE for a text other than empty or a
// valid yyyymmddhhmmss (then 0).
BOOL OrderReadStamp(const char* pszStamp, size_t nField, time_t& tValue)
{
    tValue = IsOrderStamp(pszStamp, nField) ? OrderStampTime(pszStamp, nField) : 0;
    // An empty stamp is valid and gives 0, so a 0 result counts as failure only when there was
    // text.
    return IsOrderStamp(pszStamp, nField) && (pszStamp[0] == 0 || tValue != 0);
}

// The record does not set nDealKind, and ConvertSymbol reads it, so the caller must have set the
// kind beforehand; it decides whether a bare code gets its market suffix.
BOOL COrder::ImportQueryResData(const KRP_QUERYORDER_RECORD* p)
{
    if (p == NULL)
        return FALSE;
    nTradeType = p->nTradeType;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    cSide = p->cSide;
    nOrderType = p->nOrderType;
    nPriceType = p->nPriceType;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    nVolume = p->nQty;
    ImportOrderState(*this, p);
    return TRUE;
}

BOOL COrder::ImportQueryFutOptData(const KRP_TFX_QUERYORDER_RECORD* p)
{
    if (p == NULL || p->szSymbol[0] == 0)
        return FALSE;
    // A kind outside the range from futures to option combination is taken as futures. This is
    // settled before ConvertSymbol, which would otherwise see the object's previous kind.
    nDealKind = p->nDealKind >= KR_DEAL_FUTURES && p->nDealKind <= KR_DEAL_OPTCOMB ? p->nDealKind : KR_DEAL_FUTURES;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    cSide = p->cSide;
    nVolume = p->nQty;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    nOpenClose = p->nOpenClose;
    nTimeInForce = p->nCondition;
    ImportOrderState(*this, p);
    return TRUE;
}

BOOL COrder::ImportMatchResData(const KRP_QUERYMATCH_RECORD* p)
{
    if (p == NULL)
        return FALSE;
    nTradeType = p->nTradeType;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    cSide = p->cSide;
    nOrderType = p->nOrderType;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    // The record describes a fill, so its quantity is both the order volume and the filled volume.
    nVolume = p->nQty;
    nFilledVolume = p->nQty;
    dFillAmount = p->dAmount;
    dTradeFee = p->dFee;
    nTax = p->nTax;
    strOrderNo = OrderText(p->szOrderNo);
    tOrder = OrderStampTime(p->szTime, sizeof(p->szTime));
    return TRUE;
}

BOOL COrder::ImportFutOptQueryMatchData(const KRP_TFX_QUERYMATCH_RECORD* p)
{
    if (p == NULL || p->szSymbol[0] == 0)
        return FALSE;
    nDealKind = p->nDealKind >= KR_DEAL_FUTURES && p->nDealKind <= KR_DEAL_OPTCOMB ? p->nDealKind : KR_DEAL_FUTURES;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    cSide = p->cSide;
    nVolume = p->nQty;
    nFilledVolume = p->nQty;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    dTradeFee = p->dFee;
    nTax = p->nTax;
    strOrderNo = OrderText(p->szOrderNo);
    tOrder = OrderStampTime(p->szTime, sizeof(p->szTime));
    return TRUE;
}

BOOL COrder::ImportBookStockResData(const KRP_QUERYTRANS_RECORD* p)
{
    if (p == NULL)
        return FALSE;
    // The record has a date but no time of day, so the time becomes local midnight, or 0 when
    // there is no date.
    tOrder = OrderDateTime(p->nDate);
    nOrderType = p->nOrderType;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    cSide = p->cSide;
    nVolume = p->nQty;
    nFilledVolume = p->nQty;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    dFillAmount = p->dAmount;
    dTradeFee = p->dFee;
    nTax = p->nTax;
    // The order of this list fixes the meaning of each slot in nBookFigures. The copy takes its
    // size from the member, so the list and the array must keep the same length.
    const int figures[7] = {p->nOwnFunds, p->nFinancing, p->nShortFee, p->nBorrowFee,
                            p->nInterest, p->nTaxAmount, p->nNet};
    memcpy(nBookFigures, figures, sizeof(nBookFigures));
    return TRUE;
}

BOOL COrder::ImportBookCreditResData(const KRP_QUERYCREDIT_RECORD* p)
{
    if (p == NULL)
        return FALSE;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    nOrderType = p->nOrderType;
    nCreditShares = p->nShares;
    nCreditClosed = p->nClosed;
    // The volume is what is still open: 5000 shares with 2000 closed leaves 3000.
    nVolume = p->nShares - p->nClosed;
    dFillAmount = p->dPrice;
    nCreditFigure1 = p->nFigure1;
    nCreditFigure2 = p->nFigure2;
    nCreditGuarantee = p->nGuarantee;
    dCreditRatio = p->dRatio;
    // The live price comes later.
    dPrice = 0.0;
    return TRUE;
}

BOOL COrder::ImportHoldingData(const KRP_QUERYHOLDING_RECORD* p)
{
    if (p == NULL)
        return FALSE;
    ConvertSymbol(OrderText(p->szSymbol), nDealKind, strSymbolID, strSymbolName);
    // The figures are three groups of six: custody, margin and short. CalcHoldPrice reads the raw
    // array later, so it is kept next to the rearranged values.
    memcpy(nHoldFigures, p->nFigures, sizeof(nHoldFigures));
    // Shown per group: yesterday, ordered to buy, ordered to sell, filled buy, filled sell.
    auto shown = [&](int nGroup, int* pOut) {
        const int* f = nHoldFigures + 6 * nGroup;
        // Shown order differs from stored order: both order figures come before both fills, and
        // slot 1 is left out. The short group thus starts at slot 12 and shows slots 12, 14, 16,
        // 15 and 17.
        const int values[5] = {f[0], f[2], f[4], f[3], f[5]};
        memcpy(pOut, values, sizeof(values));
    };
    int custody[5];
    shown(0, custody);
    nHoldYesterday = custody[0];
    nTodayBuyOrders = custody[1];
    nTodaySellOrders = custody[2];
    nTodayBought = custody[3];
    nTodaySold = custody[4];
    shown(1, nMarginHold);
    shown(2, nShortHold);
    return TRUE;
}

double COrder::CalcHoldPrice(double dNow) const
{
    // Per group: yesterday 0, filled buy 3, filled sell 5. A short balance grows with the
    // short sales and shrinks with the covering buys.
    const int* custody = nHoldFigures;
    const int* margin = nHoldFigures + 6;
    const int* shorts = nHoldFigures + 12;
    // Custody of 1000 with 500 bought and 200 sold makes 1300. A short balance of 1000 with 500
    // sold and 200 covered also makes 1300. At a price of 10 the two together give 26000. The
    // casts make the sums run in double, so large holdings do not overflow an int.
    const double dShares = ((double)custody[0] + custody[3] - custody[5]) + ((double)margin[0] + margin[3] - margin[5]) +
                           ((double)shorts[0] + shorts[5] - shorts[3]);
    return dShares * dNow;
}

// Gives a price one tick more willing to trade than the current one. With no key or no current
// price it returns FALSE and dOut is 0.
BOOL COrder::CalcPricePT4HK(CStockKey* pKey, double& dOut, BOOL bBuy) const
{
    dOut = 0.0;
    if (pKey == NULL)
        return FALSE;
    CStockMgr2& pool = StockMgr();
    const double dNow = pool.GetPriceNow(pKey);
    if (dNow == 0.0)
        return FALSE;
    // One tick toward a fill: up for a buy, down for a sell.
    dOut = dNow;
    const INT32 nBase = pool.GetDecimalBase(pKey, 0);
    if (nBase > 0 && dNow > 0.0)
    {
        // Prices are searched as whole numbers: base 100 turns 12.35 into 1235. The added 0.1
        // stops a product such as 1234.9999 from being cut to 1234.
        const INT32 nTicks = (INT32)(nBase * dNow + 0.1);
        const INT32 nNext = bBuy ? pKey->FindUpperPrice1(nTicks) : pKey->FindLowerPrice1(nTicks);
        // If the search finds no neighbouring price, the current price stands and the call still
        // succeeds.
        if (nNext > 0)
            dOut = (double)nNext / nBase;
    }
    return TRUE;
}

BOOL COrder::ImportHKQueryResData(const KRP_HK_QUERYORDER_RECORD* p)
{
    // The checks all come before the first assignment, so a refused record leaves the order as it
    // was. An empty time is accepted, but not an empty order number or a negative quantity.
    if (p == NULL || p->szOrderNo[0] == 0 || !IsOrderStamp(p->szTime, sizeof(p->szTime)) || p->nVolume < 0 ||
        p->nFilledVolume < 0 || p->nCancelledVolume < 0)
        return FALSE;
    const time_t tStamp = OrderStampTime(p->szTime, sizeof(p->szTime));
    if (p->szTime[0] != 0 && tStamp == 0)
        return FALSE;
    nDealKind = KR_DEAL_OVERSEA;
    strOrderNo = OrderText(p->szOrderNo);
    // The record brings its own symbol and name, so they are just trimmed and neither the pool nor
    // the market-data service is asked.
    strSymbolID = OrderText(p->szSymbol);
    strSymbolID.Trim();
    strSymbolName = OrderText(p->szName);
    strSymbolName.Trim();
    tOrder = tStamp;
    // A side other than B or S is stored as N, the same mark DoPropExchange uses for no side.
    cSide = p->nSide == 'B' || p->nSide == 'S' ? (char)p->nSide : 'N';
    nOrderType = p->nOrderType;
    nPriceType = p->nPriceType;
    nTradeType = p->nMarketId;
    nVolume = p->nVolume;
    nFilledVolume = p->nFilledVolume;
    nCancelledVolume = p->nCancelledVolume;
    nActionFlags = p->nActions;
    nStatusCode = p->nActions;
    strStatusText = OrderText(p->szStatus);
    dwReportFlags = (DWORD)p->nReportFlags;
    nFlags = p->nFlags;
    nPriceDecimals = p->nPriceDecimals;
    dPrice = p->dPrice;
    strPrice = OrderPriceText(p->dPrice);
    strCurrencyID = OrderText(p->szCurrency);
    return TRUE;
}
