#pragma once
// The kit's docking panes, least form: panes by id and title, each docked, floating in its own
// small frame, or in an auto-hide panel (slid out or not); shown, hidden or closed. The
// attached window of a pane is visible exactly while the pane is open.
#include <afxwin.h>

#include <memory>
#include <vector>

class CXTPDockingPaneManager;

// The manager's notification to its site: wParam a code, lParam the pane (code 1) or an action
// record (code 4); the answer TRUE marks it handled.
#define XTPWM_DOCKINGPANE_NOTIFY 0x2AAD
#define XTP_DPN_SHOWWINDOW 1
#define XTP_DPN_ACTION 4

class CXTPDockingPane;

// Pane actions told with XTP_DPN_ACTION; a site that sets bCancel stops the action.
enum XTPDockingPaneAction
{
    xtpPaneActionActivated = 13,
    xtpPaneActionAttaching = 17,
};

struct XTP_DOCKINGPANE_ACTION
{
    int action;
    BOOL bCancel;
    CXTPDockingPane* pPane;
};

enum XTPDockingPaneDirection
{
    xtpPaneDockLeft = 0,
    xtpPaneDockRight = 1,
    xtpPaneDockTop = 2,
    xtpPaneDockBottom = 3,
};

// The kit's auto-hide panel; the switch closes a slid-out pane when it loses the focus.
class CXTPDockingPaneAutoHidePanel
{
public:
    static BOOL m_bCloseActiveWindow;
};

// Caption buttons of a pane's container: close and auto-hide (pin).
#define XTP_IDS_DOCKINGPANE_AUTOHIDE 9900
#define XTP_IDS_DOCKINGPANE_CLOSE 9901

class CXTPDockingPaneTabbedContainer;

class CXTPDockingPane : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPDockingPane)
public:
    enum Place
    {
        placeDocked,
        placeFloating,
        placeAutoHide
    };

    CXTPDockingPane(CXTPDockingPaneManager* pManager, int nID);
    ~CXTPDockingPane() override;

    int GetID() const { return m_nID; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
    XTPDockingPaneDirection GetDirection() const { return m_direction; }
    CRect GetDockRect() const { return m_rcDock; }
    DWORD GetOptions() const { return m_dwOptions; }
    // Limits of the pane's size while it is dragged or resized.
    void SetMinTrackSize(CSize size) { m_szMinTrack = size; }
    void SetMaxTrackSize(CSize size) { m_szMaxTrack = size; }
    CSize GetMinTrackSize() const { return m_szMinTrack; }
    CSize GetMaxTrackSize() const { return m_szMaxTrack; }
    void SetOptions(DWORD dwOptions) { m_dwOptions = dwOptions; }

    BOOL IsClosed() const { return m_bClosed; }
    // In an auto-hide panel that is not slid out.
    BOOL IsHidden() const { return !m_bClosed && m_place == placeAutoHide && !m_bSlidOut; }
    BOOL IsFloating() const { return !m_bClosed && m_place == placeFloating; }
    BOOL IsAutoHide() const { return !m_bClosed && m_place == placeAutoHide; }
    BOOL IsSlidOut() const { return IsAutoHide() && m_bSlidOut; }
    // Open: docked, floating with its frame visible, or slid out of its panel.
    BOOL IsOpen() const;

    // The floating frame (null unless floating).
    CWnd* GetFloatingFrame() const { return m_pMiniFrame.get(); }
    // Shows or hides the floating frame; FALSE when the pane does not float.
    BOOL ShowFloatingFrame(BOOL bShow);

    void Attach(CWnd* pWnd);
    CWnd* GetChild() const { return m_pChild; }
    CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }
    // The tabbed container holding the pane (made by the manager with the pane).
    CXTPDockingPaneTabbedContainer* GetContainer() const { return m_pContainer.get(); }

protected:
    friend class CXTPDockingPaneManager;
    void SyncChild();

    CXTPDockingPaneManager* m_pManager;
    int m_nID;
    CString m_strTitle;
    XTPDockingPaneDirection m_direction = xtpPaneDockRight;
    CRect m_rcDock;
    DWORD m_dwOptions = 0;
    CSize m_szMinTrack = CSize(0, 0);
    CSize m_szMaxTrack = CSize(32000, 32000);
    Place m_place = placeDocked;
    BOOL m_bClosed = FALSE;
    BOOL m_bSlidOut = FALSE;
    CWnd* m_pChild = nullptr;
    std::unique_ptr<CWnd> m_pMiniFrame;
    std::unique_ptr<CXTPDockingPaneTabbedContainer> m_pContainer;
};

// The container of a pane with its caption buttons. A click on a caption button acts on the
// selected pane: close hides it, auto-hide puts it into its side's panel or docks it back.
class CXTPDockingPaneTabbedContainer
{
public:
    explicit CXTPDockingPaneTabbedContainer(CXTPDockingPane* pPane) : m_pSelected(pPane) {}
    virtual ~CXTPDockingPaneTabbedContainer() = default;

    CXTPDockingPane* GetSelected() const { return m_pSelected; }
    // Inside a floating frame.
    BOOL IsFloating() const { return m_pSelected != nullptr && m_pSelected->IsFloating(); }
    virtual BOOL IsCaptionButtonVisible(UINT nID) const
    {
        return nID == XTP_IDS_DOCKINGPANE_CLOSE || (nID == XTP_IDS_DOCKINGPANE_AUTOHIDE && !IsFloating());
    }
    // The click on a caption button; FALSE when the container has no such button.
    virtual BOOL OnCaptionButtonClick(UINT nID);
    BOOL m_bShowToolTips = FALSE;

protected:
    CXTPDockingPane* m_pSelected;
};

// Sticker hits of a drag: the band along an edge of the site's client area docks the pane at
// that side; the box in the centre would tab it.
enum
{
    xtpStickerLeft = 1,
    xtpStickerRight = 2,
    xtpStickerTop = 4,
    xtpStickerBottom = 8,
    xtpStickerCenter = 16,
};

// Dragging a pane: the drag rectangle follows the cursor; a sticker under the cursor becomes the
// docking target unless Ctrl is held; the end docks the pane there or floats it at the rectangle.
class CXTPDockingPaneContext
{
public:
    explicit CXTPDockingPaneContext(CXTPDockingPaneManager* pManager) : m_pManager(pManager) {}
    virtual ~CXTPDockingPaneContext() = default;

    // rcPane: the pane's place on the screen; pt: the cursor (screen).
    void StartDrag(CXTPDockingPane* pPane, const CRect& rcPane, CPoint pt);
    // The kit's move notification.
    virtual void OnMove(CPoint pt);
    // Docks at the target, or floats at the drag rectangle; the drag ends.
    void EndDrag();

    // The sticker under a screen point (0 for none).
    int StickerHit(CPoint pt) const;
    int GetTarget() const { return m_nTarget; }
    int GetHighlight() const { return m_nHighlight; }
    CRect GetDragRect() const { return m_rcDrag; }
    BOOL IsDragging() const { return m_pPane != nullptr; }
    static XTPDockingPaneDirection DirectionOfHit(int nHit);
    enum
    {
        StickerBand = 32,
        StickerBox = 64
    };

protected:
    virtual BOOL IsCtrlHeld() const { return ::GetKeyState(VK_CONTROL) < 0; }
    // The kit's docking test for a sticker.
    virtual BOOL CanDock(int nHit) const;

    CXTPDockingPaneManager* m_pManager;
    CXTPDockingPane* m_pPane = nullptr;
    CRect m_rcDrag;
    CPoint m_ptLast;
    int m_nTarget = 0;
    int m_nHighlight = 0;
};

class CXTPDockingPaneManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPDockingPaneManager)
public:
    CXTPDockingPaneManager();
    ~CXTPDockingPaneManager() override;

    // The frame the panes dock in.
    BOOL InstallDockingPanes(CWnd* pSite);
    CWnd* GetSite() const { return m_pSite; }

    // A docked pane; null when the id is taken.
    CXTPDockingPane* CreatePane(int nID, const CRect& rc, XTPDockingPaneDirection direction,
                                CXTPDockingPane* pNeighbour = nullptr);
    CXTPDockingPane* FindPane(int nID) const;
    int GetPaneCount() const { return (int)m_panes.size(); }
    CXTPDockingPane* GetPaneAt(int nIndex) const;
    void DestroyPane(CXTPDockingPane* pPane);
    void DestroyAll();

    // Opens the pane: a closed pane comes back where it was; an auto-hide pane slides out; a
    // floating frame shows. With bSetFocus it becomes the active pane.
    void ShowPane(int nID, BOOL bSetFocus = TRUE);
    void ShowPane(CXTPDockingPane* pPane, BOOL bSetFocus = TRUE);
    // Hides the pane: a docked pane goes into an auto-hide panel, a slid-out one slides back,
    // a floating frame hides.
    void HidePane(int nID);
    void HidePane(CXTPDockingPane* pPane);
    void ClosePane(int nID);
    void ClosePane(CXTPDockingPane* pPane);
    // Moves the pane into a floating frame at rc (screen), or docks it back.
    void FloatPane(CXTPDockingPane* pPane, const CRect& rc);
    void DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction);
    // Puts the pane into its side's auto-hide panel (not slid out).
    void ToggleAutoHide(CXTPDockingPane* pPane);

    CXTPDockingPane* GetActivePane() const { return m_pActivePane; }
    virtual void SetActivePane(CXTPDockingPane* pPane);

    BOOL IsPaneClosed(int nID) const;
    BOOL IsPaneHidden(int nID) const;

    // Places the windows of the open docked panes along the sides of rcClient (site client
    // coordinates; bottom and top panes first) and takes their room out of it.
    void LayoutDockedPanes(CRect& rcClient);
    // The site frame lays itself out again.
    void RecalcSiteLayout();

    // The context of pane drags (made once by OnCreateDockContext).
    CXTPDockingPaneContext* GetDockingContext();

    // Tells the site of a pane action; FALSE when the site cancelled it.
    BOOL NotifyAction(CXTPDockingPane* pPane, int nAction);

protected:
    // Makes the pane object (derived managers make derived panes).
    virtual CXTPDockingPane* OnCreatePane(int nID);
    virtual CXTPDockingPaneContext* OnCreateDockContext();
    // Makes the container of a new pane (derived managers make derived containers).
    virtual CXTPDockingPaneTabbedContainer* OnCreateTabContainer(CXTPDockingPane* pPane);
    std::unique_ptr<CXTPDockingPaneContext> m_pDockContext;

    CWnd* m_pSite = nullptr;
    std::vector<std::unique_ptr<CXTPDockingPane>> m_panes;
    CXTPDockingPane* m_pActivePane = nullptr;
};
