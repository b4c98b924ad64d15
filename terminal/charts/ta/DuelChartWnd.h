// CDuelChartWnd: the two-axis chart of the K-line pane (main-chart type 4): the close of the
// pane's symbol and of a compared symbol (the frequency's compare symbol) as two lines over the
// pane symbol's time line, the main symbol's axis at the right, the compared one's at the left.
// Both ranges are widened to one top-to-bottom ratio, so equal percentage moves have equal
// heights. One engine per symbol; the window picks the bars shown, matches and scales them.
#pragma once

#include "TABaseWnd.h"
#include "TAObj.h"
#include "TimeLine.h"
#include "ToolYValueWnd.h"

#include <vector>

class CColorSet;
class CFontEntry;
struct KChartLatestBars;

#define DUELCHART_LABEL_ID 8868
#define DUELCHART_HOVER_TIMER 8865

class CDuelChartWnd : public CTABaseWnd
{
    DECLARE_DYNCREATE(CDuelChartWnd)
public:
    CDuelChartWnd();
    ~CDuelChartWnd() override;

    using CTABaseWnd::GetPlotRect;

    // The pane's operations.
    void InitChart() override;
    void OnDataNotify(const CQuoteNotice& notice, int nChanged) override;
    void OnSymbolChange() override;
    void ReloadData() override;
    void OnFreqChange() override;
    void ApplySettings(CKChartModeData* pNew, int nChanged) override;
    void OnHScroll(UINT nCode, UINT nPos, CWnd* pScrollBar) override;
    void OnKey(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Redraw() override;
    void OnZoomCommand(UINT nID) override;
    int WantsChar(const MSG* pMsg) override;
    int HasVScrollBar() override { return 0; }
    void LayoutChart(int nLeft, int nTop, int nRight, int nBottom) override;
    void GetPanelRect(int nPanel, RECT* pRect) override;
    void GetTitleRect(RECT* pRect) override;
    void GetSecondTitleRect(RECT* pRect) override;
    CStockKey* GetSecondStockKey() override { return m_pCmpKey; }
    int UpdateHighLowMarks() override;
    RECT* GetPlotRect(RECT* pRect) override;
    int Rescale(int bForce, int* pChanged) override;
    void OnMouseHover(int x, int y) override;

    // The tools' geometry: one panel, key "4", the time-line index as the bar.
    int GetToolFlags() override { return TOOLWND_KLINE; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelCount() override { return 1; }
    int GetPanelKey(int nPanel, CString& strKey) override;
    int FindPanel(LPCTSTR) override { return 0; }
    void NormalizeKey(CString&) override {}
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL FormatValue(int nPanel, double dValue, CString& strText) override;
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override;
    void InvalidatePanel(int, LPCTSTR) override { Invalidate(FALSE); }
    int GetBarSpacing() override;
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    void UpdateFollowLatest(int nPanel, int nDate, int nTime, int nFlag, double dValue) override;
    // The inspector: the main symbol's rows, then the compared symbol's without its time rows,
    // each in its line's colour.
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override;
    int MarkInspectedBar(const ChartPos& pos, int nFreq, int nPanel) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void SetupFontSetting(CFontSetting& setting) override;
    // Moves a tool's position by bars (scrolling the view when it leaves it) or by pixels.
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override;
    // The line under a point: 0 main, 1 compared, -1 none (tool tips).
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CToolYValueWnd& GetValueLabel(int nSeries) { return nSeries ? m_cmpLabel : m_mainLabel; }

    // Full recalculation: layout, compare symbol, both loads, time line, scale, scroll bar.
    BOOL Recalc();
    // Moves the view by n bars (negative: older) inside the pane's scroll range; FALSE when
    // nothing moved or the load failed.
    BOOL ScrollBars(int n);

    // Slot rules: the bars a plot width holds and the empty slots kept right of the newest bar.
    static int CalcVisible(int nPlotWidth, int nBarWidth);
    static int CalcMargin(int nFreq, int nVisible);
    // Widens both ranges about their geometric means to the larger top-to-bottom ratio; FALSE
    // (nothing changed) when a range is not a positive one.
    static BOOL WidenToOneRatio(double& dTop0, double& dBottom0, double& dTop1, double& dBottom1);

    // State read by the pane and the tests.
    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    int GetVisible() const { return m_nVisible; }
    int GetMargin() const { return m_nMargin; }
    int GetTotal() const { return m_nTotal; }
    int GetExtraWidth() const { return m_nExtraWidth; }
    double GetTop(int nSeries) const { return m_dTop[nSeries ? 1 : 0]; }
    double GetBottom(int nSeries) const { return m_dBottom[nSeries ? 1 : 0]; }
    BOOL HasCompareLine() const;
    const std::vector<CTimeLine>& GetTimeLine() const { return m_timeLine; }
    const CRect& GetPlotArea() const { return m_rcPlot; }
    const CRect& GetTitleArea() const { return m_rcTitleArea; }
    const CRect& GetMainSymbolRect() const { return m_rcMainSymbol; }
    const CRect& GetCompareSymbolRect() const { return m_rcCmpSymbol; }
    const CRect& GetLeftAxisRect() const { return m_rcLeftAxis; }
    const CRect& GetRightAxisRect() const { return m_rcRightAxis; }
    const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
    CTAObj& GetMainEngine() { return m_main; }
    CTAObj& GetCompareEngine() { return m_cmp; }
    // The points of a series' line (0 main, 1 compare) in the current view, and their time-line
    // indexes.
    int GetLinePoints(int nSeries, CArray<CPoint, CPoint>& points, CArray<int, int>& host,
                      CArray<int, int>* pOwn = NULL);
    // The span the lines are spread over.
    CRect GetLineSpan() const;

protected:
    void BindCompareSymbol();
    // Empties the rectangles of the layout.
    void ClearLayout();
    // The high and low labels of the lines; the compared line's labels that meet the main's are left out.
    void DrawHighLowLabels(CDC* pDC, CKChartModeData* pMode, CColorSet* pColors);
    void FillCompareSnapshot();
    void ResetScrollBar();
    void UpdateScrollBar();
    BOOL LoadView(int nScroll, BOOL bWasAtEnd);
    void BuildTimeLine();
    void BuildHitRegions();
    void LiveUpdate(int nCode);
    void RepaintRegressionTools();
    void RestartToolOnNewest();
    BOOL IsSameSymbol() const;
    int EffectiveFreq(CStockKey* pKey);
    int BarWidth();
    CColorSet* GetColors();
    // x of a time-line index and its reverse, on the tools' span.
    CRect GetToolSpan() const;
    int IndexToX(const CRect& rcSpan, int i) const;
    int XToIndex(const CRect& rcSpan, int x) const;
    // The compared series' value on the row of a main value.
    double CompareValueAt(double dMainValue) const;

    void DrawChart(CDC* pDC, const CRect& rcClient) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    DECLARE_MESSAGE_MAP()

    CTAObj m_main;
    CTAObj m_cmp;
    CStockKey* m_pCmpKey;
    KChartLatestBars* m_pCmpSnapshot;
    CString m_strCmpSymbol;
    std::vector<CTimeLine> m_timeLine;
    CToolYValueWnd m_mainLabel;
    CToolYValueWnd m_cmpLabel;

    int m_nFirst;
    int m_nLast;
    int m_nVisible;
    int m_nMargin;
    int m_nTotal;
    int m_nExtraWidth;
    double m_dTop[2];
    double m_dBottom[2];
    CRect m_rcTitleArea;
    CRect m_rcMainSymbol;
    CRect m_rcCmpSymbol;
    CRect m_rcRightAxis;
    CRect m_rcLeftAxis;
    CRect m_rcTimeAxis;
    CRect m_rcPlot;
    CRect m_rcNewest;
    int m_nMainHot;
    int m_nCmpHot;
    CRgn m_rgnLine[2];
    int m_nLastWidth;
    int m_nLastHeight;
};
