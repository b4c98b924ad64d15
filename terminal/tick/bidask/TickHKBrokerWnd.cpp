/*
 * Shows broker numbers in two side-by-side blocks, bid on the left and ask on the right, with a
 * shared scroll bar and a tool tip naming the broker under the mouse. Relayout turns the client
 * size and font heights into cell rectangles, and UpdateScrollState then derives the column length
 * and scroll range from them. Painting goes through DrawBlocks, which also records in m_tools
 * where each drawn broker sits. The tool tip methods depend on that record, so they describe what
 * was last painted on screen. The scroll bar holds the position, and m_nOffset is refreshed from
 * it at each paint.
 */
#include "TickHKBrokerWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "TickQuoteCells.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
const int kColorBG = 20;
const int kColorText = 21;
const int kColorTitleLeft = 365;
const int kColorTitleRight = 366;
const int kBarWidth = 16;
const UINT kBarStyle = 0x50000300;
const char kCaptionSample[] = "\xb0\xea...";
} // namespace

IMPLEMENT_DYNCREATE(CTickHKBrokerWnd, CTickBATableHKDataWnd)

BEGIN_MESSAGE_MAP(CTickHKBrokerWnd, CTickBATableHKDataWnd)
    ON_WM_CREATE()
    ON_WM_VSCROLL()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CTickHKBrokerWnd::CTickHKBrokerWnd() : m_nRows(0), m_nColumns(0), m_nLines(0), m_bScroll(FALSE), m_nOffset(0)
{
    // MFC asks a window for OnToolHitTest only when its tool tips are enabled.
    EnableToolTips(TRUE);
}

CTickHKBrokerWnd::~CTickHKBrokerWnd()
{
}

int CTickHKBrokerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTickBATableHKDataWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bar starts with an empty rectangle because the client size is not settled yet; Relayout
    // moves it into place. Returning -1 makes the window creation fail.
    if (!m_scroll.Create(NULL, NULL, kBarStyle, CRect(0, 0, 0, 0), this, kScrollBarId, 0, ScrollBarStyle()))
        return -1;
    m_tip.Create(this);
    return 0;
}

// Side 0 is bid and any other value is ask. An index outside the grid gives an empty rectangle,
// which no point can hit.
CRect CTickHKBrokerWnd::GetCell(int nSide, int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= kMaxRows || nColumn < 0 || nColumn >= kMaxColumns)
        return CRect(0, 0, 0, 0);
    return nSide == 0 ? m_bidCells[nRow][nColumn] : m_askCells[nRow][nColumn];
}

// One empty cell anywhere in the full kMaxRows by kMaxColumns grid counts as "not laid out", which
// is how Draw decides to call Relayout.
BOOL CTickHKBrokerWnd::CellsEmpty() const
{
    for (int r = 0; r < kMaxRows; ++r)
        for (int c = 0; c < kMaxColumns; ++c)
            if (m_bidCells[r][c].IsRectEmpty() || m_askCells[r][c].IsRectEmpty())
                return TRUE;
    return FALSE;
}

void CTickHKBrokerWnd::Relayout()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (m_scroll.m_hWnd != NULL)
        m_scroll.MoveWindow(rc.right - kBarWidth, rc.top, kBarWidth, rc.Height());
    CTickMeasureDC dc(this);
    const int nText = std::max(0, GetFontHeight(&dc, 0, FALSE, FALSE));
    const int nDigit = std::max(0, GetFontHeight(&dc, 1, FALSE, FALSE));
    CFontEntry* pDigits = GetTickModeFont(GetTickModeData(), 1);
    // A column must hold four digits plus 5 pixels. The 5 also keeps the divisor below above zero
    // when there is no font.
    const int nCell = (pDigits != NULL ? CellTextWidth(&dc, pDigits, "0000") : 0) + 5;
    // Each side gets half the width: 200 pixels with a 33-pixel cell gives 100 / 33 = 3 columns,
    // before the kMaxColumns cap.
    m_nColumns = std::min<int>(kMaxColumns, (rc.Width() / 2) / nCell);
    m_nRows = nDigit > 0 ? std::max(0, std::min<int>(kMaxRows, (rc.Height() - nText) / nDigit)) : 0;
    const int nMostRows = std::max(CountRows(0), CountRows(1));
    const BOOL bBar = m_nRows > 0 && m_nColumns > 0 && m_nRows * m_nColumns < nMostRows;

    CRect rcInner(rc);
    rcInner.DeflateRect(3, 3);
    // With a bar, both captions give up its width. For an inner area from 3 to 203, w is (200 -
    // 16) / 2 = 92, so bid spans 3 to 95 and ask 95 to 187. Without one, they meet at 103.
    if (bBar) {
        const int w = (rcInner.Width() - kBarWidth) / 2;
        m_rcBidCaption.SetRect(rcInner.left, rcInner.top, rcInner.left + w, rcInner.top + nText);
        m_rcAskCaption.SetRect(rcInner.right - kBarWidth - w, rcInner.top, rcInner.right - kBarWidth, rcInner.top + nText);
    } else {
        const int w = rcInner.Width() / 2;
        m_rcBidCaption.SetRect(rcInner.left, rcInner.top, rcInner.left + w, rcInner.top + nText);
        m_rcAskCaption.SetRect(rcInner.left + w, rcInner.top, rcInner.right, rcInner.top + nText);
    }
    // Pulling both captions back by 3 leaves a 6-pixel gap between the sides. The cells inherit
    // it, since they are placed from the caption rectangles.
    m_rcBidCaption.right -= 3;
    m_rcAskCaption.left += 3;

    if (m_nColumns > 0) {
        for (int nSide = 0; nSide < 2; ++nSide) {
            const CRect& rcCap = nSide == 0 ? m_rcBidCaption : m_rcAskCaption;
            CRect(*cells)[kMaxColumns] = nSide == 0 ? m_bidCells : m_askCells;
            const int w = rcCap.Width() / m_nColumns;
            // The whole grid is filled, including cells beyond m_nRows and m_nColumns, because
            // CellsEmpty checks all of them.
            for (int r = 0; r < kMaxRows; ++r) {
                const int top = rcCap.bottom + r * nDigit;
                for (int c = 0; c < kMaxColumns; ++c) {
                    const int left = c == 0 ? rcCap.left : cells[r][c - 1].right;
                    cells[r][c].SetRect(left, top, left + w, top + nDigit);
                }
            }
        }
    }
    // Must come last, as it works from the m_nRows and m_nColumns set above.
    UpdateScrollState();
}

// Works out how many lines each column holds when the longer list is split over the columns, then
// shows or hides the bar to match.
void CTickHKBrokerWnd::UpdateScrollState()
{
    const int n = std::max(m_bidNumbers.GetSize(), m_askNumbers.GetSize());
    BOOL bRaised = FALSE;
    // Raising a zero to 1 keeps nPer from being a zero divisor. A grid raised in this call gets no
    // scroll bar.
    if (m_nRows <= 0) {
        m_nRows = 1;
        bRaised = TRUE;
    }
    if (m_nColumns <= 0) {
        m_nColumns = 1;
        bRaised = TRUE;
    }
    const int nPer = m_nRows * m_nColumns;
    // Each full page adds m_nRows lines, and the remainder adds at most one column's worth. With 3
    // rows, 2 columns and 14 numbers, nPer is 6 and the result is 2 + 3 * 2 = 8, so column 0 holds
    // entries 0 to 7 and column 1 the rest.
    m_nLines = std::min(n % nPer, m_nRows) + m_nRows * (n / nPer);
    m_bScroll = !bRaised && nPer < std::max(CountRows(0), CountRows(1));
    if (m_scroll.m_hWnd == NULL)
        return;
    if (m_bScroll) {
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_nLines - 1, (UINT)m_nRows,
                         m_nOffset, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        // Read back so that m_nOffset matches the position the bar really took, for example after
        // the list became shorter.
        m_nOffset = m_scroll.GetScrollPos();
        m_scroll.ShowWindow(SW_SHOW);
    } else {
        // The hidden bar must also go back to 0, because Draw reloads m_nOffset from it.
        m_scroll.ShowWindow(SW_HIDE);
        m_scroll.SetScrollPos(0, FALSE);
        m_nOffset = 0;
    }
}

// Paints both captions and the visible part of each list. With bTools set it also rebuilds
// m_tools; printing passes FALSE and so leaves the hit areas of the screen untouched.
void CTickHKBrokerWnd::DrawBlocks(CDC* pDC, BOOL bTools)
{
    CFontEntry* pText = GetTickModeFont(GetTickModeData(), 0);
    CFontEntry* pDigits = GetTickModeFont(GetTickModeData(), 1);
    const COLORREF crBG = GetColor(kColorBG), crText = GetColor(kColorText);
    const COLORREF crTitle[2] = {GetColor(kColorTitleLeft), GetColor(kColorTitleRight)};
    DrawCellText(pDC, pText, m_rcBidCaption, TickString(42155), crText, crTitle[0], DT_CENTER, kCaptionSample, TRUE);
    DrawCellText(pDC, pText, m_rcAskCaption, TickString(42156), crText, crTitle[1], DT_CENTER, kCaptionSample, TRUE);

    // Names are looked up by the index of their number, so lists of different length are rebuilt
    // before use, as are lists that are both empty.
    if ((m_bidNumbers.GetSize() == 0 && m_askNumbers.GetSize() == 0) ||
        m_bidNumbers.GetSize() != m_bidNames.GetSize() || m_askNumbers.GetSize() != m_askNames.GetSize())
        RebuildBrokerLists();
    if (bTools)
        m_tools.clear();
    // Runs on across both sides, so a tool's nIndex equals its position in m_tools. GetToolText
    // relies on this.
    int nIndex = 0;
    for (int nSide = 0; nSide < 2; ++nSide) {
        const CStringArray& numbers = GetNumbers(nSide);
        const CStringArray& names = GetNames(nSide);
        const INT_PTR nCount = std::min(numbers.GetSize(), names.GetSize());
        BOOL bEnd = FALSE;
        for (int c = 0; c < m_nColumns && c < kMaxColumns && !bEnd; ++c) {
            for (int r = 0; r < m_nRows && r < kMaxRows; ++r) {
                // Entries run down a column first. With 8 lines per column and offset 2, row 1 of
                // column 1 shows entry 8 + 2 + 1 = 11. The 64-bit product cannot overflow.
                const long long e = (long long)m_nLines * c + m_nOffset + r;
                // Later cells would lie past the end too, so the first miss ends this side; the
                // other side may be longer and is still drawn.
                if (e >= nCount) {
                    bEnd = TRUE;
                    break;
                }
                const CString& strNumber = numbers[(INT_PTR)e];
                const CRect rcCell = GetCell(nSide, r, c);
                // A number containing 's' takes the title colour of its side.
                const COLORREF cr = strNumber.Find('s') >= 0 ? crTitle[nSide] : crText;
                DrawCellText(pDC, pDigits, rcCell, strNumber, cr, crBG, DT_LEFT, "9...");
                if (!bTools)
                    continue;
                HKBrokerTool tool;
                memset(&tool, 0, sizeof(tool));
                tool.rcCell = rcCell;
                tool.nIndex = nIndex++;
                tool.nSide = nSide;
                tool.nBroker = atoi(strNumber);
                CopyTipText(tool.szName, sizeof(tool.szName), names[(INT_PTR)e]);
                m_tools.push_back(tool);
            }
        }
    }
}

void CTickHKBrokerWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [&](CDC* p, const CRect& rcClient, const CRect&) {
        if (!IsPaneInitialized())
            return;
        // The bar is the authority on the position, so it is read before any layout step that uses
        // m_nOffset.
        if (m_scroll.m_hWnd != NULL)
            m_nOffset = m_scroll.GetScrollPos();
        if (CellsEmpty())
            Relayout();
        if (m_bRebuildPending) {
            UpdateScrollState();
            m_bRebuildPending = FALSE;
        }
        DrawBlocks(p, TRUE);
        DrawBorder(p, rcClient);
    });
}

// Draws the same content onto another device context, adding the scroll bar by hand since it is a
// window of its own.
void CTickHKBrokerWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    DrawBlocks(pDC, FALSE);
    if (m_bScroll && m_scroll.m_hWnd != NULL) {
        CRect rcBar;
        m_scroll.GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        // Viewport origins are in device units, so the bar's client position is multiplied by
        // nScale: left 184 at scale 4 becomes 736.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcBar.left * nScale, rcBar.top * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickHKBrokerWnd::OnSymbolChanged()
{
    // Both copies of the position are reset; clearing m_nOffset alone would be undone by the next
    // Draw.
    m_nOffset = 0;
    if (m_scroll.m_hWnd != NULL)
        m_scroll.SetScrollPos(0, FALSE);
    CTickBATableHKDataWnd::OnSymbolChanged();
}

void CTickHKBrokerWnd::OnLayoutChange()
{
}

void CTickHKBrokerWnd::OnColorsChanged()
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    if (m_scroll.m_hWnd != NULL) {
        m_scroll.ColorSetChange(pColors->GetStyle());
        m_scroll.Invalidate(FALSE);
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickHKBrokerWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (m_scroll.m_hWnd != NULL && m_scroll.GetScrollInfo(&si)) {
        int n = si.nPos;
        switch (nSBCode) {
        case SB_LINEUP: n = si.nPos - 1; break;
        case SB_LINEDOWN: n = si.nPos + 1; break;
        case SB_PAGEUP: n = si.nPos - (int)si.nPage + 1; break;
        case SB_PAGEDOWN: n = si.nPos + (int)si.nPage - 1; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: n = (int)nPos; break;
        default: break;
        }
        // The last position still fills a page: range 0 to 7 with page 3 stops at 7 - 3 + 1 = 5.
        // The outer max wins if the page exceeds the range.
        n = std::max(si.nMin, std::min(n, si.nMax - (int)si.nPage + 1));
        if (n != si.nPos) {
            m_nOffset = n;
            si.nPos = n;
            si.fMask = SIF_POS;
            m_scroll.SetScrollInfo(&si, TRUE);
        }
    }
    Invalidate(FALSE);
}

// Finds the cell under the point, then the recorded broker with the same rectangle. A cell where
// no broker was drawn gives -1.
INT_PTR CTickHKBrokerWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(point))
        return -1;
    CRect rcHit(0, 0, 0, 0);
    for (int r = 0; r < kMaxRows && rcHit.IsRectEmpty(); ++r)
        for (int c = 0; c < kMaxColumns && rcHit.IsRectEmpty(); ++c)
            for (int nSide = 0; nSide < 2; ++nSide)
                if (GetCell(nSide, r, c).PtInRect(point)) {
                    rcHit = GetCell(nSide, r, c);
                    // Leaves just the side loop; the two outer loops end because rcHit is no
                    // longer empty.
                    break;
                }
    if (rcHit.IsRectEmpty())
        return -1;
    for (const HKBrokerTool& tool : m_tools) {
        if (!::EqualRect(&tool.rcCell, &rcHit))
            continue;
        if (tool.szName[0] != '\0' && pTI != NULL) {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)tool.nIndex;
            pTI->rect = rcHit;
            // The text is not supplied here; the tool tip control asks for it later through
            // OnToolTipText.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return tool.nIndex;
    }
    return -1;
}

// Returns FALSE when the name holds both 's' and the sign of its side, "-" for bid or "+" for ask,
// and then no tip text is given. An id past the end returns TRUE with empty text.
BOOL CTickHKBrokerWnd::GetToolText(UINT_PTR nId, CString& strText) const
{
    strText.Empty();
    if (nId >= (UINT_PTR)m_tools.size())
        return TRUE;
    const HKBrokerTool& tool = m_tools[nId];
    const CString strName(tool.szName);
    const char* pszSign = tool.nSide == 0 ? "-" : "+";
    if (strName.Find('s') >= 0 && strName.Find(pszSign) >= 0)
        return FALSE;
    strText = strName;
    return TRUE;
}

// Copies as much as fits without cutting a two-byte character in half, and terminates the result.
// With nSize 4 and two such characters, the second would need byte 4 of 3 usable ones, so 2 bytes
// are copied.
void CTickHKBrokerWnd::CopyTipText(char* pszBuffer, int nSize, const CString& strText)
{
    if (pszBuffer == NULL || nSize <= 0)
        return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>((LPCSTR)strText);
    const int nLength = strText.GetLength();
    int n = 0;
    while (n < nLength) {
        // A byte from 0x81 to 0xFE starts a two-byte character, unless it is the last byte of the
        // text.
        const int nChar = (p[n] >= 0x81 && p[n] <= 0xFE && n + 1 < nLength) ? 2 : 1;
        if (n + nChar > nSize - 1)
            break;
        n += nChar;
    }
    memcpy(pszBuffer, p, (size_t)n);
    pszBuffer[n] = '\0';
}

BOOL CTickHKBrokerWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    TOOLTIPTEXTA* pA = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
    TOOLTIPTEXTW* pW = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
    UINT_PTR nId = pNMHDR->idFrom;
    const UINT uFlags = pNMHDR->code == TTN_NEEDTEXTA ? pA->uFlags : pW->uFlags;
    // With this flag idFrom is a window handle, so it is converted to a control id first.
    if (uFlags & TTF_IDISHWND)
        nId = (UINT_PTR)::GetDlgCtrlID((HWND)nId);
    CString strText;
    if (!GetToolText(nId, strText))
        return FALSE;
    // Matches the 80-character szText array inside both tool tip structures.
    char szText[80];
    CopyTipText(szText, sizeof(szText), strText);
    if (pNMHDR->code == TTN_NEEDTEXTA) {
        memcpy(pA->szText, szText, sizeof(szText));
    } else {
        if (::MultiByteToWideChar(CP_ACP, 0, szText, -1, pW->szText, 80) == 0)
            pW->szText[0] = L'\0';
    }
    if (pResult != NULL)
        *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    return TRUE;
}
