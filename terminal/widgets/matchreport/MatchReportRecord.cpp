/*
 * Turns one fixed-width report line into the texts and numbers of a displayable record. Each Parse
 * method copies the line into a CReportLine, lets TakeHeader read time, function code, account and
 * order number, then TakeSide, and finally works out symbol, price and quantity. Numeric values
 * are kept beside the texts because sorting and duplicate checks use them even where the text is
 * left blank.
 */
#include "MatchReportRecord.h"

#include "KNProxyApi.h"
#include "Lookups.h"
#include "Order.h"
#include "StaticKey.h"
#include "Utility.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
enum
{
    // Several of these start a run: IDS_CASH and IDS_FOK are also used with + 1 and + 2, and
    // IDS_ORDER and IDS_BUY_FILL are offset by the action or side value minus one. Reordering
    // those enums or the string resources would show wrong words.
    IDS_ORDER = 47456,
    IDS_BUY_FILL = 47471,
    IDS_CASH = 47475,
    IDS_FOK = 47478,
    IDS_LEG_BUY = 47481,
    IDS_LEG_SELL = 47482,
    IDS_MARKET = 37229,
    IDS_NO_REPORT = 47460
};

// The characters of a field as they stand; shorter where the line ends.
CString LineField(const char* pLine, int nLength, int nOffset, int nWidth)
{
    if (nOffset >= nLength)
        return CString();
    // With a line of 45 characters, offset 42 and width 10 this yields the 3 characters that are
    // left.
    return CString(pLine + nOffset, nOffset + nWidth > nLength ? nLength - nOffset : nWidth);
}

// A report line copied into a zero-filled buffer one byte longer than the longest line, so it is
// always terminated; fields are read within their width and the line's length.
class CReportLine
{
public:
    CReportLine(LPCSTR pszLine, int nMax) : m_nLength(0)
    {
        memset(m_buffer, 0, sizeof(m_buffer));
        if (pszLine == NULL)
            return;
        // A longer line is cut at nMax, not rejected. nMax must not exceed kFuturesLineMax, or the
        // copy would run past m_buffer.
        const size_t n = strnlen(pszLine, (size_t)nMax);
        memcpy(m_buffer, pszLine, n);
        m_nLength = (int)n;
    }
    CString Field(int nOffset, int nWidth) const { return LineField(m_buffer, m_nLength, nOffset, nWidth); }
    // A blank or missing field reads as 0, since atoi finds no digits.
    int Number(int nOffset, int nWidth) const { return atoi(Field(nOffset, nWidth)); }
    // Past the end of the line the result is '\0', which matches none of the side, kind or
    // condition letters tested by the callers.
    char At(int nOffset) const { return nOffset < m_nLength ? m_buffer[nOffset] : '\0'; }
    const char* Data() const { return m_buffer; }
    int Length() const { return m_nLength; }

private:
    char m_buffer[CMatchReportRecord::kFuturesLineMax + 1];
    int m_nLength;
};

CString Text(UINT nID)
{
    return LoadResText(nID);
}

// The program's own form of an exchange symbol; FALSE (the text unchanged) when the market-data
// object does not convert it.
BOOL ConvertSymbol(CString& strSymbol)
{
    char szOut[16] = {0};
    if (!KNGetZMID(-1, strSymbol, szOut) || szOut[0] == '\0')
        return FALSE;
    // Ends the text even if the call filled all 16 bytes.
    szOut[15] = '\0';
    strSymbol = szOut;
    return TRUE;
}

long long Pow10(int n)
{
    long long v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

// A raw price of nImplied decimals as text with the symbol's decimals; FALSE when the symbol is
// unknown.
BOOL FormatKnownPrice(const CString& strSymbol, int nRaw, int nImplied, CString& strText)
{
    CStaticKey key;
    CString strField;
    // Must come first: key is given the symbol only here, and the decimals and price text below
    // are asked of key.
    if (key.GetFieldString(strSymbol, 1, strField, 0) == OVSTOCK_NOVALUE)
        return FALSE;
    const int d = key.GetDecimalPt();
    // Rescales in 64 bits, so the range check below sees the true size before the cast to INT32.
    // Raw 12345 with 2 implied decimals stays 12345 for a symbol with 2, becomes 123450 for 3 and
    // 1234 for 1, where the last digit is cut off.
    long long v = d >= nImplied ? (long long)nRaw * Pow10(d - nImplied) : (long long)nRaw / Pow10(nImplied - d);
    if (v > INT_MAX || v < -INT_MAX)
        return FALSE;
    key.GetPriceString((INT32)v, strText, 0);
    return TRUE;
}

CString QuantityText(int nQuantity, BOOL bAt)
{
    CString str;
    str.Format(bAt ? "@%d" : "%d", nQuantity);
    return COrder::ConvertNumber(str, -1);
}

CString FuturesPrice(const CString& strSymbol, BOOL bConverted, int nRaw)
{
    CString str;
    // A raw price of 0 stands for a market order, not for a price of zero.
    if (nRaw == 0)
        return Text(IDS_MARKET);
    if (bConverted && FormatKnownPrice(strSymbol, nRaw, 3, str))
        return str;
    // Fallback for a symbol that is not converted or not known: raw 9500 shows as 9.5.
    str.Format("%g", nRaw * 0.001);
    return str;
}

CString ConditionText(char c)
{
    switch (c) {
    case 'F':
        return Text(IDS_FOK);
    case 'I':
        return Text(IDS_FOK + 1);
    case 'R':
        return Text(IDS_FOK + 2);
    default:
        return CString();
    }
}
} // namespace

CMatchReportRecord::CMatchReportRecord()
    : m_nTime(0), m_nAccount(0), m_nAction(0), m_nSide(0), m_nSequence(0), m_nFunction(0)
{
}

CMatchReportRecord CMatchReportRecord::Placeholder()
{
    CMatchReportRecord rec;
    rec.m_strNote = Text(IDS_NO_REPORT);
    return rec;
}

// The n...At arguments are offsets into the line, which differ between securities and futures.
// With bFirst FALSE the time, account and order number texts stay empty, so a second leg does not
// repeat them, but the numbers are still set. A time of 0 is shown only when bAlwaysTime is set.
void CMatchReportRecord::TakeHeader(const char* pLine, int nLength, int nTimeAt, int nCodeAt, int nAccountAt,
                                    int nOrderAt, BOOL bFirst, BOOL bAlwaysTime)
{
    auto field = [&](int nOffset, int nWidth) { return LineField(pLine, nLength, nOffset, nWidth); };
    m_nTime = atoi(field(nTimeAt, 6));
    m_strTime.Empty();
    // The time is the number HHMMSS: 93005 gives 9, 30 and 5, shown as 09:30:05.
    if (bFirst && (m_nTime != 0 || bAlwaysTime))
        m_strTime.Format("%.2d:%.2d:%.2d", m_nTime / 10000, (m_nTime % 10000) / 100, m_nTime % 100);
    m_nFunction = atoi(field(nCodeAt, 2));
    m_nAccount = atoi(field(nAccountAt, 7));
    m_strAccount.Empty();
    m_strOrderNo.Empty();
    if (bFirst) {
        if (m_nAccount >= 1)
            m_strAccount.Format("%.7d", m_nAccount);
        m_strOrderNo = field(nOrderAt, 5);
    }
    switch (m_nFunction) {
    case 1:
    case 2:
        m_nAction = ActionOrder;
        break;
    case 3:
        m_nAction = ActionChange;
        break;
    case 4:
        m_nAction = ActionCancel;
        break;
    case 88:
        m_nAction = ActionFill;
        break;
    default:
        m_nAction = ActionNone;
        break;
    }
    m_strAction = m_nAction != ActionNone ? Text(IDS_ORDER + m_nAction - 1) : CString();
}

// Reads m_nFunction to tell fills (88) from orders, so TakeHeader must have run on the same line
// first. For futures cKind is a condition letter; otherwise only '0', '3' and '4' add a text.
void CMatchReportRecord::TakeSide(char cSide, char cKind, BOOL bFutures)
{
    const BOOL bFill = m_nFunction == 88;
    if (cSide == 'B')
        m_nSide = bFill ? SideBuyFill : SideBuyOrder;
    else if (cSide == 'S')
        m_nSide = bFill ? SideSellFill : SideSellOrder;
    else
        m_nSide = SideNone;
    m_strSide = m_nSide != SideNone ? Text(IDS_BUY_FILL + m_nSide - 1) : CString();
    if (bFutures) {
        m_strSide += ConditionText(cKind);
    } else if (cKind == '0' || cKind == '3' || cKind == '4') {
        m_strSide += Text(cKind == '0' ? IDS_CASH : (cKind == '3' ? IDS_CASH + 1 : IDS_CASH + 2));
    }
}

BOOL CMatchReportRecord::ParseSecuritiesLine(LPCSTR pszLine, int nSequence, LPCSTR pszSourceKey)
{
    const CReportLine line(pszLine, kSecuritiesLineMax);
    m_nSequence = nSequence;
    m_strSourceKey = pszSourceKey != NULL ? pszSourceKey : "";
    m_strNote.Empty();
    TakeHeader(line.Data(), line.Length(), 63, 2, 4, 11, TRUE, FALSE);
    TakeSide(line.At(18), line.At(17), FALSE);
    m_strSymbol = line.Field(19, 6);
    // The padding of the fixed-width field has to go before the symbol is converted and looked up.
    // If conversion fails, the trimmed exchange symbol is used as it is.
    m_strSymbol.TrimRight();
    ConvertSymbol(m_strSymbol);
    GetSymbolDisplayName(m_strName, m_strSymbol, FALSE);
    const int nPrice = line.Number(25, 8);
    m_strPrice.Empty();
    if (nPrice == 0)
        m_strPrice = Text(IDS_MARKET);
    else
        FormatKnownPrice(m_strSymbol, nPrice, 2, m_strPrice);
    m_strQuantity = QuantityText(line.Number(33, 8), line.At(16) == '2');
    return TRUE;
}

BOOL CMatchReportRecord::ParseFuturesLine(LPCSTR pszLine, int nLeg, int nSequence, LPCSTR pszSourceKey)
{
    if (pszLine == NULL)
        return FALSE;
    const CReportLine line(pszLine, kFuturesLineMax);
    const BOOL bFirst = nLeg == 0;
    m_nSequence = nSequence;
    m_strSourceKey = pszSourceKey != NULL ? pszSourceKey : "";
    m_strNote.Empty();
    TakeHeader(line.Data(), line.Length(), 80, 3, 5, 12, bFirst, FALSE);
    // Both legs have the same layout from here: symbol at + 0, side at + 10, price at + 11. For
    // the first leg that is 21, 31 and 32, for the second 42, 52 and 53; the shared quantity
    // follows at 63.
    const int nSymbolAt = bFirst ? 21 : 42;
    TakeSide(line.At(nSymbolAt + 10), line.At(19), TRUE);
    m_strSymbol = line.Field(nSymbolAt, 10);
    m_strSymbol.TrimRight();
    const BOOL bConverted = ConvertSymbol(m_strSymbol);
    GetSymbolDisplayName(m_strName, m_strSymbol, FALSE);
    m_strPrice.Empty();
    m_strQuantity.Empty();
    // The second leg carries price and quantity only on a fill.
    if (bFirst || m_nFunction == 88) {
        m_strPrice = FuturesPrice(m_strSymbol, bConverted, line.Number(nSymbolAt + 11, 10));
        m_strQuantity = QuantityText(line.Number(63, 4), FALSE);
    }
    return TRUE;
}

// Folds both legs into one record: the names are joined with a slash, the symbol is that of the
// first leg, and a single price stands for the pair.
BOOL CMatchReportRecord::ParseSpreadLine(LPCSTR pszLine, int nSequence, LPCSTR pszSourceKey)
{
    if (pszLine == NULL)
        return FALSE;
    const CReportLine line(pszLine, kFuturesLineMax);
    m_nSequence = nSequence;
    m_strSourceKey = pszSourceKey != NULL ? pszSourceKey : "";
    m_strNote.Empty();
    TakeHeader(line.Data(), line.Length(), 80, 3, 5, 12, TRUE, TRUE);
    CString legText[2], legPrice[2];
    m_strPrice.Empty();
    for (int nLeg = 0; nLeg < 2; ++nLeg) {
        const int nAt = nLeg == 0 ? 21 : 42;
        legText[nLeg] = line.Field(nAt, 10);
        CString strSymbol = legText[nLeg];
        const int nRaw = line.Number(nAt + 11, 10);
        // Stays "0" when the leg's symbol is not converted or its price cannot be formatted, so
        // the leg adds nothing to the sum below.
        legPrice[nLeg] = "0";
        if (ConvertSymbol(strSymbol)) {
            GetSymbolDisplayName(legText[nLeg], strSymbol, FALSE);
            const char cSide = line.At(nAt + 10);
            if (cSide == 'B' || cSide == 'S')
                legText[nLeg] += Text(cSide == 'B' ? IDS_LEG_BUY : IDS_LEG_SELL);
            FormatKnownPrice(strSymbol, nRaw, 3, legPrice[nLeg]);
        }
        if (nLeg == 0) {
            m_strSymbol = strSymbol;
            m_strSymbol.TrimRight();
            // A zero price on the first leg marks a market order; the text set here also skips the
            // price calculation after the loop.
            if (nRaw == 0)
                m_strPrice = Text(IDS_MARKET);
        }
    }
    m_strName = legText[0];
    if (!legText[1].IsEmpty())
        m_strName += "/" + legText[1];
    // The side of the whole spread is at 17; the sides at 31 and 52 belong to the single legs.
    TakeSide(line.At(17), line.At(19), TRUE);
    if (m_strPrice.IsEmpty()) {
        const int a = atoi(legPrice[0]);
        const int b = atoi(legPrice[1]);
        // On a fill, legs on the same side are added and opposite legs subtracted, second minus
        // first: 100 and 120 give 220 or 20. Otherwise the first leg's price field already stands
        // for the pair.
        if (m_nFunction == 88)
            m_strPrice.Format("%d", line.At(31) == line.At(52) ? a + b : b - a);
        else
            m_strPrice.Format("%d", a);
    }
    m_strQuantity = QuantityText(line.Number(63, 4), FALSE);
    return TRUE;
}

// Like the three getters after it, returns the number and copies the display text out. The two can
// differ: the text may be empty while the number is set.
int CMatchReportRecord::GetTime(CString& strText) const
{
    strText = m_strTime;
    return m_nTime;
}

int CMatchReportRecord::GetAccount(CString& strText) const
{
    strText = m_strAccount;
    return m_nAccount;
}

int CMatchReportRecord::GetAction(CString& strText) const
{
    strText = m_strAction;
    return m_nAction;
}

int CMatchReportRecord::GetSide(CString& strText) const
{
    strText = m_strSide;
    return m_nSide;
}

const CString& CMatchReportRecord::GetColumnText(int nColumn) const
{
    // Static because the method returns a reference, which must outlive the call for an unknown
    // column too.
    static const CString strEmpty;
    switch (nColumn) {
    case 0:
        return m_strTime;
    case 1:
        return m_strOrderNo;
    case 2:
        return m_strAccount;
    case 3:
        return m_strAction;
    case 4:
        return m_strName;
    case 5:
        return m_strSide;
    case 6:
        return m_strPrice;
    case 7:
        return m_strQuantity;
    default:
        return strEmpty;
    }
}
