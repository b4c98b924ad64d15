/*
 * Draws and hit-tests three half circles around the right-hand point. The mouse and keyboard
 * handlers feed both end points to the shared two-point machine. Drawing and hit testing build on
 * the same thin bands, which clip the painted arcs and decide whether a point touches them. Both
 * order the points by x first, so the direction of dragging does not matter.
 */
#include "FibArcTool.h"

#include <cmath>

#include "ClipRgn.h"
#include "ROP2.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CFibArcTool, CFigureTool)

namespace {

const double kRatios[3] = {0.382, 0.5, 0.618};

// One half circle around c of radius r facing l: its square and the arc's start and end.
struct HalfCircle
{
    CRect box;
    CPoint start, end;
};

// Picks start and end so that a counter-clockwise arc bulges towards l, which lies to the left of
// c. With l above c, the arc runs from the right end over the top to the left end; at equal height
// it runs from the top over the left side to the bottom.
HalfCircle HalfAround(CPoint l, CPoint c, int r)
{
    HalfCircle h;
    h.box = CRect(c.x - r, c.y - r, c.x + r, c.y + r);
    if (l.y == c.y)
    {
        h.start = CPoint(c.x, c.y - r);
        h.end = CPoint(c.x, c.y + r);
    }
    else if (l.y < c.y)
    {
        h.start = CPoint(c.x + r, c.y);
        h.end = CPoint(c.x - r, c.y);
    }
    else
    {
        h.start = CPoint(c.x - r, c.y);
        h.end = CPoint(c.x + r, c.y);
    }
    return h;
}

// The chord region of a half circle (counter-clockwise from start to end).
HRGN ChordRegion(HDC hDC, const HalfCircle& h)
{
    const int nOldDir = ::SetArcDirection(hDC, AD_COUNTERCLOCKWISE);
    ::BeginPath(hDC);
    ::Chord(hDC, h.box.left, h.box.top, h.box.right, h.box.bottom, h.start.x, h.start.y, h.end.x, h.end.y);
    ::EndPath(hDC);
    HRGN hRgn = ::PathToRegion(hDC);
    ::SetArcDirection(hDC, nOldDir);
    return hRgn;
}

} // namespace

int CFibArcTool::GetType()
{
    return 7;
}

int CFibArcTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return TwoPointMouse(pPane, nMsg, nFlags, x, y, m_p1, m_p2);
}

int CFibArcTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return TwoPointKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, m_p2);
}

BOOL CFibArcTool::ArcBands(CPoint p1, CPoint p2, CRgn& rgn)
{
    if (p1.x == p2.x)
        return FALSE;
    CPoint l, c;
    OrderByX(p1, p2, l, c);
    const double d = std::sqrt((double)(c.x - l.x) * (c.x - l.x) + (double)(c.y - l.y) * (c.y - l.y));
    HDC hDC = ::CreateCompatibleDC(NULL);
    HRGN hAll = ::CreateRectRgn(0, 0, 0, 0);
    for (double ratio : kRatios)
    {
        // For points (0,0) and (30,40) the distance is 50, and truncation gives the radii 19, 25
        // and 30.
        const int r = (int)(d * ratio);
        if (r < 1)
            continue;
        HRGN hOuter = ChordRegion(hDC, HalfAround(l, c, r + 1));
        // At r = 1 the inner radius would be 0, so there is nothing to cut out and the whole outer
        // half stays.
        HRGN hInner = r > 1 ? ChordRegion(hDC, HalfAround(l, c, r - 1)) : NULL;
        if (hOuter != NULL)
        {
            if (hInner != NULL)
                ::CombineRgn(hOuter, hOuter, hInner, RGN_DIFF);
            ::CombineRgn(hAll, hAll, hOuter, RGN_OR);
        }
        if (hOuter != NULL)
            ::DeleteObject(hOuter);
        if (hInner != NULL)
            ::DeleteObject(hInner);
    }
    ::DeleteDC(hDC);
    // Attach needs an empty CRgn, so an earlier region is deleted first; rgn then owns hAll.
    if (rgn.GetSafeHandle() != NULL)
        rgn.DeleteObject();
    rgn.Attach(hAll);
    return TRUE;
}

int CFibArcTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int x2, int y2,
                           const CRect& rcClip, int bXor)
{
    CRgn bands;
    if (pDC == NULL || !ArcBands(CPoint(x1, y1), CPoint(x2, y2), bands))
        return 0;
    CRgn within;
    ClipWithin(pDC, rcClip, within);
    within.CombineRgn(&within, &bands, RGN_AND);
    CPoint l, c;
    OrderByX(CPoint(x1, y1), CPoint(x2, y2), l, c);
    const COLORREF clr = GetColor(pPane, 246);
    DrawSegment(pDC, l.x, l.y, c.x, c.y, clr, bXor, &within, PS_DOT);
    CClipRgn clip(pDC, &within);
    // R2_NOT inverts what is on screen, so drawing the same shape again removes it.
    CROP2 rop(pDC, bXor ? R2_NOT : pDC->GetROP2());
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldDir = pDC->SetArcDirection(AD_COUNTERCLOCKWISE);
    const double d = std::sqrt((double)(c.x - l.x) * (c.x - l.x) + (double)(c.y - l.y) * (c.y - l.y));
    for (double ratio : kRatios)
    {
        const int r = (int)(d * ratio);
        const HalfCircle h = HalfAround(l, c, r);
        // A radius truncated to 0 puts both ends on the centre, which leaves no arc to draw.
        if (h.start == h.end)
            continue;
        pDC->Arc(&h.box, h.start, h.end);
    }
    pDC->SetArcDirection(nOldDir);
    pDC->SelectObject(pOldPen);
    return 1;
}

int CFibArcTool::HitFigure(CToolPaneBase*, const CToolObject&, CPoint a, CPoint b, const CRect&, CPoint pt)
{
    CRgn bands;
    return ArcBands(a, b, bands) && bands.PtInRegion(pt);
}
