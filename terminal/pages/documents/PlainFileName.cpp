/*
 * Checks a file name character by character, so that the second byte of a double-byte character is
 * not tested as a separator.
 */
#include "PlainFileName.h"

#include <string.h>

BOOL IsPlainFileName(LPCSTR pszName)
{
    if (pszName == NULL)
        return FALSE;
    const int nLength = ::lstrlenA(pszName);
    if (nLength < 1 || nLength > 259)
        return FALSE;
    for (LPCSTR p = pszName; *p != '\0';)
    {
        const unsigned char c = (unsigned char)*p;
        if (::IsDBCSLeadByte(c))
        {
            // A lead byte at the end is half a character.
            if (p[1] == '\0')
                return FALSE;
            p += 2;
            continue;
        }
        if (c < 0x20 || ::strchr("/\\<>:|\"*?.", c) != NULL)
            return FALSE;
        ++p;
    }
    return TRUE;
}
