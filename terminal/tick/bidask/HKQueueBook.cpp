// CHKQueueBook: the broker queue of tick set 9 by price level.
#include "HKQueueBook.h"

#include "ovStock.h"

namespace {
const int kQueueExchange = 7;
const int kQueueSet = 9;
const int kFieldValue = 48;
} // namespace

CHKQueueBook::CHKQueueBook() {}
CHKQueueBook::~CHKQueueBook() {}

void CHKQueueBook::Clear()
{
    m_levels[0].clear();
    m_levels[1].clear();
    m_brokers.clear();
}

// Reads set 9 in one pass: two level counts, then price, quantity and broker count for each level,
// bids before asks, then the brokers of all levels in the same order. Levels are stored while the
// counts are still being checked, so a failure from there on has to clear what was built.
BOOL CHKQueueBook::Build(CStockKey* pStock, int nTickSet)
{
    Clear();
    if (pStock == NULL || nTickSet != kQueueSet || pStock->GetExchID() != kQueueExchange)
        return FALSE;
    const int n = pStock->GetTickCurrentIndex(kQueueSet);
    if (n <= 0)
        return FALSE;
    auto at = [&](long long i) { return pStock->GetTickField(kQueueSet, (int)i, kFieldValue); };
    // The counts are checked against the elements there before they size anything.
    const INT32 nBid = at(0);
    const INT32 nAsk = n > 1 ? at(1) : 0;
    // A negative count is taken as 0 levels and does not fail the build.
    const long long nBidLevels = nBid > 0 ? nBid : 0;
    const long long nAskLevels = nAsk > 0 ? nAsk : 0;
    if (2 + 3 * (nBidLevels + nAskLevels) > n) {
        Clear();
        return FALSE;
    }
    long long nEntries = 0;
    // nElement walks the levels of both sides and ends on the first broker: 2 bid levels and 1 ask
    // level take it from 2 to 11.
    long long nElement = 2;
    for (int nSide = 0; nSide < 2; ++nSide) {
        const long long nLevels = nSide == 0 ? nBidLevels : nAskLevels;
        m_levels[nSide].reserve((size_t)nLevels);
        for (long long j = 0; j < nLevels; ++j, nElement += 3) {
            const INT32 nCount = at(nElement + 2);
            if (nCount < 0 || nCount > n) {
                Clear();
                return FALSE;
            }
            // The third value is the level's start in m_brokers, the sum of the counts before it;
            // counts of 4, 1 and 3 give starts 0, 4 and 5.
            m_levels[nSide].push_back({at(nElement), at(nElement + 1), (int)nEntries, (int)nCount});
            nEntries += nCount;
        }
    }
    // The broker total is known only after the last level, so this check has to follow the loop.
    if (nElement + nEntries > n) {
        Clear();
        return FALSE;
    }
    m_brokers.reserve((size_t)nEntries);
    for (long long i = 0; i < nEntries; ++i)
        m_brokers.push_back(at(nElement + i));
    return TRUE;
}

int CHKQueueBook::GetLevelCount(int nSide) const
{
    return nSide == 0 || nSide == 1 ? (int)m_levels[nSide].size() : 0;
}

const CHKQueueBook::CLevel* CHKQueueBook::Level(int nLevel, int nSide) const
{
    if (nLevel < 0 || nLevel >= GetLevelCount(nSide))
        return NULL;
    return &m_levels[nSide][(size_t)nLevel];
}

int CHKQueueBook::GetBrokerCount(int nLevel, int nSide) const
{
    const CLevel* p = Level(nLevel, nSide);
    return p != NULL ? p->nCount : 0;
}

// i counts within the level; nFirst turns it into an index into the list that all levels of both
// sides share.
INT32 CHKQueueBook::GetBrokerAt(int nLevel, int nSide, int i) const
{
    const CLevel* p = Level(nLevel, nSide);
    if (p == NULL || i < 0 || i >= p->nCount || p->nFirst < 0 || (long long)p->nFirst + i >= GetTotalBrokers())
        return OVSTOCK_NOVALUE;
    return m_brokers[(size_t)(p->nFirst + i)];
}

INT32 CHKQueueBook::GetLevelPrice(CStockKey* pStock, int nLevel, int nSide, CString& strText) const
{
    if (pStock == NULL)
        return OVSTOCK_NOVALUE;
    strText = "--";
    const CLevel* p = Level(nLevel, nSide);
    if (p == NULL)
        return OVSTOCK_NOVALUE;
    pStock->GetPriceString(p->nPrice, strText, 0);
    return p->nPrice;
}

INT32 CHKQueueBook::GetLevelQuantity(int nLevel, int nSide, CString& strText) const
{
    strText = "--";
    const CLevel* p = Level(nLevel, nSide);
    if (p == NULL)
        return OVSTOCK_NOVALUE;
    strText.Format("%d", p->nQuantity);
    return p->nQuantity;
}
