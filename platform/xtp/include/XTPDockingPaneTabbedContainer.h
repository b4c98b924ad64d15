#pragma once
// The window that holds panes: the caption band at its top, the selected pane's window below it
// and, with several panes, a tab strip at its bottom. A click on a caption button acts on the
// selected pane: close closes it, auto-hide puts it into its side's panel or docks it back.
#include <afxwin.h>

#include <memory>
#include <vector>

// Caption buttons of a pane's container: close and auto-hide (pin).
#define XTP_IDS_DOCKINGPANE_AUTOHIDE 9900
#define XTP_IDS_DOCKINGPANE_CLOSE 9901

class CXTPDockingPane;
class CXTPDockingPaneManager;
class CXTPDockingPaneCaptionWnd;

class CXTPDockingPaneTabbedContainer : public CWnd
{
public:
    explicit CXTPDockingPaneTabbedContainer(CXTPDockingPane* pPane);
    ~CXTPDockingPaneTabbedContainer() override;

    CXTPDockingPane* GetSelected() const { return m_pSelected; }
    CXTPDockingPaneManager* GetDockingPaneManager() const;
    // Inside a floating frame.
    BOOL IsFloating() const;
    virtual BOOL IsCaptionButtonVisible(UINT nID) const;
    // The buttons a band may show, from the right end.
    virtual void GetCaptionButtons(std::vector<UINT>& ids) const;
    virtual CString GetCaptionButtonTip(UINT nID) const;
    // The click on a caption button; FALSE when the container has no such button.
    virtual BOOL OnCaptionButtonClick(UINT nID);
    // Right button pressed on the band (screen point).
    virtual void OnCaptionRButtonDown(CPoint ptScreen);
    BOOL m_bShowToolTips = FALSE;

    // Panes in tab order; the first is the pane the container was made for.
    int GetPaneCount() const { return (int)m_panes.size(); }
    CXTPDockingPane* GetPaneAt(int i) const { return i >= 0 && i < GetPaneCount() ? m_panes[(size_t)i] : nullptr; }
    void AddPane(CXTPDockingPane* pPane);
    void RemovePane(CXTPDockingPane* pPane);
    void SelectPane(CXTPDockingPane* pPane);

    // Makes the window (or moves it) under pParent.
    BOOL EnsureWindow(CWnd* pParent);
    // Band, selected pane and tabs laid out in the client area.
    void Layout();
    CXTPDockingPaneCaptionWnd* GetCaptionWnd() const { return m_pCaption.get(); }
    // Tab i's rectangle (client coordinates); empty with fewer than two panes.
    CRect GetTabRect(int i) const;
    int HitTestTab(CPoint pt) const;
    // The extra height of band and tabs over the pane's own height.
    int GetFrameHeight() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();

    std::vector<CXTPDockingPane*> m_panes;
    CXTPDockingPane* m_pSelected;
    std::unique_ptr<CXTPDockingPaneCaptionWnd> m_pCaption;
};
