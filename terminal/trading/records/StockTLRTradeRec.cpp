// The overseas batch-order and holding-sale rows.
#include "StockTLRTradeRec.h"

#include <Order.h>
#include <ovTrade.h>

#include <memory>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "StockQueryRec.h"

// Builds the overseas rows whose cells the user edits or ticks. Both constructors attach the order
// before adding cells, and a NULL order leaves the row empty. The spin cells carry a data kind, 1
// for price and 2 for volume, which StepOrderValue in the base class uses to choose the stepping
// rule. LastingCell gives both rows their last column.
IMPLEMENT_DYNCREATE(CStockTLRTradeRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CTLRHoldingDealRecChk, CStockTradeRec)

namespace {

// The long-lasting choice: a box with "長效單" when the market offers it, else nothing to tick.
CXTPReportRecordItem* LastingCell(const COrder& o, BOOL bChecked, BOOL bLockWithoutChoice)
{
    CString strText;
    if (o.nPriceChoice != 0)
        strText.LoadString(37230);
    std::unique_ptr<CXTPReportRecordItem> pItem(new COvtRecItemCheck(bChecked, strText));
    // The cell is added even without a choice, so the column count stays the same. Only its box is
    // removed, and the holdings row also locks it against editing.
    if (o.nPriceChoice == 0)
    {
        pItem->HasCheckbox(FALSE);
        if (bLockWithoutChoice)
            pItem->SetEditable(FALSE);
    }
    return pItem.release();
}

} // namespace

CStockTLRTradeRec::CStockTLRTradeRec(int nChecked, CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // This range test relies on the futures and option kinds being numbered in sequence.
    // AddEntryCells reads the order through m_pOrder, so AttachOrder has to run before it.
    if (o.nDealKind >= KR_DEAL_FUTURES && o.nDealKind <= KR_DEAL_OPTCOMB)
    {
        AddEntryCells(nChecked, pButtons);
        return;
    }
    AddItem(new COvtRecItemCheck(nChecked, _T("")));
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CXTPReportRecordItemText(o.strAccountID));
    AddItem(new COvtRecItemComboOT(o.nOrderType));
    AddItem(new COvtRecItemRadio(GetSideIndex(o.cSide)));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0)));
    AddItem(new CReportRecordItemPriceRT(_T("")));
    AddItem(new COvtRecItemComboSpin(o.nVolume / GetLotDivisor(o), 2));
    AddItem(new COvtRecItemComboSpin(o.dPrice, 1));
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
    // The box starts ticked when the order already has price type 5.
    AddItem(LastingCell(o, o.nPriceType == 5, FALSE));
}

CTLRHoldingDealRecChk::CTLRHoldingDealRecChk(int nChecked, CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    std::unique_ptr<CXTPReportRecordItem> pCheck(new COvtRecItemCheck(nChecked, _T("")));
    // What is left to sell is yesterday's holding plus today's buys less today's sell orders. With
    // 500 + 200 - 700 = 0 the row cannot be ticked, while 500 + 200 - 300 = 400 keeps its box.
    if (o.nHoldYesterday + o.nTodayBought - o.nTodaySellOrders <= 0)
    {
        pCheck->HasCheckbox(FALSE);
        pCheck->SetEditable(FALSE);
    }
    AddItem(pCheck.release());
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(new CReportRecordItemProdID(o.FormatSymbolString(0)));
    AddItem(new CReportRecordItemPriceRT(_T("")));
    // The volume appears twice: here as a plain number, and in the next cell as the starting value
    // of the editable spin.
    AddItem(new CXTPReportRecordItemNumber(o.nVolume, _T("%.0f")));
    AddItem(new COvtRecItemComboSpinVol(o.nVolume, 2));
    AddItem(new COvtRecItemComboSpin(o.dPrice, 1));
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
    AddItem(LastingCell(o, FALSE, TRUE));
}

void CTLRHoldingDealRecChk::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    // The base method sets a background by side, so it has to run before the order type colour
    // replaces it.
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    pItemMetrics->clrBackground = GetColor(CStockHoldingDealRec::OrderTypeColorIndex(GetOrder(), 29));
    QueryRoundedNumberText(pDrawArgs, pItemMetrics);
}
