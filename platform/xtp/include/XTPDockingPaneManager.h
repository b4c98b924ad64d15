#pragma once
// The kit's docking panes, least form: panes by id and title, each docked, floating in its own
// small frame, or in an auto-hide panel (slid out or not); shown, hidden or closed. The
// attached window of a pane is visible exactly while the pane is open.
#include <afxwin.h>

#include <memory>
#include <vector>

#include "XTPDockingPaneAutoHidePanel.h"
#include "XTPDockingPaneCaptionWnd.h"
#include "XTPDockingPaneMiniWnd.h"
#include "XTPDockingPanePaintManager.h"
#include "XTPDockingPaneTabbedContainer.h"

class CXTPDockingPaneManager;
class CXTPImageManager;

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

enum XTPDockingPaneDirection : int
{
    xtpPaneDockLeft = 0,
    xtpPaneDockRight = 1,
    xtpPaneDockTop = 2,
    xtpPaneDockBottom = 3,
};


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

    // The floating frame (null until the pane first floats).
    CWnd* GetFloatingFrame() const { return m_pMiniFrame.get(); }
    CXTPDockingPaneMiniWnd* GetMiniFrame() const { return m_pMiniFrame.get(); }
    // Shows or hides the floating frame; FALSE when the pane does not float.
    BOOL ShowFloatingFrame(BOOL bShow);

    void Attach(CWnd* pWnd);
    CWnd* GetChild() const { return m_pChild; }
    CXTPDockingPaneManager* GetDockingPaneManager() const { return m_pManager; }
    // The tabbed container holding the pane (its own, made by the manager with the pane, or the
    // container of the pane it was attached to).
    CXTPDockingPaneTabbedContainer* GetContainer() const;
    // The pane whose container this one is docked beside (at the side GetDirection gives);
    // null when docked at the site's edge.
    CXTPDockingPane* GetDockedBeside() const { return m_pDockedBeside; }

protected:
    friend class CXTPDockingPaneManager;
    void SyncChild();
    // The window the container sits in: the floating frame, a panel's slid-out window or the site.
    CWnd* GetHostWnd() const;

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
    std::unique_ptr<CXTPDockingPaneMiniWnd> m_pMiniFrame;
    std::unique_ptr<CXTPDockingPaneTabbedContainer> m_pContainer;
    // The container of the pane this one is tabbed with (null: its own).
    CXTPDockingPaneTabbedContainer* m_pTabbedIn = nullptr;
    CXTPDockingPane* m_pDockedBeside = nullptr;
};

// Sticker hits of a drag: the band along an edge of the site's client area docks the pane at
// that side; the box in the centre would tab it. Over a container the five stickers gather
// around its centre: a side sticker docks the pane at that side of the container.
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
// Over another pane's container the centre sticker sits on that container and tabs the pane in.
class CXTPDockingPaneContext
{
public:
    explicit CXTPDockingPaneContext(CXTPDockingPaneManager* pManager) : m_pManager(pManager) {}
    virtual ~CXTPDockingPaneContext();

    // rcPane: the pane's place on the screen; pt: the cursor (screen). With the alpha context the
    // drag rectangle shows as a translucent window, with stickers the five stickers show.
    void StartDrag(CXTPDockingPane* pPane, const CRect& rcPane, CPoint pt);
    // The kit's move notification.
    virtual void OnMove(CPoint pt);
    // Docks at the target, or floats at the drag rectangle; the drag ends.
    void EndDrag();
    // The drag ends and nothing moves.
    void CancelDrag();
    // The drag's windows: the rectangle and the sticker of a hit (null when not shown).
    CWnd* GetDragWnd() const { return m_pDragWnd.get(); }
    CWnd* GetStickerWnd(int nHit) const;
    // The sticker's place on the screen.
    CRect GetStickerRect(int nHit) const;

    // The sticker under a screen point (0 for none).
    int StickerHit(CPoint pt) const;
    int GetTarget() const { return m_nTarget; }
    int GetHighlight() const { return m_nHighlight; }
    // The open container under the cursor (not the dragged pane's own; null when none or Ctrl).
    CXTPDockingPaneTabbedContainer* GetTargetContainer() const { return m_pTargetContainer; }
    CXTPDockingPaneTabbedContainer* FindContainerAt(CPoint pt) const;
    CRect GetDragRect() const { return m_rcDrag; }
    // Where the drop would put the pane (screen): the target container, the strip of the
    // site's side of the target sticker, or the drag rectangle without a target. The drag
    // window shows it.
    CRect GetTargetRect() const;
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
    // Finds the target container under pt (none while Ctrl is held) and moves the centre sticker.
    void UpdateTargetContainer(CPoint pt);
    // Moves the drag rectangle's window and repaints the stickers with the highlight.
    void UpdateDragWindows();
    void DestroyDragWindows();
    std::unique_ptr<CWnd> m_pDragWnd;
    std::unique_ptr<CWnd> m_pStickers[5];

    CXTPDockingPaneManager* m_pManager;
    CXTPDockingPane* m_pPane = nullptr;
    CRect m_rcDrag;
    CPoint m_ptLast;
    int m_nTarget = 0;
    int m_nHighlight = 0;
    CXTPDockingPaneTabbedContainer* m_pTargetContainer = nullptr;
};

class CXTPDockingPaneManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPDockingPaneManager)
public:
    CXTPDockingPaneManager();
    ~CXTPDockingPaneManager() override;

    // The frame the panes dock in.
    BOOL InstallDockingPanes(CWnd* pSite);
    // The panes' theme (owned); the plain manager until one is set.
    void SetTheme(CXTPDockingPanePaintManager* pTheme);
    CXTPDockingPanePaintManager* GetPaintManager();
    void SetThemedFloatingFrames(BOOL b) { m_bThemedFloatingFrames = b; }
    BOOL IsThemedFloatingFrames() const { return m_bThemedFloatingFrames; }
    void SetAlphaDockingContext(BOOL b) { m_bAlphaContext = b; }
    BOOL IsAlphaDockingContext() const { return m_bAlphaContext; }
    void SetShowDockingContextStickers(BOOL b) { m_bStickers = b; }
    BOOL IsShowDockingContextStickers() const { return m_bStickers; }
    CWnd* GetSite() const { return m_pSite; }
    // The panes' icons: an image manager shared with its owner (the command bars), not owned.
    void SetImageManager(CXTPImageManager* pImageManager) { m_pImageManager = pImageManager; }
    CXTPImageManager* GetImageManager() const { return m_pImageManager; }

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
    // Docks the pane at that side of pNeighbour's container, sharing the neighbour's place (at
    // most half of it); at the site's edge when the neighbour is not docked or would end up
    // beside the pane itself.
    void DockPane(CXTPDockingPane* pPane, XTPDockingPaneDirection direction, CXTPDockingPane* pNeighbour);
    // Puts the pane as a tab into the container of pNeighbour (it takes the neighbour's place),
    // unless the site cancels the attaching action.
    void AttachPane(CXTPDockingPane* pPane, CXTPDockingPane* pNeighbour);
    // Takes the pane out of another pane's container back into its own.
    void DetachPane(CXTPDockingPane* pPane);
    // A double click on the band: a floating pane docks, any other floats where it is.
    void ToggleDocking(CXTPDockingPane* pPane);
    // Puts the pane into its side's auto-hide panel (not slid out).
    void ToggleAutoHide(CXTPDockingPane* pPane);

    CXTPDockingPane* GetActivePane() const { return m_pActivePane; }
    virtual void SetActivePane(CXTPDockingPane* pPane);

    BOOL IsPaneClosed(int nID) const;
    BOOL IsPaneHidden(int nID) const;

    // Places the auto-hide panels, then the containers of the open docked panes along the sides
    // of rcClient (site client coordinates; bottom and top panes first, each with its caption
    // band and a splitter toward the work area) and takes their room out of it.
    void LayoutDockedPanes(CRect& rcClient);
    // The auto-hide panel of a side (null until a pane was hidden there).
    CXTPDockingPaneAutoHidePanel* GetAutoHidePanel(XTPDockingPaneDirection direction) const;
    // The part of rc (at most half of it) that a pane of extent size takes at a side.
    static CRect SideStrip(const CRect& rc, XTPDockingPaneDirection direction, CSize size);
    // The splitter between the pane and the work area (site client coordinates; empty when none).
    CRect GetSplitterRect(CXTPDockingPane* pPane) const;
    // The pane's size across its side becomes n pixels (within its tracking limits).
    void SetPaneExtent(CXTPDockingPane* pPane, int n);
    // The site frame lays itself out again.
    void RecalcSiteLayout();

    // The context of pane drags (made once by OnCreateDockContext).
    CXTPDockingPaneContext* GetDockingContext();

    // The panels follow the pane's slid-out state (kit internal).
    void SyncAutoHide(CXTPDockingPane* pPane);
    // Tells the site of a pane action; FALSE when the site cancelled it.
    BOOL NotifyAction(CXTPDockingPane* pPane, int nAction);

protected:
    // Makes the pane object (derived managers make derived panes).
    virtual CXTPDockingPane* OnCreatePane(int nID);
    virtual CXTPDockingPaneContext* OnCreateDockContext();
    // Makes the container of a new pane (derived managers make derived containers).
    virtual CXTPDockingPaneTabbedContainer* OnCreateTabContainer(CXTPDockingPane* pPane);
    // Makes the floating frame of a pane (its window is made by the manager).
    virtual CXTPDockingPaneMiniWnd* OnCreateMiniFrame(CXTPDockingPane* pPane);
    // Makes the auto-hide panel of a side.
    virtual CXTPDockingPaneAutoHidePanel* OnCreateAutoHidePanel(XTPDockingPaneDirection direction);
    std::unique_ptr<CXTPDockingPaneContext> m_pDockContext;
    friend class CXTPDockingPaneAutoHidePanel;
    friend class CXTPDockingPaneSplitterWnd;
    // Whether the pane sits beside a docked neighbour (and is laid out with it).
    BOOL IsLaidOutBeside(const CXTPDockingPane* pPane) const;
    // Places the pane's container in rc after giving the panes docked beside it their parts.
    void PlaceDocked(CXTPDockingPane* pPane, CRect rc, int nDepth);
    // The panel of the side, made when missing.
    CXTPDockingPaneAutoHidePanel* EnsureAutoHidePanel(XTPDockingPaneDirection direction);
    std::unique_ptr<CXTPDockingPanePaintManager> m_pPaintManager;
    std::unique_ptr<CXTPDockingPaneAutoHidePanel> m_pPanels[4];
    // Splitter windows by pane id.
    std::vector<std::pair<int, std::unique_ptr<CWnd>>> m_splitters;
    BOOL m_bThemedFloatingFrames = FALSE;
    BOOL m_bAlphaContext = FALSE;
    BOOL m_bStickers = FALSE;

    CWnd* m_pSite = nullptr;
    CXTPImageManager* m_pImageManager = nullptr;
    std::vector<std::unique_ptr<CXTPDockingPane>> m_panes;
    CXTPDockingPane* m_pActivePane = nullptr;
};
