/*
 * Turns symbol, field and table codes into the colours and texts a quote widget draws, and adds a
 * few text helpers. A symbol's colour is found by its category, a field's by its index; CheckTable
 * vets the stored table before either is read. A size mismatch there empties the saved setting,
 * reloads the CColorSet and sends a message, so merely asking for a colour can change shared
 * state. The screen mode comes from one function pointer, which must be registered before
 * GetMoreMark can yield a mark.
 */
#include "Lookups.h"

#include <OVSProxyApi.h>

#include "ColorSet.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "QuoteDataMgr.h"
#include "SysParam.h"
#include "ovStock.h"
#include "ovTitle.h"

#include <vector>

namespace
{
enum
{
    FIELD_SYMBOL_NAME = 2,
    FIELD_SYMBOL_CATEGORY = 172,
    INFO_SYMBOL_CATEGORIES = 6,
    INFO_CODES = 8
};

// GetInfoDisplayName and GetFirstInfoCode query just these types; for another type the first
// returns the code unchanged and the second an empty text.
bool IsCodeTable(int nType)
{
    return nType == 8 || nType == 10 || nType == 11;
}

// A stored colour table that no longer matches its reference table: the stored text is emptied
// and saved, the scheme reloads it and every instance is told.
void ResetColorTable(CColorSet* pColors, BOOL bSymbols)
{
    CSysParam& param = GetSysParam();
    if (bSymbols)
    {
        param.SetSymbolColor("");
        param.Save();
        pColors->LoadColorList2();
        pColors->ClearSymbolCategories();
    }
    else
    {
        param.SetFieldColor("");
        param.Save();
        pColors->LoadColorList();
    }
    OVSCall("", -1, APPMSG_COLOR_TABLE_RESET, "");
}

// Checks a stored table against its reference count. A missing or empty reference (the market
// data has not arrived) proves nothing: the table is kept. FALSE when the table is unusable.
BOOL CheckTable(CColorSet* pColors, BOOL bSymbols, int nStored, int nReference)
{
    if (nStored == 0 || nReference <= 0)
        return FALSE;
    // Each reference row owns three stored colours, one per style, so 40 rows need exactly 120
    // entries.
    if (nStored != 3 * nReference)
    {
        ResetColorTable(pColors, bSymbols);
        return FALSE;
    }
    return TRUE;
}

// The ID without the default exchange's suffix: the part before the last point when the symbol
// table would add that very suffix to it.
CString DisplayCode(CQuoteDataMgr* pMgr, const CString& strID)
{
    // A result of zero or less covers both an ID without a point and one that starts with it;
    // neither has a code to split off. "ABC.X" becomes "ABC" only if the manager maps "ABC" back
    // to "ABC.X".
    const int nPoint = strID.ReverseFind('.');
    if (nPoint <= 0)
        return strID;
    const CString strCode = strID.Left(nPoint);
    return pMgr->GetDefaultExchangeSymbol(strCode) == strID ? strCode : strID;
}

FrameScreenModeLookup g_pfnScreenMode = NULL;

int Width(CDC* pDC, CFontEntry* pFont, const CString& str)
{
    return pFont != NULL ? pFont->MeasureText(pDC, str).cx : 0;
}
} // namespace

COLORREF GetSchemeColor(const CColorSet* pColors, int nEntry)
{
    return pColors != NULL ? pColors->GetColor(nEntry) : 0;
}

COLORREF GetSymbolColor(LPCSTR pszID, CColorSet* pColors, const CStringArray* pCategories)
{
    if (pColors == NULL)
        return 0;
    // Starts as FALSE, so a null ID or a missing manager ends in the no-data colour without a
    // table lookup.
    BOOL bAuthorised = FALSE;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr != NULL && pszID != NULL)
        pMgr->GetSymbolExchAuth(pszID, &bAuthorised);
    if (!bAuthorised)
        return pColors->GetColor(SCHEME_SYMBOL_NO_DATA);
    return LookUpSymbolColor(pszID, pColors, pCategories);
}

COLORREF GetSymbolColor(LPCSTR pszID, CColorSet* pColors)
{
    CStringArray arrCodes;
    GetSymbolCategoryCodes(arrCodes);
    return GetSymbolColor(pszID, pColors, &arrCodes);
}

COLORREF LookUpSymbolColor(LPCSTR pszID, CColorSet* pColors)
{
    CStringArray arrCodes;
    GetSymbolCategoryCodes(arrCodes);
    return LookUpSymbolColor(pszID, pColors, &arrCodes);
}

void GetSymbolCategoryCodes(CStringArray& arrCodes)
{
    arrCodes.RemoveAll();
    std::vector<COVInfoRow> rows;
    CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES, rows);
    // An empty row still adds an empty string: the array size is the reference count for
    // CheckTable, and skipping a row would make a good table look mismatched.
    for (const COVInfoRow& row : rows)
        arrCodes.Add(row.empty() ? CString() : row[0]);
}

// Gives the code itself when the type has no code table or the table is empty, but an empty text
// when the table is there and no row matches. Column 2 is compared with the code and column 3
// holds the name.
void GetInfoDisplayName(CString& strText, LPCSTR pszCode, int nType)
{
    const CString strCode = pszCode != NULL ? pszCode : "";
    std::vector<COVInfoRow> rows;
    if (!IsCodeTable(nType) || CStockKey::GetInfoArray(nType, rows) == 0)
    {
        strText = strCode;
        return;
    }
    strText.Empty();
    for (const COVInfoRow& row : rows)
    {
        if (row.size() < 3 || row[2] != strCode)
            continue;
        const CString strName = row.size() >= 4 ? row[3] : CString("Undefined");
        // This type puts column 0 directly in front of the name, with no separator.
        if (nType == INFO_CODES)
            strText = row[0] + strName;
        else
            strText = strName;
        return;
    }
}

void GetInfoDisplayNameEx(CString& strText, LPCSTR pszCode)
{
    GetInfoDisplayName(strText, pszCode, INFO_CODES);
}

void GetFirstInfoCode(CString& strText, int nType)
{
    strText.Empty();
    std::vector<COVInfoRow> rows;
    if (IsCodeTable(nType) && CStockKey::GetInfoArray(nType, rows) > 0 && rows[0].size() >= 3)
        strText = rows[0][2];
}

CString GetInfoName(int nType)
{
    CString strText;
    GetFirstInfoCode(strText, nType);
    return strText;
}

void GetDefaultInfoCode(CString& strText)
{
    GetFirstInfoCode(strText, INFO_CODES);
}

COLORREF LookUpSymbolColor(LPCSTR pszID, CColorSet* pColors, const CStringArray* pCategories)
{
    if (pColors == NULL)
        return 0;
    long nCategory = 0;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    // A failed lookup becomes category 0, which PickSymbolColor answers with the default colour.
    if (pMgr == NULL || pszID == NULL || !pMgr->LookUpSymbolValue(FIELD_SYMBOL_CATEGORY, pszID, "", nCategory))
        nCategory = 0;
    return PickSymbolColor(pColors, pCategories, nCategory);
}

COLORREF PickSymbolColor(CColorSet* pColors, const CStringArray* pCategories, long nCategory)
{
    if (pColors == NULL)
        return 0;
    const COLORREF crDefault = pColors->GetColor(SCHEME_SYMBOL_NAME);
    const int nStyle = pColors->GetStyle();
    CUIntArray arrColors;
    pColors->GetSymbolColors(arrColors);
    const int nRows = pCategories != NULL ? (int)pCategories->GetSize() : 0;
    // Passing this check also proves that pCategories is not null, since a null list counts as
    // zero rows; the dereference below relies on it.
    if (!CheckTable(pColors, TRUE, (int)arrColors.GetSize(), nRows))
        return crDefault;
    if (!pColors->HasSymbolCategories())
        pColors->SetSymbolCategories(*pCategories);
    if (nCategory < 1)
        return crDefault;
    int nPosition = -1;
    // Colours lie in groups of three per category: position 4 with style 2 reads entry 2 + 3 * 4 =
    // 14. A category that is not found reads entry 0.
    const int nIndex = pColors->FindSymbolCategory((int)nCategory, nPosition) ? nStyle + 3 * nPosition : 0;
    if (nIndex < 0 || nIndex >= arrColors.GetSize())
        return crDefault;
    return arrColors[nIndex];
}

int LookUpFieldColor(int nFieldIndex, CColorSet* pColors)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVTitleMgr* pTitles = pMgr != NULL ? pMgr->GetTitleMgr() : NULL;
    return PickFieldColor(nFieldIndex, pColors, pTitles != NULL ? pTitles->GetFieldCount() : 0);
}

int PickFieldColor(int nFieldIndex, CColorSet* pColors, int nFieldCount)
{
    if (pColors == NULL)
        return -1;
    // CheckTable may reload the list behind this reference, but it then returns FALSE and the
    // reference is not read again.
    const CUIntArray& arrColors = pColors->GetFieldColors();
    if (!CheckTable(pColors, FALSE, (int)arrColors.GetSize(), nFieldCount))
        return -1;
    if (nFieldIndex < 1 || nFieldIndex > nFieldCount)
        return -1;
    // Field indexes start at 1, so field 1 with style 0 reads entry 0 and field 10 with style 2
    // reads entry 29. The style must be 0 to 2 to stay within the field's own group.
    return (int)arrColors[3 * nFieldIndex + pColors->GetStyle() - 3];
}

void GetSymbolDisplayName(CString& strText, LPCSTR pszID, BOOL bWithCode)
{
    // Copied before strText is written, so pszID may point into the caller's own strText.
    const CString strID = pszID != NULL ? pszID : "";
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CString strName;
    if (pMgr == NULL || !pMgr->LookUpSymbolString(FIELD_SYMBOL_NAME, strID, "", strName))
    {
        strText = strID;
        return;
    }
    if (!bWithCode)
    {
        strText = strName;
        return;
    }
    const CString strCode = DisplayCode(pMgr, strID);
    if (!strName.IsEmpty())
        strText.Format("%s(%s)", (LPCSTR)strName, (LPCSTR)strCode);
    else if (!strCode.IsEmpty())
        strText.Format("%s(%s)", (LPCSTR)strCode, (LPCSTR)strCode);
    else
        strText.Empty();
}

// Picks as many points, up to three, as the width holds. With a point 4 wide, a width of 3 gives
// none, 7 gives one, 10 gives two and 12 gives three.
void GetEllipsis(CString& strText, CDC* pDC, CFontEntry* pFont, int nLeft, int /*nTop*/, int nRight, int /*nBottom*/)
{
    const int w = Width(pDC, pFont, ".");
    const int a = nRight - nLeft;
    if (w <= 0 || a < w)
        strText.Empty();
    else if (a < 2 * w)
        strText = ".";
    else if (a < 3 * w)
        strText = "..";
    else
        strText = "...";
}

void ElideTextStart(CDC* pDC, CFontEntry* pFont, CString& strText, int nLeft, int /*nTop*/, int nRight, int /*nBottom*/)
{
    const int W = nRight - nLeft;
    if (W <= 0 || strText.IsEmpty() || pFont == NULL || Width(pDC, pFont, strText) <= W)
        return;
    const int D = Width(pDC, pFont, "...");
    const int n = strText.GetLength();
    int p = 0;
    // Finds the shortest tail at least W wide. The whole text is wider than W, so the search
    // succeeds at index 0 at the latest.
    for (int i = n - 1; i >= 0; i--)
    {
        if (Width(pDC, pFont, strText.Mid(i)) >= W)
        {
            p = i;
            break;
        }
    }
    int c = 0;
    // Drops characters from the tail until the points fit in their place. With every character 10
    // wide, ten characters and W = 60, the tail starts at 4, three characters go, and "..." plus
    // the last three fill 60.
    while (p + c < n && Width(pDC, pFont, strText.Mid(p, c)) < D)
        c++;
    strText = "..." + strText.Mid(p + c);
}

int GetFrameScreenMode(CWnd* pWnd)
{
    return g_pfnScreenMode != NULL ? g_pfnScreenMode(pWnd) : -1;
}

void SetFrameScreenModeLookup(FrameScreenModeLookup pfnLookup)
{
    g_pfnScreenMode = pfnLookup;
}

void GetMoreMark(CString& strText, CWnd* pWnd)
{
    const int nMode = GetFrameScreenMode(pWnd);
    // Mode -1, which also stands for no registered lookup, and mode 2 give no mark.
    strText = nMode < 0 || nMode == 2 ? "" : ">>";
}

CFontEntry* GetLargestTextFont()
{
    CFontEntry* pEntry = NULL;
    return GetFontMgr().GetFont(0, "", CFontMgr::GetMaxSize(), &pEntry) ? pEntry : NULL;
}

void WrapHtml(LPCSTR pszHead, LPCSTR pszBody, CString& strText)
{
    // The first operand must be a CString, as two plain literals cannot be joined with +.
    strText = CString("<html><head>") + (pszHead != NULL ? pszHead : "") + "</head>" + (pszBody != NULL ? pszBody : "") +
              "</html>";
}

// Returns the number of replacements; a null pszNew deletes the matches.
int ReplaceText(CString& strText, LPCSTR pszOld, LPCSTR pszNew)
{
    if (pszOld == NULL || *pszOld == '\0')
        return 0;
    return strText.Replace(pszOld, pszNew != NULL ? pszNew : "");
}

void SplitExtAttrText(LPCSTR pszText, CStringArray& arrItems)
{
    const CString strText = pszText != NULL ? pszText : "";
    CString strTaken;
    int nStart = 0;
    while (nStart < strText.GetLength())
    {
        int nComma = strText.Find(',', nStart);
        // Without a further comma the item runs to the end of the text, and nStart then passes the
        // length and ends the loop. Items are appended to arrItems, which is not cleared here.
        if (nComma < 0)
            nComma = strText.GetLength();
        const CString strItem = strText.Mid(nStart, nComma - nStart);
        nStart = nComma + 1;
        if (strItem.IsEmpty() || (!strTaken.IsEmpty() && strTaken.Find(strItem) >= 0))
            continue;
        arrItems.Add(strItem);
        if (!strTaken.IsEmpty())
            strTaken += ",";
        strTaken += strItem;
    }
}

void SplitExtAttrList(const CStockKey* pStock, CStringArray& arrItems)
{
    CString strValue;
    if (pStock != NULL && pStock->GetExtAttrField(12, "V1", strValue))
        SplitExtAttrText(strValue, arrItems);
}
