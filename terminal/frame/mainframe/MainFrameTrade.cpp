// The main frame's trading window: trade menu commands open the trade group and view their item
// names, unless the item's handler takes the command; order-report keys and orders handed over
// by other windows open their group and view.
#include "MainFrame.h"

#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <XTPCommandBars.h>
#include <XTPPaintManager.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <memory>

#include "ChildFrame.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "MainStatusBar.h"
#include "OVGroupViewTheme.h"
#include "OrderBarDock.h"
#include "TradeLayoutConfig.h"
#include "OvtView.h"
#include "ViewTitleBase.h"
#include "ViewStrategyDeal.h"
#include "ViewTrade.h"

namespace {

const DWORD kGroupViewDocking = 0x40;   // stretched along the top, never moved

// Tokens of a text split at a separator, empty ones kept in place.
void SplitKeepEmpty(LPCTSTR pszText, char cSep, CStringArray& parts)
{
    // "a::b" split at ':' gives "a", "" and "b". Null or empty text gives one empty token, so the
    // result always has at least one entry.
    parts.RemoveAll();
    CString strRest = pszText != NULL ? pszText : "";
    for (;;)
    {
        const int n = strRest.Find(cSep);
        if (n < 0)
        {
            parts.Add(strRest);
            break;
        }
        parts.Add(strRest.Left(n));
        strRest = strRest.Mid(n + 1);
    }
}

// Marks the host as switching to show an order for the life of the object.
class CSwitchingForOrder
{
public:
    // The flag is cleared by the destructor, so it also drops on an early return or an exception.
    // A null host is accepted. Objects must not be nested on one host: the inner one would clear
    // the flag for the outer.
    explicit CSwitchingForOrder(COvtView* pHost) : m_pHost(pHost)
    {
        if (m_pHost != NULL)
            m_pHost->SetSwitchingForOrder(TRUE);
    }
    ~CSwitchingForOrder()
    {
        if (m_pHost != NULL)
            m_pHost->SetSwitchingForOrder(FALSE);
    }

private:
    COvtView* m_pHost;
};

// The quick order view the host shows now; null when the current view is another.
CViewTrade* CurrentTradeView(COvtView* pHost)
{
    // DYNAMIC_DOWNCAST gives NULL for a missing view as well as for one of another class, so
    // callers need just one test.
    return pHost != NULL ? DYNAMIC_DOWNCAST(CViewTrade, pHost->GetView(pHost->GetViewIndex())) : NULL;
}

// The current view when it is an account-bound title view.
CViewTitleBase* CurrentTitleView(COvtView* pHost)
{
    return pHost != NULL ? DYNAMIC_DOWNCAST(CViewTitleBase, pHost->GetView(pHost->GetViewIndex())) : NULL;
}

} // namespace

// The menu handler has first claim on the command; the view table is consulted only when it
// declines. The low word of the packed value is the group's id, 500 above its index, and the high
// word is the view: 504 and 2 open group 4 at view 2.
void CMainFrame::OnTradeMenuCommand(UINT nID)
{
    if (m_dockManager.RunMenuHandler(nID, ""))
        return;
    DWORD dwPacked = 0;
    if (m_dockManager.LookUpMenuView(nID, dwPacked))
        SwitchTradeGroup((int)LOWORD(dwPacked) - 500, (int)HIWORD(dwPacked));
}

void CMainFrame::OnOpenWebTrade()
{
    CString strUrl;
    CMgrKR* pTrading = GetMgrKR();
    if (pTrading != NULL && pTrading->GetWebLoginPath(strUrl))
        OpenUrl(strUrl, 0);
}

// Shows a view of a group, both given as plain indexes. If the group is already open only the view
// changes, without a reload or a new frame title, and the result is TRUE. Otherwise the result is
// that of LoadGroup.
BOOL CMainFrame::SwitchTradeGroup(int nGroup, int nView)
{
    COvtView* pHost = GetTradeViewHost();
    if (pHost == NULL)
        return FALSE;
    if (pHost->GetGroupIndex() == nGroup)
    {
        if (pHost->GetViewIndex() != nView)
            pHost->SelectView(nView);
        return TRUE;
    }
    if (CTradeLayoutConfig* pConfig = GetTradeLayout())
    {
        // The group opens at that view: its GroupDoc remembers it.
        std::unique_ptr<CXTPPropExchangeXMLNode> doc(pConfig->FindGroup(nGroup + 500));
        if (doc != nullptr)
        {
            // With loading off, PX_Int writes nInit into the node instead of reading it. This has
            // to happen before LoadGroup, or the group would open at the view remembered earlier.
            doc->SetLoading(FALSE);
            int nInit = nView;
            PX_Int(doc.get(), "InitView", nInit, -1);
        }
    }
    const BOOL bLoaded = pHost->LoadGroup(nGroup);
    pHost->ActivateCurrentView();
    OnUpdateFrameTitle(TRUE);
    return bLoaded;
}

// Finds the view that serves a purpose (query, match, order) for a group. The group's GroupDoc
// stores it as a point: x is the target group's id and y the view index, so (508, 1) leads to
// group 8, view 1, which may be a different group from nGroup.
BOOL CMainFrame::SwitchTradeView(int nGroup, int nKind)
{
    CXTPPropExchangeXMLNode* pDocs = m_dockManager.GetGroupDocs();
    if (pDocs == NULL)
        return FALSE;
    std::unique_ptr<CXTPPropExchangeXMLNode> doc(pDocs->FindSectionByValue("GroupDoc", "ID", (DWORD)(nGroup + 500)));
    if (doc == nullptr)
        return FALSE;
    // Kinds 0, 1 and 3 have names of their own; kind 2 and any other number mean the order view.
    LPCTSTR pszName = nKind == 0 ? "QueryView" : nKind == 1 ? "MatchView" : nKind == 3 ? "PreOrderView" : "OrderView";
    CPoint pt;
    PX_Point(doc.get(), pszName, pt, CPoint(-1, -1));
    return SwitchTradeGroup(pt.x - 500, pt.y);
}

// Runs a colon-separated text: kind, service, then arguments. "M:svc:504,2" opens group 4 at view
// 2. Q and F work out the group and view from numbers, then hand the account or trade kind to the
// view shown. Kinds compare without regard to case.
void CMainFrame::OpenTradeCommand(LPCTSTR pszText)
{
    if (pszText == NULL || *pszText == 0)
        return;
    // As Alt+O: bars, layout and the GroupView bar follow the trading window.
    SendMessage(WM_COMMAND, ID_SWITCH_TRADE_TAB);
    CStringArray tokens;
    SplitKeepEmpty(pszText, ':', tokens);
    // The trading window has already been brought up by now, since SendMessage returns after the
    // command has run; a text that is too short stops there.
    if (tokens.GetSize() < 3)
        return;
    CDealMgr* pDeal = m_dockManager.GetDealMgr();
    // The service must be active before its configuration is loaded, because the group and view
    // lookups below read that configuration.
    if (pDeal == NULL || !pDeal->SetActService(tokens[1]))
        return;
    m_dockManager.LoadTradeConfiguration(tokens[1]);
    const CString strKind = tokens[0];
    if (strKind.CompareNoCase("M") == 0)
    {
        CStringArray parts;
        SplitKeepEmpty(tokens[2], ',', parts);
        if (parts.GetSize() >= 2)
            SwitchTradeGroup(atoi(parts[0]) - 500, (int)(WORD)atoi(parts[1]));
        return;
    }
    const BOOL bQuery = strKind.CompareNoCase("Q") == 0;
    if (!bQuery && strKind.CompareNoCase("F") != 0)
        return;
    // The third token picks the group: 4 gives group 9, 1 to 3 give group 1, and 0 lets the fourth
    // token decide (1 gives 5, 2 gives 4, anything else 0). Text that is not a number reads as 0.
    const int r = atoi(tokens[2]);
    int nGroup = 0;
    // Without a sixth token Q asks for the query view and F for the order view. A sixth token
    // replaces this default entirely, and an empty one reads as 0, the order view.
    int nFlags = bQuery ? 1 : 0;
    CString strReport;
    if (r == 0 || r == 4)
    {
        if (r == 4)
            nGroup = 9;
        else if (tokens.GetSize() > 3)
        {
            const int s = atoi(tokens[3]);
            nGroup = s == 1 ? 5 : s == 2 ? 4 : 0;
        }
        if (tokens.GetSize() > 4)
            strReport = tokens[4];
        if (tokens.GetSize() > 5)
            nFlags = atoi(tokens[5]);
    }
    else if (r >= 1 && r <= 3)
        nGroup = 1;
    // Bits are tested in the order 2, 4, 1, so flags 5 give the match view. For example
    // "Q:svc:0:1:R7:4" yields group 5, report "R7" and kind 1, which SwitchTradeView looks up as
    // "MatchView".
    const int nViewKind = (nFlags & 2) ? 3 : (nFlags & 4) ? 1 : (nFlags & 1) ? 0 : 2;
    COvtView* pHost = GetTradeViewHost();
    {
        // The block ends the switching state before the account or trade kind is handed on below.
        CSwitchingForOrder switching(pHost);
        SwitchTradeView(nGroup, nViewKind);
    }
    if (pHost == NULL)
        return;
    // The view is looked up again after the switch and checked by class, so a switch that ended on
    // another kind of view does nothing more. F with a third token of 0 or 4 only shows the view.
    if (bQuery && !strReport.IsEmpty())
    {
        // The query view selects the report's account and queries it.
        if (CViewTitleBase* pView = CurrentTitleView(pHost))
            pView->SelectAccount(strReport, TRUE);
    }
    else if (!bQuery && nGroup == 1)
    {
        // The order bar's trade kind goes to the futures and options order view.
        if (CViewTrade* pView = CurrentTradeView(pHost))
            pView->ChangeTrade(r);
    }
}

// Takes an order posted by another window. wParam carries the group index in its low word, without
// the 500 offset of the menu table, and the view in its high word: 0x00020003 is group 3, view 2.
// The sender must allocate the record with new and leave it alone afterwards.
LRESULT CMainFrame::OnOrderToTradeView(WPARAM wParam, LPARAM lParam)
{
    // The frame owns the record on every path.
    std::unique_ptr<COrder> pOrder((COrder*)lParam);
    COvtView* pHost = GetTradeViewHost();
    if (pHost == NULL)
        return 1;
    // Declared outside the block so that the result outlives the switching state.
    BOOL bSwitched;
    {
        CSwitchingForOrder switching(pHost);
        bSwitched = SwitchTradeGroup((int)LOWORD(wParam), (int)HIWORD(wParam));
    }
    // A null order is valid and means only the switch was wanted.
    if (!bSwitched || pOrder == nullptr)
        return 1;
    // A quick order view loads the order; another view selects the order's account.
    if (CViewTrade* pView = CurrentTradeView(pHost))
        pView->ApplyOrder(pOrder.get());
    else if (!pOrder->strAccountID.IsEmpty())
    {
        if (CViewTitleBase* pView = CurrentTitleView(pHost))
            pView->SelectAccountOfOrder(pOrder.get());
    }
    // The order is deleted on return, so a view can use the pointer only during the call above.
    return 1;
}

// Like OnOrderToTradeView, with the same packing of wParam, but a null lParam ends it before the
// group is switched, and the host is not marked as switching for an order.
LRESULT CMainFrame::OnStrategyOrder(WPARAM wParam, LPARAM lParam)
{
    // The frame owns the leg sets on every path.
    std::unique_ptr<CStrategyPackVector> pPacks((CStrategyPackVector*)lParam);
    COvtView* pHost = GetTradeViewHost();
    if (pHost == NULL || pPacks == nullptr)
        return 1;
    if (!SwitchTradeGroup((int)LOWORD(wParam), (int)HIWORD(wParam)))
        return 1;
    // If the view that opened is of another class the leg sets are dropped. AddPacks gets a
    // pointer that is valid for this call only, since the vector is deleted on return.
    if (CViewStrategyDeal* pView = DYNAMIC_DOWNCAST(CViewStrategyDeal, pHost->GetView(pHost->GetViewIndex())))
        pView->AddPacks(pPacks.get());
    return 1;
}

// Chooses the frame's colour style for a group document's ColorBase. Themes other than 5 and 6
// leave the style alone and count as success; under those two, a number outside 0 to 5 gives
// FALSE.
BOOL CMainFrame::ApplyColorBase(int nColorBase)
{
    CXTPPaintManager* pPaint = XTPPaintManager();
    const int nTheme = pPaint != NULL ? pPaint->GetCurrentTheme() : 0;
    if (nTheme != 5 && nTheme != 6)
        return TRUE;
    LPCTSTR pszStyle = NULL;
    // Numbers three apart share a style: 1 and 4 both give blue.
    switch (nColorBase)
    {
    case 0:
    case 3: pszStyle = "OFFICE2007BLACK.INI"; break;
    case 1:
    case 4: pszStyle = "OFFICE2007BLUE.INI"; break;
    case 2:
    case 5: pszStyle = "OFFICE2007AQUA.INI"; break;
    default: return FALSE;
    }
    m_strColorStyle = pszStyle;
    // The layout is recalculated before the frame, its border and its children are repainted.
    if (CXTPCommandBars* pBars = GetCommandBars())
        pBars->RecalcFrameLayout();
    SendMessage(WM_NCPAINT);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

// Builds the bar with one button per GroupDoc and leaves it hidden until SwitchTradeWindow shows
// it. It can be called again. Without group documents the bar is still made, just without buttons,
// and the result is TRUE.
BOOL CMainFrame::CreateGroupViewBar()
{
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return FALSE;
    // The old bar goes first, otherwise two bars would share the id that GetToolBar searches for.
    if (CXTPToolBar* pOld = pBars->GetToolBar((UINT)ID_BAR_GROUPVIEW))
        pBars->Remove(pOld);
    CXTPToolBar* pBar = pBars->Add("GroupView", xtpBarTop);
    if (pBar == NULL)
        return FALSE;
    pBar->SetBarID(ID_BAR_GROUPVIEW);
    pBars->ShowCommandBar(pBar, FALSE);
    pBar->GetControls()->RemoveAll();

    CXTPPropExchangeXMLNode* pDocs = m_dockManager.GetGroupDocs();
    // If no documents are loaded, the active service's configuration is loaded once and they are
    // asked for again.
    if (pDocs == NULL && m_dockManager.GetDealMgr() != NULL &&
        m_dockManager.LoadTradeConfiguration(m_dockManager.GetDealMgr()->GetActServiceTSID()))
        pDocs = m_dockManager.GetGroupDocs();
    if (pDocs != NULL)
    {
        int nColorBase = 2;
        DWORD dwBmpBar = 0;
        PX_Int(pDocs, "ColorBase", nColorBase, 2);
        ApplyColorBase(nColorBase);
        PX_DWord(pDocs, "BmpBar", dwBmpBar, 0);
        pDocs->ForEachSection("GroupDoc", [&](CXTPPropExchangeXMLNode* doc) {
            DWORD dwID = 0;
            CString strDescription, strTips;
            PX_DWord(doc, "ID", dwID, 0);
            PX_String(doc, "Description", strDescription, "");
            PX_String(doc, "Tips", strTips, "");
            // The button's command id is the GroupDoc's ID, the group index plus 500, which is the
            // form SelectTradeGroupCommand expects.
            CXTPControl* pControl = pBar->GetControls()->Add(xtpControlButton, (int)dwID, strDescription);
            if (pControl == NULL)
                return TRUE;
            pControl->SetTooltip(strTips);
            // Button 508 is set apart at the right end with a fixed style; BmpBar decides the
            // style of the others.
            if (dwID == 508)
            {
                pControl->SetFlags(pControl->GetFlags() | xtpFlagRightAlign);
                pControl->SetStyle(3);
            }
            else
                pControl->SetStyle(dwBmpBar == 1 ? 0 : 1);
            return TRUE;
        });
    }
    pBar->EnableDocking(kGroupViewDocking);
    pBar->SetPaintManager(new COVGroupViewTheme);
    // Layout comes last, when the buttons, docking flags and theme are all in place.
    pBar->LayoutControls();
    return TRUE;
}

// Opens the group whose id is nID, so 504 opens group 4. Returns nID when the group is already
// open or has been asked to load, and 0 only when there is no trade view host; the result of
// LoadGroup is not passed on.
UINT CMainFrame::SelectTradeGroupCommand(UINT nID)
{
    COvtView* pHost = GetTradeViewHost();
    if (pHost == NULL)
        return 0;
    const int nGroup = (int)nID - 500;
    if (pHost->GetGroupIndex() == nGroup)
        return nID;
    pHost->LoadGroup(nGroup);
    pHost->ActivateCurrentView();
    OnUpdateFrameTitle(TRUE);
    if (CXTPCommandBars* pBars = GetCommandBars())
        if (CXTPToolBar* pBar = pBars->GetToolBar((UINT)ID_BAR_GROUPVIEW))
        {
            // Updating the buttons here moves the check mark to the new group at once, without
            // waiting for the next idle update.
            pBar->OnUpdateCmdUI(this);
            pBar->RedrawWindow();
        }
    return nID;
}

void CMainFrame::OnTradeGroupCommand(UINT nID)
{
    SelectTradeGroupCommand(nID);
}

void CMainFrame::OnUpdateTradeGroupCommand(CCmdUI* pCmdUI)
{
    COvtView* pHost = GetTradeViewHost();
    pCmdUI->Enable(TRUE);
    // The button of the open group shows as pressed; without a host none does.
    pCmdUI->SetCheck(pHost != NULL && pHost->GetGroupIndex() + 500 == (int)pCmdUI->m_nID ? 1 : 0);
}

// Switches the frame into or out of its trading layout for a tab. On a trade tab it hides the
// other bars, shows the group bar, makes sure a group is open and activates the child, then
// returns TRUE. For another tab it restores the bars and returns FALSE without activating
// anything.
BOOL CMainFrame::SwitchTradeWindow(int nID)
{
    // The tab already active returns early, so bars and recorded state stay untouched.
    if (nID == m_nActiveChildID)
        return TRUE;
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return FALSE;
    // Without a status bar window the tab cannot be recognised as a trade tab and is handled as an
    // ordinary one.
    const BOOL bTrade = m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(nID) == TAB_TRADE;
    CXTPToolBar* pGroupView = pBars->GetToolBar((UINT)ID_BAR_GROUPVIEW);
    if (!bTrade)
    {
        if (m_bInTradeWindow)
        {
            // Bars are recorded by id and looked up again, so one that was removed meanwhile, such
            // as an emptied custom bar, is simply skipped.
            for (INT_PTR i = 0; i < m_tradeHiddenBars.GetSize(); ++i)
                if (CXTPToolBar* pBar = pBars->GetToolBar((UINT)m_tradeHiddenBars[i]))
                    pBars->ShowCommandBar(pBar, TRUE);
            m_tradeHiddenBars.RemoveAll();
            m_bInTradeWindow = FALSE;
        }
        if (pGroupView != NULL)
            pBars->ShowCommandBar(pGroupView, FALSE);
        return FALSE;
    }
    // Painting stays off until SetRedraw(TRUE) near the end; a return added in between would leave
    // the frame frozen.
    SetRedraw(FALSE);
    // Bars are recorded only on entry. Moving from one trade tab to another would find them
    // already hidden, and a fresh recording would lose the list to restore.
    if (!m_bInTradeWindow)
    {
        m_tradeHiddenBars.RemoveAll();
        for (int i = 0; i < pBars->GetCount(); ++i)
        {
            CXTPToolBar* pBar = pBars->GetAt(i);
            // The menu bar stays: it carries the trade menus in the trading window.
            if (pBar == NULL || pBar == pBars->GetMenuBar() || pBar->GetBarID() == (UINT)ID_BAR_GROUPVIEW ||
                pBar->GetBarID() == 1)
                continue;
            // Only visible bars are noted, so those the user had hidden stay hidden after leaving
            // the trading window.
            if (pBar->IsVisible())
            {
                m_tradeHiddenBars.Add(pBar->GetBarID());
                pBars->ShowCommandBar(pBar, FALSE);
            }
        }
    }
    if (pGroupView != NULL)
        pBars->ShowCommandBar(pGroupView, TRUE);
    m_bInTradeWindow = TRUE;
    COvtView* pHost = GetTradeViewHost();
    // No group open yet: the InitDoc group opens.
    if (pHost != NULL && (pHost->GetGroupIndex() < 0 || pHost->GetGroupIndex() > 10))
    {
        DWORD dwInit = 0;
        CXTPPropExchangeXMLNode* pDocs = m_dockManager.GetGroupDocs();
        if (pDocs == NULL && m_dockManager.GetDealMgr() != NULL &&
            m_dockManager.LoadTradeConfiguration(m_dockManager.GetDealMgr()->GetActServiceTSID()))
            pDocs = m_dockManager.GetGroupDocs();
        if (pDocs != NULL)
            PX_DWord(pDocs, "InitDoc", dwInit, 0);
        // InitDoc holds a full id, group index plus 500, and so goes to SelectTradeGroupCommand
        // unchanged. A value outside the range opens no group.
        if (dwInit >= ID_TRADEGROUP_FIRST && dwInit <= ID_TRADEGROUP_LAST)
            SelectTradeGroupCommand(dwInit);
    }
    StopPendingTimer();
    ActivateChildFrame(nID, TRUE, TRUE);
    SetRedraw(TRUE);
    // Nothing was painted while redraw was off, so the whole frame and its children are repainted.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Order bars and the quick-query pane

BOOL CMainFrame::SetupDockingPanes()
{
    // An exception from any step becomes FALSE; the steps already done are not undone here.
    try
    {
        CDealMgr* pDeal = m_dockManager.GetDealMgr();
        // The tests run left to right, so the dock manager is not initialised until the deal
        // manager exists and is ready.
        if (pDeal == NULL || !pDeal->IsInit() || !m_dockManager.Init(this))
            return FALSE;
        // The panes take their icons from the command bars' images.
        if (CXTPCommandBars* pBars = GetCommandBars())
            m_dockManager.SetImageManager(pBars->GetImageManager());
        if (m_wndStatusBar.GetSafeHwnd() != NULL && !m_wndStatusBar.CreateOrderBarPane(&m_dockManager))
            return FALSE;
        const CString strService = pDeal->GetActServiceTSID();
        // The configuration is loaded before the group bar is made, since that reads the group
        // documents. The connection state is passed on last, once the layout has been applied.
        m_dockManager.LoadTradeConfiguration(strService);
        m_dockManager.ApplyHomeLayout(strService);
        CreateGroupViewBar();
        m_dockManager.SetActivePane(ID_ORDERBAR_FIRST);
        m_dockManager.OnConnectionState(strService, pDeal->TradeConnState());
        return TRUE;
    }
    catch (...)
    {
        return FALSE;
    }
}

void CMainFrame::TeardownDockingPanes()
{
    if (m_wndStatusBar.GetSafeHwnd() != NULL)
        m_wndStatusBar.DestroyOrderBarPane();
    if (m_pQuickQuery && m_pQuickQuery->GetSafeHwnd() != NULL)
        m_pQuickQuery->DestroyWindow();
    // The batch views' lists of a connected service are kept for the next run.
    m_dockManager.KeepPendingOrders();
    m_dockManager.Uninit();
}

void CMainFrame::SetCurrentOrderBar(int nPaneID)
{
    if (m_dockManager.FindPaneById(nPaneID) != NULL)
        m_dockManager.SetActivePane(nPaneID);
}

// Gives panes their contents when they are shown and reacts to pane actions. Windows are built on
// showing, not at start-up. For an action, FALSE leaves it to the docking library and TRUE marks
// it as handled.
LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_DPN_SHOWWINDOW)
    {
        // For this notification lParam is the pane itself; for XTP_DPN_ACTION below it is an
        // action record that points to the pane.
        COrderBarDockPane* pPane = DYNAMIC_DOWNCAST(COrderBarDockPane, (CObject*)lParam);
        // A child whose window is gone counts as missing, so the contents are rebuilt after
        // destruction but not on every showing.
        if (pPane != NULL && (pPane->GetChild() == NULL || pPane->GetChild()->GetSafeHwnd() == NULL) &&
            pPane->GetID() >= ID_ORDERBAR_FIRST && pPane->GetID() <= ID_ORDERBAR_LAST)
            pPane->CreateOrderBar(this);
        if (pPane != NULL && pPane->GetKind() == 2 &&
            (pPane->GetChild() == NULL || pPane->GetChild()->GetSafeHwnd() == NULL))
            CreateQuickQuery(pPane);
        return TRUE;
    }
    if (wParam != XTP_DPN_ACTION || lParam == 0)
        return FALSE;
    XTP_DOCKINGPANE_ACTION* pAction = (XTP_DOCKINGPANE_ACTION*)lParam;
    COrderBarDockPane* pPane = DYNAMIC_DOWNCAST(COrderBarDockPane, pAction->pPane);
    if (pPane == NULL)
        return FALSE;
    if (pPane->GetKind() == 2)
    {
        // The quick-query pane is not tabbed into another container.
        if (pAction->action == xtpPaneActionAttaching)
        {
            // The action is stopped by bCancel together with the TRUE result.
            pAction->bCancel = TRUE;
            return TRUE;
        }
        if (pAction->action == xtpPaneActionActivated && m_pQuickQuery && m_pQuickQuery->GetSafeHwnd() != NULL)
        {
            // The account is chosen before the grids are refreshed. Activation itself goes ahead,
            // as FALSE is returned below.
            m_pQuickQuery->SelectLastAccount();
            m_pQuickQuery->RefreshGrids();
            m_pQuickQuery->PostAccountCommand();
        }
        return FALSE;
    }
    if (pPane->GetKind() == 1 && pAction->action == xtpPaneActionActivated)
    {
        CTradeBar* pBar = pPane->GetOrderBar();
        if (CTradeDlg* pDlg = pBar != NULL ? pBar->GetActiveTradeDlg() : NULL)
            pDlg->SyncAccount();
    }
    return FALSE;
}

// Creates the quick-query dialog once; while its window exists further calls just return TRUE.
// After the window has been destroyed a new dialog replaces the old object.
BOOL CMainFrame::CreateQuickQuery(COrderBarDockPane* pPane)
{
    if (m_pQuickQuery && m_pQuickQuery->GetSafeHwnd() != NULL)
        return TRUE;
    // Held locally until the panel exists, so a failed CreatePanel deletes the dialog and leaves
    // m_pQuickQuery unchanged.
    std::unique_ptr<CQuickQueryDlg> pDlg(new CQuickQueryDlg(m_dockManager.GetDealMgr()));
    // The splitter's place is kept with the frame's settings.
    pDlg->SetSettingsNode(GetSettingsNode());
    // A live report brings the hidden pane up through the status bar's quick-query command.
    pDlg->SetShowPaneHandler([this] {
        // Checked when the handler runs, because the status bar may be gone by then.
        if (m_wndStatusBar.GetSafeHwnd() != NULL)
            m_wndStatusBar.ShowQuickQuery();
    });
    if (!pDlg->CreatePanel(this))
        return FALSE;
    pDlg->SetOwner(this);
    m_pQuickQuery = std::move(pDlg);
    // The pane gets a plain pointer; m_pQuickQuery remains the owner, so the dialog must outlive
    // its use by the pane.
    pPane->Attach(m_pQuickQuery.get());
    return TRUE;
}

// Breaks a quote dragged over or dropped on an order bar into symbol type, subtype, id, field
// number and field text for the dock manager. Hovering and dropping take the same path, told apart
// by bHover. A null key gives FALSE.
BOOL CMainFrame::DropQuoteOnOrderBar(CStockKey* pKey, int nField, BOOL bHover)
{
    if (pKey == NULL)
        return FALSE;
    char szID[64] = "";
    pKey->GetID(szID);
    szID[sizeof(szID) - 1] = 0;
    CString strValue;
    pKey->GetFieldString(nField, strValue, 0);
    return m_dockManager.DropQuote(pKey->GetSymbolType(), pKey->GetSubType(), szID, nField, strValue, bHover);
}

// The result is the dock manager's; what the order view answers is not used.
LRESULT CMainFrame::OnTradeBarNotify(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = m_dockManager.OnTradeBarNotify(wParam, lParam);
    // A service's state change reaches the order view shown as well: after the manager, so that
    // a batch view's list is kept by the order store before a disconnection empties it.
    if ((int)wParam == TRADEBAR_CONNECTION && lParam != 0)
        if (CViewTrade* pView = CurrentTradeView(GetTradeViewHost()))
            pView->SendMessage(WM_OVT_TRADEBAR, wParam, lParam);
    return lResult;
}

void CMainFrame::OnOrderCommand(UINT nID)
{
    m_dockManager.OpenOrder(nID);
}
