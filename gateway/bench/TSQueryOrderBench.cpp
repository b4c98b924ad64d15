// A 5,000-row order-query reply parsed and rendered into the result document, in the dispatcher
// as one host request uses it. Usage: ovkgateway_bench_query_order [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "DispatchBench.h"
#include "TSSecuritiesParsers.h"

// Every seventh row, from row 0, has state 99 and the others 30; buy and sell alternate. Row 2500
// is a buy with 500 matched and 500 next, out of 1000 current.
static std::string QueryOrderReply(int rows)
{
    std::string text;
    // Must hold a whole formatted row, as snprintf would drop the closing of a longer one.
    char row[1024];
    for (int i = 0; i < rows; ++i)
    {
        snprintf(row, sizeof(row),
                 "<Row OID='O%07d' AID='9A95-1234567' CreateTime='20240102 09%04d' TDate='20240102' TT='0' "
                 "OT='1' Closed='N' BS='%s' StockID='2330' Qoriginal='%d' Price='612.5' PriceType='0' "
                 "OrderNo='X%04d' Qcurrent='%d' Qnext='%d' Qmatched='%d' MatchPrice='612.0' "
                 "ConfirmTime='090103' Code='' State='%d' StateMsg='委託成功' CodeMsg='' CanCancel='Y' "
                 "CanModify='N' Source='W'/>",
                 i, i % 10000, i % 2 ? "S" : "B", 1000 + i, i % 10000, 1000, 1000 - i % 1000, i % 1000,
                 i % 7 ? 30 : 99);
        text += row;
    }
    return BenchReply("2024/01/02 09:30:00", text);
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Makes id 15 known to the registry before DispatchBench asks for its parser.
    TSRegisterSecuritiesParsers();
    const int rc = DispatchBench("5,000-row order-query reply parsed and rendered", 15, QueryOrderReply(5000),
                                 nullptr, 5000, runs);
    CoUninitialize();
    return rc;
}
