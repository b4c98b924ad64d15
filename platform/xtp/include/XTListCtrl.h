#pragma once
// CXTListCtrl: the kit's list control: extended styles set through the kit, column sizing that
// can be switched off, and auto-sized columns.
#include <afxwin.h>
#include <afxcmn.h>

class CXTListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CXTListCtrl)
public:
    CXTListCtrl();
    ~CXTListCtrl() override;

    // The list view's extended style (LVS_EX_*), replacing the old one; returns the old style.
    DWORD SetExtendedStyle(DWORD dwExStyle);
    DWORD GetExtendedStyle() const;
    // TRUE: the user cannot drag or double-click a column divider.
    void DisableColumnSizing(BOOL bDisable) { m_bNoSizing = bDisable; }
    BOOL IsColumnSizingDisabled() const { return m_bNoSizing; }
    // Fits column nCol (-1: every column) to its widest text or its heading.
    void AutoSizeColumn(int nCol = -1);
    int GetColumnCount() const;
    // Columns cannot be dragged narrower than this (0: no limit).
    void SetMinimumColSize(int nWidth) { m_nMinColWidth = nWidth > 0 ? nWidth : 0; }
    int GetMinimumColSize() const { return m_nMinColWidth; }
    // Sorts the rows by the texts of column nCol: type 2 compares them as texts ignoring case,
    // any other type as numbers (thousands separators skipped; a text that is no number counts 0).
    // Rows with equal texts keep their order. FALSE without a window or column.
    BOOL SortList(int nCol, BOOL bAscending, int nSortType = 2);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bNoSizing;
    int m_nMinColWidth = 0;

public:
    // The header's sort mark on column nCol (up when bAsc), the others' cleared; -1 clears all.
    // Returns the column marked before.
    int SetSortImage(int nCol, BOOL bAsc);
    int GetSortedCol() const { return m_nSortedCol; }
    BOOL GetSortAscending() const { return m_bSortAsc; }

private:
    int m_nSortedCol = -1;
    BOOL m_bSortAsc = TRUE;
};

// Sorts the rows of a list by the texts of one column, keeping each row's item data: type 2
// compares texts ignoring case, any other type numbers (thousands separators skipped; a text that
// is no number counts 0).
// Rows with equal texts keep their order.
class CXTSortClass
{
public:
    CXTSortClass(CListCtrl* pList, int nCol) : m_pList(pList), m_nCol(nCol) {}
    // FALSE without a window or column.
    BOOL Sort(BOOL bAscending, int nSortType);

private:
    CListCtrl* m_pList;
    int m_nCol;
};
