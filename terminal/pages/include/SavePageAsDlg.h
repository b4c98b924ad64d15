#pragma once
// CSavePageAsDlg (dialog 203 "另存新頁"): where and under which name a page is saved, its quick
// page number and whether it becomes a system page ("SystemPage").
#include "SavePathDlg.h"

class CSavePageAsDlg : public CSavePathDlg
{
    DECLARE_DYNAMIC(CSavePageAsDlg)
public:
    enum { IDD = 203 };
    explicit CSavePageAsDlg(CWnd* pParent = NULL);

    void SetSystemPage(BOOL bSystem) { m_bSystemPage = bSystem; }
    BOOL GetSystemPage() const { return m_bSystemPage; }
    // The quick page number 0-499, -1 when none was typed.
    int GetPageCode() const { return m_nPageCode; }

protected:
    BOOL OnInitDialog() override;
    BOOL ReadFields() override;
    // The user's page folder.
    void AddDefaultFolders() override;

    BOOL m_bSystemPage;
    int m_nPageCode;
};
