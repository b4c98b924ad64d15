/*
 * Turns quote quantities and chart scale values into short display text, choosing divisor,
 * decimals and unit word from a symbol's type and sub-type. Numbers are divided by 10000 or
 * 100000000, shortened with K or M, or printed plainly. The overloads that take a stock object
 * look up its type and sub-type and forward to the ones that take plain numbers. Nothing is kept
 * between calls; results go into the caller's string.
 */
#include "ValueFormat.h"

#include "StockFields.h"
#include "ovStock.h"

#include <math.h>
#include <stdlib.h>

#include "AppGlobals.h"
#include "QuoteDataMgr.h"

namespace
{
enum
{
    IDS_UNIT_SHEET = 41059,
    IDS_UNIT_LOT = 41061,
    IDS_UNIT_HUNDRED_MILLION = 41062,
    IDS_UNIT_TEN_THOUSAND = 41167,
    IDS_UNIT_HAND = 41170
};

// Type 11 is not included although it also scales by 10000 in GetValueScale and
// FormatScaleValueBySymbol; those callers test for it separately.
BOOL IsTenThousandType(int nType)
{
    return nType == 2 || nType == 3 || nType == 4;
}

// Type 15 sub-types whose amounts are shown in units of 100000000.
BOOL IsHundredMillionSubType(int nSubType)
{
    return nSubType == 1 || nSubType == 2 || nSubType == 101 || nSubType == 201;
}

// A double as a 32-bit integer, clamped to the integer's range (NaN gives the marker).
int ToInt32(double d)
{
    // The comparison is negated so that NaN, which fails every ordered comparison, lands here too.
    // Both ends are tested before the cast because converting a double outside the range of int is
    // undefined.
    if (!(d >= -2147483648.0))
        return (int)0x80000000;
    if (d >= 2147483647.0)
        return 0x7fffffff;
    return (int)d;
}

BOOL IsAmountField(int nField)
{
    switch (nField)
    {
    case 40:
    case 41:
    case 42:
    case 43:
    case 72:
    case 74:
    case 97:
    case 98:
        return TRUE;
    }
    return FALSE;
}

// The fraction is cut, not rounded, so 12.9 gives "12", and 3000000000 is clamped to "2147483647".
// Reading r back from the text makes it equal to what is displayed.
void FormatDefault(CString& strText, long double f, double& r)
{
    strText.Format("%d", ToInt32((double)f));
    r = atof(strText);
}

void FormatShortWithShown(CString& strText, long double f, double& r)
{
    FormatShortNumber((double)f, strText, FALSE);
    ParseShortNumber(strText, r);
}

CString UnitText(UINT nID)
{
    return LoadAppString(nID);
}
} // namespace

// The text stays "--" when the symbol is not authorised or dValue converts to the marker, and
// *pShown is then left untouched, so callers must initialise it. Otherwise r collects the value
// the rounded text stands for, still multiplied by nMultiplier.
void FormatVolumeField(LPCSTR pszID, int nType, int nSubType, CString& strText, double dValue, int nField,
                       int nRefQty, int nMultiplier, double* pShown, BOOL bCompact)
{
    strText = "--";
    BOOL bAuthorised = FALSE;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr != NULL && pszID != NULL)
        pMgr->GetSymbolExchAuth(pszID, &bAuthorised);
    if (!bAuthorised)
        return;
    if (ToInt32(dValue) == (int)0x80000000)
        return;

    const double m = (double)nMultiplier;
    const long double f = (long double)dValue * m;
    double r = 0;
    if (IsTenThousandType(nType))
    {
        if (f == 0)
            strText.Format("%d", 0);
        else
        {
            // The small addition lifts a quotient that binary error left just under a rounding
            // step. A product of 12345 gives 1.2345, the text "1.23" and an r of 12300.
            const double g = (double)(f * 0.0001L + 1e-8L);
            if (IsAmountField(nField) || nField == 163)
                strText.Format("%.2f", g);
            else if (nType != 2)
                strText.Format(nField == 51 && nRefQty <= 30000 ? "%.4f" : "%.2f", g);
            else if (!bCompact)
                strText.Format("%.2f", g);
            else
                strText.Format(g >= 10 ? "%.0f" : g >= 0.1 ? "%.2f" : "%.4f", g);
            r = atof(strText) * 10000;
        }
    }
    else if ((nType == 15 || nType == 16 || nType == 17) && f == VALUE_NOVALUE)
    {
        strText = "--";
        r = VALUE_NOVALUE;
    }
    else if (nType == 15)
    {
        if (IsHundredMillionSubType(nSubType))
        {
            const double g = (double)(f * 1e-8L);
            if (g == 0)
                strText = "0";
            else
            {
                // The decimals follow nRefQty times the multiplier, not the value, so they stay
                // the same while the value changes. 20000000 times 100 gives two decimals, 5000000
                // times 100 gives four.
                strText.Format((double)nRefQty * m >= 1000000000.0 ? "%.2f" : "%.4f", g);
                r = atof(strText) * 100000000.0;
            }
        }
        else
            FormatShortWithShown(strText, f, r);
    }
    else if (nType == 16 && nSubType != 1)
        FormatShortWithShown(strText, f, r);
    else if (nType == 17 && f == 0)
        strText = "0";
    else
        FormatDefault(strText, f, r);

    // Dividing returns the shown value to the unit of dValue: 123 with multiplier 100 prints
    // "1.23", r is 12300 and 123 comes back. The marker passes undivided so that callers can still
    // recognise it.
    if (pShown != NULL)
        *pShown = (r == VALUE_NOVALUE || r == 0 || m == 0) ? r : r / m;
}

void FormatVolumeFieldFine(LPCSTR /*pszID*/, int nType, int nSubType, CString& strText, double dValue, int nField,
                           int nRefQty, int nMultiplier)
{
    const long double f = (long double)dValue * nMultiplier;
    if (IsTenThousandType(nType))
    {
        const double g = (double)(f * 0.0001L + 1e-8L);
        if (f == 0)
            strText = "0";
        else if (IsAmountField(nField))
            strText.Format("%.2f", g);
        else if (nField == 51 && nType != 2)
            strText.Format(nRefQty <= 30000 ? "%.5f" : "%.3f", g);
        else
            strText.Format("%.3f", g);
        return;
    }
    if ((nType == 15 || nType == 16 || nType == 17) && f == VALUE_NOVALUE)
    {
        strText = "--";
        return;
    }
    if (nType == 15 && IsHundredMillionSubType(nSubType))
    {
        // Adding 1 to the product equals adding 1e-8 to the quotient, the same nudge as in the
        // branch for 10000.
        const double g = (double)((f + 1) * 1e-8L);
        if (g == 0)
            strText = "0.0";
        else
            strText.Format((double)nRefQty * nMultiplier >= 1000000000.0 ? "%.3f" : "%.4f", g);
    }
    else if (nType == 15 || (nType == 16 && nSubType != 1))
        FormatShortNumber((double)f, strText, FALSE);
    else if (nType == 17 && f == 0)
        strText = "0";
    else
        strText.Format("%.1f", (double)f);
}

// 123456789 gives "123M", 1234567 "1.23M", 123456 "123K", 12345 "12.3K" and 9999 "9999". The
// suffix is chosen before rounding, so 999999 prints as "1000K". bTwoDecimals matters only below
// 10000.
void FormatShortNumber(double v, CString& strText, BOOL bTwoDecimals)
{
    const double a = fabs(v);
    if (a >= 100000000.0)
        strText.Format("%.0fM", v * 0.000001);
    else if (a >= 1000000.0)
        strText.Format("%.2fM", v * 0.000001);
    else if (a >= 100000.0)
        strText.Format("%.0fK", v * 0.001);
    else if (a >= 10000.0)
    {
        const double k = v * 0.001;
        strText.Format((double)(long long)k * 1000 == v ? "%.0fK" : "%.1fK", k);
    }
    else
        strText.Format(bTwoDecimals ? "%.2f" : "%.f", v);
}

// Undoes FormatShortNumber up to its rounding: atof stops at the suffix, which then supplies the
// factor, so "12.3K" gives 12300.
void ParseShortNumber(LPCSTR pszText, double& dValue)
{
    if (pszText == NULL)
    {
        dValue = 0;
        return;
    }
    dValue = atof(pszText);
    if (strchr(pszText, 'K') != NULL)
        dValue *= 1000;
    else if (strchr(pszText, 'M') != NULL)
        dValue *= 1000000;
}

namespace
{
// The unit words volumes and amounts share: sheets, lots and hands; 0 for the other types.
UINT CommonUnitText(int nType, int nSubType)
{
    switch (nType)
    {
    case 1:
    case 12:
        return IDS_UNIT_SHEET;
    case 6:
    case 9:
    case 13:
        return IDS_UNIT_LOT;
    case 16:
        return nSubType == 1 ? IDS_UNIT_HAND : 0;
    }
    return 0;
}
} // namespace

// The types tested here get 0 from CommonUnitText, so no shared word is overwritten. A type
// without a unit clears the text.
void GetVolumeUnitText(int nType, int nSubType, CString& strText)
{
    UINT nID = CommonUnitText(nType, nSubType);
    if (nType == 11)
        nID = IDS_UNIT_TEN_THOUSAND;
    else if (IsTenThousandType(nType) || (nType == 15 && IsHundredMillionSubType(nSubType)))
        nID = IDS_UNIT_HUNDRED_MILLION;
    strText = nID != 0 ? UnitText(nID) : CString();
}

// The word depends on the size of dValue, with 10000 as the limit. Exactly 10000 takes the larger
// unit for types 2, 3, 4 and 11, but the smaller one for type 15.
void GetAmountUnitText(int nType, int nSubType, double dValue, CString& strText)
{
    UINT nID = CommonUnitText(nType, nSubType);
    if (nType == 10)
        nID = IDS_UNIT_LOT;
    else if (IsTenThousandType(nType) || nType == 11)
        nID = dValue >= 10000 ? IDS_UNIT_HUNDRED_MILLION : IDS_UNIT_TEN_THOUSAND;
    else if (nType == 15 && (nSubType == 1 || nSubType == 2))
        nID = dValue > 10000 ? IDS_UNIT_HUNDRED_MILLION : IDS_UNIT_TEN_THOUSAND;
    strText = nID != 0 ? UnitText(nID) : CString();
}

int GetValueScale(int nType, int nMultiplier)
{
    return IsTenThousandType(nType) || nType == 11 ? 10000 : nMultiplier;
}

// Expects text with a decimal point, as "%f" produces: "1.500000" becomes "1.5" and "2.000000"
// becomes "2". The loop does not look for a point, so "100" would shrink to "1".
void StripTrailingZeros(CString& strText)
{
    int n = strText.GetLength();
    while (n >= 2 && strText[n - 1] == '0')
        n--;
    if (n > 0 && strText[n - 1] == '.')
        n--;
    strText = strText.Left(n);
}

// Cuts without rounding: "12.345" with two decimals becomes "12.34". Text with a K or M suffix, or
// without a point, is left alone.
void TruncateDecimals(CString& strText, int nDecimals)
{
    if (strText.GetLength() < 2)
        return;
    const CString strRest = strText.Mid(1);
    if (strRest.FindOneOf("KM") >= 0)
        return;
    const int nPoint = strRest.Find('.');
    if (nPoint < 0)
        return;
    // The search skipped the first character, so one is added to get the position of the point in
    // strText.
    const int nAt = nPoint + 1;
    if (nDecimals < 1)
    {
        strText = strText.Left(nAt);
        return;
    }
    // The zeros let short text reach the wanted length: "1.5" with three decimals is padded, then
    // cut to "1.500". They cover up to four missing decimals.
    strText += "0000";
    strText = strText.Left(nAt + 1 + nDecimals);
}

// "0.250000" is stripped to "0.25" and counts 2. Whole numbers count 0, since no point is left to
// find.
int CountDecimals(LPCSTR pszText)
{
    CString str(pszText != NULL ? pszText : "");
    StripTrailingZeros(str);
    const int nPoint = str.Find('.');
    return nPoint <= 0 ? 0 : str.GetLength() - nPoint - 1;
}

// The suffix depends on the larger bound and on dUnitRef, not on dValue, so labels formatted with
// the same bounds share one suffix. With dHigh 5000000, a dUnitRef of 2000000 prints 4000000 as
// "4M", while 500000 would lose its own size in millions and prints 4500000 as "4500K".
void FormatScaleValue(double dValue, double dUnitRef, CString& strText, int nDecimals, double dHigh, double dLow,
                      BOOL bExtraDecimal, BOOL bNoShorten)
{
    if (dValue == 0)
    {
        strText.Format("%.0f", dValue);
        return;
    }
    const double dMax = fabs(dHigh) > fabs(dLow) ? fabs(dHigh) : fabs(dLow);
    CString strMax;
    strMax.Format("%.f", dMax);
    const int nDigits = strMax.GetLength();
    LPCSTR pszSuffix = "";
    double x = dValue;
    if (!bNoShorten)
    {
        if (nDigits >= 7 && ToInt32(dUnitRef * 0.000001) >= 1)
        {
            x = dValue * 0.000001;
            pszSuffix = "M";
        }
        else if (nDigits >= 5 && ToInt32(dUnitRef * 0.001) >= 1)
        {
            x = dValue * 0.001;
            pszSuffix = "K";
        }
    }
    const int d = (nDecimals < 0 ? 0 : nDecimals) + (bExtraDecimal ? 1 : 0);
    strText.Format("%.*f%s", d, x, pszSuffix);
}

// The decimals are those dUnitRef needs after division: 2500 over 10000 is 0.25, so 12500 prints
// as "1.25". The digits are cut, not rounded. A divisor of 1 or less goes to FormatScaleValue
// instead.
void FormatDividedScaleValue(double dValue, double dDivisor, double dUnitRef, CString& strText, double dHigh,
                             double dLow, BOOL bExtraDecimal, BOOL bNoShorten)
{
    if (dDivisor == 0)
        dDivisor = 1;
    const double x = dValue / dDivisor;
    if (dUnitRef != 0)
    {
        CString strUnit;
        strUnit.Format("%f", dUnitRef / dDivisor);
        const int k = CountDecimals(strUnit) + (bExtraDecimal ? 1 : 0);
        if (dDivisor > 1)
        {
            if (k == 0)
                strText.Format("%.0f", x);
            else
            {
                strText.Format("%f", x);
                TruncateDecimals(strText, k);
            }
        }
        else
            FormatScaleValue(x, dUnitRef / dDivisor, strText, 0, dHigh, 0, bExtraDecimal, bNoShorten);
        return;
    }
    (void)dLow;
    // Without a reference unit, whole results print bare and others with two decimals: over 10000,
    // 20000 gives "2" and 12345 gives "1.23".
    strText.Format("%f", x);
    StripTrailingZeros(strText);
    if (strText.Find('.', 1) > 0)
        strText.Format("%.2f", x + 1e-8);
}

void FormatScaleValueBySymbol(int nType, int nSubType, double dValue, CString& strText, double dHigh, double dLow,
                              double dUnitRef, BOOL bExtraDecimal, BOOL bNoShorten)
{
    double dDivisor;
    if (IsTenThousandType(nType) || nType == 11)
        dDivisor = 10000;
    else if (nType == 17)
        dDivisor = 1;
    else if (nType == 15 && IsHundredMillionSubType(nSubType))
    {
        FormatDividedScaleValue(dValue, dHigh > 100000000.0 ? 100000000.0 : 10000.0, dUnitRef, strText,
                                VALUE_NOVALUE, VALUE_NOVALUE, bExtraDecimal, bNoShorten);
        return;
    }
    else
    {
        // Types 15 and 16 always shorten; the rest as asked.
        const BOOL bNo = (nType == 15 || nType == 16) ? FALSE : bNoShorten;
        FormatScaleValue(dValue, dUnitRef, strText, 0, dHigh, dLow, bExtraDecimal, bNo);
        return;
    }
    // dHigh decides whether to divide, so a scale whose top is under the divisor prints undivided
    // numbers. For type 2, a top of 8000 keeps units, while a top of 50000 prints 25000 as "2.50"
    // when dUnitRef is 0.
    if (dHigh < dDivisor)
    {
        if (nType == 17 && nSubType == 1)
            FormatDividedScaleValue(dValue, 10000, dUnitRef, strText, VALUE_NOVALUE, VALUE_NOVALUE, bExtraDecimal,
                                    bNoShorten);
        else
            FormatScaleValue(dValue, dUnitRef, strText, 0, dHigh, dLow, bExtraDecimal, bNoShorten);
    }
    else
        FormatDividedScaleValue(dValue, dDivisor, dUnitRef, strText, dHigh, dLow, bExtraDecimal, bNoShorten);
}

// Value and bound are multiplied alike, because the bound is compared with divisors meant for
// multiplied values. The remaining sub-types of 15 and 16 ignore the bound.
void FormatAmountScaleValue(int nType, int nSubType, double dValue, double dBound, int nMultiplier,
                            CString& strText)
{
    const double v = dValue * nMultiplier;
    const double b = dBound * nMultiplier;
    if ((nType == 15 && IsHundredMillionSubType(nSubType)) || (nType == 16 && nSubType == 1) ||
        (nType != 15 && nType != 16))
        FormatScaleValueBySymbol(nType, nSubType, v, strText, b);
    else
        FormatShortNumber(v, strText, FALSE);
}

int GetStockMultiplier(const IStockFields* pStock)
{
    // A symbol without a multiplier counts its values one to one.
    const int nMultiplier = pStock != NULL ? pStock->GetField(128) : 1;
    return nMultiplier == (int)VALUE_NOVALUE || nMultiplier == 0 ? 1 : nMultiplier;
}

// A null stock leaves strText as it was, unlike the unit text overloads below, which empty it.
void FormatStockVolumeField(const IStockFields* pStock, CString& strText, double dValue, int nField, double* pShown,
                            BOOL bCompact)
{
    if (pStock == NULL)
        return;
    FormatVolumeField(pStock->GetSymbolID(), pStock->GetSymbolType(), pStock->GetSubType(), strText, dValue, nField,
                      pStock->GetField(13), GetStockMultiplier(pStock), pShown, bCompact);
}

void FormatStockVolumeField(CStockKey* pStock, CString& strText, double dValue, int nField, double* pShown,
                            BOOL bCompact)
{
    if (pStock == NULL)
        return;
    const CStockKeyFields fields(pStock);
    FormatStockVolumeField(&fields, strText, dValue, nField, pShown, bCompact);
}

void GetVolumeUnitText(CStockKey* pStock, CString& strText)
{
    strText.Empty();
    if (pStock != NULL)
        GetVolumeUnitText(pStock->GetSymbolType(), pStock->GetSubType(), strText);
}

void GetAmountUnitText(CStockKey* pStock, double dValue, CString& strText)
{
    strText.Empty();
    if (pStock != NULL)
        GetAmountUnitText(pStock->GetSymbolType(), pStock->GetSubType(), dValue, strText);
}

int GetValueScale(CStockKey* pStock)
{
    if (pStock == NULL)
        return 1;
    const CStockKeyFields fields(pStock);
    return GetValueScale(pStock->GetSymbolType(), GetStockMultiplier(&fields));
}

// A null key is formatted as type 0, which takes the plain FormatScaleValue path.
void FormatScaleValueBySymbol(CStockKey* pStock, double dValue, CString& strText, double dHigh, double dLow,
                              double dUnitRef, BOOL bExtraDecimal, BOOL bNoShorten)
{
    FormatScaleValueBySymbol(pStock != NULL ? pStock->GetSymbolType() : 0, pStock != NULL ? pStock->GetSubType() : 0,
                             dValue, strText, dHigh, dLow, dUnitRef, bExtraDecimal, bNoShorten);
}

void FormatAmountScaleValue(CStockKey* pStock, double dValue, double dBound, int nMultiplier, CString& strText)
{
    FormatAmountScaleValue(pStock != NULL ? pStock->GetSymbolType() : 0, pStock != NULL ? pStock->GetSubType() : 0,
                           dValue, dBound, nMultiplier, strText);
}
