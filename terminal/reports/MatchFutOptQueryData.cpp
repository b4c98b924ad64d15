/*
 * Lists futures and options orders with their fills, giving one order as many rows as it needs.
 * FillRows puts the order and its first fill in the main row, adds a second-leg row for a
 * combination, and then one row for each further fill. Cells are placed purely by the order of
 * adding, so blanks pad the extra rows to keep fills under columns 9 and 10 and the current price
 * at 11. UpdateQuoteCells relies on that position when a quote changes.
 */
#include "MatchFutOptQueryData.h"

#include <QuoteDataMgr.h>
#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "AuthMatchReportRecordItemText.h"
#include "MatchSortData.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"
#include "ReportScheme.h"

namespace {

// FillRows must add its cells in this order, and UpdateQuoteCells addresses the current price as
// item 11.
const ReportColumnDef kColumns[] = {
    REPORT_TEXT_COLUMN(0, 50101, 1), REPORT_TEXT_COLUMN(1, 50102, 0), REPORT_TEXT_COLUMN(2, 50211, 0),
    REPORT_TEXT_COLUMN(3, 50212, 1), REPORT_TEXT_COLUMN(4, 50213, 1), REPORT_TEXT_COLUMN(5, 50105, 1),
    REPORT_TEXT_COLUMN(6, 50106, 2), REPORT_TEXT_COLUMN(7, 50214, 2), REPORT_TEXT_COLUMN(8, 50108, 1),
    REPORT_TEXT_COLUMN(9, 50109, 2), REPORT_TEXT_COLUMN(10, 50215, 2), REPORT_TEXT_COLUMN(11, 50111, 2),
    REPORT_TEXT_COLUMN(12, 50112, 1),
};

CString Count(int n)
{
    CString str;
    str.Format("%d", n);
    return CReportData::DisplayNumber(str);
}

// Statuses 0 and 500 share one colour, 501 and 502 another, and the rest take colour 1.
int StatusColor(int nStatus)
{
    return nStatus == 0 || nStatus == 500 ? 32 : nStatus == 501 || nStatus == 502 ? 33 : 1;
}

int FillPriceColor(char cSide)
{
    return cSide == 'B' ? 34 : cSide == 'S' ? 35 : 1;
}

// Shows "--" when there is no quote manager or it knows no name for the source.
CString FuturesSource(const CString& strSource)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    CString strName;
    if (pQuotes != NULL && pQuotes->GetTradeName(1, strSource, strName))
        return strName;
    return "--";
}

// Pads a row with blank cells so that the next cell added lands in its proper column.
void AddEmpty(CXTPReportRecord* pRecord, int nCount, int nScheme)
{
    for (int i = 0; i < nCount; ++i)
        CReportData::AddCell(pRecord, "", 1, nScheme);
}

} // namespace

CString CMatchFutOptQueryData::GetTitle()
{
    return LoadText(50210);
}

// Values other than 0 and 1 give an empty text.
CString CMatchFutOptQueryData::OpenCloseText(int nOpenClose)
{
    return nOpenClose == 0 ? LoadText(50355) : nOpenClose == 1 ? LoadText(50356) : CString();
}

BOOL CMatchFutOptQueryData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kColumns);
}

// Captions 50190 to 50195, both ends included, get colour 137 and the others colour 1.
COLORREF CMatchFutOptQueryData::GetSummaryColor(UINT nCaption, int nScheme, BOOL)
{
    return CReportScheme::GetColor(nCaption >= 50190 && nCaption <= 50195 ? 137 : 1, nScheme);
}

// Needs a valid pCtrl. Returns FALSE only when the helper gives no order list.
BOOL CMatchFutOptQueryData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    CGroupOrderVector* pOrders = pHelper != NULL ? pHelper->ViewLayoutAuthMatch(3, 1, 0) : NULL;
    if (pOrders == NULL)
        return FALSE;
    for (const CGroupOrder* pOrder : *pOrders)
    {
        if (pOrder->strSymbolID.IsEmpty())
            continue;
        const BOOL bCombo = pOrder->nTradeType == 3;
        CStockKey* pStock = pCache != NULL ? pCache->Get(pOrder->strSymbolID) : NULL;
        // Stays NULL for a plain order and for a combination without a second symbol, so the code
        // below has to accept a NULL leg.
        CStockKey* pLeg2 = bCombo && pCache != NULL && !pOrder->strLeg2Symbol.IsEmpty() ? pCache->Get(pOrder->strLeg2Symbol) : NULL;
        // A stock made now has no quote yet.
        for (CStockKey* p : {pStock, pLeg2})
            if (p != NULL && !p->IsQuoteValid())
                p->UpdateQuote();
        const char cSide = pOrder->cSide;
        const int nStatus = pOrder->nStatusCode;
        // The colours go in as buy unfilled, buy filled, sell unfilled, sell filled: side B with
        // status 501 gives 149, side S with status 500 gives 148.
        const int nOrderColor = CMatchSortData::OrderColor(cSide, nStatus, 147, 149, 148, 150);
        const int nCount = pOrder->GetMatchCount();
        CGroupMatchInfo fill0;
        // FALSE means there is no fill yet, and the fill price and quantity cells then stay blank.
        const BOOL bFill0 = pOrder->GetMatchInfo(0, fill0);

        CXTPReportRecord* pRecord = new CXTPReportRecord;
        AddCell(pRecord, TimeText(pOrder->tOrder), 144, nScheme);
        AddCell(pRecord, pOrder->strOrderNo, 145, nScheme);
        AddCell(pRecord, StockName(pStock, pOrder->strSymbolID), 146, nScheme)
            ->SetTooltip(StockLink(pStock, pOrder->strSymbolID));
        // A combination's first fill gives its leg's side.
        const char cShownSide = bCombo && bFill0 && fill0.cSide != 0 ? fill0.cSide : cSide;
        AddCell(pRecord, SideText(cShownSide), nOrderColor, nScheme);
        AddCell(pRecord, OpenCloseText(pOrder->nOpenClose), nOrderColor, nScheme);
        AddCell(pRecord, NoteText(pOrder->nNote), 155, nScheme);
        // Price type 4 shows a fixed text in place of a number.
        AddCell(pRecord, pOrder->nPriceType == 4 ? LoadText(37229) : FormatReportPrice(pOrder->dPrice, pStock), nOrderColor,
                nScheme);
        AddCell(pRecord, Count(pOrder->nVolume), 160, nScheme);
        AddCell(pRecord, StatusText(nStatus), StatusColor(nStatus), nScheme);
        AddCell(pRecord, bFill0 ? FormatReportPrice(fill0.dPrice, pStock) : CString(), FillPriceColor(cShownSide), nScheme);
        AddCell(pRecord, bFill0 ? Count(fill0.nQuantity) : CString(), 165, nScheme);
        AddCell(pRecord, CurrentPriceText(pStock), ChangeColor(pStock, 37, 38, 39), nScheme);
        // A combination's main row ends at column 11, without a source cell.
        if (!bCombo)
            AddCell(pRecord, FuturesSource(pOrder->strSource), 1, nScheme);
        pCtrl->AddRecord(pRecord);

        if (bCombo)
        {
            // The second leg's row: its own fill (the second), else its own side and no fill.
            CGroupMatchInfo fill1;
            const BOOL bFill1 = pOrder->GetMatchInfo(1, fill1);
            const char cLegSide = bFill1 && fill1.cSide != 0 ? fill1.cSide : pOrder->cLeg2Side;
            CXTPReportRecord* pLeg = new CXTPReportRecord;
            // Two blanks, then name and side, then five blanks bring the fill price to column 9,
            // as in the main row.
            AddEmpty(pLeg, 2, nScheme);
            AddCell(pLeg, StockName(pLeg2, pOrder->strLeg2Symbol), 146, nScheme)
                ->SetTooltip(StockLink(pLeg2, pOrder->strLeg2Symbol));
            AddCell(pLeg, SideText(cLegSide), CMatchSortData::OrderColor(cLegSide, nStatus, 147, 149, 148, 150), nScheme);
            AddEmpty(pLeg, 5, nScheme);
            AddCell(pLeg, bFill1 ? FormatReportPrice(fill1.dPrice, pLeg2) : CString(), FillPriceColor(cLegSide), nScheme);
            AddCell(pLeg, bFill1 ? Count(fill1.nQuantity) : CString(), 165, nScheme);
            AddCell(pLeg, CurrentPriceText(pLeg2), ChangeColor(pLeg2, 37, 38, 39), nScheme);
            pCtrl->AddRecord(pLeg);
        }
        // Fills already shown are skipped: one for a plain order, two for a combination. A
        // combination with four fills gets the main row, the leg row and two more rows.
        for (int i = bCombo ? 2 : 1; i < nCount; ++i)
        {
            CGroupMatchInfo fill;
            pOrder->GetMatchInfo(i, fill);
            // Fills of a combination alternate between the legs, even ones for the first and odd
            // ones for the second, so fill 3 is formatted with the second leg's stock.
            CStockKey* pPriced = bCombo && i % 2 == 1 ? pLeg2 : pStock;
            // A fill without a side of its own takes the order's side for its colour.
            const char cFillSide = fill.cSide != 0 ? fill.cSide : cSide;
            CXTPReportRecord* pMore = new CXTPReportRecord;
            AddEmpty(pMore, 9, nScheme);
            AddCell(pMore, FormatReportPrice(fill.dPrice, pPriced), FillPriceColor(cFillSide), nScheme);
            AddCell(pMore, Count(fill.nQuantity), 165, nScheme);
            // The current price stays blank here, as the order's rows above already show it.
            AddCell(pMore, "", 1, nScheme);
            pCtrl->AddRecord(pMore);
        }
    }
    return TRUE;
}

// For a second-leg row pStock must be that leg's stock. The colour is set with the text because a
// new price can change the direction of the change.
void CMatchFutOptQueryData::UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme)
{
    CAuthMatchReportRecordItemText* pItem = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(11));
    if (pItem == NULL)
        return;
    pItem->SetValue(CurrentPriceText(pStock));
    SetCellColor(pItem, ChangeColor(pStock, 37, 38, 39), nScheme);
}
