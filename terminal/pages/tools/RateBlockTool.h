// CRateBlockTool: the speed-resistance lines: from the left point through the right point's
// vertical at 0, one third and two thirds of the height, carried on to the panel's edge.
#pragma once

#include "FigureTool.h"

class CRateBlockTool : public CFigureTool
{
    DECLARE_DYNCREATE(CRateBlockTool)
public:
    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;
};
