#pragma once
// Volume traded per price level of one symbol: the levels of a day's ticks or of a history
// block, merged, coarsened into fewer levels and ordered by volume for the price-volume windows.
#include <afxwin.h>

#include <cstddef>
#include <vector>

// One price level. Fixed-width fields: price at 8, high at 12, low at 16, volume at 24.
class CSession
{
public:
    CSession() : m_nReserved(0), m_nPrice(0), m_nHigh(0), m_nLow(0), m_nCount(0), m_dVolume(0.0) {}
    CSession(INT32 nPrice, INT32 nHigh, INT32 nLow, double dVolume)
        : m_nReserved(0), m_nPrice(nPrice), m_nHigh(nHigh), m_nLow(nLow), m_nCount(1), m_dVolume(dVolume)
    {
    }

    UINT64 m_nReserved; // the library's own
    INT32 m_nPrice;    // the price shown for the level
    INT32 m_nHigh;     // the highest price the level covers
    INT32 m_nLow;      // the lowest price the level covers
    INT32 m_nCount;    // the prices grouped into the level
    double m_dVolume;  // the volume of every price the level covers
};
static_assert(offsetof(CSession, m_nPrice) == 8 && offsetof(CSession, m_nHigh) == 12 &&
                  offsetof(CSession, m_nLow) == 16 && offsetof(CSession, m_dVolume) == 24 && sizeof(CSession) == 32,
              "session record layout");

class CSessionArray
{
public:
    CSessionArray();
    virtual ~CSessionArray();

    // Adds the volume to the level of the price (a new level for a new price). 0 when the array
    // takes nothing: a price not above 0, a volume not above 0 or not finite, or a full array.
    int fnAddTick(long nPrice, double dVolume);
    void fnRemoveAll();
    // Adds the other array's levels, merging equal prices; returns the number of levels.
    int fnAppendArray(CSessionArray& other);
    // Groups adjacent prices until at most nRows levels remain; a group shows its highest
    // volume's price. Returns the number of levels (nothing changes for nRows below 1).
    int fnShrink(int nRows);
    // The volume order for fnGetSession(i, 0): largest volume first, equal volumes by price.
    int fnSortByVolumeEx();
    int fnGetSize() const;
    // Level nIndex: order 1 by price (0 the lowest), order 0 the volume order of the last
    // fnSortByVolumeEx (price order before one). An index outside gives an empty level.
    const CSession& fnGetSession(int nIndex, int nOrder) const;
    double fnGetMaxVolume() const;

    // Most levels one array holds.
    static const int kMaxLevels = 100000;

private:
    CSessionArray(const CSessionArray&) = delete;
    CSessionArray& operator=(const CSessionArray&) = delete;
    // The index of the first level whose low is not below the price.
    size_t Find(INT32 nPrice) const;
    void Merge(const CSession& level);

    std::vector<CSession> m_levels; // by price, lowest first
    std::vector<int> m_byVolume;    // indexes into m_levels
    BOOL m_bVolumeOrder;
    CSession m_empty;
};
