// CMultiChartBase: the grid window of the multi-chart pane: up to 25 mini intraday charts of one
// page of a symbol list on one shared percent scale, with the level labels left of each row, the
// Mark symbol's line, a paging scroll bar and the rotation button when the list is longer than
// the grid, and the chart-tool hooks of the inspector.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

#include "FlatScrollbar.h"
#include "MiniChartCell.h"
#include "OVTwoStateBtn.h"
#include "ToolPaneBase.h"

class CBackBuffer;
class CFontEntry;
class CMultiChartModeData;
class CQuoteNotice;
class CStockKey;
class CStockList;

#define IDC_MULTICHART_GRID 7850
#define IDC_MULTICHART_SCROLL 7600
#define IDC_MULTICHART_ROTATE 7851
#define IDT_MULTICHART_ROTATE 7852

class CMultiChartBase : public CToolPaneBase
{
    DECLARE_DYNCREATE(CMultiChartBase)
public:
    enum { kMaxCells = 25, kBarSize = 16, kMinCellWidth = 30, kMinCellHeight = 20 };

    CMultiChartBase();
    ~CMultiChartBase() override;

    // Settings of the pane that holds the grid; null outside a multi-chart pane.
    CMultiChartModeData* GetModeData() const;
    // The one back buffer of every grid of the process.
    static CBackBuffer& SharedBackBuffer();

    // Painting.
    virtual void DrawGrid(CDC* pDC);
    virtual void PrintDraw(CDC* pDC, int nScale);

    // Binding.
    int Rebuild();
    int RebindAll(BOOL bKeepFirstSymbol);
    int LoadVisibleKeys();
    void SetLineWidth(int nWidth);
    void OnMarkChanged();
    void OnMarkRemoved();
    void OnFontChanged();
    void OnResize() { OnFontChanged(); }
    void OnVolChartChanged();
    void OnGridSizeChanged();
    void FreeKeys();
    void DropMark();
    int GetScreenStart();
    void OnColorSetChange();

    // Paging, rotation, data and input (called by the pane).
    void OnMarketDataNotify(const CQuoteNotice& notice);
    void ReloadAllData();
    void OnLoginNotify(WPARAM wKind, LPARAM lRecord);
    LRESULT GoToSymbol(LPCTSTR pszSymbol);
    void AddToWatchList();
    CMenu* BuildContextMenu(CPoint& pt);
    void ToggleRotation();
    void ApplyRotationState();
    // The list index of an exact symbol ID, -1 when absent; the first index of its page.
    int FindSymbolIndex(LPCTSTR pszSymbol);
    int PageStartOf(LPCTSTR pszSymbol);
    BOOL IsPaging();
    BOOL IsHorizontalPaging();

    // Layout and scale (public for the pane and its tests).
    BOOL ComputeLayout(CDC* pDC);
    BOOL ComputeScale();
    void ComputeLevels();
    void MeasureLabelWidth(CDC* pDC);
    void UpdateTitleLevel();
    void LayoutScrollBars();
    static CString LevelText(int nLevel);

    // Chart-tool hooks.
    int GetToolFlags() override { return 0x410; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    BOOL GetPanelScale(int nIndex, CRect& rcChart, CRect& rcTicks);

    // Tooltip id of a point: (cell + 1) * 100 (+1 price line, +10 Mark line) * 10000 and the
    // point in steps of 3 pixels; 0 off the lines.
    int HitCode(CPoint pt);
    static int PackToolID(int nHitCode, CPoint pt);
    // The tip text of a packed id; FALSE for an id that names no visible cell.
    BOOL GetTipText(UINT_PTR nID, CString& strText);

    // State for the pane and tests.
    int GetKeyCount() const { return (int)m_keys.size(); }
    CStockKey* GetKey(int i) const { return i >= 0 && i < (int)m_keys.size() ? m_keys[i] : NULL; }
    CStockKey* GetMarkKey() const { return m_pMarkKey; }
    CMiniChartCell& GetCell(int i) { return m_cells[i]; }
    CMiniChartCell& GetMarkCell() { return m_markCell; }
    double GetScaleTop() const { return m_dScaleTop; }
    double GetScaleBottom() const { return m_dScaleBottom; }
    void SetScale(double dTop, double dBottom) { m_dScaleTop = dTop, m_dScaleBottom = dBottom; }
    const int* GetLevels() const { return m_levels; }
    int GetLabelWidth() const { return m_nLabelWidth; }
    int GetTitleLevel() const { return m_nTitleLevel; }
    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    CStockList* GetList() const { return m_pList; }
    CFlatScrollbar& GetVScroll() { return m_vScroll; }
    CFlatScrollbar& GetHScroll() { return m_hScroll; }
    COVTwoStateBtn& GetRotateButton() { return m_rotateButton; }
    const CRect& GetLabelRect(int nRow) const { return m_labelRects[nRow]; }
    int GetHoverCell() const;
    int GetMenuCell() const { return m_nMenuCell; }
    // The area the last notification invalidated (empty: none); set when bRecord is on.
    BOOL m_bRecordInvalid = FALSE;
    CRect m_rcLastInvalid;
    BOOL m_bLastInvalidAll = FALSE;

protected:
    // Fonts of the mode: labels (digits one size smaller), title fields, names.
    CFontEntry* LabelFont() const;
    void ResetAll();
    void CopySettings();
    void SetAllSessions();
    void SetCellSessions(CMiniChartCell& cell, CStockKey* pKey, BOOL bMarkCell);
    int LoadMarkKey();
    BOOL RecomputeVolumes();
    BOOL MarkApplies();
    BOOL SameDate(CStockKey* pKey) const;
    void PlaceCells(CDC* pDC, const CRect& rc, int cellW, int cellH);
    void DrawTitles(CDC* pDC, const CRect& rcClip);
    void DrawLevels(CDC* pDC);
    void SetScrollRange(CFlatScrollbar& bar);
    void Scroll(BOOL bVert, UINT nSBCode);
    void AfterPageChange();
    void InvalidateArea(const CRect& rc);
    void InvalidateAll();
    BOOL UpdateCell(int i, int nCode, CRect& rcInvalid);
    void RemeasureCellTitle(int i, IMiniChartData* pData);
    BOOL UpdateMark(int nCode, CRect& rcInvalid);
    BOOL NameZone(int i, CRect& rc);
    // The titles show the symbols' codes after their names.
    BOOL WithCode() const;
    void SetHover(int nCell);
    int CellAt(CPoint pt) const;
    void ReplaceKey(int i);
    BOOL ListIsCurrent();
    void MarkPageModified(int nLevel);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRotate();
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    DECLARE_MESSAGE_MAP()

    CMiniChartCell m_cells[kMaxCells];
    CMiniChartCell m_markCell;
    int m_nCols;
    int m_nRows;
    double m_dScaleTop;
    double m_dScaleBottom;
    int m_nLabelWidth;
    int m_levels[5];
    int m_nCycleFlag;
    int m_nPageKeyFlag;
    CStockList* m_pList;
    std::vector<CStockKey*> m_keys;
    CStockKey* m_pMarkKey;
    char* m_pszTipA;
    wchar_t* m_pszTipW;
    CFlatScrollbar m_vScroll;
    CFlatScrollbar m_hScroll;
    COVTwoStateBtn m_rotateButton;
    CToolTipCtrl m_toolTip;
    int m_nTitleLevel;
    int m_nMenuCell;
    int m_cellTitleLevels[kMaxCells];
    CRect m_labelRects[5];
    int m_nHover;
    BOOL m_bTracking;
};
