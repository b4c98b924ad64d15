// The news model with many headlines, over the market-data object served in this process (the
// history stand-in's news): 5,000 headlines of 5 providers fetched one by one from the service
// and put into the ordered store (the start-up's work), one more headline arriving into that
// store, and a list built with a category filter over it. Medians of repeated runs.
// Usage: ovknewsmodel_bench [runs]. Run by hand, not by the tests.
#include <afxwin.h>
#include <ole2.h>

#include <KNProxyApi.h>

#include "AppGlobals.h"
#include "BenchProgram.h"
#include "MarketDataInProcess.h"
#include "NewsCage.h"

#include <cstdio>
#include <cstring>

namespace {

CBenchProgram theApp("ovknewsmodel_bench");

const int kHeadlines = 5000;
const char* const kProviders[5] = {"CNA", "UDN", "MNY", "ETN", "CTS"};

// Headline i as the service delivers it (fetched; its related codes with it), given provider,
// a time of 11 December spread over the day out of order, and a sequence of its own.
bool FetchInto(CNewsCage& cage, void* hNews, int i)
{
    NewsHeadline r;
    memset(&r, 0, sizeof(r));
    if (KNGetNewsHeadline(hNews, &r, 1 + i % 3, 1, "") != 1)
        return false;
    BYTE* p = reinterpret_cast<BYTE*>(&r);
    memset(p, 0, 5);
    strcpy(reinterpret_cast<char*>(p), kProviders[i % 5]);
    const int nSecond = (int)((i * 7919L) % 36000L);
    char szTime[8];
    sprintf(szTime, "%02d%02d%02d", 8 + nSecond / 3600, nSecond / 60 % 60, nSecond % 60);
    memcpy(p + 14, szTime, 7);
    const INT16 nSeq = (INT16)(i / 5 + 1);
    memcpy(p + 56, &nSeq, 2);
    return cage.GetStore().AddOrUpdate(0, MakeNewsTime("20261211", szTime), "", r) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 7);
    CMarketDataInProcess object;
    if (!object.Start())
        return fprintf(stderr, "the market-data object did not start\n"), 1;
    HWND hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (KNSInit(hMsg, 1, GetInternalName(), object.GetProgId(), 3) != 1)
        return fprintf(stderr, "KNSInit failed\n"), 1;
    void* hNews = KNGetNewsSymbol("CNA", "20261211");
    if (hNews == NULL)
        return fprintf(stderr, "no news of CNA\n"), 1;

    bool bOk = true;
    {
        CBenchRuns figures("5,000 headlines of 5 providers fetched into the store", "ms", BENCH_MS, 1);
        figures.Counting("runs").Runs(runs, 1, 1, [&](int) {
            CNewsCage cage;
            for (int i = 0; i < kHeadlines && bOk; ++i)
                bOk = FetchInto(cage, hNews, i);
        }).Print();
    }
    CNewsCage cage;
    for (int i = 0; i < kHeadlines && bOk; ++i)
        bOk = FetchInto(cage, hNews, i);
    {
        int n = kHeadlines;
        CBenchRuns figures("one headline arriving into a store of 5,000", "us", BENCH_US, 1);
        figures.Counting("arrivals").Runs(runs * 100, 1, 1, [&](int) { bOk = bOk && FetchInto(cage, hNews, n++); })
            .Print();
    }
    {
        CNewsFilter filter;
        filter.SetFilterByCategory(TRUE);
        CStringArray codes;
        codes.Add("2454");
        codes.Add("6488");
        CNewsList list;
        list.Attach(&cage);
        CBenchRuns figures("a list built with a category filter over the store", "ms", BENCH_MS, 2);
        figures.Counting("builds").Runs(runs * 10, 1, 1, [&](int) { list.Build(&filter, NULL, &codes, "", "", -1); })
            .Print();
        printf("%d of %d headlines listed\n", list.GetCount(), cage.GetItemCount());
    }
    cage.ClearItems();
    KNReleaseNewsSymbol(hNews);
    KNSFini();
    ::DestroyWindow(hMsg);
    object.Stop();
    return bOk ? 0 : 1;
}
