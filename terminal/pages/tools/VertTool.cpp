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
    CPoint pt;
    int bVisible = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], pt, bVisible, 1) || !bVisible)
        return;
    CRect rcPlot;
    if (pPane->FindPanel(obj.GetSymbolID()) < 0 || !pPane->GetPlotRect(rcPlot, -1))
        return;
    if (pClip == NULL)
    {
        DrawLine(pDC, pt.x, rcPlot, GetColor(pPane, 241), 0);
        return;
    }
    // The line spans every panel: the caller's clip gives way to the plot for it.
    CRgn rgn;
    rgn.CreateRectRgn(rcPlot.left, rcPlot.top, rcPlot.right + 1, rcPlot.bottom + 1);
    CClipRgn clip(pDC, &rgn);
    DrawLine(pDC, pt.x, rcPlot, GetColor(pPane, 241), 0);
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
    if (!pPane->GetPlotRect(rcPlot, -1) || !rcPlot.PtInRect(pt) || std::abs(pt.x - a.x) >= 3)
        return 0;
    RedrawObjectClipped(pPane, obj, rcPlot, 0);
    return 1;
}

void CVertTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    int bVisible = 0;
    CRect rcPlot;
    if (ValueToPoint(pPane, m_template, m_template.m_points[0], m_p1, bVisible, 1) && bVisible &&
        pPane->GetPlotRect(rcPlot, -1))
        DrawLine(pDC, m_p1.x, rcPlot, GetColor(pPane, 241), 1);
}

int CVertTool::IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj)
{
    const CToolList* pList = GetToolList(pPane);
    if (pList == NULL)
        return 0;
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& other = pList->GetNext(pos);
        if (other.m_nType == 2 && other.m_nFreq == obj.m_nFreq && other.m_points[0].m_nDate == obj.m_points[0].m_nDate &&
            other.m_points[0].m_nTime == obj.m_points[0].m_nTime)
            return 1;
    }
    return 0;
}
