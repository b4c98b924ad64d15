#pragma once
// CNewPageDlg (dialog 201 "開啟新頁"): an empty page ("建立空白頁面"), or a page from a style of
// the system store ("系統式樣") or of the user's layout folder ("使用者式樣").
#include <afxwin.h>

class CNewPageDlg : public CDialog
{
    DECLARE_DYNAMIC(CNewPageDlg)
public:
    enum { IDD = 201, IDC_BLANK = 2011, IDC_SYSTEM = 2012, IDC_USER = 2013, IDC_STYLES = 2014 };
    explicit CNewPageDlg(CWnd* pParent = NULL);
    // The style names offered for each source.
    void SetStyles(const CStringArray& arrSystem, const CStringArray& arrUser);
    // After OK: "Blank" for the empty page, else the chosen style; whether it is a system one.
    const CString& GetTemplateName() const { return m_strName; }
    BOOL IsSystemStyle() const { return m_bSystem; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSource();
    DECLARE_MESSAGE_MAP()
    void FillStyles();

private:
    CStringArray m_arrSystem;
    CStringArray m_arrUser;
    CString m_strName;
    BOOL m_bSystem = FALSE;
};
