#pragma once
// A dialog's controls driven as the user would: a button's click reaches the dialog as
// BN_CLICKED from the button.
#include <afxwin.h>

inline void Press(HWND hDlg, int nId)
{
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, nId));
}

inline void Press(CWnd& dlg, int nId)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)dlg.GetDlgItem(nId)->GetSafeHwnd());
}

// Whether the dialog's control takes input.
inline bool IsEnabled(HWND hDlg, int nId)
{
    return ::IsWindowEnabled(::GetDlgItem(hDlg, nId)) != FALSE;
}
