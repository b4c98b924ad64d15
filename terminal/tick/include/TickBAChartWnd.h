// CTickBAChartWnd: sub-window 12 of the symbol-detail pane, the buying and selling power over the
// trading day: for listed stocks the volume traded on the bid and on the ask side since the open,
// for indices, futures and options the exchange's running order totals (and an index's traded
// volume), over the symbol's one or two sessions with hourly labels and a value axis of five
// divisions.
#pragma once

#include "TickChildWnd.h"

#include <vector>

class CTickBAChartWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickBAChartWnd)
public:
    // A place of the time axis: the hour, its x, its session (0, 1), whether its label and its
    // grid line are drawn.
    struct CTimeMark
    {
        int nHour;
        int x;
        int nSession;
        BOOL bLabel;
        BOOL bGrid;
    };

    CTickBAChartWnd();
    ~CTickBAChartWnd() override;

    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;

    // 1 for listed stocks, 2 for indices, futures and options; -1 for other types.
    int GetTickSet() const;
    void BuildSeries();
    void LoadSessions();
    BOOL HasSecondSession() const;
    // Minutes added to the end of the last session.
    int GetSessionPadding() const;
    // The axis bounds rounded to whole divisions.
    static void RoundAxis(double& dMin, double& dMax);

    const std::vector<double>& GetSeries(int n) const { return m_series[n < 0 || n > 2 ? 0 : n]; }
    double GetAxisMin() const { return m_dMin; }
    double GetAxisMax() const { return m_dMax; }
    int GetSessionStart(int n) const { return m_nStart[n ? 1 : 0]; }
    int GetSessionEnd(int n) const { return m_nEnd[n ? 1 : 0]; }

    // Layout in a client rectangle: the legend height, the value labels' width, the plot and the
    // time labels' top.
    int GetLegendHeight(CDC* pDC) const;
    int GetValueLabelWidth(CDC* pDC);
    int GetTimeLabelHeight(CDC* pDC) const;
    CRect GetPlotRect(CDC* pDC, const CRect& rcClient, int* pLabelTop = NULL);
    const CRect& GetLastPlotRect() const { return m_rcPlot; }
    // The session rectangles of a plot (the second empty with one session).
    void GetSessionRects(const CRect& rcPlot, CRect& rc1, CRect& rc2) const;
    // The time axis's places in a plot.
    void GetTimeMarks(CDC* pDC, const CRect& rcClient, const CRect& rcPlot, std::vector<CTimeMark>& marks);
    // Positions in the last plot.
    int ValueToY(double dValue) const;
    static int TimeToX(int t, int nStart, int nEnd, const CRect& rcSession);
    // The x of a tick time in a plot, in its session.
    int TickTimeToX(int t, const CRect& rcPlot) const;
    // The legend items of the symbol type: string ids and colour entries.
    void GetLegendItems(std::vector<UINT>& texts, std::vector<int>& colors) const;
    // The six value labels' values.
    double GetDivisionValue(int i) const;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    void Reset();
    void DrawAll(CDC* pDC, const CRect& rcClient);
    void DrawLegend(CDC* pDC, const CRect& rc);
    void DrawChart(CDC* pDC, const CRect& rcClient);
    void DrawValueAxis(CDC* pDC);
    void DrawTimeAxis(CDC* pDC, const CRect& rcClient, int nLabelTop);
    void DrawLines(CDC* pDC);
    void InvalidateLastSegment();
    CString ValueLabel(double dValue, int i) const;
    int SmallDigitHeight() const;

    std::vector<double> m_series[3];
    std::vector<int> m_times; // each tick's time (0 when it has none)
    double m_dMin, m_dMax;
    int m_nStart[2];
    int m_nEnd[2];
    BOOL m_bSecond;
    CRect m_rcPlot;
};
