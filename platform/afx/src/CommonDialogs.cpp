// The common dialogs: CCommonDialog, CFileDialog, CColorDialog, CFontDialog.
#include "afxdlgs.h"
#include <string>

// Runs the system's file, colour and font dialogs behind CDialog-style objects. Each constructor
// fills the system structure and names AfxCommDlgProc as its hook, and DoModal hands the system
// call to RunSystemDialog. At WM_INITDIALOG the hook attaches the object waiting in t_pDlgInit to
// the new window, after which notifications reach the overridable methods. Results stay in the
// structures, where the getters read them once the window is gone.
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CCommonDialog, CDialog)
END_MESSAGE_MAP()

namespace {

// The dialog object the next common dialog of this thread attaches to.
thread_local CCommonDialog* t_pDlgInit = NULL;

UINT ColorOkMessage()
{
    // Windows assigns this number at run time and returns the same one for the same string, so one
    // registration is enough.
    static UINT s_msg = ::RegisterWindowMessageA(COLOROKSTRINGA);
    return s_msg;
}

UINT SetRgbMessage()
{
    static UINT s_msg = ::RegisterWindowMessageA(SETRGBSTRINGA);
    return s_msg;
}

// Position after the last '\\' or '/' of a path (0 when none); Big5 trail bytes that look
// like separators are skipped.
int FileNameStart(LPCTSTR lpszPath)
{
    // For "C:\dir\a.txt" the last separator is at 6, so the result is 7.
    int nStart = 0;
    for (int i = 0; lpszPath[i] != '\0';)
    {
        // Both bytes are skipped together, as a trail byte can equal '\\'. A lead byte right
        // before the terminator is taken as a single byte, so the scan cannot step past the end.
        if (::IsDBCSLeadByte(static_cast<BYTE>(lpszPath[i])) && lpszPath[i + 1] != '\0')
        {
            i += 2;
            continue;
        }
        if (lpszPath[i] == '\\' || lpszPath[i] == '/')
            nStart = i + 1;
        ++i;
    }
    return nStart;
}

// Position of the last '.' of a file name, -1 when none.
int ExtensionDot(LPCTSTR lpszName)
{
    // Gives 5 for "a.tar.gz". Expects a bare file name, since a dot in a folder name would count
    // too.
    int nDot = -1;
    for (int i = 0; lpszName[i] != '\0';)
    {
        if (::IsDBCSLeadByte(static_cast<BYTE>(lpszName[i])) && lpszName[i + 1] != '\0')
        {
            i += 2;
            continue;
        }
        if (lpszName[i] == '.')
            nDot = i;
        ++i;
    }
    return nDot;
}

// The next character of a Big5 string.
LPCTSTR NextChar(LPCTSTR p)
{
    // Staying on the terminator keeps a caller's loop inside the string.
    if (*p == '\0')
        return p;
    if (::IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0')
        return p + 2;
    return p + 1;
}

} // namespace

/////////////////////////////////////////////////////////////////////////////
// CCommonDialog

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog((UINT)0, pParentWnd)
{
    m_lpszTemplateName = NULL;
    m_nIDHelp = 0;
}

CCommonDialog::~CCommonDialog()
{
}

void CCommonDialog::OnOK()
{
    // The system's own procedure must see the button, because it stores the results and closes the
    // dialog.
    Default();
}

void CCommonDialog::OnCancel()
{
    Default();
}

// Must run on the thread that will show the dialog, as the pointer is per thread.
void PASCAL CCommonDialog::PrepareHook(CCommonDialog* pDlg)
{
    t_pDlgInit = pDlg;
}

void PASCAL CCommonDialog::EndHook()
{
    // If no dialog appeared, the pointer would still be set, and a later dialog on this thread
    // would attach to the wrong object.
    t_pDlgInit = NULL;
}

UINT_PTR CALLBACK AfxCommDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        CCommonDialog* pDlg = t_pDlgInit;
        if (pDlg != NULL && CWnd::FromHandlePermanent(hWnd) == NULL)
        {
            // Cleared before attaching, so a dialog opened from within OnInitDialog does not claim
            // the same object.
            t_pDlgInit = NULL;
            pDlg->SubclassWindow(hWnd);
            return pDlg->OnInitDialog();
        }
        return AfxDlgProc(hWnd, message, wParam, lParam);
    }
    // Registration returns 0 on failure; the first test keeps message 0 (WM_NULL) from passing as
    // the colour message.
    if (message != 0 && message == ColorOkMessage())
    {
        // Gives NULL when the window belongs to another kind of dialog or to no object.
        CColorDialog* pDlg = DYNAMIC_DOWNCAST(CColorDialog, CWnd::FromHandlePermanent(hWnd));
        if (pDlg != NULL)
        {
            // The colour dialog reads the answer from the message result.
            BOOL bReject = pDlg->OnColorOK();
            ::SetWindowLongPtr(hWnd, DWLP_MSGRESULT, bReject);
            return bReject;
        }
    }
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// CFileDialog

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : CCommonDialog(pParentWnd)
{
    // Fields not set below must be zero, and the flags are ORed into this cleared value.
    memset(&m_ofn, 0, sizeof(m_ofn));
    m_pofnTemp = NULL;
    m_szFileName[0] = '\0';
    m_szFileTitle[0] = '\0';
    m_bOpenFileDialog = bOpenFileDialog;
    m_nIDHelp = bOpenFileDialog ? AFX_IDD_FILEOPEN : AFX_IDD_FILESAVE;

    // A dwSize of 0, or one larger than the structure, falls back to the full size.
    m_ofn.lStructSize = (dwSize != 0 && dwSize <= sizeof(m_ofn)) ? dwSize : sizeof(m_ofn);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _countof(m_szFileName);
    // Only the pointer is kept, so the caller's string must live until DoModal has returned.
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _countof(m_szFileTitle);
    // Forced on whatever the caller passes: the hook is what attaches the object, and OnNotify
    // depends on Explorer-style notifications.
    m_ofn.Flags |= dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpfnHook = AfxCommDlgProc;

    if (lpszFileName != NULL)
        lstrcpyn(m_szFileName, lpszFileName, _countof(m_szFileName));

    // "Text (*.txt)|*.txt||" becomes "Text (*.txt)\0*.txt\0\0".  A '|' that is the trail
    // byte of a Big5 character stays.
    if (lpszFilter != NULL)
    {
        std::string filter(lpszFilter);
        for (size_t i = 0; i < filter.size();)
        {
            if (::IsDBCSLeadByte(static_cast<BYTE>(filter[i])) && i + 1 < filter.size())
            {
                i += 2;
                continue;
            }
            if (filter[i] == '|')
                filter[i] = '\0';
            ++i;
        }
        // Guarantees the double terminator that ends the list: "A|*.a" becomes "A\0*.a\0\0". A
        // filter already ending in "||" just gets one spare zero.
        if (filter.empty() || filter.back() != '\0')
            filter.push_back('\0');
        filter.push_back('\0');
        // The length is given because the text contains zeros, at the first of which a plain
        // string copy would stop. m_ofn then points into m_strFilter, which must stay unchanged
        // while the dialog uses it.
        m_strFilter = CString(filter.data(), static_cast<int>(filter.size()));
        m_ofn.lpstrFilter = m_strFilter;
    }
}

CFileDialog::~CFileDialog()
{
}

INT_PTR CFileDialog::DoModal()
{
    // Clear the buffer after the initial name so a multiple selection parses cleanly.
    size_t nOffset = strlen(m_ofn.lpstrFile) + 1;
    // For "a.txt" clearing starts at 6, after the terminator. The test also keeps the unsigned
    // subtraction from wrapping.
    if (nOffset < m_ofn.nMaxFile)
        memset(m_ofn.lpstrFile + nOffset, 0, m_ofn.nMaxFile - nOffset);

    return RunSystemDialog(m_ofn.hwndOwner, TRUE, [this] {
        return m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn);
    });
}

// Takes the first source that applies: the structure being checked, the open dialog, then the
// result buffer. After a multiple selection that buffer starts with the folder alone.
CString CFileDialog::GetPathName() const
{
    // While the name is checked the system's structure holds the full path.
    if (m_pofnTemp != NULL && m_pofnTemp->lpstrFile != NULL && m_pofnTemp->lpstrFile[0] != '\0')
        return CString(m_pofnTemp->lpstrFile);
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
    {
        char szPath[_MAX_PATH * 2];
        // An Explorer-style hook gets a child window; the real dialog, which answers CDM_
        // messages, is its parent.
        HWND hWndOuter = ::GetParent(m_hWnd);
        if (::SendMessage(hWndOuter, CDM_GETFILEPATH, sizeof(szPath), (LPARAM)szPath) > 0)
            return CString(szPath);
        return CString();
    }
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const
{
    // The title buffer is used only without a window, as an open dialog may show a different name.
    if (m_hWnd == NULL && m_ofn.lpstrFileTitle != NULL && m_ofn.lpstrFileTitle[0] != '\0')
        return CString(m_ofn.lpstrFileTitle);
    CString strPath = GetPathName();
    return strPath.Mid(FileNameStart(strPath));
}

// Returns the extension without its dot: "a.tar.gz" gives "gz", and GetFileTitle gives "a.tar".
CString CFileDialog::GetFileExt() const
{
    CString strName = GetFileName();
    int nDot = ExtensionDot(strName);
    if (nDot < 0)
        return CString();
    return strName.Mid(nDot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = ExtensionDot(strName);
    if (nDot < 0)
        return strName;
    return strName.Left(nDot);
}

// Explorer style: "folder\0name1\0name2\0\0", or "fullpath\0\0" for one file.
CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    // The position is a raw pointer into the result buffer, so running the dialog again
    // invalidates it.
    LPCTSTR lpsz = reinterpret_cast<LPCTSTR>(pos);
    if (lpsz == NULL)
        return CString();
    if (lpsz == m_ofn.lpstrFile)
    {
        if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0)
        {
            pos = NULL;
            return CString(m_ofn.lpstrFile);
        }
        // Steps over the folder to the first name. With "C:\d\0a\0b\0\0" the first call returns
        // "C:\d\a" and leaves pos at "b"; the second returns "C:\d\b" and sets pos to NULL.
        lpsz += strlen(lpsz) + 1;
        if (*lpsz == '\0')
        {
            pos = NULL;   // a single file: the whole path came first
            return CString(m_ofn.lpstrFile);
        }
    }

    CString strPath(m_ofn.lpstrFile);
    CString strFileName(lpsz);
    lpsz += strlen(lpsz) + 1;
    pos = (*lpsz == '\0') ? NULL : reinterpret_cast<POSITION>(const_cast<LPTSTR>(lpsz));

    // A separator is added unless the folder already ends in one (a Big5 trail byte 0x5C
    // is no separator).
    if (!strPath.IsEmpty())
    {
        LPCTSTR p = strPath;
        LPCTSTR pLast = NULL;
        // The last character is found from the front, because looking backwards cannot tell a
        // separator from a trail byte.
        for (LPCTSTR q = p; *q != '\0'; q = NextChar(q))
            pLast = q;
        if (pLast != NULL && (*pLast == '\\' || *pLast == '/') && NextChar(pLast) - pLast == 1)
            return strPath + strFileName;
    }
    return strPath + "\\" + strFileName;
}

CString CFileDialog::GetFolderPath() const
{
    // Starts empty, so the result is an empty string when there is no window.
    char szPath[_MAX_PATH * 2] = "";
    if (m_hWnd != NULL)
        ::SendMessage(::GetParent(m_hWnd), CDM_GETFOLDERPATH, sizeof(szPath), (LPARAM)szPath);
    return CString(szPath);
}

// Like HideControl and SetDefExt, this speaks to the outer dialog, so it works only while the
// dialog is open.
void CFileDialog::SetControlText(int nID, LPCSTR lpsz)
{
    ::SendMessage(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, (WPARAM)nID, (LPARAM)lpsz);
}

void CFileDialog::HideControl(int nID)
{
    ::SendMessage(::GetParent(m_hWnd), CDM_HIDECONTROL, (WPARAM)nID, 0);
}

void CFileDialog::SetDefExt(LPCSTR lpsz)
{
    ::SendMessage(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, (LPARAM)lpsz);
}

void CFileDialog::SetTemplate(UINT nWin3ID, UINT nWin4ID)
{
    SetTemplate(MAKEINTRESOURCE(nWin3ID), MAKEINTRESOURCE(nWin4ID));
}

void CFileDialog::SetTemplate(LPCTSTR /*lpWin3ID*/, LPCTSTR lpWin4ID)
{
    // Without this flag the system ignores lpTemplateName. Call before DoModal; hInstance must
    // name the module that holds the template.
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.hInstance = AfxFindResourceHandle(lpWin4ID, RT_DIALOG);
    m_ofn.lpTemplateName = lpWin4ID;
}

UINT CFileDialog::OnShareViolation(LPCTSTR)
{
    return OFN_SHAREWARN;   // the standard warning
}

// A nonzero result keeps the dialog open with the name refused.
BOOL CFileDialog::OnFileNameOK()
{
    return FALSE;   // accept
}

void CFileDialog::OnInitDone()
{
    ::SendMessage(::GetParent(m_hWnd), WM_NEXTDLGCTL, 0, 0);
}

void CFileDialog::OnFileNameChange()
{
}

void CFileDialog::OnFolderChange()
{
}

void CFileDialog::OnTypeChange()
{
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The base class goes first, so a message-map handler takes precedence over the virtual
    // functions below.
    if (CCommonDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;

    OFNOTIFY* pNotify = reinterpret_cast<OFNOTIFY*>(lParam);
    switch (pNotify->hdr.code)
    {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_SHAREVIOLATION:
        *pResult = OnShareViolation(pNotify->pszFile);
        ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_FILEOK:
        // The dialog reads the answer from the message result of the child dialog.
        m_pofnTemp = pNotify->lpOFN;
        *pResult = OnFileNameOK();
        // The structure belongs to the notification, so the pointer must not outlast it.
        m_pofnTemp = NULL;
        ::SetWindowLongPtr(m_hWnd, DWLP_MSGRESULT, *pResult);
        return TRUE;
    case CDN_HELP:
        SendMessage(WM_COMMAND, ID_HELP);
        return TRUE;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// CColorDialog

COLORREF* PASCAL CColorDialog::GetSavedCustomColors()
{
    // One table serves all colour dialogs of the process, so custom colours picked in one appear
    // in the next. ChooseColor requires 16 entries.
    static COLORREF s_clrSavedCustom[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255) };
    return s_clrSavedCustom;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CCommonDialog(pParentWnd)
{
    memset(&m_cc, 0, sizeof(m_cc));
    m_nIDHelp = AFX_IDD_COLOR;
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags | CC_ENABLEHOOK;
    m_cc.lpfnHook = AfxCommDlgProc;
    // Black (0) does not set the flag, but the dialog starts at black without it anyway.
    if ((m_cc.rgbResult = clrInit) != 0)
        m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog()
{
}

INT_PTR CColorDialog::DoModal()
{
    return RunSystemDialog(m_cc.hwndOwner, FALSE, [this] { return ::ChooseColor(&m_cc); });
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    // Needs an open dialog, which takes the new colour from lParam.
    SendMessage(SetRgbMessage(), 0, (LPARAM)clr);
}

BOOL CColorDialog::OnColorOK()
{
    return FALSE;   // accept
}

/////////////////////////////////////////////////////////////////////////////
// CFontDialog

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC* pdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd)
{
    memset(&m_cf, 0, sizeof(m_cf));
    memset(&m_lf, 0, sizeof(m_lf));
    memset(m_szStyleName, 0, sizeof(m_szStyleName));
    m_nIDHelp = AFX_IDD_FONT;
    m_cf.lStructSize = sizeof(m_cf);
    m_cf.lpszStyle = m_szStyleName;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    m_cf.lpfnHook = AfxCommDlgProc;
    if (lplfInitial != NULL)
    {
        // The dialog writes its choice straight into the caller's structure, which must therefore
        // live as long as this object uses it.
        m_cf.lpLogFont = lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
        m_lf = *lplfInitial;
    }
    else
    {
        m_cf.lpLogFont = &m_lf;
    }
    if (pdcPrinter != NULL)
    {
        m_cf.hDC = pdcPrinter->GetSafeHdc();
        m_cf.Flags |= CF_PRINTERFONTS;
    }
}

CFontDialog::~CFontDialog()
{
}

INT_PTR CFontDialog::DoModal()
{
    INT_PTR nResult = RunSystemDialog(m_cf.hwndOwner, FALSE, [this] { return ::ChooseFont(&m_cf); });
    // Brings m_lf up to date after OK when the caller's structure received the choice; a cancel
    // leaves m_lf alone.
    if (nResult == IDOK && m_cf.lpLogFont != &m_lf)
        m_lf = *m_cf.lpLogFont;
    return nResult;
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf)
{
    // An open dialog is asked for its current choice; otherwise the stored font is copied.
    if (m_hWnd != NULL)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, (LPARAM)lplf);
    else
        *lplf = *m_cf.lpLogFont;
}
