/*
 * Fits column widths to a given total. A set that is too wide first loses columns in the given
 * order, then the slack is shared among those still shown. A width of 0 means a hidden column, and
 * no step brings one back.
 */
#include "TickDerivedWnd.h"

#include <numeric>

IMPLEMENT_DYNCREATE(CTickDerivedWnd, CTickChildWnd)

const std::vector<int>& CTickDerivedWnd::GetDropOrder()
{
    static const std::vector<int> s_order = {1, 3, 6, 7, 5, 4};
    return s_order;
}

// With widths 60, 50, 40, drop order {1} and 120 usable, the sum of 150 drops column 1 and leaves
// 100; the spare 20 then gives 70, 0, 50.
void CTickDerivedWnd::FitColumnWidths(std::vector<int>& widths, const std::vector<int>& dropOrder, int nUsable)
{
    auto sum = [&] { return std::accumulate(widths.begin(), widths.end(), 0); };
    const int n = (int)widths.size();
    int nSum = sum();
    if (n == 0 || nSum == nUsable)
        return;
    size_t nDropped = 0;
    if (nSum > nUsable)
    {
        while (nSum >= nUsable && nDropped < dropOrder.size())
        {
            const int c = dropOrder[nDropped++];
            if (c >= 0 && c < n)
                widths[c] = 0;
            nSum = sum();
        }
        if (nSum >= nUsable)
        {
            // Nothing more to give up: the last shown column takes what the others leave.
            int nLast = -1;
            for (int i = 0; i < n; ++i)
                if (widths[i] != 0)
                    nLast = i;
            if (nLast >= 0)
                widths[nLast] = nUsable - (nSum - widths[nLast]);
            return;
        }
    }
    int nShown = 0, nLast = -1;
    for (int i = 0; i < n; ++i)
        if (widths[i] != 0)
        {
            ++nShown;
            nLast = i;
        }
    if (nShown == 0)
        return;
    const int nAdd = (nUsable - nSum) / nShown;
    int nBefore = 0;
    for (int i = 0; i < n; ++i)
    {
        if (widths[i] == 0)
            continue;
        // The last shown column also takes the remainder of the integer division, so the widths
        // add up to nUsable.
        if (i == nLast)
            widths[i] = nUsable - nBefore;
        else
            widths[i] += nAdd;
        nBefore += widths[i];
    }
}
