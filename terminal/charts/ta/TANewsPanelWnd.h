// CTANewsPanelWnd: the news panel a K-line chart shows as its last panel (control 9090): the
// headline list of the chart's symbol and its flat scroll bar. The chart hands it the source
// (symbol, newest day, day count and kind), the market-data news events and the Up, Down and
// Enter keys.
#pragma once

#include <afxwin.h>

#include "FlatScrollbar.h"
#include "TANewsListWnd.h"

class CTANewsPanelWnd : public CWnd
{
public:
    enum { kListId = 9093, kScrollId = 9091, kScrollWidth = 16 };

    CTANewsPanelWnd();
    ~CTANewsPanelWnd() override;

    BOOL Create(CWnd* pParent, UINT nID);
    // Stores the source, drops both lists, queries both parts and lays out.
    void SetSource(const CString& strSymbol, const CString& strDate, int nDays, int nKind);
    // A market-data news event forwarded by the chart.
    void OnNewsEvent(const CQuoteNotice& notice);
    // Enter opens the current item; Up and Down move the marker.
    void OnChartKey(UINT nKey);
    void Refresh();
    void ClearLists();
    void OnColorsChanged();
    // Takes the colours of the frame's scheme again.
    void RefreshColors() { OnColorsChanged(); }
    // The list (and the scroll bar when shown) drawn into the DC at their offsets.
    void PrintTo(CDC* pDC, int nScale);

    const CString& GetSymbol() const { return m_strSymbol; }
    const CString& GetDate() const { return m_strDate; }
    int GetDays() const { return m_nDays; }
    int GetKind() const { return m_nKind; }
    CTANewsListWnd& GetList() { return m_list; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    void Layout();

protected:
    void UpdateScrollBar();
    BOOL IsBare();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    CTANewsListWnd m_list;
    CFlatScrollbar m_scroll;
    CString m_strSymbol;
    CString m_strDate;
    int m_nDays;
    int m_nKind;
};
