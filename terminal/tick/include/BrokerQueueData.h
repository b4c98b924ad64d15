#pragma once
// The Hong Kong broker queue of a symbol by price level, read from its tick series 9: per side the
// levels (price, quantity, first entry, broker count) and one list of broker numbers, the bid
// entries first.
#include <afxwin.h>

#include <vector>

class CStockAttr;
class CStockKey;

struct BrokerQueueLevel
{
    INT32 nPrice;
    INT32 nQuantity;
    int nFirstEntry; // index of the level's first broker number
    int nBrokerCount;
};

class CBrokerQueueData
{
public:
    CBrokerQueueData();
    virtual ~CBrokerQueueData();

    // Reads the queue: only for exchange 7 and series 9. Element 0 and 1 (field 48) are the
    // numbers of bid and ask levels, then three elements a level (price, quantity, broker
    // count), bids first, then the broker numbers. FALSE, and the queue empty, when a count is
    // negative or the series does not hold what its counts say; nothing is sized before the
    // counts are checked against the series length.
    BOOL Load(CStockKey* pKey, int nKind);
    void Clear();

    // Side 0 bid, 1 ask.
    int GetLevelCount(int nSide) const;
    int GetBidLevelCount() const { return GetLevelCount(0); }
    int GetAskLevelCount() const { return GetLevelCount(1); }
    int GetTotalEntries() const { return m_nBidEntries + m_nAskEntries; }
    int GetBidEntries() const { return m_nBidEntries; }
    int GetAskEntries() const { return m_nAskEntries; }
    // The level's broker count; 0 outside.
    int GetBrokerCount(int nLevel, int nSide) const;
    // The level's first entry; the no-value marker outside.
    int GetFirstEntry(int nLevel, int nSide) const;
    // The i-th broker number of the level; the no-value marker outside.
    int GetBroker(int nLevel, int nSide, int i) const;
    // The level's price, its text "--" and the no-value marker outside (the text is left alone
    // without a stock object).
    int GetPriceString(CStockAttr* pKey, int nLevel, int nSide, CString& strText) const;
    // The level's quantity, its text "%d" ("--" and the no-value marker outside).
    int GetQuantityString(int nLevel, int nSide, CString& strText) const;

private:
    const BrokerQueueLevel* Level(int nLevel, int nSide) const;

    std::vector<BrokerQueueLevel> m_levels[2];
    std::vector<UINT32> m_brokers;
    int m_nBidEntries;
    int m_nAskEntries;
};
