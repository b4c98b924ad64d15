#pragma once
// The auto-hide panel of one side of the site: a strip with a tab per hidden pane; a click on a
// tab slides the pane out in its own window beside the panel; the pane slides back when the focus
// and the mouse have left it (while m_bCloseActiveWindow is set).
#include <afxwin.h>

#include <memory>
#include <vector>

enum XTPDockingPaneDirection : int;
class CXTPDockingPane;
class CXTPDockingPaneManager;

class CXTPDockingPaneAutoHidePanel : public CWnd
{
public:
    CXTPDockingPaneAutoHidePanel(CXTPDockingPaneManager* pManager, XTPDockingPaneDirection direction);
    ~CXTPDockingPaneAutoHidePanel() override;

    // Closes a slid-out pane when it loses the focus.
    static BOOL m_bCloseActiveWindow;
    enum
    {
        PanelSize = 24,
        TimerCheck = 1
    };

    XTPDockingPaneDirection GetDirection() const { return m_direction; }
    CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }
    // The hidden panes of this side in the manager's order.
    void GetPanes(std::vector<CXTPDockingPane*>& panes) const;
    int GetPaneCount() const;
    CRect GetTabRect(int i) const;
    int HitTestTab(CPoint pt) const;

    // Takes the panel's strip out of rcClient (site client coordinates) and places the panel
    // and a slid-out window there.
    virtual void Layout(CRect& rcClient);
    // The window the pane slides out in, beside the panel (null when none).
    CWnd* GetSlideWnd() const { return m_pSlide.get(); }
    BOOL IsSlidOut() const { return m_pSlide && m_pSlide->GetSafeHwnd() != NULL; }
    CXTPDockingPane* GetSlidPane() const { return m_pSlidPane; }
    void SlideOut(CXTPDockingPane* pPane);
    void SlideIn();
    // The check of the slid-out window's timer: slides back when the focus and the mouse left.
    void CheckFocus();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PlaceSlideWnd();
    CXTPDockingPaneManager* m_pManager;
    XTPDockingPaneDirection m_direction;
    std::unique_ptr<CWnd> m_pSlide;
    CXTPDockingPane* m_pSlidPane = nullptr;
    CRect m_rcPanel;
    CRect m_rcWork;
};
