/*
 * Runs one cell of a page: a frame window draws a two-pixel border around a single child pane,
 * whose class follows from the mode number in the cell's record. The record arrives through the
 * creation parameters. Buttons, the mode combo and the wizards go through SetModeByCommand to
 * SwitchMode, which builds the new pane before it destroys the old one and can carry symbol and
 * list across. Commands are offered to the frame's own handlers first and then to the pane. Page
 * state such as the lock and the active frame is looked up through the ancestor windows on each
 * call, so handlers allow for a missing page, record or pane.
 */
#include "PaneFrame.h"
#include <afxpriv.h>

#include "ChildViewWnd.h"
#include "ColorSet.h"
#include "Lookups.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "PaneSettingsOpener.h"
#include "QuoteModeData.h"
#include "NewsModeData.h"
#include "SignalModeData.h"
#include "TSModeData.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ovDoc.h"
#include "XTPControls.h"
#include "AppMessages.h"
#include "DialogGuard.h"

#include <algorithm>

namespace {

// "Change the settings of this page?"
const UINT kAskChangePageMsg = 43511;

} // namespace

IMPLEMENT_DYNCREATE(CPaneFrame, CWnd)

BEGIN_MESSAGE_MAP(CPaneFrame, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_COMMAND_RANGE(ID_MODE_FIRST, ID_MODE_LAST, OnMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MODE_FIRST, ID_MODE_LAST, OnUpdateMode)
    ON_UPDATE_COMMAND_UI(ID_FRAME_CONTENT, OnUpdateContent)
    ON_COMMAND(ID_FRAME_SETTINGS, OnSettings)
    ON_UPDATE_COMMAND_UI(ID_FRAME_SETTINGS, OnUpdateSettings)
    ON_COMMAND_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_FIRST, ID_TOOL_LAST, OnUpdateTool)
    ON_COMMAND(ID_TOOL_CLEARALL, OnClearTools)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CLEARALL, OnUpdateClearTools)
    ON_UPDATE_COMMAND_UI(ID_FRAME_WIZARD, OnUpdateFrameWizard)
    ON_COMMAND(ID_FRAME_WIZARD, OnFrameWizard)
    ON_COMMAND_RANGE(ID_PANE_WIZARD_FIRST, ID_PANE_WIZARD_LAST, OnPaneKindWizard)
    ON_UPDATE_COMMAND_UI(ID_MODE_COMBO, OnUpdateModeCombo)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SETTINGS_FIRST, ID_SETTINGS_LAST, OnUpdateSettingsItem)
    ON_COMMAND_RANGE(ID_SETTINGS_SHEET_FIRST, ID_SETTINGS_LAST, OnSettingsItem)
    ON_COMMAND_RANGE(ID_COLUMNS_FIRST, ID_COLUMNS_LAST, OnColumns)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COLUMNS_FIRST, ID_COLUMNS_LAST, OnUpdateColumns)
    ON_XTP_EXECUTE(ID_MODE_COMBO, OnModeComboExecute)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LISTCTRL_FIRST, ID_LISTCTRL_LAST, OnUpdateListControls)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnUpdateFontSize)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CPaneRecord* GetPaneInfo(const CWnd* pWnd)
{
    // The cast gives NULL for a parent of another class as well as for no parent, so callers may
    // pass a window that does not sit in a frame.
    CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(GetParentWnd(pWnd));
    return pFrame != NULL ? pFrame->GetRecord() : NULL;
}

IPageCells* GetPageCellsOfFrame(const CWnd* pFrame)
{
    // The page cells are looked for two levels above the frame, so putting another window between
    // them makes this return NULL and the cell lose its page.
    return dynamic_cast<IPageCells*>(GetGrandParentWnd(pFrame));
}

// A pane sits one level below its frame, hence one ancestor more than in GetPageCellsOfFrame.
IPageCells* GetPageCellsOfPane(const CWnd* pPane)
{
    return dynamic_cast<IPageCells*>(GetGreatGrandParentWnd(pPane));
}

CPageRecord* GetFramePageRecord(const CPaneFrame* pFrame)
{
    IPageCells* pCells = pFrame != NULL ? pFrame->GetPageCells() : NULL;
    return pCells != NULL ? pCells->GetPageRecord() : NULL;
}

// Goes through the view and its document instead of the page cells, and expects the view as
// grandparent of pWnd.
CPageRecord* GetPageRecordOfWnd(const CWnd* pWnd)
{
    CChildViewWnd* pView = dynamic_cast<CChildViewWnd*>(GetGrandParentWnd(pWnd));
    CovDoc* pDoc = pView != NULL ? pView->GetDocument() : NULL;
    return pDoc != NULL ? pDoc->GetPageRecord() : NULL;
}

// Both pointers stay NULL until OnCreate, so messages that arrive during creation must cope with
// that.
CPaneFrame::CPaneFrame() : m_pPane(NULL), m_pRecord(NULL)
{
}

CPaneFrame::~CPaneFrame()
{
}

// The frame frees itself once its window is gone, including after a failed creation. It must
// therefore be allocated with new, and no pointer to it may be used after DestroyWindow.
void CPaneFrame::PostNcDestroy()
{
    delete this;
}

IPageCells* CPaneFrame::GetPageCells() const
{
    return GetPageCellsOfFrame(this);
}

BOOL CPaneFrame::IsActiveFrame(const CPaneFrame* pFrame)
{
    IPageCells* pCells = pFrame != NULL ? pFrame->GetPageCells() : NULL;
    return pCells != NULL && pCells->GetActiveFrame() == pFrame;
}

// Returns FALSE when no page is found. A FALSE result therefore does not prove that a page exists,
// and code that needs one has to test for it separately.
BOOL CPaneFrame::IsPageLocked() const
{
    CPageRecord* pPage = GetFramePageRecord(this);
    return pPage != NULL && pPage->m_nLocked != 0;
}

BOOL CPaneFrame::IsSystemPage() const
{
    CPageRecord* pPage = GetFramePageRecord(this);
    return pPage != NULL && pPage->m_nSystem != 0;
}

BOOL CPaneFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Clipping the children keeps border and background drawing from painting over the pane.
    cs.style |= WS_CLIPCHILDREN;
    // The class has no background brush, because Paint covers the area itself. Without CS_DBLCLKS
    // Windows would send this window no double-click messages.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return CWnd::PreCreateWindow(cs);
}

// Returns NULL for a mode without a pane class. The pane starts with an empty rectangle, so the
// caller has to run LayoutPane or otherwise size it before it can be seen.
CPaneWnd* CPaneFrame::CreatePane(int nMode)
{
    CRuntimeClass* pClass = GetPaneClass(nMode);
    if (pClass == NULL)
        return NULL;
    // The unchecked cast relies on GetPaneClass naming only classes derived from CPaneWnd.
    CPaneWnd* pPane = static_cast<CPaneWnd*>(pClass->CreateObject());
    if (pPane == NULL)
        return NULL;
    // The pane owns itself: a failed creation has freed it.
    if (!pPane->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                       PANE_ID_BASE + nMode))
        return NULL;
    return pPane;
}

// The creator must pass a CPaneRecord pointer as lpCreateParams; the cast from void cannot check
// this. Returning -1 makes Windows abandon the creation, after which PostNcDestroy frees the
// frame.
int CPaneFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CPaneRecord* pRecord = static_cast<CPaneRecord*>(lpcs->lpCreateParams);
    // An unknown mode is refused here, before the record is stored. The fallback below serves a
    // known mode whose pane could not be made.
    if (pRecord == NULL || GetPaneClass(pRecord->m_nMode) == NULL)
        return -1;
    m_pRecord = pRecord;
    m_pPane = CreatePane(pRecord->m_nMode);
    // A pane that cannot be made leaves the cell unassigned on screen; the record keeps its mode.
    if (m_pPane == NULL && pRecord->m_nMode != 0)
        m_pPane = CreatePane(0);
    return m_pPane != NULL ? 0 : -1;
}

// Windows sends WM_DESTROY to a parent before its children, so the pane and its chart are still
// alive here and can end a running tool action.
void CPaneFrame::OnDestroy()
{
    if (IsLiveWnd(m_pPane))
    {
        CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(m_pPane->GetChartWnd());
        if (IsLiveWnd(pChart))
        {
            pChart->OnCancelMode();
            pChart->NotifyTool(0);
        }
    }
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->HideInspectBar(1);
    // The page cells are told while m_pPane is still set and the window still exists.
    if (IPageCells* pCells = GetPageCells())
        pCells->OnPaneFrameDestroyed(this);
    // Windows destroys the child pane after this message. Clearing the pointer first makes later
    // calls see a frame without a pane.
    m_pPane = NULL;
    CWnd::OnDestroy();
}

// Leaves two pixels on each side for the two rings of DrawBorder, except in bare full screen,
// where the pane takes the whole client area. A change to the border width has to be made here, in
// DrawBorder and in Paint together.
void CPaneFrame::LayoutPane()
{
    if (!IsLiveWnd(m_pPane))
        return;
    CRect rc;
    GetClientRect(&rc);
    if (!CModeData::IsBareFullScreen(this))
        rc.DeflateRect(2, 2);
    // In a tiny cell the deflated rectangle turns negative: a client width of 3 becomes 3 - 4 =
    // -1, which is raised to 0.
    m_pPane->SetWindowPos(NULL, rc.left, rc.top, std::max(0, rc.Width()), std::max(0, rc.Height()),
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneFrame::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Sizing during creation, before the pane exists, also ends here.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !IsLiveWnd(m_pPane))
        return;
    LayoutPane();
    // The window class has no redraw-on-resize styles, so the border has to be invalidated by hand
    // or its old lines would stay at the former edge.
    Invalidate(FALSE);
}

void CPaneFrame::OnSetFocus(CWnd*)
{
    if (IsLiveWnd(m_pPane))
        m_pPane->SetFocus();
}

// Picks scheme colours by index: 0 for the inner ring, 1 for the outer ring of the active frame, 2
// for that of an inactive one, and 3 onwards for the sync groups. Group 4, for example, uses index
// 7. An inactive grouped frame shows its group colour in both rings, while an active one keeps it
// in the inner ring only.
void CPaneFrame::GetBorderColors(COLORREF& crInner, COLORREF& crOuter) const
{
    const CColorSet* pColors = GetFrameColorSet(const_cast<CPaneFrame*>(this));
    const int nGroup = m_pRecord != NULL ? m_pRecord->m_nSyncID : PANE_SYNC_NONE;
    const BOOL bActive = IsActiveFrame(this);
    IPaneHost* pHost = GetPaneHostOf(this);
    IPageCells* pCells = GetPageCells();
    // A group outside 0..8 counts as none, so it never reads past the group colours.
    const BOOL bGroup = nGroup >= 0 && nGroup < PANE_SYNC_GROUPS;
    // Group colours need a host that shows sync and a page that is not zoomed. Missing page cells
    // count as not zoomed.
    if (bGroup && pHost != NULL && pHost->IsSyncShown() && (pCells == NULL || !pCells->IsZoomed()))
    {
        crInner = GetSchemeColor(pColors, 3 + nGroup);
        crOuter = bActive ? GetSchemeColor(pColors, 1) : crInner;
        return;
    }
    crInner = GetSchemeColor(pColors, 0);
    crOuter = GetSchemeColor(pColors, bActive ? 1 : 2);
}

void CPaneFrame::DrawBorder(CDC* pDC)
{
    COLORREF crInner = 0, crOuter = 0;
    GetBorderColors(crInner, crOuter);
    CRect rc;
    GetClientRect(&rc);
    // Passing the same colour twice makes Draw3dRect draw a flat one-pixel rectangle; the inner
    // ring follows one pixel further in.
    pDC->Draw3dRect(&rc, crOuter, crOuter);
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, crInner, crInner);
}

void CPaneFrame::Paint(CDC* pDC)
{
    DrawBorder(pDC);
    // A visible pane covers the interior, so filling it is needed only while there is no pane to
    // see.
    if (IsLiveWnd(m_pPane) && m_pPane->IsWindowVisible())
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(2, 2);
    if (!rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
}

void CPaneFrame::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

// Draws into the device context handed over in wParam with the same code as OnPaint, so a printed
// or captured frame matches the screen. FromHandle may return a temporary object, which must not
// be kept.
LRESULT CPaneFrame::OnPrintClient(WPARAM wParam, LPARAM)
{
    if (CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        Paint(pDC);
    return 0;
}

// Reporting the background as erased avoids flicker; Paint fills whatever the pane does not cover.
BOOL CPaneFrame::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// MFC offers a message to the ancestors of its target window too, so clicks inside the pane or its
// chart pass here before they are dispatched. That makes the cell active before the pane handles
// the click. The message itself is not consumed.
BOOL CPaneFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT msg = pMsg->message;
    if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) &&
        m_pRecord != NULL)
    {
        IPageCells* pCells = GetPageCells();
        const BOOL bLeft = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
        // Left clicks on an unassigned cell are the unassigned pane's.
        if (pCells != NULL && pCells->GetPageRecord() != NULL && !(bLeft && m_pRecord->m_nMode == 0))
            pCells->ActivatePaneFrame(this);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The larger and smaller font commands go no further without a page record.
    if (nCode == CN_COMMAND && pHandlerInfo == NULL && (nID == ID_FONT_LARGER || nID == ID_FONT_SMALLER) &&
        GetFramePageRecord(this) == NULL)
        return TRUE;
    // The frame's message map wins; the pane sees only what is left over. This also applies to the
    // update handlers, so a command listed in both maps never reaches the pane by this path.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return IsLiveWnd(m_pPane) && m_pPane->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The mode is published before the tool is activated, and only on activation, so a frame that
// loses activity does not overwrite what the newly active one published. UpdateWindow repaints the
// border at once instead of waiting for the next paint message.
void CPaneFrame::SetActive(BOOL bActive)
{
    if (m_pPane == NULL)
        return;
    if (bActive)
        PublishModeState();
    m_pPane->ActivateTool(bActive);
    Invalidate(TRUE);
    UpdateWindow();
}

// Hands the current mode and its list reference to the page cells, after the reference has gone
// through CheckSymbolList. A mode without a watch list is still published, with a NULL reference.
void CPaneFrame::PublishModeState()
{
    if (m_pRecord == NULL)
        return;
    const int nMode = m_pRecord->m_nMode;
    CModeData* pMode = m_pRecord->GetModeData(nMode);
    CSymbolListRef* pRef = pMode != NULL ? pMode->GetWatchList() : NULL;
    if (pRef != NULL)
        if (CQuoteDataMgr* pData = GetQuoteDataMgr())
            pData->CheckSymbolList(pData->GetSymbolListMgr(), pRef);
    if (IPageCells* pCells = GetPageCells())
        pCells->PublishActiveMode(nMode, pRef);
}

void CPaneFrame::RefreshListLink()
{
    PublishModeState();
}

// pNew must be a created child of this frame. m_pPane is redirected before the old pane is
// destroyed, so calls made during the destruction reach the new one, and the new pane is raised
// and sized first so that it covers the old.
void CPaneFrame::ReplacePane(CPaneWnd* pNew)
{
    CPaneWnd* pOld = m_pPane;
    m_pPane = pNew;
    pNew->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    LayoutPane();
    if (IsLiveWnd(pOld))
        pOld->DestroyWindow();
}

// Returns TRUE without doing anything when the mode is already set, and FALSE with the old pane
// and mode number kept when the new pane cannot be made. The page lock is not tested here;
// SetModeByCommand does that. bNoCarryOver is a negative flag: FALSE carries symbol and list over.
BOOL CPaneFrame::SwitchMode(int nMode, BOOL bNoCarryOver)
{
    if (m_pRecord == NULL)
        return FALSE;
    if (nMode == m_pRecord->m_nMode)
        return TRUE;
    CModeData* pNewMode = m_pRecord->GetModeData(nMode);
    // An init flag of 0 marks settings not yet set up for this cell. They are seeded from the
    // default record if that has been initialised, then validated and flagged, so switching away
    // and back later keeps the cell's own settings.
    if (pNewMode != NULL && pNewMode->GetInit() == 0)
    {
        CModeData* pDefault = GetDefaultPaneRecord().GetModeData(nMode);
        if (pDefault != NULL && pDefault->GetInit() != 0)
        {
            pNewMode->CopyFrom(*pDefault);
            // The qualified name runs the CModeData version even if the derived class overrides
            // it.
            pNewMode->CModeData::ApplyDefaults();
        }
        pNewMode->Validate();
        pNewMode->SetInit(1);
    }
    // Built while the old pane is still in place, so a failure leaves the cell as it was.
    CPaneWnd* pNew = CreatePane(nMode);
    if (pNew == NULL)
        return FALSE;
    IPaneHost* pHost = GetPaneHostOf(this);
    CToolMgr* pTools = pHost != NULL ? pHost->GetToolMgr() : NULL;
    CWnd* pOldChart = IsLiveWnd(m_pPane) ? m_pPane->GetChartWnd() : NULL;
    CPaneWnd* pOld = m_pPane;
    m_pPane = pNew;
    pNew->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The tool manager must let go of the old chart before DestroyWindow below, or it would keep
    // tracking a window that is gone.
    if (pTools != NULL && pOldChart != NULL)
    {
        pTools->ReleaseWnd(pOldChart);
        pTools->SetTrackingWnd(pOldChart, FALSE);
    }
    LayoutPane();
    if (IsLiveWnd(pOld))
        pOld->DestroyWindow();
    // Fetched before m_nMode is overwritten, because the old mode number is the key to the data
    // the carry-over reads.
    CModeData* pOldMode = m_pRecord->GetModeData(m_pRecord->m_nMode);
    m_pRecord->m_nMode = nMode;
    if (!bNoCarryOver && pOldMode != NULL && pNewMode != NULL)
    {
        CString strSymbol;
        if (pOldMode->GetSymbol(strSymbol))
            pNewMode->SetActiveSymbol(strSymbol, FALSE, FALSE);
        CSymbolListRef* pOldRef = pOldMode->GetWatchList();
        CSymbolListRef* pNewRef = pNewMode->GetWatchList();
        // The list moves across only if the new mode accepts its type; otherwise the new mode
        // keeps its own list.
        if (pOldRef != NULL && pNewRef != NULL && pNewMode->AcceptsListType(pOldRef->m_nType))
        {
            CString strID;
            pOldRef->GetListID(strID);
            pNewRef->Set(pOldRef->m_nType, strID);
        }
    }
    // Comes after the mode number and the carry-over are stored, so the pane's first load can find
    // the new mode, symbol and list in the record.
    pNew->InitialUpdate();
    pNew->SetFocus();
    if (pHost != NULL)
        pHost->HideInspectBar(0);
    if (pTools != NULL)
    {
        CWnd* pChart = pNew->GetChartWnd();
        // A pane without a chart passes NULL and FALSE here, which leaves tracking off.
        pTools->SetTrackingWnd(pChart, pChart != NULL);
        pTools->SetCurrentTool(TOOL_POINTER);
    }
    if (CWnd* pHostWnd = GetPaneHostWnd(this))
        pHostWnd->SendMessage(WM_OVK_INSPECTSTATE, 0, 1);
    return TRUE;
}

void CPaneFrame::SetModeByCommand(int nMode)
{
    IPageCells* pCells = GetPageCells();
    CPageRecord* pPage = GetFramePageRecord(this);
    // Mode 0 is refused, so a command cannot unassign a cell; ResetToUnassigned does that. Valid
    // modes run from 1 to PANE_MODE_COUNT - 1.
    if (nMode < 1 || nMode >= PANE_MODE_COUNT || m_pRecord == NULL || pPage == NULL || pPage->m_nLocked != 0)
        return;
    // SwitchMode also returns TRUE for the mode already shown, so the page is published and marked
    // as modified then too. FinishWizard relies on this when a wizard changed settings without
    // changing the mode.
    if (!SwitchMode(nMode, FALSE))
        return;
    PublishModeState();
    if (pCells != NULL)
        pCells->SetModifiedLevel(2);
}

// Swaps in the pane of mode 0 and clears the mode number, but leaves the settings stored for the
// former mode in the record. FinishWizard uses this to force a fresh pane of the same mode.
BOOL CPaneFrame::ResetToUnassigned()
{
    if (m_pRecord == NULL)
        return FALSE;
    CPaneWnd* pNew = CreatePane(0);
    if (pNew == NULL)
        return FALSE;
    IPaneHost* pHost = GetPaneHostOf(this);
    CToolMgr* pTools = pHost != NULL ? pHost->GetToolMgr() : NULL;
    CWnd* pOldChart = IsLiveWnd(m_pPane) ? m_pPane->GetChartWnd() : NULL;
    // The inspector is switched off while its chart still exists, before ReplacePane destroys it.
    if (pOldChart != NULL && pTools != NULL && pTools->GetCurrentToolType() == TOOL_INSPECTOR)
    {
        pTools->SetCurrentTool(TOOL_POINTER);
        if (pHost != NULL)
            pHost->HideInspectBar(0);
    }
    ReplacePane(pNew);
    m_pRecord->m_nMode = 0;
    pNew->InitialUpdate();
    pNew->SetFocus();
    if (pHost != NULL)
        pHost->HideInspectBar(0);
    if (pTools != NULL)
        pTools->SetTrackingWnd(NULL, FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CPaneFrame::OnMode(UINT nID)
{
    // The first ID stands for mode 1, since mode 0 has no command: ID_MODE_FIRST + 2 gives mode 3.
    SetModeByCommand((int)nID - (ID_MODE_FIRST - 1));
}

void CPaneFrame::OnUpdateMode(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetFramePageRecord(this);
    if (pPage == NULL || m_pRecord == NULL)
    {
        pCmdUI->SetCheck(0);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pPage->m_nSystem != 0)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->SetCheck((int)pCmdUI->m_nID - (ID_MODE_FIRST - 1) == m_pRecord->m_nMode ? 1 : 0);
    pCmdUI->Enable(pPage->m_nLocked == 0);
}

void CPaneFrame::OnUpdateContent(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetFramePageRecord(this);
    pCmdUI->Enable(pPage != NULL && m_pRecord != NULL && pPage->m_nSystem == 0 && pPage->m_nLocked == 0);
}

void CPaneFrame::OnSettings()
{
    CPageRecord* pPage = GetFramePageRecord(this);
    if (pPage == NULL || pPage->IsSingleEmpty() || pPage->m_nLocked != 0)
        return; // swallowed
    // The frame's own map entry has taken the command, so normal routing stops here and the pane
    // has to be called directly.
    if (IsLiveWnd(m_pPane))
        m_pPane->OnCmdMsg(ID_FRAME_SETTINGS, CN_COMMAND, NULL, NULL);
}

void CPaneFrame::OnUpdateSettings(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetFramePageRecord(this);
    const BOOL bHasMode = m_pRecord != NULL && m_pRecord->GetActiveModeData() != NULL;
    pCmdUI->Enable(pPage != NULL && pPage->m_nLocked == 0 && IsLiveWnd(m_pPane) && m_pPane->CanEditSettings(bHasMode));
}

void CPaneFrame::OnTool(UINT nID)
{
    const int nTool = (int)nID - ID_TOOL_FIRST;
    IPaneHost* pHost = GetPaneHostOf(this);
    CToolMgr* pTools = pHost != NULL ? pHost->GetToolMgr() : NULL;
    if (pTools == NULL)
        return;
    const CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    // Each colour style has its own block of cursor resources, 13 IDs apart. Tool type 3 in style
    // 1 loads 114 + 3 - 1 = 116; a type above 13 would run into the next block.
    const int nBase = nStyle == 0 ? 101 : nStyle == 1 ? 114 : 127;
    auto showCursor = [&](int nType) {
        HCURSOR hCursor = nType == TOOL_POINTER
                              ? ::LoadCursor(NULL, IDC_ARROW)
                              : ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nBase + nType - 1));
        if (hCursor != NULL)
            ::SetCursor(hCursor);
    };
    if (nTool != TOOL_POINTER && nTool == pTools->GetCurrentToolType())
    {
        // Choosing the current tool again switches it off.
        pHost->HideInspectBar(1);
        pTools->SetCurrentTool(TOOL_POINTER);
        showCursor(TOOL_POINTER);
        return;
    }
    CToolPaneBase* pChart = IsLiveWnd(m_pPane) ? dynamic_cast<CToolPaneBase*>(m_pPane->GetChartWnd()) : NULL;
    // Without a chart no new tool is chosen, though the branch above can still switch the current
    // one off.
    if (pChart == NULL)
        return;
    if (nTool == TOOL_POINTER)
        pTools->SetCurrentTool(TOOL_POINTER);
    else if (pChart->CanUseTool(nTool))
        pTools->SetCurrentTool(nTool);
    // Reads the type back from the manager, because a tool the chart refused leaves the former one
    // in force.
    showCursor(pTools->GetCurrentToolType());
    pChart->RefreshTool();
    if (nTool == TOOL_INSPECTOR && pChart->CanUseTool(TOOL_INSPECTOR))
    {
        pTools->SetCurrentTool(TOOL_INSPECTOR);
        if (CWnd* pHostWnd = GetPaneHostWnd(this))
            pHostWnd->SendMessage(WM_OVK_INSPECTSTATE, TOOL_INSPECTOR, 1);
    }
}

void CPaneFrame::OnUpdateTool(CCmdUI* pCmdUI)
{
    const int nTool = (int)pCmdUI->m_nID - ID_TOOL_FIRST;
    IPaneHost* pHost = GetPaneHostOf(this);
    CToolMgr* pTools = pHost != NULL ? pHost->GetToolMgr() : NULL;
    pCmdUI->SetCheck(pTools != NULL && pTools->GetCurrentToolType() == nTool ? 1 : 0);
    CToolPaneBase* pChart = IsLiveWnd(m_pPane) ? dynamic_cast<CToolPaneBase*>(m_pPane->GetChartWnd()) : NULL;
    pCmdUI->Enable(pChart != NULL && pChart->CanUseTool(nTool));
}

void CPaneFrame::OnClearTools()
{
    if (m_pRecord == NULL)
        return;
    m_pRecord->RemoveToolObjects(NULL, 0);
    CWnd* pChart = IsLiveWnd(m_pPane) ? m_pPane->GetChartWnd() : NULL;
    if (IsLiveWnd(pChart))
        pChart->Invalidate();
    CToolPaneBase::BroadcastToolDataChanged(this, m_pRecord->GetToolKey());
}

void CPaneFrame::OnUpdateClearTools(CCmdUI* pCmdUI)
{
    const BOOL bChart = IsLiveWnd(m_pPane) && m_pPane->GetChartWnd() != NULL;
    pCmdUI->Enable(bChart && m_pRecord != NULL && !m_pRecord->GetToolData().IsEmpty());
}

void CPaneFrame::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    CModeData* pMode = m_pRecord != NULL ? m_pRecord->GetActiveModeData() : NULL;
    // The order of the tests matters: a mode pointer that is not NULL proves that m_pRecord is set
    // before its mode number is read.
    if (GetFramePageRecord(this) == NULL || pMode == NULL || m_pRecord->m_nMode == 13)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pCmdUI->m_nID == ID_FONT_DEFAULT)
        pCmdUI->Enable(TRUE);
    else
        pMode->OnUpdateFontSize(pCmdUI);
}

void CPaneFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || pPopupMenu == NULL)
        return;
    // As a frame window does for its menus: the frame's and its pane's handlers set the items.
    AfxUpdateMenuItems(pPopupMenu, this, FALSE);
}

void CPaneFrame::OnUpdateFrameWizard(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetFramePageRecord(this);
    pCmdUI->Enable(pPage != NULL && pPage->m_nSystem == 0 && pPage->m_nLocked == 0);
}

// With bRecreate the cell first drops to mode 0; otherwise SwitchMode would find the mode
// unchanged and keep the old pane. Setting the init flag stops SwitchMode from copying the default
// settings over those in the record.
void CPaneFrame::FinishWizard(int nMode, BOOL bRecreate)
{
    if (bRecreate)
        ResetToUnassigned();
    if (CModeData* pMode = m_pRecord != NULL ? m_pRecord->GetModeData(nMode) : NULL)
    {
        pMode->Validate();
        pMode->SetInit(1);
    }
    SetModeByCommand(nMode);
}

void CPaneFrame::OnPaneKindWizard(UINT nID)
{
    const int nKind = (int)nID - ID_PANE_WIZARD_FIRST;
    CDialogGuard guard;
    IPaneHost* pHost = GetPaneHostOf(this);
    if (m_pRecord == NULL || pHost == NULL || !guard.CheckSingle(this))
        return;
    // The callback accepts any mode, and FinishWizard gets FALSE, so finishing on the mode already
    // shown keeps the existing pane.
    const int nMode = pHost->RunPaneWizard(m_pPane, nKind, TRUE, [](int) { return TRUE; });
    if (nMode > 0)
        FinishWizard(nMode, FALSE);
}

void CPaneFrame::OnFrameWizard()
{
    CPageRecord* pPage = GetFramePageRecord(this);
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pPage == NULL || pPage->m_nLocked != 0 || m_pRecord == NULL || pHost == NULL)
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    // Kept from before the wizard runs, for comparison with the result. The wizard counts kinds
    // from 0, so mode 5 opens it at kind 4 and an unassigned cell passes -1.
    const int nCurrent = m_pRecord->m_nMode;
    // Finishing on the kind shown replaces the pane once the user agrees.
    const int nChosen = pHost->RunPaneWizard(m_pPane, nCurrent > 0 ? nCurrent - 1 : -1, FALSE, [&](int nMode) {
        // The question appears only when the chosen mode equals the current one; for another mode
        // the first test already succeeds.
        return nMode != nCurrent || ShowMessageId(this, kAskChangePageMsg, MB_YESNO | MB_ICONQUESTION) == IDYES;
    });
    if (nChosen > 0)
        FinishWizard(nChosen, nChosen == nCurrent);
}

void CPaneFrame::OnUpdateModeCombo(CCmdUI* pCmdUI)
{
    CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(CXTPControl::FromUI(pCmdUI));
    CPageRecord* pPage = GetFramePageRecord(this);
    if (pPage == NULL || m_pRecord == NULL || pPage->m_nSystem != 0)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    // While the list is dropped down the selection belongs to the user, and updating it would move
    // it under the cursor.
    if (pCombo == NULL || pCombo->GetDroppedState())
        return;
    const int nMode = m_pRecord->m_nMode;
    if (nMode == 0)
    {
        pCombo->SetCurSel(-1);
        pCmdUI->Enable(pPage->m_nLocked == 0);
        return;
    }
    for (int i = 0; i < pCombo->GetCount(); ++i)
    {
        // Entries are matched by their item data, which holds the mode number, so their order in
        // the combo is free.
        if ((int)pCombo->GetItemData(i) != nMode)
            continue;
        if (pCombo->GetCurSel() != i)
            pCombo->SetCurSel(i);
        pCmdUI->Enable(pPage->m_nLocked == 0);
        return;
    }
    // The combo has no entry for this mode, so it shows none and is disabled.
    pCombo->SetCurSel(-1);
    pCmdUI->Enable(FALSE);
}

void CPaneFrame::OnModeComboExecute(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMXTPCONTROL* pNotify = reinterpret_cast<const NMXTPCONTROL*>(pNMHDR);
    CXTPControlComboBox* pCombo = pNotify != NULL ? dynamic_cast<CXTPControlComboBox*>(pNotify->pControl) : NULL;
    if (pCombo != NULL && pCombo->GetCurSel() >= 0)
        SetModeByCommand((int)pCombo->GetItemData(pCombo->GetCurSel()));
    // A result of 1 tells the toolkit that the notification has been handled.
    if (pResult != NULL)
        *pResult = 1;
}

void CPaneFrame::OnUpdateSettingsItem(CCmdUI* pCmdUI)
{
    CModeData* pMode = m_pRecord != NULL ? m_pRecord->GetActiveModeData() : NULL;
    if (pMode == NULL)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    const int nMode = m_pRecord->m_nMode;
    BOOL bOn = FALSE;
    // Each settings command is tied to the modes it applies to. In mode 10, 7105 also needs pan 1
    // to be shown and 7106 needs pan 2 or 3; IDs without a case are enabled on system pages only.
    switch (pCmdUI->m_nID)
    {
    case 7101: bOn = nMode == 7 || nMode == 10; break;
    case 7102: bOn = nMode == 4 || nMode == 5; break;
    case 7103: bOn = nMode == 1; break;
    case 7104: bOn = nMode == 4; break;
    case 7105: bOn = nMode == 10 && pMode->GetShowPan(1) != 0; break;
    case 7106: bOn = nMode == 10 && (pMode->GetShowPan(2) != 0 || pMode->GetShowPan(3) != 0); break;
    case 7107: bOn = nMode == 6; break;
    case 7108:
    {
        CSignalModeData* pSignal = dynamic_cast<CSignalModeData*>(pMode);
        bOn = nMode == 8 && pSignal != NULL && pSignal->GetShowDB() != 0;
        break;
    }
    default: bOn = IsSystemPage(); break;
    }
    pCmdUI->Enable(bOn);
}

void CPaneFrame::OnSettingsItem(UINT nID)
{
    CPaneSettingsOpener commands(this);
    switch (nID)
    {
    case 7103: commands.OpenReferenceSymbols(); break;
    case 7104: commands.EditQuoteColumns(); break;
    case 7105: commands.OpenKChartSheet(0); break;
    case 7106: commands.OpenKChartSheet(1); break;
    case 7107: commands.OpenOptionSheet(); break;
    case 7108: commands.OpenSignalSheet(); break;
    // An ID in the command range without a case of its own ends here, so a new settings command
    // needs its own case or it will run RestoreDefaults.
    default: commands.RestoreDefaults(); break;
    }
}

void CPaneFrame::OnColumns(UINT nID)
{
    // Passes a zero-based offset, so the first column command sends 0.
    CPaneSettingsOpener(this).SetListColumns((int)nID - ID_COLUMNS_FIRST);
}

void CPaneFrame::OnUpdateColumns(CCmdUI* pCmdUI)
{
    if (m_pRecord == NULL)
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    int nColumns = 0;
    if (CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(m_pRecord->GetActiveModeData()))
        nColumns = m_pRecord->m_nMode == 4 ? pQuote->GetColumn() : 0;
    else if (CTSModeData* pTS = dynamic_cast<CTSModeData*>(m_pRecord->GetActiveModeData()))
        nColumns = m_pRecord->m_nMode == 5 ? pTS->GetColumn() : 0;
    // Column counts start at 1: a count of 2 checks ID_COLUMNS_FIRST + 1. A count of 0 gives an ID
    // below the range, so no item is checked.
    pCmdUI->SetCheck((int)pCmdUI->m_nID == ID_COLUMNS_FIRST - 1 + nColumns ? 1 : 0);
}

// Tells whether the cell keeps its symbol instead of following a list, which OnUpdateListControls
// uses to disable the list commands. Modes not named in the switch return FALSE.
BOOL CPaneFrame::KeepsSymbolFixed() const
{
    CModeData* pMode = m_pRecord != NULL ? m_pRecord->GetActiveModeData() : NULL;
    if (pMode == NULL)
        return FALSE;
    switch (m_pRecord->m_nMode)
    {
    case 1:
    case 4:
    case 5:
    case 10:
    case 12:
        return pMode->GetLockSymbol() != 0;
    case 8:
    {
        // The sense is reversed against the lock flag above: in modes 8 and 11 a value of 0 means
        // the symbol is fixed. Data of an unexpected class counts as not fixed.
        CSignalModeData* pSignal = dynamic_cast<CSignalModeData*>(pMode);
        return pSignal != NULL && pSignal->GetSymbolList() == 0;
    }
    case 11:
    {
        CNewsModeData* pNews = dynamic_cast<CNewsModeData*>(pMode);
        return pNews != NULL && pNews->GetFilterSymbol() == 0;
    }
    }
    return FALSE;
}

void CPaneFrame::OnUpdateListControls(CCmdUI* pCmdUI)
{
    CModeData* pMode = m_pRecord != NULL ? m_pRecord->GetActiveModeData() : NULL;
    if (GetFramePageRecord(this) == NULL || m_pRecord == NULL || KeepsSymbolFixed())
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(pMode != NULL && pMode->HasWatchList());
}
