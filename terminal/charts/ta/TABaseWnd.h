// CTABaseWnd: the base of every chart window the K-line pane hosts (the K-line chart, the
// point-and-figure and the two-axis charts). The pane creates the window by runtime class, calls
// InitChart, sizes it and then drives it through the operations below; the chart reads the
// pane's settings and stock data object through the base.
#pragma once

#include "ToolPaneBase.h"

#include <vector>

struct TALegendRow;

class CKChartModeData;
class CKChartPaneWnd;
class CQuoteNotice;
class CStockKey;
struct OVHistData;

// The K-line settings of the pane that holds the window: the window itself when it is a pane,
// else its parent pane; null without a pane record or when the record's mode is another kind.
CKChartModeData* GetKChartModeData(const CWnd* pWnd);

class CTABaseWnd : public CToolPaneBase
{
    DECLARE_DYNCREATE(CTABaseWnd)
public:
    CTABaseWnd();
    ~CTABaseWnd() override;

    using CToolPaneBase::GetPlotRect;

    // The pane's operations, in this order.
    virtual void InitChart();
    virtual CKChartModeData* GetModeData();
    virtual void OnDataNotify(const CQuoteNotice& notice, int nChanged);
    virtual void OnSymbolChange();
    virtual void OnWatchListChange();
    virtual void ReloadData();
    virtual void OnServiceNotify(int nValue);
    virtual void OnFontChange();
    virtual void OnTitleChange();
    virtual void OnFreqChange();
    virtual void OnIndicatorChange();
    virtual void ApplySettings(CKChartModeData* pNew, int nChanged);
    virtual void OnHScroll(UINT nCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnVScroll(UINT nCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnKey(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void Redraw();
    // nOffset 1: at the window's place inside the pane; 0: at the origin.
    virtual void PrintTo(CDC* pDC, int nOffset);
    virtual void OnZoomCommand(UINT nID);
    // Whether a key message goes to the chart rather than to the symbol entry.
    virtual int WantsChar(const MSG* pMsg);
    virtual int HasVScrollBar();
    virtual void MeasureTitle(RECT* pRect);
    virtual int SetStockKey(CStockKey* pKey);
    virtual void OnInspectorMode(BOOL bOn);
    virtual void LayoutChart(int nLeft, int nTop, int nRight, int nBottom);
    virtual void GetPanelRect(int nPanel, RECT* pRect);
    virtual void ClearPanelHeights(CKChartModeData* pMode);
    virtual void GetTitleRect(RECT* pRect);
    virtual void GetSecondTitleRect(RECT* pRect);
    virtual CStockKey* GetSecondStockKey();
    virtual int UpdateHighLowMarks();
    virtual RECT* GetPlotRect(RECT* pRect);
    virtual int Rescale(int bForce, int* pChanged);
    virtual void OnMouseHover(int x, int y);

    // The hosting pane (the parent window), its K-line pane and its stock data object.
    CWnd* GetParentPane() const;
    CKChartPaneWnd* GetKChartPane() const;
    CStockKey* GetStockKey() const;
    // The pane's three newest bars (null without them).
    OVHistData* GetLatestBars() const;
    // The frequency to ask the stock library for; 8 outside a pane.
    int GetDataFreq(CStockKey* pKey, CKChartModeData* pMode) const;

    // Copy another settings object's frequency, title flag or font size into this window's.
    int SyncFreq(CKChartModeData* pOther);
    int SyncTitleFlag(CKChartModeData* pOther);
    int SyncFontSize(CKChartModeData* pOther);

    // The repaint owed for a data event skipped while the page's splitter was dragged.
    void SetRedrawPending(int nPending) { m_nRedrawPending = nPending; }
    int IsRedrawPending() const { return m_nRedrawPending; }
    // Makes the owed repaint at once (the pane calls it when the drag ended); TRUE when one was owed.
    BOOL RepaintOwed();
    BOOL IsInitialised() const { return m_nInitialised; }

protected:
    // The pane's horizontal scroll bar; FALSE outside a K-line pane.
    BOOL GetPaneScrollInfo(SCROLLINFO& si) const;
    BOOL SetPaneScrollInfo(SCROLLINFO& si) const;
    // Whether the page's splitter is being dragged.
    BOOL IsSplitterDragging() const;
    // Repaints at once, or, while the page's splitter is dragged, owes the repaint (also to the pane).
    void RepaintNow(BOOL bUpdate = TRUE);
    void OweRepaint();

    // Draws the window's picture into rcClient (the client area); the base draws nothing. PrintTo
    // and PaintBuffered draw through it.
    virtual void DrawChart(CDC* pDC, const CRect& rcClient);
    // The WM_PAINT of a chart: the part to repaint is drawn into a memory bitmap and copied in one go.
    void PaintBuffered(CDC* pPaintDC);
    // Fills rc with the window background colour of the frame's colours (nothing without them).
    void FillBackground(CDC* pDC, const CRect& rc);
    // The tools' label font of a chart: the mode's font size, then up to four steps smaller while
    // a smaller size exists; the base's size without mode data.
    void SetupChartFontSetting(CFontSetting& setting);
    // Appends an engine's inspector rows from the nSkip-th on to the tool's items.
    static void AppendInspectRows(const TALegendRow* pRows, int nCount, int nSkip, std::vector<InspectItem>& items);

    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_nInitialised;
    CRect m_rcTitle;
    int m_nRedrawPending;
};
