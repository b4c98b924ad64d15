#pragma once
// The overseas real-time holdings query of an overseas (Hong Kong and other foreign markets)
// account, asked with KRP_QUERY_INFO2 {trading date}, and the service-information object of a
// trading object with its market-order flag.
#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

struct IKRTradeObj;
struct ITSRequest;
struct ITSResult;

const int KRP_QUERY_HKHOLDING = 50;

// A holding: the symbol code at 0, the quantity block at 16 (18 figures, laid out as the
// domestic holding's: yesterday's quantity at 16, a figure not shown (the current quantity) at
// 20, today's buy orders at 24, buy fills at 28, sell orders at 32, sell fills at 36, the rest
// unused) and the currency id from 88. Texts end inside their fields.
struct KRP_HK_HOLDING_RECORD
{
    char szSymbol[16];
    INT32 nFigures[18];
    char szCurrency[16];
};
static_assert(sizeof(KRP_HK_HOLDING_RECORD) == 104, "KRP_HK_HOLDING_RECORD");
static_assert(offsetof(KRP_HK_HOLDING_RECORD, nFigures) == 16 && sizeof(((KRP_HK_HOLDING_RECORD*)0)->nFigures) == 72,
              "KRP_HK_HOLDING_RECORD");
static_assert(offsetof(KRP_HK_HOLDING_RECORD, szCurrency) == 88, "KRP_HK_HOLDING_RECORD");
// Figures of the block.
const int KRP_HKHOLD_YESTERDAY = 0;
const int KRP_HKHOLD_CURRENT = 1;
const int KRP_HKHOLD_BUYORDERS = 2;
const int KRP_HKHOLD_BUYFILLS = 3;
const int KRP_HKHOLD_SELLORDERS = 4;
const int KRP_HKHOLD_SELLFILLS = 5;

// The answer's fields are the gateway's Hong Kong position record: F0 symbol, F1 yesterday's
// quantity ("QtyInfo1"), F2 the current quantity (F1 + F4 - F6), F3 today's buy orders
// ("QtyInfo2"), F4 today's buy fills ("QtyInfo4"), F5 today's sell orders ("QtyInfo3"), F6 today's
// sell fills ("QtyInfo5"), F7 currency. F1 to F6 are the block's first six figures in order.
typedef KRPQueryResult<KRP_HK_HOLDING_RECORD> ITSResultHKHolding;
// The record of an answer's fields; a short list leaves the missing fields empty or 0, a text
// longer than its field is cut at a whole character.
void KRQueryHKHoldingOf(const std::vector<std::string>& fields, KRP_HK_HOLDING_RECORD& record);

// The service-information object of a trading object (counted). A configured service's object
// gives the market-order flag of its configuration's value "MarketOrder" (0 when not set).
struct ITSServiceInfo
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Whether overseas orders may go at market (1) or not (0); FALSE when the service cannot say.
    virtual BOOL GetMarketOrder(int* pFlag) = 0;

protected:
    virtual ~ITSServiceInfo() {}
};
// The market-order flag of a trading object's service information; 0 without object,
// information or answer.
int KRGetMarketOrderFlag(IKRTradeObj* pTS);
