// What the minute chart reads of a stock data object: the trade ticks (list 1) and quote fields.
#pragma once

#include "ovStock.h"

namespace tickchart {

enum
{
    FIELD_TRADING_DATE = 3,
    FIELD_PRE_CLOSE = 6,
    FIELD_UP_LIMIT = 10,
    FIELD_DOWN_LIMIT = 11,
    FIELD_PRE_TOTAL_VOLUME = 13,
    FIELD_TIME = 47,
    FIELD_PRICE = 48,
    FIELD_VOLUME = 51,
    FIELD_LOT_SIZE = 128
};

inline int TickCount(CStockKey* pKey)
{
    const int n = pKey != NULL ? pKey->GetTickCurrentIndex(1) : 0;
    return n > 0 ? n : 0;
}
inline INT32 TickTime(CStockKey* pKey, int i) { return pKey->GetTickField(1, i, FIELD_TIME); }
inline INT32 TickPrice(CStockKey* pKey, int i) { return pKey->GetTickField(1, i, FIELD_PRICE); }
inline INT32 TickVolume(CStockKey* pKey, int i) { return pKey->GetTickField(1, i, FIELD_VOLUME); }
inline bool IsValidTime(INT32 t) { return t != 0 && t != OVSTOCK_NOVALUE; }
inline bool IsValidPrice(INT32 p) { return p != 0 && p != OVSTOCK_NOVALUE; }
inline INT32 Spread(CStockKey* pKey, INT32 nPrice) { return pKey->FindSpread(nPrice, NULL); }
// Number of decimal digits of a value (0 has 1).
inline int DigitCount(long long v)
{
    if (v < 0)
        v = -v;
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}
inline long long Pow10(int n)
{
    long long v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

} // namespace tickchart
