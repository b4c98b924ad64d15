#pragma once
// The certificate selection dialog (6000): the folder of the certificate file and its password
// for an ID, with the two link buttons of the broker's CA pages.
#include <afxwin.h>
#include <afxdlg.h>

class CCertSelectDlg : public CDialog
{
public:
    explicit CCertSelectDlg(CWnd* pParent = NULL);

    // 0: select the certificate for signing; 1: choose where a certificate is stored.
    void SetMode(int nMode) { m_nMode = nMode; }
    void SetID(LPCTSTR pszID) { m_strID = pszID; }
    void SetInitPath(LPCTSTR pszPath) { m_strInitPath = pszPath; }
    // The certificate helper control's variant (PFX files): its default folder, the password box
    // focused, link buttons only for the links given, brought to the foreground.
    void SetPfxVariant(BOOL bPfx) { m_bPfx = bPfx; }
    BOOL IsPfxVariant() const { return m_bPfx; }
    // Slot 0 the CA information page, 1 the certificate download page; other indexes ignored.
    void SetLink(int nIndex, LPCTSTR pszText);
    int GetMode() const { return m_nMode; }
    const CString& GetID() const { return m_strID; }
    const CString& GetLink(int nIndex) const { return m_strLinks[nIndex >= 0 && nIndex < 4 ? nIndex : 3]; }
    const CString& GetFolder() const { return m_strFolder; }
    const CString& GetPassword() const { return m_strPassword; }

    // The Windows directory's drive root ("C:\"); empty when it cannot be read.
    static CString DefaultCertRoot();
    static BOOL DirectoryExists(LPCTSTR pszPath);
    // The existing folder of a file path (with its final backslash), or empty.
    static CString FolderOfPath(LPCTSTR pszPath);
    // The folder proposed for an ID without an initial path.
    static CString DefaultFolder(LPCTSTR pszID, BOOL bPfx = FALSE);
    // Whether the text is an http or https address (what the lesson button hands the shell).
    static BOOL IsWebAddress(LPCTSTR pszText);
    // A new visible browser window at the address, with extra request headers and a caption.
    static BOOL OpenInBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBrowse();
    afx_msg void OnLesson();
    afx_msg void OnDownload();
    DECLARE_MESSAGE_MAP()

private:
    int m_nMode = 0;
    BOOL m_bPfx = FALSE;
    CString m_strID;
    CString m_strInitPath;
    CString m_strFolder;
    CString m_strPassword;
    CString m_strLinks[4];
};

// A minimised dialog is shown maximised, then brought to the foreground over the window the user
// is in (its input attached for the switch).
void BringDialogForward(HWND hWnd);
