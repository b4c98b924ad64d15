// CPrintDialog over the system print dialog, and the application's printer defaults.
#include "afxprint.h"

// Runs the system print dialog through a PRINTDLG structure and keeps one global pair of DEVMODE
// and DEVNAMES handles as the printer settings shared by the application.
// AfxUpdatePrinterSelection fills the pair from a temporary CPrintDialog, and the functions after
// it call it first, directly or through one another, so the defaults are fetched on first use.
// AfxDoPrintDialog lends the pair to a dialog and takes back whatever the dialog leaves there. The
// CPrintDialog destructor frees neither handles nor a DC, so the calling code has to settle who
// owns them.
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(m_pdActual)
{
    memset(&m_pdActual, 0, sizeof(m_pdActual));
    m_pd.lStructSize = sizeof(m_pdActual);
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    m_pd.Flags |= bPrintSetupOnly ? PD_PRINTSETUP : PD_RETURNDC;
    m_pd.lpfnPrintHook = (LPPRINTHOOKPROC)AfxCommDlgProc;
    m_pd.lpfnSetupHook = (LPSETUPHOOKPROC)AfxCommDlgProc;
}

CPrintDialog::~CPrintDialog()
{
}

INT_PTR CPrintDialog::DoModal()
{
    return RunSystemDialog(m_pd.hwndOwner, TRUE, [this] { return ::PrintDlg(&m_pd); });
}

BOOL CPrintDialog::GetDefaults()
{
    // The system asks for no device of the caller's here.
    const DWORD dwFlags = m_pd.Flags;
    HGLOBAL hDevMode = m_pd.hDevMode, hDevNames = m_pd.hDevNames;
    // PD_RETURNDEFAULT makes PrintDlg fail unless both handles are NULL on entry; the old values
    // wait in the locals for the failure path.
    m_pd.hDevMode = NULL;
    m_pd.hDevNames = NULL;
    m_pd.Flags = (dwFlags & ~(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE |
                              PD_ENABLESETUPTEMPLATE | PD_PRINTSETUP)) |
                 PD_RETURNDEFAULT | PD_RETURNDC;
    BOOL bResult = ::PrintDlg(&m_pd);
    m_pd.Flags = dwFlags;
    // The handles given before belong to whoever gave them (the application's defaults).
    if (!bResult)
    {
        m_pd.hDevMode = hDevMode;
        m_pd.hDevNames = hDevNames;
    }
    return bResult;
}

LPDEVMODE CPrintDialog::GetDevMode() const
{
    // The memory stays locked on return: the caller must call GlobalUnlock on m_pd.hDevMode when
    // done with the pointer.
    return m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
}

CString CPrintDialog::GetDeviceName() const
{
    if (m_pd.hDevNames == NULL)
        return CString();
    LPDEVNAMES p = (LPDEVNAMES)::GlobalLock(m_pd.hDevNames);
    // wDeviceOffset counts characters from the start of the block, so the pointer is cast to
    // LPCTSTR before adding. The name is copied before the unlock.
    CString str((LPCTSTR)p + p->wDeviceOffset);
    ::GlobalUnlock(m_pd.hDevNames);
    return str;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (m_pd.hDevNames == NULL)
        return NULL;
    LPDEVNAMES pNames = (LPDEVNAMES)::GlobalLock(m_pd.hDevNames);
    LPDEVMODE pMode = m_pd.hDevMode != NULL ? (LPDEVMODE)::GlobalLock(m_pd.hDevMode) : NULL;
    HDC hDC = ::CreateDC((LPCTSTR)pNames + pNames->wDriverOffset, (LPCTSTR)pNames + pNames->wDeviceOffset,
                         (LPCTSTR)pNames + pNames->wOutputOffset, pMode);
    ::GlobalUnlock(m_pd.hDevNames);
    if (pMode != NULL)
        ::GlobalUnlock(m_pd.hDevMode);
    if (hDC != NULL)
    {
        // m_pd.hDC keeps the newest DC and the same handle is returned, so a caller that deletes
        // it must also clear m_pd.hDC.
        if (m_pd.hDC != NULL)
            ::DeleteDC(m_pd.hDC);
        m_pd.hDC = hDC;
    }
    return hDC;
}

/////////////////////////////////////////////////////////////////////////////
// Printer defaults

namespace {
HGLOBAL g_hDevMode = NULL;
HGLOBAL g_hDevNames = NULL;
}

void AfxUpdatePrinterSelection(BOOL bForceDefaults)
{
    if (!bForceDefaults && g_hDevNames != NULL)
        return;
    CPrintDialog dlg(FALSE);
    if (!dlg.GetDefaults())
        return;
    if (dlg.m_pd.hDC != NULL)
    {
        ::DeleteDC(dlg.m_pd.hDC);
        dlg.m_pd.hDC = NULL;
    }
    // The old pair is freed only after GetDefaults has succeeded, so a failed query leaves the
    // previous defaults usable.
    if (g_hDevMode != NULL)
        ::GlobalFree(g_hDevMode);
    if (g_hDevNames != NULL)
        ::GlobalFree(g_hDevNames);
    g_hDevMode = dlg.m_pd.hDevMode;
    g_hDevNames = dlg.m_pd.hDevNames;
}

BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg)
{
    AfxUpdatePrinterSelection(FALSE);
    if (g_hDevNames == NULL)
        return FALSE;
    // pPrintDlg borrows the global handles; freeing them there would leave the defaults dangling.
    pPrintDlg->hDevMode = g_hDevMode;
    pPrintDlg->hDevNames = g_hDevNames;
    return TRUE;
}

HGLOBAL AfxGetPrinterDevMode()
{
    AfxUpdatePrinterSelection(FALSE);
    return g_hDevMode;
}

BOOL AfxSetPrinterOrientation(int nOrientation)
{
    HGLOBAL hDevMode = AfxGetPrinterDevMode();
    LPDEVMODE pMode = hDevMode != NULL ? (LPDEVMODE)::GlobalLock(hDevMode) : NULL;
    if (pMode == NULL)
        return FALSE;
    pMode->dmFields |= DM_ORIENTATION;
    pMode->dmOrientation = (short)nOrientation;
    ::GlobalUnlock(hDevMode);
    return TRUE;
}

BOOL AfxCreatePrinterDC(CDC& dc)
{
    CPrintDialog dlg(FALSE);
    if (!AfxGetPrinterDeviceDefaults(&dlg.m_pd))
        return FALSE;
    HDC hDC = dlg.CreatePrinterDC();
    // Ownership passes to dc, so the dialog object must forget the handle.
    dlg.m_pd.hDC = NULL;
    return hDC != NULL && dc.Attach(hDC);
}

INT_PTR AfxDoPrintDialog(CPrintDialog* pPD)
{
    AfxUpdatePrinterSelection(FALSE);
    pPD->m_pd.hDevMode = g_hDevMode;
    pPD->m_pd.hDevNames = g_hDevNames;
    INT_PTR nResult = pPD->DoModal();
    // The dialog may have replaced the handles: keep what it chose.
    g_hDevMode = pPD->m_pd.hDevMode;
    g_hDevNames = pPD->m_pd.hDevNames;
    return nResult;
}
