/*
 * Prepares a dialog for daily log files: list columns, level filter, folder, row limit and a
 * caption naming the current file. GetCurrentFile builds its path from m_strFolder, so
 * OnInitDialog sets the folder before the caption.
 */
#include "LogViewerDlg.h"

#include <commctrl.h>

#include <ctime>

#include "AppGlobals.h"
#include "DialogHelpers.h"
#include "Utility.h"

namespace {
// Row columns: captions 37183-37186 and widths; level filter entries 37187-37190.
const int kColumnWidths[] = {70, 70, 70, 420};
// Zero-based position among the filter entries in the order they are added, which makes it string
// 37189.
const int kLevelInfo = 2;
}

CLogViewerDlg::CLogViewerDlg(CWnd* pParent) : CDialog(IDD, pParent), m_hIcon(NULL)
{
}

CString CLogViewerDlg::GetCurrentFile() const
{
    // Starts empty, so if localtime fails the name is simply OV.log in the folder.
    char szDate[16] = "";
    time_t now = time(NULL);
    struct tm* pTm = localtime(&now);
    if (pTm != NULL)
        strftime(szDate, sizeof(szDate), "%Y%m%d", pTm);
    CString strFile;
    strFile.Format("%s\\%s%s.log", (LPCTSTR)m_strFolder, "OV", szDate);
    return strFile;
}

BOOL CLogViewerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = SetProgramIcon(this);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_ROWS);
    InsertReportColumns(hList, 37183, kColumnWidths, 4);
    for (int i = 0; i < 4; i++)
        ::SendDlgItemMessageA(m_hWnd, IDC_LEVEL, CB_ADDSTRING, 0, (LPARAM)(LPCTSTR)LoadAppString(37187 + i));
    ::SendDlgItemMessageA(m_hWnd, IDC_LEVEL, CB_SETCURSEL, kLevelInfo, 0);
    m_strFolder = GetModuleFolder() + "\\LOG";
    SetDlgItemText(IDC_FOLDER, m_strFolder);
    SetDlgItemText(IDC_LIMIT, "1000");
    GetWindowText(m_strBaseCaption);
    SetWindowText(m_strBaseCaption + " - " + GetCurrentFile());
    return TRUE;
}
