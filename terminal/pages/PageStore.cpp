/*
 * Maps page locations that carry the store prefix to names in the resource store, and loads, saves
 * and resets pages under those names through the ovRc functions. A location is first turned into a
 * name by ParsePageStoreName; the other functions take that name. Loading and saving check the
 * name again and leave an error code when they fail.
 */
#include "PageStore.h"

#include <ovCommon.h>
#include <ovRcFile.h>

// Returns 0 for a location outside the store, -1 for a store location with an unusable name and 1
// on success; strName is written only on success.
int ParsePageStoreName(LPCTSTR pszLocation, CString& strName)
{
    const int nPrefix = (int)strlen(PAGE_STORE_PREFIX);
    if (pszLocation == NULL || _strnicmp(pszLocation, PAGE_STORE_PREFIX, nPrefix) != 0)
        return 0;
    CString str = pszLocation + nPrefix;
    if (!str.IsEmpty() && str[0] == '\\')
        str = str.Mid(1);
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (str.IsEmpty() || str.Find("..") >= 0)
        return -1;
    // Character by character: a Big5 trail byte can be a backslash.
    for (const BYTE* p = (const BYTE*)(LPCTSTR)str; *p != 0; ++p)
    {
        if (::IsDBCSLeadByte(*p) && p[1] != 0)
        {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':')
            return -1;
    }
    strName = str;
    return 1;
}

// Gives an empty string both for a foreign location and for a bad name; ParsePageStoreName tells
// the two apart.
CString GetPageStoreName(LPCTSTR pszLocation)
{
    CString strName;
    return ParsePageStoreName(pszLocation, strName) > 0 ? strName : CString();
}

BOOL LoadStorePageText(const CString& strName, CString& strText)
{
    CMemFile file(1024);
    if (!ovRcIsValidName(strName) || !ovRcLoadFile(strName, &file))
    {
        ovSetErrCode(35059);
        return FALSE;
    }
    try
    {
        // Only the bytes from the file's current position to its end are read.
        const UINT nLength = (UINT)(file.GetLength() - file.GetPosition());
        LPSTR p = strText.GetBuffer((int)nLength + 1);
        const UINT nRead = file.Read(p, nLength);
        p[nRead] = '\0';
        // Without a length, ReleaseBuffer ends the text at the first zero byte, so the terminator
        // set above is required.
        strText.ReleaseBuffer();
        if (nRead != nLength)
        {
            ovSetErrCode(20003);
            return FALSE;
        }
    }
    catch (CException* e)
    {
        e->Delete();
        ovSetErrCode(20003);
        return FALSE;
    }
    return TRUE;
}

BOOL SaveStorePage(const CString& strName, CMemFile& file)
{
    if (!ovRcIsValidName(strName) || !ovRcSaveSysFile(strName, &file))
    {
        ovSetErrCode(35061);
        return FALSE;
    }
    return TRUE;
}

void ResetStorePage(const CString& strName)
{
    ovRcDoResetSysFileByName(strName);
}

BOOL IsStoreLoadSource()
{
    return ovRcIsLoadFromRC();
}
