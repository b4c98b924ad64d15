#pragma once
// CAppRegConfig: a registry store on the application's key. Levels: -2 HKEY_LOCAL_MACHINE
// "Software\<company>\<product>", -1 HKEY_CURRENT_USER "Software\<company>\<product>\<internal
// name>", n >= 0 the user key + "\n" (one per main frame). The names are those of the
// application object's registry key ("<company>\<product>") and profile name (internal name).
#include <afxwin.h>

class CAppRegConfig
{
public:
    CAppRegConfig();

    BOOL Open(int nLevel);
    // Any root and key (the levels above use it).
    BOOL OpenKey(HKEY hRoot, LPCTSTR pszKey);
    BOOL IsOpen() const { return m_hRoot != NULL; }
    HKEY GetRoot() const { return m_hRoot; }
    CString GetKey() const { return m_strKey; }

    // Values live in <key>\<section>, named by key.
    int LoadInt(LPCTSTR pszSection, LPCTSTR pszKey, int nDefault) const;
    BOOL SaveInt(LPCTSTR pszSection, LPCTSTR pszKey, int nValue);
    CString LoadString(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault) const;
    BOOL SaveString(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue);

private:
    // Writes one value into <key>\<section>, creating the section.
    BOOL SaveValue(LPCTSTR pszSection, LPCTSTR pszKey, DWORD dwType, const BYTE* pData, DWORD cbData);

    HKEY m_hRoot;
    CString m_strKey;
};

// The two stores of the application object, opened at start (levels -2 and -1).
CAppRegConfig& GetMachineRegConfig();
CAppRegConfig& GetUserRegConfig();
