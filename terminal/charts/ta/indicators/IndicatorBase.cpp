// The indicator base: value list, calculation helper, ranges, pixel mapping and input lists.
#include "IndicatorBase.h"

#include "ColorSet.h"
#include "OVHistData.h"
#include "TABarSet.h"
#include "TAObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Ranges start inverted, the maximum far below the minimum, so that the first ordinary value
// replaces both bounds.
const double kRangeStart = 10000000.0;
const double kLineStart = 1e9;

// Guards the casts to int, since converting a double outside the int range is undefined in C++.
// NaN fails both comparisons and counts as outside.
BOOL InsideInt(double d)
{
    return d > -2147483647.0 && d < 2147483647.0;
}

} // namespace

// The list owns its records: RemoveAll drops only the pointers, so each record has to be deleted
// first.
void FreeBarList(CTABarList& list)
{
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
    list.RemoveAll();
}

// Turns a packed source array into bar records, one per element. Bad arguments or an unknown kind
// return 0 and leave the list as it was; a failure after that point returns 0 with the list
// emptied. A count of 0 succeeds with an empty list.
int ConvertTAData(CTABarList& list, CIndicatorBase* pIndicator, const void* pSource, int nCount, int nKind)
{
    if (pIndicator == NULL || pSource == NULL || nCount < 0)
        return 0;
    int nSize;
    int nValues = 0;
    if (nKind == 0)
        nSize = (int)sizeof(OVHistData);
    else if (nKind >= 2 && nKind <= 5)
    {
        // These kinds are 8 bytes of header followed by nKind - 1 doubles: kind 3 carries 2 values
        // and takes 8 + 16 = 24 bytes per element.
        nValues = nKind - 1;
        nSize = 8 + 8 * nValues;
    }
    else
        return 0;
    FreeBarList(list);
    const BYTE* p = static_cast<const BYTE*>(pSource);
    try
    {
        list.SetSize(nCount);
        // The slots are NULL until filled, so FreeBarList can run on a half-built list; deleting
        // NULL does nothing.
        for (int i = 0; i < nCount; ++i)
            list[i] = NULL;
        for (int i = 0; i < nCount; ++i)
        {
            const BYTE* e = p + (size_t)i * (size_t)nSize;
            CTABarRecord* r = new (std::nothrow) CTABarRecord;
            if (r == NULL)
            {
                FreeBarList(list);
                return 0;
            }
            // The list takes the record before its fields are filled, so an exception further down
            // still frees it.
            list[i] = r;
            INT32 nDate;
            // Fields are read with memcpy because the source is a plain byte pointer with no
            // promise of alignment. The date is the first four bytes in both layouts.
            memcpy(&nDate, e, 4);
            r->SetDate(nDate);
            if (nKind == 0)
            {
                OVHistData bar;
                memcpy(&bar, e, sizeof(bar));
                r->SetTime(bar.nTime);
                r->SetClose(bar.nClose);
                r->SetOpen(bar.nOpen);
                r->SetHigh(bar.nHigh);
                r->SetLow(bar.nLow);
                r->SetVolume(bar.dVolume);
            }
            else
            {
                CTADoubleArray extra;
                extra.SetSize(nValues);
                for (int k = 0; k < nValues; ++k)
                {
                    double d;
                    memcpy(&d, e + 8 + 8 * k, 8);
                    extra[k] = d;
                }
                r->SetExtras(extra);
            }
        }
    }
    catch (...)
    {
        FreeBarList(list);
        return 0;
    }
    return 1;
}

void InitDrawContext(TADrawContext& ctx)
{
    ctx.pKey = NULL;
    ctx.rcPanel.SetRectEmpty();
    ctx.rcAxis.SetRectEmpty();
    ctx.rcClip.SetRectEmpty();
    ctx.nFirst = 0;
    // A last bar before the first one makes the visible range empty until the caller sets it.
    ctx.nLast = -1;
    ctx.nBarWidth = 6;
    ctx.nLineWidth = 1;
    ctx.bGrid = FALSE;
    ctx.dMax = 0;
    ctx.dMin = 0;
    ctx.pBars = NULL;
    ctx.nBarCount = 0;
    ctx.nExp = 0;
    ctx.pDigitFont = NULL;
    ctx.pTextFont = NULL;
}

CIndicatorBase::CIndicatorBase(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam)
    : m_nID(nID), m_nSymbolType(nSymbolType), m_nP1(nP1), m_nP2(nP2), m_nP3(nP3),
      m_strParam(pszParam != NULL ? pszParam : ""), m_nValidCount(0), m_nAxisDecimals(0), m_dAxisStep(0),
      m_dPanelMax(-kLineStart), m_dPanelMin(kLineStart), m_pOwner(pOwner), m_nEndIndex(0), m_nLegendDigit(0)
{
    for (int i = 0; i < 3; ++i)
    {
        m_dRangeMax[i] = -kRangeStart;
        m_dRangeMin[i] = kRangeStart;
        m_dLineMax[i] = -kLineStart;
        m_dLineMin[i] = kLineStart;
        m_rcLegend[i].SetRectEmpty();
    }
}

CIndicatorBase::~CIndicatorBase()
{
    ClearValues();
}

// Drops the old values before calculating, so a Calc that fails early leaves an empty list, not
// stale points. The fifth argument is not used here.
int CIndicatorBase::Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int, int nKind)
{
    ClearValues();
    return Calc(pKey, pBars, nCount, nLast, nKind);
}

void CIndicatorBase::GetReferenceRange(double& dA, double& dB)
{
    dA = 0;
    dB = 0;
}

// The largest of the three parameters, with negative ones counting as 0: 5, 20 and -1 give 20.
int CIndicatorBase::GetMaxPeriod()
{
    return std::max(std::max(0, m_nP1), std::max(m_nP2, m_nP3));
}

BOOL CIndicatorBase::IsValidValue(double dValue, int)
{
    return dValue != TA_NO_VALUE;
}

BOOL CIndicatorBase::AllowsNegativeAxis(CStockKey*)
{
    return FALSE;
}

// A bound that does not fit an int is reported as 0; the others lose their fraction by truncation
// toward zero.
void CIndicatorBase::GetRangeInt(int& nMax, int& nMin)
{
    nMax = InsideInt(m_dPanelMax) ? (int)m_dPanelMax : 0;
    nMin = InsideInt(m_dPanelMin) ? (int)m_dPanelMin : 0;
}

void CIndicatorBase::GetRange(double& dMax, double& dMin)
{
    dMax = m_dPanelMax;
    dMin = m_dPanelMin;
}

// Switches ValueToPanelY and PanelYToValue to logarithms of the panel bounds.
BOOL CIndicatorBase::IsLogScale()
{
    return m_nID == 24;
}

void CIndicatorBase::GetLineName(CString& strText, int, CStockKey*)
{
    strText.Empty();
}

COLORREF CIndicatorBase::GetLineColor(int nLine)
{
    return GetColor(ClrLine1 + nLine);
}

int CIndicatorBase::GetDrawStyle()
{
    return 0;
}

void CIndicatorBase::ClearValues()
{
    for (INT_PTR i = 0; i < m_values.GetSize(); ++i)
        delete m_values[i];
    m_values.RemoveAll();
}

int CIndicatorBase::AddValue(INT32 nDate, INT32 nTime, double dValue0, double dValue1, double dValue2)
{
    CTAValueRecord* p = NULL;
    try
    {
        p = new (std::nothrow) CTAValueRecord(nDate, nTime, dValue0, dValue1, dValue2);
        if (p == NULL)
            return 0;
        m_values.Add(p);
    }
    catch (...)
    {
        // If Add threw, the list never took the record, so it is freed here; p is still NULL if
        // the constructor threw.
        delete p;
        return 0;
    }
    return 1;
}

CTAValueRecord* CIndicatorBase::GetValueRecord(int i) const
{
    return i >= 0 && i < m_values.GetSize() ? m_values[i] : NULL;
}

// A missing record gives TA_NO_VALUE, but an existing record asked for a line it does not hold
// gives 0.0 from GetValue.
double CIndicatorBase::GetLineValue(int i, int nLine) const
{
    const CTAValueRecord* p = GetValueRecord(i);
    return p != NULL ? p->GetValue(nLine) : TA_NO_VALUE;
}

int CIndicatorBase::RunCalc(CTABarList* pBars, int nCount, TACalcRoutine pfnRoutine, BOOL bStamp, INT32 nAnchor)
{
    const TAParams params = {m_nP1, m_nP2, m_nP3};
    return RunCalcWith(pBars, nCount, pfnRoutine, params, bStamp, nAnchor);
}

// Runs a routine over the first bars of the list and stores one record per bar, whatever the
// routine returns. The count is cut to the list's size, and the routine's own result is passed
// back. A return of 0 can therefore also mean an empty input or a failure while storing.
int CIndicatorBase::RunCalcWith(CTABarList* pBars, int nCount, TACalcRoutine pfnRoutine, const TAParams& params,
                                BOOL bStamp, INT32 nAnchor)
{
    if (pBars == NULL || pfnRoutine == NULL || pBars->GetSize() == 0 || nCount <= 0)
        return 0;
    const int n = std::min(nCount, (int)pBars->GetSize());
    int nResult = 0;
    try
    {
        CTABarSet set;
        set.Assign(reinterpret_cast<const CTABarRecord* const*>(pBars->GetData()), n, nAnchor);
        const TABarView view = set.GetView();
        std::vector<TAResultPoint> points((size_t)n);
        TAResultView results = {n, points.data()};
        if (bStamp)
            PrepareResultPoints(view, results);
        else
        {
            // Without stamping, each point starts with date 0 and no values, so RecordHasData
            // reports it as empty unless the routine fills in a date.
            for (TAResultPoint& pt : points)
            {
                pt.nDate = 0;
                pt.nTime = 0;
                pt.dValue[0] = pt.dValue[1] = pt.dValue[2] = TA_NO_VALUE;
            }
        }
        nResult = pfnRoutine(view, results, params);
        // The old values go only after the routine has finished, so an exception inside it leaves
        // the previous result in place. A failed AddValue, in contrast, leaves the new list partly
        // filled.
        ClearValues();
        // Size 0 with a growth step of n lets the appends below share one larger allocation.
        m_values.SetSize(0, n);
        for (const TAResultPoint& pt : points)
        {
            if (!AddValue(pt.nDate, pt.nTime, pt.dValue[0], pt.dValue[1], pt.dValue[2]))
                return 0;
        }
    }
    catch (...)
    {
        return 0;
    }
    return nResult;
}

// The table is indexed by draw style, 0 to 14; a style outside it has no lines.
int CIndicatorBase::GetStyleLineCount(int nStyle)
{
    static const int kLines[15] = {0, 1, 2, 3, 3, 2, 3, 1, 2, 2, 3, 3, 2, 3, 1};
    return nStyle >= 0 && nStyle < 15 ? kLines[nStyle] : 0;
}

int CIndicatorBase::GetLineCount()
{
    return GetStyleLineCount(GetDrawStyle());
}

// Gives the centre of a bar's slot. With left 0, width 600 and bars 10 to 15, bar 12 starts at 2 *
// 600 / 6 = 200 and its centre is 250. Multiplying before dividing spreads the leftover pixels
// over the slots, and the 64-bit product avoids overflow.
int CIndicatorBase::BarToX(const CRect& rc, int nBar, int nStart, int nEnd)
{
    const int n = nEnd - nStart + 1;
    if (n <= 0)
        return rc.left;
    const int w = rc.right - rc.left;
    return rc.left + (int)((long long)(nBar - nStart) * w / n) + w / n / 2;
}

// The maximum maps to the top and the minimum to the bottom; a flat range goes to the middle. The
// differences are taken in 64 bits because nMax - nMin can exceed an int.
int CIndicatorBase::IntValueToY(const CRect& rc, int nValue, int nMax, int nMin)
{
    if (nMax == nMin)
        return (rc.top + rc.bottom) / 2;
    return rc.top + (int)((long long)(rc.bottom - rc.top) * ((long long)nMax - nValue) / ((long long)nMax - nMin));
}

int CIndicatorBase::ValueToY(const CRect& rc, double dValue, double dMax, double dMin)
{
    if (dMax == dMin)
        return (rc.top + rc.bottom) / 2;
    const double y = rc.top + (rc.bottom - rc.top) * (dMax - dValue) / (dMax - dMin) + 0.5;
    // Keeps the cast to int defined for values far off the scale. The negated test also catches
    // NaN, which ends up at -100000000.
    if (!(y > -1e8 && y < 1e8))
        return y > 0 ? 100000000 : -100000000;
    return (int)y;
}

// Differs from ValueToY in that a flat range maps to the top edge and the result is not limited,
// so the value must lie reasonably near the range.
int CIndicatorBase::ValueToYGuarded(const CRect& rc, double dValue, double dMax, double dMin)
{
    if (dValue == dMax || dMax == dMin)
        return rc.top;
    return rc.top + (int)((dMax - dValue) * (rc.bottom - rc.top) / (dMax - dMin) + 0.5);
}

// Places 1 at mid-height and scales each half on its own: values above 1 run up to dLnMax at the
// top, smaller ones down to dLnMin at the bottom. For a range of 0.25 to 4, the value 2 lies about
// a quarter of the height below the top. Zero, negative values and NaN have no logarithm and go to
// the bottom.
int CIndicatorBase::LogValueToY(const CRect& rc, double dValue, double dLnMax, double dLnMin)
{
    const int h = (rc.bottom - rc.top) / 2;
    if (!(dValue > 0))
        return rc.bottom;
    const double l = std::log(dValue);
    if (dValue > 1)
        return dLnMax != 0 ? rc.top + h - (int)(l * h / dLnMax) : rc.top + h;
    return dLnMin != 0 ? rc.bottom - (int)(-(h * (l - dLnMin)) / dLnMin) : rc.bottom;
}

// Reverses the linear mapping of ValueToY apart from rounding; a rectangle without height yields
// dMin instead of dividing by zero.
double CIndicatorBase::YToValue(const CRect& rc, int y, double dMax, double dMin)
{
    if (rc.bottom == rc.top)
        return dMin;
    return dMin + (double)(rc.bottom - y) * (dMax - dMin) / (double)(rc.bottom - rc.top);
}

int CIndicatorBase::ValueToPanelY(const CRect& rc, double dValue)
{
    if (IsLogScale())
    {
        // Both bounds need a logarithm, so a range that touches zero or below cannot be scaled and
        // everything goes to the bottom.
        if (!(m_dPanelMax > 0 && m_dPanelMin > 0))
            return rc.bottom;
        return LogValueToY(rc, dValue, std::log(m_dPanelMax), std::log(m_dPanelMin));
    }
    return ValueToY(rc, dValue, m_dPanelMax, m_dPanelMin);
}

double CIndicatorBase::PanelYToValue(const CRect& rc, int y)
{
    if (IsLogScale())
    {
        if (!(m_dPanelMax > 0 && m_dPanelMin > 0))
            return 0;
        // Interpolates between the logarithms and converts back, so the middle of a 0.25 to 4
        // panel reads about 1.
        return std::exp(YToValue(rc, y, std::log(m_dPanelMax), std::log(m_dPanelMin)));
    }
    return YToValue(rc, y, m_dPanelMax, m_dPanelMin);
}

// Refreshes the stored ranges that the integer and style queries below read. All three lines are
// reset first, so a line beyond nLines keeps the inverted start bounds. Both nFirst and nLast are
// included, and the span is cut to the existing records.
void CIndicatorBase::ComputeLineRanges(int nFirst, int nLast, int nLines)
{
    for (int i = 0; i < 3; ++i)
    {
        m_dRangeMax[i] = -kRangeStart;
        m_dRangeMin[i] = kRangeStart;
    }
    nLines = std::min(std::max(nLines, 0), 3);
    for (int r = std::max(nFirst, 0); r <= nLast && r < GetValueCount(); ++r)
    {
        for (int k = 0; k < nLines; ++k)
        {
            const double v = m_values[r]->GetValue(k);
            m_dRangeMax[k] = std::max(m_dRangeMax[k], v);
            m_dRangeMin[k] = std::min(m_dRangeMin[k], v);
        }
    }
}

void CIndicatorBase::GetLineIntRange(int nLine, int& nMax, int& nMin) const
{
    if (nLine < 0 || nLine > 2)
    {
        nMax = nMin = 0;
        return;
    }
    // Rounds outwards so the integer range still encloses the values: 12.3 and -4.2 become 13 and
    // -5. Bounds too large for an int are held at plus or minus 2147483647.
    const double dMax = std::ceil(m_dRangeMax[nLine]);
    const double dMin = std::floor(m_dRangeMin[nLine]);
    nMax = InsideInt(dMax) ? (int)dMax : (dMax > 0 ? 2147483647 : -2147483647);
    nMin = InsideInt(dMin) ? (int)dMin : (dMin > 0 ? 2147483647 : -2147483647);
}

namespace {

// The union of the integer ranges of the lines in the mask; 0 and 0 for an empty mask.
void UnionIntRange(const CIndicatorBase* p, int nMask, int& nMax, int& nMin)
{
    BOOL bAny = FALSE;
    for (int k = 0; k < 3; ++k)
    {
        if ((nMask & (1 << k)) == 0)
            continue;
        int a, b;
        p->GetLineIntRange(k, a, b);
        nMax = bAny ? std::max(nMax, a) : a;
        nMin = bAny ? std::min(nMin, b) : b;
        bAny = TRUE;
    }
    if (!bAny)
        nMax = nMin = 0;
}

} // namespace

void CIndicatorBase::GetIntRange(int& nMax, int& nMin, int nFirst, int nLast)
{
    // These ids are measured directly from the records, skipping invalid values, without touching
    // the stored line ranges. Here nLast itself is excluded and m_nValidCount also limits the
    // scan.
    if (m_nID == 1 || m_nID == 2001 || (m_nID >= 3001 && m_nID <= 3010))
    {
        BOOL bAny = FALSE;
        int a = 0, b = 0;
        for (int r = std::max(nFirst, 0); r < nLast && r < m_nValidCount && r < GetValueCount(); ++r)
        {
            for (int k = 0; k < 3; ++k)
            {
                const double v = m_values[r]->GetValue(k);
                if (!IsValidValue(v, k) || !InsideInt(v))
                    continue;
                const int n = (int)v;
                a = bAny ? std::max(a, n) : n;
                b = bAny ? std::min(b, n) : n;
                bAny = TRUE;
            }
        }
        // If no usable value was found, the outputs keep what the caller put in, so they need a
        // starting value.
        if (bAny)
        {
            nMax = a;
            nMin = b;
        }
        return;
    }
    // For other ids the stored ranges are recomputed with nLast included, and the draw style then
    // picks the lines that count. A style not listed below yields 0 and 0.
    ComputeLineRanges(nFirst, nLast, 3);
    int nMask = 0;
    switch (GetDrawStyle())
    {
    case 1: nMask = 1; break;
    case 2: case 5: case 9: nMask = 3; break;
    case 3: case 6: case 10: nMask = 7; break;
    default: break;
    }
    UnionIntRange(this, nMask, nMax, nMin);
}

// Reads the stored ranges without rescanning the records, so ComputeLineRanges must have run for
// the wanted span first. It also knows styles 7, 11 and 12, which GetIntRange does not list.
void CIndicatorBase::GetIntLineRangeByStyle(int& nMax, int& nMin)
{
    int nMask = 0;
    switch (GetDrawStyle())
    {
    case 1: case 7: nMask = 1; break;
    case 3: case 6: case 10: case 11: nMask = 7; break;
    case 2: case 5: case 9: case 12: nMask = 3; break;
    default: break;
    }
    UnionIntRange(this, nMask, nMax, nMin);
}

void CIndicatorBase::GetLineRangeByStyle(double& dMax, double& dMin)
{
    switch (GetDrawStyle())
    {
    case 1: case 7:
        dMax = m_dRangeMax[0];
        dMin = m_dRangeMin[0];
        break;
    case 2: case 5: case 9:
        dMax = std::max(m_dRangeMax[0], m_dRangeMax[1]);
        dMin = std::min(m_dRangeMin[0], m_dRangeMin[1]);
        break;
    case 3: case 6: case 10:
        break;
    default:
        dMax = dMin = 0;
        break;
    }
}

// Date 0 marks a record that exists only to keep its place in the list.
BOOL CIndicatorBase::RecordHasData(int i) const
{
    const CTAValueRecord* p = GetValueRecord(i);
    return p != NULL && p->GetDate() != 0;
}

BOOL CIndicatorBase::HasDataIn(int nFirst, int nLast) const
{
    // A span that reaches past the computed records counts as having data without any search, so
    // TRUE does not prove that a record was found.
    if (nLast >= GetValueCount())
        return TRUE;
    for (int i = std::max(nFirst, 0); i <= nLast; ++i)
    {
        if (RecordHasData(i))
            return TRUE;
    }
    return FALSE;
}

// Falls back to black when there is no owner or the owner has no colour set.
COLORREF CIndicatorBase::GetColor(int nEntry) const
{
    const CColorSet* p = m_pOwner != NULL ? m_pOwner->GetColorSet() : NULL;
    return p != NULL ? p->GetColor(nEntry) : RGB(0, 0, 0);
}

// Accepts only ASCII letters, digits and the few signs listed below; NULL and empty text pass.
BOOL CIndicatorBase::IsPlainText(LPCSTR pszText)
{
    if (pszText == NULL)
        return TRUE;
    // Reading bytes as unsigned keeps those from 0x80 up positive; they match no allowed range or
    // sign, so text containing them is rejected.
    for (const unsigned char* p = (const unsigned char*)pszText; *p != 0; ++p)
    {
        const unsigned char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            continue;
        if (strchr(" %()+-./=?", c) == NULL)
            return FALSE;
    }
    return TRUE;
}
