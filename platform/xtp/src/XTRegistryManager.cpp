/*
 * Reads and writes an application's settings under Software, the registry key name and the profile
 * name that the MFC application object holds, below the base key given to the constructor. Each
 * access opens its key afresh through OpenSectionOrApp, does its work and closes it, so no handle
 * is kept between calls. An application without those two names makes the writers return FALSE and
 * the string and integer readers return their default.
 */
#include "XTRegistryManager.h"

#include <shlwapi.h>

namespace {
// Largest string or binary value read (1 MiB).
const DWORD kMaxValueBytes = 1024 * 1024;
}

CXTRegistryManager::CXTRegistryManager(HKEY hKeyBase) : m_hKeyBase(hKeyBase) {}

CXTRegistryManager::~CXTRegistryManager() {}

// The caller owns the returned key and must close it. NULL means that the application has no
// registry names or that a key could not be opened.
HKEY CXTRegistryManager::GetAppRegistryKey()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pApp->m_pszRegistryKey == NULL || pApp->m_pszProfileName == NULL ||
        *pApp->m_pszRegistryKey == 0 || *pApp->m_pszProfileName == 0)
        return NULL;
    HKEY hSoft = NULL, hCompany = NULL, hApp = NULL;
    // Software must exist already, but the two levels below it are created when missing. Readers
    // come this way too, so even a read needs write access and may create keys.
    if (::RegOpenKeyExA(m_hKeyBase, "Software", 0, KEY_WRITE | KEY_READ, &hSoft) == ERROR_SUCCESS)
    {
        DWORD dw;
        if (::RegCreateKeyExA(hSoft, pApp->m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, NULL, &hCompany, &dw) == ERROR_SUCCESS)
        {
            if (::RegCreateKeyExA(hCompany, pApp->m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE,
                                  KEY_WRITE | KEY_READ, NULL, &hApp, &dw) != ERROR_SUCCESS)
                hApp = NULL;
        }
    }
    // An open key does not depend on its parents' handles, so both can be closed while hApp is
    // handed out.
    if (hSoft != NULL)
        ::RegCloseKey(hSoft);
    if (hCompany != NULL)
        ::RegCloseKey(hCompany);
    return hApp;
}

HKEY CXTRegistryManager::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hApp = GetAppRegistryKey();
    if (hApp == NULL)
        return NULL;
    HKEY hSection = NULL;
    DWORD dw;
    // The section may be a path with backslashes; the registry creates the levels in between. The
    // result is the caller's to close, while the application key is closed here.
    if (::RegCreateKeyExA(hApp, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                          NULL, &hSection, &dw) != ERROR_SUCCESS)
        hSection = NULL;
    ::RegCloseKey(hApp);
    return hSection;
}

HKEY CXTRegistryManager::OpenSectionOrApp(LPCTSTR lpszSection)
{
    // Without a section name the values lie directly in the application's key.
    if (lpszSection == NULL || *lpszSection == 0)
        return GetAppRegistryKey();
    return GetSectionKey(lpszSection);
}

BOOL CXTRegistryManager::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns those same
    // bits.
    return WriteProfileDword(lpszSection, lpszEntry, (DWORD)nValue);
}

BOOL CXTRegistryManager::WriteProfileDword(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD dwValue)
{
    if (lpszEntry == NULL)
        return FALSE;
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueExA(hKey, lpszEntry, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CXTRegistryManager::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // A null entry deletes the whole section with everything below it, while a null value further
    // down deletes just that entry.
    if (lpszEntry == NULL)
        return DeleteProfileValue(lpszSection, NULL);
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    LONG lResult;
    // Deleting an entry that does not exist is reported as FALSE.
    if (lpszValue == NULL)
        lResult = ::RegDeleteValueA(hKey, lpszEntry);
    else
        lResult = ::RegSetValueExA(hKey, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue,
                                   (DWORD)(strlen(lpszValue) + 1));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

BOOL CXTRegistryManager::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    // A null pointer is accepted only with a length of 0, which stores an empty value.
    if (lpszEntry == NULL || (pData == NULL && nBytes != 0))
        return FALSE;
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    LONG lResult = ::RegSetValueExA(hKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

UINT CXTRegistryManager::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    DWORD dwValue = (DWORD)nDefault;
    // The result can be ignored because GetProfileDword writes to dwValue only on success;
    // otherwise the default is still there.
    GetProfileDword(lpszSection, lpszEntry, &dwValue);
    return (UINT)dwValue;
}

BOOL CXTRegistryManager::GetProfileDword(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD* pValue)
{
    if (lpszEntry == NULL || pValue == NULL)
        return FALSE;
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    DWORD dwType = 0, dwValue = 0, dwSize = sizeof(dwValue);
    LONG lResult = ::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, (LPBYTE)&dwValue, &dwSize);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as missing, so a number stored as text is not
    // converted.
    if (lResult != ERROR_SUCCESS || dwType != REG_DWORD || dwSize != sizeof(DWORD))
        return FALSE;
    *pValue = dwValue;
    return TRUE;
}

CString CXTRegistryManager::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strDefault(lpszDefault != NULL ? lpszDefault : "");
    if (lpszEntry == NULL)
        return strDefault;
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return strDefault;
    CString strValue = strDefault;
    DWORD dwType = 0, dwSize = 0;
    // The first query fetches only type and size, so that an oversized value is turned down before
    // any memory is taken. REG_EXPAND_SZ text is returned with its %variables% unexpanded.
    if (::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, NULL, &dwSize) == ERROR_SUCCESS &&
        (dwType == REG_SZ || dwType == REG_EXPAND_SZ) && dwSize <= kMaxValueBytes)
    {
        if (dwSize == 0)
            strValue.Empty();
        else
        {
            // dwRead goes in as the buffer's size and comes back as the bytes read. If the value
            // has grown since the first query, the second one fails and the default is returned.
            DWORD dwRead = dwSize;
            LPTSTR p = strValue.GetBuffer((int)dwSize);
            if (::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, (LPBYTE)p, &dwRead) == ERROR_SUCCESS &&
                dwRead <= dwSize)
            {
                // The stored data need not end with a NUL.
                int n = 0;
                // Counts up to the first NUL or the end of the data: the three bytes "abc" give 3,
                // and "abc" with its NUL also gives 3. GetBuffer leaves room for a terminator
                // beyond dwSize, so ReleaseBuffer can add one in either case.
                while ((DWORD)n < dwRead && p[n] != 0)
                    ++n;
                strValue.ReleaseBuffer(n);
            }
            else
            {
                // The buffer has to be released before the string may be assigned again.
                strValue.ReleaseBuffer(0);
                strValue = strDefault;
            }
        }
    }
    ::RegCloseKey(hKey);
    return strValue;
}

// On success the caller owns *ppData and must free it with delete[]. On failure it is NULL and the
// count is 0, provided that both pointers were given.
BOOL CXTRegistryManager::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes)
{
    if (ppData == NULL || pBytes == NULL)
        return FALSE;
    *ppData = NULL;
    *pBytes = 0;
    if (lpszEntry == NULL)
        return FALSE;
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    BOOL bResult = FALSE;
    DWORD dwType = 0, dwSize = 0;
    if (::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, NULL, &dwSize) == ERROR_SUCCESS &&
        dwType == REG_BINARY && dwSize <= kMaxValueBytes)
    {
        // An empty value is a success too: a pointer that is not null, a count of 0, and still a
        // block to free.
        BYTE* pData = new BYTE[dwSize ? dwSize : 1];
        DWORD dwRead = dwSize;
        if (::RegQueryValueExA(hKey, lpszEntry, NULL, &dwType, pData, &dwRead) == ERROR_SUCCESS &&
            dwRead <= dwSize)
        {
            *ppData = pData;
            *pBytes = dwRead;
            bResult = TRUE;
        }
        else
            delete[] pData;
    }
    ::RegCloseKey(hKey);
    return bResult;
}

BOOL CXTRegistryManager::DeleteProfileValue(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    // An empty entry counts like a null one and means the whole section. WriteProfileString
    // differs: there an empty entry names the key's default value.
    if (lpszEntry == NULL || *lpszEntry == 0)
    {
        // With neither a section nor an entry the call is refused, so SHDeleteKeyA is never
        // reached without a subkey name.
        if (lpszSection == NULL || *lpszSection == 0)
            return FALSE;
        HKEY hApp = GetAppRegistryKey();
        if (hApp == NULL)
            return FALSE;
        // SHDeleteKeyA also removes the subkeys, which RegDeleteKey would refuse to do.
        LONG lResult = (LONG)::SHDeleteKeyA(hApp, lpszSection);
        ::RegCloseKey(hApp);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hKey = OpenSectionOrApp(lpszSection);
    if (hKey == NULL)
        return FALSE;
    LONG lResult = ::RegDeleteValueA(hKey, lpszEntry);
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}
