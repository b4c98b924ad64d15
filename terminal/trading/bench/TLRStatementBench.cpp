// A trade statement of 2,000 lines in four currencies filled into the overseas statement's grid:
// the lines imported and named, a total row per currency summed and added, the columns fitted and
// the grid populated; the median per run. Usage: ovktlrstatement_bench [runs]
#include <cstdio>

#include <KRProxy2.h>

#include "ViewFillBench.h"
#include "ViewTLRBook.h"

namespace
{
CBenchProgram theApp("ovktlrstatement_bench");

const int kLines = 2000;

KRP_QUERYTRANS_RECORD_HK Line(int i)
{
    static const char* const currencies[4] = {"HKD", "USD", "JPY", "CNY"};
    static const char* const suffixes[4] = {"HK", "US", "JP", "SH"};
    KRP_QUERYTRANS_RECORD_HK r = {};
    char sz[32];
    snprintf(sz, sizeof(sz), "%05d.%s", i % 500, suffixes[i % 4]);
    KRSetText(r.szSymbol, sz);
    KRSetText(r.szCurrency, currencies[i % 4]);
    KRSetText(r.szSource, "WEB");
    r.nTDate = 20240312;
    r.nSettleDate = 20240314;
    r.nSide = i % 2 == 0 ? 'B' : 'S';
    r.nVolume = 100 * (1 + i % 50);
    r.nMarketId = 7;
    r.dPrice = 50.0 + (i % 400) * 0.05;
    r.dAmount = r.dPrice * r.nVolume;
    for (int c = 0; c < KRP_TRANS_NET; ++c)
        r.dCharges[c] = 0.25 * (c + 1) + (i % 7);
    r.dCharges[KRP_TRANS_NET] = (i % 2 == 0 ? -1 : 1) * r.dAmount;
    return r;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    ITSResultHKQueryTrans result;
    for (int i = 0; i < kLines; ++i)
        result.m_records.push_back(Line(i));
    return RunViewFillBench<CViewTLRBook>(runs, result, "2,000 statement lines in four currencies filled, totalled and populated");
}
