/*
 * Paints the header, captions, sort mark and row backgrounds of the report with colours kept in
 * members. Header areas get a vertical gradient built line by line, with divider and bottom lines
 * laid over it, and both column and group captions go through DrawCaptionText. The setters hand
 * back the former colours and draw nothing themselves, so a new colour shows at the next repaint.
 * FillRow picks the row colour by even or odd index and keeps it in a member.
 */
#include "OvkReportPaintManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COvkReportPaintManager, CXTPReportPaintManager)

namespace {

// Marks a row colour as not set; FillRow then uses the control's background.
const COLORREF kDefaultColor = (COLORREF)-1;

int Blend(int a, int b, int i, int n)
{
    // From 0 to 100 over 5 lines the steps are 0, 25, 50, 75 and 100. A single line takes the
    // first colour, which also avoids dividing by zero.
    return n > 1 ? a + (b - a) * i / (n - 1) : a;
}

} // namespace

COvkReportPaintManager::COvkReportPaintManager()
    : m_clrHeaderTop(0xF2F2F1), m_clrHeaderBottom(0xDEF7F4), m_clrSecondA(0x00CCFF), m_clrSecondB(0xFFFFF4),
      m_clrHeaderLine(0), m_clrDivider(m_clrHeaderShadow), m_clrEvenRow(kDefaultColor), m_clrOddRow(kDefaultColor),
      m_clrCurrentRowBack(kDefaultColor)
{
    // An empty report shows nothing.
    m_strNoItems.Empty();
    // Starts as the control's background, so the member holds a real colour before the first
    // FillRow.
    m_clrCurrentRowBack = m_clrControlBack;
}

std::pair<COLORREF, COLORREF> COvkReportPaintManager::SetHeaderGradient(COLORREF clrTop, COLORREF clrBottom)
{
    std::pair<COLORREF, COLORREF> old(m_clrHeaderTop, m_clrHeaderBottom);
    m_clrHeaderTop = clrTop;
    m_clrHeaderBottom = clrBottom;
    return old;
}

std::pair<COLORREF, COLORREF> COvkReportPaintManager::SetSecondColors(COLORREF clrA, COLORREF clrB)
{
    std::pair<COLORREF, COLORREF> old(m_clrSecondA, m_clrSecondB);
    m_clrSecondA = clrA;
    m_clrSecondB = clrB;
    return old;
}

COLORREF COvkReportPaintManager::SetHeaderLineColor(COLORREF clr)
{
    std::swap(m_clrHeaderLine, clr);
    return clr;
}

COLORREF COvkReportPaintManager::SetDividerColor(COLORREF clr)
{
    std::swap(m_clrDivider, clr);
    return clr;
}

std::pair<COLORREF, COLORREF> COvkReportPaintManager::SetRowColors(COLORREF clrEven, COLORREF clrOdd)
{
    std::pair<COLORREF, COLORREF> old(m_clrEvenRow, m_clrOddRow);
    m_clrEvenRow = clrEven;
    m_clrOddRow = clrOdd;
    return old;
}

void COvkReportPaintManager::FillGradient(CDC* pDC, const CRect& rc) const
{
    const int n = rc.Height();
    for (int i = 0; i < n; ++i)
    {
        const COLORREF clr = RGB(Blend(GetRValue(m_clrHeaderTop), GetRValue(m_clrHeaderBottom), i, n),
                                 Blend(GetGValue(m_clrHeaderTop), GetGValue(m_clrHeaderBottom), i, n),
                                 Blend(GetBValue(m_clrHeaderTop), GetBValue(m_clrHeaderBottom), i, n));
        pDC->FillSolidRect(rc.left, rc.top + i, rc.Width(), 1, clr);
    }
}

void COvkReportPaintManager::FillHeaderControl(CDC* pDC, CRect rcHeader)
{
    if (pDC == NULL || rcHeader.IsRectEmpty())
        return;
    FillGradient(pDC, rcHeader);
    // Laid over the last gradient line; DrawColumn stops its own fill one pixel short so that this
    // line stays visible.
    pDC->FillSolidRect(rcHeader.left, rcHeader.bottom - 1, rcHeader.Width(), 1, m_clrHeaderLine);
}

void COvkReportPaintManager::DrawCaptionText(CDC* pDC, const CRect& rc, const CString& strText, UINT nAlign)
{
    CFont* pOld = pDC->SelectObject(GetCaptionFont());
    // FillSolidRect leaves its fill colour as the background colour of the DC, so opaque text
    // would paint a flat box over the gradient.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrCaptionText);
    CRect rcText = rc;
    pDC->DrawText(strText, rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

void COvkReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                                        BOOL /*bDrawExternal*/)
{
    if (pDC == NULL || pColumn == NULL || rcColumn.IsRectEmpty())
        return;
    FillGradient(pDC, CRect(rcColumn.left, rcColumn.top, rcColumn.right, rcColumn.bottom - 1));
    if (rcColumn.Height() > 5)
        pDC->FillSolidRect(rcColumn.right - 1, rcColumn.top + 1, 1, rcColumn.Height() - 4, m_clrDivider);

    CRect rc = rcColumn;
    const CString strCaption = pColumn->GetCaption();
    CFont* pOld = pDC->SelectObject(GetCaptionFont());
    const int cxText = pDC->GetTextExtent(strCaption).cx;
    pDC->SelectObject(pOld);

    int cxIcon = 0;
    CImageList* pImages = pHeader != NULL && pHeader->GetControl() != NULL ? pHeader->GetControl()->GetImageList() : NULL;
    IMAGEINFO info = {};
    const BOOL bIcon = pColumn->GetIconID() != XTP_REPORT_NOICON && pImages != NULL && pImages->GetSafeHandle() != NULL &&
                       pImages->GetImageInfo(pColumn->GetIconID(), &info);
    if (bIcon)
        cxIcon = info.rcImage.right - info.rcImage.left + 2;
    // No sort mark on paper.
    const BOOL bTriangle = pColumn->IsSorted() && !pDC->IsPrinting();

    UINT nAlign = DT_LEFT;
    const int nAlignment = pColumn->GetAlignment();
    // The caption keeps its centre or right alignment while text, margins, icon and sort mark fit.
    // A text of 40 with a sort mark and no icon needs 73, so at a width of 70 it goes left and the
    // ellipsis cuts its end.
    if (nAlignment != DT_LEFT && cxText + 6 + cxIcon + (bTriangle ? 27 : 0) <= rc.Width())
        nAlign = (nAlignment & DT_RIGHT) ? DT_RIGHT : DT_CENTER;
    if (bIcon)
    {
        const int cy = info.rcImage.bottom - info.rcImage.top;
        pImages->Draw(pDC, pColumn->GetIconID(), CPoint(rc.left + 3, rc.top + (rc.Height() - cy) / 2), ILD_TRANSPARENT);
        rc.left += cxIcon;
    }
    CRect rcText(rc.left + 3, rc.top, rc.right - 3, rc.bottom);
    // The clamp keeps the rectangle of a narrow column from turning inside out.
    if (bTriangle)
        rcText.right = std::max((int)rcText.left, (int)rcText.right - 27);
    DrawCaptionText(pDC, rcText, strCaption, nAlign);
    if (bTriangle)
    {
        // The mark goes 10 pixels past the end of the drawn text, whose width is capped at the
        // rectangle in case it was cut. When centred in a rectangle from 3 to 103, a text of 40
        // ends at 73 and the mark starts at 83.
        int x = rcText.left + std::min(cxText, rcText.Width()) + 10;
        if (nAlign == DT_RIGHT)
            x = rcText.right + 10;
        else if (nAlign == DT_CENTER)
            x = rcText.left + (rcText.Width() + std::min(cxText, rcText.Width())) / 2 + 10;
        const int y = rc.top + (rc.Height() - 8) / 2;
        DrawTriangle(pDC, CRect(x, y, x + 8, y + 8), pColumn->IsSortedIncreasing());
    }
}

void COvkReportPaintManager::DrawGroupCaption(CDC* pDC, CRect rcGroup, LPCTSTR lpszCaption)
{
    if (pDC == NULL || rcGroup.IsRectEmpty())
        return;
    FillGradient(pDC, rcGroup);
    if (rcGroup.Height() > 2)
        pDC->FillSolidRect(rcGroup.right - 1, rcGroup.top + 2, 1, rcGroup.Height() - 2, m_clrDivider);
    pDC->FillSolidRect(rcGroup.left, rcGroup.bottom - 1, rcGroup.Width(), 1, m_clrDivider);
    const CString strCaption = lpszCaption != NULL ? lpszCaption : "";
    CFont* pOld = pDC->SelectObject(GetCaptionFont());
    const int cxText = pDC->GetTextExtent(strCaption).cx;
    pDC->SelectObject(pOld);
    CRect rc(rcGroup.left + 3, rcGroup.top, rcGroup.right - 3, rcGroup.bottom - 1);
    // Centred by hand: over a group from 0 to 100 a text of 40 starts at 30. A caption that is too
    // wide starts at the left margin instead and ends in an ellipsis.
    if (cxText + 6 <= rcGroup.Width())
        rc.left = (rcGroup.left + rcGroup.right - cxText - 6) / 2 + 3;
    DrawCaptionText(pDC, rc, strCaption, DT_LEFT);
}

void COvkReportPaintManager::FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow)
{
    const int nIndex = pRow != NULL ? pRow->GetIndex() : 0;
    const COLORREF clr = (nIndex % 2) == 0 ? m_clrEvenRow : m_clrOddRow;
    // Kept even when there is no DC to fill; a NULL row counts as even.
    m_clrCurrentRowBack = clr == kDefaultColor ? m_clrControlBack : clr;
    if (pDC != NULL)
        pDC->FillSolidRect(rcRow, m_clrCurrentRowBack);
}
