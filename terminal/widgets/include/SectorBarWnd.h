#pragma once
// CSectorBarWnd: the chart of the sector pane: one bar per member on a common scale (change %,
// turnover share or share difference by the settings' "Type"), a labelled axis, a vertical
// title and the members' short names under the bars, with tooltips, a hover underline and
// clicks that hand a member to the page. It reads everything through its pane (ISectorPaneHost).
#include <afxwin.h>

#include "SectorPaneHost.h"

class CColorSet;

class CSectorBarWnd : public CWnd
{
public:
    enum { MaxMembers = 100, TipLength = 80 };

    CSectorBarWnd();
    ~CSectorBarWnd() override;

    BOOL Create(CWnd* pParent, const RECT& rc, UINT nID);
    void Reset();
    BOOL Recompute();
    void DrawTo(CDC* pDC);
    void GetColumnRect(int i, RECT* pRect);

    double GetMax() const { return m_dMax; }
    double GetMin() const { return m_dMin; }
    double GetValue(int i) const { return i >= 0 && i < MaxMembers ? m_values[i] : 0.0; }
    const RECT& GetLabelRect(int i) const { return m_labelRects[i]; }
    BOOL IsHoverShown() const { return m_bHoverShown; }
    // The scale a paint of the client height draws: division count (0: no chart) and range.
    int PrepareScale(int nHeight, double& dLow, double& dHigh);
    // The axis labels of the last paint.
    const CStringArray& GetAxisLabels() const { return m_axisLabels; }
    // The tip text of member i, and that text cut into a tip buffer of TipLength characters
    // with its terminator.
    CString GetTipText(int i);
    static void CopyTip(char* pszBuffer, const CString& strText);
    static void CopyTip(WCHAR* pszBuffer, const CString& strText);

protected:
    ISectorPaneHost* Host() { return FindSectorPaneHost(this); }
    void Paint(CDC* pDC, const CRect& rcClient);
    void DrawAxis(CDC* pDC, int nDivisions, double dLow, double dHigh, const CRect& rcChart, int nType);
    void DrawBarsAndNames(CDC* pDC, const CRect& rcChart, int nType);
    void DrawTitle(CDC* pDC, const CRect& rcClient, const CRect& rcChart, int nType);
    BOOL NamesNeedTwoRows(CDC* pDC, const CRect& rcInner, int n);
    int ValueToY(double x, double dLow, double dHigh, const CRect& rcInner) const;
    int NameAt(CPoint pt) const;
    void UpdateHover(CPoint pt);
    void ClearHover();
    COLORREF Color(int nEntry);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    double m_dMax, m_dMin;
    double m_values[MaxMembers];
    RECT m_labelRects[MaxMembers];
    RECT m_barRects[MaxMembers];
    RECT m_hoverRect;
    BOOL m_bHoverShown;
    CStringArray m_axisLabels;
};
