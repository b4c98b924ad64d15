// CStockKey: texts of the derivative values the charts label.
#include "QuoteFields.h"
#include "StockLibrary.h"

#include <cmath>

namespace {

// Besides the marker -2147483648 and NaN, magnitudes above 2147483647 count as no value, so the
// INT32 casts after rounding in this file cannot overflow.
bool IsNoValue(double d)
{
    return d == -2147483648.0 || std::isnan(d) || std::fabs(d) > 2147483647.0;
}

int NoValueText(CString& strText)
{
    strText = "--";
    // Zero, not the length of "--", so a caller can tell a missing value from a text.
    return 0;
}

} // namespace

int CStockKey::GetInnerValueString(double dValue, CString& strText)
{
    if (IsNoValue(dValue))
        return NoValueText(strText);
    strText = ScaledText((INT32)std::llround(dValue), m_nDecimalPt);
    return strText.GetLength();
}

int CStockKey::GetBaseDifString(double dValue, CString& strText)
{
    if (IsNoValue(dValue))
        return NoValueText(strText);
    const INT32 v = (INT32)std::llround(dValue);
    strText = ScaledText(v, m_nDecimalPt);
    // The sign follows the rounded value: 0.4 rounds to 0 and gets no plus.
    if (v > 0)
        strText = "+" + strText;
    return strText.GetLength();
}

int CStockKey::GetTheoryPriceString(double dValue, CString& strText)
{
    return GetInnerValueString(dValue, strText);
}

int CStockKey::GetOPTVolatilityString(double dValue, CString& strText, BOOL bPercent)
{
    if (IsNoValue(dValue))
        return NoValueText(strText);
    if (bPercent)
        strText.Format("%.2f", dValue / 100.0);
    else
        strText.Format("%.4f", dValue / 10000.0);
    // A small negative value rounds to a signed zero: -0.3 as a percentage gives "-0.00", which
    // becomes "0.00".
    if (strText == "-0.00" || strText == "-0.0000")
        strText.Delete(0);
    return strText.GetLength();
}

INT32 CStockKey::FindInnerValueSpread(double dValue) const
{
    // Values under 1 never reach FindSpread, so the truncated argument is at least 1.
    if (IsNoValue(dValue) || dValue < 1.0)
        return 1;
    return FindSpread((INT32)dValue, NULL);
}
