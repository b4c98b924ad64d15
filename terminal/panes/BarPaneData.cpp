/*
 * Maps bar ids to an index, a caption and a kind, and does the share arithmetic for bars. An id is
 * first placed in a block by GetBarIndex; GetBarCaptionID and GetBarKind build on that block, and
 * the kind then selects a row of kKinds. The share functions work in hundredths of a percent, so
 * 10000 is the whole.
 */
#include "BarPaneData.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Row n - 1 must describe kind n, since GetBarKindInfo indexes by position.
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
// Used for ids 601 to 605, so 601 gives kind 3 and 605 gives kind 13.
const int kOtcKinds[] = {3, 4, 11, 12, 13};

// Ordered by the result of GetBarIndex.
const LPCSTR kSymbols[] = {"TSE.TW", "OTC.TW", "TSE23.TW", "TSE28.TW", "TW50.TW", "DJEI.TE"};

} // namespace

// Blocks are 100 ids wide except the fifth, which runs from 401 to 600; everything above 600 falls
// in the last.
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
    // Captions of successive blocks start 20 apart, with a gap of 40 before the last: 1 gives
    // 43001, 101 gives 43021 and 601 gives 43121.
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
        // This block leaves out kinds 3 and 4, so 203 gives 5 and 211 gives 13.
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
    share[0] = (int)(v[0] * 10000 / sum);
    // The second share takes the rounding rest, so the pair adds up to 10000: values 1 and 2 give
    // 3333 and 6667.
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
    // Groups 1 to 3 together cover the whole sum, while groups 0 and 4 are the outer parts already
    // contained in 1 and 3.
    const LONGLONG groups[5] = {v[0], v[0] + v[1], v[2], v[3] + v[4], v[4]};
    LONGLONG raw[5];
    for (int k = 0; k < 5; ++k)
    {
        // One extra digit is kept for rounding. Values 1, 1, 2, 1, 1 give 33333 for each middle
        // group, hence 3333 three times; the missing 1 goes to the first of the tied shares,
        // making it 3334.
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
    if (nBest >= 0)
        share[nBest] += 10000 - (share[1] + share[2] + share[3]);
}

// The limit is inclusive, and hasData is asked only for ticks with a nonzero time. Returns -1 when
// none qualifies.
int FindFirstDataTick(const BarTickReader& reader, int nLimit)
{
    for (int t = 0; t <= nLimit; ++t)
        if (reader.time(t) != 0 && reader.hasData(t))
            return t;
    return -1;
}

// The buffer must hold BAR_TIP_LEN bytes. Longer text is cut, and a formatting error leaves an
// empty string.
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
