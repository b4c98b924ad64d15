#pragma once
// DWORD values under HKEY_LOCAL_MACHINE\Software\<company>\<product>\<internal name>\<section>
// (for example "Settings", "LastMonitorOpened").
#include <afxwin.h>

BOOL ReadMachineDword(LPCTSTR pszKey, DWORD& dwValue, LPCTSTR pszSection = "Settings");
BOOL WriteMachineDword(LPCTSTR pszKey, DWORD dwValue, LPCTSTR pszSection = "Settings");
