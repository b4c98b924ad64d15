// CTrendTool: the trend line, a straight line through two chart points extended across its panel.
#pragma once

#include "DrawingTool.h"

class CTrendTool : public CDrawingTool
{
    DECLARE_DYNCREATE(CTrendTool)
public:
    CTrendTool();

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip) override;
    int HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj) override;
    int CanFinish(CToolPaneBase* pPane) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;

    // The line through the two points across rc, clipped to it.
    void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, const CRect& rc, COLORREF clr);

protected:
    CPoint m_p1;
    CPoint m_p2;
};
