/*
 * Works out which sub-windows a tick pane of layout 1 to 5 offers as tabs, which ones it shows and
 * where their rectangles go; it calculates and touches no window. BuildTickTabIds yields the tab
 * ids, from which FillTickVisibleSlots checks the choice for the one selectable slot.
 * LayoutTickSubWindows then takes one of two placements, chosen by bKey: plain halves, or splits
 * that weigh the sizes the sub-windows want. Everything a step needs is passed in, so no state is
 * kept between calls.
 */
#include "TickLayout.h"

#include <algorithm>

namespace {

BOOL Contains(const std::vector<int>& ids, int nId)
{
    return std::find(ids.begin(), ids.end(), nId) != ids.end();
}

// Fixed sub-windows of a layout: the trend chart from layout 2, the quote summary from layout 4.
BOOL IsFixedId(int nLayout, int nId)
{
    if (nLayout == 2 || nLayout == 3)
        return nId == 1;
    if (nLayout == 4 || nLayout == 5)
        return nId == 1 || nId == 2;
    return FALSE;
}

} // namespace

// The first id that is not fixed in the layout: 2 for layouts 2 and 3, 3 for layouts 4 and 5,
// otherwise 1.
int TickLayoutDefaultId(int nLayout)
{
    switch (nLayout)
    {
    case 2:
    case 3:
        return 2;
    case 4:
    case 5:
        return 3;
    default:
        return 1;
    }
}

int TickSelectableSlot(int nLayout)
{
    switch (nLayout)
    {
    case 1:
        return 0;
    case 2:
    case 3:
        return 1;
    case 4:
    case 5:
        return 2;
    default:
        return -1;
    }
}

// Skips to the next comma after the digits, so "3,,5x" gives 3, 0, 5: an empty field reads as 0
// and trailing text is ignored.
std::vector<int> ParseTickIdList(const CString& strList)
{
    std::vector<int> ids;
    if (strList.IsEmpty())
        return ids;
    const char* p = strList;
    for (;;)
    {
        int n = 0;
        BOOL bOverflow = FALSE;
        for (; *p >= '0' && *p <= '9'; ++p)
        {
            // Checked before multiplying: at most 100000000 * 10 + 9 is reached, which still fits
            // an int.
            if (n > 100000000)
                bOverflow = TRUE; // far beyond any id: read as an invalid id
            else
                n = n * 10 + (*p - '0');
        }
        ids.push_back(bOverflow ? -1 : n);
        while (*p != '\0' && *p != ',')
            ++p;
        if (*p == '\0')
            break;
        ++p;
    }
    return ids;
}

// A non-empty order sets the sequence, and the candidates limit what it may contain. In layout 2,
// candidates "1,2,3" with order 3, 1, 2 give 3, 2 if both are available, because id 1 is fixed
// there.
std::vector<int> BuildTickTabIds(int nLayout, const CString& strCandidates, const std::vector<int>& order,
                                 const TickAvailableFn& isAvailable)
{
    const std::vector<int> candidates = ParseTickIdList(strCandidates);
    const std::vector<int>& source = order.empty() ? candidates : order;

    std::vector<int> list;
    for (int nId : source)
        if (nId != 0 && !IsFixedId(nLayout, nId) && Contains(candidates, nId))
            list.push_back(nId);
    if (list.empty())
        list.push_back(TickLayoutDefaultId(nLayout));

    std::vector<int> tabIds;
    for (int nId : list)
        if (IsTickSubWndId(nId) && isAvailable(nId))
            tabIds.push_back(nId);
    if (tabIds.empty())
    {
        const int nDefault = TickLayoutDefaultId(nLayout);
        if (isAvailable(nDefault))
            tabIds.push_back(nDefault);
    }
    return tabIds;
}

int ValidTickSubchart(int nId, int nLayout, const std::vector<int>& tabIds)
{
    return Contains(tabIds, nId) ? nId : TickLayoutDefaultId(nLayout);
}

void FillTickVisibleSlots(int nLayout, int nSubchart, const std::vector<int>& tabIds, int visible[kTickVisibleSlots])
{
    for (int i = 0; i < kTickVisibleSlots; ++i)
        visible[i] = -1;
    const int nSlot = TickSelectableSlot(nLayout);
    if (nSlot < 0)
        return;
    const int nId = ValidTickSubchart(nSubchart, nLayout, tabIds);
    // Slots hold the id minus 1: layout 4 with a valid id 3 fills 0, 1, 2; an invalid id leaves
    // -1.
    visible[nSlot] = IsTickSubWndId(nId) ? nId - 1 : -1;
    if (nSlot >= 1)
        visible[0] = 0;
    if (nSlot >= 2)
        visible[1] = 1;
}

// Shares length n between two parts that want a and b, and returns one part's size; the other
// takes the rest. For n = 100: 30 and 40 get 50 each; 30 and 60 fit, but 60 exceeds the half, so
// the second gets 60; 80 and 40 do not fit, so the smaller keeps its 40; 80 and 60 both exceed the
// half and share in proportion, 80 * 100 / 140 = 57 for the first.
TickSplit SplitTickLength(int n, int a, int b)
{
    const int h = n / 2;
    if (n < a + b)
    {
        if (h < a && h < b)
        {
            const long long nSum = (long long)a + b;
            return {TRUE, nSum > 0 ? (int)((long long)a * n / nSum) : 0};
        }
        if (h < a)
            return {FALSE, b};
        return {TRUE, a};
    }
    if (a <= h && b <= h)
        return {TRUE, h};
    if (a <= h)
        return {FALSE, b};
    return {TRUE, a};
}

namespace {

// The split point of [nStart, nEnd) measured from nFirst for the first part and back from nEnd
// for the second.
int SplitPoint(const TickSplit& split, int nFirst, int nEnd)
{
    return split.bFirst ? nFirst + split.nSize : nEnd - split.nSize;
}

void LayoutWithoutKey(int nLayout, const TickLayoutInput& in, TickLayoutResult& out)
{
    const CRect& rc = in.rcClient;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const int W = R - L, H = B - T, t = in.nTitle;
    // Here bShowTab alone decides on the strip, while LayoutWithKey also passes the tab count.
    // Just the slot above the strip gives up height to it.
    const int B2 = in.bShowTab ? B - kTickTabStripHeight : B;
    int nStripLeft = L;
    switch (nLayout)
    {
    case 1:
        out.rcSlot[0].SetRect(L, T + t, R, B2);
        break;
    case 2:
        out.rcSlot[0].SetRect(L, T + t, R, T + t + H / 2);
        out.rcSlot[1].SetRect(L, B - H / 2, R, B2);
        break;
    case 3:
        out.rcSlot[0].SetRect(L, T + t, L + W / 2, B);
        out.rcSlot[1].SetRect(R - W / 2, T, R, B2);
        nStripLeft = R - W / 2;
        break;
    case 4:
        out.rcSlot[0].SetRect(L, T + t, L + W / 2, B);
        out.rcSlot[1].SetRect(R - W / 2, T, R, T + H / 2);
        out.rcSlot[2].SetRect(R - W / 2, T + H / 2, R, B2);
        nStripLeft = R - W / 2;
        break;
    case 5:
        out.rcSlot[0].SetRect(L, T + t, R, T + H / 2);
        out.rcSlot[1].SetRect(L, B - H / 2, L + W / 2, B);
        out.rcSlot[2].SetRect(R - W / 2, B - H / 2, R, B2);
        nStripLeft = R - W / 2;
        break;
    default:
        return;
    }
    out.bPlaced = TRUE;
    out.bStrip = in.bShowTab;
    if (out.bStrip)
        out.rcStrip.SetRect(nStripLeft, B - kTickTabStripHeight, R, B);
}

void LayoutWithKey(int nLayout, const TickLayoutInput& in, TickLayoutResult& out)
{
    const CRect& rc = in.rcClient;
    const int L = rc.left, T = rc.top, R = rc.right, B = rc.bottom;
    const int W = R - L, H = B - T, t = in.nTitle;
    const BOOL bStrip = IsTickStripShown(in.bShowTab, in.nTabCount);
    const int B2 = bStrip ? B - kTickTabStripHeight : B;
    int nStripLeft = L;

    if (nLayout < 1 || nLayout > 5)
        return;
    if (nLayout == 2 && H < t + kTickTabStripHeight)
    {
        // Too short for the title and the strip: both sub-windows get empty rectangles.
        if (in.bSlot0Ready)
            out.bPlaced = TRUE;
        return;
    }
    // From layout 2 on, nothing is placed until slot 0 is ready.
    if (nLayout >= 2 && !in.bSlot0Ready)
        return;

    switch (nLayout)
    {
    case 1:
        out.rcSlot[0].SetRect(L, T + t, R, B2);
        break;
    case 2:
    {
        const int y = SplitPoint(SplitTickLength(H, H / 2, in.nQuoteHeight), T + t, B2);
        out.rcSlot[0].SetRect(L, T + t, R, y);
        out.rcSlot[1].SetRect(L, y, R, B2);
        break;
    }
    case 3:
    {
        const int x = SplitPoint(SplitTickLength(W, W / 2, in.nQuoteWidth), L, R);
        out.rcSlot[0].SetRect(L, T + t, x, B);
        out.rcSlot[1].SetRect(x, T, R, B2);
        nStripLeft = x;
        break;
    }
    case 4:
    {
        const int x = SplitPoint(SplitTickLength(W, W / 2, std::max(in.nSelectWidth, in.nQuoteWidth)), L, R);
        out.rcSlot[0].SetRect(L, T + t, x, B);
        // The right column: the quote summary above, the selectable window below, a gap between.
        const int g = in.nFontHeight * 2 / 3;
        // Like SplitTickLength, except when both heights stay within the half: the upper part then
        // keeps its own height instead of getting half. With n = 300, a = 100 and b = 120 the
        // upper gets 100 and the lower 200, the gap lying between.
        const int n = (B2 - T) - g, a = in.nQuoteHeight, b = in.nSelectHeight, h = n / 2;
        BOOL bUpper = TRUE;
        int nSize = a;
        if (n < a + b)
        {
            if (h < a && h < b)
            {
                const long long nSum = (long long)a + b;
                nSize = nSum > 0 ? (int)((long long)a * n / nSum) : 0;
            }
            else if (h < a)
                bUpper = FALSE, nSize = b;
        }
        else if (a <= h && h < b)
            bUpper = FALSE, nSize = b;
        if (bUpper)
        {
            out.rcSlot[1].SetRect(x, T, R, T + nSize);
            out.rcSlot[2].SetRect(x, T + nSize + g, R, B2);
        }
        else
        {
            out.rcSlot[1].SetRect(x, T, R, B2 - nSize - g);
            out.rcSlot[2].SetRect(x, B2 - nSize, R, B2);
        }
        nStripLeft = x;
        break;
    }
    case 5:
    {
        const int nRow = H - t;
        const int y = SplitPoint(SplitTickLength(nRow, nRow / 2, std::max(in.nSelectHeight, in.nQuoteHeight)),
                                 T + t, B);
        out.rcSlot[0].SetRect(L, T + t, R, y);
        // With W = 600, a quote width of 200 and a select width of 350, the second exceeds the
        // half of 300 and gets 350, leaving 250.
        const int x = SplitPoint(SplitTickLength(W, in.nQuoteWidth, in.nSelectWidth), L, R);
        out.rcSlot[1].SetRect(L, y, x, B);
        out.rcSlot[2].SetRect(x, y, R, B2);
        nStripLeft = x;
        break;
    }
    }
    out.bPlaced = TRUE;
    out.bStrip = bStrip;
    if (bStrip)
        out.rcStrip.SetRect(nStripLeft, B - kTickTabStripHeight, R, B);
}

} // namespace

TickLayoutResult LayoutTickSubWindows(int nLayout, const TickLayoutInput& in)
{
    TickLayoutResult out;
    if (in.bKey)
        LayoutWithKey(nLayout, in, out);
    else
        LayoutWithoutKey(nLayout, in, out);
    // An unknown layout comes back as constructed, with no rectangles set.
    return out;
}
