/*
 * Reads and writes single DWORD values under HKEY_LOCAL_MACHINE through a registry manager made
 * for the one call; a failed read returns FALSE and leaves the caller's value untouched.
 */
#include "MachineDword.h"

#include "RegistryMgr.h"

BOOL ReadMachineDword(LPCTSTR pszKey, DWORD& dwValue, LPCTSTR pszSection)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
    DWORD dw = 0;
    if (!reg.GetProfileDword(pszSection, pszKey, &dw))
        return FALSE;
    dwValue = dw;
    return TRUE;
}

BOOL WriteMachineDword(LPCTSTR pszKey, DWORD dwValue, LPCTSTR pszSection)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    return reg.WriteProfileDword(pszSection, pszKey, dwValue);
}
