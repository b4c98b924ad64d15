#pragma once
// The margin balance report's credit positions: one row per position with the service's
// maintenance ratio and a reference ratio from the live price.
#include "ReportData.h"

#include <XTPReportControl.h>

struct CCreditRecord;

// A row of a report that comes from an element of the helper's lists: the element's index.
class CListReportRecord : public CXTPReportRecord
{
public:
    explicit CListReportRecord(int nIndex) : m_nIndex(nIndex) {}
    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};

class CFinanceQueryPreData : public CReportData
{
public:
    CString GetTitle() override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    BOOL RefreshVisibleQuotes(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    BOOL OnQuoteNotify(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol,
                       int nScheme) override;
    BOOL UsesSymbol(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol) override;
    int GetColorBase() const override { return 118; }

    // The reference maintenance ratio in percent from the stock's current price: kind 5 value ÷
    // loan, kind 6 (margin + collateral) ÷ value. FALSE without a price, for another kind or a
    // divisor of 0.
    static BOOL ReferenceRatio(const CCreditRecord& credit, CStockKey* pStock, double& dRatio);
    // The stock's current price as a number; FALSE without one.
    static BOOL CurrentPrice(CStockKey* pStock, double& dPrice);

private:
    // Columns 7 and 8 of a visible row from its stock (live refreshes: empty when unreadable).
    static void UpdateRow(CXTPReportRecord* pRecord, const CCreditRecord& credit, CStockKey* pStock, BOOL bNoPriceDash);
};
