/*
 * Copies a text into a fixed, zero-padded field, cutting it only between whole code page 950
 * characters; FALSE means it was cut.
 */
#include "MgrPLX.h"

#include <string.h>

BOOL CopyPLXField(char* pField, size_t cbField, LPCTSTR pszText)
{
    if (pField == NULL || cbField == 0)
        return FALSE;
    memset(pField, 0, cbField);
    const char* psz = pszText != NULL ? pszText : "";
    size_t n = 0;
    while (psz[n] != 0)
    {
        // With cbField 4, two double-byte characters keep only the first, since 2 + 2 exceeds 3.
        const size_t nChar = ::IsDBCSLeadByteEx(950, (BYTE)psz[n]) && psz[n + 1] != 0 ? 2 : 1;
        if (n + nChar > cbField - 1)
            break;
        n += nChar;
    }
    memcpy(pField, psz, n);
    return psz[n] == 0;
}
