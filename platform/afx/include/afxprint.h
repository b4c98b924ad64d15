#pragma once
// Printing: the system print dialog, the process's printer defaults (the printer the program
// prints on, taken from the system's default printer on first use) and a view's print
// procedure.
#include "afxwin.h"
#include "afxdlgs.h"

/////////////////////////////////////////////////////////////////////////////
// CPrintDialog: the system print dialog (PrintDlg); with a template of the program's own when
// PD_ENABLEPRINTTEMPLATE is set. The printer context it makes is left in m_pd.hDC for the caller.

class CPrintDialog : public CCommonDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    PRINTDLG& m_pd;

    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = NULL);
    virtual ~CPrintDialog();

    INT_PTR DoModal() override;
    // The default printer's context without showing anything; FALSE without a printer.
    BOOL GetDefaults();
    // A context of the printer chosen (device mode and names), or NULL.
    HDC CreatePrinterDC();
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // Locked device mode (unlock m_pd.hDevMode after use), or NULL.
    LPDEVMODE GetDevMode() const;
    CString GetDeviceName() const;
    BOOL PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

private:
    PRINTDLG m_pdActual;
};

// The printer defaults: the dialog record gets their device mode and names (they stay the
// defaults'); FALSE without a printer.
BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
// Takes the system's default printer when none is chosen yet (or always, when forced).
void AfxUpdatePrinterSelection(BOOL bForceDefaults);
// The defaults' device mode handle, or NULL without a printer.
HGLOBAL AfxGetPrinterDevMode();
// A device context of the printer of the defaults; FALSE without a printer.
BOOL AfxCreatePrinterDC(CDC& dc);
// Shows the dialog on the printer of the defaults and keeps the printer chosen.
INT_PTR AfxDoPrintDialog(CPrintDialog* pPD);

// Shows the job's print dialog (silent for a preview or a direct job) and leaves the printer
// context in it; FALSE when cancelled or without a printer.
BOOL AfxDoPreparePrinting(CView* pView, CPrintInfo* pInfo);
// A view's print procedure: OnPreparePrinting, OnBeginPrinting, each page (OnPrepareDC,
// OnPrint), OnEndPrinting. The job's dialog (pInfo->m_pPD, which OnPreparePrinting may
// replace) and its context belong to the procedure. OnEndPrinting runs however the job ends
// once OnBeginPrinting ran.
void AfxPrintView(CView* pView);
