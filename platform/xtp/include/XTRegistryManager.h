#pragma once
// CXTRegistryManager: the kit's registry access object. Values live under
// <root>\Software\<application registry key>\<application profile name>\<section>; an empty
// or null section means the application key itself. The names come from the application
// object (CWinApp::m_pszRegistryKey, m_pszProfileName) at each call.
#include <afxwin.h>

class CXTRegistryManager
{
public:
    explicit CXTRegistryManager(HKEY hKeyBase = HKEY_CURRENT_USER);
    virtual ~CXTRegistryManager();

    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileDword(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD dwValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // nDefault when the value is missing or not a DWORD.
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    // FALSE (value untouched) when the value is missing or not a DWORD.
    BOOL GetProfileDword(LPCTSTR lpszSection, LPCTSTR lpszEntry, DWORD* pValue);
    // The default (empty for null) when the value is missing or not a string.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // *ppData is allocated with new[]; the caller deletes it with delete[].
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes);

    // A null or empty value name deletes the whole section key (with its sub-keys).
    BOOL DeleteProfileValue(LPCTSTR lpszSection, LPCTSTR lpszEntry);

    HKEY GetBaseKey() const { return m_hKeyBase; }

protected:
    // The caller closes the returned keys. NULL when the key cannot be opened or created.
    virtual HKEY GetAppRegistryKey();
    virtual HKEY GetSectionKey(LPCTSTR lpszSection);

    HKEY m_hKeyBase;

private:
    HKEY OpenSectionOrApp(LPCTSTR lpszSection);
};
