/*
 * Lays out and paints one marquee item: a name, a time, a price and a change side by side. Measure
 * places the cells relative to the item's own origin and Draw shifts them by the position it is
 * given, so the cells must be measured again after a change of text or font. The hit test and the
 * width queries read the same rectangles. Draw works out the colour state afresh from price,
 * change and limits.
 */
#include "TSItem.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"

namespace {
// IntersectRect returns FALSE for an empty rectangle, so a cell without width is skipped even
// inside the clip area.
BOOL Meets(const RECT& rc, const RECT& clip)
{
    RECT r;
    return ::IntersectRect(&r, &rc, &clip);
}

CRect Moved(const RECT& rc, int x, int y)
{
    CRect r(rc);
    r.OffsetRect(x, y);
    return r;
}

const UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
} // namespace

CTSItem::CTSItem()
    : m_nState(1), m_nLimitUp(0), m_nLimitDown(0), m_nChange(0), m_nPrice(0), m_nSymbolType(0), m_nIndex(-1)
{
    m_strText.Empty();
    ::SetRectEmpty(&m_rcPrice);
    ::SetRectEmpty(&m_rcChange);
    ::SetRectEmpty(&m_rcTime);
}

CTSItem::~CTSItem()
{
}

// The first match wins. Price 110 with change 10 and upper limit 110 gives 4, not 2; price 90 with
// change -10 and lower limit 90 gives 5, not 3. The tests for a price above 0 keep an unset price
// from matching an unset limit.
int CTSItem::GetColorState() const
{
    if (m_nPrice > 0 && m_nPrice == m_nLimitUp)
        return 4;
    if (m_nChange > 0)
        return m_nPrice > 0 ? 2 : 1;
    if (m_nPrice > 0 && m_nPrice == m_nLimitDown)
        return 5;
    if (m_nChange < 0 && m_nPrice > 0)
        return 3;
    return 1;
}

void CTSItem::Draw(CDC* pDC, CColorSet* pColors, const RECT& clip, int x, int y, int nHotPart, CFont* pFont0,
                   CFont* pFont1)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crText = GetSchemeColor(pColors, 21);
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBk = pDC->GetBkColor();
    CFont* pOldFont = NULL;
    const CRect rcName = Moved(m_rcText, x, y);
    const CRect rcTime = Moved(m_rcTime, x, y);
    const CRect rcPrice = Moved(m_rcPrice, x, y);
    CRect rcChange = Moved(m_rcChange, x, y);

    if (Meets(rcName, clip)) {
        if (pFont0 != NULL)
            pOldFont = pDC->SelectObject(pFont0);
        pDC->DrawText(m_strText, (LPRECT)&rcName, kCellFormat);
    }
    if (pFont1 != NULL) {
        CFont* pPrev = pDC->SelectObject(pFont1);
        // Keeps the font the DC came with. Once the name is drawn pPrev is pFont0, and restoring
        // that at the end would leave it selected.
        if (pOldFont == NULL)
            pOldFont = pPrev;
    }
    if (Meets(rcTime, clip))
        pDC->DrawText(m_strTime, (LPRECT)&rcTime, kCellFormat);

    // Set outside the clip test because the change cell below needs the state even when the price
    // is not painted.
    m_nState = GetColorState();
    if (Meets(rcPrice, clip)) {
        switch (m_nState) {
        case 2:
            pDC->SetTextColor(GetSchemeColor(pColors, 28));
            break;
        case 3:
            pDC->SetTextColor(GetSchemeColor(pColors, 29));
            break;
        case 4:
            pDC->SetBkMode(OPAQUE);
            pDC->SetBkColor(GetSchemeColor(pColors, 31));
            pDC->SetTextColor(GetSchemeColor(pColors, 347));
            break;
        case 5:
            pDC->SetBkMode(OPAQUE);
            pDC->SetBkColor(GetSchemeColor(pColors, 33));
            pDC->SetTextColor(GetSchemeColor(pColors, 348));
            break;
        default:
            break;
        }
        pDC->DrawText(m_strPrice, (LPRECT)&rcPrice, kCellFormat);
        // States 4 and 5 paint an opaque background, which must not carry over into the change
        // cell.
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetBkColor(crOldBk);
        pDC->SetTextColor(crText);
    }

    const int h = rcChange.Height();
    if (Meets(rcChange, clip)) {
        // The mark sits in a square as high as the cell. With a height of 16 it spans left + 1 to
        // left + 15, and the text area starts at left + 18.
        const CRect rcMark(rcChange.left + 1, rcChange.top + 1, rcChange.left + h - 1, rcChange.top + h - 1);
        if (m_nState == 2 || m_nState == 4) {
            const COLORREF cr = GetSchemeColor(pColors, 28);
            DrawTriangleMark(pDC, rcMark, cr, TRUE);
            pDC->SetTextColor(cr);
        } else if (m_nState == 3 || m_nState == 5) {
            const COLORREF cr = GetSchemeColor(pColors, 29);
            DrawTriangleMark(pDC, rcMark, cr, FALSE);
            pDC->SetTextColor(cr);
        }
        CRect rcText(rcChange);
        rcText.left += h + 2;
        pDC->DrawText(m_strChange, rcText, kCellFormat);
        pDC->SetTextColor(crText);
    }

    const CRect* pHot = nHotPart == 1 ? &rcName : nHotPart == 2 ? &rcPrice : nHotPart == 3 ? &rcChange : NULL;
    if (pHot != NULL)
        pDC->FillSolidRect(pHot->left, pHot->bottom, pHot->Width(), 1, crText);

    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBk);
    pDC->SetBkMode(nOldMode);
}

void CTSItem::Measure(CDC* pDC, CFontEntry* pEntry0, CFontEntry* pEntry1)
{
    if (pEntry0 == NULL || pEntry1 == NULL)
        return;
    const CSize szName = pEntry0->MeasureText(pDC, m_strText);
    m_rcText = CRect(20, 0, 20 + szName.cx, szName.cy);
    int nRight = m_rcText.right;
    int nBottom = szName.cy;
    RECT* cells[] = {&m_rcTime, &m_rcPrice, &m_rcChange};
    const CString* texts[] = {&m_strTime, &m_strPrice, &m_strChange};
    for (int i = 0; i < 3; ++i) {
        const CSize sz = pEntry1->MeasureText(pDC, *texts[i]);
        // The gap comes only before a cell with text. With the name ending at 60, an empty time
        // and a price 30 wide, the time collapses at 60 and the price takes 65 to 95.
        const int nLeft = sz.cx > 0 ? nRight + 5 : nRight;
        *cells[i] = CRect(nLeft, 0, nLeft + sz.cx, sz.cy);
        // Makes room for the mark. cells[2] points at m_rcChange, so the right edge read below
        // includes it.
        if (i == 2 && !m_strChange.IsEmpty())
            m_rcChange.right += sz.cy + 2;
        nRight = cells[i]->right;
        if (sz.cy > nBottom)
            nBottom = sz.cy;
    }
    // A common bottom lets DT_VCENTER centre the text of both fonts on one line.
    m_rcText.bottom = nBottom;
    for (RECT* pCell : cells)
        pCell->bottom = nBottom;
}

int CTSItem::HitTest(int x, int y)
{
    POINT pt = {x, y};
    // 1 is the part number that Draw and GetRect use for the name. An item with index -1 cannot be
    // hit.
    return ::PtInRect(&m_rcText, pt) && m_nIndex != -1 ? 1 : 0;
}

int CTSItem::GetWidth()
{
    int H = m_rcText.bottom - m_rcText.top;
    if (m_rcPrice.bottom - m_rcPrice.top > H)
        H = m_rcPrice.bottom - m_rcPrice.top;
    if (m_rcChange.bottom - m_rcChange.top > H)
        H = m_rcChange.bottom - m_rcChange.top;
    if (H < 10)
        H = 10;
    // After Measure the right edge is at least 20, where the name starts, so 0 stands for an item
    // not measured yet. A right edge of 143 with a height of 16 gives 223.
    return m_rcChange.right == 0 ? 20 * H : m_rcChange.right + 5 * H;
}

void CTSItem::GetRect(RECT* pRect, int nPart)
{
    if (pRect == NULL)
        return;
    if (nPart == 1)
        *pRect = m_rcText;
    else if (nPart == 2)
        *pRect = m_rcPrice;
    else if (nPart == 3)
        *pRect = m_rcChange;
    else
        ::SetRectEmpty(pRect);
}

int CTSItem::GetTextWidth()
{
    const int n = m_rcChange.right - m_rcText.left;
    return n < 0 ? 0 : n;
}

BOOL CTSItem::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult)
{
    SetTipText(pNMHDR, pResult, m_strText + " " + m_strPrice);
    return TRUE;
}

void CTSItem::CopyFrom(const CMarqueeItem& other)
{
    // An item of another type changes none of the fields here, yet the base part is still copied.
    const CTSItem* p = dynamic_cast<const CTSItem*>(&other);
    if (p != NULL) {
        m_rcPrice = p->m_rcPrice;
        m_rcChange = p->m_rcChange;
        m_rcTime = p->m_rcTime;
        m_strPrice = p->m_strPrice;
        m_strChange = p->m_strChange;
        m_strTime = p->m_strTime;
        m_nState = p->m_nState;
        m_nLimitUp = p->m_nLimitUp;
        m_nLimitDown = p->m_nLimitDown;
        m_nChange = p->m_nChange;
        m_nPrice = p->m_nPrice;
        m_nSymbolType = p->m_nSymbolType;
        m_strSymbol = p->m_strSymbol;
        m_nIndex = p->m_nIndex;
    }
    CMarqueeItem::CopyFrom(other);
}
