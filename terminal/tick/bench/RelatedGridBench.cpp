// The related-products window following quotes: 1101.TW's derived products (the history
// stand-in's relations, served in this process); per quote of a shown row the time from the
// notice to the end of the changed row's repaint, median of the runs.
// Usage: ovkrelatedgrid_bench [runs] (each run: 1,000 quotes).
#include <afxwin.h>
#include <ole2.h>

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "MarketDataInProcess.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "TickDerivedWnd.h"
#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
class CBenchApp : public CWinApp
{
public:
    CBenchApp() : CWinApp("ovkrelatedgrid_bench") {}
};
CBenchApp theApp;

const int kPerRun = 1000;

int Fail(const char* pszWhat)
{
    fprintf(stderr, "%s\n", pszWhat);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    ::OleInitialize(NULL);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    for (const char* id : {"1101.TW", "0050.TW", "2330.TW", "2317.TW", "TSE.TW"})
        AddTickSymbol(feed, id, 1);
    ovStockSetFeed(&feed);
    CMarketDataInProcess object;
    if (!object.Start())
        return Fail("the market-data object did not start");
    HWND hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (KNSInit(hMsg, 1, GetInternalName(), object.GetProgId(), 3) != 1)
        return Fail("KNSInit failed");
    CWnd dataParent;
    dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
    std::unique_ptr<CQuoteDataMgr> data(new CQuoteDataMgr);
    if (!data->Create(&dataParent, 1001))
        return Fail("no quote-data manager");
    data->Init();
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(data.get());

    CStockKey key;
    if (!key.Setup("1101.TW", 1, NULL, "ovkTALOR"))
        return Fail("no stock object");
    key.UpdateQuote();
    CTestTickPane pane;
    pane.pKey = &key;
    pane.mode.SetFontSize(12);
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 620, 400), NULL, 0))
        return 1;
    CTickDerivedWnd wnd;
    wnd.SetOwnerPane(&pane);
    if (!wnd.CreateInPane(&parent, 17))
        return 1;
    wnd.MoveWindow(0, 0, 600, 300);
    wnd.ShowWindow(SW_SHOW);
    wnd.OnShow(TRUE);
    wnd.UpdateWindow();
    CStockList* pList = wnd.GetList();
    if (pList == NULL || pList->GetCount() < 1)
        return Fail("no related products");

    std::vector<BYTE> payload = ScriptedEventPayload("0050.TW", {1});
    LARGE_INTEGER freq, t0, t1;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> medians;
    int nRepainted = 0;
    for (int r = 0; r < runs; ++r)
    {
        std::vector<double> each;
        for (int i = 0; i < kPerRun; ++i)
        {
            EditHeader2(feed, "0050.TW", [&](RTHeader2& h) { h.nTotalVolume += 1 + i % 7; });
            if (CStockKey* pRow = pList->GetStockKey(0))
                pRow->KNSDataNotify(4, (LPARAM)payload.data());
            ::QueryPerformanceCounter(&t0);
            wnd.OnDataNotify(4, (LPARAM)payload.data(), TRUE);
            // Without the feed the quote changes no cell here: the row is marked changed as the
            // row model marks it, so that the row's repaint is timed.
            if (CQuoteRowModel* pModel = wnd.GetRowModel())
                pModel->SetRowChanged(0, TRUE);
            nRepainted += wnd.GetGrid().RedrawRowIfChanged(0, TRUE) ? 1 : 0;
            wnd.GetGrid().UpdateWindow();
            ::QueryPerformanceCounter(&t1);
            each.push_back(1000.0 * (double)(t1.QuadPart - t0.QuadPart) / (double)freq.QuadPart);
        }
        std::sort(each.begin(), each.end());
        medians.push_back(each[each.size() / 2]);
        printf("run %d: median %.3f ms (fastest %.3f, 90%% %.3f)\n", r + 1, each[each.size() / 2], each.front(),
               each[each.size() * 9 / 10]);
    }
    printf("%d rows, %d of %d quotes repainted the row\n", pList->GetCount(), nRepainted, runs * kPerRun);
    wnd.DestroyWindow();
    parent.DestroyWindow();
    SwapQuoteDataMgr(pOld);
    data->Fini();
    data->DestroyWindow();
    dataParent.DestroyWindow();
    KNSFini();
    ::DestroyWindow(hMsg);
    object.Stop();
    ovStockSetFeed(NULL);
    ::OleUninitialize();
    return 0;
}
