// The strategy comparison's quote notice with automatic calculation: a quote of one call of a
// bull call spread's list (strikes 6,000 to 8,000, 20 rows, the call in two of them) recalculates
// the rows holding it; and "重新計算" of all rows. The median time of each.
// Usage: ovkstrategycompare_bench [runs]
#include <afxwin.h>

#include <OptionSeriesFixture.h>
#include <ovTrade.h>

#include "BenchProgram.h"
#include "RuleBase.h"
#include "StrategyCompareDlg.h"
#include "StrategyPane.h"
#include "TradeColorTable.h"

namespace
{
CBenchProgram theApp("ovkstrategycompare_bench");
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    COptionSeriesFixture series;
    series.SetSeries(6000, 8000, 100, 1, TRUE, 7000, 7050);
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, 100, 100), NULL, 0);
    CStrategyPane pane;
    pane.SetRule(CRuntimeClass::FromName("CRule02"), "TXO00.TF");
    CStrategyCompareDlg dlg(&pane, &parent);
    dlg.Create(IDD_STRATEGY_COMPARE, &parent);
    dlg.SendMessage(WM_COMMAND, IDC_SC_AUTOCALC);
    const CString strSymbol = COptionSeriesFixture::OptionOf(7000, 1, 0)->m_strSymbol;

    CBenchRuns quote("quote notice: the rows holding the symbol recalculated", "ms per quote", BENCH_MS, 3);
    quote.Quiet().Runs(runs, 20, 20, [&](int) { dlg.SendMessage(KN_NOTIFY_MESSAGE, 4, (LPARAM)(LPCSTR)strSymbol); });
    quote.Print(CBenchRuns::Format("%d rows, 2 holding the symbol", dlg.GetList().GetItemCount()).c_str());
    CBenchRuns all("recalculation of every row", "ms per recalculation", BENCH_MS, 2);
    all.Quiet().Runs(runs, 5, 5, [&](int) { dlg.SendMessage(WM_COMMAND, IDC_SC_RECALC); });
    all.Print(CBenchRuns::Format("%d rows", dlg.GetList().GetItemCount()).c_str());
    dlg.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
