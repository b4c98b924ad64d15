// Sorting and column widths of the quote table pane.
#include "QuotePaneWnd.h"

void CQuotePaneWnd::SortBy(int, BOOL)
{
}

void CQuotePaneWnd::ApplySort(int, CQuoteModeData*)
{
}

void CQuotePaneWnd::OnSortProgress(const void*, int)
{
}

// Reports "no value" for every item: the text is "--" and the number is QUOTE_SORT_NOVALUE.
// CollectPrintData stores both for fields 159 and 160, and PrintCell prints the stored text for
// 159.
void CQuotePaneWnd::ComputeStockValueRatio(int, CString& strText, double& dValue)
{
    strText = "--";
    dValue = QUOTE_SORT_NOVALUE;
}

BOOL CQuotePaneWnd::AutoFitColumns(BOOL)
{
    return FALSE;
}

BOOL CQuotePaneWnd::FitColumnWidths(CFontEntry*, BOOL)
{
    return FALSE;
}

int CQuotePaneWnd::MeasureColumn(int, int, CFontEntry*)
{
    return 0;
}

int CQuotePaneWnd::MeasureHeader(int, int)
{
    return 0;
}

int CQuotePaneWnd::MeasureCellText(int, const CString&)
{
    return 0;
}

BOOL CQuotePaneWnd::FitColumnToContent(int)
{
    return FALSE;
}

BOOL CQuotePaneWnd::FitWidthsFromCache()
{
    return FALSE;
}

void CQuotePaneWnd::OnHeaderClick(int, int)
{
}

void CQuotePaneWnd::OnDividerDrag(BOOL)
{
}

void CQuotePaneWnd::OnColumnResized(int, int)
{
}

void CQuotePaneWnd::OnWidthTimer()
{
}

LRESULT CQuotePaneWnd::OnSortProgressEnd(WPARAM, LPARAM)
{
    return 0;
}
