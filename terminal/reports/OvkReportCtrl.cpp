/*
 * Sizes the report grid's columns to their text and scrolls the grid. COvkReportCtrl holds the
 * horizontal offset and the fitting code; CAuthMatchReportCtrl derives from it and handles keys,
 * scroll messages, the wheel and the cursor. Key presses are turned into scroll messages, so they
 * end in the same OnVScroll and OnHScroll as other scrolling. Vertical moves set the top row and
 * then notify the parent, while horizontal ones change the offset that the header also reads.
 */
#include "OvkReportCtrl.h"

#include <Order.h>

#include <algorithm>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"

IMPLEMENT_DYNCREATE(COvkReportCtrl, CXTPReportControl)
IMPLEMENT_DYNCREATE(CAuthMatchReportCtrl, COvkReportCtrl)

COvkReportCtrl::COvkReportCtrl() : m_nHScrollOffset(0) {}

void COvkReportCtrl::SetHScrollOffset(int nOffset)
{
    // The lower bound is kept here, so a step left from offset 4 ends at 0; the upper bound is
    // left to OnHScroll.
    m_nHScrollOffset = std::max(0, nOffset);
    AdjustLayout();
    RedrawControl();
}

int COvkReportCtrl::GetScrollLimit()
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (GetSafeHwnd() == NULL || !GetScrollInfo(SB_VERT, &si, SIF_ALL))
        return 0;
    // The last top row that still fills a page: nMax 99 with a page of 20 gives 80.
    return std::max(0, si.nMax - (int)si.nPage + 1);
}

// Gives each visible column the width of its widest text, then spreads spare client width over the
// auto-size columns. It measures records, not rows, so it can run before Populate, as it does in
// Fill.
void COvkReportCtrl::FitColumns()
{
    CXTPReportColumns* pColumns = GetColumns();
    CXTPReportPaintManager* pPaint = GetPaintManager();
    if (pColumns == NULL || pPaint == NULL)
        return;
    BeginUpdate();
    CDC dcScreen;
    CClientDC* pClient = NULL;
    CDC* pDC = NULL;
    if (GetSafeHwnd() != NULL)
    {
        pClient = new CClientDC(this);
        pDC = pClient;
    }
    else
    {
        // With no window yet, a memory DC compatible with the screen does the measuring.
        dcScreen.CreateCompatibleDC(NULL);
        pDC = &dcScreen;
    }
    CFont* pOld = pDC->SelectObject(pPaint->GetTextFont());

    int nSum = 0, nAuto = 0;
    CXTPReportColumn* pLastVisible = NULL;
    CXTPReportRecords* pRecords = GetRecords();
    for (int c = 0; c < pColumns->GetCount(); ++c)
    {
        CXTPReportColumn* pColumn = pColumns->GetAt(c);
        if (!pColumn->IsVisible())
            continue;
        int cx = pDC->GetTextExtent(pColumn->GetCaption()).cx;
        if (cx > 0)
        {
            if (pColumn->GetIconID() != XTP_REPORT_NOICON && GetImageList() != NULL && GetImageList()->GetSafeHandle() != NULL)
            {
                IMAGEINFO info = {};
                if (GetImageList()->GetImageInfo(pColumn->GetIconID(), &info))
                    cx += info.rcImage.right - info.rcImage.left + 2;
            }
            // Room for the sort triangle; DrawColumn reserves the same 27 pixels.
            if (pColumn->IsSorted())
                cx += 27;
        }
        for (int r = 0; r < pRecords->GetCount(); ++r)
        {
            CXTPReportRecordItem* pItem = pRecords->GetAt(r)->GetItem(pColumn);
            if (pItem == NULL)
                continue;
            const CString strText = COrder::ConvertNumber(pItem->GetCaption(pColumn), -1);
            cx = std::max(cx, (int)pDC->GetTextExtent(strText).cx);
        }
        // A fixed column can grow but not shrink below its present width. An auto-size column
        // follows its text, unless it has none, when the present width stands in.
        if (!pColumn->IsAutoSize() || cx == 0)
            cx = std::max(cx, pColumn->GetWidth());
        if (pColumn->IsAutoSize())
        {
            cx += 6;
            ++nAuto;
        }
        pColumn->SetWidth(cx);
        nSum += cx;
        pLastVisible = pColumn;
    }
    pDC->SelectObject(pOld);
    delete pClient;

    CRect rcClient(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(rcClient);
    const int cxClient = rcClient.Width();
    // Nothing to spread without an auto-size column.
    if (nAuto > 0 && cxClient > nSum && pLastVisible != NULL)
    {
        // Integer division can leave pixels over, so the last visible column takes what the others
        // leave. With 500 of client width, 400 used and 3 auto-size columns, each share is 33; if
        // the last column is auto-size it gains 34.
        const int nExtra = (cxClient - nSum) / nAuto;
        int nOthers = 0;
        for (int c = 0; c < pColumns->GetCount(); ++c)
        {
            CXTPReportColumn* pColumn = pColumns->GetAt(c);
            if (!pColumn->IsVisible() || pColumn == pLastVisible)
                continue;
            if (pColumn->IsAutoSize())
                pColumn->SetWidth(pColumn->GetWidth() + nExtra);
            nOthers += pColumn->GetWidth();
        }
        pLastVisible->SetWidth(cxClient - nOthers);
    }
    AdjustLayout();
    RedrawControl();
    EndUpdate();
}

// Drops the columns as well as the records, so they have to be set up again before the next fill.
// Fill calls the kit's version directly to keep them.
void COvkReportCtrl::ResetContent(BOOL bUpdateControl)
{
    CXTPReportControl::ResetContent(FALSE);
    GetColumns()->Clear();
    Populate();
    m_nTopRow = 0;
    if (GetSafeHwnd() != NULL)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        SetScrollInfo(SB_VERT, &si, TRUE);
    }
    if (bUpdateControl)
        RedrawControl();
}

BEGIN_MESSAGE_MAP(CAuthMatchReportCtrl, COvkReportCtrl)
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CAuthMatchReportCtrl::CAuthMatchReportCtrl() {}

// The message is posted, so the parent handles it after the current scroll handler has returned.
void CAuthMatchReportCtrl::TellParent()
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    pParent->Invalidate(FALSE);
    pParent->PostMessage(WM_REPORT_SCROLLED, 0, 0);
}

void CAuthMatchReportCtrl::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    switch (nChar)
    {
    // An lParam of 0 reaches the handlers as a NULL pScrollBar, which is the case in which they
    // scroll the grid.
    case VK_PRIOR: SendMessage(WM_VSCROLL, SB_PAGEUP, 0); break;
    case VK_NEXT: SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); break;
    case VK_HOME: SendMessage(WM_VSCROLL, SB_TOP, 0); break;
    case VK_END: SendMessage(WM_VSCROLL, SB_BOTTOM, 0); break;
    case VK_UP: SendMessage(WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_DOWN: SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); break;
    case VK_LEFT: SendMessage(WM_HSCROLL, SB_LINELEFT, 0); break;
    case VK_RIGHT: SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); break;
    default: break;
    }
    // Not the kit's own key handling (no focus row moves).
    Default();
}

void CAuthMatchReportCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != NULL)
    {
        Default();
        return;
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    const int nPage = (int)si.nPage;
    const int nLimit = std::max(0, si.nMax - nPage + 1);
    const int nTop = GetTopRowIndex();
    int nNew = nTop;
    switch (nSBCode)
    {
    case SB_LINEUP: nNew = std::max(0, nTop - 1); break;
    case SB_LINEDOWN: nNew = std::min(nLimit, nTop + 1); break;
    // Page up from row 15 with a page of 20 gives 0 rather than -5.
    case SB_PAGEUP: nNew = nTop - nPage < 1 ? 0 : nTop - nPage; break;
    case SB_PAGEDOWN: nNew = std::min(nLimit, nTop + nPage); break;
    case SB_THUMBPOSITION:
    // The position travels as a signed 16-bit value, the form in which Fill packs it.
    case SB_THUMBTRACK: nNew = (int)(short)nPos; break;
    case SB_TOP: nNew = 0; break;
    case SB_BOTTOM: nNew = nLimit; break;
    default: break;
    }
    SetTopRow(nNew);
    TellParent();
    Default();
}

void CAuthMatchReportCtrl::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* pScrollBar)
{
    if (pScrollBar == NULL)
    {
        if (nSBCode == SB_LINELEFT)
            SetHScrollOffset(m_nHScrollOffset - 10);
        else if (nSBCode == SB_LINERIGHT)
        {
            CRect rc;
            GetClientRect(rc);
            int cxAll = 0;
            for (int c = 0; c < GetColumns()->GetCount(); ++c)
                if (GetColumns()->GetAt(c)->IsVisible())
                    cxAll += GetColumns()->GetAt(c)->GetWidth();
            // With 900 pixels of columns in a 600 pixel client area the offset stops at 300, where
            // the right edge of the last column meets the edge of the window.
            SetHScrollOffset(std::min(m_nHScrollOffset + 10, std::max(0, cxAll - rc.Width())));
        }
    }
    Default();
}

BOOL CAuthMatchReportCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // Three rows a notch.
    const int nRows = -zDelta * 3 / WHEEL_DELTA;
    // One notch up is a delta of 120 and gives -3. A delta smaller than 40 in size gives 0, and
    // the top row stays.
    if (nRows != 0)
        SetTopRow(GetTopRowIndex() + nRows);
    TellParent();
    return TRUE;
}

CAuthMatchReportRecordItemText* CAuthMatchReportCtrl::ItemTextAt(CPoint pt)
{
    CXTPReportRow* pRow = HitTest(pt);
    if (pRow == NULL || pRow->IsGroupRow())
        return NULL;
    return dynamic_cast<CAuthMatchReportRecordItemText*>(pRow->HitTest(pt, NULL, NULL));
}

BOOL CAuthMatchReportCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        CAuthMatchReportRecordItemText* pItem = ItemTextAt(pt);
        if (pItem != NULL && pItem->IsLink())
        {
            ::SetCursor(::LoadCursor(NULL, IDC_HAND));
            return TRUE;
        }
    }
    return COvkReportCtrl::OnSetCursor(pWnd, nHitTest, message);
}
