/*
 * Shows condition hits as items in a scrolling marquee. Ticks go from AddTick into m_store, and
 * MakeFilledItems has the store fill marquee items using the fonts of the parent pane's mode data.
 * The pane is looked up through the window parent on each use, so before the window exists there
 * is no pane, mode data or font, and BindModeData has to run again once it does. Clicks and
 * context menus on a symbol name are handed back to the pane.
 */
#include "SignalListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"

BEGIN_MESSAGE_MAP(CSignalListWnd, CPaneMarqueeWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CSignalListWnd::CSignalListWnd()
{
}

CSignalListWnd::~CSignalListWnd()
{
}

BOOL CSignalListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // CS_DBLCLKS makes Windows send WM_LBUTTONDBLCLK; without it the second click would arrive as
    // another button-down. A class already chosen is kept.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return CPaneMarqueeWnd::PreCreateWindow(cs);
}

CSignalPaneWnd* CSignalListWnd::GetPane()
{
    return GetSafeHwnd() != NULL ? dynamic_cast<CSignalPaneWnd*>(GetParent()) : NULL;
}

CMarqueeItem* CSignalListWnd::NewItem()
{
    // A failed allocation yields NULL. The mouse handlers' casts rely on items being CSignalItem.
    return new (std::nothrow) CSignalItem;
}

BOOL CSignalListWnd::AddTick(int nCondition, int nTick, int nKind)
{
    return m_store.AddTick(nCondition, GetPane(), nTick, nKind);
}

void CSignalListWnd::SetConditionList(CStockList* pList)
{
    m_store.SetConditionList(pList);
    BindModeData();
}

void CSignalListWnd::BindModeData()
{
    CSignalPaneWnd* pPane = GetPane();
    m_store.SetModeData(pPane != NULL ? pPane->GetSignalModeData() : NULL);
}

void CSignalListWnd::Reset()
{
    m_store.Clear();
    Clear();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CSignalListWnd::ApplySpeed()
{
    CSignalPaneWnd* pPane = GetPane();
    CSignalModeData* pMode = pPane != NULL ? pPane->GetSignalModeData() : NULL;
    if (pMode != NULL)
        ApplySpeedSetting(pMode->GetSpeed());
}

BOOL CSignalListWnd::MakeFilledItems(CMarqueeItemArray& arr)
{
    if (!CreateItems(arr, 1))
        return FALSE;
    // With no window yet, the NULL argument gives a DC for the screen, so FillItems still has a
    // context to work with. The old font goes back before dc is destroyed.
    CClientDC dc(GetSafeHwnd() != NULL ? this : NULL);
    CFont* pFont = GetFont(0);
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    m_store.FillItems(arr, &dc, GetFontEntry(0), GetFontEntry(1));
    if (pOld != NULL)
        dc.SelectObject(pOld);
    return TRUE;
}

BOOL CSignalListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    ReplaceWithFilled(arr);
    return TRUE;
}

void CSignalListWnd::OnContextMenuNoItem(CWnd*, int x, int y)
{
    if (CSignalPaneWnd* pPane = GetPane())
        pPane->ShowGeneralMenu(this, x, y);
}

CFontEntry* CSignalListWnd::GetFontEntry(int nKind)
{
    CSignalPaneWnd* pPane = GetPane();
    CSignalModeData* pMode = pPane != NULL ? pPane->GetSignalModeData() : NULL;
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

void CSignalListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    SendNameSymbol(nFlags, point, FALSE);
}

void CSignalListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    SendNameSymbol(nFlags, point, TRUE);
}

void CSignalListWnd::SendNameSymbol(UINT nFlags, CPoint point, BOOL bOpen)
{
    CSignalItem* pItem = dynamic_cast<CSignalItem*>(NameItemAt(point));
    if (pItem == NULL)
    {
        CPaneMarqueeWnd::OnLButtonDown(nFlags, point);
        return;
    }
    // An item with an empty symbol takes the click without changing the page.
    if (CSignalPaneWnd* pPane = GetPane())
        if (!pItem->GetRecord().strSymbol.IsEmpty())
            pPane->SetPageSymbol(pItem->GetRecord().strSymbol, bOpen);
}

void CSignalListWnd::OnContextMenu(CWnd*, CPoint point)
{
    // The message carries screen coordinates: the hit test needs client ones, while both menus
    // open at the untouched screen point.
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    CSignalItem* pItem = dynamic_cast<CSignalItem*>(NameItemAt(ptClient));
    CSignalPaneWnd* pPane = GetPane();
    if (pItem != NULL && pPane != NULL)
    {
        pPane->ShowSymbolMenu(this, point.x, point.y, pItem->GetRecord().strSymbol);
        return;
    }
    OnContextMenuNoItem(GetParent(), point.x, point.y);
}
