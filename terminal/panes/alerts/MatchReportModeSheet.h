// CMatchReportModeSheet: the alert report pane's settings sheet over a working copy of the pane's
// settings; its pages "一般(&G)" (dialog 325: table or marquee, speed, the kinds of reports, the
// fonts and the title) and "帳號(&I)" (dialog 326: the accounts whose reports are shown). Alt+G
// and Alt+I switch pages (1115, 1116). An account is added only once the account-verification
// service accepts its number and password (one request at a time, answered by message 1154).
#pragma once

#include <PLXProxyApi.h>

#include "AccountVerifyList.h"
#include "MatchReportModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"

class CMatchReportGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 325 };
    explicit CMatchReportGeneralPage(CMatchReportModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTable();
    afx_msg void OnMarquee();
    DECLARE_MESSAGE_MAP()

private:
    CMatchReportModeData* m_pData;
};

class CMatchReportAccountPage : public CModePropertyPage
{
public:
    enum { IDD = 326 };
    explicit CMatchReportAccountPage(CMatchReportModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // No row: "請至少輸入一個帳號" and the sheet stays open.
    BOOL ValidatePage() override;

    BOOL AddAccountRow(const CString& strAccount) { return m_accounts.AddAccountRow(strAccount); }
    BOOL PrepareAdd(CString& strAccount) { return m_accounts.PrepareAdd(strAccount); }
    void DeleteSelected() { m_accounts.DeleteSelected(); }
    BOOL IsBusy() const { return m_accounts.IsBusy(); }
    unsigned long GetRequestHandle() const { return m_accounts.GetRequestHandle(); }
    const CString& GetPendingAccount() const { return m_accounts.GetPendingAccount(); }
    const PLXParamVerify& GetRequest() const { return m_accounts.GetRequest(); }

    // The key filter of the account list.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnVerifyNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CMatchReportModeData* m_pData;
    CAccountVerifyList m_accounts;
};

class CMatchReportModeSheet : public CModeSheetOf<CMatchReportModeSheet, CMatchReportModeData>
{
public:
    explicit CMatchReportModeSheet(CWnd* pParent);
    CMatchReportModeData& GetData() { return m_data; }

private:
    CMatchReportGeneralPage m_general;
    CMatchReportAccountPage m_account;
};
