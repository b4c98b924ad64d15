// CStockAttr: price texts and the symbol's tick ladder.
#include "QuoteFields.h"
#include "StockLibrary.h"

#include <climits>

namespace {
// Stocks step by price band: below 10 by 0.01, below 50 by 0.05, below 100 by 0.1, below 500 by
// 0.5, below 1000 by 1, from 1000 on by 5 (in hundredths).
struct PriceBand
{
    long long nBelow;
    long long nStep;
};
const PriceBand kStockBands[] = {{1000, 1}, {5000, 5}, {10000, 10}, {50000, 50}, {100000, 100}, {LLONG_MAX, 500}};
const int kStockType = 1;

long long Pow10(int n)
{
    long long v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

// Hundredths to the symbol's price unit, rounded down and at least 1 for a step.
long long FromHundredths(long long v, int nDecimals, bool bStep)
{
    long long r = nDecimals >= 2 ? v * Pow10(nDecimals - 2) : v / Pow10(2 - nDecimals);
    return bStep && r < 1 ? 1 : r;
}

INT32 Clamp(long long v)
{
    return (INT32)(v > INT_MAX ? INT_MAX : (v <= INT_MIN ? INT_MIN + 1 : v));
}

// The short form: five or more integer digits drop the decimals (rounded half away from zero),
// otherwise trailing zero decimals are left out.
CString ShortPriceText(INT32 nPrice, int nDecimals)
{
    if (nDecimals <= 0)
        return ScaledText(nPrice, nDecimals);
    const long long nScale = Pow10(nDecimals);
    const long long v = nPrice < 0 ? -(long long)nPrice : nPrice;
    if (v / nScale >= 10000) {
        const long long r = (v + nScale / 2) / nScale;
        CString str;
        str.Format("%s%lld", nPrice < 0 ? "-" : "", r);
        return str;
    }
    CString str = ScaledText(nPrice, nDecimals);
    str.TrimRight('0');
    str.TrimRight('.');
    return str;
}
} // namespace

int CStockAttr::GetPriceString(INT32 nPrice, CString& strText, int nOption) const
{
    if (nPrice == OVSTOCK_NOVALUE) {
        strText = "--";
        return 0;
    }
    if (nOption == 2) {
        strText = ShortPriceText(nPrice, m_nDecimalPt);
        return strText.GetLength();
    }
    // Forms 0 and 1 are one text: a price label is never signed.
    strText = ScaledText(nPrice, m_nDecimalPt);
    return strText.GetLength();
}

INT32 CStockAttr::FindSpread(INT32 nPrice, int* pPrecision) const
{
    if (pPrecision != NULL)
        *pPrecision = m_nDecimalPt;
    if (GetSymbolType() != kStockType)
        return 1;
    const int nDec = m_nDecimalPt;
    for (const PriceBand& band : kStockBands) {
        if (band.nBelow == LLONG_MAX || nPrice < FromHundredths(band.nBelow, nDec, false))
            return (INT32)FromHundredths(band.nStep, nDec, true);
    }
    return 1;
}

INT32 CStockAttr::CheckUpperPrice(INT32 nPrice) const
{
    if (nPrice <= 0)
        return nPrice;
    const long long nStep = FindSpread(nPrice, NULL);
    const long long r = nPrice % nStep;
    return r == 0 ? nPrice : Clamp((long long)nPrice - r + nStep);
}

INT32 CStockAttr::FindUpperPrice(INT32 nPrice) const
{
    const INT32 nOn = CheckUpperPrice(nPrice);
    if (nOn != nPrice)
        return nOn;
    return Clamp((long long)nPrice + FindSpread(nPrice, NULL));
}

INT32 CStockAttr::FindLowerPrice(INT32 nPrice) const
{
    if (nPrice <= 1)
        return nPrice - 1;
    // The step of the band just below the price, the price rounded down onto it.
    const long long nStep = FindSpread(nPrice - 1, NULL);
    const long long nBelow = (long long)nPrice - 1;
    return Clamp(nBelow - nBelow % nStep);
}

INT32 CStockAttr::CheckLowerPrice(INT32 nPrice) const
{
    if (nPrice <= 0)
        return nPrice;
    const long long nStep = FindSpread(nPrice, NULL);
    return Clamp((long long)nPrice - nPrice % nStep);
}

INT32 CStockAttr::FindUpperPrice1(INT32 nPrice) const
{
    INT32 nUp = 0, nDown = 0;
    const BOOL bLimits = QueryLimitPrices(&nUp, &nDown) && nUp > 0 && nDown > 0 && nDown <= nUp;
    if (bLimits && nPrice < nDown)
        return nDown;
    if (bLimits && nPrice >= nUp)
        return nPrice > nUp ? nUp : nPrice;
    INT32 nNext = nPrice <= 0 ? (INT32)FindSpread(1, NULL) : FindUpperPrice(nPrice);
    if (nNext <= nPrice)
        return nPrice; // no higher price fits in the price range
    if (bLimits && nNext > nUp)
        nNext = nUp;
    return nNext;
}

INT32 CStockAttr::FindLowerPrice1(INT32 nPrice) const
{
    INT32 nUp = 0, nDown = 0;
    const BOOL bLimits = QueryLimitPrices(&nUp, &nDown) && nUp > 0 && nDown > 0 && nDown <= nUp;
    if (bLimits && nPrice > nUp)
        return nUp;
    if (bLimits && nPrice <= nDown)
        return nPrice < nDown ? nDown : nPrice;
    const INT32 nSmallest = (INT32)FindSpread(1, NULL);
    if (nPrice <= nSmallest)
        return nPrice;
    INT32 nNext = FindLowerPrice(nPrice);
    if (nNext < nSmallest)
        nNext = nSmallest;
    if (bLimits && nNext < nDown)
        nNext = nDown;
    return nNext;
}
