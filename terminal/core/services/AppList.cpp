/*
 * Reads the installed programs listed under a registry key into owned entries and finds them again
 * by position, menu command or key name. Load gives each entry a command number that follows its
 * array position, and FindByCommand relies on this to turn a command back into an index. The
 * pointers handed out stay valid until RemoveAll or the destructor deletes the entries.
 */
#include "AppList.h"

namespace {

// The first query gets type and size, the second the text. strValue changes only on success, so a
// missing value leaves the caller's default.
BOOL ReadText(HKEY hKey, LPCTSTR pszName, CString& strValue)
{
    DWORD dwType = 0, cb = 0;
    if (::RegQueryValueExA(hKey, pszName, NULL, &dwType, NULL, &cb) != ERROR_SUCCESS)
        return FALSE;
    if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
        return FALSE;
    CString str;
    LPSTR p = str.GetBuffer((int)cb + 1);
    DWORD cbRead = cb;
    LONG rc = ::RegQueryValueExA(hKey, pszName, NULL, NULL, (LPBYTE)p, &cbRead);
    if (rc != ERROR_SUCCESS)
    {
        str.ReleaseBuffer(0);
        return FALSE;
    }
    // Registry text may be stored without a terminating zero, so one is put after the bytes read.
    // The buffer has one byte extra for it.
    p[cbRead < cb + 1 ? cbRead : cb] = '\0';
    str.ReleaseBuffer();
    strValue = str;
    return TRUE;
}

// Values are read as Hist0, Hist1 and so on up to the first gap, so Hist3 is not reached when
// Hist2 is missing.
void ReadHistory(HKEY hApp, CStringArray& arr)
{
    HKEY hHist = NULL;
    if (::RegOpenKeyExA(hApp, "History", 0, KEY_READ, &hHist) != ERROR_SUCCESS)
        return;
    for (int i = 0;; i++)
    {
        CString strName, strValue;
        strName.Format("Hist%d", i);
        if (!ReadText(hHist, strName, strValue))
            break;
        arr.Add(strValue);
    }
    ::RegCloseKey(hHist);
}

} // namespace

CAppList::CAppList()
{
}

CAppList::~CAppList()
{
    RemoveAll();
}

void CAppList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
        delete m_arrEntries[i];
    m_arrEntries.RemoveAll();
}

// Entries are appended to those already held. TRUE means that the list key could be opened, even
// if it yielded no entry.
BOOL CAppList::Load(HKEY hRoot, LPCTSTR pszKeyPath)
{
    HKEY hList = NULL;
    if (::RegOpenKeyExA(hRoot, pszKeyPath, 0, KEY_READ, &hList) != ERROR_SUCCESS)
        return FALSE;
    for (DWORD dwIndex = 0;; dwIndex++)
    {
        char szKey[256];
        DWORD cch = sizeof(szKey);
        LONG rc = ::RegEnumKeyExA(hList, dwIndex, szKey, &cch, NULL, NULL, NULL, NULL);
        if (rc == ERROR_MORE_DATA)
            continue;   // a name longer than any key name: skipped
        if (rc != ERROR_SUCCESS)
            break;
        // The command range holds LAST - FIRST + 1 numbers. Stopping here keeps later entries from
        // taking commands beyond it.
        if (m_arrEntries.GetSize() > ID_APPLIST_LAST - ID_APPLIST_FIRST)
            break;
        HKEY hApp = NULL;
        if (::RegOpenKeyExA(hList, szKey, 0, KEY_READ, &hApp) != ERROR_SUCCESS)
            continue;
        CAppListEntry* pEntry = new CAppListEntry;
        // Executable is the one required value. A key without it takes no position or command
        // number.
        if (ReadText(hApp, "Executable", pEntry->strExecutable))
        {
            pEntry->strKey = szKey;
            ReadText(hApp, "Name", pEntry->strName);
            ReadText(hApp, "Version", pEntry->strVersion);
            ReadText(hApp, "Lang", pEntry->strLang);
            ReadText(hApp, "InstallDate", pEntry->strInstallDate);
            ReadText(hApp, "CfgFile", pEntry->strCfgFile);
            ReadHistory(hApp, pEntry->arrHistory);
            pEntry->nCommand = ID_APPLIST_FIRST + (UINT)m_arrEntries.GetSize();
            m_arrEntries.Add(pEntry);
        }
        else
        {
            delete pEntry;
        }
        ::RegCloseKey(hApp);
    }
    ::RegCloseKey(hList);
    return TRUE;
}

CAppListEntry* CAppList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrEntries.GetSize())
        return NULL;
    return m_arrEntries[nIndex];
}

CAppListEntry* CAppList::FindByCommand(UINT nCommand) const
{
    // The subtraction below is unsigned, so a smaller command would wrap around.
    if (nCommand < ID_APPLIST_FIRST)
        return NULL;
    return GetAt((int)(nCommand - ID_APPLIST_FIRST));
}

// The stored key is uppercased but pszName is not, so callers must pass it in upper case.
CAppListEntry* CAppList::FindByKey(LPCTSTR pszName) const
{
    if (pszName == NULL || *pszName == '\0')
        return NULL;
    for (INT_PTR i = 0; i < m_arrEntries.GetSize(); i++)
    {
        CString strKey = m_arrEntries[i]->strKey;
        strKey.MakeUpper();
        if (strKey == pszName)
            return m_arrEntries[i];
    }
    return NULL;
}
