#pragma once
// The stock fills report's orders merged with their fills (display modes 0 and 1), sorted by
// order time or by stock name, with a live current price.
#include "ReportData.h"

class CGroupOrder;

class CMatchSortData : public CReportData
{
public:
    // nSortFlag 3 by order time (title 50031), 6 by stock name (50055).
    explicit CMatchSortData(int nSortFlag) : m_nSortFlag(nSortFlag) {}
    CString GetTitle() override;
    BOOL SetupColumns(COvkReportCtrl* pCtrl) override;
    BOOL FillRows(COvkReportCtrl* pCtrl, COrderHelper* pHelper, CStockKeyCache* pCache, int nScheme) override;
    int GetColorBase() const override { return 5; }
    int GetSortFlag() const { return m_nSortFlag; }

    // Colour of the kind, order price and order source cells: by side and status.
    static int OrderColor(char cSide, int nStatus, int nBuyNone, int nBuyFilled, int nSellNone, int nSellFilled);

protected:
    int GetStockColumn() const override { return 2; }
    void UpdateQuoteCells(CXTPReportRecord* pRecord, CStockKey* pStock, int nScheme) override;

private:
    int m_nSortFlag;
};
