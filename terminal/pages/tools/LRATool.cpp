/*
 * Fits a least-squares line to the closes of a bar range and finds the bars farthest above and
 * below it, working in client pixels, where y grows downward. Mouse and key input goes to the
 * base's two-point helpers, which place m_p1 and m_p2. DrawShape and HitFigure both go through
 * ComputeChannel, so painting and hit testing use the same geometry. The sample vectors, slope and
 * extreme indexes are shared scratch: they describe the channel computed last, whichever object it
 * was for.
 */
#include "LRATool.h"

#include <algorithm>
#include <cstdlib>

#include "BkMode.h"
#include "ClipRgn.h"
#include "ModeData.h"
#include "PaneRecord.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CLRATool, CFigureTool)

CLRATool::CLRATool() : m_dSlope(0), m_dIntercept(0), m_nUpper(0), m_nLower(0)
{
}

CLRATool::~CLRATool()
{
}

int CLRATool::GetType()
{
    return 11;
}

void CLRATool::Clear()
{
    m_closes.clear();
    m_highs.clear();
    m_lows.clear();
    m_dSlope = m_dIntercept = 0;
    m_nUpper = m_nLower = 0;
}

int CLRATool::Reset()
{
    CFigureTool::Reset();
    Clear();
    return 1;
}

int CLRATool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    // Started in the main panel only; a drag may leave it.
    if (!pPane->m_nCapture && pPane->HitTestPanel(CPoint(x, y), NULL, 0) != 0)
        return 0;
    return TwoPointMouse(pPane, nMsg, nFlags, x, y, m_p1, m_p2);
}

// The cursor must be over panel 0 for a key to count, also while a drag is running; the mouse path
// drops that condition once the pane has capture.
int CLRATool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    if (pPane->HitTestPanel(GetCursorClientPos(pPane), NULL, 0) != 0)
        return 0;
    return TwoPointKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, m_p2);
}

BOOL CLRATool::ComputeChannel(CToolPaneBase* pPane, const CToolObject& obj, CPoint p1, CPoint p2, const CRect& rc,
                              Channel& channel)
{
    CPaneRecord* pRecord = pPane->GetPaneRecord();
    CModeData* pMode = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    if (pMode == NULL)
        return FALSE;
    // The extreme search below starts from index 0 and the samples are appended, so both need the
    // reset. A failure after this point leaves the members partly filled; one before it keeps the
    // previous fit.
    Clear();
    CPoint l, r;
    OrderByX(p1, p2, l, r);
    const int nSpacing = pPane->GetBarSpacing();
    if (nSpacing < 1)
        return FALSE;
    int nPanel = pPane->FindPanel(obj.GetSymbolID());
    if (nPanel < 0)
        nPanel = 0;
    PanelInfo info = {};
    if (!pPane->GetPanelInfo(nPanel, info))
        return FALSE;

    // The close, high and low points of each bar from l's to r's, up to the panel's right edge.
    ChartPos posL = {}, posR = {};
    if (!pPane->PointToChart(nPanel, l, posL) || !pPane->PointToChart(nPanel, r, posR))
        return FALSE;
    // Both end bars count: bars 10 to 14 give 5. nLastBar starts one below the first bar so that
    // this bar is accepted.
    const int nCount = posR.bar - posL.bar + 1;
    int nLastBar = posL.bar - 1;
    // A pixel that yields no new bar advances x by 1; a sampled bar advances it by one full
    // spacing, nSpacing - 1 here plus the loop's ++x. With spacing 8, a sample at x 100 is
    // followed by a probe at 108.
    for (int x = l.x; x < rc.right && (int)m_closes.size() < nCount; ++x)
    {
        ChartPos pos = {};
        if (!pPane->PointToChart(nPanel, CPoint(x, l.y), pos) || pos.bar <= nLastBar)
            continue;
        nLastBar = pos.bar;
        const int values[3] = {pos.close, pos.high, pos.low};
        // One point goes into each vector per bar, so an index means the same bar in all three;
        // the extreme search relies on it.
        std::vector<CPoint>* outs[3] = {&m_closes, &m_highs, &m_lows};
        for (int i = 0; i < 3; ++i)
        {
            ChartPos p = pos;
            p.value = values[i];
            CPoint c;
            pPane->ChartToPoint(nPanel, p, c);
            outs[i]->push_back(c);
        }
        x += nSpacing - 1;
    }

    // The fit on the closes.
    std::vector<double> xs, ys;
    for (const CPoint& c : m_closes)
    {
        xs.push_back(c.x);
        ys.push_back(c.y);
    }
    double dCov = 0, dSd = 0, dMeanX = 0, dMeanY = 0;
    // The zero deviation test keeps the division below defined when the samples share one x.
    if (xs.size() < 2 || !SampleCovariance(xs, ys, dCov) || !SampleStdDev(xs, dSd) || dSd == 0 || !Mean(xs, dMeanX) ||
        !Mean(ys, dMeanY))
        return FALSE;
    // Covariance over variance. Points (0,0) and (2,4) have covariance 4 and variance 2, giving
    // slope 2 and, from the means 1 and 2, intercept 0.
    m_dSlope = dCov / (dSd * dSd);
    m_dIntercept = dMeanY - m_dSlope * dMeanX;

    // The extremes: highs and lows, or the closes on a close-price line.
    const BOOL bLine = pMode->GetChartType(info.freq) == 0;
    const std::vector<CPoint>& ups = bLine ? m_closes : m_highs;
    const std::vector<CPoint>& downs = bLine ? m_closes : m_lows;
    for (size_t i = 1; i < m_closes.size(); ++i)
    {
        // The smallest y left after removing the slope is the highest point on screen. With slope
        // 0.5, (10,50) leaves 45 and (20,48) leaves 38, so the second wins. The intercept is the
        // same for all bars and drops out; a tie keeps the earlier bar.
        if (ups[i].y - m_dSlope * ups[i].x < ups[m_nUpper].y - m_dSlope * ups[m_nUpper].x)
            m_nUpper = (int)i;
        if (downs[i].y - m_dSlope * downs[i].x > downs[m_nLower].y - m_dSlope * downs[m_nLower].x)
            m_nLower = (int)i;
    }
    auto across = [&](double dIntercept, CPoint* pLine) {
        double yl = 0, yr = 0;
        EvaluateLine(m_dSlope, dIntercept, rc.left, yl);
        EvaluateLine(m_dSlope, dIntercept, rc.right, yr);
        pLine[0] = CPoint(rc.left, (int)yl);
        pLine[1] = CPoint(rc.right, (int)yr);
    };
    across(m_dIntercept, channel.line);
    across(ups[m_nUpper].y - m_dSlope * ups[m_nUpper].x, channel.upper);
    across(downs[m_nLower].y - m_dSlope * downs[m_nLower].x, channel.lower);
    // The markers stand at the sampled bars' own x, which can differ from the x of the points
    // passed in.
    channel.xFirst = m_closes.front().x;
    channel.xLast = m_closes.back().x;
    return TRUE;
}

int CLRATool::DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                        const CRect& rcClip, int bXor)
{
    if (pDC == NULL || rcClip.IsRectEmpty())
        return 0;
    if (bXor)
    {
        // The range selection.
        const int xl = std::min(x1, x2), xr = std::max(x1, x2);
        // Inverting the same strip twice restores the pixels, so an identical second call removes
        // the selection. The + 1 includes both end columns and keeps the strip one pixel wide when
        // x1 equals x2.
        pDC->PatBlt(xl, rcClip.top, xr - xl + 1, rcClip.Height(), DSTINVERT);
        return 1;
    }
    Channel ch;
    if (!ComputeChannel(pPane, obj, CPoint(x1, y1), CPoint(x2, y2), rcClip, ch))
        return 0;
    CRgn within;
    ClipWithin(pDC, rcClip, within);
    const COLORREF clr = GetColor(pPane, 250);
    for (const CPoint* pLine : {ch.line, ch.upper, ch.lower})
        DrawSegment(pDC, pLine[0].x, pLine[0].y, pLine[1].x, pLine[1].y, clr, 0, &within);
    for (int x : {ch.xFirst, ch.xLast})
        DrawSegment(pDC, x, rcClip.top, x, rcClip.bottom, clr, 0, &within, PS_DOT);
    return 1;
}

int CLRATool::HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc, CPoint pt)
{
    Channel ch;
    if (!ComputeChannel(pPane, obj, a, b, rc, ch))
        return 0;
    for (const CPoint* pLine : {ch.line, ch.upper, ch.lower})
        if (IsNearLine(pLine[1].x - pLine[0].x, pLine[1].y - pLine[0].y, pLine[0].x, pLine[0].y, pt.x, pt.y))
            return 1;
    // The range markers are hit within 2 pixels sideways at whatever height the point has.
    return std::abs(pt.x - ch.xFirst) < 3 || std::abs(pt.x - ch.xLast) < 3;
}
