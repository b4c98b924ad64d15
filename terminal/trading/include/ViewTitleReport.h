#pragma once
// CViewTitleReport: the title view whose rows are the order grid (child 6947, placed where the
// form's placeholder line 1156 was), built from a column table, with optional pooled quotes that
// its clearing releases and a gradient above the grid.
#include "OvtReportCtrl.h"
#include "ViewTitleBase.h"

#define IDC_VIEW_GRID 6947

// A grid column of a view's table: column class, item index, caption string, width, icon (-1
// none), sortable, alignment (0 left, 1 centre, 2 right), editable, visible, auto-size.
struct VIEW_GRID_COLUMN
{
    CRuntimeClass* pClass;
    int nItem;
    UINT nCaption;
    int nWidth;
    int nIcon;
    BOOL bSortable;
    int nAlign;
    BOOL bEditable;
    BOOL bVisible;
    BOOL bAutoSize;
};

// Adds the table's columns to a grid, each captioned by its string (none when the string does
// not exist); FALSE at a column class that cannot be made (the columns before it stay).
BOOL ViewAddTableColumns(COvtReportCtrl* pGrid, const VIEW_GRID_COLUMN* pTable, int nCount);

// The securities order-query grid (11 columns).
extern const VIEW_GRID_COLUMN g_stockQueryColumns[11];

class CViewTitleReport : public CViewTitleBase
{
    DECLARE_DYNCREATE(CViewTitleReport)
public:
    CViewTitleReport();
    explicit CViewTitleReport(UINT nIDTemplate);
    ~CViewTitleReport() override;

    void OnInitialUpdate() override;
    // Releases the rows' pooled quotes (with the pooled flag), deletes their orders and removes
    // every row.
    void ClearRows() override;
    virtual void OnReserved(int nArg);

    // Clears the rows and columns and adds the table's columns; 0 for no table or a column
    // class that cannot be made (the columns before it stay).
    BOOL SetupColumns(const VIEW_GRID_COLUMN* pTable, int nCount);
    BOOL UpdatePriceColumn(LPCTSTR pszSymbol, int nColumn);

    COvtReportCtrl* GetGrid() const { return m_pGrid; }
    BOOL IsPooledQuotes() const { return m_bPooledQuotes; }
    void SetPooledQuotes(BOOL bOn) { m_bPooledQuotes = bOn; }

protected:
    void PaintBackground(CDC* pDC) override;
    CWnd* GetGradientStop() override { return m_pGrid; }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    COvtReportCtrl* m_pGrid;
    BOOL m_bPooledQuotes = FALSE;
};
