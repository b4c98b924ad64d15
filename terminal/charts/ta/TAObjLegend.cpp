// CTAObj: where the legend items of the main panel and of the sub-chart panels go, and the
// colours and direction marks of the title line's values.
#include "TAObj.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "ovStock.h"

namespace {

// Entries of the colour scheme.
enum
{
    kClrBG = 20,
    kClrText = 21,
    kClrPriceUp = 28,
    kClrPriceDown = 29,
    kClrUpLimitBK = 31,
    kClrDownLimitBK = 33,
    kClrUpLimitText = 347,
    kClrDownLimitText = 348
};

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in the
// text from turning into an underline.
const UINT kMarkTextFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

COLORREF SchemeColor(const CColorSet* pColors, int nEntry)
{
    // Without a colour scheme every entry comes out black.
    return pColors != NULL ? pColors->GetColor(nEntry) : RGB(0, 0, 0);
}

CFont* FontOf(CFontEntry* pEntry)
{
    return pEntry != NULL ? pEntry->GetFont() : NULL;
}

// Width and height of "9" in a font.
CSize DigitSize(CDC* pDC, CFontEntry* pFont)
{
    // The font has to be selected before measuring. The digit's height becomes the row height of
    // the legends, and its width the unit for the gap between averages.
    CFontSelect sel(pDC, FontOf(pFont));
    return pDC->GetTextExtent(CString("9"));
}

// A mark's text at rc.left, vertically centred; rc.left moves past it.
void DrawMarkText(CDC* pDC, const CString& str, COLORREF cr, CRect& rc)
{
    // Measured in the font the caller has selected, so the width matches what is drawn and the
    // next mark starts right behind it.
    const int w = pDC->GetTextExtent(str).cx;
    CRect rcText(rc.left, rc.top, rc.left + w, rc.bottom);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(cr);
    pDC->DrawText(str, rcText, kMarkTextFormat);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    rc.left += w;
}

} // namespace

// Index 0 is the main panel, filled by LayoutOverlayLegends; 1 to 6 are the sub-chart panels,
// filled by LayoutSubChartLegend. Other numbers give an empty rectangle.
CRect CTAObj::GetLegendRect(int nPanel) const
{
    if (nPanel < 0 || nPanel > 6)
        return CRect(0, 0, 0, 0);
    return CRect(m_rcLegend[nPanel]);
}

// Places the legend items row by row from the panel's top left. rcLegend is both input and output:
// the area covered here is joined to what the caller passed in, and the sum is kept for
// GetLegendRect. Without a device context, settings or price data nothing changes.
void CTAObj::LayoutOverlayLegends(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel,
                                  int nExp, int nSymbolType, CRect& rcLegend)
{
    if (pDC == NULL || pSettings == NULL)
        return;
    CTADataSeries* pPrices = GetPriceSeries();
    if (pPrices == NULL || pPrices->GetEndIndex() == 0)
        return;
    CFontEntry* pDigitFont = pSettings->GetSmallerFont(1);
    CFontEntry* pTextFont = pSettings->GetSmallerFont(0);
    const CSize digit = DigitSize(pDC, pDigitFont);
    const int w = digit.cx, h = digit.cy;
    const int nLastBar = pPrices->GetEndIndex() - 1;

    CRect rcRows = rcPanel;
    // Keeps the items 2 away from the panel's border on each side.
    rcRows.DeflateRect(2, 2);
    CRect rcItem = rcRows;
    rcItem.bottom = rcItem.top + h;
    CRect rcCovered(0, 0, 0, 0);
    int nRow = 0;
    BOOL bFits = FALSE;
    for (int i = 0; i < GetOverlayCount(); ++i)
    {
        CIndicatorBase* p = GetOverlay(i);
        if (p == NULL)
            continue;
        const int nID = p->GetID();
        // The first overlay stays on the top row whatever its ID. Later rows are h + 2 apart: with
        // a digit height of 14, row 1 starts 16 below the first and row 2 starts 32 below it.
        if (i > 0 && nID > 3006)
        {
            // Every overlay but the averages on a row of its own.
            ++nRow;
            rcItem = rcRows;
            rcItem.OffsetRect(0, (h + 2) * nRow);
            rcItem.bottom = rcItem.top + h;
        }
        else if (i > 0 && nID >= 3001)
        {
            // The averages side by side; one that would start right of the panel gets no item.
            if (!rcCovered.IsRectEmpty())
                rcItem.left = rcCovered.right + 2 * w;
            // The item starts two digit widths behind the area covered so far: with that area
            // ending at 290 and digits 7 wide it would start at 304, which is outside a panel
            // ending at 300.
            if (rcItem.left > rcPanel.right)
            {
                // The overlay is still called, with bFits FALSE and a rectangle of its own, so
                // that rcCovered keeps describing the items that were placed.
                CRect rcNone(0, 0, 0, 0);
                p->LayoutLegend(pKey, pDC, pDigitFont, pTextFont, m_nFreq, rcItem, nLastBar, nExp, nSymbolType, rcNone,
                                FALSE);
                continue;
            }
        }
        if (rcItem.bottom < rcPanel.bottom)
            bFits = TRUE;
        p->LayoutLegend(pKey, pDC, pDigitFont, pTextFont, m_nFreq, rcItem, nLastBar, nExp, nSymbolType, rcCovered,
                        bFits);
    }
    // UnionRect ignores an empty rectangle, so rcLegend keeps its extent when no item covered
    // anything.
    rcLegend.UnionRect(rcLegend, rcCovered);
    m_rcLegend[0] = rcLegend;
}

// Panel n belongs to the sub-chart at position n - 1, because number 0 is the main panel. With no
// sub-chart at that position the stored rectangle stays as it was.
void CTAObj::LayoutSubChartLegend(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel,
                                  int nPanel, int nExp, int nSymbolType)
{
    if (pDC == NULL || pSettings == NULL || nPanel < 1 || nPanel > 6)
        return;
    CIndicatorBase* p = GetSubChart(nPanel - 1);
    if (p == NULL)
        return;
    CTADataSeries* pSeries = FindSeries(GetIndicatorType(p->GetID()), p->GetParamText(), NULL);
    // Both a missing series and an empty one give -1, meaning that there is no last bar.
    const int nLastBar = pSeries != NULL ? pSeries->GetEndIndex() - 1 : -1;
    CFontEntry* pDigitFont = pSettings->GetSmallerFont(1);
    CFontEntry* pTextFont = pSettings->GetSmallerFont(0);
    const int h = DigitSize(pDC, pDigitFont).cy;
    CRect rcItem = rcPanel;
    rcItem.DeflateRect(2, 2);
    rcItem.bottom = rcItem.top + h;
    // The row must end above the panel's bottom edge. In a panel of 0..20 a digit height of 14
    // ends at 16 and fits; a height of 18 ends at 20 and does not.
    const BOOL bFits = rcItem.bottom < rcPanel.bottom;
    CRect rcCovered(0, 0, 0, 0);
    p->LayoutLegend(pKey, pDC, pDigitFont, pTextFont, m_nFreq, rcItem, nLastBar, nExp, nSymbolType, rcCovered, bFits);
    m_rcLegend[nPanel] = rcCovered;
}

// The upper limit is tested first, then the lower one, then the reference. With a reference of 100
// and an upper limit of 110, a value of 110 gets the limit colours at frequency 5 but the plain up
// colour at frequency 9. A value of 0, a reference below 1 or a value equal to the reference keeps
// the neutral text colour, unless a limit is hit.
void CTAObj::DrawTitleValue(CDC* pDC, CColorSet* pColors, const CRect& rc, LPCSTR pszText, INT32 nValue,
                            INT32 nUpLimit, INT32 nDownLimit, INT32 nReference, int nFreq)
{
    if (pDC == NULL)
        return;
    int nBack = kClrBG, nText = kClrText;
    // The limits count on intraday, day and restored day charts only.
    const BOOL bLimits = nFreq <= 8 || nFreq == 11;
    if (nValue != 0)
    {
        if (bLimits && nValue == nUpLimit)
        {
            nBack = kClrUpLimitBK;
            nText = kClrUpLimitText;
        }
        else if (bLimits && nValue == nDownLimit)
        {
            nBack = kClrDownLimitBK;
            nText = kClrDownLimitText;
        }
        else if (nReference >= 1 && nValue != nReference)
            nText = nValue > nReference ? kClrPriceUp : kClrPriceDown;
    }

    const COLORREF crOldText = pDC->SetTextColor(SchemeColor(pColors, nText));
    const COLORREF crOldBack = pDC->SetBkColor(SchemeColor(pColors, nBack));
    // Opaque mode makes DrawText fill behind the characters; without it the limit background would
    // not show.
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    CRect rcText = rc;
    pDC->DrawText(pszText != NULL ? pszText : "", rcText, kMarkTextFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}

// Moves rc.left only when an arrow was drawn. In the other cases rc is unchanged, so whatever
// follows can use the space.
void CTAObj::DrawTickArrow(CDC* pDC, CColorSet* pColors, CStockKey* pKey, CKChartModeData* pSettings, int nMarkWidth,
                           int nMarkHeight, CRect& rc)
{
    if (pDC == NULL || pKey == NULL || pSettings == NULL || rc.Width() < nMarkWidth)
        return;
    const INT32 nState = pKey->GetField(12);
    // Tested before the low byte is taken, so the no-value marker cannot be mistaken for a state
    // character.
    if (nState == OVSTOCK_NOVALUE)
        return;
    CFontSelect sel(pDC, FontOf(pSettings->GetSmallerFont(1)));
    if (pKey->GetSymbolType() != 1)
        return;
    // The state is a character code in the low byte: 50 is '2' and draws the up arrow, 49 is '1'
    // and draws the down arrow.
    const char c = (char)(nState & 0xFF);
    if (c != '1' && c != '2')
        return;
    const BOOL bUp = c == '2';
    DrawArrowMark(pDC, bUp, SchemeColor(pColors, bUp ? kClrPriceUp : kClrPriceDown), rc.left, rc.top, nMarkWidth,
                  nMarkHeight, rc.Height());
    rc.left += nMarkWidth;
}

// Draws one of three marks and moves rc.left past it: "s" when field 5 holds '1', "=" for equal
// closes, otherwise an arrow. The "s" is decided first and needs no bars.
void CTAObj::DrawChangeMark(CDC* pDC, CColorSet* pColors, CStockKey* pKey, const OVHistData* pBars, int nMarkWidth,
                            int nMarkHeight, CKChartModeData* pSettings, CRect& rc)
{
    if (pDC == NULL || pSettings == NULL)
        return;
    CFontSelect sel(pDC, FontOf(pSettings->GetLargerFont(1)));
    if (pKey != NULL && pKey->GetField(5) == '1')
    {
        DrawMarkText(pDC, CString("s"), SchemeColor(pColors, kClrText), rc);
        return;
    }
    if (pBars == NULL)
        return;
    // Reads elements 1 and 2, so pBars must hold at least three bars. The change runs from the
    // first to the second: closes of 100 and 103 give the up arrow.
    const INT32 nFrom = pBars[1].nClose, nTo = pBars[2].nClose;
    if (nFrom == nTo)
    {
        DrawMarkText(pDC, CString("="), SchemeColor(pColors, kClrText), rc);
        return;
    }
    const BOOL bUp = nTo > nFrom;
    DrawArrowMark(pDC, bUp, SchemeColor(pColors, bUp ? kClrPriceUp : kClrPriceDown), rc.left, rc.top, nMarkWidth,
                  nMarkHeight, rc.Height());
    rc.left += nMarkWidth;
}
