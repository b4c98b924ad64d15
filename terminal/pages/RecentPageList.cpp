/*
 * Decides which pages belong in the recent list, makes the path of an entry's link file from the
 * page title, and keeps the paths in memory with the newest first. The list holds at most
 * MaxEntries paths, without duplicates that differ only in case.
 */
#include "RecentPageList.h"

#include "AppFolders.h"
#include "AppGlobals.h"
#include "PlainFileName.h"

#include <stdlib.h>

namespace {
const UINT kLoadingTitle = 40000;
const UINT kLinkExtension = 36032;
} // namespace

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
        // The whole location must be a number: module 9 is refused, while 7 and "9x" are
        // recordable.
        if (!strNumber.IsEmpty() && pEnd != NULL && *pEnd == '\0' && (n == 0 || (n >= 8 && n <= 13)))
            return FALSE;
    }
    // A page that still bears the loading title has no name of its own yet.
    return strTitle != LoadAppString(kLoadingTitle);
}

CString CRecentPageList::MakeEntryPath(const CString& strTitle)
{
    // The title becomes a file name, so one that cannot serve as such yields an empty path.
    if (!IsPlainFileName(strTitle))
        return CString();
    return GetAppFolders().GetUserRecentDir() + "\\" + strTitle + "." + LoadAppString(kLinkExtension);
}

BOOL CRecentPageList::AddEntry(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0')
        return FALSE;
    // A known path is removed first, so adding it again moves it to the front: A, B, C plus "c"
    // becomes c, A, B.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].CompareNoCase(pszPath) == 0)
        {
            m_entries.erase(m_entries.begin() + (std::ptrdiff_t)i);
            break;
        }
    m_entries.insert(m_entries.begin(), CString(pszPath));
    if (m_entries.size() > (size_t)MaxEntries)
        m_entries.resize(MaxEntries);
    return TRUE;
}

CString CRecentPageList::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_entries.size())
        return CString();
    return m_entries[(size_t)nIndex];
}
