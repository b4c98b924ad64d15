#pragma once
// What an option chain grid asks of the option chain pane that holds it (its parent window): the
// rows of the current month, the symbols' quotes, the columns' fields, the sort state, fonts, and
// the reports of the first shown column and of changed widths. The pane implements it.
#include <afxwin.h>

#include <vector>

class CFontEntry;
class CStockList;
class IStockFields;

// One option row: its index in the pane's symbol list (negative for none) and a changed flag per
// column, in column order.
struct COptionRowRecord
{
    INT32 nSymbolIndex = -1;
    std::vector<INT32> changed;
};

class IOptionGridHost
{
public:
    // The row list of a grid (control id 10: the month's first list, otherwise the second) and
    // the symbol list; FALSE when the pane has no month or no list.
    virtual BOOL GetRowSource(UINT nGridId, const std::vector<COptionRowRecord>** ppRows, CStockList** ppList) = 0;
    // The quote of a symbol of the list; null when none.
    virtual const IStockFields* GetRowStock(int nSymbolIndex) = 0;
    // The row shown in visible row 0; -1 without a row source.
    virtual int GetFirstRow() = 0;
    // The field id of a column; FALSE when it has none.
    virtual BOOL GetColumnField(int nColumn, int& nField) = 0;
    // The column with the sort field, the state (0 none, 2 down, other up) and the grid's id.
    virtual void GetSortState(int& nColumn, int& nState, UINT& nGridId) = 0;
    // The settings' font of a kind (0 text, 2 bold digits); null without settings.
    virtual CFontEntry* GetOptionFont(int nKind) = 0;
    virtual void SetFirstColumn(int nColumn) = 0;
    // The grid's widths changed: the pane stores them as its "ColumnWidth".
    virtual void SaveColumnWidths(CWnd* pGrid) = 0;

protected:
    ~IOptionGridHost() = default;
};

inline IOptionGridHost* FindOptionGridHost(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return NULL;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pWnd->GetSafeHwnd()));
    return pParent != NULL ? dynamic_cast<IOptionGridHost*>(pParent) : NULL;
}
