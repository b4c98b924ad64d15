/*
 * Paints text and dotted lines for charts that supply their own window, DC and rectangles, and
 * keeps no state of its own. Colours come from the window's GetColor, and the legend takes its
 * font from the window's mode data. The functions that paint text also pass the string to
 * CTickChildWnd::NotePaintedText, so a collection running in GetPaintedText picks it up. The
 * legend and the clipped label put back the DC settings they change, while the axis label draws
 * with whatever the caller has selected.
 */
#include "TickChartDraw.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "TickChildWnd.h"
#include "TickQuoteCells.h"

namespace {
const int kChartGrid = 73;
}

BOOL DrawTickLegend(CTickChildWnd* pWnd, CDC* pDC, const CRect& rc, const TickLegendItem* pItems, int nCount,
                    LPCTSTR pszDash, UINT nDashFormat)
{
    CFontEntry* pFont = GetTickModeFont(pWnd->GetTickModeData(), 0);
    // Checked before the DC is touched, so the FALSE return leaves nothing to restore.
    if (pFont == NULL)
        return FALSE;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOld = pDC->GetTextColor();
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    // Measured after the font is selected, because d is both the dash column and the gap after
    // each text. With d = 10 and a 30-wide text, a dashed entry at x = 0 has its dash in 0..10 and
    // its text from 10, and the next entry starts at 50.
    const int d = pDC->GetTextExtent(pszDash).cx;
    int x = rc.left;
    for (int i = 0; i < nCount; ++i)
    {
        pDC->SetTextColor(pWnd->GetColor(pItems[i].nColor));
        if (pItems[i].bDash)
        {
            CRect rcDash(x, rc.top, x + d, rc.bottom);
            pDC->DrawText("-", rcDash, nDashFormat | DT_VCENTER | DT_SINGLELINE);
            x += d;
        }
        const CString s = TickString(pItems[i].nText);
        const int w = pDC->GetTextExtent(s).cx;
        CRect rcText(x, rc.top, x + w + d, rc.bottom);
        pDC->DrawText(s, rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        CTickChildWnd::NotePaintedText(s);
        x += w + d;
    }
    pDC->SetBkMode(nMode);
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOld);
    return TRUE;
}

void DrawTickAxisLabel(CDC* pDC, const CString& strText, const CRect& rc, UINT nAlign)
{
    if (strText.IsEmpty())
        return;
    CRect rcText(rc);
    // DT_NOCLIP makes rc an anchor for the alignment flags, so a text wider than rc is still drawn
    // whole.
    pDC->DrawText(strText, rcText, nAlign | DT_SINGLELINE | DT_NOCLIP);
    CTickChildWnd::NotePaintedText(strText);
}

void DrawTickGridLine(CTickChildWnd* pWnd, CDC* pDC, int x1, int x2, int y)
{
    DrawDottedLine(pDC, x1, y, x2, y, 0xAA, pWnd->GetColor(kChartGrid), pWnd->GetColor(TICKCOLOR_BG));
}

void DrawTickVGridLine(CTickChildWnd* pWnd, CDC* pDC, int x, int y1, int y2)
{
    DrawDottedLine(pDC, x, y1, x, y2, 0xAA, pWnd->GetColor(kChartGrid), pWnd->GetColor(TICKCOLOR_BG));
}

void DrawTickClippedLabel(CDC* pDC, CFont* pFont, const CString& strText, const CRect& rcClip, int y, UINT nAlign,
                          COLORREF crText, COLORREF crBack)
{
    if (strText.IsEmpty())
        return;
    // A null font keeps the one already in the DC. pOld then stays null and the restore at the end
    // is skipped.
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    // Opaque mode fills the text's cell with crBack, so lines already drawn beneath do not show
    // through the label.
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const CSize sz = pDC->GetTextExtent(strText);
    // For rcClip 100..160 and a 40-wide text, x is 120 when right-aligned and 100 otherwise. A
    // right-aligned text wider than rcClip starts left of it, and ETO_CLIPPED cuts off its
    // beginning.
    const int x = (nAlign & DT_RIGHT) ? rcClip.right - sz.cx : rcClip.left;
    pDC->ExtTextOut(x, y - sz.cy / 2, ETO_CLIPPED, rcClip, strText, NULL);
    CTickChildWnd::NotePaintedText(strText);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}
