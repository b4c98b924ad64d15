// One quote of a leg of a four-leg option position with automatic calculation: the leg's price
// taken, the position calculated over its price range (1,001 points a curve) and the payoff chart
// repainted into a memory DC; the median time per quote.
// Usage: ovkstrategyquote_bench [runs]
#include <afxwin.h>

#include <Order.h>
#include <OptionSeriesFixture.h>
#include <ovTrade.h>

#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "StrategyChartWnd.h"
#include "StrategyLegList.h"
#include "TradeColorTable.h"

namespace
{
CBenchProgram theApp("ovkstrategyquote_bench");
} // namespace

int main(int argc, char** argv)
{
    const int runs = theApp.Start(argc, argv, 9);
    InstallTradeColorTable();
    COptionSeriesFixture series;
    const struct
    {
        int strike, callPut;
        char side;
    } legs[4] = {{9800, 2, 'B'}, {9900, 2, 'S'}, {10100, 1, 'S'}, {10200, 1, 'B'}};
    std::vector<std::unique_ptr<COrder>> orders;
    CStrategyLegList list;
    StockMgr().AddPoolStockKey("TXO00.TF");
    for (const auto& leg : legs)
    {
        const CSymbolInfoFutOpt* pInfo = COptionSeriesFixture::Option(leg.strike, leg.callPut);
        COrder* pOrder = new COrder;
        pOrder->nDealKind = KR_DEAL_OPTION;
        pOrder->strSymbolID = pInfo->m_strSymbol;
        pOrder->strSymbolName = pInfo->m_strName;
        pOrder->cSide = leg.side;
        pOrder->nVolume = 1;
        orders.emplace_back(pOrder);
        StockMgr().AddPoolStockKey(pInfo->m_strSymbol);
        list.AddLeg(pOrder);
    }
    list.m_nHoldingDays = 5;   // time value left: the model's full path
    CStrategyChartWnd chart;
    chart.SetLegList(&list);
    CClientDC screen(NULL);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 640, 360);
    dc.SelectObject(&bitmap);
    const CRect rc(0, 0, 640, 360);

    double greeks[5] = {};
    int nPoints = 0;
    CBenchRuns quote("quote of a leg: prices, calculation of 4 legs and chart repaint", "ms per quote", BENCH_MS, 2);
    quote.FlushGdi().Quiet().Runs(runs, 5, 10, [&](int i) {
        list.UpdatePrice(orders[(size_t)(i % 4)]->strSymbolID);
        list.Calculate(10000, 0.01, 0.2, greeks);
        nPoints = list.GetPointCount();
        chart.Draw(&dc, rc);
    });
    quote.Print(CBenchRuns::Format("%d points a curve, 5 curves", nPoints).c_str());
    return 0;
}
