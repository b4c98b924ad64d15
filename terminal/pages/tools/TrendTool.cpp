/*
 * Draws, tracks and hit-tests a straight line through two chart points. The points are kept as
 * price, date and time in m_template and turned into pixels by ValueToPoint when needed, while
 * m_p1 and m_p2 hold the pixels that the shared two-point handlers and DrawTracking work with. A
 * finished line is extended across its panel; the one shown while tracking spans just the two
 * points.
 */
#include "TrendTool.h"

#include "ClipRgn.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CTrendTool, CDrawingTool)

CTrendTool::CTrendTool() : m_p1(TOOL_NO_POINT, TOOL_NO_POINT), m_p2(TOOL_NO_POINT, TOOL_NO_POINT)
{
}

int CTrendTool::GetType()
{
    return 1;
}

int CTrendTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return TwoPointMouse(pPane, nMsg, nFlags, x, y, m_p1, m_p2);
}

int CTrendTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return TwoPointKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, m_p2);
}

void CTrendTool::DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, const CRect& rc, COLORREF clr)
{
    if (pDC == NULL || rc.IsRectEmpty() || (x1 == x2 && y1 == y2))
        return;
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rc);
    CRect rcBox;
    rgn.GetRgnBox(&rcBox);
    // ExtendToRect changes the end points in place, so they are compared again afterwards: a line
    // reduced to a single point is not drawn.
    ExtendToRect(x1, y1, x2, y2, x2 - x1, y2 - y1, rcBox);
    if (x1 == x2 && y1 == y2)
        return;
    DrawSegment(pDC, x1, y1, x2, y2, clr, 0, &rgn);
}

int CTrendTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int x2, int y2,
                          const CRect& rcClip, int bXor)
{
    // XOR drawing is the bare segment between the two points, unclipped; the extension over the
    // panel belongs to the normal drawing.
    if (bXor)
        DrawSegment(pDC, x1, y1, x2, y2, 0, 1, NULL);
    else
        DrawLine(pDC, x1, y1, x2, y2, rcClip, GetColor(pPane, 240));
    return 1;
}

void CTrendTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn*)
{
    CPoint a, b;
    int bVisA = 0, bVisB = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], a, bVisA, 0) || !ValueToPoint(pPane, obj, obj.m_points[1], b, bVisB, 0))
        return;
    if (!bVisA || !bVisB)
        return;
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, FALSE))
        return;
    DrawLine(pDC, a.x, a.y, b.x, b.y, CRect(info.rect), GetColor(pPane, 240));
}

int CTrendTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint a, b;
    int bVisA = 0, bVisB = 0;
    const int bA = ValueToPoint(pPane, obj, obj.m_points[0], a, bVisA, 0);
    const int bB = ValueToPoint(pPane, obj, obj.m_points[1], b, bVisB, 0);
    if (!bA || !bB || !(bVisA || bVisB))
        return 0;
    const CRect rc(info.rect);
    // The line is passed as its direction and one point on it: a (10,20) and b (40,80) give
    // direction (30,60) through b. The panel test comes first, so a click outside the panel never
    // hits.
    if (!rc.PtInRect(pt) || !IsNearLine(b.x - a.x, b.y - a.y, b.x, b.y, pt.x, pt.y))
        return 0;
    RedrawObjectClipped(pPane, obj, rc, 0);
    return 1;
}

int CTrendTool::CanFinish(CToolPaneBase* pPane)
{
    CPoint pt;
    int bVisible = 0;
    return ValueToPoint(pPane, m_template, m_template.m_points[0], pt, bVisible, 1) && bVisible;
}

void CTrendTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    CPoint a, cand;
    int bVisA = 0, bVisB = 0;
    ValueToPoint(pPane, m_template, m_template.m_points[0], a, bVisA, 1);
    ValueToPoint(pPane, m_template, m_template.m_points[1], cand, bVisB, 1);
    // If the second point no longer falls on the pixel used last time, it is read anew from the
    // pointer's last screen position, which keeps the line's end under the pointer. When
    // LocateChartPoint fails the stored value stays as it is.
    if (cand != m_p2 && m_ptLastScreen.x != TOOL_NO_POINT)
    {
        CPoint pt = m_ptLastScreen;
        pPane->ScreenToClient(&pt);
        ChartPos pos = {};
        if (LocateChartPoint(pPane, pt, pos, NULL, WM_MOUSEMOVE, 0))
        {
            m_template.m_points[1].m_dPrice = pos.value;
            m_template.m_points[1].m_nDate = pos.date;
            m_template.m_points[1].m_nTime = pos.time;
        }
        ValueToPoint(pPane, m_template, m_template.m_points[1], cand, bVisB, 1);
    }
    m_p1 = a;
    m_p2 = cand;
    if (bVisA && bVisB)
    {
        CRect rcPlot;
        if (m_nReadout && pPane->GetPlotRect(rcPlot, -1))
            DrawCrossMarker(pDC, rcPlot, m_p2.x, m_p2.y, pPane, &m_template, &m_template.m_points[1],
                            bErase || m_nTrackingSuppressed);
        DrawSegment(pDC, m_p1.x, m_p1.y, m_p2.x, m_p2.y, GetColor(pPane, 240), 1, NULL);
    }
    else
        HideValueLabel(pPane);
}
