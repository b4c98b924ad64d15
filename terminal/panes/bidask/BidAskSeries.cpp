/*
 * Turns the order-statistics entries of a symbol into three plotted series and a rounded value
 * scale. Recompute is the entry point: it takes over key, type and bar length, reads the session,
 * then walks the entries once while ComputeEntry measures them against a reference entry that
 * moves on at bar boundaries. The range found on the way is divided by q and rounded by
 * RoundScale, but the series keep their unscaled values, and ValueToY and YToValue convert between
 * the two. Field reads the key afresh on each call, so the key must stay alive until the next
 * Recompute.
 */
#include "BidAskSeries.h"

#include "ovStock.h"

#include <cmath>
#include <cstdlib>

const char* const kBidAskUnscaledSymbol = "QVEI.TE";

namespace {

// The result is in hundredths: 250 lots in 40 orders give 625, which the divisor 100 later turns
// into 6.25. A zero count yields 0.
double Avg(INT32 a, INT32 b)
{
    return b == 0 ? 0.0 : (double)a * 100.0 / (double)b;
}

BOOL HasFraction(double d)
{
    return d != std::trunc(d);
}

long long Whole(double d)
{
    return (long long)std::trunc(d);
}

} // namespace

// Bar length and divisor start non-zero because IsBoundary takes a remainder by one and ValueToY
// divides by the other.
CBidAskSeries::CBidAskSeries()
    : m_dMin(0), m_dMax(3), m_dOpenMin(0), m_dOpenMax(0), m_bBand(FALSE), m_nDivisions(3), m_nLastBoundary(-1),
      m_pKey(NULL), m_nCount(0), m_nType(5), m_nFreq(5), m_nQ(100), m_nOpenMin(0), m_nCloseMin(0), m_nLength(0)
{
    m_bShown[0] = m_bShown[1] = m_bShown[2] = TRUE;
}

int CBidAskSeries::Divisor(int nType, const CString& strID)
{
    // Types 1 and 4 come out of Avg already multiplied by 100, so they need the divisor 100 even
    // for the unscaled symbol.
    if (strID.CompareNoCase(kBidAskUnscaledSymbol) == 0 && nType != 1 && nType != 4)
        return 1;
    return 100;
}

BOOL CBidAskSeries::ReadSession(CStockKey* pKey, int& nOpenMin, int& nCloseMin, int& nLength)
{
    nOpenMin = nCloseMin = nLength = 0;
    if (pKey == NULL)
        return FALSE;
    const INT32 t = pKey->GetTradeTime(0);
    if (t <= 0 || t == OVSTOCK_NOVALUE)
        return FALSE;
    // The number packs both times as HHMM: 9001330 gives 900 and 1330, so 4 * 60 + 30 + 1 = 271
    // entries, open minute 540 and close minute 810. A close before the open fails the length test
    // below.
    const int nOpen = t / 10000, nClose = t % 10000;
    const int nLen = (nClose / 100 - nOpen / 100) * 60 + nClose % 100 - nOpen % 100 + 1;
    if (nLen < 1)
        return FALSE;
    nOpenMin = nOpen / 100 * 60 + nOpen % 100;
    nCloseMin = nClose / 100 * 60 + nClose % 100;
    nLength = nLen;
    return TRUE;
}

INT32 CBidAskSeries::Field(int i, int nField) const
{
    if (m_pKey == NULL || i < 0 || i >= m_nCount)
        return OVSTOCK_NOVALUE;
    return m_pKey->GetTickField(BA_TICK_LIST, i, nField);
}

INT32 CBidAskSeries::Value(int i, int nField) const
{
    const INT32 v = Field(i, nField);
    return v < 0 ? 0 : v;
}

// Time / 60 is a minute number: with 5-minute bars, 32700 is minute 545 and a boundary, while
// 32760 is minute 546 and is not.
BOOL CBidAskSeries::IsBoundary(int i) const
{
    const int t = Time(i);
    return t > 0 && (t / 60) % m_nFreq == 0;
}

// Searches strictly after i, so -1 starts at entry 0. The count itself, one past the last entry,
// means none was found.
int CBidAskSeries::NextBoundary(int i) const
{
    int j = i + 1;
    while (j < m_nCount && !IsBoundary(j))
        ++j;
    return j < m_nCount ? j : m_nCount;
}

int CBidAskSeries::PrevBoundary(int i) const
{
    int j = (i > m_nCount ? m_nCount : i) - 1;
    while (j >= 0 && !IsBoundary(j))
        --j;
    return j;
}

// Unlike PrevBoundary, this falls back to entry 0 when no entry is a boundary; -1 is left for an
// empty list.
int CBidAskSeries::LastBoundary() const
{
    if (m_nCount <= 0)
        return -1;
    int j = m_nCount - 1;
    while (j > 0 && !IsBoundary(j))
        --j;
    return j;
}

// Types 1 to 3 need their fields present, since Value would turn a missing one in the reference
// entry into 0 and inflate the differences taken from it. The other types ask only for an index in
// range.
BOOL CBidAskSeries::IsComplete(int i) const
{
    static const int kType1[] = {40, 42, 97, 41, 43, 98};
    static const int kType2[] = {40, 42, 97};
    static const int kType3[] = {41, 43, 98};
    const int* p = NULL;
    int n = 0;
    switch (m_nType)
    {
    case 1: p = kType1; n = 6; break;
    case 2: p = kType2; n = 3; break;
    case 3: p = kType3; n = 3; break;
    default: return i >= 0 && i < m_nCount;
    }
    for (int k = 0; k < n; ++k)
        if (Field(i, p[k]) < 0)
            return FALSE;
    return TRUE;
}

int CBidAskSeries::CompleteEntry(int i, int nKeep) const
{
    // The walk ends at the last entry; without a complete one the reference stays.
    while (i < m_nCount)
    {
        if (IsComplete(i))
            return i;
        i = NextBoundary(i);
    }
    return nKeep;
}

// c is the entry to fill, r the reference its bar is measured from. Types 1 to 3, 7 and 9 take the
// change from r to c, the others the values at c itself; entry 0 has nothing before it and uses
// its own values. Parts a type does not set stay 0.
void CBidAskSeries::ComputeEntry(int c, int r)
{
    double v[3] = {0, 0, 0};
    const int last = m_nCount - 1;
    auto d = [&](int f, int from) { return Value(c, f) - Value(from, f); };
    switch (m_nType)
    {
    case 1:
        if (c == 0)
        {
            v[0] = Avg(Value(0, 40), Value(0, 41));
            v[1] = Avg(Value(0, 42), Value(0, 43));
            v[2] = Avg(Value(0, 97), Value(0, 98));
        }
        else if (c == m_nLength)
        {
            // One entry past the session's last, only the trade average is formed, over the single
            // step from the entry before.
            v[2] = Avg(d(97, c - 1), d(98, c - 1));
        }
        else
        {
            int from = r;
            // The last session entry looks back five entries whatever the bar length: with 271
            // entries, entry 270 is measured from 265.
            if (c == m_nLength - 1)
                from = c - 5 < 0 ? 0 : (c - 5 > last ? last : c - 5);
            v[0] = Avg(d(40, from), d(41, from));
            v[1] = Avg(d(42, from), d(43, from));
            v[2] = Avg(d(97, from), d(98, from));
        }
        break;
    case 2:
    case 3:
    {
        const int a = m_nType == 2 ? 40 : 41, b = m_nType == 2 ? 42 : 43, t = m_nType == 2 ? 97 : 98;
        if (c == 0)
        {
            v[0] = Value(0, a);
            v[1] = Value(0, b);
            v[2] = Value(0, t);
        }
        else
        {
            v[0] = d(a, r);
            v[1] = d(b, r);
            v[2] = d(t, r);
        }
        break;
    }
    case 4:
        v[0] = Avg(Value(c, 40), Value(c, 41));
        v[1] = Avg(Value(c, 42), Value(c, 43));
        v[2] = Avg(Value(c, 97), Value(c, 98));
        break;
    case 5:
    case 6:
    {
        const int a = m_nType == 5 ? 40 : 41, b = m_nType == 5 ? 42 : 43, t = m_nType == 5 ? 97 : 98;
        v[0] = Value(c, a);
        v[1] = Value(c, b);
        v[2] = Value(c, t);
        break;
    }
    case 7:
        if (c == 0)
        {
            v[0] = (double)Value(0, 40) - Value(0, 97);
            v[1] = (double)Value(0, 42) - Value(0, 97);
        }
        else
        {
            v[0] = (double)d(40, r) - d(97, r);
            v[1] = (double)d(42, r) - d(97, r);
        }
        break;
    case 8:
        v[0] = (double)Value(c, 40) - Value(c, 97);
        v[1] = (double)Value(c, 42) - Value(c, 97);
        break;
    case 9:
        v[2] = c == 0 ? (double)Value(0, 40) - Value(0, 42) : (double)d(40, r) - d(42, r);
        break;
    case 10:
    {
        // Whole units of q, kept unscaled like every other value.
        const long long diff = (long long)Value(c, 40) - Value(c, 42);
        // Integer division cuts toward zero: with q = 100, a difference of 250 gives 200 and -250
        // gives -200.
        v[2] = (double)(diff / m_nQ * m_nQ);
        break;
    }
    default:
        break;
    }
    for (int k = 0; k < 3; ++k)
        m_series[k][c] = v[k];
}

void CBidAskSeries::Recompute(CStockKey* pKey, int nType, int nFreq, const CString& strID)
{
    m_pKey = pKey;
    m_nType = nType;
    m_nFreq = nFreq == 1 ? 1 : 5;
    m_strID = strID;
    m_nQ = Divisor(nType, strID);
    m_bBand = pKey != NULL && !(nType >= 4 && nType <= 6);
    // With this flag the minimum starts from the first values instead of 0, so a series far above
    // zero can use the plot height. The maximum starts at 0 either way.
    const BOOL bFirstValues = strID.CompareNoCase(kBidAskUnscaledSymbol) != 0 && nType != 5 && nType != 6;
    m_bShown[0] = m_bShown[1] = m_bShown[2] = TRUE;
    if (nType == 7 || nType == 8)
        m_bShown[2] = FALSE;
    if (nType == 9 || nType == 10)
        m_bShown[0] = m_bShown[1] = FALSE;

    // No session, no series.
    m_nCount = 0;
    if (ReadSession(pKey, m_nOpenMin, m_nCloseMin, m_nLength))
    {
        const int n = pKey->GetTickCurrentIndex(BA_TICK_LIST);
        m_nCount = n > 0 ? n : 0;
    }
    for (int k = 0; k < 3; ++k)
    {
        m_series[k].clear();
        m_series[k].resize((size_t)m_nCount, 0.0);
    }

    double dMax = 0, dMin = 0, dOpenMax = 0, dOpenMin = 0;
    int r = 0;
    const int nFirstCounted = m_bBand ? 1 : 0;
    for (int c = 0; c < m_nCount; ++c)
    {
        if (Time(c) < 1)
            continue;
        ComputeEntry(c, r);
        if (m_bBand && c == 0)
        {
            // Hidden series need no test here: ComputeEntry leaves them 0, and the opening range
            // starts at 0.
            for (int k = 0; k < 3; ++k)
            {
                if (m_series[k][0] > dOpenMax)
                    dOpenMax = m_series[k][0];
                if (m_series[k][0] < dOpenMin)
                    dOpenMin = m_series[k][0];
            }
        }
        else
        {
            // The seed is read from entry 0 even when counting starts at entry 1, so opening
            // values can still lower the main minimum.
            if (c == nFirstCounted && bFirstValues)
            {
                dMin = m_series[0][0] < m_series[1][0] ? m_series[0][0] : m_series[1][0];
                if (m_bShown[2] && m_series[2][0] < dMin)
                    dMin = m_series[2][0];
                if (!m_bShown[1])
                    dMin = m_series[2][0];
            }
            if (IsBoundary(c) || c == m_nCount - 1)
            {
                for (int k = 0; k < 3; ++k)
                {
                    if (!m_bShown[k])
                        continue;
                    if (m_series[k][c] > dMax)
                        dMax = m_series[k][c];
                    if (m_series[k][c] < dMin)
                        dMin = m_series[k][c];
                }
            }
        }
        // The reference moves only after entry c is computed, so a boundary closes its own bar
        // first: with complete boundaries at minutes 545 and 550, minutes 546 to 550 are measured
        // from 545 and 551 from 550.
        if ((m_nFreq == 5 && IsBoundary(c)) || m_nFreq == 1)
            r = CompleteEntry(c, r);
    }
    m_dMax = dMax / m_nQ;
    m_dMin = dMin / m_nQ;
    m_dOpenMax = dOpenMax / m_nQ;
    m_dOpenMin = dOpenMin / m_nQ;
    RoundScale(m_dMin, m_dMax, m_dOpenMin, m_dOpenMax, m_bBand);
}

// Widens the range to whole numbers. For 0 to 123.4, s is 5 and k is 10: M becomes 124.4, climbs
// to 150.4 to reach a multiple of 50, passes the test for 30 and is cut to 150.
void CBidAskSeries::RoundScale(double& m, double& M, double& om, double& oM, BOOL& bBand)
{
    const int s = M - m < 50 ? 2 : (M < 5 ? 1 : (M < 10 ? 2 : 5));
    if (M <= 3 && m == 0)
    {
        M = 3;
    }
    else
    {
        const int k = M > 300 ? 20 : (M > 100 ? 10 : 1);
        // Whole cuts toward zero, so the step down comes first: -2.5 becomes -3.5 and then -3,
        // where a plain cut to -2 would lose the lowest values.
        if (HasFraction(m))
            m -= 1;
        if (HasFraction(M))
            M += 1;
        if (M - m > 10)
            while (Whole(m) % 10 != 0)
                m -= 1;
        while ((Whole(M) - Whole(m)) % (s * k) != 0)
            M += 1;
        const long long span = Whole(M) - Whole(m);
        const int nUnit = span < 30 ? 3 : 30;
        // This condition wins over the one above: a span of 14 fits a step of 2 but grows to 15
        // here.
        while ((Whole(M) - Whole(m)) % nUnit != 0)
            M += 1;
    }
    m = (double)Whole(m);
    M = (double)Whole(M);
    if (HasFraction(om))
        om = (double)Whole(om - 1);
    if (HasFraction(oM))
        oM = (double)Whole(oM + 1);
    // The band is kept only for opening values above the main scale and starts just over it: with
    // M = 150 and an opening maximum of 420.3 it covers 151 to 421.
    if (!(oM > M))
        bBand = FALSE;
    if (om < M)
        om = M + 1;
}

int CBidAskSeries::ValueToY(double dValue, int nTop, int nBottom, double dMin, double dMax) const
{
    const double dSpan = std::fabs(dMax - dMin);
    double y = nBottom - 1;
    if (dSpan > 0)
        y = (nBottom - 1) - (dValue / m_nQ - dMin) * (nBottom - nTop) / dSpan;
    // The value is limited before the cast because converting a double outside the int range is
    // undefined. A zero span has already put y on the bottom row.
    int n = (int)std::trunc(y < -1e9 ? -1e9 : (y > 1e9 ? 1e9 : y));
    if (n < nTop)
        n = nTop;
    if (n > nBottom - 1)
        n = nBottom - 1;
    return n;
}

// Inverse of ValueToY up to pixel rounding, giving an unscaled value: over 0 to 150 with q = 100
// and rows 0 to 301, 7500 maps to row 149, which reads back as about 7525.
double CBidAskSeries::YToValue(int y, int nTop, int nBottom, double dMin, double dMax) const
{
    if (nBottom <= nTop)
        return m_nQ * dMin;
    double v = m_nQ * (dMin + (double)(nBottom - 1 - y) * (dMax - dMin) / (nBottom - nTop));
    const double lo = m_nQ * dMin, hi = m_nQ * dMax;
    if (v < lo)
        v = lo;
    if (v > hi)
        v = hi;
    return v;
}
