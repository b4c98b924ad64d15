// CovView: the view of a page window. It makes the content window of its document's address
// (page view, web view or module view) at every initial update, keeps it at its size and hands
// it commands, symbol messages and activation.
#pragma once

#include <afxwin.h>

class CChildViewWnd;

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
    DECLARE_MESSAGE_MAP()

private:
    void DestroyChild();

    CChildViewWnd* m_pChild;
    int m_nPrintPreview;
    int m_nPrintRange;
    int m_nPrinterColors;
};
