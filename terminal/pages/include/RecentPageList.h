#pragma once
// CRecentPageList: the pages a main frame showed last, newest first, in a fixed number of slots
// (at most 9; the frame uses 8). Each shown page keeps a copy of itself in the user's recent
// folder, named after its title made a safe file name (extension string 36032); the folder is
// held to 100 such files. The list is kept in the frame's "Setting" section (Count, Recent%d)
// and shows as the items 57616 onwards after a placeholder item of a kit popup.
#include <afxwin.h>

#include <vector>

#include "PageLink.h"

class CAppRegConfig;
class CXTPControl;

#define ID_RECENT_FILE_FIRST 57616
#define ID_RECENT_FILE_LAST 57631

class CRecentPageList
{
public:
    enum
    {
        MaxSlots = 9,
        DefaultSlots = 8,
        FolderLimit = 100,
        // The longest file title kept (bytes, without folder and extension).
        MaxNameLength = 120,
        // GetFileTitle's buffer: the title never reaches it.
        TitleBufferSize = 264
    };

    // Eight empty slots, no kept caption.
    CRecentPageList();

    // Empties the list and gives it min(n, 9) empty slots (none for n < 0).
    BOOL SetMaxCount(int nCount);
    int GetMaxCount() const { return (int)m_entries.size(); }
    // Removes all slots.
    void Clear() { m_entries.clear(); }
    // The number of used slots from the first.
    int GetCount() const;
    // Empty outside the slots.
    CString GetAt(int nIndex) const;
    // Moves the later paths up and empties the last slot; nothing outside the slots.
    void RemoveAt(int nIndex);
    // The first slot whose path equals (case ignored); FALSE for an empty text, a web address
    // and when none matches.
    BOOL Remove(LPCTSTR pszPath);

    // Records the document's page: not without a document, not a never-saved page, a module
    // page 0 or 8-13, or a page still titled string 40000. The document saves a copy of itself
    // (SaveToFile) to the recent folder under its title made safe; only when that succeeds the
    // path goes first and the folder is trimmed. Any document class with GetPageLink,
    // GetTitle and SaveToFile serves.
    template <class TDoc>
    BOOL AddPage(TDoc* pDoc)
    {
        if (pDoc == NULL)
            return FALSE;
        const CString strTitle = pDoc->GetTitle();
        if (!IsRecordable(pDoc->GetPageLink(), strTitle))
            return FALSE;
        const CString strPath = BuildPath(strTitle);
        if (strPath.IsEmpty() || !pDoc->SaveToFile(strPath))
            return FALSE;
        PutFirst(strPath);
        TrimFolder(FolderLimit);
        return TRUE;
    }

    static BOOL IsRecordable(const CPageLink& link, const CString& strTitle);
    // The title as a file name: \ / : * ? " < > | . and control characters become "_" (a Big5
    // character stays whole), blanks are trimmed, at most MaxNameLength bytes (never half a
    // Big5 character), a device name gets a leading "_"; "_" when nothing is left.
    static CString MakeSafeFileName(LPCTSTR pszTitle);
    // The recent folder + "\" + safe title + ".ovl"; empty when the result would not lie
    // directly inside the recent folder.
    static CString BuildPath(LPCTSTR pszTitle);
    // TRUE when the path names a file directly inside the folder.
    static BOOL IsInsideFolder(LPCTSTR pszPath, LPCTSTR pszFolder);
    // The file name without folder and last extension, cut to fit its 264-byte buffer (never
    // inside a Big5 character); empty for an empty path.
    static CString GetFileTitle(LPCTSTR pszPath);

    // Puts the path first: an entry of the same file title (case ignored) moves to the top,
    // else the last slot drops out. FALSE for an empty path or no slots.
    BOOL PutFirst(LPCTSTR pszPath);
    BOOL Add(LPCTSTR pszPath) { return PutFirst(pszPath); }
    // Deletes the least recently accessed page files of the recent folder while more than
    // nLimit remain, at most two per call; returns the number deleted.
    int TrimFolder(int nLimit);
    static int TrimFolder(LPCTSTR pszFolder, int nLimit);

    // "Setting": Count and Recent%d.
    void Load(const CAppRegConfig& store);
    BOOL Save(CAppRegConfig& store) const;

    // Replaces the recent items after the placeholder of a kit popup: "&n title" (n = slot + 1
    // modulo 16, "&" doubled), ids 57616 onwards, disabled before the start-up state is ready;
    // the placeholder is hidden.
    void UpdateMenu(CXTPControl* pPlaceholder);
    // The same in a plain menu that holds the placeholder item: the items replace it; with an
    // empty list the placeholder stays, disabled.
    void UpdateMenu(HMENU hMenu);
    // "&n title" of slot i, "&" doubled.
    CString GetMenuText(int i) const;
    // The placeholder's update: with an empty list it shows the kept caption disabled.
    void OnUpdatePlaceholder(CCmdUI* pCmdUI);
    const CString& GetPlaceholderCaption() const { return m_strPlaceholder; }

private:
    std::vector<CString> m_entries;
    CString m_strPlaceholder;
};
