// CFigureTool: the base of the figure tools drawn between two chart points (Fibonacci arcs, fan
// and retracement, Gann fan, speed lines, regression channel): the stored points mapped to client
// points, the figure clipped to its panel, the hit test by the figure's region, the rubber band
// while dragging, and the press-drag-release machine of the retracement and the Gann fan.
#pragma once

#include "DrawingTool.h"

class CFigureTool : public CDrawingTool
{
    DECLARE_DYNAMIC(CFigureTool)
public:
    CFigureTool();

    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip) override;
    int HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj) override;
    int CanFinish(CToolPaneBase* pPane) override;

    // Whether the point lies in the figure between a and b in the panel rectangle rc.
    virtual int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                          CPoint pt);
    // The stored figure painted with its pen; whether anything was drawn.
    virtual int PaintObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj);

    // The object under construction.
    const CToolObject& GetTemplate() const { return m_template; }
    CPoint GetFirstClientPoint() const { return m_p1; }
    CPoint GetSecondClientPoint() const { return m_p2; }

    // The left (smaller x) and right point of two.
    static void OrderByX(CPoint a, CPoint b, CPoint& l, CPoint& r);
    // The end of a line from l through (rx, ty) extended to the panel's bottom (ty below l) or
    // top edge, or to its right edge when it gets there first.
    static CPoint FanLineEnd(CPoint l, int rx, double ty, const CRect& rc);
    // The rectangle within the DC's present clipping, into rgn.
    static void ClipWithin(CDC* pDC, const CRect& rc, CRgn& rgn);

protected:
    // The press-drag-release machine with its own stored-object rule (retracement and Gann fan).
    int FigureMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y);
    int FigureKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags);
    // The finishing paint: whether the object is stored (the retracement only when it drew).
    virtual int FinishFigure(CToolPaneBase* pPane, CDC* pDC);
    // Whether the rubber band is followed by the crosshair and the value label.
    virtual int TracksReadout() { return 1; }

    int FigureStart(CToolPaneBase* pPane, int x, int y);
    int FigureFinish(CToolPaneBase* pPane, int x, int y);
    void DrawBand(CToolPaneBase* pPane, CDC* pDC);

    CPoint m_p1;
    CPoint m_p2;
};
