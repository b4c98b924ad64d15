#include "HistScheduleDlg.h"

#include <commctrl.h>

#include "AppGlobals.h"
#include "resource.h"

namespace {
// Group list columns: captions 37109-37115 and widths.
const int kColumnWidths[] = {68, 86, 90, 90, 66, 38, 120};
}

CHistScheduleDlg::CHistScheduleDlg(CWnd* pParent) : CDialog(IDD, pParent), m_hIcon(NULL), m_bStarted(FALSE)
{
}

BOOL CHistScheduleDlg::Start()
{
    if (GetSafeHwnd() == NULL && !Create(IDD, m_pParentWnd))
        return FALSE;
    m_bStarted = TRUE;
    return TRUE;
}

void CHistScheduleDlg::Stop()
{
    m_bStarted = FALSE;
}

BOOL CHistScheduleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_GROUPS);
    for (int i = 0; i < 7; i++)
    {
        CString strCaption = LoadAppString(37109 + i);
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = kColumnWidths[i];
        col.pszText = strCaption.GetBuffer();
        ::SendMessageA(hList, LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)&col);
        strCaption.ReleaseBuffer();
    }
    return TRUE;
}
