// The text a settings page shows for a symbol-list reference: a user or holding list's name, a
// group's name, "全部商品", or "預設" with the default list's name.
#pragma once

#include <afxwin.h>

class COVSymbolListMgr;
class CSymbolListRef;

// FALSE, and the text left as it was, when a list or group of kind 1, 2, 3 or 6 has no name (or
// there is no manager).
BOOL GetSheetListName(COVSymbolListMgr* pLists, const CSymbolListRef& ref, CString& strText);
