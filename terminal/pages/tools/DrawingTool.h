// CDrawingTool: the base of the tools that draw or erase objects (the lines and the eraser): they
// answer as the drawing tool, keep the read-out on after a reset and release the capture they took.
#pragma once

#include "BaseTool.h"

class CDrawingTool : public CBaseTool
{
    DECLARE_DYNAMIC(CDrawingTool)
public:
    CDrawingTool();

    int GetId() override;
    int Reset() override;
    void OnReleaseCapture() override;
};
