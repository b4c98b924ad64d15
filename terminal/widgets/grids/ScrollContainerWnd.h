#pragma once
// CScrollContainerWnd: a child window that is one horizontal flat scroll bar. It keeps the
// scroll state, turns the bar's scroll codes into a new position and repaints its parent, which
// reads the position and draws the matching part of its content. Created by class name.
#include <afxwin.h>

#include "FlatScrollbar.h"

class CScrollContainerWnd : public CWnd
{
    DECLARE_DYNCREATE(CScrollContainerWnd)
public:
    enum { ScrollBarId = 9683 };

    CScrollContainerWnd();
    ~CScrollContainerWnd() override;

    // -1 leaves a value as it is (minimum and maximum are set only together; a page of 0 is
    // ignored too). The bar is shown and redrawn.
    void SetScroll(int nMin, int nMax, int nPos, int nPage);
    CFlatScrollbar& GetScrollBar() { return m_scrollBar; }
    int GetScrollPos() const { return m_scrollBar.GetScrollPos(); }
    void HideScrollBar();
    void PrintScrollBar(CDC* pDC);

    int GetPosition() const { return m_nPosition; }
    int GetPage() const { return m_nPage; }
    int GetMaximum() const { return m_nMaximum; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    CFlatScrollbar m_scrollBar;
    int m_nPosition;
    int m_nPage;
    int m_nMaximum;
};
