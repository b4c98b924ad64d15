#pragma once
// The caption band at the top of a pane's container: the selected pane's title and the caption
// buttons (drawn, hot, pushed, hit-tested, with tool tips when the container asks for them). A
// drag on the band moves the pane through the docking context; a double click floats a docked
// pane or docks a floating one.
#include <afxwin.h>
#include <commctrl.h>

#include <vector>

#include "XTPDockingPanePaintManager.h"

class CXTPDockingPaneTabbedContainer;

class CXTPDockingPaneCaptionWnd : public CWnd
{
public:
    explicit CXTPDockingPaneCaptionWnd(CXTPDockingPaneTabbedContainer* pContainer) : m_pContainer(pContainer) {}
    ~CXTPDockingPaneCaptionWnd() override;

    BOOL Create(CWnd* pParent);
    CXTPDockingPaneTabbedContainer* GetContainer() const { return m_pContainer; }
    CString GetTitle() const;
    // Places the container's visible buttons from the right end (band client coordinates).
    void LayoutButtons();
    int GetButtonCount() const { return (int)m_buttons.size(); }
    CXTPDockingPaneCaptionButton* GetButtonAt(int i) { return &m_buttons[(size_t)i]; }
    CXTPDockingPaneCaptionButton* FindButton(UINT nID);
    // The button under a client point, or 0.
    UINT HitTestButton(CPoint pt) const;
    // The tool tips (null unless the container shows them).
    CWnd* GetToolTips() { return m_tips.GetSafeHwnd() != NULL ? &m_tips : nullptr; }
    BOOL IsDragging() const { return m_bDragging; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint pt);
    void OnLButtonDown(CPoint pt);
    void OnLButtonUp(CPoint pt);
    void OnLButtonDblClk(CPoint pt);
    void SetHot(UINT nID);
    void CancelDrag();
    void UpdateToolTips();

    CXTPDockingPaneTabbedContainer* m_pContainer;
    std::vector<CXTPDockingPaneCaptionButton> m_buttons;
    UINT m_nPressed = 0;
    UINT m_nHot = 0;
    BOOL m_bTracking = FALSE;
    BOOL m_bDragPending = FALSE;
    BOOL m_bDragging = FALSE;
    CPoint m_ptDown;
    CWnd m_tips;
};
