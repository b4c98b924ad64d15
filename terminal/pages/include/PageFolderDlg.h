#pragma once
// CPageFolderDlg: what the page dialogs over a folder share: list 1201 shows the sub-folders
// ("[name]") and the files of one extension (by title) of the current folder, which never
// leaves its root; 1101 goes one level up; a double click on a folder enters it. The "顯示選擇"
// button opens menu 11: "預設顯示" (10010) and "單欄顯示" (10011) set the display choice,
// kept as "DisplayStyle" under the machine key.
#include <afxwin.h>

#include <vector>

#include "MenuIconButton.h"

class CPageFolderDlg : public CDialog
{
    DECLARE_DYNAMIC(CPageFolderDlg)
public:
    enum { IDC_UP = 1101, IDC_LIST = 1201 };
    CPageFolderDlg(UINT nIDTemplate, CWnd* pParent);

    struct CItem
    {
        CString strPath;
        CString strName;
        BOOL bFolder;
    };
    // The folder shown: a remembered folder is used only when it lies under the root
    // (compared without case), else the root.
    static CString FolderUnderRoot(LPCTSTR pszRoot, LPCTSTR pszFolder);
    // Root, folder and extension (without "."); refills the list when the dialog is up.
    void ShowFolder(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders = TRUE);
    const CString& GetCurrentFolder() const { return m_strFolder; }
    const CString& GetRoot() const { return m_strRoot; }
    int GetItemCount() const { return (int)m_items.size(); }
    // The selected items in list order.
    int GetSelectedItems(std::vector<CItem>& items) const;
    // The first selected item; FALSE without one.
    BOOL GetCurSelInfo(CItem& item) const;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnUp();
    afx_msg void OnListSelChange();
    afx_msg void OnListDblClk();
    DECLARE_MESSAGE_MAP()
    // A double click on a file (the list's "activate"); folders are entered before.
    virtual void OnActivateFile(const CItem& /*item*/) {}
    virtual void UpdateButtons();
    // Enters the selected folder; FALSE when the selection is no folder.
    BOOL EnterSelectedFolder();
    BOOL CanMoveUp() const;
    void Fill();

public:
    enum { IDR_DISPLAY_MENU = 11, ID_DISPLAY_DEFAULT = 10010, ID_DISPLAY_SINGLE = 10011 };
    // The stored display choice: 0 "預設顯示", 1 "單欄顯示"; a missing value reads as 0.
    static int ReadDisplayChoice();
    static BOOL WriteDisplayChoice(int nChoice);
    int GetDisplayChoice() const { return m_nDisplayChoice; }
    // The list's display style of the choice: 1 for 0, 4 for 1, else 0 (the list's own).
    int GetDisplayStyle() const;
    CMenuIconButton& GetDisplayButton() { return m_wndDisplay; }

protected:
    // The dialog's display button (made an icon button with an arrow when the dialog starts)
    // and whether a choice made in its menu is stored.
    void SetDisplayButton(UINT nID, BOOL bStoreChoice = TRUE);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDisplayChoice(UINT nID);
    // Menu 11 at the button's lower-left corner with the current choice checked.
    void ShowDisplayMenu();

private:
    CMenuIconButton m_wndDisplay;
    UINT m_nDisplayID = 0;
    BOOL m_bStoreChoice = TRUE;
    int m_nDisplayChoice = 0;

private:
    CString m_strRoot;
    CString m_strFolder;
    CString m_strExt;
    BOOL m_bSubFolders = TRUE;
    std::vector<CItem> m_items;
};
