/*
 * Runs the order grid: it builds rows from records, fits columns, paints under a grouped header
 * and passes mouse presses and releases on to the cells. Populate decides whether the newest
 * record stands at the top, and FocusRecordRow relies on the same test to find a record's row. One
 * spin control is created on demand, and a message can feed it the number shown in a child window.
 * Posted notifications stay in a set shared by all grids until ReleasePostedNotify frees them.
 */
#include "OvtReportCtrl.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdlib.h>

#include <NumSpinCtrl.h>
#include <Order.h>

#include "OvtHeaderBase.h"
#include "OvtInplaceEdit.h"
#include "OvtRepPaintMgr.h"
#include "OvtReportHeader.h"

IMPLEMENT_DYNAMIC(COvtReportCtrl, CXTPReportControl)

BEGIN_MESSAGE_MAP(COvtReportCtrl, CXTPReportControl)
    ON_MESSAGE(WM_OVT_INPLACEEDIT, OnInplaceEditMessage)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace
{
// Posted notification records not yet released by their receivers.
std::set<XTP_NM_REPORTRECORDITEM*>& PostedRecords()
{
    // One set for the whole process, created on first use. It has no lock, so posting and
    // releasing must happen on one thread.
    static std::set<XTP_NM_REPORTRECORDITEM*> s_posted;
    return s_posted;
}
} // namespace

COvtReportCtrl::COvtReportCtrl() : m_bCustomHeader(FALSE), m_bInsertAtTop(FALSE), m_pSpinCtrl(NULL)
{
    SetInplaceEdit(new COvtInplaceEdit);
    COvtHeaderBase* pHeader = new COvtHeaderBase(this, GetColumns());
    pHeader->SetAutoColumnSizing(FALSE);
    SetReportHeader(pHeader);
}

COvtReportCtrl::~COvtReportCtrl()
{
    // The window is destroyed while this class is still whole, because a base destructor could no
    // longer reach its overrides. The spin control's window is a child and goes with it, which
    // leaves just the object to delete.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    delete m_pSpinCtrl;
}

BOOL COvtReportCtrl::CreateGrid(CWnd* pParent, UINT nID, const RECT& rect, int cxImage, int cyImage, UINT nBitmapID)
{
    // child, visible, border, tab stop and the control's own low style bits
    if (!Create(0x50810115, rect, pParent, nID))
        return FALSE;
    SetPaintManager(new COvtRepPaintMgr);
    ShowGroupBy(FALSE);
    AllowEdit(TRUE);
    SetFocusedRow(GetFocusedRow(), FALSE);
    SetImages(cxImage, cyImage, nBitmapID);
    return TRUE;
}

BOOL COvtReportCtrl::SetImages(int cx, int cy, UINT nBitmapID)
{
    // An invalid size or a failed Create keeps the old image list. A bitmap that cannot be loaded
    // still installs the new, empty list, and only the result tells of it.
    std::unique_ptr<CImageList> pImages(new CImageList);
    if (cx <= 0 || cy <= 0 || !pImages->Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 4))
        return FALSE;
    CBitmap bmp;
    const BOOL bLoaded = bmp.LoadBitmap(nBitmapID) && pImages->Add(&bmp, RGB(0xC0, 0xC0, 0xC0)) >= 0;
    SetImageList(pImages.release());
    return bLoaded;
}

void COvtReportCtrl::SetHeader(COvtReportHeader* pHeader)
{
    if (pHeader == NULL)
        return;
    SetReportHeader(pHeader);
    // From here on OnDraw takes the grouped path.
    m_bCustomHeader = TRUE;
}

COvtHeaderBase* COvtReportCtrl::GetHeaderBase() const
{
    return DYNAMIC_DOWNCAST(COvtHeaderBase, GetReportHeader());
}

COvtRepPaintMgr* COvtReportCtrl::GetOvtPaintManager() const
{
    return DYNAMIC_DOWNCAST(COvtRepPaintMgr, GetPaintManager());
}

COvtInplaceEdit* COvtReportCtrl::GetOvtInplaceEdit() const
{
    return DYNAMIC_DOWNCAST(COvtInplaceEdit, GetInplaceEdit());
}

// ---- check marks

void COvtReportCtrl::SetItemChecked(CXTPReportRecord* pRecord, int nItemIndex, BOOL bChecked)
{
    CXTPReportRecordItem* pItem = pRecord != NULL ? pRecord->GetItem(nItemIndex) : NULL;
    if (pItem != NULL && pItem->IsEditable())
        pItem->SetChecked(bChecked);
}

// TRUE means that the cell exists, not that it changed: a read-only cell keeps its mark.
BOOL COvtReportCtrl::ToggleItemChecked(CXTPReportRecord* pRecord, int nItemIndex)
{
    CXTPReportRecordItem* pItem = pRecord != NULL ? pRecord->GetItem(nItemIndex) : NULL;
    if (pItem == NULL)
        return FALSE;
    if (pItem->IsEditable())
        pItem->SetChecked(!pItem->IsChecked());
    return TRUE;
}

// Searches in record order, which can differ from the order on screen when the grid is sorted or
// shows the newest first.
CXTPReportRecord* COvtReportCtrl::FindFirstChecked(int nItemIndex) const
{
    const CXTPReportRecords* pRecords = GetRecords();
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CXTPReportRecord* pRecord = pRecords->GetAt(i);
        CXTPReportRecordItem* pItem = pRecord->GetItem(nItemIndex);
        if (pItem != NULL && pItem->IsChecked())
            return pRecord;
    }
    return NULL;
}

BOOL COvtReportCtrl::CheckAllRows(BOOL bChecked, int nItemIndex)
{
    CXTPReportRecords* pRecords = GetRecords();
    if (pRecords->GetCount() == 0)
        return FALSE;
    BOOL bChanged = FALSE;
    for (int i = 0; i < pRecords->GetCount(); ++i)
    {
        CXTPReportRecordItem* pItem = pRecords->GetAt(i)->GetItem(nItemIndex);
        // The negations reduce both flags to 0 or 1, so a bChecked of 2 equals a mark of 1 and
        // causes no rebuild.
        if (pItem != NULL && pItem->IsEditable() && !pItem->IsChecked() != !bChecked)
        {
            pItem->SetChecked(bChecked);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        Populate();
    return TRUE;
}

// ---- column fitting

int COvtReportCtrl::MeasureColumnWidths(CArray<int, int>& arrWidths)
{
    // Adds one width per visible column, in column order, so that an index matches the list of
    // visible columns in FitColumns. The result is the number of auto-size columns among them.
    arrWidths.RemoveAll();
    CXTPReportPaintManager* pPaint = GetPaintManager();
    HDC hdc = ::GetDC(NULL);
    CDC dc;
    dc.Attach(hdc);
    int cxIcon = 0, cyIcon = 0;
    if (GetImageList() != NULL && GetImageList()->GetSafeHandle() != NULL)
        ::ImageList_GetIconSize(GetImageList()->GetSafeHandle(), &cxIcon, &cyIcon);
    int nAuto = 0;
    CXTPReportColumns* pColumns = GetColumns();
    CXTPReportRecords* pRecords = GetRecords();
    for (int c = 0; c < pColumns->GetCount(); ++c)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(c);
        if (!pColumn->IsVisible())
            continue;
        CFont* pOld = dc.SelectObject(pPaint->GetCaptionFont());
        int cx = pColumn->GetCaption().IsEmpty() ? 0 : dc.GetTextExtent(pColumn->GetCaption()).cx;
        if (pColumn->GetIconID() != XTP_REPORT_NOICON)
            cx += cxIcon + 2;
        if (pColumn->IsSorted())
            cx += 27;
        dc.SelectObject(pPaint->GetTextFont());
        for (int r = 0; r < pRecords->GetCount(); ++r)
        {
            CXTPReportRecordItem* pItem = pRecords->GetAt(r)->GetItem(pColumn);
            if (pItem == NULL)
                continue;
            // Cells are asked with a null column, so a cell class used in this grid has to cope
            // with that. The text is measured as ConvertNumber returns it, not as the raw caption.
            const CString strText = COrder::ConvertNumber(pItem->GetCaption(NULL), -1);
            if (!strText.IsEmpty())
                cx = std::max(cx, (int)dc.GetTextExtent(strText).cx);
        }
        dc.SelectObject(pOld);
        // A fixed column counts with at least its present width, and so does an empty one. Text of
        // 50 gives 80 in a fixed column 80 wide, but 56 in an auto-size column after the padding
        // of 6.
        if (!pColumn->IsAutoSize() || cx == 0)
            cx = std::max(cx, pColumn->GetWidth());
        if (pColumn->IsAutoSize())
        {
            cx += 6;
            ++nAuto;
        }
        arrWidths.Add(cx);
    }
    // Without the detach, the CDC destructor would delete a screen context that has to be released
    // instead.
    dc.Detach();
    ::ReleaseDC(NULL, hdc);
    return nAuto;
}

void COvtReportCtrl::FitColumns(BOOL bSpread, int nShrinkItem, int nMinWidth)
{
    CXTPReportColumns* pColumns = GetColumns();
    std::vector<CXTPReportColumn*> visible;
    for (int c = 0; c < pColumns->GetCount(); ++c)
        if (pColumns->GetAt(c)->IsVisible())
            visible.push_back(pColumns->GetAt(c));
    if (visible.empty() || GetSafeHwnd() == NULL)
        return;
    CArray<int, int> arrWidths;
    const int nAuto = MeasureColumnWidths(arrWidths);
    if (arrWidths.GetSize() != (INT_PTR)visible.size())
        return;
    CRect rcClient;
    GetClientRect(rcClient);
    int nTotal = 0;
    for (INT_PTR i = 0; i < arrWidths.GetSize(); ++i)
        nTotal += arrWidths[i];
    const int nSpare = rcClient.Width() - nTotal;
    const size_t nLast = visible.size() - 1;
    // Too little room: one column takes the whole shortfall. With 500 available and 540 needed, a
    // shrink column of 120 goes down to 80, or to nMinWidth if that is larger. It has to be
    // auto-size, since the widths of other columns are not applied below.
    if (nSpare < 1)
    {
        for (size_t i = 0; i < visible.size(); ++i)
            if (visible[i]->GetItemIndex() == nShrinkItem)
            {
                arrWidths[(INT_PTR)i] = std::max(nMinWidth, arrWidths[(INT_PTR)i] + nSpare);
                break;
            }
    }
    else if (bSpread && nAuto > 0)
    {
        // Auto-size widths of 100, 120, 110 and 140 in a client of 500 leave 30, a share of 7
        // each: 107, 127 and 117. The last column gets the remaining 149, which includes the 2
        // pixels lost in the division.
        const int nShare = nSpare / nAuto;
        int nOthers = 0;
        for (size_t i = 0; i < nLast; ++i)
        {
            if (visible[i]->IsAutoSize())
                arrWidths[(INT_PTR)i] += nShare;
            nOthers += arrWidths[(INT_PTR)i];
        }
        arrWidths[(INT_PTR)nLast] = rcClient.Width() - nOthers;
    }
    BeginUpdate();
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]->IsAutoSize())
            visible[i]->SetWidth(arrWidths[(INT_PTR)i]);
    AdjustLayout();
    RedrawControl();
    EndUpdate();
}

// ---- rows

void COvtReportCtrl::ResetContent()
{
    // Editing ends before the records go, so the edit is not left on a removed item. The columns
    // are cleared too, and the caller has to add them again.
    EditItem(NULL);
    CXTPReportControl::ResetContent(FALSE);
    GetColumns()->Clear();
    if (GetHeaderBase() != NULL)
        GetHeaderBase()->ForgetSortState();
    Populate();
}

CXTPReportRow* COvtReportCtrl::CreateRow()
{
    return new CXTPReportRow;
}

void COvtReportCtrl::Populate()
{
    CXTPReportRecord* pFocusedRecord = ResetRows();
    CXTPReportRows built(FALSE);
    BuildTree(&built);
    // Newest first only in insertion order: a sorted or grouped grid keeps the order it was
    // built in, so an ascending mark shows ascending rows.
    const BOOL bNewestFirst = m_bInsertAtTop && IsInInsertionOrder();
    // Inserting at 0 reverses the order: records A, B, C become rows C, B, A. FocusRecordRow
    // counts on this.
    for (int i = 0; i < built.GetCount(); ++i)
    {
        if (bNewestFirst)
            m_rows.InsertAt(0, built.GetAt(i));
        else
            m_rows.Add(built.GetAt(i));
    }
    FinishPopulate(pFocusedRecord);
}

BOOL COvtReportCtrl::IsInInsertionOrder()
{
    return GetColumns()->GetSortOrder()->GetCount() == 0 && GetColumns()->GetGroupsOrder()->GetCount() == 0;
}

void COvtReportCtrl::FocusRecordRow(CXTPReportRecord* pRecord)
{
    if (pRecord == NULL)
        return;
    const int nRows = GetRows()->GetCount();
    const int nIndex = pRecord->GetIndex();
    if (m_bInsertAtTop && IsInInsertionOrder())
    {
        // The row mirrors the record index: with 5 rows, record 0 is in row 4 and record 4 in row
        // 0. This holds while each record has exactly one row and Populate has run since the last
        // change.
        if (nIndex >= 0 && nIndex < nRows)
            SetFocusedRow(GetRows()->GetAt(nRows - nIndex - 1));
        return;
    }
    // Otherwise the rows are searched, and a record without a row leaves the focus where it is.
    for (int i = 0; i < nRows; ++i)
        if (GetRows()->GetAt(i)->GetRecord() == pRecord)
        {
            SetFocusedRow(GetRows()->GetAt(i));
            return;
        }
}

void COvtReportCtrl::FocusInplaceEdit()
{
    CXTPReportInplaceEdit* pEdit = GetInplaceEdit();
    if (pEdit == NULL || pEdit->GetSafeHwnd() == NULL || pEdit->GetItem() == NULL)
        return;
    pEdit->SetFocus();
    // With everything selected, the next key typed replaces the old value.
    pEdit->SetSel(0, -1);
    pEdit->SendMessage(EM_SCROLLCARET, 0, 0);
}

// ---- painting

void COvtReportCtrl::OnDraw(CDC* pDC)
{
    COvtReportHeader* pHeader = DYNAMIC_DOWNCAST(COvtReportHeader, GetReportHeader());
    if (!m_bCustomHeader || pHeader == NULL || pDC == NULL || GetPaintManager() == NULL)
    {
        CXTPReportControl::OnDraw(pDC);
        return;
    }
    // The background comes first, as it would otherwise cover the header and the rows.
    DrawBackground(pDC);
    if (IsHeaderVisible())
        pHeader->DrawGrouped(pDC, GetHeaderRect());
    DrawRows(pDC, GetReportRectangle());
}

// ---- the spin control and the pickers' message

CTableNumSpinCtrl* COvtReportCtrl::GetSpinCtrl(BOOL bCreate)
{
    if (m_pSpinCtrl == NULL && bCreate && GetSafeHwnd() != NULL)
    {
        // Until Create succeeds the object belongs to pSpin, so a failure frees it and the next
        // call can try again. The control starts hidden and without a size.
        std::unique_ptr<CTableNumSpinCtrl> pSpin(new CTableNumSpinCtrl);
        if (!pSpin->Create(WS_CHILD | UDS_ARROWKEYS | UDS_NOTHOUSANDS, CRect(0, 0, 0, 0), this, 0))
            return NULL;
        m_pSpinCtrl = pSpin.release();
    }
    return m_pSpinCtrl;
}

namespace
{
struct ChildSearch
{
    const void* pWanted;
    CWnd* pFound;
};

BOOL CALLBACK FindChildProc(HWND hWnd, LPARAM lParam)
{
    ChildSearch* pSearch = (ChildSearch*)lParam;
    // FromHandlePermanent finds windows already tied to a C++ object and makes no temporary ones.
    // The wanted pointer is compared as an address and not read through.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != NULL && (const void*)pWnd == pSearch->pWanted)
    {
        pSearch->pFound = pWnd;
        return FALSE;
    }
    return TRUE;
}
} // namespace

CWnd* COvtReportCtrl::FindChildWindow(const void* pWnd) const
{
    if (pWnd == NULL || GetSafeHwnd() == NULL)
        return NULL;
    ChildSearch search = {pWnd, NULL};
    ::EnumChildWindows(GetSafeHwnd(), FindChildProc, (LPARAM)&search);
    return search.pFound;
}

LRESULT COvtReportCtrl::OnInplaceEditMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0)
        FocusInplaceEdit();
    else if (wParam == 1)
    {
        // only a window of this grid is read: any other pointer is never touched
        CWnd* pSource = FindChildWindow((const void*)lParam);
        if (pSource == NULL)
            return 1;
        CString strText;
        pSource->GetWindowText(strText);
        // strtod stops at the first character that cannot belong to the number: 12.50 gives 12.5,
        // 1,250 gives 1 and empty text gives 0. The source window therefore has to show its number
        // without thousands separators.
        const double dValue = strtod(strText, NULL);
        COvtInplaceEdit* pEdit = GetOvtInplaceEdit();
        // The flag spans both the new value and the refocus, and is cleared at the end so that it
        // does not stay set for later edits.
        if (pEdit != NULL)
            pEdit->SetFromSpin(TRUE);
        if (m_pSpinCtrl != NULL && m_pSpinCtrl->GetSafeHwnd() != NULL)
            m_pSpinCtrl->SetValue(dValue, TRUE);
        FocusInplaceEdit();
        if (pEdit != NULL)
            pEdit->SetFromSpin(FALSE);
    }
    return 1;
}

// ---- posted notifications

BOOL COvtReportCtrl::PostRecordNotify(CWnd* pTarget, XTP_NM_REPORTRECORDITEM* pNotify)
{
    if (pNotify == NULL)
        return FALSE;
    // The record must come from new and belongs to this mechanism from here on; the caller must
    // not touch it after the call, whatever the result. It is registered before posting, so it is
    // already known when the message is handled.
    PostedRecords().insert(pNotify);
    const BOOL bPosted = pTarget != NULL && pTarget->GetSafeHwnd() != NULL &&
                         ::PostMessage(pTarget->GetSafeHwnd(), WM_NOTIFY, (WPARAM)pNotify->hdr.idFrom, (LPARAM)pNotify);
    if (!bPosted)
    {
        // No message will arrive to release the record, so it is freed here.
        PostedRecords().erase(pNotify);
        delete pNotify;
    }
    return bPosted;
}

BOOL COvtReportCtrl::ReleasePostedNotify(LPARAM lParam)
{
    XTP_NM_REPORTRECORDITEM* pNotify = (XTP_NM_REPORTRECORDITEM*)lParam;
    // The address is looked up, not read through, so a second release, or a notification that was
    // sent and not posted, gives FALSE and deletes nothing.
    auto it = PostedRecords().find(pNotify);
    if (it == PostedRecords().end())
        return FALSE;
    PostedRecords().erase(it);
    delete pNotify;
    return TRUE;
}

// ---- mouse

void COvtReportCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class goes first because it can move the focus; the press then also reaches a cell
    // in a row that this very click has focused.
    CXTPReportControl::OnLButtonDown(nFlags, point);
    CXTPReportRow* pRow = HitTest(point);
    if (pRow == NULL || pRow != GetFocusedRow())
        return;
    CXTPReportRecordItem* pItem = pRow->HitTest(point);
    if (pItem != NULL)
        pItem->OnMouseMove(XTP_REPORT_MOUSE_PRESS, point, this);
}

void COvtReportCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The sort column is noted before the base class handles the click, which may change the
    // sorting; ClearSortOnThirdClick then runs on the state after it.
    COvtHeaderBase* pHeader = GetHeaderBase();
    if (pHeader != NULL)
        pHeader->NoteSortColumn();
    CXTPReportControl::OnLButtonUp(nFlags, point);
    // Fetched again, since handlers run by the click may have replaced the header.
    pHeader = GetHeaderBase();
    if (pHeader != NULL)
        pHeader->ClearSortOnThirdClick();
    CXTPReportRow* pRow = GetFocusedRow();
    CXTPReportRecord* pRecord = pRow != NULL ? pRow->GetRecord() : NULL;
    if (pRecord == NULL || pRow->GetIndex() >= GetRecords()->GetCount())
        return;
    // Every cell of the focused row hears of the release, not just the one under the pointer, so a
    // cell pressed in OnLButtonDown is told even when the mouse has left it.
    for (int i = 0; i < pRecord->GetItemCount(); ++i)
        pRecord->GetItem(i)->OnMouseMove(XTP_REPORT_MOUSE_RELEASE, point, this);
    RedrawControl();
}
