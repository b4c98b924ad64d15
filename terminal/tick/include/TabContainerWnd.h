// CTabContainerWnd: a sub-window that shows one of two other sub-windows at a time, with a
// two-tab strip along its bottom edge to switch between them. It hands the pane's notices on to
// the child that is shown.
#pragma once

#include "TickNoToolChildWnd.h"
#include "TipTabCtrl.h"

// Sent to every descendant of a sub-window: repaint now when visible.
#define WM_OVK_TICKREPAINT 0x659

class CTabContainerWnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTabContainerWnd)
public:
    enum { kTabStripId = 9115, kStripHeight = 20 };

    CTabContainerWnd();
    ~CTabContainerWnd() override;

    // Set before the window is made.
    void SetChildClasses(CRuntimeClass* pFirst, CRuntimeClass* pSecond);
    void SetTabTitles(UINT nFirst, UINT nSecond);
    // Makes a tab current: the strip's selection without a notice, then as a tab change.
    void SelectTab(int nIndex);
    int GetCurrentTab() const { return m_nCurTab; }
    BOOL IsTabHidden(int nIndex) const { return nIndex >= 0 && nIndex < 2 ? m_bHidden[nIndex] : TRUE; }
    CTickChildWnd* GetChild(int nIndex) const { return nIndex >= 0 && nIndex < 2 ? m_pChildren[nIndex] : NULL; }
    CTipTabCtrl& GetTabStrip() { return m_tabs; }

    BOOL IsPaneInitialized() const override;
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void BroadcastRepaint() override;
    // The page pane's pulse: every descendant hears 0x659 (the visible pages repaint at once).
    void RefreshPulse() override;

protected:
    // Creates, shows or hides each child as its tab says.
    void ShowChildren();
    void Layout();
    BOOL IsShownChild(int i) const { return m_pChildren[i] != NULL && !m_bHidden[i]; }
    BOOL HasShownWindow(int i) const { return IsShownChild(i) && m_pChildren[i]->GetSafeHwnd() != NULL; }

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTabChange();
    DECLARE_MESSAGE_MAP()

    CRuntimeClass* m_pClasses[2];
    UINT m_nTitles[2];
    CTickChildWnd* m_pChildren[2];
    CTipTabCtrl m_tabs;
    BOOL m_bHidden[2];
    int m_nCurTab;
};
