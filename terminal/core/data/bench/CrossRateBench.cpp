// The cross-rate table's update on a quote of one currency, timed with 12 currencies: the quote's
// row and column recomputed from the currencies' quotes. Prints the median of repeated runs in
// microseconds per update. Run by tools/bench-crossrate.sh, not by the tests.
#include <afxwin.h>

#include "BenchProgram.h"
#include "CrossRateTable.h"
#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

CBenchProgram theApp("ovkcrossrate_bench");

const int kCurrencies = 12;

std::vector<BYTE> QuoteBytes(INT32 nBid, INT32 nAsk)
{
    RTHeader18 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nBid;
    h.nBid = nBid;
    h.nAsk = nAsk;
    const BYTE* b = reinterpret_cast<const BYTE*>(&h);
    return std::vector<BYTE>(b, b + sizeof(h));
}

} // namespace

int main(int argc, char** argv)
{
    const int nRuns = theApp.Start(argc, argv, 9);
    const int nCalls = BenchArg(argc, argv, 2, 2000);

    CScriptedStockFeed feed;
    ovStockSetFeed(&feed);
    CStockKey keys[kCurrencies];
    std::string ids[kCurrencies];
    CPtrArray arrKeys;
    CStringArray flags;
    for (int i = 0; i < kCurrencies; ++i)
    {
        char id[16];
        sprintf(id, "FX%02d.FX", i);
        ids[i] = id;
        CScriptedStockFeed::Symbol& s = feed.symbols[id];
        s.nSymbolType = 1;
        s.nHeaderType = 18;
        s.nHeaderSize = (int)sizeof(RTHeader18);
        s.nDecimals = 4;
        feed.quotes[id] = QuoteBytes(10000 + 997 * i, 10020 + 997 * i);
        keys[i].Setup(id, 1, NULL, "ovkTALOR");
        keys[i].UpdateQuote();
        arrKeys.Add(&keys[i]);
        flags.Add(i % 3 == 1 ? "f" : "t");
    }
    CCrossRateTable table;
    table.Build(&arrKeys, &flags, kCurrencies + 1);
    // New quotes before the runs: a currency's first update marks its cells, later ones find
    // the texts unchanged.
    for (int i = 0; i < kCurrencies; ++i)
        feed.quotes[ids[i]] = QuoteBytes(10003 + 997 * i, 10027 + 997 * i);
    for (int i = 0; i < kCurrencies; ++i)
        keys[i].UpdateQuote();

    printf("runs %d, updates %d, currencies %d\n", nRuns, nCalls, kCurrencies);
    CBenchRuns("update of one currency", "us per update", BENCH_US, 2)
        .Quiet()
        .Runs(nRuns, nCalls, nCalls, [&](int i) { table.Update(&arrKeys, 1 + i % kCurrencies, &flags); })
        .Print();
    ovStockSetFeed(NULL);
    return 0;
}
