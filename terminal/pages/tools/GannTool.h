// CGannTool: the Gann fan: nine angle lines from the first point toward the second point's
// quadrant, framed by a dotted rectangle spanning the two points.
#pragma once

#include "FigureTool.h"

class CGannTool : public CFigureTool
{
    DECLARE_DYNCREATE(CGannTool)
public:
    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;

    // The nine line directions from the first point, in drawing order.
    static void Directions(int dx, int dy, CPoint dirs[9]);
    // The panel rectangle cut at the first point on the side away from the second one.
    static CRect ExtensionRect(CPoint p1, CPoint p2, const CRect& rcPanel);

protected:
    int FinishFigure(CToolPaneBase* pPane, CDC* pDC) override;
    int TracksReadout() override { return 0; }
};
