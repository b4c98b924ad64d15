#pragma once
// CSavePageAsDlg (dialog 203 "另存新頁"): the folder of the custom pages and the name a page is
// saved under ("<folder>\<name>.ovp"), whether it becomes a system page ("SystemPage", shown
// only with "EditSystemPage") and, with box 1181 "指定快捷頁碼", the user quick page number
// (500 to 999) it is saved under. The folder saved into last is shown again.
#include "PageFolderDlg.h"
#include "QuickNumberBox.h"

class CSavePageAsDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CSavePageAsDlg)
public:
    enum { IDD = 203, IDC_CUSTOM = 1105, IDC_NAME = 1121, IDC_SYSTEM_PAGE = 1182 };
    // The application message that has every instance read its quick page numbers again.
    enum { AppMsgQuickPagesChanged = CQuickNumberBox::AppMsgQuickPagesChanged };
    explicit CSavePageAsDlg(CWnd* pParent = NULL);

    // The page's present path: an existing file gives the name.
    void SetPath(LPCTSTR pszPath) { m_strCurrent = pszPath != NULL ? pszPath : ""; }
    // After IDOK: the page file to write.
    const CString& GetPath() const { return m_strPath; }
    void SetSystemPage(BOOL bSystem) { m_bSystemPage = bSystem; }
    // After IDOK: box 1182 (FALSE unless "EditSystemPage" is on).
    BOOL GetSystemPage() const { return m_bSystemPage; }
    // After IDOK: the quick page number the page was given, -1 when none.
    int GetPageCode() const { return m_nPageCode; }
    // Forgets the folder and size kept from the last opening (tests).
    static void ResetRemembered();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    int OnListNotify(int nCode, LPARAM lParam) override;
    UINT GetFirstFolderButton() const override { return IDC_CUSTOM; }
    void SetAnchors() override;
    afx_msg void OnNameChange();
    afx_msg void OnAssignNumber();
    afx_msg void OnCustomPages();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strCurrent;
    CString m_strPath;
    BOOL m_bSystemPage = FALSE;
    BOOL m_bEditSystemPage = FALSE;
    int m_nPageCode = -1;
    CQuickNumberBox m_number;
};
