/*
 * Paints a compact tick list without column titles, below a one-line strip that holds a label and
 * a row of up, down or flat marks. A notice reaches OnDataNotify, which updates the scroll range
 * and the widths and then invalidates; DrawAll paints the strip, the inherited DrawList and last
 * the border. Measuring and drawing both take their text from GetCellText, so a column is sized
 * for what it will show. m_bPending links painting to PulseRepaint: a cell drawn without a value
 * asks for another paint at the next pulse.
 */
#include "TickTSHKModuleWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ToolPaneBase.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>

namespace {
enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorNormal = 27,
    kColorUp = 28,
    kColorDown = 29,
    kColorUpLimitBk = 31,
    kColorDownLimitBk = 33,
    kColorBorder = 70,
    kColorUpLimit = 347,
    kColorDownLimit = 348,
};
const int kTickList = 1;

// The columns by symbol group: time '/', price '0', bid '1', ask '2', volume '3', cumulative '4',
// broker 'c' (the tick field numbers).
int SymbolGroup(int nType)
{
    // The result indexes both tables in GetColumns, so a new group needs a row and a count there.
    // Type 0, used when there is no symbol, falls into group 4.
    switch (nType) {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: return 0;
    case 2: case 3: case 4: case 11: case 15: case 26: return 1;
    case 7: case 10: case 14: case 19: return 2;
    case 17: return 3;
    default: return 4;
    }
}

// These samples give the columns a starting width before real ticks are measured. Bid, ask and
// broker start from the width of "--".
const char* SampleOf(int nField)
{
    switch (nField) {
    case '/': return "12:58";
    case '0': return "99.99";
    case '3': return "99.9K";
    case '4': return "99.99M";
    default: return "--";
    }
}

// Fills a triangle or a bar in a slot: up, down or flat.
void DrawMark(CDC* pDC, const CRect& rc, char c, COLORREF cr)
{
    // half is a third of the slot's shorter side but at least 1, so a tiny slot still shows a
    // mark. A slot 9 wide and 14 high gives half = 3: the triangles are 7 pixels across and the
    // flat bar is 2 * 3 + 1 = 7 by 1.
    const int cx = rc.left + rc.Width() / 2, half = std::max(1, std::min<int>(rc.Width(), rc.Height()) / 3);
    const int cy = rc.top + rc.Height() / 2;
    CBrush brush(cr);
    CPen pen(PS_SOLID, 1, cr);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    if (c == 'U') {
        POINT pts[3] = {{cx, cy - half}, {cx - half, cy + half}, {cx + half, cy + half}};
        pDC->Polygon(pts, 3);
    } else if (c == 'D') {
        POINT pts[3] = {{cx - half, cy - half}, {cx + half, cy - half}, {cx, cy + half}};
        pDC->Polygon(pts, 3);
    } else {
        pDC->FillSolidRect(cx - half, cy, 2 * half + 1, 1, cr);
    }
    // The old pen and brush go back before the local ones are destroyed, because a GDI object must
    // not be deleted while it is selected into a DC.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}
} // namespace

IMPLEMENT_DYNCREATE(CTickTSHKModuleWnd, CTickTSWnd)

BEGIN_MESSAGE_MAP(CTickTSHKModuleWnd, CTickTSWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

CTickTSHKModuleWnd::CTickTSHKModuleWnd() : m_nColumns(0), m_bPending(FALSE)
{
}

CTickTSHKModuleWnd::~CTickTSHKModuleWnd()
{
}

// Writes the field numbers into pFields and returns how many there are, so the array must hold at
// least five. The character codes are the base class's numbers: '/' is 47, '0' to '4' are 48 to 52
// and 'c' is 99.
int CTickTSHKModuleWnd::GetColumns(int* pFields) const
{
    static const int groups[5][6] = {
        {'/', '0', '3', '4'}, {'/', '0', '3', '4'}, {'/', '0'}, {'/', '1', '2', 'c'}, {'/', '1', '2', '3', '4'}};
    static const int counts[5] = {4, 4, 2, 4, 5};
    CStockKey* pKey = GetStockKey();
    const int g = SymbolGroup(pKey != NULL ? pKey->GetSymbolType() : 0);
    std::copy(groups[g], groups[g] + counts[g], pFields);
    return counts[g];
}

// The strip is one text line high. The deflate puts its top at 3 and its bottom is the taller font
// plus 3, so a font height of 14 gives 3 to 17. GetListRect starts the rows at that bottom, so a
// change here moves the list as well.
CRect CTickTSHKModuleWnd::GetTrendRect(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(3, 3);
    rc.left += 2;
    rc.right -= 18;
    const int h = std::max(GetFontHeight(pDC, 0, FALSE, TRUE), GetFontHeight(pDC, 1, FALSE, TRUE));
    rc.bottom = std::max(0, h) + 3;
    return rc;
}

void CTickTSHKModuleWnd::GetListRect(CRect& rc, CDC* pDC, BOOL bReserveBar)
{
    const int nTop = GetTrendRect(pDC).bottom;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    rc.top = std::max<int>(rc.top, nTop);
    if (bReserveBar)
        rc.right -= GetTickModeData() != NULL && !IsBareFullScreen() ? 18 : 2;
    // In a very short pane the strip can end below the client area. The list then becomes an empty
    // rectangle rather than one with a negative height.
    rc.bottom = std::max(rc.bottom, rc.top);
}

void CTickTSHKModuleWnd::GetHeaderRect(CRect& rc, CDC* pDC, BOOL bReserveBar)
{
    // No height (no titles), but the list's width: the columns spread over it.
    GetListRect(rc, pDC, bReserveBar);
    rc.bottom = rc.top;
}

// Gives the text and colour numbers of one cell. Without a symbol the text stays "--" in the
// normal colours; either colour pointer may be NULL, as when measuring.
void CTickTSHKModuleWnd::GetCellText(int nTick, int nField, CString& strText, int* pnFore, int* pnBack)
{
    int nFore = kColorNormal, nBack = kColorBG;
    strText = "--";
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL) {
        switch (nField) {
        case '/':
            pKey->GetTickFieldString(kTickList, nTick, nField, strText, 0);
            // A full time loses its seconds, so "12:58:07" becomes "12:58"; a string of another
            // shape is kept as it comes.
            if (strText.GetLength() == 8 && strText[2] == ':' && strText[5] == ':')
                strText = strText.Left(5);
            break;
        case '0': {
            const INT32 nPrice = pKey->GetTickField(kTickList, nTick, nField);
            // A price of 0 counts as no price, so the cell keeps "--" and the normal colours.
            if (nPrice == 0 || nPrice == OVSTOCK_NOVALUE)
                break;
            pKey->GetTickFieldString(kTickList, nTick, nField, strText, 0);
            const INT32 nUp = pKey->GetField(10), nDown = pKey->GetField(11), nRef = pKey->GetField(6);
            // The limits are tested before the reference price, because a price at its upper limit
            // is normally above the reference too and would otherwise get the plain up colour.
            if (nUp != OVSTOCK_NOVALUE && nPrice == nUp)
                nFore = kColorUpLimit, nBack = kColorUpLimitBk;
            else if (nDown != OVSTOCK_NOVALUE && nPrice == nDown)
                nFore = kColorDownLimit, nBack = kColorDownLimitBk;
            else if (nRef != OVSTOCK_NOVALUE && nPrice != nRef)
                nFore = nPrice > nRef ? kColorUp : kColorDown;
            break;
        }
        case '3':
        case '4': {
            const INT32 v = pKey->GetTickField(kTickList, nTick, nField);
            if (v != OVSTOCK_NOVALUE)
                FormatStockVolumeField(pKey, strText, (double)v, nField == '3' ? 51 : 52);
            if (nField == '3') {
                const INT32 nSide = pKey->GetTickField(kTickList, nTick, 53);
                // Volume is coloured by field 53 of the same tick, compared as a character: '1'
                // gives the down colour, '2' the up colour, anything else the normal one.
                nFore = nSide == '1' ? kColorDown : nSide == '2' ? kColorUp : kColorNormal;
            }
            break;
        }
        default:
            pKey->GetTickFieldString(kTickList, nTick, nField, strText, 0);
            break;
        }
    }
    if (pnFore != NULL)
        *pnFore = nFore;
    if (pnBack != NULL)
        *pnBack = nBack;
}

// Starts again from zero on each call, unlike the base version, so a column can also shrink to
// what is on screen. A sample 30 pixels wide and a tick text of 36 give a width of 36 and the
// result TRUE. Without a symbol the old widths stay.
BOOL CTickTSHKModuleWnd::MeasureTickColumns(BOOL bSamples, BOOL bTicks)
{
    if (GetStockKey() == NULL)
        return FALSE;
    int fields[kMaxColumns];
    m_nColumns = GetColumns(fields);
    std::fill(m_widths, m_widths + kMaxColumns, 0);
    CTickMeasureDC dc(this);
    // Measured as the cells draw them.
    CFontEntry* pDigits = GetTickModeFont(GetTickModeData(), 1);
    if (bSamples)
        for (int i = 0; i < m_nColumns; ++i)
            m_widths[i] = CellTextWidth(&dc, pDigits, SampleOf(fields[i]));
    BOOL bGrew = FALSE;
    int nFirst, nLast;
    if (bTicks && GetVisibleTicks(&dc, nFirst, nLast)) {
        CString s;
        for (int t = nFirst; t <= nLast; ++t)
            for (int i = 0; i < m_nColumns; ++i) {
                GetCellText(t, fields[i], s, NULL, NULL);
                const int w = CellTextWidth(&dc, pDigits, s);
                if (w > m_widths[i]) {
                    m_widths[i] = w;
                    bGrew = TRUE;
                }
            }
    }
    return bGrew;
}

void CTickTSHKModuleWnd::DrawTickCell(CDC* pDC, const CRect& rcCell, int nTick, int nField, int nRight, int)
{
    CFontEntry* pFont = GetTickModeFont(GetTickModeData(), 1);
    if (pFont == NULL || GetStockKey() == NULL || nTick < 0 || nTick >= GetTickCount())
        return;
    CString strText;
    int nFore, nBack;
    GetCellText(nTick, nField, strText, &nFore, &nBack);
    // A missing value marks the pane, so the next PulseRepaint paints again and can pick up a
    // value that has arrived since.
    if (strText == "--")
        m_bPending = TRUE;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nWidth = pDC->GetTextExtent(strText).cx;
    const int nEnd = std::min<int>(rcCell.right, nRight);
    // The text hangs from the right edge and may run left past its cell, but not past x = 1. A
    // cell from 100 to 140 with nRight = 130 and a text of 50 is drawn from 80 to 130.
    CRect rcDraw(std::max(1, nEnd - nWidth), rcCell.top, nEnd, rcCell.bottom);
    if (rcDraw.left < rcDraw.right) {
        const COLORREF crText = pDC->SetTextColor(GetColor(nFore));
        const COLORREF crBk = pDC->SetBkColor(GetColor(nBack));
        pDC->FillSolidRect(rcDraw, GetColor(nBack));
        // When not even a digit and the dots fit, bare dots are drawn; with more room
        // DT_END_ELLIPSIS shortens the text itself.
        if (rcDraw.Width() < nWidth && rcDraw.Width() < pDC->GetTextExtent("9...").cx)
            strText = "...";
        pDC->DrawText(strText, rcDraw, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        NotePaintedText(strText);
        pDC->SetBkColor(crBk);
        pDC->SetTextColor(crText);
    }
    pDC->SelectObject(pOld);
}

void CTickTSHKModuleWnd::DrawTrend(CDC* pDC, const CRect& rcTrend)
{
    CTickModeData* pMode = GetTickModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || GetFrameColorSet(this) == NULL || rcTrend.IsRectEmpty())
        return;
    CFontEntry* pText = pMode->GetFont(0);
    CFontEntry* pDigits = pMode->GetFont(1);
    const CString strLabel = TickString(42150);
    CRect rcLabel(rcTrend);
    int nLabel = 0;
    if (pText != NULL) {
        CFont* pOld = pDC->SelectObject(pText->GetFont());
        nLabel = pDC->GetTextExtent(strLabel).cx;
        const COLORREF crText = pDC->SetTextColor(GetColor(kColorText));
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strLabel, rcLabel, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        NotePaintedText(strLabel);
        pDC->SetBkMode(nMode);
        pDC->SetTextColor(crText);
        pDC->SelectObject(pOld);
    }
    CString strMoves;
    // The label is already drawn here, so it still shows when there is no symbol or no string of
    // moves.
    if (pKey == NULL || pDigits == NULL || pKey->GetFieldString(126, strMoves, 0) <= 0)
        return;
    const CRect rcMarks(rcTrend.left + nLabel + 3, rcTrend.top, rcTrend.right, rcTrend.bottom);
    const int nSlot = std::max(1, CellTextWidth(pDC, pDigits, "s"));
    // Room for twelve marks is taken from the right edge, but never over the label. With a right
    // edge of 200 and slots of 6 the marks start at 128; if the label area ends at 150 they start
    // there, and the 8 that fit are drawn.
    int x = std::max<int>(rcMarks.left, rcMarks.right - 12 * nSlot);
    for (int i = 0; i < strMoves.GetLength() && x + nSlot <= rcMarks.right; ++i, x += nSlot) {
        const char c = strMoves[i];
        const int nColor = c == 'U' ? kColorUp : c == 'D' ? kColorDown : kColorText;
        DrawMark(pDC, CRect(x, rcMarks.top, x + nSlot, rcMarks.bottom), c, GetColor(nColor));
    }
}

void CTickTSHKModuleWnd::DrawAll(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    CRect rcInner(rcClient);
    rcInner.DeflateRect(1, 1);
    const CRect rcTrend = GetTrendRect(pDC);
    if (CRect().IntersectRect(rcTrend & rcInner, rcClip))
        DrawTrend(pDC, rcTrend & rcInner);
    DrawList(pDC, rcClient, rcClip);
    // The border comes last, so neither the strip nor the rows can paint over it.
    const COLORREF cr = GetColor(kColorBorder);
    pDC->Draw3dRect(rcClient, cr, cr);
}

void CTickTSHKModuleWnd::PrintScrollBar(CDC* pDC, int nScale)
{
    if (m_bRangeSet && m_scroll.m_hWnd != NULL) {
        CTickMeasureDC dc(this);
        CRect rcList;
        GetListRect(rcList, &dc, TRUE);
        CRect rcBar = GetScrollBarRect();
        rcBar.left = std::max<int>(rcBar.left, rcList.right - 16);
        // The viewport origin is in device units, so the bar's position is multiplied by nScale.
        // The old origin is put back for whatever is printed next.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcBar.left * nScale, rcBar.top * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickTSHKModuleWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL || m_hWnd == NULL)
        return;
    switch (notice.Kind()) {
    case KNN_SUNRISE:
        // The widths and the last tick of the earlier list are dropped before the scroll range is
        // worked out again.
        m_nLastTick = -1;
        ResetWidths();
        UpdateTickScroll(ScrollTicks);
        MeasureTickColumns(TRUE, TRUE);
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        // Even when the tick list has not changed, the pane is invalidated below, since the strip
        // and the price colours also depend on the symbol's fields.
        if (pKey->IsTickUpdated(kTickList))
            ShowNewTicks();
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        UpdateTickScroll(ScrollTicks);
        MeasureTickColumns(FALSE, TRUE);
        break;
    default:
        return;
    }
    Invalidate(FALSE);
}

void CTickTSHKModuleWnd::RefreshNow()
{
    CTickTSWnd::RefreshNow();
    // Asks for one more paint at the next pulse, after the base class has done its own refresh.
    m_bPending = TRUE;
}

void CTickTSHKModuleWnd::PulseRepaint()
{
    if (!m_bPending || m_hWnd == NULL)
        return;
    // Cleared before painting: UpdateWindow paints at once, and DrawTickCell may set the flag
    // again for cells still without a value. Clearing it afterwards would lose that request.
    m_bPending = FALSE;
    Invalidate(FALSE);
    UpdateWindow();
}

void CTickTSHKModuleWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

LRESULT CTickTSHKModuleWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    // The message is answered here and changes nothing in this pane.
    return 0;
}
