// CTickQuoteListGridWnd: the quote grid of the related-products and comparison sub-windows. Its
// owner sets the symbol list, the row model, the row count and the row height; each column shows
// the row model's cell of its field (field 121: the grid's relative-price text of the row). A
// click sends WM_NOTIFY 8065 with the visible row to the parent; the owner decides the selection.
#pragma once

#include "TickHoverGridWnd.h"

#include <vector>

class CFontEntry;
class CQuoteRowModel;
class CStockList;
class CTickChildWnd;

class CTickQuoteListGridWnd : public CTickHoverGridWnd
{
public:
    enum { RelativePriceField = 121 };

    CTickQuoteListGridWnd();
    ~CTickQuoteListGridWnd() override;

    // The grid with n columns, all of them frozen; 0, or -1 when the window was not made.
    int Create(CWnd* pParent, RECT rect, UINT nID, int n);
    // One column per width, captioned 40401 + i (set 1) or 40421 + i (set 2).
    BOOL AddColumns(const std::vector<int>& widths, int nCaptionSet);
    void SetColumnField(int nColumn, int nField);
    int GetColumnField(int nColumn) const;
    // A width of 0 leaves the column out.
    void SetColumnWidth(int nColumn, int nWidth);
    // The width of a field's text in the grid's font for the field.
    int GetTextWidth(int nField, const CString& strText);

    void SetSymbolList(CStockList* pList) { m_pList = pList; }
    CStockList* GetSymbolList() const { return m_pList; }
    void SetRowModel(CQuoteRowModel* pModel) { m_pModel = pModel; }
    void SetRowCount(int nCount);
    int GetRowCount() const { return m_nRowCount; }
    void SetRowHeight(int nHeight);
    // The list index of the first row shown.
    void SetTopRow(int nIndex);
    int GetTopRow() const { return m_nTopRow; }
    // The selected visible row (-1 for none); FALSE beyond the filled rows.
    BOOL SetSelectedRow(int nRow);
    int GetSelectedRow() const { return m_nSelRow; }
    // FALSE on the first (last) visible row.
    BOOL MoveSelectionUp();
    BOOL MoveSelectionDown();
    // Repaints the row of the list index when it is shown and one of its cells changed.
    BOOL RedrawRowIfChanged(int nIndex, BOOL bChangedOnly);

    // The relative prices of the rows to a base symbol from the information table of a kind.
    void FillRelativePrices(LPCSTR pszBase, int nInfoKind);
    void ClearRelativePrices();
    // "--" beyond the filled rows.
    CString GetRelativePrice(int nRow) const;

    int GetFilledRowCount() const override;
    CString GetRowTip(int nRow) override;

    int GetTextHeight() override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    CTickChildWnd* GetOwnerWnd() const;
    CFontEntry* GetFieldFont(int nField) const;
    COLORREF Color(int nEntry, COLORREF clrDefault) const;

    CStockList* m_pList;
    CQuoteRowModel* m_pModel;
    int m_nRowCount;
    int m_nTopRow;
    int m_nSelRow;
    std::vector<int> m_fields;
    CStringArray m_relative;
};
