// The certificate selection dialog.
#include "CertSelectDlg.h"

#include "EKeyRes.h"
#include "EKeySigner.h"

#include <afxdisp.h>

#include <shlobj.h>
#include <shellapi.h>

namespace {

// Collects the folder of a certificate file and its password in a modal dialog, and works out
// which folder to propose. The caller sets mode, ID, initial path and links before the dialog
// runs, because OnInitDialog reads them once to fill and show the controls. Browsing rewrites only
// the folder box; OnOK copies the trimmed boxes into the members that the caller reads after IDOK.
// The password is not tried against a file here.
const char kKeyWord[] = "ekey";
const char kPfxKeyWord[] = "DOZirudHK";

// The Internet Explorer application and the members used of it.
const CLSID kCLSID_InternetExplorer = {0x0002DF01, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const DISPID kDispVisible = 402;
const DISPID kDispNavigate2 = 500;
const DISPID kDispHWND = -515;

// A null text becomes an empty string. The caller owns the result: OpenInBrowser puts it in a
// VARIANT, whose VariantClear frees it.
BSTR ToBstr(LPCTSTR psz)
{
    const CStringW wide(psz != NULL ? psz : "");
    return ::SysAllocString(wide);
}

int CALLBACK BrowseStart(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // The picker can take a selection only once its window exists, hence the wait for this
    // message. lpData points into OnBrowse's strStart, which stays alive until SHBrowseForFolderA
    // returns.
    if (uMsg == BFFM_INITIALIZED)
    {
        char szCurrent[MAX_PATH] = "";
        LPCSTR pszStart = (LPCSTR)lpData;
        if (pszStart == NULL || *pszStart == 0)
        {
            ::GetCurrentDirectoryA(sizeof(szCurrent), szCurrent);
            pszStart = szCurrent;
        }
        ::SendMessageA(hWnd, BFFM_SETSELECTIONA, TRUE, (LPARAM)pszStart);
    }
    return 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CCertSelectDlg, CDialog)
    ON_BN_CLICKED(IDC_CERT_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_CERT_LESSON, OnLesson)
    ON_BN_CLICKED(IDC_CERT_DOWNLOAD, OnDownload)
END_MESSAGE_MAP()

CCertSelectDlg::CCertSelectDlg(CWnd* pParent) : CDialog(IDD_CERTSELECT, pParent) {}

void CCertSelectDlg::SetLink(int nIndex, LPCTSTR pszText)
{
    if (nIndex >= 0 && nIndex < 4)
        m_strLinks[nIndex] = pszText != NULL ? pszText : "";
}

CString CCertSelectDlg::DefaultCertRoot()
{
    char szWindows[MAX_PATH] = "";
    const UINT n = ::GetWindowsDirectoryA(szWindows, sizeof(szWindows));
    // A result as large as the buffer is the length needed, not a path.
    if (n == 0 || n >= sizeof(szWindows))
        return CString();
    const char* pSlash = strchr(szWindows + 1, '\\');
    if (pSlash == NULL)
        return CString();
    // For "C:\Windows" the backslash is at index 2, so three characters are kept: "C:\".
    return CString(szWindows, (int)(pSlash - szWindows) + 1);
}

BOOL CCertSelectDlg::DirectoryExists(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == 0)
        return FALSE;
    const DWORD dwAttr = ::GetFileAttributesA(pszPath);
    // The failure value has all bits set, the directory bit included, so it must be ruled out
    // first.
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

CString CCertSelectDlg::FolderOfPath(LPCTSTR pszPath)
{
    CString strPath = pszPath != NULL ? pszPath : "";
    // A dot marks a file name to cut off: "C:\ekey\certsig.p12" gives "C:\ekey\", while "C:\ekey"
    // is tested as it stands. A bare "certsig.p12" has no backslash and ends up empty.
    const int nDot = strPath.ReverseFind('.');
    if (nDot > 0)
    {
        const int nSlash = strPath.ReverseFind('\\');
        strPath = nSlash > 0 ? strPath.Left(nSlash + 1) : CString();
    }
    return DirectoryExists(strPath) ? strPath : CString();
}

CString CCertSelectDlg::DefaultFolder(LPCTSTR pszID, BOOL bPfx)
{
    // For ID "A1" on drive C this builds "C:\DOZirudHK\A1\" for PFX files and "C:\ekey\517\A1\S\"
    // otherwise. If that folder does not exist, the root is proposed.
    const CString strRoot = DefaultCertRoot();
    CString strFolder;
    if (bPfx)
        strFolder.Format("%s%s\\%s\\", (LPCTSTR)strRoot, kPfxKeyWord, pszID != NULL ? pszID : "");
    else
        strFolder.Format("%s%s\\517\\%s\\S\\", (LPCTSTR)strRoot, kKeyWord, pszID != NULL ? pszID : "");
    return DirectoryExists(strFolder) ? strFolder : strRoot;
}

BOOL CCertSelectDlg::IsWebAddress(LPCTSTR pszText)
{
    if (pszText == NULL)
        return FALSE;
    const size_t nScheme = _strnicmp(pszText, "http://", 7) == 0 ? 7 : _strnicmp(pszText, "https://", 8) == 0 ? 8 : 0;
    // A host must follow, and nothing the shell would read as a second argument.
    return nScheme != 0 && pszText[nScheme] != 0 && pszText[nScheme] != '/' && strpbrk(pszText, " \t\r\n\"") == NULL;
}

BOOL CCertSelectDlg::OpenInBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle)
{
    COleDispatchDriver browser;
    if (!browser.CreateDispatch(kCLSID_InternetExplorer))
        return FALSE;
    VARIANT url, empty, headers;
    ::VariantInit(&url);
    ::VariantInit(&empty);
    ::VariantInit(&headers);
    BOOL bDone = TRUE;
    try
    {
        browser.SetProperty(kDispVisible, VT_BOOL, TRUE);
        url.vt = VT_BSTR;
        url.bstrVal = ToBstr(pszAddress);
        if (pszHeaders != NULL && *pszHeaders != 0)
        {
            headers.vt = VT_BSTR;
            headers.bstrVal = ToBstr(pszHeaders);
        }
        // Navigate2 takes its five arguments as VARIANT pointers. Those left VT_EMPTY count as not
        // given, so one empty VARIANT serves for flags, target frame and post data.
        static const BYTE params[] = VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT;
        browser.InvokeHelper(kDispNavigate2, DISPATCH_METHOD, VT_EMPTY, NULL, params, &url, &empty, &empty, &empty,
                             &headers);
        if (pszTitle != NULL && *pszTitle != 0)
        {
            // The window handle comes as a pointer-sized number.
            VARIANT window;
            ::VariantInit(&window);
            browser.GetProperty(kDispHWND, VT_VARIANT, &window);
            HWND hWnd = NULL;
            // VT_I8 holds a handle of either width. If the conversion fails, the caption is left
            // alone and the call still counts as done.
            if (SUCCEEDED(::VariantChangeType(&window, &window, 0, VT_I8)))
                hWnd = (HWND)(LONG_PTR)window.llVal;
            ::VariantClear(&window);
            if (hWnd != NULL)
                ::SetWindowTextA(hWnd, pszTitle);
        }
    }
    catch (COleException* e)
    {
        e->Delete();
        bDone = FALSE;
    }
    ::VariantClear(&url);
    ::VariantClear(&headers);
    return bDone;
}

BOOL CCertSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CERT_ID, m_strID);
    // DefaultFolder is used only without an initial path. When a path is given but its folder is
    // gone, the box starts empty and OnOK will insist on a folder.
    SetDlgItemText(IDC_CERT_FOLDER, m_strInitPath.IsEmpty() ? DefaultFolder(m_strID, m_bPfx) : FolderOfPath(m_strInitPath));
    SetDlgItemText(IDC_CERT_NOTE, LoadEKeyString(m_nMode == 1 ? IDS_CERT_NOTE_STORE : IDS_CERT_NOTE_SELECT));
    SetWindowText(LoadEKeyString(m_nMode == 1 ? IDS_CERT_CAPTION_STORE : IDS_CERT_CAPTION_SELECT));
    if (m_bPfx)
    {
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CERT_LESSON), m_strLinks[0].IsEmpty() ? SW_HIDE : SW_SHOW);
        ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CERT_DOWNLOAD), m_strLinks[1].IsEmpty() ? SW_HIDE : SW_SHOW);
        BringDialogForward(m_hWnd);
        // The password box has the focus (after the activation, which would move it).
        GotoDlgCtrl(GetDlgItem(IDC_CERT_PASSWORD));
        // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
        // first control.
        return FALSE;
    }
    CWnd* pBrowse = GetDlgItem(IDC_CERT_BROWSE);
    if (pBrowse != NULL)
        pBrowse->SetFocus();
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return FALSE;
}

void CCertSelectDlg::OnOK()
{
    // The base OnOK is not called: an empty box has to keep the dialog open, and the members are
    // set only after both tests pass. Blanks around the password are dropped.
    CString strFolder, strPassword;
    GetDlgItemText(IDC_CERT_FOLDER, strFolder);
    strFolder.Trim();
    if (strFolder.IsEmpty())
    {
        MessageBox(LoadEKeyString(IDS_CERT_NOFOLDER), LoadEKeyString(IDS_CERT_BOXCAPTION), MB_OK);
        return;
    }
    GetDlgItemText(IDC_CERT_PASSWORD, strPassword);
    strPassword.Trim();
    if (strPassword.IsEmpty())
    {
        MessageBox(LoadEKeyString(IDS_CERT_NOPASSWORD), LoadEKeyString(IDS_CERT_BOXCAPTION), MB_OK);
        return;
    }
    m_strFolder = strFolder;
    m_strPassword = strPassword;
    EndDialog(IDOK);
}

void CCertSelectDlg::OnBrowse()
{
    CString strCurrent;
    GetDlgItemText(IDC_CERT_FOLDER, strCurrent);
    CString strStart = strCurrent.IsEmpty() ? CString() : FolderOfPath(strCurrent);
    if (strStart.IsEmpty())
        strStart = DefaultCertRoot();
    const CString strTitle = LoadEKeyString(IDS_CERT_PICKER_TITLE);
    BROWSEINFOA info = {};
    info.hwndOwner = m_hWnd;
    info.lpszTitle = strTitle;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseStart;
    info.lParam = (LPARAM)(LPCTSTR)strStart;
    LPITEMIDLIST pItems = ::SHBrowseForFolderA(&info);
    if (pItems == NULL)
        return;
    char szFolder[MAX_PATH] = "";
    // A shell item without a file system path leaves the folder box as it was.
    const BOOL bPath = ::SHGetPathFromIDListA(pItems, szFolder);
    ::CoTaskMemFree(pItems);
    if (!bPath)
        return;
    CString strFolder = szFolder;
    strFolder.Trim();
    if (strFolder.IsEmpty())
        return;
    if (strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    SetDlgItemText(IDC_CERT_FOLDER, strFolder);
}

void CCertSelectDlg::OnLesson()
{
    // Link 0 may be any text (CAUrl overrides it): only a web address goes to the shell.
    const CString& strLink = m_strLinks[0];
    if (!IsWebAddress(strLink))
        return;
    ::ShellExecuteA(m_hWnd, "open", strLink, NULL, NULL, SW_SHOWNORMAL);
}

void CCertSelectDlg::OnDownload()
{
    if (!m_strLinks[1].IsEmpty())
        OpenInBrowser(m_strLinks[1], NULL, NULL);
}

void BringDialogForward(HWND hWnd)
{
    if (::IsIconic(hWnd))
    {
        ::ShowWindow(hWnd, SW_MAXIMIZE);
        ::UpdateWindow(hWnd);
    }
    HWND hForeground = ::GetForegroundWindow();
    const DWORD dwOther = hForeground != NULL ? ::GetWindowThreadProcessId(hForeground, NULL) : 0;
    const DWORD dwSelf = ::GetCurrentThreadId();
    // A thread cannot be attached to itself, so the step is skipped when this thread already owns
    // the foreground. bAttached records a real attachment, since each one needs its detach below.
    const BOOL bAttached = dwOther != 0 && dwOther != dwSelf && ::AttachThreadInput(dwSelf, dwOther, TRUE);
    ::SetForegroundWindow(hWnd);
    if (bAttached)
        ::AttachThreadInput(dwSelf, dwOther, FALSE);
}
