#include "MatchReportListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MatchReportPaneHost.h"

BEGIN_MESSAGE_MAP(CMatchReportListWnd, CRowListWnd)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

int MarqueeLevelOfSpeed(int nSpeed)
{
    switch (nSpeed) {
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
        return 6;
    default:
        return -1;
    }
}

CMatchReportListWnd::CMatchReportListWnd()
{
}

CMatchReportListWnd::~CMatchReportListWnd()
{
}

BOOL CMatchReportListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, NULL);
    return CRowListWnd::PreCreateWindow(cs);
}

IMatchReportPaneHost* CMatchReportListWnd::GetPane()
{
    return FindMatchReportPaneHost(this);
}

CMarqueeItem* CMatchReportListWnd::NewItem()
{
    return new (std::nothrow) CMatchReportItem;
}

void CMatchReportListWnd::Reset()
{
    m_reports.ClearPending();
    m_reports.ClearHistory();
    Clear();
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CMatchReportListWnd::RemeasureAll()
{
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        MeasureLine(i);
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

void CMatchReportListWnd::ApplySpeed()
{
    IMatchReportPaneHost* pPane = GetPane();
    const int nLevel = MarqueeLevelOfSpeed(pPane != NULL ? pPane->GetMatchReportSpeed() : 0);
    if (nLevel >= 0)
        m_speed.SetLevel(nLevel);
}

BOOL CMatchReportListWnd::CreateItems(CMarqueeItemArray& arr, int nCount)
{
    return CRowListWnd::CreateItems(arr, nCount);
}

void CMatchReportListWnd::AppendItems(CMarqueeItemArray& arr)
{
    // One report at a time (the placeholder when there is none).
    CMarqueeItemArray added;
    if (!CreateItems(added, 1))
        return;
    m_reports.FillItems(&added);
    arr.insert(arr.end(), added.begin(), added.end());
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

CFont* CMatchReportListWnd::GetFont(int nKind)
{
    return GetEntryFont(nKind);
}

HCURSOR CMatchReportListWnd::LoadItemCursor(UINT nID)
{
    return LoadProgramCursor(nID);
}

void CMatchReportListWnd::EraseBackground(CDC* pDC)
{
    FillSchemeBackground(pDC);
}

void CMatchReportListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CMatchReportListWnd::OnContextMenu(CWnd*, CPoint point)
{
    OnContextMenuNoItem(GetParent(), point.x, point.y);
}
