// CParallelTool: a channel: a baseline through two points and its parallels repeated across the
// panel at the distance of a third point.
#pragma once

#include "DrawingTool.h"

#include <vector>

class CParallelTool : public CDrawingTool
{
    DECLARE_DYNCREATE(CParallelTool)
public:
    CParallelTool();

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void Cancel(CToolPaneBase* pPane) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip) override;
    int HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj) override;
    int CanFinish(CToolPaneBase* pPane) override;

    // The offset of p3 from the baseline p1-p2 within rc, horizontally and vertically, into p3;
    // FALSE when it is too small to draw (2 pixels or less where it matters).
    static BOOL ParallelOffset(CPoint p1, CPoint p2, CPoint& p3, const CRect& rc);
    // The anchors of the channel's lines (baseline included) through which they run in the
    // baseline's direction.
    static void ChannelAnchors(int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc,
                               std::vector<CPoint>& anchors);
    void DrawChannel(CDC* pDC, int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc, COLORREF clr);
    static BOOL HitChannel(CPoint pt, int x1, int y1, int x2, int y2, int offX, int offY, const CRect& rc);

    int GetStage() const { return m_nStage; }

protected:
    int Start(CToolPaneBase* pPane, int x, int y);
    // The second point is set: stage 1 begins, or the drawing ends when the points coincide.
    int SetSecond(CToolPaneBase* pPane, int x, int y, BOOL bWholePlot);
    int Finish(CToolPaneBase* pPane, int x, int y);
    void ConfinePointer(CToolPaneBase* pPane, BOOL bWholePlot);
    void DrawBaseline(CToolPaneBase* pPane, CDC* pDC);

    CPoint m_p1;
    CPoint m_p2;
    CPoint m_p3;
    int m_nStage;
};
