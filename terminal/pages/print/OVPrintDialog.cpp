/*
 * Extends the MFC print dialog with a portrait or landscape choice, and can also run without
 * showing anything. DoModal either shows the system dialog or just creates a printer context from
 * the settings in force. OnInitDialog takes the starting orientation from the device mode, and the
 * button handlers keep m_nOrientation current for the caller to read afterwards. While the
 * selection range is chosen, the orientation buttons are locked if m_bOrientationWithSelection is
 * off, so that setting and m_bAllPagesEnabled must be made before DoModal.
 */
#include "OVPrintDialog.h"

IMPLEMENT_DYNAMIC(COVPrintDialog, CPrintDialog)

BEGIN_MESSAGE_MAP(COVPrintDialog, CPrintDialog)
    ON_COMMAND(IDC_PRINT_PORTRAIT, OnPortrait)
    ON_COMMAND(IDC_PRINT_LANDSCAPE, OnLandscape)
    ON_COMMAND_RANGE(IDC_PRINT_ALL, IDC_PRINT_PAGENUMS, OnRangeButton)
END_MESSAGE_MAP()

COVPrintDialog::COVPrintDialog(BOOL bPrintSetupOnly, BOOL bShowDialog, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd), m_bOrientationWithSelection(TRUE), m_nOrientation(1),
      m_bShowDialog(bShowDialog), m_bAllPagesEnabled(TRUE)
{
}

int COVPrintDialog::GetDevModeOrientation() const
{
    // GetDevMode locks the block behind m_pd.hDevMode, so the value is copied out and the block
    // unlocked before returning. Gives 1 for portrait, 2 for landscape and 0 when no orientation
    // is stated.
    LPDEVMODE pMode = GetDevMode();
    if (pMode == NULL)
        return 0;
    const int n = (pMode->dmFields & DM_ORIENTATION) ? pMode->dmOrientation : 0;
    ::GlobalUnlock(m_pd.hDevMode);
    return n;
}

INT_PTR COVPrintDialog::DoModal()
{
    if (m_bShowDialog)
    {
        const INT_PTR nResult = CPrintDialog::DoModal();
        return nResult == IDOK ? 1 : 0;
    }
    // The printer context from the settings in force, without asking. Without a context the
    // job cannot go on, so that is no OK.
    if (m_pd.hDevNames == NULL && !AfxGetPrinterDeviceDefaults(&m_pd))
        return GetDefaults() ? 1 : 0;
    return CreatePrinterDC() != NULL ? 1 : 0;
}

BOOL COVPrintDialog::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    // Any orientation but portrait counts as landscape, and the device mode says so.
    LPDEVMODE pMode = GetDevMode();
    if (pMode != NULL)
    {
        // Portrait needs no assignment to m_nOrientation, because the constructor starts it at 1,
        // which is DMORIENT_PORTRAIT.
        if (pMode->dmOrientation == DMORIENT_PORTRAIT)
            CheckDlgButton(IDC_PRINT_PORTRAIT, BST_CHECKED);
        else
        {
            CheckDlgButton(IDC_PRINT_LANDSCAPE, BST_CHECKED);
            m_nOrientation = DMORIENT_LANDSCAPE;
            pMode->dmOrientation = DMORIENT_LANDSCAPE;
        }
        ::GlobalUnlock(m_pd.hDevMode);
    }
    if (CWnd* pAll = GetDlgItem(IDC_PRINT_ALL))
        pAll->EnableWindow(m_bAllPagesEnabled);
    if ((m_pd.Flags & PD_SELECTION) && !m_bOrientationWithSelection)
        for (UINT nID = IDC_PRINT_PORTRAIT; nID <= IDC_PRINT_LANDSCAPE; ++nID)
            if (CWnd* p = GetDlgItem(nID))
                p->EnableWindow(FALSE);
    return TRUE;
}

void COVPrintDialog::OnPortrait()
{
    m_nOrientation = DMORIENT_PORTRAIT;
}

void COVPrintDialog::OnLandscape()
{
    m_nOrientation = DMORIENT_LANDSCAPE;
}

void COVPrintDialog::OnRangeButton(UINT nID)
{
    const BOOL bLock = nID == IDC_PRINT_SELECTION && !m_bOrientationWithSelection;
    // The loop relies on the portrait and landscape identifiers being consecutive.
    for (UINT nButton = IDC_PRINT_PORTRAIT; nButton <= IDC_PRINT_LANDSCAPE; ++nButton)
        if (CWnd* p = GetDlgItem(nButton))
        {
            if (bLock)
                p->EnableWindow(FALSE);
            else if (!p->IsWindowEnabled())
                p->EnableWindow(TRUE);
        }
    // The system dialog keeps its range state too.
    Default();
}

void COVPrintDialog::OnOK()
{
    CPrintDialog::OnOK();
}
