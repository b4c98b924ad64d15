/*
 * Paints a grid of quote rows for a pane and turns mouse actions on its symbol texts into calls on
 * that pane. A visible row number goes through GetRowSlot, which adds the current page offset and
 * looks up the display index, to a slot in the ring that holds the row data. The pane host
 * supplies the field of each column, the fonts and the symbol list, so drawing and hit testing
 * check that it exists. MeasureFonts has to run before cells show text, since DrawCell skips a
 * cell whose font is missing. The hover row and column are shared by the mouse handlers, the timer
 * and DrawCell, which underlines the hovered symbol.
 */
#include "TSTableWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "StockList.h"
#include "TSPaneHost.h"
#include "TSTableRow.h"
#include "ValueFormat.h"

#include <stdlib.h>

namespace {
// Fields that identify the symbol. They are drawn in the symbol's own colour, aligned left,
// underlined on hover, and are the ones that HitTestSymbolText accepts.
BOOL IsSymbolField(int nField)
{
    return nField == 1 || nField == 2 || nField == 155 || nField == 156 || nField == 157 || nField == 164;
}

// This is not the same set as IsSymbolField: field 1 is a symbol field drawn in the digit font,
// while field 112 uses the text font without being clickable.
BOOL IsTextFontField(int nField)
{
    return nField == 2 || nField == 164 || nField == 155 || nField == 156 || nField == 157 || nField == 112;
}

// Cuts at the first dot, so "1234.AB" becomes "1234"; a code without a dot stays whole.
void CutCode(CString& strCode)
{
    const int nDot = strCode.Find('.');
    if (nDot >= 0)
        strCode = strCode.Left(nDot);
}
} // namespace

BEGIN_MESSAGE_MAP(CTSTableWnd, CColumnGridWnd)
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CTSTableWnd::CTSTableWnd()
    : m_nBlock(0), m_pRing(NULL), m_pDisplayIndex(NULL), m_bHighlightOn(FALSE), m_nHighlightRow(-1),
      m_nVisibleRows(0), m_nHoverRow(-1), m_nHoverColumn(-1), m_pTextFont(NULL), m_pDigitFont(NULL),
      m_nDigitWidth(0), m_nDigitEllipsisWidth(0), m_nTextEllipsisWidth(0)
{
}

// The two fonts belong to this window. The ring and the display index are not released here.
CTSTableWnd::~CTSTableWnd()
{
    delete m_pTextFont;
    delete m_pDigitFont;
}

// Returns 0 on success and -1 on failure. The timer needs a window handle, so it starts after the
// base class has created the window.
int CTSTableWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return -1;
    SetTimer(kHoverTimer, kHoverPeriod, NULL);
    EnableDividerDrag(FALSE);
    return 0;
}

ITSPaneHost* CTSTableWnd::GetPane()
{
    return FindTSPaneHost(this);
}

COLORREF CTSTableWnd::Color(int nEntry) const
{
    return GetSchemeColor(m_pColorSet, nEntry);
}

// Replaces both fonts and the widths derived from them. Without a pane in TS mode it returns early
// and the earlier fonts and widths stay in use.
void CTSTableWnd::MeasureFonts()
{
    ITSPaneHost* pPane = GetPane();
    if (pPane == NULL || !pPane->HasTSModeData())
        return;
    // NewTSFont hands over fonts that this window must delete, so the old pair goes first. Either
    // new pointer may be NULL, which is why each is tested before measuring.
    delete m_pTextFont;
    delete m_pDigitFont;
    m_pTextFont = pPane->NewTSFont(0);
    m_pDigitFont = pPane->NewTSFont(1);
    CClientDC dc(this);
    // The row height follows the text font, measured on a two-byte sample.
    if (m_pTextFont != NULL)
        m_nFixedRowHeight = m_pTextFont->MeasureText(&dc, "\xB0\xEA").cy;
    if (m_pDigitFont != NULL) {
        // The digit width scales the up/down mark in DrawCell. The two ellipsis widths are the
        // limits below which a cell shows just "...".
        m_nDigitWidth = m_pDigitFont->MeasureText(&dc, "8").cx;
        m_nDigitEllipsisWidth = m_pDigitFont->MeasureText(&dc, "8...").cx;
        m_nTextEllipsisWidth = m_pDigitFont->MeasureText(&dc, "\xB0\xEA" "8...").cx;
    }
}

void CTSTableWnd::ResetColumns()
{
    // Clears the whole column array, not just the first m_nCount entries, so no old title or width
    // survives into a later layout.
    for (int i = 0; i < MaxColumns; ++i)
        m_columns[i].Clear();
    RemoveAllColumns();
}

// Stops at the shorter of the two lists: with 5 widths and 3 columns the last 2 widths are
// ignored, and with 2 widths the third column keeps its own. The repaint comes once, after the
// last width.
void CTSTableWnd::SetColumnWidths(const CUIntArray& widths)
{
    for (int i = 0; i < widths.GetSize() && i < m_nCount; ++i)
        SetColumnWidth(i, (int)widths[i], FALSE);
    // Widths may be set before the window exists; then there is nothing to repaint.
    if (GetSafeHwnd() != NULL) {
        Invalidate();
        UpdateWindow();
    }
}

void CTSTableWnd::SetColumnWidthIfDefined(int nColumn, int nWidth)
{
    if (nColumn < 0 || nColumn >= m_nCount)
        return;
    SetColumnWidth(nColumn, nWidth, FALSE);
    if (GetSafeHwnd() != NULL) {
        Invalidate();
        UpdateWindow();
    }
}

int CTSTableWnd::GetTotalColumnWidth() const
{
    int nTotal = 0;
    for (int i = 0; i < m_nCount; ++i)
        nTotal += m_columns[i].nWidth;
    return nTotal;
}

// The old highlight has to be cleared first, because ClearHighlight still needs the old
// m_nHighlightRow to repaint that row.
void CTSTableWnd::SetHighlightRow(int nRow)
{
    ClearHighlight();
    m_nHighlightRow = nRow;
    m_bHighlightOn = TRUE;
    RedrawRow(nRow, TRUE);
}

void CTSTableWnd::ClearHighlight()
{
    if (!m_bHighlightOn)
        return;
    // The flag is dropped before the redraw, since DrawRowCells reads it to choose the background.
    m_bHighlightOn = FALSE;
    RedrawRow(m_nHighlightRow, TRUE);
}

// Maps a visible row to its slot in the ring, or -1 when there is none. With block 2 and 10
// visible rows, row 3 is position 2 * 10 + 3 = 23 in the display index. The stored entry may
// itself be negative, so callers test the result for s >= 0.
int CTSTableWnd::GetRowSlot(int nRow)
{
    if (m_pDisplayIndex == NULL || m_pDisplayIndex->empty() || nRow < 0)
        return -1;
    const int p = m_nBlock * GetVisibleRowCount(0) + nRow;
    if (p < 0 || p >= (int)m_pDisplayIndex->size())
        return -1;
    return (*m_pDisplayIndex)[p];
}

// Painting.

void CTSTableWnd::RedrawRow(int nRow, BOOL)
{
    // Paints at once through a client DC instead of invalidating. The base colour is laid down
    // first, because DrawRowCells adds no fill of its own to an odd row without highlight.
    RECT rc;
    if (GetSafeHwnd() == NULL || !GetRowRect(nRow, &rc))
        return;
    CClientDC dc(this);
    dc.FillSolidRect(&rc, Color(20));
    DrawRowCells(nRow, &rc, &dc);
}

void CTSTableWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (m_pRing == NULL || m_pDisplayIndex == NULL || m_pDisplayIndex->empty())
        return;
    const int p = m_nBlock * GetVisibleRowCount(0) + nRow;
    // The last page may be partly filled; rows past the end of the index get the plain background.
    if (p >= (int)m_pDisplayIndex->size()) {
        pDC->FillSolidRect(pRowRect, Color(20));
        return;
    }
    // The highlight takes precedence over the striping of even rows.
    if (m_bHighlightOn && nRow == m_nHighlightRow)
        pDC->FillSolidRect(pRowRect, Color(35));
    else if (nRow % 2 == 0)
        pDC->FillSolidRect(pRowRect, Color(58));
    // A negative entry marks an empty row: it keeps its background but gets no cells.
    if ((*m_pDisplayIndex)[p] >= 0)
        CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

// No value and negative values both show "--", and zero shows "0"; just positive volumes reach the
// formatter, which also needs the row's symbol type and multiplier.
void CTSTableWnd::FormatTableVolume(int nValue, CString& strText, const CTSTableRow& row, int nField)
{
    if (nValue == kTSNoValue || nValue < 0) {
        strText = "--";
        return;
    }
    if (nValue == 0) {
        strText = "0";
        return;
    }
    // The sub-type the stock library gives the symbol.
    FormatVolumeField(row.code, row.symbolType, row.subType, strText, (double)nValue, nField, 30000, row.multiplier,
                      NULL, FALSE);
}

// Draws one cell in stages: find the row and field, build text and colours per field, shorten,
// underline, then draw. The pane, the symbol list, the ring and a valid slot are all needed; if
// one is missing, pRow is NULL and the cell stays as the row background left it. Colours start
// from entry 21, and a field that sets no colour keeps it.
void CTSTableWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(Color(21));
    ITSPaneHost* pPane = GetPane();
    CStockList* pList = pPane != NULL ? pPane->GetSymbolList() : NULL;
    const int s = GetRowSlot(nRow);
    const CTSTableRow* pRow = pPane != NULL && pPane->HasTSModeData() && pList != NULL && s >= 0 && m_pRing != NULL
                                  ? m_pRing->GetRow(s)
                                  : NULL;
    const int nField = pRow != NULL ? pPane->GetColumnField(nColumn) : kTSNoValue;
    CFontEntry* pFont = IsTextFontField(nField) ? m_pTextFont : (nField == 1 ? m_pDigitFont : m_pDigitFont);
    if (pRow != NULL && nField != kTSNoValue && pFont != NULL) {
        const CTSTableRow& row = *pRow;
        CRect R(*pCell);
        R.DeflateRect(1, 1);
        const int nMinWidth = IsTextFontField(nField) ? m_nTextEllipsisWidth : m_nDigitEllipsisWidth;
        // Taken before field 78 moves R.left to make room for its mark, so that the shortening
        // test below sees the full cell width.
        const int nWidthBefore = R.Width();
        CString strText;
        COLORREF crText = Color(21);
        BOOL bOpaque = FALSE;
        COLORREF crBack = 0;
        COLORREF crSymbol = 0;
        // The symbol colour is looked up once here, for both the text and the hover line.
        if (IsSymbolField(nField)) {
            char szID[CStockList::kMaxID + 2] = {0};
            pList->GetSymbolID(row.symbolIndex, szID, FALSE);
            crSymbol = GetSymbolColor(szID, m_pColorSet);
        }
        CFont* pOldFont = pDC->SelectObject(pFont->GetFont());
        switch (nField) {
        case 1:
            strText = row.code;
            CutCode(strText);
            crText = crSymbol;
            break;
        case 2: case 164: case 155: case 156: case 157:
            m_pRing->GetCellText(s, nField, strText, 0);
            // A symbol without text in this field falls back to its code, cut at the dot as in
            // field 1.
            if (strText.IsEmpty()) {
                strText = row.code;
                CutCode(strText);
            }
            crText = crSymbol;
            break;
        case 47:
            strText = row.timeText;
            crText = Color(27);
            break;
        // Prices are coloured against the row's limits and reference. With reference 100, limitUp
        // 110 and limitDown 90, a price of 110 or 90 gets a filled background, 105 gets entry 28,
        // 95 entry 29 and 100 entry 27. The limit tests come first, because a price at its limit
        // also differs from the reference. A value below 1 shows "--".
        case 48: case 49: case 50: case 150: {
            CString strValue;
            const int v = m_pRing->GetCellText(s, nField, strValue, 0);
            strText = v < 1 ? CString("--") : strValue;
            if (v != kTSNoValue) {
                if (v == row.limitUp && v >= 1 && row.limitUp >= 1) {
                    bOpaque = TRUE;
                    crBack = Color(31);
                    crText = Color(347);
                } else if (v == row.limitDown && v >= 1 && row.limitDown >= 1) {
                    bOpaque = TRUE;
                    crBack = Color(33);
                    crText = Color(348);
                } else if (v >= 1 && row.reference >= 1) {
                    crText = Color(v > row.reference ? 28 : (v < row.reference ? 29 : 27));
                } else {
                    crText = Color(27);
                }
            }
            break;
        }
        case 51:
            FormatTableVolume(row.volume, strText, row, 51);
            if (row.volume != kTSNoValue) {
                // For these symbol types the volume is coloured by comparison with
                // comparisonVolume; the other types use the side flag. atoi gives 0 for an empty
                // or non-numeric flag, which selects entry 27.
                const int t = row.symbolType;
                if (t == 2 || t == 3 || t == 4 || t == 11) {
                    if (row.comparisonVolume >= 1 && row.volume >= 1 && row.volume > row.comparisonVolume)
                        crText = Color(28);
                    else if (row.comparisonVolume >= 1 && row.volume >= 1 && row.volume < row.comparisonVolume)
                        crText = Color(29);
                    else
                        crText = Color(27);
                } else {
                    const int nFlag = atoi(row.sideFlag);
                    if (nFlag == 0)
                        crText = Color(27);
                    else if (nFlag == 1)
                        crText = Color(29);
                    else if (nFlag == 2)
                        crText = Color(28);
                }
            }
            break;
        case 52:
            FormatTableVolume(row.totalVolume, strText, row, 52);
            crText = Color(27);
            break;
        case 78:
            if (row.change == kTSNoValue) {
                strText = "--";
            } else {
                strText = row.changeText;
                const int w = m_nDigitWidth;
                const int h = pFont->GetHeight();
                const int t = pFont->GetTextExtent(pDC, strText).cx;
                CRect box;
                // Places the up/down mark left of the right-aligned text. With digit width 10,
                // text width 40 and R.right 100, the box starts at 100 - 58 = 42 and ends at 42 +
                // 15 = 57, which leaves 43 pixels for the text.
                box.top = R.top + h / 5;
                box.bottom = R.top + h - 2;
                box.left = R.right - (int)(t + 1.8 * w);
                // A long text in a narrow cell would push the mark out of the cell, so it is held
                // at the left edge.
                if (box.left < R.left)
                    box.left = R.left;
                box.right = box.left + (int)(1.5 * w);
                const BOOL bFits = box.right <= R.right;
                if (row.change > 0)
                    crText = Color(28);
                else if (row.change < 0)
                    crText = Color(29);
                // If the mark does not fit, the text keeps the full width. The space is reserved
                // even for a zero change or with the mark switched off, so the text area does not
                // depend on either.
                if (bFits) {
                    if (row.change != 0 && pPane->GetShowUpDownSymbol())
                        DrawTriangleMark(pDC, box, crText, row.change > 0);
                    R.left = box.right;
                }
            }
            break;
        case 79:
            strText = row.change == kTSNoValue ? CString("--") : row.ratioText;
            if (row.change != kTSNoValue && row.change >= 1)
                crText = Color(28);
            else if (row.change != kTSNoValue && row.change < 0)
                crText = Color(29);
            break;
        case 112:
            strText = row.marketIndex == kTSNoValue ? CString("--") : row.marketText;
            break;
        default:
            break;
        }
        // Shortening.
        if (nField == 78) {
            // Field 78 is judged by the cell width alone. Other fields become "..." when the text
            // is wider than the limit and the cell is not; in wider cells DrawText adds the
            // ellipsis itself.
            if (nWidthBefore < nMinWidth)
                strText = "...";
        } else if (pFont->GetTextExtent(pDC, strText).cx > nMinWidth && R.Width() <= nMinWidth) {
            strText = "...";
        }
        // Hover line under a symbol text.
        if (IsSymbolField(nField) && nRow == m_nHoverRow && nColumn == m_nHoverColumn) {
            // DT_CALCRECT measures without drawing, so the line is as long as the text and not the
            // cell. It uses the font selected above.
            CRect rcCalc(*pCell);
            pDC->DrawText(strText, rcCalc, DT_CALCRECT | DT_SINGLELINE);
            pDC->FillSolidRect(pCell->left, pCell->bottom - 1, rcCalc.Width(), 1, crSymbol);
        }
        if (bOpaque) {
            // In opaque mode DrawText fills the background behind the characters, which gives
            // limit prices their coloured block.
            pDC->SetBkMode(OPAQUE);
            pDC->SetBkColor(crBack);
        }
        pDC->SetTextColor(crText);
        const UINT nAlign = IsSymbolField(nField) || nField == 112 ? DT_LEFT : DT_RIGHT;
        pDC->DrawText(strText, R, DT_END_ELLIPSIS | DT_VCENTER | nAlign);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SelectObject(pOldFont);
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
}

// Draws nothing for a column whose kind the pane does not know. The frame is drawn even before the
// fonts exist; just the title waits for the text font.
void CTSTableWnd::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(Color(56));
    ITSPaneHost* pPane = GetPane();
    const int nKind = pPane != NULL ? pPane->GetColumnKind(nColumn) : kTSNoValue;
    if (nKind != kTSNoValue) {
        CRect rc(*pCell);
        rc.DeflateRect(1, 1);
        pDC->FillSolidRect(&rc, Color(50));
        pDC->Draw3dRect(pCell, Color(52), Color(53));
        if (m_pTextFont != NULL) {
            CFont* pOldFont = pDC->SelectObject(m_pTextFont->GetFont());
            CString strTitle = m_columns[nColumn].strTitle;
            if (rc.Width() <= m_pTextFont->MeasureText(pDC, "\xB0\xEA...").cx)
                strTitle = "...";
            // Both formats centre a single line vertically and end it with an ellipsis. The first
            // aligns left, the second adds DT_RIGHT, so titles of kinds 0, 1 and 11 stand at the
            // left and the others at the right.
            const UINT nFormat = (nKind == 0 || nKind == 1 || nKind == 11) ? 0x8824 : 0x8026;
            pDC->DrawText(strTitle, rc, nFormat);
            pDC->SelectObject(pOldFont);
        }
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Fills just the parts of the clip rectangle that meet the header band and the area below it, as
// the two have different colours.
void CTSTableWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    RECT header, client, meet;
    GetHeaderRect(&header);
    ::GetClientRect(m_hWnd, &client);
    if (::IntersectRect(&meet, &header, pClip))
        pDC->FillSolidRect(&meet, Color(50));
    RECT below = client;
    below.top = header.bottom;
    if (::IntersectRect(&meet, &below, pClip))
        pDC->FillSolidRect(&meet, Color(20));
}

int CTSTableWnd::GetTextHeight()
{
    ITSPaneHost* pPane = GetPane();
    if (pPane != NULL && pPane->HasTSModeData() && m_pTextFont != NULL)
        return m_pTextFont->GetHeight();
    return 16;
}

// Symbol texts.

BOOL CTSTableWnd::HitTestSymbolText(int x, int y, int* pRow, int* pColumn, RECT* pCell, int* pField,
                                    CString& strCode, int nRaw)
{
    *pRow = -1;
    *pColumn = -1;
    *pField = -1;
    ::SetRectEmpty(pCell);
    // The outputs are reset before the first test, because callers such as OnLButtonDown use the
    // row and column even after a FALSE result.
    strCode.Empty();
    // From here on a FALSE may still leave the row, column and cell filled in: the point can be
    // inside a cell but beside its text.
    if (!HitTestCell(x, y, pRow, pColumn, pCell))
        return FALSE;
    ITSPaneHost* pPane = GetPane();
    if (pPane == NULL)
        return FALSE;
    *pField = pPane->GetColumnField(*pColumn);
    if (!IsSymbolField(*pField) || m_pRing == NULL)
        return FALSE;
    const int s = GetRowSlot(*pRow);
    if (s < 0 || m_pTextFont == NULL)
        return FALSE;
    CString strText;
    m_pRing->GetCellText(s, *pField, strText, nRaw);
    CClientDC dc(this);
    // A hit requires the point to be over the text itself. With the cell at left 50 and a text 40
    // wide, x from 50 to 89 counts.
    const int nWidth = m_pTextFont->MeasureText(&dc, strText).cx;
    if (x < pCell->left || x >= pCell->left + nWidth)
        return FALSE;
    // Whatever symbol field was hit, the caller gets the code from field 1.
    m_pRing->GetCellText(s, 1, strCode, nRaw);
    return TRUE;
}

// A second test after HitTestSymbolText that also limits the height. For field 1 the box is
// estimated from the code length and sits at the bottom of the cell; for other symbol fields it is
// measured and starts at the top of the centred text. A different field keeps the whole cell as
// its box.
BOOL CTSTableWnd::PointOverSymbolText(int x, int y, int nColumn, int nRow)
{
    ITSPaneHost* pPane = GetPane();
    if (pPane == NULL || !pPane->HasTSModeData() || m_pTextFont == NULL || m_pRing == NULL)
        return FALSE;
    const int s = GetRowSlot(nRow);
    if (s < 0)
        return FALSE;
    RECT cell;
    if (!GetCellRect(nRow, nColumn, &cell))
        return FALSE;
    const int nField = pPane->GetColumnField(nColumn);
    CRect box(cell);
    CClientDC dc(this);
    if (nField == 1) {
        CString strCode;
        m_pRing->GetCellText(s, 1, strCode, 0);
        box.right = box.left + m_pTextFont->GetDoubleByteWidth() * strCode.GetLength();
        box.top = box.bottom - m_pTextFont->GetHeight();
    } else if (IsSymbolField(nField)) {
        CString strText;
        m_pRing->GetCellText(s, nField, strText, 1);
        if (strText.IsEmpty())
            m_pRing->GetCellText(s, 1, strText, 1);
        const CSize sz = m_pTextFont->MeasureText(&dc, strText);
        box.right = box.left + sz.cx;
        // In a cell 20 high with a text 12 high, the top moves down by 4.
        box.top += (cell.bottom - sz.cy - cell.top) / 2;
    }
    return box.PtInRect(CPoint(x, y));
}

// Accepts -1 for "no cell", so handlers can pass the old hover position unchecked.
void CTSTableWnd::InvalidateCell(int nRow, int nColumn)
{
    RECT rc;
    if (nRow >= 0 && nColumn >= 0 && GetCellRect(nRow, nColumn, &rc))
        InvalidateRect(&rc, TRUE);
}

// Stores the position without repainting; InvalidateCell does that separately.
void CTSTableWnd::SetHover(int nRow, int nColumn)
{
    m_nHoverRow = nRow;
    m_nHoverColumn = nColumn;
}

void CTSTableWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    int nRow, nColumn, nField;
    RECT cell;
    CString strCode;
    if (HitTestSymbolText(point.x, point.y, &nRow, &nColumn, &cell, &nField, strCode, 1) &&
        PointOverSymbolText(point.x, point.y, nColumn, nRow)) {
        // Repaints just when the hover moves to another cell, so that moving within one text
        // causes no flicker.
        if (nRow != m_nHoverRow || nColumn != m_nHoverColumn) {
            const int nOldRow = m_nHoverRow, nOldColumn = m_nHoverColumn;
            SetHover(nRow, nColumn);
            InvalidateCell(nOldRow, nOldColumn);
            InvalidateCell(nRow, nColumn);
        }
    } else if (m_nHoverRow >= 0 || m_nHoverColumn >= 0) {
        // The cell must be invalidated before SetHover discards its position.
        InvalidateCell(m_nHoverRow, m_nHoverColumn);
        SetHover(-1, -1);
    }
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

// Clears the hover after the mouse has left the window, when no more mouse moves arrive here to do
// it. While a menu is open the underline stays on the symbol the menu belongs to.
void CTSTableWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer) {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nHoverRow < 0 && m_nHoverColumn < 0)
        return;
    ITSPaneHost* pPane = GetPane();
    if (GetParent() == NULL || (pPane != NULL && pPane->IsMenuOpen()))
        return;
    POINT pt;
    if (::GetCursorPos(&pt) && ::WindowFromPoint(pt) == m_hWnd)
        return;
    InvalidateCell(m_nHoverRow, m_nHoverColumn);
    SetHover(-1, -1);
}

// Goes straight to CWnd and so bypasses the cursor handling of CColumnGridWnd.
BOOL CTSTableWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTSTableWnd::OnSize(UINT nType, int cx, int cy)
{
    m_nVisibleRows = GetVisibleRowCount(0);
    CColumnGridWnd::OnSize(nType, cx, cy);
}

void CTSTableWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nRow, nColumn, nField;
    RECT cell;
    CString strCode;
    const BOOL bHit = HitTestSymbolText(point.x, point.y, &nRow, &nColumn, &cell, &nField, strCode, 1);
    ITSPaneHost* pPane = GetPane();
    if (bHit && pPane != NULL) {
        // An empty sync symbol goes out before the page symbol. A single click passes FALSE with
        // the code, a double click passes TRUE.
        pPane->SendSyncSymbol("");
        pPane->SendPageSymbol(strCode, FALSE);
    }
    SetHover(nRow, nColumn);
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CTSTableWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nRow, nColumn, nField;
    RECT cell;
    CString strCode;
    const BOOL bHit = HitTestSymbolText(point.x, point.y, &nRow, &nColumn, &cell, &nField, strCode, 1);
    SetHover(nRow, nColumn);
    ITSPaneHost* pPane = GetPane();
    if (bHit && pPane != NULL)
        pPane->SendPageSymbol(strCode, TRUE);
    CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

// The point arrives in screen coordinates and is converted for the hit test. Both menus take
// screen coordinates again: the symbol menu opens at the lower left corner of the cell, the
// general one at the original point.
void CTSTableWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CPoint pt(point);
    ScreenToClient(&pt);
    ITSPaneHost* pPane = GetPane();
    int nRow, nColumn, nField;
    RECT cell;
    CString strCode;
    if (HitTestSymbolText(pt.x, pt.y, &nRow, &nColumn, &cell, &nField, strCode, 1) &&
        PointOverSymbolText(pt.x, pt.y, nColumn, nRow)) {
        SetHover(nRow, nColumn);
        CPoint ptMenu(cell.left, cell.bottom);
        ClientToScreen(&ptMenu);
        const int s = GetRowSlot(nRow);
        // The row data may have changed since it was painted, so the slot is checked again before
        // its symbol index is used.
        if (s >= 0 && m_pRing != NULL && m_pRing->GetRow(s) != NULL && pPane != NULL) {
            if (pPane->HasTSModeData())
                pPane->SetTSActiveSymbol(strCode);
            pPane->ShowSymbolMenu(ptMenu.x, ptMenu.y, m_pRing->GetRow(s)->symbolIndex);
        }
        // A hit on a symbol text ends here, even if no symbol menu could be shown.
        return;
    }
    SetHover(-1, -1);
    if (pPane != NULL)
        pPane->ShowGeneralMenu(pWnd, point.x, point.y);
}
