#pragma once
// One quote field of one symbol in a grid cell: its text, raw value and colour, and the cell
// painted with what the field calls for (compare mark, limit backgrounds, change triangle,
// percentage bar, trend marks, gauges, the refresh box of a freshly updated cell and the more
// mark of the first column).
#include <afxwin.h>

class CBidAskRowSource;
class CColorSet;
class CFontEntry;
class CStockKey;
class CStockList;
class IStockFields;

// Fields drawn left-aligned.
BOOL IsTextField(int nField);
// Fields coloured with the symbol's colour.
BOOL IsSymbolNameField(int nField);

// Fills the text, colour and raw value of one cell nAvail pixels wide. Text and raw value come
// from the row source when one is given, otherwise from the stock.
void GetFieldCellText(CWnd* pWnd, CDC* pDC, int nAvail, const IStockFields* pStock, CBidAskRowSource* pRows,
                      CStockList* pList, CFontEntry* pFont, int nRow, int nField, CString& strText,
                      COLORREF& crText, int& nRaw, CColorSet* pColors, BOOL bUseFieldColours, BOOL bCompareMark);

// The same for a stock data object.
void GetFieldCellText(CWnd* pWnd, CDC* pDC, int nAvail, CStockKey* pStock, CBidAskRowSource* pRows, CStockList* pList,
                      CFontEntry* pFont, int nRow, int nField, CString& strText, COLORREF& crText, int& nRaw,
                      CColorSet* pColors, BOOL bUseFieldColours, BOOL bCompareMark);

// Where a cell lies and which row it shows.
struct FieldCellPlace
{
    CRect rcCell;           // the cell (may be the part of the column right of the more-mark strip)
    CRect rcColumn;         // the whole column cell
    int nColumn = 0;        // column index
    int nRowNumber = 0;     // row number, compared with the marked row
    BOOL bFirstColumn = FALSE;
    int nMoreState = 0;     // 1: the row has more to show
    int nMarkedRow = -1;    // the cursor row
};

// The place of a grid cell: the cell one pixel in from the column cell.
inline FieldCellPlace GridCellPlace(const RECT& rcColumnCell, int nColumn, int nRow, int nMarkedRow)
{
    FieldCellPlace place;
    place.rcCell = CRect(rcColumnCell.left + 1, rcColumnCell.top + 1, rcColumnCell.right - 1, rcColumnCell.bottom - 1);
    place.rcColumn = CRect(rcColumnCell);
    place.nColumn = nColumn;
    place.nRowNumber = nRow;
    place.bFirstColumn = nColumn == 0;
    place.nMarkedRow = nMarkedRow;
    return place;
}

// Paints one cell. strText is in/out; pWidth, when given, receives the width the cell's content
// needs. Nothing without a font or a DC.
void DrawFieldCell(CWnd* pWnd, CDC* pDC, CColorSet* pColors, int nField, int nRow, const IStockFields* pStock,
                   CStockList* pList, const FieldCellPlace& place, CFontEntry* pFont, CString& strText,
                   CBidAskRowSource* pRows, int* pWidth, BOOL bMarks, BOOL bCompareMark, BOOL bUseFieldColours);

void DrawFieldCell(CWnd* pWnd, CDC* pDC, CColorSet* pColors, int nField, int nRow, CStockKey* pStock,
                   CStockList* pList, const FieldCellPlace& place, CFontEntry* pFont, CString& strText,
                   CBidAskRowSource* pRows, int* pWidth, BOOL bMarks, BOOL bCompareMark, BOOL bUseFieldColours);

// ">>" in the cursor colour in the strip left of the cell, on the first column of the marked row
// when that row has more to show.
void DrawCellMoreMark(CWnd* pWnd, CDC* pDC, CColorSet* pColors, CFontEntry* pFont, const FieldCellPlace& place,
                      int nCellLeft);
