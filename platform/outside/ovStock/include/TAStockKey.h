#pragma once
// CTAStockKey: the chart-data view of a stock data object: minute records built from one of the
// object's trade tick lists. The object stays the caller's and must outlive the view.
#include "ovStock.h"

#include <vector>

#pragma pack(push, 1)
// One minute record, fixed-width 32-bit fields: date (yyyymmdd, 0 when unknown), time (seconds
// after midnight, the minute's start), open, high, low and last price × 100 (the tick prices as
// the feed carries index prices, in hundredths), volume in lots, spare.
struct TAMinRecord
{
    INT32 nDate;
    INT32 nTime;
    INT32 nOpen;
    INT32 nHigh;
    INT32 nLow;
    INT32 nClose;
    INT32 nVolume;
    INT32 nSpare;
};
#pragma pack(pop)
static_assert(sizeof(TAMinRecord) == 32, "eight 32-bit fields");

class CTAStockKey
{
public:
    explicit CTAStockKey(CStockKey* pKey) : m_pKey(pKey) {}

    // The minute records of tick list nKind (nFreq 2: one minute) and a pointer to them, valid
    // until the next call. Ticks without a time or a price are left out; the volume is the sum of
    // the ticks' field 51 (a missing volume counts as 0). 0 records, and *ppRecords null, for
    // another frequency, a list the symbol lacks or no object.
    int GetNewMinTickData(int nKind, int nFreq, TAMinRecord** ppRecords);

private:
    CStockKey* m_pKey;
    std::vector<TAMinRecord> m_records;
};
