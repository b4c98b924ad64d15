#pragma once
// Shared steps of the overseas account history views: the date pickers (1270 from, 1271 to) read
// as yyyymmdd, the date-range check, one account query through the trading proxy, and the
// failed order's message behind a status link.
#include <KRProxy2.h>
#include <ovTrade.h>

#include "OvtReportCtrl.h"
#include "ViewTitleReport.h"

class CViewBase;


#define IDC_HISTORY_FROM 1270
#define IDC_HISTORY_TO 1271
#define IDC_HISTORY_UNTIL 1141

class CColorStatic;

// The history form's controls (the date pickers' class registered first) and its " 至 " label.
void ViewCreateHistoryForm(CViewTitleBase& view, CColorStatic& until);
// The date pickers show yyyy/mm/dd.
void ViewSetPickerFormats(CWnd& view);
// A string of the resources (empty for 0 or a missing one).
CString ViewLoadText(UINT nId);

// The picker's date as yyyymmdd; 0 without the picker or a date.
int ViewPickerDate(const CWnd* pView, UINT nPicker);
BOOL ViewSetPickerDate(CWnd* pView, UINT nPicker, int nDate);
// Both pickers there and the from date not later than the to date; otherwise "查詢日期設定錯誤"
// (error icon) and FALSE.
BOOL ViewCheckDateRange(CWnd* pView);

// The request of the record for the view's selected account, its answer and typed result; FALSE
// on any failure (every interface obtained is released).
template <class Info, class Typed>
BOOL ViewAskAccountQuery(const CViewTitleBase& view, BOOL (*pRequest)(IKRTradeObj*, ITSRequest**, const Info*),
                         const Info* pInfo, BOOL (*pResult)(ITSResult*, Typed*), Typed& typed)
{
    CViewTitleBase::CAccountQuery call;
    return call.Ask(&view, pRequest, pInfo, pResult, typed);
}

// A status link's click on a row of that class: unless the order's error text is ":" (any case),
// "%s\r\n%s" of the text as two labelled lines and "委託失敗" with the error icon. FALSE when
// nothing was shown.
BOOL ViewShowOrderErrorLink(CWnd* pView, XTP_NM_REPORTRECORDITEM* pNotify, CRuntimeClass* pRowClass);

// The status link notification of the grid (-54 of child 6947) for rows of that class: the
// message shown as ViewShowOrderErrorLink does; FALSE for any other notification.
BOOL ViewHistoryLinkNotify(CWnd* pView, LPARAM lParam, CRuntimeClass* pRowClass);
// The grid's first nCount columns to a CSV file, the product code after nProductColumn (-1: none).
void ViewExportFirstColumns(CWnd* pView, COvtReportCtrl* pGrid, int nCount, int nProductColumn);
// The grid (and a summary list of that content width) laid out over the client area above the
// footer; nothing for an empty view or a grid without window.
void ViewLayoutGrid(CViewBase& view, COvtReportCtrl* pGrid, CListCtrl* pList = NULL, int nListWidth = 0);
// The query button there and enabled.
BOOL ViewIsQueryEnabled(CViewTitleBase& view);

// A label of the time of a query: the caption string (0: none) before the bracketed time of a
// result (the local time when it has none).
void ViewShowQueryTime(CViewTitleBase& view, UINT nCaption, LPCSTR pszResultTime);
