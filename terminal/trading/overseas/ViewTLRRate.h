#pragma once
// CViewTLRRate: the broker's reference exchange rates of the overseas accounts (form 497), one
// row per currency (CTLRReferenceRateRec), with the CSV button; the query has no parameters.
#include <KRProxy2.h>

#include "ViewOverseasReport.h"

#define IDD_VIEW_TLRRATE 497

extern const VIEW_GRID_COLUMN g_viewTLRRateColumns[3];

class CViewTLRRate : public CViewOverseasReport<CViewQuery>
{
    DECLARE_DYNCREATE(CViewTLRRate)
public:
    CViewTLRRate();

    // The rates of the selected account's service; 1 when the grid was rebuilt.
    int RunQuery() override;
    // One row per record; 0 when a row cannot be made (the rows made stay, not populated).
    int FillRows(const ITSResultHKQueryCurrencyRate& result);
};
