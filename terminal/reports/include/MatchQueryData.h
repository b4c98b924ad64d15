#pragma once
// The stock fills report's list of fills (display mode 2), with live current price, change and
// volume.
#include "ReportData.h"

class CMatchQueryData : public CReportData
{
public:
    CString GetTitle() override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    int GetColorBase() const override { return 42; }

protected:
    int GetStockColumn() const override { return 1; }
    void UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme) override;
};
