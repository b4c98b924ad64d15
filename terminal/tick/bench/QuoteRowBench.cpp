// Formatting speed of the quote row model: 1,000 symbols over 12 fields (ID, name, price, change,
// change ratio, volume, total volume, time, bid, ask and two depth sizes); each run updates
// every row 20 times with a new price and a new trade, which formats every cell anew. Prints
// the rows formatted per second of each run and the median.
//   ovkquoterow_bench [runs]   (runs default 15)
#include <afxwin.h>

#include "BenchProgram.h"
#include "FakeQuoteStock.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteRowModel.h"
#include "TickBARowList.h"
#include "ovSymbol.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
CBenchProgram theApp("ovkquoterow_bench");

const int kRows = 1000;
const int kUpdates = 20;
const int kFields[] = {1, 2, 48, 78, 79, 51, 52, 47, 49, 50, 101, 102};
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 15);

    // The user is entitled to the symbols' exchange, so volumes get their display forms.
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "row bench", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0))
        return 1;
    CQuoteDataMgr mgr;
    if (!mgr.Create(&parent, 1001))
        return 1;
    mgr.Init();
    CSymbolTableMgr* pTable = mgr.GetSymbolTable();
    std::string cell("2330.TW");
    cell.resize(15, ' ');
    if (pTable == NULL || !pTable->AddSymbols(1, cell.c_str(), 1))
        return 1;
    CStringArray arrExch;
    arrExch.Add("1");
    pTable->SetAuthorizedExch(arrExch);
    CQuoteDataMgr* pOld = SwapQuoteDataMgr(&mgr);

    std::vector<std::unique_ptr<CFakeQuoteStock>> stocks;
    CFakeSource source;
    CDWordArray arrIndexes;
    for (int i = 0; i < kRows; ++i)
    {
        stocks.emplace_back(new CFakeQuoteStock("2330.TW", 1, 0));
        CFakeQuoteStock& s = *stocks.back();
        s.SetText(1, "2330.TW").SetText(2, "TSMC");
        s.Set(48, 50000 + i, "500.00").Set(78, 150, "+1.50").Set(79, 30, "0.30%").Set(51, 1234);
        s.Set(52, 4567890).Set(47, 33000, "09:10:00").Set(49, 49990, "499.90").Set(50, 50010, "500.10");
        s.Set(22, 120).Set(32, 340).Set(128, 1000).Set(12, 1).Set(5, 0);
        source.m_stocks.push_back(&s);
        arrIndexes.Add((DWORD)i);
    }
    CQuoteRowModel model;
    model.BuildFromFields(&source, kFields, (int)(sizeof(kFields) / sizeof(kFields[0])), arrIndexes);
    CTickBARowList cache;

    // A rate: each run's rows divided by its time.
    CBenchRuns rates("quote rows formatted", "rows per second", 1.0, 0);
    int nChanged = 0;
    for (int run = 0; run < runs; ++run)
    {
        const double t0 = BenchSeconds();
        for (int u = 0; u < kUpdates; ++u)
            for (int i = 0; i < kRows; ++i)
            {
                CFakeQuoteStock& s = *stocks[i];
                s.Set(48, 50000 + i + (run * kUpdates + u) % 7);
                nChanged += model.UpdateRow(&s, i, &cache, TRUE) ? 1 : 0;
            }
        rates.AddRun(kRows * kUpdates / (BenchSeconds() - t0));
    }
    rates.Counting("runs").Print(CBenchRuns::Format("%d fields per row, %d updates changed",
                                                    (int)(sizeof(kFields) / sizeof(kFields[0])), nChanged).c_str());

    SwapQuoteDataMgr(pOld);
    mgr.Fini();
    mgr.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
