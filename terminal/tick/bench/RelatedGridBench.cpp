// The related-products window following quotes: 1101.TW's derived products (the history
// stand-in's relations, served in this process); per quote of a shown row the time from the
// notice to the end of the changed row's repaint, median of the runs.
// Then a quote list of 100 visible rows repainted whole into a memory DC, median of the runs.
// Usage: ovkrelatedgrid_bench [runs] (each run: 1,000 quotes, then 200 repaints).
#include <afxwin.h>
#include <ole2.h>

#include "AppGlobals.h"
#include "BenchProgram.h"
#include "KNProxyApi.h"
#include "MarketDataInProcess.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"
#include "QuoteRowModel.h"
#include "RelatedQuoteList.h"
#include "StockList.h"
#include "TickBenchStage.h"
#include "TickDerivedWnd.h"
#include "TickQuoteTestScene.h"

#include <memory>

namespace
{
CBenchProgram theApp("ovkrelatedgrid_bench");

const int kPerRun = 1000;

int Fail(const char* pszWhat)
{
    return CTickBenchStage::Fail(pszWhat);
}
} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 3);

    CSceneScheme scheme;
    CTickBenchStage stage;
    for (const char* id : {"1101.TW", "0050.TW", "2330.TW", "2317.TW", "TSE.TW"})
        stage.AddSymbol(id);
    CString strHundred;
    for (int i = 0; i < 100; ++i)
    {
        CString strID;
        strID.Format("%04d.TW", 3000 + i);
        stage.AddSymbol(strID);
        strHundred += (i > 0 ? "," : "") + strID;
    }
    CScriptedStockFeed& feed = stage.feed;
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

    stage.pane.mode.SetFontSize(12);
    CTickDerivedWnd wnd;
    if (!stage.Start("1101.TW", CRect(0, 0, 620, 400), false) || !stage.Show(wnd, 17, CRect(0, 0, 600, 300)))
        return 1;
    CStockList* pList = wnd.GetList();
    if (pList == NULL || pList->GetCount() < 1)
        return Fail("no related products");

    std::vector<BYTE> payload = ScriptedEventPayload("0050.TW", {1});
    int nRepainted = 0;
    for (int r = 0; r < runs; ++r)
    {
        CBenchRuns figures(CBenchRuns::Format("related products, one quote, run %d", r + 1).c_str(), "ms", BENCH_MS, 3);
        for (int i = 0; i < kPerRun; ++i)
        {
            EditHeader2(feed, "0050.TW", [&](RTHeader2& h) { h.nTotalVolume += 1 + i % 7; });
            if (CStockKey* pRow = pList->GetStockKey(0))
                pRow->KNSDataNotify(4, (LPARAM)payload.data());
            figures.Time([&] {
                wnd.OnDataNotify(CQuoteNotice(KNN_SYMBOLCHANGE, (LPARAM)payload.data()), TRUE);
                // Without the feed the quote changes no cell here: the row is marked changed as
                // the row model marks it, so that the row's repaint is timed.
                if (CQuoteRowModel* pModel = wnd.GetRowModel())
                    pModel->SetRowChanged(0, TRUE);
                nRepainted += wnd.GetGrid().RedrawItem(0, TRUE) ? 1 : 0;
                wnd.GetGrid().UpdateWindow();
            });
        }
        figures.Counting("quotes").Print();
    }
    printf("%d rows, %d of %d quotes repainted the row\n", pList->GetCount(), nRepainted, runs * kPerRun);

    // 100 visible rows of eight columns, drawn whole into a memory DC.
    CStockList hundred;
    hundred.FillFromSymbolIDs(strHundred);
    // Each row's stock data object from the quote-data manager, its quote read.
    for (int i = 0; i < hundred.GetCount(); ++i)
    {
        CString strID;
        strID.Format("%04d.TW", 3000 + i);
        CStockListItem* pItem = hundred.GetItem(i);
        if (pItem != NULL && pItem->info.szID[0] == 0)
            strncpy(pItem->info.szID, strID, sizeof(pItem->info.szID) - 1);
        if (pItem == NULL || pItem->stockKey != NULL)
            continue;
        CStockKey* pRowKey = new CStockKey;
        if (!pRowKey->Setup(strID, 1, NULL, "ovkTALOR"))
        {
            if (i == 0)
                printf("no stock object for [%s]\n", (LPCSTR)strID);
            delete pRowKey;
            continue;
        }
        pRowKey->UpdateQuote();
        pItem->stockKey = pRowKey;
    }
    CRelatedQuoteList list;
    const int nRowHeight = 16;
    if (list.CreateList(&wnd, CRect(0, 0, 600, 100 * nRowHeight + 400), 5567, 8) != 0)
        return Fail("no quote list");
    list.AddColumns({100, 60, 70, 60, 60, 80, 70, 80}, 1);
    const int fields[8] = {2, 47, 48, 78, 79, 121, 52, 53};
    for (int c = 0; c < 8; ++c)
        list.SetFieldID(c, fields[c]);
    list.SetSymbolList(&hundred);
    list.SetRowHeight(nRowHeight);
    list.SetRowCount(hundred.GetCount());
    list.SetFirstRow(0);
    list.RecalcLayout();
    CClientDC screen(&list);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 600, 100 * nRowHeight + 400);
    CBitmap* pOldBmp = mem.SelectObject(&bmp);
    for (int r = 0; r < runs; ++r)
    {
        CBenchRuns figures(CBenchRuns::Format("quote list, 100 rows into a memory DC, run %d", r + 1).c_str(), "ms",
                           BENCH_MS, 3);
        for (int i = 0; i < 200; ++i)
            figures.Time([&] { list.DrawAll(&mem); });
        figures.Counting("repaints").Print();
    }
    int nKeys = 0;
    for (int i = 0; i < hundred.GetCount(); ++i)
        nKeys += hundred.GetStockKey(i) != NULL ? 1 : 0;
    printf("%d rows visible of %d, %d with a stock object\n", list.GetFilledRowCount(), hundred.GetCount(), nKeys);
    mem.SelectObject(pOldBmp);
    list.DestroyWindow();
    wnd.DestroyWindow();
    stage.parent.DestroyWindow();
    SwapQuoteDataMgr(pOld);
    data->Fini();
    data->DestroyWindow();
    dataParent.DestroyWindow();
    KNSFini();
    ::DestroyWindow(hMsg);
    object.Stop();
    ::OleUninitialize();
    return 0;
}
