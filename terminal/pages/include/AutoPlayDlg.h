#pragma once
// CAutoPlayDlg (dialog 214 "自動播放"): the automatic page cycle's lists, made, changed,
// deleted and renamed here and saved at once; "開啟(&O)" makes the selected list the one the
// owner (a frame number) plays.
#include <afxcmn.h>
#include <afxwin.h>

#include "MenuIconButton.h"
#include "OVIconButton.h"

class CAutoPlayCollection;
class CAutoPlayList;
class CAutoPlayPage;

class CAutoPlayDlg : public CDialog
{
    DECLARE_DYNAMIC(CAutoPlayDlg)
public:
    enum
    {
        IDD = 214,
        IDC_NEW = 1101,
        IDC_CHANGE = 1102,
        IDC_DELETE = 1103,
        IDC_RENAME = 1104,
        IDC_VIEW = 1105,
        IDC_LISTS = 1201,
        IDR_VIEW_MENU = 11,
        ID_SHOW_LIST = 10010,
        ID_SHOW_COLUMN = 10011
    };
    CAutoPlayDlg(CAutoPlayCollection* pLists, int nOwnerKey, CWnd* pOwner);
    ~CAutoPlayDlg() override;

    // The view of the names for the rest of the run: 0 a list, 1 one report column.
    static int GetViewMode();
    static void SetViewMode(int nMode);
    // The folder the lists are saved to (the user data folder).
    static CString GetSaveFolder();

protected:
    // The page of the sheet for a new list (nMode 0) or a change (1); tests give their own.
    virtual CAutoPlayPage* CreatePage(int nMode, const CAutoPlayList* pList);
    CAutoPlayCollection* GetLists() const { return m_pLists; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnNew();
    afx_msg void OnChange();
    afx_msg void OnDelete();
    afx_msg void OnRename();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEditW(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    void FillNames();
    void UpdateButtons();
    int GetSelectedIndex() const;
    // Runs the sheet; the page's result when it closed with OK.
    BOOL RunSheet(UINT nTitle, int nMode, const CAutoPlayList* pList, CStringArray& arrNames,
                  CStringArray& arrUrls, CString& strName, int& nTime);
    void Save();
    // Whether the new name of the list at that index is taken (0), with the message shown.
    BOOL CheckRename(int nIndex, const CString& strName);
public:
    // The list at that index renamed (an in-place edit's end): FALSE, with the message shown,
    // for a name another list has or a name of a bad form; saved when renamed.
    BOOL RenameList(int nIndex, LPCTSTR pszName);
protected:
    void ShowViewMenu();

private:
    CAutoPlayCollection* m_pLists;
    int m_nOwnerKey;
    CListCtrl m_list;
    CImageList m_images;
    COVIconButton m_buttons[4];
    CMenuIconButton m_btnView;
};
