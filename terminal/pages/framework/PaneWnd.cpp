/*
 * Base window class for the panes of a page, plus free helpers for window parents, pane classes
 * and stepping through lists. Many methods here are neutral defaults for a derived pane to
 * override, above all Draw, which serves both painting and output. The pane holds little state
 * itself: its record, page cells and tool manager are looked up when needed and may be NULL.
 * Symbols travel outward through the cells to the sync group, or as a text of symbol and list to
 * the host. The window is a quote data listener from OnCreate until OnDestroy.
 */
#include "PaneWnd.h"

#include "AppContext.h"
#include "DialogGuard.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "StockList.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"
#include "ovStock.h"
#include "XTPCommandBars.h"
#include "ovSymbol.h"
#include <OVSProxyApi.h>

IMPLEMENT_DYNCREATE(CPaneWnd, CWnd)

BEGIN_MESSAGE_MAP(CPaneWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_CONTEXTMENU()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_UPDATE_COMMAND_UI(ID_PANE_ADDTOLIST, OnUpdateAddToList)
    ON_UPDATE_COMMAND_UI_RANGE(ID_PANE_WIZARD_FIRST, ID_PANE_WIZARD_LAST, OnUpdateWizardKinds)
    ON_COMMAND_RANGE(ID_PANE_TRENDPAGE, ID_PANE_TAPAGE, OnSystemPage)
END_MESSAGE_MAP()

namespace {

// Indexed by pane mode, so the order must follow the mode numbers: 1 gives CTickPaneWnd, 10 gives
// CKChartPaneWnd.
const char* const kPaneClassNames[PANE_MODE_COUNT] = {
    "CUnassignedPaneWnd", "CTickPaneWnd",   "CBarPaneWnd",        "CAdvPaneWnd",   "CQuotePaneWnd",
    "CTSPaneWnd",         "COptionPaneWnd", "CBidAskPaneWnd",     "CSignalPaneWnd", "CSectorPaneWnd",
    "CKChartPaneWnd",     "CNewsPaneWnd",   "CMultiChartPaneWnd", "CUserPaneWnd",   "CMatchReportPaneWnd"};


} // namespace

BOOL IsLiveWnd(const CWnd* pWnd)
{
    return pWnd != NULL && pWnd->m_hWnd != NULL && ::IsWindow(pWnd->m_hWnd);
}

CRuntimeClass* GetPaneClass(int nMode)
{
    if (nMode < 0 || nMode >= PANE_MODE_COUNT)
        return NULL;
    // FromName finds a class by its registered name, so a name that is not registered gives NULL;
    // the derivation check then keeps out classes that are not panes.
    CRuntimeClass* pClass = CRuntimeClass::FromName(kPaneClassNames[nMode]);
    return pClass != NULL && pClass->IsDerivedFrom(RUNTIME_CLASS(CPaneWnd)) ? pClass : NULL;
}

CWnd* GetParentWnd(const CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    // For a popup GetParent yields the owner. FromHandle may build a temporary CWnd, so the result
    // must not be kept beyond the current message.
    HWND hParent = ::GetParent(pWnd->m_hWnd);
    return hParent != NULL ? CWnd::FromHandle(hParent) : NULL;
}

CWnd* GetGrandParentWnd(const CWnd* pWnd)
{
    return GetParentWnd(GetParentWnd(pWnd));
}

CWnd* GetGreatGrandParentWnd(const CWnd* pWnd)
{
    return GetGrandParentWnd(GetParentWnd(pWnd));
}

BOOL IsPaneModeHidden(int nMode)
{
    // Mode 14 alone can be hidden: it shows in application modes 1 and 2 and is hidden in the
    // others or without a context.
    if (nMode != 14)
        return FALSE;
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return TRUE;
    const int nAppMode = pApp->GetAppMode();
    return nAppMode == 1 || nAppMode == 2 ? FALSE : TRUE;
}

CString StepListSymbol(CStockList* pList, const CString& strCurrent, BOOL bForward)
{
    const int nCount = pList != NULL ? pList->GetCount() : 0;
    if (nCount <= 0)
        return strCurrent;
    int nPos = 0;
    for (int i = 0; i < nCount; ++i)
    {
        CString strID;
        pList->GetSymbolIDString(i, strID);
        if (strID.CompareNoCase(strCurrent) == 0)
        {
            // Wraps at both ends: with 5 symbols, forward from index 4 gives (4 + 1) % 5 = 0 and
            // back from index 0 gives (0 + 5 - 1) % 5 = 4. A current symbol that is not in the
            // list leaves nPos at 0, the first entry.
            nPos = bForward ? (i + 1) % nCount : (i + nCount - 1) % nCount;
            break;
        }
    }
    CString strID;
    pList->GetSymbolIDString(nPos, strID);
    return strID;
}

CPaneWnd::CPaneWnd() : m_nInitialised(0), m_nRedrawPending(0)
{
}

CPaneWnd::~CPaneWnd()
{
}

void CPaneWnd::PostNcDestroy()
{
    // The object ends with its window, so panes must be created with new and not touched after
    // DestroyWindow.
    delete this;
}

CPaneRecord* CPaneWnd::GetRecord() const
{
    return GetPaneInfo(this);
}

IPageCells* CPaneWnd::GetPageCells() const
{
    return GetPageCellsOfPane(this);
}

CPageRecord* CPaneWnd::GetPageRecord() const
{
    IPageCells* pCells = GetPageCells();
    return pCells != NULL ? pCells->GetPageRecord() : NULL;
}

// ---------------------------------------------------------------------------------------------
// The defaults of the contract

void CPaneWnd::InitialUpdate()
{
    m_nInitialised = 1;
}

int CPaneWnd::OnPageNotify(int)
{
    return 0;
}

int CPaneWnd::CancelTool(int)
{
    return 0;
}

void CPaneWnd::PrePaint(CDC*)
{
}

void CPaneWnd::PostPaint(CDC*)
{
}

void CPaneWnd::Draw(CDC*)
{
}

int CPaneWnd::DrawForOutput(CDC* pDC, int nScale, int, int, int, int, int)
{
    // Output falls through DrawTo to Draw, so a pane that overrides Draw alone is covered here
    // too; the scale and the other arguments are dropped on the way.
    return DrawTo(pDC, nScale);
}

int CPaneWnd::DrawTo(CDC* pDC, int)
{
    Draw(pDC);
    return 1;
}

void CPaneWnd::PrintContent()
{
}

int CPaneWnd::CountPrintPages(int, int, int, int, int, BOOL, int)
{
    return 1;
}

BOOL CPaneWnd::GetPrintScale(int* pScale)
{
    if (pScale != NULL)
        *pScale = 1;
    return FALSE;
}

void CPaneWnd::SpareHook()
{
}

BOOL CPaneWnd::FindSymbolTarget(LPCTSTR, CWnd** ppTarget)
{
    if (ppTarget != NULL)
        *ppTarget = NULL;
    return FALSE;
}

int CPaneWnd::HandleCopy()
{
    return 0;
}

BOOL CPaneWnd::CanEditSettings(BOOL bHasModeSettings)
{
    return bHasModeSettings;
}

void CPaneWnd::ApplyModeSettings(CModeData*)
{
}

// Follows the pane's activation with the chart's tool. Deactivation just ends the tool on the
// chart. Activation notifies a chart that is not yet the tool window, and sets a current inspector
// again for it.
void CPaneWnd::ActivateTool(BOOL bActive)
{
    CWnd* pChart = GetChartWnd();
    if (!IsLiveWnd(pChart))
        return;
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL)
        return;
    CToolPaneBase* pToolWnd = dynamic_cast<CToolPaneBase*>(pChart);
    if (!bActive)
    {
        if (pToolWnd != NULL)
            pToolWnd->EndTool();
        return;
    }
    if (pTools->IsToolWnd(pChart))
        return;
    if (pToolWnd != NULL)
        pToolWnd->NotifyTool(1);
    if (pTools->GetCurrentToolType() == TOOL_INSPECTOR && pToolWnd != NULL && pToolWnd->CanUseTool(TOOL_INSPECTOR))
    {
        // The chart is released before the inspector is set again; the host is told by
        // SendMessage, so it has handled the new state before the chart repaints.
        pTools->ReleaseWnd(pChart);
        pTools->SetCurrentTool(TOOL_INSPECTOR);
        if (CWnd* pHost = GetPaneHostWnd(this))
            pHost->SendMessage(WM_OVK_INSPECTSTATE, TOOL_INSPECTOR, 1);
        pChart->Invalidate(TRUE);
        pChart->UpdateWindow();
    }
}

void CPaneWnd::OnViewActivate(BOOL)
{
}

BOOL CPaneWnd::GetSymbol(CString&)
{
    return FALSE;
}

CStockList* CPaneWnd::GetSymbolList()
{
    return NULL;
}

BOOL CPaneWnd::GetSymbolListText(CString& strText)
{
    CStockList* pList = GetSymbolList();
    if (pList == NULL)
        return FALSE;
    strText = pList->GetResolvedRef().Format();
    return !strText.IsEmpty();
}

BOOL CPaneWnd::WantsKey(UINT nMsg)
{
    if (GetChartWnd() == NULL)
        return FALSE;
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER)
        return FALSE;
    return nMsg == WM_KEYDOWN || nMsg == WM_KEYUP || nMsg == WM_CHAR;
}

// The result has two forms: a window pointer cast to LRESULT when FindSymbolTarget finds one,
// otherwise the record's answer, or 0 without a record.
LRESULT CPaneWnd::AcceptSymbol(LPCTSTR pszSymbol)
{
    CWnd* pTarget = NULL;
    if (FindSymbolTarget(pszSymbol, &pTarget))
        return (LRESULT)pTarget;
    CPaneRecord* pRecord = GetRecord();
    if (pRecord == NULL)
        return 0;
    return pRecord->IsActiveSymbolKnown(pszSymbol != NULL ? pszSymbol : "");
}

CWnd* CPaneWnd::GetChartWnd()
{
    return NULL;
}

void CPaneWnd::SuspendRedraw(BOOL)
{
}

BOOL CPaneWnd::RunQuickCode(LPCTSTR)
{
    return FALSE;
}

BOOL CPaneWnd::RunFrameSettingsSheet(CWnd*, CModeData&, int)
{
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Symbols and the sync group

void CPaneWnd::SetPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetSymbol(pszSymbol, this, bViaMainFrame);
}

void CPaneWnd::SyncSymbol(LPCTSTR pszSymbol)
{
    CPaneRecord* pRecord = GetRecord();
    IPageCells* pCells = GetPageCells();
    if (pRecord == NULL || pCells == NULL)
        return;
    CString strSymbol = pszSymbol != NULL ? pszSymbol : "";
    // An empty or null symbol stands for the one in the active mode data; without mode data an
    // empty string is spread.
    if (strSymbol.IsEmpty())
        if (CModeData* pMode = pRecord->GetActiveModeData())
            pMode->GetSymbol(strSymbol);
    if (pRecord->m_nSyncID != PANE_SYNC_NONE)
        pCells->SpreadSymbol(this, pRecord->m_nSyncID, strSymbol);
}

void CPaneWnd::SyncSymbolList()
{
    CPaneRecord* pRecord = GetRecord();
    IPageCells* pCells = GetPageCells();
    if (pRecord == NULL || pCells == NULL || pRecord->m_nSyncID == PANE_SYNC_NONE)
        return;
    CModeData* pMode = pRecord->GetActiveModeData();
    CSymbolListRef* pRef = pMode != NULL ? pMode->GetWatchList() : NULL;
    if (pRef != NULL)
        pCells->SpreadSymbolList(this, pRecord->m_nSyncID, pRef);
}

// Returns the previous value, so a caller can tell whether a redraw was already pending.
int CPaneWnd::SetRedrawPending(int nPending)
{
    const int nOld = m_nRedrawPending;
    m_nRedrawPending = nPending;
    return nOld;
}

CToolMgr* CPaneWnd::GetToolMgr() const
{
    // A pane that is not inside page cells gets no tool manager, even if its root window is a
    // host.
    if (GetPageCells() == NULL)
        return NULL;
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL ? pHost->GetToolMgr() : NULL;
}

BOOL CPaneWnd::GetSymbolContext(CString& strText)
{
    CString strSymbol;
    if (!GetSymbol(strSymbol) || strSymbol.IsEmpty())
        return FALSE;
    CString strList;
    GetSymbolListText(strList);
    // Symbol "ABC" with list text "L1" gives "ABC|L1"; with no list the bar is left out and the
    // text is "ABC".
    strText = strList.IsEmpty() ? strSymbol : strSymbol + "|" + strList;
    return TRUE;
}

void CPaneWnd::ComposeSymbolContext(CString& strText, CStockAttr* pAttr, CStockList* pList)
{
    strText.Empty();
    if (pAttr == NULL)
        return;
    char szID[32] = {0};
    pAttr->GetID(szID);
    strText = szID;
    if (pList != NULL)
    {
        CString strList = pList->GetResolvedRef().Format();
        if (!strList.IsEmpty())
            strText += "|" + strList;
    }
}

void CPaneWnd::PublishSymbolContext(CStockAttr* pAttr, CStockList* pList)
{
    CString strText;
    ComposeSymbolContext(strText, pAttr, pList);
    // An empty text is not sent, so the host keeps the context it had.
    if (strText.IsEmpty())
        return;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->SetSymbolContextText(strText);
}

BOOL CPaneWnd::TranslateTypedText(CString& strText, int* pReplaced)
{
    CPaneRecord* pRecord = GetRecord();
    return pRecord != NULL ? pRecord->TranslateTypedText(strText, pReplaced) : TRUE;
}

BOOL CPaneWnd::AfterUpdateUI(CCmdUI*)
{
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Messages

int CPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->AddListener(m_hWnd);
    return 0;
}

void CPaneWnd::OnDestroy()
{
    // Must run while m_hWnd is still valid; a handle left among the listeners could later belong
    // to another window, since Windows reuses handle values.
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->RemoveListener(m_hWnd);
    CWnd::OnDestroy();
}

void CPaneWnd::OnPaint()
{
    // CPaintDC calls BeginPaint, which validates the update region; without it WM_PAINT would keep
    // coming even for a pane that draws nothing.
    CPaintDC dc(this);
    PrePaint(&dc);
    Draw(&dc);
    PostPaint(&dc);
}

LRESULT CPaneWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (pDC == NULL)
        return 0;
    PrePaint(pDC);
    Draw(pDC);
    PostPaint(pDC);
    return 0;
}

void CPaneWnd::OnCancelMode()
{
    CWnd::OnCancelMode();
    // WM_CANCELMODE reaches this window and not its child, so it is passed on to the chart by
    // hand. IsLiveWnd also covers a failed cast, which gives NULL.
    CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(GetChartWnd());
    if (IsLiveWnd(pChart))
        pChart->OnCancelMode();
}

void CPaneWnd::OnSetFocus(CWnd*)
{
}

void CPaneWnd::OnKillFocus(CWnd*)
{
}

HMENU CPaneWnd::BuildContextMenu() const
{
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_PANE_CONTEXT));
    if (hMenu == NULL)
        return NULL;
    // DestroyMenu also destroys submenus, so the popup is taken out of its parent first. The
    // caller then owns it and must destroy it.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
    ::DestroyMenu(hMenu);
    if (hPopup == NULL)
        return NULL;
    // The menu ids are IDR_PANE_CONTEXT plus the mode, so a hidden mode 14 removes
    // IDR_PANE_CONTEXT + 14.
    for (int nMode = 1; nMode < PANE_MODE_COUNT; ++nMode)
        if (IsPaneModeHidden(nMode))
            ::DeleteMenu(hPopup, IDR_PANE_CONTEXT + nMode, MF_BYCOMMAND);
    return hPopup;
}

void CPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->ActivatePaneOf(this);
    HMENU hPopup = BuildContextMenu();
    if (hPopup == NULL)
        return;
    // The chosen command goes to the main frame's routing, which reaches the active frame.
    CMenu menu;
    menu.Attach(hPopup);
    CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, point.x, point.y, GetPaneHostWnd(this));
    menu.DestroyMenu();
}

// Applies just to an unassigned pane, mode 0, in the active frame. A missing application context
// does not stop it, but one that is not ready does.
void CPaneWnd::OpenFrameWizard()
{
    IAppContext* pApp = GetAppContext();
    if (pApp != NULL && !pApp->IsInitStateReady())
        return;
    CPaneRecord* pRecord = GetRecord();
    IPageCells* pCells = GetPageCells();
    CWnd* pFrame = GetParent();
    if (pRecord == NULL || pCells == NULL || pFrame == NULL || pRecord->m_nMode != 0)
        return;
    if ((CWnd*)pCells->GetActiveFrame() != pFrame)
        return;
    // Posted rather than sent, so the double-click handler returns before the wizard command runs.
    pFrame->PostMessage(WM_COMMAND, ID_FRAME_WIZARD, 0);
}

void CPaneWnd::OnLButtonDblClk(UINT, CPoint)
{
    OpenFrameWizard();
}

BOOL CPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    HCURSOR hCursor = ::LoadCursor(NULL, IDC_ARROW);
    if (hCursor == NULL)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(hCursor);
    // TRUE ends the cursor handling. A child window's DefWindowProc asks its parent first, so the
    // arrow also holds over children that leave WM_SETCURSOR to the default.
    return TRUE;
}

void CPaneWnd::OnUpdateAddToList(CCmdUI* pCmdUI)
{
    CPaneRecord* pRecord = GetRecord();
    const int nMode = pRecord != NULL ? pRecord->m_nMode : -1;
    // Tick, quote, K-chart and match report panes by the class table; a missing record gives -1,
    // which matches none.
    const BOOL bKind = nMode == 1 || nMode == 4 || nMode == 10 || nMode == 14;
    pCmdUI->Enable(pRecord != NULL && pRecord->GetActiveModeData() != NULL && bKind);
}

void CPaneWnd::OnUpdateWizardKinds(CCmdUI* pCmdUI)
{
    CPageRecord* pPage = GetPageRecord();
    pCmdUI->Enable(pPage != NULL && pPage->m_nSystem == 0 && pPage->m_nLocked == 0);
}

void CPaneWnd::OnSystemPage(UINT nID)
{
    CString strContext;
    if (!GetSymbolContext(strContext) || strContext.IsEmpty())
        return;
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->OpenSystemPage(strContext, nID == ID_PANE_TRENDPAGE ? 1 : 0, -1);
}

void CPaneWnd::AnnounceListChange()
{
    // Application message 4 of the login service: the user's lists changed.
    OVSCall("", -1, 4, "");
}

BOOL CPaneWnd::AddSymbolToWatchList(LPCTSTR pszSymbol, LPCTSTR pszListID)
{
    if (pszSymbol == NULL || *pszSymbol == 0)
        return FALSE;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr ? pMgr->GetSymbolListMgr() : NULL;
    // The dialog saves the list it changed.
    if (pLists == NULL || pLists->DoSymbolAddUI(pLists->m_pSymbolTable, GetSafeHwnd(), pszSymbol,
                                                   pszListID != NULL ? pszListID : "") != IDOK)
        return FALSE;
    AnnounceListChange();
    return TRUE;
}
