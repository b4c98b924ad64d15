/*
 * Hosts the module view as a child window filling this sub-window, and draws nothing itself. A
 * symbol change, a refresh and a showing all end in CreateModuleView, which destroys the view's
 * window and builds a new one around the current stock key. Data notices are ignored here, and a
 * layout change only refreshes the view's font. Focus and clicks are passed up to the owning pane,
 * whose parent chain also leads to the page view.
 */
#include "TickHKWnd.h"

#include "PageCells.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "PageViewWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickHKWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickHKWnd, CTickChildWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CTickHKWnd::CTickHKWnd() : m_pCurrent(NULL)
{
    m_view.SetEmbedded(TRUE);
}

CTickHKWnd::~CTickHKWnd()
{
}

BOOL CTickHKWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps this window's own painting out of the area the view covers.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0);
    return CTickChildWnd::PreCreateWindow(cs);
}

CPaneWnd* CTickHKWnd::OwnerPaneWnd() const
{
    return GetOwnerPane() != NULL ? GetOwnerPane()->GetPaneWnd() : NULL;
}

BOOL CTickHKWnd::CreateModuleView()
{
    // A CWnd still attached to a window cannot be created again, so the old window goes first.
    if (m_view.m_hWnd != NULL)
        m_view.DestroyWindow();
    if (m_hWnd == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    if (!m_view.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kViewId))
        return FALSE;
    // The stock is read before it is handed over, and the view has it before OnInitView runs.
    UpdateCurrentStock();
    m_view.SetStock(m_pCurrent);
    m_view.OnInitView();
    return TRUE;
}

void CTickHKWnd::UpdateCurrentStock()
{
    m_pCurrent = GetStockKey();
    CPaneWnd* pPane = OwnerPaneWnd();
    // The key is already stored by now, even if null; only the focus step below is skipped.
    if (m_pCurrent == NULL || pPane == NULL || pPane->m_hWnd == NULL || !pPane->IsWindowVisible())
        return;
    CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(pPane->GetParent());
    if (pFrame != NULL && CPaneFrame::IsActiveFrame(pFrame))
        pPane->SetFocus();
}

CWnd* CTickHKWnd::GetHostPageView() const
{
    CPaneWnd* pPane = OwnerPaneWnd();
    if (pPane == NULL || pPane->m_hWnd == NULL)
        return NULL;
    CWnd* pFrame = pPane->GetParent();
    CWnd* pUp = pFrame != NULL ? pFrame->GetParent() : NULL;
    return pUp != NULL ? pUp->GetParent() : NULL;
}

CWnd* CTickHKWnd::GetHostView() const
{
    CWnd* pView = GetHostPageView();
    return pView != NULL ? pView->GetParent() : NULL;
}

int CTickHKWnd::GetHostFontSize() const
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL ? pMode->GetFontSize() : 0;
}

void CTickHKWnd::ActivatePaneFrame()
{
    CPaneWnd* pPane = OwnerPaneWnd();
    if (pPane == NULL || pPane->m_hWnd == NULL)
        return;
    if (IPageCells* pCells = GetPageCellsOfPane(pPane))
        pCells->ActivatePaneOf(pPane);
}

void CTickHKWnd::Draw(CDC*)
{
}

void CTickHKWnd::OnSymbolChanged()
{
    CreateModuleView();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickHKWnd::OnDataNotify(const CQuoteNotice&, BOOL)
{
}

void CTickHKWnd::OnLayoutChange()
{
    if (m_view.m_hWnd != NULL)
        m_view.RefreshFont();
}

void CTickHKWnd::OnColorsChanged()
{
    UpdateCurrentStock();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickHKWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

void CTickHKWnd::RefreshNow()
{
    OnSymbolChanged();
}

void CTickHKWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || GetTickModeData() == NULL)
        return;
    if (dynamic_cast<CPageViewWnd*>(GetHostPageView()) != NULL)
        m_view.PrintDraw(pDC, nScale);
}

void CTickHKWnd::OnDestroy()
{
    // The view is a member object, so only its window is destroyed here, while its parent still
    // exists.
    if (m_view.m_hWnd != NULL)
        m_view.DestroyWindow();
    CTickChildWnd::OnDestroy();
}

void CTickHKWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_view.m_hWnd != NULL)
        m_view.MoveWindow(0, 0, cx, cy);
}

void CTickHKWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The click selects the owning pane first.
    CPaneWnd* pPane = OwnerPaneWnd();
    if (pPane != NULL && pPane->m_hWnd != NULL)
    {
        // Converts to the pane's client coordinates: with this window at (100, 50) in the pane, a
        // click at (10, 20) is posted as (110, 70).
        MapWindowPoints(pPane, &point, 1);
        pPane->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
        // The mapping overwrote the point, so it is taken again from the cursor for the base
        // handler.
        GetCursorPos(&point);
        ScreenToClient(&point);
    }
    CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CTickHKWnd::OnSetFocus(CWnd* pOldWnd)
{
    CTickChildWnd::OnSetFocus(pOldWnd);
    CPaneWnd* pPane = OwnerPaneWnd();
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SetFocus();
}
