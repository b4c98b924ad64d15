// A quote notice (KN_NOTIFY_MESSAGE) to the overseas real-time holdings view of 500 holdings in five
// currencies over 50 pooled symbols: the price column of the symbol's rows, every row's market
// value, the totals per currency with the summary rows, and the grid repainted into a memory DC.
// The median time per notice.
// Usage: ovkholdingrtquote_bench [runs]
#include <afxpriv.h>
#include <afxwin.h>

#include <cstdio>
#include <string>

#include <KRProxy2.h>
#include <Order.h>
#include <StockMgr2.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "BenchProgram.h"
#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "TradeColorTable.h"
#include "ViewTLRHolding.h"

namespace
{
// Feeds one real-time view from scripted quotes and a canned holdings answer, then times the same
// notice twice: first with the grid drawn into a memory bitmap after it, then alone. The feed, the
// account and the date source are installed before the view is created, because the query command
// that loads the rows runs straight after. The bitmap takes the grid's client size once the rows
// are loaded. The totals are read from the view at the end, before its host is destroyed.
CBenchProgram theApp("ovkholdingrtquote_bench");

const int kRows = 500;
const int kSymbols = 50;
const char* const kCurrencies[5] = {"HKD", "USD", "JPY", "CNY", "SGD"};

// Fills in tdateLast alone, with the same value for every symbol and date type.
int BenchTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    pDate->tdateLast = 1709863200;
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    CScriptedStockFeed feed;
    char szSymbol[kSymbols][16];
    for (int s = 0; s < kSymbols; ++s)
    {
        // Padded to five digits: s = 0 gives 00100.HK and s = 49 gives 00149.HK.
        snprintf(szSymbol[s], sizeof(szSymbol[s]), "%05d.HK", 100 + s);
        SetScriptedListedStock(feed, szSymbol[s], ScriptedLimitHeader(20240308, 32000 + 100 * s, 35200, 28800));
        // The tick repeats the price given to the header, so a symbol has a trade as well as its
        // header before the first notice.
        feed.Add(szSymbol[s], 1, 1, TradeTick(93000, 32000 + 100 * s, 1000, 'B'));
    }
    KRQueryAnswer holdings;
    holdings.strServerTime = "20240308 101530";
    // 50 is a multiple of 5, so a symbol keeps one currency in all its ten rows, and each currency
    // gets 100 rows. Row 57 takes 00107.HK in JPY, with 1057 in its second and third fields.
    for (int i = 0; i < kRows; ++i)
        holdings.records.push_back({szSymbol[i % kSymbols], std::to_string(1000 + i), std::to_string(1000 + i), "0", "0",
                                    "0", "0", kCurrencies[i % 5]});
    ovStockSetFeed(&feed);
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRP_USER_INFO user = {};
    pTS->SetLoginInfo(&user);
    KRP_ACCOUNT account = {};
    account.nKind = 3;
    KRSetText(account.szAccountID, "A1");
    pTS->SetAccounts(&account, 1);
    pTS->SetQueryAnswer(KRP_QUERY_HKHOLDING, &holdings);
    const int nService = DealMgr.AddTradeService("SVC", "service", 16);
    DealMgr.GetTradeService(nService)->AddAccountInfo("A1", "A1", "");
    DealMgr.SetActService("SVC");
    DealMgr.SetServiceObject("SVC", pTS);
    DealMgr.SetTradeConnState(2);
    CViewHolding::SetTDateSource(BenchTDate);

    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 1200, 700), NULL, 0))
        return 1;
    CViewTLRHoldingRT* pView = new CViewTLRHoldingRT;
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 700), &host, 0xE900))
        return 1;
    pView->SendMessage(WM_INITIALUPDATE);
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
    MSG msg;
    while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        ;
    COvtReportCtrl* pGrid = pView->GetGrid();
    CRect rc;
    pGrid->GetClientRect(&rc);
    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    // Made from the screen DC, because a new memory DC holds a one-pixel monochrome bitmap and a
    // bitmap compatible with that would be monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.Width(), rc.Height());
    ::ReleaseDC(NULL, hScreen);
    // The old bitmap is kept to be selected back at the end, since a bitmap should not be deleted
    // while a DC still has it selected.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    CBenchRuns notice("quote notice to 500 overseas holdings (price, values, totals per currency, repaint)",
                      "ms per notice", BENCH_MS, 2);
    notice.Quiet().Runs(runs, 10, 10, [&](int i) {
        pView->SendMessage(KN_NOTIFY_MESSAGE, 3, (LPARAM)szSymbol[i % kSymbols]);
        // Drawn by a direct call, as a grid on a hidden host gets no WM_PAINT.
        pGrid->OnDraw(&dc);
    });
    CBenchRuns values("the same notice without the repaint", "ms per notice", BENCH_MS, 2);
    // The symbols come round as before, so the gap between the two medians is roughly the cost of
    // the repaint.
    values.Quiet().Runs(runs, 10, 10, [&](int i) { pView->SendMessage(KN_NOTIFY_MESSAGE, 3, (LPARAM)szSymbol[i % kSymbols]); });
    values.Print("");
    const CHoldingCurrencyTotals& totals = pView->GetCurrencyTotals();
    // With no currency totals the line shows "-" and 0.00 instead of reading entry 0.
    notice.Print(CBenchRuns::Format("%d rows, %d currencies, %s total %.2f", pGrid->GetRecords()->GetCount(),
                                    totals.GetCount(), totals.GetCount() > 0 ? (LPCSTR)totals.GetName(0) : "-",
                                    totals.GetCount() > 0 ? totals.GetTotal(0) : 0.0)
                     .c_str());
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
    host.DestroyWindow();
    DealMgr.SetServiceObject("SVC", NULL);
    pTS->Release();
    return 0;
}
