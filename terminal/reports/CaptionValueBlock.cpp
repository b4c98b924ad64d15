/*
 * Draws eight captioned values in three columns of three, two and three rows, squeezed to fit the
 * given area. SetCounts must come before SetValues, which sizes the arrays that Draw then fills
 * and measures. Draw moves one caption cell and one value cell through the layout in a DrawState:
 * DrawItem paints at their current place, and PlaceColumn carries them to the next column. The two
 * gap members link the steps, since PlaceColumn fits the columns with them and DrawItem reads them
 * to decide on clipping.
 */
#include "CaptionValueBlock.h"

#include "ColorText.h"
#include "FontSelect.h"

#include <algorithm>
#include <new>

namespace {

// The columns' items: 0-2, 3-4, 5-7.
const int kColumnFirst[3] = {0, 3, 5};
const int kColumnEnd[3] = {3, 5, 8};
const int kBlockItems = 8;
const int kBlockColumns = 3;

// DT_SINGLELINE is needed for DT_BOTTOM and DT_VCENTER to take effect, and DT_NOPREFIX keeps an
// ampersand in a text from turning into an underline.
const UINT kLineFormat = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// DT_CALCRECT only sizes the rectangle and paints nothing. The result depends on the font selected
// in the DC at that moment, so callers select the font first.
CRect Measure(CDC* pDC, const CString& strText)
{
    CRect rc(0, 0, 0, 0);
    pDC->DrawText(strText, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rc;
}

void Shift(CRect& rc, int dx, int dy)
{
    rc.OffsetRect(dx, dy);
}

} // namespace

// What one drawing keeps between its steps.
struct CCaptionValueBlock::DrawState
{
    CDC* pDC;
    CFontSelect* pFonts;
    CFont* pCaptionFont;
    CFont* pValueFont;
    CRect rcArea;
    int K;  // width of "國" in the caption font
    int P;  // width of "(" in the value font
    // Height of one text row, and the row step in the second column.
    int dy;
    // Row step in the first and third columns, one and a half times dy.
    int h;
    CRect C; // caption cell
    CRect V; // value cell
    int nStatus;
    // Widest caption (cw) and widest value (vw) of each column, without the K and P padding.
    int cw[3];
    int vw[3];
};

CCaptionValueBlock::CCaptionValueBlock()
    : m_nSpare(0), m_nColumns(0), m_nItems(0), m_nGap1(0), m_nGap2(0), m_bCaptionsOnly(TRUE)
{
}

CCaptionValueBlock::~CCaptionValueBlock()
{
}

// Only stores the numbers. The arrays keep their old size until SetValues runs, and Draw loops up
// to m_nItems, so call SetValues again after each change.
BOOL CCaptionValueBlock::SetCounts(int nColumns, int nItems, int nSpare)
{
    m_nColumns = nColumns;
    m_nItems = nItems;
    m_nSpare = nSpare;
    return TRUE;
}

// Each non-NULL array must hold at least m_nItems entries. With NULL pValues the texts and the
// captions-only flag stay as they were; with NULL pColors every item becomes blue.
BOOL CCaptionValueBlock::SetValues(const CString* pValues, const COLORREF* pColors)
{
    try
    {
        // A negative count becomes 0, which gives empty arrays instead of an invalid size.
        const int nItems = std::max(0, m_nItems);
        const int nColumns = std::max(0, m_nColumns);
        m_captions.SetSize(nItems);
        m_values.SetSize(nItems);
        m_colors.SetSize(nItems);
        m_captionExtents.SetSize(nColumns);
        m_valueExtents.SetSize(nColumns);
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        AfxMessageBox("Error : Insufficient memory");
        return FALSE;
    }
    catch (const std::bad_alloc&)
    {
        AfxMessageBox("Error : Insufficient memory");
        return FALSE;
    }
    for (int i = 0; i < m_values.GetSize(); i++)
    {
        if (pValues != NULL)
        {
            m_values[i] = pValues[i];
            // The first stored value switches the layout from captions only to captions with value
            // cells.
            m_bCaptionsOnly = FALSE;
        }
        m_colors[i] = pColors != NULL ? pColors[i] : RGB(0, 0, 255);
    }
    return TRUE;
}

// Finds the widest value, then the widest caption, of each column. The captions must be loaded by
// then, and the extents must have room for three columns.
void CCaptionValueBlock::MeasureExtents(CDC* pDC, CFont* pCaptionFont, CFont* pValueFont)
{
    CFontSelect fonts(pDC, pValueFont);
    for (int n = 0; n < kBlockColumns; n++)
    {
        CRect rcWidest(0, 0, 0, 0);
        for (int i = kColumnFirst[n]; i < kColumnEnd[n]; i++)
        {
            const CRect rc = Measure(pDC, m_values[i]);
            // The first item is taken even at zero width, so a column of empty texts still gets
            // the rectangle measured for it and not just the initial one.
            if (i == kColumnFirst[n] || rc.Width() > rcWidest.Width())
                rcWidest = rc;
        }
        m_valueExtents[n] = rcWidest;
    }
    fonts.Select(pCaptionFont);
    for (int n = 0; n < kBlockColumns; n++)
    {
        CRect rcWidest(0, 0, 0, 0);
        for (int i = kColumnFirst[n]; i < kColumnEnd[n]; i++)
        {
            const CRect rc = Measure(pDC, m_captions[i]);
            if (i == kColumnFirst[n] || rc.Width() > rcWidest.Width())
                rcWidest = rc;
        }
        m_captionExtents[n] = rcWidest;
    }
}

BOOL CCaptionValueBlock::Draw(const CRect& rcArea, CDC* pDC, CFont* pCaptionFont, CFont* pValueFont,
                              UINT nFirstCaptionID, int nStatus)
{
    // The layout is fixed at eight items in three columns, so smaller counts, or arrays not yet
    // sized by SetValues, draw nothing.
    if (pDC == NULL || m_nItems < kBlockItems || m_nColumns < kBlockColumns ||
        m_captions.GetSize() < kBlockItems || m_captionExtents.GetSize() < kBlockColumns)
        return FALSE;
    // Captions come from consecutive string resources, item i from nFirstCaptionID + i. They are
    // loaded before MeasureExtents needs their widths.
    for (int i = 0; i < m_nItems; i++)
        m_captions[i].LoadString(nFirstCaptionID + i);
    pDC->SetBkMode(TRANSPARENT);

    CFontSelect fonts(pDC);
    DrawState st;
    st.pDC = pDC;
    st.pFonts = &fonts;
    st.pCaptionFont = pCaptionFont;
    st.pValueFont = pValueFont;
    st.rcArea = rcArea;
    st.nStatus = nStatus;
    // K and P are taken in different fonts, so each font is selected just before its measurement.
    fonts.Select(pCaptionFont);
    st.K = Measure(pDC, "\xb0\xea").Width();
    fonts.Select(pValueFont);
    st.P = Measure(pDC, "(").Width();
    fonts.Select(NULL);
    MeasureExtents(pDC, pCaptionFont, pValueFont);
    for (int n = 0; n < kBlockColumns; n++)
    {
        st.cw[n] = m_captionExtents[n].Width();
        st.vw[n] = m_valueExtents[n].Width();
    }
    st.dy = std::max(m_captionExtents[0].Height(), m_valueExtents[0].Height());
    // With dy = 16 the step is 24, so the first column's rows start at 0, 24 and 48 below the
    // area's top.
    st.h = (3 * st.dy) / 2;

    // First column.
    st.C.SetRect(rcArea.left, rcArea.top, rcArea.left + st.K + st.cw[0], rcArea.top + st.dy);
    if (!m_bCaptionsOnly)
        st.V.SetRect(st.C.right, rcArea.top, st.C.right + st.vw[0] + st.P, rcArea.top + st.dy);
    else
        st.V.SetRect(0, 0, 0, 0);
    for (int i = 0; i < 3; i++)
    {
        DrawItem(st, i);
        Shift(st.C, 0, st.h);
        Shift(st.V, 0, st.h);
    }
    // Second column.
    st.C.right = st.C.left + st.cw[1] + st.K;
    PlaceColumn(st, 2);
    for (int i = 3; i < 5; i++)
    {
        DrawItem(st, i);
        Shift(st.C, 0, st.dy);
        Shift(st.V, 0, st.dy);
    }
    // Third column, one pixel below the first's top.
    st.C.right = st.C.left + st.cw[2] + st.K;
    PlaceColumn(st, 3);
    // PlaceColumn leaves the cell h + 1 too low for this column. With dy = 16 it stands at 26
    // below the top, and moving up 25 gives 1.
    Shift(st.C, 0, -(st.h + 1));
    Shift(st.V, 0, -(st.h + 1));
    for (int i = 5; i < 8; i++)
    {
        DrawItem(st, i);
        Shift(st.C, 0, st.h);
        Shift(st.V, 0, st.h);
    }
    return TRUE;
}

// Records the free space left of the column. With values it runs from the previous value cell;
// with captions only it is worked out from the caption widths: left 10, cw0 40, K 12 and C.left 70
// give a gap of 8.
void CCaptionValueBlock::UpdateGap(DrawState& st, int nColumn)
{
    if (!m_bCaptionsOnly)
    {
        (nColumn == 2 ? m_nGap1 : m_nGap2) = st.C.left - st.V.right;
        return;
    }
    const int nLeft = st.rcArea.left;
    if (nColumn == 2)
        m_nGap1 = (int)std::max<LONG>(0, st.C.left - nLeft - st.cw[0] - st.K);
    else
        m_nGap2 = (int)std::max<LONG>(0, st.C.left - nLeft - st.cw[0] - st.cw[1] - 2 * st.K - m_nGap1);
}

// On entry C is below the previous column's last row and V is still that column's value cell. V is
// replaced only at the end, because the overlap checks need the old one.
void CCaptionValueBlock::PlaceColumn(DrawState& st, int nColumn)
{
    const CRect& rcArea = st.rcArea;
    const int K = st.K, P = st.P;
    const int cw0 = st.cw[0], cw1 = st.cw[1], cw2 = st.cw[2];
    const int cwN = nColumn == 2 ? cw1 : cw2;
    const int nColumns = std::max(1, m_nColumns);
    // Moves one even share of the area to the right and back up. With dy = 16 the second column
    // goes from 72 to 33 below the top, which centres its two rows against the first column's
    // three.
    Shift(st.C, rcArea.Width() / nColumns, 1 - (5 * st.dy) / 2);
    if (st.C.left < st.V.right)
        Shift(st.C, st.V.right - st.C.left, 0);
    UpdateGap(st, nColumn);

    // Fit into the area.
    int nExcess = 0;
    if (!m_bCaptionsOnly)
    {
        // Gap plus V.right equals C.left, so this is where the remaining columns would end, plus
        // one pixel, less the area's right edge. C.left 200 with columns of 100 and 90 in an area
        // ending at 380 gives 11, and the column moves 11 left.
        if (nColumn == 2)
            nExcess = m_nGap1 + st.V.right + (cw2 + st.vw[2] + K) + (cw1 + st.vw[1] + K + P) + 1 - rcArea.right;
        else
            nExcess = m_nGap2 + st.V.right + (cw2 + st.vw[2] + K) + 1 - rcArea.right;
    }
    else if (nColumn == 2)
    {
        // A column already at its leftmost place has no gap to give up, so it is not moved.
        if (st.C.left > rcArea.left + cw0 + K)
            nExcess = rcArea.left + cw0 + cw1 + cw2 + 3 * K + m_nGap1 + 1 - rcArea.right;
    }
    else
    {
        if (st.C.left > rcArea.left + cw0 + cw1 + 2 * K)
            nExcess = rcArea.left + cw0 + cw1 + cw2 + 3 * K + m_nGap1 + m_nGap2 + 1 - rcArea.right;
    }
    if (nExcess > 0)
        Shift(st.C, -nExcess, 0);

    // Never left of the previous column's value cell.
    if (st.C.left < st.V.right)
    {
        st.C.left = st.V.right;
        st.C.right = st.V.right + cwN + K;
    }
    else if (m_bCaptionsOnly)
    {
        // Without values V is empty with its right edge at 0 and gives no limit, so the end of the
        // previous captions serves as the limit.
        const int nMin = nColumn == 2 ? rcArea.left + cw0 + K : rcArea.left + cw0 + cw1 + 2 * K;
        st.C.left = std::max<LONG>(st.C.left, nMin);
        st.C.right = st.C.left + cwN + K;
    }
    // The fit may have moved the column, so the gap is taken again for the next column and for
    // DrawItem.
    UpdateGap(st, nColumn);

    if (!m_bCaptionsOnly)
    {
        const int vw = nColumn == 2 ? st.vw[1] : st.vw[2];
        // The third column's value gets no P of padding, matching the widths used in the fit
        // above.
        st.V.SetRect(st.C.right, st.C.top, st.C.right + vw + (nColumn == 2 ? P : 0), st.C.bottom);
    }
}

void CCaptionValueBlock::DrawItem(DrawState& st, int i)
{
    CDC* pDC = st.pDC;
    const CRect& rcArea = st.rcArea;
    const int P = st.P;
    pDC->SetTextColor(m_colors[i]);

    // Caption.
    st.pFonts->Select(st.pCaptionFont);
    const int w = Measure(pDC, m_captions[i]).Width();
    CRect rcCaption = st.C;
    rcCaption.right = std::min(rcCaption.right, rcArea.right);
    // Room from the cell's left edge to the area's edge. With P = 6, more than 12 pixels draw the
    // caption, 7 to 12 only a dot, and fewer nothing. A row whose bottom reaches the area's bottom
    // is left out.
    int s = rcArea.right - st.C.left;
    if (s > 0 && st.C.bottom < rcArea.bottom)
    {
        if (s > 2 * P)
            pDC->DrawText(m_captions[i], &rcCaption, kLineFormat | DT_LEFT | DT_BOTTOM);
        else if (s > P)
            pDC->DrawText(".", &rcCaption, kLineFormat | DT_RIGHT | DT_BOTTOM);
    }

    // Colon.
    CRect rcColon(st.C.left + w, st.C.top, st.C.left + w + st.K, st.C.bottom);
    const int nColonLeft = rcColon.left;
    rcColon.right = std::min(rcColon.right, rcArea.right);
    s = rcArea.right - nColonLeft - P;
    if (s > 0 && rcColon.bottom < rcArea.bottom)
    {
        if (s < P - 2)
            pDC->DrawText(".", &rcColon, kLineFormat | DT_RIGHT | DT_TOP);
        else
            pDC->DrawText(":", &rcColon, kLineFormat | DT_CENTER | DT_VCENTER);
    }

    // Value.
    st.pFonts->Select(st.pValueFont);
    CRect rcValue = st.V;
    // Items of the first column are cut at the area's edge whatever the gaps are; later ones only
    // when both gaps are used up.
    if (i <= 2 || (m_nGap1 == 0 && m_nGap2 == 0))
        rcValue.right = std::min(rcValue.right, rcArea.right);
    s = rcArea.right - st.V.left;
    if (s > 0 && st.V.bottom < rcArea.bottom)
    {
        CColorText color(pDC, pDC->GetTextColor());
        // The caption and colon are already painted, so only the value of item 5 turns red on
        // status 0.
        if (i == 5 && st.nStatus == 0)
            pDC->SetTextColor(RGB(255, 0, 0));
        // With P = 6, a room of 6 or more draws the value, exactly 5 a dot, and less nothing.
        if (s >= P)
            pDC->DrawText(m_values[i], &rcValue, kLineFormat | DT_LEFT | DT_BOTTOM);
        else if (s > P - 2)
            pDC->DrawText(".", &rcValue, kLineFormat | DT_RIGHT | DT_BOTTOM);
    }
}
