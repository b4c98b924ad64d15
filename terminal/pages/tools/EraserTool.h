// CEraserTool: removes the stored objects under the pointer (and every all-panels object hit).
#pragma once

#include "DrawingTool.h"

class CEraserTool : public CDrawingTool
{
    DECLARE_DYNCREATE(CEraserTool)
public:
    CEraserTool();

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;

protected:
    int EraseAt(CToolPaneBase* pPane, CPoint pt);
};
