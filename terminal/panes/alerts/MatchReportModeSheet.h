// CMatchReportModeSheet: the alert report pane's settings sheet over a working copy of the pane's
// settings; its pages "一般(&G)" (dialog 325: table or marquee, speed, the kinds of reports, the
// fonts and the title) and "帳號(&I)" (dialog 326: the accounts whose reports are shown). Alt+G
// and Alt+I switch pages (1115, 1116). An account is added only once the account-verification
// service accepts its number and password (one request at a time, answered by message 1154).
#pragma once

#include <PLXProxyApi.h>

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

    // A row for the account unless one with the same text exists ("帳號 重覆輸入").
    BOOL AddAccountRow(const CString& strAccount);
    // The account typed, checked and normalised; FALSE when it cannot be sent (the user told why).
    BOOL PrepareAdd(CString& strAccount);
    void DeleteSelected();
    BOOL IsBusy() const { return m_bBusy; }
    unsigned long GetRequestHandle() const { return m_hRequest; }
    // The account of the request in progress, as it was sent.
    const CString& GetPendingAccount() const { return m_strPending; }
    const PLXParamVerify& GetRequest() const { return m_request; }

    // The key filter: Alt+D deletes; Alt+A and Enter add (or move on to the password); Escape
    // ends a request in progress.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    // The request released, the buttons usable again (delete only with a chosen row).
    void EndRequest();
    void UpdateDeleteButton();
    // The account box's text normalised and written back.
    CString ReadAccount();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnVerifyNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CMatchReportModeData* m_pData;
    PLXParamVerify m_request;
    unsigned long m_hRequest;
    BOOL m_bBusy;
    CString m_strPending;
    COVIconButton m_btnAdd;
    COVIconButton m_btnDelete;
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
