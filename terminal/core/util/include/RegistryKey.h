/*
 * Wraps one registry handle together with its open flag and last result code. The second
 * constructor or Open supplies the key, and the other operations work on it until Close. A
 * constructor returns nothing, so after the second one the outcome is read through IsOpen or
 * GetLastResult.
 */
#pragma once
// CRegistryKey: one open registry key. Every operation reports by result (1/0; ValueCount
// -1) and keeps the last registry result code; nothing throws. Operations on a key that is
// not open make no system call.
#include <windows.h>

class CRegistryKey
{
public:
    CRegistryKey();
    CRegistryKey(HKEY hRoot, LPCSTR pszSubKey, REGSAM access = KEY_READ, BOOL bCreate = FALSE,
                 DWORD dwOptions = REG_OPTION_NON_VOLATILE, LPSECURITY_ATTRIBUTES pSecurity = NULL,
                 LPDWORD pdwDisposition = NULL);
    virtual ~CRegistryKey();

    // The default KEY_READ holds no right to write, so a key meant for SetValue needs wider
    // access, such as KEY_WRITE.
    int Open(HKEY hRoot, LPCSTR pszSubKey, REGSAM access = KEY_READ, BOOL bCreate = FALSE,
             DWORD dwOptions = REG_OPTION_NON_VOLATILE, LPSECURITY_ATTRIBUTES pSecurity = NULL,
             LPDWORD pdwDisposition = NULL);
    int QueryValue(LPCSTR pszName, LPBYTE pData, LPDWORD pcbData, LPDWORD pdwType = NULL);
    int SetValue(LPCSTR pszName, const BYTE* pData, DWORD cbData, DWORD dwType);
    int EnumKey(DWORD dwIndex, LPSTR pszName, LPDWORD pcchName);
    int EnumValue(DWORD dwIndex, LPSTR pszName, LPDWORD pcchName, LPDWORD pdwType, LPBYTE pData,
                  LPDWORD pcbData);
    int QueryInfo(LPSTR pszClass, LPDWORD pcchClass, LPDWORD pcSubKeys, LPDWORD pcchMaxSubKey,
                  LPDWORD pcchMaxClass, LPDWORD pcValues, LPDWORD pcchMaxValueName, LPDWORD pcbMaxValueData,
                  LPDWORD pcbSecurityDescriptor, PFILETIME pftLastWriteTime);
    // The count is unsigned, so it cannot report -1 as ValueCount does.
    DWORD SubKeyCount();
    int ValueCount();
    int DeleteKey(BOOL bRecursive);
    LONG Close();

    HKEY GetHandle() const { return m_hKey; }
    int IsOpen() const { return m_bOpen; }
    LONG GetLastResult() const { return m_lResult; }

private:
    // Copying is barred because two objects would hold the same handle, and closing one would
    // leave the other with a dead one.
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    HKEY m_hKey;
    int m_bOpen;
    LONG m_lResult;
};
