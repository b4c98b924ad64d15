#pragma once
// CSaveStyleDlg (dialog 204 "另存式樣"): the name a page's layout is saved under in the user's
// style folder ("<folder>\<name>.ovs"); the folder list shows the styles there with their
// pictures.
#include "PageFolderDlg.h"
#include "StyleListCtrl.h"

class CSaveStyleDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CSaveStyleDlg)
public:
    enum { IDD = 204, IDC_MY_STYLES = 1105, IDC_NAME = 1121 };
    explicit CSaveStyleDlg(CWnd* pParent = NULL);
    // After IDOK: the style file to write.
    const CString& GetPath() const { return m_strPath; }
    static void ResetRemembered();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    int OnListNotify(int nCode, LPARAM lParam) override;
    UINT GetFirstFolderButton() const override { return IDC_MY_STYLES; }
    void SetAnchors() override;
    int GetListDisplayStyle() const override { return COVFolderListCtrl::DispPicture; }
    afx_msg void OnNameChange();
    afx_msg void OnMyStyles();
    DECLARE_MESSAGE_MAP()

private:
    CStyleListCtrl m_styles;
    CString m_strPath;
};
