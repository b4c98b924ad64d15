// COXChartWnd: the point-and-figure chart of the K-line pane (main-chart type 3). Columns of X
// (rising) and O (falling) boxes from COXChartData, a value axis at the right, the title line
// drawn by a chart engine, both flat scroll bars of the pane, box zoom and the drawing tools'
// geometry (panel key "3"; a position's time field carries the column's sequence).
#pragma once

#include "OXChartData.h"
#include "TABaseWnd.h"
#include "TAObj.h"
#include "ToolYValueWnd.h"

class CColorSet;

#define OXCHART_LABEL_ID 8868
#define OXCHART_HOVER_TIMER 8865
#define OXCHART_ZOOM_SMALLER 8552
#define OXCHART_ZOOM_LARGER 8553
#define OXCHART_ZOOM_DEFAULT 8554

class COXChartWnd : public CTABaseWnd
{
    DECLARE_DYNCREATE(COXChartWnd)
public:
    COXChartWnd();
    ~COXChartWnd() override;

    using CTABaseWnd::GetPlotRect;

    // Box pixels of a zoom index (0-4).
    static int GetBoxPixels(int nZoom);

    // The pane's operations.
    void InitChart() override;
    void OnDataNotify(const CQuoteNotice& notice, int nChanged) override;
    void OnSymbolChange() override;
    void ReloadData() override;
    void OnFontChange() override;
    void OnTitleChange() override;
    void OnFreqChange() override;
    void ApplySettings(CKChartModeData* pNew, int nChanged) override;
    void OnHScroll(UINT nCode, UINT nPos, CWnd* pScrollBar) override;
    void OnVScroll(UINT nCode, UINT nPos, CWnd* pScrollBar) override;
    void OnZoomCommand(UINT nID) override;
    int WantsChar(const MSG* pMsg) override;
    void MeasureTitle(RECT* pRect) override;
    void LayoutChart(int nLeft, int nTop, int nRight, int nBottom) override;
    void GetPanelRect(int nPanel, RECT* pRect) override;
    RECT* GetPlotRect(RECT* pRect) override;
    void OnMouseHover(int x, int y) override;

    // The tools' geometry.
    int GetToolFlags() override { return TOOLWND_PNF; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelCount() override { return 1; }
    int GetPanelKey(int nPanel, CString& strKey) override;
    int GetDefaultPanel() override { return 0; }
    int FindPanel(LPCTSTR) override { return 0; }
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL FormatValue(int nPanel, double dValue, CString& strText) override;
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override;
    void InvalidatePanel(int nPanel, LPCTSTR pszKey) override;
    void UpdateFollowLatest(int nPanel, int nDate, int nTime, int nFlag, double dValue) override;
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    int GetBarSpacing() override;
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override;
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override;
    int MarkInspectedBar(const ChartPos& pos, int nFreq, int nPanel) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void SetupFontSetting(CFontSetting& setting) override;

    // The price inspector's rows of a column at a cursor value, and its tip text.
    int FillInspectorRows(const COXColumn& column, double dCursor, std::vector<InspectItem>& items);
    void FormatTip(const COXColumn& column, CString& strText);
    virtual void AddInspectorRow(std::vector<InspectItem>& items, LPCTSTR pszLabel, LPCTSTR pszText);

    // Loads the data for the rows and columns that fit and sets both scroll bars; 0 (the bars
    // reset) without settings or key, or when the load fails.
    BOOL LoadData();
    // Both scroll bars at position 0, page 4, maximum 3.
    void ResetScrollBars();
    // Scroll bars from the data; nTop/nBottom: a value range to keep (0: none).
    void UpdateScrollBars(INT32 nTop, INT32 nBottom);
    // Drops the data and resets the view.
    void OnClear();

    // State read by the pane and the tests.
    COXChartData& GetData() { return m_data; }
    CTAObj& GetTitleEngine() { return m_title; }
    int GetZoom() const { return m_nZoom; }
    int GetRows() const { return m_nRows; }
    int GetColumns() const { return m_nCols; }
    int GetTopRow() const { return m_nTopRow; }
    int GetBottomRow() const { return m_nBottomRow; }
    INT32 GetTopValue() const { return m_nTopValue; }
    INT32 GetBottomValue() const { return m_nBottomValue; }
    // Value of the first visible row.
    INT32 GetTopVisibleValue() const;
    const CRect& GetTitleArea() const { return m_rcTitleArea; }
    const CRect& GetAxisRect() const { return m_rcAxis; }
    const CRect& GetFrameRect() const { return m_rcFrame; }
    const CRect& GetPlotArea() const { return m_rcPlot; }
    BOOL IsTooSmall() const { return m_nRows < 3 || m_nCols < 3; }

protected:
    int BoxPixels() const { return GetBoxPixels(m_nZoom); }
    // The visible column a position names by its date and sequence; null without one.
    const COXColumn* FindColumn(const ChartPos& pos) const;
    int ChartFreq();
    // Full screen without the tool bar.
    BOOL IsBareScreen();
    void Layout();
    void LiveUpdate();
    void ToolFollowNewest();
    // A stored regression line of this window's frequency with key "3".
    BOOL HasRegressionObject();
    void RepaintFrameAndAxis();

    void DrawChart(CDC* pDC, const CRect& rcClient) override;
    void DrawValueAxis(CDC* pDC, CColorSet* pColors);
    void DrawColumns(CDC* pDC, CColorSet* pColors);
    void DrawMark(CDC* pDC, int x, int y, int p, BOOL bX);
    void DrawPendingColumn(CDC* pDC, CColorSet* pColors);
    int AxisPrecision();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnCommand8555();
    DECLARE_MESSAGE_MAP()

    COXChartData m_data;
    CToolYValueWnd m_valueLabel;
    CTAObj m_title;
    CRect m_rcTitleArea;
    CRect m_rcAxis;
    CRect m_rcFrame;
    CRect m_rcPlot;
    int m_nZoom;
    int m_nRows;
    int m_nCols;
    int m_nHPos;
    int m_nLastScrollIndex;
    int m_nTopRow;
    int m_nBottomRow;
    INT32 m_nTopValue;
    INT32 m_nBottomValue;
    BOOL m_bHover;
    CString m_strLabel;
    CRect m_rcLabel;
};
