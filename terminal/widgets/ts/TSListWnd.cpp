/*
 * Runs a scrolling row of trades. Incoming trades go into m_queue, and new marquee items are
 * filled from there or, when that yields nothing, with a status text. Clicks and menus on a name
 * are passed to the pane host, which is looked up on each use and may be absent. SetSymbols has to
 * come first, since the first items are made only once a list is set.
 */
#include "TSListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "TSPaneHost.h"

BEGIN_MESSAGE_MAP(CTSListWnd, CPaneMarqueeWnd)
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
    // A trade that arrives while the queue is being changed is dropped, not deferred; RemoveSymbol
    // shares the flag.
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
    // Queued trades are lost even when the capacity stays the same.
    m_queue.Clear();
    m_queue.SetCapacity(n);
}

void CTSListWnd::Reset()
{
    // Suspended while items and counters do not match; the former state comes back at the end, so
    // a suspension set by the caller survives.
    const BOOL bOld = SetSuspended(TRUE);
    m_queue.Clear();
    DropAllItems();
    m_nSegmentCount = 0;
    // The row starts again on the next tick: a started row without segments would stay blank
    // while every tick appended an item it never shows.
    m_bStarted = FALSE;
    if (GetSafeHwnd() != NULL) {
        CRect rc;
        GetClientRect(&rc);
        // One window width before the start, whereas Restart begins at 0.
        m_nScrollOffset = -rc.Width();
        Invalidate();
    }
    SetSuspended(bOld);
}

void CTSListWnd::Restart()
{
    m_queue.Clear();
    DropAllItems();
    m_nRunning = 1;
    m_nSegmentCount = 0;
    m_nScrollOffset = 0;
    m_bStarted = FALSE;
}

void CTSListWnd::RemeasureAll()
{
    MeasureAllLines();
}

BOOL CTSListWnd::MakeFilledItems(CMarqueeItemArray& arr)
{
    if (!CreateItems(arr, 1))
        return FALSE;
    if (!m_queue.FillItems(arr))
        m_queue.FillStatus(arr);
    return TRUE;
}

BOOL CTSListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    return m_pSymbols != NULL && ReplaceWithFilled(arr);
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

void CTSListWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneMarqueeWnd::OnSize(nType, cx, cy);
    MeasureAllLines();
}

BOOL CTSListWnd::SendNameSymbol(CPoint point, BOOL bViaMainFrame)
{
    CTSItem* pItem = dynamic_cast<CTSItem*>(NameItemAt(point));
    if (pItem == NULL)
        return FALSE;
    ITSPaneHost* pPane = GetPane();
    if (pPane != NULL)
        pPane->SendPageSymbol(pItem->GetSymbol(), bViaMainFrame);
    // TRUE even without a pane: the click hit a name, so the caller does not hand it on to the
    // base class.
    return TRUE;
}

void CTSListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!SendNameSymbol(point, FALSE))
        CPaneMarqueeWnd::OnLButtonDown(nFlags, point);
}

void CTSListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double click off the names goes straight to CWnd, past the marquee base class.
    if (!SendNameSymbol(point, TRUE))
        CWnd::OnLButtonDblClk(nFlags, point);
}

void CTSListWnd::OnContextMenu(CWnd*, CPoint point)
{
    // The hit test needs client coordinates; the menus get the original screen position.
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    CTSItem* pItem = dynamic_cast<CTSItem*>(NameItemAt(ptClient));
    ITSPaneHost* pPane = GetPane();
    if (pItem != NULL && pItem->GetIndex() >= 0 && pPane != NULL) {
        pPane->ShowSymbolMenu(point.x, point.y, pItem->GetIndex());
        return;
    }
    OnContextMenuNoItem(GetParent(), point.x, point.y);
}
