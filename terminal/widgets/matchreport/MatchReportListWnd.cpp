/*
 * Shows match reports as a marquee. Lines parsed elsewhere wait in m_reports; MakeFilledItems
 * creates one item and lets the queue fill it, while speed, fonts and the general menu come from
 * the pane host. The host is looked up on each use and may be NULL, in which case speed 0, no font
 * and no menu result.
 */
#include "MatchReportListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MatchReportPaneHost.h"

BEGIN_MESSAGE_MAP(CMatchReportListWnd, CPaneMarqueeWnd)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CMatchReportListWnd::CMatchReportListWnd()
{
}

CMatchReportListWnd::~CMatchReportListWnd()
{
}

BOOL CMatchReportListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK to this window; a class name already
    // set is kept.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, NULL);
    return CPaneMarqueeWnd::PreCreateWindow(cs);
}

IMatchReportPaneHost* CMatchReportListWnd::GetPane()
{
    return FindMatchReportPaneHost(this);
}

CMarqueeItem* CMatchReportListWnd::NewItem()
{
    // With nothrow a failed allocation gives NULL instead of an exception.
    return new (std::nothrow) CMatchReportItem;
}

void CMatchReportListWnd::Reset()
{
    m_reports.Clear();
    Clear();
    // Reset may run before the window exists, and Invalidate needs a window handle.
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CMatchReportListWnd::ApplySpeed()
{
    IMatchReportPaneHost* pPane = GetPane();
    ApplySpeedSetting(pPane != NULL ? pPane->GetMatchReportSpeed() : 0);
}

BOOL CMatchReportListWnd::MakeFilledItems(CMarqueeItemArray& arr)
{
    if (!CreateItems(arr, 1))
        return FALSE;
    m_reports.FillItems(&arr);
    return TRUE;
}

BOOL CMatchReportListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    AppendItems(arr);
    return TRUE;
}

void CMatchReportListWnd::OnContextMenuNoItem(CWnd*, int x, int y)
{
    IMatchReportPaneHost* pPane = GetPane();
    if (pPane != NULL)
        pPane->ShowGeneralMenu(this, x, y);
}

CFontEntry* CMatchReportListWnd::GetFontEntry(int nKind)
{
    IMatchReportPaneHost* pPane = GetPane();
    return pPane != NULL ? pPane->GetMatchReportFont(nKind) : NULL;
}

void CMatchReportListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CMatchReportListWnd::OnContextMenu(CWnd*, CPoint point)
{
    // WM_CONTEXTMENU gives screen coordinates, and they are passed on unconverted.
    OnContextMenuNoItem(GetParent(), point.x, point.y);
}
