#pragma once
// Font checks for the terminal's test programs.
#include <windows.h>

#include "FontEntry.h"

// The LOGFONT an entry's font was made from; all zero without an entry.
inline LOGFONTA LogFontOf(CFontEntry* pEntry)
{
    LOGFONTA lf = {};
    if (pEntry != NULL)
        GetObjectA(pEntry->GetSafeHandle(), sizeof(lf), &lf);
    return lf;
}
