// The overlays of the main panel and their creation function.
#include "PriceOverlays.h"

#include "IndicatorFamilies.h"

#include <new>

namespace {

BOOL OverlayHasInput(const CTABarList* pBars)
{
    return pBars != NULL && pBars->GetSize() > 0;
}

// TA_NO_VALUE is itself a large positive number, so testing for > 0 alone would let the "nothing
// here" marker through as a price.
BOOL OverlayPositive(double dValue)
{
    return dValue != TA_NO_VALUE && dValue > 0;
}

} // namespace

// The unnamed LPCSTR argument is ignored. NULL comes back both for an unknown number and when the
// nothrow allocation fails, so callers must test the result and cannot tell the two cases apart.
CIndicatorBase* CreateOverlayIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR,
                                       CTAObj* pOwner)
{
    // Six numbers share one class; the object keeps its number because GetLineColor derives the
    // colour from it.
    if (nID >= 3001 && nID <= 3006)
        return new (std::nothrow) CIndicatorMA(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    switch (nID)
    {
    case 3007:
        return new (std::nothrow) CIndicatorAlligator(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 3008:
        return new (std::nothrow) CIndicatorMAChannel(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 3009:
        return new (std::nothrow) CIndicatorBBand(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 3010:
        return new (std::nothrow) CIndicatorSAR(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    default:
        return NULL;
    }
}

// Averages.

CIndicatorMA::CIndicatorMA(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner)
{
}

int CIndicatorMA::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    if (!OverlayHasInput(pBars))
        return 0;
    // Only the first parameter matters to a simple average, so the other two are passed as 0
    // whatever the object holds.
    const TAParams params = {m_nP1, 0, 0};
    return RunCalcWith(pBars, nCount, CalcPriceMA, params);
}

void CIndicatorMA::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    if (pDC == NULL || !CheckPanelData(pDC, ctx))
        return;
    DrawLine(pDC, ctx, 0, ctx.dMax, ctx.dMin, GetLineColor(0));
}

// Accepts 0, unlike the other overlays here, which need a value above 0.
BOOL CIndicatorMA::IsValidValue(double dValue, int)
{
    return dValue != TA_NO_VALUE && dValue >= 0;
}

void CIndicatorMA::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText.Format("%s%d", "MA", m_nP1);
    else
        strText.Empty();
}

COLORREF CIndicatorMA::GetLineColor(int)
{
    // The six colour ids must stay consecutive and in the order of the indicator numbers: 3003
    // gives ClrMA1 + 2.
    return GetColor(ClrMA1 + (m_nID - 3001));
}

// Alligator.

CIndicatorAlligator::CIndicatorAlligator(int nID, int nSymbolType, int, int, int, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, 21, 13, 8, pOwner)
{
}

// The constructor ignores the caller's parameters and gives the base class 21, 13 and 8, which are
// each line's period plus its shift: 13 + 8, 8 + 5 and 5 + 3.
int CIndicatorAlligator::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    if (!OverlayHasInput(pBars))
        return 0;
    return RunCalc(pBars, nCount, CalcAlligator, FALSE);
}

void CIndicatorAlligator::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    DrawContextLines(pDC, ctx, 3);
}

BOOL CIndicatorAlligator::IsValidValue(double dValue, int)
{
    return OverlayPositive(dValue);
}

void CIndicatorAlligator::GetLineName(CString& strText, int nLine, CStockKey*)
{
    static const char* const kNames[3] = {"鱷顎", "齒", "唇"};
    // The range test comes before the array is indexed, so any other line number yields an empty
    // name.
    strText = nLine >= 0 && nLine < 3 ? kNames[nLine] : "";
}

COLORREF CIndicatorAlligator::GetLineColor(int nLine)
{
    // Relies on three consecutive colour ids in line order, with nLine from 0 to 2.
    return GetColor(ClrAlligator1 + nLine);
}

// MA channel.

CIndicatorMAChannel::CIndicatorMAChannel(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner)
{
}

int CIndicatorMAChannel::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    if (!OverlayHasInput(pBars))
        return 0;
    return RunCalc(pBars, nCount, CalcMAChannel);
}

void CIndicatorMAChannel::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    DrawContextLines(pDC, ctx, 3);
}

BOOL CIndicatorMAChannel::IsValidValue(double dValue, int)
{
    return OverlayPositive(dValue);
}

void CIndicatorMAChannel::GetLineName(CString& strText, int nLine, CStockKey*)
{
    static const char* const kNames[3] = {"MA", "UB", "LB"};
    // Each line is labelled with the parameter of the same index, so a GetParam(1) of 3 gives
    // "UB3".
    if (nLine >= 0 && nLine < 3)
        strText.Format("%s%d", kNames[nLine], GetParam(nLine));
    else
        strText.Empty();
}

COLORREF CIndicatorMAChannel::GetLineColor(int nLine)
{
    return GetColor(ClrMAChannel1 + nLine);
}

// Bollinger band.

CIndicatorBBand::CIndicatorBBand(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner)
{
}

int CIndicatorBBand::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    if (!OverlayHasInput(pBars))
        return 0;
    return RunCalc(pBars, nCount, CalcBBand);
}

void CIndicatorBBand::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    DrawContextLines(pDC, ctx, 3);
}

BOOL CIndicatorBBand::IsValidValue(double dValue, int)
{
    return OverlayPositive(dValue);
}

void CIndicatorBBand::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText.Format("%s%d", "BBandMA", m_nP1);
    else if (nLine == 1)
        strText.Format("%s%d", "UB", m_nP2);
    else if (nLine == 2)
        strText.Format("%s%d", "LB", m_nP3);
    else
        strText.Empty();
}

COLORREF CIndicatorBBand::GetLineColor(int nLine)
{
    return GetColor(ClrBBand1 + nLine);
}

// Parabolic SAR.

CIndicatorSAR::CIndicatorSAR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner)
{
}

int CIndicatorSAR::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    if (!OverlayHasInput(pBars))
        return 0;
    return RunCalc(pBars, nCount, CalcSAR, FALSE);
}

// Paints a small cross at each visible bar that has a value, leaving neighbouring bars
// unconnected.
void CIndicatorSAR::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    if (pDC == NULL || ctx.pBars == NULL)
        return;
    const CRect rc = DrawArea(ctx);
    CPen pen(PS_SOLID, 1, GetLineColor(0));
    CPen* pOld = pDC->SelectObject(&pen);
    // The window may start before the first bar or end after the last computed one, so the loop is
    // clamped at both ends.
    for (int j = ctx.nFirst < 0 ? 0 : ctx.nFirst; j <= ctx.nLast && j < m_nValidCount; ++j)
    {
        const double v = GetLineValue(j, 0);
        if (!OverlayPositive(v))
            continue;
        // Uses the unclamped ctx.nFirst, so marks keep their place in the window even when the
        // loop started at 0.
        const int x = BarToX(rc, j, ctx.nFirst, ctx.nLast);
        const int y = ValueToY(rc, v, ctx.dMax, ctx.dMin);
        // LineTo leaves out its end pixel, so x - 1 to x + 2 paints three pixels centred on x; the
        // vertical stroke works the same way.
        pDC->MoveTo(x - 1, y);
        pDC->LineTo(x + 2, y);
        pDC->MoveTo(x, y - 1);
        pDC->LineTo(x, y + 2);
    }
    // The old pen must go back before pen is destroyed at the end of the method, since GDI should
    // not delete a pen still selected into a device context.
    pDC->SelectObject(pOld);
}

BOOL CIndicatorSAR::IsValidValue(double dValue, int)
{
    return OverlayPositive(dValue);
}

void CIndicatorSAR::GetLineName(CString& strText, int nLine, CStockKey*)
{
    // Scales the integer parameters for display: 2, 2, 2 reads "SAR(0.020, 0.020, 0.200)".
    if (nLine == 0)
        strText.Format("%s(%.3f, %.3f, %.3f)", "SAR", m_nP1 * 0.01, m_nP2 * 0.01, m_nP3 * 0.1);
    else
        strText.Empty();
}

COLORREF CIndicatorSAR::GetLineColor(int)
{
    return GetColor(ClrSARLine);
}
