/*
 * A modeless dialog with a seven-column report list. Start creates the window if there is none and
 * sets the started flag, so repeated calls reuse it; Stop clears the flag and leaves the window
 * alone.
 */
#include "HistScheduleDlg.h"

#include <commctrl.h>

#include "AppGlobals.h"
#include "DialogHelpers.h"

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
    m_hIcon = SetProgramIcon(this);
    HWND hList = ::GetDlgItem(m_hWnd, IDC_GROUPS);
    InsertReportColumns(hList, 37109, kColumnWidths, 7);
    return TRUE;
}
