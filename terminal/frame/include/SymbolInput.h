// Typed symbol texts made symbol identifiers: code "." market, code and name, a name alone, or
// the symbol search dialog; the display text of a symbol record; the indicator searches.
#pragma once

#include <afxwin.h>

#include "KNRecords.h"
#include "SymbolInputResolver.h"

// 1 with the identifier when the text was resolved; 0 without a symbol-list manager or when the
// search dialog was cancelled.
int ResolveSymbolInput(CWnd* pOwner, LPCTSTR pszText, CString& strID);
// "code name": the code cut before its first "." for a symbol of a default exchange, else the
// whole identifier.
CString FormatSymbolEntryText(const SymbolInfo& info);
// 0 for an unknown identifier, else 1 with FormatSymbolEntryText of its record.
int GetSymbolDisplayText(LPCTSTR pszID, CString& strText);
// The two above as the pages' symbol input resolver.
ISymbolInputResolver* GetFrameSymbolInput();
// The symbol-list manager's indicator searches: 0 without one, else 1 (the outputs are what the
// dialog left).
int SearchFinancialIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2);
int SearchCommodityIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2);
int SearchOptionIndicator(CWnd* pOwner, LPCTSTR pszText, CString& strOut1, CString& strOut2, CString& strOut3);

// The market-data service's symbol search (the client library's KNFindSymbol; its array is
// freed with CoTaskMemFree). A test may put in its own and put the library's back (NULL).
typedef int (*SymbolFindCall)(const char* text, SymbolInfo** out, int* count, int seeInvisible);
void SetSymbolFindCall(SymbolFindCall pfn);
