/*
 * Lets derived tools share one id and one capture release, with read-out mode 1 set after the base
 * reset.
 */
#include "DrawingTool.h"

#include "ToolPaneBase.h"

IMPLEMENT_DYNAMIC(CDrawingTool, CBaseTool)

CDrawingTool::CDrawingTool()
{
    m_nReadout = 1;
}

int CDrawingTool::GetId()
{
    return TOOL_ID_DRAWING;
}

int CDrawingTool::Reset()
{
    CBaseTool::Reset();
    m_nReadout = 1;
    return 1;
}

void CDrawingTool::OnReleaseCapture()
{
    ::ReleaseCapture();
}
