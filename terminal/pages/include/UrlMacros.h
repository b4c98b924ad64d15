#pragma once
// Page and web addresses with run-time macros ([OVK.HTMLSERVER], [OVK.INSTALLFOLDER], ...):
// expansion, its inverse, the resolution of page and link files, the symbol page address.
// The values come from the caller (the application object passes its own).
#include <afxwin.h>

struct CUrlMacroValues
{
    CString strHtmlServer;    // the quote-data manager's HTML server host
    CString strInstallFolder; // root of the folder layout
    CString strAppName;       // the application name
    CString strUserId;        // the quote-data manager's user id
};

// The values of this run: the installation folder, the quote-data manager's HTML server and
// user id (the application adds its name).
CUrlMacroValues GetAppUrlMacroValues();

// Replaces, in this order, [OVK.HTMLSERVER], [OVK.INSTALLFOLDER], [OVK.SYSTEMPAGEFOLDER],
// [OVK.SYMBOL] (only with a symbol), [OV.APPNAME], [OV.USERID]; an ohttp/ohttps address then
// loses everything from its first "|".
CString ExpandUrlMacrosWith(const CUrlMacroValues& values, LPCTSTR pszText, LPCTSTR pszSymbol);

// The HTML server host becomes [OVK.HTMLSERVER], then the installation folder
// [OVK.INSTALLFOLDER]; an empty value replaces nothing.
CString CollapseUrlMacrosWith(const CUrlMacroValues& values, LPCTSTR pszText);

// A text starting with [OVK.RCFILE] without every "[OVK.RCFILE]\"; otherwise empty.
CString StripRcFilePrefix(LPCTSTR pszText);

// The address a page file ("Page" root) or link file ("Link" root) opens, expanded. Errors
// are recorded through ovCommon: the file exception, 35052 (not XML), 35053 (bad link
// document), 35056 (other root).
BOOL ResolveDocumentAddressWith(const CUrlMacroValues& values, LPCTSTR pszPath, CString& strAddress);

// The trend page (kind non-zero) or technical-analysis page (kind 0) address of a symbol:
// the custom page of the system parameters, else the configuration's URL type 0 or 1;
// empty when neither exists.
CString GetSymbolPageAddressWith(const CUrlMacroValues& values, int nKind, LPCTSTR pszSymbol);

// Error codes recorded by ResolveDocumentAddressWith.
const UINT OVK_ERR_FILE_STRUCTURE = 35052;
const UINT OVK_ERR_LINK_FORMAT = 35053;
const UINT OVK_ERR_DOCUMENT_FORMAT = 35056;
