/*
 * Finds the registry key of the application, Software\<registry key>\<profile name> below the base
 * key, and the section keys under it, and reads a section's values into a string map.
 * EnumSectionValues gets its handle from GetSectionKey, which goes through GetAppRegistryKey and
 * LoadNames. The two key getters hand over an open handle that the caller must close, or NULL on
 * failure.
 */
#include "RegistryMgr.h"

#include <vector>

CRegistryMgr::CRegistryMgr(HKEY hRoot, REGSAM access) : CXTRegistryManager(hRoot), m_access(access) {}

CRegistryMgr::~CRegistryMgr() {}

BOOL CRegistryMgr::LoadNames()
{
    // Names already present are kept; if either is empty, both are taken again from the MFC
    // application object.
    if (m_strRegistryKey.IsEmpty() || m_strProfileName.IsEmpty())
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp == NULL || pApp->m_pszRegistryKey == NULL || pApp->m_pszProfileName == NULL)
            return FALSE;
        m_strRegistryKey = pApp->m_pszRegistryKey;
        m_strProfileName = pApp->m_pszProfileName;
    }
    return !m_strRegistryKey.IsEmpty() && !m_strProfileName.IsEmpty();
}

HKEY CRegistryMgr::GetAppRegistryKey()
{
    if (!LoadNames())
        return NULL;
    HKEY hSoft = NULL, hCompany = NULL, hApp = NULL;
    DWORD dw;
    if (::RegOpenKeyExA(m_hKeyBase, "Software", 0, m_access, &hSoft) == ERROR_SUCCESS &&
        ::RegCreateKeyExA(hSoft, m_strRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE, m_access, NULL, &hCompany,
                          &dw) == ERROR_SUCCESS)
    {
        // Only the last key is returned; the two parent handles are closed below whether or not
        // this step succeeds.
        if (::RegCreateKeyExA(hCompany, m_strProfileName, 0, NULL, REG_OPTION_NON_VOLATILE, m_access, NULL, &hApp,
                              &dw) != ERROR_SUCCESS)
            hApp = NULL;
    }
    if (hSoft != NULL)
        ::RegCloseKey(hSoft);
    if (hCompany != NULL)
        ::RegCloseKey(hCompany);
    return hApp;
}

HKEY CRegistryMgr::GetSectionKey(LPCTSTR pszSection)
{
    if (pszSection == NULL || *pszSection == 0)
        return NULL;
    HKEY hApp = GetAppRegistryKey();
    if (hApp == NULL)
        return NULL;
    HKEY hSection = NULL;
    DWORD dw;
    if (::RegCreateKeyExA(hApp, pszSection, 0, NULL, REG_OPTION_NON_VOLATILE, m_access, NULL, &hSection, &dw) !=
        ERROR_SUCCESS)
        hSection = NULL;
    ::RegCloseKey(hApp);
    return hSection;
}

// Returns the number of values stored. Strings are copied as they are, without expanding
// environment variables, DWORDs become unsigned decimal text, and other types are skipped. An
// entry of the same name already in the map is replaced.
int CRegistryMgr::EnumSectionValues(LPCTSTR pszSection, CMapStringToString& map)
{
    HKEY hKey = GetSectionKey(pszSection);
    if (hKey == NULL)
        return 0;
    DWORD cchMaxName = 0, cbMaxData = 0;
    if (::RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, NULL, &cchMaxName, &cbMaxData, NULL, NULL) !=
            ERROR_SUCCESS ||
        cbMaxData > 1024 * 1024)
    {
        ::RegCloseKey(hKey);
        return 0;
    }
    std::vector<char> name(cchMaxName + 2);
    std::vector<BYTE> data(cbMaxData + 2);
    int nCount = 0;
    for (DWORD i = 0;; ++i)
    {
        DWORD cchName = (DWORD)name.size();
        // One byte is held back for the terminator written below, because registry strings need
        // not end in a zero: with a 10-byte maximum the buffer has 12 bytes, 11 are offered, and
        // data[cbData] is at most data[11].
        DWORD cbData = (DWORD)data.size() - 1;
        DWORD type = 0;
        LONG rc = ::RegEnumValueA(hKey, i, name.data(), &cchName, NULL, &type, data.data(), &cbData);
        if (rc == ERROR_NO_MORE_ITEMS || (rc != ERROR_SUCCESS && rc != ERROR_MORE_DATA))
            break;
        // A value that has outgrown the buffers since the size query is passed over, and the
        // enumeration goes on with the next index.
        if (rc != ERROR_SUCCESS)
            continue;
        CString strValue;
        if (type == REG_SZ || type == REG_EXPAND_SZ)
        {
            data[cbData] = 0;
            strValue = (LPCSTR)data.data();
        }
        else if (type == REG_DWORD && cbData == sizeof(DWORD))
        {
            DWORD dw;
            memcpy(&dw, data.data(), sizeof(dw));
            strValue.Format("%lu", (unsigned long)dw);
        }
        else
            continue;
        map.SetAt(CString(name.data(), (int)cchName), strValue);
        ++nCount;
    }
    ::RegCloseKey(hKey);
    return nCount;
}
