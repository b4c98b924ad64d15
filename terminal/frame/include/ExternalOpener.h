// Opener of external addresses (F1 help and the help pages): ohttp and ohttps addresses open in a
// browser window; other schemes are not opened.
#pragma once

#include <afxwin.h>

// The browser call, replaceable by tests. Arguments: address, extra headers, window title.
typedef BOOL (*PFN_OPEN_BROWSER)(LPCTSTR, LPCTSTR, LPCTSTR);
void SetExternalBrowser(PFN_OPEN_BROWSER pfn);

BOOL OpenExternalAddress(LPCTSTR pszAddress);
