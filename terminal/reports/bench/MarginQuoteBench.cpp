// The margin report's work for one quote: a grid of 300 credit positions over 300 stocks of the
// scripted feed; per quote the strategy's symbol check, the visible rows' price and reference
// ratio and the account's maintenance ratio, as the window does, then the rows' part alone; the
// median over the runs.
// Usage: ovkmarginquote_bench [runs] (each run: 200 quotes).
#include <afxwin.h>

#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>
#include <QuoteDataMgr.h>
#include <StockKeyCache.h>
#include <ovTrade.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchProgram.h"
#include "FinanceQueryPreData.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"

namespace
{
CBenchProgram theApp("ovkmarginquote_bench");

const int kPositions = 300;
const int kQuotes = 200;
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);
    CScriptedStockFeed feed;
    std::vector<std::string> ids;
    std::vector<TDFRecord_F023> records((size_t)kPositions);
    for (int i = 0; i < kPositions; ++i)
    {
        ids.push_back(std::to_string(1000 + i));
        SetScriptedListedStock(feed, ids.back().c_str(), ScriptedLimitHeader(20261216, 5000, 5500, 4500));
        feed.Add(ids.back().c_str(), 1, 1, TradeTick(9 * 3600, 5000 + i, 1, 'B'));
        TDFRecord_F023& r = records[(size_t)i];
        strncpy(r.szSymbol, ids.back().c_str(), sizeof(r.szSymbol) - 1);
        r.nQuantity = 1000 * (1 + i % 5);
        r.nKind = i % 3 == 0 ? 6 : 5;
        r.dFirst = 40000.0 * (1 + i % 5);
        r.dSecond = r.nKind == 6 ? 30000.0 : 0.0;
    }
    CStockFeed* pOldFeed = ovStockSetFeed(&feed);
    // The stock data objects are made by the quote-data manager.
    CQuoteDataMgr quotes;
    SetQuoteDataMgr(&quotes);
    COrderHelper helper;
    helper.SetRecordCreditTDF(records.data(), kPositions);
    CStockKeyCache cache;
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 900, 600), NULL, 0);
    CAuthMatchReportCtrl grid;
    grid.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 900, 600), &host, 9705);
    CFinanceQueryPreData data;
    data.Setup(&grid);
    data.Fill(&grid, &helper, &cache, 1, SB_BOTTOM, -1, TRUE);
    CReportPainter painter;
    // The quoted stocks are those of the last rows, by the names the rows show; they must be
    // shown, or nothing would be timed.
    std::vector<CString> names;
    int nShown = 0;
    for (int i = 0; i < 10; ++i)
    {
        CXTPReportRecord* pRecord = grid.GetRows()->GetAt(kPositions - 1 - i)->GetRecord();
        names.push_back(static_cast<CXTPReportRecordItemText*>(pRecord->GetItem(0))->GetValue());
        nShown += data.UsesSymbol(&grid, &helper, &cache, names.back()) ? 1 : 0;
    }
    if (nShown != 10)
    {
        fprintf(stderr, "ovkmarginquote_bench: %d of the 10 quoted stocks shown (%d rows, last %s)\n", nShown,
                grid.GetRows()->GetCount(), (LPCTSTR)names[0]);
        return 1;
    }

    CBenchRuns quote("one quote of a shown stock, 300 positions", "us per quote", BENCH_US, 1);
    quote.Quiet().Runs(runs, kQuotes, kQuotes, [&](int n) {
        // A stock of the last page (the grid shows the bottom).
        const CString& strID = names[(size_t)(n % 10)];
        if (data.UsesSymbol(&grid, &helper, &cache, strID))
        {
            data.OnQuoteNotify(&grid, &helper, &cache, strID, 1);
            painter.CalcMaintenanceRatio(&helper, &cache);
        }
    });
    quote.Print(CBenchRuns::Format("%d quotes each", kQuotes).c_str());

    CBenchRuns rows("the visible rows alone, 300 positions", "us per quote", BENCH_US, 1);
    rows.Quiet().Runs(runs, kQuotes, kQuotes, [&](int n) {
        const CString& strID = names[(size_t)(n % 10)];
        if (data.UsesSymbol(&grid, &helper, &cache, strID))
            data.OnQuoteNotify(&grid, &helper, &cache, strID, 1);
    });
    rows.Print(CBenchRuns::Format("%d quotes each", kQuotes).c_str());

    grid.DestroyWindow();
    host.DestroyWindow();
    SetQuoteDataMgr(NULL);
    ovStockSetFeed(pOldFeed);
    return 0;
}
