// CTAObj: the labelled bars of the time axis, their labels, and the value labels of the main panel.
#include "TAObj.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "TimeLine.h"
#include "ovStock.h"

namespace {

// Year label "2024/01" and intraday day label "07/03 09:01".
const UINT kYearLabelFormat = 41204;
const UINT kDayLabelFormat = 41202;

// The text becomes a CString::Format pattern, so a resource must take the same arguments as the
// default it replaces. A missing or empty resource falls back to that default.
CString LoadFormat(UINT nID, LPCSTR pszDefault)
{
    CString str;
    if (!str.LoadString(nID) || str.IsEmpty())
        str = pszDefault;
    return str;
}

CFont* FontOf(CFontEntry* pFont)
{
    return pFont != NULL ? pFont->GetFont() : NULL;
}

// Keeps the DC's background mode, text and background colours over a drawing.
class CTextModeScope
{
public:
    // SetBkMode and SetTextColor return the previous setting, so one call both applies the new
    // value and saves the old. pDC must not be null, and the object must end before the DC does.
    CTextModeScope(CDC* pDC, COLORREF crText)
        : m_pDC(pDC), m_nMode(pDC->SetBkMode(TRANSPARENT)), m_crText(pDC->SetTextColor(crText)),
          m_crBack(pDC->GetBkColor())
    {
    }
    ~CTextModeScope()
    {
        m_pDC->SetBkColor(m_crBack);
        m_pDC->SetTextColor(m_crText);
        m_pDC->SetBkMode(m_nMode);
    }

private:
    // Copying is barred because a second destructor would restore the DC again, possibly in the
    // middle of another drawing.
    CTextModeScope(const CTextModeScope&) = delete;
    CTextModeScope& operator=(const CTextModeScope&) = delete;
    CDC* m_pDC;
    int m_nMode;
    COLORREF m_crText;
    COLORREF m_crBack;
};

// Places one time label at a slot: 0 when it would pass the right edge, 1 when it fits but
// overlaps a placed label, 2 when it was added to the lists.
class CTimeLabelPlacer
{
public:
    // Keeps references to the caller's three lists, which must outlive the placer. The width of
    // "99" is added to each label as spacing to the next one.
    CTimeLabelPlacer(CDC* pDC, CFontEntry* pFont, const CRect& rcInner, int nFirst, int nLast, CUIntArray& xs,
                     CStringArray& texts, CArray<CRect, const CRect&>& rects)
        : m_pDC(pDC), m_pFont(pFont), m_rcInner(rcInner), m_nFirst(nFirst), m_nLast(nLast), m_xs(xs),
          m_texts(texts), m_rects(rects), m_nExtra(CIndicatorBase::TextSize(pDC, pFont, "99").cx)
    {
    }
    // The three lists grow together, so one index describes the same label in each.
    int Place(int nSlot, const CString& str)
    {
        const int x = CTAObj::BarToX(m_rcInner, nSlot, m_nFirst, m_nLast);
        // The rectangle spans the full height of the plot, so overlap depends on x alone. A 40
        // pixel text at x = 100 with 12 pixels of spacing claims 100 to 152.
        const CRect rc(x, m_rcInner.top, x + CIndicatorBase::TextSize(m_pDC, m_pFont, str).cx + m_nExtra,
                       m_rcInner.bottom);
        if (rc.right > m_rcInner.right)
            return 0;
        if (!CTAObj::IsLabelFree(rc, m_rects))
            return 1;
        m_xs.Add((UINT)x);
        m_texts.Add(str);
        m_rects.Add(rc);
        return 2;
    }

private:
    CDC* m_pDC;
    CFontEntry* m_pFont;
    CRect m_rcInner;
    int m_nFirst, m_nLast;
    CUIntArray& m_xs;
    CStringArray& m_texts;
    CArray<CRect, const CRect&>& m_rects;
    int m_nExtra;
};

} // namespace

// The lists are parallel and must be emptied together.
void CTAObj::ClearTimeGrid()
{
    m_gridX.RemoveAll();
    m_gridTexts.RemoveAll();
    m_gridRects.RemoveAll();
}

BOOL CTAObj::IsLabelFree(const CRect& rc, const CArray<CRect, const CRect&>& rects)
{
    for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
        CRect r;
        // IntersectRect reports an overlap only for a shared area, so labels whose edges merely
        // touch are both kept.
        if (r.IntersectRect(&rc, &rects[i]))
            return FALSE;
    }
    return TRUE;
}

// Appends to the lists without clearing them. A label placed earlier holds its space against later
// ones, so the order of the passes below is also their priority.
void CTAObj::BuildTimeGrid(CDC* pDC, CModeData* pSettings, const OVHistData* pBars, const CTimeLine* pKeys,
                           int nKeys, const CRect& rcInner, int nFreq, int nFirst, int nLast, int nEnd,
                           CUIntArray& xs, CStringArray& texts, CArray<CRect, const CRect&>& rects)
{
    if (pDC == NULL || (pBars == NULL && pKeys == NULL) || nFirst < 0 || nLast < nFirst)
        return;
    CFontEntry* pFont = pSettings != NULL ? pSettings->GetSmallerFont(1) : NULL;
    CTimeLabelPlacer placer(pDC, pFont, rcInner, nFirst, nLast, xs, texts, rects);
    // Date (the session date when the bar has one) and time of a slot; -1 past the keys' end,
    // 0 for a slot without a priced bar or a date.
    auto slotKey = [&](int i, INT32& nDate, INT32& nTime) -> int {
        // Without bars the slots come from the key list, where no prices exist and a nonzero date
        // is enough to count. When both are given, the bars win.
        if (pBars == NULL) {
            if (i >= nKeys)
                return -1;
            nDate = pKeys[i].m_nDate;
            nTime = pKeys[i].m_nTime;
            return nDate != 0 ? 1 : 0;
        }
        if (i >= nEnd)
            return -1;
        const OVHistData& b = pBars[i];
        if (b.nDate == 0 || b.nOpen == 0 || b.nHigh == 0 || b.nLow == 0 || b.nClose == 0)
            return 0;
        nDate = b.nSessionDate > 0 ? b.nSessionDate : b.nDate;
        nTime = b.nTime;
        return 1;
    };
    // Calls f(slot, date, time) for every counted slot of the walk.
    auto walk = [&](auto f) {
        // Slot nLast gets no label of its own, but the placer still uses it to map slots to x.
        for (int i = nFirst; i < nLast; ++i) {
            INT32 nDate = 0, nTime = 0;
            const int n = slotKey(i, nDate, nTime);
            // A negative result ends the walk, while 0 skips a single empty slot and goes on.
            if (n < 0)
                break;
            if (n > 0)
                f(i, nDate, nTime);
        }
    };

    if (nFreq >= 1 && nFreq <= 7) {
        const CString strDay = LoadFormat(kDayLabelFormat, "%02d/%02d %02d:%02d");
        INT32 nDayDate = 0, nMinute = -1;
        walk([&](int i, INT32 nDate, INT32 nTime) {
            CString str;
            // nDayDate starts at 0, so the first counted slot asks for a day label. Until a day's
            // label is placed, each later slot of that day tries again and no plain time label is
            // attempted for it.
            if (nDate != nDayDate) {
                // The day's date is kept only once its label is placed.
                str.Format(strDay, nDate / 100 % 100, nDate % 100, nTime / 10000, nTime / 100 % 100);
                if (placer.Place(i, str) == 2)
                    nDayDate = nDate;
            } else if (nTime / 100 != nMinute) {
                // A time of 133005 gives 13:30; the seconds are dropped.
                str.Format("%02d:%02d", nTime / 10000, nTime / 100 % 100);
                // An overlapped label also settles its minute, so further bars with the same nTime
                // / 100 (1330 for 133005) are not tried. Only a label past the right edge leaves
                // the minute open.
                if (placer.Place(i, str) > 0)
                    nMinute = nTime / 100;
            }
        });
        return;
    }
    if (nFreq < 8 || nFreq > 13)
        return;
    const CString strYear = LoadFormat(kYearLabelFormat, "%02d/%02d");
    INT32 nYear = 0;
    // Years go first so that they claim their space before the months. For 20240703 the year is
    // 2024 and the default label reads 2024/07.
    walk([&](int i, INT32 nDate, INT32) {
        if (nDate / 10000 == nYear)
            return;
        CString str;
        str.Format(strYear, nDate / 10000, nDate / 100 % 100);
        // A year label that overlaps is given up rather than moved to a later bar, unlike the day
        // labels above.
        if (placer.Place(i, str) > 0)
            nYear = nDate / 10000;
    });
    // Frequencies 10 and 13 carry year labels alone.
    if (nFreq == 10 || nFreq == 13)
        return;
    INT32 nMonth = 0;
    // Starts over from nFirst and fills the room between the year labels. A bar that already has a
    // year label overlaps it, which settles its month without a second text. For 20240703 the
    // month compared is 7.
    walk([&](int i, INT32 nDate, INT32) {
        if (nDate / 100 % 100 == nMonth)
            return;
        CString str;
        str.Format("%02d/%02d", nDate / 100 % 100, nDate % 100);
        if (placer.Place(i, str) > 0)
            nMonth = nDate / 100 % 100;
    });
}

void CTAObj::BuildTimeGrid(CDC* pDC, CModeData* pSettings, const CRect& rcInner)
{
    ClearTimeGrid();
    CTADataSeries* pSeries = GetPriceSeries();
    if (pSeries == NULL)
        return;
    // The display bars are read with the series' own indexes, so they are used only when they
    // cover its whole capacity; otherwise the series buffer serves.
    const OVHistData* pBars = m_pDisplayBars != NULL && m_nDisplayCount >= pSeries->GetCapacity()
                                  ? m_pDisplayBars
                                  : static_cast<const OVHistData*>(pSeries->GetBuffer());
    const int nFirst = pSeries->GetFirstIndex();
    // The last slot is inclusive: first index 20 with 100 slots gives 119.
    BuildTimeGrid(pDC, pSettings, pBars, NULL, 0, rcInner, m_nFreq, nFirst, nFirst + pSeries->GetSlotCount() - 1,
                  pSeries->GetEndIndex(), m_gridX, m_gridTexts, m_gridRects);
}

// Draws at the x positions stored by the last BuildTimeGrid, so the grid must be rebuilt first
// whenever the window or the plot rectangle changes.
void CTAObj::DrawTimeGridLabels(CDC* pDC, const CRect& rcAxis, int nSpacing, int nFirst, int nLast, COLORREF crText,
                                CFontEntry* pFont)
{
    if (pDC == NULL || nLast < nFirst || m_nTotalCount == 0)
        return;
    const CRect rcInner = GetInnerPlotRect(rcAxis, nSpacing);
    CFontSelect font(pDC, FontOf(pFont));
    CTextModeScope mode(pDC, crText);
    const CSize szDigit = CIndicatorBase::TextSize(pDC, NULL, "9");
    const int h = szDigit.cy;
    for (INT_PTR i = 0; i < m_gridX.GetSize() && i < m_gridTexts.GetSize(); ++i) {
        const int x = (int)m_gridX[i];
        // The tick mark is half a digit high and the text starts 2 pixels below it: with h = 12
        // the tick covers 6 pixels and the text runs from 8 to 20 below the axis top.
        pDC->FillSolidRect(x, rcAxis.top, 1, h / 2, crText);
        // Starting half a digit to the left puts the first digit under the tick mark.
        CRect rc(x - szDigit.cx / 2, rcAxis.top + h / 2 + 2, rcInner.right, rcAxis.top + h / 2 + 2 + h);
        pDC->DrawText(m_gridTexts[i], &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

// Draws the rows and texts already held in m_labelRows and m_labelTexts, so those must be filled
// beforehand. It computes no values itself.
void CTAObj::DrawValueLabels(CDC* pDC, CStockKey* pKey, const CRect& rcPanel, const CRect& rcAxis,
                             const CRect& /*rcClip*/, BOOL bGrid, double /*dMax*/, double /*dMin*/, CFontEntry* pFont,
                             COLORREF crText, UINT nAlign)
{
    if (pDC == NULL || pKey == NULL)
        return;
    CFontSelect font(pDC, FontOf(pFont));
    const int h = CIndicatorBase::TextSize(pDC, NULL, "9").cy;
    if (rcPanel.Height() < h)
        return;
    CTextModeScope mode(pDC, crText);
    for (INT_PTR i = 0; i < m_labelRows.GetSize() && i < m_labelTexts.GetSize(); ++i) {
        const int y = (int)m_labelRows[i];
        // Centres the text on the row: y = 100 with h = 13 gives 94 to 107.
        CRect rc(rcAxis.left, y - h / 2, rcAxis.right, y - h / 2 + h);
        // The first label that would pass the axis bottom ends the loop, so the entries after it
        // are not drawn either, nor are their grid lines.
        if (rc.bottom > rcAxis.bottom)
            break;
        pDC->DrawText(m_labelTexts[i], &rc, nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (bGrid)
            DrawDottedLine(pDC, rcPanel.left, y, rcPanel.right, y, 0xAA, GetColor(CIndicatorBase::ClrChartGrid),
                           GetColor(CIndicatorBase::ClrBG));
    }
}

// Works back from given pixel rows to values on the scale dMax to dMin, so a second axis can carry
// labels at the same heights as another one.
void CTAObj::DrawAxisLabelsAt(CDC* pDC, CStockKey* pKey, const CRect& rcPanel, const CRect& rcAxis, double dMax,
                              double dMin, CFontEntry* pFont, COLORREF crText, const CUIntArray& rows)
{
    if (pDC == NULL || pKey == NULL || dMax < dMin)
        return;
    CFontSelect font(pDC, FontOf(pFont));
    const int h = CIndicatorBase::TextSize(pDC, NULL, "9").cy;
    if (rcPanel.Height() < h)
        return;
    int nDecimals = 0;
    // The spread is looked up for the number of decimals; its return value is not used.
    pKey->FindSpread(1, &nDecimals);
    CTextModeScope mode(pDC, crText);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const int y = (int)rows[i];
        CString str;
        // The cast drops the fraction toward zero before formatting: 1234.9 is shown as the raw
        // price 1234.
        FormatAxisValue(pKey, str, (double)(long long)YToValue(rcPanel, y, dMax, dMin), nDecimals);
        CRect rc(rcAxis.left, y - h / 2, rcAxis.right, y - h / 2 + h);
        if (rc.bottom > rcAxis.bottom)
            break;
        pDC->DrawText(str, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
}

// Appends to the caller's list without emptying it. The rows suit DrawAxisLabelsAt, which then
// lines up with DrawValueLabels.
void CTAObj::CopyValueLabelRows(CUIntArray& rows) const
{
    for (INT_PTR i = 0; i < m_labelRows.GetSize(); ++i)
        rows.Add((UINT)m_labelRows[i]);
}
