#pragma once
// CNewsBarTitleWnd: the news bar's inner window. It lays out the headline grid (9075), a flat
// vertical scroll bar (9074) shown only when the list holds more headlines than rows fit, and
// the latest-news button (9073), and turns keys, scroll-bar actions and the wheel into the
// grid's navigation codes.
#include <afxwin.h>
#include <afxcmn.h>

#include "FlatScrollbar.h"
#include "NewsBarGridWnd.h"
#include "OVIconButton.h"

class CNewsBarWnd;

class CNewsBarTitleWnd : public CWnd
{
    DECLARE_DYNCREATE(CNewsBarTitleWnd)
public:
    enum
    {
        IDC_LATEST = 9073,
        IDC_SCROLL = 9074,
        IDC_GRID = 9075,
        ScrollWidth = 16,
        LatestBitmap = 57,
        LatestImage = 8,
        LatestTipString = 43690
    };

    CNewsBarTitleWnd();
    ~CNewsBarTitleWnd() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);

    void Layout(int cx, int cy);
    void SetupColumns();
    // Widths of the three columns for a width (the client width when below 0).
    void MeasureColumns(int nWidth, int widths[3]);
    void UpdateColumnWidths(int nWidth);
    void UpdateScrollBar();
    void Relayout();
    void ResetView();
    void ShowLatest();
    void OnListEmptied();
    virtual void OnListRebuilt(BOOL bChanged);
    void DrawTo(CDC* pDC, int nScale);
    void Recolour();

    CNewsBarGridWnd& GetGrid() { return m_grid; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    COVIconButton& GetLatestButton() { return m_latest; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CNewsBarWnd* GetBar() const;
    CNewsList* GetList() const;
    int ScrollStyle() const;
    // After a navigation: scroll bar updated, repainted when the first visible item changed.
    void AfterNavigate(int nOldTop);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLatest();
    DECLARE_MESSAGE_MAP()

private:
    CFlatScrollbar m_scroll;
    CNewsBarGridWnd m_grid;
    COVIconButton m_latest;
    CToolTipCtrl m_tip;
};
