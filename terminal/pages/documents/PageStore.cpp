/*
 * Reads, writes and resets pages kept in the resource store, which a location names by
 * PAGE_STORE_PREFIX. A location is first parsed into a bare entry name, and the other functions
 * work on that name. Load and save failures leave an error code for the caller.
 */
#include "PageStore.h"

#include "LayoutFile.h"

#include <ovCommon.h>
#include <ovRcFile.h>
#include <ovkXml.h>

// Returns 1 for a store entry, 0 for a location without the prefix and -1 for a prefix followed by
// an invalid name; strName is set only for 1. One leading backslash is dropped, so "\abc" after
// the prefix gives "abc".
int ParsePageStoreName(LPCTSTR pszLocation, CString& strName)
{
    const int nPrefix = (int)strlen(PAGE_STORE_PREFIX);
    if (pszLocation == NULL || _strnicmp(pszLocation, PAGE_STORE_PREFIX, nPrefix) != 0)
        return 0;
    CString str = pszLocation + nPrefix;
    if (!str.IsEmpty() && str[0] == '\\')
        str = str.Mid(1);
    // The store's own rule: no folder parts (read character by character, as Big5 trail bytes
    // can be a backslash).
    if (!ovRcIsValidName(str))
        return -1;
    strName = str;
    return 1;
}

CString GetPageStoreName(LPCTSTR pszLocation)
{
    CString strName;
    return ParsePageStoreName(pszLocation, strName) > 0 ? strName : CString();
}

int ReadStoreEntryText(LPCTSTR pszName, CString& strText)
{
    CMemFile file(1024);
    if (!ovRcLoadFile(pszName, &file))
        return 0;
    try
    {
        const ULONGLONG nLength = file.GetLength();
        // Tested before the casts to int and UINT below; the throw leads to the handler that
        // reports -1.
        if (nLength > OVKXML_MAX_BYTES)
            AfxThrowMemoryException();
        LPSTR p = strText.GetBuffer((int)nLength + 1);
        file.SeekToBegin();
        const UINT nRead = file.Read(p, (UINT)nLength);
        p[nRead] = '\0';
        strText.ReleaseBuffer((int)nRead);
        if (nRead != nLength)
            AfxThrowMemoryException();
    }
    catch (CException* e)
    {
        e->Delete();
        ovSetErrCode(OVK_ERR_MEMORY_DATA);
        return -1;
    }
    return 1;
}

BOOL LoadStorePageText(const CString& strName, CString& strText)
{
    const int nRead = ReadStoreEntryText(strName, strText);
    // For -1 the reader has already set its own code, which must not be replaced.
    if (nRead == 0)
        ovSetErrCode(35059);
    return nRead > 0;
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
