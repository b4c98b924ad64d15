#pragma once
// CAddFavoriteDlg (dialog 205 "加入我的最愛"): the folder of the favourites and the name of the
// link file ("<folder>\<name>.ovl") a page is added under.
#include "PageFolderDlg.h"

class CAddFavoriteDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CAddFavoriteDlg)
public:
    enum { IDD = 205, IDC_NAME = 1121 };
    CAddFavoriteDlg(LPCTSTR pszName, CWnd* pParent);
    // After IDOK: the link file to write.
    const CString& GetPath() const { return m_strPath; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    afx_msg void OnNameChange();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strName;
    CString m_strPath;
};
