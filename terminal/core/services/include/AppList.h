// Installed applications of the product family, one subkey each under
// HKEY_LOCAL_MACHINE\Software\<company>\<product>\AppList.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#define ID_APPLIST_FIRST 1900
#define ID_APPLIST_LAST 1999

struct CAppListEntry
{
    CString strKey;             // subkey name (the application's internal name)
    CString strName;
    CString strExecutable;
    CString strVersion;
    CString strLang;
    CString strInstallDate;
    CString strCfgFile;
    CStringArray arrHistory;    // the values of the "History" subkey, "Hist0" first
    UINT nCommand = 0;          // 1900 + index
    BOOL bNewVersion = FALSE;   // a newer version is offered
    CString strInstaller;       // downloaded installer of that version
    BOOL bUpdateFailed = FALSE;
    BOOL bInstallChosen = FALSE;  // its installer was taken; it runs when the program exits

    // Starting the application and its help come with the tray menu.
    BOOL Launch() const { return FALSE; }
    BOOL OpenHelp() const { return FALSE; }
};

class CAppList
{
public:
    CAppList();
    ~CAppList();

    // Reads every subkey of hRoot\pszKeyPath that has an "Executable" value; FALSE when the key
    // cannot be opened. Entries beyond the command range are not read.
    BOOL Load(HKEY hRoot, LPCTSTR pszKeyPath);
    void RemoveAll();

    int GetCount() const { return (int)m_arrEntries.GetSize(); }
    BOOL IsEmpty() const { return m_arrEntries.GetSize() == 0; }
    CAppListEntry* GetAt(int nIndex) const;
    CAppListEntry* FindByCommand(UINT nCommand) const;
    // The entry whose key name, upper-cased, equals pszName; NULL when none.
    CAppListEntry* FindByKey(LPCTSTR pszName) const;

private:
    CArray<CAppListEntry*, CAppListEntry*> m_arrEntries;

    CAppList(const CAppList&) = delete;
    CAppList& operator=(const CAppList&) = delete;
};
