// The fixed-page view following the service's row changes (event 24): one changed row read and
// written into its element, and a change of several rows, which reloads the whole page (105 rows
// of 24 bytes into a template of 105 elements). Medians of repeated runs, per 100 changes. The
// stock library's feed is the scripted one of its tests.
// Usage: ovkfixpage_bench [runs]. Run by hand, not by the tests.
#include <afxwin.h>
#include <ole2.h>

#include "BenchProgram.h"
#include "KNProxyApi.h"
#include "ModuleViews.h"
#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

CBenchProgram theApp("ovkfixpage_bench");

const int kRows = 105;

std::vector<BYTE> Payload(const char* pszOffsets)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), "FX01", 15);
    strncpy(reinterpret_cast<char*>(&p[18]), pszOffsets, 127);
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 15);
    CScriptedStockFeed feed;
    feed.symbols["FX01"].nSymbolType = 25;
    feed.AddExtendAttr("FX01", 201, "Type=\"0\" V1=\"0\" V2=\"7\"");
    std::vector<std::pair<std::string, int>> rows;
    std::string strTemplate = "<r><![CDATA[<html><body><table>";
    char sz[64];
    for (int r = 1; r <= kRows; ++r)
    {
        sprintf(sz, "ROW %03d 12.345", r);
        rows.emplace_back(sz, r % 3);
        sprintf(sz, "<tr><td><span id='sp%03d'></span></td></tr>", r);
        strTemplate += sz;
    }
    strTemplate += "</table></body></html>]]></r>";
    feed.SetFixPage("FX01", 0, 24, rows);
    feed.infoData[7] = strTemplate;
    ovStockSetFeed(&feed);

    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
    CQuoteDataMgr quotes;
    quotes.Create(&parent, 1001);
    quotes.Init();
    SetQuoteDataMgr(&quotes);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 600, 400), NULL, 0);
    CFixViewWnd* pView = new CFixViewWnd;   // deletes itself with its window
    pView->SetKeyText("FX01");
    if (!pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1) ||
        pView->GetStockKey() == NULL || !pView->ReloadData())
        return fprintf(stderr, "the view was not made\n"), 1;
    // The service names the changed rows: one, or a run of 31 (which reloads the page).
    std::string strRun = "0";
    for (int r = 1; r <= 30; ++r)
        strRun += "," + std::to_string(r);
    const std::vector<BYTE> one = Payload("41"), many = Payload(strRun.c_str());
    int nFailed = 0;
    {
        CBenchRuns figures("100 changes of one row (read, written into its element)", "ms", BENCH_MS, 3);
        figures.Runs(runs, 100, 1.0, [&](int i) {
            feed.SetFixPageRow("FX01", 0, 41, (i & 1) ? "ROW 042 12.350" : "ROW 042 12.345", 1 + (i & 1));
            nFailed += pView->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)one.data()) == 1 ? 0 : 1;
        }).Print();
    }
    {
        CBenchRuns figures("100 changes of 31 rows (the page of 105 rows reloaded)", "ms", BENCH_MS, 3);
        figures.Runs(runs, 100, 1.0, [&](int) {
            nFailed += pView->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)many.data()) == 1 ? 0 : 1;
        }).Print();
    }
    host.DestroyWindow();
    SetQuoteDataMgr(NULL);
    quotes.Fini();
    quotes.DestroyWindow();
    parent.DestroyWindow();
    ovStockSetFeed(NULL);
    ::OleUninitialize();
    if (nFailed != 0)
        return fprintf(stderr, "%d changes were not taken\n", nFailed), 1;
    return 0;
}
