#pragma once
// CPageFolderDlg: what the page dialogs over a folder share: list 1201 shows the sub-folders
// ("[name]") and the files of one extension (by title) of the current folder, which never
// leaves its root; 1101 goes one level up; a double click on a folder enters it.
#include <afxwin.h>

#include <vector>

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

private:
    CString m_strRoot;
    CString m_strFolder;
    CString m_strExt;
    BOOL m_bSubFolders = TRUE;
    std::vector<CItem> m_items;
};
