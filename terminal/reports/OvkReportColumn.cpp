/*
 * Supplies a report column whose default constructor leaves it empty, so that it can be made
 * through its runtime class and take its settings afterwards from Init.
 */
#include "OvkReportColumn.h"

IMPLEMENT_DYNCREATE(COvkReportColumn, CXTPReportColumn)

COvkReportColumn::COvkReportColumn() : CXTPReportColumn(0, "", 0), m_nMinWidth(10), m_nInitialWidth(0) {}

BOOL COvkReportColumn::Init(int nItemIndex, LPCTSTR lpszCaption, int nWidth, BOOL bAutoSize, int nIconID, int /*nFlag1*/,
                            int nAlignment, BOOL bEditable, int /*nFlag2*/)
{
    SetItemIndex(nItemIndex);
    SetCaption(lpszCaption != NULL ? lpszCaption : "");
    SetWidth(nWidth);
    m_nInitialWidth = nWidth;
    SetAutoSize(bAutoSize);
    SetIconID(nIconID);
    // 1 centres, 2 aligns right and other values align left, for the header as well as the cells.
    const int nFlags = nAlignment == 1 ? DT_CENTER : nAlignment == 2 ? DT_RIGHT : DT_LEFT;
    SetAlignment(nFlags);
    SetHeaderAlignment(nFlags);
    SetEditable(bEditable);
    SetSortable(FALSE);
    m_nMinWidth = 10;
    try
    {
        CXTPReportRecordItemEditOptions* pOptions = ResetEditOptions();
        pOptions->m_bAllowEdit = FALSE;
    }
    catch (CMemoryException* e)
    {
        // An MFC exception caught by pointer has to be deleted by the handler; FALSE then makes
        // SetupColumnTable delete the column.
        e->ReportError();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
