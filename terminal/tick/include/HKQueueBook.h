#pragma once
// The Hong Kong broker queue of a symbol by price level, read from its tick set 9: per side the
// levels (price, quantity, first broker, broker count) and one list of broker numbers, the bid
// brokers first.
#include <afxwin.h>

#include <vector>

class CStockKey;

class CHKQueueBook
{
public:
    CHKQueueBook();
    virtual ~CHKQueueBook();

    // Reads the queue: only for exchange 7 and tick set 9. Element 0 and 1 (field 48) are the
    // numbers of bid and ask levels, then three elements a level (price, quantity, broker
    // count), bids first, then the broker numbers. FALSE, and the book empty, when the set does
    // not hold what its counts say.
    BOOL Build(CStockKey* pStock, int nTickSet);
    void Clear();

    // Side 0 bid, 1 ask.
    int GetLevelCount(int nSide) const;
    // The level's broker count; 0 outside.
    int GetBrokerCount(int nLevel, int nSide) const;
    // The i-th broker number of the level; the no-value marker outside.
    INT32 GetBrokerAt(int nLevel, int nSide, int i) const;
    // The level's price, its text "--" and the no-value marker outside (the text is left alone
    // without a stock object).
    INT32 GetLevelPrice(CStockKey* pStock, int nLevel, int nSide, CString& strText) const;
    // The level's quantity, its text "%d" ("--" and the no-value marker outside).
    INT32 GetLevelQuantity(int nLevel, int nSide, CString& strText) const;
    // Broker numbers of both sides.
    int GetTotalBrokers() const { return (int)m_brokers.size(); }

private:
    struct CLevel
    {
        INT32 nPrice;
        INT32 nQuantity;
        int nFirst; // index of the level's first broker number
        int nCount;
    };
    const CLevel* Level(int nLevel, int nSide) const;

    std::vector<CLevel> m_levels[2];
    std::vector<INT32> m_brokers;
};
