/*
 * Turns a numeric bar id into its index, kind and caption, and tick data into the values and
 * percentage shares of a bar. GetBarKind gives the kind, the kind picks a row of kKinds, and
 * CalcBarValues reads the ticks that row describes through the caller's BarTickReader. Its two
 * value sets are the input of CalcPairShares or CalcFiveShares. Nothing here keeps state between
 * calls.
 */
#include "BarPaneData.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// GetBarKindInfo looks a kind up as kKinds[nKind - 1], so the rows must stay in kind order without
// gaps. Rows 11 to 13 carry 0 as fields because KindFields supplies theirs.
const BarKindInfo kKinds[] = {
    {1, 4, 54, 55, BAR_SECOND_EARLIER, 43128, FALSE},
    {2, 5, 14, 15, BAR_SECOND_RISE, 43127, FALSE},
    {3, 2, 42, 40, BAR_SECOND_RISE, 43127, FALSE},
    {4, 2, 118, 117, BAR_SECOND_AVERAGE, 43133, FALSE},
    {5, 8, 74, 72, BAR_SECOND_EARLIER, 43128, FALSE},
    {6, 8, 75, 73, BAR_SECOND_EARLIER, 43128, FALSE},
    {7, 19, 74, 72, BAR_SECOND_EARLIER, 43128, FALSE},
    {8, 19, 75, 73, BAR_SECOND_EARLIER, 43128, FALSE},
    {9, 20, 74, 72, BAR_SECOND_EARLIER, 43128, FALSE},
    {10, 20, 75, 73, BAR_SECOND_EARLIER, 43128, FALSE},
    {11, 6, 0, 0, BAR_SECOND_EARLIER, 43132, TRUE},
    {12, 7, 0, 0, BAR_SECOND_RISE, 43131, TRUE},
    {13, 1, 0, 0, BAR_SECOND_RISE, 43127, FALSE},
};

// Kinds of the ids after the first of indices 3 and 4 (301 = 1, 302 = 2, 303 = 5, ...).
const int kShortKinds[] = {1, 2, 5, 6, 7, 8, 11, 12, 13};
const int kOtcKinds[] = {3, 4, 11, 12, 13};

const LPCSTR kSymbols[] = {"TSE.TW", "OTC.TW", "TSE23.TW", "TSE28.TW", "TW50.TW", "DJEI.TE"};

} // namespace

int GetBarIndex(int nBarID)
{
    if (nBarID < 1)
        return -1;
    if (nBarID <= 100)
        return 0;
    if (nBarID <= 200)
        return 1;
    if (nBarID <= 300)
        return 2;
    if (nBarID <= 400)
        return 3;
    if (nBarID <= 600)
        return 4;
    return 5;
}

UINT GetBarCaptionID(int nBarID)
{
    // Gives each index its own block of caption ids for the bars in use: id 1 gives 43001, 101
    // gives 43021, 401 gives 43081 and 601 gives 43121.
    static const int kOffsets[] = {43000, 42920, 42840, 42760, 42680, 42520};
    const int nIndex = GetBarIndex(nBarID);
    return nIndex < 0 ? 0 : (UINT)(nBarID + kOffsets[nIndex]);
}

int GetBarKind(int nBarID)
{
    switch (GetBarIndex(nBarID))
    {
    case 0:
        return nBarID <= 13 ? nBarID : 0;
    case 1:
        return nBarID >= 101 && nBarID <= 113 ? nBarID - 100 : 0;
    case 2:
        if (nBarID == 201 || nBarID == 202)
            return nBarID - 200;
        // Index 2 has no kinds 3 and 4, so its ids close the gap: 202 is kind 2 and 203 is already
        // kind 5.
        return nBarID >= 203 && nBarID <= 211 ? nBarID - 198 : 0;
    case 3:
        return nBarID >= 301 && nBarID <= 309 ? kShortKinds[nBarID - 301] : 0;
    case 4:
        return nBarID >= 401 && nBarID <= 409 ? kShortKinds[nBarID - 401] : 0;
    case 5:
        return nBarID >= 601 && nBarID <= 605 ? kOtcKinds[nBarID - 601] : 0;
    }
    return 0;
}

const BarKindInfo* GetBarKindInfo(int nKind)
{
    return nKind >= 1 && nKind <= 13 ? &kKinds[nKind - 1] : NULL;
}

LPCSTR GetBarIndexSymbol(int nIndex)
{
    return nIndex >= 0 && nIndex < 6 ? kSymbols[nIndex] : NULL;
}

void CalcPairShares(const LONGLONG v[2], int share[2])
{
    const LONGLONG sum = v[0] + v[1];
    if (sum <= 0)
    {
        share[0] = share[1] = 0;
        return;
    }
    // The second share takes the truncation rest, so the pair adds up to exactly 10000: values 1
    // and 2 give 3333 and 6667.
    share[0] = (int)(v[0] * 10000 / sum);
    share[1] = 10000 - share[0];
}

void CalcFiveShares(const LONGLONG v[5], int share[5])
{
    const LONGLONG sum = v[0] + v[1] + v[2] + v[3] + v[4];
    if (sum <= 0)
    {
        for (int k = 0; k < 5; ++k)
            share[k] = 0;
        return;
    }
    // Groups 1 and 3 contain their limit parts, so the five shares overlap; groups 1, 2 and 3
    // together cover the whole sum.
    const LONGLONG groups[5] = {v[0], v[0] + v[1], v[2], v[3] + v[4], v[4]};
    LONGLONG raw[5];
    for (int k = 0; k < 5; ++k)
    {
        raw[k] = groups[k] * 100000 / sum;
        share[k] = (int)((raw[k] + 5) / 10);
    }
    // The middle three take the rounding rest on the share whose dropped digit is nearest to 5.
    int nBest = -1;
    int nBestDist = 10;
    for (int k = 1; k <= 3; ++k)
    {
        const int nDigit = (int)(raw[k] % 10);
        if (nDigit == 0)
            continue;
        const int nDist = std::abs(nDigit - 5);
        if (nDist < nBestDist)
        {
            nBest = k;
            nBestDist = nDist;
        }
    }
    // Values 0, 1, 1, 1, 0 give raw 33333 three times and shares of 3333; the first of equally
    // near digits wins, so share 1 becomes 3334. When none of the three drops a digit, nBest stays
    // -1 and they already add up to 10000.
    if (nBest >= 0)
        share[nBest] += 10000 - (share[1] + share[2] + share[3]);
}

int FindFirstDataTick(const BarTickReader& reader, const int* pFields, int nFields, int nLimit)
{
    for (int t = 0; t <= nLimit; ++t)
    {
        if (reader.field(t, BAR_FIELD_TIME) == 0)
            continue;
        for (int i = 0; i < nFields; ++i)
            if (reader.hasText(t, pFields[i]))
                return t;
    }
    return -1;
}

namespace {

LONGLONG Minute(const BarTickReader& r, int t)
{
    return r.field(t, BAR_FIELD_TIME) / 60;
}

int LatestPoint(const BarTickReader& r, int n)
{
    // Tick 0 is not a candidate, so a result of 0 tells the caller that there is no latest point.
    if (n < 1)
        return 0;
    const LONGLONG last = Minute(r, n);
    for (int k = n; k >= 1; --k)
        if (r.field(k, BAR_FIELD_TIME) != 0 && Minute(r, k) <= last)
            return k;
    return 0;
}

int EarlierPoint(const BarTickReader& r, int nLatest)
{
    // Whole minutes are compared: with the latest time at 36000, a tick at 35159 counts as 15
    // minutes earlier (600 - 585) and one at 35160 does not. Searching backwards finds the nearest
    // such tick.
    const LONGLONG latest = Minute(r, nLatest);
    for (int k = nLatest; k >= 1; --k)
        if (r.field(k, BAR_FIELD_TIME) != 0 && latest - Minute(r, k) >= 15)
            return k;
    return 0;
}

LONGLONG Plain(const BarTickReader& r, int t, int f)
{
    const LONGLONG v = r.field(t, f);
    return v < 0 ? 0 : v;
}

// The field at the nearest tick at or before t that has a time, else at tick 0.
LONGLONG ValueAt(const BarTickReader& r, int t, int f)
{
    if (t < 0)
        t = 0;
    while (t >= 1 && r.field(t, BAR_FIELD_TIME) <= 0)
        --t;
    return Plain(r, t, f);
}

LONGLONG Rise(const BarTickReader& r, int f, int nLatest, int nEarlier)
{
    if (nLatest == 0)
        return Plain(r, 0, f);
    const LONGLONG d = r.field(nLatest, f) - r.field(nEarlier, f);
    return d < 0 ? 0 : d;
}

// The bar's fields: pairs {left, right}; five-part kinds the five fields their values come from.
int KindFields(const BarKindInfo& info, int* pFields)
{
    static const int k11[] = {60, 57, 58, 56, 59};
    static const int k12[] = {64, 62, 65, 61, 63};
    if (info.nKind == 11 || info.nKind == 12)
    {
        const int* p = info.nKind == 11 ? k11 : k12;
        for (int i = 0; i < 5; ++i)
            pFields[i] = p[i];
        return 5;
    }
    if (info.nKind == 13)
    {
        pFields[0] = BAR_FIELD_PRICE;
        pFields[1] = BAR_FIELD_VOLUME;
        return 2;
    }
    pFields[0] = info.nLeftField;
    pFields[1] = info.nRightField;
    return 2;
}

// Five raw field values (down, down-all, equal, up-all, up-limit order of KindFields) into the
// drawing order limit-down, down, unchanged, up, limit-up.
void FiveFromRaw(const LONGLONG raw[5], LONGLONG v[5])
{
    // Raw 2, 10, 5, 30, 3 becomes 2, 8, 5, 27, 3: the totals lose their limit parts so that drawn
    // segments do not overlap. The field order in KindFields must match these positions.
    v[0] = raw[0];
    v[1] = raw[1] - raw[0];
    v[2] = raw[2];
    v[3] = raw[3] - raw[4];
    v[4] = raw[4];
}

// Down-tick and up-tick volume sums over ticks from..to.
void TickSums(const BarTickReader& r, int nFrom, int nTo, LONGLONG v[2])
{
    v[0] = v[1] = 0;
    // Starts at 1 because each tick is compared with the one before it. Volume at an unchanged
    // price goes to neither side.
    for (int t = nFrom < 1 ? 1 : nFrom; t <= nTo; ++t)
    {
        const LONGLONG vol = r.field(t, BAR_FIELD_VOLUME);
        if (vol < 0)
            continue;
        const LONGLONG price = r.field(t, BAR_FIELD_PRICE);
        const LONGLONG prev = r.field(t - 1, BAR_FIELD_PRICE);
        if (price > prev)
            v[1] += vol;
        else if (price < prev)
            v[0] += vol;
    }
}

} // namespace

int CalcBarValues(int nKind, const BarTickReader& reader, LONGLONG a[5], LONGLONG b[5])
{
    for (int k = 0; k < 5; ++k)
        a[k] = b[k] = 0;
    const BarKindInfo* pInfo = GetBarKindInfo(nKind);
    if (pInfo == NULL)
        return 0;
    // The tick at the current index is left out; n is the one before it.
    const int n = reader.currentIndex() - 1;
    if (n < 0)
        return 0;
    const int nLatest = LatestPoint(reader, n);
    const int nEarlier = nLatest > 0 ? EarlierPoint(reader, nLatest) : 0;
    int fields[5];
    const int nFields = KindFields(*pInfo, fields);

    if (nKind == 13)
    {
        TickSums(reader, 0, nLatest, a);
        // Without a tick 15 minutes back nEarlier is 0, and the second set equals the first.
        TickSums(reader, nEarlier, nLatest, b);
        return nLatest;
    }
    if (nKind == 4)
    {
        const int kCount[2] = {43, 41}, kValue[2] = {42, 40}, kAverage[2] = {118, 117};
        for (int side = 0; side < 2; ++side)
        {
            a[side] = Plain(reader, nLatest, kAverage[side]);
            const LONGLONG dc = reader.field(nLatest, kCount[side]) - reader.field(nEarlier, kCount[side]);
            LONGLONG v = a[side];
            // The result is in hundredths: a value up by 250 over a count up by 40 gives 625, that
            // is 6.25. When the count has not grown, the average at the latest point is used,
            // which also keeps the division away from zero.
            if (dc >= 1)
                v = (reader.field(nLatest, kValue[side]) - reader.field(nEarlier, kValue[side])) * 100 / dc;
            b[side] = v < 0 ? 0 : v;
        }
        return nLatest;
    }

    LONGLONG rawA[5] = {}, rawB[5] = {};
    for (int i = 0; i < nFields; ++i)
        rawA[i] = ValueAt(reader, nLatest, fields[i]);
    BOOL bSecond = TRUE;
    if (pInfo->mode == BAR_SECOND_EARLIER)
    {
        int nPoint = nEarlier;
        // With no tick 15 minutes back, the comparison starts at the first tick with data; if
        // there is none, b stays 0.
        if (nPoint == 0)
            nPoint = FindFirstDataTick(reader, fields, nFields, nKind == 1 ? nLatest : n);
        bSecond = nPoint >= 0;
        for (int i = 0; bSecond && i < nFields; ++i)
            rawB[i] = ValueAt(reader, nPoint, fields[i]);
    }
    else
    {
        int nFrom = nEarlier;
        // Kind 2 then measures from the first tick with data; the other kinds in this branch keep
        // tick 0 as their base.
        if (nFrom == 0 && nKind == 2)
            nFrom = FindFirstDataTick(reader, fields, nFields, nLatest);
        bSecond = nFrom >= 0;
        for (int i = 0; bSecond && i < nFields; ++i)
            rawB[i] = nLatest == 0 ? rawA[i] : Rise(reader, fields[i], nLatest, nFrom);
    }
    if (pInfo->bFive)
    {
        FiveFromRaw(rawA, a);
        if (bSecond)
            FiveFromRaw(rawB, b);
        // The subtractions in FiveFromRaw go below zero when a limit part exceeds its total.
        for (int k = 0; k < 5; ++k)
        {
            a[k] = a[k] < 0 ? 0 : a[k];
            b[k] = b[k] < 0 ? 0 : b[k];
        }
    }
    else
    {
        a[0] = rawA[0];
        a[1] = rawA[1];
        b[0] = rawB[0];
        b[1] = rawB[1];
    }
    return nLatest;
}

void FormatBarTip(char* pszTip, LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const int n = std::vsnprintf(pszTip, BAR_TIP_LEN, pszFormat, args);
    va_end(args);
    if (n < 0)
        pszTip[0] = '\0';
    pszTip[BAR_TIP_LEN - 1] = '\0';
}
