// The volume indicators (ids 2001-2006) and their creation.
#include "VolumeIndicators.h"

#include "IndicatorFamilies.h"
#include "OVHistData.h"

#include <algorithm>
#include <new>

namespace {

// Share of the bar colour in the inside of a volume bar.
constexpr double kVolumeBarShade = 0.6;

// A new indicator of class T; null when memory runs out (nothing is thrown).
template <class T>
CIndicatorBase* MakeVolumeIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
{
    // The nothrow form covers just the memory for the object itself. A constructor that throws,
    // for instance because a member finds no memory, ends in the catch, and the language has then
    // already released the object's storage.
    try
    {
        return new (std::nothrow) T(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    }
    catch (...)
    {
        return NULL;
    }
}

} // namespace

// ---- Volume panel ---------------------------------------------------------------------------------

CIndicatorVolume::CIndicatorVolume(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, ""), m_dLargestDrawn(0.0)
{
    // The caller's two periods move up one place and the given nP3 is dropped: parameters 5 and 10
    // give p1 = 1, p2 = 5 and p3 = 10. These lines overwrite what the base constructor was given.
    m_nP3 = nP2;
    m_nP2 = nP1;
    m_nP1 = 1;
}

int CIndicatorVolume::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    // The end of the shown range is not handed on here, unlike in the OBV and VA/D calculations.
    return RunCalc(pBars, nCount, CalcVolumeMA);
}

BOOL CIndicatorVolume::IsValidValue(double dValue, int)
{
    // Zero is valid, so a bar without trade still has a value for the averages and the legend. A
    // negative volume is treated like a missing one.
    return dValue != TA_NO_VALUE && dValue >= 0.0;
}

void CIndicatorVolume::GetLineName(CString& strText, int nLine, CStockKey*)
{
    // The text stays empty for an average whose period is 0 and for a line number outside 0 to 2.
    strText.Empty();
    if (nLine == 0)
    {
        // The name comes from the string resource, and the literal stands in when the resource
        // can't be loaded.
        if (!strText.LoadString(44122))
            strText = "成交量";
    }
    else if ((nLine == 1 || nLine == 2) && GetParam(nLine) != 0)
        strText.Format("%s%d", "MA", GetParam(nLine));
}

COLORREF CIndicatorVolume::GetLineColor(int nLine)
{
    if (nLine == 0)
        return GetColor(ClrText);
    if (nLine == 1 || nLine == 2)
        return GetColor(ClrLine1 + nLine - 1);
    return CIndicatorBase::GetLineColor(nLine);
}

int CIndicatorVolume::GetDrawStyle()
{
    return 6;
}

int CIndicatorVolume::GetBarColorEntry(const TADrawContext& ctx, int i)
{
    // This guard also protects the read of bar i - 1 below. A missing bar list or an index past
    // its end gives the text colour instead of a read outside the list.
    if (i <= 0 || ctx.pBars == NULL || i >= ctx.nBarCount)
        return ClrText;
    const INT32 nClose = ctx.pBars[i].nClose;
    const INT32 nPrev = ctx.pBars[i - 1].nClose;
    if (nClose < nPrev)
        return ClrPriceDown;
    if (nClose > nPrev)
        return ClrPriceUp;
    return ClrText;
}

void CIndicatorVolume::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    // The reset stands before the early returns, so a call that draws nothing leaves 0 and not the
    // largest volume of an earlier draw.
    m_dLargestDrawn = 0.0;
    // Nothing is drawn while there are fewer calculated values than valid bars.
    if (!BeginPanelBody(pDC, ctx) || GetValueCount() < m_nValidCount)
        return;

    double dMax, dMin;
    if (!GetDrawRange(ctx, dMax, dMin))
        return;
    const CRect rc = DrawArea(ctx);
    // Bars stand on the lower end of the value range, which need not be zero.
    const int yBase = ValueToY(rc, dMin, dMax, dMin);
    BOOL bDrawn = FALSE;
    // A negative first index is raised to 0 for reading, but BarToX still gets the original
    // nFirst, so the bars keep their places in the panel.
    for (int i = std::max(ctx.nFirst, 0); i <= ctx.nLast; ++i)
    {
        const CTAValueRecord* p = GetValueRecord(i);
        // A missing or undated record ends the whole loop, so later records are not looked at.
        if (p == NULL || p->GetDate() == 0)
            break;
        const double v = p->GetValue(0);
        // Zero passes IsValidValue but has no height to draw, so it is skipped here. Bars without
        // prices are skipped too.
        if (v <= 0.0 || !IsValidValue(v, 0) || !HasPrices(ctx, i))
            continue;
        const int x = BarToX(rc, i, ctx.nFirst, ctx.nLast);
        // The integer half of the width goes to the left of x: with x = 100, a width of 10 covers
        // 95 to 105 and a width of 7 covers 97 to 104.
        const int left = x - ctx.nBarWidth / 2;
        CRect rcBar(left, ValueToY(rc, v, dMax, dMin), left + ctx.nBarWidth, yBase);
        // Top and bottom are swapped if the value's y lies below the base line, so the drawing
        // gets an upright rectangle.
        rcBar.NormalizeRect();
        DrawShadedBar(pDC, rcBar, GetColor(GetBarColorEntry(ctx, i)), kVolumeBarShade);
        m_dLargestDrawn = std::max(m_dLargestDrawn, v);
        bDrawn = TRUE;
    }
    // The averages only over a panel that shows some volume.
    if (!bDrawn)
        return;
    for (int k = 1; k <= 2; ++k)
        DrawLine(pDC, ctx, k, dMax, dMin, GetLineColor(k));
}

// ---- OBV ------------------------------------------------------------------------------------------

CIndicatorOBV::CIndicatorOBV(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
    // The period is fixed, so the p1 the caller passes has no effect.
    m_nP1 = 300;
}

int CIndicatorOBV::Calc(CStockKey*, CTABarList* pBars, int nCount, int nLast, int)
{
    // Re-based at the anchor that the end of the shown range gives.
    return RunCalc(pBars, nCount, CalcOBV, TRUE, nLast);
}

void CIndicatorOBV::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = "OBV";
}

int CIndicatorOBV::GetDrawStyle()
{
    return 1;
}

// ---- VA-Osc ---------------------------------------------------------------------------------------

CIndicatorVAOsc::CIndicatorVAOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorVAOsc::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcVA);
}

void CIndicatorVAOsc::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = "VA-Osc";
}

int CIndicatorVAOsc::GetDrawStyle()
{
    return 1;
}

// ---- VA/D -----------------------------------------------------------------------------------------

CIndicatorVAD::CIndicatorVAD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
    // The fixed 420 replaces the caller's p1 and equals what GetMaxPeriod returns; change both
    // together.
    m_nP1 = 420;
}

int CIndicatorVAD::Calc(CStockKey*, CTABarList* pBars, int nCount, int nLast, int)
{
    // The end of the shown range goes into the calculation, so the values can differ after
    // scrolling even though the bars are the same.
    return RunCalc(pBars, nCount, CalcVAD, TRUE, nLast);
}

int CIndicatorVAD::GetMaxPeriod()
{
    return 420;
}

void CIndicatorVAD::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = "VA/D";
}

int CIndicatorVAD::GetDrawStyle()
{
    return 1;
}

// ---- VR -------------------------------------------------------------------------------------------

CIndicatorVR::CIndicatorVR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorVR::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcVR);
}

int CIndicatorVR::GetMaxPeriod()
{
    // The period does not follow p1: a VR over 26 bars reports 420 as well.
    return 420;
}

void CIndicatorVR::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    // With p1 = 26 the name is "VR26".
    if (nLine == 0)
        strText.Format("%s%d", "VR", m_nP1);
}

int CIndicatorVR::GetDrawStyle()
{
    return 1;
}

// ---- TAPI -----------------------------------------------------------------------------------------

CIndicatorTAPI::CIndicatorTAPI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorTAPI::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcTAPI);
}

void CIndicatorTAPI::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = "TAPI";
}

int CIndicatorTAPI::GetDrawStyle()
{
    return 1;
}

// ---- Creation -------------------------------------------------------------------------------------

CIndicatorBase* CreateVolumeIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR, CTAObj* pOwner)
{
    // The text parameter is ignored by this family. Null means either an id outside 2001 to 2006
    // or a failed creation, and the caller can't tell which. A returned object was made with new
    // and has to be deleted by whoever takes it.
    switch (nID)
    {
    case 2001:
        return MakeVolumeIndicator<CIndicatorVolume>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 2002:
        return MakeVolumeIndicator<CIndicatorOBV>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 2003:
        return MakeVolumeIndicator<CIndicatorVAOsc>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 2004:
        return MakeVolumeIndicator<CIndicatorVAD>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 2005:
        return MakeVolumeIndicator<CIndicatorVR>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 2006:
        return MakeVolumeIndicator<CIndicatorTAPI>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    default:
        return NULL;
    }
}
