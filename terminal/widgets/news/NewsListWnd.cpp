/*
 * Scrolls news headlines and opens the clicked one through a handler set by the program. Headlines
 * wait in m_headlines; FillItem takes the newest, refilled from the host's current news if need
 * be, and measures it in the host's font. Font, speed, menu and current news come from the pane
 * host, which may be NULL.
 */
#include "NewsListWnd.h"

#include "FontEntry.h"
#include "Lookups.h"
#include "NewsPaneHost.h"

namespace {
// One handler shared by all news windows; until it is set, ShowNewsInReadBar returns FALSE.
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

BEGIN_MESSAGE_MAP(CNewsListWnd, CPaneMarqueeWnd)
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
    return CPaneMarqueeWnd::PreCreateWindow(cs);
}

INewsPaneHost* CNewsListWnd::GetPane()
{
    return FindNewsPaneHost(this);
}

CMarqueeItem* CNewsListWnd::NewItem()
{
    return new (std::nothrow) CNewsMarqueeItem;
}

void CNewsListWnd::Reset()
{
    m_headlines.Clear();
    Clear();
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
    MeasureAllLines();
    Invalidate();
}

BOOL CNewsListWnd::FillItem(CNewsMarqueeItem* pItem)
{
    INewsPaneHost* pPane = GetPane();
    CNewsHeadlineEntry headline;
    // pItem is tested first, so a NULL item uses up no headline.
    if (pItem == NULL || !m_headlines.TakeNewest(headline, pPane != NULL ? pPane->GetCurrentNews() : NULL))
        return FALSE;
    CFontEntry* pEntry = GetFontEntry(0);
    // Without a window there is no client DC, so the item is set with a NULL one.
    if (GetSafeHwnd() == NULL) {
        pItem->SetHeadline(headline, NULL, pEntry);
        return TRUE;
    }
    CClientDC dc(this);
    // The font is selected for measuring, and the old one must be put back before dc is released.
    CFont* pOld = pEntry != NULL && pEntry->GetFont() != NULL ? dc.SelectObject(pEntry->GetFont()) : NULL;
    pItem->SetHeadline(headline, &dc, pEntry);
    if (pOld != NULL)
        dc.SelectObject(pOld);
    return TRUE;
}

BOOL CNewsListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    if (m_headlines.GetQueueCount() == 0)
        return FALSE;
    // The new item is built in a local array, so arr keeps its items on any failure; they are
    // deleted only once the replacement is ready.
    CMarqueeItemArray made;
    if (!CreateItems(made, 1))
        return FALSE;
    if (!FillItem(static_cast<CNewsMarqueeItem*>(made[0]))) {
        DeleteItems(made);
        return FALSE;
    }
    DeleteItems(arr);
    arr.swap(made);
    return TRUE;
}

BOOL CNewsListWnd::MakeFilledItems(CMarqueeItemArray& arr)
{
    // Nothing is created until a headline has been fed since the last Clear. The queue itself may
    // be empty, because taking a headline refills it.
    if (m_headlines.GetRecentCount() == 0 || !CreateItems(arr, 1))
        return FALSE;
    FillItem(static_cast<CNewsMarqueeItem*>(arr[0]));
    return TRUE;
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

void CNewsListWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneMarqueeWnd::OnSize(nType, cx, cy);
    // Measures again after the base class has handled the new size.
    MeasureAllLines();
}

void CNewsListWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int nCode = HitTest(point.x, point.y);
    CNewsMarqueeItem* pItem = nCode != 0 ? dynamic_cast<CNewsMarqueeItem*>(GetItemByCode(nCode)) : NULL;
    if (pItem != NULL) {
        // The handler gets a copy of the record, so it does not depend on the item living on while
        // it runs.
        BYTE record[NEWS_ITEM_SIZE];
        memcpy(record, pItem->GetRecord(), sizeof(record));
        ShowNewsInReadBar(this, record);
    }
    CPaneMarqueeWnd::OnLButtonUp(nFlags, point);
}
