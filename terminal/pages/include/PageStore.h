// Pages kept in the resource store: the store name of a page location ("[OVK.RCFILE]\name")
// and the store calls the page document makes.
#pragma once

#include <afxwin.h>

#define PAGE_STORE_PREFIX "[OVK.RCFILE]"

// 1 with the name for a store location, 0 for any other location, -1 for a store name with
// folder parts ("..", "\", "/", ":") or none at all: such a name reaches no file.
int ParsePageStoreName(LPCTSTR pszLocation, CString& strName);
// The store name of a location, empty when it is none (or refused).
CString GetPageStoreName(LPCTSTR pszLocation);
// The page's text; FALSE with 35059 (no such page) or 20003 (not readable) recorded.
// Reads a store entry whole into the text: 1; 0 when the store has no such entry (or refuses the
// name); -1 with error 20003 when it cannot be read.
int ReadStoreEntryText(LPCTSTR pszName, CString& strText);
BOOL LoadStorePageText(const CString& strName, CString& strText);
BOOL SaveStorePage(const CString& strName, CMemFile& file);
void ResetStorePage(const CString& strName);
// Pages are served from the store.
BOOL IsStoreLoadSource();
