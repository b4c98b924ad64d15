// CMatchReportModeSheet: the alert report pane's settings sheet over a working copy of the pane's
// settings; its pages "一般(&G)" (dialog 325: table or marquee, speed, the kinds of reports, the
// fonts and the title) and "帳號(&I)" (dialog 326: the accounts whose reports are shown). Alt+G
// and Alt+I switch pages (1115, 1116). An account is added only once the account-verification
// service accepts it; that request is not built yet, so adding stops after the checks.
#pragma once

#include "MatchReportModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"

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

    // Digits only and not zero: the value with at least 7 digits; any other text as it is.
    static CString NormalizeAccount(const CString& strAccount);
    // A row for the account unless one with the same text exists ("帳號 重覆輸入").
    BOOL AddAccountRow(const CString& strAccount);
    // The account typed, checked and normalised; FALSE when it cannot be sent (the user told why).
    BOOL PrepareAdd(CString& strAccount);
    void DeleteSelected();

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void UpdateDeleteButton();
    // The account box's text normalised and written back.
    CString ReadAccount();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnListChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CMatchReportModeData* m_pData;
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
