// CEraserTool: removes the stored objects under the pointer (and every all-panels object hit).
#pragma once

#include "BaseTool.h"

class CEraserTool : public CBaseTool
{
    DECLARE_DYNCREATE(CEraserTool)
public:
    CEraserTool();

    int GetId() override;
    int GetType() override;
    int Reset() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void OnReleaseCapture() override;

protected:
    int EraseAt(CToolPaneBase* pPane, CPoint pt);
};
