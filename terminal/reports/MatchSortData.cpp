/*
 * Lists orders with their fills, using one sort flag to choose both the order list and the title.
 * FillRows puts an order and its first fill in one row and adds a padded row for each further
 * fill, so fills line up in columns 8 and 9. UpdateQuoteCells later rewrites only the current
 * price in column 10. OrderColor is also used by the futures and options report, which passes its
 * own colours.
 */
#include "MatchSortData.h"

#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"

namespace {

// The cell positions follow this table: 8 and 9 are the fill price and quantity, and 10 is the
// current price that UpdateQuoteCells looks for.
const ReportColumnDef kColumns[] = {
    REPORT_TEXT_COLUMN(0, 50101, 1), REPORT_TEXT_COLUMN(1, 50102, 1), REPORT_TEXT_COLUMN(2, 50103, 0),
    REPORT_TEXT_COLUMN(3, 50104, 1), REPORT_TEXT_COLUMN(4, 50105, 1), REPORT_TEXT_COLUMN(5, 50106, 2),
    REPORT_TEXT_COLUMN(6, 50107, 2), REPORT_TEXT_COLUMN(7, 50108, 1), REPORT_TEXT_COLUMN(8, 50109, 2),
    REPORT_TEXT_COLUMN(9, 50110, 2), REPORT_TEXT_COLUMN(10, 50111, 2), REPORT_TEXT_COLUMN(11, 50112, 1),
};

} // namespace

// Picks by side and status: 500 means unfilled, 501 and 502 filled. With the colours 27, 29, 28,
// 30, side B and status 501 give 29, and side S and status 500 give 28. An unknown side or another
// status, 0 included, gives colour 1.
int CMatchSortData::OrderColor(char cSide, int nStatus, int nBuyNone, int nBuyFilled, int nSellNone, int nSellFilled)
{
    const BOOL bFilled = nStatus == 501 || nStatus == 502;
    if (cSide == 'B' && nStatus == 500)
        return nBuyNone;
    if (cSide == 'B' && bFilled)
        return nBuyFilled;
    if (cSide == 'S' && nStatus == 500)
        return nSellNone;
    if (cSide == 'S' && bFilled)
        return nSellFilled;
    return 1;
}

CString CMatchSortData::GetTitle()
{
    // Flag 6 has its own title; the other flags share one.
    return LoadText(m_nSortFlag == 6 ? 50055 : 50031);
}

BOOL CMatchSortData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kColumns);
}

// Needs a valid pCtrl. Orders without a symbol are skipped, and FALSE is returned only when there
// is no order list.
BOOL CMatchSortData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    CGroupOrderVector* pOrders = pHelper != NULL ? pHelper->ViewLayoutAuthMatch(m_nSortFlag, 0, 0) : NULL;
    if (pOrders == NULL)
        return FALSE;
    for (const CGroupOrder* pOrder : *pOrders)
    {
        if (pOrder->strSymbolID.IsEmpty())
            continue;
        CStockKey* pStock = pCache != NULL ? pCache->Get(pOrder->strSymbolID) : NULL;
        const char cSide = pOrder->cSide;
        const int nStatus = pOrder->nStatusCode;
        const int nOrderColor = OrderColor(cSide, nStatus, 27, 29, 28, 30);
        const int nFillPriceColor = cSide == 'B' ? 34 : cSide == 'S' ? 35 : 1;

        CXTPReportRecord* pRecord = new CXTPReportRecord;
        AddCell(pRecord, TimeText(pOrder->tOrder), 19, nScheme);
        AddCell(pRecord, pOrder->strOrderNo, 20, nScheme);
        // AddCell returns the new cell, so the tooltip with the stock's link can be attached at
        // once.
        AddCell(pRecord, StockName(pStock, pOrder->strSymbolID), 21, nScheme)->SetTooltip(StockLink(pStock, pOrder->strSymbolID));
        AddCell(pRecord, KindText(pOrder->nTradeType, cSide), nOrderColor, nScheme);
        AddCell(pRecord, NoteText(pOrder->nNote), 26, nScheme);
        AddCell(pRecord, FormatReportPrice(pOrder->dPrice, pStock), nOrderColor, nScheme);
        AddCell(pRecord, QuantityText(pOrder->nVolume, pOrder->nOddLot), 31, nScheme);
        // Status 0 is coloured like 500 here, although OrderColor treats the two differently.
        AddCell(pRecord, StatusText(nStatus), nStatus == 0 || nStatus == 500 ? 32 : nStatus == 501 || nStatus == 502 ? 33 : 1,
                nScheme);
        CString strFillPrice, strFillQty;
        double dPrice = 0;
        int nQty = 0;
        // Without a first fill both texts stay empty, but their cells are still added so that the
        // price and source keep their columns.
        if (pOrder->GetMatchInfo(0, dPrice, nQty))
        {
            strFillPrice = FormatReportPrice(dPrice, pStock);
            strFillQty = QuantityText(nQty, pOrder->nOddLot);
        }
        AddCell(pRecord, strFillPrice, nFillPriceColor, nScheme);
        AddCell(pRecord, strFillQty, 36, nScheme);
        AddCell(pRecord, CurrentPriceText(pStock), ChangeColor(pStock, 37, 38, 39), nScheme);
        AddCell(pRecord, SourceText(pOrder->strSource), nOrderColor, nScheme);
        pCtrl->AddRecord(pRecord);

        // Starts at 1 because fill 0 is in the order's own row: three fills give that row and two
        // more.
        for (int i = 1; i < pOrder->GetMatchCount(); ++i)
        {
            pOrder->GetMatchInfo(i, dPrice, nQty);
            CXTPReportRecord* pMore = new CXTPReportRecord;
            // Eight blanks bring the fill price to column 8.
            for (int c = 0; c < 8; ++c)
                AddCell(pMore, "", 1, nScheme);
            AddCell(pMore, FormatReportPrice(dPrice, pStock), nFillPriceColor, nScheme);
            AddCell(pMore, QuantityText(nQty, pOrder->nOddLot), 36, nScheme);
            // The current price is shown only in the order's first row.
            AddCell(pMore, "", 1, nScheme);
            pCtrl->AddRecord(pMore);
        }
    }
    return TRUE;
}

// Rows for further fills also have a text cell at position 10, so calling this on one of them
// would write a price there. A cell of another type is left alone.
void CMatchSortData::UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme)
{
    CAuthMatchReportRecordItemText* pItem = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(10));
    if (pItem == NULL)
        return;
    pItem->SetValue(CurrentPriceText(pStock));
    SetCellColor(pItem, ChangeColor(pStock, 37, 38, 39), nScheme);
}
