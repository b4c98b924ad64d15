// CChildViewWnd: the base of the window that fills a page window's view (the page view, the
// web view, the module views). It sends typed characters to the main frame's symbol entry and
// declares what the view and the main frame ask of the content.
#pragma once

#include <afxwin.h>

class CovDoc;
class IPageFrame;

class CChildViewWnd : public CWnd
{
    DECLARE_DYNCREATE(CChildViewWnd)
public:
    CChildViewWnd();
    ~CChildViewWnd() override;

    virtual void OnInitView();
    virtual void OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting();
    virtual int CancelTool(int nKey);
    virtual int NotifyPanes(int nCode);
    virtual void OnActivate(BOOL bActivate);
    virtual BOOL RunQuickCode(LPCTSTR pszText);
    virtual BOOL GetActiveSymbol(CString& strSymbol);
    virtual BOOL GetActiveWatchList(CString& strList);
    virtual BOOL AcceptsTypedSymbol();

    CWnd* GetParentWnd() const;
    // The page document of the parent view, or null.
    CovDoc* GetDocument() const;
    IPageFrame* GetPageFrame() const;
    // The document's frame is its main frame's active child frame.
    BOOL IsInActiveFrame() const;
    static void ShowWindowAtSize(CWnd* pWnd, int cx, int cy);
    static CRect MakeClientRect(int cx, int cy) { return CRect(0, 0, cx, cy); }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()
};
