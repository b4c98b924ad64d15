#pragma once
// A reply dispatched and rendered into the result document, as one host request uses it, timed
// over repeated runs.
#include <cstdio>
#include <string>

#include "BenchRuns.h"
#include "TSDispatcher.h"

// The reply document around its rows.
inline std::string BenchReply(const char* serverTime, const std::string& rows)
{
    return std::string("<?xml version='1.0' encoding='big5' ?>\r\n<Result ServerTime='") + serverTime + "'><Data>" +
           rows + "</Data></Result>";
}

// Times request id's reply dispatched (after the pass-through text, when given) and rendered;
// 2 when a run's document does not hold the records count, else 0.
inline int DispatchBench(const char* what, int id, const std::string& reply, const char* passThrough,
                         int records, int runs)
{
    CTSDispatcher dispatcher;
    const std::string expected = "<Records Count='" + std::to_string(records) + "'>";
    size_t length = 0;
    int failures = 0;
    auto step = [&](int) {
        dispatcher.Reset();
        if (passThrough != nullptr)
            dispatcher.SetPassThrough(passThrough);
        dispatcher.Dispatch(id, reply.c_str());
        const std::string document = dispatcher.RenderResult();
        length = document.size();
        if (document.find(expected) == std::string::npos)
            ++failures;
    };
    CBenchRuns bench(what, "ms");
    bench.Warm(2, step).Runs(runs, 1, 1.0, step);
    char note[96];
    snprintf(note, sizeof(note), "reply %.2f MiB, document %.2f MiB", reply.size() / 1048576.0, length / 1048576.0);
    bench.Print(note);
    if (failures != 0)
    {
        fprintf(stderr, "%s: %d runs gave no %d records\n", what, failures, records);
        return 2;
    }
    return 0;
}
