// COvtView: the trading window's host of the trading views, one configuration group at a time.
#include "OvtView.h"

#include <afxpriv.h>
#include <afxprint.h>
#include <Order.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <memory>

#include "TradeLayoutConfig.h"
#include "TradeTags.h"
#include "TradeViewFrame.h"
#include "ViewBase.h"

namespace {

// Owns a configuration node and deletes the node object at the end of its scope. The results of
// FindGroup and ViewSection are held this way throughout.
typedef std::unique_ptr<CXTPPropExchangeXMLNode> NodePtr;

// The section name of a tab's view is the prefix followed by the zero-based tab index. Saved state
// is found again by position, so tab order and section numbers must stay in step.
CString ViewName(int nTab)
{
    CString s;
    s.Format("%s%d", TAG_ViewPrefix, nTab);
    return s;
}

} // namespace

IMPLEMENT_DYNCREATE(COvtView, CovView)

BEGIN_MESSAGE_MAP(COvtView, CovView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_NOTIFY(TCN_SELCHANGE, IDC_TRADE_VIEW_TABS, OnTabSelChange)
    ON_MESSAGE(WM_OVT_ACTIVATE_VIEW, OnActivateViewMessage)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
END_MESSAGE_MAP()

COvtView::COvtView() {}

COvtView::~COvtView() {}

// Registers this host with the trade frame, a link OnDestroy takes back, and creates the tab
// control that is the parent of all the views. The tabs start with an empty rectangle and get
// their size in OnSize.
int COvtView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CovView::OnCreate(lpcs) == -1)
        return -1;
    if (ITradeViewFrame* pFrame = GetTradeViewFrame(this))
        pFrame->SetTradeViewHost(this);
    if (m_wndTabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                         IDC_TRADE_VIEW_TABS))
    {
        // Tabs on top, as wide as their captions.
        CXTPTabPaintManager* pPaint = m_wndTabs.GetPaintManager();
        pPaint->SetAppearance(3);
        pPaint->SetColor(32);
        pPaint->SetLayout(0);
        pPaint->SetPosition(xtpTabPositionTop);
        pPaint->m_bDisableLunaColors = FALSE;
        pPaint->m_bHotTracking = TRUE;
        pPaint->m_bShowIcons = TRUE;
        pPaint->m_bBoldSelected = TRUE;
        pPaint->m_bMultiRow = FALSE;
        m_wndTabs.Reposition();
    }
    return 0;
}

void COvtView::OnSize(UINT nType, int cx, int cy)
{
    CovView::OnSize(nType, cx, cy);
    if (m_wndTabs.GetSafeHwnd() != NULL)
    {
        m_wndTabs.MoveWindow(0, 0, cx, cy);
        m_wndTabs.Invalidate();
    }
}

// Reports the background as erased without drawing, since OnSize stretches the tab control over
// the whole client area. This avoids flicker.
BOOL COvtView::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void COvtView::OnPaint()
{
    // The host draws nothing itself, but the area has to be validated or Windows would keep
    // sending WM_PAINT.
    ValidateRect(NULL);
}

void COvtView::OnDraw(CDC* /*pDC*/) {}

void COvtView::OnInitialUpdate()
{
    // The plain view's initial update: the host makes no page window.
    CView::OnInitialUpdate();
}

BOOL COvtView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return AfxDoPreparePrinting(this, pInfo);
}

void COvtView::OnFilePrint()
{
    AfxPrintView(this);
}

void COvtView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void COvtView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void COvtView::OnDestroy()
{
    // The group is closed first, while the child windows still exist: a parent gets WM_DESTROY
    // before its children, so the views' state can still be read and written to the configuration
    // here.
    CloseGroup();
    if (ITradeViewFrame* pFrame = GetTradeViewFrame(this))
        pFrame->SetTradeViewHost(NULL);
    CovView::OnDestroy();
}

// Finds the configuration section of a tab's view and returns it ready for loading or storing. The
// caller owns the node. The group's own loading mode is switched during the search and put back
// before returning.
CXTPPropExchangeXMLNode* COvtView::ViewSection(CXTPPropExchangeXMLNode* pGroup, int nTab, BOOL bLoad)
{
    const CString strName = ViewName(nTab);
    const BOOL bGroupLoading = pGroup->IsLoading();
    // The first lookup is made in loading mode to find an existing section. Only when storing, and
    // only if none was found, is it repeated in storing mode to obtain a new one.
    pGroup->SetLoading(TRUE);
    CXTPPropExchangeXMLNode* pNode = pGroup->GetSection(strName);
    if (pNode == NULL && !bLoad)
    {
        pGroup->SetLoading(FALSE);
        pNode = pGroup->GetSection(strName);
    }
    pGroup->SetLoading(bGroupLoading);
    // With no section at all a detached node takes its place, so the caller always gets a node;
    // when loading, the reads then yield their defaults.
    if (pNode == NULL)
        pNode = new CXTPPropExchangeXMLNode(TRUE, NULL, strName);
    pNode->SetCompactMode(TRUE);
    pNode->SetLoading(bLoad);
    return pNode;
}

// Replaces the current group by another: the old one is stored and closed, then one view per
// stored section is created and given its state, and finally the initial tab is selected. A group
// with no configuration section gives TRUE and an empty host. FALSE means a bad index, no
// configuration, or a view that could not be made.
BOOL COvtView::LoadGroup(int nIndex)
{
    if (nIndex < 0 || nIndex >= NoGroup)
        return FALSE;
    // CloseGroup stores under m_nGroup, so it must run before the new index is assigned; otherwise
    // the old views' state would be written into the new group.
    CloseGroup();
    m_nGroup = nIndex;
    CTradeLayoutConfig* pConfig = GetFrameTradeLayout(this);
    if (pConfig == NULL)
        return FALSE;
    pConfig->SetLoading(TRUE);
    int nDisableIndicator = 0;
    PX_Int(pConfig, TAG_DisableIndicator, nDisableIndicator, 0);
    // Groups are stored under their index plus 500, so group 2 is read from 502. CloseGroup and
    // ExchangeViewStates use the same offset.
    NodePtr group(pConfig->FindGroup(nIndex + 500));
    if (group == nullptr)
        return TRUE;
    group->SetCompactMode(TRUE);
    group->SetLoading(TRUE);
    // A missing count stays at -1, and the loop below then creates no view.
    int nCount = -1;
    PX_Int(group.get(), TAG_ViewCount, nCount, -1);
    for (int n = 0; n < nCount; ++n)
    {
        NodePtr view(ViewSection(group.get(), n, TRUE));
        CRuntimeClass* pClass = NULL;
        // The class name comes from the configuration. A null class ends the load, because
        // skipping it would shift later views to tabs that no longer match their section numbers.
        PX_RuntimeClass(view.get(), TAG_Class, pClass, RUNTIME_CLASS(CViewBase));
        if (pClass == NULL)
            return FALSE;
        int nFooter = 0, nImage = -1, nViewData = 0;
        CString strCaption;
        PX_Int(view.get(), TAG_Footer, nFooter, 0);
        PX_String(view.get(), TAG_Description, strCaption, "");
        PX_Int(view.get(), TAG_IconIndex, nImage, -1);
        PX_Int(view.get(), TAG_ViewData, nViewData, 0);
        // Only the value 1 switches the indicator off; any other value leaves it on.
        CViewBase* pView = CreateView(pClass, strCaption, nImage, nViewData, (UINT)nFooter, nDisableIndicator == 1);
        if (pView == NULL)
            return FALSE;
        // State is loaded last, once the view has its window and its view data.
        pView->DoPropExchange(view.get());
    }
    int nInitView = -1;
    PX_Int(group.get(), TAG_InitView, nInitView, -1);
    PX_Point(group.get(), TAG_OrderView, m_ptOrderView, CPoint(-1, -1));
    PX_Point(group.get(), TAG_QueryView, m_ptQueryView, CPoint(-1, -1));
    PX_Point(group.get(), TAG_PreOrderView, m_ptPreOrderView, CPoint(-1, -1));
    PX_Point(group.get(), TAG_MatchView, m_ptMatchView, CPoint(-1, -1));
    // The selection waits until all the tabs exist. It is skipped when nothing is stored or the
    // tab is already current.
    if (nInitView != -1 && nInitView != m_wndTabs.GetCurSel())
        m_wndTabs.SetCurSel(nInitView);
    return TRUE;
}

// Stores the selected tab and every view's state, then destroys the view windows and removes the
// tabs. If the group's section cannot be found the views are still destroyed, only without being
// stored.
void COvtView::CloseGroup()
{
    if (m_nGroup < 0 || m_nGroup >= NoGroup)
        return;
    // Requests are cancelled before the views that may be waiting for them are destroyed.
    DealMgr.CancelRequest();
    CTradeLayoutConfig* pConfig = GetFrameTradeLayout(this);
    NodePtr group(pConfig != NULL ? pConfig->FindGroup(m_nGroup + 500) : NULL);
    if (group != nullptr)
    {
        group->SetCompactMode(TRUE);
        group->SetLoading(FALSE);
        int nTab = m_wndTabs.GetCurSel();
        PX_Int(group.get(), TAG_InitView, nTab, -1);
    }
    // Each view is stored before its window goes, since the state is read from the live view. The
    // tab items are removed only after the loop, which keeps the indexes and section names
    // aligned.
    for (int i = 0; i < m_wndTabs.GetItemCount(); ++i)
    {
        if (group != nullptr)
            ExchangeViewState(group.get(), i, FALSE);
        const HWND hView = m_wndTabs.GetItem(i)->GetHandle();
        if (hView != NULL && ::IsWindow(hView))
            ::DestroyWindow(hView);   // the view object goes with its window
    }
    m_wndTabs.DeleteAllItems();
}

// Loads or stores the state of the open group's views without creating or closing any: all of them
// with bAll, else just the selected one. Without a valid group or its section nothing happens.
void COvtView::ExchangeViewStates(BOOL bLoad, BOOL bAll)
{
    if (m_nGroup < 0 || m_nGroup >= NoGroup)
        return;
    CTradeLayoutConfig* pConfig = GetFrameTradeLayout(this);
    NodePtr group(pConfig != NULL ? pConfig->FindGroup(m_nGroup + 500) : NULL);
    if (group == nullptr)
        return;
    group->SetCompactMode(TRUE);
    group->SetLoading(bLoad);
    if (bAll)
    {
        for (int i = 0; i < m_wndTabs.GetItemCount(); ++i)
            ExchangeViewState(group.get(), i, bLoad);
    }
    else if (m_wndTabs.GetCurSel() >= 0)
        ExchangeViewState(group.get(), m_wndTabs.GetCurSel(), bLoad);
}

// Moves one view's state to or from its section; the direction is set by the node's loading mode.
// FALSE means there is no view or no group.
BOOL COvtView::ExchangeViewState(CXTPPropExchangeXMLNode* pGroup, int nTab, BOOL bLoad)
{
    CViewBase* pView = GetView(nTab);
    if (pView == NULL || pGroup == NULL)
        return FALSE;
    NodePtr view(ViewSection(pGroup, nTab, bLoad));
    pView->DoPropExchange(view.get());
    return TRUE;
}

// Resolves a tab to its view object through the window handle. The permanent handle map is used so
// that no temporary CWnd is made, and a window that is not a CViewBase gives NULL.
CViewBase* COvtView::GetView(int nTab) const
{
    CXTPTabManagerItem* pItem = m_wndTabs.GetItem(nTab);
    if (pItem == NULL || pItem->GetHandle() == NULL)
        return NULL;
    return DYNAMIC_DOWNCAST(CViewBase, CWnd::FromHandlePermanent(pItem->GetHandle()));
}

// Creates a view from its runtime class as a hidden child of the tab control and appends a tab for
// it. Returns NULL when there is no class or tab control, the class is not a CViewBase, or the
// window cannot be created.
CViewBase* COvtView::CreateView(CRuntimeClass* pClass, LPCTSTR pszCaption, int nImage, int nViewData, UINT nFooter,
                                BOOL bIndicatorOff)
{
    if (pClass == NULL || m_wndTabs.GetSafeHwnd() == NULL)
        return NULL;
    CObject* pObject = pClass->CreateObject();
    CViewBase* pView = DYNAMIC_DOWNCAST(CViewBase, pObject);
    if (pView == NULL)
    {
        // The object is of some other class, so the cast gave NULL; it is deleted through the
        // original pointer.
        delete pObject;
        return NULL;
    }
    // Owner, footer and indicator are set before Create so that they are already in place while
    // the view handles its creation messages.
    pView->SetOwner(this);
    pView->SetFooterId(nFooter);
    pView->SetIndicator(bIndicatorOff ? FALSE : TRUE);
    CCreateContext context;
    context.m_pNewViewClass = pClass;
    context.m_pCurrentDoc = GetDocument();
    context.m_pNewDocTemplate = GetDocument() != NULL ? GetDocument()->GetDocTemplate() : NULL;
    // The current tab count serves as the new tab's index, so views are appended in the order in
    // which LoadGroup reads their sections.
    const int nTab = m_wndTabs.GetItemCount();
    if (!pView->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), &m_wndTabs, FirstViewId + nTab, &context))
    {
        if (pView->GetSafeHwnd() == NULL)
            delete pView;
        return NULL;
    }
    pView->SetViewData(nViewData);
    m_wndTabs.InsertItem(nTab, pszCaption, pView->m_hWnd, nImage);
    m_wndTabs.RecalcLayout();
    pView->ShowWindow(SW_HIDE);
    return pView;
}

// Brings the selected tab's view into use: lays out the tabs, sends the initial update, makes it
// the frame's active view and refreshes the trade title. With no view selected it does nothing and
// still returns TRUE.
BOOL COvtView::ActivateCurrentView()
{
    CViewBase* pView = GetView(m_wndTabs.GetCurSel());
    if (pView == NULL)
        return TRUE;
    m_wndTabs.RecalcLayout();
    if (pView->GetSafeHwnd() != NULL)
    {
        // Sent on every activation, not only the first, so a view's OnInitialUpdate must cope with
        // being called again.
        pView->SendMessage(WM_INITIALUPDATE);
        pView->UpdateWindow();
    }
    // FALSE makes the view active without the OnActivateView notifications.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetActiveView(pView, FALSE);
    if (CDocument* pDoc = GetDocument())
        pDoc->SetTitle("");
    if (ITradeViewFrame* pFrame = GetTradeViewFrame(this))
        pFrame->RefreshTradeTitle();
    return TRUE;
}

// Records a service's connection state and passes it on. A new connection is reported only to the
// selected view, a lost one to every view, since hidden views may also hold data of that service.
void COvtView::NotifyServiceChanged(LPCTSTR pszServiceId, BOOL bConnected)
{
    CString strKey = pszServiceId != NULL ? pszServiceId : "";
    // Keys are upper-cased here and in GetServiceState, so the case of an id does not matter. A
    // null id is kept under the empty key.
    strKey.MakeUpper();
    // Stored before any view is told, so a view asking GetServiceState from its handler gets the
    // new value.
    m_serviceStates.SetAt(strKey, (void*)(INT_PTR)(bConnected ? 1 : 0));
    if (bConnected)
    {
        CViewBase* pView = GetView(m_wndTabs.GetCurSel());
        if (pView != NULL && pView->GetSafeHwnd() != NULL)
            pView->OnServiceChanged(pszServiceId, TRUE);
        return;
    }
    for (int i = 0; i < m_wndTabs.GetItemCount(); ++i)
        if (CViewBase* pView = GetView(i))
            pView->OnServiceChanged(pszServiceId, FALSE);
}

// 1 for connected, 0 for disconnected, -1 for a service no notification has been received for.
int COvtView::GetServiceState(LPCTSTR pszServiceId) const
{
    CString strKey = pszServiceId != NULL ? pszServiceId : "";
    strKey.MakeUpper();
    void* p = NULL;
    return m_serviceStates.Lookup(strKey, p) ? (int)(INT_PTR)p : -1;
}

HWND COvtView::GetCurrentViewWindow() const
{
    CXTPTabManagerItem* pItem = m_wndTabs.GetSelectedItem();
    return pItem != NULL ? pItem->GetHandle() : NULL;
}

CString COvtView::GetCurrentTabCaption() const
{
    CXTPTabManagerItem* pItem = m_wndTabs.GetSelectedItem();
    return pItem != NULL ? pItem->GetCaption() : CString();
}

int COvtView::GetViewIndex() const
{
    return m_wndTabs.GetCurSel();
}

// Selects a tab and runs the full change, cancelling requests. An index outside the tabs returns
// FALSE and leaves the selection alone.
BOOL COvtView::SelectView(int nTab)
{
    if (nTab < 0 || nTab >= m_wndTabs.GetItemCount())
        return FALSE;
    m_wndTabs.SetCurSel(nTab);
    OnTabChanged(TRUE);
    return TRUE;
}

// Common path of every tab change. bCancelRequest is TRUE for tab selections and SelectView, and
// FALSE for the activation message, which must leave running requests and queued clicks alone.
void COvtView::OnTabChanged(BOOL bCancelRequest)
{
    m_wndTabs.RecalcLayout();
    if (bCancelRequest)
    {
        // Clicks made while the old view was busy do not reach the new one.
        MSG msg;
        // PeekMessage with a window handle also returns messages for its child windows, so clicks
        // queued for the views inside the tab control are removed too. Only left-button presses
        // are taken out.
        while (::PeekMessage(&msg, m_wndTabs.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        {
        }
        DealMgr.CancelRequest();
    }
    ActivateCurrentView();
}

void COvtView::OnTabSelChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    *pResult = 0;
    OnTabChanged(TRUE);
}

LRESULT COvtView::OnActivateViewMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    OnTabChanged(FALSE);
    return 0;
}

// Adds the tab shortcuts: Ctrl+Tab and Ctrl+Page Down go forward, Ctrl+Shift+Tab and Ctrl+Page Up
// go back. The base class sees the message first, and only a key that changes the tab is reported
// as handled.
BOOL COvtView::PreTranslateMessage(MSG* pMsg)
{
    if (CovView::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN || m_hWnd == NULL || m_wndTabs.GetSafeHwnd() == NULL)
        return FALSE;
    const int nCount = m_wndTabs.GetItemCount();
    // The high bit of GetKeyState tells that the key is held down. The count check also keeps the
    // modulo below from dividing by zero.
    if (nCount <= 0 || (::GetKeyState(VK_CONTROL) & 0x8000) == 0)
        return FALSE;
    const BOOL bShift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    int nStep = 0;
    if ((pMsg->wParam == VK_TAB && !bShift) || pMsg->wParam == VK_NEXT)
        nStep = 1;
    else if ((pMsg->wParam == VK_TAB && bShift) || pMsg->wParam == VK_PRIOR)
        nStep = -1;
    if (nStep == 0)
        return FALSE;
    const int nCur = m_wndTabs.GetCurSel();
    // Adding nCount keeps the sum from going negative. With five tabs, stepping back from 0 gives
    // (0 - 1 + 5) % 5 = 4, and forward from 4 gives (4 + 1 + 5) % 5 = 0. No selection counts as
    // tab 0.
    SelectView(((nCur < 0 ? 0 : nCur) + nStep + nCount) % nCount);
    return TRUE;
}

