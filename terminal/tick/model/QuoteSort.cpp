/*
 * Turns quote cells into sort keys and orders rows by them. The field number picks a text or
 * number comparison, volumes are multiplied by their unit or lot size so that rows quoted in
 * different units can be compared, and the comparison puts rows without a value last in both
 * directions.
 */
#include "QuoteSort.h"

#include <mbstring.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

BOOL IsVolumeField(int nField)
{
    return (nField >= 13 && nField <= 16) || (nField >= 22 && nField <= 26) || (nField >= 32 && nField <= 36) ||
           nField == 51 || nField == 52 || (nField >= 63 && nField <= 65) || nField == 72 || nField == 74 ||
           nField == 101 || nField == 102 || nField == 163;
}

BOOL IsNoValueText(const char* pszText)
{
    return pszText == NULL || strcmp(pszText, "--") == 0;
}

} // namespace

QuoteSortKind GetQuoteSortKind(int nField)
{
    switch (nField)
    {
    case 2: case 155: case 156: case 157: case 164:
        return QuoteSortTextNoCase;
    case 1: case 81: case 99: case 100: case 134: case 135:
        return QuoteSortText;
    default:
        return QuoteSortNumber;
    }
}

double GetQuoteSortNumber(int nField, const char* pszText, double dRaw, int nSymbolType, INT32 nLotSize)
{
    // The text decides first: a missing text or "--" gives no value even when dRaw holds a number.
    if (IsNoValueText(pszText))
        return QUOTESORT_NOVALUE;
    if (nField == 3 || nField == 47 || nField == 80)
        return dRaw;
    if (IsVolumeField(nField))
    {
        if (dRaw == QUOTESORT_NOVALUE)
            return QUOTESORT_NOVALUE;
        // Types 2, 3, 4 and 11 are scaled by ten thousand, the others by the lot size: 3 becomes
        // 30000 for type 2, and 1500 for type 1 with a lot of 500.
        const BOOL bTenThousand = nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 11;
        return dRaw * (bTenThousand ? 10000.0 : (nLotSize < 1 ? 1.0 : (double)nLotSize));
    }
    // atof stops at a comma, so "1,234.5" would read as 1; with the commas dropped it gives
    // 1234.5.
    std::string digits;
    for (const char* p = pszText; *p != '\0'; ++p)
        if (*p != ',')
            digits += *p;
    const double d = atof(digits.c_str());
    return std::isfinite(d) ? d : QUOTESORT_NOVALUE;
}

double GetQuoteStockValueKey(double dStockValue, int nSymbolType, INT32 nLotSize)
{
    double dUnit = 1.0;
    if (nSymbolType == 2 || nSymbolType == 3 || nSymbolType == 4 || nSymbolType == 8 || nSymbolType == 11)
        dUnit = 10000.0;
    else if (nSymbolType == 15)
        dUnit = nLotSize < 1 ? 1.0 : (double)nLotSize;
    return dStockValue * dUnit;
}

void CopyQuoteSortText(char (&szText)[QUOTESORT_TEXT_SIZE], const char* pszSource)
{
    size_t n = 0;
    if (pszSource != NULL)
    {
        const unsigned char* p = (const unsigned char*)pszSource;
        while (p[n] != '\0')
        {
            const size_t nChar = (::IsDBCSLeadByte(p[n]) && p[n + 1] != '\0') ? 2 : 1;
            // One byte stays free for the terminator, and a double-byte character that would pass
            // the limit is left out whole.
            if (n + nChar > QUOTESORT_TEXT_SIZE - 1)
                break;
            n += nChar;
        }
        memcpy(szText, pszSource, n);
    }
    szText[n] = '\0';
}

BOOL HasQuoteSortValue(QuoteSortKind eKind, const QuoteSortItem& item)
{
    if (eKind != QuoteSortNumber)
        return !IsNoValueText(item.pszText);
    // A NaN key would compare equal to every number and upset the order, so it counts as no value.
    return item.dKey != QUOTESORT_NOVALUE && !std::isnan(item.dKey) && !IsNoValueText(item.pszText);
}

int CompareQuoteSortItems(QuoteSortKind eKind, BOOL bDescending, const QuoteSortItem& a, const QuoteSortItem& b)
{
    const BOOL bA = HasQuoteSortValue(eKind, a), bB = HasQuoteSortValue(eKind, b);
    // This returns before the direction is applied, so bDescending cannot move rows without a
    // value to the top.
    if (!bA || !bB)
        return bA == bB ? 0 : (bA ? -1 : 1);
    int nOrder = 0;
    if (eKind == QuoteSortNumber)
        nOrder = a.dKey < b.dKey ? -1 : (a.dKey > b.dKey ? 1 : 0);
    else if (eKind == QuoteSortText)
        nOrder = strcmp(a.pszText, b.pszText);
    else
        nOrder = _mbsicmp((const unsigned char*)a.pszText, (const unsigned char*)b.pszText);
    nOrder = nOrder < 0 ? -1 : (nOrder > 0 ? 1 : 0);
    return bDescending ? -nOrder : nOrder;
}
