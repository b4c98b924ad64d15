// CTickPVHChartWnd: sub-window 5 of the symbol-detail pane, the price-volume chart: the levels of
// the price-volume array as a horizontal histogram, price upwards and volume to the right, the
// level of the current price in its own colour and on top.
#pragma once

#include "TickPVHWnd.h"

class CTickPVHChartWnd : public CTickPVHWnd
{
    DECLARE_DYNCREATE(CTickPVHChartWnd)
public:
    CTickPVHChartWnd();
    ~CTickPVHChartWnd() override;

    void UpdatePriceRange() override;


    // The axis range from the levels (limited to the day's limits in the one-day view); 0 when
    // there are none.
    BOOL CalcPriceRange();
    // The volume axis's maximum for the largest level volume.
    static double CalcVolumeAxisMax(double dVolume);
    // How many divisions the volume axis takes (0 when none fits).
    BOOL CalcVolumeDivisions(CDC* pDC, double dAxisMax, int nPlotWidth, int& nCount);
    CRect CalcPlotRect(CDC* pDC, const CRect& rcArea, double dAxisMax);
    int GetPriceLabelWidth(CDC* pDC);
    int GetVolumeLabelWidth(CDC* pDC, double dAxisMax);
    INT32 GetReferencePrice(CString& strText);
    int PriceToY(INT32 nPrice, const CRect& rcPlot) const;
    int VolumeToX(double dVolume, double dAxisMax, const CRect& rcPlot) const;
    void DrawChart(CDC* pDC, const CRect& rcUpdate);
    void DrawPriceAxis(CDC* pDC, const CRect& rcArea, const CRect& rcPlot);
    void DrawPriceLabel(CDC* pDC, INT32 nPrice, const CString& strText, int y, const CRect& rcClip, const CRect& rcPlot);
    void DrawVolumeAxis(CDC* pDC, const CRect& rcClip, const CRect& rcPlot, double dAxisMax, int nCount);
    void DrawBars(CDC* pDC, const CRect& rcPlot, double dAxisMax);

    INT32 GetAxisHigh() const { return m_nAxisHigh; }
    INT32 GetAxisLow() const { return m_nAxisLow; }
    CToolTipCtrl& GetLevelTips() { return m_levelTips; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    BOOL IsChartWnd() const override { return TRUE; }
    CToolTipCtrl& GetRowTipCtrl() override { return m_levelTips; }
    void DrawSupported(CDC* pDC, const CRect& rcClient, const CRect& rcUpdate) override;
    // Width of a text in the chart's font; its height (h).
    int TextWidth(CDC* pDC, const CString& strText) const;
    int TextHeight(CDC* pDC) const;

    CToolTipCtrl m_levelTips;
    INT32 m_nAxisHigh;
    INT32 m_nAxisLow;
};
