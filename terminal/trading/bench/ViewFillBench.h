// The fill of a trading view's grid timed: the view (trade type 0) made on a 1180 x 760 child of
// a hidden 1200 x 800 window and given its initial update, then FillRows of one result run and
// the median per fill printed with the grid's row count. 1 when a window cannot be made.
#pragma once

#include <afxpriv.h>
#include <afxwin.h>

#include "BenchProgram.h"
#include "TradeColorTable.h"

template <class View, class Result> int RunViewFillBench(int runs, const Result& result, const char* pszWhat)
{
    InstallTradeColorTable();
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800), NULL, 0))
        return 1;
    View* pView = new View;   // deleted with its window
    pView->SetViewData(0);
    if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1180, 760), &parent, 0xE900))
        return 1;
    pView->SendMessage(WM_INITIALUPDATE);

    CBenchRuns fill(pszWhat, "ms per fill", BENCH_MS, 1);
    fill.Quiet().Runs(runs, 1, 1, [&](int) { pView->FillRows(result); });
    fill.Print(CBenchRuns::Format("%d rows", pView->GetGrid()->GetRecords()->GetCount()).c_str());
    pView->DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
