#pragma once
// The holdings report's rows: one per holding, its cash, margin and short-sale quantities under a
// two-row header of three groups, and the day-trade quantity. No cell shows a live price.
#include "ReportData.h"

class CStoreQueryData : public CReportData
{
public:
    CString GetTitle() override;
    // The two-row header and its groups "現", "資", "券"; FALSE without the grid window.
    BOOL SetupHeader(COvkReportCtrl* pCtrl) override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    // True for a cached stock while the helper has credit positions.
    BOOL UsesSymbol(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, LPCTSTR pszSymbol) override;
    int GetColorBase() const override { return 100; }
};
