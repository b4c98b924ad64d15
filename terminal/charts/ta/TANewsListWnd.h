// CTANewsListWnd: the headline list of a K-line chart's news panel. It shows the general news of
// the symbol (the news cache, filtered by symbol and date), its own stock news, or the general
// news of the latest days followed by the stock news of the days before, marks one item ">>",
// underlines the row under the mouse, opens a clicked headline in the news reader and hands
// every click on to the chart so that the news panel becomes the selected panel.
#pragma once

#include "ColumnGridWnd.h"
#include "NewsCage.h"

class CNewsCache;

class CTANewsListWnd : public CColumnGridWnd
{
public:
    enum { kHoverTimer = 9095, kHoverPeriod = 300, kMaxRows = 100, kTipLength = 80, TipBase = 1000 };
    enum { kKindGeneral = 0, kKindStock = 1, kKindBoth = 2 };

    CTANewsListWnd();
    ~CTANewsListWnd() override;

    // The window without a header; FALSE when it was not made.
    BOOL CreateList(CWnd* pParent, UINT nID);
    // The three columns (">>", time, headline) for the font and width; once.
    void SetupColumns();
    // Builds the parts of the source that are asked for (kind 0 and 2 the general part, kind 1
    // and 2 the stock part).
    void Query(const CString& strSymbol, const CString& strDate, int nDays, int nKind, BOOL bGeneral, BOOL bStock,
               BOOL bForce = FALSE);
    // A news tick: the announced headline put in place in the general list when it passes its
    // filter; the number added.
    int AddNotified(const CQuoteNotice& notice);
    void DropLists();
    void ClearContents();

    int GetItemCount() const;
    int GetGeneralCount() const;
    // An item's time ("MM/DD hh:mm") and headline; FALSE out of range.
    BOOL GetItemTexts(int nItem, CString& strTime, CString& strTitle) const;
    // The tooltip text of an item: time, two spaces, headline, at most 80 bytes and never
    // half a double-byte character.
    CString GetItemTip(int nItem) const;
    static CString CutText(const CString& strText, int nMax);

    int GetTop() const { return m_nTop; }
    int GetCurrent() const { return m_nCurrent; }
    int GetKind() const { return m_nKind; }
    int GetHoverRow() const { return m_nHoverRow; }
    const CString& GetRangeFrom() const { return m_strFrom; }
    const CString& GetRangeTo() const { return m_strTo; }
    const CString& GetStockDate() const { return m_strStockDate; }
    int GetStockDays() const { return m_nStockDays; }
    CNewsList* GetGeneralList() const { return m_pGeneral; }
    CNewsCache* GetStockList() const { return m_pStock; }

    // Rows that fit the height (0: the client's).
    int GetRowsShown();
    BOOL NeedsScrolling();
    // Moves the first shown item (clamped); TRUE when it moved.
    BOOL ScrollTo(int nTop);
    // Moves the ">>" marker by one; the view follows.
    void MoveCurrent(int nStep);
    // Makes the item current and opens it in the news reader; FALSE when it could not be opened.
    BOOL OpenItem(int nItem);
    // The item under a client point, -1 when none.
    int HitTestItem(CPoint pt);

    int GetRowHeight() override;
    int GetTextHeight() override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL QueryGeneral(const CString& strFrom, const CString& strTo, BOOL bForce);
    BOOL QueryStock(const CString& strDate, int nDays);
    CFont* ListFont();
    BOOL IsBare();
    COLORREF Color(int nEntry, COLORREF clrDefault);
    void SetHoverRow(int nRow);
    // The chart window (the panel's parent); null outside one.
    CWnd* GetChartWnd();
    void PassClickToChart(CPoint point);
    // The record of an item as the reader shows it (156 bytes); FALSE out of range.
    BOOL GetReaderRecord(int nItem, BYTE* pRecord) const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CNewsList* m_pGeneral;
    CNewsCache* m_pStock;
    CNewsFilter m_filter;
    CStringArray m_arrCodes;
    int m_nKind;
    CString m_strSymbol, m_strDate;
    int m_nDays;
    CString m_strFrom, m_strTo;           // the general part's days
    CString m_strStockDate;               // the stock part's last day and day count
    int m_nStockDays;
    int m_nTop;
    int m_nCurrent;
    int m_nHoverRow, m_nHoverColumn;
    RECT m_rcCells[3][kMaxRows];
    int m_nLastWidth, m_nLastHeight;
    BOOL m_bColumns;
};
