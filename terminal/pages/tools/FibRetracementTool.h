// CFibRetracementTool: Fibonacci retracement: horizontal lines across the panel at the levels
// 0 to 4.236 of the price range between two points, labelled with their price and ratio.
#pragma once

#include "FigureTool.h"

#include <vector>

class CFibRetracementTool : public CFigureTool
{
    DECLARE_DYNCREATE(CFibRetracementTool)
public:
    // A level line: its level per mille, value and y.
    struct Level
    {
        int level;
        double value;
        int y;
    };

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int PaintObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;

    // The level lines of an object in the panel rectangle, in table order (a line at the height of
    // the one before left out); bStored applies the edge rule of painted objects. FALSE for a zero
    // range. bRising: the levels run upward (the later point lies lower in price).
    BOOL GetLevels(CToolPaneBase* pPane, const CToolObject& obj, const CRect& rc, BOOL bStored,
                   std::vector<Level>& levels, BOOL* pRising = NULL);
    // The ratio text of a level: "0", "0.236" ... "1.000", "4.236".
    static CString RatioText(int nLevel);

protected:
    int FinishFigure(CToolPaneBase* pPane, CDC* pDC) override;
    // The lines (inverted or with the pen) and, when painting a stored object, the labels.
    int DrawLevels(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, const CRect& rc, int bXor);
};
