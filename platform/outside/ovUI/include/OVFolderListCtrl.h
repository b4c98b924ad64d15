#pragma once
// COVFolderListCtrl: a list view over the real folders below a root it never leaves. It lists
// the sub-folders (when asked) and the files of one extension (by title) of the current folder,
// enters a folder on a double click, and deletes, renames and creates entries with its own
// prompts. What happens is told to the owner's procedure: 1 the contents were filled, 2 the
// selection changed, 3 a file was activated, 4 the folder changed, 5 draw item i's picture
// (display style 3), 6 the number of items changed.
#include <afxcmn.h>
#include <afxwin.h>

#include <vector>

typedef int (*OVFOLDERNOTIFYPROC)(int nCode, LPARAM lParam, LPVOID pOwner);

// An item of the list: its full path, the name shown, whether it is a folder, its image and the
// subclass's value.
struct OVFOLDERITEM
{
    CString strPath;
    CString strName;
    BOOL bFolder = FALSE;
    int nImage = -1;
    LPARAM lParam = 0;
    FILETIME ftWrite = {0, 0};
};

// Code 5: the picture of item nIndex into rc of hDC.
struct OVFOLDERDRAWITEM
{
    int nIndex;
    HDC hDC;
    RECT rc;
};

class COVFolderListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(COVFolderListCtrl)
public:
    enum
    {
        NotifyFilled = 1, NotifySelChange = 2, NotifyActivate = 3, NotifyFolder = 4, NotifyDrawItem = 5,
        NotifyCount = 6
    };
    // SetOp flags: what the user may do to the entries.
    enum { OpDelete = 0x01, OpRename = 0x02, OpNewFolder = 0x04 };
    // SetSortStyle: 1 by name, 2 newest first; folders always come first.
    enum { SortName = 1, SortDate = 2 };
    // SetDispStyle: 1 list, 3 pictures (code 5), 4 one column with a header.
    enum { DispList = 1, DispPicture = 3, DispColumn = 4 };
    // The picture cell of display style 3.
    enum { PictureCx = 64, PictureCy = 48 };

    COVFolderListCtrl();
    ~COVFolderListCtrl() override;

    // Forgets the items, the folders and the procedure.
    virtual void ClearCB();
    void SetNotifyProc(OVFOLDERNOTIFYPROC pfn, LPVOID pOwner);
    void SetOp(UINT nOp) { m_nOp = nOp; }
    UINT GetOp() const { return m_nOp; }
    void SetSortStyle(int nStyle) { m_nSortStyle = nStyle; }
    int GetSortStyle() const { return m_nSortStyle; }
    // 1, 3 or 4; any other value keeps the list's own (1). Applied at once when shown.
    void SetDispStyle(int nStyle);
    int GetDispStyle() const { return m_nDispStyle; }
    // Several items may be selected.
    void SetMultiStyle();

    // Fills the list from the folder (the root when the folder lies outside it): the files of
    // the extension (without ".") and, with bSubFolders, the sub-folders. The caption is the
    // owner's caption, which the list keeps on it.
    BOOL Show(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders, LPCTSTR pszCaption);
    BOOL IsShown() const { return !m_strFolder.IsEmpty(); }

    // The folder shown: a folder is used only when it lies under the root (compared without
    // case; no ".."), else the root.
    static CString FolderUnderRoot(LPCTSTR pszRoot, LPCTSTR pszFolder);

    // 0 without a selection; else 1 with the first selected item's path, name and folder flag.
    int GetCurSelInfo(CString& strPath, CString& strName, BOOL& bFolder) const;
    int GetItemInfo(int nIndex, CString& strPath, CString& strName, BOOL& bFolder) const;
    // The first selected item, -1 without one.
    int GetSelectedIndex() const;
    // The item whose path or name equals the text (without case), -1 when none.
    int GetSpecifiedIndex(LPCTSTR pszText) const;
    // The selected items in list order.
    std::vector<int> GetSelectedIndexes() const;
    CString GetCurrentFolderName() const { return m_strFolder; }
    const CString& GetRoot() const { return m_strRoot; }

    BOOL CanMoveUp() const;
    BOOL MoveUp();
    // Enters the folder (kept under the root); FALSE when it is no folder.
    BOOL MoveTo(LPCTSTR pszFolder);

    // Deletes item nIndex after the list's own question (a folder with all it holds); code 6.
    BOOL DoDeleteItem(int nIndex);
    // Starts the in-place rename of item nIndex.
    BOOL DoUIRenameItem(int nIndex);
    // Creates "新資料夾" (numbered when taken) in the folder shown and starts renaming it.
    virtual BOOL DoUINewFolder();
    // Renames item nIndex to the plain name (a file keeps its extension); the list's own
    // message on a bad or taken name.
    BOOL RenameItem(int nIndex, LPCTSTR pszNewName);

    // Tells the owner's procedure; 0 without one.
    virtual int SendNotify(int nCode, LPARAM lParam);
    // Fills the list again from the folder shown, the focus on item nIndex.
    virtual void Refresh(int nIndex = 0);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The list's own keys (F2 rename, Delete, Backspace up); TRUE when handled.
    virtual BOOL OnListKey(UINT nChar);
    // Begin and end of an in-place rename; the results of LVN_BEGINLABELEDIT / LVN_ENDLABELEDIT.
    virtual LRESULT OnBeginLabelEdit(NMLVDISPINFOA* pInfo);
    virtual LRESULT OnEndLabelEdit(NMLVDISPINFOA* pInfo);

    // Puts the items into the window in the sort order; subclasses fill m_items first.
    void ShowItems(int nFocus);
    void SortItems();
    void ChangeCaption();
    void ApplyDispStyle();
    // The image lists: the list's own (pictures) or the system's small icons.
    void InitUserImageList();
    void InitSystemImageList();
    void SetFocusIndex(int nIndex);
    const OVFOLDERITEM* ItemAt(int nIndex) const;
    static int CALLBACK fnSortName(LPARAM l1, LPARAM l2, LPARAM lData);
    static int CALLBACK fnSortDate(LPARAM l1, LPARAM l2, LPARAM lData);

    std::vector<OVFOLDERITEM> m_items;
    CString m_strRoot;
    CString m_strFolder;
    CString m_strExt;
    CString m_strCaption;
    BOOL m_bSubFolders = TRUE;
    UINT m_nOp = 0;
    int m_nSortStyle = SortName;
    int m_nDispStyle = DispList;
    BOOL m_bFilling = FALSE;

private:
    OVFOLDERNOTIFYPROC m_pfnNotify = nullptr;
    LPVOID m_pOwner = nullptr;
    HIMAGELIST m_hUserImages = NULL;
    int m_nFolderImage = -1;
    int m_nFileImage = -1;
};
