// A quote notice (KN_NOTIFY_MESSAGE) to the holdings view of 1,000 holdings over 10 pooled symbols: the price
// column of the symbol's rows and every row's present value with the total; and the same notice
// to the margin-ratio view of 1,000 positions (its reference ratios and the account ratio). The
// median time per notice.
// Usage: ovkholdingquote_bench [runs]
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
#include "ViewBookStock.h"
#include "ViewHolding.h"

namespace
{
CBenchProgram theApp("ovkholdingquote_bench");

const int kRows = 1000;
const int kSymbols = 10;

// Gives one fixed date whatever the symbol or date type, so the date does not follow the clock.
int BenchTDate(const char*, TDateType, OVS_TDATE* pDate)
{
    pDate->tdate = 1797386400;
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    CScriptedStockFeed feed;
    char szSymbol[kSymbols][16];
    KRQueryAnswer holdings, credit;
    // Added ahead of the loop so that this three-field record stays the first of the 1,001 credit
    // records, before the nine-field positions.
    credit.records.push_back({"150", "1000000", "1000000"});
    for (int s = 0; s < kSymbols; ++s)
    {
        snprintf(szSymbol[s], sizeof(szSymbol[s]), "%d.TW", 2300 + s);
        SetScriptedListedStock(feed, szSymbol[s], ScriptedLimitHeader(20261216, 59000 + 100 * s, 64900, 53100));
    }
    for (int i = 0; i < kRows; ++i)
    {
        // Codes repeat every ten rows, so a symbol has 100 holdings and 100 positions: rows 3, 13
        // and 23 all get 2303. The code goes without the .TW that the feed's symbols carry.
        const std::string code = std::to_string(2300 + i % kSymbols);
        std::vector<std::string> h(19, "0");
        h[0] = code;
        h[1] = std::to_string(1000 + i);
        h[7] = "2000";
        holdings.records.push_back(h);
        // As kSymbols is even, i % 2 gives all rows of one symbol the same second field: 2302 has
        // "5" throughout, 2303 has "6".
        credit.records.push_back({code, i % 2 == 0 ? "5" : "6", "3000", "1000", "50", "60000", "0", "150", "90000"});
    }
    ovStockSetFeed(&feed);
    CKRTradeStandIn* pTS = new CKRTradeStandIn;
    KRP_USER_INFO user = {};
    pTS->SetLoginInfo(&user);
    KRP_ACCOUNT account = {};
    account.nKind = 1;
    KRSetText(account.szAccountID, "A1");
    pTS->SetAccounts(&account, 1);
    pTS->SetQueryAnswer(KRP_QUERY_HOLDING, &holdings);
    pTS->SetQueryAnswer(KRP_QUERY_CREDIT, &credit);
    const int nService = DealMgr.AddTradeService("SVC", "service", 1);
    DealMgr.GetTradeService(nService)->AddAccountInfo("A1", "A1", "");
    DealMgr.SetActService("SVC");
    DealMgr.SetServiceObject("SVC", pTS);
    DealMgr.SetTradeConnState(2);
    CViewHolding::SetTDateSource(BenchTDate);

    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 1200, 800), NULL, 0))
        return 1;
    CViewHolding* pHolding = new CViewHolding;
    CViewBookRate* pRate = new CViewBookRate;
    if (!pHolding->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 400), &host, 0xE900) ||
        !pRate->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 400, 1200, 800), &host, 0xE901))
        return 1;
    for (CWnd* pView : {(CWnd*)pHolding, (CWnd*)pRate})
    {
        pView->SendMessage(WM_INITIALUPDATE);
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), 0);
        MSG msg;
        // Takes commands posted to the view off the queue without dispatching them, so that none
        // is left when timing starts; other messages stay queued.
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            ;
    }
    CBenchRuns holding("quote notice to 1,000 holdings (price column, present values, total)", "ms per notice",
                       BENCH_MS, 2);
    holding.Quiet().Runs(runs, 10, 10, [&](int i) { pHolding->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)szSymbol[i % kSymbols]); });
    holding.Print(CBenchRuns::Format("%d rows, total %.0f", pHolding->GetGrid()->GetRecords()->GetCount(),
                                     pHolding->GetTotal()).c_str());
    CBenchRuns rate("quote notice to 1,000 margin positions (ratios, account ratio)", "ms per notice", BENCH_MS, 2);
    rate.Quiet().Runs(runs, 10, 10, [&](int i) { pRate->SendMessage(KN_NOTIFY_MESSAGE, 5, (LPARAM)szSymbol[i % kSymbols]); });
    rate.Print(CBenchRuns::Format("%d rows", pRate->GetList().GetItemCount()).c_str());
    host.DestroyWindow();
    DealMgr.SetServiceObject("SVC", NULL);
    pTS->Release();
    return 0;
}
