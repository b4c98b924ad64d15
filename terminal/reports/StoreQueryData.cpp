/*
 * Fills a report grid with one row for each holding that has a symbol: the stock's name, then
 * sixteen counts, under a two-row header with three column groups. The column table, the group
 * table and the order of the AddCell calls in FillRows all number the items in the same way, so
 * they must be changed together.
 */
#include "StoreQueryData.h"

#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include "AuthMatchReportRecordItemText.h"
#include "FinanceQueryPreData.h"
#include "OvkReportColumn.h"
#include "OvkReportCtrl.h"
#include "OvkReportHeader.h"
#include "OvkReportPaintManager.h"

namespace {

#define STORE_COLUMN(i, caption, align) {RUNTIME_CLASS(COvkReportColumn), i, caption, 60, -1, 0, align, 0, 1, 0}

// Items 1 to 15 use the same five captions three times over, so only the group captions tell them
// apart. Item 16 stands outside the groups.
const ReportColumnDef kColumns[] = {
    STORE_COLUMN(0, 50230, 0),  STORE_COLUMN(1, 50234, 2),  STORE_COLUMN(2, 50235, 2),  STORE_COLUMN(3, 50236, 2),
    STORE_COLUMN(4, 50237, 2),  STORE_COLUMN(5, 50238, 2),  STORE_COLUMN(6, 50234, 2),  STORE_COLUMN(7, 50235, 2),
    STORE_COLUMN(8, 50236, 2),  STORE_COLUMN(9, 50237, 2),  STORE_COLUMN(10, 50238, 2), STORE_COLUMN(11, 50234, 2),
    STORE_COLUMN(12, 50235, 2), STORE_COLUMN(13, 50236, 2), STORE_COLUMN(14, 50237, 2), STORE_COLUMN(15, 50238, 2),
    STORE_COLUMN(16, 50239, 2),
};

// Caption, first item and count of each group.
const struct
{
    UINT nCaption;
    int nFirst;
    int nCount;
} kGroups[] = {{50231, 1, 5}, {50232, 6, 5}, {50233, 11, 5}};

} // namespace

CString CStoreQueryData::GetTitle()
{
    return LoadText(50171);
}

BOOL CStoreQueryData::SetupHeader(COvkReportCtrl* pCtrl)
{
    if (pCtrl == NULL || pCtrl->GetSafeHwnd() == NULL)
        return FALSE;
    pCtrl->SetReportHeader(new COvkReportHeader(pCtrl, pCtrl->GetColumns(), 2));
    // Read back from the control so that the groups go into the header it actually holds; a header
    // of another type ends the setup with FALSE.
    COvkReportHeader* pHeader = dynamic_cast<COvkReportHeader*>(pCtrl->GetReportHeader());
    if (pHeader == NULL)
        return FALSE;
    for (const auto& g : kGroups)
    {
        CArray<int, int>* pItems = pHeader->AddGroup(LoadText(g.nCaption));
        // Items run on from nFirst: the group {50232, 6, 5} takes items 6 to 10.
        for (int i = 0; i < g.nCount; ++i)
            pItems->Add(g.nFirst + i);
    }
    if (CXTPReportPaintManager* pPaint = pCtrl->GetPaintManager())
        pPaint->SetHeaderHeight(pPaint->GetHeaderRowHeight() * 2);
    return TRUE;
}

BOOL CStoreQueryData::SetupColumns(COvkReportCtrl* pCtrl)
{
    return SetupColumnTable(pCtrl, kColumns);
}

BOOL CStoreQueryData::FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme)
{
    // No helper or no holdings vector gives FALSE, while an empty vector gives TRUE with no rows
    // added.
    CHoldingVector* pHoldings = pHelper != NULL ? pHelper->ViewLayoutHolding(0) : NULL;
    if (pHoldings == NULL)
        return FALSE;
    for (size_t i = 0; i < pHoldings->size(); ++i)
    {
        const CHoldingRecord& h = (*pHoldings)[i];
        if (h.strSymbol.IsEmpty())
            continue;
        CStockKey* pStock = pCache != NULL ? pCache->Get(h.strSymbol) : NULL;
        // The record carries the position in the vector, not the row number: if entry 1 has no
        // symbol, entries 0 and 2 become records 0 and 2.
        CListReportRecord* pRecord = new CListReportRecord((int)i);
        AddCell(pRecord, StockName(pStock, h.strSymbol), 114, nScheme)->SetTooltip(StockLink(pStock, h.strSymbol));
        // The name has taken item 0, so nCount[0] lands in item 1 and nCount[15] in item 16.
        for (int n = 0; n < 16; ++n)
        {
            CString str;
            str.Format("%d", h.nCount[n]);
            AddCell(pRecord, DisplayNumber(str), 114, nScheme);
        }
        pCtrl->AddRecord(pRecord);
    }
    return TRUE;
}

BOOL CStoreQueryData::UsesSymbol(COvkReportCtrl*, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol)
{
    return pCache != NULL && pszSymbol != NULL && pCache->FindByName(pszSymbol) != NULL && pHelper != NULL &&
           pHelper->ViewLayoutCredit() != NULL;
}
