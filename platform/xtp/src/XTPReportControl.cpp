/*
 * Shows records as a scrolling list with a header, grouping, sorting and in-place editing.
 * Populate turns records into a tree of rows and flattens it into m_plainTree, whose indexes
 * painting, hit testing, keys and scrolling share; m_nTopRow is the first index drawn.
 * AdjustLayout divides the client area and places the columns, and LayoutRows then gives the rows
 * their rectangles. A rebuild throws all rows away, so the focus, selection, pressed row and
 * active edit that point at rows must be let go first.
 */
#include "XTPReportControl.h"

#include <algorithm>

#include "XTMemDC.h"
#include "XTPReportAccessible.h"

IMPLEMENT_DYNAMIC(CXTPReportControl, CWnd)

BEGIN_MESSAGE_MAP(CXTPReportControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CXTPReportControl::CXTPReportControl()
    : m_pColumns(NULL), m_rows(TRUE), m_plainTree(FALSE), m_pFocusedRow(NULL), m_pFocusedColumn(NULL),
      m_pReportHeader(NULL), m_pPaintManager(NULL), m_pInplaceEdit(NULL), m_pInplaceList(NULL), m_pImageList(NULL),
      m_pTip(NULL), m_pVirtualRecord(NULL), m_nVirtualCount(0), m_bHeaderVisible(TRUE), m_bGroupByEnabled(FALSE),
      m_bAllowEdit(TRUE), m_bFocusSubItems(TRUE), m_bEditOnClick(TRUE), m_nLockUpdateCount(0), m_bRedrawPending(FALSE),
      m_nTopRow(0), m_rcHeaderArea(0, 0, 0, 0), m_rcGroupByArea(0, 0, 0, 0), m_rcReportArea(0, 0, 0, 0),
      m_pMouseDownRow(NULL)
{
    // The header is given the columns, so they have to exist before it.
    m_pColumns = new CXTPReportColumns(this);
    m_pReportHeader = new CXTPReportHeader(this, m_pColumns);
    m_pPaintManager = new CXTPReportPaintManager;
    m_pInplaceEdit = new CXTPReportInplaceEdit;
    m_pInplaceList = new CXTPReportInplaceList;
}

CXTPReportControl::~CXTPReportControl()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    // Deleting the columns further down runs their Clear, which calls EditItem. Emptying the
    // active item and the button list here leaves that call nothing to cancel or hide.
    m_activeItem = XTP_REPORTRECORDITEM_ARGS();
    m_arrInplaceButtons.RemoveAll();
    m_selectedRows.Clear();
    m_pFocusedRow = NULL;
    m_plainTree.Clear();
    m_rows.Clear();
    delete m_pInplaceEdit;
    // Set to null, and not just deleted, because EditItem is still called when the columns go and
    // tests this pointer before hiding the edit.
    m_pInplaceEdit = NULL;
    delete m_pInplaceList;
    m_pInplaceList = NULL;
    delete m_pColumns;
    m_pColumns = NULL;
    delete m_pReportHeader;
    delete m_pPaintManager;
    delete m_pImageList;
    delete m_pTip;
    delete m_pVirtualRecord;
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // CS_DBLCLKS makes Windows send double-click messages, which OnLButtonDblClk needs.
    // WS_CLIPCHILDREN keeps the control's painting off its child windows.
    if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1)), "",
                  dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    m_pTip = new CToolTipCtrl;
    // A tooltip that can't be created doesn't fail the control: later uses test its window handle
    // first. It starts inactive, as there is no text to show yet.
    if (m_pTip->Create(this))
    {
        m_pTip->AddTool(this, "");
        m_pTip->Activate(FALSE);
    }
    AdjustLayout();
    return TRUE;
}

LRESULT CXTPReportControl::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    // The id is negative and may arrive widened to 64 bits, so both sides are compared as 32-bit
    // values. Requests for other objects go to the default handling.
    if ((DWORD)lParam != (DWORD)OBJID_CLIENT)
        return Default();
    // __uuidof: the import library's IID_IAccessible is the address of an import thunk.
    CXTPReportAccessible* pAccessible = new CXTPReportAccessible(m_hWnd, -1);
    const LRESULT lResult = ::LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(pAccessible));
    // LresultFromObject holds its own reference for the client, so the one from the constructor is
    // given up here, whether or not the call succeeded.
    pAccessible->Release();
    return lResult;
}

void CXTPReportControl::OnDestroy()
{
    // The parent gets this message before its child windows are destroyed, so the edit is ended
    // while the windows it uses still exist.
    EditItem(NULL);
    if (m_pTip != NULL && m_pTip->GetSafeHwnd() != NULL)
        m_pTip->DestroyWindow();
    CWnd::OnDestroy();
}

// ---- records

BOOL CXTPReportControl::RemoveRecordEx(CXTPReportRecord* pRecord, BOOL bUpdateControl)
{
    const int nIndex = m_records.IndexOf(pRecord);
    if (nIndex < 0)
        return FALSE;
    EditItem(NULL);
    // rows of the record go first: none may keep it
    m_selectedRows.Clear();
    // With the focus cleared here, the Populate below finds no focused record to carry over, so it
    // never looks for the one just removed.
    m_pFocusedRow = NULL;
    m_plainTree.Clear();
    m_rows.Clear();
    m_records.RemoveAt(nIndex);
    if (bUpdateControl)
        Populate();
    return TRUE;
}

void CXTPReportControl::ResetContent(BOOL bUpdateControl)
{
    EditItem(NULL);
    m_selectedRows.Clear();
    m_pFocusedRow = NULL;
    m_plainTree.Clear();
    m_rows.Clear();
    m_records.RemoveAll();
    if (bUpdateControl)
        Populate();
}

void CXTPReportControl::SetVirtualMode(CXTPReportRecord* pVirtualRecord, int nCount)
{
    EditItem(NULL);
    m_selectedRows.Clear();
    m_pFocusedRow = NULL;
    m_plainTree.Clear();
    m_rows.Clear();
    // The control owns the virtual record. Passing the present one again only changes the count,
    // and must not delete it.
    if (pVirtualRecord != m_pVirtualRecord)
        delete m_pVirtualRecord;
    m_pVirtualRecord = pVirtualRecord;
    // A null record turns the count to 0, and a negative count is taken as 0. The list stays empty
    // until Populate builds the rows.
    m_nVirtualCount = pVirtualRecord != NULL ? std::max(0, nCount) : 0;
}

// ---- rows

CXTPReportRow* CXTPReportControl::CreateRow()
{
    return new CXTPReportRow;
}

CXTPReportGroupRow* CXTPReportControl::CreateGroupRow(LPCTSTR lpszCaption)
{
    return new CXTPReportGroupRow(lpszCaption);
}

CXTPReportRecord* CXTPReportControl::ResetRows()
{
    EditItem(NULL);
    // This lock is released by the EndUpdate in FinishPopulate, so the two methods must be called
    // as a pair.
    BeginUpdate();
    // The record is remembered instead of the row, because the rows are about to go while the
    // records stay.
    CXTPReportRecord* pFocusedRecord = m_pFocusedRow != NULL ? m_pFocusedRow->GetRecord() : NULL;
    m_selectedRows.Clear();
    m_pFocusedRow = NULL;
    // A click counts only if the button is released on the row it was pressed on. Forgetting the
    // row here keeps a press on an old row from being completed on a new one.
    m_pMouseDownRow = NULL;
    m_plainTree.Clear();
    m_rows.Clear();
    return pFocusedRecord;
}

void CXTPReportControl::SortRows(CXTPReportRows* pRows)
{
    if (pRows == NULL)
        return;
    std::vector<CXTPReportColumn*> keys;
    CXTPReportColumnOrder* pGroups = m_pColumns->GetGroupsOrder();
    CXTPReportColumnOrder* pSort = m_pColumns->GetSortOrder();
    // Group columns come first among the keys, so that rows of one group end up next to each
    // other, as BuildTree needs.
    for (int i = 0; i < pGroups->GetCount(); ++i)
        keys.push_back(pGroups->GetAt(i));
    // A column that is both grouped and sorted is already a key and is not compared twice.
    for (int i = 0; i < pSort->GetCount(); ++i)
        if (pGroups->IndexOf(pSort->GetAt(i)) < 0)
            keys.push_back(pSort->GetAt(i));
    if (keys.empty())
        return;
    pRows->Sort([&keys](CXTPReportRow* a, CXTPReportRow* b) {
        CXTPReportRecord* ra = a->GetRecord();
        CXTPReportRecord* rb = b->GetRecord();
        if (ra == NULL || rb == NULL)
            return false;
        for (CXTPReportColumn* pColumn : keys)
        {
            CXTPReportRecordItem* ia = ra->GetItem(pColumn);
            CXTPReportRecordItem* ib = rb->GetItem(pColumn);
            // When the left row has no item, it goes before a row that has one, and two missing
            // items are equal.
            int c = ia != NULL ? ia->Compare(pColumn, ib) : (ib != NULL ? -1 : 0);
            // Turning the sign reverses the order for this key alone: a result of -1 becomes 1,
            // and the row goes after the other. That moves missing items to the end as well.
            if (!pColumn->IsSortedIncreasing())
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

void CXTPReportControl::BuildTree(CXTPReportRows* pTree)
{
    if (pTree == NULL)
        return;
    if (IsVirtualMode())
    {
        // All virtual rows share the one record, so there is nothing to sort or group by; they are
        // told apart by their position.
        for (int i = 0; i < m_nVirtualCount; ++i)
        {
            CXTPReportRow* pRow = CreateRow();
            pRow->InitRow(this, m_pVirtualRecord);
            pTree->Add(pRow);
        }
        return;
    }
    // A passing list, used only for sorting: its rows are handed on to the tree and must outlive
    // it.
    CXTPReportRows sorted(FALSE);
    for (int i = 0; i < m_records.GetCount(); ++i)
    {
        CXTPReportRow* pRow = CreateRow();
        if (pRow == NULL)
            continue;
        pRow->InitRow(this, m_records.GetAt(i));
        sorted.Add(pRow);
    }
    SortRows(&sorted);
    CXTPReportColumnOrder* pGroups = m_pColumns->GetGroupsOrder();
    for (int i = 0; i < sorted.GetCount(); ++i)
    {
        CXTPReportRow* pRow = sorted.GetAt(i);
        if (pGroups->GetCount() == 0)
        {
            pTree->Add(pRow);
            continue;
        }
        // one group row per distinct caption per grouping column, nested; rows come sorted
        CXTPReportRows* pLevel = pTree;
        for (int g = 0; g < pGroups->GetCount(); ++g)
        {
            CXTPReportColumn* pColumn = pGroups->GetAt(g);
            CXTPReportRecordItem* pItem = pRow->GetRecord()->GetItem(pColumn);
            const CString strCaption = pItem != NULL ? pItem->GetCaption(pColumn) : CString();
            // On an empty level this asks for index -1 and relies on getting null, which leads to
            // the first group being made.
            CXTPReportRow* pLast = pLevel->GetAt(pLevel->GetCount() - 1);
            CXTPReportGroupRow* pGroup = DYNAMIC_DOWNCAST(CXTPReportGroupRow, pLast);
            // Only the last group of a level is compared. Captions A, A, B give two groups, but A,
            // B, A would give three, which is why the rows are sorted first.
            if (pGroup == NULL || pGroup->GetCaption() != strCaption)
            {
                pGroup = CreateGroupRow(strCaption);
                pGroup->InitRow(this, NULL);
                pLevel->Add(pGroup);
            }
            // The next grouping column works inside this group, so after the loop pLevel is the
            // innermost group, where the row belongs.
            pLevel = pGroup->GetChilds();
        }
        pLevel->Add(pRow);
    }
}

static void AddShown(CXTPReportRows* pPlain, CXTPReportRows* pRows)
{
    for (int i = 0; i < pRows->GetCount(); ++i)
    {
        CXTPReportRow* pRow = pRows->GetAt(i);
        // The index is the position in the flat list, parents before children. Group X with two
        // rows, then group Y with one, gives X 0, its rows 1 and 2, Y 3 and its row 4.
        pRow->SetIndex(pPlain->GetCount());
        pPlain->Add(pRow);
        if (pRow->HasChildren())
            AddShown(pPlain, pRow->GetChilds());
    }
}

void CXTPReportControl::RebuildPlainTree()
{
    // The flat list holds the same row objects as the tree, so it must be rebuilt whenever the
    // tree changes.
    m_plainTree.Clear();
    AddShown(&m_plainTree, &m_rows);
}

void CXTPReportControl::FinishPopulate(CXTPReportRecord* pFocusedRecord)
{
    RebuildPlainTree();
    if (pFocusedRecord != NULL)
        for (int i = 0; i < m_plainTree.GetCount(); ++i)
        {
            CXTPReportRow* pRow = m_plainTree.GetAt(i);
            // The first row with the remembered record takes the focus and becomes the only one
            // selected.
            if (!pRow->IsGroupRow() && pRow->GetRecord() == pFocusedRecord)
            {
                m_pFocusedRow = pRow;
                m_selectedRows.Select(pRow);
                break;
            }
        }
    AdjustLayout();
    if (m_pFocusedRow == NULL)
        SetTopRow(0);
    else
        EnsureVisible(m_pFocusedRow);
    // Needed even after EnsureVisible, which leaves the scroll bar alone when the row is already
    // in view.
    AdjustScrollBars();
    RedrawControl();
    // Releases the lock taken in ResetRows. The redraws asked for since then were only noted, so
    // one repaint follows, unless an outer lock is still held.
    EndUpdate();
}

void CXTPReportControl::Populate()
{
    CXTPReportRecord* pFocusedRecord = ResetRows();
    BuildTree(&m_rows);
    FinishPopulate(pFocusedRecord);
}

BOOL CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow, BOOL bControlKey)
{
    // Only a row in the flat list can take the focus; this turns away rows left over from an
    // earlier Populate. A null row is allowed and clears the focus.
    if (pRow != NULL && m_plainTree.IndexOf(pRow) < 0)
        return FALSE;
    m_pFocusedRow = pRow;
    // With the control key the row's selection is toggled, yet the focus moves to it even when it
    // is being deselected.
    if (!bControlKey || pRow == NULL)
        m_selectedRows.Select(pRow);
    else if (m_selectedRows.Contains(pRow))
        m_selectedRows.Remove(pRow);
    else
        m_selectedRows.Add(pRow);
    if (pRow != NULL)
        EnsureVisible(pRow);
    RedrawControl();
    return TRUE;
}

CXTPReportRow* CXTPReportControl::HitTest(CPoint pt) const
{
    if (!m_rcReportArea.PtInRect(pt))
        return NULL;
    // Rows come in order from the top, so the search stops at the first one starting below the
    // point. Rows not laid out have an empty rectangle and match nothing.
    for (int i = m_nTopRow; i < m_plainTree.GetCount(); ++i)
    {
        CXTPReportRow* pRow = m_plainTree.GetAt(i);
        const CRect rc = pRow->GetRect();
        if (rc.top > pt.y)
            break;
        // The bottom edge is excluded: with rows at 0 to 20 and 20 to 40, y = 20 hits the second
        // row only.
        if (pt.y >= rc.top && pt.y < rc.bottom)
            return pRow;
    }
    return NULL;
}

int CXTPReportControl::GetRowHeight()
{
    // Never below 1, because callers divide by the result.
    return m_pPaintManager != NULL ? std::max(1, m_pPaintManager->GetRowHeight(NULL, NULL)) : 18;
}

void CXTPReportControl::LayoutRows()
{
    const int cy = GetRowHeight();
    // Rows reach to the right edge of the widest visible column, even where that lies beyond the
    // report area.
    int nRight = m_rcReportArea.right;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
        if (m_pColumns->GetAt(i)->IsVisible())
            nRight = std::max(nRight, (int)m_pColumns->GetAt(i)->GetRect().right);
    int y = m_rcReportArea.top;
    for (int i = 0; i < m_plainTree.GetCount(); ++i)
    {
        CXTPReportRow* pRow = m_plainTree.GetAt(i);
        // Only the top of a row is tested, so the last one may be cut off. In an area from 40 to
        // 100 with rows 25 high, rows start at 40, 65 and 90; the next would start at 115 and gets
        // an empty rectangle.
        if (i < m_nTopRow || y >= m_rcReportArea.bottom)
        {
            pRow->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        pRow->SetRect(CRect(m_rcReportArea.left, y, nRight, y + cy));
        y += cy;
    }
}

void CXTPReportControl::SetTopRow(int nIndex)
{
    const int cy = GetRowHeight();
    // Counts whole rows only. With 100 rows, a height of 20 and an area of 205, a page is 10 and
    // the top row is held between 0 and 90, so callers may pass any index.
    const int nPage = std::max(1, m_rcReportArea.Height() / cy);
    const int nMax = std::max(0, m_plainTree.GetCount() - nPage);
    m_nTopRow = std::max(0, std::min(nIndex, nMax));
    LayoutRows();
    AdjustScrollBars();
    RedrawControl();
}

void CXTPReportControl::EnsureVisible(CXTPReportRow* pRow)
{
    const int nIndex = m_plainTree.IndexOf(pRow);
    if (nIndex < 0)
        return;
    // Scrolls no further than needed. With top row 0 and a page of 10, row 12 makes the top row 12
    // - 10 + 1 = 3, which puts it last on the page.
    const int nPage = std::max(1, m_rcReportArea.Height() / GetRowHeight());
    if (nIndex < m_nTopRow)
        SetTopRow(nIndex);
    else if (nIndex >= m_nTopRow + nPage)
        SetTopRow(nIndex - nPage + 1);
}

// ---- layout and painting

void CXTPReportControl::AdjustLayout()
{
    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rcClient);
    int y = rcClient.top;
    m_rcGroupByArea = CRect(rcClient.left, y, rcClient.right, y);
    if (m_bGroupByEnabled && m_pPaintManager != NULL)
    {
        const int nGroups = std::max(1, m_pColumns->GetGroupsOrder()->GetCount());
        // Each further group column adds half a header row. With a header row of 20 and three
        // groups, the height is 20 + 8 + 2 * 20 / 2 = 48.
        m_rcGroupByArea.bottom = y + m_pPaintManager->GetHeaderRowHeight() + 8 + (nGroups - 1) * m_pPaintManager->GetHeaderRowHeight() / 2;
        y = m_rcGroupByArea.bottom;
    }
    m_rcHeaderArea = CRect(rcClient.left, y, rcClient.right, y);
    if (m_bHeaderVisible && m_pPaintManager != NULL)
        m_rcHeaderArea.bottom = y + m_pPaintManager->GetHeaderHeight();
    // In a window too low for the header the area gets height 0 instead of a negative one.
    m_rcReportArea = CRect(rcClient.left, m_rcHeaderArea.bottom, rcClient.right, std::max((int)m_rcHeaderArea.bottom, (int)rcClient.bottom));
    if (m_pReportHeader != NULL)
    {
        // Widths are set before the columns are placed, and both before LayoutRows, which reads
        // the column rectangles.
        m_pReportHeader->AdjustColumnsWidth(rcClient.Width());
        m_pReportHeader->LayoutColumns(m_rcHeaderArea);
    }
    LayoutRows();
}

void CXTPReportControl::AdjustScrollBars()
{
    if (GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range ends at the last row's index. Windows stops the thumb at the range end less the
    // page plus one: 99 - 10 + 1 = 90 for 100 rows, the same limit as in SetTopRow.
    si.nMax = std::max(0, m_plainTree.GetCount() - 1);
    si.nPage = (UINT)std::max(1, m_rcReportArea.Height() / GetRowHeight());
    si.nPos = m_nTopRow;
    SetScrollInfo(SB_VERT, &si, TRUE);
}

void CXTPReportControl::EndUpdate()
{
    // Locks nest, and a surplus call is harmless to the count, which stays at 0.
    if (m_nLockUpdateCount > 0)
        --m_nLockUpdateCount;
    if (m_nLockUpdateCount == 0 && m_bRedrawPending)
        RedrawControl();
}

void CXTPReportControl::RedrawControl()
{
    if (m_nLockUpdateCount > 0)
    {
        // While locked, requests collapse into this flag, and the last EndUpdate turns it into one
        // repaint.
        m_bRedrawPending = TRUE;
        return;
    }
    m_bRedrawPending = FALSE;
    if (GetSafeHwnd() != NULL)
        Invalidate(FALSE);
}

void CXTPReportControl::DrawBackground(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    pDC->FillSolidRect(rcClient, m_pPaintManager->m_clrControlBack);
    if (m_bGroupByEnabled && m_pReportHeader != NULL)
        m_pReportHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
}

void CXTPReportControl::OnDraw(CDC* pDC)
{
    if (pDC == NULL || m_pPaintManager == NULL)
        return;
    DrawBackground(pDC);
    if (m_bHeaderVisible && m_pReportHeader != NULL)
        m_pReportHeader->Draw(pDC, m_rcHeaderArea);
    DrawRows(pDC, m_rcReportArea);
}

void CXTPReportControl::DrawRows(CDC* pDC, CRect rcRows)
{
    // Column widths may have changed since the last layout, so the rectangles are renewed before
    // they are used for drawing.
    LayoutRows();
    const int nSaved = pDC->SaveDC();
    // Keeps a cut-off last row and rows wider than the area from drawing outside it.
    pDC->IntersectClipRect(rcRows);
    if (m_plainTree.GetCount() == 0 && !m_pPaintManager->m_strNoItems.IsEmpty())
    {
        CFont* pOld = pDC->SelectObject(m_pPaintManager->GetTextFont());
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_pPaintManager->m_clrWindowText);
        CRect rc(rcRows.left, rcRows.top + 4, rcRows.right, rcRows.top + 4 + GetRowHeight());
        pDC->DrawText(m_pPaintManager->m_strNoItems, rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        pDC->SelectObject(pOld);
    }
    for (int i = m_nTopRow; i < m_plainTree.GetCount(); ++i)
    {
        CXTPReportRow* pRow = m_plainTree.GetAt(i);
        const CRect rc = pRow->GetRect();
        // From the top row on, an empty rectangle means the area is full, so no later row needs
        // drawing.
        if (rc.IsRectEmpty() || rc.top >= rcRows.bottom)
            break;
        DrawRow(pDC, pRow, rc);
    }
    pDC->RestoreDC(nSaved);
}

void CXTPReportControl::DrawRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow)
{
    if (pRow->IsGroupRow())
    {
        m_pPaintManager->DrawGroupRow(pDC, (CXTPReportGroupRow*)pRow, rcRow);
        return;
    }
    m_pPaintManager->FillRow(pDC, pRow, rcRow);
    CXTPReportRecord* pRecord = pRow->GetRecord();
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        const CRect rcItem = pRow->GetItemRect(pColumn);
        CXTPReportRecordItem* pItem = pRecord != NULL ? pRecord->GetItem(pColumn) : NULL;
        if (pItem != NULL && !rcItem.IsRectEmpty())
        {
            XTP_REPORTRECORDITEM_DRAWARGS args;
            args.pDC = pDC;
            args.pControl = this;
            args.pRow = pRow;
            args.pColumn = pColumn;
            args.pItem = pItem;
            args.rcItem = rcItem;
            args.nTextAlign = pColumn->GetAlignment();
            // An item may change fonts, colours or clipping as it draws; restoring the context
            // keeps that from reaching the next cell.
            const int nSaved = pDC->SaveDC();
            pItem->Draw(&args);
            pDC->RestoreDC(nSaved);
        }
        const CRect rcColumn = pColumn->GetRect();
        m_pPaintManager->DrawGrid(pDC, TRUE, CRect(rcColumn.right - 1, rcRow.top, rcColumn.right, rcRow.bottom));
    }
    // Grid lines come after the cells, so an item that fills its whole rectangle can't cover them.
    m_pPaintManager->DrawGrid(pDC, FALSE, CRect(rcRow.left, rcRow.bottom - 1, rcRow.right, rcRow.bottom));
    // The focus frame shows only while the control itself has the keyboard focus, and it stops one
    // pixel short to spare the grid line.
    if (pRow->IsFocused() && GetSafeHwnd() != NULL && ::GetFocus() == GetSafeHwnd())
        m_pPaintManager->DrawFocusedRow(pDC, CRect(rcRow.left, rcRow.top, rcRow.right, rcRow.bottom - 1));
}

void CXTPReportControl::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(rcClient);
    // Declared after the paint context and so destroyed before it: whatever it does on leaving
    // happens while that context is still valid.
    CXTMemDC memDC(&dc, rcClient, m_pPaintManager != NULL ? m_pPaintManager->m_clrControlBack : ::GetSysColor(COLOR_WINDOW));
    OnDraw(&memDC);
}

BOOL CXTPReportControl::OnEraseBkgnd(CDC*)
{
    // Claims the background as done to avoid flicker, since DrawBackground fills the whole client
    // area at each paint.
    return TRUE;
}

void CXTPReportControl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    AdjustLayout();
    // Setting the same top row again applies the new limit. With 100 rows and top row 90, growing
    // from 10 to 20 rows a page moves it back to 80.
    SetTopRow(m_nTopRow);
}

// ---- header, images, paint manager

void CXTPReportControl::SetReportHeader(CXTPReportHeader* pHeader)
{
    // The control owns its header. Passing the present one must do nothing, as the delete below
    // would destroy it.
    if (pHeader == NULL || pHeader == m_pReportHeader)
        return;
    delete m_pReportHeader;
    m_pReportHeader = pHeader;
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::SetPaintManager(CXTPReportPaintManager* pPaintManager)
{
    if (pPaintManager == NULL || pPaintManager == m_pPaintManager)
        return;
    delete m_pPaintManager;
    m_pPaintManager = pPaintManager;
    AdjustLayout();
    RedrawControl();
}

void CXTPReportControl::SetImageList(CImageList* pImageList)
{
    if (pImageList == m_pImageList)
        return;
    delete m_pImageList;
    m_pImageList = pImageList;
    RedrawControl();
}

void CXTPReportControl::SetInplaceEdit(CXTPReportInplaceEdit* pEdit)
{
    if (pEdit == NULL || pEdit == m_pInplaceEdit)
        return;
    // A running edit may be using the old edit window, so it is ended before that window is
    // deleted.
    EditItem(NULL);
    delete m_pInplaceEdit;
    m_pInplaceEdit = pEdit;
}

// ---- editing

void CXTPReportControl::AddInplaceButton(CXTPReportInplaceButton* pButton)
{
    if (pButton == NULL)
        return;
    for (INT_PTR i = 0; i < m_arrInplaceButtons.GetSize(); ++i)
        if (m_arrInplaceButtons[i] == pButton)
            return;
    m_arrInplaceButtons.Add(pButton);
}

void CXTPReportControl::EditItem(XTP_REPORTRECORDITEM_ARGS* pItemArgs)
{
    CXTPReportRecordItem* pActive = m_activeItem.pItem;
    // Cleared before the item is told, so that if its cancel handler leads back into EditItem,
    // there is no active item to cancel a second time.
    m_activeItem = XTP_REPORTRECORDITEM_ARGS();
    if (pActive != NULL)
        pActive->OnCancelEdit(this, TRUE);
    for (INT_PTR i = 0; i < m_arrInplaceButtons.GetSize(); ++i)
        m_arrInplaceButtons[i]->HideWindow();
    m_arrInplaceButtons.RemoveAll();
    if (m_pInplaceList != NULL)
        m_pInplaceList->HideWindow();
    if (m_pInplaceEdit != NULL)
        m_pInplaceEdit->HideWindow();

    // Everything above has closed the old edit; with a null argument, or with editing switched
    // off, that is all that happens.
    if (pItemArgs == NULL || pItemArgs->pItem == NULL || pItemArgs->pRow == NULL || !m_bAllowEdit ||
        GetSafeHwnd() == NULL)
        return;
    m_activeItem.pControl = this;
    m_activeItem.pRow = pItemArgs->pRow;
    m_activeItem.pColumn = pItemArgs->pColumn;
    m_activeItem.pItem = pItemArgs->pItem;
    m_activeItem.rcItem = pItemArgs->rcItem;
    m_pFocusedColumn = pItemArgs->pColumn;
    // The item works on a copy, so changes it makes to the arguments don't alter the active item.
    XTP_REPORTRECORDITEM_ARGS args = m_activeItem;
    pItemArgs->pItem->OnBeginEdit(&args);
    // The item decides whether editing starts. Unless the edit window now belongs to it or it has
    // put up a button, the active item is dropped again.
    const BOOL bEditing = (m_pInplaceEdit != NULL && m_pInplaceEdit->GetItem() == args.pItem) ||
                          m_arrInplaceButtons.GetSize() > 0;
    if (!bEditing)
        m_activeItem = XTP_REPORTRECORDITEM_ARGS();
}

// ---- notifications

LRESULT CXTPReportControl::SendNotifyMessage(UINT nMessage, NMHDR* pNMHDR) const
{
    NMHDR nmhdr = {};
    if (pNMHDR == NULL)
        pNMHDR = &nmhdr;
    pNMHDR->hwndFrom = GetSafeHwnd();
    pNMHDR->idFrom = GetSafeHwnd() != NULL ? (UINT_PTR)GetDlgCtrlID() : 0;
    pNMHDR->code = nMessage;
    HWND hParent = GetSafeHwnd() != NULL ? ::GetParent(GetSafeHwnd()) : NULL;
    if (hParent == NULL)
        return 0;
    // SendMessage returns only when the parent is done, so the header may live on the stack; the
    // parent must copy what it wants to keep.
    return ::SendMessage(hParent, WM_NOTIFY, (WPARAM)pNMHDR->idFrom, (LPARAM)pNMHDR);
}

LRESULT CXTPReportControl::SendMessageToParent(CXTPReportRow* pRow, CXTPReportRecordItem* pItem, CXTPReportColumn* pColumn,
                                               UINT nMessage, CPoint* pPoint, int nHyperlink) const
{
    XTP_NM_REPORTRECORDITEM nm = {};
    nm.pRow = pRow;
    nm.pItem = pItem;
    nm.pColumn = pColumn;
    nm.nHyperlink = nHyperlink;
    if (pPoint != NULL)
        nm.pt = *pPoint;
    return SendNotifyMessage(nMessage, &nm.hdr);
}

// ---- mouse and keys

void CXTPReportControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (GetFocus() != this && (m_pInplaceEdit == NULL || GetFocus() != m_pInplaceEdit))
        SetFocus();
    // Forgotten first, so that a press on the header or on empty space can't pair with an earlier
    // row at release.
    m_pMouseDownRow = NULL;
    if (m_bHeaderVisible && m_rcHeaderArea.PtInRect(point))
    {
        EditItem(NULL);
        if (m_pReportHeader != NULL)
            m_pReportHeader->OnLButtonDown(point);
        return;
    }
    CXTPReportRow* pRow = HitTest(point);
    if (pRow == NULL)
        return;
    // Another click in the focused row leaves a running edit alone, while a click in a different
    // row or with the control key ends it.
    if (pRow != m_pFocusedRow || (nFlags & MK_CONTROL))
        EditItem(NULL);
    CXTPReportColumn* pColumn = NULL;
    pRow->HitTest(point, NULL, &pColumn);
    if (m_bFocusSubItems && pColumn != NULL)
        m_pFocusedColumn = pColumn;
    SetFocusedRow(pRow, (nFlags & MK_CONTROL) != 0);
    m_pMouseDownRow = pRow;
}

void CXTPReportControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A press on the header is finished by the header, wherever the button is released.
    if (m_pReportHeader != NULL && m_pReportHeader->GetPressedColumn() != NULL)
    {
        m_pReportHeader->OnLButtonUp(nFlags, point);
        return;
    }
    CXTPReportRow* pDown = m_pMouseDownRow;
    m_pMouseDownRow = NULL;
    CXTPReportRow* pRow = HitTest(point);
    // A click needs press and release on the same row; dragging off it cancels the click.
    if (pRow == NULL || pRow != pDown || pRow->IsGroupRow())
        return;
    XTP_REPORTRECORDITEM_CLICKARGS args;
    args.pControl = this;
    args.pRow = pRow;
    args.ptClient = point;
    args.pItem = pRow->HitTest(point, &args.rcItem, &args.pColumn);
    if (args.pItem != NULL)
        args.pItem->OnClick(&args);
}

void CXTPReportControl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows sends this in place of the second press, so without it every other click of a fast
    // series would be lost.
    OnLButtonDown(nFlags, point);
}

CString CXTPReportControl::GetTooltipAt(CPoint pt)
{
    CXTPReportRow* pRow = HitTest(pt);
    if (pRow == NULL || pRow->IsGroupRow())
        return CString();
    CRect rcItem;
    CXTPReportColumn* pColumn = NULL;
    CXTPReportRecordItem* pItem = pRow->HitTest(pt, &rcItem, &pColumn);
    if (pItem == NULL)
        return CString();
    CString strTip = pItem->GetTooltip();
    if (!strTip.IsEmpty())
        return strTip;
    // a caption cut short is shown whole
    const CString strCaption = pItem->GetCaption(pColumn);
    if (strCaption.IsEmpty() || m_pPaintManager == NULL)
        return CString();
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(m_pPaintManager->GetTextFont());
    const int cx = dc.GetTextExtent(strCaption).cx;
    dc.SelectObject(pOld);
    // Six pixels are set aside in the cell's width. In a cell 60 wide, a caption of 54 fits and
    // gives no tip, one of 55 is shown.
    return cx > rcItem.Width() - 6 ? strCaption : CString();
}

void CXTPReportControl::OnMouseMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (m_pTip == NULL || m_pTip->GetSafeHwnd() == NULL)
        return;
    const CString strTip = GetTooltipAt(point);
    // The tip is touched only when its text changes, so moving within one cell doesn't restart it.
    if (strTip != m_strTipText)
    {
        m_strTipText = strTip;
        m_pTip->UpdateTipText(strTip, this);
        m_pTip->Activate(!strTip.IsEmpty());
    }
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg != NULL && !strTip.IsEmpty())
    {
        MSG msg = *pMsg;
        m_pTip->RelayEvent(&msg);
    }
}

void CXTPReportControl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    const int nPage = std::max(1, m_rcReportArea.Height() / GetRowHeight());
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // The message carries only 16 bits of thumb position, so the full value is fetched for lists
    // of more rows than that.
    si.fMask = SIF_TRACKPOS;
    GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS);
    switch (nSBCode)
    {
    case SB_LINEUP: SetTopRow(m_nTopRow - 1); break;
    case SB_LINEDOWN: SetTopRow(m_nTopRow + 1); break;
    case SB_PAGEUP: SetTopRow(m_nTopRow - nPage); break;
    case SB_PAGEDOWN: SetTopRow(m_nTopRow + nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopRow(si.nTrackPos); break;
    case SB_TOP: SetTopRow(0); break;
    // One past the last row is fine here, as SetTopRow brings it back to the last full page.
    case SB_BOTTOM: SetTopRow(m_plainTree.GetCount()); break;
    default: break;
    }
}

void CXTPReportControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nCount = m_plainTree.GetCount();
    // With no focused row the index is -1, so the down key goes to row 0, and the up key gives -2,
    // which is held to 0 below.
    const int nIndex = m_pFocusedRow != NULL ? m_pFocusedRow->GetIndex() : -1;
    int nNew = nIndex;
    switch (nChar)
    {
    case VK_UP: nNew = nIndex - 1; break;
    case VK_DOWN: nNew = nIndex + 1; break;
    case VK_HOME: nNew = 0; break;
    case VK_END: nNew = nCount - 1; break;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    // The count is tested because an empty list has no row to clamp to. At either end the key
    // stays on the last or first row and doesn't wrap.
    if (nCount > 0 && nNew != nIndex)
    {
        EditItem(NULL);
        SetFocusedRow(m_plainTree.GetAt(std::max(0, std::min(nNew, nCount - 1))));
    }
}

UINT CXTPReportControl::OnGetDlgCode()
{
    // In a dialog the arrow keys would otherwise move between controls and never reach OnKeyDown.
    return DLGC_WANTARROWS;
}
