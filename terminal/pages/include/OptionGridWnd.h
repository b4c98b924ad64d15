#pragma once
// COptionGridWnd: one side of the option chain (control ids 10 and 11): a column grid whose rows,
// symbols, fields and sort state come from the option chain pane (IOptionGridHost). It paints
// the values with the shared field cells, highlights the header cell under the mouse, draws the
// pane's sort mark, frames changed values and hands every width change back to the pane.
#include "ColumnGridWnd.h"
#include "OptionGridHost.h"

class COptionGridWnd : public CColumnGridWnd
{
public:
    COptionGridWnd();
    ~COptionGridWnd() override;

    virtual void Reset();
    void SetColumns(const CStringArray& titles, const CUIntArray& first, const CUIntArray& second);
    void SetColumnWidthSync(int nColumn, int nWidth, BOOL bRedraw);
    void GetCurrentWidths(CUIntArray& widths) const;
    void SetWidthSource(int nFlag) { m_nWidthSource = nFlag; }
    void InvalidateRowAt(int nRow);
    void InvalidateCellAt(int nRow, int nColumn);
    int GetFirstShownColumn(BOOL& bWhole) const;
    int GetLastShownColumn(BOOL& bWhole) const;
    int GetHoverColumn() const { return m_nHoverColumn; }
    // A fixed text height of the rows (-1: the text font's).
    void SetFixedRowHeight(int nHeight) { m_nFixedRowHeight = nHeight; }

    void LayoutColumns() override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    IOptionGridHost* Host() const { return FindOptionGridHost(const_cast<COptionGridWnd*>(this)); }
    COLORREF Color(int nEntry);
    const COptionRowRecord* RowRecord(int nRow, CStockList** ppList);
    void FitAnchoring(int W, int L);
    void RepaintHeaderCell(int nColumn);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    int m_nWidthSource;
    int m_nHoverColumn;
    CUIntArray m_preferredWidths;
    CUIntArray m_currentWidths;
};
