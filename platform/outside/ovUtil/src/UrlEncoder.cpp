/*
 * Percent-encodes a text byte by byte into a malloc'ed string, which the caller gives back through
 * Free.
 */
#include "UrlEncoder.h"

#include <stdlib.h>
#include <string.h>

char* CUrlEncoder::Encode(LPCSTR pszText)
{
    if (pszText == NULL)
        return NULL;
    const size_t n = strlen(pszText);
    // Worst case: every byte becomes three characters, plus the terminator.
    char* pOut = (char*)malloc(n * 3 + 1);
    if (pOut == NULL)
        return NULL;
    static const char kHex[] = "0123456789ABCDEF";
    char* q = pOut;
    for (size_t i = 0; i < n; ++i)
    {
        // Unsigned, so that 0xA5 indexes kHex with 10 and 5 and gives %A5.
        const unsigned char c = (unsigned char)pszText[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            *q++ = (char)c;
        else
        {
            *q++ = '%';
            *q++ = kHex[c >> 4];
            *q++ = kHex[c & 15];
        }
    }
    *q = 0;
    return pOut;
}

void CUrlEncoder::Free(char* p)
{
    free(p);
}
