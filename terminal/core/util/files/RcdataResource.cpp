/*
 * Finds and locks a module's resource, then lets the caller's memory file read those bytes in
 * place.
 */
#include "RcdataResource.h"

BOOL LoadRcdataResource(HMODULE hModule, LPCTSTR pszName, CMemFile& file)
{
    if (hModule == NULL || pszName == NULL)
        return FALSE;
    HRSRC hRes = ::FindResourceA(hModule, pszName, RT_RCDATA);
    if (hRes == NULL)
        return FALSE;
    DWORD dwSize = ::SizeofResource(hModule, hRes);
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    BYTE* pData = hData != NULL ? (BYTE*)::LockResource(hData) : NULL;
    if (pData == NULL || dwSize == 0)
        return FALSE;
    // Grow size 0 makes dwSize the file length at once; otherwise the file would start empty.
    file.Attach(pData, dwSize, 0);
    return TRUE;
}
