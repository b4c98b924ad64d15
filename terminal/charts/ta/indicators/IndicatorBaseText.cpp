// The indicator base: value texts, unit words and axis label texts, by indicator id.
#include "IndicatorBase.h"

#include "TAObj.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <cmath>

namespace {

BOOL IsIn(int nID, std::initializer_list<int> ids)
{
    for (int i : ids)
    {
        if (i == nID)
            return TRUE;
    }
    return FALSE;
}

void ScaledText(double dValue, double dDivisor, CString& strText)
{
    FormatDividedScaleValue(dValue, dDivisor, 0, strText);
}

} // namespace

// Undoes a decimal scaling: with nExp 2 the factor is 100, and 12345 divided by it becomes 123.45.
double CIndicatorBase::PowerOfTen(int nExp) const
{
    return std::pow(10.0, nExp);
}

// A null key and a negative precision both give 0, so the result can go straight into a "%.*f"
// format.
int CIndicatorBase::GetPriceDecimals(CStockKey* pKey) const
{
    if (pKey == NULL)
        return 0;
    int nPrecision = 0;
    pKey->FindSpread(1, &nPrecision);
    return nPrecision < 0 ? 0 : nPrecision;
}

// The first rule that matches the id wins, and the general rule at the end takes the rest. With a
// null key strText keeps what it held, so callers should pass it in empty.
void CIndicatorBase::FormatValue(CStockKey* pKey, int nLine, double dValue, int nExp, CString& strText,
                                 BOOL bTwoDecimals)
{
    if (pKey == NULL)
        return;
    if (dValue == TA_NO_VALUE)
    {
        strText = "N/A";
        return;
    }
    const int t = m_nSymbolType;
    const int id = m_nID;
    // Symbol types outside 1 to 4 match neither branch and leave the text as it came in.
    if (IsIn(id, {1, 5, 6, 7, 8}))
    {
        if (t == 1)
            ScaledText(dValue, 1, strText);
        else if (t >= 2 && t <= 4)
            ScaledText(dValue, 10000, strText);
        return;
    }
    if (IsIn(id, {2, 4, 12, 17, 18}))
    {
        if (t == 1 || t == 6 || t == 9)
            strText.Format("%.0f", dValue);
        else
            ScaledText(dValue, 10000, strText);
        return;
    }
    if (id == 10 && (nLine == 0 || nLine == 1))
    {
        ScaledText(dValue, 1, strText);
        return;
    }
    if (id == 10 || id == 13)
    {
        // The divisor depends on the panel maximum and not on the value, so all texts in a panel
        // share one scale. For id 13 GetUnitText picks its word by the same limit of 1000.
        ScaledText(dValue, m_dPanelMax > 1000 ? 10000 : 1, strText);
        return;
    }
    if (id == 14 || id == 27)
    {
        ScaledText(dValue, t >= 2 && t <= 4 ? 10000 : 1, strText);
        return;
    }
    if (id == 19)
    {
        if (t == 2)
            ScaledText(dValue, 10000, strText);
        else
            strText.Format("%.0f", dValue);
        return;
    }
    if (IsIn(id, {16, 22, 23, 25, 26, 31, 2002}))
    {
        strText.Format("%.0f", dValue);
        return;
    }
    if (IsIn(id, {28, 203, 204, 205, 206, 207, 212, 213}))
    {
        strText.Format("%.4f", dValue);
        return;
    }
    if (IsIn(id, {1004, 1010, 1011}))
    {
        int d = GetPriceDecimals(pKey);
        // Gives at least two decimals and rounds an odd count up to an even one: 1 becomes 2, 3
        // becomes 4, 4 stays and 5 becomes 6.
        d = d < 3 ? 2 : d + (d % 2);
        strText.Format("%.*f", d, dValue / PowerOfTen(nExp));
        return;
    }
    if (id == 1020 || (id >= 3001 && id <= 3010))
    {
        strText.Format("%.*f", GetPriceDecimals(pKey), dValue / PowerOfTen(nExp));
        return;
    }
    if (id == 2001)
    {
        if (m_pOwner != NULL && m_pOwner->HasVolume())
            FormatAmountScaleValue(pKey, dValue, m_dPanelMax, m_pOwner->GetDBLotSize(), strText);
        else
            strText = "N/A";
        return;
    }
    // The general rule.
    if (IsIn(id, {202, 209, 210, 211}))
        dValue *= 100;
    if (id == 2006)
        dValue *= PowerOfTen(nExp) * (m_pOwner != NULL ? m_pOwner->GetDBLotSize() : 1);
    // For these two ids zero stands for no figure. DrawLegend shows the same "--", and
    // GetLegendItems looks for it to leave out the unit.
    if ((id == 210 || id == 211) && dValue == 0)
        strText = "--";
    else if (bTwoDecimals)
        strText.Format("%.2f", dValue);
    else
        strText.Format("%.0f", dValue);
}

// Chooses the word by id and, for many ids, by symbol type, so it has to be changed together with
// the divisors in FormatValue. Ids without a rule leave strText as it was.
void CIndicatorBase::GetUnitText(CStockKey* pKey, int, double dRef, int nLine, CString& strText)
{
    // Without a key the type counts as 0, which matches none of the type tests, so no
    // type-dependent word is given.
    const int t = pKey != NULL ? m_nSymbolType : 0;
    const int id = m_nID;
    if (IsIn(id, {1, 5, 6, 7, 8, 12}))
        strText = t == 1 ? "張" : t == 2 ? "億" : (t == 3 || t == 4) ? "萬張" : "";
    else if (IsIn(id, {16, 20, 21}))
        strText = "張";
    else if (IsIn(id, {2, 4, 17, 18}))
        strText = t == 1 ? "張" : (t >= 2 && t <= 4) ? "萬張" : (t == 6 || t == 9) ? "口" : "";
    else if (id == 31)
        strText = "口";
    else if (id == 10)
    {
        if (nLine == 0)
            strText = "家";
        else if (nLine == 1)
            strText = "人";
        else if (nLine == 2)
            strText = dRef > 100 ? "億" : "萬";
    }
    else if (id == 22 || id == 26)
        strText = "家";
    else if (id == 13)
        strText = m_dPanelMax > 1000 ? "億" : "萬";
    else if (id == 27)
        strText = "億";
    else if (id == 14)
    {
        if (t == 1)
            strText = "張";
        else if (t >= 2 && t <= 4)
            strText = "億";
    }
    else if (id == 19)
        strText = t == 2 ? "萬張" : (t == 6 || t == 9) ? "口" : t == 11 ? "張" : "";
    else if (id == 210 || id == 211)
    {
        // With a zero reference no percent sign is written.
        if (dRef != 0)
            strText = "%";
    }
    else if (IsIn(id, {3, 9, 11, 15, 28, 29, 30, 34, 35, 202, 209, 1001, 1002, 1003, 1005, 1006, 1007, 1008, 1012,
                       1015, 2005}))
        strText = "%";
    else if (id == 2001)
        GetAmountUnitText(pKey, dRef, strText);
}

void CIndicatorBase::FormatCursorValue(CStockKey* pKey, int nFreq, double dRef, CString& strText)
{
    GetUnitText(pKey, nFreq, dRef, m_nID == 10 ? 2 : 0, strText);
}

// Follows the id groups of FormatValue, but lets the axis step and range influence the number of
// decimals. FormatAxisLabel supplies both from the panel's state.
void CIndicatorBase::FormatAxisValue(CStockKey* pKey, int, CString& strText, double dValue, double dStep, double dMax,
                                     double dMin, int nExp, int nDecimals, BOOL bDecimals, BOOL bExtraDecimal,
                                     BOOL)
{
    const int t = m_nSymbolType;
    const int id = m_nID;
    auto divided = [&](double k) {
        FormatDividedScaleValue(dValue, k, dStep, strText, dMax, dMin, bExtraDecimal, FALSE);
    };
    // Formats the step as if it were a value and counts the decimals left without trailing zeros.
    // For id 202 a step of 0.005 becomes "0.50", then "0.5", which is one decimal, or two with the
    // extra one. The count without the extra is kept in m_nAxisDecimals.
    auto stepDecimals = [&]() {
        CString s;
        FormatValue(pKey, 0, dStep, nExp, s, TRUE);
        StripTrailingZeros(s);
        m_nAxisDecimals = CountDecimals(s);
        return m_nAxisDecimals + (bExtraDecimal ? 1 : 0);
    };
    if (IsIn(id, {1, 5, 6, 7, 8, 12, 14}))
    {
        if (t == 1)
            FormatScaleValue(dValue, dStep, strText, nDecimals, dMax, dMin, bExtraDecimal, FALSE);
        else if (t >= 2 && t <= 4)
            divided(10000);
        else
            strText = "N/A";
    }
    else if (id == 27)
        divided(10000);
    else if (IsIn(id, {2, 4, 17, 18}))
        divided(t == 1 || t == 6 || t == 9 ? 1 : 10000);
    else if (id == 10 || id == 13)
        divided(dMax > 1000 ? 10000 : 1);
    else if (id == 19)
    {
        if (t == 2)
            divided(10000);
        else
            strText.Format("%.0f", dValue);
    }
    else if (IsIn(id, {202, 209, 210, 211, 2006}))
    {
        const int d = stepDecimals();
        FormatValue(pKey, 0, dValue, nExp, strText, TRUE);
        TruncateDecimals(strText, d);
    }
    else if (IsIn(id, {1004, 1010, 1011}))
    {
        const int d = stepDecimals();
        // "%f" writes six decimals, which leaves enough digits for the cut to d on the next step.
        strText.Format("%f", dValue / PowerOfTen(nExp));
        TruncateDecimals(strText, d);
    }
    else if (id == 1020)
    {
        strText.Format("%f", dValue / PowerOfTen(nExp));
        // This branch reads m_nAxisDecimals without computing it, so the count must already be set
        // when a label of id 1020 is formatted.
        TruncateDecimals(strText, m_nAxisDecimals);
    }
    else if (id == 2001)
    {
        // A missing owner or a lot size of zero or less counts as 1. Value, maximum, minimum and
        // step are all multiplied by it, so they stay on one scale.
        const double lot = m_pOwner != NULL && m_pOwner->GetDBLotSize() > 0 ? m_pOwner->GetDBLotSize() : 1;
        double v = dValue * lot, a = dMax * lot, b = dMin * lot, s = dStep * lot;
        // A step of zero is replaced by the whole range, so the formatter still gets a size to
        // work from.
        if (s == 0)
            s = a - b;
        FormatScaleValueBySymbol(pKey, v, strText, a, b, s, bExtraDecimal, FALSE);
    }
    else if (id >= 3001 && id <= 3010)
    {
        if (bDecimals)
            strText.Format("%.2f", dValue / PowerOfTen(nExp));
        else
            strText.Format("%.0f", dValue);
    }
    else if (bDecimals)
    {
        strText.Format("%f", dValue);
        TruncateDecimals(strText, nDecimals + (bExtraDecimal ? 1 : 0));
    }
    else if (dValue != 0)
        FormatScaleValue(dValue, dStep, strText, 0, dMax, dMin, FALSE, FALSE);
    else
        strText.Format("%.0f", dValue);
}

// The decimals of the axis step set the style for every label: two or more select the decimal
// form. A null key gives exponent 0, which makes the power of ten 1.
void CIndicatorBase::FormatAxisLabel(CStockKey* pKey, int nLineArg, double dValue, CString& strText, BOOL bCompact)
{
    CString s;
    s.Format("%f", m_dAxisStep);
    const int nDecimals = CountDecimals(s);
    FormatAxisValue(pKey, nLineArg, strText, dValue, m_dAxisStep, m_dPanelMax, m_dPanelMin,
                    pKey != NULL ? pKey->GetDecimalPt() : 0, nDecimals, nDecimals >= 2, TRUE, bCompact);
}
