#pragma once
// CQuickPageStore: the quick page numbers typed into the symbol entry. Numbers 500 to 999
// are the user's, kept in "PageNo.xml" of the user data folder; 0 to 499 come from the menus;
// defaults come from the configuration. 891, 981, 983 and 985 are user numbers that open
// trading pages.
#include <afxwin.h>

class CQuickPageStore
{
public:
    enum
    {
        NumberCount = 1000,
        FirstUser = 500,
        LastUser = 999
    };

    CQuickPageStore();

    // Remembers the folder, then Load.
    BOOL SetFolderAndLoad(LPCTSTR pszFolder);
    // Reads "PageNo.xml": every /Configuration/Page with ID 500..999 sets that number's
    // address; numbers without an element keep theirs. 0 when the file does not load.
    BOOL Load();
    BOOL Reload() { return Load(); }
    // Writes all 500 user numbers (also those without an address) through a temporary file
    // moved over the old one; 0 (old file kept) when the file cannot be written.
    BOOL Save();
    CString GetFilePath() const;
    // The file's text as Save writes it; addresses carry the XML escapes of ' & < ".
    CString FormatFile() const;

    // Own address and name, else the default ones; 0 with both empty when neither.
    BOOL Get(int n, CString& strAddress, CString& strName) const;
    void SetUserPage(int n, LPCTSTR pszAddress);
    void SetMenuPage(int n, LPCTSTR pszAddress, LPCTSTR pszName);
    void SetDefaultPage(int n, LPCTSTR pszAddress, LPCTSTR pszName);
    void ClearMenuPages();
    void ClearDefaults();
    BOOL HasPage(int n) const;
    // The lowest user number without an address; -1 when all have one.
    int FirstFreeUserNumber() const;
    // The lowest user number whose address equals the given one (case ignored); 0 for an
    // empty address or when none has it.
    BOOL FindUserNumber(const CString& strAddress, int* pNumber) const;

    static BOOL IsUserNumber(int n) { return n >= FirstUser && n <= LastUser; }
    static BOOL IsMenuNumber(int n) { return n >= 0 && n < FirstUser; }
    static BOOL IsTradeNumber(int n) { return n == 891 || n == 981 || n == 983 || n == 985; }

    // Text after the last "\", cut before its first "."; a text without "\" unchanged.
    static CString NameFromPath(LPCTSTR pszAddress);

private:
    CString m_strFolder;
    CString m_strAddress[NumberCount];
    CString m_strName[NumberCount];
    CString m_strDefAddress[NumberCount];
    CString m_strDefName[NumberCount];
};

CQuickPageStore& GetQuickPageStore();
