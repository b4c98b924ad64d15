// A 5,000-row futures order-query reply parsed, filtered to one product type and rendered into the
// result document, in the dispatcher as one host request uses it.
// Usage: ovkgateway_bench_futures_query [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "BenchRuns.h"
#include "TSDispatcher.h"
#include "TSFuturesParsers.h"

static std::string FuturesQueryReply(int rows)
{
    std::string reply = "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='2024/01/05 09:30:00'><Data>";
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
        reply += row;
    }
    return reply + "</Data></Result>";
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TSRegisterFuturesParsers();
    int rc = 0;
    {
        const std::string reply = FuturesQueryReply(5000);
        CTSDispatcher dispatcher;
        size_t length = 0;
        int failures = 0;
        auto step = [&](int) {
            dispatcher.Reset();
            // Product type 0: every other row.
            dispatcher.SetPassThrough("0");
            dispatcher.Dispatch(38, reply.c_str());
            const std::string document = dispatcher.RenderResult();
            length = document.size();
            if (document.find("<Records Count='2500'>") == std::string::npos)
                ++failures;
        };
        CBenchRuns bench("5,000-row futures order-query reply parsed, filtered and rendered", "ms");
        bench.Warm(2, step).Runs(runs, 1, 1.0, step);
        char note[96];
        snprintf(note, sizeof(note), "reply %.2f MiB, document %.2f MiB", reply.size() / 1048576.0,
                 length / 1048576.0);
        bench.Print(note);
        if (failures != 0)
        {
            fprintf(stderr, "%d runs gave no 2,500 records\n", failures);
            rc = 2;
        }
    }
    CoUninitialize();
    return rc;
}
