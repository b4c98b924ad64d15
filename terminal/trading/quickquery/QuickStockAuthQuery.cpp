// The compact rows of the quick-query panel.
#include "QuickStockAuthQuery.h"

#include <Order.h>
#include <ovTrade.h>

#include "OvtRecItems.h"
#include "ReportRecordItems.h"
#include "StockQueryRec.h"
#include "TradeInfoCache.h"

// Builds the cells of the compact order and fill rows from a COrder. Constructors read the order
// through the owning pointer while adding cells, and pass it to AttachOrder as their last step.
// Order rows for securities and for futures share one cell list, while the overseas rows lay out
// their own. Fill rows take one background colour by side at construction, and when drawn they
// only carry the row's highlight over to the grid's selection. Cell positions matter, because
// IsLongLasting reads a value back by index.
IMPLEMENT_DYNCREATE(CQuickStockAuthQuery, CStockTradeRec)
IMPLEMENT_DYNCREATE(CQuickFutOptAuthQuery, CStockTradeRec)
IMPLEMENT_DYNCREATE(CQuickOverseasAuthQuery, CStockTradeRec)
IMPLEMENT_DYNCREATE(CQuickStockMatchQuery, CStockTradeRec)
IMPLEMENT_DYNCREATE(CQuickOverseasMatchQuery, CStockTradeRec)

namespace {

CString LoadText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

CString FormatLocal(time_t tTime, const char* pszFormat)
{
    struct tm t = {};
    char sz[64] = "";
    // localtime_s returns 0 on success; a time it can't convert leaves sz as the empty string, so
    // the caller gets empty text.
    if (localtime_s(&t, &tTime) == 0)
        strftime(sz, sizeof(sz), pszFormat, &t);
    return sz;
}

CXTPReportRecordItem* Text(LPCTSTR lpszText)
{
    return new CXTPReportRecordItemText(lpszText);
}

CXTPReportRecordItem* Whole(double dValue)
{
    return new CReportRecordItemNumber(dValue, _T("%.0f"), -1);
}

// The narrow buttons; the tooltip names what the first button does to the order.
CXTPReportRecordItem* ButtonsCell(const CPtrArray* pButtons, const COrder& o)
{
    COvtRecItemButtons* pItem = new COvtRecItemButtons(pButtons, QUICK_BUTTON_WIDTH);
    // Bit 0x02 alone decides the text: flags 0x03 give string 51032, flags 0x01 give 51031. A cell
    // without buttons gets no tooltip.
    if (pItem->GetButtonCount() > 0)
        pItem->SetTooltip(LoadText((o.nFlags & 0x02) != 0 ? 51032 : 51031));
    return pItem;
}

CXTPReportRecordItem* OrderTypeCell(const COrder& o)
{
    // QuerySideColoured returns the item it was given, so the new cell can be coloured and
    // returned in one expression.
    return QuerySideColoured(Text(o.FormatOTString(DealMgr.GetCreditType(), 1)), o.cSide);
}

CXTPReportRecordItem* SideCell(const COrder& o)
{
    return QuerySideColoured(Text(QuickSideText(o)), o.cSide);
}

// Securities and futures prices: "%.2f" without trailing zeros; zero by its price type.
CXTPReportRecordItem* PriceCell(const COrder& o)
{
    if (o.dPrice != 0)
        return new CQuickRecordItemNumber(o.dPrice, _T("%.2f"));
    // With FALSE for Hong Kong, price types 1 and 2 give their own texts and any other type, 4
    // included, gives "0".
    return Text(QueryZeroPriceText(o.nPriceType, FALSE));
}

// Overseas prices: the order's price format without trailing zeros.
CXTPReportRecordItem* OverseasPriceCell(const COrder& o)
{
    if (o.dPrice != 0)
        return new CQuickRecordItemNumber(o.dPrice, MakePriceFormat(o.nPriceDecimals));
    return new CReportRecordItemPrice(QueryZeroPriceText(o.nPriceType, FALSE));
}

// The cells of a securities or futures order row.
void AddDomesticOrderCells(CXTPReportRecord& rec, const CPtrArray* pButtons, const COrder& o)
{
    rec.AddItem(Text(o.strOrderNo));
    rec.AddItem(ButtonsCell(pButtons, o));
    rec.AddItem(QuickTimeCell(o.tOrder));
    rec.AddItem(QuickProductCell(o));
    rec.AddItem(OrderTypeCell(o));
    rec.AddItem(PriceCell(o));
    // Volumes appear in thousands here, so 5000 shows as 5; the overseas row shows them undivided.
    rec.AddItem(Whole(o.nVolume / 1000));
    rec.AddItem(Whole(o.nFilledVolume / 1000));
    rec.AddItem(QueryStatusCell(o));
}

// Fill rows paint each cell on the side background given when it is added.
void AddColoured(CXTPReportRecord& rec, CXTPReportRecordItem* pItem, COLORREF crBack)
{
    pItem->SetBackgroundColor(crBack);
    rec.AddItem(pItem);
}

} // namespace

CXTPReportRecordItem* QuickTimeCell(time_t tTime)
{
    if (tTime < 1)
        return Text(_T(""));
    // COleDateTime turns the time into local time, as FormatLocal does for the tooltip, so cell
    // and tooltip agree.
    CXTPReportRecordItem* pItem = new CXTPReportRecordItemDateTime(COleDateTime((__time64_t)tTime));
    pItem->SetFormatString("%H:%M:%S");
    pItem->SetTooltip(FormatLocal(tTime, "%Y/%m/%d %H:%M:%S"));
    return pItem;
}

CXTPReportRecordItem* QuickProductCell(const COrder& o)
{
    CString strText = o.strSymbolName;
    if (strText.IsEmpty())
    {
        // Without a name, "1234.XY" shows as "1234". An id that has no dot leaves the cell text
        // empty, and the tooltip still carries the symbol string.
        const int nDot = o.strSymbolID.Find('.');
        if (nDot >= 0)
            strText = o.strSymbolID.Left(nDot);
    }
    CXTPReportRecordItem* pItem = new CReportRecordItemProdID(strText);
    // The whole symbol: its id with the suffix, then the name when known.
    CString strTip = o.FormatSymbolString(1);
    if (!o.strSymbolName.IsEmpty())
        strTip += " " + o.strSymbolName;
    pItem->SetTooltip(strTip);
    return pItem;
}

CString QuickSideText(const COrder& o)
{
    CString str;
    if (o.cSide == 'B')
        str = LoadText(37200);
    else if (o.cSide == 'S')
        str = LoadText(37201);
    // The suffix doesn't depend on the side: an order of price type 5 that is neither 'B' nor 'S'
    // shows the bracketed suffix alone.
    if (o.nPriceType == 5)
        str += "(" + LoadText(51030) + ")";
    return str;
}

int QuickSideColorIndex(const COrder& o)
{
    return o.cSide == 'B' ? 39 : o.cSide == 'S' ? 40 : 4;
}

void QuickFollowHighlight(CStockTradeRec& row, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs)
{
    if (pDrawArgs == NULL || pDrawArgs->pRow == NULL)
        return;
    // The selection is cleared first and set again only for a highlighted row, so a selection left
    // by the grid doesn't survive the drawing of a fill row.
    pDrawArgs->pRow->SetSelected(FALSE);
    if (row.IsHighlighted())
        pDrawArgs->pRow->SetSelected(TRUE);
}

CQuickStockAuthQuery::CQuickStockAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder)
{
    AddDomesticOrderCells(*this, pButtons.get(), *pOrder);
    // Release comes after the cells are built: if building one throws, pOrder still frees the
    // order. After this line pOrder is null and must not be read.
    AttachOrder(pOrder.release(), FALSE);
}

CQuickFutOptAuthQuery::CQuickFutOptAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder)
{
    AddDomesticOrderCells(*this, pButtons.get(), *pOrder);
    // As in the securities row, ownership moves only once the cells exist.
    AttachOrder(pOrder.release(), FALSE);
}

CQuickOverseasAuthQuery::CQuickOverseasAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder)
{
    // This reference points into the order that pOrder owns, so it is used only before the release
    // at the end.
    const COrder& o = *pOrder;
    AddItem(Text(o.strOrderNo));
    AddItem(ButtonsCell(pButtons.get(), o));
    AddItem(QuickTimeCell(o.tOrder));
    AddItem(QuickProductCell(o));
    AddItem(SideCell(o));
    AddItem(OverseasPriceCell(o));
    AddItem(Whole(o.nVolume));
    AddItem(Whole(o.nFilledVolume));
    AddItem(QueryStatusCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(Text(o.strCurrencyName));
    // This is the twelfth cell, index 11, which IsLongLasting reads. Adding, removing or moving a
    // cell above it means changing that index too.
    AddItem(new CXTPReportRecordItemNumber(o.nPriceType, _T("%.0f")));
    AttachOrder(pOrder.release(), FALSE);
}

BOOL CQuickOverseasAuthQuery::IsLongLasting() const
{
    // DYNAMIC_DOWNCAST gives NULL for a null item or one that isn't a number cell, and the answer
    // is then FALSE.
    const CXTPReportRecordItemNumber* pItem = DYNAMIC_DOWNCAST(CXTPReportRecordItemNumber, GetItem(11));
    return pItem != NULL && pItem->GetValue() == 5;
}

CQuickStockMatchQuery::CQuickStockMatchQuery(std::unique_ptr<COrder> pOrder)
{
    const COrder& o = *pOrder;
    // The colour is fixed when the row is built, 40 for a sell for example; a later change to the
    // order's side would not repaint the cells.
    const COLORREF crBack = GetColor(QuickSideColorIndex(o));
    AddColoured(*this, Text(o.strOrderNo), crBack);
    // Fill rows show tReport, whereas the order rows show tOrder.
    AddColoured(*this, QuickTimeCell(o.tReport), crBack);
    AddColoured(*this, QuickProductCell(o), crBack);
    AddColoured(*this, OrderTypeCell(o), crBack);
    AddColoured(*this, PriceCell(o), crBack);
    // The volume of a fill row comes from nFourthVolume, in thousands here and undivided in the
    // overseas fill row.
    AddColoured(*this, Whole(o.nFourthVolume / 1000), crBack);
    AddColoured(*this, new CReportRecordItemNumber(o.dFillAmount, _T("%.2f"), -1), crBack);
    AddColoured(*this, new CReportRecordItemNumber(o.dTradeFee, _T("%.0f"), -1), crBack);
    AddColoured(*this, Whole(o.nTax), crBack);
    AttachOrder(pOrder.release(), FALSE);
}

// The base class is deliberately not called, so the metrics stay untouched and the backgrounds set
// on the cells remain in effect.
void CQuickStockMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                           XTP_REPORTRECORDITEM_METRICS* /*pItemMetrics*/)
{
    QuickFollowHighlight(*this, pDrawArgs);
}

CQuickOverseasMatchQuery::CQuickOverseasMatchQuery(std::unique_ptr<COrder> pOrder)
{
    const COrder& o = *pOrder;
    const COLORREF crBack = GetColor(QuickSideColorIndex(o));
    AddColoured(*this, Text(o.strOrderNo), crBack);
    AddColoured(*this, QuickTimeCell(o.tReport), crBack);
    AddColoured(*this, QuickProductCell(o), crBack);
    AddColoured(*this, SideCell(o), crBack);
    AddColoured(*this, OverseasPriceCell(o), crBack);
    // Unlike the securities fill row, no division by 1000: 300 shows as 300.
    AddColoured(*this, Whole(o.nFourthVolume), crBack);
    AddColoured(*this, new CQuickRecordItemNumber(o.dFillAmount, _T("%.2f")), crBack);
    AddColoured(*this, new CReportRecordItemNumber(o.dTradeFee, _T("%.0f"), -1), crBack);
    AddColoured(*this, Whole(o.nTax), crBack);
    AddColoured(*this, Text(o.strMarketName), crBack);
    AddColoured(*this, Text(o.strCurrencyName), crBack);
    AttachOrder(pOrder.release(), FALSE);
}

// Same rule as the securities fill row: only the selection is adjusted, and the base class's
// metrics are skipped.
void CQuickOverseasMatchQuery::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                              XTP_REPORTRECORDITEM_METRICS* /*pItemMetrics*/)
{
    QuickFollowHighlight(*this, pDrawArgs);
}
