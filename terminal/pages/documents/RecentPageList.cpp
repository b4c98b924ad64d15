/*
 * Keeps the list of recently used pages, newest first, and shows it in menus. The entries are
 * paths in a fixed number of slots; the first empty slot ends the list, and the methods that
 * count, save or display it rely on that. Other functions turn a page title into a link file path
 * inside the recent folder and delete the least recently accessed links there. SetMaxCount empties
 * the slots, so it belongs before Load. Both menu forms replace a run of items in the
 * ID_RECENT_FILE range and remember the placeholder's text for an empty list.
 */
#include "RecentPageList.h"

#include "AppContext.h"
#include "AppFolders.h"
#include "AppGlobals.h"
#include "AppRegConfig.h"
#include "Utility.h"

#include <XTPCommandBar.h>

#include <mbstring.h>
#include <stdlib.h>
#include <string.h>

namespace {
const UINT kLoadingTitle = 40000;
const UINT kLinkExtension = 36032;
const char kSection[] = "Setting";

// A lead byte right before the terminator does not count, so callers that step over two bytes
// cannot run past the end of the text.
BOOL IsLead(const char* p)
{
    return ::IsDBCSLeadByte((BYTE)*p) && p[1] != '\0';
}

// Windows reserves these names with an extension as well, so the part before the first dot
// decides: "com1.txt" matches, "COM10" does not.
BOOL IsDeviceName(const CString& strName)
{
    CString strBase = strName;
    const int nDot = strBase.Find('.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    strBase.TrimRight(" ");
    static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
    for (const char* psz : kNames)
        if (strBase.CompareNoCase(psz) == 0)
            return TRUE;
    if (strBase.GetLength() == 4 && strBase[3] >= '1' && strBase[3] <= '9' &&
        (strBase.Left(3).CompareNoCase("COM") == 0 || strBase.Left(3).CompareNoCase("LPT") == 0))
        return TRUE;
    return FALSE;
}

// Cuts the text to at most nMax bytes without splitting a double-byte character.
CString CutBytes(const CString& str, int nMax)
{
    if (str.GetLength() <= nMax)
        return str;
    int n = 0;
    const char* p = str;
    while (p[n] != '\0')
    {
        const int nStep = IsLead(p + n) ? 2 : 1;
        // With nMax 3 and two double-byte characters, n reaches 2 and the next step would make 4,
        // so two bytes are kept.
        if (n + nStep > nMax)
            break;
        n += nStep;
    }
    return str.Left(n);
}

CString FullPath(LPCTSTR pszPath)
{
    char sz[MAX_PATH * 2] = "";
    char* pFile = NULL;
    const DWORD n = ::GetFullPathNameA(pszPath, sizeof(sz), sz, &pFile);
    // When the buffer is too small, the call returns the size it needs, which is why n is compared
    // with the buffer size as well as with 0.
    return n > 0 && n < sizeof(sz) ? CString(sz) : CString();
}
} // namespace

CRecentPageList::CRecentPageList() : m_entries(DefaultSlots)
{
}

// Drops the present entries and clamps the number of slots to 0 to MaxSlots.
BOOL CRecentPageList::SetMaxCount(int nCount)
{
    m_entries.clear();
    m_entries.resize((size_t)(nCount < 0 ? 0 : (nCount > MaxSlots ? MaxSlots : nCount)));
    return TRUE;
}

int CRecentPageList::GetCount() const
{
    int n = 0;
    while (n < GetMaxCount() && !m_entries[(size_t)n].IsEmpty())
        n++;
    return n;
}

CString CRecentPageList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetMaxCount())
        return CString();
    return m_entries[(size_t)nIndex];
}

void CRecentPageList::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetMaxCount())
        return;
    for (int i = nIndex; i + 1 < GetMaxCount(); i++)
        m_entries[(size_t)i] = m_entries[(size_t)i + 1];
    // The range test above has shown that there is at least one slot, which back() needs.
    m_entries.back().Empty();
}

BOOL CRecentPageList::Remove(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0' || CPageLink::IsUrlText(pszPath))
        return FALSE;
    // The comparison ignores case and follows double-byte characters; the first match is removed.
    for (int i = 0; i < GetMaxCount(); i++)
        if (!m_entries[(size_t)i].IsEmpty() &&
            _mbsicmp((const unsigned char*)(LPCTSTR)m_entries[(size_t)i], (const unsigned char*)pszPath) == 0)
        {
            RemoveAt(i);
            return TRUE;
        }
    return FALSE;
}

// Refuses a page link without a location, certain module numbers, and a title that is still the
// loading text.
BOOL CRecentPageList::IsRecordable(const CPageLink& link, const CString& strTitle)
{
    const int nScheme = link.GetScheme();
    if (nScheme == CPageLink::SchemePage && link.GetLocation().IsEmpty())
        return FALSE;
    if (nScheme == CPageLink::SchemeModule)
    {
        const CString strNumber = link.GetLocation();
        char* pEnd = NULL;
        const long n = strtol(strNumber, &pEnd, 10);
        // The whole location must be a number: "12" is refused, while "12a" passes because pEnd
        // stops at the "a", and "7" passes because it lies outside the listed values.
        if (!strNumber.IsEmpty() && pEnd != NULL && *pEnd == '\0' && (n == 0 || (n >= 8 && n <= 13)))
            return FALSE;
    }
    return _mbsicmp((const unsigned char*)(LPCTSTR)strTitle,
                    (const unsigned char*)(LPCTSTR)LoadAppString(kLoadingTitle)) != 0;
}

// Replaces characters a file name cannot hold, and dots, with "_", so "a/b.c" becomes "a_b_c".
// Null or blank titles give "_", and a device name gets a leading "_".
CString CRecentPageList::MakeSafeFileName(LPCTSTR pszTitle)
{
    CString str;
    for (const char* p = pszTitle != NULL ? pszTitle : ""; *p != '\0'; ++p)
    {
        if (IsLead(p))
        {
            // A trail byte may look like "\" or "|": the character stays whole.
            str += p[0];
            str += p[1];
            ++p;
            continue;
        }
        const unsigned char c = (unsigned char)*p;
        // A dot goes too: no "..", no leading dot, and the extension stays the only one.
        str += (c < 0x20 || c == 0x7F || strchr("\\/:*?\"<>|.", c) != NULL) ? '_' : (char)c;
    }
    str.Trim(" ");
    str = CutBytes(str, MaxNameLength);
    // The cut may end just after a space, so the end is trimmed again.
    str.TrimRight(" ");
    if (str.IsEmpty())
        return "_";
    if (IsDeviceName(str))
        str = "_" + str;
    return str;
}

CString CRecentPageList::BuildPath(LPCTSTR pszTitle)
{
    const CString strFolder = GetAppFolders().GetUserRecentDir();
    const CString strExt = "." + LoadAppString(kLinkExtension);
    CString strName = MakeSafeFileName(pszTitle);
    // Leaves space for the folder, one backslash, the extension with its dot and the terminator: a
    // folder of 40 bytes and an extension of 4 leave 260 - 1 - 40 - 1 - 4 = 214.
    const int nRoom = MAX_PATH - 1 - strFolder.GetLength() - 1 - strExt.GetLength();
    if (nRoom < 1)
        return CString();
    strName = CutBytes(strName, nRoom);
    strName.TrimRight(". ");
    if (strName.IsEmpty())
        return CString();
    const CString strPath = strFolder + "\\" + strName + strExt;
    // An empty result tells the caller that no path could be made for this title.
    return IsInsideFolder(strPath, strFolder) ? strPath : CString();
}

// Compares the resolved paths as text, so ".." parts are worked out first and the file need not
// exist.
BOOL CRecentPageList::IsInsideFolder(LPCTSTR pszPath, LPCTSTR pszFolder)
{
    if (pszPath == NULL || pszFolder == NULL || *pszFolder == '\0')
        return FALSE;
    CString strFolder = FullPath(pszFolder);
    const CString strPath = FullPath(pszPath);
    if (strFolder.IsEmpty() || strPath.IsEmpty())
        return FALSE;
    // Without the closing backslash, "C:\Recent2\x" would count as inside "C:\Recent".
    if (strFolder.Right(1) != "\\")
        strFolder += "\\";
    // _mbsnicmp counts characters, not bytes, hence the length from _mbslen.
    if (strPath.GetLength() <= strFolder.GetLength() ||
        _mbsnicmp((const unsigned char*)(LPCTSTR)strPath, (const unsigned char*)(LPCTSTR)strFolder,
                  _mbslen((const unsigned char*)(LPCTSTR)strFolder)) != 0)
        return FALSE;
    // Directly inside: no further folder level in the rest.
    const CString strRest = strPath.Mid(strFolder.GetLength());
    return _mbschr((const unsigned char*)(LPCTSTR)strRest, '\\') == NULL &&
           _mbschr((const unsigned char*)(LPCTSTR)strRest, '/') == NULL;
}

// Gives the name without folder and last extension: "C:\a\b.c.txt" becomes "b.c".
CString CRecentPageList::GetFileTitle(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0')
        return CString();
    // The name after the last folder separator (a Big5 trail byte is no separator).
    const char* pName = pszPath;
    for (const char* p = pszPath; *p != '\0'; ++p)
    {
        if (IsLead(p))
        {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/' || *p == ':')
            pName = p + 1;
    }
    CString str = CutBytes(pName, TitleBufferSize - 1);
    const unsigned char* pDot = _mbsrchr((const unsigned char*)(LPCTSTR)str, '.');
    if (pDot != NULL)
        str = str.Left((int)(pDot - (const unsigned char*)(LPCTSTR)str));
    return str;
}

// Entries are matched by title and not by full path, so a page of the same title in another folder
// replaces the old entry. From A, B, C, D, adding C gives C, A, B, D.
BOOL CRecentPageList::PutFirst(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0' || m_entries.empty())
        return FALSE;
    const int nSlots = GetMaxCount();
    if (nSlots >= 2)
    {
        const CString strTitle = GetFileTitle(pszPath);
        // Without a match the last slot is the one given up; the search can therefore stop one
        // slot earlier.
        int nAt = nSlots - 1;
        for (int i = 0; i <= nSlots - 2; i++)
            if (_mbsicmp((const unsigned char*)(LPCTSTR)GetFileTitle(m_entries[(size_t)i]),
                         (const unsigned char*)(LPCTSTR)strTitle) == 0)
            {
                nAt = i;
                break;
            }
        for (int i = nAt; i >= 1; i--)
            m_entries[(size_t)i] = m_entries[(size_t)i - 1];
    }
    m_entries[0] = pszPath;
    return TRUE;
}

int CRecentPageList::TrimFolder(int nLimit)
{
    return TrimFolder(GetAppFolders().GetUserRecentDir(), nLimit);
}

// Deletes at most two files per call, those with the oldest access time, while the folder holds
// more than nLimit. Ten links and a limit of 7 leave eight. Returns the number deleted.
int CRecentPageList::TrimFolder(LPCTSTR pszFolder, int nLimit)
{
    struct FileEntry
    {
        CString strPath;
        ULONGLONG nAccess;
    };
    std::vector<FileEntry> files;
    const CString strFolder = pszFolder != NULL ? pszFolder : "";
    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + "\\*." + LoadAppString(kLinkExtension), &fd);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const ULONGLONG n = ((ULONGLONG)fd.ftLastAccessTime.dwHighDateTime << 32) | fd.ftLastAccessTime.dwLowDateTime;
            files.push_back({strFolder + "\\" + fd.cFileName, n});
        } while (::FindNextFileA(hFind, &fd));
        ::FindClose(hFind);
    }
    int nDeleted = 0;
    for (int nPass = 0; nPass < 2; nPass++)
    {
        if ((int)files.size() <= nLimit || files.empty())
            break;
        size_t nOldest = 0;
        for (size_t i = 1; i < files.size(); i++)
            if (files[i].nAccess < files[nOldest].nAccess)
                nOldest = i;
        // A file that cannot be deleted stays in the list, so the second pass tries the same one
        // again.
        if (::DeleteFileA(files[nOldest].strPath))
        {
            files.erase(files.begin() + (std::ptrdiff_t)nOldest);
            nDeleted++;
        }
    }
    return nDeleted;
}

void CRecentPageList::Load(const CAppRegConfig& store)
{
    const int nCount = store.LoadInt(kSection, "Count", 0);
    // Bounded by the stored count and by the slots, so a larger stored list is cut to fit.
    for (int i = 0; i < nCount && i < GetMaxCount(); i++)
    {
        CString strKey;
        strKey.Format("Recent%d", i);
        const CString strPath = store.LoadString(kSection, strKey, "");
        if (!strPath.IsEmpty())
            m_entries[(size_t)i] = strPath;
    }
}

BOOL CRecentPageList::Save(CAppRegConfig& store) const
{
    int n = 0;
    BOOL bOk = TRUE;
    for (; n < GetMaxCount() && !m_entries[(size_t)n].IsEmpty(); n++)
    {
        CString strKey;
        strKey.Format("Recent%d", n);
        // A failed write does not stop the rest; it just turns the result to FALSE.
        bOk &= store.SaveString(kSection, strKey, m_entries[(size_t)n]);
    }
    // Keys left over from a longer list stay in the store, but Load stops at this count.
    bOk &= store.SaveInt(kSection, "Count", n);
    return bOk;
}

// The placeholder stays in the bar, hidden, because its index marks where the entries go the next
// time.
void CRecentPageList::UpdateMenu(CXTPControl* pPlaceholder)
{
    CXTPCommandBar* pBar = pPlaceholder != NULL ? pPlaceholder->GetParent() : NULL;
    if (pBar == NULL)
        return;
    if (m_strPlaceholder.IsEmpty())
        m_strPlaceholder = pPlaceholder->GetCaption();
    CXTPControls* pControls = pBar->GetControls();
    const int nPlace = pControls->IndexOf(pPlaceholder);
    if (nPlace < 0)
        return;
    // Removes the entries of the last update. The position stays the same, as the next control
    // moves into it after each removal.
    while (nPlace + 1 < pControls->GetCount())
    {
        const int nID = pControls->GetAt(nPlace + 1)->GetID();
        if (nID < ID_RECENT_FILE_FIRST || nID > ID_RECENT_FILE_LAST)
            break;
        pControls->Remove(nPlace + 1);
    }
    IAppContext* pApp = GetAppContext();
    // Without an application context the entries are enabled.
    const BOOL bReady = pApp == NULL || pApp->IsInitStateReady();
    for (int i = 0; i < GetMaxCount() && !m_entries[(size_t)i].IsEmpty(); i++)
    {
        CXTPControl* pItem = pControls->Add(xtpControlButton, ID_RECENT_FILE_FIRST + i, GetMenuText(i), nPlace + 1 + i);
        if (pItem == NULL)
            break;
        if (i == 0 && nPlace > 0)
            pControls->SetBeginGroup(nPlace + 1, TRUE);
        if (!bReady)
            pItem->SetEnabled(FALSE);
    }
    pPlaceholder->SetVisible(FALSE);
}

CString CRecentPageList::GetMenuText(int i) const
{
    CString strText;
    // Indexes 0 to 14 show 1 to 15, and index 15 shows 0. Ampersands in the title are escaped so
    // that they are not taken as access key marks.
    strText.Format("&%d %s", (i + 1) % 16, (LPCTSTR)EscapeMenuAmpersands(GetFileTitle(GetAt(i))));
    return strText;
}

void CRecentPageList::UpdateMenu(HMENU hMenu)
{
    if (hMenu == NULL)
        return;
    // The first item with ID_RECENT_FILE_FIRST marks the place; a menu without one is left alone.
    int nPlace = -1;
    for (int i = 0; i < ::GetMenuItemCount(hMenu) && nPlace < 0; i++)
        if (::GetMenuItemID(hMenu, i) == ID_RECENT_FILE_FIRST)
            nPlace = i;
    if (nPlace < 0)
        return;
    if (m_strPlaceholder.IsEmpty() && GetCount() == 0)
    {
        char sz[256] = "";
        ::GetMenuStringA(hMenu, nPlace, sz, sizeof(sz), MF_BYPOSITION);
        m_strPlaceholder = sz;
    }
    while (nPlace < ::GetMenuItemCount(hMenu))
    {
        const UINT nID = ::GetMenuItemID(hMenu, nPlace);
        if (nID < ID_RECENT_FILE_FIRST || nID > ID_RECENT_FILE_LAST)
            break;
        ::DeleteMenu(hMenu, nPlace, MF_BYPOSITION);
    }
    IAppContext* pApp = GetAppContext();
    const UINT nEnable = pApp == NULL || pApp->IsInitStateReady() ? MF_ENABLED : MF_GRAYED;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; i++)
        ::InsertMenuA(hMenu, nPlace + i, MF_BYPOSITION | MF_STRING | nEnable, ID_RECENT_FILE_FIRST + i, GetMenuText(i));
    // An empty list puts back a greyed item with the same ID, so the next call can still find the
    // place.
    if (nCount == 0)
        ::InsertMenuA(hMenu, nPlace, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_RECENT_FILE_FIRST, m_strPlaceholder);
}

void CRecentPageList::OnUpdatePlaceholder(CCmdUI* pCmdUI)
{
    CXTPControl* pControl = CXTPControl::FromUI(pCmdUI);
    if (pControl == NULL)
        return;
    if (m_strPlaceholder.IsEmpty())
        m_strPlaceholder = pControl->GetCaption();
    // With a first entry present, the control keeps its state.
    if (!GetAt(0).IsEmpty())
        return;
    if (!m_strPlaceholder.IsEmpty())
        pCmdUI->SetText(m_strPlaceholder);
    pCmdUI->Enable(FALSE);
}
