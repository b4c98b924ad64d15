// CUserVerDlg (template 412): the updates the catalogue's entries have, their details and the
// download of one with its progress; a downloaded installer is handed to the installer.
#pragma once

#include <functional>

#include <XTButton.h>

#include "FileDownloader.h"
#include "SizedListCtrl.h"
#include "UserForm.h"

class CAppCatalog;

class CUserVerDlg : public CUserForm
{
public:
    enum { IDD = 412, IDC_LISTLABEL = 6644, IDC_CHECK = 6645, IDC_UPDATES = 6646, IDC_FILE = 6648,
           IDC_VERSION = 6650, IDC_TIME = 6651, IDC_PERCENT = 6653, IDC_DONE = 6654, IDC_TOTAL = 6655,
           IDC_PROGRESS = 6656, IDC_DOWNLOAD = 6657, IDC_CANCEL = 6658 };
    // Takes an installer path; with the confirm flag the user is asked first. FALSE: refused.
    typedef std::function<BOOL(LPCTSTR pszPath, BOOL bConfirm)> InstallFn;
    // Asks the login service for its version information.
    typedef std::function<void()> VersionCheckFn;

    CUserVerDlg(CAppCatalog* pCatalog, CWnd* pParent = NULL);
    ~CUserVerDlg() override;

    void SetInstaller(InstallFn fn) { m_installer = fn; }
    void SetVersionCheck(VersionCheckFn fn) { m_versionCheck = fn; }
    // The login service's version information (lParam non-zero: an update is there).
    void OnVersionInfo(LPARAM lParam);
    void Fill();
    void EnableDetails(BOOL bEnable);
    BOOL IsDownloading() const { return m_bDownloading; }
    // The record of the running or last download, looked up in the catalogue by the entry's id;
    // NULL when none.
    DownloadHeader* GetCurrentRecord() const { return RecordOf(m_nCurrent); }
    // The catalogue entry's record of a row of the list (rows keep the entry's id); NULL when
    // the catalogue no longer has that entry.
    DownloadHeader* GetRowRecord(int nRow) const;
    CString GetDownloadPath() const { return m_strPath; }
    CSizedListCtrl& GetUpdateList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCheck();
    afx_msg void OnDownload();
    afx_msg void OnCancelDownload();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnProgress(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowDetails(int nRow);
    void EnableListControls(BOOL bEnable);
    void EndDownload();
    BOOL Install(DownloadHeader* pRecord, BOOL bConfirm);
    void DeleteOldInstallers();
    DownloadHeader* RecordOf(UINT nEntryId) const;

    CAppCatalog* m_pCatalog;
    CSizedListCtrl m_list;
    CXTButton m_btnCheck;
    CXTButton m_btnDownload;
    CXTButton m_btnCancel;
    CFileDownloadThread m_loader;
    CString m_strPath;
    UINT m_nCurrent = 0;   // the entry id of the running or last download
    BOOL m_bDownloading;
    int m_nSpare;
    InstallFn m_installer;
    VersionCheckFn m_versionCheck;
};
