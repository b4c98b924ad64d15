#pragma once
// The futures and options fills report's orders with their fills: combination orders with their
// second leg, open or close, market prices, and a live current price per contract.
#include "ReportData.h"

class CMatchFutOptQueryData : public CReportData
{
public:
    CString GetTitle() override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    // Captions 50190-50195 of the summary take id 137, others id 1.
    COLORREF GetSummaryColor(UINT nCaption, int nScheme, BOOL bNonNegative) override;
    int GetColorBase() const override { return 130; }

    static CString OpenCloseText(int nOpenClose);

protected:
    int GetStockColumn() const override { return 2; }
    void UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme) override;
};
