#pragma once
// CViewTLRRate: the broker's reference exchange rates of the overseas accounts (form 497), one
// row per currency (CTLRReferenceRateRec), with the CSV button; the query has no parameters.
#include <KRProxy2.h>

#include "ViewCsvButton.h"
#include "ViewQuery.h"

#define IDD_VIEW_TLRRATE 497

extern const VIEW_GRID_COLUMN g_viewTLRRateColumns[3];

class CViewTLRRate : public CViewQuery
{
    DECLARE_DYNCREATE(CViewTLRRate)
public:
    CViewTLRRate();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    // The rates of the selected account's service; 1 when the grid was rebuilt.
    int RunQuery() override;
    // One row per record; 0 when a row cannot be made (the rows made stay, not populated).
    int FillRows(const ITSResultHKQueryCurrencyRate& result);
    void LayoutQueryBar(int cx);
    CViewCsvButton& GetCsvButton() { return m_csv; }

protected:
    void CreateTitleControls() override;
    void Relayout();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    afx_msg void OnExportCsv();
    DECLARE_MESSAGE_MAP()

    CViewCsvButton m_csv;
};
