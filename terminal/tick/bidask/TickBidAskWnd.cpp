/*
 * Paints a two-sided quote ladder, bid on the left and ask on the right: captions, the best price,
 * then rows of volume with a bracketed broker count. Relayout turns the client size and font
 * height into stored rectangles, a visible row count and a scroll bar when the rows don't all fit.
 * OnVScroll moves m_nFirst, the level shown in the top row, and repaints. Draw and PrintDraw share
 * DrawLadder, which reads those rectangles and m_nFirst, so a layout must exist before either
 * shows rows.
 */
#include "TickBidAskWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>

namespace {
const int kColorBG = 20;
const int kColorText = 21;
const int kColorTitleLeft = 365;
const int kColorTitleRight = 366;
const int kColorPriceLeft = 367;
const int kColorPriceRight = 368;
const int kBarWidth = 16;
const UINT kBarStyle = 0x50000301;
const char kCaptionSample[] = "\xb0\xea...";
} // namespace

IMPLEMENT_DYNCREATE(CTickBidAskWnd, CTickBATableHKDataWnd)

BEGIN_MESSAGE_MAP(CTickBidAskWnd, CTickBATableHKDataWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTickBidAskWnd::CTickBidAskWnd() : m_nFirst(0), m_nVisible(0), m_bScroll(FALSE)
{
}

CTickBidAskWnd::~CTickBidAskWnd()
{
}

BOOL CTickBidAskWnd::IsPaneInitialized() const
{
    return CTickBATableHKDataWnd::IsPaneInitialized();
}

// nRow counts screen rows from the top, not quote levels; callers add m_nFirst to get the level.
// An nSide other than 0 means ask, and a row out of range gives an empty rectangle.
CRect CTickBidAskWnd::GetCell(int nSide, int nRow) const
{
    if (nRow < 0 || nRow >= kLevels)
        return CRect(0, 0, 0, 0);
    return nSide == 0 ? m_bidCells[nRow] : m_askCells[nRow];
}

void CTickBidAskWnd::Relayout()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CTickMeasureDC dc(this);
    CFontEntry* pText = GetTickModeFont(GetTickModeData(), 0);
    const CString strCaption = TickString(42153);
    CRect rcInner(rc);
    rcInner.DeflateRect(3, 3);
    if (strCaption.IsEmpty()) {
        m_rcBidCaption = m_rcAskCaption = rcInner;
    } else {
        const int nCaption = pText != NULL ? pText->GetTextExtent(&dc, strCaption).cy : 0;
        const int nBottom = std::min<int>(rcInner.bottom, rcInner.top + nCaption);
        // Splits the inner width with a 6 pixel gap: a client 206 wide gives inner 3..203, bid
        // 3..100 and ask 106..203.
        const int nHalf = rcInner.Width() / 2;
        m_rcBidCaption.SetRect(rcInner.left, rcInner.top, rcInner.left + nHalf - 3, nBottom);
        m_rcAskCaption.SetRect(rcInner.left + nHalf + 3, rcInner.top, rcInner.right, nBottom);
    }
    const int nDigit = std::max(0, GetFontHeight(&dc, 1, FALSE, FALSE));
    const int nBestBottom = std::min<int>(rc.bottom, m_rcBidCaption.bottom + nDigit);
    m_rcBidBest.SetRect(3, m_rcBidCaption.bottom, m_rcBidCaption.right, nBestBottom);
    m_rcAskBest.SetRect(m_rcAskCaption.left, m_rcAskCaption.bottom, m_rcAskCaption.right, nBestBottom);
    // A zero font height would divide by zero, so the old row count stays. Otherwise whole rows
    // are counted: 150 pixels left at 20 per row gives 7, capped at kLevels.
    if (nDigit > 0)
        m_nVisible = std::max(0, std::min<int>(kLevels, (rc.bottom - nBestBottom) / nDigit));
    m_bScroll = m_nVisible < kLevels && !IsBareFullScreen();
    for (int r = 0; r < kLevels; ++r) {
        const int top = nBestBottom + r * nDigit;
        m_bidCells[r].SetRect(m_rcBidBest.left, top, m_rcBidBest.right, top + nDigit);
        // The ask column gives up the bar's width, ending at rc.right - 19, clear of the bar that
        // starts at rc.right - 17.
        m_askCells[r].SetRect(m_rcAskBest.left, top, m_rcAskBest.right - (m_bScroll ? kBarWidth : 0), top + nDigit);
    }
    if (m_bScroll) {
        // The bar is created on first need and later just hidden or shown, so m_hWnd tells whether
        // it exists.
        if (m_scroll.m_hWnd == NULL &&
            !m_scroll.Create(NULL, NULL, kBarStyle, CRect(0, 0, 0, 0), this, kScrollBarId, 0, ScrollBarStyle()))
            return;
        m_scroll.ShowWindow(SW_SHOW);
        m_scroll.MoveWindow(rc.right - 17, nBestBottom, kBarWidth, std::max<int>(0, rc.bottom - 1 - nBestBottom));
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, kLevels - 1, (UINT)m_nVisible,
                         m_nFirst, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
    } else {
        if (m_scroll.m_hWnd != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        // Without a bar the user could not scroll back, so the view returns to the first level.
        m_nFirst = 0;
    }
}

void CTickBidAskWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int v = m_nVisible;
    int n = m_nFirst;
    switch (nSBCode) {
    case SB_LINEUP: n = m_nFirst - 1; break;
    // Stops at kLevels - v, where the last level sits in the bottom row. With 10 levels and 4
    // visible, 5 moves to 6 and 6 stays at 6.
    case SB_LINEDOWN: n = m_nFirst + v < kLevels - 1 ? m_nFirst + 1 : kLevels - v; break;
    case SB_PAGEUP: n = std::max(0, m_nFirst - v); break;
    case SB_PAGEDOWN:
        n = m_nFirst + v;
        if (n + v > kLevels - 1)
            n = kLevels - v;
        break;
    case SB_THUMBPOSITION: n = (int)nPos; break;
    default: break;
    }
    // Positions of kLevels or more are dropped, which also covers kLevels - v when no row is
    // visible. Line up from 0 gives -1 and lands back on 0.
    if (n < 0) {
        m_nFirst = 0;
    } else if (n < kLevels) {
        m_nFirst = n;
        if (m_scroll.m_hWnd != NULL)
            m_scroll.SetScrollPos(n, TRUE);
    }
    Invalidate(FALSE);
}

void CTickBidAskWnd::DrawLadder(CDC* pDC)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pText = GetTickModeFont(pMode, 0);
    CFontEntry* pDigits = GetTickModeFont(pMode, 1);
    const COLORREF crText = GetColor(kColorText), crBG = GetColor(kColorBG);
    DrawCellText(pDC, pText, m_rcBidCaption, TickString(42153), crText, GetColor(kColorTitleLeft), DT_CENTER,
                 kCaptionSample, TRUE);
    DrawCellText(pDC, pText, m_rcAskCaption, TickString(42154), crText, GetColor(kColorTitleRight), DT_CENTER,
                 kCaptionSample, TRUE);
    CStockKey* pKey = GetStockKey();
    for (int nSide = 0; nSide < 2; ++nSide) {
        CString s = "--";
        // Asks for level 0 whatever the scroll position, so the best price stays put while the
        // rows below move. The preset "--" shows if the call leaves s unchanged.
        m_queue.GetPriceString(pKey, 0, nSide, s);
        DrawCellText(pDC, pDigits, GetBestPrice(nSide), s, crText, GetColor(nSide == 0 ? kColorPriceLeft : kColorPriceRight),
                     DT_CENTER, "9...", TRUE);
    }
    // Captions and best prices are drawn even without a stock; the rows below dereference the key.
    if (pKey == NULL)
        return;
    const int nBracket = CellTextWidth(pDC, pDigits, "(999)");
    for (int nSide = 0; nSide < 2; ++nSide) {
        // Despite the name, these strings hold formatted volumes. A first pass collects them to
        // find the widest, so the second can right-align all rows of a side to one edge.
        CString prices[kLevels];
        int nPriceWidth = 0;
        for (int r = 0; r < m_nVisible && r < kLevels; ++r) {
            const int nLevel = m_nFirst + r;
            CString& s = prices[r];
            // Fields run consecutively by level: level 3 reads 25 for bid and 35 for ask.
            const int nField = (nSide == 0 ? 22 : 32) + nLevel;
            const int n = pKey->GetFieldString(nField, s, 0);
            if (n == 0 || n == OVSTOCK_NOVALUE) {
                s = "--";
            } else {
                FormatStockVolumeField(pKey, s, atof(s), nSide == 0 ? 72 : 74);
            }
            nPriceWidth = std::max(nPriceWidth, CellTextWidth(pDC, pDigits, s));
        }
        for (int r = 0; r < m_nVisible && r < kLevels; ++r) {
            const CRect rcCell = GetCell(nSide, r);
            const CRect rcPrice(rcCell.left, rcCell.top, std::min<int>(rcCell.right, rcCell.left + nPriceWidth),
                                rcCell.bottom);
            DrawCellText(pDC, pDigits, rcPrice, prices[r], crText, crBG, DT_RIGHT, "9...");
            CString strCount;
            strCount.Format("%3d)", m_queue.GetBrokerCount(m_nFirst + r, nSide));
            // The count takes the right end of the cell but never overlaps the volume. In a cell
            // 3..100 with a bracket width of 40, a 50 wide volume leaves 60..100; a 70 wide one
            // leaves 73..100, just 27, so "..." is drawn instead.
            const CRect rcCount(std::max<int>(rcPrice.right, rcCell.right - nBracket), rcCell.top, rcCell.right,
                                rcCell.bottom);
            if (rcCount.Width() < nBracket) {
                DrawCellText(pDC, pDigits, rcCount, "...", crText, crBG, DT_RIGHT, "9...");
                continue;
            }
            // The opening bracket is drawn apart at the left edge, so brackets line up whatever
            // the digit count.
            DrawCellText(pDC, pDigits, rcCount, "(", crText, crBG, DT_LEFT, "9...");
            DrawCellText(pDC, pDigits, rcCount, strCount, crText, crBG, DT_RIGHT, "9...");
        }
    }
}

void CTickBidAskWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [&](CDC* p, const CRect& rcClient, const CRect&) {
        if (!IsPaneInitialized())
            return;
        // Layout is done lazily: empty first cells mean none has succeeded yet, or the font height
        // or width was zero then.
        if (m_bidCells[0].IsRectEmpty() || m_askCells[0].IsRectEmpty())
            Relayout();
        DrawLadder(p);
        DrawBorder(p, rcClient);
    });
}

// Draws straight to the given DC without the buffer, so it fills the background itself, and it
// reuses the rectangles of the last Relayout.
void CTickBidAskWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    DrawLadder(pDC);
    DrawBorder(pDC, rc);
    if (m_bScroll && m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible()) {
        CRect rcBar;
        m_scroll.GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        // The bar is a separate child window, so it is printed by shifting the origin to its
        // place. Viewport offsets are in device units, hence nScale: a left of 183 at scale 4
        // becomes 732. The old origin is restored afterwards.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcBar.left * nScale, m_rcBidBest.bottom * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickBidAskWnd::OnLayoutChange()
{
}

void CTickBidAskWnd::OnColorsChanged()
{
    // The ladder reads its colours on each draw and needs just a repaint, while the scroll bar
    // must be handed the new style.
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors != NULL && m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(pColors->GetStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}
