#pragma once
// The floating frame of a pane: a tool window whose client area is the pane's container (its
// caption band serves as the frame's caption).
#include <afxwin.h>

class CXTPDockingPane;

class CXTPDockingPaneMiniWnd : public CWnd
{
public:
    explicit CXTPDockingPaneMiniWnd(CXTPDockingPane* pPane) : m_pPane(pPane) {}

    BOOL Create(CWnd* pSite, const CRect& rc);
    CXTPDockingPane* GetPane() const { return m_pPane; }
    // A caption button of the frame's band; FALSE leaves it to the container.
    virtual BOOL OnCaptionButtonClick(UINT nID);
    virtual void OnCaptionRButtonDown(CPoint ptScreen);
    // The panes of the frame changed: the container fills the client area again.
    virtual void InvalidatePanes();

protected:
    // With themed floating frames the paint manager draws the border.
    void OnNcPaintThemed();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CXTPDockingPane* m_pPane;
};
