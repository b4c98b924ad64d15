// The installed applications of the product family, one subkey each under
// HKEY_LOCAL_MACHINE\Software\<company>\<product>\AppList, and the installers of their updates
// kept in the download folder beside the program.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include "FileDownloader.h"

#define ID_APPLIST_FIRST 1900
#define ID_APPLIST_LAST 1999

// The download folder: the program's folder followed by "\Download\" unless a test set another.
CString GetDownloadFolder();
void SetDownloadFolder(LPCTSTR pszFolder);

// A record's text field (key, version, second name part: 8 bytes, no zero needed) as a string.
CString GetRecordField(const char* pField, int nSize);

// Creates the download folder when missing and gives the complete-installer name of the record:
// key_second_version_name, the name taken from the source address. FALSE when the folder cannot
// be made or a part would leave the folder or overrun the record.
BOOL BuildDownloadPath(const DownloadHeader& record, CString& strPath);

struct CAppHistoryItem
{
    CString strFirst;
    CString strSecond;
};

class CAppEntry : public CObject
{
public:
    CAppEntry();

    // Starts the executable through the login client; shows "Error Command %s(%d)!" and gives 0
    // when there is none.
    virtual int Execute(LPCTSTR pszParams);
    // Opens the program's help (data 0, command 1); 1.
    virtual BOOL ShowHelp(LPCTSTR pszText);

    // Deletes the installer or partial file of the download and clears the record.
    void RemoveDownload();
    void SetCompletedDownload(LPCTSTR pszVersion, LPCTSTR pszSecond, LPCTSTR pszPath);
    void ClearDownload();
    int GetDownloadState() const { return record.nState; }

    CString strName;            // "Name", else the executable
    CString strExecutable;
    UINT nCommand = 0;          // the id: 1900 + index at load
    int nEnabled = 1;
    CString strVersion;
    int nPresent = 1;
    CString strInstallDate;
    CString strKey;             // subkey name in upper case
    CString strLang;
    CString strCfgFile;
    CArray<CAppHistoryItem, const CAppHistoryItem&> arrHistory;
    DownloadHeader record;      // the downloader's transfer record

    BOOL bNewVersion = FALSE;   // a newer version is offered
    CString strInstaller;       // installer of that version (the partial file adds ".qv!")
    BOOL bUpdateFailed = FALSE;
    BOOL bInstallChosen = FALSE;  // its installer was taken; it runs when the program exits
};

class CAppCatalog
{
public:
    CAppCatalog();
    ~CAppCatalog();

    // Adds an entry per subkey of pszKeyPath (HKEY_LOCAL_MACHINE when bMachine, else
    // HKEY_CURRENT_USER) whose executable opens; FALSE when the key cannot be opened.
    BOOL Load(LPCTSTR pszKeyPath, BOOL bMachine);
    BOOL Load(HKEY hRoot, LPCTSTR pszKeyPath);
    void RemoveAll();
    BOOL Remove(UINT nId);

    int GetCount() const { return (int)m_arrEntries.GetSize(); }
    BOOL IsEmpty() const { return m_arrEntries.GetSize() == 0; }
    // Entries in id order.
    CAppEntry* GetAt(int nIndex) const;
    CAppEntry* FindByCommand(UINT nId) const;
    // The first entry whose key equals the text exactly; NULL when none.
    CAppEntry* FindByKey(LPCTSTR pszKey) const;

    // Pairs the download folder's partial files and installers with entries; TRUE when one was
    // attached. Partial files that fit no entry are deleted.
    BOOL ScanDownloads();
    // The first enabled entry with a complete installer: its path, or with bClear its record
    // cleared.
    BOOL FindCompletedDownload(CString& strPath, BOOL bClear);

    // The program's own version, which an installer must be newer than (default: the
    // application's version text).
    void SetOwnVersion(LPCTSTR pszVersion) { m_strOwnVersion = pszVersion; }

private:
    void AttachPartial(const CString& strPath);
    BOOL AttachInstaller(const CString& strPath, const CString& strName, const CString& strOwn);

    CArray<CAppEntry*, CAppEntry*> m_arrEntries;
    CString m_strOwnVersion;
    int m_nAttached = 0;

    CAppCatalog(const CAppCatalog&) = delete;
    CAppCatalog& operator=(const CAppCatalog&) = delete;
};
