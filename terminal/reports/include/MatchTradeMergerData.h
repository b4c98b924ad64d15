#pragma once
// The stock fills report's cash report (display mode 3): each order with its fills and their
// cumulative quantity; no live prices.
#include "ReportData.h"

class CMatchTradeMergerData : public CReportData
{
public:
    CString GetTitle() override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    int GetColorBase() const override { return 63; }
};
