/*
 * Turns a scaled integer into price text through printf, then swaps the point for a star unless
 * the type is 10. With two decimals and precision 2, 12345 gives "123.45" for type 10 and "123*45"
 * otherwise.
 */
#include "ScaledNumber.h"

#include <stdio.h>
#include <string.h>

namespace
{
const int kPowersOfTen[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
const int kBufferSize = 128;
} // namespace

void FormatScaledNumber(int nValue, int nType, int nDecimals, int nPrecision, char* pszBuffer)
{
    if (pszBuffer == NULL)
        return;
    // Counts outside 0 to 9 leave the value undivided.
    const int nDivisor = nDecimals >= 0 && nDecimals <= 9 ? kPowersOfTen[nDecimals] : 1;
    // A negative precision would let printf fall back to six digits.
    const int nDigits = nPrecision < 0 ? 0 : nPrecision > 4 ? 4 : nPrecision;
    snprintf(pszBuffer, kBufferSize, "%.*f", nDigits, (double)nValue / nDivisor);
    if (nType != 10)
    {
        char* pPoint = strchr(pszBuffer, '.');
        if (pPoint != NULL)
            *pPoint = '*';
    }
}

LPCSTR FormatScaledNumber(int nValue, int nType, int nDecimals, int nPrecision, CString& strText)
{
    char* psz = strText.GetBuffer(kBufferSize);
    if (psz == NULL)
        return NULL;
    FormatScaledNumber(nValue, nType, nDecimals, nPrecision, psz);
    // Resets the string's length to the terminator snprintf wrote.
    strText.ReleaseBuffer();
    return strText;
}
