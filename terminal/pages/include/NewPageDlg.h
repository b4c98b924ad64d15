#pragma once
// CNewPageDlg (dialog 201 "開啟新頁"): a new page from one of the user's styles ("我的式樣", 1105),
// from a system style ("系統式樣", 1106) or blank ("建立空白頁面", 1107). The style list draws each
// style's cells; the kind and the style chosen last are looked up at the next opening.
#include "PageFolderDlg.h"
#include "StyleListCtrl.h"

class CNewPageDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CNewPageDlg)
public:
    enum { IDD = 201, IDC_MY_STYLES = 1105, IDC_SYSTEM_STYLES = 1106, IDC_BLANK = 1107 };
    explicit CNewPageDlg(CWnd* pParent = NULL);
    // After OK: "Blank", the chosen style's path (my styles) or its file name (system styles).
    const CString& GetTemplateName() const { return m_strName; }
    // Whether the kind shown was the system styles.
    BOOL IsSystemStyle() const { return m_bSystem; }
    // The style remembered from the last choice ("" when none).
    static CString GetRememberedStyle();
    // Forgets the kind, style and size (tests).
    static void ResetRemembered();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    BOOL CanEditItems() const override;
    int OnListNotify(int nCode, LPARAM lParam) override;
    void OnActivateFile(const CItem& item) override;
    UINT GetFirstFolderButton() const override { return IDC_MY_STYLES; }
    void SetAnchors() override;
    int GetListDisplayStyle() const override { return COVFolderListCtrl::DispPicture; }
    afx_msg void OnKind(UINT nID);
    afx_msg void OnBlank();
    DECLARE_MESSAGE_MAP()
    void FillKind();

private:
    CStyleListCtrl m_styles;
    CString m_strName;
    BOOL m_bSystem = FALSE;
    BOOL m_bBlank = FALSE;
};
