#pragma once
// CViewTitleListView: the title view whose rows are a report-style list (control 1201), each
// item's data an order the view owns: the themed header with its sort cycle (ascending,
// descending, default order by sequence number), symbol sort, side colours and the list's own
// column fitting.
#include <XTFlatHeaderCtrl.h>
#include <XTListCtrl.h>

#include "ViewTitleBase.h"

class CQuoteHeaderTheme;

#define IDC_VIEW_LIST 1201
#define IDC_VIEW_TOTALS 1202

// A list column of a view's table: caption string, format (0 left, 1 right), width in pixels.
struct VIEW_LIST_COLUMN
{
    UINT nCaption;
    int nFormat;
    int nWidth;
};

// The list's header: the kit's flat header painted with the trading lists' theme.
class CViewListHeader : public CXTFlatHeaderCtrl
{
public:
    CViewListHeader();
    ~CViewListHeader() override;
    // Takes over a theme (the previous one is deleted).
    void SetTheme(CQuoteHeaderTheme* pTheme);
    CQuoteHeaderTheme* GetTheme() const { return m_pTheme; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CQuoteHeaderTheme* m_pTheme = nullptr;
};

// The totals lines of the list views: a header-less owner-drawn list (1202) whose rows refuse
// selection and whose values are written with a format through the number text.
class CViewTotalsList : public CXTListCtrl
{
public:
    // Columns (format, width) and one or more rows.
    BOOL Setup(const int* pFormats, const int* pWidths, int nColumns, int nRows);
    void SetLabel(int nRow, int nColumn, UINT nString);
    // -1 gives an empty cell.
    void SetValue(int nRow, int nColumn, double dValue, LPCTSTR pszFormat);
    CString GetCellText(int nRow, int nColumn) { return GetItemText(nRow, nColumn); }
};

// The measure and draw messages of a view's totals list (control 1202): item height 1.6 times
// "國", drawn by the view's DrawListItem. TRUE when the message was the list's.
BOOL ViewTotalsMessage(CViewTitleBase* pView, CListCtrl& totals, UINT message, WPARAM wParam, LPARAM lParam,
                       LRESULT* pResult);

class CViewTitleListView : public CViewTitleBase
{
    DECLARE_DYNCREATE(CViewTitleListView)
public:
    CViewTitleListView();
    explicit CViewTitleListView(UINT nIDTemplate);
    ~CViewTitleListView() override;

    virtual BOOL SetupColumns(const VIEW_LIST_COLUMN* pTable, int nCount);
    virtual int RestoreDefaultOrder();
    // Inserts a row for an order (the list takes it over); 0 in the base.
    virtual BOOL AddOrderRow(COrder* pOrder);
    virtual void Relayout(int cx, int cy);
    virtual void SortByColumn(int nColumn, BOOL bAscending);
    // How a column's texts sort: 2 as texts (the base), anything else as numbers.
    virtual int SortTypeOf(int /*nColumn*/) const { return 2; }

    void ClearRows() override;
    void OnInitialUpdate() override;

    // Rows by symbol ignoring case, reinserted through AddOrderRow; 1.
    int SortBySymbol(CListCtrl* pList, BOOL bAscending);
    // A header's sort of a list whose column nSymbolColumn sorts by symbol (SortBySymbol, the sort
    // remembered and marked), any other as SortByColumn of this class; then the side colours again.
    void SortWithSymbolColumn(int nColumn, BOOL bAscending, int nSymbolColumn);
    // Buy rows on "BuyBase" (39), sell rows on "SellBase" (40).
    void ColorRowsBySide();
    // Each captioned column as wide as its widest text or caption plus 12 (it can narrow).
    static void AutoFitColumns(CListCtrl* pList);
    using CViewTitleBase::AutoFitColumns;

    CXTListCtrl& GetList() { return m_wndList; }
    CViewTotalsList& GetTotals() { return m_wndTotals; }
    CViewListHeader& GetHeader() { return m_wndHeader; }
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsSortAscending() const { return m_bSortAscending; }
    BOOL IsPooledQuotes() const { return m_bPooledQuotes; }
    void SetPooledQuotes(BOOL bOn) { m_bPooledQuotes = bOn; }
    // The background of a row after ColorRowsBySide (CLR_NONE: the list's own).
    COLORREF GetRowBackColor(int nItem) const;

protected:
    // A figure printed with the format (as an int when bInt), grouped as the orders show numbers.
    static CString FormatFigure(LPCTSTR pszFormat, double d, BOOL bInt);

    void CreateTitleControls() override;
    void PaintBackground(CDC* pDC) override;
    CWnd* GetGradientStop() override { return &m_wndList; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The items' orders by sequence number (equal numbers in row order); the items are deleted.
    void TakeOrdersBySequence(CArray<COrder*, COrder*>& orders);
    // A row at the end for an order: the first column's text, then nCells cells from column 1;
    // the order is the row's data and keeps its index. FALSE when the row cannot be inserted.
    BOOL AppendOrderRow(COrder* pOrder, LPCTSTR pszFirst, const CString* pCells, int nCells);
    // The view has the form's totals line (1202) under the list: taken over with the title
    // controls, its measure, draw and change messages handled.
    void UseTotalsLine() { m_bTotalsLine = TRUE; }
    // The totals line along the bottom above the footer strip (its own height, the view's width);
    // the height for Relayout that leaves the list above it.
    int PlaceTotalsLine(int cx, int cy);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CXTListCtrl m_wndList;
    CViewListHeader m_wndHeader;
    CViewTotalsList m_wndTotals;
    BOOL m_bTotalsLine = FALSE;
    BOOL m_bPooledQuotes = FALSE;
    int m_nSortColumn = -1;
    BOOL m_bSortAscending = TRUE;
    BOOL m_bSideColors = FALSE;
};
