#pragma once
// CAutoPlayDlg (dialog 214 "自動播放"): the automatic page cycle's lists; "開啟(&O)" makes the
// selected list the one the owner (a frame number) plays.
#include <afxwin.h>

class CAutoPlayCollection;

class CAutoPlayDlg : public CDialog
{
    DECLARE_DYNAMIC(CAutoPlayDlg)
public:
    enum { IDD = 214, IDC_LISTS = 1201 };
    CAutoPlayDlg(CAutoPlayCollection* pLists, int nOwnerKey, CWnd* pOwner);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()
    void UpdateButtons();

private:
    CAutoPlayCollection* m_pLists;
    int m_nOwnerKey;
};
