/*
 * Builds an order report in which each fill of an order has a row of its own. FillRows reads the
 * grouped orders from the helper, looks up the stock in the cache and adds records to the grid,
 * while shared functions such as QuantityText and AddCell make the text and colour of the cells.
 * The order's own details stand on its first row and are blank on the rows below it.
 */
#include "MatchTradeMergerData.h"

#include <StockKeyCache.h>
#include <ValueFormat.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"

#include "MatchSortData.h"

namespace {

// FillRows adds its cells in this order: six for the order, five for the fill and one for the
// source, so the table and the AddCell calls have to change together.
const ReportColumnDef kCashColumns[] = {
    REPORT_TEXT_COLUMN(0, 50141, 1), REPORT_TEXT_COLUMN(1, 50142, 0), REPORT_TEXT_COLUMN(2, 50143, 1),
    REPORT_TEXT_COLUMN(3, 50144, 2), REPORT_TEXT_COLUMN(4, 50145, 2), REPORT_TEXT_COLUMN(5, 50146, 2),
    REPORT_TEXT_COLUMN(6, 50147, 2), REPORT_TEXT_COLUMN(7, 50148, 2), REPORT_TEXT_COLUMN(8, 50149, 2),
    REPORT_TEXT_COLUMN(9, 50150, 2), REPORT_TEXT_COLUMN(10, 50151, 2), REPORT_TEXT_COLUMN(11, 50152, 1),
};

} // namespace

CString CMatchTradeMergerData::GetTitle()
{
    return LoadText(50080);
}

BOOL CMatchTradeMergerData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kCashColumns);
}

BOOL CMatchTradeMergerData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    CGroupOrderVector* pOrders = pHelper != NULL ? pHelper->ViewLayoutAuthMatch(8, 0, 1) : NULL;
    // Without an order list the FALSE makes Fill return before it fits columns or populates rows.
    if (pOrders == NULL)
        return FALSE;
    for (const CGroupOrder* pOrder : *pOrders)
    {
        if (pOrder->strSymbolID.IsEmpty())
            continue;
        CStockKey* pStock = pCache != NULL ? pCache->Get(pOrder->strSymbolID) : NULL;
        const char cSide = pOrder->cSide;
        const int nOrderColor = CMatchSortData::OrderColor(cSide, pOrder->nStatusCode, 84, 86, 85, 87);
        const int nSideColor = cSide == 'B' ? 92 : cSide == 'S' ? 93 : 1;
        const int nFills = pOrder->GetMatchCount();
        // An order with no fills still gets one row; with three fills it gets three, and the order
        // cells are filled at i == 0.
        for (int i = 0; i < (nFills > 0 ? nFills : 1); ++i)
        {
            CXTPReportRecord* pRecord = new CXTPReportRecord;
            if (i == 0)
            {
                AddCell(pRecord, pOrder->strOrderNo, 77, nScheme);
                AddCell(pRecord, StockName(pStock, pOrder->strSymbolID), 78, nScheme)
                    ->SetTooltip(StockLink(pStock, pOrder->strSymbolID));
                AddCell(pRecord, KindText(pOrder->nTradeType, cSide), nOrderColor, nScheme);
                AddCell(pRecord, QuantityText(pOrder->nVolume, pOrder->nOddLot), 83, nScheme);
                AddCell(pRecord, FormatReportPrice(pOrder->dPrice, pStock), nOrderColor, nScheme);
                AddCell(pRecord, TimeText(pOrder->tOrder), 88, nScheme);
            }
            else
            {
                // Blank cells keep the fill cells at positions 6 to 10, since a cell's place in
                // the record comes from the order of the AddCell calls.
                for (int c = 0; c < 6; ++c)
                    AddCell(pRecord, "", 1, nScheme);
            }
            CGroupMatchInfo info;
            if (pOrder->GetMatchInfo(i, info))
            {
                CString strAmount;
                strAmount.Format("%d", (int)info.dAmount);
                AddCell(pRecord, QuantityText(info.nQuantity, pOrder->nOddLot), 89, nScheme);
                AddCell(pRecord, QuantityText(info.nCumQuantity, pOrder->nOddLot), nSideColor, nScheme);
                AddCell(pRecord, FormatReportPrice(info.dPrice, pStock), nSideColor, nScheme);
                AddCell(pRecord, DisplayNumber(strAmount), nSideColor, nScheme);
                AddCell(pRecord, TimeText(info.tTime), 96, nScheme);
            }
            else
            {
                // Five blanks keep the source cell at position 11.
                for (int c = 0; c < 5; ++c)
                    AddCell(pRecord, "", 1, nScheme);
            }
            if (i == 0)
                AddCell(pRecord, SourceText(pOrder->strSource), 1, nScheme);
            pCtrl->AddRecord(pRecord);
        }
    }
    return TRUE;
}
