#pragma once
// CViewHKInOutApply: the Hong Kong fund withdrawal application (form 450, 出金申請): an amount
// and a currency of the active service applied for, the current applications in the grid
// (CWithdrawQueryRec rows) with the cancel button on those that can still be cancelled.
#include <KRProxy2.h>
#include <NumEdit.h>
#include <XTButton.h>

#include "ColorStatic.h"
#include "ViewTitleReport.h"

class CCurrencyInfo;

#define IDD_VIEW_HKINOUTAPPLY 450
#define IDC_WITHDRAW_AMOUNT 1121
#define IDC_WITHDRAW_APPLY 1105
#define IDC_WITHDRAW_CURRENCY 1243
#define IDC_WITHDRAW_AMOUNT_CAPTION 1141
#define IDC_WITHDRAW_CURRENCY_CAPTION 1142
#define ID_ROW_WITHDRAW_CANCEL 6906

extern const VIEW_GRID_COLUMN g_viewHKInOutApplyColumns[6];

// The message of a refused application or cancellation: the code's text when the trading
// library has one, else "second(first)" of the reply's texts when either is there; empty when
// nothing says why.
CString ViewWithdrawRefusal(int nCode, LPCTSTR pszFirst, LPCTSTR pszSecond);
// The name of a currency id among the records (exact id, first match); empty without one.
CString ViewWithdrawCurrencyName(const CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies, LPCTSTR pszId);
// A withdrawal's order (deal kind 4) of a record through the order's import, its currency named
// from the records; null (nothing left over) for a null record or one the import refuses.
COrder* ViewWithdrawOrderOf(const KRP_HKQueryWithdrawInfo* pRecord, BOOL (COrder::*pImport)(const KRP_HKQueryWithdrawInfo*),
                            const CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies);

class CViewHKInOutApply : public CViewTitleReport
{
    DECLARE_DYNCREATE(CViewHKInOutApply)
public:
    CViewHKInOutApply();
    ~CViewHKInOutApply() override;

    void SetViewData(int nCode) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    // The rows of the applications; 1.
    int FillRows(const ITSResultHKQueryWithdraw& result);
    // A row of an application (the cancel button when bit 0 of its actions is set); FALSE, the
    // order not taken, when no row is made.
    BOOL AddWithdrawRow(COrder* pOrder);
    // The combo's currencies of the active service, the first selected.
    void FillCurrencyCombo();
    void FreeCurrencyCombo();
    // The application of the amount and currency entered.
    void OnWithdrawApply();
    // Cancels an application; 1 when the broker took the cancellation.
    int CancelWithdraw(COrder* pOrder);

    CComboBox& GetCurrencyCombo() { return m_wndCurrencies; }
    CXTButton& GetApplyButton() { return m_btnApply; }
    CNumEdit& GetAmountEdit() { return m_wndAmount; }

protected:
    void CreateTitleControls() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Sends an application or a cancellation: make builds the request; the refusal's text (or
    // empty) in strMessage; TRUE when the broker took it.
    template <class Make, class Read>
    BOOL SendWithdrawRequest(Make make, Read read, CString& strMessage);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    CComboBox m_wndCurrencies;
    CXTButton m_btnApply;
    CColorStatic m_wndAmountCaption;
    CColorStatic m_wndCurrencyCaption;
    CNumEdit m_wndAmount;
};
