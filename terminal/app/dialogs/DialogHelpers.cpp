/*
 * Gives a dialog the program's icon and fills a report list's header from consecutive string
 * resources.
 */
#include "DialogHelpers.h"

#include <commctrl.h>

#include "AppGlobals.h"
#include "resource.h"

HICON SetProgramIcon(CWnd* pDlg)
{
    HICON hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    pDlg->SetIcon(hIcon, TRUE);
    pDlg->SetIcon(hIcon, FALSE);
    return hIcon;
}

void InsertReportColumns(HWND hList, UINT nFirstCaption, const int* pWidths, int nCount)
{
    for (int i = 0; i < nCount; i++)
    {
        CString strCaption = LoadAppString(nFirstCaption + i);
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = pWidths[i];
        // The list view copies the caption during the call, so the buffer is released right after
        // it.
        col.pszText = strCaption.GetBuffer();
        ::SendMessageA(hList, LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)&col);
        strCaption.ReleaseBuffer();
    }
}
