// A 5,000-row Hong Kong merged order-query reply and a 10,000-row bank-balance reply parsed and
// rendered into the result document, in the dispatcher as one host request uses them.
// Usage: ovkgateway_bench_hk_query [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "DispatchBench.h"
#include "TSHongKongParsers.h"

// Rows differ by remainders of i, so both sides, both states and both values of each flag occur.
// Matched and next quantity add up to the current 1000: row 1234 has 234 matched and 766 next.
static std::string MergeQueryReply(int rows)
{
    std::string text;
    // snprintf cuts a longer row short, which would leave its element unclosed; enlarge this when
    // adding attributes.
    char row[1400];
    for (int i = 0; i < rows; ++i)
    {
        snprintf(row, sizeof(row),
                 "<Row OID='H%07d' AID='acct-1' CID='C%d' CreateTime='2024/01/02 09:%02d:%02d' Creator='W' SID='' "
                 "TDate='20240102' TT='0' OT='0' Closed='N' Session='1' BS='%s' StockID='0700' Qoriginal='%d' "
                 "Price='320.4' PriceType='L' OrderNo='H%04d' Qcurrent='%d' Qnext='%d' Qmatched='%d' "
                 "DeliverTime='09:30:01' HostSendTime='09:30:01' ConfirmTime='09:30:02' Code='0000' State='%d' "
                 "CodeMsg='成功' CanCancel='Y' CanModify='N' Source='W' Currency='HKD' StateMsg='委託成功' "
                 "AvgPrice='320.1' CanCancelPreDelete='%s' IsPreOrder='%s'/>",
                 i, i, i / 60 % 60, i % 60, i % 2 ? "S" : "B", 1000 + i, i % 10000, 1000, 1000 - i % 1000,
                 i % 1000, i % 7 ? 30 : 97, i % 3 ? "N" : "y", i % 5 ? "N" : "Y");
        text += row;
    }
    return BenchReply("2024/01/02 09:30:00", text);
}

// Each row is an account of its own with its own amounts: row 9999 is acct-9999 with balance
// 109999.50 and buying power 99999.00.
static std::string BalanceReply(int rows)
{
    std::string text;
    char row[600];
    for (int i = 0; i < rows; ++i)
    {
        snprintf(row, sizeof(row),
                 "<Row AID='acct-%d' Currency='HKD' Balance='%d.50' BuyingPower='%d.00' TDate='20240102' T1='1' "
                 "T2='2' T3='3' T4='4' T5='5' T6='6' T7='7' T8='8' T9='9' T10='10' Amount2='0' Amount3='0' "
                 "ConfirmDate='20240102' ConfirmTime='093000' Amount0='%d' Amount1='0'/>",
                 i, 100000 + i, 90000 + i, i);
        text += row;
    }
    return BenchReply("2024/01/02 09:30:00", text);
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Must precede the runs: without a maker for the id, Dispatch parses nothing and the records
    // count is not found.
    TSRegisterHongKongParsers();
    int rc = DispatchBench("5,000-row Hong Kong merged order-query reply parsed and rendered", 75,
                           MergeQueryReply(5000), nullptr, 5000, runs);
    // The second reply is timed only when the first gave its 5000 records; otherwise the exit code
    // 2 of the first stands.
    if (rc == 0)
        rc = DispatchBench("10,000-row Hong Kong bank-balance reply parsed and rendered", 66, BalanceReply(10000),
                           nullptr, 10000, runs);
    CoUninitialize();
    return rc;
}
