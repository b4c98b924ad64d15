/*
 * Places a line at one price with a single click or key and paints it across its panel. The
 * inherited one-click handlers keep the chart point in m_template and its client position in m_p1,
 * which DrawTracking maps afresh during capture. Painting, tracking and DrawShape all end in
 * DrawLine.
 */
#include "HorzTool.h"

#include <algorithm>
#include <cstdlib>

#include "PaneRecord.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CHorzTool, CDrawingTool)

CHorzTool::CHorzTool() : m_p1(TOOL_NO_POINT, TOOL_NO_POINT)
{
}

int CHorzTool::GetType()
{
    return 3;
}

int CHorzTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y)
{
    return OneClickMouse(pPane, nMsg, nFlags, x, y, m_p1, 0);
}

int CHorzTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags)
{
    return OneClickKey(pPane, nMsg, nKey, nRepeat, nFlags, m_p1, 0);
}

// With rc from 0 to 400, x 50 gives a line from 0 to 401, x -20 one from -20 to 401, and x 450 one
// from 0 to 451.
void CHorzTool::DrawLine(CDC* pDC, int x, int y, const CRect& rc, COLORREF clr, int bXor)
{
    DrawSegment(pDC, std::min((int)rc.left, x), y, std::max((int)rc.right, x) + 1, y, clr, bXor, NULL);
}

int CHorzTool::DrawShape(CToolPaneBase* pPane, const CToolObject&, CDC* pDC, int x1, int y1, int, int,
                         const CRect& rcClip, int bXor)
{
    DrawLine(pDC, x1, y1, rcClip, GetColor(pPane, 242), bXor);
    return 1;
}

void CHorzTool::DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn*)
{
    CPoint pt;
    int bVisible = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], pt, bVisible, 1) || !bVisible)
        return;
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, FALSE))
        return;
    const CRect rc(info.rect);
    // Passing rc.left as x makes the line span just the panel, wherever its stored point lies in
    // time.
    DrawLine(pDC, rc.left, pt.y, rc, GetColor(pPane, 242), 0);
}

int CHorzTool::HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj)
{
    PanelInfo info = {};
    if (!GetObjectPanel(pPane, obj, info, TRUE))
        return 0;
    CPoint a;
    int bVisible = 0;
    if (!ValueToPoint(pPane, obj, obj.m_points[0], a, bVisible, 0) || !bVisible)
        return 0;
    const CRect rc(info.rect);
    // The line can be hit up to two pixels away: at y 100, rows 98 to 102 count.
    if (!rc.PtInRect(pt) || std::abs(pt.y - a.y) >= 3)
        return 0;
    RedrawObjectClipped(pPane, obj, rc, 0);
    return 1;
}

void CHorzTool::DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase)
{
    if (pPane == NULL || !pPane->m_nCapture)
    {
        CBaseTool::DrawTracking(pPane, pDC, bErase);
        return;
    }
    int bVisible = 0;
    if (ValueToPoint(pPane, m_template, m_template.m_points[0], m_p1, bVisible, 1) && bVisible)
        DrawLine(pDC, m_p1.x, m_p1.y, GetToolPanelRect(pPane), GetColor(pPane, 242), 1);
}

// Compares only lines of the same type, frequency and symbol, ignoring the symbol's case. Equal
// prices match even if neither point can be mapped. Different prices match when they fall on the
// same pixel row, so the answer depends on the current scale.
int CHorzTool::IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj)
{
    const CToolList* pList = GetToolList(pPane);
    if (pList == NULL)
        return 0;
    CPoint ptNew;
    int bVisible = 0;
    const int bNew = ValueToPoint(pPane, obj, obj.m_points[0], ptNew, bVisible, 1);
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& other = pList->GetNext(pos);
        if (other.m_nType != 3 || other.m_nFreq != obj.m_nFreq || other.GetSymbolID().CompareNoCase(obj.GetSymbolID()) != 0)
            continue;
        if (other.m_points[0].m_dPrice == obj.m_points[0].m_dPrice)
            return 1;
        CPoint ptOther;
        if (bNew && ValueToPoint(pPane, other, other.m_points[0], ptOther, bVisible, 1) && ptOther.y == ptNew.y)
            return 1;
    }
    return 0;
}
