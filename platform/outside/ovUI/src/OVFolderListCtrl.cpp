/*
 * Shows the files of one extension in a folder, and optionally its subfolders, as a list view
 * whose entries can be opened, renamed, deleted and created. Refresh reads the disk into m_items;
 * ShowItems sorts that vector and rebuilds the rows, storing the vector index as each row's item
 * data so that ItemAt can find the record again. Changes on disk are followed by a fresh read,
 * which invalidates record pointers and row numbers held from before. Folder moves pass through
 * FolderUnderRoot, which falls back to the root for paths outside it, and the owner learns of
 * events through one callback.
 */
#include "OVFolderListCtrl.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>

#include <CheckFileName.h>
#include <ovCommon.h>

namespace {

const char kNewFolder[] = "新資料夾";

// The folder part of a path ("" without one); Big5 is read by character.
CString ParentOf(const CString& strPath)
{
    // The second byte of a Big5 character can equal a backslash, so a plain byte search could cut
    // a name in half.
    LPCSTR psz = strPath;
    LPCSTR pszName = ::PathFindFileNameA(psz);
    if (pszName == psz)
        return "";
    // For "C:\Root\Sub" the name starts at offset 8; taking one less drops the backslash and
    // leaves "C:\Root".
    return CString(psz, (int)(pszName - psz) - 1);
}

// Deletes a folder with everything in it.
BOOL RemoveTree(const CString& strFolder)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(strFolder + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName = fd.cFileName;
            if (strName == "." || strName == "..")
                continue;
            const CString strPath = strFolder + "\\" + strName;
            // Contents go before the folder, because RemoveDirectory accepts only an empty one.
            // Read-only files need their attribute reset first or DeleteFile refuses them.
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(strPath);
            else
            {
                ::SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(strPath);
            }
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    // Failures deeper down are not collected: whatever could not be deleted keeps this folder from
    // being empty, so the failure shows up here. The search handle is closed by now, as an open
    // one would hold the folder.
    return ::RemoveDirectoryA(strFolder);
}

} // namespace

IMPLEMENT_DYNAMIC(COVFolderListCtrl, CListCtrl)

COVFolderListCtrl::COVFolderListCtrl()
{
}

COVFolderListCtrl::~COVFolderListCtrl()
{
    // The list has LVS_SHAREIMAGELISTS, so the control does not free this image list itself.
    if (m_hUserImages != NULL)
        ImageList_Destroy(m_hUserImages);
}

void COVFolderListCtrl::ClearCB()
{
    m_items.clear();
    m_strRoot.Empty();
    m_strFolder.Empty();
    m_strExt.Empty();
    // The callback is dropped before the rows are deleted, so the owner is not called during the
    // clean-up. With m_strFolder empty, Refresh does nothing until a new folder is set.
    m_pfnNotify = nullptr;
    m_pOwner = nullptr;
    if (GetSafeHwnd() != NULL)
        DeleteAllItems();
}

void COVFolderListCtrl::SetNotifyProc(OVFOLDERNOTIFYPROC pfn, LPVOID pOwner)
{
    m_pfnNotify = pfn;
    m_pOwner = pOwner;
}

void COVFolderListCtrl::SetDispStyle(int nStyle)
{
    if (nStyle == DispList || nStyle == DispPicture || nStyle == DispColumn)
        m_nDispStyle = nStyle;
    // No selection gives -1, which becomes row 0.
    if (GetSafeHwnd() != NULL && IsShown())
        Refresh(std::max(GetSelectedIndex(), 0));
}

void COVFolderListCtrl::SetMultiStyle()
{
    if (GetSafeHwnd() != NULL)
        ModifyStyle(LVS_SINGLESEL, 0);
}

int COVFolderListCtrl::SendNotify(int nCode, LPARAM lParam)
{
    if (m_pfnNotify == nullptr)
        return 0;
    return m_pfnNotify(nCode, lParam, m_pOwner);
}

// Returns the folder if its text lies at or under the root, else the root itself. With root
// "C:\Root", "c:\root\Sub" is kept as given, while "D:\Other" or an empty folder yields "C:\Root".
CString COVFolderListCtrl::FolderUnderRoot(LPCTSTR pszRoot, LPCTSTR pszFolder)
{
    const CString strRoot(pszRoot != NULL ? pszRoot : "");
    const CString strFolder(pszFolder != NULL ? pszFolder : "");
    if (strFolder.IsEmpty() || strFolder.GetLength() < strRoot.GetLength() ||
        strFolder.Left(strRoot.GetLength()).CompareNoCase(strRoot) != 0)
        return strRoot;
    // "C:\Root2" does not lie under "C:\Root"; ".." never climbs out of it.
    if (strFolder.GetLength() > strRoot.GetLength() && strFolder[strRoot.GetLength()] != '\\')
        return strRoot;
    // This is a plain text test, so a folder named "a..b" is turned back as well.
    if (strFolder.Find("..") >= 0)
        return strRoot;
    return strFolder;
}

// The result tells whether the window exists, not whether the folder held anything. Without a
// window the settings are still stored.
BOOL COVFolderListCtrl::Show(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders, LPCTSTR pszCaption)
{
    m_strRoot = pszRoot != NULL ? pszRoot : "";
    m_strFolder = FolderUnderRoot(m_strRoot, pszFolder);
    m_strExt = pszExt != NULL ? pszExt : "";
    m_bSubFolders = bSubFolders;
    m_strCaption = pszCaption != NULL ? pszCaption : "";
    Refresh(0);
    return GetSafeHwnd() != NULL;
}

// Reads the folder again and rebuilds the rows; nIndex is the row to focus afterwards. A folder
// that cannot be read gives an empty list, and the owner is still notified.
void COVFolderListCtrl::Refresh(int nIndex)
{
    if (GetSafeHwnd() == NULL || m_strFolder.IsEmpty())
        return;
    // Pointers obtained from ItemAt are invalid from here on.
    m_items.clear();
    WIN32_FIND_DATAA fd;
    HANDLE h = ::FindFirstFileA(m_strFolder + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName = fd.cFileName;
            if (strName == "." || strName == "..")
                continue;
            OVFOLDERITEM item;
            item.strPath = m_strFolder + "\\" + strName;
            item.ftWrite = fd.ftLastWriteTime;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                if (!m_bSubFolders)
                    continue;
                item.strName = strName;
                item.bFolder = TRUE;
            }
            else
            {
                LPCSTR pszExt = ::PathFindExtensionA(strName);
                // pszExt begins at the dot and m_strExt is stored without one, so the comparison
                // skips a character. A file with no extension is left out.
                if (pszExt == NULL || *pszExt != '.' || m_strExt.CompareNoCase(pszExt + 1) != 0)
                    continue;
                // The shown name loses its extension: "a.b.txt" becomes "a.b". strPath keeps the
                // full file name.
                item.strName = strName.Left((int)(pszExt - (LPCSTR)strName));
            }
            m_items.push_back(item);
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    ShowItems(nIndex);
    ChangeCaption();
    SendNotify(NotifyCount, 0);
}

// Folders come first in both orders; then names ascend, or dates run from newest to oldest. The
// stable sort leaves equal items in the order the disk gave them.
void COVFolderListCtrl::SortItems()
{
    std::vector<OVFOLDERITEM>& items = m_items;
    if (m_nSortStyle == SortDate)
        std::stable_sort(items.begin(), items.end(), [](const OVFOLDERITEM& a, const OVFOLDERITEM& b) {
            if (a.bFolder != b.bFolder)
                return a.bFolder > b.bFolder;
            return ::CompareFileTime(&a.ftWrite, &b.ftWrite) > 0;
        });
    else
        std::stable_sort(items.begin(), items.end(), [](const OVFOLDERITEM& a, const OVFOLDERITEM& b) {
            if (a.bFolder != b.bFolder)
                return a.bFolder > b.bFolder;
            return a.strName.CompareNoCase(b.strName) < 0;
        });
}

// List view comparison callback: l1 and l2 are item data, that is, indexes into m_items, and lData
// is the control. The order matches the name order in SortItems.
int CALLBACK COVFolderListCtrl::fnSortName(LPARAM l1, LPARAM l2, LPARAM lData)
{
    const COVFolderListCtrl* pList = reinterpret_cast<const COVFolderListCtrl*>(lData);
    const OVFOLDERITEM& a = pList->m_items[(size_t)l1];
    const OVFOLDERITEM& b = pList->m_items[(size_t)l2];
    if (a.bFolder != b.bFolder)
        return a.bFolder ? -1 : 1;
    return a.strName.CompareNoCase(b.strName);
}

int CALLBACK COVFolderListCtrl::fnSortDate(LPARAM l1, LPARAM l2, LPARAM lData)
{
    const COVFolderListCtrl* pList = reinterpret_cast<const COVFolderListCtrl*>(lData);
    const OVFOLDERITEM& a = pList->m_items[(size_t)l1];
    const OVFOLDERITEM& b = pList->m_items[(size_t)l2];
    if (a.bFolder != b.bFolder)
        return a.bFolder ? -1 : 1;
    // The minus sign puts newer items first: a later than b compares as 1 and returns -1.
    return -::CompareFileTime(&a.ftWrite, &b.ftWrite);
}

void COVFolderListCtrl::ShowItems(int nFocus)
{
    const BOOL bFocus = ::GetFocus() == GetSafeHwnd();
    // Deleting and inserting rows can raise item-changed notifications; this flag keeps them from
    // reaching the owner as selection changes.
    m_bFilling = TRUE;
    SetRedraw(FALSE);
    DeleteAllItems();
    // DeleteColumn fails once no column is left, which ends the loop.
    while (DeleteColumn(0))
        ;
    // Sorting must come before the insertion, because the rows store vector indexes. Reordering
    // m_items later would make them point to the wrong records.
    SortItems();
    ApplyDispStyle();
    if (m_nDispStyle == DispColumn)
        InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        OVFOLDERITEM& item = m_items[i];
        int nImage = item.nImage;
        // A negative nImage means the item has no image of its own. Picture view then uses the
        // blank cell 0, the other views a folder or file icon.
        if (nImage < 0)
            nImage = m_nDispStyle == DispPicture ? 0 : item.bFolder ? m_nFolderImage : m_nFileImage;
        InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, (int)i, item.strName, 0, 0, nImage, (LPARAM)i);
    }
    // The width is measured from the rows, so this waits until they are inserted.
    if (m_nDispStyle == DispColumn)
        SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    SetRedraw(TRUE);
    Invalidate();
    m_bFilling = FALSE;
    // Focus is restored only if the list had it when the refill began.
    if (bFocus && GetItemCount() > 0)
        SetFocusIndex(nFocus);
    // Sent after m_bFilling is cleared, so a selection the owner makes in reply is reported
    // normally.
    SendNotify(NotifyFilled, 0);
}

void COVFolderListCtrl::ApplyDispStyle()
{
    DWORD dwView = LVS_LIST;
    if (m_nDispStyle == DispPicture)
        dwView = LVS_ICON;
    else if (m_nDispStyle == DispColumn)
        dwView = LVS_REPORT;
    DWORD dwAdd = dwView | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS;
    // The view type is a value within a mask, not a set of flags, and LVS_ICON is 0. The old type
    // must therefore be cleared before the new one is added. Label editing is cleared too and
    // returns only with OpRename.
    DWORD dwRemove = LVS_TYPEMASK | LVS_EDITLABELS;
    if (m_nOp & OpRename)
        dwAdd |= LVS_EDITLABELS;
    ModifyStyle(dwRemove, dwAdd);
    if (m_nDispStyle == DispPicture)
        InitUserImageList();
    else
        InitSystemImageList();
}

void COVFolderListCtrl::InitUserImageList()
{
    // a blank cell the size of a picture; the pictures are drawn over it (code 5)
    if (m_hUserImages == NULL)
    {
        m_hUserImages = ImageList_Create(PictureCx, PictureCy, ILC_COLOR24 | ILC_MASK, 1, 1);
        HDC hScreen = ::GetDC(NULL);
        HBITMAP hbm = ::CreateCompatibleBitmap(hScreen, PictureCx, PictureCy);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hbm);
        RECT rc = {0, 0, PictureCx, PictureCy};
        ::FillRect(hDC, &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::ReleaseDC(NULL, hScreen);
        // White is the mask colour, so the whole cell is transparent and merely reserves space.
        // The bitmap had to be deselected from its DC first, and can be deleted afterwards because
        // the image list keeps a copy.
        ImageList_AddMasked(m_hUserImages, hbm, RGB(255, 255, 255));
        ::DeleteObject(hbm);
    }
    SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, (LPARAM)m_hUserImages);
}

void COVFolderListCtrl::InitSystemImageList()
{
    SHFILEINFOA info = {};
    // With SHGFI_USEFILEATTRIBUTES the names need not exist; the shell picks the icon from the
    // attributes and extension. The returned list belongs to the system and must not be destroyed.
    HIMAGELIST hSmall = (HIMAGELIST)::SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                                                     SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    m_nFolderImage = hSmall != NULL ? info.iIcon : -1;
    const CString strFile = "file." + m_strExt;
    if (::SHGetFileInfoA(strFile, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                         SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES) != 0)
        m_nFileImage = info.iIcon;
    if (hSmall != NULL)
        SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)hSmall);
}

void COVFolderListCtrl::SetFocusIndex(int nIndex)
{
    const int nCount = GetItemCount();
    if (nCount == 0)
        return;
    // Clamps to the existing rows: with 5 rows, 7 becomes 4. This matters after the last row was
    // deleted.
    nIndex = std::min(std::max(nIndex, 0), nCount - 1);
    SetItemState(nIndex, LVIS_FOCUSED, LVIS_FOCUSED);
    EnsureVisible(nIndex, FALSE);
}

void COVFolderListCtrl::ChangeCaption()
{
    // the owner keeps its caption; the folder shown is the list's own
    CWnd* pOwner = GetParent();
    if (pOwner == NULL || m_strCaption.IsEmpty())
        return;
    CString strText;
    pOwner->GetWindowText(strText);
    if (strText != m_strCaption)
        pOwner->SetWindowText(m_strCaption);
}

// Finds the record through the row's item data. The pointer lasts only until m_items is next
// cleared, so callers that refresh or show a message must copy what they need.
const OVFOLDERITEM* COVFolderListCtrl::ItemAt(int nIndex) const
{
    if (GetSafeHwnd() == NULL || nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    const size_t n = (size_t)GetItemData(nIndex);
    // While Refresh is rereading the disk, old rows still carry old indexes; the bounds check
    // turns those past the end into null.
    return n < m_items.size() ? &m_items[n] : nullptr;
}

// Returns 1 when the row exists. On 0 the output arguments are left untouched.
int COVFolderListCtrl::GetItemInfo(int nIndex, CString& strPath, CString& strName, BOOL& bFolder) const
{
    const OVFOLDERITEM* pItem = ItemAt(nIndex);
    if (pItem == nullptr)
        return 0;
    strPath = pItem->strPath;
    strName = pItem->strName;
    bFolder = pItem->bFolder;
    return 1;
}

int COVFolderListCtrl::GetSelectedIndex() const
{
    if (GetSafeHwnd() == NULL)
        return -1;
    return GetNextItem(-1, LVNI_SELECTED);
}

std::vector<int> COVFolderListCtrl::GetSelectedIndexes() const
{
    std::vector<int> indexes;
    if (GetSafeHwnd() == NULL)
        return indexes;
    // Each search starts after the row just found, so the indexes come out in ascending order.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        indexes.push_back(i);
    return indexes;
}

int COVFolderListCtrl::GetCurSelInfo(CString& strPath, CString& strName, BOOL& bFolder) const
{
    return GetItemInfo(GetSelectedIndex(), strPath, strName, bFolder);
}

// Matches a full path or a shown name, ignoring case, and returns the first hit. A folder "A" and
// a file "A.txt" are both shown as "A", and the folder wins because it sorts first; a full path
// avoids the ambiguity.
int COVFolderListCtrl::GetSpecifiedIndex(LPCTSTR pszText) const
{
    if (pszText == NULL || *pszText == '\0' || GetSafeHwnd() == NULL)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const OVFOLDERITEM* pItem = ItemAt(i);
        if (pItem != nullptr && (pItem->strPath.CompareNoCase(pszText) == 0 || pItem->strName.CompareNoCase(pszText) == 0))
            return i;
    }
    return -1;
}

BOOL COVFolderListCtrl::CanMoveUp() const
{
    return !m_strFolder.IsEmpty() && m_strFolder.CompareNoCase(m_strRoot) != 0;
}

BOOL COVFolderListCtrl::MoveUp()
{
    if (!CanMoveUp())
        return FALSE;
    // Kept because m_strFolder is about to change; it is needed to find the row of the folder just
    // left.
    const CString strFrom = m_strFolder;
    m_strFolder = FolderUnderRoot(m_strRoot, ParentOf(m_strFolder));
    Refresh(0);
    // the folder left is the item in focus
    const int nFrom = GetSpecifiedIndex(strFrom);
    if (nFrom >= 0)
    {
        SetItemState(nFrom, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(nFrom, FALSE);
    }
    // Sent once the rows are in place, so the owner can query the new folder.
    SendNotify(NotifyFolder, 0);
    return TRUE;
}

// A folder that exists but lies outside the root shows the root instead, and the call still
// returns TRUE.
BOOL COVFolderListCtrl::MoveTo(LPCTSTR pszFolder)
{
    if (pszFolder == NULL || !::PathIsDirectoryA(pszFolder))
        return FALSE;
    m_strFolder = FolderUnderRoot(m_strRoot, pszFolder);
    Refresh(0);
    SendNotify(NotifyFolder, 0);
    return TRUE;
}

BOOL COVFolderListCtrl::DoDeleteItem(int nIndex)
{
    const OVFOLDERITEM* pItem = ItemAt(nIndex);
    if (pItem == nullptr || !(m_nOp & OpDelete))
        return FALSE;
    // A copy, since the message box runs a message loop in which the list may be refilled, and the
    // pointer would then dangle.
    const OVFOLDERITEM item = *pItem;
    CString strAsk;
    strAsk.Format(item.bFolder ? "確定要刪除資料夾「%s」及其中所有的內容嗎?" : "確定要刪除「%s」嗎?", (LPCTSTR)item.strName);
    const int nAnswer = ovShowMessageStr(GetSafeHwnd(), strAsk, MB_OKCANCEL | MB_ICONQUESTION);
    if (nAnswer != IDOK && nAnswer != IDYES)
        return FALSE;
    BOOL bDone;
    if (item.bFolder)
        bDone = RemoveTree(item.strPath);
    else
    {
        ::SetFileAttributesA(item.strPath, FILE_ATTRIBUTE_NORMAL);
        bDone = ::DeleteFileA(item.strPath);
    }
    if (!bDone)
    {
        CString strError;
        strError.Format("無法刪除「%s」。", (LPCTSTR)item.strName);
        ovShowMessageStr(GetSafeHwnd(), strError, MB_OK | MB_ICONEXCLAMATION);
    }
    // Runs after a failure too, because RemoveTree may have deleted part of the contents. Passing
    // nIndex focuses the row that took the deleted one's place.
    Refresh(nIndex);
    return bDone;
}

BOOL COVFolderListCtrl::RenameItem(int nIndex, LPCTSTR pszNewName)
{
    const OVFOLDERITEM* pItem = ItemAt(nIndex);
    if (pItem == nullptr || !(m_nOp & OpRename))
        return FALSE;
    CString strName(pszNewName != NULL ? pszNewName : "");
    strName.Trim();
    // An unchanged name counts as success without touching the disk.
    if (strName == pItem->strName)
        return TRUE;
    if (!CCheckFileName::IsValidName(this, strName, 0))
        return FALSE;
    CString strNew = m_strFolder + "\\" + strName;
    // The edited name has no extension, so it is put back: "report" becomes "report.txt" when
    // m_strExt is "txt".
    if (!pItem->bFolder)
        strNew += "." + m_strExt;
    if (::GetFileAttributesA(strNew) != INVALID_FILE_ATTRIBUTES)
    {
        CString strTaken;
        strTaken.Format("「%s」已經存在,請使用其他名稱。", (LPCTSTR)strName);
        ovShowMessageStr(GetSafeHwnd(), strTaken, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!::MoveFileA(pItem->strPath, strNew))
    {
        CString strError;
        strError.Format("無法重新命名「%s」。", (LPCTSTR)pItem->strName);
        ovShowMessageStr(GetSafeHwnd(), strError, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    Refresh(nIndex);
    // Sorting may have moved the item, so its row is looked up by the new path; nIndex and pItem
    // no longer apply.
    const int nNew = GetSpecifiedIndex(strNew);
    if (nNew >= 0)
    {
        SetItemState(nNew, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(nNew, FALSE);
    }
    return TRUE;
}

BOOL COVFolderListCtrl::DoUIRenameItem(int nIndex)
{
    if (ItemAt(nIndex) == nullptr || !(m_nOp & OpRename))
        return FALSE;
    // EditLabel needs the list to have the focus. The typed text comes back later through
    // OnEndLabelEdit.
    SetFocus();
    return EditLabel(nIndex) != NULL;
}

BOOL COVFolderListCtrl::DoUINewFolder()
{
    if (!(m_nOp & OpNewFolder) || m_strFolder.IsEmpty())
        return FALSE;
    CString strPath = m_strFolder + "\\" + kNewFolder;
    // Tries the plain name, then "(2)", "(3)" and so on up to "(999)". If that is taken too,
    // CreateDirectory fails and the user gets the message.
    for (int n = 2; ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        strPath.Format("%s\\%s (%d)", (LPCTSTR)m_strFolder, kNewFolder, n);
    if (!::CreateDirectoryA(strPath, NULL))
    {
        ovShowMessageStr(GetSafeHwnd(), "無法建立資料夾。", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    Refresh(0);
    const int nNew = GetSpecifiedIndex(strPath);
    if (nNew < 0)
        return FALSE;
    // Index -1 addresses all rows, so the new folder ends up as the sole selection.
    SetItemState(-1, 0, LVIS_SELECTED);
    SetItemState(nNew, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(nNew, FALSE);
    if (m_nOp & OpRename)
        DoUIRenameItem(nNew);
    return TRUE;
}

// TRUE means the key was used up. When an action is not carried out, such as a cancelled delete,
// FALSE passes the key on to the list view.
BOOL COVFolderListCtrl::OnListKey(UINT nChar)
{
    const int nSel = GetSelectedIndex();
    switch (nChar)
    {
    case VK_F2:
        return nSel >= 0 && DoUIRenameItem(nSel);
    case VK_DELETE:
        return nSel >= 0 && DoDeleteItem(nSel);
    case VK_BACK:
        return m_bSubFolders && MoveUp();
    default:
        return FALSE;
    }
}

LRESULT COVFolderListCtrl::OnBeginLabelEdit(NMLVDISPINFOA* pInfo)
{
    // A result of 1 tells the control to refuse the edit.
    return ItemAt(pInfo->item.iItem) != nullptr && (m_nOp & OpRename) ? 0 : 1;
}

LRESULT COVFolderListCtrl::OnEndLabelEdit(NMLVDISPINFOA* pInfo)
{
    // A null text means the user cancelled the edit.
    if (pInfo->item.pszText == NULL)
        return 0;
    // the list is filled again with the new name
    RenameItem(pInfo->item.iItem, pInfo->item.pszText);
    // 0 stops the control from writing the text into the row itself; RenameItem has dealt with the
    // rows by then.
    return 0;
}

LRESULT COVFolderListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While a label is edited, keys go to the edit box, a separate window, so Delete and Backspace
    // there do not trigger the actions here.
    if (message == WM_KEYDOWN && OnListKey((UINT)wParam))
        return 0;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

// Handles notifications that MFC reflects from the parent. TRUE ends the handling with lResult as
// the answer; FALSE lets the parent process the message as well.
BOOL COVFolderListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_NOTIFY)
        return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    LRESULT lResult = 0;
    switch (pHdr->code)
    {
    case LVN_ITEMCHANGED:
    {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // The XOR leaves only bits that changed, so a mere focus move is ignored. Moving the
        // selection from row 2 to row 5 notifies twice, once for each row.
        if (!m_bFilling && (pView->uChanged & LVIF_STATE) &&
            ((pView->uOldState ^ pView->uNewState) & LVIS_SELECTED))
            SendNotify(NotifySelChange, pView->iItem);
        return FALSE;   // the owner may look too
    }
    case NM_DBLCLK:
    {
        const NMITEMACTIVATE* pAct = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        int nItem = pAct->iItem;
        // A double-click beside the items reports -1, and the selected row is used instead.
        if (nItem < 0)
            nItem = GetSelectedIndex();
        const OVFOLDERITEM* pItem = ItemAt(nItem);
        if (pItem == nullptr)
            break;
        // The path is passed as a copy, because MoveTo refills m_items and destroys the record
        // behind pItem.
        if (pItem->bFolder)
            MoveTo(CString(pItem->strPath));
        else
            SendNotify(NotifyActivate, nItem);
        break;
    }
    case LVN_BEGINLABELEDITA:
        lResult = OnBeginLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(lParam));
        break;
    case LVN_ENDLABELEDITA:
        lResult = OnEndLabelEdit(reinterpret_cast<NMLVDISPINFOA*>(lParam));
        break;
    case NM_CUSTOMDRAW:
    {
        NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        if (m_nDispStyle != DispPicture)
            return FALSE;
        // Drawing is requested step by step: the reply to the list's prepaint asks for item
        // messages, and the reply to an item's prepaint asks for one after it is painted. The
        // owner then draws its picture over the blank cell.
        if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT)
            lResult = CDRF_NOTIFYITEMDRAW;
        else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            lResult = CDRF_NOTIFYPOSTPAINT;
        else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT)
        {
            // This struct lives on the stack and its DC belongs to the current paint, so the owner
            // must finish with both inside the callback.
            OVFOLDERDRAWITEM draw = {(int)pDraw->nmcd.dwItemSpec, pDraw->nmcd.hdc, {0, 0, 0, 0}};
            GetItemRect(draw.nIndex, &draw.rc, LVIR_ICON);
            SendNotify(NotifyDrawItem, (LPARAM)&draw);
            lResult = CDRF_DODEFAULT;
        }
        break;
    }
    default:
        return FALSE;
    }
    if (pResult != NULL)
        *pResult = lResult;
    return TRUE;
}
