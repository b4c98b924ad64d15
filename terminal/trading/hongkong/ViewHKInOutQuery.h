#pragma once
// CViewHKInOutQuery: the Hong Kong withdrawal history of a date range (form 451, 歷史出金查詢),
// one list item per past withdrawal holding its order.
#include <KRProxy2.h>

#include "ColorStatic.h"
#include "ViewTitleListView.h"

#define IDD_VIEW_HKINOUTQUERY 451

extern const VIEW_LIST_COLUMN g_viewHKInOutQueryColumns[5];

class CViewHKInOutQuery : public CViewTitleListView
{
    DECLARE_DYNCREATE(CViewHKInOutQuery)
public:
    CViewHKInOutQuery();

    void SetViewData(int nCode) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    int FillRows(const ITSResultHKQueryHistWithdraw& result);
    // The item of an order at the end of the list (the list keeps the order, the order its
    // item's index in nOwnerIndex); FALSE when none is made.
    BOOL AddOrderRow(COrder* pOrder) override;

protected:
    void CreateTitleControls() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CColorStatic m_wndUntil;
};
