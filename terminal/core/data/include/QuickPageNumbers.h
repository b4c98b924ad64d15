#pragma once
// CQuickPageNumbers: the quick page numbers typed into the symbol entry. Numbers 500 to 999
// are the user's, kept in "PageNo.xml" of the user data folder; 0 to 499 come from the menus;
// defaults come from the configuration.
#include <afxwin.h>

class CQuickPageNumbers
{
public:
    enum
    {
        NumberCount = 1000,
        FirstUser = 500,
        LastUser = 999
    };

    CQuickPageNumbers();

    // Remembers the folder, then Load.
    BOOL SetFolderAndLoad(LPCTSTR pszFolder);
    // Reads "PageNo.xml": every /Configuration/Page with ID 500..999 sets that number's
    // address; numbers without an element keep theirs. 0 when the file does not load.
    BOOL Load();
    BOOL Reload() { return Load(); }
    CString GetFilePath() const;

    // Own address and name, else the default ones; 0 with both empty when neither.
    BOOL Get(int n, CString& strAddress, CString& strName) const;
    void SetUserPage(int n, LPCTSTR pszAddress);
    void SetMenuPage(int n, LPCTSTR pszAddress, LPCTSTR pszName);
    void SetDefaultPage(int n, LPCTSTR pszAddress, LPCTSTR pszName);
    void ClearMenuPages();
    void ClearDefaults();
    BOOL HasPage(int n) const;

    // Text after the last "\", cut before its first "."; a text without "\" unchanged.
    static CString NameFromPath(LPCTSTR pszAddress);

private:
    CString m_strFolder;
    CString m_strAddress[NumberCount];
    CString m_strName[NumberCount];
    CString m_strDefAddress[NumberCount];
    CString m_strDefName[NumberCount];
};

CQuickPageNumbers& GetQuickPageNumbers();
