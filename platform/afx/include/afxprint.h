#pragma once
// Printing: the system print dialog, the process's printer defaults (the printer the program
// prints on, taken from the system's default printer on first use) and a view's print
// procedure.
#include "afxwin.h"
#include "afxdlgs.h"
#include "afxext.h"

#include <map>

// The page-number display's texts: one page, '\n', two pages.
#define AFX_IDS_PREVIEWPAGEDESC 0xF008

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
// Writes the orientation (DMORIENT_PORTRAIT 1, DMORIENT_LANDSCAPE 2) into the defaults'
// device mode; FALSE without a printer.
BOOL AfxSetPrinterOrientation(int nOrientation);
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

/////////////////////////////////////////////////////////////////////////////
// Print preview. The preview view shows the pages of the printed view: each page is drawn
// through the view's print path (OnPrepareDC, OnPrint) into a metafile on the printer's
// context and played scaled into the page's place on the screen.

// What the frame gave to the preview, given back when it ends.
struct CPrintPreviewState
{
    CPrintPreviewState() : hWndMainPane(NULL), nIDMainPane(0), pViewActiveOld(NULL) {}
    HWND hWndMainPane;       // the frame's main pane, hidden meanwhile
    UINT nIDMainPane;
    CView* pViewActiveOld;   // the frame's active view before
};

// CPreviewView: the print preview; each page is drawn through the view's print path into a
// metafile on the printer's context and shown scaled to the window.
class CPreviewView : public CScrollView
{
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // One shown page: its place on the screen, its size at 100 % in screen pixels, the scale
    // ratio shown (cx numerator, cy denominator; cx 0: to be laid out again) and the ratio
    // that fits it into the window.
    struct PAGE_INFO
    {
        CRect rectScreen;
        CSize sizeUnscaled;
        CSize sizeScaleRatio;
        CSize sizeZoomOutRatio;
    };
    enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

    // Prepares the printed view's job as a preview (its printer context, OnBeginPrinting)
    // and shows its first page; FALSE when it cannot.
    virtual BOOL SetPrintView(CView* pPrintView);
    CView* GetPrintView() const { return m_pPrintView; }
    CDialogBar* GetToolBar() const { return m_pToolBar; }
    CPrintInfo* GetPreviewInfo() const { return m_pPreviewInfo; }
    CDC* GetPrinterDC() { return &m_dcPrint; }
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    UINT GetPagesShown() const { return m_nPages; }
    const PAGE_INFO& GetPageInfo(int nSlot) const { return m_pPageInfo[nSlot]; }
    // The page's picture: drawn through the printed view's print path into a metafile on the
    // printer's context (kept until the preview is rebuilt or ends); NULL when it cannot.
    HENHMETAFILE GetPageMetafile(UINT nPage);
    // Ends the preview: the printed view's OnEndPrintPreview.
    void ClosePreview();
    // Gives the frame its pane, bars and active view back and destroys the preview.
    void EndPreview();
    // The text of the page-number display for the first shown page and the number of pages
    // shown ("第 1 頁", "第 1-2 頁"; the program's string AFX_IDS_PREVIEWPAGEDESC when it has one).
    static CString FormatPageNumber(UINT nPage, UINT nPagesDisplayed);

    // The ratio that fits a page of actualSize into screenSize (numerator, denominator).
    static CSize CalcScaleRatio(CSize screenSize, CSize actualSize);

    CDialogBar* m_pToolBar;
    CPrintPreviewState* m_pPreviewState;
    CView* m_pOrigView;

protected:
    // Lays out shown page nPage (0 or 1): its size and place on the screen.
    virtual void PositionPage(UINT nPage);
    // The page's size at 100 % in screen pixels (the printer's physical page).
    CSize GetUnscaledPageSize();
    // A command from a toolbar control is posted again to the view (without the control) so
    // that the preview ends after the control's handler returned; TRUE when posted.
    BOOL DeferFromControl(UINT nID);
    // Takes the job's print info and printer context down (before a rebuild or at the end).
    void ReleasePreviewJob();
    void ClearPageMetafiles();
    // The page-number display: the frame's message bar shows the shown pages. Called when the
    // first shown page or the number shown changes.
    virtual void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed);
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CView* m_pPrintView;
    CPrintInfo* m_pPreviewInfo;
    CDC m_dcPrint;
    PAGE_INFO m_pageInfoArray[2];
    PAGE_INFO* m_pPageInfo;
    UINT m_nZoomOutPages;
    UINT m_nZoomState;
    UINT m_nCurrentPage;
    UINT m_nPages;
    int m_nSecondPageOffset;
    CSize m_sizePrinterPPI;
    std::map<UINT, HENHMETAFILE> m_pages;
    // What the page-number display shows (0: nothing yet).
    UINT m_nDisplayedPage = 0;
    UINT m_nDisplayedPages = 0;
};
