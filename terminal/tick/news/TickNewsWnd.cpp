/*
 * Shows one symbol's headlines in a grid with a scroll bar, merged from a cached news list and a
 * stock news cache. BuildDateRange picks the end date and splits the day window between the two
 * sources, BuildLists loads them, and FillMerged joins them into the list that the window counts
 * and scrolls by. Notices either reload one source, add a single item or rebuild everything, and
 * the layout then follows the new item count. The date range, filter and symbol codes are kept
 * between calls, so BuildDateRange and BuildCacheList have to run before single items can be
 * added.
 */
#include "TickNewsWnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <ctime>
#include <new>

#include "FontEntry.h"
#include "NewsCache.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickNewsWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickNewsWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// yyyymmdd with year, month and day all present; FALSE otherwise.
BOOL ParseFullDate(const CString& strDate, int& y, int& m, int& d)
{
    if (strDate.GetLength() != 8)
        return FALSE;
    // Checking each character keeps out signs and blanks that atoi would accept, and eight digits
    // fit in an int.
    for (int i = 0; i < 8; ++i)
        if (strDate[i] < '0' || strDate[i] > '9')
            return FALSE;
    const int n = atoi(strDate);
    y = n / 10000;
    m = n / 100 % 100;
    d = n % 100;
    return y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Days since 1970-01-01 of a civil date.
long DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March here, so a leap day falls at the end of its year and needs no
    // special case. For 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080;
    // 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long)doe - 719468;
}

// Inverse of DaysFromCivil, giving yyyymmdd text. For -1 it finds era 4, doe 135079, yoe 369, doy
// 305 and mp 9, which is day 31 of month 12 in 1969, so "19691231".
CString CivilFromDays(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    const int y = (int)(yoe + era * 400) + (m <= 2);
    CString s;
    s.Format("%.4d%.2d%.2d", y, m, d);
    return s;
}

} // namespace

// Goes through day numbers so that month and year ends come out right: "20240301" gives
// "20240229". Text that is not a full date comes back unchanged.
CString CTickNewsWnd::PreviousDay(const CString& strDate)
{
    int y, m, d;
    if (!ParseFullDate(strDate, y, m, d))
        return strDate;
    return CivilFromDays(DaysFromCivil(y, m, d) - 1);
}

// Divides a window ending at nDate: the cached list covers the days from its earliest one on, and
// stock news covers the older rest. An empty strStockEnd with zero nStockDays means that no stock
// news is needed.
CTickNewsWnd::DateRange CTickNewsWnd::SplitDateRange(int nDate, const CString& strEarliest)
{
    DateRange r;
    r.strDate.Format("%d", nDate);
    r.nStockDays = kWindowDays;
    // These values stand when nDate is no full date; nDate 0 gives the text "0", which
    // AddNotifiedItem tests for.
    r.strCacheFrom = r.strCacheTo = r.strStockEnd = r.strDate;
    int y, m, d;
    if (!ParseFullDate(r.strDate, y, m, d))
        return r;
    const long nEnd = DaysFromCivil(y, m, d);
    CString strE = strEarliest;
    int ey, em, ed;
    if (!ParseFullDate(strE, ey, em, ed))
    {
        strE = r.strDate;
        ey = y, em = m, ed = d;
    }
    // Days between the earliest cached day and the end day. With 20240105 and 20240110 it is 5: if
    // kWindowDays is larger, the cache covers six days, and stock news ends on 20240104 and
    // supplies kWindowDays - 6.
    const long h = nEnd - DaysFromCivil(ey, em, ed);
    if (h < kWindowDays)
    {
        r.strStockEnd = PreviousDay(strEarliest);
        r.nStockDays = kWindowDays - (int)h - 1;
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
    }
    else if (h == kWindowDays)
    {
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    else
    {
        r.strCacheTo = r.strDate;
        // Both ends count, so going back kWindowDays - 1 days gives exactly kWindowDays days.
        r.strCacheFrom = CivilFromDays(nEnd - (kWindowDays - 1));
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    return r;
}

CTickNewsWnd::CTickNewsWnd() : m_pMerged(NULL), m_pCacheList(NULL), m_pStockNews(NULL) {}

// The window owns all three lists; deleting one that is still NULL does nothing.
CTickNewsWnd::~CTickNewsWnd()
{
    delete m_pMerged;
    delete m_pCacheList;
    delete m_pStockNews;
}

void CTickNewsWnd::GetSymbolAndDays(CString& strSymbol, int& nDays) const
{
    strSymbol = m_strSymbol;
    nDays = m_range.nStockDays;
}

// Uses the later of the quote's local date and the last news date as the end of the window.
// Returns FALSE only without a stock key, leaving the former range and symbol in place.
BOOL CTickNewsWnd::BuildDateRange()
{
    CStockKey* pStock = GetStockKey();
    if (pStock == NULL)
        return FALSE;
    int nDate = 0;
    if (pStock->IsQuoteValid()) {
        const time_t t = (time_t)(UINT32)pStock->GetField(3);
        const struct tm* pTm = t != 0 ? localtime(&t) : NULL;
        // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 make 20240105.
        if (pTm != NULL)
            nDate = (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
    }
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CString strLatest, strEarliest;
    // yyyymmdd numbers sort like dates, so a plain comparison finds the later day.
    if (pData != NULL && pData->GetNewsLastDate(strLatest) && atoi(strLatest) > nDate)
        nDate = atoi(strLatest);
    if (pData != NULL)
        pData->GetNewsFirstDate(strEarliest);
    char szID[OVSTOCK_MAXID + 1] = {};
    pStock->GetID(szID);
    m_strSymbol = szID;
    m_range = SplitDateRange(nDate, strEarliest);
    return TRUE;
}

BOOL CTickNewsWnd::FillNewsFilter(CNewsFilter* pFilter)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL && pData->IsNewsAuthorized(pFilter);
}

// Replaces the cached list for the current stock key. On failure m_pCacheList stays NULL and
// FillMerged goes on without it. The filter and codes are members because AddNotifiedItem needs
// the same ones for later items.
BOOL CTickNewsWnd::BuildCacheList(const CString& strFrom, const CString& strTo)
{
    delete m_pCacheList;
    m_pCacheList = NULL;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    m_filter.Reset();
    m_arrCodes.RemoveAll();
    CNewsList* pList = NULL;
    if (pData == NULL || !FillNewsFilter(&m_filter) || !pData->NewNewsReader(&pList))
        return FALSE;
    m_filter.SetFilterBySymbol(TRUE);
    m_filter.SetFilterByDate(TRUE);
    if (!pList->CollectSymbols(NULL, GetStockKey(), m_arrCodes) ||
        !pList->Build(&m_filter, &m_arrCodes, NULL, strFrom, strTo, -1)) {
        // The reader is still owned here, since it becomes m_pCacheList only after both steps
        // succeed.
        delete pList;
        return FALSE;
    }
    m_pCacheList = pList;
    return TRUE;
}

// Replaces the stock news part. An empty strEnd or no days returns FALSE with m_pStockNews NULL,
// which is also the normal outcome when the cached list covers the whole window.
BOOL CTickNewsWnd::BuildStockNewsList(const CString& strSymbol, const CString& strEnd, int nDays)
{
    delete m_pStockNews;
    m_pStockNews = NULL;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsCache* pCache = NULL;
    if (pData == NULL || strEnd.IsEmpty() || nDays <= 0 ||
        !pData->CreateStockNewsCache(strSymbol, strEnd, nDays, &pCache) || pCache == NULL)
        return FALSE;
    m_pStockNews = pCache;
    return TRUE;
}

BOOL CTickNewsWnd::FillMerged(CNewsItemList* pList) const
{
    // A source that is NULL is skipped, so with neither present the list stays empty and the
    // result is TRUE.
    BOOL bOk = TRUE;
    if (m_pCacheList != NULL)
        bOk = pList->FillFromNews(m_pCacheList);
    if (bOk && m_pStockNews != NULL)
        bOk = pList->FillFromStockNews(m_pStockNews);
    return bOk;
}

// Rebuilds the chosen sources, then merges both, so a source that was not chosen takes part with
// its present contents. FALSE can come with a usable list in *ppList when one source failed, so
// callers must check the pointer as well as the result.
BOOL CTickNewsWnd::BuildLists(CNewsItemList** ppList, BOOL bCache, BOOL bStock)
{
    if (ppList == NULL)
        return FALSE;
    // The old list is deleted first, so *ppList must be NULL or an owned list on entry.
    delete *ppList;
    *ppList = NULL;
    CNewsItemList* pList = new (std::nothrow) CNewsItemList;
    if (pList == NULL)
        return FALSE;
    BOOL bOk = TRUE;
    if (bCache)
        bOk = BuildCacheList(m_range.strCacheFrom, m_range.strCacheTo) && bOk;
    // The call stands before bOk, so stock news is loaded even after the cached list failed.
    if (bStock)
        bOk = BuildStockNewsList(m_strSymbol, m_range.strStockEnd, m_range.nStockDays) && bOk;
    if (!FillMerged(pList)) {
        delete pList;
        return FALSE;
    }
    *ppList = pList;
    return bOk;
}

// Adds the notice's headline to the cached list and merges again. Returns the number added, or 0
// if nothing was added or the merge failed.
int CTickNewsWnd::AddNotifiedItem(const CQuoteNotice& notice)
{
    if (m_range.strDate == "0" || m_pCacheList == NULL || notice.Kind() != KNN_NEWSTICK)
        return 0;
    // The quote-data manager's cage took the headline before the notice came here.
    const int nAdded = m_pCacheList->AddItem(notice, &m_filter, &m_arrCodes, NULL, "", "");
    if (nAdded <= 0)
        return 0;
    // The whole list again: the new item need not be the newest one.
    CNewsItemList* pList = new (std::nothrow) CNewsItemList;
    if (pList == NULL || !FillMerged(pList)) {
        delete pList;
        return 0;
    }
    // The old list goes only after the new one is complete, so a failed merge leaves the window
    // with its former items.
    delete m_pMerged;
    m_pMerged = pList;
    return nAdded;
}

// ---------------------------------------------------------------------------------------------
// The window

int CTickNewsWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTickChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Both children start with no size; PlaceChildren gives them their places.
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollId, 0,
                         ScrollBarStyle()) ||
        !m_grid.CreateGrid(this, CRect(0, 0, 0, 0), kGridId))
        return -1;
    return 0;
}

void CTickNewsWnd::Draw(CDC* pDC)
{
    if (pDC == NULL || GetTickModeData() == NULL)
        return;
    CRect rc;
    if (pDC->GetClipBox(&rc) == NULLREGION || rc.IsRectEmpty())
        GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(20));
}

// Leaves three usable widths even when it returns FALSE for lack of a font, so ApplyColumnWidths
// can go on regardless. An nWidth of 0 or less means the grid's own client width, or this window's
// before the grid exists.
BOOL CTickNewsWnd::MeasureColumns(std::vector<int>& widths, int nWidth)
{
    widths.assign(3, 10);
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont == NULL)
        return FALSE;
    if (nWidth <= 0)
    {
        CRect rc;
        if (m_grid.m_hWnd != NULL)
            m_grid.GetClientRect(&rc);
        else
            GetClientRect(&rc);
        nWidth = rc.Width();
    }
    widths[0] = pFont->GetTextExtent(NULL, ">> ").cx;
    widths[1] = pFont->GetTextExtent(NULL, "MM/DD 00:00").cx;
    // The headline takes what is left: 300 pixels with columns of 20 and 80 leave 200, and a grid
    // that is too narrow leaves 0.
    widths[2] = std::max(0, nWidth - widths[0] - widths[1]);
    return TRUE;
}

void CTickNewsWnd::ApplyColumnWidths()
{
    if (m_grid.m_hWnd == NULL)
        return;
    std::vector<int> widths;
    MeasureColumns(widths, 0);
    // The columns are added only while there are fewer than three; later calls just change their
    // widths.
    if (m_grid.GetColumnCount() < 3)
    {
        m_grid.RemoveAllColumns();
        m_grid.AddColumn("", widths[0]);
        m_grid.AddColumn("時間", widths[1]);
        m_grid.AddColumn("標題", widths[2]);
    }
    m_grid.SetColumnWidths(widths);
}

void CTickNewsWnd::UpdateScrollBar()
{
    if (m_scroll.m_hWnd == NULL || m_grid.m_hWnd == NULL)
        return;
    const int nCount = m_pMerged != NULL ? m_pMerged->GetCount() : 0;
    // The range ends at the last item, and Windows stops the thumb a page earlier: 50 items with
    // 10 visible rows give range 0 to 49 and a highest position of 40.
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, nCount - 1),
                     (UINT)m_grid.GetVisibleRowCount(0), m_grid.GetTopRow(), 0};
    m_scroll.SetScrollInfo(&si, TRUE);
    m_scroll.ColorSetChange(ScrollBarStyle());
}

// Shows the bar only when the items outnumber the rows that fit in cy; exactly as many items as
// rows need no bar.
void CTickNewsWnd::PlaceChildren(int cx, int cy)
{
    if (m_grid.m_hWnd == NULL || m_scroll.m_hWnd == NULL)
        return;
    const int nCount = m_pMerged != NULL ? m_pMerged->GetCount() : 0;
    if (nCount > m_grid.GetVisibleRowCount(cy))
    {
        // In bare full screen the bar lies past the right edge, where it cannot be seen.
        const BOOL bBare = IsBareFullScreen();
        const int x = bBare ? cx : cx - kScrollWidth;
        m_scroll.MoveWindow(x, 0, kScrollWidth, cy);
        m_scroll.ShowWindow(SW_SHOW);
        m_grid.MoveWindow(0, 0, bBare ? cx : std::max(0, x), cy);
    }
    else
    {
        m_scroll.ShowWindow(SW_HIDE);
        m_grid.MoveWindow(0, 0, cx, cy);
    }
    UpdateScrollBar();
}

// Loads both sources anew and lays the window out again. Without a stock key the present lists
// stay, but the layout is still refreshed.
void CTickNewsWnd::Rebuild()
{
    if (m_hWnd == NULL)
        return;
    m_grid.RecalcRowHeight();
    if (BuildDateRange())
        BuildLists(&m_pMerged, TRUE, TRUE);
    // The same items keep their place when they are listed again.
    m_grid.KeepPosition();
    ApplyColumnWidths();
    UpdateScrollBar();
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
    // Showing or hiding the bar may have changed the grid's width, so the headline column is
    // measured again.
    ApplyColumnWidths();
    m_grid.ResetRowRects();
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
}

void CTickNewsWnd::OnSymbolChanged()
{
    Rebuild();
}

void CTickNewsWnd::OnShow(BOOL bShown)
{
    if (bShown)
        Rebuild();
}

// Tells whether the visible part needs repainting by comparing only its first and last rows. A
// missing list, or one that does not exceed the visible rows, counts as changed.
BOOL CTickNewsWnd::ListChanged(const CNewsItemList* pOld, const CNewsItemList* pNew)
{
    const int v = m_grid.GetVisibleRowCount(0);
    if (pOld == NULL || pNew == NULL || pOld->GetCount() <= v || pNew->GetCount() <= v || v <= 0)
        return TRUE;
    const int nTop = m_grid.GetTopRow();
    for (int nItem : {nTop, nTop + v - 1})
    {
        BYTE a[NEWS_ROW_SIZE], b[NEWS_ROW_SIZE];
        // Only 81 bytes from offset 37 are compared, and strncmp stops early at a zero byte. A row
        // that cannot be read counts as a change.
        if (!pOld->GetAt(nItem, a) || !pNew->GetAt(nItem, b) ||
            strncmp(reinterpret_cast<const char*>(a + 37), reinterpret_cast<const char*>(b + 37), 81) != 0)
            return TRUE;
    }
    return FALSE;
}

void CTickNewsWnd::ApplyNewList(BOOL bChanged)
{
    if (m_pMerged == NULL || m_grid.m_hWnd == NULL)
        return;
    // Read before KeepPosition, so that the test sees where the user was. A grid at the very top
    // follows the newest list, while one scrolled or selected elsewhere is not sent to the first
    // row.
    const BOOL bAtTop = m_grid.GetTopRow() == 0 && m_grid.GetSelectedRow() == 0;
    m_grid.KeepPosition();
    if (bChanged)
    {
        if (bAtTop)
            m_grid.Navigate(CTickHeadlineGrid::ActFirst);
        m_grid.ResetRowRects();
        m_grid.Invalidate(FALSE);
    }
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
}

// Reloads one or both sources and takes over the merged list only if it matters. A complete build
// with the same item count is dropped, and so is a partial build while nothing is shown.
void CTickNewsWnd::ReplacePart(BOOL bCache, BOOL bStock)
{
    CNewsItemList* pNew = NULL;
    const BOOL bBuilt = BuildLists(&pNew, bCache, bStock);
    const int nCount = m_pMerged != NULL ? m_pMerged->GetCount() : 0;
    if (pNew == NULL || (bBuilt && pNew->GetCount() == nCount) || (!bBuilt && nCount == 0))
    {
        delete pNew;
        return;
    }
    // Both lists must still exist for this comparison, so the old one is deleted afterwards.
    const BOOL bChanged = ListChanged(m_pMerged, pNew);
    delete m_pMerged;
    m_pMerged = pNew;
    ApplyNewList(bChanged);
}

// Directory, provider and tick list notices reload the cached list alone and headline notices the
// stock news alone, while KNN_NEWSSUNRISE recomputes the date range too.
void CTickNewsWnd::OnDataNotify(const CQuoteNotice& notice, BOOL)
{
    switch (notice.Kind())
    {
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSTICKLIST:
        ReplacePart(TRUE, FALSE);
        break;
    case KNN_STOCKNEWSHEADLINE:
        ReplacePart(FALSE, TRUE);
        break;
    case KNN_NEWSSUNRISE:
        Rebuild();
        break;
    case KNN_NEWSTICK:
    {
        if (!notice.HasPayload())
            break;
        // Taken before the item is added. Further down the list the new item does not force a
        // repaint here; only the position and layout are brought up to date.
        const BOOL bAtTop = m_grid.GetTopRow() == 0;
        const int nAdded = AddNotifiedItem(notice);
        ApplyNewList(bAtTop && nAdded > 0);
        break;
    }
    default:
        break;
    }
}

void CTickNewsWnd::RefreshNow()
{
    if (CQuoteDataMgr* pData = GetQuoteDataMgr())
        pData->RefreshNews();
    if (m_pMerged != NULL)
        m_pMerged->RequestUpdate();
    if (m_pCacheList != NULL)
        m_pCacheList->RequestUpdate(NULL);
    BuildStockNewsList(m_strSymbol, m_range.strStockEnd, m_range.nStockDays);
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
    ApplyColumnWidths();
    m_grid.ResetPosition();
    m_grid.ResetRowRects();
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
    // Paints at once instead of waiting for the next paint message.
    m_grid.UpdateWindow();
    UpdateWindow();
}

void CTickNewsWnd::OnLayoutChange()
{
    if (m_hWnd == NULL)
        return;
    ApplyColumnWidths();
    m_grid.RecalcLayout();
    // Rows of another height may need the scroll bar, or no longer.
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
}

void CTickNewsWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_grid.m_hWnd != NULL)
        m_grid.Invalidate(FALSE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickNewsWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps its last layout.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    PlaceChildren(cx, cy);
    // Comes after PlaceChildren because the headline column depends on the grid's new width.
    ApplyColumnWidths();
}

void CTickNewsWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int nAction = 0;
    switch (nChar)
    {
    case VK_RETURN:
        nAction = CTickHeadlineGrid::ActOpen;
        break;
    case VK_PRIOR:
        nAction = CTickHeadlineGrid::ActPageUp;
        break;
    case VK_NEXT:
        nAction = CTickHeadlineGrid::ActPageDown;
        break;
    case VK_END:
        nAction = CTickHeadlineGrid::ActLast;
        break;
    case VK_HOME:
        nAction = CTickHeadlineGrid::ActFirst;
        break;
    case VK_UP:
        nAction = CTickHeadlineGrid::ActUp;
        break;
    case VK_DOWN:
        nAction = CTickHeadlineGrid::ActDown;
        break;
    default:
        break;
    }
    if (nAction != 0 && m_grid.m_hWnd != NULL)
    {
        m_grid.Navigate(nAction);
        UpdateScrollBar();
    }
    // The base class gets the key too, whether or not the grid acted on it.
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CTickNewsWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    int nAction = 0;
    switch (nSBCode)
    {
    case SB_LINEUP:
        nAction = CTickHeadlineGrid::ActLineUp;
        break;
    case SB_LINEDOWN:
        nAction = CTickHeadlineGrid::ActLineDown;
        break;
    case SB_PAGEUP:
        nAction = CTickHeadlineGrid::ActViewPageUp;
        break;
    case SB_PAGEDOWN:
        nAction = CTickHeadlineGrid::ActViewPageDown;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nAction = CTickHeadlineGrid::ActScrollTo;
        break;
    default:
        // Other codes, such as SB_ENDSCROLL, ask for no movement.
        return;
    }
    if (m_grid.m_hWnd == NULL)
        return;
    m_grid.Navigate(nAction, (int)nPos);
    UpdateScrollBar();
}

void CTickNewsWnd::PrintDraw(CDC* pDC, int nScale)
{
    // The bar is passed as present only while it is visible, so a list that fits prints without
    // one.
    PrintGridAndBar(pDC, nScale, m_grid, m_scroll, m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible());
}
