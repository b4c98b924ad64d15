// ovStock: the library's state and its functions over every stock data object.
#include "StockLibrary.h"

#include <algorithm>
#include <cstring>
#include <vector>

StockLibState& StockLib()
{
    static StockLibState s;
    return s;
}

BOOL ovStockKNSDataNotify(HWND /*hWnd*/, WPARAM wCode, LPARAM lPayload)
{
    // A copy: an object may delete itself or another one while it handles the event.
    std::vector<CStockKey*> keys = StockLib().keys;
    BOOL bChanged = FALSE;
    for (CStockKey* pKey : keys) {
        const std::vector<CStockKey*>& now = StockLib().keys;
        if (std::find(now.begin(), now.end(), pKey) == now.end())
            continue;
        if (pKey->KNSDataNotify(wCode, lPayload))
            bChanged = TRUE;
    }
    return bChanged;
}

void ovStockFini()
{
    StockLib().keys.clear();
    StockLib().extAttrs.clear();
}
