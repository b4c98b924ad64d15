#pragma once
// CPageFolderDlg: what the page dialogs over a folder share: the folder list 1201 shows the
// sub-folders and the files of one extension (by title) of the current folder, which never
// leaves its root; 1101 goes one level up, 1102 deletes, 1103 makes a folder and 1104 renames
// through the list's own operations; a double click on a folder enters it. The "顯示選擇"
// button opens menu 11: "預設顯示" (10010) and "單欄顯示" (10011) set the display choice, kept
// as "DisplayStyle" under the machine key. The dialog resizes by anchors and keeps its size
// for the next opening of its kind. The tool buttons 1101-1104 are icon buttons with images
// 0-3 of bitmap 51 beside their captions; the folder buttons show their 32 x 32 picture of
// bitmap 52 above the caption, the folder kind shown pressed.
#include <afxwin.h>

#include <vector>

#include <OVFolderListCtrl.h>
#include <XTResizeDialog.h>

#include "MenuIconButton.h"

class CPageFolderDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CPageFolderDlg)
public:
    enum { IDC_UP = 1101, IDC_DELETE = 1102, IDC_NEW_FOLDER = 1103, IDC_RENAME = 1104, IDC_LIST = 1201 };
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
    // Root, folder, extension (without "."), the list's operations and sort; refills the list
    // when the dialog is up.
    void ShowFolder(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders = TRUE, UINT nOp = 255,
                    int nSortStyle = COVFolderListCtrl::SortName);
    CString GetCurrentFolder() const;
    const CString& GetRoot() const { return m_strRoot; }
    int GetItemCount() const;
    // The selected items in list order.
    int GetSelectedItems(std::vector<CItem>& items) const;
    // The first selected item; FALSE without one.
    BOOL GetCurSelInfo(CItem& item) const;
    COVFolderListCtrl& GetFolderList() { return *m_pList; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnUp();
    afx_msg void OnDeleteItem();
    afx_msg void OnNewFolder();
    afx_msg void OnRenameItem();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
    // The list's notifications (1 filled, 2 selection, 3 activation, 4 folder, 6 count); 1 when
    // handled.
    virtual int OnListNotify(int nCode, LPARAM lParam);
    // A file activated in the list (its double click); folders are entered by the list.
    virtual void OnActivateFile(const CItem& /*item*/) {}
    virtual void UpdateButtons();
    // Whether delete, new folder and rename work in the folder shown.
    virtual BOOL CanEditItems() const { return TRUE; }
    // Whether delete works (recent pages are deleted but not edited).
    virtual BOOL CanDeleteItems() const { return TRUE; }
    // The anchors of the frame's controls; a dialog without anchors overrides with nothing.
    virtual void SetAnchors();
    // The list's display style (the display choice's; the style dialogs show pictures).
    virtual int GetListDisplayStyle() const { return GetDisplayStyle(); }
    // The first folder button: the sunken frame runs from it to the list's bottom (0: none).
    virtual UINT GetFirstFolderButton() const { return 0; }
    // The dialog's own etched lines, painted after the folder buttons' frame.
    virtual void PaintSeparators(CDC* /*pDC*/) {}
    // Enters the selected folder; FALSE when the selection is no folder.
    BOOL EnterSelectedFolder();
    // The name typed in nNameID as a file of the folder shown with the extension (".ovp" ...):
    // FALSE when the name is refused (35071 and the like; the name field takes the focus) or an
    // existing file is not to be replaced (35072 answered No).
    BOOL ReadSaveName(UINT nNameID, LPCTSTR pszExtension, CString& strName, CString& strPath);
    BOOL CanMoveUp() const;
    void Fill();
    // Another folder list class (before the dialog starts).
    void SetFolderList(COVFolderListCtrl* pList) { m_pList = pList; }
    // The dialog's caption as its resource gives it.
    const CString& GetCaptionText() const { return m_strCaption; }

public:
    // The pictures of bitmap 52.
    enum { IDB_FOLDERS = 52, PictureMyStyles = 0, PictureSystemStyles, PictureRecent, PictureCustom, PictureFavourites };
    enum { IDB_TOOLS = 51 };
    // The icon button of a tool or folder button (null before the dialog starts or for another
    // control).
    COVIconButton* GetIconButton(UINT nID);

    enum { IDR_DISPLAY_MENU = 11, ID_DISPLAY_DEFAULT = 10010, ID_DISPLAY_SINGLE = 10011 };
    // The stored display choice: 0 "預設顯示", 1 "單欄顯示"; a missing value reads as 0.
    static int ReadDisplayChoice();
    static BOOL WriteDisplayChoice(int nChoice);
    int GetDisplayChoice() const { return m_nDisplayChoice; }
    // The list's display style of the choice: 1 for 0, 4 for 1, else 0 (the list's own).
    int GetDisplayStyle() const;
    CMenuIconButton& GetDisplayButton() { return m_wndDisplay; }

protected:
    // A folder button showing that picture of bitmap 52 (before the dialog starts).
    void AddFolderButton(UINT nID, int nPicture);
    // The tool buttons flat until the mouse is over them (before the dialog starts).
    void SetFlatToolButtons() { m_bFlatTools = TRUE; }
    // The dialog's display button (made an icon button with an arrow when the dialog starts)
    // and whether a choice made in its menu is stored.
    void SetDisplayButton(UINT nID, BOOL bStoreChoice = TRUE);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDisplayChoice(UINT nID);
    // Menu 11 at the button's lower-left corner with the current choice checked.
    void ShowDisplayMenu();

private:
    static int NotifyProc(int nCode, LPARAM lParam, LPVOID pOwner);
    void SetButtonImages();

    COVIconButton m_wndTools[4];
    struct CFolderButton
    {
        UINT nID = 0;
        int nPicture = 0;
        COVIconButton wnd;
    };
    CFolderButton m_folderButtons[3];
    int m_nFolderButtons = 0;
    BOOL m_bFlatTools = FALSE;

    CMenuIconButton m_wndDisplay;
    UINT m_nDisplayID = 0;
    BOOL m_bStoreChoice = TRUE;
    int m_nDisplayChoice = 0;

    COVFolderListCtrl m_list;
    COVFolderListCtrl* m_pList;
    CString m_strCaption;
    CString m_strRoot;
    CString m_strFolder;
    CString m_strExt;
    BOOL m_bSubFolders = TRUE;
    UINT m_nOp = 255;
    int m_nSortStyle = COVFolderListCtrl::SortName;
};
