#pragma once
// Drives the CSV save dialog of the trading views as the user would (from a thread timer): the
// name typed and OK pressed, or Cancel for an empty name; the dialogs seen are counted.
#include <afxwin.h>
#include <dlgs.h>

#include "TestPump.h"

// What the driven dialog does: the name it types (empty: Cancel), the folder it saw first.
inline CString g_strTypeName;
inline int g_nDialogs = 0;
inline CString g_strDialogTitle;

inline void CALLBACK DriveSaveDialog(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    CString strTitle;
    strTitle.LoadString(57650);
    HWND hDlg = FindThreadWindow("#32770", strTitle);
    if (hDlg == NULL || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(NULL, nTimer);
    ++g_nDialogs;
    g_strDialogTitle = strTitle;
    if (g_strTypeName.IsEmpty())
    {
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDCANCEL));
        return;
    }
    HWND hName = ::GetDlgItem(hDlg, cmb13);
    if (hName == NULL)
        hName = ::GetDlgItem(hDlg, edt1);
    ::SetWindowTextA(hName, g_strTypeName);
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

// Runs the export with the dialog answered by typing the path.
template <class Export>
void RunCsvExport(const CString& strPath, Export exportNow)
{
    g_strTypeName = strPath;
    const UINT_PTR nTimer = ::SetTimer(NULL, 0, 20, DriveSaveDialog);
    exportNow();
    ::KillTimer(NULL, nTimer);
}
