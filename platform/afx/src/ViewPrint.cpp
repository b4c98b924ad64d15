// CView's print procedure.
#include "afxprint.h"

// Returns TRUE only with a printer context in m_pd.hDC and the page range copied to pInfo; preview
// and direct printing get that context without showing a dialog. On FALSE the dialog object stays
// in pInfo->m_pPD, which the caller still owns.
BOOL AfxDoPreparePrinting(CView*, CPrintInfo* pInfo)
{
    if (pInfo->m_pPD == NULL)
        pInfo->m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    CPrintDialog* pPD = pInfo->m_pPD;
    if (pInfo->m_bPreview || pInfo->m_bDirect)
    {
        // A context that is already there is kept, so a second call does not create another.
        if (pPD->m_pd.hDC == NULL)
        {
            // The application's printer, else the system's default one.
            if (AfxGetPrinterDeviceDefaults(&pPD->m_pd))
                pPD->CreatePrinterDC();
            else
                pPD->GetDefaults();
        }
    }
    else
    {
        // The device handles stay the application's.
        INT_PTR nResult = AfxDoPrintDialog(pPD);
        if (nResult != IDOK)
            return FALSE;
    }
    // The calls above do not have their results checked for a usable printer; an empty hDC is how
    // either path shows up as failed.
    if (pPD->m_pd.hDC == NULL)
        return FALSE;
    pInfo->SetPrintRange(pPD->m_pd.nFromPage, pPD->m_pd.nToPage);
    return TRUE;
}

namespace {

// Runs OnEndPrinting when the job leaves its scope, however it ends.
struct CEndPrintingScope
{
    CView* m_pView;
    CDC* m_pDC;
    CPrintInfo* m_pInfo;
    BOOL m_bArmed;
    ~CEndPrintingScope()
    {
        if (m_bArmed)
            m_pView->OnEndPrinting(m_pDC, m_pInfo);
    }
};

// Deletes the job's dialog and its context.
struct CJobDialogScope
{
    CPrintInfo* m_pInfo;
    ~CJobDialogScope()
    {
        // The dialog is looked up through m_pInfo when the job ends, so one that OnPreparePrinting
        // put in place of the first is the one deleted. The context goes first because its handle
        // is stored in the dialog.
        if (m_pInfo->m_pPD != NULL && m_pInfo->m_pPD->m_pd.hDC != NULL)
            ::DeleteDC(m_pInfo->m_pPD->m_pd.hDC);
        delete m_pInfo->m_pPD;
        m_pInfo->m_pPD = NULL;
    }
};

} // namespace

void AfxPrintView(CView* pView)
{
    CPrintInfo printInfo;
    printInfo.m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    CJobDialogScope job = {&printInfo};
    if (!pView->OnPreparePrinting(&printInfo))
        return;
    CPrintDialog* pPD = printInfo.m_pPD;
    if (pPD == NULL || pPD->m_pd.hDC == NULL)
        return;

    CDC dcPrint;
    dcPrint.Attach(pPD->m_pd.hDC);
    dcPrint.m_bPrinting = TRUE;

    CString strTitle;
    if (pView->GetDocument() != NULL)
        strTitle = pView->GetDocument()->GetTitle();
    DOCINFO di;
    memset(&di, 0, sizeof(di));
    di.cbSize = sizeof(di);
    di.lpszDocName = strTitle;

    UINT nFrom = printInfo.GetMinPage(), nTo = printInfo.GetMaxPage();
    {
        // Stands before OnBeginPrinting so that OnEndPrinting follows even when StartDoc fails,
        // and closes with this block, while dcPrint is still attached.
        CEndPrintingScope end = {pView, &dcPrint, &printInfo, TRUE};
        pView->OnBeginPrinting(&dcPrint, &printInfo);
        if (pPD->PrintRange())
        {
            nFrom = pPD->m_pd.nFromPage;
            nTo = pPD->m_pd.nToPage;
        }
        else
        {
            // Read again because OnBeginPrinting may have changed the page limits, for example
            // after counting the pages against the printer context.
            nFrom = printInfo.GetMinPage();
            nTo = printInfo.GetMaxPage();
        }
        if (dcPrint.StartDoc(&di) > 0)
        {
            BOOL bError = FALSE;
            for (printInfo.m_nCurPage = nFrom; printInfo.m_nCurPage <= nTo && !bError; printInfo.m_nCurPage++)
            {
                pView->OnPrepareDC(&dcPrint, &printInfo);
                // A view that finds its end only while printing clears the flag here, before
                // StartPage, so no blank page comes out. bError stays FALSE, so EndDoc keeps the
                // pages already printed.
                if (!printInfo.m_bContinuePrinting)
                    break;
                if (dcPrint.StartPage() <= 0)
                {
                    bError = TRUE;
                    break;
                }
                // DPtoLP depends on the mapping OnPrepareDC may have set, so the rectangle is
                // computed anew for each page.
                printInfo.m_rectDraw.SetRect(0, 0, dcPrint.GetDeviceCaps(HORZRES), dcPrint.GetDeviceCaps(VERTRES));
                dcPrint.DPtoLP(&printInfo.m_rectDraw);
                pView->OnPrint(&dcPrint, &printInfo);
                if (dcPrint.EndPage() <= 0)
                    bError = TRUE;
            }
            if (bError)
                dcPrint.AbortDoc();
            else
                dcPrint.EndDoc();
        }
    }
    // The job's dialog deletes the context.
    dcPrint.Detach();
}
