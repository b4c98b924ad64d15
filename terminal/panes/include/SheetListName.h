// The text a settings page shows for a symbol-list reference. Two forms: a user or holding list's
// name, a group's name, "全部商品", or "預設" with the default list's name; or (the quote and
// multi-chart pages) the list's or group's name with the default list's name for any other.
#pragma once

#include <afxwin.h>

class COVSymbolListMgr;
class COVTitleMgr;
class CSymbolListRef;

// FALSE, and the text left as it was, when a list or group of kind 1, 2, 3 or 6 has no name (or
// there is no manager).
BOOL GetSheetListName(COVSymbolListMgr* pLists, const CSymbolListRef& ref, CString& strText);
// The second form: kinds 1 and 6 with an empty or unknown ID and any kind but 2 and 3 give the
// default list's name; FALSE, and the text left as it was, for a group of kind 2 or 3 without a
// name (or without a manager).
BOOL GetPageListName(COVSymbolListMgr* pLists, int nType, const CString& strID, CString& strText);
// The third form (the filter pages): a user or holding list's name, a group's name of kind 2, or
// for any other kind the reference's text without its kind ("4," gives ""); empty without a
// manager or name.
CString GetFilterListName(COVSymbolListMgr* pLists, int nKind, const CString& strID);
// The same for a reference as a filter page loads it: kind 0 gives the default list's name.
CString GetFilterListName(COVSymbolListMgr* pLists, const CSymbolListRef& ref);
// The name of the manager's default list; empty without one.
CString GetDefaultListName(COVSymbolListMgr* pLists);
// Runs the list picker from the reference's list (nFlag as the page passes it to DoSelectUI);
// TRUE, with the chosen kind and ID in the reference, when the user chose one (FALSE keeps it).
BOOL PickSheetList(CWnd* pPage, COVSymbolListMgr* pLists, int nFlag, CSymbolListRef& ref);
// The quote-data manager's symbol-list and column-set (title) managers; null without them.
COVSymbolListMgr* GetSheetListMgr();
COVTitleMgr* GetSheetTitleMgr();
// The column-set ID when a set has it, else the default set's (the ID as it is without one).
CString GetExistingTitleID(const CString& strID);
