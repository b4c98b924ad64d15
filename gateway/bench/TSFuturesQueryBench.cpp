// A 5,000-row futures order-query reply parsed, filtered to one product type and rendered into the
// result document, in the dispatcher as one host request uses it.
// Usage: ovkgateway_bench_futures_query [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "DispatchBench.h"
#include "TSFuturesParsers.h"

static std::string FuturesQueryReply(int rows)
{
    std::string text;
    char row[1024];
    for (int i = 0; i < rows; ++i)
    {
        snprintf(row, sizeof(row),
                 "<Row TDate='20240105' OID='O%07d' OrderNo='F%04d' ProductType='%d' CommID='TXF' BS='%s' "
                 "CommID2='' BS2='' PriceType='L' Price='17%03d' CreatTime='20240105 08%04d' Cond='R' Offset='0' "
                 "Qoriginal='%d' Qcurrent='%d' Qmatched='%d' MatchPrice='0' ConfirmTime='084501' Code='0' "
                 "State='%d' CodeMsg='' StateMsg='委託成功' CanCancel='Y' CanModify='N' Source='W' OrgID='G%d'/>",
                 i, i % 10000, i % 2, i % 2 ? "S" : "B", i % 1000, i % 10000, 10 + i % 5, 5, i % 5,
                 i % 7 ? 30 : 99, i);
        text += row;
    }
    return BenchReply("2024/01/05 09:30:00", text);
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TSRegisterFuturesParsers();
    // Product type 0: every other row.
    const int rc = DispatchBench("5,000-row futures order-query reply parsed, filtered and rendered", 38,
                                 FuturesQueryReply(5000), "0", 2500, runs);
    CoUninitialize();
    return rc;
}
