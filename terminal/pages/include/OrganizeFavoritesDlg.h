#pragma once
// COrganizeFavoritesDlg (dialog 211 "組織我的最愛"): walks the favourites folder; "完成(&K)"
// enters a selected folder, else closes.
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
};
