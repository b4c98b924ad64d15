/*
 * Fills a pane with the symbols related to the pane's stock, a list with a scroll bar beside it.
 * BuildList gets the list from the quote data manager, subscribes to it and builds the row model
 * that the grid draws. GetKind supplies the fields, titles, relation type and column drop order,
 * and the compare class answers with its own set. OnDataNotify updates the rows on show and notes
 * when a text outgrows its column; a timer does the new layout later. m_nTopRow and m_nSelRow are
 * list indexes, and SyncGridView turns them into the grid's shown rows.
 */
#include "TickDerivedWnd.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "PageCells.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "QuoteRowModel.h"
#include "RecordValue.h"
#include "StockList.h"
#include "TickBARowList.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickDerivedWnd, CTickChildWnd)
IMPLEMENT_DYNCREATE(CTickCompareWnd, CTickDerivedWnd)

BEGIN_MESSAGE_MAP(CTickDerivedWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(QDM_OVS_NOTIFY, OnLoginNotify)
END_MESSAGE_MAP()

namespace {

// The login service's application-message event, and its message type of the automatic column
// width switch.
const WPARAM kAppMessageEvent = 3;
const INT32 kAutoWidthType = 18;

} // namespace

// Eight fields for the eight titles of caption set 1. The place in the field list is the column
// number, to which both the titles and the drop order refer.
const CTickDerivedWnd::Kind& CTickDerivedWnd::GetKind() const
{
    static const Kind s_kind = {1, {2, 47, 48, 78, 79, 121, 51, 52}, 1, 9109, GetDropOrder(), FALSE};
    return s_kind;
}

// The base field list without 121. That moves fields 51 and 52 from columns 6 and 7 to 5 and 6, so
// the drop order has other numbers but gives up the same fields in the same sequence.
const CTickDerivedWnd::Kind& CTickCompareWnd::GetKind() const
{
    static const Kind s_kind = {2, {2, 47, 48, 78, 79, 51, 52}, 2, 9108, {1, 3, 5, 6, 4}, TRUE};
    return s_kind;
}

// Column numbers in the order they are given up when room is short. Columns 0 and 2, fields 2 and
// 48, are absent and so are not dropped.
const std::vector<int>& CTickDerivedWnd::GetDropOrder()
{
    static const std::vector<int> s_order = {1, 3, 6, 7, 5, 4};
    return s_order;
}

CTickDerivedWnd::CTickDerivedWnd()
    : m_pList(NULL), m_pModel(NULL), m_pCache(NULL), m_bLoaded(FALSE), m_nTopRow(0), m_nSelRow(0), m_nTimerCount(2),
      m_bDirty(TRUE)
{
}

CTickDerivedWnd::~CTickDerivedWnd()
{
    delete m_pModel;
    delete m_pCache;
    if (m_pList != NULL)
        m_pList->Release();
}

void CTickDerivedWnd::EnableHoverTimer(BOOL bEnable)
{
    m_grid.EnableHighlightTimer(bEnable);
}

// ---------------------------------------------------------------------------------------------
// Creation and the list

int CTickDerivedWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTickChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const Kind& kind = GetKind();
    // The grid and the bar start without a size; PlaceChildren gives them one later. Returning -1
    // makes the creation of this window fail.
    if (m_grid.CreateList(this, CRect(0, 0, 0, 0), kGridId, (int)kind.fields.size()) != 0)
        return -1;
    if (!m_scroll.Create(NULL, NULL, 0x50000301, CRect(0, 0, 0, 0), this, kind.nScrollId, 0, ScrollBarStyle()))
        return -1;
    m_scroll.ShowWindow(SW_HIDE);
    // Without memory the pointer stays NULL and the window runs on without the cache: OnTimer then
    // does a full layout instead of comparing widths. The callback set below holds this window,
    // and the destructor deletes the cache before the grid goes.
    m_pCache = new (std::nothrow) CTickBARowList;
    // The widest text of a field is the widest as the grid draws it, in the field's font.
    if (m_pCache != NULL)
        m_pCache->SetMeasure([this](int nField, const CString& strText) { return m_grid.GetTextWidth(nField, strText); });
    // OnTimer acts on counts divisible by 3, so starting at 2 makes the very first tick do the
    // work.
    m_nTimerCount = 2;
    m_bDirty = TRUE;
    SetTimer(kTimerId, kTimerPeriod, NULL);
    return 0;
}

void CTickDerivedWnd::OnDestroy()
{
    KillTimer(kTimerId);
    CTickChildWnd::OnDestroy();
}

// Leaves both pointers NULL, so it can run twice in a row and the destructor finds nothing left to
// free.
void CTickDerivedWnd::DropList()
{
    // The rows and the grid refer to the list: they go first.
    m_grid.SetRowModel(NULL);
    m_grid.SetSymbolList(NULL);
    delete m_pModel;
    m_pModel = NULL;
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
}

// Without a stock key or data manager the window ends up with no list, as the old one has already
// been dropped.
void CTickDerivedWnd::BuildList()
{
    DropList();
    CStockKey* pKey = GetStockKey();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pKey == NULL || pMgr == NULL)
        return;
    const Kind& kind = GetKind();
    CStockList* pList = NULL;
    // The list pointer counts only when the call succeeds. Its reference is kept until DropList
    // releases it.
    if (!pMgr->CreateRelationList(pKey, kind.nRelationType, &pList))
        pList = NULL;
    m_pList = pList;
    m_grid.SetFirstRow(m_nTopRow);
    m_grid.SetSymbolList(m_pList);
    if (m_pList == NULL)
        return;
    m_pList->RebuildIndex();
    m_pList->Subscribe(NULL, 1);
    m_pList->FetchSnapshots(NULL, FALSE);
    // Enters each symbol with its list index in the table that OnDataNotify hands over to find the
    // changed rows. The compare kind passes no table, so it needs no entries.
    if (!kind.bCompare)
        for (int i = 0; i < m_pList->GetCount(); ++i)
        {
            char szID[CStockList::kMaxID + 1] = "";
            if (m_pList->GetRawSymbol(i, szID) && szID[0] != '\0')
                m_pList->GetIndexTable()->AddItem(szID, i);
        }
    BuildRowModel();
    // The texts go by list index, so they are read for each new list. An ordinary tick does not
    // refresh them.
    if (!kind.bCompare)
    {
        char szBase[CStockList::kMaxID + 1] = "";
        pKey->GetID(szBase);
        m_grid.LoadExtraTexts(szBase, 9);
    }
    // The earlier call ran while the grid had no model. Now that it has one, the call also clears
    // the marks of the rows on show.
    m_grid.SetFirstRow(m_nTopRow);
}

// Puts every list index into the model, in order, so it also covers rows that are scrolled out of
// view and CalcColumnWidths can measure them.
void CTickDerivedWnd::BuildRowModel()
{
    delete m_pModel;
    m_pModel = NULL;
    m_grid.SetRowModel(NULL);
    if (m_pList == NULL)
        return;
    const Kind& kind = GetKind();
    CDWordArray indexes;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        indexes.Add((DWORD)i);
    m_pModel = new CQuoteRowModel;
    m_pModel->BuildFromFields(m_pList, kind.fields.data(), (int)kind.fields.size(), indexes);
    m_grid.SetRowModel(m_pModel);
}

// Keeps the list object and its extra texts but renews the index, subscription, snapshots and
// rows. OnVScroll calls it for every accepted move.
void CTickDerivedWnd::RebuildModel()
{
    if (m_pList == NULL)
        return;
    m_pList->RebuildIndex();
    m_pList->Subscribe(NULL, 1);
    m_pList->FetchSnapshots(NULL, FALSE);
    BuildRowModel();
}

// ---------------------------------------------------------------------------------------------
// Columns

int CTickDerivedWnd::GetRowHeight()
{
    CClientDC dc(this);
    const int n = GetFontHeight(&dc, 0, FALSE, FALSE);
    return n > 0 ? n : 12;
}

// Sets the fields, the row count and widths taken from the captions alone; cell texts are measured
// later by CalcColumnWidths. With bCaptions FALSE the grid keeps the columns it has.
void CTickDerivedWnd::LoadColumns(BOOL bCaptions)
{
    if (GetStockKey() == NULL || m_grid.m_hWnd == NULL)
        return;
    const Kind& kind = GetKind();
    const int n = (int)kind.fields.size();
    // Caption widths: the caption in the text font and 0.8 of a double-byte character.
    CClientDC dc(this);
    const double pad = 0.8 * MeasureTextWidth(&dc, 0, "\xb0\xea", FALSE);
    m_widths.assign((size_t)n, 0);
    for (int i = 0; i < n; ++i)
    {
        CString strCaption;
        strCaption.LoadString((kind.nCaptionSet == 2 ? 40421 : 40401) + i);
        // The cast cuts the fraction: a caption of 30 with a character of 12 gives 30 + 9.6,
        // stored as 39.
        m_widths[(size_t)i] = (int)(MeasureTextWidth(&dc, 0, strCaption, FALSE) + pad);
        m_grid.SetFieldID(i, kind.fields[(size_t)i]);
    }
    if (bCaptions && !m_grid.AddColumns(m_widths, kind.nCaptionSet))
        return;
    m_grid.SetRowCount(m_pList != NULL ? m_pList->GetCount() : 0);
    m_grid.SetRowHeight(GetRowHeight());
    m_grid.SelectRow(0);
    // The grid's own first row is not touched here, so callers go on to PlaceChildren, which
    // passes it over through SyncGridView.
    m_nTopRow = 0;
    m_nSelRow = 0;
    m_bLoaded = TRUE;
}

// Whether the bar is needed depends on the grid's present height, so the result is only as good as
// the last placement.
int CTickDerivedWnd::GetUsableWidth()
{
    CRect rc;
    GetClientRect(&rc);
    return rc.Width() - (NeedsScrollBar() ? kScrollWidth : 0);
}

// Takes the wider of caption and widest cell text for each column, over all model rows and not
// just those on show, then fits the result to the window. It does nothing until the grid has all
// its columns.
void CTickDerivedWnd::CalcColumnWidths()
{
    const Kind& kind = GetKind();
    const int n = (int)kind.fields.size();
    if (m_grid.m_hWnd == NULL || m_grid.GetColumnCount() < n)
        return;
    CClientDC dc(this);
    const double pad = 0.8 * MeasureTextWidth(&dc, 0, "\xb0\xea", FALSE);
    m_widths.assign((size_t)n, 0);
    for (int i = 0; i < n; ++i)
    {
        const int nField = kind.fields[(size_t)i];
        CString strCaption;
        strCaption.LoadString((kind.nCaptionSet == 2 ? 40421 : 40401) + i);
        const int nCaption = (int)(MeasureTextWidth(&dc, 0, strCaption, FALSE) + pad);
        // The widest cell text of the column.
        const int u = MeasureTextWidth(&dc, nField == 2 ? 0 : 1, "0", FALSE);
        int nMeasured = 0;
        const int nRows = m_pModel != NULL ? m_pModel->GetRowCount() : 0;
        for (int r = 0; r < nRows && m_pList != NULL; ++r)
        {
            // A row without a stock object counts two digits; the rows around it still count.
            if (nField != 2 && m_pList->GetStockKey(m_pModel->GetListIndex(r)) == NULL)
            {
                nMeasured = std::max(nMeasured, 2 * u);
                continue;
            }
            CString strText;
            // These texts are held by the grid, not by the model, so they are read from there.
            if (nField == CRelatedQuoteList::RelativePriceField)
                strText = m_grid.GetExtraText(m_pModel->GetListIndex(r));
            else
                m_pModel->GetCellTextAt(r, nField, strText);
            nMeasured = std::max(nMeasured, m_grid.GetTextWidth(nField, strText));
        }
        m_widths[(size_t)i] = std::max(nCaption, nMeasured);
    }
    // May set widths to 0; SetColumnWidthValue then hides those columns.
    FitColumnWidths(m_widths, kind.dropOrder, GetUsableWidth());
    for (int i = 0; i < n; ++i)
        m_grid.SetColumnWidthValue(i, m_widths[(size_t)i]);
    m_grid.RecalcLayout();
}

// ---------------------------------------------------------------------------------------------
// Placement and scrolling

BOOL CTickDerivedWnd::NeedsScrollBar()
{
    if (GetStockKey() == NULL || m_pList == NULL || m_grid.m_hWnd == NULL)
        return FALSE;
    // With room for 10 rows, 11 items need a bar and 10 do not. A visible count of 0 gives no bar.
    const int nVisible = m_grid.GetVisibleRowCount(0);
    return nVisible >= 1 && nVisible < m_pList->GetCount();
}

// Keeps the last page full: with 30 items, 10 visible and a top row of 25, the top becomes 20. A
// list shorter than the view, or no list, ends at 0.
void CTickDerivedWnd::ClampTopRow()
{
    const int nLast = m_pList != NULL ? m_pList->GetCount() - 1 : -1;
    const int nVisible = m_grid.GetVisibleRowCount(0);
    if (m_nTopRow + nVisible > nLast + 1)
        m_nTopRow = nLast + 1 - nVisible;
    if (m_nTopRow < 0)
        m_nTopRow = 0;
}

void CTickDerivedWnd::PlaceChildren(int cx, int cy)
{
    if (m_grid.m_hWnd == NULL)
        return;
    if (m_pCache != NULL)
        m_pCache->Reset();
    // The grid's rows at full width decide whether the bar is needed.
    m_grid.MoveWindow(0, 0, cx, cy, FALSE);
    // The new height may show more rows than before, so the top row is pulled back before the bar
    // is set from it.
    ClampTopRow();
    if (NeedsScrollBar() && GetTickModeData() != NULL)
    {
        // In bare full screen the bar goes to x = cx, just beyond the client area, and the grid
        // keeps the full width.
        const int x = IsBareFullScreen() ? cx : cx - kScrollWidth;
        m_scroll.MoveWindow(x, 0, kScrollWidth, cy);
        m_scroll.ShowWindow(SW_SHOW);
        m_grid.MoveWindow(0, 0, x, cy);
        // The range ends at the last index and the page is the visible count, so Windows stops the
        // thumb at the same top row as ClampTopRow: for 30 items and 10 visible, 29 - 10 + 1 = 20.
        SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_pList->GetCount() - 1,
                         (UINT)m_grid.GetVisibleRowCount(0), m_nTopRow, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
    }
    else
    {
        m_nTopRow = 0;
        m_grid.MoveWindow(0, 0, cx, cy);
        m_scroll.ShowWindow(SW_HIDE);
    }
    SyncGridView();
}

// Brings the selection back into the list, or to -1 when the list is empty, then hands it over
// relative to the top row. With item 12 selected, a top row of 10 gives shown row 2; a top row of
// 15 gives -3, which SelectRow takes as no selection.
void CTickDerivedWnd::SyncGridView()
{
    if (m_grid.GetVisibleRowCount(0) > 0)
        m_grid.SetFirstRow(m_nTopRow);
    const int nCount = m_pList != NULL ? m_pList->GetCount() : 0;
    if (m_nSelRow > nCount - 1)
        m_nSelRow = nCount - 1;
    if (m_nSelRow < 0 && nCount > 0)
        m_nSelRow = 0;
    m_grid.SelectRow(m_pList != NULL ? m_nSelRow - m_nTopRow : -1);
    m_grid.Invalidate(FALSE);
}

void CTickDerivedWnd::MoveScrollBar()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.SetScrollPos(m_nTopRow, TRUE);
}

// bOpen is TRUE for the Enter key and FALSE for the moving keys. Bare full screen sends nothing.
void CTickDerivedWnd::SendSelectedSymbol(BOOL bOpen)
{
    if (IsBareFullScreen() || m_pList == NULL || m_pOwner == NULL || m_pOwner->GetPaneWnd() == NULL)
        return;
    CString strID;
    if (m_pList->GetSymbolIDString(m_nSelRow, strID, FALSE) > 0)
        m_pOwner->GetPaneWnd()->SetPageSymbol(strID, bOpen);
}

// The arrow and page keys move the selection and then send the new symbol. A key that cannot move
// returns early, so the same symbol is not sent again.
void CTickDerivedWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (GetTickModeData() == NULL || m_pList == NULL)
        return;
    const int r = m_grid.GetVisibleRowCount(0);
    const int n = m_pList->GetCount();
    BOOL bOpen = FALSE;
    switch (nChar)
    {
    case VK_RETURN:
        bOpen = TRUE;
        break;
    case VK_PRIOR:
        if (m_nSelRow < 0)
            return;
        m_nSelRow = std::max(0, m_nSelRow - r);
        m_nTopRow = m_nSelRow;
        ClampTopRow();
        SyncGridView();
        MoveScrollBar();
        break;
    case VK_NEXT:
        if (m_nSelRow >= n)
            return;
        // The selected row becomes the top row as far as the list allows. With 30 items, 10
        // visible and item 25 selected, the selection goes to 29 and the top row is clamped to 20,
        // so it shows in row 9.
        m_nSelRow = std::min(n - 1, m_nSelRow + r);
        m_nTopRow = m_nSelRow;
        ClampTopRow();
        SyncGridView();
        MoveScrollBar();
        break;
    case VK_UP:
    {
        if (m_nSelRow < 1)
            return;
        // Moved before any scrolling, because OnVScroll ends in SyncGridView, which selects by
        // this index. Going up from item 10 at a top row of 10, the list scrolls to 9 and item 9
        // shows in row 0.
        --m_nSelRow;
        if (!m_grid.SelectPrevious() && m_grid.GetFirstRow() != 0)
            SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), (LPARAM)m_scroll.m_hWnd);
        break;
    }
    case VK_DOWN:
    {
        if (m_nSelRow + 1 >= n)
            return;
        ++m_nSelRow;
        // At the bottom shown row the view follows by a line: from item 19 with a top row of 10
        // and 10 visible, the top row becomes 11 and item 20 shows in row 9.
        if (!m_grid.SelectNext() && NeedsScrollBar())
            SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), (LPARAM)m_scroll.m_hWnd);
        break;
    }
    default:
        CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    SendSelectedSymbol(bOpen);
}

// Works out the new top row, then rebuilds the model and brings grid and bar into line. Thumb
// tracking falls to the default case, so dragging scrolls when the thumb is let go.
void CTickDerivedWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_pList == NULL)
        return;
    const int t = m_nTopRow, r = m_grid.GetVisibleRowCount(0), n = m_pList->GetCount();
    int nTop = t;
    switch (nSBCode)
    {
    case SB_LINEUP:
    case SB_THUMBPOSITION:
        nTop = nSBCode == SB_LINEUP ? t - 1 : (int)nPos;
        if (nTop < 0)
        {
            nTop = 0;
            m_nTopRow = 0;
            return;
        }
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        nTop = nSBCode == SB_LINEDOWN ? t + 1 : t + r;
        // Stops at the last full page: with 30 items and 10 visible, a page down from 15 gives 20,
        // not 25.
        if (nTop + r > n)
            nTop = n - r;
        if (nTop < 0)
        {
            m_nTopRow = 0;
            return;
        }
        break;
    case SB_PAGEUP:
        nTop = std::max(0, t - r);
        break;
    default:
        return;
    }
    if (nTop > n - 1)
        return;
    m_nTopRow = nTop;
    // The new model has to be in place before SyncGridView, whose SetFirstRow clears the marks of
    // the rows now on show.
    RebuildModel();
    SyncGridView();
    MoveScrollBar();
}

// A wheel turn over this window moves a page, while the grid's own handler moves a line. A delta
// that is not a multiple of 120 is refused, and 240 still moves one page.
BOOL CTickDerivedWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (!NeedsScrollBar() || zDelta == 0 || zDelta % WHEEL_DELTA != 0)
        return FALSE;
    SendMessage(WM_VSCROLL, MAKEWPARAM(zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0), (LPARAM)m_scroll.m_hWnd);
    return TRUE;
}

// The notice arrives in wParam, and the code member of its header carries the shown row that was
// pressed.
BOOL CTickDerivedWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNM = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == GRIDN_ROWDOWN && pNM != NULL && pNM->hwndFrom == m_grid.m_hWnd)
    {
        OnRowClick((int)pNM->code);
        if (pResult != NULL)
            *pResult = 0;
        return TRUE;
    }
    return CTickChildWnd::OnNotify(wParam, lParam, pResult);
}

void CTickDerivedWnd::OnRowClick(int nRow)
{
    if (m_pList == NULL || nRow < 0 || m_nTopRow + nRow >= m_pList->GetCount())
        return;
    // Holds the list while SelectRow redraws. The local pointer makes the release hit the same
    // object even if m_pList has been changed meanwhile.
    m_pList->AddRef();
    CStockList* pList = m_pList;
    if (m_grid.SelectRow(nRow))
        m_nSelRow = m_nTopRow + nRow;
    pList->Release();
}

// ---------------------------------------------------------------------------------------------
// Live quotes and the width check

BOOL CTickDerivedWnd::IsRepaintHeld() const
{
    // The compare kind holds its painting only while a splitter is being dragged, the other kind
    // whenever the pane state is set.
    if (!GetKind().bCompare)
        return GetPaneState();
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    IPageCells* pCells = pPane != NULL ? pPane->GetPageCells() : NULL;
    return pCells != NULL && pCells->IsSplitterDragging();
}

void CTickDerivedWnd::ReloadData()
{
    if (m_pModel != NULL)
        m_pModel->ResetValues();
    if (!GetKind().bCompare)
        m_grid.ClearExtraTexts();
    m_grid.Invalidate(FALSE);
    UpdateWindow();
    BuildList();
    // BuildList does not touch the grid's row count, so it has to follow the new list here, before
    // the rows are placed.
    m_grid.SetRowCount(m_pList != NULL ? m_pList->GetCount() : 0);
    CRect rc;
    GetClientRect(&rc);
    // Placement comes before the widths: the grid's height decides whether there is a bar, and the
    // bar takes part of the usable width.
    PlaceChildren(rc.Width(), rc.Height());
    CalcColumnWidths();
    m_bLoaded = TRUE;
}

// Lets the list take in the notice, then updates the rows on show. An answer of 0 ends it, and
// changes to exchanges or groups reload the whole list, since its members may differ.
void CTickDerivedWnd::OnDataNotify(const CQuoteNotice& notice, BOOL)
{
    if (m_pList == NULL || !notice.HasPayload())
        return;
    const Kind& kind = GetKind();
    CUIntArray changed;
    // The list fills changed with the indexes it finds in the index table. The compare kind passes
    // neither and reads a single index from the answer instead.
    const int nAnswer = m_pList->OnDataNotify(notice, kind.bCompare ? NULL : &changed,
                                              kind.bCompare ? NULL : m_pList->GetIndexTable());
    if (nAnswer == 0)
        return;
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        ReloadData();
        return;
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        break;
    default:
        return;
    }
    if (m_pList->GetCount() == 0)
        return;
    BOOL bPull = FALSE;
    if (kind.bCompare)
    {
        changed.RemoveAll();
        // The upper 16 bits of the answer hold the index: 0x00030001 stands for index 3.
        changed.Add((UINT)((nAnswer >> 16) & 0xFFFF));
        bPull = notice.Kind() == KNN_SYMBOLCHANGE && notice.IsPull();
    }
    m_pList->FetchSnapshots(&changed, TRUE);
    // Ends at the first changed row with a valid quote that was updated or pulled, so
    // UpdateOtherQuote runs at most once per notice.
    for (INT_PTR i = 0; i < changed.GetSize(); ++i)
    {
        CStockKey* pKey = m_pList->GetStockKey((int)changed[i]);
        if (pKey != NULL && pKey->IsQuoteValid() && (pKey->IsQuoteUpdated() || bPull))
        {
            pKey->UpdateOtherQuote();
            break;
        }
    }
    const int nTop = m_grid.GetFirstRow();
    const int nShown = m_grid.GetFilledRowCount();
    // A trade: a tick change of tick list 1.
    const BOOL bTick = notice.Kind() == KNN_TICKCHANGE && notice.HasField(1);
    for (INT_PTR i = 0; i < changed.GetSize(); ++i)
    {
        const int nIndex = (int)changed[i];
        if (nIndex < 0 || nIndex >= m_pList->GetCount())
            break;
        CStockKey* pKey = m_pList->GetStockKey(nIndex);
        // Rows out of view are passed over; OnVScroll builds the model anew before it shows them.
        if (pKey == NULL || !(pKey->IsQuoteUpdated() || bPull) || nIndex < nTop || nIndex >= nTop + nShown ||
            m_pModel == NULL)
            continue;
        const BOOL bCells = m_pModel->UpdateRow(pKey, nIndex, m_pCache, bTick);
        // A wider text only marks the widths as due. The layout waits for the timer, so a burst of
        // notices leads to one check.
        if (m_pCache != NULL && m_pCache->IsWider())
            m_bDirty = TRUE;
        if (!bCells)
            continue;
        // While painting is held, the change is already in the model and the pane is told that a
        // redraw is due.
        if (IsRepaintHeld())
            SetPaneRedrawPending(TRUE);
        else
            m_grid.RedrawItem(nIndex, TRUE);
    }
}

// Works on every third tick, and only when something has marked the widths as due.
void CTickDerivedWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerId)
    {
        CTickChildWnd::OnTimer(nIDEvent);
        return;
    }
    ++m_nTimerCount;
    if (m_nTimerCount % 3 != 0 || !m_bDirty)
        return;
    // The relayout flag comes from OnLoginNotify. It is reset after the layout, so the next rounds
    // go back to comparing widths.
    if (m_pCache == NULL || m_pCache->IsRelayout())
    {
        OnLayoutChange();
        if (m_pCache != NULL)
            m_pCache->SetRelayout(FALSE);
    }
    else
        CheckWidths();
    m_bDirty = FALSE;
}

// Adds up the widths the columns would need with the widest texts seen since the cache was reset.
// For widths 120 and 80 in 200 usable pixels, a text that needs 90 in the second makes 210 and
// starts a full layout. Hidden columns stay out of the sum.
void CTickDerivedWnd::CheckWidths()
{
    if (m_pCache == NULL || !m_pCache->IsWider())
        return;
    const Kind& kind = GetKind();
    int nSum = 0;
    for (size_t i = 0; i < kind.fields.size() && i < m_widths.size(); ++i)
    {
        int w = m_widths[i];
        CString strText;
        if (w != 0 && m_pCache->Lookup(kind.fields[i], strText))
            w = std::max(w, m_grid.GetTextWidth(kind.fields[i], strText));
        nSum += w;
    }
    if (nSum > GetUsableWidth())
        OnLayoutChange();
    else
    {
        m_grid.RecalcLayout();
        m_grid.Invalidate(FALSE);
    }
}

// Does no layout itself: it sets the two flags that make OnTimer do a full one on its next working
// tick.
LRESULT CTickDerivedWnd::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
    if (wParam == kAppMessageEvent && p != NULL && ReadRecordValue<INT32>(p, 72) == kAutoWidthType)
    {
        m_bDirty = TRUE;
        if (m_pCache != NULL)
            m_pCache->SetRelayout(TRUE);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// State

void CTickDerivedWnd::ResetState()
{
    m_nTimerCount = 2;
    m_bDirty = TRUE;
    if (m_pCache != NULL)
        m_pCache->Reset();
}

void CTickDerivedWnd::OnShow(BOOL bShown)
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (bShown)
    {
        // The list comes first, as LoadColumns takes the row count from it and CalcColumnWidths
        // measures its texts.
        BuildList();
        m_widths.assign(GetKind().fields.size(), 0);
        if (!m_bLoaded)
            LoadColumns(TRUE);
        CalcColumnWidths();
        PlaceChildren(rc.Width(), rc.Height());
        m_bDirty = TRUE;
        m_nTimerCount = 2;
        // Setting a timer with the same id replaces the running one, so showing the window again
        // does not start a second.
        SetTimer(kTimerId, kTimerPeriod, NULL);
        Invalidate(FALSE);
        return;
    }
    // Hiding takes the rows and columns from the grid but keeps the list, which BuildList replaces
    // on the next show. m_bLoaded goes to FALSE so that the columns are added again then.
    m_nTopRow = m_nSelRow = 0;
    m_bLoaded = FALSE;
    m_grid.SetFirstRow(0);
    m_grid.SelectRow(-1);
    m_grid.SetRowCount(0);
    m_grid.RemoveAllColumns();
    if (m_pCache != NULL)
        m_pCache->Reset();
    KillTimer(kTimerId);
}

// Changes the list behind the same columns: the titles stay, while the rows, widths and selection
// start from the top. If the new symbol has no list, the grid is emptied.
void CTickDerivedWnd::OnSymbolChanged()
{
    if (m_hWnd == NULL)
        return;
    DropList();
    m_bLoaded = FALSE;
    m_nTopRow = m_nSelRow = 0;
    BuildList();
    ResetState();
    if (m_pList != NULL)
        m_grid.ShowWindow(SW_SHOW);
    else
    {
        m_nTopRow = m_nSelRow = 0;
        m_grid.SetFirstRow(0);
        m_grid.SelectRow(-1);
        m_grid.SetRowCount(0);
    }
    // FALSE keeps the existing columns. In a window that has had none so far, CalcColumnWidths
    // returns without effect and OnShow adds them later.
    LoadColumns(FALSE);
    CRect rc;
    GetClientRect(&rc);
    CalcColumnWidths();
    PlaceChildren(rc.Width(), rc.Height());
    m_grid.Invalidate(FALSE);
    m_grid.SelectRow(0);
}

void CTickDerivedWnd::RefreshNow()
{
    m_bLoaded = FALSE;
    ReloadData();
}

// The order matters: the row height sets how many rows fit, that decides on the bar, and the bar
// decides the width left for the columns.
void CTickDerivedWnd::OnLayoutChange()
{
    if (m_hWnd == NULL)
        return;
    m_grid.SetRowHeight(GetRowHeight());
    CRect rc;
    GetClientRect(&rc);
    PlaceChildren(rc.Width(), rc.Height());
    CalcColumnWidths();
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
}

void CTickDerivedWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    m_grid.Invalidate(FALSE);
    Invalidate(FALSE);
}

void CTickDerivedWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimised window or an empty client area keeps its last layout.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || m_grid.m_hWnd == NULL)
        return;
    BuildRowModel();
    CalcColumnWidths();
    PlaceChildren(cx, cy);
}

void CTickDerivedWnd::PrintDraw(CDC* pDC, int nScale)
{
    PrintGridAndBar(pDC, nScale, m_grid, m_scroll, !GetKind().bCompare || m_scroll.IsWindowVisible());
}

// Makes the widths fill nUsable, where a width of 0 means hidden. For 100, 60 and 80 in 200 pixels
// with column 1 first to go, the sum falls from 240 to 180, and the 20 left over are shared out to
// give 110, 0 and 90.
void CTickDerivedWnd::FitColumnWidths(std::vector<int>& widths, const std::vector<int>& dropOrder, int nUsable)
{
    auto sum = [&] { return std::accumulate(widths.begin(), widths.end(), 0); };
    const int n = (int)widths.size();
    int nSum = sum();
    if (n == 0 || nSum == nUsable)
        return;
    size_t nDropped = 0;
    if (nSum > nUsable)
    {
        while (nSum >= nUsable && nDropped < dropOrder.size())
        {
            const int c = dropOrder[nDropped++];
            if (c >= 0 && c < n)
                widths[c] = 0;
            nSum = sum();
        }
        if (nSum >= nUsable)
        {
            // Nothing more to give up: the last shown column takes what the others leave.
            int nLast = -1;
            for (int i = 0; i < n; ++i)
                if (widths[i] != 0)
                    nLast = i;
            // With a sum of 250, a last column of 80 and 200 usable, the others take 170 and the
            // last one gets 30.
            if (nLast >= 0)
                widths[nLast] = nUsable - (nSum - widths[nLast]);
            return;
        }
    }
    int nShown = 0, nLast = -1;
    for (int i = 0; i < n; ++i)
        if (widths[i] != 0)
        {
            ++nShown;
            nLast = i;
        }
    if (nShown == 0)
        return;
    // The division drops the remainder, and the last shown column picks it up so that the sum is
    // exact: three columns of 50 in 161 pixels become 53, 53 and 55.
    const int nAdd = (nUsable - nSum) / nShown;
    int nBefore = 0;
    for (int i = 0; i < n; ++i)
    {
        if (widths[i] == 0)
            continue;
        if (i == nLast)
            widths[i] = nUsable - nBefore;
        else
            widths[i] += nAdd;
        nBefore += widths[i];
    }
}
