/*
 * Shows a page as a split window whose cells each hold a pane frame, and keeps that window and the
 * document's page record in step. LayoutPage builds the cells from the record; later changes of
 * the split arrive in OnSplitAction, which writes rectangles, order and active index back.
 * Symbols, commands and copy or paste work on the frame in m_pActiveFrame, and symbols go on from
 * there to cells whose records share its sync ID. That pointer is shared state: activation, a menu
 * scope and the destruction of a frame change it. Printing redraws the cells on the printer's DC
 * at a whole-number scale.
 */
#include "PageViewWnd.h"

#include "AppContext.h"
#include "AppMessages.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "ModeData.h"
#include "PageArea.h"
#include "PageFrame.h"
#include "PageLink.h"
#include "PageRecord.h"
#include "PageStore.h"
#include "PaneFrame.h"
#include "PageClipboard.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "StarCodeMap.h"
#include "StockList.h"
#include "SyncFramesDlg.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ovDoc.h"
#include "ovView.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CPageViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CPageViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_OVK_SHOWSYMBOL, OnSymbolChange)
    ON_MESSAGE(WM_OVK_TAKESYMBOLLIST, OnSymbolRequest)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnRepaintAll)
    ON_COMMAND(ID_PAGE_UNDO, OnUndo)
    ON_UPDATE_COMMAND_UI(ID_PAGE_UNDO, OnUpdateUndo)
    ON_COMMAND(ID_PAGE_SYNC, OnSync)
    ON_UPDATE_COMMAND_UI(ID_PAGE_SYNC, OnUpdateSync)
    ON_COMMAND(ID_PAGE_UNSYNC, OnUnsync)
    ON_UPDATE_COMMAND_UI(ID_PAGE_UNSYNC, OnUpdateUnsync)
    ON_COMMAND(ID_PAGE_DELETECELL, OnDeleteCell)
    ON_UPDATE_COMMAND_UI(ID_PAGE_DELETECELL, OnUpdateDeleteCell)
    ON_COMMAND_RANGE(ID_PAGE_SPLIT_H, ID_PAGE_SPLIT_V3, OnSplit)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PAGE_SPLIT_H, ID_PAGE_SPLIT_V3, OnUpdateSplit)
    ON_COMMAND(ID_PAGE_COPY, OnCopyPane)
    ON_UPDATE_COMMAND_UI(ID_PAGE_COPY, OnUpdateCopyPane)
    ON_COMMAND(ID_PANE_PASTE, OnPastePane)
    ON_UPDATE_COMMAND_UI(ID_PANE_PASTE, OnUpdatePastePane)
    ON_COMMAND(ID_PAGE_LOCK, OnLock)
    ON_UPDATE_COMMAND_UI(ID_PAGE_LOCK, OnUpdateLock)
    ON_UPDATE_COMMAND_UI(ID_PAGE_REFRESH, OnUpdateRefresh)
    ON_COMMAND(ID_PAGE_RESTORE, OnRestoreSystem)
    ON_UPDATE_COMMAND_UI(ID_PAGE_RESTORE, OnUpdateRestoreSystem)
    ON_COMMAND(ID_PAGE_ZOOM, OnZoom)
    ON_UPDATE_COMMAND_UI(ID_PAGE_ZOOM, OnUpdateZoom)
    ON_COMMAND(ID_PAGE_SHOWSYNC, OnShowSync)
    ON_UPDATE_COMMAND_UI(ID_PAGE_SHOWSYNC, OnUpdateShowSync)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_SYNC, ID_INDICATOR_LOCK, OnUpdateIndicator)
END_MESSAGE_MAP()

namespace {

const UINT kSplitId = 1;
const UINT kDeleteCellMsg = 47080;
// "還原系統預設值" of the panes' context menus.
const UINT kRestoreDefaultsItem = 6121;


// The split type of commands 6109 to 6112.
int SplitTypeOf(UINT nID)
{
    switch (nID)
    {
    case ID_PAGE_SPLIT_H: return 0;
    case ID_PAGE_SPLIT_V: return 1;
    case ID_PAGE_SPLIT_H3: return 2;
    // ID_PAGE_SPLIT_V3, the last command of the range, ends up here. SplitActive adds two records
    // for types 2 and 3 and one for the others.
    default: return 3;
    }
}

} // namespace

// The star code map stays NULL until OnCreate, so code that reads it has to test the pointer.
CPageViewWnd::CPageViewWnd()
    : m_pActiveFrame(NULL), m_pScopeFrame(NULL), m_pScopeSaved(NULL), m_rcRemembered(0, 0, 0, 0), m_nFrameLinkMode(0), m_pStarCodes(NULL)
{
}

CPageViewWnd::~CPageViewWnd()
{
    delete m_pStarCodes;
}

// ---------------------------------------------------------------------------------------------
// Page state

CPageRecord* CPageViewWnd::GetPageRecord() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? pDoc->GetPageRecord() : NULL;
}

// Within this class 0 is set once a page has been laid out or is being restored, 1 when another
// cell is activated, and 2 when the layout, the sync groups, the lock or a pane's content change.
void CPageViewWnd::SetModifiedLevel(int nLevel)
{
    if (CovDoc* pDoc = GetDocument())
        pDoc->SetModifiedLevel(nLevel, TRUE, FALSE);
}

// Splitting, copying and pasting are offered only under a link of scheme 1, and CanDeleteActive
// protects a system page only under such a link.
BOOL CPageViewWnd::IsPageLink() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL && pDoc->GetLink().GetScheme() == 1;
}

const CPageLink* CPageViewWnd::GetDocLink() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? &pDoc->GetLink() : NULL;
}

BOOL CPageViewWnd::IsSystemPage() const
{
    CPageRecord* pPage = GetPageRecord();
    return pPage != NULL && pPage->m_nSystem != 0;
}

// The cast gives NULL for a cell that holds something other than a CPaneFrame.
CPaneFrame* CPageViewWnd::GetCellFrame(int i) const
{
    return dynamic_cast<CPaneFrame*>(m_split.GetPane(i));
}

// SetSymbol and PrintActivePane go on to use m_pActiveFrame without a test of their own once this
// has returned a pane, so the IsLiveWnd check has to stay in front.
CPaneWnd* CPageViewWnd::GetActivePaneWnd() const
{
    return IsLiveWnd(m_pActiveFrame) ? m_pActiveFrame->GetPane() : NULL;
}

CWnd* CPageViewWnd::GetActiveCellFrame() const
{
    return m_pActiveFrame;
}

CWnd* CPageViewWnd::GetActivePane() const
{
    return GetActivePaneWnd();
}

BOOL CPageViewWnd::AcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane)
{
    return CanAcceptSymbol(pszSymbol, bAskPane);
}

// Without bAsk it is enough that an active pane exists; with it the pane itself decides about the
// symbol.
BOOL CPageViewWnd::CanAcceptSymbol(LPCTSTR pszSymbol, BOOL bAsk)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pPane == NULL)
        return FALSE;
    return bAsk ? pPane->AcceptSymbol(pszSymbol) != 0 : TRUE;
}

// Translation works on a local copy, so the caller's text stays as it was and only the flag and
// the result come back. With no active pane the result is TRUE and bHandled keeps the value the
// caller gave it.
BOOL CPageViewWnd::ResolveTypedCode(LPCTSTR pszText, BOOL& bHandled)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pPane == NULL)
        return TRUE;
    CString strText = pszText != NULL ? pszText : "";
    int nReplaced = 0;
    const BOOL bResult = pPane->TranslateTypedText(strText, &nReplaced);
    bHandled = nReplaced != 0;
    return bResult;
}

// Answers from the page record, not from m_pActiveFrame. The range test covers an active index
// that names no pane.
BOOL CPageViewWnd::IsActiveCellSynced() const
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || pPage->m_nActive < 0 || pPage->m_nActive >= pPage->m_nPaneCount)
        return FALSE;
    CPaneRecord* pPane = pPage->m_pPanes[pPage->m_nActive];
    return pPane != NULL && pPane->m_nSyncID >= 0;
}

BOOL CPageViewWnd::IsZoomed() const
{
    return m_split.IsZoomed();
}

BOOL CPageViewWnd::IsLocked() const
{
    CPageRecord* pPage = GetPageRecord();
    return pPage != NULL && pPage->m_nLocked != 0;
}

void CPageViewWnd::ApplyPageParam()
{
    CovDoc* pDoc = GetDocument();
    if (pDoc != NULL)
        ApplyLinkQuery(GetPageRecord(), pDoc->GetLinkQuery());
}

// Splits the query at ";PG," into its own part and the page's part, and with bInherit puts the
// first field of the page's part in front. "A|B;PG,X|Y" becomes "X|B", "B;PG,X" becomes "X|B" and
// ";PG,X" becomes "X". Without bInherit the first of these gives "A|B".
CString CPageViewWnd::ResolveLinkQuery(const CString& strQuery, BOOL bInherit)
{
    CString strResult = strQuery;
    CString strPage;
    const int nPage = strResult.Find(";PG,");
    if (nPage >= 0)
    {
        // The marker is four characters long. The page's part is cut off even when it is not used,
        // so the marker never reaches a mode's parameter.
        strPage = strResult.Mid(nPage + 4);
        strResult = strResult.Left(nPage);
    }
    if (!bInherit || strPage.IsEmpty())
        return strResult;
    // Only the page's first field is inherited: "X|Y" counts as "X".
    const int nPageBar = strPage.Find('|');
    if (nPageBar >= 0)
        strPage = strPage.Left(nPageBar);
    const int nBar = strResult.Find('|');
    // Without a bar the whole text is taken as what follows the first field, so the page's field
    // goes before it with a bar between them.
    if (nBar < 0)
        return strResult.IsEmpty() ? strPage : strPage + "|" + strResult;
    const CString strOwn = strResult.Left(nBar);
    if (!strOwn.IsEmpty())
        strResult.Replace(strOwn, strPage);
    return strResult;
}

// Works on records alone and needs no windows, which lets OnInitView call it before any pane
// exists.
void CPageViewWnd::ApplyLinkQuery(CPageRecord* pPage, const CString& strQuery)
{
    if (strQuery.IsEmpty() || pPage == NULL || pPage->m_nActive < 0 || pPage->m_nActive >= pPage->m_nPaneCount)
        return;
    CPaneRecord* pActive = pPage->m_pPanes[pPage->m_nActive];
    if (pActive == NULL)
        return;
    const CString strParam = ResolveLinkQuery(strQuery, pPage->m_nInherit != 0);
    if (strParam.IsEmpty())
        return;
    for (int i = 0; i < pPage->m_nPaneCount; i++)
    {
        CPaneRecord* pPane = pPage->m_pPanes[i];
        if (pPane == NULL)
            continue;
        // The active pane is let through in any case, others only when they share its group. With
        // sync IDs 2, 2 and none and the first pane active, the first two get the parameter; an
        // active pane without a group gets it alone.
        if (pPane != pActive && (pActive->m_nSyncID == PANE_SYNC_NONE || pPane->m_nSyncID != pActive->m_nSyncID))
            continue;
        // Mode 0, which copying refuses as well, and modes above 14 get no parameter.
        if (pPane->m_nMode < 1 || pPane->m_nMode > 14)
            continue;
        if (CModeData* pMode = pPane->GetActiveModeData())
            pMode->ApplyParam(strParam);
    }
}

// ---------------------------------------------------------------------------------------------
// Window

BOOL CPageViewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the view's own painting out of the area of the split window, which would flicker
    // otherwise.
    cs.style |= WS_CLIPCHILDREN;
    return CChildViewWnd::PreCreateWindow(cs);
}

int CPageViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // The nothrow form gives NULL instead of an exception, and returning -1 then makes the
    // creation of the window fail. RunQuickCode looks codes up in this map.
    m_pStarCodes = new (std::nothrow) CStarCodeMap;
    if (m_pStarCodes == NULL)
        return -1;
    m_pStarCodes->Load(1);
    return 0;
}

void CPageViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // The split window exists only after LayoutPage, while sizes can arrive earlier. Minimized and
    // empty sizes are passed over so that the cells are not laid out in an empty rectangle.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || m_split.m_hWnd == NULL)
        return;
    m_split.ShowWindow(SW_SHOWNA);
    m_split.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The view keeps no focus for itself: it hands it on to the active frame.
void CPageViewWnd::OnSetFocus(CWnd*)
{
    if (IsLiveWnd(m_pActiveFrame))
        m_pActiveFrame->SetFocus();
}

void CPageViewWnd::OnInitView()
{
    CChildViewWnd::OnInitView();
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pHost != NULL)
    {
        pHost->HideInspectBar(0);
        if (CToolMgr* pTools = pHost->GetToolMgr())
        {
            pTools->SetCurrentTool(TOOL_POINTER);
            pTools->SetTrackingWnd(NULL, FALSE);
        }
    }
    // Has to come before LayoutPage: the panes are created from the records and would otherwise
    // start without the link's parameters.
    ApplyPageParam();
    // Building the page is no edit, so the level goes to 0 after the layout, which may have raised
    // it on the way.
    if (LayoutPage())
        SetModifiedLevel(0);
}

// Builds the cells once: with the split window already there it returns FALSE and changes nothing.
// The order is area, split window, panes, their first update, active frame, zoom.
BOOL CPageViewWnd::LayoutPage()
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || m_split.m_hWnd != NULL)
        return FALSE;
    // The area tree belongs to this function and is freed on each way out, the failing ones
    // included.
    std::unique_ptr<CArea> pArea(CreatePageArea());
    CopyPageGeometry(*pArea, *pPage);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Another program's geometry takes the split window's form in pixels: at the view's size, or
    // the screen's while the view has none yet (the split window scales it once it has).
    if (!IsSplitGeometry(*pArea))
        FitAreaToSize(*pArea, rcClient.IsRectEmpty() ? ::GetSystemMetrics(SM_CXSCREEN) : rcClient.Width(),
                      rcClient.IsRectEmpty() ? ::GetSystemMetrics(SM_CYSCREEN) : rcClient.Height());
    // At the view's size from the start: the panes are made and started at their own size.
    if (!m_split.Create(NULL, "", WS_CHILD | WS_VISIBLE, rcClient, this, kSplitId))
        return FALSE;
    // Each record goes to its cell as the creation parameter, matched by index with the geometry.
    // Records from PAGE_MAX_PANES on are not passed.
    void* params[PAGE_MAX_PANES] = {};
    for (int i = 0; i < pPage->m_nPaneCount && i < PAGE_MAX_PANES; ++i)
        params[i] = pPage->m_pPanes[i];
    if (!m_split.CreatePanes(*pArea, params, RUNTIME_CLASS(CPaneFrame)))
        return FALSE;
    // A pass of its own after CreatePanes has returned, so a pane that reaches for its group while
    // starting finds the other cells made.
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
        if (CPaneFrame* pFrame = GetCellFrame(i))
            if (CPaneWnd* pPane = pFrame->GetPane())
                pPane->InitialUpdate();
    // Set directly and not through ActivateCell, which would also take the focus and raise the
    // modified level for a page that is only being opened.
    m_pActiveFrame = GetCellFrame(pPage->m_nActive);
    if (m_pActiveFrame != NULL)
        m_pActiveFrame->SetActive(TRUE);
    CRect rc;
    GetClientRect(&rc);
    m_split.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Zooming comes last because it needs the active frame and the finished cells. A stored zoom
    // is ignored on a page with fewer than two panes.
    if (pPage->m_nZoom != 0 && CanZoom())
        ZoomActive(TRUE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Cells

BOOL CPageViewWnd::ActivateCell(int nIndex)
{
    // FALSE means that nothing changed, which includes a cell that was active already;
    // ActivatePaneOf reports that case as TRUE.
    CPaneFrame* pFrame = GetCellFrame(nIndex);
    CPageRecord* pPage = GetPageRecord();
    if (pFrame == NULL || pFrame == m_pActiveFrame)
        return FALSE;
    CPaneFrame* pOld = m_pActiveFrame;
    // Set before SetFocus: if the change of focus leads back into ActivateCell or ActivatePaneOf,
    // they find the frame active already and stop there.
    m_pActiveFrame = pFrame;
    pFrame->SetFocus();
    if (pPage != NULL)
        pPage->m_nActive = nIndex;
    SetModifiedLevel(1);
    // The old frame may be NULL or gone, as when OnSplitAction looks for a successor to a merged
    // cell.
    if (IsLiveWnd(pOld))
        pOld->SetActive(FALSE);
    pFrame->SetActive(TRUE);
    return TRUE;
}

BOOL CPageViewWnd::ActivatePaneFrame(CWnd* pFrame)
{
    const int nIndex = m_split.FindPane(pFrame);
    return nIndex >= 0 ? ActivateCell(nIndex) : FALSE;
}

// TRUE means that the pane's cell is the active one after the call, whether or not it had to be
// activated. A pane whose parent is not a cell of this split window gives FALSE.
BOOL CPageViewWnd::ActivatePaneOf(CWnd* pPane)
{
    if (pPane == NULL || GetPageRecord() == NULL)
        return FALSE;
    CWnd* pFrame = pPane->GetParent();
    if (pFrame == NULL || m_split.FindPane(pFrame) < 0)
        return FALSE;
    return pFrame == m_pActiveFrame || ActivatePaneFrame(pFrame);
}

// Drops each pointer this class holds to the frame. It has to be called while the window still
// exists, since the rectangle of an active frame is read below.
void CPageViewWnd::OnPaneFrameDestroyed(CPaneFrame* pFrame)
{
    if (pFrame != NULL && pFrame == m_pScopeSaved)
        m_pScopeSaved = NULL;
    if (pFrame != NULL && pFrame == m_pScopeFrame)
    {
        // The frame a menu scope shows goes: the one that was active is again.
        CPaneFrame* pSaved = m_pScopeSaved;
        m_pScopeFrame = NULL;
        m_pScopeSaved = NULL;
        if (pFrame == m_pActiveFrame && pSaved != NULL)
        {
            // An active cell remains in this case, so no rectangle is remembered and OnSplitAction
            // has no successor to look for.
            m_pActiveFrame = pSaved;
            return;
        }
    }
    if (pFrame == NULL || pFrame != m_pActiveFrame)
        return;
    // Kept in the view's client coordinates. OnSplitAction activates the cell that covers this
    // area after the merge.
    pFrame->GetWindowRect(&m_rcRemembered);
    ScreenToClient(&m_rcRemembered);
    m_pActiveFrame = NULL;
}

namespace {

// UpdateWindow paints at once and does not leave the change to a later WM_PAINT.
void RepaintFrame(CPaneFrame* pFrame)
{
    if (!IsLiveWnd(pFrame))
        return;
    pFrame->Invalidate(TRUE);
    pFrame->UpdateWindow();
}

} // namespace

// Makes the frame under a context menu the active one for as long as the menu is open, so that
// OnCmdMsg sends the menu's commands to it. Only the pointer changes: the page record, the focus
// and the modified level stay as they are, and CloseMenuScope puts the pointer back.
void CPageViewWnd::OpenMenuScope(CWnd* pPane)
{
    CWnd* pParent = pPane != NULL ? pPane->GetParent() : NULL;
    CPaneFrame* pFrame = pParent != NULL && m_split.FindPane(pParent) >= 0 ? dynamic_cast<CPaneFrame*>(pParent) : NULL;
    // One scope at a time: a menu opened from within a menu keeps the first.
    if (pFrame == NULL || m_pScopeFrame != NULL)
        return;
    // Noted even when the frame is active already, so that a menu opened from within this one
    // finds the scope taken.
    m_pScopeFrame = pFrame;
    m_pScopeSaved = m_pActiveFrame;
    if (pFrame == m_pActiveFrame)
        return;
    m_pActiveFrame = pFrame;
    RepaintFrame(m_pScopeSaved);
    RepaintFrame(pFrame);
}

void CPageViewWnd::CloseMenuScope()
{
    CPaneFrame* pScoped = m_pScopeFrame;
    CPaneFrame* pSaved = m_pScopeSaved;
    // The scope is cleared before anything else, so it ends on the early return as well and the
    // next menu can open its own.
    m_pScopeFrame = NULL;
    m_pScopeSaved = NULL;
    // Nothing to give back when the frame was active already, or when the one that was is gone.
    if (pScoped == NULL || pScoped == pSaved || pSaved == NULL || m_pActiveFrame != pScoped)
        return;
    // Reached only while the scoped frame is still the active one. If a command of the menu
    // activated another cell, that cell stays active.
    m_pActiveFrame = pSaved;
    RepaintFrame(pScoped);
    RepaintFrame(pSaved);
}

// A group needs at least two cells. With sync IDs 3, 3 and 5 the third cell loses its ID and the
// first two keep theirs.
void CPageViewWnd::ClearLoneSyncGroups()
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL)
        return;
    for (int i = 0; i < m_split.GetPaneCount(); ++i)
    {
        CPaneFrame* pFrame = GetCellFrame(i);
        CPaneRecord* pRecord = pFrame != NULL ? pFrame->GetRecord() : NULL;
        if (pRecord == NULL || pRecord->m_nSyncID == PANE_SYNC_NONE)
            continue;
        BOOL bShared = FALSE;
        for (int k = 0; k < m_split.GetPaneCount() && !bShared; ++k)
        {
            CPaneFrame* pOther = GetCellFrame(k);
            bShared = k != i && pOther != NULL && pOther->GetRecord() != NULL &&
                      pOther->GetRecord()->m_nSyncID == pRecord->m_nSyncID;
        }
        if (!bShared)
        {
            // Can be cleared while the loop runs: the ID was found in no other cell, so the result
            // for the others does not change.
            pRecord->m_nSyncID = PANE_SYNC_NONE;
            pFrame->Invalidate();
        }
    }
}

// Brings the page record into line with the split window after a change of the cells: records
// without a cell go, a lost active cell gets a successor, then rectangles, order, size and active
// index are written. A zoomed window is left out, which keeps the enlarged rectangle of one cell
// out of the record.
void CPageViewWnd::OnSplitAction(int nAction)
{
    // Nothing to write back while the split window is still without its cells (its first size).
    if (m_split.IsZoomed() || m_split.GetPaneCount() == 0)
        return;
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL)
        return;
    const int nCells = m_split.GetPaneCount();
    // Cells still built on the document's earlier record (a page replaced and not yet shown) write
    // nothing back: their records are not this page's, which would then own them twice.
    for (int k = 0; k < nCells; ++k)
    {
        CPaneRecord* pRecord = GetCellFrame(k) != NULL ? GetCellFrame(k)->GetRecord() : NULL;
        if (pRecord != NULL && !pPage->HasPane(pRecord))
            return;
    }
    if (nAction == OVSPLIT_MERGED || nAction == OVSPLIT_DRAGGED)
    {
        // Fewer cells than records means that a merge or a drag has removed cells.
        if (nCells != pPage->m_nPaneCount)
        {
            BOOL bRemoved = FALSE;
            // Runs from the end so that removing a pane does not shift the indexes still to be
            // visited.
            for (int i = pPage->m_nPaneCount - 1; i >= 0; --i)
            {
                BOOL bUsed = FALSE;
                for (int k = 0; k < nCells && !bUsed; ++k)
                    bUsed = GetCellFrame(k) != NULL && GetCellFrame(k)->GetRecord() == pPage->m_pPanes[i];
                if (!bUsed)
                {
                    pPage->RemovePane(i);
                    bRemoved = TRUE;
                }
            }
            // An undo step could lead back to a cell whose record has just left the page.
            if (bRemoved)
                m_split.ClearUndo();
        }
        // OnPaneFrameDestroyed has cleared the pointer because the active cell was merged away.
        // The first cell that overlaps the remembered rectangle takes its place.
        if (m_pActiveFrame == NULL)
        {
            for (int k = 0; k < nCells; ++k)
            {
                CRect rc, both;
                GetCellFrame(k)->GetWindowRect(&rc);
                // Both rectangles have to be in client coordinates here, the form in which
                // OnPaneFrameDestroyed stored the remembered one.
                ScreenToClient(&rc);
                if (both.IntersectRect(&rc, &m_rcRemembered))
                {
                    ActivateCell(k);
                    break;
                }
            }
            // Emptied once used, so that a later merge does not search with an old place.
            m_rcRemembered.SetRectEmpty();
        }
        // Removing cells may have left a group with a single member.
        ClearLoneSyncGroups();
    }
    // The geometry goes back into the page record, in the cells' order.
    CPaneRecord* ordered[PAGE_MAX_PANES] = {};
    int nOrdered = 0;
    for (int k = 0; k < nCells; ++k)
    {
        CPaneFrame* pFrame = GetCellFrame(k);
        CPaneRecord* pRecord = pFrame != NULL ? pFrame->GetRecord() : NULL;
        if (pRecord == NULL)
            continue;
        CRect rc;
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pRecord->m_rect = rc;
        ordered[nOrdered++] = pRecord;
    }
    // With equal counts this only rearranges the page's own records, since foreign ones were ruled
    // out above. If a cell has no record the counts differ and the order stays, because copying a
    // shorter list would lose or repeat a pointer the page owns.
    if (nOrdered == pPage->m_nPaneCount)
        for (int k = 0; k < nOrdered; ++k)
            pPage->m_pPanes[k] = ordered[k];
    // The split window is placed at 0, 0 of the view, so its client size and the pane rectangles
    // above share one origin.
    CRect client;
    m_split.GetClientRect(&client);
    pPage->m_cx = client.Width();
    pPage->m_cy = client.Height();
    // Looked up again because the order of the records may just have changed.
    pPage->m_nActive = m_split.FindPane(m_pActiveFrame);
    // After a split the new cell becomes active. It is found as a cell other than the active one
    // that lies wholly within the area the split cell had: if 0 to 400 is divided at 200, the cell
    // from 200 to 400 qualifies.
    if (nAction == OVSPLIT_SPLIT)
    {
        for (int k = 0; k < nCells; ++k)
        {
            if (k == pPage->m_nActive)
                continue;
            CRect rc, both;
            // Left in screen coordinates, unlike the merge case, because SplitActive stores the
            // remembered rectangle that way.
            GetCellFrame(k)->GetWindowRect(&rc);
            if (both.IntersectRect(&rc, &m_rcRemembered) && both == rc)
            {
                ActivateCell(k);
                break;
            }
        }
    }
    // A mere change of the window's size is written to the record too but does not count as an
    // edit.
    if (nAction != OVSPLIT_RESIZED)
        SetModifiedLevel(2);
}

// PrintPage calls this as well. The rectangle is in window pixels, and there the mapping of the DC
// enlarges it.
void CPageViewWnd::EraseSplitBackground(CDC* pDC)
{
    if (m_split.m_hWnd == NULL || pDC == NULL)
        return;
    CRect rc;
    m_split.GetClientRect(&rc);
    const BOOL bFull = CModeData::IsBareFullScreen(this);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), bFull ? 350 : 0));
}

void CPageViewWnd::DrawPaneBorder(CDC*, CWnd*, const CRect&)
{
}

// FALSE also while a cell is zoomed, so a caller that wants to offer the way back has to ask
// IsZoomed too.
BOOL CPageViewWnd::CanZoom() const
{
    CPageRecord* pPage = GetPageRecord();
    return !m_split.IsZoomed() && pPage != NULL && pPage->m_nPaneCount >= 2;
}

// TRUE means that the state changed. m_nZoom in the page record follows the split window, and
// LayoutPage reads it when the page is opened again.
BOOL CPageViewWnd::ZoomActive(BOOL bOn)
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL)
        return FALSE;
    if (bOn)
    {
        if (!CanZoom() || m_pActiveFrame == NULL)
            return FALSE;
        m_split.Zoom(m_pActiveFrame, TRUE);
        pPage->m_nZoom = 1;
        return TRUE;
    }
    if (!m_split.IsZoomed())
        return FALSE;
    m_split.Zoom(m_pActiveFrame, FALSE);
    CRect rc;
    GetClientRect(&rc);
    // The window's own size has not changed, so Windows sends no WM_SIZE by itself. This one makes
    // the split window lay out its cells for the full area again.
    m_split.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    pPage->m_nZoom = 0;
    return TRUE;
}

// Asks for more than SplitActive does: the page also has to come from a page link and must not be
// a system page.
BOOL CPageViewWnd::CanSplitActive(int nType) const
{
    CPageRecord* pPage = GetPageRecord();
    return !m_split.IsZoomed() && pPage != NULL && pPage->m_nLocked == 0 && IsPageLink() && pPage->m_nSystem == 0 &&
           m_pActiveFrame != NULL && m_split.CheckCanSplit(m_pActiveFrame, nType);
}

// The records are added to the page first and the cells are made afterwards. OnSplitAction writes
// nothing back when it meets a cell whose record the page does not have, so the reverse order
// would lose the new geometry.
void CPageViewWnd::SplitActive(int nType)
{
    CPageRecord* pPage = GetPageRecord();
    if (m_split.IsZoomed() || pPage == NULL || pPage->m_nLocked != 0 || m_pActiveFrame == NULL ||
        !m_split.CanSplit(m_pActiveFrame, nType))
        return;
    // Screen coordinates, as the split branch of OnSplitAction expects them.
    m_pActiveFrame->GetWindowRect(&m_rcRemembered);
    // Types 2 and 3 turn one cell into three and so need two new records.
    const int nNew = nType == 2 || nType == 3 ? 2 : 1;
    CPaneRecord* records[2] = {NULL, NULL};
    for (int k = 0; k < nNew; ++k)
    {
        records[k] = new CPaneRecord;
        if (!pPage->AddPane(-1, records[k]))
        {
            // A record that was not added still belongs to this function. Those added before it
            // are the page's by now and are taken back from its end.
            delete records[k];
            for (int j = 0; j < k; ++j)
                pPage->RemovePane(pPage->m_nPaneCount - 1);
            return;
        }
    }
    // Steps from before the split are dropped, so Undo cannot go back past it.
    m_split.ClearUndo();
    const BOOL bSplit = nNew == 1 ? m_split.Split(m_pActiveFrame, nType, records[0])
                                  : m_split.Split3(m_pActiveFrame, nType, records[0], records[1]);
    // Without their cells the new records would stay on the page as panes that nothing shows.
    if (!bSplit)
        for (int k = 0; k < nNew; ++k)
            pPage->RemovePane(pPage->m_nPaneCount - 1);
}

BOOL CPageViewWnd::CanDeleteActive() const
{
    CPageRecord* pPage = GetPageRecord();
    if (m_split.IsZoomed() || pPage == NULL || pPage->m_nLocked != 0 || m_pActiveFrame == NULL)
        return FALSE;
    if (pPage->m_nSystem != 0 && IsPageLink())
        return FALSE;
    // The order has no influence on the result, since one direction that works is enough.
    const int order[] = {1, 0, 2, 3};
    for (int nType : order)
        if (m_split.CanMergedBy(m_pActiveFrame, nType))
            return TRUE;
    return FALSE;
}

// The cell disappears by being merged into a neighbour. Its record is not removed here but in the
// merge branch of OnSplitAction.
void CPageViewWnd::DeleteActive()
{
    CPageRecord* pPage = GetPageRecord();
    if (m_split.IsZoomed() || pPage == NULL || pPage->m_nLocked != 0 || m_pActiveFrame == NULL)
        return;
    CPaneRecord* pRecord = m_pActiveFrame->GetRecord();
    if (pRecord == NULL)
        return;
    // A cell in mode 0 goes without a question.
    if (pRecord->m_nMode != 0 && ShowMessageId(this, kDeleteCellMsg, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        return;
    // The message box runs a message loop in which the frame may have been destroyed, so the
    // pointer is tested once more.
    if (m_pActiveFrame == NULL)
        return;
    // The first direction in which a neighbour can take over the area is used. The return follows
    // at once because the frame may be gone after the merge.
    for (int nType = 0; nType < 4; ++nType)
        if (m_split.CanMergedBy(m_pActiveFrame, nType))
        {
            m_split.MergedBy(m_pActiveFrame, nType);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Symbols

void CPageViewWnd::SetSymbol(LPCTSTR pszSymbol, CPaneWnd* pSender, BOOL bViaMainFrame)
{
    CPaneWnd* pActive = GetActivePaneWnd();
    if (pszSymbol == NULL || *pszSymbol == 0 || pActive == NULL)
        return;
    // Without a sender the active pane counts as one: it is not sent the symbol, and only the rest
    // of its group is.
    if (pSender == NULL)
        pSender = pActive;
    if (IPageFrame* pFrame = GetPageFrame())
        pFrame->PutSymbolText(pszSymbol, FALSE);
    // The host takes over the distribution in this case. Going on below would send the symbol from
    // here as well.
    if (bViaMainFrame)
    {
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->RouteSymbol(pszSymbol, 1);
        return;
    }
    // A symbol from another pane has to be accepted by the active one first. If it refuses, the
    // group gets nothing either.
    if (pSender != pActive)
    {
        if (pActive->AcceptSymbol(pszSymbol) == 0)
            return;
        pActive->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol, 0);
    }
    // The group is that of the active frame, even when another pane sent the symbol. Sender and
    // active pane are both skipped because they have the symbol already.
    CPaneRecord* pRecord = m_pActiveFrame->GetRecord();
    SendToGroup(pSender, pActive, pRecord != NULL ? pRecord->m_nSyncID : PANE_SYNC_NONE, WM_OVK_SHOWSYMBOL,
                (WPARAM)pszSymbol);
}

// SendMessage returns only after the pane has handled the message, so a pointer in wParam has to
// stay valid just for the duration of this call. PANE_SYNC_NONE marks cells without a group and
// must not be matched as if it were one.
void CPageViewWnd::SendToGroup(CPaneWnd* pSkip1, CPaneWnd* pSkip2, int nSyncID, UINT nMsg, WPARAM wParam)
{
    if (nSyncID == PANE_SYNC_NONE)
        return;
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
    {
        CPaneFrame* pFrame = GetCellFrame(k);
        CPaneWnd* pPane = pFrame != NULL ? pFrame->GetPane() : NULL;
        if (pPane != NULL && pPane != pSkip1 && pPane != pSkip2 && pFrame->GetRecord() != NULL &&
            pFrame->GetRecord()->m_nSyncID == nSyncID)
            pPane->SendMessage(nMsg, wParam, 0);
    }
}

void CPageViewWnd::SpreadSymbol(CPaneWnd* pSender, int nSyncID, LPCTSTR pszSymbol)
{
    SendToGroup(pSender, NULL, nSyncID, WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol);
}

void CPageViewWnd::SpreadSymbolList(CPaneWnd* pSender, int nSyncID, CSymbolListRef* pRef)
{
    SendToGroup(pSender, NULL, nSyncID, WM_OVK_TAKESYMBOLLIST, (WPARAM)pRef);
}

void CPageViewWnd::PublishActiveMode(int nMode, CSymbolListRef* pRef)
{
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->UpdateControlBars(nMode, pRef);
}

// Returns 1 when there was an active pane to pass the symbol to, otherwise 0. The group is served
// after the active pane has had its turn.
LRESULT CPageViewWnd::OnSymbolChange(WPARAM wParam, LPARAM lParam)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    CPaneRecord* pRecord = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    if (pPane == NULL || pRecord == NULL)
        return 0;
    pPane->SendMessage(WM_OVK_SHOWSYMBOL, wParam, lParam);
    m_pActiveFrame->SetFocus();
    if (pRecord->m_nSyncID != PANE_SYNC_NONE)
        SpreadSymbol(pPane, pRecord->m_nSyncID, (LPCTSTR)wParam);
    return 1;
}

// The active pane takes the list first and then shows the list's first symbol; after that its
// group gets the list. The result is the pane's own answer, or 0 if the list cannot be built.
LRESULT CPageViewWnd::OnSymbolRequest(WPARAM wParam, LPARAM lParam)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pPane == NULL)
        return 0;
    const LRESULT lResult = pPane->SendMessage(WM_OVK_TAKESYMBOLLIST, wParam, lParam);
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CStockList* pList = NULL;
    if (pData == NULL || !pData->CreateSymbolList((CSymbolListRef*)wParam, &pList) || pList == NULL)
        return 0;
    if (pList->GetCount() > 0)
    {
        CString strID;
        pList->GetSymbolIDString(0, strID);
        pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)(LPCTSTR)strID, 0);
    }
    // Needed on the way past an empty list too, since CreateSymbolList has handed out the object
    // in either case.
    pList->Release();
    CPaneRecord* pRecord = m_pActiveFrame->GetRecord();
    if (pRecord != NULL && pRecord->m_nSyncID != PANE_SYNC_NONE)
    {
        CModeData* pMode = pRecord->GetActiveModeData();
        // The group gets the list that the active mode holds now, not the reference from the
        // message. It is NULL when the record has no mode data.
        SpreadSymbolList(pPane, pRecord->m_nSyncID, pMode != NULL ? pMode->GetWatchList() : NULL);
        m_pActiveFrame->PublishModeState();
    }
    return lResult;
}

LRESULT CPageViewWnd::OnRepaintAll(WPARAM, LPARAM)
{
    // Invalidating the view does not reach its child windows, so the cells follow one by one.
    Invalidate();
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
        m_split.GetPane(k)->Invalidate();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Keys, typed codes and command routing

BOOL CPageViewWnd::PreTranslateMessage(MSG* pMsg)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pMsg->message == WM_KEYDOWN)
    {
        // Any key except F6 stops the frame's pending timer, whatever happens to the key
        // afterwards.
        if (pMsg->wParam != VK_F6)
            if (IPageFrame* pFrame = GetPageFrame())
                pFrame->StopPendingTimer();
        // This key opens the pane's context menu at its upper left corner. TRUE ends the handling
        // here, so no character is made from the key.
        if (pMsg->wParam == VK_OEM_2 && pPane != NULL)
        {
            CRect rc;
            pPane->GetWindowRect(&rc);
            pPane->PostMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(rc.left, rc.top));
            return TRUE;
        }
    }
    if (pMsg->message == WM_CHAR && pPane != NULL)
    {
        CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(pPane->GetChartWnd());
        CToolMgr* pTools = pPane->GetToolMgr();
        // The drawing tool is asked first, then the pane. FALSE lets the character go to the
        // focused window in the normal way and leaves out the base class's handling below.
        if ((pChart != NULL && pTools != NULL && pTools->OnKey(pChart, WM_CHAR, (UINT)pMsg->wParam, 0, 0)) ||
            pPane->WantsKey(WM_CHAR))
            return FALSE;
    }
    // Tab changes cells only while all of them are visible; with a zoomed cell the key goes to the
    // base class.
    if (pMsg->message == WM_KEYDOWN && !m_split.IsZoomed())
    {
        // While the chart has m_nCapture set, Tab does not take the user away to another cell.
        CToolPaneBase* pChart = pPane != NULL ? dynamic_cast<CToolPaneBase*>(pPane->GetChartWnd()) : NULL;
        if (pChart != NULL && pChart->m_nCapture != 0)
            return CChildViewWnd::PreTranslateMessage(pMsg);
        if (pMsg->wParam == VK_TAB)
        {
            const int nCells = m_split.GetPaneCount();
            CPageRecord* pPage = GetPageRecord();
            if (nCells > 0 && pPage != NULL)
            {
                // Wraps at both ends. With three cells, Tab leads from cell 2 to 0 and Shift+Tab
                // from 0 to 2. If no cell is active the index is negative, and Shift+Tab starts at
                // the last cell.
                const int nNow = m_split.FindPane(m_pActiveFrame);
                const int nNext = ::GetKeyState(VK_SHIFT) < 0 ? (nNow <= 0 ? nCells - 1 : nNow - 1)
                                                               : (nNow + 1 >= nCells ? 0 : nNow + 1);
                ActivateCell(nNext);
            }
            return TRUE;
        }
    }
    return CChildViewWnd::PreTranslateMessage(pMsg);
}

BOOL CPageViewWnd::RunQuickCode(LPCTSTR pszText)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    // The pane has the first say; the star code map is asked only about what it leaves.
    if (pPane != NULL && pPane->RunQuickCode(pszText))
        return TRUE;
    int nIndex = 0;
    if (m_pStarCodes == NULL || !m_pStarCodes->Lookup(pszText, nIndex))
        return FALSE;
    // Lookup gives an index from 0, while modes count from 1.
    const int nMode = nIndex + 1;
    IAppContext* pApp = GetAppContext();
    // Mode 14 is not available while the application mode is 0, and the panes of a system page
    // keep their mode.
    if (pApp == NULL || (pApp->GetAppMode() == 0 && nMode == 14) || IsSystemPage())
        return FALSE;
    if (m_pActiveFrame == NULL)
        return FALSE;
    m_pActiveFrame->SetModeByCommand(nMode);
    return TRUE;
}

BOOL CPageViewWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active frame gets each command before the view's own message map. During a menu scope
    // this is the frame under the menu.
    if (IsLiveWnd(m_pActiveFrame) && m_pActiveFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CPageViewWnd::CancelTool(int nKey)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    return pPane != NULL ? pPane->CancelTool(nKey) : 0;
}

void CPageViewWnd::CancelActiveTool()
{
    CPaneWnd* pPane = GetActivePaneWnd();
    CToolPaneBase* pChart = pPane != NULL ? dynamic_cast<CToolPaneBase*>(pPane->GetChartWnd()) : NULL;
    if (pChart != NULL)
        pChart->OnCancelMode();
}

void CPageViewWnd::RemoveRestoreDefaultsItem(CMenu* pMenu) const
{
    // The item stays on system pages only.
    if (pMenu != NULL && pMenu->GetSafeHmenu() != NULL && !IsSystemPage())
        pMenu->DeleteMenu(kRestoreDefaultsItem, MF_BYCOMMAND);
}

int CPageViewWnd::NotifyPanes(int nCode)
{
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
        if (CPaneFrame* pFrame = GetCellFrame(k))
            if (CPaneWnd* pPane = pFrame->GetPane())
                pPane->OnPageNotify(nCode);
    return 1;
}

void CPageViewWnd::OnActivate(BOOL bActivate)
{
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
        if (CPaneFrame* pFrame = GetCellFrame(k))
            if (IsLiveWnd(pFrame->GetPane()))
                pFrame->GetPane()->OnViewActivate(bActivate);
}

BOOL CPageViewWnd::GetActiveSymbol(CString& strSymbol)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pPane == NULL)
        return FALSE;
    pPane->GetSymbol(strSymbol);
    return !strSymbol.IsEmpty();
}

// FALSE also when there is a list but its text is empty.
BOOL CPageViewWnd::GetActiveWatchList(CString& strList)
{
    strList.Empty();
    CPaneRecord* pRecord = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    if (GetActivePaneWnd() == NULL || pRecord == NULL)
        return FALSE;
    CModeData* pMode = pRecord->GetActiveModeData();
    CSymbolListRef* pRef = pMode != NULL ? pMode->GetWatchList() : NULL;
    if (pRef != NULL)
        strList = pRef->Format();
    return !strList.IsEmpty();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CPageViewWnd::OnUndo()
{
    if (!IsLocked() && GetPageRecord() != NULL && !m_split.IsZoomed() && m_split.CanUndo())
        m_split.Undo();
}

void CPageViewWnd::OnUpdateUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetPageRecord() != NULL && !IsLocked() && !m_split.IsZoomed() && m_split.CanUndo());
}

// The page's saved copy in the store goes; the page opens again from the shipped one.
void CPageViewWnd::OnRestoreSystem()
{
    const CPageLink* pLink = GetDocLink();
    const CString strName = pLink != NULL ? GetPageStoreName(pLink->GetLocation()) : CString();
    if (strName.IsEmpty())
        return;
    // Copied because the link belongs to the document, which may change when the page is opened
    // again below.
    const CString strText = pLink->GetText();
    ResetStorePage(strName);
    // Edits on the page are given up, so the level is reset before the page is opened again.
    SetModifiedLevel(0);
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        pFrame->OpenUrl(strText, 0);
}

void CPageViewWnd::OnUpdateRestoreSystem(CCmdUI* pCmdUI)
{
    const CPageLink* pLink = GetDocLink();
    pCmdUI->Enable(pLink != NULL && !GetPageStoreName(pLink->GetLocation()).IsEmpty());
}

void CPageViewWnd::OnSync()
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || pPage->m_nLocked != 0 || m_split.IsZoomed() || pPage->m_nPaneCount < 2 ||
        !IsLiveWnd(m_pActiveFrame))
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    // The groups show for the time of the dialog.
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bShowForDialog = pHost != NULL && !pHost->IsSyncShown();
    if (bShowForDialog)
        OnShowSync();
    // While this is 1, GetModeCursor supplies the special cursor for the panes, so it has to go
    // back to 0 when the dialog ends.
    m_nFrameLinkMode = 1;
    {
        CSyncFramesDlg dlg(this, m_pActiveFrame);
        dlg.DoModal();
    }
    m_nFrameLinkMode = 0;
    // Set however the dialog was closed: its result is not looked at.
    SetModifiedLevel(2);
    ClearLoneSyncGroups();
    // ClearLoneSyncGroups repaints only the cells it clears itself. Cells that lost their group in
    // the dialog are covered here.
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
    {
        CPaneFrame* pFrame = GetCellFrame(k);
        if (pFrame != NULL && pFrame->GetRecord() != NULL && pFrame->GetRecord()->m_nSyncID == PANE_SYNC_NONE)
        {
            pFrame->Invalidate();
            pFrame->UpdateWindow();
        }
    }
    // OnShowSync switches to the opposite state, so the second call is made only if the first one
    // was.
    if (bShowForDialog)
        OnShowSync();
}

void CPageViewWnd::OnUpdateSync(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetPageRecord();
    pCmdUI->Enable(pPage != NULL && pPage->m_nLocked == 0 && !m_split.IsZoomed() && pPage->m_nPaneCount > 1);
}

void CPageViewWnd::OnUnsync()
{
    CPageRecord* pPage = GetPageRecord();
    CPaneRecord* pRecord = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    if (pPage == NULL || pRecord == NULL)
        return;
    pRecord->m_nSyncID = PANE_SYNC_NONE;
    SetModifiedLevel(2);
    m_pActiveFrame->Invalidate();
    // Taking one cell out of a group of two leaves a single member, which then loses its ID as
    // well.
    ClearLoneSyncGroups();
}

void CPageViewWnd::OnUpdateUnsync(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetPageRecord();
    pCmdUI->Enable(pPage != NULL && pPage->m_nLocked == 0 && !m_split.IsZoomed() && pPage->m_nPaneCount > 1 &&
                   IsActiveCellSynced());
}

void CPageViewWnd::OnDeleteCell()
{
    DeleteActive();
}

void CPageViewWnd::OnUpdateDeleteCell(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanDeleteActive());
}

void CPageViewWnd::OnSplit(UINT nID)
{
    SplitActive(SplitTypeOf(nID));
}

void CPageViewWnd::OnUpdateSplit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanSplitActive(SplitTypeOf(pCmdUI->m_nID)));
}

// A lock stops splitting, deleting, undoing, syncing and pasting; zooming and changing the active
// cell remain possible. System pages cannot be locked or unlocked here.
void CPageViewWnd::OnLock()
{
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || pPage->m_nSystem != 0)
        return;
    SetModifiedLevel(2);
    pPage->m_nLocked = pPage->m_nLocked != 0 ? 0 : 1;
}

void CPageViewWnd::OnUpdateLock(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetPageRecord();
    pCmdUI->SetCheck(pPage != NULL && pPage->m_nLocked != 0 ? 1 : 0);
    pCmdUI->Enable(pPage != NULL && pPage->m_nSystem == 0);
}

void CPageViewWnd::OnUpdateRefresh(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CPageViewWnd::OnZoom()
{
    // OnPrint chooses between the whole page and one pane by the zoom state, so the state must not
    // change during a preview.
    if (CovView::IsActiveViewPreviewing(this))
        return;
    if (m_split.IsZoomed())
        ZoomActive(FALSE);
    else if (CanZoom())
        ZoomActive(TRUE);
    // The page window's title shows the zoom.
    if (CFrameWnd* pChild = GetParentFrame())
        pChild->OnUpdateFrameTitle(TRUE);
}

void CPageViewWnd::OnUpdateZoom(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_split.IsZoomed() ? 1 : 0);
    pCmdUI->Enable(m_split.IsZoomed() || CanZoom());
}

// The state is kept by the host and not by this page. The cells are painted at once because OnSync
// goes on to open its dialog.
void CPageViewWnd::OnShowSync()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    if (m_split.IsZoomed() || pHost == NULL)
        return;
    pHost->SetSyncShown(!pHost->IsSyncShown());
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
    {
        m_split.GetPane(k)->Invalidate();
        m_split.GetPane(k)->UpdateWindow();
    }
}

void CPageViewWnd::OnUpdateShowSync(CCmdUI* pCmdUI)
{
    IPaneHost* pHost = GetPaneHostOf(this);
    pCmdUI->SetCheck(pHost != NULL && pHost->IsSyncShown() ? 1 : 0);
    pCmdUI->Enable(!m_split.IsZoomed());
}

// ---------------------------------------------------------------------------------------------
// Printing

int CPageViewWnd::ComputePrintScale(int nHorz, int nVert, int cx, int cy)
{
    // The tighter direction sets the scale, less a margin of 300 across or 400 down. A view of
    // 1000 by 600 on a printer area of 4800 by 6600 is limited by its width: 4500 / 1000 gives 4.
    // An empty view gives 1, which also avoids a division by zero.
    if (cx <= 0 || cy <= 0)
        return 1;
    // Compared without division: V / h < H / w.
    const int nScale = (long long)nVert * cx < (long long)nHorz * cy ? (nVert - 400) / cy : (nHorz - 300) / cx;
    // Whole numbers only, rounded down so that the content fits. The lower limit of 1 applies even
    // if the output is then larger than the paper.
    return std::max(1, nScale);
}

CString CPageViewWnd::FormatPrintTime(const SYSTEMTIME& st)
{
    CString strText;
    // Hours, minutes and seconds get at least two digits, as in 09:07:04; month and day are not
    // padded.
    strText.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return strText;
}

// Expects a mapping in which one unit is two device pixels, as both print functions set it up, and
// therefore halves the printer's size. With nHorz at 4800 the header runs from unit 75 to 2325,
// which is pixel 150 to 4650.
void CPageViewWnd::DrawHeaderFooter(CDC* pDC, int nHorz, int nVert, int nPage, int nPageCount)
{
    CFontEntry* pFont = NULL;
    GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pFont);
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    pDC->SetTextColor(GetSchemeColor(GetFrameColorSet(this), 46));
    pDC->SetBkColor(RGB(255, 255, 255));
    CRect rcHeader(75, 0, (nHorz - 150) / 2, 100);
    CString strTitle;
    if (CWnd* pHost = GetPaneHostWnd(this))
        pHost->GetWindowText(strTitle);
    pDC->DrawText(strTitle, &rcHeader, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    CString strFormat, strPages;
    // The wording comes from a string resource, which has to take two integers: the page first,
    // then the page count.
    strFormat.LoadString(47021);
    strPages.Format(strFormat, nPage, nPageCount);
    pDC->DrawText(strPages, &rcHeader, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    const CString strTime = FormatPrintTime(st);
    CRect rcFooter(75, (nVert - 100) / 2, (nHorz - 150) / 2, nVert / 2);
    const CSize extent = pDC->GetTextExtent(strTime);
    // A tall font makes the box grow upwards, so the text does not run over the bottom edge.
    if (rcFooter.Height() < extent.cy)
        rcFooter.top = rcFooter.bottom - extent.cy;
    pDC->DrawText(strTime, &rcFooter, DT_RIGHT | DT_SINGLELINE | DT_BOTTOM);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CPageViewWnd::PrintPage(CDC* pDC, int nOrientation, int nPage, int nPageCount)
{
    const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    // The view's pixels are the logical units of the output, and each becomes c device pixels in
    // both directions.
    const int c = ComputePrintScale(nHorz, nVert, w, h);
    int nLeft = 0, nTop = 0;
    if (nOrientation == 1 || nOrientation == 2)
    {
        nTop = 200;
        // Centres the page across. For nHorz 4800, a width of 1000 and scale 4 the left margin is
        // 400.
        nLeft = (nHorz - w * c) / 2;
    }
    const int nSaved = pDC->SaveDC();
    // Without a known page count there is nothing to number, so header and footer are left out.
    if (nPageCount > 0)
    {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(w, h);
        pDC->SetViewportExt(2 * w, 2 * h);
        DrawHeaderFooter(pDC, nHorz, nVert, nPage, nPageCount);
    }
    // Replaces the mapping of the header; from here on one pixel of the view is c device pixels.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(w, h);
    pDC->SetViewportExt(c * w, c * h);
    pDC->SetViewportOrg(nLeft, nTop);
    EraseSplitBackground(pDC);
    const CColorSet* pColors = GetFrameColorSet(this);
    for (int k = 0; k < m_split.GetPaneCount(); ++k)
    {
        CPaneFrame* pFrame = GetCellFrame(k);
        if (pFrame == NULL)
            continue;
        CRect rc;
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
        const COLORREF cr = GetSchemeColor(pColors, pFrame == m_pActiveFrame ? 1 : 2);
        pDC->Draw3dRect(&rc, cr, cr);
        CPaneWnd* pPane = pFrame->GetPane();
        if (pPane == NULL)
            continue;
        CRect rcPane;
        pPane->GetWindowRect(&rcPane);
        ScreenToClient(&rcPane);
        // The viewport origin is in device pixels and is not scaled by the mapping, hence the
        // factor c. With nLeft 400, a pane at 500 and scale 4 it lies at 2400, and the pane can
        // draw from its own 0, 0.
        pDC->SetViewportOrg(nLeft + rcPane.left * c, nTop + rcPane.top * c);
        pPane->DrawTo(pDC, c);
        // The border of the next cell is given in the view's coordinates again.
        pDC->SetViewportOrg(nLeft, nTop);
    }
    pDC->RestoreDC(nSaved);
}

void CPageViewWnd::PrintActivePane(CDC* pDC, int nOrientation, int nPage, int nPageCount, BOOL bPreview)
{
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pPane == NULL)
        return;
    const int nHorz = pDC->GetDeviceCaps(HORZRES), nVert = pDC->GetDeviceCaps(VERTRES);
    CRect rcFrame;
    m_pActiveFrame->GetClientRect(&rcFrame);
    int nScale = 1;
    // A pane may set its own scale; otherwise it follows from the size of the active frame.
    if (!pPane->GetPrintScale(&nScale))
        nScale = ComputePrintScale(nHorz, nVert, rcFrame.Width(), rcFrame.Height());
    int nLeft = 0, nTop = 0;
    // These margins are taken off on both sides in the last call below: at nHorz 4800 and nLeft
    // 150 the pane gets a width of 4500.
    if (nOrientation == 1 || nOrientation == 2)
    {
        nLeft = 150;
        nTop = 200;
    }
    const int nSaved = pDC->SaveDC();
    if (nPageCount > 0)
    {
        CRect client;
        GetClientRect(&client);
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(client.Width(), client.Height());
        pDC->SetViewportExt(2 * client.Width(), 2 * client.Height());
        DrawHeaderFooter(pDC, nHorz, nVert, nPage, nPageCount);
        // Unlike in PrintPage the pane draws in device pixels, and the scale reaches it only as an
        // argument.
        pDC->SetMapMode(MM_TEXT);
    }
    pDC->SetViewportOrg(nLeft, nTop);
    const int nMode = m_pActiveFrame->GetRecord() != NULL ? m_pActiveFrame->GetRecord()->m_nMode : 0;
    // Mode 4 is drawn in one piece when there is no page count. Mode 11 has its own way only on a
    // real print: PrintContent with a page count, DrawTo without. All else, a preview of mode 11
    // included, goes through DrawForOutput with its page number.
    if (nMode == 4 && nPageCount == 0)
        pPane->DrawTo(pDC, nScale);
    else if (nMode == 11 && !bPreview)
    {
        if (nPageCount > 0)
            pPane->PrintContent();
        else
            pPane->DrawTo(pDC, nScale);
    }
    else
        pPane->DrawForOutput(pDC, nScale, nPage, 0, 0, nHorz - 2 * nLeft, nVert - 2 * nTop);
    pDC->RestoreDC(nSaved);
}

void CPageViewWnd::OnPrint(CDC* pDC, int nRange, int nOrientation, CPrintInfo* pInfo)
{
    if (pDC == NULL)
        return;
    const int nPage = pInfo != NULL ? (int)pInfo->m_nCurPage : 0;
    const BOOL bPreview = pInfo != NULL ? pInfo->m_bPreview : FALSE;
    // An unset maximum (0xFFFF) gives no page count.
    const int nPageCount = pInfo != NULL && pInfo->GetMaxPage() != 0xFFFF ? (int)pInfo->GetMaxPage() : 0;
    // A zoomed cell is printed alone, just as it is seen, even if the range asks for the page.
    if (m_split.IsZoomed() || nRange == 3)
        PrintActivePane(pDC, nOrientation, nPage, nPageCount, bPreview);
    else
        PrintPage(pDC, nOrientation, nPage, nPageCount);
}

// ---------------------------------------------------------------------------------------------
// Copy and paste of a pane

int CPageViewWnd::CopyActivePane()
{
    CPaneRecord* pRecord = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    CPaneWnd* pPane = GetActivePaneWnd();
    if (pRecord == NULL || pPane == NULL || pRecord->m_nMode == 0)
        return 0;
    // A pane that does the copying itself returns a value other than 0, and the clipboard is then
    // left to it.
    const int nHandled = pPane->HandleCopy();
    if (nHandled != 0)
        return nHandled;
    // The copy belongs to no group.
    const int nSyncID = pRecord->m_nSyncID;
    pRecord->m_nSyncID = PANE_SYNC_NONE;
    CWnd* pOwner = GetPaneHostWnd(this);
    const BOOL bCopied = CPageClipboard().CopyPane(pRecord, pOwner != NULL ? pOwner : this);
    // The live record was changed for the copy, so its group has to come back whether or not
    // copying worked. There must be no return between the two lines.
    pRecord->m_nSyncID = nSyncID;
    return bCopied;
}

// Puts the copied content into the active cell but keeps that cell's own place and sync group.
BOOL CPageViewWnd::PasteToActivePane()
{
    CPageRecord* pPage = GetPageRecord();
    CPaneRecord* pTarget = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    if (pPage == NULL || pTarget == NULL || pPage->m_nLocked != 0 ||
        !CPageClipboard().IsAvailable())
        return FALSE;
    // A record of its own on the stack, so a failed paste leaves the target untouched.
    CPaneRecord pasted;
    if (!CPageClipboard().PastePane(&pasted, this))
        return FALSE;
    const int nMode = pasted.m_nMode;
    SetModifiedLevel(2);
    // The same mode is shown anew: the switch below then really replaces the pane.
    if (nMode == pTarget->m_nMode)
        pTarget->m_nMode = 0;
    // The target's data for the pasted mode is filled before SwitchMode, so that the new pane
    // starts with it.
    CModeData* pTargetMode = pTarget->GetModeData(nMode);
    CModeData* pPastedMode = pasted.GetModeData(nMode);
    if (pTargetMode != NULL)
    {
        pTargetMode->SetInit(1);
        if (pPastedMode != NULL)
            pTargetMode->CopyFrom(*pPastedMode);
    }
    m_pActiveFrame->SwitchMode(nMode, TRUE);
    m_pActiveFrame->SetActive(TRUE);
    // The target stays in its group, so the other members are given the pasted watch list.
    if (pTarget->m_nSyncID != PANE_SYNC_NONE)
    {
        SpreadSymbolList(GetActivePaneWnd(), pTarget->m_nSyncID, pTargetMode != NULL ? pTargetMode->GetWatchList() : NULL);
        m_pActiveFrame->PublishModeState();
    }
    return TRUE;
}

void CPageViewWnd::OnCopyPane()
{
    CopyActivePane();
}

void CPageViewWnd::OnUpdateCopyPane(CCmdUI* pCmdUI)
{
    CPaneRecord* pRecord = m_pActiveFrame != NULL ? m_pActiveFrame->GetRecord() : NULL;
    pCmdUI->Enable(IsPageLink() && pRecord != NULL && pRecord->m_nMode != 0);
}

void CPageViewWnd::OnPastePane()
{
    PasteToActivePane();
}

void CPageViewWnd::OnUpdatePastePane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsPageLink() && CPageClipboard().IsAvailable() && !IsLocked());
}

void CPageViewWnd::OnUpdateIndicator(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID)
    {
    case ID_INDICATOR_SYNC: pCmdUI->Enable(IsActiveCellSynced()); break;
    case ID_INDICATOR_ZOOM: pCmdUI->Enable(m_split.IsZoomed()); break;
    // The lock indicator is also on for system pages, whose lock cannot be changed.
    default: pCmdUI->Enable(IsLocked() || IsSystemPage()); break;
    }
}

BOOL CPageViewWnd::GetModeCursor(HCURSOR* pCursor) const
{
    // Supplies a cursor only while OnSync has its dialog open.
    if (pCursor == NULL || m_nFrameLinkMode != 1)
        return FALSE;
    // Picks one of three cursor resources by the colour set's style: 996 for style 0 or no colour
    // set, 997 for style 1 and 998 for the rest.
    CColorSet* pColors = GetFrameColorSet(const_cast<CPageViewWnd*>(this));
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    *pCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(996 + (nStyle == 0 ? 0 : nStyle == 1 ? 1 : 2)));
    // The system's hand stands in when the resource cannot be loaded.
    if (*pCursor == NULL)
        *pCursor = ::LoadCursor(NULL, IDC_HAND);
    return *pCursor != NULL;
}

// The search begins at the parent, so a page view passed in does not find itself.
CPageViewWnd* CPageViewWnd::GetViewAbove(const CWnd* pWnd)
{
    for (CWnd* p = pWnd != NULL ? pWnd->GetParent() : NULL; p != NULL; p = p->GetParent())
        if (CPageViewWnd* pView = dynamic_cast<CPageViewWnd*>(p))
            return pView;
    return NULL;
}

// FALSE means that the cursor was not touched and the caller has to choose one.
BOOL CPageViewWnd::SetModeCursorOver(const CWnd* pWnd)
{
    const CPageViewWnd* pView = GetViewAbove(pWnd);
    HCURSOR hCursor = NULL;
    if (pView == NULL || !pView->GetModeCursor(&hCursor))
        return FALSE;
    ::SetCursor(hCursor);
    return TRUE;
}
