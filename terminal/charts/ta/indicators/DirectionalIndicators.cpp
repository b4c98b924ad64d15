// The directional, psychological and range oscillators.
#include "DirectionalIndicators.h"

#include "IndicatorFamilies.h"
#include "ovStock.h"

#include <algorithm>
#include <new>

namespace {

// 10 to the power of the symbol's price decimals (1 without a symbol).
double DirectionalPriceScale(CStockKey* pKey)
{
    double d = 1.0;
    for (int i = pKey != NULL ? pKey->GetDecimalPt() : 0; i > 0; --i)
        d *= 10.0;
    return d;
}

} // namespace

CIndicatorBase* CreateDirectionalIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR,
                                           CTAObj* pOwner)
{
    switch (nID)
    {
    case 1013:
        return new (std::nothrow) CIndicatorDMI(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1014:
        return new (std::nothrow) CIndicatorDMIOsc(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1015:
        return new (std::nothrow) CIndicatorPsychology(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1016:
        return new (std::nothrow) CIndicatorCCI(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1017:
        return new (std::nothrow) CIndicatorADOsc(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1018:
        return new (std::nothrow) CIndicatorADI(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1019:
        return new (std::nothrow) CIndicatorHLOsc(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    default:
        return NULL;
    }
}

// DMI

CIndicatorDMI::CIndicatorDMI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorDMI::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcDMI);
}

void CIndicatorDMI::GetLineName(CString& strText, int nLine, CStockKey*)
{
    static const char* const kDMILineNames[3] = {"+DI", "-DI", "ADX"};
    if (nLine >= 0 && nLine < 3)
        strText.Format("%s%d", kDMILineNames[nLine], m_nP1);
    else
        strText.Empty();
}

// DMI-Osc

CIndicatorDMIOsc::CIndicatorDMIOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
    // The smoothing needs a long run-in before the first shown bar.
    m_nP3 = 270;
}

int CIndicatorDMIOsc::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcDMIOsc);
}

void CIndicatorDMIOsc::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText.Format("%s%d", "DMI-Osc", m_nP1);
    else
        strText.Empty();
}

// Psychological line

CIndicatorPsychology::CIndicatorPsychology(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorPsychology::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcPSY);
}

void CIndicatorPsychology::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0 || nLine == 1)
        strText.Format("%s%d", "心理線", nLine == 0 ? m_nP1 : m_nP2);
    else
        strText.Empty();
}

int CIndicatorPsychology::GetMaxPeriod()
{
    return std::max(std::max(0, m_nP1), std::max(m_nP2, m_nP3)) + 1;
}

// CCI

CIndicatorCCI::CIndicatorCCI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorCCI::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcCCI);
}

void CIndicatorCCI::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText.Format("%s%d", "CCI", m_nP1);
    else
        strText.Empty();
}

// A/D-Osc

CIndicatorADOsc::CIndicatorADOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorADOsc::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcADOsc);
}

void CIndicatorADOsc::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText = "A/D-Osc";
    else
        strText.Empty();
}

BOOL CIndicatorADOsc::IsValidValue(double dValue, int)
{
    // The no-value mark is positive too: without this test the bars before the first value
    // would be drawn at the mark when fewer warm-up bars than the period were loaded.
    return dValue >= 0 && dValue != TA_NO_VALUE;
}

// A/DI

CIndicatorADI::CIndicatorADI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
    // The line is re-based on a bar whose number is a multiple of 420.
    m_nP1 = 420;
}

int CIndicatorADI::Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int)
{
    // The anchor is found from the end slot of the shown range.
    const int nResult = RunCalc(pBars, nCount, CalcADI, TRUE, nLast);
    if (nResult == 0)
        return 0;
    const double dScale = DirectionalPriceScale(pKey);
    for (int i = 0; i < GetValueCount(); ++i)
    {
        CTAValueRecord* p = GetValueRecord(i);
        const double v = p->GetValue(0);
        if (v != TA_NO_VALUE)
            p->SetValue(v / dScale, 0);
    }
    return nResult;
}

void CIndicatorADI::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText = "A/DI";
    else
        strText.Empty();
}

// HL-Osc

CIndicatorHLOsc::CIndicatorHLOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorHLOsc::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcHLOsc);
}

void CIndicatorHLOsc::GetLineName(CString& strText, int nLine, CStockKey*)
{
    if (nLine == 0)
        strText = "HL-Osc";
    else
        strText.Empty();
}
