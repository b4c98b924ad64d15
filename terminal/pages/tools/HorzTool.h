// CHorzTool: the horizontal line at a price, across its panel.
#pragma once

#include "DrawingTool.h"

class CHorzTool : public CDrawingTool
{
    DECLARE_DYNCREATE(CHorzTool)
public:
    CHorzTool();

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip) override;
    int HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj) override;
    int IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;

    // The line from the left edge (or x) to one past the right edge (or x); inverted with bXor.
    void DrawLine(CDC* pDC, int x, int y, const CRect& rc, COLORREF clr, int bXor);

protected:
    CPoint m_p1;
};
