// CDuelChartWnd: the two-axis chart of the K-line pane (main-chart type 4), a symbol against a
// compared one. So far the window itself on the chart base: it paints its area in the window
// background colour.
#pragma once

#include "TABaseWnd.h"

class CDuelChartWnd : public CTABaseWnd
{
    DECLARE_DYNCREATE(CDuelChartWnd)
public:
    CDuelChartWnd();
    ~CDuelChartWnd() override;

protected:
    void DrawChart(CDC* pDC, const CRect& rcClient) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
