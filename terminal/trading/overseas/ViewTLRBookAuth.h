#pragma once
// The overseas historical orders of a date range: CViewTLRBookAuth (form 494, the accounts
// group's 歷史委託, with its CSV button and a query bar that narrows) and CViewHKBookAuth, the
// older Hong Kong one (form 452). One row per order (CStockHKBookAuthRec); a failed order's status
// link shows the broker's message.
#include <KRProxy2.h>

#include "ColorStatic.h"
#include "ViewOverseasReport.h"
#include "ViewTitleReport.h"

#define IDD_VIEW_TLRBOOKAUTH 494
#define IDD_VIEW_HKBOOKAUTH 452

extern const VIEW_GRID_COLUMN g_viewTLRBookAuthColumns[12];
extern const VIEW_GRID_COLUMN g_viewHKBookAuthColumns[11];

class CViewTLRBookAuth : public CViewOverseasReport<CViewTitleReport>
{
    DECLARE_DYNCREATE(CViewTLRBookAuth)
public:
    CViewTLRBookAuth();

    // The orders of the pickers' range (kind 99); 1 when the grid was rebuilt.
    int RunQuery() override;
    // The rows of a typed result; records that cannot be imported are skipped.
    int FillRows(const ITSResultHKHisOrder& result);

protected:
    void CreateTitleControls() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CColorStatic m_wndUntil;
};

class CViewHKBookAuth : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewHKBookAuth)
public:
    CViewHKBookAuth();

    void SetViewData(int nTradeType) override;
    // The orders of the pickers' range (kind 0).
    int RunQuery() override;
    int FillRows(const ITSResultHKHisOrder& result);

protected:
    void CreateTitleControls() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CColorStatic m_wndUntil;
};
