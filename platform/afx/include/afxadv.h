#pragma once
// CRecentFileList: a most-recently-used list of texts (file paths by default) kept in a section
// of the application's profile as numbered entries, newest first, and shown on a menu.
#include <afxwin.h>

#define AFX_ABBREV_FILENAME_LEN 30

class CRecentFileList
{
public:
    // nStart: the number of the first menu command and of the first entry name; lpszEntryFormat
    // takes the entry's number (from 1); nSize entries at most.
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = AFX_ABBREV_FILENAME_LEN);
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    // Empty entries stand after the used ones.
    CString& operator[](int nIndex);
    const CString& operator[](int nIndex) const;

    // Drops the entry; the later ones move up.
    virtual void Remove(int nIndex);
    // Puts the text first; an equal entry (case ignored) moves up instead of staying twice and
    // the last entry drops out when the list is full.
    virtual void Add(LPCTSTR lpszPathName);
    // The menu text of an entry: the file title when the path is in lpszCurDir (nCurDir
    // characters), else the path; longer than the display length, the path is shortened in its
    // folders ("...") and, with bAtLeastName, never below the file name. FALSE for an empty entry.
    virtual BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                BOOL bAtLeastName = TRUE) const;
    // Replaces the menu item of the first command by an item "&n name" per entry ("&" doubled);
    // an empty list leaves the original item disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

    CString* m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    UINT m_nStart;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;   // the menu item's text before the list replaced it

protected:
    CString EntryName(int nIndex) const;
    // Puts a new text first: an entry equal to it (case ignored) among all but the last is
    // taken out, the ones before it move down one place.
    void MoveToFront(const CString& strText);
};
