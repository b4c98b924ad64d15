// CFibArcTool: Fibonacci arcs: three half circles (0.382, 0.5, 0.618 of the distance) around the
// right point, facing the left one.
#pragma once

#include "FigureTool.h"

class CFibArcTool : public CFigureTool
{
    DECLARE_DYNCREATE(CFibArcTool)
public:
    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;

    // The bands about two pixels wide along the three arcs between two client points; FALSE
    // (rgn untouched) when both have the same x.
    static BOOL ArcBands(CPoint p1, CPoint p2, CRgn& rgn);
};
