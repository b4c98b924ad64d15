/*
 * Erases stored objects by mouse or keyboard. A left click, Enter and Space all end in the same
 * erase step, while the arrow keys only move the pointer within the plot.
 */
#include "EraserTool.h"

#include <algorithm>

#include "ToolInput.h"
#include "ToolMgr.h"
#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CEraserTool, CDrawingTool)

CEraserTool::CEraserTool()
{
}

int CEraserTool::GetType()
{
    return TOOL_ERASER;
}

int CEraserTool::EraseAt(CToolPaneBase* pPane, CPoint pt)
{
    // The panel under the point is kept in m_nPanel; a negative result means no panel was hit and
    // nothing is erased.
    m_nPanel = pPane->HitTestPanel(pt, NULL, FALSE);
    if (m_nPanel < 0)
        return 0;
    pPane->EraseToolObjects(m_nPanel, pt);
    return 1;
}

int CEraserTool::OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT, int x, int y)
{
    if (nMsg != WM_LBUTTONDOWN || pPane == NULL)
        return 0;
    return EraseAt(pPane, CPoint(x, y));
}

int CEraserTool::OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT, UINT)
{
    const bool bPress = nKey == VK_RETURN || nKey == VK_SPACE;
    const bool bArrow = nKey == VK_LEFT || nKey == VK_RIGHT || nKey == VK_UP || nKey == VK_DOWN;
    if (pPane == NULL || !(bPress || bArrow))
        return 0;
    // The WM_CHAR that Enter or Space produces is consumed here, so one press erases once.
    if (nMsg == WM_CHAR)
        return 1;
    if (nMsg != WM_KEYDOWN)
        return 0;
    CRect rcPlot;
    const CPoint pt = GetCursorClientPos(pPane);
    if (!pPane->GetPlotRect(rcPlot, -1) || !rcPlot.PtInRect(pt))
        return 1;
    if (bPress)
    {
        EraseAt(pPane, pt);
        return 1;
    }
    const int nStep = GetInput().IsKeyDown(VK_CONTROL) ? 3 : 1;
    CPoint ptNew = pt;
    if (nKey == VK_LEFT)
        ptNew.x -= nStep;
    else if (nKey == VK_RIGHT)
        ptNew.x += nStep;
    else if (nKey == VK_UP)
        ptNew.y -= nStep;
    else
        ptNew.y += nStep;
    // The right and bottom edges lie outside a CRect, so the last reachable pixel is one less; on
    // the edge itself the next key would fail PtInRect.
    ptNew.x = std::max((int)rcPlot.left, std::min((int)ptNew.x, (int)rcPlot.right - 1));
    ptNew.y = std::max((int)rcPlot.top, std::min((int)ptNew.y, (int)rcPlot.bottom - 1));
    MovePointerTo(pPane, ptNew);
    return 1;
}
