// The order-query and holding rows of the order grid.
#include "StockQueryRec.h"

#include <Order.h>
#include <ovTrade.h>

#include <cmath>
#include <memory>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "ViewBase.h"

// Builds the rows for order queries and for holdings, some of which carry input cells for a new
// order. A constructor first passes its order to AttachOrder, stops without cells if the order is
// null, and otherwise adds its cells in column order. The cell builders shared by these rows sit
// in the unnamed namespace, and the Query functions at the end make them callable from other
// files. Where a row overrides GetItemMetrics, the base class runs first and the row then replaces
// the background or the text, so that order must be kept.
IMPLEMENT_DYNAMIC(CStockQueryRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CFutOptQueryOrder, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockHKQueryRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockHKQueryNextRec, CStockHKQueryRec)
IMPLEMENT_DYNAMIC(CStockHKHoldingRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockHoldingDealRec, CStockTradeRec)
IMPLEMENT_DYNAMIC(CStockHoldingDealRecChk, CStockTradeRec)

CString QueryZeroPriceText(int nPriceType, BOOL bHongKong)
{
    CString str;
    // Type 4 has its own text only for Hong Kong; elsewhere it falls through to "0". Types 1 and 2
    // give the same texts in both cases.
    if (bHongKong && nPriceType == 4)
        str.LoadString(37229);
    else if (nPriceType == 1)
        str.LoadString(37226);
    else if (nPriceType == 2)
        str.LoadString(37227);
    else
        str = "0";
    return str;
}

int QueryNetVolume(const COrder& order)
{
    // With volume 5000 and 2000 cancelled, an order with bit 0x02 gives 3000 and one without it
    // gives 5000.
    return (order.nFlags & 0x02) != 0 ? order.nVolume - order.nCancelledVolume : order.nVolume;
}

namespace {

CXTPReportRecordItem* CheckCell(int nChecked, BOOL bEditable)
{
    CXTPReportRecordItem* pItem = new COvtRecItemCheck(nChecked, _T(""));
    pItem->SetEditable(bEditable);
    return pItem;
}

// The order's time in that format; an empty text cell when the order has none.
CXTPReportRecordItem* TimeCell(const COrder& o, LPCTSTR pszFormat = "%Y/%m/%d %H:%M:%S")
{
    if (o.tOrder == 0)
        return new CXTPReportRecordItemText(_T(""));
    // The smart pointer frees the item if setting the format throws; release then hands the plain
    // pointer to the caller.
    std::unique_ptr<CXTPReportRecordItem> pItem(new CXTPReportRecordItemDateTime(COleDateTime(o.tOrder)));
    pItem->SetFormatString(pszFormat);
    return pItem.release();
}

// The cells an order-query row opens with: the check box, the buttons and the order's time.
void AddQueryHead(CXTPReportRecord& rec, int nChecked, CPtrArray* pButtons, const COrder& o, BOOL bEditable)
{
    // These three cells are items 0 to 2, so the rows that use this helper continue at item 3.
    rec.AddItem(CheckCell(nChecked, bEditable));
    rec.AddItem(new COvtRecItemButtons(pButtons));
    rec.AddItem(TimeCell(o));
}

CXTPReportRecordItem* SymbolCell(const COrder& o)
{
    return new CReportRecordItemProdID(o.FormatSymbolString(0));
}

CString SideText(char cSide)
{
    CString str;
    if (cSide == 'B')
        str.LoadString(37143);
    else if (cSide == 'S')
        str.LoadString(37144);
    return str;
}

CXTPReportRecordItem* SideColoured(CXTPReportRecordItem* pItem, char cSide)
{
    // Text colours are index 0 for buy, 1 for sell and 5 for any other side. The same item is
    // returned, so the call can wrap a new cell inside AddItem.
    pItem->SetTextColor(GetColor(cSide == 'B' ? 0 : cSide == 'S' ? 1 : 5));
    return pItem;
}

CXTPReportRecordItem* Number(double dValue)
{
    return new CXTPReportRecordItemNumber(dValue, _T("%.0f"));
}

CXTPReportRecordItem* StatusCell(const COrder& o)
{
    std::unique_ptr<CXTPReportRecordItem> pItem(new CXTPReportRecordItemText(o.strStatusText));
    // The link spans the whole status text, from position 0 to its length; code 1 stays plain
    // text.
    if (o.nStatusCode != 1)
        pItem->AddHyperlink(0, o.strStatusText.GetLength());
    return pItem.release();
}

CXTPReportRecordItem* FixedText(LPCTSTR lpszText)
{
    CXTPReportRecordItem* pItem = new CXTPReportRecordItemText(lpszText);
    pItem->SetEditable(FALSE);
    pItem->SetFocusable(FALSE);
    return pItem;
}

CString PrintPrice(double dPrice, LPCTSTR pszFormat)
{
    CString str;
    // The price is passed as a variable argument, so pszFormat must contain exactly one conversion
    // for a double, such as "%.3f".
    str.Format(pszFormat, dPrice);
    return str;
}

// The Hong Kong price cell: market, else the price, else the zero-price rule.
CXTPReportRecordItem* HKPriceCell(const COrder& o)
{
    // Type 4 is tested before the price, so a price stored in such an order isn't shown. For other
    // types, 1.5 shows as "1.500".
    if (o.nPriceType == 4)
        return new CReportRecordItemPrice(QueryZeroPriceText(4, TRUE));
    if (o.dPrice != 0)
        return new CReportRecordItemPrice(PrintPrice(o.dPrice, "%.3f"));
    return new CReportRecordItemPrice(QueryZeroPriceText(o.nPriceType, TRUE));
}

// Number cells of the Hong Kong rows: the value rounded, through the library's number text.
void RoundedNumberText(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    // Cells that aren't number items keep the text they already have.
    CXTPReportRecordItemNumber* pNumber = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, pDrawArgs->pItem);
    if (pNumber == NULL)
        return;
    CString str;
    // Adding 0.5 and taking the floor rounds halves upward: 2.5 gives 3 and -2.5 gives -2. The
    // format then has no fraction left to round.
    str.Format("%.0f", floor(pNumber->GetValue() + 0.5));
    // Only the drawn text changes; the item keeps its unrounded value.
    pItemMetrics->strText = COrder::ConvertNumber(str, -1);
}

} // namespace

CStockQueryRec::CStockQueryRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // One divisor serves the net, cancelled and filled volumes, so the three columns share a unit.
    const int nLot = GetLotDivisor(o);
    AddQueryHead(*this, nChecked, pButtons, o, bEditable);
    AddItem(new CXTPReportRecordItemText(o.strOrderNo));
    AddItem(SideColoured(new CXTPReportRecordItemText(o.FormatOTString(DealMgr.GetCreditType(), 1)), o.cSide));
    AddItem(SymbolCell(o));
    // This is an integer division, so with a divisor of 1000 a net volume of 2500 shows as 2.
    AddItem(Number(QueryNetVolume(o) / nLot));
    // The price column mixes item types: a number cell for a real price and a text cell when the
    // price is zero.
    if (o.dPrice != 0)
        AddItem(new CXTPReportRecordItemNumber(o.dPrice, _T("%.2f")));
    else
        AddItem(new CXTPReportRecordItemText(QueryZeroPriceText(o.nPriceType, FALSE)));
    AddItem(Number(o.nCancelledVolume / nLot));
    AddItem(Number(o.nFilledVolume / nLot));
    AddItem(StatusCell(o));
}

CFutOptQueryOrder::CFutOptQueryOrder(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // Trade type 8 marks a combination, whose side and colour come from the second leg and whose
    // symbol cell names both legs.
    const BOOL bCombination = o.nTradeType == 8;
    // The futures grid shows the order's date and its time in columns of their own.
    AddItem(CheckCell(nChecked, bEditable));
    AddItem(new COvtRecItemButtons(pButtons));
    // Both cells come from tOrder, so an order without a time leaves both empty.
    AddItem(TimeCell(o, "%Y/%m/%d"));
    AddItem(TimeCell(o, "%H:%M:%S"));
    AddItem(new CXTPReportRecordItemText(o.strOrderNo));
    AddItem(new CXTPReportRecordItemText(SideText(bCombination ? o.cSide2 : o.cSide)));
    CString strSymbol = o.FormatSymbolString(0);
    if (bCombination)
    {
        CString strLeg, strName;
        // ConvertSymbol fills strLeg and strName from the second leg's id, and their display text
        // follows the first symbol after a slash.
        COrder::ConvertSymbol(o.strSymbolID2, o.nDealKind, strLeg, strName);
        strSymbol += "/" + ViewSymbolDisplayText(strLeg, strName);
    }
    AddItem(new CReportRecordItemProdID(strSymbol));
    AddItem(Number(o.nVolume));
    // A zero price shows "0" whatever the price type, without the texts of QueryZeroPriceText. The
    // explicit CString gives both branches the same type.
    AddItem(new CReportRecordItemPrice(o.dPrice != 0 ? PrintPrice(o.dPrice, "%.3f") : CString("0")));
    CString strOC;
    // The three string ids are consecutive: values 0, 1 and 2 load 37276, 37277 and 37278. Values
    // outside that range leave the cell empty, so the check must stay ahead of the addition.
    if (o.nOpenClose >= 0 && o.nOpenClose <= 2)
        strOC.LoadString(37276 + o.nOpenClose);
    AddItem(FixedText(strOC));
    // The field is compared with character codes; any value other than 'F' or 'I' shows as ROD.
    AddItem(FixedText(o.nTimeInForce == 'F' ? "FOK" : o.nTimeInForce == 'I' ? "IOC" : "ROD"));
    AddItem(Number(o.nCancelledVolume));
    AddItem(Number(o.nFilledVolume));
    AddItem(StatusCell(o));
}

int CFutOptQueryOrder::GetBackColorIndex() const
{
    const COrder* pOrder = GetOrder();
    // A combination takes its colour from cSide2, for example 39 when the second leg is a buy.
    // Other orders, and a row without an order, follow the base class.
    if (pOrder != NULL && pOrder->nTradeType == 8)
        return pOrder->cSide2 == 'B' ? 39 : pOrder->cSide2 == 'S' ? 40 : 4;
    return CStockTradeRec::GetBackColorIndex();
}

void CFutOptQueryOrder::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    // Written after the base call so that the second leg's colour wins for combinations.
    pItemMetrics->clrBackground = GetColor(GetBackColorIndex());
}

CStockHKQueryRec::CStockHKQueryRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    const int nLot = GetLotDivisor(o);
    // The head cells take items 0 to 2, which puts the side text at item 3.
    AddQueryHead(*this, nChecked, pButtons, o, bEditable);
    AddItem(SideColoured(new CXTPReportRecordItemText(SideText(o.cSide)), o.cSide));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(SymbolCell(o));
    AddItem(Number(QueryNetVolume(o) / nLot));
    AddItem(HKPriceCell(o));
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
    AddItem(Number(o.nCancelledVolume / nLot));
    AddItem(Number(o.nFilledVolume / nLot));
    AddItem(new CXTPReportRecordItemText(o.strOrderNo));
    AddItem(StatusCell(o));
    AddItem(new CXTPReportRecordItemText(o.strRemark));
}

void CStockHKQueryRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    const COrder* pOrder = GetOrder();
    // Only buy and sell orders are recoloured; for any other side, or without an order, the
    // background from the base class stays.
    if (pOrder != NULL && (pOrder->cSide == 'B' || pOrder->cSide == 'S'))
        pItemMetrics->clrBackground = GetColor(pOrder->cSide == 'B' ? 39 : 40);
    // Must follow the base call, since it overwrites the text in the metrics.
    RoundedNumberText(pDrawArgs, pItemMetrics);
}

// Relies on the protected default constructor of CStockHKQueryRec, so only the cells added here
// are present, while the drawing rules are inherited. In place of the cancelled and filled volumes
// and the remark, this row has the order's strReference.
CStockHKQueryNextRec::CStockHKQueryNextRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddQueryHead(*this, nChecked, pButtons, o, bEditable);
    AddItem(SideColoured(new CXTPReportRecordItemText(SideText(o.cSide)), o.cSide));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(SymbolCell(o));
    AddItem(Number(QueryNetVolume(o) / GetLotDivisor(o)));
    AddItem(HKPriceCell(o));
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
    AddItem(new CXTPReportRecordItemText(o.strReference));
    AddItem(StatusCell(o));
}

CStockHKHoldingRec::CStockHKHoldingRec(CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(SymbolCell(o));
    // The live price cell starts empty.
    AddItem(new CReportRecordItemPriceRT(_T("")));
    AddItem(new CReportRecordItemNumber(o.nHoldYesterday, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(o.nTodayBuyOrders, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(o.nTodaySellOrders, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(o.nTodayBought, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(o.nTodaySold, _T("%.0f"), -1));
    // The present holding counts completed trades only: 5000 from yesterday, 2000 bought and 1000
    // sold give 6000. The open buy and sell orders shown beside it don't enter the sum.
    AddItem(new CReportRecordItemNumber(o.nHoldYesterday + o.nTodayBought - o.nTodaySold, _T("%.0f"), -1));
    AddItem(new CReportRecordItemNumber(0, _T("%.2f"), -1));
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
}

void CStockHKHoldingRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    // All cells get colour 29, whatever the order's side.
    pItemMetrics->clrBackground = GetColor(29);
}

CStockHoldingDealRec::CStockHoldingDealRec(int nChecked, CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // Whole lots only: 2500 with a divisor of 1000 gives 2. The same number goes into the held
    // text and is the starting value of the volume input.
    const int nLots = o.nVolume / GetLotDivisor(o);
    AddItem(new COvtRecItemCheck(nChecked, _T("")));
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CXTPReportRecordItemText(o.FormatOTString(DealMgr.GetCreditType(), 0)));
    AddItem(SymbolCell(o));
    AddItem(new CReportRecordItemPriceRT(_T("")));
    CString strUnit, strHeld;
    strUnit.LoadString(o.nTradeType == 1 ? 37274 : 37273);
    // The number is padded to four characters, so 12 gets two leading spaces. The cast is needed
    // because Format takes variable arguments and expects a character pointer for %s.
    strHeld.Format("%4d %s", nLots, (LPCTSTR)strUnit);
    AddItem(new CXTPReportRecordItemText(strHeld));
    AddItem(new COvtRecItemComboSpin(nLots, 2));
    AddItem(new COvtRecItemComboSpinRadio(o.dPrice, o.nPriceType, TRUE, 1));
}

// Static, so that CStockHoldingDealRecChk can apply the same colours without being related to this
// class. Both callers pass 29 for the default.
int CStockHoldingDealRec::OrderTypeColorIndex(const COrder* pOrder, int nDefault)
{
    if (pOrder == NULL)
        return nDefault;
    switch (pOrder->nOrderType)
    {
    case 0: return 36;
    case 1:
    case 3:
    case 5: return 37;
    case 2:
    case 4:
    case 6: return 38;
    default: return nDefault;
    }
}

void CStockHoldingDealRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    // GetOrder may give null for a row built without an order, which OrderTypeColorIndex answers
    // with 29.
    pItemMetrics->clrBackground = GetColor(OrderTypeColorIndex(GetOrder(), 29));
}

CStockHoldingDealRecChk::CStockHoldingDealRecChk(int nChecked, CPtrArray* pButtons, COrder* pOrder)
{
    AttachOrder(pOrder, nChecked);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(new COvtRecItemCheck(nChecked, _T("")));
    AddItem(new COvtRecItemButtons(pButtons));
    AddItem(new CXTPReportRecordItemText(o.strMarketName));
    AddItem(SymbolCell(o));
    AddItem(new CReportRecordItemPriceRT(_T("")));
    // The volume is shown as stored, without the lot divisor that CStockHoldingDealRec applies,
    // and the volume input starts from the same figure.
    AddItem(Number(o.nVolume));
    AddItem(new COvtRecItemComboSpinVol(o.nVolume, 2));
    const BOOL bOverseas = o.nDealKind == KR_DEAL_OVERSEA;
    COvtRecItemComboSpinRadio* pPrice = new COvtRecItemComboSpinRadio(o.dPrice, o.nPriceType, !bOverseas, 1);
    // Hiding needs both conditions: an overseas order with nPriceChoice 1 keeps its choices, and
    // an order of another deal kind keeps them whatever nPriceChoice holds.
    pPrice->SetHideChoices(bOverseas && o.nPriceChoice != 1);
    AddItem(pPrice);
    AddItem(new CXTPReportRecordItemText(o.strCurrencyName));
}

void CStockHoldingDealRecChk::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
    pItemMetrics->clrBackground = GetColor(CStockHoldingDealRec::OrderTypeColorIndex(GetOrder(), 29));
    // Affects the plain number cells, such as the held volume; text cells keep the text from the
    // base call.
    RoundedNumberText(pDrawArgs, pItemMetrics);
}

// Names in the unnamed namespace can't be linked from other files, so these forwarding functions
// expose the builders. A change to a builder therefore also reaches the rows defined elsewhere.
CXTPReportRecordItem* QueryCheckCell(int nChecked, BOOL bEditable) { return CheckCell(nChecked, bEditable); }
// Leaves the format at its default, full date and time; the choice of another format stays
// internal to this file.
CXTPReportRecordItem* QueryTimeCell(const COrder& order) { return TimeCell(order); }
CXTPReportRecordItem* QuerySymbolCell(const COrder& order) { return SymbolCell(order); }
CString QuerySideText(char cSide) { return SideText(cSide); }
CXTPReportRecordItem* QuerySideColoured(CXTPReportRecordItem* pItem, char cSide) { return SideColoured(pItem, cSide); }
CXTPReportRecordItem* QueryStatusCell(const COrder& order) { return StatusCell(order); }
void QueryRoundedNumberText(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics)
{
    RoundedNumberText(pDrawArgs, pItemMetrics);
}
