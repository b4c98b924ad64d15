#pragma once
// CSectorListWnd: the member list of the sector pane: one row per member with its name, time,
// index, change, change %, turnover, turnover share, average share and share difference, and
// optionally a bar column. A column grid with its own cells, a vertical flat scroll bar, a
// rotation button that pages automatically, refresh frames around changed cells, a hover
// underline on names and clicks that hand a member to the page. It reads the members through
// its pane (ISectorPaneHost) and never subscribes data itself.
#include "ColumnGridWnd.h"
#include "FlatScrollbar.h"
#include "OVTwoStateBtn.h"
#include "SectorPaneHost.h"

#include <afxcmn.h>

struct SectorRow
{
    CString name;
    CString time;
    CString indexText;
    CString changeText;
    INT32 change;
    CString changePctText;
    INT32 changePct;
    INT32 turnover;
    struct Stamp
    {
        INT32 expiry;
        INT32 marked;
    } cellStamps[10];
};

class CSectorListWnd : public CColumnGridWnd
{
public:
    enum
    {
        ScrollBarId = 8058,
        RotateButtonId = 8028,
        ChartColumn = 9,
        MaxChartRows = 100
    };

    CSectorListWnd();
    ~CSectorListWnd() override;

    int Create(CWnd* pParent, const RECT& rect, UINT nID);
    BOOL SetupColumns();
    void SetColumnLayout();
    void SetRowCount(int n);
    int GetRowCount() const { return m_nRowCount; }
    void ResetRows();
    void LoadAverageShares();
    BOOL IsAverageLoaded() const { return m_bAveragesLoaded; }
    void RefreshAll();
    void RefreshRow(int nRow);
    double GetValue(int nArray, int nRow) const;
    BOOL MarkChanged(int nRow, int nColumn);
    BOOL IsMarked(int nRow, int nColumn) const;
    void SetFirstRow(int nRow) { m_nFirstRow = nRow; }
    virtual int GetFirstRow() { return m_nFirstRow; }
    void UpdateScrollInfo();
    BOOL LayoutScrollBar();
    void SetSortColumn(int nColumn) { m_nSortColumn = nColumn; }
    void SetRotation(BOOL bOn, int nSeconds);
    void ApplyRotationSettings();
    BOOL IsRotationOn() const { return m_bRotationOn; }
    void UpdateTextHeight();
    void SetRowPadding(int n) { m_nRowMargin = n; }
    int GetMinHeight();
    int GetFullHeight();
    void OnColorSetChange();
    void DrawExtras(CDC* pDC, double dScale);

    const SectorRow* GetRow(int nRow) const { return nRow >= 0 && nRow < m_nRowCount ? &m_rows[nRow] : NULL; }
    double GetChartValue(int nRow) const { return nRow >= 0 && nRow < MaxChartRows ? m_chartValues[nRow] : 0; }
    double GetChartMax() const { return m_dChartMax; }
    int GetHoverRow() const { return m_bHoverShown ? m_nHoverRow : -1; }
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    COVTwoStateBtn& GetRotateButton() { return m_rotateButton; }
    // The text a cell shows (before "..." for a narrow column) and its colour entry (-1: none).
    CString GetCellText(int nRow, int nColumn, int* pColorEntry);
    int MeasureSample(int nColumn);

    // Column grid overrides.
    void LayoutColumns() override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;
    void DrawHeader(RECT* pHeader, CDC* pDC, RECT clip) override;

protected:
    ISectorPaneHost* Host() { return FindSectorPaneHost(this); }
    COLORREF Color(int nEntry);
    CString SampleText(int nColumn);
    BOOL RowsFit();
    void FreeRows();
    void ComputeRowTexts(int nRow);
    void ComputeShares();
    void ComputeChartValues();
    void ToggleRotation();
    int NameRowAt(CPoint pt, RECT* pCell);
    void UpdateHover(CPoint pt);
    void RemoveHover();
    BOOL ColumnShown(int nColumn) const;
    int ChangeColorEntry(INT32 nChange) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnRotateButton();
    DECLARE_MESSAGE_MAP()

    CFlatScrollbar m_scrollBar;
    COVTwoStateBtn m_rotateButton;
    CToolTipCtrl m_toolTip;
    SCROLLINFO m_scrollInfo;
    int m_nRowCount;
    int m_nFirstRow;
    int m_nSortColumn;
    int m_nHoverRow;
    BOOL m_bRotationOn;
    BOOL m_bHoverShown;
    double m_chartValues[MaxChartRows];
    double m_dChartMax;
    int m_nChangeTextLength;
    double* m_pShares;
    double* m_pAverages;
    double* m_pDifferences;
    SectorRow* m_rows;
    BOOL m_bAveragesLoaded;
};
