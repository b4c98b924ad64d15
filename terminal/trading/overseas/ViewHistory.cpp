// Shared steps of the overseas account history views.
#include "ViewHistory.h"

#include <commctrl.h>
#include <mbstring.h>

#include "AppMessages.h"
#include "ColorStatic.h"
#include "OvtReportCtrl.h"
#include "StockTradeRec.h"
#include "HtmlMessageWnd.h"
#include "ViewBase.h"
#include "ViewCsvExport.h"
#include "ViewFormTemplate.h"

// The date picker and list view classes must be registered before the form's controls are created,
// or creating those windows would fail. The formats come last because they are sent to existing
// pickers.
void ViewCreateHistoryForm(CViewTitleBase& view, CColorStatic& until)
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    ViewCreateFormControls(&view, view.GetTemplateId());
    if (until.GetSafeHwnd() == NULL && view.GetDlgItem(IDC_HISTORY_UNTIL) != NULL)
        until.SubclassDlgItem(IDC_HISTORY_UNTIL, &view);
    ViewSetPickerFormats(view);
}

void ViewSetPickerFormats(CWnd& view)
{
    // The long date of the locale carries the weekday, wider than the pickers.
    for (UINT nPicker : {IDC_HISTORY_FROM, IDC_HISTORY_TO})
        if (CWnd* pPicker = view.GetDlgItem(nPicker))
            pPicker->SendMessage(DTM_SETFORMATA, 0, (LPARAM) "yyyy/MM/dd");
}

CString ViewLoadText(UINT nId)
{
    CString str;
    if (nId != 0)
        str.LoadString(nId);
    return str;
}

// 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305. A picker set to no date answers
// something other than GDT_VALID and so gives 0.
int ViewPickerDate(const CWnd* pView, UINT nPicker)
{
    CWnd* pPicker = pView != NULL ? pView->GetDlgItem(nPicker) : NULL;
    SYSTEMTIME st = {};
    if (pPicker == NULL || pPicker->SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID)
        return 0;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

// Undoes ViewPickerDate: 20240305 splits into 2024, 202403 % 100 = 3 and 5. The date is not
// checked here; a refusal by the picker comes back as FALSE.
BOOL ViewSetPickerDate(CWnd* pView, UINT nPicker, int nDate)
{
    CWnd* pPicker = pView != NULL ? pView->GetDlgItem(nPicker) : NULL;
    SYSTEMTIME st = {};
    st.wYear = (WORD)(nDate / 10000);
    st.wMonth = (WORD)(nDate / 100 % 100);
    st.wDay = (WORD)(nDate % 100);
    return pPicker != NULL && pPicker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&st) != 0;
}

// Dates as yyyymmdd compare in calendar order as plain numbers. Equal dates pass as a range of one
// day; a 0 from either picker fails.
BOOL ViewCheckDateRange(CWnd* pView)
{
    const int nFrom = ViewPickerDate(pView, IDC_HISTORY_FROM);
    const int nTo = ViewPickerDate(pView, IDC_HISTORY_TO);
    if (nFrom != 0 && nTo != 0 && nFrom <= nTo)
        return TRUE;
    ShowMessageId(pView, 37458, MB_ICONERROR);
    return FALSE;
}

BOOL ViewShowOrderErrorLink(CWnd* pView, XTP_NM_REPORTRECORDITEM* pNotify, CRuntimeClass* pRowClass)
{
    // A negative nHyperlink means the click did not hit a link.
    if (pNotify == NULL || pNotify->pRow == NULL || pNotify->pColumn == NULL || pNotify->nHyperlink < 0)
        return FALSE;
    CStockTradeRec* pRow = DYNAMIC_DOWNCAST(CStockTradeRec, pNotify->pRow->GetRecord());
    const COrder* pOrder = pRow != NULL && pRow->IsKindOf(pRowClass) ? pRow->GetOrder() : NULL;
    if (pOrder == NULL || _mbsicmp((const unsigned char*)(LPCSTR)pOrder->strErrorText, (const unsigned char*)":") == 0)
        return FALSE;
    // Formatting works on a copy, so the order keeps its own error text.
    CString strError = pOrder->strErrorText;
    ViewFormatErrorText(strError);
    CString strFailed, strText;
    strFailed.LoadString(37461);
    strText.Format("%s\r\n%s", (LPCTSTR)strError, (LPCTSTR)strFailed);
    ShowMessage(pView, strText, MB_ICONERROR);
    return TRUE;
}

// The caption is set even for id 0, so an empty one replaces that of an earlier query.
void ViewShowQueryTime(CViewTitleBase& view, UINT nCaption, LPCSTR pszResultTime)
{
    CString strCaption;
    if (nCaption != 0)
        strCaption.LoadString(nCaption);
    view.SetTimeCaption(strCaption);
    view.ShowResultTime(pszResultTime);
}

// The code is unsigned in NMHDR and the notification number negative, hence the cast. TRUE means
// the notification was this link's, even if the row had no message to show.
BOOL ViewHistoryLinkNotify(CWnd* pView, LPARAM lParam, CRuntimeClass* pRowClass)
{
    const NMHDR* pHdr = (const NMHDR*)lParam;
    if (pHdr == NULL || pHdr->idFrom != IDC_VIEW_GRID || (int)pHdr->code != XTP_NM_REPORT_HYPERLINK)
        return FALSE;
    ViewShowOrderErrorLink(pView, (XTP_NM_REPORTRECORDITEM*)lParam, pRowClass);
    return TRUE;
}

// A count of 3 exports columns 0, 1 and 2, numbered from 0 like nProductColumn.
void ViewExportFirstColumns(CWnd* pView, COvtReportCtrl* pGrid, int nCount, int nProductColumn)
{
    CArray<int, int> columns;
    for (int i = 0; i < nCount; ++i)
        columns.Add(i);
    ViewExportReportCsv(pView, pGrid, columns, nProductColumn);
}

// A list without a window is passed on as null, so the layout never has to place it.
void ViewLayoutGrid(CViewBase& view, COvtReportCtrl* pGrid, CListCtrl* pList, int nListWidth)
{
    CRect rc;
    view.GetClientRect(&rc);
    if (rc.IsRectEmpty() || pGrid == NULL || pGrid->GetSafeHwnd() == NULL)
        return;
    view.RecalcLayout(rc, pGrid, pList != NULL && pList->GetSafeHwnd() != NULL ? pList : NULL, nListWidth,
                      view.GetFooterWnd());
}

// The window is tested first, since IsWindowEnabled needs an existing one.
BOOL ViewIsQueryEnabled(CViewTitleBase& view)
{
    CXTButton& button = view.GetQueryButton();
    return button.GetSafeHwnd() != NULL && button.IsWindowEnabled();
}
