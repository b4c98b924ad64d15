#pragma once
// CSavePathDlg: what the save dialogs of pages and layouts share: a folder list and a name
// field that together make the path of a ".ovp" file. "儲存(&S)" (IDOK) closes the dialog only
// for a folder and a plain name (IsPlainFileName, else 35071; a typed ".ovp" is dropped), and
// over an existing file only when 35072 is answered Yes.
#include <afxwin.h>
#include <afxdlg.h>

#include <vector>

class CSavePathDlg : public CDialog
{
    DECLARE_DYNAMIC(CSavePathDlg)
public:
    CSavePathDlg(UINT nIDTemplate, CWnd* pParent);

    // A folder of the list; the first one added is chosen unless SetPath names another.
    void AddFolder(LPCTSTR pszFolder);
    // The proposed path: its folder is chosen (added when missing) and its title is the name.
    void SetPath(LPCTSTR pszPath);
    // After IDOK: folder + "\" + name + ".ovp".
    CString GetPath() const { return m_strPath; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // The dialog's own fields, read as IDOK is pressed; FALSE keeps the dialog open.
    virtual BOOL ReadFields() { return TRUE; }
    // The folders when none was added.
    virtual void AddDefaultFolders() {}
    // The path is chosen (name checked, replacing agreed): FALSE keeps the dialog open.
    virtual BOOL OnPathChosen(const CString& /*strPath*/) { return TRUE; }
    void RefuseField(UINT nID);

    std::vector<CString> m_folders;
    int m_nFolder;
    CString m_strName;
    CString m_strPath;
};
