// Small pieces the manager window's dialogs share.
#pragma once

#include <afxwin.h>

// The program's icon as the dialog's big and small icon; the icon is returned.
HICON SetProgramIcon(CWnd* pDlg);
// Columns of a report list: captions from nCount consecutive strings from nFirstCaption, with
// their widths in pixels.
void InsertReportColumns(HWND hList, UINT nFirstCaption, const int* pWidths, int nCount);
