/*
 * Fills a report with one row per credit record and keeps its price and ratio cells current.
 * FillRows builds the rows from the order helper's credit list and stores each record's list
 * position in its row. RefreshVisibleQuotes and OnQuoteNotify later use that position to get back
 * to the credit record, and the name shown in column 0 to match the stock. Both then pass the row
 * to UpdateRow, which recomputes the ratio from the new price.
 */
#include "FinanceQueryPreData.h"

#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <math.h>

#include "AuthMatchReportRecordItemText.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "ReportPainter.h"

namespace {

// Column positions are used as plain numbers below: 0 is the stock name used for matching, 7 the
// ratio and 8 the price. Moving a column means changing FillRows, UpdateRow and the name lookups
// too.
const ReportColumnDef kColumns[] = {
    REPORT_TEXT_COLUMN(0, 50160, 0), REPORT_TEXT_COLUMN(1, 50161, 1), REPORT_TEXT_COLUMN(2, 50162, 2),
    REPORT_TEXT_COLUMN(3, 50163, 1), REPORT_TEXT_COLUMN(4, 50164, 2), REPORT_TEXT_COLUMN(5, 50165, 2),
    REPORT_TEXT_COLUMN(6, 50166, 2), REPORT_TEXT_COLUMN(7, 50167, 2), REPORT_TEXT_COLUMN(8, 50168, 2),
};

// Rounds to a whole number before the display formatting, so 1234.6 becomes 1235.
CString Amount(double d)
{
    CString str;
    str.Format("%.0f", d);
    return CReportData::DisplayNumber(str);
}

// The input is already in percent: 12.5 gives "12.50%".
CString Percent(double d)
{
    CString str;
    str.Format("%.2f%s", d, "%");
    return str;
}

// A missing record, or a cell that is not a text item, is skipped silently.
void SetCell(CXTPReportRecord* pRecord, int nColumn, const CString& strText)
{
    CXTPReportRecordItemText* pItem =
        pRecord != NULL ? dynamic_cast<CXTPReportRecordItemText*>(pRecord->GetItem(nColumn)) : NULL;
    if (pItem != NULL)
        pItem->SetValue(strText);
}

// Uses the position stored by FillRows, not the row number, as the two differ once entries are
// skipped or rows are sorted. The range check covers a list that has become shorter since. The
// pointer refers into the vector and must not be kept across a change to it.
const CCreditRecord* CreditOfRow(CXTPReportRecord* pRecord, CCreditVector* pCredits)
{
    const CListReportRecord* pList = dynamic_cast<const CListReportRecord*>(pRecord);
    if (pList == NULL || pCredits == NULL || pList->GetIndex() < 0 || pList->GetIndex() >= (int)pCredits->size())
        return NULL;
    return &(*pCredits)[(size_t)pList->GetIndex()];
}

} // namespace

CString CFinanceQueryPreData::GetTitle()
{
    return LoadText(50170);
}

BOOL CFinanceQueryPreData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kColumns);
}

// The quote is an integer scaled by the stock's decimals: 12345 with 2 decimals is 123.45. On
// FALSE dPrice is left untouched.
BOOL CFinanceQueryPreData::CurrentPrice(CStockKey* pStock, double& dPrice)
{
    if (pStock == NULL)
        return FALSE;
    const INT32 nPrice = pStock->GetField(48);
    if (nPrice == OVSTOCK_NOVALUE)
        return FALSE;
    dPrice = nPrice / pow(10.0, pStock->GetDecimalPt());
    return TRUE;
}

// Kind 5 gives the market value as a percentage of dFirst; kind 6 gives dFirst plus dSecond as a
// percentage of the market value. At price 50 and quantity 1000 the value is 50000: kind 5 with
// dFirst 30000 gives about 166.67, kind 6 with 45000 and 40000 gives 170. Use dRatio only when the
// result is TRUE.
BOOL CFinanceQueryPreData::ReferenceRatio(const CCreditRecord& credit, CStockKey* pStock, double& dRatio)
{
    double dPrice = 0;
    if ((credit.nKind != 5 && credit.nKind != 6) || !CurrentPrice(pStock, dPrice))
        return FALSE;
    const double dValue = dPrice * credit.nQuantity;
    const double dDivisor = credit.nKind == 5 ? credit.dFirst : dValue;
    // Reached by kind 5 with a zero dFirst, or by kind 6 with a zero price or quantity.
    if (dDivisor == 0)
        return FALSE;
    dRatio = (credit.nKind == 5 ? dValue : credit.dSecond + credit.dFirst) / dDivisor * 100;
    return isfinite(dRatio) ? TRUE : FALSE;
}

// Needs a valid pCtrl. Returns FALSE only when there is no credit list; an empty list adds no rows
// and still returns TRUE.
BOOL CFinanceQueryPreData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    CCreditVector* pCredits = pHelper != NULL ? pHelper->ViewLayoutCredit() : NULL;
    if (pCredits == NULL)
        return FALSE;
    for (size_t i = 0; i < pCredits->size(); ++i)
    {
        const CCreditRecord& c = (*pCredits)[i];
        if (c.strSymbol.IsEmpty())
            continue;
        CStockKey* pStock = pCache != NULL ? pCache->Get(c.strSymbol) : NULL;
        // A stock made now has no quote yet.
        if (pStock != NULL && !pStock->IsQuoteValid())
            pStock->UpdateQuote();
        const int nColor = c.nKind == 5 ? 132 : c.nKind == 6 ? 133 : 1;
        CString texts[9];
        texts[0] = StockName(pStock, c.strSymbol);
        texts[1] = c.nKind == 5 ? LoadText(37158) : c.nKind == 6 ? LoadText(37159) : CString();
        // Integer division drops the remainder, so 2500 shows as 2.
        texts[2].Format("%d", c.nQuantity / 1000);
        texts[2] = DisplayNumber(texts[2]);
        if (c.tDate != 0)
            texts[3] = CTime(c.tDate).Format("%Y/%m/%d");
        texts[4] = Amount(c.dFirst);
        texts[5] = Amount(c.dSecond);
        texts[6] = Percent(c.dRatio);
        // Other kinds have no ratio and keep an empty cell, while "--" marks a ratio that could
        // not be worked out.
        if (c.nKind == 5 || c.nKind == 6)
        {
            double dRatio = 0;
            texts[7] = ReferenceRatio(c, pStock, dRatio) ? Percent(dRatio) : CString("--");
        }
        texts[8] = CurrentPriceText(pStock);
        // The position counts skipped entries too: if entry 0 has no symbol, the first row carries
        // 1. CreditOfRow depends on this.
        CListReportRecord* pRecord = new CListReportRecord((int)i);
        for (int n = 0; n < 9; ++n)
        {
            CAuthMatchReportRecordItemText* pItem = AddCell(pRecord, texts[n], nColor, nScheme);
            if (n == 0)
                pItem->SetTooltip(StockLink(pStock, c.strSymbol));
        }
        pCtrl->AddRecord(pRecord);
    }
    return TRUE;
}

// Needs a non-NULL stock whose quote the caller has just updated. bNoPriceDash chooses between
// "--" and an empty cell when there is no price; a ratio that cannot be computed empties its cell.
void CFinanceQueryPreData::UpdateRow(CXTPReportRecord* pRecord, const CCreditRecord& credit, CStockKey* pStock,
                                     BOOL bNoPriceDash)
{
    CString strPrice;
    if (pStock->GetFieldString(48, strPrice, 0) <= 0)
        strPrice = bNoPriceDash ? "--" : "";
    SetCell(pRecord, 8, strPrice);
    double dRatio = 0;
    SetCell(pRecord, 7, ReferenceRatio(credit, pStock, dRatio) ? Percent(dRatio) : CString());
}

BOOL CFinanceQueryPreData::RefreshVisibleQuotes(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache,
                                                int)
{
    CCreditVector* pCredits = pHelper != NULL ? pHelper->ViewLayoutCredit() : NULL;
    if (pCtrl == NULL || pCtrl->GetSafeHwnd() == NULL || pCredits == NULL || pCache == NULL ||
        pCtrl->GetRecords()->GetCount() == 0)
        return FALSE;
    // This starting range is empty, so the loop does nothing unless GetConsideredRows sets one.
    int nFirst = 0, nLast = -1;
    GetConsideredRows(pCtrl, TRUE, nFirst, nLast);
    CXTPReportRows* pRows = pCtrl->GetRows();
    for (int i = nFirst; i <= nLast; ++i)
    {
        CXTPReportRecord* pRecord = pRows->GetAt(i)->GetRecord();
        const CCreditRecord* pCredit = CreditOfRow(pRecord, pCredits);
        const CString strName = CellText(pRecord, 0);
        // The lookup goes by the displayed name, so a row with an empty name cell, or without a
        // credit record, is passed over.
        CStockKey* pStock = pCredit != NULL && !strName.IsEmpty() ? pCache->FindByName(strName) : NULL;
        if (pStock == NULL)
            continue;
        pStock->UpdateQuote();
        UpdateRow(pRecord, *pCredit, pStock, TRUE);
    }
    // One redraw after the loop covers all changed rows.
    pCtrl->RedrawControl();
    return TRUE;
}

// Updates the stock's quote once and then every considered row that shows its name, since several
// credit records can belong to one stock. Returns TRUE even if no row matched.
BOOL CFinanceQueryPreData::OnQuoteNotify(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache,
                                         LPCTSTR pszSymbol, int)
{
    CCreditVector* pCredits = pHelper != NULL ? pHelper->ViewLayoutCredit() : NULL;
    CStockKey* pStock = pCache != NULL && pszSymbol != NULL ? pCache->FindByName(pszSymbol) : NULL;
    if (pCtrl == NULL || pStock == NULL || pCredits == NULL)
        return FALSE;
    pStock->UpdateQuote();
    int nFirst = 0, nLast = -1;
    GetConsideredRows(pCtrl, FALSE, nFirst, nLast);
    CXTPReportRows* pRows = pCtrl->GetRows();
    for (int i = nFirst; i <= nLast; ++i)
    {
        CXTPReportRecord* pRecord = pRows->GetAt(i)->GetRecord();
        const CCreditRecord* pCredit = CreditOfRow(pRecord, pCredits);
        if (pCredit != NULL && CellText(pRecord, 0) == pStock->GetName())
            UpdateRow(pRecord, *pCredit, pStock, FALSE);
    }
    pCtrl->RedrawControl();
    return TRUE;
}

// Tests the names shown in column 0, not the credit list, so a stock counts as used only while a
// record displays it.
BOOL CFinanceQueryPreData::UsesSymbol(COvkReportCtrl* pCtrl, COrderHelper*, CStockKeyCache* pCache, LPCTSTR pszSymbol)
{
    CStockKey* pStock = pCache != NULL && pszSymbol != NULL ? pCache->FindByName(pszSymbol) : NULL;
    if (pCtrl == NULL || pStock == NULL)
        return FALSE;
    return !RecordsShowing(pCtrl, 0, pStock->GetName()).empty();
}
