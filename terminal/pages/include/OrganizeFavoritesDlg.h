#pragma once
// COrganizeFavoritesDlg (dialog 211 "組織我的最愛"): walks the favourites folder; "完成(&K)"
// enters a selected folder, else closes; "快捷頁碼維護 (&P)..." (1106) edits the quick page
// numbers, which are saved and announced when they changed.
#include "PageFolderDlg.h"

class COrganizeFavoritesDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(COrganizeFavoritesDlg)
public:
    enum { IDD = 211 };
    explicit COrganizeFavoritesDlg(CWnd* pParent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    void SetAnchors() override;
    afx_msg void OnQuickPages();
    DECLARE_MESSAGE_MAP()
};
