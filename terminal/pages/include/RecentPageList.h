#pragma once
// CRecentPageList: the pages a main frame showed last, newest first, each kept as a link file
// in the user's recent folder (named after the page's title, extension string 36032). At most
// 100 entries.
#include <afxwin.h>

#include <vector>

#include "PageLink.h"

class CRecentPageList
{
public:
    enum { MaxEntries = 100 };

    CRecentPageList() {}

    // Adds the document's page: not an unsaved new page, the module address 0, module
    // addresses 8 to 13 or a page still titled string 40000. The document writes its link
    // file (SaveToFile) under the title; 1 when the page was added. Any document class with
    // GetPageLink, GetTitle and SaveToFile serves.
    template <class TDoc>
    BOOL AddPage(TDoc* pDoc)
    {
        if (pDoc == NULL)
            return FALSE;
        const CString strTitle = pDoc->GetTitle();
        if (!IsRecordable(pDoc->GetPageLink(), strTitle))
            return FALSE;
        const CString strPath = MakeEntryPath(strTitle);
        return !strPath.IsEmpty() && pDoc->SaveToFile(strPath) && AddEntry(strPath);
    }

    static BOOL IsRecordable(const CPageLink& link, const CString& strTitle);
    // The recent folder + "\" + title + ".ovl"; empty when the title is no plain file name
    // (a title must not lead the file out of the folder).
    static CString MakeEntryPath(const CString& strTitle);

    // Puts the path first (moving it when it is already listed) and drops the oldest beyond
    // 100; FALSE for an empty path.
    BOOL AddEntry(LPCTSTR pszPath);
    int GetCount() const { return (int)m_entries.size(); }
    // Empty out of range.
    CString GetAt(int nIndex) const;

private:
    std::vector<CString> m_entries;
};
