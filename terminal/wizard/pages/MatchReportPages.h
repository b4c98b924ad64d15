// The alert report kind's pages (mode 14): the display (288: table or marquee with its speed,
// the kinds of reports, fonts and title) and the accounts (289: each added once the
// account-verification service accepts it, the account list shared with the settings sheet).
#pragma once

#include "AccountVerifyList.h"
#include "MatchReportModeData.h"
#include "WizardStepPage.h"

#define IDD_WIZ_MATCH_DISPLAY 288
#define IDD_WIZ_MATCH_ACCOUNTS 289
#define IDC_WIZ_MATCH_TABLE 1161
#define IDC_WIZ_MATCH_MARQUEE 1162
#define IDC_WIZ_MATCH_SPEED 1241
#define IDC_WIZ_MATCH_TITLE 1181
#define IDC_WIZ_MATCH_STOCKS 1182
#define IDC_WIZ_MATCH_FUTURES 1183

class CMatchReportDisplayPage : public CWizardStepPage
{
public:
    CMatchReportDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowForm();

    int m_nShowType, m_nSpeed, m_nShowTitle;
    CUIntArray m_kinds;
};

class CWizMatchReportAccountPage : public CWizardStepPage
{
public:
    CWizMatchReportAccountPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The accounts listed; none: "請至少輸入一個帳號" (50270).
    BOOL ValidatePage() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CAccountVerifyList& GetAccounts() { return m_accounts; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnVerifyNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CStringArray m_arrAccounts;
    CAccountVerifyList m_accounts;
};
