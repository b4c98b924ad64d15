#pragma once
// The program's trading colour table (resource FILE 143) handed to the trading library, as the
// program's start does; returns the table held before.
#include <afxwin.h>

#include <ovTrade.h>

inline CString InstallTradeColorTable()
{
    const CString strBefore = CDealMgr::oColor.GetColorText();
    HMODULE hModule = ::GetModuleHandleA(NULL);
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(143), "FILE");
    HGLOBAL hData = hRes != NULL ? ::LoadResource(hModule, hRes) : NULL;
    const char* p = hData != NULL ? static_cast<const char*>(::LockResource(hData)) : NULL;
    if (p != NULL)
        CDealMgr::oColor.SetColor(CString(p, (int)::SizeofResource(hModule, hRes)));
    return strBefore;
}
