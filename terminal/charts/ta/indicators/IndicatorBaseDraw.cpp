// The indicator base: panel drawing by draw style and the legend.
#include "IndicatorBase.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "OVHistData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Selects a font entry's font for a scope (nothing without one).
class CIndicatorFontScope
{
public:
    // m_hOld stays NULL when there is no entry or the entry has no handle. The DC then keeps its
    // current font and the destructor has nothing to put back.
    CIndicatorFontScope(CDC* pDC, CFontEntry* pFont) : m_pDC(pDC), m_hOld(NULL)
    {
        if (pFont != NULL && pFont->GetSafeHandle() != NULL)
            m_hOld = (HFONT)::SelectObject(pDC->GetSafeHdc(), pFont->GetSafeHandle());
    }
    ~CIndicatorFontScope()
    {
        if (m_hOld != NULL)
            ::SelectObject(m_pDC->GetSafeHdc(), m_hOld);
    }

private:
    CDC* m_pDC;
    HFONT m_hOld;
};


// f is the weight of crBar: 0 gives crBack and 1 gives crBar. It has to stay within 0 to 1 so that
// each channel fits a byte. Fractions are cut off, so 255 blended with 0 at 0.5 gives 127.
COLORREF BlendColor(COLORREF crBack, COLORREF crBar, double f)
{
    const int r = (int)((1 - f) * GetRValue(crBack) + f * GetRValue(crBar));
    const int g = (int)((1 - f) * GetGValue(crBack) + f * GetGValue(crBar));
    const int b = (int)((1 - f) * GetBValue(crBack) + f * GetBValue(crBar));
    return RGB(r, g, b);
}

// A bar rectangle from two rows, top above bottom.
CRect BarRect(int nLeft, int nWidth, int y1, int y2)
{
    // Rows grow downward, so the smaller one is the top. Equal rows give a rectangle of zero
    // height, which the bar methods widen by one row before filling.
    return CRect(nLeft, std::min(y1, y2), nLeft + nWidth, std::max(y1, y2));
}

} // namespace

// Lines and bars both map their values through this area, so they stay aligned. It is one row
// shorter than the panel; the no-data mark and the axis labels use the full panel rectangle
// instead.
CRect CIndicatorBase::DrawArea(const TADrawContext& ctx)
{
    CRect rc = ctx.rcPanel;
    rc.bottom -= 1;
    return rc;
}

// The index is checked against the bar count because callers loop over value records, whose count
// is kept separately. A bar counts as priced when all four prices are above zero.
BOOL CIndicatorBase::HasPrices(const TADrawContext& ctx, int i)
{
    if (ctx.pBars == NULL || i < 0 || i >= ctx.nBarCount)
        return FALSE;
    const OVHistData& b = ctx.pBars[i];
    return b.nClose > 0 && b.nOpen > 0 && b.nHigh > 0 && b.nLow > 0;
}

void CIndicatorBase::DrawPolyline(CDC* pDC, const CPoint* pPoints, int nPoints, COLORREF crLine, int nWidth)
{
    if (pDC == NULL || pPoints == NULL || nPoints <= 0)
        return;
    // A polyline needs two points to show anything, so a single point is set as a pixel.
    if (nPoints == 1)
    {
        pDC->SetPixelV(pPoints[0], crLine);
        return;
    }
    CPen pen(PS_SOLID, std::max(nWidth, 1), crLine);
    CPen* pOld = pDC->SelectObject(&pen);
    pDC->Polyline(pPoints, nPoints);
    // The old pen must go back before the local pen is destroyed, since a GDI object may not be
    // deleted while it is selected in a DC.
    pDC->SelectObject(pOld);
}

// Collects one point per usable bar and hands them over as a single polyline. dMax and dMin are
// the values at the two ends of the scale, so lines drawn with different ranges can share one
// panel.
void CIndicatorBase::DrawLine(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin, COLORREF crLine)
{
    const CRect rc = DrawArea(ctx);
    const BOOL bLog = IsLogScale();
    // The logarithm is taken only of a positive bound; otherwise 0 is used, because log has no
    // finite value at zero or below.
    const double dLnMax = bLog && dMax > 0 ? std::log(dMax) : 0;
    const double dLnMin = bLog && dMin > 0 ? std::log(dMin) : 0;
    std::vector<CPoint> points;
    for (int j = std::max(ctx.nFirst, 0); j <= ctx.nLast && j < m_nValidCount; ++j)
    {
        const CTAValueRecord* p = GetValueRecord(j);
        // A missing record ends the line here, while an unusable value further down just skips its
        // bar.
        if (p == NULL)
            break;
        const double v = p->GetValue(nLine);
        // A skipped bar leaves no gap. If bars 4 and 6 are usable and bar 5 is not, the line runs
        // straight from 4 to 6.
        if (!IsValidValue(v, nLine) || !HasPrices(ctx, j))
            continue;
        const int x = BarToX(rc, j, ctx.nFirst, ctx.nLast);
        const int y = bLog ? LogValueToY(rc, v, dLnMax, dLnMin) : ValueToY(rc, v, dMax, dMin);
        points.push_back(CPoint(x, y));
    }
    if (!points.empty())
        DrawPolyline(pDC, points.data(), (int)points.size(), crLine, ctx.nLineWidth);
}

// Draws a bar as a solid frame with a blended inside. The rectangle is passed by value, so the
// change below does not reach the caller.
void CIndicatorBase::DrawShadedBar(CDC* pDC, CRect rc, COLORREF crBar, double dFactor)
{
    // A value lying on the baseline would give an empty rectangle; one extra row upward keeps it
    // visible.
    if (rc.top == rc.bottom)
        rc.top -= 1;
    pDC->FillSolidRect(rc, crBar);
    // Deflating takes one pixel from each side, so a bar under 3 pixels in either direction has no
    // inside left and stays solid. The full fill must come first, as the inner fill covers its
    // middle.
    if (rc.Width() >= 3 && rc.Height() >= 3)
    {
        CRect rcIn = rc;
        rcIn.DeflateRect(1, 1);
        pDC->FillSolidRect(rcIn, BlendColor(GetColor(ClrBackground), crBar, dFactor));
    }
}

// Stands in for the whole panel body when the shown bars hold no values: a dotted line at half
// height with a "0" beside it.
void CIndicatorBase::DrawNoData(CDC* pDC, const TADrawContext& ctx)
{
    const CRect& rc = ctx.rcPanel;
    const int y = (rc.top + rc.bottom) / 2;
    DrawDottedLine(pDC, rc.left, y, rc.right, y, 170, GetColor(ClrChartGrid), GetColor(ClrBG));
    CIndicatorFontScope scope(pDC, ctx.pDigitFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(GetColor(ClrText));
    const CSize sz = pDC->GetTextExtent(CString("0"));
    // The text starts at the right edge of the panel, so it lies beside the line and not on it.
    // Both edges use the same halved height, which keeps the box exactly sz.cy high: row 100 and
    // height 13 give 94 to 107.
    CRect rcText(rc.right, y - sz.cy / 2, rc.right + sz.cx + 2, y - sz.cy / 2 + sz.cy);
    pDC->DrawText(CString("0"), rcText, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Texts and positions are parallel arrays, with entry i of one belonging to entry i of the other.
// The grid line crosses the panel, while the text goes into the axis area at the same row.
void CIndicatorBase::DrawAxisLabels(CDC* pDC, const TADrawContext& ctx)
{
    CIndicatorFontScope scope(pDC, ctx.pDigitFont);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(GetColor(ClrText));
    // The shorter array sets the count, so an uneven pair is never read past its end.
    const int n = (int)std::min(m_axisTexts.GetSize(), m_axisPositions.GetSize());
    for (int i = 0; i < n; ++i)
    {
        const int y = (int)m_axisPositions[i];
        if (ctx.bGrid)
            DrawDottedLine(pDC, ctx.rcPanel.left, y, ctx.rcPanel.right, y, 170, GetColor(ClrChartGrid),
                           GetColor(ClrBG));
        const CSize sz = pDC->GetTextExtent(m_axisTexts[i]);
        CRect rcText(ctx.rcAxis.left + 2, y - sz.cy / 2, ctx.rcAxis.right, y - sz.cy / 2 + sz.cy);
        pDC->DrawText(m_axisTexts[i], rcText, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Shared loop of the bar styles. It calls f with the value and the left edge of the bar; bPriced
// also leaves out bars without prices. The bar is centred on its column: x 50 with width 5 starts
// at 48 and covers 48 to 52.
template <class F> void CIndicatorBase::EachShownValue(const TADrawContext& ctx, int nLine, BOOL bPriced, F f)
{
    const CRect rc = DrawArea(ctx);
    for (int j = std::max(ctx.nFirst, 0); j <= ctx.nLast && j < m_nValidCount; ++j)
    {
        const CTAValueRecord* p = GetValueRecord(j);
        if (p == NULL)
            break;
        const double v = p->GetValue(nLine);
        if (!IsValidValue(v, nLine) || (bPriced && !HasPrices(ctx, j)))
            continue;
        f(v, BarToX(rc, j, ctx.nFirst, ctx.nLast) - ctx.nBarWidth / 2);
    }
}

// Draws bars that stand on the bottom of their own integer axis, separate from the range used for
// the lines.
void CIndicatorBase::DrawBottomBars(CDC* pDC, const TADrawContext& ctx, int nLine)
{
    const CRect rc = DrawArea(ctx);
    const int h = ctx.pDigitFont != NULL ? ctx.pDigitFont->GetHeight() : 12;
    int nMax = 0, nMin = 0;
    // The line ranges are brought up to date for the shown bars before the bar axis is asked for,
    // since that call is given pixel sizes but no values.
    ComputeLineRanges(ctx.nFirst, ctx.nLast, 3);
    GetBarAxisRange(nMax, nMin, h, ctx.rcPanel.top, ctx.rcPanel.bottom);
    const COLORREF cr = GetColor(ClrText);
    EachShownValue(ctx, nLine, TRUE, [&](double v, int left) {
        // Each bar runs from its value to the row of nMin, not to the zero row, so its height
        // shows the distance from the axis minimum.
        DrawShadedBar(pDC, BarRect(left, ctx.nBarWidth, ValueToY(rc, v, nMax, nMin), ValueToY(rc, nMin, nMax, nMin)),
                      cr);
    });
}

// Bars here grow from the zero row, up or down by sign, in one solid colour. Bars without prices
// are included, unlike in DrawBottomBars.
void CIndicatorBase::DrawZeroBars(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin)
{
    const CRect rc = DrawArea(ctx);
    const COLORREF cr = GetColor(ClrLine1 + 2);
    const int y0 = ValueToY(rc, 0, dMax, dMin);
    EachShownValue(ctx, nLine, FALSE, [&](double v, int left) {
        CRect r = BarRect(left, ctx.nBarWidth, ValueToY(rc, v, dMax, dMin), y0);
        if (r.top == r.bottom)
            r.top -= 1;
        pDC->FillSolidRect(r, cr);
    });
}

// Takes its range straight from the context with no fallback to the panel range, so the caller has
// to fill in ctx.dMax and ctx.dMin first.
void CIndicatorBase::DrawSignedBars(CDC* pDC, const TADrawContext& ctx, int nLine)
{
    const CRect rc = DrawArea(ctx);
    const double dMax = ctx.dMax, dMin = ctx.dMin;
    const COLORREF cr = GetColor(ClrVolume);
    const int y0 = ValueToY(rc, 0, dMax, dMin);
    EachShownValue(ctx, nLine, FALSE, [&](double v, int left) {
        const int y = ValueToY(rc, v, dMax, dMin);
        CRect r;
        if (v >= 0)
            r = CRect(left, y, left + ctx.nBarWidth, y0);
        else
        {
            // With a positive part on the scale, negative bars move down one row and leave the
            // zero row to the positive side. With zero at row 100 and the value at row 120, the
            // bar covers 101 to 121. Without a positive part there is no shift.
            const int d = dMax > 0 ? 1 : 0;
            r = CRect(left, y0 + d, left + ctx.nBarWidth, y + d);
        }
        // A rectangle built with its top below its bottom is turned over here, before the height
        // test and the fill rely on the order.
        r.NormalizeRect();
        if (r.top == r.bottom)
            r.top -= 1;
        pDC->FillSolidRect(r, cr);
    });
}

// nColorMode 1 uses the up colour for every bar and 2 the down colour with the value negated. Any
// other mode colours by sign, with zero counted as down.
void CIndicatorBase::DrawUpDownBars(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin,
                                    int nColorMode)
{
    const CRect rc = DrawArea(ctx);
    const int y0 = ValueToY(rc, 0, dMax, dMin);
    const COLORREF crBack = GetColor(ClrBackground);
    EachShownValue(ctx, nLine, TRUE, [&](double v, int left) {
        COLORREF cr;
        if (nColorMode == 1)
            cr = GetColor(ClrBarPriceUp);
        else if (nColorMode == 2)
        {
            cr = GetColor(ClrBarPriceDown);
            // The sign is turned so that a positive amount hangs below the zero row: 30 is drawn
            // at -30. This happens after the colour is chosen and before the row is computed.
            v = -v;
        }
        else
            cr = GetColor(v > 0 ? ClrPriceUp : ClrPriceDown);
        int y = ValueToY(rc, v, dMax, dMin);
        int yb = y0;
        // Both ends move by one row, which keeps the bar's height and leaves the zero row free.
        if (v < 0)
        {
            y += 1;
            yb += 1;
        }
        CRect r = BarRect(left, ctx.nBarWidth, y, yb);
        if (r.top == r.bottom)
            r.top -= 1;
        pDC->FillSolidRect(r, cr);
        if (r.Width() >= 3 && r.Height() >= 3)
        {
            CRect rcIn = r;
            rcIn.DeflateRect(1, 1);
            pDC->FillSolidRect(rcIn, BlendColor(crBack, cr, 0.5));
        }
    });
}

// Puts zero in the middle of the scale and adds a tenth of headroom on the side that reaches
// further. A maximum of 80 and minimum of -30 give 88 and -88; 20 and -50 give 55 and -55.
void CIndicatorBase::SymmetricRangeOf(int nLine, double& dMax, double& dMin) const
{
    const double a = m_dLineMax[nLine], b = m_dLineMin[nLine];
    if (a + b > 0)
    {
        dMax = 1.1 * a;
        dMin = -dMax;
    }
    else
    {
        dMin = 1.1 * b;
        dMax = -dMin;
    }
}

// Two cases return FALSE. Without data the placeholder is drawn first; with data but a panel under
// 30 pixels high, nothing is drawn.
BOOL CIndicatorBase::CheckPanelData(CDC* pDC, const TADrawContext& ctx)
{
    if (ctx.pBars == NULL || !HasDataIn(ctx.nFirst, ctx.nLast))
    {
        DrawNoData(pDC, ctx);
        return FALSE;
    }
    return ctx.rcPanel.Height() >= 30;
}

// Common start of a panel: clip test, data test, then axis labels. The labels go first so that
// lines and bars are painted over the grid.
BOOL CIndicatorBase::BeginPanelBody(CDC* pDC, const TADrawContext& ctx)
{
    if (pDC == NULL)
        return FALSE;
    CRect rcTest;
    const BOOL bPanel = rcTest.IntersectRect(ctx.rcPanel, ctx.rcClip);
    const BOOL bAxis = rcTest.IntersectRect(ctx.rcAxis, ctx.rcClip);
    // The panel and the axis are tested apart, because a repaint may touch just one of them.
    if (!bPanel && !bAxis)
        return FALSE;
    if (!CheckPanelData(pDC, ctx))
        return FALSE;
    DrawAxisLabels(pDC, ctx);
    // When only the axis needs repainting, the labels are done by now and FALSE tells the caller
    // to skip the body.
    return bPanel;
}

// A non-empty range in the context takes precedence over the panel's own range. Both outputs are
// set in either case; the result tells whether they span anything.
BOOL CIndicatorBase::GetDrawRange(const TADrawContext& ctx, double& dMax, double& dMin) const
{
    dMax = m_dPanelMax;
    dMin = m_dPanelMin;
    if (ctx.dMax > ctx.dMin)
    {
        dMax = ctx.dMax;
        dMin = ctx.dMin;
    }
    return dMax > dMin;
}

// Draws the first nLines lines on the context's range as given, without the clip test, axis labels
// or panel fallback that DrawBody goes through.
void CIndicatorBase::DrawContextLines(CDC* pDC, const TADrawContext& ctx, int nLines)
{
    if (pDC == NULL || ctx.pBars == NULL)
        return;
    for (int k = 0; k < nLines; ++k)
        DrawLine(pDC, ctx, k, ctx.dMax, ctx.dMin, GetLineColor(k));
}

CSize CIndicatorBase::TextSize(CDC* pDC, CFontEntry* pFont, const CString& str)
{
    if (str.IsEmpty())
        return CSize(0, 0);
    CIndicatorFontScope scope(pDC, pFont);
    return pDC->GetTextExtent(str);
}

// The halo is painted first so that the text lies on top of it. The width is returned so the
// caller can move on to the next piece. The text colour is left changed; DrawLegend puts it back
// at its end.
int CIndicatorBase::DrawLegendText(CDC* pDC, CFontEntry* pFont, const CString& str, int x, const CRect& rcRow,
                                   COLORREF crHalo, COLORREF cr)
{
    const UINT nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    CIndicatorFontScope scope(pDC, pFont);
    const int w = pDC->GetTextExtent(str).cx;
    CRect rc(x, rcRow.top, x + w, rcRow.bottom);
    DrawHaloText(pDC, str, rc, crHalo, nFormat);
    pDC->SetTextColor(cr);
    pDC->DrawText(str, rc, nFormat);
    return w;
}

// Each style pairs value lines with a form and a scale. Bars are drawn before lines so that the
// lines stay visible on top.
void CIndicatorBase::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    if (!BeginPanelBody(pDC, ctx))
        return;

    double dMax, dMin;
    GetDrawRange(ctx, dMax, dMin);
    const int h = ctx.pDigitFont != NULL ? ctx.pDigitFont->GetHeight() : 12;
    switch (GetDrawStyle())
    {
    case 1: case 7:
        DrawLine(pDC, ctx, 0, dMax, dMin, GetLineColor(0));
        break;
    case 2:
        for (int k = 0; k < 2; ++k)
            DrawLine(pDC, ctx, k, dMax, dMin, GetLineColor(k));
        break;
    case 3:
        for (int k = 0; k < 3; ++k)
            DrawLine(pDC, ctx, k, dMax, dMin, GetLineColor(k));
        break;
    case 4:
    {
        const double a = 1.1 * std::max(m_dLineMax[0], m_dLineMax[1]);
        const double b = std::min(m_dLineMin[0], m_dLineMin[1]);
        for (int k = 0; k < 2; ++k)
            DrawLine(pDC, ctx, k, a, b, GetLineColor(k));
        DrawLine(pDC, ctx, 2, dMax, dMin, GetLineColor(2));
        break;
    }
    case 5: case 6:
    {
        // The index of the bar line is also the number of lines before it, so the loop below draws
        // exactly the lines that are not bars.
        const int nBarLine = GetDrawStyle() == 5 ? 1 : 2;
        DrawBottomBars(pDC, ctx, nBarLine);
        int nMax = 0, nMin = 0;
        GetRangeInt(nMax, nMin);
        for (int k = 0; k < nBarLine; ++k)
            DrawLine(pDC, ctx, k, nMax, nMin, GetLineColor(k));
        break;
    }
    case 9:
    {
        int nMax = 0, nMin = 0;
        ComputeLineRanges(ctx.nFirst, ctx.nLast, 3);
        GetBarAxisRange(nMax, nMin, h, ctx.rcPanel.top, ctx.rcPanel.bottom);
        DrawZeroBars(pDC, ctx, 1, nMax, nMin);
        // The same two variables are refilled: the bars used the bar axis, and the line now gets
        // the integer panel range.
        GetRangeInt(nMax, nMin);
        DrawLine(pDC, ctx, 0, nMax, nMin, GetLineColor(0));
        break;
    }
    case 10:
    {
        // DrawSignedBars reads the range from the context, while dMax and dMin may have come from
        // the panel. The copy carries the chosen range over without touching the caller's context.
        TADrawContext c = ctx;
        c.dMax = dMax;
        c.dMin = dMin;
        DrawSignedBars(pDC, c, 2);
        for (int k = 0; k < 2; ++k)
            DrawLine(pDC, ctx, k, dMax, dMin, GetLineColor(k));
        break;
    }
    case 11: case 12:
    {
        const int nBarLine = GetDrawStyle() == 11 ? 2 : 1;
        double a = 0, b = 0;
        // The bars get their own scale with zero in the middle, while the lines stay on the panel
        // range.
        SymmetricRangeOf(nBarLine, a, b);
        DrawUpDownBars(pDC, ctx, nBarLine, a, b, 0);
        for (int k = 0; k < nBarLine; ++k)
            DrawLine(pDC, ctx, k, dMax, dMin, GetLineColor(k));
        break;
    }
    case 13:
        DrawUpDownBars(pDC, ctx, 0, dMax, dMin, 1);
        DrawUpDownBars(pDC, ctx, 1, dMax, dMin, 2);
        DrawLine(pDC, ctx, 2, dMax, dMin, GetColor(ClrUpDownLine));
        break;
    default:
        break;
    }
}

// An empty rectangle is the mark by which DrawLegend passes over a line, so clearing the
// rectangles is what hides the old legend.
void CIndicatorBase::ClearLegend()
{
    for (int i = 0; i < 3; ++i)
    {
        m_rcLegend[i].SetRectEmpty();
        m_strLineName[i].Empty();
        m_strLineValue[i].Empty();
    }
}

// Works out texts and rectangles for DrawLegend, which must run later with the same bar. On return
// rcItem.left is where the next item may start and rcUnion has grown to cover the new rectangles.
void CIndicatorBase::LayoutLegend(CStockKey* pKey, CDC* pDC, CFontEntry* pDigitFont, CFontEntry* pTextFont, int nFreq,
                                  CRect& rcItem, int nBar, int nExp, int, CRect& rcUnion, BOOL bFits)
{
    // Clearing comes before the early return, so a legend that does not fit leaves nothing from
    // the last layout to be drawn.
    ClearLegend();
    if (!bFits || pDC == NULL)
        return;
    const int D = TextSize(pDC, pDigitFont, CString("9")).cx;
    m_nLegendDigit = D;
    int x = rcItem.left;
    const int nLines = GetLineCount();
    for (int i = 0; i < nLines && i < 3; ++i)
    {
        // For id 2001 a parameter of 0 switches the line off. Its slot stays empty and takes no
        // width.
        if (m_nID == 2001 && GetParam(i) == 0)
            continue;
        GetLineName(m_strLineName[i], i, pKey);
        const CTAValueRecord* p = GetValueRecord(nBar);
        double v = TA_NO_VALUE;
        // For ids 1 to 33 a record with date 0 holds no data, so its value is replaced by the
        // no-value mark and shown as "N/A".
        if (p != NULL && !(m_nID >= 1 && m_nID <= 33 && p->GetDate() == 0))
            v = p->GetValue(i);
        FormatValue(pKey, i, v, nExp, m_strLineValue[i], TRUE);
        CString strUnit;
        GetUnitText(pKey, nFreq, m_dPanelMax, i, strUnit);
        const CString& name = m_strLineName[i];
        const CString& value = m_strLineValue[i];
        const int wName = TextSize(pDC, IsPlainText(name) ? pDigitFont : pTextFont, name).cx;
        const int wValue = TextSize(pDC, IsPlainText(value) ? pDigitFont : pTextFont, value).cx;
        int w;
        // The gaps must match the steps in DrawLegend: D/2 after the name, D/4 after the value,
        // then D for the mark and D/4 before the unit. With D = 8 that adds 16 pixels. "N/A" has
        // no mark or unit and adds 8.
        if (value != "N/A")
            w = wName + wValue + TextSize(pDC, pTextFont, strUnit).cx + D + D / 2 + 2 * (D / 4);
        else
            w = wName + wValue + 2 * (D / 2);
        m_rcLegend[i] = CRect(x, rcItem.top, x + w, rcItem.bottom);
        if (rcUnion.IsRectEmpty())
            rcUnion = m_rcLegend[i];
        else
            rcUnion.UnionRect(rcUnion, m_rcLegend[i]);
        // Ids 3001 to 3006 do not advance, so their rectangles and the next item all start at the
        // same x.
        if (!(m_nID >= 3001 && m_nID <= 3006))
            x = m_rcLegend[i].right + 2 * D;
    }
    rcItem.left = x;
}

// Draws from the rectangles and texts left by LayoutLegend and computes no layout of its own.
// Values are read again to compare nBar with the bar before it.
void CIndicatorBase::DrawLegend(CDC* pDC, const TADrawContext& ctx, const CRect& rcArea, int nBar)
{
    if (pDC == NULL)
        return;
    BOOL bAny = FALSE;
    for (int i = 0; i < 3; ++i)
        bAny = bAny || !m_rcLegend[i].IsRectEmpty();
    if (!bAny)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->GetTextColor();
    const int D = m_nLegendDigit > 0 ? m_nLegendDigit : TextSize(pDC, ctx.pDigitFont, CString("9")).cx;
    const COLORREF crHalo = GetColor(ClrChartBG);
    auto drawText = [&](const CString& str, int& x, const CRect& rcRow, COLORREF cr) {
        return DrawLegendText(pDC, IsPlainText(str) ? ctx.pDigitFont : ctx.pTextFont, str, x, rcRow, crHalo, cr);
    };
    for (int i = 0; i < 3; ++i)
    {
        const CRect& rcRow = m_rcLegend[i];
        // An item that would cross the right edge is left out whole, not cut; a later one that
        // fits is still drawn.
        if (rcRow.IsRectEmpty() || rcRow.right > rcArea.right)
            continue;
        const COLORREF cr = GetLineColor(i);
        int x = rcRow.left;
        x += drawText(m_strLineName[i], x, rcRow, cr) + D / 2;
        const double v = GetLineValue(nBar, i);
        if (m_nID == 210 || m_nID == 211)
        {
            const double prev = GetLineValue(nBar - 1, i);
            // A zero in this bar or the one before leaves no figure to show. The break also ends
            // the legend, so the lines after this one are not drawn.
            if (v == 0 || prev == 0)
            {
                drawText(CString("--"), x, rcRow, cr);
                break;
            }
        }
        const CString& value = m_strLineValue[i];
        x += drawText(value, x, rcRow, cr) + D / 4;
        const BOOL bHasData = !(m_nID >= 1 && m_nID <= 33) || RecordHasData(nBar);
        // The mark compares with the previous bar, so bar 0 has none, and neither does a value
        // that is missing or not valid.
        if (nBar > 0 && nBar < GetValueCount() && value != "N/A" && IsValidValue(v, i) && bHasData)
        {
            const double prev = GetLineValue(nBar - 1, i);
            const int nRow = rcRow.Height();
            const int nText = ctx.pDigitFont != NULL ? ctx.pDigitFont->GetHeight() : nRow;
            if (v != prev)
                DrawArrowMark(pDC, v > prev, GetColor(v > prev ? ClrPriceUp : ClrPriceDown), x,
                              rcRow.top + (nRow - nText) / 2, D, nText, nText);
            else
            {
                int xm = x;
                drawText(CString("="), xm, rcRow, GetColor(ClrText));
            }
        }
        if (value != "N/A")
        {
            // The width of the mark is stepped over even when none was drawn, which keeps the unit
            // at the place LayoutLegend reserved for it.
            x += D + D / 4;
            CString strUnit;
            GetUnitText(ctx.pKey, 0, m_dPanelMax, i, strUnit);
            if (!strUnit.IsEmpty())
                drawText(strUnit, x, rcRow, cr);
        }
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Fills one row per visible line and moves the caller's pointer past the last one, so several
// indicators can append to one array. The caller must provide room for up to three rows.
int CIndicatorBase::GetLegendItems(CStockKey* pKey, int nBar, int nExp, int nFreq, TALegendRow*& pRow)
{
    if (pRow == NULL)
        return 0;
    int n = 0;
    const int nLines = GetLineCount();
    for (int i = 0; i < nLines && i < 3; ++i)
    {
        if (m_nID == 2001 && GetParam(i) == 0)
            continue;
        GetLineName(pRow->strName, i, pKey);
        const double v = nBar >= 0 ? GetLineValue(nBar, m_nID == 1020 ? 1 : i) : TA_NO_VALUE;
        // FormatValue leaves the text untouched in some cases, such as a null key, so old text in
        // the row has to be removed first.
        pRow->strValue.Empty();
        FormatValue(pKey, i, v, nExp, pRow->strValue, TRUE);
        // A unit after "N/A" or "--" would make no sense, so it is appended to real figures only.
        if (pRow->strValue != "N/A" && pRow->strValue != "--")
        {
            CString strUnit;
            GetUnitText(pKey, nFreq, m_dPanelMax, i, strUnit);
            pRow->strValue += strUnit;
        }
        pRow->crColor = GetLineColor(i);
        ++pRow;
        ++n;
    }
    return n;
}
