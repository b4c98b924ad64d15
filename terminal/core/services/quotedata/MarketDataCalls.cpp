// The market-data client calls in use: the client library's unless a test put in its own.
#include <windows.h>

#include "KNProxyApi.h"
#include "MarketDataCalls.h"

namespace {
const MarketDataCalls kLibraryCalls = {KNAddQuote,    KNUpdateQuote, KNRemoveQuote,  KNGetQuote,
                                       KNClearBuffer, KNUpdateData,  KNGetBaseAttrs, KNGetExtendAttr,
                                       KNBackProcAllItems, KNBackProcAbort};
const MarketDataCalls* g_pCalls = &kLibraryCalls;
}

const MarketDataCalls& GetMarketDataCalls()
{
    return *g_pCalls;
}

void SetMarketDataCalls(const MarketDataCalls* pCalls)
{
    g_pCalls = pCalls != NULL ? pCalls : &kLibraryCalls;
}
