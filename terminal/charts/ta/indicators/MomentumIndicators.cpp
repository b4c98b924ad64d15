// The price oscillators (ids 1001-1012) and their creation.
#include "MomentumIndicators.h"

#include "IndicatorFamilies.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

// "name" + number, as the legends write it ("%s%d").
CString NameWithNumber(LPCSTR pszName, int n)
{
    CString s;
    // "K" and 9 give "K9".
    s.Format("%s%d", pszName, n);
    return s;
}

// The larger magnitude of an integer range as a symmetric range.
void MakeSymmetric(int& nMax, int& nMin)
{
    // The magnitude is taken before either reference is written, since both inputs are needed: 30
    // and -80 become 80 and -80.
    const int m = std::max(std::abs(nMax), std::abs(nMin));
    nMax = m;
    nMin = -m;
}

// A new indicator of class T; null when memory runs out (nothing is thrown).
template <class T> CIndicatorBase* MakeMomentumIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
{
    try
    {
        // std::nothrow covers only the allocation of the object itself. An exception from the
        // constructor goes to the catch below and also ends as NULL.
        return new (std::nothrow) T(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    }
    catch (...)
    {
        return NULL;
    }
}

} // namespace

CString ToFullWidthDigits(LPCSTR pszText)
{
    static const char* const kFullDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    CString out;
    if (pszText == NULL)
        return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszText); *p != 0; ++p)
    {
        // A lead byte directly before the terminator fails this test and is copied alone by the
        // last branch, so the loop cannot step over the end of the text.
        if (*p >= 0x81 && p[1] != 0)
        {
            // A double-byte character: copied whole, so that its trail byte is never taken for a digit.
            out += (char)p[0];
            out += (char)p[1];
            // Together with the loop's own step this moves past both bytes of the pair.
            ++p;
        }
        else if (*p >= '0' && *p <= '9')
            out += kFullDigits[*p - '0'];
        else
            out += (char)*p;
    }
    return out;
}

// ---- RSI ----------------------------------------------------------------------------------------

CIndicatorRSI::CIndicatorRSI(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorRSI::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    // The routine dates the records of the bars that have a date.
    return RunCalc(pBars, nCount, CalcRSI, FALSE);
}

int CIndicatorRSI::GetMaxPeriod()
{
    return 420;
}

BOOL CIndicatorRSI::IsValidValue(double dValue, int)
{
    // Both ends count as valid. A NaN fails the comparisons and is refused.
    return dValue >= 0.0 && dValue <= 100.0;
}

void CIndicatorRSI::GetRangeInt(int& nMax, int& nMin)
{
    // The range is fixed and not taken from the values, so the scale stays the same whichever bars
    // are on display.
    nMax = 100;
    nMin = 0;
}

int CIndicatorRSI::BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks)
{
    return BuildPercentTicks(nRowHeight, nTop, nBottom, ticks);
}

void CIndicatorRSI::GetLineName(CString& strText, int nLine, CStockKey*)
{
    // Emptied first, so a line other than 0 and 1 ends with no name. With p1 = 6 and p2 = 12 the
    // names are "RSI 6" and "RSI 12".
    strText.Empty();
    if (nLine == 0 || nLine == 1)
        strText.Format("%s%s%d", "RSI", " ", nLine == 0 ? m_nP1 : m_nP2);
}

int CIndicatorRSI::GetDrawStyle()
{
    return 2;
}

// ---- KD and fast KD -------------------------------------------------------------------------------

CIndicatorKD::CIndicatorKD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorKD::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    // One class serves both ids, and the id picks the routine. An id that is neither answers 0
    // without running a calculation.
    if (m_nID == 1002)
        return RunCalc(pBars, nCount, CalcKD);
    if (m_nID == 1003)
        return RunCalc(pBars, nCount, CalcFastKD);
    return 0;
}

int CIndicatorKD::GetMaxPeriod()
{
    return 420;
}

void CIndicatorKD::GetRangeInt(int& nMax, int& nMin)
{
    // Fixed like the RSI range, and used with the percent ticks below.
    nMax = 100;
    nMin = 0;
}

int CIndicatorKD::BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks)
{
    return BuildPercentTicks(nRowHeight, nTop, nBottom, ticks);
}

void CIndicatorKD::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    // Both lines carry p1, the one period of this indicator: with 9 they read "K9" and "D9", or
    // "fK9" and "fD9" for the fast form.
    const bool bFast = m_nID == 1003;
    if (nLine == 0)
        strText = NameWithNumber(bFast ? "fK" : "K", m_nP1);
    else if (nLine == 1)
        strText = NameWithNumber(bFast ? "fD" : "D", m_nP1);
}

int CIndicatorKD::GetDrawStyle()
{
    return 2;
}

// ---- MACD -----------------------------------------------------------------------------------------

CIndicatorMACD::CIndicatorMACD(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorMACD::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcMACD, FALSE);
}

int CIndicatorMACD::GetMaxPeriod()
{
    return 420;
}

BOOL CIndicatorMACD::AllowsNegativeAxis(CStockKey*)
{
    // DIF and OSC are differences of averages, so their values fall on both sides of zero.
    return TRUE;
}

void CIndicatorMACD::GetIntLineRangeByStyle(int& nMax, int& nMin)
{
    // All three lines, whatever the style.
    for (int k = 0; k < 3; ++k)
    {
        int nLineMax = 0, nLineMin = 0;
        GetLineIntRange(k, nLineMax, nLineMin);
        // The first line's range is taken as it is, so whatever the caller had in nMax and nMin
        // does not matter. The later lines can only widen it: 40 to -10, 30 to -25 and 12 to -15
        // together give 40 to -25.
        if (k == 0 || nLineMax > nMax)
            nMax = nLineMax;
        if (k == 0 || nLineMin < nMin)
            nMin = nLineMin;
    }
}

void CIndicatorMACD::GetRangeInt(int& nMax, int& nMin)
{
    // The union has to come first, because MakeSymmetric mirrors what it finds: 40 to -25 becomes
    // 40 to -40, which puts zero in the middle.
    GetIntLineRangeByStyle(nMax, nMin);
    MakeSymmetric(nMax, nMin);
}

void CIndicatorMACD::GetBarAxisRange(int& nMax, int& nMin, int nRowHeight, int nTop, int nBottom)
{
    int nUnionMax = 0, nUnionMin = 0;
    GetIntLineRangeByStyle(nUnionMax, nUnionMin);
    // Symmetric around 0 on an odd number of rows, as the signed-bar panels align it.
    int c = (nBottom - nTop) / (nRowHeight + 2);
    // A positive even count gains one row and an odd count two, so both end odd. A height of 100
    // with rows of 18 + 2 gives 5 and then 7; a height of 80 gives 4 and then 5.
    c += (c > 0 && c % 2 == 0) ? 1 : 2;
    const int nMagnitude = std::max(std::abs(nUnionMax), std::abs(nUnionMin));
    // The step is asked for the rows of one side only, c / 2 + 1, which is 4 when c is 7.
    const int nStep = NiceIntStep(c / 2 + 1, nMagnitude, 0);
    // For an odd c, c - c / 2 equals the c / 2 + 1 rows used for the step, so the two expressions
    // must change together. With c = 7 and a step of 10 the axis runs from 40 to -40.
    nMax = nStep * (c - c / 2);
    nMin = -nMax;
}

void CIndicatorMACD::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
    {
        // With periods 12, 26 and 9 the three lines are named "DIF12-26", "MACD9" and "OSC".
        CString strPeriods;
        strPeriods.Format("%d-%d", m_nP1, m_nP2);
        strText.Format("%s%s", "DIF", (LPCSTR)strPeriods);
    }
    else if (nLine == 1)
        strText = NameWithNumber("MACD", m_nP3);
    else if (nLine == 2)
        strText = "OSC";
}

int CIndicatorMACD::GetDrawStyle()
{
    return 11;
}

// ---- AR and BR ------------------------------------------------------------------------------------

CIndicatorAR::CIndicatorAR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

// Unlike RSI and KD, this class sets no fixed range or percent ticks, so the axis follows the
// base's handling.
int CIndicatorAR::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcAR);
}

int CIndicatorAR::GetMaxPeriod()
{
    return 420;
}

void CIndicatorAR::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = NameWithNumber("AR", m_nP1);
}

int CIndicatorAR::GetDrawStyle()
{
    return 1;
}

CIndicatorBR::CIndicatorBR(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

// BR differs from AR only in the routine it runs and in the prefix of its name, so a change to one
// usually belongs in the other.
int CIndicatorBR::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcBR);
}

int CIndicatorBR::GetMaxPeriod()
{
    return 420;
}

void CIndicatorBR::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = NameWithNumber("BR", m_nP1);
}

int CIndicatorBR::GetDrawStyle()
{
    return 1;
}

// ---- Biases ---------------------------------------------------------------------------------------

CIndicatorBias::CIndicatorBias(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorBias::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    // 1007 yields three biases, one per parameter, and 1008 the single difference of two. An id
    // that is neither answers 0 and nothing is calculated.
    if (m_nID == 1007)
        return RunCalc(pBars, nCount, CalcBias);
    if (m_nID == 1008)
        return RunCalc(pBars, nCount, CalcBias36);
    return 0;
}

void CIndicatorBias::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (m_nID == 1008)
    {
        // The difference is one line, so the other line numbers leave the text empty.
        if (nLine != 0)
            return;
        CString strFormat;
        // The format may come from the string resource. Such a text must take two integers and
        // then a string, in that order, because Format does not check its arguments against it.
        if (!strFormat.LoadString(41205))
            strFormat = "%d-%d%s";
        CString strName;
        strName.Format(strFormat, m_nP1, m_nP2, "乖離率");
        // Digits are widened after formatting, when the periods are in the text. With the fallback
        // format, periods 3 and 6 give "3-6乖離率" and then "３-６乖離率"; the hyphen stays as it is.
        strText = ToFullWidthDigits(strName);
        return;
    }
    // The line number doubles as the parameter index, and the test keeps that index within 0 to 2.
    if (nLine >= 0 && nLine < 3)
        strText = NameWithNumber("乖離率", GetParam(nLine));
}

int CIndicatorBias::GetDrawStyle()
{
    // The id decides here as well: GetLineName gives one name for 1008 and three for 1007.
    return m_nID == 1008 ? 1 : 3;
}

// ---- MA-Osc ---------------------------------------------------------------------------------------

CIndicatorMAOsc::CIndicatorMAOsc(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorMAOsc::Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int, int)
{
    // The records must be filled before the scaling below, which works on them in place. A result
    // of 0 ends the method with no scaling.
    const int nResult = RunCalc(pBars, nCount, CalcMAOsc);
    if (nResult == 0)
        return 0;
    // The routine works in price ticks; the oscillator is shown in price units.
    const int nDecimals = pKey != NULL ? pKey->GetDecimalPt() : 0;
    // With no key, or a symbol without decimals, ticks and price units are taken as the same and
    // the values stay as calculated.
    if (nDecimals <= 0)
        return nResult;
    // Two decimals give a scale of 100, so a value of 1250 ticks becomes 12.5.
    const double dScale = std::pow(10.0, nDecimals);
    for (int i = 0; i < GetValueCount(); ++i)
    {
        CTAValueRecord* p = GetValueRecord(i);
        // TA_NO_VALUE marks a bar without a result. Dividing it would turn the mark into an
        // ordinary number that later comparisons with it would miss. Each value must be divided
        // just once per calculation, since the quotient replaces it.
        if (p != NULL && p->GetValue(0) != TA_NO_VALUE)
            p->SetValue(p->GetValue(0) / dScale, 0);
    }
    return nResult;
}

void CIndicatorMAOsc::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    // Periods 5 and 10 give "5-10MA-Osc".
    if (nLine == 0)
        strText.Format("%d-%d%s", m_nP1, m_nP2, "MA-Osc");
}

int CIndicatorMAOsc::GetDrawStyle()
{
    return 1;
}

// ---- MTM and ACC ----------------------------------------------------------------------------------

CIndicatorMTM::CIndicatorMTM(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorMTM::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    // The routine answers 0 for a period below 1.
    return RunCalc(pBars, nCount, CalcMTM, FALSE);
}

int CIndicatorMTM::GetMaxPeriod()
{
    // The first momentum needs p1 earlier bars, and its average needs p1 momenta. With p1 = 10 the
    // first momentum falls on bar 11 and the first full average on bar 20, which is 2 * 10.
    return 2 * m_nP1;
}

void CIndicatorMTM::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    // The average runs over the same p1 as the momentum, so a period of 10 gives "MTM10" and
    // "MA10".
    if (nLine == 0)
        strText = NameWithNumber("MTM", m_nP1);
    else if (nLine == 1)
        strText = NameWithNumber("MA", m_nP1);
}

int CIndicatorMTM::GetDrawStyle()
{
    return 2;
}

CIndicatorACC::CIndicatorACC(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorACC::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcACC);
}

int CIndicatorACC::GetMaxPeriod()
{
    // A momentum reaches back p1 bars, and the one it is compared with reaches back p1 more. With
    // p1 = 10 that is 20 earlier bars and the current one, 21 in all.
    return 2 * m_nP1 + 1;
}

void CIndicatorACC::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine == 0)
        strText = NameWithNumber("ACC", m_nP1);
}

int CIndicatorACC::GetDrawStyle()
{
    return 1;
}

// ---- Williams %R ----------------------------------------------------------------------------------

CIndicatorWilliams::CIndicatorWilliams(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

int CIndicatorWilliams::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    return RunCalc(pBars, nCount, CalcWR);
}

void CIndicatorWilliams::GetLineName(CString& strText, int nLine, CStockKey*)
{
    strText.Empty();
    if (nLine >= 0 && nLine < 3)
        strText = NameWithNumber("威廉指標", GetParam(nLine));
}

int CIndicatorWilliams::GetDrawStyle()
{
    return 3;
}

// ---- Creation -------------------------------------------------------------------------------------

CIndicatorBase* CreateMomentumIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR,
                                        CTAObj* pOwner)
{
    // The parameter text is left unnamed because none of these constructors takes one; they hand
    // the base an empty text. Where two ids share a class, nID must be passed on unchanged, since
    // Calc and the naming choose by it. A further id added to such a pair also needs its own
    // branch in Calc, or the calculation answers 0.
    switch (nID)
    {
    case 1001:
        return MakeMomentumIndicator<CIndicatorRSI>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1002:
    case 1003:
        return MakeMomentumIndicator<CIndicatorKD>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1004:
        return MakeMomentumIndicator<CIndicatorMACD>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1005:
        return MakeMomentumIndicator<CIndicatorAR>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1006:
        return MakeMomentumIndicator<CIndicatorBR>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1007:
    case 1008:
        return MakeMomentumIndicator<CIndicatorBias>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1009:
        return MakeMomentumIndicator<CIndicatorMAOsc>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1010:
        return MakeMomentumIndicator<CIndicatorMTM>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1011:
        return MakeMomentumIndicator<CIndicatorACC>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    case 1012:
        return MakeMomentumIndicator<CIndicatorWilliams>(nID, nSymbolType, nP1, nP2, nP3, pOwner);
    default:
        // Ids from 1013 on belong to other families and give NULL here, the same answer as a
        // failed allocation, so a caller cannot tell the two apart.
        return NULL;
    }
}
