/*
 * Lays out and paints one marquee entry as five cells in a row. SetRecord takes the data and
 * Measure turns its texts into rectangles relative to the item's own origin; Draw shifts those by
 * the item's position, while HitTest and GetRect use them unshifted. Measuring has to come before
 * drawing, because unmeasured cells are empty and get skipped. The display name is the one
 * interactive part, numbered 1 in hit testing, hot drawing and tool tips.
 */
#include "SignalItem.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"

namespace {
// IntersectRect fails for an empty rectangle, so a cell of zero width is skipped as well as one
// outside the clip.
BOOL Meets(const RECT& rc, const RECT& clip)
{
    RECT r;
    return ::IntersectRect(&r, &rc, &clip);
}

const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
const int kFirstLeft = 50;
const int kGap = 5;
} // namespace

CSignalItem::CSignalItem()
{
    m_strText.Empty();
    for (RECT& rc : m_cells)
        ::SetRectEmpty(&rc);
}

CSignalItem::~CSignalItem()
{
}

void CSignalItem::SetRecord(const CSignalRecord& rec, CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    m_rec = rec;
    // Without a DC the cells keep their former rectangles, so Measure must follow before they fit
    // the new texts.
    if (pDC != NULL)
        Measure(pDC, pEntry0, pEntry1);
}

void CSignalItem::PriceColors(const CSignalRecord& rec, int* pText, int* pBack)
{
    *pBack = 0;
    // The limits are tested before the comparison with the reference price, so a price at its
    // limit gets a background too. Requiring a positive price keeps a zero price from matching a
    // zero limit.
    if (rec.nPrice > 0 && rec.nPrice == rec.nUpLimit)
    {
        *pBack = 31;
        *pText = 347;
    }
    else if (rec.nPrice > 0 && rec.nPrice == rec.nDownLimit)
    {
        *pBack = 33;
        *pText = 348;
    }
    else if (rec.nPrice != 0 && rec.nRefPrice != 0)
        *pText = rec.nPrice < rec.nRefPrice ? 29 : rec.nPrice > rec.nRefPrice ? 28 : 27;
    else
        *pText = 27;
}

void CSignalItem::Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
                       CFont* pFont1)
{
    CRect rc[kCells];
    for (int i = 0; i < kCells; ++i)
    {
        rc[i] = m_cells[i];
        rc[i].OffsetRect(x, y);
    }
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = GetSchemeColor(pColors, 21);
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBk = pDC->GetBkColor();
    CFont* pOldFont = NULL;
    // Only the first replaced font is remembered, since that is the one the DC came with; later
    // calls replace fonts selected here. A NULL font leaves the current one in place.
    auto select = [&](CFont* pFont) {
        if (pFont == NULL)
            return;
        CFont* pPrev = pDC->SelectObject(pFont);
        if (pOldFont == NULL)
            pOldFont = pPrev;
    };

    if (Meets(rc[0], clip))
    {
        select(pFont1);
        pDC->DrawText(m_rec.strTime, &rc[0], kCellFormat);
    }
    if (Meets(rc[1], clip))
    {
        select(pFont0);
        pDC->SetTextColor(GetSymbolColor(m_rec.strSymbol, pColors));
        pDC->DrawText(m_rec.strName, &rc[1], kCellFormat);
        pDC->SetTextColor(crText);
    }
    if (Meets(rc[2], clip))
    {
        select(pFont1);
        int nText = 27, nBack = 0;
        PriceColors(m_rec, &nText, &nBack);
        if (nBack != 0)
        {
            // DrawText fills behind the glyphs only in opaque mode. Mode and colour are put back
            // right after this cell so that the next ones stay transparent.
            pDC->SetBkMode(OPAQUE);
            pDC->SetBkColor(GetSchemeColor(pColors, nBack));
        }
        pDC->SetTextColor(GetSchemeColor(pColors, nText));
        pDC->DrawText(m_rec.strPrice, &rc[2], kCellFormat);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetBkColor(crOldBk);
        pDC->SetTextColor(crText);
    }
    if (Meets(rc[3], clip))
    {
        select(pFont1);
        const int h = rc[3].Height();
        const CRect rcMark(rc[3].left, rc[3].top, rc[3].left + h, rc[3].top + h);
        COLORREF cr = GetSchemeColor(pColors, 27);
        // The lowest 32-bit value gets neither mark nor direction colour: although negative, it
        // keeps entry 27.
        if (m_rec.nChange > 0 && m_rec.nChange != (INT32)0x80000000)
        {
            cr = GetSchemeColor(pColors, 28);
            DrawTriangleMark(pDC, rcMark, cr, TRUE);
        }
        else if (m_rec.nChange < 0 && m_rec.nChange != (INT32)0x80000000)
        {
            cr = GetSchemeColor(pColors, 29);
            DrawTriangleMark(pDC, rcMark, cr, FALSE);
        }
        pDC->SetTextColor(cr);
        CRect rcText(rc[3]);
        rcText.left += h + kGap;
        pDC->DrawText(m_rec.strChange, rcText, kCellFormat);
        pDC->SetTextColor(crText);
    }
    if (Meets(rc[4], clip))
    {
        select(pFont0);
        pDC->SetTextColor(!m_rec.strName.IsEmpty() ? m_rec.clrMessage : crText);
        pDC->DrawText(m_rec.strMessage, &rc[4], kCellFormat);
        pDC->SetTextColor(crText);
    }
    // The line lies at the cell's exclusive bottom edge, one pixel below the cell. FillSolidRect
    // may change the DC's background colour, so it comes before the final restore.
    if (nHotPart == 1)
        pDC->FillSolidRect(rc[1].left, rc[1].bottom, rc[1].Width(), 1, crText);

    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
    pDC->SetBkMode(nOldMode);
}

void CSignalItem::Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    if (pDC == NULL || pEntry0 == NULL || pEntry1 == NULL)
        return;
    const CString* texts[kCells] = {&m_rec.strTime, &m_rec.strName, &m_rec.strPrice, &m_rec.strChange,
                                    &m_rec.strMessage};
    // The pairing must match the fonts Draw selects for the same cells, or the widths will not fit
    // the painted text.
    CFontEntry* entries[kCells] = {pEntry1, pEntry0, pEntry1, pEntry1, pEntry0};
    int nRight = kFirstLeft;
    int nBottom = 0;
    for (int i = 0; i < kCells; ++i)
    {
        const CSize sz = entries[i]->MeasureText(pDC, *texts[i]);
        // With a time 60 wide and a name 40 wide, the cells span 50 to 110 and 115 to 155. An
        // empty text adds no gap.
        int nLeft = i == 0 ? kFirstLeft : nRight + (sz.cx > 0 ? kGap : 0);
        int nWidth = sz.cx;
        if (i == 3 && sz.cx > 0)
            nWidth += sz.cy + kGap; // room for the mark
        m_cells[i] = CRect(nLeft, 0, nLeft + nWidth, sz.cy);
        nRight = m_cells[i].right;
        if (sz.cy > nBottom)
            nBottom = sz.cy;
    }
    // All cells share the tallest height, so vertical centring puts both fonts on one middle line.
    for (RECT& rc : m_cells)
        rc.bottom = nBottom;
}

int CSignalItem::HitTest(int x, int y)
{
    POINT pt = {x, y};
    return ::PtInRect(&m_cells[1], pt) ? 1 : 0;
}

int CSignalItem::GetWidth()
{
    // Measured cells start at 50, so a zero right edge means no layout yet; with empty cells the
    // fallback is 20 * 10 = 200.
    if (m_cells[4].right != 0)
        return m_cells[4].right;
    int h = 0;
    for (const RECT& rc : m_cells)
        if (rc.bottom - rc.top > h)
            h = rc.bottom - rc.top;
    return 20 * (h < 10 ? 10 : h);
}

void CSignalItem::GetRect(RECT* pRect, int nPart)
{
    if (pRect == NULL)
        return;
    if (nPart == 1)
        *pRect = m_cells[1];
    else
        ::SetRectEmpty(pRect);
}

int CSignalItem::GetTextWidth()
{
    // Unlike GetWidth this leaves out the leading 50: a right edge of 400 gives 350.
    const int n = m_cells[4].right - m_cells[0].left;
    return n < 0 ? 0 : n;
}

BOOL CSignalItem::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The base copies the text with its bound (at most 79 characters and the terminator).
    const UINT_PTR nPart = pNMHDR != NULL ? pNMHDR->idFrom : 0;
    SetTipText(pNMHDR, pResult, nPart == 1 ? m_rec.strName : CString("\xB5\x4C\xA6\xB9 ToolTip"));
    return TRUE;
}

void CSignalItem::CopyFrom(const CMarqueeItem& other)
{
    // An item of another type passes on only its base part; cells and record here stay as they
    // were.
    const CSignalItem* p = dynamic_cast<const CSignalItem*>(&other);
    if (p != NULL)
    {
        for (int i = 0; i < kCells; ++i)
            m_cells[i] = p->m_cells[i];
        m_rec = p->m_rec;
    }
    CMarqueeItem::CopyFrom(other);
}
