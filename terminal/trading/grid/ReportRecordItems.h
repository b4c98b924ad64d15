#pragma once
// The order grid's read-only cells: live and plain prices and symbols that sort by what they
// mean (numbers, symbol ids), and numbers shown with the order's decimals or without trailing
// zeros.
#include <XTPReportControl.h>

// A live price text (set by the view); sorts as a number.
class CReportRecordItemPriceRT : public CXTPReportRecordItemText
{
    DECLARE_DYNAMIC(CReportRecordItemPriceRT)
public:
    explicit CReportRecordItemPriceRT(LPCTSTR lpszText) : CXTPReportRecordItemText(lpszText) {}
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A price text; sorts as a number.
class CReportRecordItemPrice : public CXTPReportRecordItemText
{
    DECLARE_DYNAMIC(CReportRecordItemPrice)
public:
    explicit CReportRecordItemPrice(LPCTSTR lpszText) : CXTPReportRecordItemText(lpszText) {}
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A symbol text; sorts by the symbol ids of the rows' orders.
class CReportRecordItemProdID : public CXTPReportRecordItemText
{
    DECLARE_DYNAMIC(CReportRecordItemProdID)
public:
    explicit CReportRecordItemProdID(LPCTSTR lpszText) : CXTPReportRecordItemText(lpszText) {}
    int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A number printed with its format and given the decimals (-1 as printed).
class CReportRecordItemNumber : public CXTPReportRecordItemNumber
{
    DECLARE_DYNAMIC(CReportRecordItemNumber)
public:
    CReportRecordItemNumber(double dValue, int nDecimals);
    CReportRecordItemNumber(double dValue, LPCTSTR lpszFormat, int nDecimals);
    CString GetCaption(CXTPReportColumn* pColumn) override;

private:
    int m_nDecimals;
};

// A number without trailing zeros.
class CQuickRecordItemNumber : public CXTPReportRecordItemNumber
{
    DECLARE_DYNAMIC(CQuickRecordItemNumber)
public:
    explicit CQuickRecordItemNumber(double dValue) : CXTPReportRecordItemNumber(dValue) {}
    CQuickRecordItemNumber(double dValue, LPCTSTR lpszFormat) : CXTPReportRecordItemNumber(dValue, lpszFormat) {}
    CString GetCaption(CXTPReportColumn* pColumn) override;
};
