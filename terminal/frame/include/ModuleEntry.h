#pragma once
// The report page of the order-report window from the main configuration's module maps.
#include <afxwin.h>

class CModuleCatalog;
class CXmlDoc;

// The address of the first entry of map 1505 (application modes 2 and 4) or 1500 (other
// modes) of the first "Module" section; FALSE when that map has no entry.
BOOL GetModuleEntryText(int nAppMode, CString& strText);
// The same from a catalogue of the configured maps, and from a loaded document.
BOOL GetModuleEntryTextFrom(const CModuleCatalog& catalog, int nAppMode, CString& strText);
BOOL GetModuleEntryTextFrom(const CXmlDoc& doc, int nAppMode, CString& strText);
