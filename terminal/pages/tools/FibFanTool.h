// CFibFanTool: the Fibonacci fan: three lines from the left point through the right point's
// vertical at 0.382, 0.5 and 0.618 of the height, carried on to the panel's edge.
#pragma once

#include "FigureTool.h"

#include <vector>

class CFibFanTool : public CFigureTool
{
    DECLARE_DYNCREATE(CFibFanTool)
public:
    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;

    // The fan lines (start, end pairs) for the ratios between two client points in rc; with
    // bFlat the horizontal line from the left point to the right edge stands for each ratio when
    // both points have one height. Empty when both have the same x.
    static void FanLines(CPoint p1, CPoint p2, const CRect& rc, const double* pRatios, int nRatios, BOOL bFlat,
                         std::vector<CPoint>& lines);
    // Whether the point lies in the union of the lines' hit polygons.
    static BOOL HitLines(const std::vector<CPoint>& lines, CPoint pt);
};
