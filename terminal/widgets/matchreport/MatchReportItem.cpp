/*
 * Lays out one match report record as a row of text cells and draws it for a marquee. Measure has
 * to run before Draw, HitTest and GetRect are of use, since it places the cells by their text
 * widths. The rectangles are relative to the item, and Draw shifts them by x and y.
 */
#include "MatchReportItem.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MatchReportColors.h"

#include <algorithm>

namespace {
// Per cell: the font kind it is measured and drawn in (side and action are measured in the text
// font they are drawn in, so they are not cut), and its colour column (-1: the scheme's text
// colour).
const int kFontKind[CMatchReportItem::kCells] = {1, 1, 0, 0, 0, 1, 1, 0};
// The cells run in a different order from the colour fields: cell 4, the action, takes field 3.
const int kColorColumn[CMatchReportItem::kCells] = {0, 2, 4, 5, 3, 6, 7, -1};
const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
} // namespace

CMatchReportItem::CMatchReportItem()
{
    for (RECT& rc : m_cells)
        ::SetRectEmpty(&rc);
}

CMatchReportItem::~CMatchReportItem()
{
}

// Cells are numbered from 1 here but from 0 in m_cells, so Draw and Measure pass i + 1.
CString CMatchReportItem::GetCellText(int nCell) const
{
    switch (nCell) {
    case 1:
        return m_record.GetTimeText();
    case 2:
        return m_record.GetAccountText();
    case 3:
        return m_record.GetNameText();
    case 4:
        return m_record.GetSideText();
    case 5:
        return m_record.GetActionText();
    case 6:
        // A price followed by its quantity is marked.
        if (!m_record.GetPriceText().IsEmpty() && !m_record.GetQuantityText().IsEmpty())
            return m_record.GetPriceText() + " *";
        return m_record.GetPriceText();
    case 7:
        return m_record.GetQuantityText();
    case 8:
        return m_record.GetNoteText();
    default:
        return CString();
    }
}

void CMatchReportItem::Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int, CFont* pFont0,
                            CFont* pFont1)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = GetSchemeColor(pColors, 21);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CMatchReportColors rule;
    rule.SetScheme(pColors != NULL ? pColors->GetStyle() : 0);
    for (int i = 0; i < kCells; ++i) {
        CRect rc(m_cells[i]);
        rc.OffsetRect(x, y);
        RECT rcMeet;
        // Cells outside the clip are skipped, and so are cells with no text, because an empty
        // rectangle never intersects.
        if (!::IntersectRect(&rcMeet, &rc, &clip))
            continue;
        CFont* pFont = kFontKind[i] == 0 ? pFont0 : pFont1;
        CFont* pOldFont = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
        const COLORREF cr =
            kColorColumn[i] < 0 ? crText : rule.GetColor(kColorColumn[i], m_record.GetSideCode());
        const COLORREF crPrev = pDC->SetTextColor(cr);
        pDC->DrawText(GetCellText(i + 1), rc, kCellFormat);
        pDC->SetTextColor(crPrev);
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CMatchReportItem::Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    if (pDC == NULL || pEntry0 == NULL || pEntry1 == NULL)
        return;
    int nRight = kLead;
    int nBottom = 0;
    for (int i = 0; i < kCells; ++i) {
        CFontEntry* pEntry = kFontKind[i] == 0 ? pEntry0 : pEntry1;
        const CSize sz = pEntry->MeasureText(pDC, GetCellText(i + 1));
        // Only a cell with text gets a gap before it. With the last right edge at 50 and a gap of
        // 6, a text 30 wide covers 56 to 86; an empty one stays at 50 and takes no room.
        const int nLeft = i > 0 && sz.cx > 0 ? nRight + kGap : nRight;
        const int nHeight = i == kCells - 1 ? sz.cy + 5 : sz.cy;
        ::SetRect(&m_cells[i], nLeft, 0, nLeft + sz.cx, nHeight);
        nRight = m_cells[i].right;
        nBottom = std::max(nBottom, nHeight);
    }
    // All cells take the tallest height, so vertically centred texts line up across the two fonts.
    for (RECT& rc : m_cells)
        rc.bottom = nBottom;
}

// Expects a point relative to the item. Part 1 is the name cell, and GetRect and OnToolTipText use
// the same number.
int CMatchReportItem::HitTest(int x, int y)
{
    POINT pt = {x, y};
    return ::PtInRect(&m_cells[2], pt) ? 1 : 0;
}

int CMatchReportItem::GetWidth()
{
    if (m_cells[kCells - 1].right != 0)
        return m_cells[kCells - 1].right;
    // Before Measure there is no right edge, so the width is estimated from the height: at least
    // 20 * 10 = 200.
    int nHeight = 10;
    for (const RECT& rc : m_cells)
        nHeight = std::max(nHeight, (int)(rc.bottom - rc.top));
    return 20 * nHeight;
}

void CMatchReportItem::GetRect(RECT* pRect, int nPart)
{
    if (pRect == NULL)
        return;
    if (nPart == 1)
        *pRect = m_cells[2];
    else
        ::SetRectEmpty(pRect);
}

int CMatchReportItem::GetTextWidth()
{
    // Unlike GetWidth, this leaves out the lead before the first cell.
    return std::max(0, (int)(m_cells[kCells - 1].right - m_cells[0].left));
}

BOOL CMatchReportItem::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    SetTipText(pNMHDR, pResult, pNMHDR->idFrom == 1 ? m_record.GetSymbolText() : CString("No ToolTip"));
    return TRUE;
}

void CMatchReportItem::CopyFrom(const CMarqueeItem& other)
{
    const CMatchReportItem* pOther = dynamic_cast<const CMatchReportItem*>(&other);
    // An item of another type passes on only its base part. Copying the rectangles with the record
    // keeps the layout matched to its text, without a new Measure.
    if (pOther != NULL) {
        std::copy(pOther->m_cells, pOther->m_cells + kCells, m_cells);
        m_record = pOther->m_record;
    }
    CMarqueeItem::CopyFrom(other);
}
