// 1,000 overseas order records filled into the overseas order query's grid: the rows rebuilt from
// a typed result (imports, market and currency names, buttons, pooled symbols), the columns
// fitted and the grid populated; the median per run. Usage: ovktlrqueryfill_bench [runs]
#include <cstdio>

#include <KRProxy2.h>

#include "ViewFillBench.h"
#include "ViewTLRQuery.h"

namespace
{
CBenchProgram theApp("ovktlrqueryfill_bench");

const int kRecords = 1000;

KRP_QUERYORDER_RECORD_HK Record(int i)
{
    KRP_QUERYORDER_RECORD_HK r = {};
    char sz[32];
    snprintf(sz, sizeof(sz), "H%05d", i);
    KRSetText(r.szOrderNo, sz);
    snprintf(sz, sizeof(sz), "%05d.HK", i % 300);
    KRSetText(r.szSymbol, sz);
    snprintf(sz, sizeof(sz), "20240308%02d%02d%02d", 9 + i / 3600 % 7, i / 60 % 60, i % 60);
    KRSetText(r.szTime, sz);
    KRSetText(r.szStatus, i % 9 == 0 ? "委託失敗" : "委託成功");
    KRSetText(r.szMessage, i % 9 == 0 ? "E01:餘額不足" : "");
    KRSetText(r.szCurrency, i % 4 == 0 ? "USD" : "HKD");
    KRSetText(r.szSource, "WEB");
    r.nSide = i % 2 == 0 ? 'B' : 'S';
    r.nPriceType = i % 5 == 0 ? 5 : 0;
    r.nMarketId = 7;
    r.nVolume = 100 * (1 + i % 20);
    r.nFilledVolume = 100 * (i % 3);
    r.nActions = i % 8;
    r.nStatusCode = i % 9 == 0 ? 2 : 1;
    r.dPrice = 50.0 + (i % 400) * 0.05;
    r.dAvgPrice = i % 3 != 0 ? r.dPrice : 0.0;
    return r;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    ITSResultHKQueryOrder result;
    for (int i = 0; i < kRecords; ++i)
        result.m_records.push_back(Record(i));
    return RunViewFillBench<CViewTLRQuery>(runs, result, "1,000 order records filled into the overseas order query's grid");
}
