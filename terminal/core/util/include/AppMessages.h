#pragma once
// Message boxes of the program, shown through ovCommon (so tests can answer them).
#include <afxwin.h>

// Adds the exclamation icon when the type has no icon and its buttons are OK, OK-Cancel,
// Yes-No-Cancel or Yes-No; returns the button pressed.
int ShowMessage(CWnd* pOwner, LPCTSTR pszText, UINT nType = MB_OK);
// The program's string nID.
int ShowMessageId(CWnd* pOwner, UINT nID, UINT nType = MB_OK);
// Top-most box, owned by the given window or, without one, the application's main window.
int ShowTopMostMessage(LPCTSTR pszText, CWnd* pOwner = NULL, UINT nType = MB_OK);
