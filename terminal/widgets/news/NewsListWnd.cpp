#include "NewsListWnd.h"

#include "FontEntry.h"
#include "Lookups.h"
#include "MatchReportListWnd.h"
#include "NewsPaneHost.h"

namespace {
NewsReadHandler g_pfnNewsRead = NULL;
} // namespace

void SetNewsReadHandler(NewsReadHandler pfnHandler)
{
    g_pfnNewsRead = pfnHandler;
}

BOOL ShowNewsInReadBar(CWnd* pWnd, const BYTE* pRecord)
{
    return g_pfnNewsRead != NULL && pRecord != NULL && g_pfnNewsRead(pWnd, pRecord);
}

BEGIN_MESSAGE_MAP(CNewsListWnd, CRowListWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CNewsListWnd::CNewsListWnd()
{
}

CNewsListWnd::~CNewsListWnd()
{
}

BOOL CNewsListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0, NULL);
    return CRowListWnd::PreCreateWindow(cs);
}

INewsPaneHost* CNewsListWnd::GetPane()
{
    return FindNewsPaneHost(this);
}

CMarqueeItem* CNewsListWnd::NewItem()
{
    return new (std::nothrow) CNewsItem;
}

void CNewsListWnd::Reset()
{
    m_headlines.Reset();
    Clear();
}

void CNewsListWnd::ApplySpeed(int nSpeed)
{
    const int nLevel = MarqueeLevelOfSpeed(nSpeed);
    if (nLevel >= 0)
        m_speed.SetLevel(nLevel);
}

void CNewsListWnd::ApplySpeed()
{
    INewsPaneHost* pPane = GetPane();
    ApplySpeed(pPane != NULL ? pPane->GetNewsSpeed() : 0);
}

void CNewsListWnd::RemeasureAll()
{
    INewsPaneHost* pPane = GetPane();
    if (pPane == NULL || !pPane->HasNewsModeData())
        return;
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        MeasureLine(i);
    Invalidate();
}

BOOL CNewsListWnd::CreateItems(CMarqueeItemArray& arr, int nCount)
{
    return CRowListWnd::CreateItems(arr, nCount);
}

BOOL CNewsListWnd::FillItem(CNewsItem* pItem)
{
    INewsPaneHost* pPane = GetPane();
    CNewsHeadline headline;
    if (pItem == NULL || !m_headlines.NextHeadline(headline, pPane != NULL ? pPane->GetCurrentNews() : NULL))
        return FALSE;
    CFontEntry* pEntry = GetFontEntry(0);
    if (GetSafeHwnd() == NULL) {
        pItem->SetHeadline(headline, NULL, pEntry);
        return TRUE;
    }
    CClientDC dc(this);
    CFont* pOld = pEntry != NULL && pEntry->GetFont() != NULL ? dc.SelectObject(pEntry->GetFont()) : NULL;
    pItem->SetHeadline(headline, &dc, pEntry);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    return TRUE;
}

BOOL CNewsListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    if (m_headlines.GetPendingCount() == 0)
        return FALSE;
    CMarqueeItemArray made;
    if (!CreateItems(made, 1))
        return FALSE;
    if (!FillItem(static_cast<CNewsItem*>(made[0]))) {
        DeleteItems(made);
        return FALSE;
    }
    DeleteItems(arr);
    arr.swap(made);
    return TRUE;
}

void CNewsListWnd::AppendItems(CMarqueeItemArray& arr)
{
    const int n = m_headlines.GetHistoryCount() > 0 ? 1 : 0;
    if (n == 0)
        return;
    CMarqueeItemArray added;
    if (!CreateItems(added, n))
        return;
    for (CMarqueeItem* pItem : added) {
        if (!FillItem(static_cast<CNewsItem*>(pItem)))
            break;
    }
    arr.insert(arr.end(), added.begin(), added.end());
}

void CNewsListWnd::OnContextMenuNoItem(CWnd*, int x, int y)
{
    INewsPaneHost* pPane = GetPane();
    if (pPane != NULL)
        pPane->ShowContextMenu(this, x, y);
}

CFontEntry* CNewsListWnd::GetFontEntry(int nKind)
{
    INewsPaneHost* pPane = GetPane();
    return pPane != NULL ? pPane->GetNewsFont(nKind) : NULL;
}

CFont* CNewsListWnd::GetFont(int nKind)
{
    return GetEntryFont(nKind);
}

HCURSOR CNewsListWnd::LoadItemCursor(UINT nID)
{
    return LoadProgramCursor(nID);
}

void CNewsListWnd::EraseBackground(CDC* pDC)
{
    FillSchemeBackground(pDC);
}

void CNewsListWnd::OnSize(UINT nType, int cx, int cy)
{
    CRowListWnd::OnSize(nType, cx, cy);
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        MeasureLine(i);
}

void CNewsListWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int nCode = HitTest(point.x, point.y);
    CNewsItem* pItem = nCode != 0 ? dynamic_cast<CNewsItem*>(GetItemByCode(nCode)) : NULL;
    if (pItem != NULL) {
        BYTE record[NEWS_HEADLINE_RECORD];
        memcpy(record, pItem->GetRecord(), sizeof(record));
        ShowNewsInReadBar(this, record);
    }
    CRowListWnd::OnLButtonUp(nFlags, point);
}
