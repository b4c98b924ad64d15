/*
 * Shows a quote list as a column grid, with each column bound to a field number through m_fields.
 * The grid works in visible rows while the list and model use list indexes, and m_nTopRow is the
 * offset between them. Cell text comes from the relative price array for one special field, and
 * from the model or the stock key through DrawFieldCell for the rest. Fonts and colours are looked
 * up through the parent window and frame at each use, with fallbacks when they are absent. Painted
 * text is remembered per cell and forgotten when the row count or top row changes.
 */
#include "TickQuoteListGridWnd.h"

#include "ColorSet.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "QuoteModelSource.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "TickChildWnd.h"
#include "TickModeData.h"
#include "ovStock.h"

namespace {

enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorHeadText = 56,
    kColorHeadLight = 52,
    kColorHeadShadow = 53,
};

const int kCellMargins = 4;

} // namespace

CTickQuoteListGridWnd::CTickQuoteListGridWnd()
    : m_pList(NULL), m_pModel(NULL), m_nRowCount(0), m_nTopRow(0), m_nSelRow(-1)
{
}

CTickQuoteListGridWnd::~CTickQuoteListGridWnd()
{
}

// Returns 0 on success and -1 on failure.
int CTickQuoteListGridWnd::Create(CWnd* pParent, RECT rect, UINT nID, int n)
{
    if (!CreateHoverGrid(pParent, rect, nID))
        return -1;
    // The clamp matters because a negative count cast to size_t would ask for an enormous vector.
    // Field 0 marks a column that has no field yet.
    m_fields.assign((size_t)(n > 0 ? n : 0), 0);
    SetFixedColumnCount(n);
    SetFirstColumn(n + 1);
    return 0;
}

BOOL CTickQuoteListGridWnd::AddColumns(const std::vector<int>& widths, int nCaptionSet)
{
    RemoveAllColumns();
    // Captions are consecutive string resources, so column 3 of set 2 loads string 40424 and
    // column 3 of any other set loads 40404.
    const UINT nFirst = nCaptionSet == 2 ? 40421 : 40401;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        CString strCaption;
        strCaption.LoadString(nFirst + (UINT)i);
        // A column of zero width is still added, only hidden, so later columns keep their index
        // and their caption.
        if (AddColumn(strCaption, widths[i], widths[i] > 0) < 0)
            return FALSE;
    }
    // The vector only grows here, so fields assigned before the columns were added survive.
    if (m_fields.size() < widths.size())
        m_fields.resize(widths.size(), 0);
    RecalcLayout();
    return TRUE;
}

void CTickQuoteListGridWnd::SetColumnField(int nColumn, int nField)
{
    if (nColumn < 0)
        return;
    if ((size_t)nColumn >= m_fields.size())
        m_fields.resize((size_t)nColumn + 1, 0);
    m_fields[(size_t)nColumn] = nField;
}

int CTickQuoteListGridWnd::GetColumnField(int nColumn) const
{
    return nColumn >= 0 && (size_t)nColumn < m_fields.size() ? m_fields[(size_t)nColumn] : 0;
}

// Width and visibility are kept in step: zero or less hides the column and a positive width brings
// it back.
void CTickQuoteListGridWnd::SetColumnWidth(int nColumn, int nWidth)
{
    CColumnGridWnd::SetColumnWidth(nColumn, nWidth, FALSE);
    ShowColumn(nColumn, nWidth > 0);
}

CTickChildWnd* CTickQuoteListGridWnd::GetOwnerWnd() const
{
    return dynamic_cast<CTickChildWnd*>(GetParent());
}

// Field 2 uses font 0 of the mode data and other fields use font 1. The result is NULL when the
// parent is not a CTickChildWnd or has no mode data, so callers must check it.
CFontEntry* CTickQuoteListGridWnd::GetFieldFont(int nField) const
{
    CTickChildWnd* pOwner = GetOwnerWnd();
    CTickModeData* pMode = pOwner != NULL ? pOwner->GetTickModeData() : NULL;
    return pMode != NULL ? pMode->GetFont(nField == 2 ? 0 : 1) : NULL;
}

COLORREF CTickQuoteListGridWnd::Color(int nEntry, COLORREF clrDefault) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CTickQuoteListGridWnd*>(this));
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

int CTickQuoteListGridWnd::GetTextWidth(int nField, const CString& strText)
{
    CFontEntry* pFont = GetFieldFont(nField);
    if (pFont == NULL || strText.IsEmpty())
        return 0;
    // The cells are drawn one pixel in from each side and kept off the next column by two.
    return pFont->MeasureText(NULL, strText).cx + kCellMargins;
}

// Negative counts become 0. Remembered cell text is dropped because a visible row may now stand
// for different content.
void CTickQuoteListGridWnd::SetRowCount(int nCount)
{
    m_nRowCount = nCount > 0 ? nCount : 0;
    ForgetPaintedText();
}

void CTickQuoteListGridWnd::SetRowHeight(int nHeight)
{
    m_nFixedRowHeight = nHeight > 0 ? nHeight : -1;
}

void CTickQuoteListGridWnd::SetTopRow(int nIndex)
{
    m_nTopRow = nIndex > 0 ? nIndex : 0;
    ForgetPaintedText();
}

// Counts the visible rows that have a list entry behind them. With 50 entries, top row 45 and room
// for 10 rows, the result is 5; a top row past the end gives 0.
int CTickQuoteListGridWnd::GetFilledRowCount() const
{
    const int nVisible = const_cast<CTickQuoteListGridWnd*>(this)->GetVisibleRowCount(0);
    const int nLeft = m_nRowCount - m_nTopRow;
    return nLeft <= 0 ? 0 : (nLeft < nVisible ? nLeft : nVisible);
}

// Takes a visible row, not a list index. A negative row clears the selection, and a row beyond the
// filled ones is refused with the old selection kept.
BOOL CTickQuoteListGridWnd::SetSelectedRow(int nRow)
{
    if (nRow >= GetFilledRowCount())
        return FALSE;
    const int nOld = m_nSelRow;
    // Set before the redraws, because DrawRowCells compares against m_nSelRow to decide whether to
    // draw the frame. The old row is then repainted without it and the new one with it.
    m_nSelRow = nRow < 0 ? -1 : nRow;
    if (::IsWindow(m_hWnd) && nOld != m_nSelRow)
    {
        if (nOld >= 0)
            RedrawRow(nOld, TRUE);
        if (m_nSelRow >= 0)
            RedrawRow(m_nSelRow, TRUE);
    }
    return TRUE;
}

BOOL CTickQuoteListGridWnd::MoveSelectionUp()
{
    if (m_nSelRow <= 0)
        return FALSE;
    return SetSelectedRow(m_nSelRow - 1);
}

// With no selection m_nSelRow is -1, so moving down selects row 0, whereas MoveSelectionUp returns
// FALSE in that state.
BOOL CTickQuoteListGridWnd::MoveSelectionDown()
{
    if (m_nSelRow + 1 >= GetFilledRowCount())
        return FALSE;
    return SetSelectedRow(m_nSelRow + 1);
}

// Takes a list index: with top row 10, index 13 redraws visible row 3. Returns TRUE only when a
// redraw was issued.
BOOL CTickQuoteListGridWnd::RedrawRowIfChanged(int nIndex, BOOL bChangedOnly)
{
    const int nRow = nIndex - m_nTopRow;
    if (nRow < 0 || nRow >= GetFilledRowCount() || !::IsWindow(m_hWnd))
        return FALSE;
    if (bChangedOnly)
    {
        // A row without a model entry counts as unchanged, so it is redrawn only when bChangedOnly
        // is FALSE.
        CQuoteRow* pRow = m_pModel != NULL ? m_pModel->FindRow(nIndex) : NULL;
        BOOL bChanged = FALSE;
        if (pRow != NULL)
            for (const CQuoteCell& cell : pRow->m_cells)
                bChanged |= cell.m_bChanged;
        if (!bChanged)
            return FALSE;
    }
    RedrawRow(nRow, TRUE);
    return TRUE;
}

// Rebuilds the array with one entry per list row, so it can be read by list index. Without a list
// or base symbol it stays empty, and GetRelativePrice then returns "--".
void CTickQuoteListGridWnd::FillRelativePrices(LPCSTR pszBase, int nInfoKind)
{
    m_relative.RemoveAll();
    if (m_pList == NULL || pszBase == NULL)
        return;
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        CString strID;
        m_pList->GetSymbolIDString(i, strID, FALSE);
        CStringArray* pArray = NULL;
        CString strText = "--";
        // An answer is used only if it holds exactly three strings, the second matches the
        // requested symbol and the third is not empty. Otherwise the placeholder is stored, which
        // keeps later entries lined up with their rows.
        if (!strID.IsEmpty() && CStockKey::GetInfoStringArray(nInfoKind, pszBase, &pArray, strID, 1) &&
            pArray != NULL && pArray->GetSize() == 3 && pArray->GetAt(1) == strID && !pArray->GetAt(2).IsEmpty())
            strText = pArray->GetAt(2);
        m_relative.Add(strText);
    }
}

void CTickQuoteListGridWnd::ClearRelativePrices()
{
    m_relative.RemoveAll();
}

CString CTickQuoteListGridWnd::GetRelativePrice(int nRow) const
{
    return nRow >= 0 && nRow < m_relative.GetSize() ? m_relative.GetAt(nRow) : CString("--");
}

// Builds a tip such as "NAME(ID)", or just the ID when the name is empty. The visible row is
// turned into a list index first.
CString CTickQuoteListGridWnd::GetRowTip(int nRow)
{
    const int nIndex = m_nTopRow + nRow;
    if (m_pList == NULL || nRow < 0 || nIndex >= m_nRowCount)
        return CString();
    CString strID;
    m_pList->GetSymbolIDString(nIndex, strID, FALSE);
    char szName[128] = "";
    m_pList->GetSymbolName(nIndex, szName);
    CString strTip = szName;
    if (!strID.IsEmpty())
        strTip += strTip.IsEmpty() ? strID : "(" + strID + ")";
    return strTip;
}

int CTickQuoteListGridWnd::GetTextHeight()
{
    CFontEntry* pFont = GetFieldFont(2);
    return pFont != NULL ? pFont->GetTextExtent(NULL, "\xb0\xea").cy : 12;
}

void CTickQuoteListGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(kColorBG, RGB(0, 0, 0)));
}

void CTickQuoteListGridWnd::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    GridColumn column;
    if (pCell == NULL || pDC == NULL || !GetColumnInfo(nColumn, &column))
        return;
    CRect rc(*pCell);
    pDC->Draw3dRect(&rc, Color(kColorHeadLight, RGB(192, 192, 192)), Color(kColorHeadShadow, RGB(64, 64, 64)));
    CFontEntry* pFont = GetFieldFont(2);
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    // Text mode, colour and font are put back at the end, since the same device context goes on to
    // draw other cells.
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(Color(kColorHeadText, RGB(255, 255, 255)));
    CRect rcText(rc.left + 2, rc.top, rc.right - 3, rc.bottom);
    // Captions of text fields are left-aligned and the others right-aligned.
    const UINT nAlign = IsTextField(GetColumnField(nColumn)) ? DT_LEFT : DT_RIGHT;
    pDC->DrawText(column.strTitle, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    CTickChildWnd::NotePaintedText(column.strTitle);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CTickQuoteListGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (pRowRect == NULL || pDC == NULL || nRow >= GetFilledRowCount())
        return;
    // The base class draws the cells first, so the selection frame ends up on top of them.
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
    if (nRow == m_nSelRow)
    {
        // The selected row: a frame in the text colour.
        CRect rc(*pRowRect);
        pDC->Draw3dRect(&rc, Color(kColorText, RGB(255, 255, 255)), Color(kColorText, RGB(255, 255, 255)));
    }
}

void CTickQuoteListGridWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    const int nIndex = m_nTopRow + nRow;
    if (pCell == NULL || pDC == NULL || m_pList == NULL || nIndex >= m_nRowCount)
        return;
    const int nField = GetColumnField(nColumn);
    CFontEntry* pFont = GetFieldFont(nField);
    CString strText;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    // Relative prices are held by this grid, not by the model, so they are drawn here directly.
    // The lookup uses the list index because the array covers the whole list.
    if (nField == RelativePriceField)
    {
        strText = GetRelativePrice(nIndex);
        CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
        const COLORREF clrOld = pDC->SetTextColor(Color(kColorText, RGB(255, 255, 255)));
        CRect rcText(pCell->left + 1, pCell->top + 1, pCell->right - 2, pCell->bottom - 1);
        pDC->DrawText(strText, &rcText, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        CTickChildWnd::NotePaintedText(strText);
        pDC->SetTextColor(clrOld);
        if (pOld != NULL)
            pDC->SelectObject(pOld);
    }
    else
    {
        const FieldCellPlace place = GridCellPlace(*pCell, nColumn, nRow, m_nSelRow);
        CQuoteModelSource source(m_pModel);
        // The model supplies the value only if it has both this row and a cell for this field;
        // otherwise no source is passed and the stock key has to serve. With neither, nothing is
        // drawn.
        const BOOL bInModel = m_pModel != NULL && m_pModel->FindRow(nIndex) != NULL && m_pModel->GetCellIndex(nField) >= 0;
        CStockKey* pStock = m_pList->GetStockKey(nIndex);
        CColorSet* pColors = GetFrameColorSet(this);
        if (pStock != NULL || bInModel)
            DrawFieldCell(this, pDC, pColors, nField, nIndex, pStock, m_pList, place, pFont, strText,
                          bInModel ? &source : NULL, NULL, TRUE, FALSE, TRUE);
        CTickChildWnd::NotePaintedText(strText);
    }
    pDC->SetBkMode(nMode);
    // Runs for blank cells too, recording an empty string.
    KeepPaintedText(nRow, nColumn, strText);
}
