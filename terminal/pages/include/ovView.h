// CovView: the view of a page window. It makes the content window of its document's address
// (page view, web view or module view) at every initial update, keeps it at its size and hands
// it commands, symbol messages and activation.
#pragma once

#include <afxprint.h>

class CChildViewWnd;
class CDialogGuard;

class CovView : public CView
{
    DECLARE_DYNCREATE(CovView)
public:
    CovView();
    ~CovView() override;

    CChildViewWnd* GetChildWnd() const { return m_pChild; }
    virtual void OnActivateChild(BOOL bActivate);
    BOOL CanAcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane);
    BOOL ResolveTypedCode(LPCTSTR pszText, BOOL& bHandled);
    BOOL IsPageZoomed() const;
    BOOL IsPrintPreview() const { return m_nPrintPreview != 0; }
    void SetPrintPreview(BOOL bOn) { m_nPrintPreview = bOn ? 1 : 0; }
    // The active view of the main frame that holds the window is in print preview.
    static BOOL IsActiveViewPreviewing(const CWnd* pWnd);

    // Printing (ovViewPrint.cpp). Range: 1 all, 2 the current page, 3 the active cell, 0 after
    // a cancelled print dialog.
    void SetPreviewFlag(int nFlag) { m_nPrintPreview = nFlag; }
    int GetPrintRange() const { return m_nPrintRange; }
    void SetPrintRange(int nRange) { m_nPrintRange = nRange; }
    // Colour count of the printer of the last page printed (2 at first).
    int GetPrinterColorCount() const { return m_nPrinterColors; }
    // Draws the view (choice 1) or the page view's active cell frame (choice 2) into a bitmap
    // and saves it as a bitmap file; FALSE when nothing was saved.
    BOOL SaveViewImage(LPCTSTR pszPath, int nChoice);
    // The folder part of a saved picture's path: up to and with its last backslash.
    static CString ImageFolderOf(const CString& strPath);
    // The folder the picture dialog starts in the first time.
    static CString GetDefaultImageFolder();
    // Page-number and selection flags of the dialog for the range and the document.
    void SetPrintDialogFlags(CPrintDialog* pDlg, int nRange);
    // Orientation buttons unusable with the selection chosen when the active cell is news.
    void SetSelectionOrientation(CPrintDialog* pDlg);
    // The news cell prints itself (or shows its own preview) for the active-cell range or a
    // zoomed page; the range then returns to 1.
    BOOL PrintNewsCell(BOOL bPreview);

    // The scale of a cell of w x h on a printable page of nHorz x nVert, as the job computes it.
    static int ComputeCellPrintScale(int nHorz, int nVert, int w, int h);
    // The scale and printable rectangle the last job handed to the active pane.
    int GetLastPrintScale() const { return m_nLastPrintScale; }
    CRect GetLastPrintableRect() const { return m_rcLastPrintable; }

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The frame leaves preview mode, the preview flag is cleared and the preview ends.
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSymbolChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSymbolRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPrintPage();
    afx_msg void OnPrintPreview();
    afx_msg void OnPrintToImage();
    afx_msg void OnUpdatePrintToImage(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The print commands may run: no other dialog open (the guard then counts this command's),
    // the main frame not full screen without its toolbar, a document.
    BOOL CanRunPrintCommand(CDialogGuard& guard);
    BOOL HandOverPrint(BOOL bPreview);
    // Shows the print preview (toolbar 8436, COVPreviewView); FALSE when it cannot start.
    BOOL StartPrintPreview();

private:
    void DestroyChild();

    CChildViewWnd* m_pChild;
    int m_nPrintPreview;
    int m_nPrintRange;
    int m_nPrinterColors;
    // The main frame this view disabled for a print job, enabled again when the job ends.
    HWND m_hDisabledFrame;
    int m_nLastPrintScale;
    CRect m_rcLastPrintable;
};
