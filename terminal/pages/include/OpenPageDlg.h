#pragma once
// COpenPageDlg (dialog 202 "開啟舊頁"): a page or link file of the recent pages, the custom
// pages or the favourites; the kind and folder shown last are remembered for the process.
#include "PageFolderDlg.h"

class COpenPageDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(COpenPageDlg)
public:
    enum { IDD = 202, IDC_RECENT = 1105, IDC_CUSTOM = 1106, IDC_FAVOURITES = 1107 };
    enum { KindRecent = 0, KindCustom = 1, KindFavourites = 2 };
    // bCustomOnly disables the recent-pages and favourites buttons.
    COpenPageDlg(CWnd* pParent, BOOL bCustomOnly);
    // After IDOK: the chosen file's full path.
    const CString& GetPath() const { return m_strPath; }
    static int GetRememberedKind();
    // Forgets the kinds, folders and size shown before (tests).
    static void ResetRemembered();
    // Alt+I shows the next kind.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnActivateFile(const CItem& item) override;
    void SetAnchors() override;
    BOOL CanEditItems() const override;
    void UpdateButtons() override;
    UINT GetFirstFolderButton() const override { return IDC_RECENT; }
    afx_msg void OnKind(UINT nID);
    DECLARE_MESSAGE_MAP()
    void ShowKind(int nKind);
    void SetKindFolder(int nKind);

private:
    BOOL m_bCustomOnly;
    CString m_strPath;
};
