// A 5,000-row order-query reply parsed and rendered into the result document, in the dispatcher
// as one host request uses it. Usage: ovkgateway_bench_query_order [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "BenchRuns.h"
#include "TSDispatcher.h"
#include "TSSecuritiesParsers.h"

static std::string QueryOrderReply(int rows)
{
    std::string reply = "<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='2024/01/02 09:30:00'><Data>";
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
        reply += row;
    }
    return reply + "</Data></Result>";
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TSRegisterSecuritiesParsers();
    int rc = 0;
    {
        const std::string reply = QueryOrderReply(5000);
        CTSDispatcher dispatcher;
        size_t length = 0;
        int failures = 0;
        auto step = [&](int) {
            dispatcher.Reset();
            dispatcher.Dispatch(15, reply.c_str());
            const std::string document = dispatcher.RenderResult();
            length = document.size();
            if (document.find("<Records Count='5000'>") == std::string::npos)
                ++failures;
        };
        CBenchRuns bench("5,000-row order-query reply parsed and rendered", "ms");
        bench.Warm(2, step).Runs(runs, 1, 1.0, step);
        char note[96];
        snprintf(note, sizeof(note), "reply %.2f MiB, document %.2f MiB", reply.size() / 1048576.0,
                 length / 1048576.0);
        bench.Print(note);
        if (failures != 0)
        {
            fprintf(stderr, "%d runs gave no 5,000 records\n", failures);
            rc = 2;
        }
    }
    CoUninitialize();
    return rc;
}
