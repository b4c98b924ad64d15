// Reading a 4 MiB broker reply: one host request through tsNorvane.dll against the broker
// peer, whose page answers 4 MiB of rows. Usage: ovkgateway_bench_reply [runs]
#include <windows.h>
#include <objbase.h>

#include <cstdio>

#include "BenchRuns.h"
#include "BrokerPeer.h"
#include "TSHost.h"

// Every later query of the page answers 4 MiB of rows.
static bool QueueLargeReply(CBrokerPeer& peer)
{
    BrokerReply reply;
    reply.size = 4 * 1024 * 1024;
    // With repeat 0 the queued reply is not used up, so one call serves the warm-up and all timed
    // runs.
    reply.repeat = 0;
    return peer.Queue("eQueryOrder", reply);
}

int main(int argc, char** argv)
{
    const int runs = BenchArg(argc, argv, 1, 15);
    // Takes the variable out of this process before the first request, so that a proxy set on the
    // machine does not come into the timing.
    SetEnvironmentVariableA("http_proxy", nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Stays 1 when set-up fails; after the runs it is 0, or 2 when a request failed.
    int rc = 1;
    {
        // The inner block destroys host and then peer before CoUninitialize.
        CBrokerPeer peer;
        CTSHost host;
        // The order matters: the peer must be started and the library loaded before InitWith is
        // given the peer's addresses.
        if (!peer.Start() || !host.Load() || host.InitWith(peer.StockBaseUrl(), peer.HKBaseUrl()) != 1 ||
            !QueueLargeReply(peer))
        {
            fprintf(stderr, "set-up failed\n");
        }
        else
        {
            const CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
            const CTSTexts sign{"S0", "S1", "S2", "S3"};
            CTSRecordSet query{{"1"}};
            int failures = 0;
            auto step = [&](int) {
                std::string document;
                if (host.Request(2, 4, user, sign, query.Get(), document) != 1)
                    ++failures;
            };
            CBenchRuns bench("4 MiB reply through Request", "ms");
            bench.Warm(2, step).Runs(runs, 1, 1.0, step);
            char note[64];
            // 4 MiB over the median in milliseconds: a median of 50 ms gives 80.0 MiB/s.
            snprintf(note, sizeof(note), "%.1f MiB/s", 4.0 * 1000.0 / bench.Median());
            bench.Print(note);
            rc = failures == 0 ? 0 : 2;
            if (failures != 0)
                fprintf(stderr, "%d requests failed\n", failures);
            host.Plugin()->Close();
        }
    }
    CoUninitialize();
    return rc;
}
