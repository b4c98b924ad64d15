/*
 * Shows news headlines for one symbol as a three-column grid of marker, time and title inside a
 * chart panel. Query splits the requested days between a general list and a stock list, and the
 * item methods present the two as one sequence with the general items first. Painting turns
 * visible rows into items by adding m_nTop and records the cell rectangles, which hover, clicks
 * and tooltips then use for hit testing. A click on an item opens it in the reader, and clicks are
 * also passed on to the chart. SetupColumns has to run once before resizing adjusts the columns.
 */
#include "TANewsListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "KChartModeData.h"
#include "NewsCache.h"
#include "NewsCage.h"
#include "NewsGridColors.h"
#include "NewsPaneHost.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "TABaseWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Days since 1970-01-01 of a civil date, and back.
long DaysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so the leap day falls at its end and January and February
    // belong to the year before. For 1970-01-01, y is 1969, era 4, yoe 369 and doy 306; doe is
    // then 135080, and 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CString CivilFromDays(long z)
{
    // Reverses DaysFromCivil step by step. Going through day numbers lets Query subtract days
    // across month and year ends: the day before 20240301 comes out as 20240229.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    const int y = (int)(yoe + era * 400 + (m <= 2));
    CString s;
    s.Format("%.4d%.2d%.2d", y, m, d);
    return s;
}

// The day number of a YYYYMMDD text; FALSE for anything else.
BOOL DayNumber(const CString& strDate, long& nDays)
{
    // Length and digits are checked first because atol would accept shorter or partly numeric
    // text. nDays is written only on success.
    if (strDate.GetLength() != 8)
        return FALSE;
    for (int i = 0; i < 8; ++i)
        if (strDate[i] < '0' || strDate[i] > '9')
            return FALSE;
    const long v = atol(strDate);
    const int y = (int)(v / 10000), m = (int)(v / 100 % 100), d = (int)(v % 100);
    // The day is checked against 31 for every month, and a day past the month's end rolls forward:
    // 20230230 gets the same number as 20230302.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return FALSE;
    nDays = DaysFromCivil(y, m, d);
    return TRUE;
}

// "MM/DD hh:mm" from a date (YYYYMMDD) and a time (hhmm...) field.
CString TimeText(const BYTE* pDate, const BYTE* pTime)
{
    // The template already holds the separators, and the loops fill in the digits around them.
    // Date 20240315 with time 0930 gives "03/15 09:30".
    char sz[] = "--/-- --:--";
    const int kDate[] = {4, 5, 6, 7};
    const int kDateTo[] = {0, 1, 3, 4};
    // A zero byte becomes a blank, since it would otherwise end the text early.
    for (int i = 0; i < 4; ++i)
        sz[kDateTo[i]] = pDate[kDate[i]] != 0 ? (char)pDate[kDate[i]] : ' ';
    const int kTimeTo[] = {6, 7, 9, 10};
    for (int i = 0; i < 4; ++i)
        sz[kTimeTo[i]] = pTime[i] != 0 ? (char)pTime[i] : ' ';
    return sz;
}

CString FieldText(const BYTE* p, int nWidth)
{
    return NewsFieldText(p, nWidth);
}

} // namespace

BEGIN_MESSAGE_MAP(CTANewsListWnd, CColumnGridWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_DESTROY()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CTANewsListWnd::CTANewsListWnd()
    : m_pGeneral(NULL), m_pStock(NULL), m_nKind(-1), m_nDays(0), m_nStockDays(0), m_nTop(0), m_nCurrent(0),
      m_nHoverRow(-1), m_nHoverColumn(-1), m_nLastWidth(0), m_nLastHeight(0), m_bColumns(FALSE)
{
    memset(m_rcCells, 0, sizeof(m_rcCells));
}

CTANewsListWnd::~CTANewsListWnd()
{
    DropLists();
}

BOOL CTANewsListWnd::CreateList(CWnd* pParent, UINT nID)
{
    // Created with an empty rectangle, so the list shows nothing until its owner sizes it.
    return CColumnGridWnd::Create(pParent, CRect(0, 0, 0, 0), nID);
}

int CTANewsListWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CColumnGridWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetHeaderVisible(FALSE);
    EnableToolTips(TRUE);
    // OnTimer uses this to notice that the mouse has left the window.
    SetTimer(kHoverTimer, kHoverPeriod, NULL);
    return 0;
}

void CTANewsListWnd::OnDestroy()
{
    KillTimer(kHoverTimer);
    m_nHoverRow = -1;
    CColumnGridWnd::OnDestroy();
}

void CTANewsListWnd::DropLists()
{
    delete m_pGeneral;
    m_pGeneral = NULL;
    delete m_pStock;
    m_pStock = NULL;
}

void CTANewsListWnd::ClearContents()
{
    // The general list is emptied but kept, because AddNotified needs the object to take in new
    // items. The stock list gets no such additions and is deleted.
    if (m_pGeneral != NULL)
        m_pGeneral->Clear();
    if (m_pStock != NULL)
    {
        delete m_pStock;
        m_pStock = NULL;
    }
    m_nTop = 0;
    m_nCurrent = 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Columns, fonts and colours

CFont* CTANewsListWnd::ListFont()
{
    // The chart's settings: the list's parent is the panel, whose parent is the chart.
    CWnd* pChart = GetChartWnd();
    // A missing link anywhere in this chain gives NULL. Callers then keep the font already in the
    // device context, and GetTextHeight falls back to 12.
    CTABaseWnd* pBase = dynamic_cast<CTABaseWnd*>(pChart);
    CKChartModeData* pMode = pBase != NULL ? pBase->GetModeData() : NULL;
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    return pFont != NULL ? pFont->GetFont() : NULL;
}

CWnd* CTANewsListWnd::GetChartWnd()
{
    // The chart is two levels up, so this gives NULL until the window exists and has both
    // ancestors.
    CWnd* pPanel = m_hWnd != NULL ? GetParent() : NULL;
    return pPanel != NULL ? pPanel->GetParent() : NULL;
}

BOOL CTANewsListWnd::IsBare()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL && pHost->IsFullScreenNoBar();
}

COLORREF CTANewsListWnd::Color(int nEntry, COLORREF clrDefault)
{
    CColorSet* pColors = GetFrameColorSet(this);
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

int CTANewsListWnd::GetTextHeight()
{
    CFont* pFont = ListFont();
    if (pFont == NULL || m_hWnd == NULL)
        return 12;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(pFont);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // The font belongs to the chart's settings, so it must be out of the device context before
    // that is released.
    dc.SelectObject(pOld);
    return tm.tmHeight;
}

int CTANewsListWnd::GetRowHeight()
{
    return CColumnGridWnd::GetRowHeight() + 2;
}

// Measures the columns with the list's own font and gives the title the remaining width. In a
// client area 400 wide, a marker of 14 and a time of 66 leave 320. Call it directly after a font
// change, because OnSize skips calls that bring the same size.
void CTANewsListWnd::SetupColumns()
{
    if (m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CFont* pFont = ListFont();
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    // Bare mode draws no marker, so its width counts as 0 here; the column itself still gets at
    // least one pixel below.
    const int nMark = IsBare() ? 0 : dc.GetTextExtent(">>").cx;
    const int nTime = dc.GetTextExtent("00/00 00:00").cx;
    if (pOld != NULL)
        dc.SelectObject(pOld);
    CRect rc;
    GetClientRect(&rc);
    const int nTitle = std::max((int)MinColumnWidth, rc.Width() - nMark - nTime);
    // Columns are added only once. Later calls change the widths of the existing ones.
    if (!m_bColumns)
    {
        AddColumn("符號", std::max(nMark, 1), TRUE);
        AddColumn("時間", nTime, TRUE);
        AddColumn("標題", nTitle, TRUE);
        SetFixedColumnCount(3);
        m_bColumns = TRUE;
    }
    else
    {
        SetColumnWidth(0, std::max(nMark, 1), FALSE);
        SetColumnWidth(1, nTime, FALSE);
        SetColumnWidth(2, nTitle, FALSE);
    }
    RecalcLayout();
}

void CTANewsListWnd::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    if (cx == m_nLastWidth && cy == m_nLastHeight)
        return;
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    // Before the first SetupColumns call there are no columns to resize.
    if (m_bColumns)
        SetupColumns();
}

// ---------------------------------------------------------------------------------------------
// Querying

void CTANewsListWnd::Query(const CString& strSymbol, const CString& strDate, int nDays, int nKind, BOOL bGeneral,
                           BOOL bStock, BOOL bForce)
{
    // The marked item is looked for again in the new lists.
    BYTE marked[NEWS_ITEM_SIZE];
    // Read before any member changes, because item numbers depend on the old lists and the old
    // kind. Item 0 isn't remembered, as it's the default position anyway.
    const BOOL bMarked = m_nCurrent > 0 && GetReaderRecord(m_nCurrent, marked);
    if (strSymbol != m_strSymbol || strDate != m_strDate || nDays != m_nDays || nKind != m_nKind)
        m_nCurrent = 0;
    m_nTop = 0;
    m_strSymbol = strSymbol;
    m_strDate = strDate;
    m_nDays = nDays;
    m_nKind = nKind;

    // The stock kind needs no general date range. With m_strFrom empty, AddNotified turns notices
    // away.
    if (nKind == kKindStock)
    {
        m_strFrom.Empty();
        m_strTo.Empty();
        if (bStock)
            QueryStock(strDate, nDays);
    }
    else if (nKind == kKindBoth)
    {
        // For the combined kind, the general list covers days from its earliest date on and the
        // stock list takes the days before that.
        CString strEarliest;
        CQuoteDataMgr* pData = GetQuoteDataMgr();
        if (pData != NULL)
            pData->GetNewsFirstDate(strEarliest);
        long nEnd = 0, nFirst = 0;
        m_strStockDate.Empty();
        m_nStockDays = 0;
        if (!DayNumber(strDate, nEnd))
        {
            m_strFrom.Empty();
            m_strTo.Empty();
        }
        else
        {
            // h is the distance from the earliest general day to the end day. If the earliest date
            // can't be read, h becomes huge and the general list gets the whole span.
            const long h = DayNumber(strEarliest, nFirst) ? nEnd - nFirst : 0x7FFFFFFF;
            m_strTo = strDate;
            // Both end days count, hence nDays - 1: five days ending 20240310 start at 20240306.
            if (h > nDays)
                m_strFrom = CivilFromDays(nEnd - std::max(nDays - 1, 0));
            else
            {
                m_strFrom = CivilFromDays(nFirst);
                if (h < nDays)
                {
                    // The stock list ends the day before the general one starts. With end day
                    // 20240310, earliest day 20240306 and nDays 10, h is 4: the general list
                    // covers 5 days and the stock list the 5 days up to 20240305. If h is nDays -
                    // 1 the remainder is 0, and QueryStock drops its list.
                    m_strStockDate = CivilFromDays(nFirst - 1);
                    m_nStockDays = (int)(nDays - h - 1);
                }
            }
        }
        if (!m_strStockDate.IsEmpty() && bStock)
            QueryStock(m_strStockDate, m_nStockDays);
        else if (m_strStockDate.IsEmpty() && bStock)
        {
            // The general range covers everything, so an earlier stock list must not stay behind
            // it.
            delete m_pStock;
            m_pStock = NULL;
        }
        if (bGeneral)
            QueryGeneral(m_strFrom, m_strTo, bForce);
    }
    else
    {
        long nEnd = 0;
        if (DayNumber(strDate, nEnd))
        {
            m_strTo = strDate;
            m_strFrom = CivilFromDays(nEnd - std::max(nDays - 1, 0));
        }
        else
        {
            m_strFrom.Empty();
            m_strTo.Empty();
        }
        if (bGeneral)
            QueryGeneral(m_strFrom, m_strTo, bForce);
    }

    // The marker follows its item by content, since its number may differ in the new lists. The
    // first identical record wins. Without a match, m_nCurrent keeps its value and goes to 0 only
    // if it lies past the end.
    if (bMarked)
    {
        for (int i = 0; i < GetItemCount(); ++i)
        {
            BYTE record[NEWS_ITEM_SIZE];
            if (GetReaderRecord(i, record) && memcmp(record, marked, NEWS_ITEM_SIZE) == 0)
            {
                m_nCurrent = i;
                break;
            }
        }
    }
    if (m_nCurrent >= GetItemCount())
        m_nCurrent = 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Replaces m_pStock, which this window owns. Missing input or a failed request drops the old list
// and returns FALSE, so items of an earlier symbol or date don't linger.
BOOL CTANewsListWnd::QueryStock(const CString& strDate, int nDays)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsCache* pCache = NULL;
    if (pData == NULL || m_strSymbol.IsEmpty() || strDate.IsEmpty() || nDays < 1 ||
        !pData->CreateStockNewsCache(m_strSymbol, strDate, nDays, &pCache) || pCache == NULL)
    {
        delete m_pStock;
        m_pStock = NULL;
        return FALSE;
    }
    // The new cache has the same contents, so it's deleted and the old one stays.
    if (m_pStock != NULL && m_pStock->GetCount() > 0 && m_pStock->IsEqual(*pCache))
    {
        delete pCache;
        return TRUE;
    }
    delete m_pStock;
    m_pStock = pCache;
    return TRUE;
}

// Builds a fresh list and swaps it in only if it differs from the current one or bForce is set. An
// empty date skips the build, so the new list is left unfilled. Failure to get a reader deletes
// the current list.
BOOL CTANewsListWnd::QueryGeneral(const CString& strFrom, const CString& strTo, BOOL bForce)
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsList* pList = NULL;
    if (pData == NULL || !pData->NewNewsReader(&pList) || pList == NULL)
    {
        delete m_pGeneral;
        m_pGeneral = NULL;
        return FALSE;
    }
    // m_filter and m_arrCodes are members because AddNotified later applies the same conditions to
    // single notices. They have to be rebuilt with the list they describe.
    m_filter.Reset();
    pData->IsNewsAuthorized(&m_filter);
    m_filter.SetFilterBySymbol(TRUE);
    m_filter.SetFilterByDate(TRUE);
    m_arrCodes.RemoveAll();
    if (!strFrom.IsEmpty() && !strTo.IsEmpty())
    {
        CNewsList::AddSymbolCodes(m_strSymbol, m_arrCodes);
        pList->CollectSymbols(NULL, NULL, m_arrCodes); // sorts the codes
        pList->Build(&m_filter, &m_arrCodes, NULL, strFrom, strTo, -1);
    }
    // The counts are compared first, so IsSameAs runs only on lists of equal length.
    if (m_pGeneral == NULL || bForce || m_pGeneral->GetCount() != pList->GetCount() || !m_pGeneral->IsSameAs(*pList))
    {
        delete m_pGeneral;
        m_pGeneral = pList;
    }
    else
        delete pList;
    return TRUE;
}

// Adds a pushed notice to the general list under the filter, codes and date range of the last
// query. Returns the number of items added, which is 0 when there is no payload, list or range.
int CTANewsListWnd::AddNotified(const CQuoteNotice& notice)
{
    if (!notice.HasPayload() || m_pGeneral == NULL || m_strFrom.IsEmpty())
        return 0;
    const int nAdded = m_pGeneral->AddItem(notice, &m_filter, &m_arrCodes, NULL, m_strFrom, m_strTo);
    if (nAdded > 0 && m_hWnd != NULL)
        Invalidate(FALSE);
    return nAdded;
}

// ---------------------------------------------------------------------------------------------
// Items

int CTANewsListWnd::GetGeneralCount() const
{
    // The general list can outlive a switch to the stock kind, so the kind decides whether it
    // counts.
    return m_pGeneral != NULL && m_nKind != kKindStock ? m_pGeneral->GetCount() : 0;
}

int CTANewsListWnd::GetItemCount() const
{
    // In the same way, a stock list left from an earlier query is ignored in the general kind.
    const int nStock = m_pStock != NULL && m_nKind != kKindGeneral ? m_pStock->GetCount() : 0;
    return GetGeneralCount() + nStock;
}

BOOL CTANewsListWnd::GetItemTexts(int nItem, CString& strTime, CString& strTitle) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    // Numbers below nGeneral index the general list and the rest index the stock list. With 3
    // general and 2 stock items, item 4 is stock entry 1.
    const int nGeneral = GetGeneralCount();
    if (nItem < nGeneral)
    {
        NewsHeadline record;
        if (!m_pGeneral->GetHeadline(nItem, &record))
            return FALSE;
        strTime = TimeText(record.data + 5, record.data + 14);
        strTitle = FieldText(record.rest, 84);
        strTitle.TrimRight(' ');
        return TRUE;
    }
    BYTE h[STOCK_NEWS_HEADLINE_SIZE];
    if (!m_pStock->GetItem(nItem - nGeneral, h))
        return FALSE;
    // Both record types go through the same formatters, only with different offsets and title
    // widths. The stock title keeps its trailing blanks here, and GetItemTip trims them.
    strTime = TimeText(h + 21, h + 30);
    strTitle = FieldText(h + 40, 82);
    return TRUE;
}

// Gives either kind of item in the reader's format, so Query can compare them and OpenItem can
// show them alike. pRecord must have room for NEWS_ITEM_SIZE bytes.
BOOL CTANewsListWnd::GetReaderRecord(int nItem, BYTE* pRecord) const
{
    if (nItem < 0 || nItem >= GetItemCount())
        return FALSE;
    const int nGeneral = GetGeneralCount();
    if (nItem < nGeneral)
        return m_pGeneral->GetHeadline(nItem, reinterpret_cast<NewsHeadline*>(pRecord));
    BYTE h[STOCK_NEWS_HEADLINE_SIZE];
    if (!m_pStock->GetItem(nItem - nGeneral, h))
        return FALSE;
    // The stock item as the reader's record.
    StockNewsToItem(h, pRecord);
    return TRUE;
}

// Shortens to at most nMax bytes without splitting a two-byte character of code page 950. Three
// such characters cut to 5 give 4 bytes, since the third would end at 6.
CString CTANewsListWnd::CutText(const CString& strText, int nMax)
{
    if (strText.GetLength() <= nMax)
        return strText;
    // Walk the characters: a lead byte takes its trail byte with it.
    int n = 0;
    while (n < nMax)
    {
        const int nStep = ::IsDBCSLeadByteEx(950, (BYTE)strText[n]) && n + 1 < strText.GetLength() ? 2 : 1;
        if (n + nStep > nMax)
            break;
        n += nStep;
    }
    return strText.Left(n);
}

CString CTANewsListWnd::GetItemTip(int nItem) const
{
    CString strTime, strTitle;
    // An empty result tells OnToolTipText that there is nothing to show.
    if (!GetItemTexts(nItem, strTime, strTitle))
        return CString();
    strTitle.TrimRight(' ');
    return CutText(strTime + "  " + strTitle, kTipLength);
}

// ---------------------------------------------------------------------------------------------
// Scrolling and the marker

int CTANewsListWnd::GetRowsShown()
{
    return m_hWnd != NULL ? std::max(GetVisibleRowCount(0), 0) : 0;
}

BOOL CTANewsListWnd::NeedsScrolling()
{
    // A list scrolled down still needs scrolling even if all its items would fit, or the user
    // couldn't get back to the top.
    return GetItemCount() > GetRowsShown() || m_nTop > 0;
}

BOOL CTANewsListWnd::ScrollTo(int nTop)
{
    // The limit is the last item, not the last full page, so that item may stand alone in the top
    // row. TRUE is returned only if the position changed.
    const int nMax = std::max(0, GetItemCount() - 1);
    nTop = std::max(0, std::min(nTop, nMax));
    if (nTop == m_nTop)
        return FALSE;
    m_nTop = nTop;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    return TRUE;
}

// Moves the marker by nStep, stops at either end and scrolls just enough to keep it visible. With
// 10 rows, m_nTop 0 and the marker on item 9, a step of 1 puts it on item 10 and m_nTop becomes 1.
void CTANewsListWnd::MoveCurrent(int nStep)
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return;
    const int nRows = std::max(GetRowsShown(), 1);
    const int nOld = m_nCurrent;
    const BOOL bWasShown = nOld >= m_nTop && nOld < m_nTop + nRows;
    m_nCurrent = std::max(0, std::min(nCount - 1, m_nCurrent + nStep));
    if (m_nCurrent == nOld)
        return;
    // The marker was out of view, so the page jumps to it and is held back to keep the last page
    // full. With 50 items and 10 rows, a marker on 47 gives m_nTop 40.
    if (!bWasShown)
        m_nTop = std::max(0, std::min(m_nCurrent, nCount - nRows));
    else if (m_nCurrent < m_nTop)
        m_nTop = m_nCurrent;
    else if (m_nCurrent >= m_nTop + nRows)
        m_nTop = m_nCurrent - nRows + 1;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

BOOL CTANewsListWnd::OpenItem(int nItem)
{
    BYTE record[NEWS_ITEM_SIZE];
    if (!GetReaderRecord(nItem, record))
        return FALSE;
    // The marker moves before the reader is called and stays there whatever that call returns.
    m_nCurrent = nItem;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    return ShowNewsInReadBar(this, record);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTANewsListWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(NewsGridColors::BG, RGB(0, 0, 0)));
}

// Paints one visible row; nRow counts from the top of the window, while nItem is the position in
// the joined lists.
void CTANewsListWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    const int nItem = m_nTop + nRow;
    // Cleared before the early returns, so a row that no longer shows an item can't be hit by the
    // mouse.
    if (nRow >= 0 && nRow < kMaxRows)
        for (int c = 0; c < 3; ++c)
            ::SetRectEmpty(&m_rcCells[c][nRow]);
    if (pRowRect == NULL || pDC == NULL || m_strSymbol.IsEmpty() || nItem >= GetItemCount())
        return;
    CString strTime, strTitle;
    if (!GetItemTexts(nItem, strTime, strTitle))
        return;
    // Shading follows the item number, so a headline keeps its stripe while the list scrolls.
    const int nGround = nItem % 2 == 0 ? NewsGridColors::GridBG1 : NewsGridColors::GridBG2;
    pDC->FillSolidRect(pRowRect, Color(nGround, RGB(0, 0, 0)));
    CFont* pFont = ListFont();
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const BOOL bHover = nRow == m_nHoverRow;
    const COLORREF clrText = Color(NewsGridColors::Text, RGB(255, 255, 255));
    pDC->SetTextColor(bHover ? Color(NewsGridColors::MouseOver, clrText) : clrText);
    const BOOL bBare = IsBare();
    const CString texts[3] = {nItem == m_nCurrent ? ">>" : "  ", strTime, strTitle};
    for (int c = 0; c < 3; ++c)
    {
        RECT rcCell;
        if (!GetCellRect(nRow, c, &rcCell))
            continue;
        // HitTestItem reads these rectangles. They are stored even for the marker column in bare
        // mode, which is skipped right after.
        if (nRow < kMaxRows)
            m_rcCells[c][nRow] = rcCell;
        if (c == 0 && bBare)
            continue;
        CRect rcText = rcCell;
        pDC->DrawText(texts[c], &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT);
        KeepPaintedText(nRow, c, texts[c]);
        // The hovered row gets a one-pixel line under its time and title, in the normal text
        // colour.
        if (bHover && c > 0)
            pDC->FillSolidRect(rcCell.left, rcCell.bottom - 1, rcCell.right - rcCell.left, 1, clrText);
    }
    // The device context is the caller's, so its background mode and font are put back.
    pDC->SetBkMode(nOldMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Mouse and tooltips

int CTANewsListWnd::HitTestItem(CPoint pt)
{
    // One extra row takes in a partly visible one at the bottom, and kMaxRows keeps the index
    // inside m_rcCells.
    const int nRows = std::min(GetRowsShown() + 1, (int)kMaxRows);
    for (int r = 0; r < nRows; ++r)
        for (int c = 0; c < 3; ++c)
            if (::PtInRect(&m_rcCells[c][r], pt) && m_nTop + r < GetItemCount())
                return m_nTop + r;
    return -1;
}

void CTANewsListWnd::SetHoverRow(int nRow)
{
    if (nRow == m_nHoverRow)
        return;
    const int nOld = m_nHoverRow;
    // Set before the redraws, because DrawRowCells reads m_nHoverRow to choose the colours. The
    // old row then loses its highlight and the new one gains it.
    m_nHoverRow = nRow;
    if (nOld >= 0)
        RedrawRow(nOld, TRUE);
    if (nRow >= 0)
        RedrawRow(nRow, TRUE);
}

void CTANewsListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CColumnGridWnd::OnMouseMove(nFlags, point);
    const int nItem = HitTestItem(point);
    // Hover is kept as a visible row, not an item, so m_nTop is taken off again.
    SetHoverRow(nItem >= 0 ? nItem - m_nTop : -1);
}

void CTANewsListWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nHoverRow < 0)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Once the cursor is over another window no more mouse moves arrive here, so the highlight has
    // to be dropped from the timer.
    if (::WindowFromPoint(pt) != m_hWnd)
        SetHoverRow(-1);
}

void CTANewsListWnd::PassClickToChart(CPoint point)
{
    CWnd* pChart = GetChartWnd();
    if (pChart == NULL || pChart->m_hWnd == NULL)
        return;
    // Goes through screen coordinates, because the chart's client origin differs from the list's.
    ClientToScreen(&point);
    pChart->ScreenToClient(&point);
    pChart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void CTANewsListWnd::OnLButtonDown(UINT, CPoint point)
{
    const int nItem = HitTestItem(point);
    // The item is opened first; the chart gets the click whether or not an item was hit.
    if (nItem >= 0)
        OpenItem(nItem);
    PassClickToChart(point);
}

void CTANewsListWnd::OnRButtonDown(UINT, CPoint point)
{
    PassClickToChart(point);
}

INT_PTR CTANewsListWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // HitTestItem and GetRowRect aren't const, while this override has to be.
    CTANewsListWnd* pThis = const_cast<CTANewsListWnd*>(this);
    const int nItem = pThis->HitTestItem(point);
    RECT rc;
    if (nItem < 0 || pTI == NULL || !pThis->GetRowRect(nItem - m_nTop, &rc))
        return -1;
    pTI->hwnd = m_hWnd;
    // The id carries the item number, so moving to another item or scrolling gives a new id and a
    // new tip. The callback text makes the tooltip ask for its words through OnToolTipText.
    pTI->uId = (UINT_PTR)(TipBase + nItem);
    pTI->rect = rc;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return TipBase + nItem;
}

BOOL CTANewsListWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Ids below TipBase don't come from OnToolHitTest. Checking this first also keeps the
    // subtraction below from wrapping around.
    if (pNMHDR == NULL || pNMHDR->idFrom < (UINT_PTR)TipBase)
        return FALSE;
    const CString strTip = GetItemTip((int)(pNMHDR->idFrom - TipBase));
    if (strTip.IsEmpty())
        return FALSE;
    SetTipText(pNMHDR, strTip);
    return TRUE;
}
