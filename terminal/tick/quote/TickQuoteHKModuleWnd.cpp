/*
 * Paints a small pane for Hong Kong stocks: an optional buy/sell bar and, below it, a line with
 * the inside share on the left and the outside share on the right. Draw goes through DrawBuffered
 * to DrawStrip, which fills the background, calls DrawContent and adds the frame; PrintDraw calls
 * DrawStrip directly. m_strInside and m_strOutside are shared by the bar, the text line and
 * PulseRepaint, and the bar is handed them before the line measures them.
 */
#include "TickQuoteHKModuleWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ToolPaneBase.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>

namespace {
enum
{
    kColorBG = 20,
    kColorUp = 28,
    kColorDown = 29,
    kColorBorder = 70,
};
const int kHKStockType = 16;
const char kTextSample[] = "\xb0\xea...";
} // namespace

IMPLEMENT_DYNCREATE(CTickQuoteHKModuleWnd, CTickQuoteWnd)

BEGIN_MESSAGE_MAP(CTickQuoteHKModuleWnd, CTickQuoteWnd)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

CTickQuoteHKModuleWnd::CTickQuoteHKModuleWnd()
{
}

CTickQuoteHKModuleWnd::~CTickQuoteHKModuleWnd()
{
}

// Returns the height used, counted from A.top, or 0 when the key, fonts or symbol type do not fit
// or the bar lacks room.
int CTickQuoteHKModuleWnd::DrawContent(CDC* pDC, const CRect& A, const CRect&)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pDC == NULL || pMode == NULL || pKey->GetSymbolType() != kHKStockType)
        return 0;
    CFontEntry* pText = pMode->GetFont(0);
    CFontEntry* pDigits = pMode->GetFont(1);
    if (pText == NULL || pDigits == NULL)
        return 0;
    const int nTextH = std::max(0, GetFontHeight(pDC, 0, FALSE, FALSE));
    const int h = 1 + std::max(nTextH, GetFontHeight(pDC, 1, FALSE, FALSE));
    CRect rcClient;
    GetClientRect(&rcClient);
    CString strV1;
    // Only a V1 attribute equal to 1 hides the bar; a missing attribute shows it. Without the bar
    // the text line moves up to A.top.
    const BOOL bBar = !(pKey->GetExtAttrField(7, "V1", strV1) && atoi(strV1) == 1);
    int nLineTop = A.top;
    if (bBar) {
        const CRect rcStrip(A.left, A.top, A.right, A.top + h);
        if (A.Height() < h || rcClient.bottom < rcStrip.bottom + 1)
            return 0;
        DrawBuySellRatio(pDC, GetFrameColorSet(this), CRect(A.left, rcStrip.top + 2, A.right, rcStrip.top + nTextH),
                         pKey, pDigits, m_strInside, m_strOutside);
        nLineTop = rcStrip.bottom;
    }
    const CRect rcLine(A.left, nLineTop, A.right, std::min<int>(A.bottom + 1, rcClient.bottom));
    if (rcLine.IsRectEmpty())
        return rcLine.top - A.top;
    const COLORREF crBG = GetColor(kColorBG);
    const int u = CellTextWidth(pDC, pDigits, "9");
    const CString strIn = TickString(39090), strOut = TickString(39091);
    const int nInLabel = CellTextWidth(pDC, pText, strIn), nOutLabel = CellTextWidth(pDC, pText, strOut);
    // Taking the wider of the two shares keeps the inside column from depending on which share is
    // the longer text.
    const int nShare = std::max(CellTextWidth(pDC, pDigits, m_strInside), CellTextWidth(pDC, pDigits, m_strOutside));
    const CRect rcInLabel(rcLine.left, rcLine.top, rcLine.left + nInLabel + u / 3, rcLine.bottom);
    DrawCellText(pDC, pText, rcInLabel & rcLine, strIn, GetColor(kColorDown), crBG, DT_LEFT, kTextSample);
    const CRect rcInShare(rcInLabel.right, rcLine.top, rcInLabel.right + nShare + 3 * u / 2, rcLine.bottom);
    DrawCellText(pDC, pDigits, rcInShare & rcLine, m_strInside, GetColor(kColorDown), crBG, DT_CENTER, "9...");
    // Once the inside share passes the right edge there is no room left, so the outside half is
    // skipped.
    if (rcInShare.right > A.right)
        return rcLine.bottom - A.top;
    const int nMid = rcClient.left + rcClient.Width() / 2;
    const int nOutWidth = CellTextWidth(pDC, pDigits, m_strOutside);
    // The outside share starts right-aligned and is pushed right until its label fits. With right
    // edge 200, share width 40, middle 100, label 30, u 6 and inside share ending at 150, x goes
    // 160, then max(160, 136) = 160, then max(160, 186) = 186. The label then spans 150 to 180.
    int x = rcLine.right - nOutWidth;
    x = std::max(x, nMid + nOutLabel + u);
    x = std::max<int>(x, rcInShare.right + nOutLabel + u);
    DrawCellText(pDC, pDigits, CRect(x, rcLine.top, rcLine.right, rcLine.bottom), m_strOutside, GetColor(kColorUp), crBG,
                 DT_LEFT, "9...");
    const int nLabelLeft = std::max<int>(nMid, rcInShare.right);
    DrawCellText(pDC, pText, CRect(nLabelLeft, rcLine.top, x - u, rcLine.bottom), strOut, GetColor(kColorUp), crBG,
                 DT_RIGHT, kTextSample);
    return rcLine.bottom - A.top;
}

void CTickQuoteHKModuleWnd::DrawStrip(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    pDC->FillSolidRect(rcClient & rcClip, GetColor(kColorBG));
    CRect A(rcClient);
    A.DeflateRect(3, 3);
    // Text is skipped when the clip touches only the border, which is still redrawn below.
    if (CRect().IntersectRect(A, rcClip))
        DrawContent(pDC, A, rcClip);
    const COLORREF cr = GetColor(kColorBorder);
    pDC->Draw3dRect(rcClient, cr, cr);
}

void CTickQuoteHKModuleWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [this](CDC* p, const CRect& rcClient, const CRect& rcClip) {
        if (IsPaneInitialized() && GetFrameColorSet(this) != NULL)
            DrawStrip(p, rcClient, rcClip);
    });
}

void CTickQuoteHKModuleWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(kColorBG));
    if (IsPaneInitialized() && GetStockKey() != NULL)
        DrawStrip(pDC, rc, rc);
}

void CTickQuoteHKModuleWnd::PulseRepaint()
{
    if (m_hWnd == NULL)
        return;
    // Repaints only while a share is at an extreme or both texts are empty. UpdateWindow makes the
    // paint happen at once rather than when the message queue is idle.
    if (m_strInside == "0.00%" || m_strInside == "100.00%" || (m_strInside.IsEmpty() && m_strOutside.IsEmpty())) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CTickQuoteHKModuleWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

LRESULT CTickQuoteHKModuleWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}
