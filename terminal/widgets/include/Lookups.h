#pragma once
// Lookups the painting code and the settings sheets share: scheme colours, the user's symbol
// and field colours, symbol display names, clip marks ("...") and small text helpers.
#include <afxwin.h>
#include <afxcoll.h>

class CColorSet;
class CFontEntry;
class CStockKey;

enum
{
    SCHEME_SYMBOL_NAME = 24,     // "SymbolIDName": a symbol without a colour of its own
    SCHEME_SYMBOL_NO_DATA = 25,  // "SymbolIDTextNoData": a symbol the user is not entitled to
    APPMSG_COLOR_TABLE_RESET = 24
};

// Entry i of the scheme; 0 without a scheme.
COLORREF GetSchemeColor(const CColorSet* pColors, int nEntry);

// The colour of a symbol's code and name: entry 25 without entitlement to its exchange,
// otherwise LookUpSymbolColor; 0 without a scheme. pCategories: the category codes of the
// stock library's symbol-category table (null when the table is not there).
COLORREF GetSymbolColor(LPCSTR pszID, CColorSet* pColors, const CStringArray* pCategories);
// The same with the categories of the stock library's info table 6.
COLORREF GetSymbolColor(LPCSTR pszID, CColorSet* pColors);
// The user's colour for the symbol's category (asked of the symbol table), or entry 24.
COLORREF LookUpSymbolColor(LPCSTR pszID, CColorSet* pColors, const CStringArray* pCategories);
COLORREF LookUpSymbolColor(LPCSTR pszID, CColorSet* pColors);
// The same for a known category (below 1: none).
COLORREF PickSymbolColor(CColorSet* pColors, const CStringArray* pCategories, long nCategory);
// The user's stored entry for field 1..count of the field-title manager, or -1.
int LookUpFieldColor(int nFieldIndex, CColorSet* pColors);
// As LookUpFieldColor with the field count given (0: the title manager is not there).
int PickFieldColor(int nFieldIndex, CColorSet* pColors, int nFieldCount);

// The symbol's name, or with bWithCode "name(code)"; the ID itself when the symbol is unknown.
void GetSymbolDisplayName(CString& strText, LPCSTR pszID, BOOL bWithCode);

// The symbol-category codes: column 0 of the rows of info table 6 (none while it is missing).
void GetSymbolCategoryCodes(CStringArray& arrCodes);
// The display text of a code in info table 8 ("name" and "text" of its row), 10 or 11 (its text);
// "Undefined" for a row without one, empty for no row; other types and a missing table give the
// code itself.
void GetInfoDisplayName(CString& strText, LPCSTR pszCode, int nType);
void GetInfoDisplayNameEx(CString& strText, LPCSTR pszCode);
// The code of the first row of info table 8, 10 or 11; empty when there is none.
void GetFirstInfoCode(CString& strText, int nType);
// The same as a value: the series an indicator of table 8, 10 or 11 shows when none is chosen.
CString GetInfoName(int nType);
void GetDefaultInfoCode(CString& strText);

// As many dots (up to three) as fit into the cell's width in the font.
void GetEllipsis(CString& strText, CDC* pDC, CFontEntry* pFont, int nLeft, int nTop, int nRight, int nBottom);
// Shortens a text that does not fit from its start: "..." and the end that fits.
void ElideTextStart(CDC* pDC, CFontEntry* pFont, CString& strText, int nLeft, int nTop, int nRight, int nBottom);

// The screen mode of the main frame that holds a window (the first frame's for null); -1 when
// there is no main frame. The main frame sets the lookup.
int GetFrameScreenMode(CWnd* pWnd = NULL);
typedef int (*FrameScreenModeLookup)(CWnd* pWnd);
void SetFrameScreenModeLookup(FrameScreenModeLookup pfnLookup);
// ">>", the mark of a row with more to show; empty without a main frame or in screen mode 2.
void GetMoreMark(CString& strText, CWnd* pWnd);

// The font manager's text font (default face) at the largest ladder size; null when it cannot
// be made. The entry stays the manager's.
CFontEntry* GetLargestTextFont();

void WrapHtml(LPCSTR pszHead, LPCSTR pszBody, CString& strText);
// Replaces every occurrence; the number of replacements.
int ReplaceText(CString& strText, LPCSTR pszOld, LPCSTR pszNew);
// The items of a comma list, each unless it occurs in the items already taken.
void SplitExtAttrText(LPCSTR pszText, CStringArray& arrItems);
// The stock's extended attribute 12 ("V1") split so.
void SplitExtAttrList(const CStockKey* pStock, CStringArray& arrItems);
