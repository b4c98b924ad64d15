/*
 * Reads and writes integers and strings below one application registry key. Open picks a root and
 * builds the path from the MFC application object's registry key and profile name; it only
 * remembers them. Each load or save then adds its section to that path and goes to the registry
 * itself. A load that fails gives back the caller's default, while a failed save returns FALSE.
 * The two accessors at the end each hand out their own object, shared by all callers.
 */
#include "AppRegConfig.h"

#include "RegistryKey.h"

namespace {

// Registry names of the application object: "<company>\<product>" and the internal name.
BOOL GetAppNames(CString& strCompanyProduct, CString& strInternal)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL || pApp->m_pszRegistryKey == NULL || *pApp->m_pszRegistryKey == 0)
        return FALSE;
    strCompanyProduct = pApp->m_pszRegistryKey;
    strInternal = pApp->m_pszProfileName != NULL ? pApp->m_pszProfileName : "";
    return TRUE;
}

} // namespace

CAppRegConfig::CAppRegConfig() : m_hRoot(NULL)
{
}

// Level -2 is the machine key without the internal name, -1 the user's key with it, and 0 or more
// adds the level as a last subkey. With registry key "C\P", name "N" and level 3 the path is
// HKEY_CURRENT_USER, Software\C\P\N\3. A refused level leaves an earlier root and path in place.
BOOL CAppRegConfig::Open(int nLevel)
{
    CString strCompanyProduct, strInternal;
    if (!GetAppNames(strCompanyProduct, strInternal))
        return FALSE;
    CString strKey = "Software\\" + strCompanyProduct;
    if (nLevel == -2)
        return OpenKey(HKEY_LOCAL_MACHINE, strKey);
    if (nLevel < -2 || strInternal.IsEmpty())
        return FALSE;
    strKey += "\\" + strInternal;
    if (nLevel >= 0)
    {
        CString strFrame;
        strFrame.Format("%s\\%d", (LPCTSTR)strKey, nLevel);
        strKey = strFrame;
    }
    return OpenKey(HKEY_CURRENT_USER, strKey);
}

BOOL CAppRegConfig::OpenKey(HKEY hRoot, LPCTSTR pszKey)
{
    if (hRoot == NULL || pszKey == NULL || *pszKey == 0)
        return FALSE;
    // The registry is not asked here, so TRUE does not mean that the key exists.
    m_hRoot = hRoot;
    m_strKey = pszKey;
    return TRUE;
}

int CAppRegConfig::LoadInt(LPCTSTR pszSection, LPCTSTR pszKey, int nDefault) const
{
    if (!IsOpen())
        return nDefault;
    DWORD dwValue = 0, cb = sizeof(dwValue), dwType = 0;
    CString strSub = m_strKey + "\\" + pszSection;
    // The type filter makes a value of another type fail, so a string under this name yields the
    // default.
    if (::RegGetValueA(m_hRoot, strSub, pszKey, RRF_RT_REG_DWORD, &dwType, &dwValue, &cb) != ERROR_SUCCESS)
        return nDefault;
    return (int)dwValue;
}

BOOL CAppRegConfig::SaveInt(LPCTSTR pszSection, LPCTSTR pszKey, int nValue)
{
    DWORD dwValue = (DWORD)nValue;
    return SaveValue(pszSection, pszKey, REG_DWORD, (const BYTE*)&dwValue, sizeof(dwValue));
}

BOOL CAppRegConfig::SaveValue(LPCTSTR pszSection, LPCTSTR pszKey, DWORD dwType, const BYTE* pData, DWORD cbData)
{
    if (!IsOpen())
        return FALSE;
    CRegistryKey key(m_hRoot, m_strKey + "\\" + pszSection, KEY_SET_VALUE, TRUE);
    return key.SetValue(pszKey, pData, cbData, dwType) ? TRUE : FALSE;
}

CString CAppRegConfig::LoadString(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszDefault) const
{
    if (!IsOpen())
        return CString(pszDefault);
    CString strSub = m_strKey + "\\" + pszSection;
    DWORD cb = 0;
    // The first call only asks for the size, which includes the terminating null; the second fills
    // a buffer of that size.
    if (::RegGetValueA(m_hRoot, strSub, pszKey, RRF_RT_REG_SZ, NULL, NULL, &cb) != ERROR_SUCCESS || cb == 0)
        return CString(pszDefault);
    CString strValue;
    char* pBuffer = strValue.GetBuffer((int)cb);
    LONG lResult = ::RegGetValueA(m_hRoot, strSub, pszKey, RRF_RT_REG_SZ, NULL, pBuffer, &cb);
    strValue.ReleaseBuffer();
    return lResult == ERROR_SUCCESS ? strValue : CString(pszDefault);
}

BOOL CAppRegConfig::SaveString(LPCTSTR pszSection, LPCTSTR pszKey, LPCTSTR pszValue)
{
    CString strValue(pszValue);
    // REG_SZ data is stored with its terminating null, so "abc" is written as 4 bytes.
    return SaveValue(pszSection, pszKey, REG_SZ, (const BYTE*)(LPCTSTR)strValue, (DWORD)strValue.GetLength() + 1);
}

CAppRegConfig& GetMachineRegConfig()
{
    static CAppRegConfig config;
    return config;
}

CAppRegConfig& GetUserRegConfig()
{
    static CAppRegConfig config;
    return config;
}
