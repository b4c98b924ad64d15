#pragma once
// CStrategyChartWnd: the payoff chart of the analysis panel: the P&L or a Greek of the whole
// position and of each leg against the underlying price, on black with a symmetric value axis;
// CStrategyTipWnd: the pop-up listing the curves' values at the price under the cursor.
#include <afxwin.h>

class CStrategyLegList;

class CStrategyTipWnd : public CWnd
{
    DECLARE_DYNAMIC(CStrategyTipWnd)
public:
    CStrategyTipWnd();
    BOOL Create(CWnd* pOwner);
    // The measure (0 P&L, 1 to 5 the Greeks), price and value at the cursor; the rows
    // ("%s,%s,%d": name, value, colour).
    void SetValues(int nMeasure, int nPrice, double dValue)
    {
        m_nMeasure = nMeasure;
        m_nPrice = nPrice;
        m_dValue = dValue;
    }
    CStringArray& GetRows() { return m_rows; }
    // Shown next to the screen point, inside the monitor's work area, without activation.
    void Place(CPoint ptScreen);
    // The rectangle Place gives for a point and a work area.
    CRect PlaceRect(CPoint ptScreen, const CRect& rcWork);
    void Paint(CDC* pDC);
    const CString& GetText(int n) const { return m_texts[n]; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnButtonDown(UINT nMessage, CPoint point);
    afx_msg void OnLButtonDown(UINT, CPoint pt) { OnButtonDown(WM_LBUTTONDOWN, pt); }
    afx_msg void OnRButtonDown(UINT, CPoint pt) { OnButtonDown(WM_RBUTTONDOWN, pt); }
    afx_msg void OnMButtonDown(UINT, CPoint pt) { OnButtonDown(WM_MBUTTONDOWN, pt); }
    DECLARE_MESSAGE_MAP()

private:
    CFont* GetTipFont() const;
    int m_nMeasure;
    int m_nPrice;
    double m_dValue;
    CStringArray m_rows;
    CString m_texts[9];
};

class CStrategyChartWnd : public CWnd
{
    DECLARE_DYNAMIC(CStrategyChartWnd)
public:
    CStrategyChartWnd();
    BOOL Create(CWnd* pParent);
    void SetLegList(CStrategyLegList* pList) { m_pList = pList; }
    CStrategyLegList* GetLegList() const { return m_pList; }
    CStrategyTipWnd& GetTip() { return m_tip; }
    // Draws the chart into a DC of the client's size.
    void Draw(CDC* pDC, const CRect& rcClient);
    const CRect& GetPlotRect() const { return m_rcPlot; }
    CPoint GetCursor() const { return m_ptCursor; }
    // The cursor at a client point: inside the plot the tip shows, outside it goes.
    void TrackPoint(CPoint pt);
    void ShowTip();
    BOOL IsTracking() const { return m_nTimer != 0; }
    void Release();

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTALLKEYS; }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSetFocus(CWnd*) { Invalidate(FALSE); }
    afx_msg void OnKillFocus(CWnd*) { Invalidate(FALSE); }
    afx_msg void OnSize(UINT, int, int) { Invalidate(FALSE); }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawPriceAxis(CDC* pDC, int nPoints);
    int ValueY(double dValue) const;
    CStrategyLegList* m_pList;
    CStrategyTipWnd m_tip;
    CRect m_rcPlot;
    CPoint m_ptCursor;
    UINT_PTR m_nTimer;
    double m_dScale;
};
