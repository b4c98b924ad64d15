#pragma once
// CAddFavoriteDlg (dialog 205 "加入我的最愛"): the folder of the favourites and the name of the
// link file ("<folder>\<name>.ovl") a page is added under, with the quick page number it may get.
#include "PageFolderDlg.h"
#include "QuickNumberBox.h"

class CAddFavoriteDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CAddFavoriteDlg)
public:
    enum { IDD = 205, IDC_NAME = 1121 };
    CAddFavoriteDlg(LPCTSTR pszName, CWnd* pParent);
    // After IDOK: the link file to write.
    const CString& GetPath() const { return m_strPath; }
    // After IDOK: the quick page number given to the link file, -1 when none.
    int GetPageCode() const { return m_nPageCode; }

protected:
    BOOL OnInitDialog() override;
    void SetAnchors() override;
    void OnOK() override;
    void UpdateButtons() override;
    // A file chosen in the list gives its name.
    int OnListNotify(int nCode, LPARAM lParam) override;
    afx_msg void OnNameChange();
    afx_msg void OnAssignNumber();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strName;
    CString m_strPath;
    int m_nPageCode = -1;
    CQuickNumberBox m_number;
};
