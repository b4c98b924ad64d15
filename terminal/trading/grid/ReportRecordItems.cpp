/*
 * Supplies the sorting and the displayed text of the order grid's cells. Price cells compare their
 * captions as numbers, and symbol cells reach through their records to the orders and compare
 * symbol ids. The number cells build their caption when asked: one hands the formatted value to
 * COrder::ConvertNumber, the other trims the base class's text.
 */
#include "ReportRecordItems.h"

#include "StockTradeRec.h"

#include <Order.h>

#include <mbstring.h>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CReportRecordItemPriceRT, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CReportRecordItemPrice, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CReportRecordItemProdID, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CReportRecordItemNumber, CXTPReportRecordItemNumber)
IMPLEMENT_DYNAMIC(CQuickRecordItemNumber, CXTPReportRecordItemNumber)

namespace {
// Both captions as numbers (no number: 0), ascending.
int CompareAsNumbers(CXTPReportRecordItem* pThis, CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    // With nothing to compare against, the cells count as equal. Text order would put "10" before
    // "9"; converting first puts 9 before 10.
    if (pItem == NULL)
        return 0;
    const double a = atof(pThis->GetCaption(pColumn));
    const double b = atof(pItem->GetCaption(pColumn));
    return a < b ? -1 : a > b ? 1 : 0;
}
} // namespace

int CReportRecordItemPriceRT::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    return CompareAsNumbers(this, pColumn, pItem);
}

int CReportRecordItemPrice::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem)
{
    return CompareAsNumbers(this, pColumn, pItem);
}

int CReportRecordItemProdID::Compare(CXTPReportColumn* /*pColumn*/, CXTPReportRecordItem* pItem)
{
    const CStockTradeRec* pMine = DYNAMIC_DOWNCAST(CStockTradeRec, GetRecord());
    const CStockTradeRec* pOther = pItem != NULL ? DYNAMIC_DOWNCAST(CStockTradeRec, pItem->GetRecord()) : NULL;
    // If either record is of another class or has no order, the two count as equal. The cell's own
    // text plays no part in the comparison.
    if (pMine == NULL || pOther == NULL || pMine->GetOrder() == NULL || pOther->GetOrder() == NULL)
        return 0;
    return _mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)pMine->GetOrder()->strSymbolID),
                   reinterpret_cast<const unsigned char*>((LPCSTR)pOther->GetOrder()->strSymbolID));
}

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, int nDecimals)
    : CXTPReportRecordItemNumber(dValue), m_nDecimals(nDecimals)
{
}

CReportRecordItemNumber::CReportRecordItemNumber(double dValue, LPCTSTR lpszFormat, int nDecimals)
    : CXTPReportRecordItemNumber(dValue, lpszFormat), m_nDecimals(nDecimals)
{
}

CString CReportRecordItemNumber::GetCaption(CXTPReportColumn* /*pColumn*/)
{
    // An explicitly set caption wins and is returned as it stands, without the format or the
    // decimals.
    if (!m_strCaption.IsEmpty())
        return m_strCaption;
    CString str;
    // An empty format string falls back to "%f", so 1.5 becomes "1.500000" before ConvertNumber
    // gets it with m_nDecimals.
    str.Format(m_strFormatString.IsEmpty() ? "%f" : (LPCSTR)m_strFormatString, m_dValue);
    return COrder::ConvertNumber(str, m_nDecimals);
}

CString CQuickRecordItemNumber::GetCaption(CXTPReportColumn* pColumn)
{
    CString str = CXTPReportRecordItemNumber::GetCaption(pColumn);
    // Trimming is limited to text with a decimal point, otherwise "100" would shrink to "1". Zeros
    // go before the point: "1.500" becomes "1.5", and "2.000" becomes "2." and then "2".
    if (str.Find('.') >= 0)
    {
        str.TrimRight('0');
        str.TrimRight('.');
    }
    return str;
}
