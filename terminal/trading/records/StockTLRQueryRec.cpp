// The order rows of the overseas and Hong Kong views.
#include "StockTLRQueryRec.h"

#include <Order.h>
#include <ovTrade.h>

#include <mbstring.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "StockQueryRec.h"
#include "TradeInfoCache.h"

// Builds the order rows and defines the cell helpers that the fill rows use as well. A row
// constructor attaches its order, then adds cells in column order, and a NULL order gives a row
// without cells. The helpers return a new item that the caller passes to AddItem. Text helpers
// such as TLRSideText and TLRPriceText sit below the cell helpers, so a wording or decimals rule
// changed there changes several views at once.
IMPLEMENT_DYNCREATE(CStockTLRQueryAuthRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CStockTLRQueryNextRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CStockHKBookAuthRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CWithdrawQueryRec, CStockTradeRec)

void CRecButtonsDeleter::operator()(CPtrArray* pButtons) const
{
    // CPtrArray stores plain void pointers and does not free what they point to. Each descriptor
    // is cast back to its real type before delete, and the array itself goes last.
    if (pButtons == NULL)
        return;
    for (INT_PTR i = 0; i < pButtons->GetSize(); ++i)
        delete static_cast<OVT_REC_BUTTON*>(pButtons->GetAt(i));
    delete pButtons;
}

CString TLRSideText(const COrder& order)
{
    CString str = QuerySideText(order.cSide);
    // Price type 5 puts the loaded string in brackets behind the side text.
    if (order.nPriceType == 5)
    {
        CString strLasting;
        strLasting.LoadString(37230);
        str += "(" + strLasting + ")";
    }
    return str;
}

CXTPReportRecordItem* TLRSideCell(const COrder& order)
{
    // The colour follows cSide alone, so the suffix for price type 5 does not change it.
    return QuerySideColoured(new CXTPReportRecordItemText(TLRSideText(order)), order.cSide);
}

CString TLRPriceText(const COrder& order, double dPrice)
{
    // A market whose decimals are not known: the price as the broker gave it.
    if (order.nPriceDecimals < 0)
        return COrder::FormatOrderNumber(dPrice);
    // A decimals count of 0 is a known count and comes here. Only a negative one takes the branch
    // above.
    return CTradeInfoCache::FormatPrice(dPrice, order.nPriceDecimals);
}

CXTPReportRecordItem* TLRPriceCell(const COrder& order)
{
    // The price is tested before the price type: with trade type 100, price type 4 and a price of
    // 12.5, the cell shows 12.5. The wording below is reached only for trade type 100 with a price
    // of exactly 0.
    if (order.nTradeType != 100 || order.dPrice != 0)
        return new CReportRecordItemPrice(TLRPriceText(order, order.dPrice));
    if (order.nPriceType == 4)
        return new CReportRecordItemPrice(QueryZeroPriceText(4, TRUE));
    return new CReportRecordItemPrice(QueryZeroPriceText(order.nPriceType, FALSE));
}

CXTPReportRecordItem* TLRNumberPriceCell(const COrder& order)
{
    // The trade type plays no part here, and price type 4 gets no wording of its own, so a caller
    // that wants it must handle type 4 first, as CStockHKBookAuthRec does.
    if (order.dPrice != 0)
        return new CXTPReportRecordItemNumber(order.dPrice, MakePriceFormat(order.nPriceDecimals));
    return new CReportRecordItemPrice(QueryZeroPriceText(order.nPriceType, FALSE));
}

CXTPReportRecordItem* TLRTemplateStatusCell(const COrder& order)
{
    // The unique_ptr holds the item until release, so it is not leaked if adding the link throws.
    std::unique_ptr<CXTPReportRecordItem> pItem(new CXTPReportRecordItemText(order.strStatusText));
    if (_mbsicmp((const unsigned char*)(LPCSTR)order.strActionTemplate, (const unsigned char*)":") != 0)
        pItem->AddHyperlink(0, order.strStatusText.GetLength());
    return pItem.release();
}

CXTPReportRecordItem* TLRTimeCell(time_t tTime, BOOL bSet)
{
    // The caller decides what counts as set, because the rows use different tests, such as tReport
    // != 0 and tOrder > 0.
    if (!bSet)
        return new CXTPReportRecordItemText(_T(""));
    std::unique_ptr<CXTPReportRecordItem> pItem(new CXTPReportRecordItemDateTime(COleDateTime(tTime)));
    pItem->SetFormatString("%Y/%m/%d %H:%M:%S");
    return pItem.release();
}

namespace {

CXTPReportRecordItem* Number(double dValue)
{
    return new CXTPReportRecordItemNumber(dValue, _T("%.0f"));
}

CXTPReportRecordItem* Text(LPCTSTR lpszText)
{
    return new CXTPReportRecordItemText(lpszText);
}

} // namespace

CStockTLRQueryAuthRec::CStockTLRQueryAuthRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(QueryCheckCell(nChecked, bEditable));
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(QueryTimeCell(o));
    AddItem(TLRSideCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    AddItem(Number(QueryNetVolume(o)));
    AddItem(TLRPriceCell(o));
    AddItem(Text(o.strCurrencyName));
    AddItem(Number(o.nCancelledVolume));
    AddItem(Number(o.nFilledVolume));
    CString strAvg;
    // An average of 0 means there is nothing to average yet and leaves the cell blank instead of
    // printing 0.000.
    if (o.dAvgPrice != 0)
        strAvg.Format("%.3f", o.dAvgPrice);
    AddItem(new CReportRecordItemPrice(strAvg));
    AddItem(Text(o.strOrderNo));
    AddItem(QueryStatusCell(o));
    AddItem(Text(o.strRemark));
}

void CStockTLRQueryAuthRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    // The base call must come first because it writes clrBackground itself. Sides other than B and
    // S keep the colour it chose.
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    const COrder* pOrder = GetOrder();
    if (pOrder != NULL && (pOrder->cSide == 'B' || pOrder->cSide == 'S'))
        pItemMetrics->clrBackground = GetColor(pOrder->cSide == 'B' ? 39 : 40);
    QueryRoundedNumberText(pDrawArgs, pItemMetrics);
}

CStockTLRQueryNextRec::CStockTLRQueryNextRec(BYTE nChecked, CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder,
                                             BYTE bEditable)
{
    // Without an order nothing is attached or added, and the buttons are released with the
    // parameter.
    if (!pOrder)
        return;
    const COrder& o = *pOrder;
    AddItem(QueryCheckCell(nChecked, bEditable));
    AddItem(new COvtRecItemButtons(pButtons.get()));
    AddItem(TLRTimeCell(o.tOrder, o.tOrder > 0));
    AddItem(TLRSideCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    AddItem(new CReportRecordItemNumber(QueryNetVolume(o), _T("%.0f"), -1));
    AddItem(TLRNumberPriceCell(o));
    AddItem(Text(o.strCurrencyName));
    AddItem(Text(o.strNetworkNo));
    AddItem(QueryStatusCell(o));
    AddItem(Text(o.strRemark));
    // The order is handed over last. Until then the unique_ptr owns it, so an exception while the
    // cells are built deletes it exactly once. The reference o stays valid because release does
    // not move the object.
    AttachOrder(pOrder.release(), nChecked);
}

CStockHKBookAuthRec::CStockHKBookAuthRec(COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // The divisor is 1000 for a stock order whose trade type is not 1, and 1 for overseas orders
    // and strategy legs. A net volume of 3000 is thus shown as 3 or as 3000. All three volume
    // cells use the same divisor so that they can be compared.
    const int nLot = GetLotDivisor(o);
    AddItem(QueryTimeCell(o));
    AddItem(TLRSideCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    AddItem(new CReportRecordItemNumber(QueryNetVolume(o) / nLot, _T("%.0f"), -1));
    // Price type 4 is tested before the price, so its wording replaces even a non-zero price.
    if (o.nPriceType == 4)
        AddItem(new CReportRecordItemPrice(QueryZeroPriceText(4, TRUE)));
    else
        AddItem(TLRNumberPriceCell(o));
    AddItem(Text(o.strCurrencyName));
    AddItem(new CReportRecordItemNumber(o.nCancelledVolume / nLot, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(o.nFilledVolume / nLot, _T("%.0f"), -1));
    AddItem(Text(o.strOrderNo));
    AddItem(TLRTemplateStatusCell(o));
    AddItem(Text(o.strRemark));
}

CWithdrawQueryRec::CWithdrawQueryRec(CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(TLRTimeCell(o.tReport, o.tOrder != 0));
    AddItem(Text(o.strAccountID));
    CString strAmount;
    // For a withdrawal the dPrice member carries the amount, which is why it is printed with two
    // decimals and not with the order's price decimals.
    strAmount.Format("%.2f", o.dPrice);
    AddItem(Text(COrder::ConvertNumber(strAmount, -1)));
    // The symbol ID stands in when the order carries no name.
    AddItem(Text(!o.strSymbolName.IsEmpty() ? o.strSymbolName : o.strSymbolID));
    AddItem(Text(o.strStatusText));
    AddItem(new COvtRecItemButtons(pButtons));
}
