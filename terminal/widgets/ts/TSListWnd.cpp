#include "TSListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "TSPaneHost.h"

BEGIN_MESSAGE_MAP(CTSListWnd, CRowListWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CTSListWnd::CTSListWnd() : m_pSymbols(NULL), m_bBusy(FALSE)
{
}

CTSListWnd::~CTSListWnd()
{
}

BOOL CTSListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CRowListWnd::PreCreateWindow(cs);
}

ITSPaneHost* CTSListWnd::GetPane()
{
    return FindTSPaneHost(this);
}

CMarqueeItem* CTSListWnd::NewItem()
{
    return new (std::nothrow) CTSItem;
}

void CTSListWnd::SetSymbols(CStockList* pList)
{
    if (pList == NULL)
        return;
    m_pSymbols = pList;
    m_queue.SetSymbols(pList);
}

void CTSListWnd::AddTrade(int nIndex, const CTSTradeValues* pValues, int nIgnored)
{
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    m_queue.AddTrade(nIndex, pValues, nIgnored);
    m_bBusy = FALSE;
}

void CTSListWnd::RemoveSymbol(int nIndex)
{
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    m_queue.RemoveSymbol(nIndex);
    m_bBusy = FALSE;
}

void CTSListWnd::SetCapacity(int n)
{
    if (n < 0)
        return;
    m_queue.ClearPending();
    m_queue.ClearHistory();
    m_queue.SetCapacity(n);
}

void CTSListWnd::Reset()
{
    const BOOL bOld = SetSuspended(TRUE);
    m_queue.ClearPending();
    m_queue.ClearHistory();
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        DeleteItems(m_segments[i]);
    m_nSegmentCount = 0;
    if (GetSafeHwnd() != NULL) {
        CRect rc;
        GetClientRect(&rc);
        m_nScrollOffset = -rc.Width();
        Invalidate();
    }
    SetSuspended(bOld);
}

void CTSListWnd::Restart()
{
    m_queue.ClearPending();
    m_queue.ClearHistory();
    DropAllItems();
    m_nRunning = 1;
    m_nSegmentCount = 0;
    m_nScrollOffset = 0;
    m_bStarted = FALSE;
}

void CTSListWnd::RemeasureAll()
{
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        MeasureLine(i);
}

BOOL CTSListWnd::CreateItems(CMarqueeItemArray& arr, int nCount)
{
    return CRowListWnd::CreateItems(arr, nCount);
}

BOOL CTSListWnd::MakeFilledItems(CMarqueeItemArray& arr)
{
    int n = m_queue.GetPendingCount();
    if (n > 1)
        n = 1;
    if (n < 1)
        n = 1;
    if (!CreateItems(arr, n))
        return FALSE;
    if (!m_queue.FillItems(arr))
        m_queue.FillStatus(arr);
    return TRUE;
}

void CTSListWnd::AppendItems(CMarqueeItemArray& arr)
{
    CMarqueeItemArray added;
    if (!MakeFilledItems(added))
        return;
    arr.insert(arr.end(), added.begin(), added.end());
}

BOOL CTSListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    if (m_pSymbols == NULL)
        return FALSE;
    CMarqueeItemArray made;
    if (!MakeFilledItems(made))
        return FALSE;
    DeleteItems(arr);
    arr.swap(made);
    return TRUE;
}

void CTSListWnd::OnContextMenuNoItem(CWnd*, int x, int y)
{
    ITSPaneHost* pPane = GetPane();
    if (pPane != NULL)
        pPane->ShowGeneralMenu(this, x, y);
}

CFontEntry* CTSListWnd::GetFontEntry(int nKind)
{
    ITSPaneHost* pPane = GetPane();
    return pPane != NULL ? pPane->GetTSFont(nKind) : NULL;
}

CFont* CTSListWnd::GetFont(int nKind)
{
    return GetEntryFont(nKind);
}

HCURSOR CTSListWnd::LoadItemCursor(UINT nID)
{
    return LoadProgramCursor(nID);
}

void CTSListWnd::EraseBackground(CDC* pDC)
{
    FillSchemeBackground(pDC);
}

void CTSListWnd::OnSize(UINT nType, int cx, int cy)
{
    CRowListWnd::OnSize(nType, cx, cy);
    RemeasureAll();
}

BOOL CTSListWnd::SendNameSymbol(CPoint point, BOOL bViaMainFrame)
{
    const int nCode = HitTest(point.x, point.y);
    if (nCode == 0 || nCode % 10 != 1)
        return FALSE;
    CTSItem* pItem = dynamic_cast<CTSItem*>(GetItemByCode(nCode));
    ITSPaneHost* pPane = GetPane();
    if (pItem != NULL && pPane != NULL)
        pPane->SendPageSymbol(pItem->GetSymbol(), bViaMainFrame);
    return TRUE;
}

void CTSListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!SendNameSymbol(point, FALSE))
        CRowListWnd::OnLButtonDown(nFlags, point);
}

void CTSListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!SendNameSymbol(point, TRUE))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CTSListWnd::OnContextMenu(CWnd*, CPoint point)
{
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    const int nCode = HitTest(ptClient.x, ptClient.y);
    ITSPaneHost* pPane = GetPane();
    if (nCode != 0 && nCode % 10 == 1 && pPane != NULL) {
        CTSItem* pItem = dynamic_cast<CTSItem*>(GetItemByCode(nCode));
        if (pItem != NULL && pItem->GetIndex() >= 0) {
            pPane->ShowSymbolMenu(point.x, point.y, pItem->GetIndex());
            return;
        }
    }
    OnContextMenuNoItem(GetParent(), point.x, point.y);
}
