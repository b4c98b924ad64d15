#pragma once
// CTSTableWnd: the table display of the time-and-sales pane, a column grid of one row per trade.
// Up to five tables share the pane's row ring and display index; each shows the block of display
// positions its block number gives (block * visible rows + row). The newest row is highlighted;
// the code and name texts are underlined under the mouse and send the symbol on a click.
#include "ColumnGridWnd.h"

#include <vector>

class CFontEntry;
class CTSTableRowRing;
class ITSPaneHost;

class CTSTableWnd : public CColumnGridWnd
{
public:
    enum { kHoverTimer = 9027, kHoverPeriod = 600 };

    CTSTableWnd();
    ~CTSTableWnd() override;

    // 0 when made, -1 when the window cannot be made.
    int Create(CWnd* pParent, const RECT& rect, UINT nID);
    void MeasureFonts();
    void ResetColumns();
    void SetColumnWidths(const CUIntArray& widths);
    void SetColumnWidthIfDefined(int nColumn, int nWidth);
    int GetTotalColumnWidth() const;
    void SetRowRing(CTSTableRowRing* pRing)
    {
        if (pRing != NULL)
            m_pRing = pRing;
    }
    void SetDisplayIndex(std::vector<int>* pIndex)
    {
        if (pIndex != NULL)
            m_pDisplayIndex = pIndex;
    }
    void SetBlockIndex(int n) { m_nBlock = n; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    void SetHighlightRow(int nRow);
    void ClearHighlight();
    void RepaintRow(int nRow) { RedrawRow(nRow, TRUE); }
    int GetHoverRow() const { return m_nHoverRow; }
    int GetHoverColumn() const { return m_nHoverColumn; }
    // The ring slot visible row r shows; -1 for none.
    int GetRowSlot(int nRow);

    BOOL HitTestSymbolText(int x, int y, int* pRow, int* pColumn, RECT* pCell, int* pField, CString& strCode,
                           int nRaw);
    BOOL PointOverSymbolText(int x, int y, int nColumn, int nRow);

    void RedrawRow(int nRow, BOOL bWholeRow) override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    ITSPaneHost* GetPane();
    COLORREF Color(int nEntry) const;
    void SetHover(int nRow, int nColumn);
    void InvalidateCell(int nRow, int nColumn);

public:
    // A volume of a row (field 51 or 52) as the table shows it; "--" without a value.
    static void FormatTableVolume(int nValue, CString& strText, const class CTSTableRow& row, int nField);

protected:

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    int m_nBlock;
    CTSTableRowRing* m_pRing;
    std::vector<int>* m_pDisplayIndex;
    BOOL m_bHighlightOn;
    int m_nHighlightRow;
    int m_nVisibleRows;
    int m_nHoverRow;
    int m_nHoverColumn;
    CFontEntry* m_pTextFont;
    CFontEntry* m_pDigitFont;
    int m_nDigitWidth;
    int m_nDigitEllipsisWidth;
    int m_nTextEllipsisWidth;
};
