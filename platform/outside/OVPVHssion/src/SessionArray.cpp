// CSessionArray: price levels by price, merged and grouped, with a volume order.
#include "SessionArray.h"

#include <algorithm>
#include <cmath>

CSessionArray::CSessionArray() : m_bVolumeOrder(FALSE) {}

CSessionArray::~CSessionArray() {}

// Binary search that relies on m_levels being sorted by m_nLow. With lows 10 and 12, price 11
// gives 1, the place to insert it; a price above all lows gives the size.
size_t CSessionArray::Find(INT32 nPrice) const
{
    return (size_t)(std::lower_bound(m_levels.begin(), m_levels.end(), nPrice,
                                     [](const CSession& s, INT32 p) { return s.m_nLow < p; }) -
                    m_levels.begin());
}

// Adds volume only when both ends of the range agree; otherwise the level is inserted at its
// sorted place. The caller has to clear the volume order.
void CSessionArray::Merge(const CSession& level)
{
    const size_t i = Find(level.m_nLow);
    if (i < m_levels.size() && m_levels[i].m_nLow == level.m_nLow && m_levels[i].m_nHigh == level.m_nHigh) {
        m_levels[i].m_dVolume += level.m_dVolume;
        return;
    }
    m_levels.insert(m_levels.begin() + (std::ptrdiff_t)i, level);
}

int CSessionArray::fnAddTick(long nPrice, double dVolume)
{
    // The negated comparison also refuses NaN, for which every comparison is false; isfinite then
    // stops infinity.
    if (nPrice <= 0 || !(dVolume > 0.0) || !std::isfinite(dVolume))
        return 0;
    const size_t i = Find((INT32)nPrice);
    if (i < m_levels.size() && m_levels[i].m_nLow == nPrice && m_levels[i].m_nHigh == nPrice) {
        m_levels[i].m_dVolume += dVolume;
    } else {
        // Checked only for a new price, so a full array still adds volume to prices it holds.
        if ((int)m_levels.size() >= kMaxLevels)
            return 0;
        m_levels.insert(m_levels.begin() + (std::ptrdiff_t)i, CSession((INT32)nPrice, (INT32)nPrice, (INT32)nPrice, dVolume));
    }
    // An insertion shifts the positions that m_byVolume refers to, and new volume can change the
    // ranking.
    m_bVolumeOrder = FALSE;
    return 1;
}

void CSessionArray::fnRemoveAll()
{
    m_levels.clear();
    m_byVolume.clear();
    m_bVolumeOrder = FALSE;
}

int CSessionArray::fnAppendArray(CSessionArray& other)
{
    // Appending to itself would insert into the vector being walked and make its iterators
    // invalid.
    if (&other != this) {
        for (const CSession& level : other.m_levels) {
            if ((int)m_levels.size() >= kMaxLevels)
                break;
            Merge(level);
        }
    }
    m_bVolumeOrder = FALSE;
    return fnGetSize();
}

// The group size g is rounded up so that the result never exceeds nRows: 10 levels in 4 rows give
// g = 3 and groups of 3, 3, 3 and 1. Rounding can leave fewer rows: 321 levels in 320 give g = 2
// and 161 groups.
int CSessionArray::fnShrink(int nRows)
{
    const int n = fnGetSize();
    if (nRows < 1 || n <= nRows)
        return n;
    // Runs of g adjacent levels, lowest prices first.
    const int g = (n + nRows - 1) / nRows;
    std::vector<CSession> grouped;
    grouped.reserve((size_t)nRows);
    for (int start = 0; start < n; start += g) {
        const int end = std::min(n, start + g);
        CSession level = m_levels[(size_t)start];
        // Count and volume start at zero because the loop adds the first level again.
        level.m_nCount = 0;
        level.m_dVolume = 0.0;
        // Below every accepted volume, so the first level always sets the price.
        double dTop = -1.0;
        for (int i = start; i < end; ++i) {
            const CSession& s = m_levels[(size_t)i];
            level.m_nLow = std::min(level.m_nLow, s.m_nLow);
            level.m_nHigh = std::max(level.m_nHigh, s.m_nHigh);
            level.m_nCount += s.m_nCount;
            level.m_dVolume += s.m_dVolume;
            // A strict comparison keeps the lower price when volumes are equal.
            if (s.m_dVolume > dTop) {
                dTop = s.m_dVolume;
                level.m_nPrice = s.m_nPrice;
            }
        }
        grouped.push_back(level);
    }
    m_levels.swap(grouped);
    m_bVolumeOrder = FALSE;
    return fnGetSize();
}

int CSessionArray::fnSortByVolumeEx()
{
    m_byVolume.resize(m_levels.size());
    for (size_t i = 0; i < m_byVolume.size(); ++i)
        m_byVolume[i] = (int)i;
    // The indexes start in price order and the sort is stable, so equal volumes stay lowest price
    // first.
    std::stable_sort(m_byVolume.begin(), m_byVolume.end(),
                     [this](int a, int b) { return m_levels[(size_t)a].m_dVolume > m_levels[(size_t)b].m_dVolume; });
    m_bVolumeOrder = TRUE;
    return fnGetSize();
}

int CSessionArray::fnGetSize() const { return (int)m_levels.size(); }

// The reference points into the array, so it must not be kept across a call that changes the
// levels.
const CSession& CSessionArray::fnGetSession(int nIndex, int nOrder) const
{
    if (nIndex < 0 || nIndex >= fnGetSize())
        return m_empty;
    if (nOrder == 0 && m_bVolumeOrder)
        return m_levels[(size_t)m_byVolume[(size_t)nIndex]];
    return m_levels[(size_t)nIndex];
}

double CSessionArray::fnGetMaxVolume() const
{
    double d = 0.0;
    for (const CSession& s : m_levels)
        d = std::max(d, s.m_dVolume);
    return d;
}
