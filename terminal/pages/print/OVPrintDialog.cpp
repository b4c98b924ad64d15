#include "OVPrintDialog.h"

IMPLEMENT_DYNAMIC(COVPrintDialog, CPrintDialog)

BEGIN_MESSAGE_MAP(COVPrintDialog, CPrintDialog)
    ON_COMMAND_RANGE(IDC_PRINT_ALL, IDC_PRINT_PAGENUMS, OnRangeButton)
END_MESSAGE_MAP()

COVPrintDialog::COVPrintDialog(BOOL bPrintSetupOnly, BOOL bShow, DWORD dwFlags, CWnd* pParentWnd)
    : CPrintDialog(bPrintSetupOnly, dwFlags, pParentWnd), m_bShow(bShow), m_bDisableAll(FALSE),
      m_bSelectionOrientation(FALSE), m_nChosenOrientation(0)
{
}

int COVPrintDialog::GetOrientation() const
{
    LPDEVMODE pMode = GetDevMode();
    if (pMode == NULL)
        return 0;
    const int n = (pMode->dmFields & DM_ORIENTATION) ? pMode->dmOrientation : 0;
    ::GlobalUnlock(m_pd.hDevMode);
    return n;
}

INT_PTR COVPrintDialog::DoModal()
{
    if (!m_bShow)
    {
        // The printer context from the settings in force, without asking.
        if (!AfxGetPrinterDeviceDefaults(&m_pd))
            return GetDefaults() ? IDOK : IDCANCEL;
        return CreatePrinterDC() != NULL ? IDOK : IDCANCEL;
    }
    m_nChosenOrientation = 0;
    INT_PTR nResult = CPrintDialog::DoModal();
    if (nResult == IDOK && m_nChosenOrientation != 0 && m_pd.hDevMode != NULL)
    {
        LPDEVMODE pMode = (LPDEVMODE)::GlobalLock(m_pd.hDevMode);
        if (pMode != NULL)
        {
            pMode->dmFields |= DM_ORIENTATION;
            pMode->dmOrientation = (short)m_nChosenOrientation;
            if (m_pd.hDC != NULL)
                ::ResetDC(m_pd.hDC, pMode);
            ::GlobalUnlock(m_pd.hDevMode);
        }
    }
    return nResult;
}

BOOL COVPrintDialog::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    if (m_bDisableAll)
        if (CWnd* pAll = GetDlgItem(IDC_PRINT_ALL))
            pAll->EnableWindow(FALSE);
    const int nOrientation = GetOrientation() == DMORIENT_LANDSCAPE ? IDC_PRINT_LANDSCAPE : IDC_PRINT_PORTRAIT;
    CheckRadioButton(IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE, nOrientation);
    UpdateOrientationButtons();
    return TRUE;
}

void COVPrintDialog::UpdateOrientationButtons()
{
    const BOOL bEnable = !(m_bSelectionOrientation && IsDlgButtonChecked(IDC_PRINT_SELECTION));
    for (UINT nID = IDC_PRINT_PORTRAIT; nID <= IDC_PRINT_LANDSCAPE; ++nID)
        if (CWnd* p = GetDlgItem(nID))
            p->EnableWindow(bEnable);
}

void COVPrintDialog::OnRangeButton(UINT)
{
    UpdateOrientationButtons();
    // The system dialog handles the range buttons too.
    Default();
}

void COVPrintDialog::OnOK()
{
    if (GetDlgItem(IDC_PRINT_PORTRAIT) != NULL)
        m_nChosenOrientation = IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    CPrintDialog::OnOK();
}
