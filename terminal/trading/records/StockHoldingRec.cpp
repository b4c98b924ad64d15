// The domestic real-time holding row.
#include "StockHoldingRec.h"

#include <Order.h>
#include <ovTrade.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"

// Lays out one holding as nineteen cells and paints them all on one background. The order is
// attached even when missing buttons leave the row without cells.
IMPLEMENT_DYNCREATE(CStockHoldingRec, CStockTradeRec)

CStockHoldingRec::CStockHoldingRec(CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL || pButtons == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0)));
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CReportRecordItemPriceRT(_T("")));
    const int depository[5] = {o.nHoldYesterday, o.nTodayBuyOrders, o.nTodaySellOrders, o.nTodayBought, o.nTodaySold};
    // Three sets of five figures fill items 3 to 17, each in the order of the depository array, so
    // the final cell is item 18.
    for (const int* pSet : {depository, o.nMarginHold, o.nShortHold})
        for (int i = 0; i < 5; ++i)
            AddItem(new CReportRecordItemNumber(pSet[i], _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(0, _T("%.0f"), -1));
}

void CStockHoldingRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    // Set after the base call so that colour 29 replaces its background.
    pItemMetrics->clrBackground = GetColor(29);
}
