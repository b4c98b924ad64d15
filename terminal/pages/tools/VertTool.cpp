/*
 * Places, draws and hit-tests a vertical line held by a single chart point. The shared one-click
 * handlers set the point through m_p1, and the base class draws the line across the plot.
 * Hit-testing likewise goes by the plot rectangle, not by the object's own panel.
 */
#include "VertTool.h"

#include <cstdlib>

#include "ClipRgn.h"
#include "PaneRecord.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CVertTool, CDrawingTool)

CVertTool::CVertTool() : m_p1(TOOL_NO_POINT, TOOL_NO_POINT)
{
}

int CVertTool::GetType()
{
    return 2;
}

int CVertTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return OneClickMouse(pPane, nMsg, nFlags, x, y, m_p1, 1);
}

int CVertTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return OneClickKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, 1);
}

void CVertTool::DrawLine(CDC* pDC, int x, const CRect& rc, COLORREF clr, int bXor)
{
    DrawSegment(pDC, x, rc.top, x, rc.bottom + 1, clr, bXor, NULL);
}

int CVertTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int, int, int,
                         const CRect& rcClip, int bXor)
{
    DrawLine(pDC, x1, rcClip, GetColor(pPane, 241), bXor);
    return 1;
}

void CVertTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip)
{
    DrawAcrossPlot(pPane, pDC, obj, pClip);
}

int CVertTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint a;
    int bVisible = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], a, bVisible, 0) || !bVisible)
        return 0;
    CRect rcPlot;
    // Two pixels on either side still count: a line at x = 100 is hit from 98 to 102.
    if (!pPane->GetPlotRect(rcPlot, -1) || !rcPlot.PtInRect(pt) || std::abs(pt.x - a.x) >= 3)
        return 0;
    RedrawObjectClipped(pPane, obj, rcPlot, 0);
    return 1;
}

void CVertTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    DrawTrackingAcrossPlot(pPane, pDC, bErase, m_p1);
}

int CVertTool::IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj)
{
    // The 2 is this tool's own GetType value, so the search is for another vertical line at the
    // same bar.
    return HasObjectAtBar(pPane, obj, 2);
}
