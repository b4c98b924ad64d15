/*
 * Draws and hit-tests a fan of lines that start at the left point and run on through fixed
 * fractions of the height. FanLines turns two points into a flat list of start and end pairs,
 * which DrawShape paints and HitLines tests, so both must walk it two entries at a time.
 */
#include "FibFanTool.h"

#include <cstdlib>

#include "ClipRgn.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CFibFanTool, CFigureTool)

namespace {
const double kRatios[3] = {0.382, 0.5, 0.618};
}

int CFibFanTool::GetType()
{
    return 8;
}

int CFibFanTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return TwoPointMouse(pPane, nMsg, nFlags, x, y, m_p1, m_p2);
}

int CFibFanTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return TwoPointKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, m_p2);
}

void CFibFanTool::FanLines(CPoint p1, CPoint p2, const CRect& rc, const double* pRatios, int nRatios, BOOL bFlat,
                           std::vector<CPoint>& lines)
{
    lines.clear();
    if (p1.x == p2.x)
        return;
    CPoint l, r;
    OrderByX(p1, p2, l, r);
    const int dy = std::abs(r.y - l.y);
    for (int i = 0; i < nRatios; ++i)
    {
        if (l.y == r.y)
        {
            if (bFlat)
            {
                lines.push_back(l);
                lines.push_back(CPoint(rc.right, l.y));
            }
            continue;
        }
        // The fraction is measured back from the right point's height towards the left one. From
        // (0,100) to (50,0), dy is 100 and the lines cross x = 50 at y 38.2, 50 and 61.8.
        const double w = dy * pRatios[i];
        const double ty = l.y < r.y ? r.y - w : r.y + w;
        lines.push_back(l);
        lines.push_back(FanLineEnd(l, r.x, ty, rc));
    }
}

BOOL CFibFanTool::HitLines(const std::vector<CPoint>& lines, CPoint pt)
{
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
    {
        CRgn rgn;
        LineHitRegion(NULL, lines[i].x, lines[i].y, lines[i + 1].x, lines[i + 1].y, rgn);
        if (rgn.GetSafeHandle() != NULL && rgn.PtInRegion(pt))
            return TRUE;
    }
    return FALSE;
}

int CFibFanTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int x2, int y2,
                           const CRect& rcClip, int bXor)
{
    if (pDC == NULL || x1 == x2)
        return 0;
    CPoint l, r;
    OrderByX(CPoint(x1, y1), CPoint(x2, y2), l, r);
    CRgn within;
    ClipWithin(pDC, rcClip, within);
    const COLORREF clr = GetColor(pPane, 247);
    DrawSegment(pDC, l.x, l.y, r.x, r.y, clr, bXor, &within, PS_DOT);
    std::vector<CPoint> lines;
    // bFlat is FALSE here: with points of equal height only the dotted base line is drawn.
    FanLines(l, r, rcClip, kRatios, 3, FALSE, lines);
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        DrawSegment(pDC, lines[i].x, lines[i].y, lines[i + 1].x, lines[i + 1].y, clr, bXor, &within);
    return 1;
}

int CFibFanTool::HitFigure(CToolPaneBase*, const CToolObject&, CPoint a, CPoint b, const CRect& rc, CPoint pt)
{
    std::vector<CPoint> lines;
    // bFlat is TRUE here, so a flat fan can still be hit along its horizontal line to the right
    // edge.
    FanLines(a, b, rc, kRatios, 3, TRUE, lines);
    return HitLines(lines, pt);
}
