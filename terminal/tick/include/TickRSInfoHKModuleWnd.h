// CTickRSInfoHKModuleWnd: the support and resistance list as a page of the Hong Kong page's first
// tab container: no clicks, a 16-pixel strip at the right edge and a repaint on every pulse.
#pragma once

#include "TickRSInfoWnd.h"

class CTickRSInfoHKModuleWnd : public CTickRSInfoWnd
{
    DECLARE_DYNCREATE(CTickRSInfoHKModuleWnd)
public:
    CTickRSInfoHKModuleWnd();
    ~CTickRSInfoHKModuleWnd() override;

    CRect GetTableRect(CDC* pDC, int nReserved) override;
    CRect GetStripRect() override;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // Mouse buttons get the default window handling: no tool, no click handling.
    afx_msg LRESULT OnButton(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTickRepaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Whether the window right below the tick pane in the window's parent chain is a tick sub-window
// (a tab container holding the window).
BOOL IsInsideTickSubWnd(CWnd* pWnd);
