// The news bar following new headlines, over the market-data object served in this process: a
// bar of 3 rows with its 10 newest headlines; per new headline, the headline stored, the
// announcement (event 18) that puts it on top of the bar's list, and the grid's repaint. Each run
// starts from a rebuilt list and takes 200 headlines. Median of the runs.
// Usage: ovknewsbar_bench [runs]. Run by hand, not by the tests.
#include <afxwin.h>
#include <ole2.h>

#include <KNProxyApi.h>

#include "AppGlobals.h"
#include "BenchProgram.h"
#include "ColorSet.h"
#include "MarketDataInProcess.h"
#include "NewsBarWnd.h"
#include "NewsCage.h"
#include "QuoteDataMgr.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

CBenchProgram theApp("ovknewsbar_bench");

const int kPerRun = 200;

CColorSet* BenchColors(CWnd*)
{
    // One colour set serves whatever window asks, so colours do not vary between the measured
    // windows.
    static CColorSet colors;
    return &colors;
}

// Headline i of CNA on 11 December, a second apart from 08:00:00, its text long enough to be cut.
bool StoreHeadline(CNewsCage& cage, int i)
{
    NewsHeadline r;
    // Clearing the record also ends its texts: the copies below write no terminator and rely on
    // the zero byte after them.
    memset(&r, 0, sizeof(r));
    char sz[96];
    memcpy(r.data, "CNA", 3);
    memcpy(r.data + 5, "20261211", 8);
    // For i = 3725 the parts are 8 + 1, 62 % 60 and 5, giving "090205".
    sprintf(sz, "%02d%02d%02d", 8 + i / 3600, i / 60 % 60, i % 60);
    memcpy(r.data + 14, sz, 6);
    // The number is stored in 16 bits, so i + 1 must not exceed 32767.
    const INT16 nSeq = (INT16)(i + 1);
    memcpy(r.data + 56, &nSeq, 2);
    sprintf(sz, "\xb7\x73\xbb\x44 %05d headline about the foundry's capital spending and its suppliers", i);
    // The text is shorter than the 83 bytes allowed, so strncpy fills the remainder with zeros.
    strncpy(reinterpret_cast<char*>(r.rest), sz, 83);
    return cage.GetStore().AddOrUpdate(0, MakeNewsTime("20261211", reinterpret_cast<char*>(r.data + 14)), "", r) != 0;
}

void Announce(CNewsBarWnd& bar, int i)
{
    BYTE payload[64] = {};
    memcpy(payload, "CNA", 3);
    memcpy(payload + 5, "20261211", 8);
    // The same number that StoreHeadline put in the record for this i; the two must stay equal for
    // the notice to name the stored headline.
    const INT32 n = i + 1;
    memcpy(payload + 16, &n, 4);
    // SendMessage returns only after the bar has handled the notice, so a payload on the stack
    // lives long enough.
    bar.SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSTICK, (LPARAM)payload);
}

} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 7);
    SetFrameColorSetLookup(BenchColors);
    CMarketDataInProcess object;
    if (!object.Start())
        return fprintf(stderr, "the market-data object did not start\n"), 1;
    HWND hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (KNSInit(hMsg, 1, GetInternalName(), object.GetProgId(), 3) != 1)
        return fprintf(stderr, "KNSInit failed\n"), 1;
    CWnd dataParent;
    dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
    std::unique_ptr<CQuoteDataMgr> data(new CQuoteDataMgr);
    if (!data->Create(&dataParent, 1001))
        return fprintf(stderr, "no quote-data manager\n"), 1;
    data->Init();
    // Set before the bar is created, so that code using the shared lookup can find the manager.
    SetQuoteDataMgr(data.get());
    CNewsCage* pCage = data->GetNewsCage();
    if (pCage == NULL)
        return fprintf(stderr, "no news cage\n"), 1;
    pCage->ReloadProviders(NULL);
    // Emptied so that the stored count printed at the end starts from nothing.
    pCage->ClearItems();

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 900, 200),
                  NULL, 0);
    std::unique_ptr<CNewsBarWnd> bar(new CNewsBarWnd);
    CNewsBarModeData settings;
    settings.SetRows(3);
    bar->SetSettings(&settings);
    if (!bar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &host, 9230))
        return fprintf(stderr, "no news bar\n"), 1;
    // The bar is created with an empty rectangle; its height comes from the bar itself, for the
    // same 3 rows as in the settings.
    bar->SetWindowPos(NULL, 0, 0, 880, bar->GetHeightForRows(3), SWP_NOZORDER | SWP_NOACTIVATE);
    CNewsBarGridWnd& grid = bar->GetTitle().GetGrid();

    bool bOk = true;
    // The counter runs on through the first ten headlines and all the runs, so no number or time
    // is used twice: 7 runs end at i = 1409, which is 08:23:29.
    int nNext = 0;
    for (int i = 0; i < 10; ++i)
        bOk = bOk && StoreHeadline(*pCage, nNext++);
    {
        CBenchRuns figures("a new headline announced, listed on top and the grid repainted", "us", BENCH_US, 1);
        figures.Counting("headlines").Quiet();
        for (int r = 0; r < runs && bOk; ++r)
        {
            bar->SendMessage(KN_NOTIFY_MESSAGE, KNN_NEWSTICKLIST, 0);
            // Paints what the rebuilt list left pending before timing begins, so the first
            // measured headline does not carry that cost.
            grid.UpdateWindow();
            figures.Runs(kPerRun, 1, 1, [&](int) {
                const int i = nNext++;
                // After a failed store, bOk stays false and no further headline is stored; the
                // outer loop then stops and the program returns 1.
                bOk = bOk && StoreHeadline(*pCage, i);
                Announce(*bar, i);
                // Forces the paint at once. No message loop runs here, so a pending WM_PAINT would
                // otherwise fall outside the measurement.
                grid.UpdateWindow();
            });
        }
        figures.Print();
    }
    {
        CBenchRuns figures("the grid's whole repaint", "us", BENCH_US, 1);
        figures.Counting("repaints").Quiet().Runs(runs * kPerRun, 1, 1, [&](int) {
            // UpdateWindow does nothing without an invalid area, so the whole grid is marked
            // before each repaint.
            grid.Invalidate(FALSE);
            grid.UpdateWindow();
        });
        figures.Print();
    }
    printf("%d headlines stored, %d listed, %d rows shown\n", pCage->GetItemCount(),
           bar->GetList() != NULL ? bar->GetList()->GetCount() : 0, grid.GetVisibleRowCount(0));

    // Taken down from the user side inward: the bar goes before its host, and the shared pointer
    // is cleared before the manager is finished. The data interface is closed before its message
    // window and the object that serves it.
    bar.reset();
    host.DestroyWindow();
    SetQuoteDataMgr(NULL);
    data->Fini();
    data->DestroyWindow();
    dataParent.DestroyWindow();
    KNSFini();
    ::DestroyWindow(hMsg);
    object.Stop();
    ::OleUninitialize();
    return bOk ? 0 : 1;
}
