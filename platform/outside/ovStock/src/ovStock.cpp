// ovStock: the library's state and its functions over every stock data object.
#include "StockLibrary.h"

#include "KNProxyFeed.h"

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
    // Info data changed (payload: the 16-bit info type): its table is read again when wanted.
    if (wCode == 11 && lPayload != 0) {
        INT16 nType;
        memcpy(&nType, reinterpret_cast<const void*>(lPayload), sizeof(nType));
        StockLib().infoRows.erase(nType);
        StockLib().infoTablesFresh.erase(nType);
    }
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
    StockLib().infoRows.clear();
    StockLib().infoTablesFresh.clear();
}

CStockFeed* ovStockGetFeed()
{
    static CKNProxyFeed s_client;
    StockLibState& lib = StockLib();
    return lib.pFeed != nullptr ? lib.pFeed : &s_client;
}

CStockFeed* ovStockSetFeed(CStockFeed* pFeed)
{
    CStockFeed* pOld = ovStockGetFeed();
    StockLib().pFeed = pFeed;
    return pOld;
}
