// CViewTitleListView: the title view of a report-style order list.
#include "ViewTitleListView.h"

#include <algorithm>
#include <cstring>
#include <StockMgr2.h>
#include <XTPPaintManager.h>
#include <ovTrade.h>

// Shows orders as rows of a report list under a themed header, with an optional owner-drawn totals
// line. A row's item data is a COrder pointer that the list owns, so clearing and re-sorting have
// to move or delete the orders themselves. Header clicks arrive in OnNotify and go through
// SortByColumn, which either sorts the items in place or takes the orders out and adds them again
// through AddOrderRow. SetupColumns needs the list window that CreateTitleControls makes or
// attaches, and ClearRows must run while that window still exists.
IMPLEMENT_DYNCREATE(CViewTitleListView, CViewTitleBase)

BEGIN_MESSAGE_MAP(CViewTitleListView, CViewTitleBase)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CViewListHeader::CViewListHeader() {}

CViewListHeader::~CViewListHeader()
{
    delete m_pTheme;
}

// Takes ownership of pTheme: the previous theme is deleted here and the last one in the
// destructor, so a theme must come from new and must not be shared between headers. Setting the
// current theme again keeps it, and null returns the header to the base class's painting.
void CViewListHeader::SetTheme(CQuoteHeaderTheme* pTheme)
{
    if (pTheme != m_pTheme)
        delete m_pTheme;
    m_pTheme = pTheme;
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

LRESULT CViewListHeader::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && m_pTheme != nullptr)
    {
        // A nonzero wParam is a device context supplied by the sender and is drawn into directly.
        // Otherwise BeginPaint and EndPaint are needed to validate the update region, or WM_PAINT
        // would keep coming.
        if (wParam != 0)
        {
            m_pTheme->DrawHeader(this, CDC::FromHandle((HDC)wParam));
            return 0;
        }
        PAINTSTRUCT ps;
        CDC* pDC = BeginPaint(&ps);
        m_pTheme->DrawHeader(this, pDC);
        EndPaint(&ps);
        return 0;
    }
    if (message == WM_ERASEBKGND && m_pTheme != nullptr)
        return 1;
    return CXTFlatHeaderCtrl::WindowProc(message, wParam, lParam);
}

BOOL CViewTotalsList::Setup(const int* pFormats, const int* pWidths, int nColumns, int nRows)
{
    if (GetSafeHwnd() == NULL)
        return FALSE;
    SetExtendedStyle(0x421);
    // Deleting column 0 until that fails removes every column, so Setup can be called again with
    // another layout.
    while (DeleteColumn(0))
        ;
    DeleteAllItems();
    for (int i = 0; i < nColumns; ++i)
        InsertColumn(i, "", pFormats[i] == 2 ? LVCFMT_CENTER : pFormats[i] == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT,
                     pWidths[i]);
    for (int i = 0; i < nRows; ++i)
        InsertItem(i, "");
    return TRUE;
}

void CViewTotalsList::SetLabel(int nRow, int nColumn, UINT nString)
{
    CString str;
    str.LoadString(nString);
    SetItemText(nRow, nColumn, str);
}

// A value of -1 stands for no figure and blanks the cell. The argument's type has to match the
// format: 12.7 with "%d" is passed as the integer 12, while with "%.2f" it stays a double and
// gives 12.70 before ConvertNumber.
void CViewTotalsList::SetValue(int nRow, int nColumn, double dValue, LPCTSTR pszFormat)
{
    CString str;
    if (dValue != -1)
    {
        if (strstr(pszFormat, "%d") != NULL)
            str.Format(pszFormat, (int)dValue);
        else
            str.Format(pszFormat, dValue);
        str = COrder::ConvertNumber(str, -1);
    }
    SetItemText(nRow, nColumn, str);
}

// Answers the totals line's messages for its parent view. TRUE means handled, with the answer in
// *pResult; FALSE leaves *pResult untouched and the caller goes on with its own handling.
BOOL ViewTotalsMessage(CViewTitleBase* pView, CListCtrl& totals, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* pResult)
{
    // This does not test the totals window, because an owner-drawn list can ask for its row height
    // while it is being created, before it is subclassed.
    if (message == WM_MEASUREITEM && wParam == IDC_VIEW_TOTALS)
    {
        MEASUREITEMSTRUCT* pMeasure = (MEASUREITEMSTRUCT*)lParam;
        CClientDC dc(pView);
        CFont* pOld = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        // The fraction is cut off: a text height of 12 gives 19.2 and so 19 pixels.
        if (pMeasure != NULL)
            pMeasure->itemHeight = (UINT)(1.6 * dc.GetTextExtent("國").cy);
        dc.SelectObject(pOld);
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == IDC_VIEW_TOTALS && totals.GetSafeHwnd() != NULL)
    {
        *pResult = pView->DrawListItem((LPDRAWITEMSTRUCT)lParam, &totals);
        return TRUE;
    }
    if (message == WM_NOTIFY && lParam != 0 && ((NMHDR*)lParam)->idFrom == IDC_VIEW_TOTALS &&
        ((NMHDR*)lParam)->code == LVN_ITEMCHANGING)
    {
        // The totals line is never selected (its texts may change).
        *pResult = (((NMLISTVIEW*)lParam)->uChanged & LVIF_STATE) != 0 ? 1 : 0;
        return TRUE;
    }
    return FALSE;
}

CViewTitleListView::CViewTitleListView() {}

CViewTitleListView::CViewTitleListView(UINT nIDTemplate) : CViewTitleBase(nIDTemplate) {}

CViewTitleListView::~CViewTitleListView() {}

// Attaches to the list of the dialog template when there is one and creates it otherwise. A list
// that is already attached is left alone on a repeated call. The totals line is never created
// here, only attached when the template has it.
void CViewTitleListView::CreateTitleControls()
{
    CViewTitleBase::CreateTitleControls();
    if (GetDlgItem(IDC_VIEW_LIST) == NULL)
    {
        m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, CRect(0, 86, 600, 300), this,
                         IDC_VIEW_LIST);
        m_wndList.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    }
    else if (m_wndList.GetSafeHwnd() == NULL)
        m_wndList.SubclassDlgItem(IDC_VIEW_LIST, this);
    if (m_bTotalsLine && m_wndTotals.GetSafeHwnd() == NULL && GetDlgItem(IDC_VIEW_TOTALS) != NULL)
        m_wndTotals.SubclassDlgItem(IDC_VIEW_TOTALS, this);
}

void CViewTitleListView::OnInitialUpdate()
{
    CViewTitleBase::OnInitialUpdate();
    CRect rc;
    GetClientRect(&rc);
    // Relayout does nothing while the list has no window, so any size that came too early is made
    // good here from the current client area.
    Relayout(rc.Width(), rc.Height());
}

BOOL CViewTitleListView::SetupColumns(const VIEW_LIST_COLUMN* pTable, int nCount)
{
    if (m_wndList.GetSafeHwnd() == NULL)
        return FALSE;
    // Row colours come from per-item custom-draw notifications, so the owner-draw style is taken
    // off.
    m_wndList.ModifyStyle(LVS_OWNERDRAWFIXED, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    m_wndList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    CHeaderCtrl* pHeader = m_wndList.GetHeaderCtrl();
    if (m_wndHeader.GetSafeHwnd() == NULL && pHeader != NULL)
        m_wndHeader.SubclassWindow(pHeader->GetSafeHwnd());
    // SetTheme frees the theme of an earlier call, so a new one can be passed each time.
    m_wndHeader.SetTheme(new CQuoteHeaderTheme(4));
    m_wndList.SetMinimumColSize(10);
    for (int i = 0; pTable != NULL && i < nCount; ++i)
    {
        CString strCaption;
        strCaption.LoadString(pTable[i].nCaption);
        m_wndList.InsertColumn(i, strCaption, pTable[i].nFormat == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, pTable[i].nWidth);
    }
    return TRUE;
}

// Adds nothing in this class. FALSE tells RestoreDefaultOrder and SortBySymbol that the list did
// not take the order, and they then delete it, so an implementation returning FALSE must not keep
// the pointer.
BOOL CViewTitleListView::AddOrderRow(COrder* /*pOrder*/)
{
    return FALSE;
}

// pszFirst fills column 0 and pCells[i] fills column i + 1, so three cells go to columns 1 to 3.
// On TRUE the list owns the order through the item data; on FALSE it still belongs to the caller.
BOOL CViewTitleListView::AppendOrderRow(COrder* pOrder, LPCTSTR pszFirst, const CString* pCells, int nCells)
{
    const int nItem = m_wndList.InsertItem(m_wndList.GetItemCount(), pszFirst);
    if (nItem < 0)
        return FALSE;
    for (int i = 0; i < nCells; ++i)
        m_wndList.SetItemText(nItem, i + 1, pCells[i]);
    m_wndList.SetItemData(nItem, (DWORD_PTR)pOrder);
    pOrder->nOwnerIndex = nItem;
    return TRUE;
}

// Puts the totals line directly above the footer and returns a height for laying out the list. The
// footer height is added back because Relayout excludes the footer again. With cy 400 and a footer
// taking 20, a totals line of 24 starts at 356; the result is 376, from which Relayout gets back
// to 356.
int CViewTitleListView::PlaceTotalsLine(int cx, int cy)
{
    CRect rc(0, 0, cx, cy);
    ExcludeFooter(rc);
    CRect rcTotals;
    m_wndTotals.GetWindowRect(&rcTotals);
    const int h = rcTotals.Height();
    m_wndTotals.SetWindowPos(NULL, 0, rc.bottom - h, cx, h, SWP_NOZORDER | SWP_NOACTIVATE);
    return rc.bottom - h + GetFooterHeight();
}

void CViewTitleListView::Relayout(int cx, int cy)
{
    if (m_wndList.GetSafeHwnd() == NULL)
        return;
    if (m_wndHeader.GetSafeHwnd() != NULL)
    {
        CRect rcHeader;
        m_wndHeader.GetWindowRect(&rcHeader);
        m_wndHeader.SetWindowPos(NULL, 0, 0, cx, rcHeader.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect rcList;
    m_wndList.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    CRect rc(0, 0, cx, cy);
    ExcludeFooter(rc);
    // The list keeps its top edge and ends above the footer. A bottom of 380 and a top of 86 give
    // 294; a bottom of 50 would give -36, which is raised to 0 below.
    const int cyList = rc.bottom - rcList.top;
    m_wndList.SetWindowPos(NULL, rcList.left, rcList.top, cx, cyList > 0 ? cyList : 0, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewTitleListView::OnSize(UINT nType, int cx, int cy)
{
    CViewBase::OnSize(nType, cx, cy);
    Relayout(cx, cy);
}

void CViewTitleListView::OnDestroy()
{
    // The orders are reachable only through the list's items, so they are freed before the base
    // class goes on with the destruction.
    ClearRows();
    CViewTitleBase::OnDestroy();
}

// Deletes the orders along with their rows, then resets the sort state. The pool key is released
// first because the symbol is read from the order.
void CViewTitleListView::ClearRows()
{
    if (m_wndList.GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < m_wndList.GetItemCount(); ++i)
    {
        COrder* pOrder = (COrder*)m_wndList.GetItemData(i);
        if (pOrder == NULL)
            continue;
        if (m_bPooledQuotes)
            StockMgr().DelPoolStockKey(pOrder->strSymbolID);
        delete pOrder;
        // Clearing the item data keeps a repaint or notification during the removal from reaching
        // a deleted order.
        m_wndList.SetItemData(i, 0);
    }
    m_wndList.DeleteAllItems();
    SortByColumn(-1, TRUE);
}

// Moves the orders from the list into the array by ascending nSeqNo; from here on the caller must
// add them again or delete them. Each order goes before the first larger number, so 3, 1, 2 grows
// as 3, then 1 3, then 1 2 3, and equal numbers keep their list order.
void CViewTitleListView::TakeOrdersBySequence(CArray<COrder*, COrder*>& orders)
{
    for (int i = 0; i < m_wndList.GetItemCount(); ++i)
    {
        COrder* pOrder = (COrder*)m_wndList.GetItemData(i);
        if (pOrder == NULL)
            continue;
        INT_PTR nAt = orders.GetSize();
        for (INT_PTR j = 0; j < orders.GetSize(); ++j)
            if (orders[j]->nSeqNo > pOrder->nSeqNo)
            {
                nAt = j;
                break;
            }
        orders.InsertAt(nAt, pOrder);
    }
    // The orders stay; only the items go.
    for (int i = 0; i < m_wndList.GetItemCount(); ++i)
        m_wndList.SetItemData(i, 0);
    m_wndList.DeleteAllItems();
}

// Rebuilds the rows in sequence order. An order that AddOrderRow refuses has no owner left and is
// deleted.
int CViewTitleListView::RestoreDefaultOrder()
{
    if (m_wndList.GetSafeHwnd() == NULL)
        return 1;
    CArray<COrder*, COrder*> orders;
    TakeOrdersBySequence(orders);
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        if (!AddOrderRow(orders[i]))
            delete orders[i];
    return 1;
}

// bInt must agree with pszFormat, since Format reads the argument by the type that the format
// names.
CString CViewTitleListView::FormatFigure(LPCTSTR pszFormat, double d, BOOL bInt)
{
    CString str;
    if (bInt)
        str.Format(pszFormat, (int)d);
    else
        str.Format(pszFormat, d);
    return COrder::ConvertNumber(str, -1);
}

// Sorts the orders by symbol without regard to case and rebuilds the rows; a list other than this
// view's own is ignored. The swaps can carry equal symbols past each other: B1, B2, A becomes A,
// B2, B1 when ascending.
int CViewTitleListView::SortBySymbol(CListCtrl* pList, BOOL bAscending)
{
    if (pList != &m_wndList || m_wndList.GetSafeHwnd() == NULL)
        return 1;
    CArray<COrder*, COrder*> orders;
    TakeOrdersBySequence(orders);
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < orders.GetSize(); ++j)
        {
            const int n = orders[j]->strSymbolID.CompareNoCase(orders[i]->strSymbolID);
            if (bAscending ? n < 0 : n > 0)
            {
                COrder* p = orders[i];
                orders[i] = orders[j];
                orders[j] = p;
            }
        }
    for (INT_PTR i = 0; i < orders.GetSize(); ++i)
        if (!AddOrderRow(orders[i]))
            delete orders[i];
    return 1;
}

// A negative column means the default sequence order. The state and the header arrow are set
// before the rows move, and OnNotify reads that state to choose the next direction.
void CViewTitleListView::SortByColumn(int nColumn, BOOL bAscending)
{
    if (m_wndList.GetSafeHwnd() == NULL)
        return;
    m_nSortColumn = nColumn;
    m_bSortAscending = bAscending;
    if (m_wndHeader.GetSafeHwnd() != NULL)
        m_wndHeader.SetSortImage(nColumn, bAscending);
    if (nColumn < 0)
        RestoreDefaultOrder();
    else
        m_wndList.SortList(nColumn, bAscending, SortTypeOf(nColumn));
}

void CViewTitleListView::SortWithSymbolColumn(int nColumn, BOOL bAscending, int nSymbolColumn)
{
    // The qualified call stays with this class's version, so an override of SortByColumn can call
    // this method without recursing.
    if (nColumn != nSymbolColumn || m_wndList.GetSafeHwnd() == NULL)
        CViewTitleListView::SortByColumn(nColumn, bAscending);
    else
    {
        m_nSortColumn = nColumn;
        m_bSortAscending = bAscending;
        if (m_wndHeader.GetSafeHwnd() != NULL)
            m_wndHeader.SetSortImage(nColumn, bAscending);
        SortBySymbol(&m_wndList, bAscending);
    }
    ColorRowsBySide();
}

BOOL CViewTitleListView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (m_bTotalsLine && ViewTotalsMessage(this, m_wndTotals, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    NMHDR* pHdr = (NMHDR*)lParam;
    if (pHdr != NULL && m_wndHeader.GetSafeHwnd() != NULL && pHdr->hwndFrom == m_wndHeader.GetSafeHwnd() &&
        (pHdr->code == HDN_ITEMCLICKA || pHdr->code == HDN_ITEMCLICKW))
    {
        // Clicks on one column go round three states. A click on a new column sorts in the
        // header's current direction; a further click turns ascending into descending, and a click
        // while descending restores the default order.
        const int nColumn = ((NMHEADERA*)lParam)->iItem;
        if (nColumn != m_nSortColumn)
            SortByColumn(nColumn, m_wndHeader.GetAscending());
        else if (m_bSortAscending)
            SortByColumn(nColumn, FALSE);
        else
            SortByColumn(-1, TRUE);
    }
    else if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_LIST && pHdr->code == LVN_ITEMCHANGING)
    {
        *pResult = 0;
        // The result 0 lets the item change go ahead, and TRUE ends the handling before the base
        // class sees it.
        return TRUE;
    }
    else if (pHdr != NULL && pHdr->idFrom == IDC_VIEW_LIST && pHdr->code == NM_CUSTOMDRAW && m_bSideColors)
    {
        NMLVCUSTOMDRAW* pDraw = (NMLVCUSTOMDRAW*)lParam;
        // Item notifications come only if the first draw stage asks for them, so this answer is
        // what makes the row stage below happen.
        if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
        {
            *pResult = CDRF_NOTIFYITEMDRAW;
            return TRUE;
        }
        if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
        {
            const COLORREF cr = GetRowBackColor((int)pDraw->nmcd.dwItemSpec);
            if (cr != CLR_NONE)
            {
                pDraw->clrText = ::GetSysColor(COLOR_WINDOWTEXT);
                pDraw->clrTextBk = cr;
            }
            *pResult = CDRF_DODEFAULT;
            return TRUE;
        }
    }
    return CViewTitleBase::OnNotify(wParam, lParam, pResult);
}

LRESULT CViewTitleListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (m_bTotalsLine && ViewTotalsMessage(this, m_wndTotals, message, wParam, lParam, &lResult))
        return lResult;
    // Serves the owner-drawn controls other than the totals line, with rows of 1.2 text heights:
    // 12 gives 14.4 and so 14 pixels.
    if (message == WM_MEASUREITEM)
    {
        MEASUREITEMSTRUCT* pMeasure = (MEASUREITEMSTRUCT*)lParam;
        CClientDC dc(this);
        CFont* pOld = dc.SelectObject(GetFont() != NULL ? GetFont() : CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
        if (pMeasure != NULL)
            pMeasure->itemHeight = (UINT)(1.2 * dc.GetTextExtent("國").cy);
        dc.SelectObject(pOld);
        return 1;
    }
    return CViewTitleBase::WindowProc(message, wParam, lParam);
}

void CViewTitleListView::ColorRowsBySide()
{
    m_bSideColors = TRUE;
    if (m_wndList.GetSafeHwnd() != NULL)
        m_wndList.Invalidate();
}

// CLR_NONE means that the row keeps its normal colours. That is the answer while side colours are
// off, for an index outside the list, for a row without an order and for a side other than 'B' or
// 'S'.
COLORREF CViewTitleListView::GetRowBackColor(int nItem) const
{
    if (!m_bSideColors || m_wndList.GetSafeHwnd() == NULL || nItem < 0 || nItem >= m_wndList.GetItemCount())
        return CLR_NONE;
    const COrder* pOrder = (const COrder*)m_wndList.GetItemData(nItem);
    if (pOrder == NULL)
        return CLR_NONE;
    return pOrder->cSide == 'B' ? GetColor(39) : pOrder->cSide == 'S' ? GetColor(40) : CLR_NONE;
}

// Sets each captioned column to its widest text, caption included, plus 12 pixels: a caption of 40
// with cells of 55 and 62 gives 74. Every cell is measured, so the cost grows with rows times
// columns.
void CViewTitleListView::AutoFitColumns(CListCtrl* pList)
{
    if (pList == NULL || pList->GetSafeHwnd() == NULL)
        return;
    CClientDC dc(pList);
    CXTPPaintManager* pPaint = XTPPaintManager();
    // Widths are right only for the font measured with, so the paint manager's font is preferred
    // and the list's own is the fallback.
    CFont* pOld = dc.SelectObject(pPaint != NULL && pPaint->GetRegularFont()->GetSafeHandle() != NULL
                                      ? pPaint->GetRegularFont()
                                      : pList->GetFont());
    CHeaderCtrl* pHeader = pList->GetHeaderCtrl();
    const int nColumns = pHeader != NULL ? pHeader->GetItemCount() : 0;
    for (int c = 0; c < nColumns; ++c)
    {
        char szCaption[256] = "";
        LVCOLUMNA col = {};
        col.mask = LVCF_TEXT;
        col.pszText = szCaption;
        col.cchTextMax = sizeof(szCaption);
        pList->GetColumn(c, &col);
        // A column without a caption keeps its width, whatever its cells hold.
        if (szCaption[0] == 0)
            continue;
        int w = dc.GetTextExtent(szCaption).cx;
        for (int i = 0; i < pList->GetItemCount(); ++i)
            w = std::max(w, (int)dc.GetTextExtent(pList->GetItemText(i, c)).cx);
        pList->SetColumnWidth(c, w + 12);
    }
    dc.SelectObject(pOld);
}

void CViewTitleListView::PaintBackground(CDC* pDC)
{
    PaintGradientBackground(pDC, &m_wndList);
}
