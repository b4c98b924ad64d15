/*
 * Wraps one registry key handle together with an open flag and the result of the latest registry
 * call. Open sets the handle and the flag, the query, set and enumeration calls refuse to run
 * without them, and Close or the destructor releases the handle. Those calls return 1 or 0, with
 * the system's code kept in m_lResult. A call refused because no key is open leaves m_lResult as
 * it was, so the stored code then belongs to an earlier call.
 */
#include "RegistryKey.h"

CRegistryKey::CRegistryKey() : m_hKey(NULL), m_bOpen(0), m_lResult(ERROR_SUCCESS) {}

CRegistryKey::CRegistryKey(HKEY hRoot, LPCSTR pszSubKey, REGSAM access, BOOL bCreate, DWORD dwOptions,
                           LPSECURITY_ATTRIBUTES pSecurity, LPDWORD pdwDisposition)
    : m_hKey(NULL), m_bOpen(0), m_lResult(ERROR_SUCCESS)
{
    Open(hRoot, pszSubKey, access, bCreate, dwOptions, pSecurity, pdwDisposition);
}

CRegistryKey::~CRegistryKey()
{
    Close();
}

// Tries to open an existing key first and creates one only if that fails and bCreate is set. The
// disposition is written on success alone; after a failure m_lResult holds the code of the last
// attempt.
int CRegistryKey::Open(HKEY hRoot, LPCSTR pszSubKey, REGSAM access, BOOL bCreate, DWORD dwOptions,
                       LPSECURITY_ATTRIBUTES pSecurity, LPDWORD pdwDisposition)
{
    // Reusing the object must release the previous handle before m_hKey is overwritten, or that
    // handle would leak.
    Close();
    m_lResult = ::RegOpenKeyExA(hRoot, pszSubKey, 0, access, &m_hKey);
    if (m_lResult == ERROR_SUCCESS)
    {
        m_bOpen = 1;
        if (pdwDisposition != NULL)
            *pdwDisposition = REG_OPENED_EXISTING_KEY;
    }
    else if (bCreate)
    {
        DWORD dwDisposition = 0;
        m_lResult = ::RegCreateKeyExA(hRoot, pszSubKey, 0, NULL, dwOptions, access, pSecurity, &m_hKey,
                                      &dwDisposition);
        if (m_lResult == ERROR_SUCCESS)
        {
            m_bOpen = 1;
            if (pdwDisposition != NULL)
                *pdwDisposition = dwDisposition;
        }
    }
    if (!m_bOpen)
        m_hKey = NULL;
    return m_bOpen;
}

int CRegistryKey::QueryValue(LPCSTR pszName, LPBYTE pData, LPDWORD pcbData, LPDWORD pdwType)
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegQueryValueExA(m_hKey, pszName, NULL, pdwType, pData, pcbData);
    return m_lResult == ERROR_SUCCESS;
}

int CRegistryKey::SetValue(LPCSTR pszName, const BYTE* pData, DWORD cbData, DWORD dwType)
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegSetValueExA(m_hKey, pszName, 0, dwType, pData, cbData);
    return m_lResult == ERROR_SUCCESS;
}

int CRegistryKey::EnumKey(DWORD dwIndex, LPSTR pszName, LPDWORD pcchName)
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegEnumKeyExA(m_hKey, dwIndex, pszName, pcchName, NULL, NULL, NULL, NULL);
    return m_lResult == ERROR_SUCCESS;
}

int CRegistryKey::EnumValue(DWORD dwIndex, LPSTR pszName, LPDWORD pcchName, LPDWORD pdwType, LPBYTE pData,
                            LPDWORD pcbData)
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegEnumValueA(m_hKey, dwIndex, pszName, pcchName, NULL, pdwType, pData, pcbData);
    return m_lResult == ERROR_SUCCESS;
}

int CRegistryKey::QueryInfo(LPSTR pszClass, LPDWORD pcchClass, LPDWORD pcSubKeys, LPDWORD pcchMaxSubKey,
                            LPDWORD pcchMaxClass, LPDWORD pcValues, LPDWORD pcchMaxValueName,
                            LPDWORD pcbMaxValueData, LPDWORD pcbSecurityDescriptor, PFILETIME pftLastWriteTime)
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegQueryInfoKeyA(m_hKey, pszClass, pcchClass, NULL, pcSubKeys, pcchMaxSubKey, pcchMaxClass,
                                   pcValues, pcchMaxValueName, pcbMaxValueData, pcbSecurityDescriptor,
                                   pftLastWriteTime);
    return m_lResult == ERROR_SUCCESS;
}

// Zero means either no subkeys or a failed query; ValueCount tells the two apart by returning -1.
DWORD CRegistryKey::SubKeyCount()
{
    DWORD n = 0;
    if (!QueryInfo(NULL, NULL, &n, NULL, NULL, NULL, NULL, NULL, NULL, NULL))
        return 0;
    return n;
}

int CRegistryKey::ValueCount()
{
    DWORD n = 0;
    if (!QueryInfo(NULL, NULL, NULL, NULL, NULL, &n, NULL, NULL, NULL, NULL))
        return -1;
    return (int)n;
}

// Deletes from the leaves upwards, because the system refuses to delete a key that still has
// subkeys. A failure part way returns 0, and subkeys already deleted stay deleted.
int CRegistryKey::DeleteKey(BOOL bRecursive)
{
    if (!m_bOpen)
        return 0;
    if (bRecursive)
    {
        // Index 0 is asked for on every pass, since deleting a child moves the remaining ones
        // down; a rising index would skip some.
        while (SubKeyCount() > 0)
        {
            char name[MAX_PATH + 1];
            DWORD cch = sizeof(name);
            if (!EnumKey(0, name, &cch))
                return 0;
            CRegistryKey child(m_hKey, name, KEY_ALL_ACCESS);
            if (!child.IsOpen())
            {
                // The child object dies on return, so its error code is copied up for the caller
                // to read here.
                m_lResult = child.GetLastResult();
                return 0;
            }
            if (!child.DeleteKey(TRUE))
            {
                m_lResult = child.GetLastResult();
                return 0;
            }
        }
    }
    m_lResult = ::RegDeleteKeyA(m_hKey, "");
    if (m_lResult != ERROR_SUCCESS)
        return 0;
    // The handle outlives the deleted key and still has to be closed; m_lResult then holds the
    // result of the close.
    Close();
    return 1;
}

LONG CRegistryKey::Close()
{
    if (!m_bOpen)
        return 0;
    m_lResult = ::RegCloseKey(m_hKey);
    m_hKey = NULL;
    m_bOpen = 0;
    return m_lResult;
}
