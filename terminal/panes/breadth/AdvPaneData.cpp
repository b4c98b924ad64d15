/*
 * Turns raw tick fields into the breadth pane's values, pixel positions, row counts and tooltip
 * texts, without using a window. AdvDayValue and AdvSnapshotValues read through IAdvTickSource and
 * share the field pairs of RatioFields and the missing-value rule of AdvRatio. Live records sit in
 * process-wide buffers, one per family of views, beside a single trading date. Callers get these
 * by pointer or reference, so a change made for one pane is seen by the others.
 */
#include "AdvPaneData.h"

#include "ovStock.h"

#include <cstdio>
#include <cstring>

namespace {

// AdvGetView uses the view number as the index, so a row's position must equal its nView. Row 0
// serves numbers outside 1 to 12.
const CAdvView kViews[] = {
    {0, "TSE.TW", 1, 11, 0, 0, 2, 0},
    {1, "TSE.TW", 1, 1, 11, 11, 2, 80},
    {2, "TSE.TW", 4, 5, 12, 13, 2, 30},
    {3, "TSE.TW", 8, 8, 14, 14, 2, 30},
    {4, "TSE.TW", 19, 19, 15, 15, 2, 30},
    {5, "TSE.TW", 20, 20, 16, 16, 2, 30},
    {6, "TSE.TW", 6, 7, 17, 18, 2, 30},
    {7, "TSE.TW", 8, 8, 14, 14, 1, 30},
    {8, "TSE.TW", 8, 8, 14, 14, 1, 30},
    {9, "TSE.TW", 26, 26, 23, 23, 1, 30},
    {10, "TSE.TW", 26, 26, 23, 23, 1, 30},
    {11, "000001.SH", 1, 11, 0, 0, 2, 0},
    {12, "399001.SZ", 1, 11, 0, 0, 2, 0},
};

const INT32 kMarker = OVSTOCK_NOVALUE;

// Fields of the ratio pairs by view (line 1 a/b, line 2 a/b).
void RatioFields(int nView, int* a1, int* b1, int* a2, int* b2)
{
    // Views 3, 4 and 5 share the default fields; the series passed by the caller tells them apart.
    switch (nView) {
    case 2:
        *a1 = 55, *b1 = 54, *a2 = 15, *b2 = 14;
        break;
    case 6:
        *a1 = 56, *b1 = 57, *a2 = 61, *b2 = 62;
        break;
    default:
        *a1 = 72, *b1 = 74, *a2 = 73, *b2 = 75;
        break;
    }
}

CAdvLiveBuffer g_buffers[9];
int g_nTradingDate = 0;

} // namespace

const CAdvView& AdvGetView(int nView)
{
    return nView >= 1 && nView <= 12 ? kViews[nView] : kViews[0];
}

BOOL AdvRatio(INT32 a, INT32 b, double* pValue)
{
    if (a == kMarker || b == kMarker)
        return FALSE;
    // Added in 64 bits because two large INT32 values could overflow. 30 and 10 give 75; 5 and -5
    // add to 0 and leave *pValue untouched.
    const INT64 nSum = (INT64)a + b;
    if (nSum == 0)
        return FALSE;
    *pValue = (double)a * 100.0 / (double)nSum;
    return TRUE;
}

double AdvDayValue(int nView, int nLine, IAdvTickSource& src, int nSeries, int nIndex)
{
    double v = ADV_NOVALUE;
    switch (nView) {
    case 1:
        if (nLine == 0) {
            const INT32 n = src.Field(nSeries, nIndex, 48);
            return n == kMarker ? ADV_NOVALUE : n * 0.01;
        } else {
            const INT32 n = src.Field(nSeries, nIndex, 51);
            // The first tick has no volume value, and field 52 must be present although only field
            // 51 is returned.
            if (nIndex == 0 || n == kMarker || src.Field(nSeries, nIndex, 52) == kMarker)
                return ADV_NOVALUE;
            return n * 0.0001;
        }
    case 2: case 3: case 4: case 5: case 6: {
        int a1, b1, a2, b2;
        RatioFields(nView, &a1, &b1, &a2, &b2);
        const int a = nLine == 0 ? a1 : a2, b = nLine == 0 ? b1 : b2;
        return AdvRatio(src.Field(nSeries, nIndex, a), src.Field(nSeries, nIndex, b), &v) ? v : ADV_NOVALUE;
    }
    case 7: {
        const INT32 n = src.Field(nSeries, nIndex, 73);
        // A missing or negative field becomes 0 here and keeps its point, whereas views 8 to 10
        // return ADV_NOVALUE.
        return n == kMarker || n < 0 ? 0.0 : (double)n;
    }
    case 8: case 9: case 10: {
        const INT32 n = src.Field(nSeries, nIndex, nView == 8 ? 75 : (nView == 9 ? 165 : 166));
        return n != kMarker && n > 0 ? (double)n : ADV_NOVALUE;
    }
    default:
        return ADV_NOVALUE;
    }
}

void AdvSnapshotValues(int nView, IAdvTickSource& src, int nSeries1, int nSeries2, double* pValue1,
                       double* pValue2)
{
    auto orZero = [](INT32 n) { return n == kMarker ? 0.0 : (double)n; };
    *pValue1 = 0.0;
    *pValue2 = 0.0;
    switch (nView) {
    case 1:
        *pValue1 = orZero(src.Field(nSeries1, 0, 48)) * 0.01;
        *pValue2 = orZero(src.Field(nSeries2, 0, 51));
        break;
    case 2: case 6: case 3: case 4: case 5: {
        int a1, b1, a2, b2;
        RatioFields(nView, &a1, &b1, &a2, &b2);
        // Views 2 and 6 show a missing ratio as 0, views 3 to 5 as no value.
        const double dMissing = (nView == 2 || nView == 6) ? 0.0 : ADV_NOVALUE;
        if (!AdvRatio(src.Field(nSeries1, 0, a1), src.Field(nSeries1, 0, b1), pValue1))
            *pValue1 = dMissing;
        if (!AdvRatio(src.Field(nSeries2, 0, a2), src.Field(nSeries2, 0, b2), pValue2))
            *pValue2 = dMissing;
        break;
    }
    case 7: case 8:
        *pValue1 = orZero(src.Field(nSeries1, 0, 73));
        *pValue2 = orZero(src.Field(nSeries2, 0, 75));
        break;
    case 9: case 10:
        *pValue1 = (double)src.Field(nSeries1, 0, nView == 9 ? 165 : 166);
        break;
    default:
        break;
    }
}

CAdvLiveBuffer* AdvGetLiveBuffer(int nView)
{
    // Indexed by view. Entry 0 is never read because of the range check, and views 7 and 8 share
    // buffer 6. The highest entry must stay below the size of g_buffers.
    static const int kFamily[11] = {-1, 0, 1, 2, 3, 4, 5, 6, 6, 7, 8};
    return nView >= 1 && nView <= 10 ? &g_buffers[kFamily[nView]] : NULL;
}

int& AdvTradingDate()
{
    return g_nTradingDate;
}

void AdvResetLiveBuffers()
{
    for (CAdvLiveBuffer& b : g_buffers)
        b.nCount = 0, b.nDate = 0;
    g_nTradingDate = 0;
}

double AdvLiveLine1(int nView, const CAdvLiveRecord& r)
{
    return nView == 8 ? r.dValue2 : r.dValue1;
}

double AdvLiveLine2(int nView, const CAdvLiveRecord& r)
{
    return nView >= 7 && nView <= 10 ? 0.0 : r.dValue2;
}

int AdvIndexToX(int i, int nFirst, int nLast, int nLeft, int nRight)
{
    if (nLast == nFirst)
        return nLeft + 1;
    // With edges 0 and 104, the first index gives 1 and the last 101. The product is 64-bit
    // because callers also pass seconds of the day.
    return nLeft + 1 + (int)((INT64)(i - nFirst) * (nRight - nLeft - 4) / (nLast - nFirst));
}

int AdvValueToY(double v, double dLow, double dHigh, int nTop, int nBottom)
{
    if (dHigh == dLow)
        return (nTop + nBottom) / 2;
    // With top 0, bottom 100 and a scale of 0 to 50, 25 gives 51. The low end gives 101 and is
    // clamped to 99, which keeps points off the frame.
    const double y = nBottom + 1 - (nBottom - nTop) * (v - dLow) / (dHigh - dLow);
    if (y >= nBottom)
        return nBottom - 1;
    if (y <= nTop)
        return nTop + 1;
    return (int)y;
}

int AdvSessionMinutes(int nSession0, int nSession1)
{
    // 9001330 gives (13 - 9) * 60 + 30 - 0 = 270, so a single such session returns 271, counting
    // both end minutes.
    auto minutes = [](int s) { return (s % 10000 / 100 - s / 1000000) * 60 + s % 100 - s / 10000 % 100; };
    int n = minutes(nSession0) + 1;
    if (nSession1 != 0)
        n += minutes(nSession1);
    return n;
}

BOOL AdvIsSession(INT32 t)
{
    if (t <= 0 || t > 23592359)
        return FALSE;
    const int nStart = t / 10000, nEnd = t % 10000;
    return nStart % 100 < 60 && nEnd / 100 < 24 && nEnd % 100 < 60 && nEnd > nStart;
}

int AdvFitRows(int nHeight, int nFontHeight)
{
    // 120 pixels with a 12-pixel font give 8, lowered to 5. Each non-zero result is odd, so a grid
    // of three or more rows has a middle row.
    const int n = nHeight / (nFontHeight + 2);
    if (n < 2)
        return 0;
    if (n >= 11)
        return 11;
    if (n >= 5)
        return 5;
    if (n >= 3)
        return 3;
    return 1;
}

void AdvCutTip(char* pszOut, LPCSTR pszText)
{
    const size_t n = pszText != NULL ? strlen(pszText) : 0;
    const size_t nCopy = n < ADV_TIPMAX ? n : ADV_TIPMAX;
    if (nCopy > 0)
        memcpy(pszOut, pszText, nCopy);
    pszOut[nCopy] = '\0';
}

void AdvFormatTip(char* pszOut, LPCSTR pszCaption, LPCSTR pszTime, LPCSTR pszLabel, LPCSTR pszValue,
                  LPCSTR pszUnit, double dValue)
{
    pszOut[0] = '\0';
    // Written as a negation so that NaN is refused along with zero, negatives and ADV_NOVALUE.
    if (!(dValue > 0))
        return;
    CString s;
    // A label takes precedence: when one is given, the unit is not printed.
    if (pszLabel != NULL && *pszLabel)
        s.Format("%s %s %s %s", pszCaption, pszTime, pszLabel, pszValue);
    else
        s.Format("%s %s %s %s", pszCaption, pszTime, pszValue, pszUnit != NULL ? pszUnit : "");
    s.TrimRight();
    AdvCutTip(pszOut, s);
}
