// CSizedListCtrl: a kit list with a flat header whose columns are titled from string ids; a
// click on a heading sorts the rows by that column's text.
#pragma once

#include <afxwin.h>

#include <XTFlatHeaderCtrl.h>
#include <XTListCtrl.h>

class CSizedListCtrl : public CXTListCtrl
{
public:
    CSizedListCtrl();

    // One column per string id; grid lines, flat scroll bars and info tips, with check boxes when
    // asked. Columns stay sizable.
    void InsertColumns(const UINT* pStringIDs, int nCount, BOOL bCheckBoxes);
    // Puts the flat header in place of the list's own; with bSize every column is auto-sized.
    BOOL SubclassHeader(BOOL bSize);
    CXTFlatHeaderCtrl& GetFlatHeader() { return m_header; }
    int GetSortedColumn() const { return m_nSortedCol; }
    BOOL IsAscending() const { return m_bAscending; }
    // Sorts the rows by the column's text.
    void SortByColumn(int nCol, BOOL bAscending);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int CALLBACK CompareRows(LPARAM lRow1, LPARAM lRow2, LPARAM lContext);

    CXTFlatHeaderCtrl m_header;
    int m_nSortedCol;
    BOOL m_bAscending;
};
