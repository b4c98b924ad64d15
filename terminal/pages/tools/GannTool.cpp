/*
 * Draws and hit-tests nine lines that run from the first point into the quadrant of the second,
 * plus the frame between them. Mouse and key input goes to the CFigureTool machine. DrawShape and
 * HitFigure both take their geometry from Directions and ExtensionRect, so a change there moves
 * the lines and their clickable area together.
 */
#include "GannTool.h"

#include <algorithm>

#include "BkMode.h"
#include "ClipRgn.h"
#include "ROP2.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CGannTool, CFigureTool)

int CGannTool::GetType()
{
    return 6;
}

int CGannTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return FigureMouse(pPane, nMsg, nFlags, x, y);
}

int CGannTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return FigureKey(pPane, nMsg, nKey, nRepeat, nFlags);
}

// Flattening dx gives the steep lines and flattening dy the shallow ones. For dx 80 and dy -40,
// dirs[0] is (10,-40), dirs[4] is (80,-40) and dirs[8] is (80,-20). Integer division truncates, so
// dx 5 makes dirs[0] vertical.
void CGannTool::Directions(int dx, int dy, CPoint dirs[9])
{
    static const int kDivisors[4] = {8, 4, 3, 2};
    for (int i = 0; i < 4; ++i)
    {
        dirs[i] = CPoint(dx / kDivisors[i], dy);
        dirs[5 + i] = CPoint(dx, dy / kDivisors[i]);
    }
    dirs[4] = CPoint(dx, dy);
}

// For a panel (0,0,400,300), p1 (100,200) and p2 (150,120) the result is (100,0,400,201). The
// added 1 keeps p1 inside, since right and bottom are exclusive.
CRect CGannTool::ExtensionRect(CPoint p1, CPoint p2, const CRect& rcPanel)
{
    CRect e = rcPanel;
    if (p1.x < p2.x)
        e.left = p1.x;
    else
        e.right = p1.x + 1;
    if (p1.y < p2.y)
        e.top = p1.y;
    else
        e.bottom = p1.y + 1;
    return e;
}

int CGannTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int x2, int y2,
                         const CRect& rcClip, int bXor)
{
    if (pDC == NULL)
        return 0;
    CRgn within;
    ClipWithin(pDC, rcClip, within);
    CClipRgn clip(pDC, &within);
    CBkMode bk(pDC, bXor ? pDC->GetBkMode() : TRANSPARENT);
    const COLORREF clr = GetColor(pPane, 245);
    {
        CROP2 rop(pDC, bXor ? R2_NOT : pDC->GetROP2());
        CPen dot(PS_DOT, 1, clr);
        CPen* pOldPen = pDC->SelectObject(&dot);
        CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(HOLLOW_BRUSH);
        pDC->Rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2) + 1);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    const CRect e = ExtensionRect(CPoint(x1, y1), CPoint(x2, y2), rcClip);
    CPoint dirs[9];
    Directions(x2 - x1, y2 - y1, dirs);
    for (const CPoint& d : dirs)
    {
        // Coinciding points, or truncation such as dx 5 with dy 0, leave no direction to extend.
        if (d.x == 0 && d.y == 0)
            continue;
        if (!bXor)
        {
            DrawExtendedLine(pDC, d.x, d.y, x1, y1, e, clr);
            continue;
        }
        int ax = x1, ay = y1, bx = x1, by = y1;
        ExtendToRect(ax, ay, bx, by, d.x, d.y, e);
        DrawSegment(pDC, ax, ay, bx, by, clr, 1, NULL);
    }
    return 1;
}

int CGannTool::HitFigure(CToolPaneBase*, const CToolObject&, CPoint a, CPoint b, const CRect& rc, CPoint pt)
{
    const CRect frame(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) + 1);
    CRgn hit;
    hit.CreateRectRgnIndirect(&frame);
    CRect inner = frame;
    inner.DeflateRect(1, 1);
    // Removing the interior leaves a one-pixel outline to hit. A frame at most two pixels wide or
    // high has no interior and counts whole.
    if (!inner.IsRectEmpty())
    {
        CRgn rgnInner;
        rgnInner.CreateRectRgnIndirect(&inner);
        hit.CombineRgn(&hit, &rgnInner, RGN_DIFF);
    }
    const CRect e = ExtensionRect(a, b, rc);
    CPoint dirs[9];
    Directions(b.x - a.x, b.y - a.y, dirs);
    for (const CPoint& d : dirs)
    {
        if (d.x == 0 && d.y == 0)
            continue;
        int ax = a.x, ay = a.y, bx = a.x, by = a.y;
        ExtendToRect(ax, ay, bx, by, d.x, d.y, e);
        CRgn line;
        LineHitRegion(NULL, ax, ay, bx, by, line);
        if (line.GetSafeHandle() == NULL)
            continue;
        CRgn rgnE;
        rgnE.CreateRectRgnIndirect(&e);
        line.CombineRgn(&line, &rgnE, RGN_AND);
        hit.CombineRgn(&hit, &line, RGN_OR);
    }
    return hit.PtInRegion(pt);
}

// Ignores the paint result, so the fan is stored even when its second point is out of view and
// nothing was drawn.
int CGannTool::FinishFigure(CToolPaneBase* pPane, CDC* pDC)
{
    PaintObject(pPane, pDC, m_template);
    return 1;
}
