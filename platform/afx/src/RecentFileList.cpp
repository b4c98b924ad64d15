// CRecentFileList: the most-recently-used list of the application profile.
#include "afxadv.h"

#include "afxfile.h"

// Keeps a fixed number of recent paths in m_arrNames, newest first. ReadList and WriteList
// exchange the array with the application profile, one entry per slot; Add puts a path at the
// front and Remove closes the gap. UpdateMenu replaces the menu's placeholder with one item per
// path, taking each text from GetDisplayName, and gives item i the command id m_nID + i.
// m_strOriginal keeps the placeholder's text so that an empty list can show it again.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(NULL), m_strSectionName(lpszSection != NULL ? lpszSection : ""),
      m_strEntryFormat(lpszEntryFormat != NULL ? lpszEntryFormat : ""), m_nStart(nStart),
      m_nSize(nSize > 0 ? nSize : 0), m_nMaxDisplayLength(nMaxDispLen)
{
    // At least one element is allocated, so m_arrNames[0] exists even when the size has been
    // clamped to zero.
    m_arrNames = new CString[m_nSize > 0 ? m_nSize : 1];
}

CRecentFileList::~CRecentFileList()
{
    delete[] m_arrNames;
}

CString& CRecentFileList::operator[](int nIndex)
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    return m_arrNames[nIndex];
}

const CString& CRecentFileList::operator[](int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < m_nSize);
    return m_arrNames[nIndex];
}

CString CRecentFileList::EntryName(int nIndex) const
{
    CString strEntry;
    strEntry.Format(m_strEntryFormat, nIndex + 1);
    return strEntry;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

void CRecentFileList::MoveToFront(const CString& strText)
{
    if (m_nSize <= 0)
        return;
    // If nothing matches, the last slot is the one given up, so the loop need not test it. In a,
    // b, c, d adding C finds 2 and gives C, a, b, d; adding e gives e, a, b, c.
    int nFound = m_nSize - 1;
    for (int i = 0; i < m_nSize - 1; i++)
    {
        if (::lstrcmpiA(m_arrNames[i], strText) == 0)
        {
            nFound = i;
            break;
        }
    }
    for (int i = nFound; i > 0; i--)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strText;
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (lpszPathName == NULL || *lpszPathName == 0)
        return;
    MoveToFront(CString(lpszPathName));
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    strName.Empty();
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    // The title of a path fits the buffer whatever the path's length.
    char szTitle[_MAX_PATH + 4];
    AfxGetFileTitle(strPath, szTitle, (UINT)sizeof(szTitle));
    szTitle[sizeof(szTitle) - 1] = 0;
    const int nSlash = strPath.ReverseFind('\\') > strPath.ReverseFind('/') ? strPath.ReverseFind('\\')
                                                                            : strPath.ReverseFind('/');
    if (lpszCurDir != NULL && nCurDir > 0 && nSlash == nCurDir &&
        _strnicmp(strPath, lpszCurDir, (size_t)nCurDir) == 0)
    {
        strName = szTitle;
        return TRUE;
    }
    if (m_nMaxDisplayLength <= 0 || strPath.GetLength() <= m_nMaxDisplayLength)
    {
        strName = strPath;
        return TRUE;
    }
    // Too long: keep the root and the file name, drop folders after the root.
    CString strFile = nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
    const int nRoot = strPath.Find('\\');
    CString strRoot = nRoot >= 0 && nRoot < nSlash ? strPath.Left(nRoot + 1) : CString();
    CString strShort = strRoot + "...\\" + strFile;
    if (strShort.GetLength() > m_nMaxDisplayLength || strRoot.IsEmpty())
        strShort = bAtLeastName || strFile.GetLength() <= m_nMaxDisplayLength ? strFile
                                                                               : strFile.Left(m_nMaxDisplayLength);
    strName = strShort;
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (pCmdUI == NULL)
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    // Must be read on the first update, before DeleteMenu below removes the item.
    if (m_strOriginal.IsEmpty() && pMenu != NULL)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize <= 0 || m_arrNames[0].IsEmpty())
    {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (pMenu == NULL)
        return;
    for (int i = 0; i < m_nSize; i++)
        pMenu->DeleteMenu(pCmdUI->m_nID + (UINT)i, MF_BYCOMMAND);
    char szCurDir[_MAX_PATH + 1] = "";
    DWORD nCurDir = ::GetCurrentDirectoryA(_MAX_PATH, szCurDir);
    if (nCurDir >= _MAX_PATH)
        nCurDir = 0;
    for (int i = 0; i < m_nSize; i++)
    {
        CString strName;
        if (!GetDisplayName(strName, i, szCurDir, (int)nCurDir))
            break;
        strName.Replace("&", "&&");
        CString strItem;
        strItem.Format("&%d %s", i + 1, (LPCTSTR)strName);
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID + (UINT)i, strItem);
    }
    // Leaves m_nIndex on the last inserted item, since the menu's update loop steps on from there.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    // Marks the enable state as handled, or the command update could grey out the item for lack of
    // a handler.
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; i++)
        m_arrNames[i] = pApp != NULL ? pApp->GetProfileString(m_strSectionName, EntryName(i), "") : CString();
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    // An empty slot is written as NULL, which deletes an entry left by a longer list.
    for (int i = 0; i < m_nSize; i++)
        pApp->WriteProfileString(m_strSectionName, EntryName(i),
                                 m_arrNames[i].IsEmpty() ? NULL : (LPCTSTR)m_arrNames[i]);
}
