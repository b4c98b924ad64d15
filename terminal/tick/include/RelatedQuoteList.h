// CRelatedQuoteList: the quote grid of the related-products and comparison sub-windows. Its owner
// sets the symbol list, the row model (its changed cells are the highlights), the row count and
// the row height; each column shows the row model's cell of its field (field 121: the extra text
// of the row). The symbol name works as a link: resting on it underlines it, a click or double
// click opens the symbol in the linked panes (in layout 6 in the Hong Kong page), a right click
// shows the symbol's menu. A click also sends WM_NOTIFY 8065 with the visible row to the parent.
#pragma once

#include "TickHoverGridWnd.h"

#include <vector>

class CFontEntry;
class CQuoteRowModel;
class CStockList;
class CTickChildWnd;

class CRelatedQuoteList : public CTickHoverGridWnd
{
public:
    enum { ExtraTextField = 121, RelativePriceField = ExtraTextField, SymbolMenuCommand = 6118 };

    CRelatedQuoteList();
    ~CRelatedQuoteList() override;

    // The grid with n columns, all of them frozen; 0, or -1 when the window was not made.
    int CreateList(CWnd* pParent, RECT rect, UINT nID, int n);
    // One column per width, captioned 40401 + i (set 1) or 40421 + i (set 2); another set, or a
    // column past the set's titles, gets an empty title.
    BOOL AddColumns(const std::vector<int>& widths, int nCaptionSet);
    void SetFieldID(int nColumn, int nField);
    int GetFieldID(int nColumn) const;
    // A width of 0 leaves the column out.
    void SetColumnWidthValue(int nColumn, int nWidth);
    // The width of a field's text in the grid's font for the field.
    int GetTextWidth(int nField, const CString& strText);

    void SetSymbolList(CStockList* pList) { m_pList = pList; }
    CStockList* GetSymbolList() const { return m_pList; }
    void SetRowModel(CQuoteRowModel* pModel) { m_pModel = pModel; }
    void SetRowCount(int nCount);
    int GetRowCount() const { return m_nRowCount; }
    void SetRowHeight(int nHeight);
    // The list index of the first row shown.
    void SetFirstRow(int nIndex);
    int GetFirstRow() const { return m_nTopRow; }
    // The selected visible row (-1 for none); FALSE beyond the filled rows.
    BOOL SelectRow(int nRow);
    int GetSelectedRow() const { return m_nSelRow; }
    // FALSE on the first (last) visible row.
    BOOL SelectPrevious();
    BOOL SelectNext();
    // Repaints the row of the list index when it is shown and one of its cells changed.
    BOOL RedrawItem(int nIndex, BOOL bChangedOnly);
    void EnableHighlightTimer(BOOL bOn) { CTickHoverGridWnd::SetHoverTimer(bOn); }
    // Takes the highlight off the shown rows' cells changed more than a second before nNow
    // (seconds); the rows that lost one are repainted unless the pane holds repaints back.
    void ClearExpiredHighlights(INT32 nNow);

    // The extra texts of the rows from the information table of a kind looked up with a stock ID:
    // a record of three texts whose second is the row's symbol gives its third, else "--".
    void LoadExtraTexts(LPCSTR pszStockID, int nInfoKind);
    void ClearExtraTexts();
    // "--" beyond the filled rows.
    CString GetExtraText(int nRow) const;

    // The list index whose name the mouse rests on (-1 for none), and the last one that was.
    int GetHoverItem() const { return m_nHotRow >= 0 ? m_nTopRow + m_nHotRow : -1; }
    int GetLastHoverItem() const { return m_nLastHover; }
    void GetLastHoverSymbol(CString& strID) const;
    // The area of a visible row's name in a column of field 2 (empty when it has none).
    CRect GetNameRect(int nRow, int nColumn);

    int GetFilledRowCount() const override;
    // Nine lines "label ： value" of the row's symbol; empty without a valid quote.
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
    int HitTestHotRow(CPoint point) override;
    void OnHotRowChanged(int nOld, int nNew) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The symbol of the hovered row, when the point lies in column 0 of that row.
    BOOL HitHoveredName(CPoint point, CString& strID);
    void LinkSymbol(const CString& strID, int nFlag);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CStockList* m_pList;
    CQuoteRowModel* m_pModel;
    int m_nRowCount;
    int m_nTopRow;
    int m_nSelRow;
    int m_nLastHover;
    std::vector<int> m_fields;
    CStringArray m_relative;
};
