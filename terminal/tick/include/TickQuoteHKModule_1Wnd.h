// CTickQuoteHKModule_1Wnd: the Hong Kong page's quote list: 22 labelled quote and fundamental
// figures of the page's symbol, one a row, with a flat scroll bar when the rows do not fit.
#pragma once

#include "FlatScrollbar.h"
#include "TickNoToolChildWnd.h"

#include <map>

struct HKQuoteRow
{
    char szText[260];
    INT32 nRaw;
};

class CTickQuoteHKModule_1Wnd : public CTickNoToolChildWnd
{
    DECLARE_DYNCREATE(CTickQuoteHKModule_1Wnd)
public:
    enum { kRows = 22, kScrollBarId = 9687 };
    CTickQuoteHKModule_1Wnd();
    ~CTickQuoteHKModule_1Wnd() override;

    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override; // asks for block 16, rebuilds the rows
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;  // nothing: sizes are measured at every paint
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;

    // The 22 rows' texts and raw values from the pane's stock key; FALSE without one.
    BOOL RebuildRows();
    // The row's cached text; its raw value.
    INT32 GetRowText(int nRow, CString& strText) const;
    // The row's field number; 0 for the computed rows.
    static int GetRowField(int nRow);

    // Row height (the taller of the two fonts, plus one), rows that fit and the scroll state.
    int GetRowHeight(CDC* pDC) const;
    void UpdateRowScroll();
    int GetFirstRow() const { return m_nFirst; }
    int GetVisibleRows() const { return m_nVisible; }
    BOOL IsScrollNeeded() const;
    CFlatScrollbar& GetScrollBar() { return m_scroll; }

    // The figures of the computed rows, apart from the window.
    // Market value v (field 132, in 100 millions): "12.5億" from the field text, below 1
    // "2500.0萬"; "--" without a value.
    static CString FormatMarketValue(BOOL bHas, double v, const CString& strFieldText);
    // Price over earnings: the last price, or the previous close when the last is none or 0;
    // "--" without either or without earnings.
    static CString FormatPriceEarnings(BOOL bLast, double dLast, BOOL bClose, double dClose, BOOL bEps, double dEps);
    // The average of n closes (newest first); when the history lacks today, today's price and
    // the n - 1 newest closes. "--" when a close is missing.
    static CString FormatMovingAverage(const double* pCloses, int nCloses, int n, BOOL bLacksToday, double dLast);

protected:
    void DrawRows(CDC* pDC, const CRect& rcContent);
    void DrawList(CDC* pDC, const CRect& rcClient);
    CString MovingAverageRow(int n);
    COLORREF RowColor(int nRow, INT32 nRaw, const CString& strText);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    std::map<int, HKQuoteRow> m_rows;
    CFlatScrollbar m_scroll;
    int m_nFirst;
    int m_nVisible;
    CStockKey* m_pKey;
};
