/*
 * Lays out and paints the column headings of a report control, paints the strip of boxes for its
 * grouping columns, and turns heading clicks into sorting. AdjustColumnsWidth shares out widths,
 * LayoutColumns turns widths into rectangles kept in the columns, and Draw and HitTest both read
 * those rectangles, so a click is matched against the latest layout. A press is held in
 * m_pPressedColumn until the button is released; release over the same column changes the sort
 * order and repopulates the control.
 */
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportHeader, CCmdTarget)

CXTPReportHeader::CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : m_pControl(pControl), m_pColumns(pColumns), m_pPressedColumn(NULL), m_bAutoColumnSizing(TRUE),
      m_bAllowColumnSort(TRUE)
{
}

CXTPReportHeader::~CXTPReportHeader() {}

void CXTPReportHeader::LayoutColumns(CRect rcHeader)
{
    if (m_pColumns == NULL)
        return;
    int x = rcHeader.left;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible())
        {
            // A hidden column gets a zero-width rectangle at the current position, which replaces
            // its old one and leaves x unmoved for the next column.
            pColumn->SetRect(CRect(x, rcHeader.top, x, rcHeader.bottom));
            continue;
        }
        pColumn->SetRect(CRect(x, rcHeader.top, x + pColumn->GetWidth(), rcHeader.bottom));
        x += pColumn->GetWidth();
    }
}

// Fixed columns keep their widths; visible auto-size columns divide the rest in proportion to
// their present widths. It changes widths only, so LayoutColumns must run afterwards to move the
// rectangles.
void CXTPReportHeader::AdjustColumnsWidth(int nTotalWidth)
{
    if (!m_bAutoColumnSizing || m_pColumns == NULL || nTotalWidth <= 0)
        return;
    int nFixed = 0, nAuto = 0;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible())
            continue;
        (pColumn->IsAutoSize() ? nAuto : nFixed) += pColumn->GetWidth();
    }
    if (nAuto <= 0)
        return;
    const int nSpace = std::max(0, nTotalWidth - nFixed);
    int nGiven = 0;
    CXTPReportColumn* pLast = NULL;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (!pColumn->IsVisible() || !pColumn->IsAutoSize())
            continue;
        // The product is taken in 64 bits before dividing, as it could overflow an int. Three
        // columns of 50 sharing 100 pixels get 50 * 100 / 150 = 33 each.
        const int nWidth = (int)((long long)pColumn->GetWidth() * nSpace / nAuto);
        pColumn->SetWidth(nWidth);
        nGiven += nWidth;
        pLast = pColumn;
    }
    // The last auto-size column takes the pixels lost to rounding down: in the case of 33 each, 99
    // are given out and it is set to 34.
    if (pLast != NULL)
        pLast->SetWidth(pLast->GetWidth() + nSpace - nGiven);
}

void CXTPReportHeader::Draw(CDC* pDC, CRect rcHeader)
{
    CXTPReportPaintManager* pPaint = m_pControl != NULL ? m_pControl->GetPaintManager() : NULL;
    if (pDC == NULL || pPaint == NULL || m_pColumns == NULL)
        return;
    pPaint->FillHeaderControl(pDC, rcHeader);
    LayoutColumns(rcHeader);
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (pColumn->IsVisible() && rcHeader.Height() > 0)
            pPaint->DrawColumn(pDC, pColumn, this, pColumn->GetRect());
    }
}

void CXTPReportHeader::DrawGroupByControl(CDC* pDC, CRect rcGroupBy)
{
    CXTPReportPaintManager* pPaint = m_pControl != NULL ? m_pControl->GetPaintManager() : NULL;
    if (pDC == NULL || pPaint == NULL || rcGroupBy.IsRectEmpty())
        return;
    pDC->FillSolidRect(rcGroupBy, pPaint->m_clrGroupShadeBack);
    CXTPReportColumnOrder* pGroups = m_pColumns != NULL ? m_pColumns->GetGroupsOrder() : NULL;
    if (pGroups == NULL || pGroups->GetCount() == 0)
    {
        pPaint->DrawNoGroupByText(pDC, rcGroupBy);
        return;
    }
    const int cy = pPaint->GetHeaderRowHeight();
    int x = rcGroupBy.left + 6, y = rcGroupBy.top + 4;
    for (int i = 0; i < pGroups->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = pGroups->GetAt(i);
        // Boxes descend like a staircase, each half a row lower than the one before. With a row
        // height of 20 and the strip at 0,0, a 100 pixel column spans 6 to 106 at y 4, and the
        // next starts at 112, y 14.
        const CRect rc(x, y, x + std::max(40, pColumn->GetWidth()), y + cy);
        pPaint->DrawColumn(pDC, pColumn, this, rc, TRUE);
        x = rc.right + 6;
        y += cy / 2;
    }
}

CXTPReportColumn* CXTPReportHeader::HitTest(CPoint ptPoint) const
{
    if (m_pColumns == NULL || m_pControl == NULL || !m_pControl->GetHeaderRect().PtInRect(ptPoint))
        return NULL;
    for (int i = 0; i < m_pColumns->GetCount(); ++i)
    {
        CXTPReportColumn* pColumn = m_pColumns->GetAt(i);
        if (pColumn->IsVisible() && pColumn->GetRect().PtInRect(ptPoint))
            return pColumn;
    }
    return NULL;
}

void CXTPReportHeader::OnLButtonDown(CPoint ptClick)
{
    m_pPressedColumn = HitTest(ptClick);
    if (m_pPressedColumn != NULL)
    {
        m_pPressedColumn->SetPressed(TRUE);
        m_pControl->RedrawControl();
    }
}

void CXTPReportHeader::OnLButtonUp(UINT, CPoint ptClick)
{
    // The pressed state is cleared before anything else runs, so every exit leaves no press
    // pending. The column must still be in the list, since it may have been removed since the
    // press.
    CXTPReportColumn* pPressed = m_pPressedColumn;
    m_pPressedColumn = NULL;
    if (pPressed == NULL || m_pColumns->IndexOf(pPressed) < 0)
        return;
    pPressed->SetPressed(FALSE);
    if (HitTest(ptClick) == pPressed && pPressed->IsSortable() && m_bAllowColumnSort)
        OnColumnClick(pPressed);
    m_pControl->RedrawControl();
}

void CXTPReportHeader::OnColumnClick(CXTPReportColumn* pColumn)
{
    CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
    // Only a click on the sole sort column flips its direction. With A and B both sorting, a click
    // on A leaves A alone, ascending.
    if (pOrder->GetCount() == 1 && pOrder->GetAt(0) == pColumn)
        pColumn->SetSortIncreasing(!pColumn->IsSortedIncreasing());
    else
    {
        pOrder->Clear();
        pOrder->Add(pColumn);
        pColumn->SetSortIncreasing(TRUE);
    }
    m_pControl->Populate();
}
