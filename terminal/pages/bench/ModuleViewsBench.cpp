// The tele page view and the exchange-rate table under their data: a whole tele page (23 rows of
// 80 characters, 1,840 bytes) reported changed, written into the text-line control and painted;
// the table of twelve currencies (the dollar and eleven) after one currency's tick, recomputed
// and painted. Medians of repeated runs, per 100 changes. The stock library's feed is the
// scripted one of its tests.
// Usage: ovkmoduleviews_bench [runs]. Run by hand, not by the tests.
#include <afxwin.h>
#include <ole2.h>

#include "AppConfig.h"
#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "KNProxyApi.h"
#include "ModuleCatalog.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "QuoteDataMgr.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

CBenchProgram theApp("ovkmoduleviews_bench");

const char* const kCurrencies[] = {"TWD.FX", "JPY.FX", "EUR.FX", "GBP.FX", "CHF.FX", "CNY.FX",
                                   "HKD.FX", "KRW.FX", "CAD.FX", "AUD.FX", "NZD.FX"};

std::vector<BYTE> Payload(const char* id, const char* pszParam)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    strncpy(reinterpret_cast<char*>(&p[18]), pszParam, 127);
    return p;
}

std::vector<BYTE> Quote(INT32 nBid, INT32 nAsk)
{
    RTHeader18 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nBid;
    h.nBid = nBid;
    h.nAsk = nAsk;
    const BYTE* b = reinterpret_cast<const BYTE*>(&h);
    return std::vector<BYTE>(b, b + sizeof(h));
}

// A memory picture of the window's client to paint into.
struct Canvas
{
    CDC dc;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    explicit Canvas(CWnd& wnd)
    {
        CRect rc;
        wnd.GetClientRect(&rc);
        CClientDC screen(NULL);
        dc.CreateCompatibleDC(&screen);
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        pOld = dc.SelectObject(&bmp);
    }
    ~Canvas() { dc.SelectObject(pOld); }
};

} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 15);
    GetSysParam().m_nDefaultFont = 12;
    CScriptedStockFeed feed;
    // The tele page 0388.HK: 23 rows of 80 characters.
    feed.symbols["0388.HK"].nSymbolType = 30;
    feed.AddExtendAttr("0388.HK", 201, "Type=\"1\" V1=\"0\" V3=\"80\" V4=\"23\"");
    CScriptedStockFeed::FixPage& page = feed.fixPages[std::make_pair(std::string("0388.HK"), 0)];
    page.nKind = 1;
    page.nRows = 23;
    page.nRowLength = 80;
    page.bytes.assign(23 * 80, 'a');
    // Eleven currencies, each with tick list 2.
    CModuleItemList list;
    list.m_nId = 1102;
    for (int i = 0; i < 11; i++) {
        CScriptedStockFeed::Symbol& s = feed.symbols[kCurrencies[i]];
        s.nSymbolType = 1;
        s.nHeaderType = 18;
        s.nHeaderSize = (int)sizeof(RTHeader18);
        s.nDecimals = 4;
        s.lists[2].nType = 1;
        s.lists[2].nSize = 16;
        feed.quotes[kCurrencies[i]] = Quote(100000 + i * 37000, 100200 + i * 37000);
        list.Add(CModuleItem(kCurrencies[i], (i % 3) == 1 ? "f" : "t"));
    }
    GetAppConfig().GetMenuSource(1102)->AddList(list);
    ovStockSetFeed(&feed);

    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
    CQuoteDataMgr quotes;
    quotes.Create(&parent, 1001);
    quotes.Init();
    SetQuoteDataMgr(&quotes);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 1200, 800), NULL, 0);
    int nFailed = 0;

    CTeleViewWnd* pTele = new CTeleViewWnd; // deletes itself with its window
    if (!pTele->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 700), &host, 1))
        return fprintf(stderr, "the tele view was not made\n"), 1;
    // The tree is the service's; the page is bound as the entry would bind it.
    pTele->SetKeyText("0388.HK");
    if (!pTele->UpdateView() || !pTele->ReloadData() || pTele->GetStockKey() == NULL)
        return fprintf(stderr, "the tele page was not bound\n"), 1;
    {
        const std::vector<BYTE> whole = Payload("0388.HK", "0;1840");
        Canvas canvas(*pTele->GetLineCtrl());
        CBenchRuns figures("100 whole tele pages (1,840 bytes) written and painted", "ms", BENCH_MS, 3);
        figures.Runs(runs, 100, 1.0, [&](int i) {
            memset(page.bytes.data(), (i & 1) ? 'b' : 'c', page.bytes.size());
            nFailed += pTele->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)whole.data()) == 1 ? 0 : 1;
            pTele->GetLineCtrl()->DrawLines(&canvas.dc);
        }).Print();
    }

    CModuleDocView docView;
    CPageLink link;
    link.Set(CPageLink::SchemeModule, "6", "1102");
    CView* pDocView = docView.Open(link, &host, 1100, 700);
    CFXTableViewWnd* pFx = new CFXTableViewWnd;
    if (pDocView == NULL || !pFx->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 700), pDocView, 2) ||
        pFx->GetTable().GetCurrencyCount() != 11)
        return fprintf(stderr, "the table was not made\n"), 1;
    {
        std::vector<BYTE> tick(KN_NOTIFY_PAYLOAD, 0);
        strncpy(reinterpret_cast<char*>(tick.data()), "EUR.FX", 16);
        const INT32 n = 1;
        memcpy(&tick[16], &n, 4);
        const INT16 nTick = 2;
        memcpy(&tick[20], &nTick, 2);
        Canvas canvas(pFx->GetTable());
        CBenchRuns figures("100 ticks of one currency (twelve currencies recomputed and painted)", "ms", BENCH_MS, 3);
        figures.Runs(runs, 100, 1.0, [&](int i) {
            feed.quotes["EUR.FX"] = Quote(110000 + (i & 7), 110200 + (i & 7));
            pFx->GetTable().SendMessage(KN_NOTIFY_MESSAGE, KNN_TICKCHANGE, (LPARAM)tick.data());
            pFx->GetTable().DrawTable(&canvas.dc);
        }).Print();
    }
    pFx->DestroyWindow();
    docView.Close();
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
