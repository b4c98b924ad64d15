/*
 * Draws and hit-tests up to three lines fanned out from one point, with the input left to the
 * shared two-point handlers on m_p1 and m_p2. DrawShape and HitFigure both take their segments
 * from CFibFanTool::FanLines with the same ratios, so a click is tested against the lines that are
 * shown.
 */
#include "RateBlockTool.h"

#include "FibFanTool.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CRateBlockTool, CFigureTool)

namespace {
const double kRatios[3] = {0, 0.333, 0.666};
}

int CRateBlockTool::GetType()
{
    return 10;
}

int CRateBlockTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return TwoPointMouse(pPane, nMsg, nFlags, x, y, m_p1, m_p2);
}

int CRateBlockTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return TwoPointKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, m_p2);
}

int CRateBlockTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int x2, int y2,
                              const CRect& rcClip, int bXor)
{
    if (pDC == NULL || x1 == x2)
        return 0;
    std::vector<CPoint> lines;
    // At one height the three lines are one.
    CFibFanTool::FanLines(CPoint(x1, y1), CPoint(x2, y2), rcClip, kRatios, y1 == y2 ? 1 : 3, TRUE, lines);
    CRgn within;
    ClipWithin(pDC, rcClip, within);
    const COLORREF clr = GetColor(pPane, 249);
    // FanLines fills a flat list of point pairs, start then end, hence the step of two; the i + 1
    // test keeps an unpaired last point from being used.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        DrawSegment(pDC, lines[i].x, lines[i].y, lines[i + 1].x, lines[i + 1].y, clr, bXor, &within);
    return 1;
}

int CRateBlockTool::HitFigure(CToolPaneBase*, const CToolObject&, CPoint a, CPoint b, const CRect& rc, CPoint pt)
{
    std::vector<CPoint> lines;
    CFibFanTool::FanLines(a, b, rc, kRatios, 3, TRUE, lines);
    return CFibFanTool::HitLines(lines, pt);
}
