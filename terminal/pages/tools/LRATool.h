// CLRATool: the regression channel: the least-squares line over the closes of the bars between
// two points and its parallels through the bars farthest above and below it, across the panel.
// It is fitted again on every paint, so it follows the chart's data.
#pragma once

#include "FigureTool.h"

#include <vector>

class CLRATool : public CFigureTool
{
    DECLARE_DYNCREATE(CLRATool)
public:
    CLRATool();
    ~CLRATool() override;

    // The three lines (from the panel's left to its right edge) and the x of the range markers.
    struct Channel
    {
        CPoint line[2], upper[2], lower[2];
        int xFirst, xLast;
    };

    int GetType() override;
    int Reset() override;
    int OnMouse(CToolPaneBase* pPane, UINT nMsg, UINT nFlags, int x, int y) override;
    int OnKey(CToolPaneBase* pPane, UINT nMsg, UINT nKey, UINT nRepeat, UINT nFlags) override;
    int DrawShape(CToolPaneBase* pPane, const CToolObject& obj, CDC* pDC, int x1, int y1, int x2, int y2,
                  const CRect& rcClip, int bXor) override;
    int HitFigure(CToolPaneBase* pPane, const CToolObject& obj, CPoint a, CPoint b, const CRect& rc,
                  CPoint pt) override;

    // Samples the bars between the two client points and fits the channel in rc; FALSE without
    // mode settings, with a bar spacing below 1, fewer than two samples or one x for all.
    BOOL ComputeChannel(CToolPaneBase* pPane, const CToolObject& obj, CPoint p1, CPoint p2, const CRect& rc,
                        Channel& channel);

    const std::vector<CPoint>& GetClosePoints() const { return m_closes; }
    int GetUpperIndex() const { return m_nUpper; }
    int GetLowerIndex() const { return m_nLower; }
    double GetSlope() const { return m_dSlope; }

protected:
    void Clear();

    std::vector<CPoint> m_closes;
    std::vector<CPoint> m_highs;
    std::vector<CPoint> m_lows;
    double m_dSlope;
    double m_dIntercept;
    int m_nUpper;
    int m_nLower;
};
