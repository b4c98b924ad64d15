// CBidAskSplitWnd: the bid/ask pane's one child: at most two stacked cells, the chart above and the
// quote table below, on the pane splitter. It takes the pane's notifications and passes each to
// the cell it concerns; dragging the splitter records the two heights in the settings.
#pragma once

#include "PaneSplitWnd.h"

class CBidAskChart;
class CBidAskQuoteTable;
class CBidAskModeData;
class CBidAskPaneWnd;

class CBidAskSplitWnd : public CPaneSplitWnd
{
    DECLARE_DYNCREATE(CBidAskSplitWnd)
public:
    CBidAskSplitWnd();
    ~CBidAskSplitWnd() override;

    // Makes the cells the settings ask for (chart, table or both by TopSize and DownSize).
    BOOL CreateCells();
    // (1, 0) chart only, (1, 1) both, (0, 1) table only; the flags name the kind kept or looked for.
    void SetLayout(int nOperation, int nSelector, BOOL bChart, BOOL bTable);
    void OnDataNotify(int nCode);
    void OnSymbolChanged();
    void ResetCharts();
    void RefreshAndFollow();
    void RefreshUnlessScrolled();
    void OnColorChange();
    void OnFontChange();
    void OnInspect(int nFlag);
    void ReattachTools();
    virtual void RefreshAll();

    CBidAskChart* GetChart() const;
    CBidAskQuoteTable* GetTable() const;
    CBidAskPaneWnd* GetOwnerPane() const;
    CBidAskModeData* GetModeData() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDrawPaneBorder(CDC* pDC, CWnd* pWnd, const CRect& rect) override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    BOOL AddCell(int nExisting, BOOL bChart);
    void MergeInto(int nKeep);
    void RepaintCell(CWnd* pWnd, const CRect* pRect);
    BOOL IsDragHeld() const;
};
