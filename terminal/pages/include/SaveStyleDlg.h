#pragma once
// CSaveStyleDlg (dialog 204 "另存式樣"): where and under which name a layout is saved.
#include "SavePathDlg.h"

class CSaveStyleDlg : public CSavePathDlg
{
    DECLARE_DYNAMIC(CSaveStyleDlg)
public:
    enum { IDD = 204 };
    explicit CSaveStyleDlg(CWnd* pParent = NULL);

protected:
    // The user's layout folder.
    void AddDefaultFolders() override;
};
