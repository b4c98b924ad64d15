// CTickHKWnd: a symbol-detail sub-window hosting the Hong Kong module view: the view's window
// fills it and is made anew for every symbol, refresh and showing; focus and clicks go to the
// owning pane.
#pragma once

#include "HKModuleViewWnd.h"
#include "TickChildWnd.h"

class CStockAttr;

class CTickHKWnd : public CTickChildWnd, public IHKModuleHost
{
    DECLARE_DYNCREATE(CTickHKWnd)
public:
    enum { kViewId = 9116 };
    CTickHKWnd();
    ~CTickHKWnd() override;

    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    BOOL CreateModuleView();
    void UpdateCurrentStock();
    CStockAttr* GetCurrentStock() const { return m_pCurrent; }
    CHKModuleViewWnd& GetModuleView() { return m_view; }
    // The window two levels above the tick pane's frame (the page view), and its parent.
    CWnd* GetHostPageView() const;
    CWnd* GetHostView() const override;
    int GetHostFontSize() const override;
    // Makes the owning pane's frame the active one of its page.
    void ActivatePaneFrame();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

    CPaneWnd* OwnerPaneWnd() const;

    CHKModuleViewWnd m_view;
    CStockAttr* m_pCurrent;
};
