// CFibSectionTool: Fibonacci time sections: vertical lines over every panel on the 1st, 2nd, 3rd,
// 5th, 8th ... bar counted from the clicked bar; the even numbers are written at the top.
#pragma once

#include "DrawingTool.h"

#include <vector>

class CFibSectionTool : public CDrawingTool
{
    DECLARE_DYNCREATE(CFibSectionTool)
public:
    CFibSectionTool();

    // A section line: its x and its Fibonacci number.
    struct Section
    {
        int x;
        int number;
    };

    int GetType() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    void DrawTracking(CToolPaneBase* pPane, CDC* pDC, BOOL bErase) override;
    void DrawObject(CToolPaneBase* pPane, CDC* pDC, const CToolObject& obj, CRgn* pClip) override;
    int HitTest(CToolPaneBase* pPane, CPoint pt, const CToolObject& obj) override;
    int IsDuplicate(CToolPaneBase* pPane, const CToolObject& obj) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;

    // The section lines from the anchor point rightward to the plot's right edge.
    void GetSections(CToolPaneBase* pPane, CPoint ptAnchor, std::vector<Section>& sections);

protected:
    CPoint m_p1;
};
