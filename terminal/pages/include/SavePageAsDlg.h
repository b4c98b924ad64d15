#pragma once
// CSavePageAsDlg (dialog 203 "另存新頁"): where and under which name a page is saved, whether it
// becomes a system page ("SystemPage") and, with box 1181 "指定快捷頁碼", the user quick page
// number (500 to 999) it is saved under.
#include "QuickNumberBox.h"
#include "SavePathDlg.h"

class CSavePageAsDlg : public CSavePathDlg
{
    DECLARE_DYNAMIC(CSavePageAsDlg)
public:
    enum { IDD = 203 };
    // The application message that has every instance read its quick page numbers again.
    enum { AppMsgQuickPagesChanged = CQuickNumberBox::AppMsgQuickPagesChanged };
    explicit CSavePageAsDlg(CWnd* pParent = NULL);

    void SetSystemPage(BOOL bSystem) { m_bSystemPage = bSystem; }
    BOOL GetSystemPage() const { return m_bSystemPage; }
    // After IDOK: the quick page number the page was given, -1 when none.
    int GetPageCode() const { return m_nPageCode; }

protected:
    BOOL OnInitDialog() override;
    BOOL ReadFields() override;
    // The user's page folder.
    void AddDefaultFolders() override;
    // A ticked number: 43507 when it already has a page (Cancel: saved without a number, No:
    // the dialog stays); the number is set to the path and the numbers saved, and only a good
    // save is announced to every instance.
    BOOL OnPathChosen(const CString& strPath) override;
    afx_msg void OnAssignNumber();
    DECLARE_MESSAGE_MAP()

    BOOL m_bSystemPage;
    int m_nPageCode;
    CQuickNumberBox m_number;
};
