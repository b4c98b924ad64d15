#pragma once
// CQuickPageDlg (dialog 206 "快捷頁碼維護"): the user quick page numbers 500 to 999 with the
// page each maps to. "建立對應頁面" (1101) maps the first selected number (500 when none is
// selected) to a page chosen in the open page dialog, "取消對應頁面" (1102) clears every
// selected number, "快捷頁碼一覽表(&P)..." (1103) shows the overview of all numbers. The store
// is changed directly; saving and announcing are the opener's (IsModified).
#include <afxcmn.h>
#include <afxwin.h>

#include <OVIconButton.h>
#include <XTResizeDialog.h>

class CQuickPageDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CQuickPageDlg)
public:
    enum { IDD = 206, IDC_MAP = 1101, IDC_CLEAR = 1102, IDC_OVERVIEW = 1103, IDC_LIST = 1201 };
    explicit CQuickPageDlg(CWnd* pParent);

    BOOL IsModified() const { return m_bModified; }
    // The rows showing a page.
    int GetAssignedCount() const { return m_nAssigned; }
    // Forgets the size kept from the last opening (tests).
    static void ResetRemembered();
    // Saves the numbers through the store's safe write and, when the write succeeded, has every
    // instance read them again (application message 13); FALSE when the write failed.
    static BOOL SaveAndAnnounce();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnMap();
    afx_msg void OnClear();
    afx_msg void OnOverview();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
    // 1102 follows the row: enabled exactly when it shows a page.
    void FollowRow(int nRow);
    // The page path for 1101 (the open page dialog); FALSE when none was chosen.
    virtual BOOL ChoosePage(CString& strPath);

private:
    CListCtrl m_list;
    COVIconButton m_wndMap;
    COVIconButton m_wndClear;
    CButton m_wndOverview;
    BOOL m_bModified = FALSE;
    int m_nAssigned = 0;
};
