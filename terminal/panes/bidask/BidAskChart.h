// CBidAskChildWnd: the base of the bid/ask split window's cells: a tool window with one integer
// that frees itself when its window is gone.
// CBidAskChart: the upper cell: the three statistics series over the trading session with a value
// axis, hour lines, the opening band, a tab strip of chart types (rotating on timer 10) and the
// drawing and inspector tools' operations.
#pragma once

#include "BidAskSeries.h"
#include "TipTabCtrl.h"
#include "ToolPaneBase.h"
#include "ToolYValueWnd.h"

#include <functional>

class CBackBuffer;
class CBidAskModeData;
class CBidAskPaneWnd;
class CColorSet;
class CFontEntry;
class CStockKey;

enum
{
    IDC_BIDASK_TABSTRIP = 9120,
    IDC_BIDASK_VALUELABEL = 8868,
    kBidAskRotateTimer = 10,
    kBidAskTabHeight = 20,
};

class CBidAskChildWnd : public CToolPaneBase
{
    DECLARE_DYNCREATE(CBidAskChildWnd)
public:
    CBidAskChildWnd();
    ~CBidAskChildWnd() override;
    int GetValue() const { return m_nValue; }
    void SetValue(int n) { m_nValue = n; }

    // The pane holding the split window, its settings and its stock data object; the settings
    // given at creation serve where the window has no pane record above it.
    CBidAskPaneWnd* GetPane() const;
    CBidAskModeData* GetModeData() const;
    CStockKey* GetStockKey() const;
    CColorSet* GetColors() const;
    COLORREF Color(int nEntry) const;

    // What the cells of the split window share: the pane above a cell, the settings (those given
    // at creation without a pane record), a colour of the frame's scheme, and a paint through a
    // back buffer copying the left cxCopy pixels of each row to the screen (all: -1).
    static CBidAskPaneWnd* PaneOf(const CWnd* pCell);
    static CBidAskModeData* ModeDataOf(const CWnd* pCell, CBidAskModeData* pCreateMode);
    static COLORREF ColorOf(const CWnd* pCell, int nEntry);
    static void PaintBuffered(CWnd* pWnd, CBackBuffer& buffer, int cxCopy,
                              const std::function<void(CDC*, const CRect&)>& paint);

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CBidAskModeData* m_pCreateMode;

private:
    int m_nValue;
};

class CBidAskChart : public CBidAskChildWnd
{
    DECLARE_DYNCREATE(CBidAskChart)
public:
    CBidAskChart();
    ~CBidAskChart() override;

    // Operations of the split window.
    void Recalc();
    void RebuildTabs();
    void ShowTabStrip(BOOL bShow);
    void ApplyRotate();
    void NextChart() { StepChart(1); }
    void PrevChart() { StepChart(-1); }
    void OnColorChange();
    void OnFontChange();
    // After a data notification: the rectangle to repaint (empty: nothing).
    void OnNewData(int nCode, CRect& rcRepaint);
    int DrawTo(CDC* pDC, int nScale);
    BOOL GetNewestPoint(double& dValue, int& nDate, int& nIndex);
    void FollowNewest(BOOL bEnable);
    void ReattachInspector();

    // The chart types offered as tabs (ids 0-9; Type = id + 1).
    void GetChartList(CUIntArray& ids) const;
    // Paints the whole client into a DC (the screen path paints through a back buffer).
    void Paint(CDC* pDC, const CRect& rcClient, BOOL bPrinting);

    // Tool framework.
    int GetToolFlags() override { return 4097; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelCount() override { return 2; }
    int GetPanelKey(int nPanel, CString& strKey) override;
    int FindPanel(LPCTSTR pszName) override;
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    // The index moved to a bar boundary (unless it is the newest entry), within 0..newest.
    int SnapIndex(int nIndex) const;

    CBidAskSeries& GetSeries() { return m_series; }
    const CRect& GetMainRect() const { return m_rcMain; }
    const CRect& GetBandRect() const { return m_rcBand; }
    const CRect& GetPlotArea() const { return m_rcPlot; }
    CTipTabCtrl& GetTabStrip() { return m_tabs; }
    CToolYValueWnd& GetValueLabel() { return m_valueLabel; }
    CToolYValueWnd& GetTimeLabel() { return m_timeLabel; }
    BOOL GetRotateFlag() const { return m_bRotate; }
    // Where the hour labels were drawn by the last paint (x of each box's left edge).
    const std::vector<int>& GetHourLabelsDrawn() const { return m_hourLabels; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnTabSelected();
    void StepChart(int nStep);
    void SetType(int nType);
    void SelectCurrentTab();
    void ApplyTabColors();
    int LabelFontHeight() const;
    int TextFontHeight() const;
    CFontEntry* LabelFont() const;
    CFontEntry* TextFont() const;
    int EntryX(int i) const;
    int ValueY(double dValue, BOOL bBand) const;
    void DrawValueLabel(CDC* pDC, const CRect& rcClient, double dValue, int y, BOOL bFraction);
    void DrawSeries(CDC* pDC);
    void DrawTrailing(CDC* pDC);
    CString FormatValue(double dShown) const;
    void MarkPageModified();

    CBidAskSeries m_series;
    CTipTabCtrl m_tabs;
    CToolYValueWnd m_valueLabel;
    CToolYValueWnd m_timeLabel;
    CRect m_rcMain;
    CRect m_rcBand;
    CRect m_rcPlot;
    BOOL m_bRotate;
    std::vector<int> m_hourLabels;
};
