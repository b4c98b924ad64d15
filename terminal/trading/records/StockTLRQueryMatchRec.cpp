// The fill and statement rows of the overseas and Hong Kong views.
#include "StockTLRQueryMatchRec.h"

#include <Order.h>
#include <ovTrade.h>

#include "ReportRecordItems.h"
#include "StockQueryRec.h"
#include "StockTLRQueryRec.h"

// Turns one COrder into one grid row of display cells. Each constructor attaches the order first,
// stops without cells when it is NULL, and otherwise adds the cells left to right, so the sequence
// of AddItem calls is the column order. The base destructor deletes the order a row holds. Side,
// price and time cells come from the helpers shared with the order rows.
IMPLEMENT_DYNCREATE(CStockTLRQueryMatchRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CTLRMatch, CStockTradeRec)
IMPLEMENT_DYNCREATE(CHKBookMatchRec, CStockTradeRec)
IMPLEMENT_DYNCREATE(CStockTLRBook, CStockTradeRec)

namespace {

CXTPReportRecordItem* Text(LPCTSTR lpszText)
{
    return new CXTPReportRecordItemText(lpszText);
}

CXTPReportRecordItem* Volume(double dValue)
{
    return new CReportRecordItemNumber(dValue, _T("%.0f"), -1);
}

// A value printed with a format and passed through the number text.
CString NumberText(LPCTSTR pszFormat, double dValue)
{
    // The value is printed first and the finished text is converted, so the format decides the
    // decimals.
    CString str;
    str.Format(pszFormat, dValue);
    return COrder::ConvertNumber(str, -1);
}

} // namespace

CStockTLRQueryMatchRec::CStockTLRQueryMatchRec(COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(QueryTimeCell(o));
    AddItem(TLRTimeCell(o.tReport, o.tReport != 0));
    AddItem(TLRSideCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    AddItem(Volume(o.nFilledVolume));
    AddItem(TLRPriceCell(o));
    AddItem(new CReportRecordItemNumber(o.dFillAmount, _T("%.2f"), -1));
    AddItem(Text(o.strCurrencyName));
    AddItem(Text(o.strRemark));
}

CTLRMatch::CTLRMatch(COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(TLRTimeCell(o.tReport, o.tReport != 0));
    AddItem(TLRSideCell(o));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    // The quantity of this row is read from nVolume, while the two historical fill rows read
    // nFilledVolume.
    AddItem(Volume(o.nVolume));
    // The price is printed as it stands, so a zero price stays a number here instead of becoming a
    // word as in TLRPriceCell.
    AddItem(Text(TLRPriceText(o, o.dPrice)));
    AddItem(Text(NumberText("%.2f", o.dFillAmount)));
    AddItem(Text(o.strCurrencyName));
    // A fee of zero or less leaves the cell empty, but the cell is still added so that the later
    // columns keep their places.
    AddItem(Text(o.dTradeFee > 0 ? NumberText("%.02f", o.dTradeFee) : CString()));
    AddItem(Text(o.strOrderNo));
    AddItem(QueryTimeCell(o));
    AddItem(Text(o.strRemark));
}

CHKBookMatchRec::CHKBookMatchRec(COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    AddItem(QueryTimeCell(o));
    // QuerySideText is used directly, so a price type 5 order gets no suffix here.
    AddItem(QuerySideColoured(Text(QuerySideText(o.cSide)), o.cSide));
    AddItem(Text(o.strMarketName));
    AddItem(QuerySymbolCell(o));
    AddItem(Volume(o.nFilledVolume));
    if (o.dPrice > 0)
        AddItem(new CXTPReportRecordItemNumber(o.dPrice));
    else
        AddItem(new CReportRecordItemPrice(_T("")));
    AddItem(Text(o.strCurrencyName));
}

CStockTLRBook::CStockTLRBook(COrder* pOrder)
{
    AttachOrder(pOrder, FALSE);
    if (pOrder == NULL)
        return;
    const COrder& o = *pOrder;
    // The same "--" marks the total line in the incoming symbol and stands for a missing value in
    // the printed cells.
    const CString strNone = "--";
    AddItem(Text(o.strMarketName));
    CString strSymbol;
    if (o.strSymbolID == strNone)
        strSymbol.LoadString(37430);
    else
        strSymbol = o.FormatSymbolString(0);
    AddItem(Text(strSymbol));
    AddItem(QuerySideColoured(Text(o.cSide == 'N' ? strNone : TLRSideText(o)), o.cSide));
    CString strVolume;
    // -1 means no volume. A volume of 0 is a real value and is printed as a number.
    if (o.nFilledVolume != -1)
        strVolume.Format("%d", o.nFilledVolume);
    AddItem(Text(o.nFilledVolume == -1 ? strNone : COrder::ConvertNumber(strVolume, -1)));
    AddItem(Text(o.dFillPrice == -1 ? strNone : COrder::ConvertNumber(TLRPriceText(o, o.dFillPrice), -1)));
    AddItem(Text(o.dFillAmount == -1 ? strNone : NumberText("%.2f", o.dFillAmount)));
    // One cell is added per element of dCharges, so changing the size of that member shifts the
    // currency, settlement and remark columns.
    for (double dCharge : o.dCharges)
        AddItem(new CReportRecordItemNumber(dCharge, _T("%.2f"), -1));
    AddItem(Text(o.strCurrencyName));
    CString strSettle = strNone;
    if (o.tSettle != -1)
    {
        const time_t t = o.tSettle;
        const struct tm* pTm = localtime(&t);
        char sz[32] = "";
        // localtime returns NULL for a time it cannot convert. The cell is then blank, which keeps
        // it apart from the "--" of an unset date.
        if (pTm != NULL && strftime(sz, sizeof(sz), "%Y/%m/%d", pTm) > 0)
            strSettle = sz;
        else
            strSettle.Empty();
    }
    AddItem(Text(strSettle));
    AddItem(Text(o.strRemark));
}

// The base method is not called, so the background by side that CStockTradeRec sets does not reach
// these rows.
void CStockTLRBook::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* /*pDrawArgs*/,
                                   XTP_REPORTRECORDITEM_METRICS* /*pItemMetrics*/)
{
}
