#pragma once
// CTAStockKey: the chart-data view of a stock data object: the day's minute bars built from one
// of the object's trade tick lists. The object stays the caller's and must outlive the view.
#include "OVHistData.h"
#include "ovStock.h"

class CTAStockKey
{
public:
    explicit CTAStockKey(CStockKey* pKey) : m_pKey(pKey) {}

    // The day's minute bars of tick list nKind (nFreq 2: one minute), oldest first, in an array
    // the caller frees with CoTaskMemFree, dated with the quote's date (field 3). Ticks without a time or a price are left out; prices
    // are field 48 as the ticks carry it, the volume the sum of the ticks' field 51 (a missing
    // volume counts as 0). 0 bars, and *ppRecords null, for another frequency, a list the symbol
    // lacks, no object or no memory.
    int GetNewMinTickData(int nKind, int nFreq, OVMinTick** ppRecords);
    // The trading date of the quote (field 3, YYYYMMDD); 0 without one.
    long GetTradeDate() const;

private:
    CStockKey* m_pKey;
};
