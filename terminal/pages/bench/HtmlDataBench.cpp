// The web view's market-data notices: every notice of the service reaches the view, and
// KNN_HTMLDATACHANGE (an HTML data item changed) is looked up among the view's 20 items; a notice of an item
// of another view ends there, one of its own raises the page's script event. Medians of repeated
// runs, per 1,000 notices. The client library's subscriptions are answered in this program.
// Usage: ovkhtmldata_bench [runs]. Run by hand, not by the tests.
#include <afxwin.h>
#include <ole2.h>

#include "BenchProgram.h"
#include "HtmlViewWnd.h"
#include "KNProxyApi.h"
#include "QuoteDataMgr.h"

#include <cstdio>
#include <cstring>

namespace {

CBenchProgram theApp("ovkhtmldata_bench");

int Get(const char*, const char*, const char*, unsigned char**, int*, const char*) { return 0; }
int Add(const char*, const char*, const char*) { return 1; }
void Remove(const char*, const char*, const char*) {}
const CHtmlDataCalls kCalls = {Get, Add, Remove, Remove};

struct Payload
{
    char bytes[33 + 257];
    Payload(const char* pszID, const char* pszType, const char* pszParam)
    {
        memset(bytes, 0, sizeof(bytes));
        strncpy(bytes, pszID, 15);
        strncpy(bytes + 16, pszType, 16);
        strncpy(bytes + 33, pszParam, 256);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::OleInitialize(NULL);
    const int runs = theApp.Start(argc, argv, 15);
    CQuoteDataMgr quotes;
    SetQuoteDataMgr(&quotes);
    quotes.SetHtmlServer("127.0.0.1");
    CHtmlViewWnd::SetHtmlDataCalls(&kCalls);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 600, 400), NULL, 0);
    CHtmlViewWnd* pView = new CHtmlViewWnd;   // deletes itself with its window
    if (!pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1))
        return fprintf(stderr, "the view was not made\n"), 1;
    // A page of the HTML server (nothing listens there: its error page), so that the page may
    // subscribe.
    pView->GetHtmlCtrl().Navigate2("http://127.0.0.1:1/page");
    char szID[16];
    for (int i = 0; i < 20; ++i)
    {
        sprintf(szID, "ID%02d", i);
        pView->GetExternal().AddHtmlData(szID, "Quote", "2330.TW");
    }
    if (pView->GetHtmlDataCount() != 20)
        return fprintf(stderr, "the items were not subscribed\n"), 1;
    const Payload other("OTHER", "Quote", "2330.TW"), mine("ID07", "Quote", "2330.TW");
    {
        CBenchRuns figures("1,000 notices of another view's item", "ms", BENCH_MS, 3);
        figures.Runs(runs, 1000, 1.0, [&](int) { pView->SendMessage(KN_NOTIFY_MESSAGE, KNN_HTMLDATACHANGE, (LPARAM)&other); }).Print();
    }
    {
        CBenchRuns figures("1,000 notices of the view's own item (script event raised)", "ms", BENCH_MS, 3);
        figures.Runs(runs, 1000, 1.0, [&](int) { pView->SendMessage(KN_NOTIFY_MESSAGE, KNN_HTMLDATACHANGE, (LPARAM)&mine); }).Print();
    }
    host.DestroyWindow();
    CHtmlViewWnd::SetHtmlDataCalls(NULL);
    SetQuoteDataMgr(NULL);
    ::OleUninitialize();
    return 0;
}
