#pragma once
// The market-data client calls the symbol lists and the sorting dialogs make. The program uses
// the client library's; a test may put in its own and put the library's back (NULL).
#include "KNRecords.h"

struct MarketDataCalls
{
    unsigned long (*AddQuote)(const char* ids, int pull);
    int (*UpdateQuote)(unsigned long key, const char* ids, int pull);
    void (*RemoveQuote)(unsigned long key, int pull);
    int (*GetQuote)(unsigned char* block, long size, long count, const char* source);
    void (*ClearBuffer)(const char* ids, long flags, const char* param);
    void (*UpdateData)(const char* ids, long flags, const char* param);
    int (*GetBaseAttrs)(const char* ids, BaseAttr** records, int* count, int flag);
    int (*GetExtendAttr)(const char* ids, int kind, ExtendedAttr** records, int* count);
    int (*BackProcAllItems)(const char* ids, void** worker);
    int (*BackProcAbort)(void* worker);
};
const MarketDataCalls& GetMarketDataCalls();
void SetMarketDataCalls(const MarketDataCalls* pCalls);
