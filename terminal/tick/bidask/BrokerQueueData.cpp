// CBrokerQueueData: the broker queue of tick series 9 by price level.
#include "BrokerQueueData.h"

#include "ovStock.h"

namespace {
const int kQueueExchange = 7;
const int kQueueKind = 9;
const int kFieldValue = 48;
} // namespace

CBrokerQueueData::CBrokerQueueData() : m_nBidEntries(0), m_nAskEntries(0) {}
CBrokerQueueData::~CBrokerQueueData() {}

void CBrokerQueueData::Clear()
{
    m_levels[0].clear();
    m_levels[1].clear();
    m_brokers.clear();
    m_nBidEntries = 0;
    m_nAskEntries = 0;
}

// The series is one flat run of values: bid level count, ask level count, three values per level
// (price, quantity, broker count) with the bid levels first, then the brokers of all levels end to
// end. A first pass checks the counts against the series length and a second pass stores, so a
// failed load leaves the object empty.
BOOL CBrokerQueueData::Load(CStockKey* pKey, int nKind)
{
    Clear();
    if (pKey == NULL || nKind != kQueueKind || pKey->GetExchID() != kQueueExchange)
        return FALSE;
    const int n = pKey->GetTickCurrentIndex(kQueueKind);
    if (n <= 0)
        return FALSE;
    auto at = [&](long long i) { return pKey->GetTickField(kQueueKind, (int)i, kFieldValue); };
    const INT32 nBid = at(0);
    const INT32 nAsk = n > 1 ? at(1) : 0;
    // Negative counts, or levels beyond the series, fail before anything is sized.
    if (nBid < 0 || nAsk < 0 || nBid == OVSTOCK_NOVALUE || nAsk == OVSTOCK_NOVALUE)
        return FALSE;
    const long long nLevels = (long long)nBid + nAsk;
    // Two counts plus three values per level must fit: 2 bid levels and 1 ask level need 11
    // values. A series of one value fails here too, even with a count of 0.
    if (2 + 3 * nLevels > n)
        return FALSE;
    long long nEntries[2] = {0, 0};
    for (long long j = 0; j < nLevels; ++j) {
        const INT32 nCount = at(2 + 3 * j + 2);
        // Bounding each count by the series length keeps the 64-bit sums far from overflow.
        if (nCount < 0 || nCount > n)
            return FALSE;
        nEntries[j < nBid ? 0 : 1] += nCount;
    }
    const long long nTotal = nEntries[0] + nEntries[1];
    const long long nFirstBroker = 2 + 3 * nLevels;
    if (nFirstBroker + nTotal > n)
        return FALSE;
    m_levels[0].reserve((size_t)nBid);
    m_levels[1].reserve((size_t)nAsk);
    m_brokers.reserve((size_t)nTotal);
    int nRunning = 0;
    for (long long j = 0; j < nLevels; ++j) {
        const long long e = 2 + 3 * j;
        const int nCount = (int)at(e + 2);
        // nRunning is the level's start in m_brokers and runs on from bid to ask: one bid level
        // with 2 brokers and one ask level with 3 get starts 0 and 2, and their brokers begin at
        // element 8.
        m_levels[j < nBid ? 0 : 1].push_back({at(e), at(e + 1), nRunning, nCount});
        nRunning += nCount;
    }
    for (long long i = 0; i < nTotal; ++i)
        m_brokers.push_back((UINT32)at(nFirstBroker + i));
    m_nBidEntries = (int)nEntries[0];
    m_nAskEntries = (int)nEntries[1];
    return TRUE;
}

int CBrokerQueueData::GetLevelCount(int nSide) const
{
    // A side other than 0 (bid) or 1 (ask) has no levels, so Level() refuses it through the same
    // range check.
    return nSide == 0 || nSide == 1 ? (int)m_levels[nSide].size() : 0;
}

const BrokerQueueLevel* CBrokerQueueData::Level(int nLevel, int nSide) const
{
    if (nLevel < 0 || nLevel >= GetLevelCount(nSide))
        return NULL;
    return &m_levels[nSide][(size_t)nLevel];
}

int CBrokerQueueData::GetBrokerCount(int nLevel, int nSide) const
{
    const BrokerQueueLevel* p = Level(nLevel, nSide);
    return p != NULL ? p->nBrokerCount : 0;
}

int CBrokerQueueData::GetFirstEntry(int nLevel, int nSide) const
{
    const BrokerQueueLevel* p = Level(nLevel, nSide);
    return p != NULL ? p->nFirstEntry : OVSTOCK_NOVALUE;
}

int CBrokerQueueData::GetBroker(int nLevel, int nSide, int i) const
{
    const BrokerQueueLevel* p = Level(nLevel, nSide);
    if (p == NULL || i < 0 || i >= p->nBrokerCount || p->nFirstEntry < 0)
        return OVSTOCK_NOVALUE;
    const long long e = (long long)p->nFirstEntry + i;
    if (e >= GetTotalEntries() || e >= (long long)m_brokers.size())
        return OVSTOCK_NOVALUE;
    return (int)m_brokers[(size_t)e];
}

// With no key strText is left as it was; with no such level it becomes "--".
int CBrokerQueueData::GetPriceString(CStockAttr* pKey, int nLevel, int nSide, CString& strText) const
{
    if (pKey == NULL)
        return OVSTOCK_NOVALUE;
    strText = "--";
    const BrokerQueueLevel* p = Level(nLevel, nSide);
    if (p == NULL)
        return OVSTOCK_NOVALUE;
    pKey->GetPriceString(p->nPrice, strText, 0);
    return p->nPrice;
}

int CBrokerQueueData::GetQuantityString(int nLevel, int nSide, CString& strText) const
{
    strText = "--";
    const BrokerQueueLevel* p = Level(nLevel, nSide);
    if (p == NULL)
        return OVSTOCK_NOVALUE;
    strText.Format("%d", p->nQuantity);
    return p->nQuantity;
}
