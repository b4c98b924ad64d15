/*
 * Draws volume per price level as horizontal bars, with prices on the vertical axis and volumes on
 * the horizontal one. UpdatePriceRange sets the price ends, which stay -1 while there is no range,
 * and the drawing code tests for that. DrawChart rounds the volume maximum up, derives the plot
 * rectangle from the label sizes, and then draws both axes and the bars through the shared
 * mappings PriceToY and VolumeToX. DrawBars also registers a tip for each bar it draws.
 */
#include "TickPVHChartWnd.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CTickPVHChartWnd, CTickPVHWnd)

BEGIN_MESSAGE_MAP(CTickPVHChartWnd, CTickPVHWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

enum
{
    kColorChartBG = 41,
    kColorBorder = 70,
    kColorGrid = 73,
    kColorTitle = 105,          // "PVHChart_Title"
    kColorLine = 106,           // "PVHChart_Line"
    kColorCurrentVolume = 108,  // "PVHChart_CurrentVolume"
    kColorBG = kPVHColorBG,
};

// Binary 10101010, so every other bit is set.
const BYTE kGridPattern = 0xAA;

// Zero counts as missing, just like OVSTOCK_NOVALUE.
BOOL HasValue(INT32 n)
{
    return n != 0 && n != OVSTOCK_NOVALUE;
}

} // namespace

CTickPVHChartWnd::CTickPVHChartWnd() : m_nAxisHigh(-1), m_nAxisLow(-1)
{
}

CTickPVHChartWnd::~CTickPVHChartWnd()
{
}

int CTickPVHChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickPVHWnd::OnCreate(lpcs) == -1)
        return -1;
    // The tip window needs this window as its parent, so it comes after the base creation. Its
    // result does not stop creation, and DrawBars checks the handle before using it.
    m_levelTips.Create(this);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Layout and events





// ---------------------------------------------------------------------------------------------
// Axes

void CTickPVHChartWnd::UpdatePriceRange()
{
    // Reset first, so that a failed calculation cannot leave the range of an earlier symbol
    // behind.
    m_nAxisHigh = m_nAxisLow = -1;
    if (GetStockKey() != NULL)
        CalcPriceRange();
}

BOOL CTickPVHChartWnd::CalcPriceRange()
{
    CStockKey* pKey = GetStockKey();
    const int nCount = m_display.fnGetSize();
    if (pKey == NULL || nCount <= 0)
        return FALSE;
    // Takes the last level as the highest price and the first as the lowest, so m_display must be
    // sorted by rising price.
    INT32 nHigh = m_display.fnGetSession(nCount - 1, 1).m_nPrice;
    INT32 nLow = m_display.fnGetSession(0, 1).m_nPrice;
    // A single price would give a range of zero, so it is widened by one price step each way.
    if (nHigh == nLow)
    {
        nHigh = pKey->FindUpperPrice(nHigh);
        nLow = pKey->FindLowerPrice(nLow);
    }
    // In day mode 1 the axis does not go beyond fields 10 and 11. A lone level at 100 with
    // neighbours 99 and 101 and field 10 at 100 gives an axis from 99 to 100.
    if (m_nDayMode == 1)
    {
        const INT32 nUp = pKey->GetField(10), nDown = pKey->GetField(11);
        if (nUp > 0 && nUp != OVSTOCK_NOVALUE)
            nHigh = std::min(nHigh, nUp);
        if (nDown > 0 && nDown != OVSTOCK_NOVALUE)
            nLow = std::max(nLow, nDown);
    }
    m_nAxisHigh = nHigh;
    m_nAxisLow = nLow;
    return TRUE;
}

// Adds 20 percent headroom and rounds up to a figure that divides well. Zero, negative and
// non-finite volumes give a fixed 12, so the result is above zero for any input.
double CTickPVHChartWnd::CalcVolumeAxisMax(double dVolume)
{
    if (!(dVolume > 0.0) || !std::isfinite(dVolume))
        return 12;
    // The cap keeps the powers of ten and the casts below within a long long.
    double d = std::min(1.2 * dVolume, 1e17);
    double dCopy = d;
    int n = 0;
    while (dCopy > 10)
    {
        dCopy /= 10;
        ++n;
    }
    long long F = 1;
    for (int i = 0; i < n; ++i)
        F *= 10;
    const long long nd = (long long)d;
    // Small values go to the next multiple of 20, even from an exact one: a volume of 60 gives 72
    // and then 80.
    if (n < 1 || F < 100 || d < 200)
        return (double)((nd / 20 + 1) * 20);
    // Steps of 40 up to 400 and of 80 up to 600: a volume of 250 gives 300 and then 320, and 350
    // gives 420 and then 480.
    if (d <= 400)
    {
        if (nd % 40 != 0)
            d = std::floor(0.025 * d + 1) * 40;
    }
    else if (d <= 600)
    {
        if (nd % 80 != 0)
            d = std::floor(0.0125 * d + 1) * 80;
    }
    else if (nd % F != 0)
    {
        // A leading figure above 4 doubles the step. Volume 1000 gives 1200 and rounds to 2000 in
        // steps of 1000; volume 4500 gives 5400 and rounds to 6000 in steps of 2000.
        if (nd / F > 4)
            F *= 2;
        d = std::floor(d / (double)F + 1) * (double)F;
    }
    return std::floor(d);
}

int CTickPVHChartWnd::TextWidth(CDC* pDC, const CString& strText) const
{
    return MeasureTextWidth(pDC, 1, strText, TRUE);
}

int CTickPVHChartWnd::TextHeight(CDC* pDC) const
{
    return std::max(0, GetFontHeight(pDC, 1, TRUE, TRUE));
}

// Returns field 6 or, if that is missing, the first tick that has a value. Without any price it
// returns OVSTOCK_NOVALUE and leaves strText empty.
INT32 CTickPVHChartWnd::GetReferencePrice(CString& strText)
{
    strText.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return OVSTOCK_NOVALUE;
    INT32 nPrice = pKey->GetField(6);
    if (!HasValue(nPrice))
    {
        nPrice = OVSTOCK_NOVALUE;
        const int nField = pKey->GetSymbolType() == 17 ? 49 : 48;
        const int nCount = pKey->GetTickCurrentIndex(kTickList);
        for (int i = 0; i < nCount; ++i)
        {
            const INT32 n = pKey->GetTickField(kTickList, i, nField);
            if (HasValue(n))
            {
                nPrice = n;
                break;
            }
        }
    }
    if (nPrice != OVSTOCK_NOVALUE)
        pKey->GetPriceString(nPrice, strText, 0);
    return nPrice;
}

// Finds the room for price labels from the reference price and both axis ends, plus one digit as a
// gap. Prices between the ends are not measured.
int CTickPVHChartWnd::GetPriceLabelWidth(CDC* pDC)
{
    CStockKey* pKey = GetStockKey();
    CString strText;
    GetReferencePrice(strText);
    int nWidth = TextWidth(pDC, strText);
    if (pKey != NULL && m_nAxisHigh != -1 && m_nAxisLow != -1)
    {
        pKey->GetPriceString(m_nAxisHigh, strText, 0);
        nWidth = std::max(nWidth, TextWidth(pDC, strText));
        pKey->GetPriceString(m_nAxisLow, strText, 0);
        nWidth = std::max(nWidth, TextWidth(pDC, strText));
    }
    return nWidth + TextWidth(pDC, "0");
}

int CTickPVHChartWnd::GetVolumeLabelWidth(CDC* pDC, double dAxisMax)
{
    CString strText;
    GetVolumeText(GetStockKey(), dAxisMax, strText);
    return TextWidth(pDC, strText);
}

// Leaves room around the plot for labels centred on its edges: half a text height above, half the
// last volume label on the right, and a full line of text below. A text height of 12 takes 9
// pixels at the top and 21 at the bottom.
CRect CTickPVHChartWnd::CalcPlotRect(CDC* pDC, const CRect& rcArea, double dAxisMax)
{
    const int h = TextHeight(pDC);
    CRect rc(rcArea);
    rc.left += GetPriceLabelWidth(pDC) + 3;
    rc.top += h / 2 + 3;
    rc.right -= GetVolumeLabelWidth(pDC, dAxisMax) / 2 + TextWidth(pDC, "-") / 2 + 1;
    rc.bottom -= 3 * h / 2 + 3;
    return rc;
}

int CTickPVHChartWnd::PriceToY(INT32 nPrice, const CRect& rcPlot) const
{
    const double dRange = (double)m_nAxisHigh - (double)m_nAxisLow;
    const int nBottom = rcPlot.bottom - 1;
    // Without a range there is no scale, so the price is put in the middle.
    if (dRange <= 0)
        return std::max((int)rcPlot.top, std::min(nBottom, (int)((rcPlot.top + nBottom) / 2)));
    // The high price lands on the top row and the low one on the last row inside. With top 0,
    // bottom 101 and an axis from 100 to 200, price 150 gives y 50.
    const double y = nBottom - ((double)nPrice - m_nAxisLow) / dRange * (nBottom - rcPlot.top);
    // Levels can lie outside an axis that was cut to fields 10 and 11; they are held at the edge.
    const double dLimited = std::max((double)rcPlot.top, std::min((double)nBottom, y));
    return (int)dLimited;
}

int CTickPVHChartWnd::VolumeToX(double dVolume, double dAxisMax, const CRect& rcPlot) const
{
    if (!(dAxisMax > 0))
        return rcPlot.left;
    // The maximum falls on the last column inside the plot: width 101 and maximum 2000 put volume
    // 500 at offset 25.
    return rcPlot.left + (int)((rcPlot.right - rcPlot.left - 1) * dVolume / dAxisMax);
}

// Chooses how many parts the volume axis gets from the label width and the divisibility of the
// maximum. FALSE means that not even one part fits, and DrawChart then leaves out the volume axis
// and the bars.
BOOL CTickPVHChartWnd::CalcVolumeDivisions(CDC* pDC, double dAxisMax, int nPlotWidth, int& nCount)
{
    CString strMax;
    GetVolumeText(GetStockKey(), dAxisMax, strMax);
    const int e = TextWidth(pDC, "00");
    const int f = std::max(e, TextWidth(pDC, strMax));
    const long long g = (long long)dAxisMax;
    // Each part needs its label and a gap of two digits. With e 14 and f 40, a width of 300 gives
    // 5, which the last step limits to 4.
    int c = e + f > 0 ? nPlotWidth / (e + f) : 0;
    BOOL bSet = FALSE;
    if (c < 2)
    {
        // The first label is centred on the left edge, so less room is enough here: with e 14 and
        // f 40, 88 pixels allow two parts and 34 allow one.
        if (nPlotWidth >= 3 * f / 2 + 2 * e)
            c = 2;
        else if (nPlotWidth >= f / 2 + e)
            c = 1;
        else
            c = 0;
        bSet = TRUE;
    }
    // Wide plots take a count that divides the maximum evenly: 600 pixels with e 14 and f 40 would
    // hold 11, and a maximum of 2000 gives 8.
    if (!bSet && c >= 9 && nPlotWidth > 500)
    {
        if (g % 8 == 0)
            c = 8;
        else if (g % 6 == 0 && c >= 6)
            c = 6;
        else if (g % 5 == 0 && c >= 5)
            c = 5;
        else
            c = 4;
        bSet = TRUE;
    }
    if (!bSet && c == 3)
    {
        // Thirds are kept only if they come out even. Otherwise 200 pixels with e 14 and f 40 take
        // 4 parts, since 180 is at least 162, and 165 pixels take 2.
        if (g % 3 != 0)
            c = nPlotWidth - f / 2 >= 3 * (e + f) ? 4 : 2;
        bSet = TRUE;
    }
    if (!bSet)
        c = std::min(c, 4);
    nCount = c;
    return c >= 1;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTickPVHChartWnd::DrawSupported(CDC* pDC, const CRect&, const CRect& rcUpdate)
{
    DrawChart(pDC, rcUpdate);
}

void CTickPVHChartWnd::DrawChart(CDC* pDC, const CRect& rcUpdate)
{
    const CRect rcArea = GetContentRect(pDC, TRUE);
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (!CRect().IntersectRect(rcArea, rcUpdate) || pFont == NULL)
        return;
    // The maximum comes first because the width of its label helps to set the plot rectangle.
    const double dMax = CalcVolumeAxisMax(m_display.fnGetMaxVolume());
    const CRect rcPlot = CalcPlotRect(pDC, rcArea, dMax);
    CRect rcFill;
    if (rcFill.IntersectRect(rcPlot, rcUpdate))
        pDC->FillSolidRect(rcFill, GetColor(kColorChartBG));
    CBrush border(GetColor(kColorBorder));
    if (!rcPlot.IsRectEmpty())
        pDC->FrameRect(rcPlot, &border);
    const int nDigit = GetFontHeight(pDC, 1, FALSE, TRUE);
    // A plot this small keeps its background and frame but gets no labels or bars.
    if (rcPlot.Width() < 3 * nDigit || rcPlot.Height() < 2 * nDigit || rcPlot.Width() <= 0 || rcPlot.Height() <= 0)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    // Each part is drawn only if it touches the update area.
    if (CRect().IntersectRect(CRect(rcArea.left, rcArea.top, rcPlot.right, rcArea.bottom), rcUpdate))
        DrawPriceAxis(pDC, rcArea, rcPlot);
    int nCount = 0;
    if (CalcVolumeDivisions(pDC, dMax, rcPlot.Width(), nCount))
    {
        const CRect rcAxis(rcArea.left, rcPlot.top, rcArea.right, rcArea.bottom);
        if (CRect().IntersectRect(rcAxis, rcUpdate))
            DrawVolumeAxis(pDC, rcAxis, rcPlot, dMax, nCount);
        if (CRect().IntersectRect(rcPlot, rcUpdate))
            DrawBars(pDC, rcPlot, dMax);
    }
    // Puts the former font back, so the DC is not left holding one that belongs to the font entry.
    pDC->SelectObject(pOld);
}

void CTickPVHChartWnd::DrawPriceLabel(CDC* pDC, INT32 nPrice, const CString& strText, int y, const CRect& rcClip,
                                      const CRect& rcPlot)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    int nFore = kPVHColorNormal, nBack = kColorBG;
    CString strShown = strText;
    CString strUp, strDown;
    const INT32 nUp = pKey->GetField(10), nDown = pKey->GetField(11), nRef = pKey->GetField(6);
    pKey->GetPriceString(nUp, strUp, 0);
    pKey->GetPriceString(nDown, strDown, 0);
    // A price also counts as a limit when its printed text equals that of the limit, so two labels
    // that read the same get the same colours. Limits are tested before the up and down colours,
    // which compare with field 6.
    if (nPrice != 0 && ((nUp != OVSTOCK_NOVALUE && nPrice == nUp) || (HasValue(nUp) && strText == strUp)))
        nFore = kPVHColorUpLimit, nBack = kPVHColorUpLimitBk;
    else if (nPrice != 0 && ((nDown != OVSTOCK_NOVALUE && nPrice == nDown) || (HasValue(nDown) && strText == strDown)))
        nFore = kPVHColorDownLimit, nBack = kPVHColorDownLimitBk;
    else if (nPrice == OVSTOCK_NOVALUE)
        strShown = "--";
    else if (nPrice != 0 && nRef != OVSTOCK_NOVALUE && nRef > 0 && nPrice != nRef)
        nFore = nPrice > nRef ? kPVHColorUp : kPVHColorDown;
    const COLORREF crText = pDC->SetTextColor(GetColor(nFore));
    const COLORREF crBk = pDC->SetBkColor(GetColor(nBack));
    // Right-aligned, ending three pixels before the plot, and centred on y.
    const int x = rcPlot.left - TextWidth(pDC, strShown) - 3;
    const int nTop = y - std::max(0, GetFontHeight(pDC, 1, TRUE, FALSE)) / 2;
    pDC->ExtTextOut(x, nTop, ETO_CLIPPED, &rcClip, strShown, NULL);
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crText);
}

void CTickPVHChartWnd::DrawPriceAxis(CDC* pDC, const CRect& rcArea, const CRect& rcPlot)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || m_nAxisHigh == -1 || m_nAxisLow == -1)
        return;
    const CRect rcClip(rcArea.left, rcArea.top, rcPlot.right, rcArea.bottom);
    const INT32 nHigh = m_nAxisHigh, nLow = m_nAxisLow;
    CString strText;
    pKey->GetPriceString(nHigh, strText, 0);
    DrawPriceLabel(pDC, nHigh, strText, PriceToY(nHigh, rcPlot), rcClip, rcPlot);
    pKey->GetPriceString(nLow, strText, 0);
    DrawPriceLabel(pDC, nLow, strText, PriceToY(nLow, rcPlot), rcClip, rcPlot);
    const int h = TextHeight(pDC);
    const INT32 t = std::max<INT32>(1, pKey->FindSpread(nHigh, NULL));
    const long long nRange = (long long)nHigh - nLow;
    if (h <= 0 || nRange <= 0)
        return;
    // Price steps in the range, against J, the number of text lines that fit between the end
    // labels.
    const long long T = nRange / t;
    const int J = (rcPlot.Height() - h) / h;
    if (J <= 0)
        return;
    // Rounds up to whole price steps so that the labels do not crowd. With high 120, low 100, t 1
    // and J 9, T is 20 and s is 28 / 9 = 3.
    long long s = t * ((T + J - 1) / J);
    if (s <= 0)
        s = t;
    // Widens the step until the range holds at most nine of them: a range of 20 with s 2 holds
    // ten, so s becomes 3.
    while (nRange / s - 1 > 8)
        s = (s / t + 1) * t;
    if (nRange / s - 1 <= 0)
        return;
    const COLORREF crGrid = GetColor(kColorGrid), crBack = GetColor(kColorBG);
    for (long long k = 1; k <= nRange / s; ++k)
    {
        const INT32 P = pKey->CheckUpperPrice((INT32)(nLow + k * s));
        // CheckUpperPrice may move the price, so the distance to the top label is tested on its
        // result. In the example with step 3, unmoved prices give lines from 103 to 115, while 118
        // is too close to 120.
        if ((long long)nHigh - P < s)
            continue;
        const int y = PriceToY(P, rcPlot);
        pKey->GetPriceString(P, strText, 0);
        DrawPriceLabel(pDC, P, strText, y, rcClip, rcPlot);
        DrawDottedLine(pDC, rcPlot.left + 1, y, rcPlot.right, y, kGridPattern, crGrid, crBack);
    }
}

void CTickPVHChartWnd::DrawVolumeAxis(CDC* pDC, const CRect& rcClip, const CRect& rcPlot, double dAxisMax, int nCount)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || nCount <= 0)
        return;
    const COLORREF crText = pDC->SetTextColor(GetColor(kColorTitle));
    const COLORREF crBk = pDC->SetBkColor(GetColor(kColorBG));
    const int h = TextHeight(pDC);
    const int nTop = rcPlot.bottom + h / 2;
    CString strZero, strText;
    GetVolumeText(pKey, 0.0, strZero);
    const COLORREF crGrid = GetColor(kColorGrid), crBack = GetColor(kColorBG);
    for (int i = 0; i <= nCount; ++i)
    {
        double dValue = dAxisMax * i / nCount;
        GetVolumeText(pKey, dValue, strText);
        // A division whose text reads like zero would only repeat the first label.
        if (i >= 1 && strText == strZero)
            continue;
        if (strText == "--")
            dValue = 0;
        if (i != 0 && !(dValue > 0))
            continue;
        const int x = VolumeToX(dValue, dAxisMax, rcPlot);
        pDC->ExtTextOut(x - TextWidth(pDC, strText) / 2, nTop, ETO_CLIPPED, &rcClip, strText, NULL);
        // No grid line is drawn within three pixels of the right edge, where it would run into the
        // frame.
        if (i >= 1 && rcPlot.right - x > 3)
            DrawDottedLine(pDC, x, rcPlot.top + 1, x, rcPlot.bottom - 1, kGridPattern, crGrid, crBack);
    }
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crText);
}

// Draws one line per level from its volume back to the price axis and renews the tips. Begin must
// be matched by End on each way out, also when there is nothing to draw.
void CTickPVHChartWnd::DrawBars(CDC* pDC, const CRect& rcPlot, double dAxisMax)
{
    m_rowTips.Begin();
    CStockKey* pKey = GetStockKey();
    const int nCount = m_display.fnGetSize();
    if (pKey == NULL || m_nAxisHigh == -1 || m_nAxisLow == -1 || nCount <= 0)
    {
        m_rowTips.End(m_levelTips.m_hWnd, m_hWnd, TRUE);
        return;
    }
    const int nCurrent = GetCurrentPrice();
    CPen penLine(PS_SOLID, 1, GetColor(kColorLine));
    CPen penCurrent(PS_SOLID, 1, GetColor(kColorCurrentVolume));
    CPen* pOld = pDC->SelectObject(&penLine);
    BOOL bHaveCurrent = FALSE;
    int xCurrent = 0, yCurrent = 0;
    CString strVolume, strTip;
    for (int i = 0; i < nCount; ++i)
    {
        const CSession& level = m_display.fnGetSession(i, 1);
        if (level.m_dVolume < 0)
            continue;
        const int x = VolumeToX(level.m_dVolume, dAxisMax, rcPlot);
        const int y = PriceToY(level.m_nPrice, rcPlot);
        // A level is current if its price matches, or if it spans several prices and the current
        // one lies within them, ends included. A current price of -1 matches nothing.
        const BOOL bCurrent = nCurrent != -1 && (nCurrent == level.m_nPrice ||
                                                 (level.m_nLow != level.m_nHigh && level.m_nLow <= nCurrent &&
                                                  nCurrent <= level.m_nHigh));
        pDC->SelectObject(bCurrent ? &penCurrent : &penLine);
        pDC->MoveTo(x, y);
        // LineTo leaves out its end point, so the frame's left column stays untouched.
        pDC->LineTo(rcPlot.left, y);
        if (bCurrent)
        {
            bHaveCurrent = TRUE;
            xCurrent = x;
            yCurrent = y;
        }
        if (m_levelTips.m_hWnd != NULL)
        {
            GetVolumeText(pKey, level.m_dVolume, strVolume);
            GetLevelTip(pKey, level, strVolume, strTip);
            // The tip area is two pixels high around the line and reaches one pixel past its end,
            // as the right and bottom of a CRect are exclusive.
            m_rowTips.Set(m_levelTips.m_hWnd, m_hWnd, i, CRect(rcPlot.left, y - 1, x + 1, y + 1), strTip);
        }
    }
    if (bHaveCurrent)
    {
        // The current level once more, on top of its neighbours.
        pDC->SelectObject(&penCurrent);
        pDC->MoveTo(xCurrent, yCurrent);
        pDC->LineTo(rcPlot.left + 1, yCurrent);
    }
    // The pens are local, so the old one must be selected again before they are destroyed.
    pDC->SelectObject(pOld);
    m_rowTips.End(m_levelTips.m_hWnd, m_hWnd, TRUE);
}
