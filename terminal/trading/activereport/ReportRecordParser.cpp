/*
 * Turns fixed-width report records into the fields of a COrder. GetKind picks the layout from the
 * leading digits, and Parse passes the record to the matching reader, which cuts out its fields by
 * offset through ReadText and ReadNumber. A field that is missing or not numeric reads as empty
 * text or zero instead of an error, so the readers return FALSE just for a missing order or owner.
 * The caller therefore has to set pOwner first. Symbol IDs and names come through two replaceable
 * function pointers shared by all calls.
 */
#include "ReportRecordParser.h"

#include <KNProxyApi.h>
#include <MsgSymbol.h>

#include <climits>
#include <cstring>

#include "TradeInfoCache.h"

namespace {

BOOL KNSymbolId(LPCTSTR pszCode, CString& strId)
{
    // Room for 16 characters and a terminator. The last byte is set again after the call, so the
    // conversion to CString ends inside the buffer.
    char szOut[17] = {0};
    if (!KNGetZMID(-1, pszCode, szOut) || szOut[0] == '\0')
        return FALSE;
    szOut[16] = '\0';
    strId = szOut;
    return TRUE;
}

BOOL KNSymbolName(LPCTSTR pszId, CString& strName)
{
    SymbolInfo info;
    memset(&info, 0, sizeof(info));
    if (!KNGetSymbolInfo(pszId, &info))
        return FALSE;
    // The name is the text of the record's 50 bytes after the code.
    const char* pszName = reinterpret_cast<const char*>(info.reserved);
    // The length is bounded by the field, since a name that fills it would have no terminator to
    // stop at.
    strName = CString(pszName, (int)strnlen(pszName, sizeof(info.reserved)));
    return TRUE;
}

CReportRecordParser::SymbolIdFn g_pfnSymbolId = KNSymbolId;
CReportRecordParser::SymbolNameFn g_pfnSymbolName = KNSymbolName;

int Quantity(LONGLONG n)
{
    // Caps at INT_MAX, because an 11-digit field can exceed an int. There is no lower check:
    // ReadNumber yields no negative values, and SplitQuantities subtracts only when the result
    // cannot be below zero.
    return n > INT_MAX ? INT_MAX : (int)n;
}

// Anything but B or S, including a field past the end of the record, becomes N.
char Side(const CString& strRecord, int nAt)
{
    const CString str = CReportRecordParser::ReadText(strRecord, nAt, 1);
    return str == "B" || str == "S" ? str[0] : 'N';
}

// A price of an integer part and six digits of millionths.
double Millionths(const CString& strRecord, int nAt, int nIntWidth)
{
    // With a width of 7, "0000012" followed by "345600" gives 12 + 0.3456 = 12.3456.
    return (double)CReportRecordParser::ReadNumber(strRecord, nAt, nIntWidth) +
           (double)CReportRecordParser::ReadNumber(strRecord, nAt + nIntWidth, 6) * 0.000001;
}

}

void CReportRecordParser::SetSymbolLookups(SymbolIdFn pfnId, SymbolNameFn pfnName)
{
    // Each pointer is handled on its own: NULL restores that default lookup, so the pointers are
    // never null when called.
    g_pfnSymbolId = pfnId != NULL ? pfnId : KNSymbolId;
    g_pfnSymbolName = pfnName != NULL ? pfnName : KNSymbolName;
}

CString CReportRecordParser::ConvertSymbol(LPCTSTR pszCode)
{
    CString strId;
    // A failed or empty lookup falls back to the raw code, so the order still carries an
    // identifier.
    if (pszCode != NULL && *pszCode != 0 && g_pfnSymbolId(pszCode, strId) && !strId.IsEmpty())
        return strId;
    return pszCode != NULL ? pszCode : "";
}

CString CReportRecordParser::LookupSymbolName(LPCTSTR pszId)
{
    CString strName;
    if (pszId == NULL || *pszId == 0 || !g_pfnSymbolName(pszId, strName))
        strName.Empty();
    return strName;
}

CString CReportRecordParser::ReadText(const CString& strRecord, int nAt, int nWidth)
{
    // A start outside the record gives empty text, while Mid shortens a field that runs past the
    // end.
    if (nAt < 0 || nWidth <= 0 || nAt >= strRecord.GetLength())
        return CString();
    return strRecord.Mid(nAt, nWidth);
}

LONGLONG CReportRecordParser::ReadNumber(const CString& strRecord, int nAt, int nWidth)
{
    CString strField = ReadText(strRecord, nAt, nWidth);
    // Leading blanks are skipped and reading stops at the first non-digit: "  120" gives 120,
    // "12A4" gives 12, and a blank field gives 0.
    strField.TrimLeft(' ');
    LONGLONG n = 0;
    for (int i = 0; i < strField.GetLength() && strField[i] >= '0' && strField[i] <= '9'; ++i)
    {
        const int nDigit = strField[i] - '0';
        // Tested before the multiplication, so n never overflows; a value too large is returned as
        // LLONG_MAX.
        if (n > (LLONG_MAX - nDigit) / 10)
            return LLONG_MAX;
        n = n * 10 + nDigit;
    }
    return n;
}

// Combines a yyyymmdd date and an hhmmss time as local time. 20240315 and 93005 give 15 March
// 2024, 09:30:05. Zero stands for no time, both for a date out of range and for a failed mktime.
time_t CReportRecordParser::MakeTime(LONGLONG nDate, LONGLONG nTime)
{
    if (nDate <= 0 || nDate > 99991231)
        return 0;
    struct tm t = {};
    t.tm_year = (int)(nDate / 10000) - 1900;
    t.tm_mon = (int)(nDate % 10000 / 100) - 1;
    t.tm_mday = (int)(nDate % 100);
    t.tm_hour = (int)(nTime / 10000 % 100);
    t.tm_min = (int)(nTime % 10000 / 100);
    t.tm_sec = (int)(nTime % 100);
    // A negative value lets mktime work out whether daylight saving applies.
    t.tm_isdst = -1;
    const time_t tValue = mktime(&t);
    return tValue == (time_t)-1 ? 0 : tValue;
}

int CReportRecordParser::GetKind(const CString& strRecord)
{
    if (strRecord.IsEmpty() || strRecord.GetLength() > MAX_RECORD)
        return KIND_NONE;
    switch (ReadNumber(strRecord, 0, 2))
    {
    case 0:
    {
        // Blank leading characters also read as 0 and land here, so the type is compared as text:
        // a blank type is rejected instead of passing for "00".
        const CString strType = ReadText(strRecord, 8, 2);
        return strType == "00" ? KIND_DOMESTIC_ORDER : strType == "01" ? KIND_DOMESTIC_FILL : KIND_NONE;
    }
    case 1: return KIND_HONG_KONG;
    case 2: return KIND_OVERSEAS;
    default: return KIND_NONE;
    }
}

BOOL CReportRecordParser::Parse(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache)
{
    switch (GetKind(strRecord))
    {
    case KIND_DOMESTIC_ORDER: return ParseDomesticOrder(strRecord, pOrder);
    case KIND_DOMESTIC_FILL: return ParseDomesticFill(strRecord, pOrder);
    case KIND_HONG_KONG: return ParseHongKong(strRecord, pOrder, pCache);
    case KIND_OVERSEAS: return ParseOverseas(strRecord, pOrder, pCache);
    default: return FALSE;
    }
}

// Fills the fields at the same offsets in order and fill records. It uses pOrder and pOwner
// unchecked, so both callers test them first. The symbol ID has to be set before the name, which
// is looked up by it.
void CReportRecordParser::ReadDomesticCommon(const CString& strRecord, COrder* pOrder)
{
    pOrder->nDealKind = 0;
    pOrder->tReport = MakeTime(ReadNumber(strRecord, 17, 8), ReadNumber(strRecord, 25, 6));
    pOrder->strAccountID = pOrder->pOwner->GetKey2();
    pOrder->strAccountText = pOrder->pOwner->GetAccountLabel();
    pOrder->nTradeType = (int)ReadNumber(strRecord, 12, 1);
    pOrder->nOrderType = (int)ReadNumber(strRecord, 50, 1);
    pOrder->cSide = Side(strRecord, 49);
    CString strCode = ReadText(strRecord, 43, 6);
    strCode.TrimRight();
    pOrder->strSymbolID = ConvertSymbol(strCode);
    pOrder->strSymbolName = LookupSymbolName(pOrder->strSymbolID);
    // Hundredths: shown with two decimals.
    pOrder->dPrice = HundredthsToPrice(ReadNumber(strRecord, 59, 6));
    pOrder->nPriceDecimals = 2;
    pOrder->strOrderNo = ReadText(strRecord, 31, 5);
}

BOOL CReportRecordParser::ParseDomesticOrder(const CString& strRecord, COrder* pOrder)
{
    if (pOrder == NULL || pOrder->pOwner == NULL)
        return FALSE;
    ReadDomesticCommon(strRecord, pOrder);
    pOrder->dwReportFlags = ORDER_FLAG_ORDER;
    const LONGLONG nChange = ReadNumber(strRecord, 10, 2);
    const LONGLONG nFirst = ReadNumber(strRecord, 51, 8);
    const LONGLONG nSecond = ReadNumber(strRecord, 66, 3);
    // For change codes 3 and 4 the two quantity fields swap roles: the first holds the cancelled
    // amount and the second the order volume. With 300 and 200, volume is 200 and cancelled is
    // 300; under another code the volume is 300 and nothing is cancelled.
    if (nChange == 3 || nChange == 4)
    {
        pOrder->nVolume = Quantity(nSecond);
        pOrder->nCancelledVolume = Quantity(nFirst);
    }
    else
    {
        pOrder->nVolume = Quantity(nFirst);
        pOrder->nCancelledVolume = 0;
    }
    // An order record gives no filled amount here; -1 keeps that apart from a real zero.
    pOrder->nFilledVolume = -1;
    if (nChange == 3)
        pOrder->dwReportFlags |= ORDER_FLAG_CHANGE;
    else if (nChange == 4)
        pOrder->dwReportFlags |= ORDER_FLAG_DELETE;
    // A non-zero code marks the order as failed and brings its message along. Otherwise the text
    // is cleared, so a reused order keeps no old error.
    if (ReadNumber(strRecord, 91, 2) != 0)
    {
        pOrder->dwReportFlags |= ORDER_FLAG_FAILED;
        pOrder->strErrorText = ReadText(strRecord, 96, 60);
        pOrder->strErrorText.Trim();
    }
    else
        pOrder->strErrorText.Empty();
    return TRUE;
}

BOOL CReportRecordParser::ParseDomesticFill(const CString& strRecord, COrder* pOrder)
{
    if (pOrder == NULL || pOrder->pOwner == NULL)
        return FALSE;
    ReadDomesticCommon(strRecord, pOrder);
    pOrder->dwReportFlags = ORDER_FLAG_FILL;
    // Only the filled amount is taken from this quantity field; nVolume and nCancelledVolume keep
    // the values the caller passed in.
    pOrder->nFilledVolume = Quantity(ReadNumber(strRecord, 51, 8));
    return TRUE;
}

BOOL CReportRecordParser::ParseHongKong(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache)
{
    return ParseForeign(strRecord, pOrder, pCache, FALSE);
}

BOOL CReportRecordParser::ParseOverseas(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache)
{
    return ParseForeign(strRecord, pOrder, pCache, TRUE);
}

// The two layouts agree up to the quantity A; from the price on the overseas one is shifted by
// its wider integer parts.
BOOL CReportRecordParser::ParseForeign(const CString& strRecord, COrder* pOrder, const CTradeInfoCache* pCache,
                                       BOOL bOverseas)
{
    if (pOrder == NULL || pOrder->pOwner == NULL)
        return FALSE;
    // The shift is one character after the first price and two after the average price, as each
    // has one more integer digit. The currency thus starts at 146 for Hong Kong and at 148
    // overseas.
    const int nShift = bOverseas ? 1 : 0;
    const int nIntWidth = 7 + nShift;
    pOrder->nTradeType = 0;
    pOrder->nDealKind = 4;
    pOrder->strAccountID = pOrder->pOwner->GetKey2();
    pOrder->strAccountText = pOrder->pOwner->GetAccountLabel();
    pOrder->strOrderNo = ReadText(strRecord, 30, 8);
    pOrder->strOrderNo.Trim();
    // Overseas records have their own order date, stored as midnight. Hong Kong orders copy the
    // report time, which must be set before that copy.
    if (bOverseas)
        pOrder->tOrder = MakeTime(ReadNumber(strRecord, 151, 8), 0);
    pOrder->tReport = MakeTime(ReadNumber(strRecord, 38, 8), ReadNumber(strRecord, 46, 6));
    if (!bOverseas)
        pOrder->tOrder = pOrder->tReport;
    pOrder->tHighlightUntil = 0;
    // The status code is stored before the cache lookup, which receives just the order. The lookup
    // also precedes SplitQuantities, which reads the order's flags.
    pOrder->nStatusCode = (int)ReadNumber(strRecord, 16, 2);
    if (pCache != NULL)
        pCache->LookupStatus(pOrder);
    pOrder->nPriceType = (int)ReadNumber(strRecord, 76 + nShift, 1);
    pOrder->cSide = Side(strRecord, 77 + nShift);
    CString strCode = ReadText(strRecord, 78 + nShift, 16);
    strCode.TrimRight();
    // nDealKind is passed along here, so it must already be set.
    pOrder->ConvertSymbol(ConvertSymbol(strCode), pOrder->nDealKind);
    pOrder->strSymbolName = LookupSymbolName(pOrder->strSymbolID);
    if (pCache != NULL)
        pCache->ResolveMarketBySuffix(pOrder);
    const LONGLONG nA = ReadNumber(strRecord, 52, 11);
    const LONGLONG nB = ReadNumber(strRecord, 100 + nShift, 11);
    const LONGLONG nC = ReadNumber(strRecord, 111 + nShift, 11);
    const LONGLONG nD = ReadNumber(strRecord, 122 + nShift, 11);
    SplitQuantities(pOrder->dwReportFlags, nA, nB, nC, nD, pOrder);
    pOrder->dPrice = Millionths(strRecord, 63, nIntWidth);
    pOrder->strCurrencyID = ReadText(strRecord, 146 + 2 * nShift, 3);
    pOrder->strCurrencyID.Trim();
    if (pCache != NULL)
        pCache->LookupCurrency(pOrder);
    pOrder->dAvgPrice = Millionths(strRecord, 133 + nShift, nIntWidth);
    return TRUE;
}

// Stores B as volume, C as filled and A as the fourth volume, then derives the cancelled amount as
// B minus D. With B 1000, D 700 and C 200, 300 are cancelled.
void CReportRecordParser::SplitQuantities(DWORD dwFlags, LONGLONG nA, LONGLONG nB, LONGLONG nC, LONGLONG nD,
                                          COrder* pOrder)
{
    if (pOrder == NULL)
        return;
    pOrder->nVolume = Quantity(nB);
    pOrder->nFilledVolume = Quantity(nC);
    pOrder->nFourthVolume = Quantity(nA);
    // A failure without a change or delete flag counts as nothing cancelled, whatever B and D say.
    // The same holds when the amounts break the order B >= D >= C or when B is zero.
    const BOOL bErrorOnly = (dwFlags & ORDER_FLAG_FAILED) != 0 && (dwFlags & (ORDER_FLAG_DELETE | ORDER_FLAG_CHANGE)) == 0;
    if (nB < nD || nD < nC || nB < 1 || bErrorOnly)
        pOrder->nCancelledVolume = 0;
    else
        pOrder->nCancelledVolume = Quantity(nB - nD);
}
