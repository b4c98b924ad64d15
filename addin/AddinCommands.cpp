// The three commands: title rows and DDE link formulas at the active cell.
#include "Addin.h"
#include "ExceptionLogger.h"
#include "TextBuffer.h"
#include "resource.h"

#include <stdio.h>

namespace
{
// Puts the answers of the notify window's dialogs into the sheet as title cells and array formulas
// holding DDE links. The three click handlers take the same path: EnsureServers, a dialog through
// m_notifyWnd, ActiveCell for the top left corner, CheckAreaFits, CheckFreeRange, then WriteCell
// and WriteFormula. CheckAreaFits must come before CheckFreeRange, because the addresses are valid
// only inside the sheet. Failed sheet calls travel up as CSheetCallError and end the command in
// its handler; cells written before the failure stay.
const int kLastRow = 1048576;
const int kLastColumn = 16384;
const int kMaxCount = 32767;       // the resize operation's 16-bit counts
const int kQuoteGroup = 10;        // fields per quote formula
const int kHistChunk = 40;         // columns per history formula
} // namespace

// Columns have no zero digit, so the letters are worked out separately for one, two and three
// letter names. Column 28 gives 27 / 26 - 1 = 0 and 27 % 26 = 1, which is "AB".
CString CAddin::CellAddress(int nRow, int nColumn)
{
    CString s;
    if (nRow < 1 || nRow > kLastRow || nColumn < 1 || nColumn > kLastColumn) return s;
    if (nColumn <= 26)
        s.Format("%c%d", 'A' + nColumn - 1, nRow);
    else if (nColumn <= 702)
        s.Format("%c%c%d", 'A' + (nColumn - 1) / 26 - 1, 'A' + (nColumn - 1) % 26, nRow);
    else {
        // Counting from AAA makes this a plain base 26 number, with 676 = 26 * 26. Column 16384
        // gives n = 15681 and the digits 23, 5 and 3, which is "XFD".
        const int n = nColumn - 703; // AAA is column 703
        s.Format("%c%c%c%d", 'A' + n / 676, 'A' + n / 26 % 26, 'A' + n % 26, nRow);
    }
    return s;
}

// Serves both refusals, an area that does not fit and an area that is in use, so the user sees the
// same text for either.
void CAddin::ShowOccupied()
{
    MessageBoxA(nullptr, AddinString(IDS_AREA_OCCUPIED), "ZMAddin", MB_OK | MB_ICONEXCLAMATION);
}

BOOL CAddin::CheckAreaFits(int nRow, int nColumn, int nRowCount, int nColumnCount)
{
    // The counts are tested before the sums, so a huge count is refused before it can overflow the
    // addition. The last cell is start + count - 1: 7 rows from row 1048570 end at 1048576 and
    // fit, 8 do not.
    if (nRowCount > kMaxCount || nColumnCount > kMaxCount || nRowCount < 1 || nColumnCount < 1 ||
        nRow + nRowCount - 1 > kLastRow || nColumn + nColumnCount - 1 > kLastColumn) {
        ShowOccupied();
        return FALSE;
    }
    return TRUE;
}

// Takes the column before the row, unlike CheckAreaFits and the write methods. It makes two
// late-bound calls per cell, so the time grows with the size of the area.
int CAddin::CheckFreeRange(int nFirstColumn, int nFirstRow, int nRowCount, int nColumnCount)
{
    for (int c = nFirstColumn; c < nFirstColumn + nColumnCount; c++)
        for (int r = nFirstRow; r < nFirstRow + nRowCount; r++) {
            const CString addr = CellAddress(r, c);
            IDispatch* range = CDispCall::Object(m_pApp, L"Range", {CDispValue::Text(addr), CDispValue::Text(addr)});
            char text[8];
            try {
                CDispCall::Get(range, L"Text").AsText(text, sizeof(text));
            } catch (...) {
                // Dispatch pointers are held raw here, so the reference must be given back before
                // the error goes on to the click handler.
                range->Release();
                throw;
            }
            range->Release();
            if (text[0] != '\0') {
                ShowOccupied();
                return 0;
            }
        }
    return 1;
}

// The result is TRUE whenever it returns; a failure, such as no active cell, leaves as
// CSheetCallError instead.
BOOL CAddin::ActiveCell(int& nRow, int& nColumn)
{
    IDispatch* cell = CDispCall::Object(m_pApp, L"ActiveCell");
    try {
        nRow = (int)CDispCall::Get(cell, L"Row").AsLong();
        nColumn = (int)CDispCall::Get(cell, L"Column").AsLong();
    } catch (...) {
        cell->Release();
        throw;
    }
    cell->Release();
    return TRUE;
}

// Returns a new reference that the caller must release. The same address is passed as both
// corners, which gives a range of one cell.
IDispatch* CAddin::CellRange(int nRow, int nColumn)
{
    const CString addr = CellAddress(nRow, nColumn);
    return CDispCall::Object(m_pApp, L"Range", {CDispValue::Text(addr), CDispValue::Text(addr)});
}

void CAddin::WriteCell(int nRow, int nColumn, const char* pszValue)
{
    IDispatch* range = CellRange(nRow, nColumn);
    try {
        CDispCall::Put(range, L"Value", CDispValue::Text(pszValue));
    } catch (...) {
        range->Release();
        throw;
    }
    range->Release();
}

// Resizes the start cell to nRows by nColumns and enters a single array formula over that area, so
// one link fills the whole block. The counts are cast to 16 bits, so callers must have passed
// CheckAreaFits first; a larger count would wrap.
void CAddin::WriteFormula(int nRow, int nColumn, int nRows, int nColumns, const char* pszFormula)
{
    IDispatch* range = CellRange(nRow, nColumn);
    IDispatch* area = nullptr;
    try {
        area = CDispCall::Object(range, L"Resize",
                                 {CDispValue::Short((short)nRows), CDispValue::Short((short)nColumns)});
        CDispCall::Put(area, L"FormulaArray", CDispValue::Text(pszFormula));
    } catch (...) {
        // area is still null when the Resize call itself failed.
        if (area) area->Release();
        range->Release();
        throw;
    }
    area->Release();
    range->Release();
}

void CAddin::OnQuoteWizardClick(IDispatch*, VARIANT_BOOL*)
{
    ExceptionLogger::InstallTranslator();
    EnsureServers();
    CStringArray symbols, titles;
    CUIntArray ids;
    // A cancelled or failed dialog ends the command before the sheet is touched.
    if (!m_notifyWnd.RunQuoteWizard(symbols, ids, titles) || m_pApp == nullptr) return;
    try {
        int r = 0, c = 0;
        ActiveCell(r, c);
        const int n = (int)symbols.GetSize();
        const int m = (int)ids.GetSize();
        // One title row plus one row per symbol, and one column per field.
        if (!CheckAreaFits(r, c, n + 1, m)) return;
        if (!CheckFreeRange(c, r, n + 1, m)) return;
        const CString app = AddinString(IDS_LINK_APP);
        // Rounds up to whole groups: 23 fields give 22 / 10 + 1 = 3 groups, of 10, 10 and 3
        // columns. m is at least 1 here because CheckAreaFits refuses 0 columns.
        const int groups = (m - 1) / kQuoteGroup + 1;
        for (int g = 0; g < groups; g++) {
            const int first = g * kQuoteGroup;
            const int width = std::min(kQuoteGroup, m - first);
            CTextBuffer fields;
            for (int k = first; k < first + width; k++) {
                if (k > first) fields.Append(",");
                fields.Append(m_fieldTable.FieldName((int)ids[k]));
                // The title list may be shorter than the id list; the columns left over get an
                // empty title.
                WriteCell(r, c + k, k < titles.GetSize() ? (LPCSTR)titles[k] : "");
            }
            for (int s = 0; s < n; s++) {
                CString formula;
                // DDE link form, application|topic!'item'. Symbol ABC with fields F1 and F2 gives
                // the item 'ABC-F1,F2', and the formula spans one row of the group's columns.
                formula.Format("=%s|Quote!'%s-%s'", (LPCSTR)app, (LPCSTR)symbols[s], fields.GetText());
                WriteFormula(r + 1 + s, c + first, 1, width, formula);
            }
        }
    } catch (const CSheetCallError&) {
    }
}

void CAddin::OnKDataClick(IDispatch*, VARIANT_BOOL*)
{
    ExceptionLogger::InstallTranslator();
    EnsureServers();
    CString symbol, display, freqName;
    int count = 0;
    if (!m_notifyWnd.RunKDataHelper(symbol, display, freqName, count) || symbol.IsEmpty() || m_pApp == nullptr)
        return;
    const CString header = display.IsEmpty() ? symbol : display;
    try {
        int r = 0, c = 0;
        ActiveCell(r, c);
        // Without a positive count only the title row is checked and written. The title row counts
        // towards the limit of 32767, so the largest count accepted is 32766.
        const int rows = count > 0 ? count + 1 : 1;
        if (!CheckAreaFits(r, c, count > kMaxCount ? count : rows, 6)) return;
        if (!CheckFreeRange(c, r, rows, 6)) return;
        // The first column is headed by the instrument's name; the five titles follow it, which
        // makes up the 6 columns of the link.
        WriteCell(r, c, header);
        static const UINT kTitles[] = {IDS_K_OPEN, IDS_K_HIGH, IDS_K_LOW, IDS_K_CLOSE, IDS_K_VOLUME};
        for (int k = 0; k < 5; k++) WriteCell(r, c + 1 + k, AddinString(kTitles[k]));
        if (count > 0) {
            CString formula;
            formula.Format("=%s|Kline!'%s-%s-%d'", (LPCSTR)AddinString(IDS_LINK_APP), (LPCSTR)symbol,
                           (LPCSTR)freqName, count);
            WriteFormula(r + 1, c, count, 6, formula);
        }
    } catch (const CSheetCallError&) {
    }
}

void CAddin::OnHistDataClick(IDispatch*, VARIANT_BOOL*)
{
    ExceptionLogger::InstallTranslator();
    EnsureServers();
    CString symbol, display, freqName;
    int count = 0;
    CStringArray names, titles;
    if (!m_notifyWnd.RunHistDataHelper(symbol, display, freqName, count, names, titles) || m_pApp == nullptr) return;
    // names and titles are read with the same index below, so lists of different length are
    // refused.
    if (symbol.IsEmpty() || freqName.IsEmpty() || count <= 0 || names.GetSize() != titles.GetSize()) return;
    const int m = (int)names.GetSize();
    int r = 0, c = 0;
    try {
        ActiveCell(r, c);
        // The area checked is one column wider than the columns written.
        if (!CheckAreaFits(r, c, count > kMaxCount ? count : count + 1, m > kMaxCount ? m : m + 1)) return;
        if (!CheckFreeRange(c, r, count + 1, m + 1)) return;
    } catch (const CSheetCallError&) {
        return;
    }
    const CString app = AddinString(IDS_LINK_APP);
    // Splits the columns into blocks with a formula for each: 95 columns give blocks of 40, 40 and
    // 15, starting at offsets 0, 40 and 80. Every block repeats the symbol, frequency and count,
    // so the rows of the blocks cover the same request.
    for (int b = 0; b * kHistChunk < m; b++) {
        const int first = b * kHistChunk;
        const int width = std::min(kHistChunk, m - first);
        try {
            CTextBuffer fields;
            for (int k = first; k < first + width; k++) {
                WriteCell(r, c + k, titles[k]);
                if (k > first) fields.Append(",");
                fields.Append(names[k]);
            }
            CString formula;
            formula.Format("=%s|Hist!'%s-%s-%d-%s'", (LPCSTR)app, (LPCSTR)symbol, (LPCSTR)freqName, count,
                           fields.GetText());
            WriteFormula(r + 1, c + first, count, width, formula);
        } catch (const CSheetCallError&) {
            // Stops at the first block that fails; the blocks written before it keep their titles
            // and formulas.
            break;
        }
    }
}
