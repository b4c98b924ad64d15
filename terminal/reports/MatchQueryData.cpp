/*
 * Lists fills, one row each, with the stock's current price, change and volume beside them.
 * FillRows writes the rows from the order helper's list but leaves the change cell blank.
 * UpdateQuoteCells fills that cell and rewrites its two neighbours when a quote arrives. Both
 * share the text helpers here, so a missing price volume or change looks the same wherever it is
 * written.
 */
#include "MatchQueryData.h"

#include <StockKeyCache.h>
#include <ValueFormat.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"

namespace {

// Columns 7 to 9 hold the quote cells, and UpdateQuoteCells finds them by position, so they must
// stay next to each other in this order.
const ReportColumnDef kFillColumns[] = {
    REPORT_TEXT_COLUMN(0, 50121, 1), REPORT_TEXT_COLUMN(1, 50122, 0), REPORT_TEXT_COLUMN(2, 50123, 1),
    REPORT_TEXT_COLUMN(3, 50124, 2), REPORT_TEXT_COLUMN(4, 50125, 2), REPORT_TEXT_COLUMN(5, 50126, 2),
    REPORT_TEXT_COLUMN(6, 50127, 1), REPORT_TEXT_COLUMN(7, 50128, 2), REPORT_TEXT_COLUMN(8, 50129, 2),
    REPORT_TEXT_COLUMN(9, 50130, 2), REPORT_TEXT_COLUMN(10, 50131, 1),
};

// Gives "--" without a stock or without a volume. The no-value mark is tested on the raw integer,
// before the conversion to double and the formatting.
CString VolumeText(CStockKey* pStock)
{
    CString strText = "--";
    if (pStock == NULL)
        return strText;
    const INT32 nVolume = pStock->GetField(52);
    if (nVolume == (INT32)OVSTOCK_NOVALUE)
        return strText;
    FormatStockVolumeField(pStock, strText, (double)nVolume, 52);
    return CReportData::DisplayNumber(strText);
}

// A result of zero or less from GetFieldString counts as no change available and shows "--".
CString ChangeText(CStockKey* pStock)
{
    CString strText;
    if (pStock == NULL || pStock->GetFieldString(78, strText, 1) <= 0)
        return "--";
    return strText;
}

} // namespace

CString CMatchQueryData::GetTitle()
{
    return LoadText(50060);
}

BOOL CMatchQueryData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kFillColumns);
}

// Needs a valid pCtrl. An absent list returns FALSE, while an empty one returns TRUE with no rows
// added.
BOOL CMatchQueryData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    CGroupOrderVector* pFills = pHelper != NULL ? pHelper->ViewLayoutMatch(3) : NULL;
    if (pFills == NULL)
        return FALSE;
    for (const CGroupOrder* pFill : *pFills)
    {
        if (pFill->strSymbolID.IsEmpty())
            continue;
        CStockKey* pStock = pCache != NULL ? pCache->Get(pFill->strSymbolID) : NULL;
        // The side colours the fill's own cells, 0 to 6; the quote cells take the colour of the
        // price change instead.
        const int nSide = pFill->cSide == 'B' ? 56 : pFill->cSide == 'S' ? 57 : 1;
        const int nChange = ChangeColor(pStock, 58, 59, 60);
        CString strAmount;
        // Two decimals are fixed before the display formatting, so 1234.5 becomes 1234.50 first.
        strAmount.Format("%.2f", pFill->dFillAmount);
        CXTPReportRecord* pRecord = new CXTPReportRecord;
        AddCell(pRecord, pFill->strOrderNo, nSide, nScheme);
        AddCell(pRecord, StockName(pStock, pFill->strSymbolID), nSide, nScheme)->SetTooltip(StockLink(pStock, pFill->strSymbolID));
        AddCell(pRecord, SideText(pFill->cSide), nSide, nScheme);
        AddCell(pRecord, QuantityText(pFill->nVolume, pFill->nOddLot), nSide, nScheme);
        AddCell(pRecord, FormatReportPrice(pFill->dPrice, pStock), nSide, nScheme);
        AddCell(pRecord, DisplayNumber(strAmount), nSide, nScheme);
        AddCell(pRecord, TimeText(pFill->tOrder), nSide, nScheme);
        AddCell(pRecord, CurrentPriceText(pStock), nChange, nScheme);
        // Holds the place of the change column. Without this cell the volume and source would move
        // one column left, and UpdateQuoteCells would miss its targets.
        AddCell(pRecord, "", nChange, nScheme);
        AddCell(pRecord, VolumeText(pStock), nChange, nScheme);
        AddCell(pRecord, SourceText(pFill->strSource), 1, nScheme);
        pCtrl->AddRecord(pRecord);
    }
    return TRUE;
}

// Writes cells 7, 8 and 9 from texts in the same order, all in one colour. Both arguments are
// taken from the current quote, so update the stock before calling.
void CMatchQueryData::UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme)
{
    const int nChange = ChangeColor(pStock, 58, 59, 60);
    const CString texts[3] = {CurrentPriceText(pStock), ChangeText(pStock), VolumeText(pStock)};
    for (int c = 0; c < 3; ++c)
    {
        CAuthMatchReportRecordItemText* pItem = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(7 + c));
        // A cell of another type is skipped, and the remaining ones are still updated.
        if (pItem == NULL)
            continue;
        pItem->SetValue(texts[c]);
        SetCellColor(pItem, nChange, nScheme);
    }
}
