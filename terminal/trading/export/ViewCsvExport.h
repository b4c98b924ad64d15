#pragma once
// CSV export of the trading views: the save dialog that remembers its folder ("USERFOLDER" of
// "Settings"), the order grid's and the list's rows as comma-separated Big5 lines without
// quoting (cells lose their commas), with an optional product-code column, written whole
// through a temporary file.
#include <afxcmn.h>
#include <afxtempl.h>

class COvtReportCtrl;

// The chosen path (".csv" appended unless the extension is csv in any case); empty when
// cancelled or when another dialog is open. A title of null: "開啟.csv檔" or "存成.csv檔".
CString ViewChooseCsvFile(CWnd* pParent, BOOL bOpen, LPCTSTR pszDefExt, LPCTSTR pszTitle, LPCTSTR pszFileName,
                          LPCTSTR pszFilter, DWORD dwFlags);
// The grid's columns of the listed numbers, in list order, rows in the order they were added;
// "商品代碼" and the row order's symbol id after the column numbered nProductColumn.
void ViewExportReportCsv(CWnd* pView, COvtReportCtrl* pGrid, const CArray<int, int>& columns, int nProductColumn);
// The list's first nCount columns.
void ViewExportListCsv(CWnd* pView, CListCtrl* pList, int nCount, int nProductColumn);
// "," and the field, or the field alone at the start of a line.
void AppendCsvField(CString& strText, LPCTSTR pszField);
// The text written to a file through a temporary file beside it; on failure the standard
// file-error message and FALSE (an existing file stays as it was).
BOOL ViewWriteCsvFile(CWnd* pView, LPCTSTR pszPath, const CString& strText);
// The folder the next dialog opens in when the registry names none.
CString ViewGetLastCsvFolder();
