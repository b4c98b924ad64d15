// 10,000-row transaction and real-time position replies parsed and rendered into the result
// document, in the dispatcher as one host request uses them. Usage: ovkgateway_bench_statement [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "DispatchBench.h"
#include "TSSecuritiesParsers.h"

static std::string Reply(const std::string& rows)
{
    return BenchReply("2024/01/02 13:30:00", rows);
}

// Quantity and amounts grow with i, so the rows do not repeat: row 1 is a sell of 1001 with Net
// -612501 and F1 612501.
static std::string TransReply(int rows)
{
    std::string text;
    char row[1024];
    for (int i = 0; i < rows; ++i) {
        snprintf(row, sizeof(row),
                 "<Row TDate='20240102' Action='1' StockID='%04d' StockName='台積電' OT='0' TT='0' BS='%s' "
                 "Price='612.5' Qty='%d' Net='-%d' F1='%d' F2='87' F3='0' F4='A%04d' F5='0' F6='0' F7='%d' "
                 "F8='0' F9='12' F10='0' F11='-3' F12='0' F13='0'/>",
                 i % 10000, i % 2 ? "S" : "B", 1000 + i, 612500 + i, 612500 + i, i % 10000, i);
        text += row;
    }
    return Reply(text);
}

// Each row carries four groups of five attributes, Qty0Info1 to Qty3Info5, so attributes rather
// than rows make up most of this reply.
static std::string PositionReply(int rows)
{
    std::string text;
    char row[1024];
    for (int i = 0; i < rows; ++i) {
        std::string groups;
        for (int g = 0; g < 4; ++g) {
            char group[160];
            // Row 1000, group 2 gives Qty2Info1='2000', Info2='6', Info3='0', Info4='0' and
            // Info5='100'.
            snprintf(group, sizeof(group), " Qty%dInfo1='%d' Qty%dInfo2='%d' Qty%dInfo3='0' Qty%dInfo4='%d' Qty%dInfo5='%d'",
                     g, 1000 + i, g, i % 7, g, g, i % 500, g, i % 300);
            groups += group;
        }
        // The stock number has four digits, so row 9999 is the last before it would start again at
        // 0000.
        snprintf(row, sizeof(row), "<Row StockID='%04d' StockName='台積電'%s/>", i % 10000, groups.c_str());
        text += row;
    }
    return Reply(text);
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    TSRegisterSecuritiesParsers();
    int rc = DispatchBench("10,000-row transaction reply parsed and rendered", 17, TransReply(10000), nullptr,
                           10000, runs);
    // Runs even when the first reply failed, unlike a check of rc beforehand. Both calls return 0
    // or 2, so the combined value is also 0 or 2.
    rc |= DispatchBench("10,000-row real-time position reply parsed and rendered", 18, PositionReply(10000),
                        nullptr, 10000, runs);
    CoUninitialize();
    return rc;
}
