// CWinApp: the application object, its settings (registry or .INI), start-up and WinMain.
#include "afxwin.h"
#include "afxpriv.h"
#include "afxwndstate_.h"
#include <shlwapi.h>
#include <stdio.h>
#include <string.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

static CWinApp* g_pCurrentWinApp = NULL;

// One pointer serves all threads of the process, unlike the per-thread object that AfxGetThread
// looks up first.
CWinApp* AFXAPI AfxGetApp()
{
    return g_pCurrentWinApp;
}

void AFXAPI AfxSetCurrentApp(CWinApp* pApp)
{
    g_pCurrentWinApp = pApp;
}

// Gives an empty string, not NULL, while there is no application or it has no name. The pointer
// belongs to the application object and must not be kept beyond its destructor.
LPCTSTR AFXAPI AfxGetAppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != NULL && pApp->m_pszAppName != NULL ? pApp->m_pszAppName : "";
}

// Built-in text of the layer's own strings, for programs without those resources
CString AFXAPI AfxLoadStandardString(UINT nID)
{
    // %1 marks the place of a name or path and has to survive any change of wording. An ID without
    // a case gives an empty string.
    switch (nID)
    {
    case AFX_IDS_UNTITLED: return "未命名";
    case AFX_IDS_IDLEMESSAGE: return "就緒";
    case AFX_IDS_SAVEFILE: return "另存新檔";
    case AFX_IDS_SAVEFILECOPY: return "另存複本";
    case AFX_IDS_OPENFILE: return "開啟舊檔";
    case AFX_IDS_ALLFILTER: return "所有檔案 (*.*)";
    case AFX_IDP_INVALID_FILENAME: return "無效的檔名。";
    case AFX_IDP_FAILED_TO_OPEN_DOC: return "無法開啟文件。";
    case AFX_IDP_FAILED_TO_SAVE_DOC: return "無法儲存文件。";
    case AFX_IDP_ASK_TO_SAVE: return "是否儲存 %1 的變更?";
    case AFX_IDP_FAILED_TO_CREATE_DOC: return "無法建立空白文件。";
    case AFX_IDP_INTERNAL_FAILURE: return "發生內部應用程式錯誤。";
    case AFX_IDP_COMMAND_FAILURE: return "無法執行命令。";
    case AFX_IDP_FAILED_MEMORY_ALLOC: return "記憶體不足。";
    case AFX_IDP_FAILED_INVALID_FORMAT: return "無法載入 %1:格式不符。";
    case AFX_IDP_FAILED_INVALID_PATH: return "找不到 %1。";
    case AFX_IDP_FAILED_DISK_FULL: return "磁碟已滿,無法寫入 %1。";
    case AFX_IDP_FAILED_ACCESS_READ: return "無法讀取 %1:拒絕存取。";
    case AFX_IDP_FAILED_ACCESS_WRITE: return "無法寫入 %1:拒絕存取。";
    case AFX_IDP_FAILED_IO_ERROR_READ: return "讀取 %1 時發生錯誤。";
    case AFX_IDP_FAILED_IO_ERROR_WRITE: return "寫入 %1 時發生錯誤。";
    default: return CString();
    }
}

/////////////////////////////////////////////////////////////////////////////
// Message boxes and the main window for the layer's message box

static int AFXAPI AfxAppMessageBoxHook(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // The CWinApp constructor installs this hook, which sends the layer's message boxes through
    // DoMessageBox. Without an application the box gets neither owner nor title.
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return AfxDefaultMessageBox(NULL, lpszText, NULL, nType);
}

static HWND AFXAPI AfxAppMainWndHook()
{
    // GetSafeHwnd may be called on a NULL window, so having no main window simply gives a NULL
    // handle.
    return AfxGetMainWnd()->GetSafeHwnd();
}

/////////////////////////////////////////////////////////////////////////////
// Construction

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(lpszAppName != NULL ? _strdup(lpszAppName) : NULL), m_hInstance(NULL),
      m_lpCmdLine(NULL), m_nCmdShow(SW_SHOWNORMAL), m_pszExeName(NULL), m_pszHelpFilePath(NULL),
      m_pszProfileName(NULL), m_pszRegistryKey(NULL), m_pDocManager(NULL), m_bHelpMode(FALSE),
      m_nWaitCursorCount(0), m_hcurWaitCursorRestore(NULL)
{
    // the application object is the thread object of the thread that constructs it
    AfxGetWndThreadState()->m_pCurrentWinThread = this;
    // Only the id is recorded, which is what PostThreadMessage needs; m_hThread stays NULL as
    // CommonConstruct left it.
    m_nThreadID = ::GetCurrentThreadId();
    AfxSetCurrentApp(this);
    AfxSetMessageBoxHook(&AfxAppMessageBoxHook);
    AfxSetMainWndHook(&AfxAppMainWndHook);
}

CWinApp::~CWinApp()
{
    // The document manager goes first, while AfxGetApp and the application's names can still be
    // used.
    delete m_pDocManager;
    m_pDocManager = NULL;
    // These strings are released with free, so code that replaces one must allocate it with
    // _strdup or malloc, never with new or a literal.
    free(const_cast<LPTSTR>(m_pszAppName));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszHelpFilePath));
    free(const_cast<LPTSTR>(m_pszProfileName));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszAppName = m_pszExeName = m_pszHelpFilePath = m_pszProfileName = m_pszRegistryKey = NULL;
    // Only the current application resets the global pointer and hooks; destroying one that
    // another has replaced leaves the newer one working.
    if (AfxGetApp() == this)
    {
        AfxSetCurrentApp(NULL);
        AfxSetMessageBoxHook(NULL);
        AfxSetMainWndHook(NULL);
    }
    // The base destructor closes whatever non-NULL handle it finds here.
    m_hThread = NULL;   // never owned: the constructing thread's
}

// Derives the names from the module path and fills only members that are still NULL, so a name
// given to the constructor or a profile name set earlier stays. For C:\Tools\Edit.exe, szBuff
// becomes C:\Tools\Edit, the program name Edit, the help file C:\Tools\Edit.HLP and the profile
// Edit.INI.
void CWinApp::SetCurrentHandles()
{
    char szBuff[_MAX_PATH];
    // A path that does not fit makes the call return the buffer size, so a length of _MAX_PATH
    // counts as failure just like 0.
    DWORD dwLen = ::GetModuleFileNameA(m_hInstance, szBuff, _MAX_PATH);
    if (dwLen == 0 || dwLen >= _MAX_PATH)
        szBuff[0] = '\0';
    // Without an extension this points at the terminating null, so the write below changes
    // nothing.
    LPSTR lpszExt = ::PathFindExtensionA(szBuff);
    *lpszExt = '\0';

    char szExeName[_MAX_PATH];
    // A nonzero result means the name could not be split off; the whole text of szBuff is used
    // then.
    if (AfxGetFileName(szBuff, szExeName, _MAX_PATH) != 0)
        lstrcpynA(szExeName, szBuff, _MAX_PATH);
    if (m_pszExeName == NULL)
        m_pszExeName = _strdup(szExeName);

    // Comes after m_pszExeName is set, which is the fallback when the program has no title
    // resource.
    if (m_pszAppName == NULL)
    {
        CString strTitle;
        if (strTitle.LoadString(AFX_IDS_APP_TITLE))
            m_pszAppName = _strdup(strTitle);
        else
            m_pszAppName = _strdup(m_pszExeName);
    }

    if (m_pszHelpFilePath == NULL)
    {
        char szHelp[_MAX_PATH + 8];
        wsprintfA(szHelp, "%s.HLP", szBuff);
        m_pszHelpFilePath = _strdup(szHelp);
    }

    // The name carries no directory, so the private profile functions look for the file in the
    // Windows directory.
    if (m_pszProfileName == NULL)
    {
        char szIni[_MAX_PATH + 8];
        wsprintfA(szIni, "%s.INI", szExeName);
        m_pszProfileName = _strdup(szIni);
    }
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    // A caller that does not know its instance may pass NULL; the module of the running program is
    // taken then.
    if (hInstance == NULL)
        hInstance = ::GetModuleHandleA(NULL);
    AfxSetInstanceHandle(hInstance);
    AfxSetResourceHandle(hInstance);
    CWinApp* pApp = AfxGetApp();
    // A program without a CWinApp still gets its instance and resource handles; only the
    // application's members are skipped.
    if (pApp != NULL)
    {
        pApp->m_hInstance = hInstance;
        pApp->m_lpCmdLine = lpCmdLine;
        pApp->m_nCmdShow = nCmdShow;
        pApp->SetCurrentHandles();
    }
    return TRUE;
}

void AFXAPI AfxWinTerm()
{
    AfxDeleteTempMaps();
}

// Runs the program from start-up to its exit code, which is -1 when initialization fails before
// InitInstance. AfxWinTerm runs on each of the paths that return from here.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    // For a program with a global CWinApp this is the application itself, since its constructor
    // made it the thread object before WinMain was entered.
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) && pThread != NULL &&
        (pApp == NULL || pApp->InitApplication()))
    {
        // After a failed InitInstance the message loop is never entered. A main window that was
        // already created is destroyed here, before ExitInstance supplies the exit code.
        if (!pThread->InitInstance())
        {
            if (pThread->m_pMainWnd != NULL)
                pThread->m_pMainWnd->DestroyWindow();
            nReturnCode = pThread->ExitInstance();
        }
        else
        {
            nReturnCode = pThread->Run();
        }
    }
    AfxWinTerm();
    return nReturnCode;
}

// The program entry of GUI programs built on the layer (programs with their own main()
// never reach it).
extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}

BOOL CWinApp::InitApplication()
{
    LoadStdProfileSettings(0);
    return TRUE;
}

// TRUE here, where CWinThread returns FALSE, so an application that does not override this still
// goes on to Run.
BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return (int)m_msgCur.wParam;
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

// Run calls this with a rising count while the queue is empty. Count 0 updates the command UI and
// returns TRUE, count 1 deletes the temporary wrappers and returns FALSE, and Run then waits for a
// message. CWinThread::OnIdle alone would already stop after count 0.
BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 1)
        CWinThread::OnIdle(lCount);
    return lCount < 1;   // one more round for the temporary objects
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return CWinThread::ProcessWndProcException(e, pMsg);
}

// The default icon for the buttons is added by AfxDefaultMessageBox.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    CWnd* pOwner = CWnd::GetSafeOwner(NULL, NULL);
    return AfxDefaultMessageBox(pOwner->GetSafeHwnd(), lpszPrompt, m_pszAppName, nType);
}

// Keeps a nesting count: a positive nCode opens a wait, a negative one closes it, and 0 only sets
// the cursor again for the present state. After +1, +1, -1 the count is 1 and the wait cursor
// stays; one more -1 brings the earlier cursor back.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0)
    {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
        // Only the outermost wait saves the previous cursor; a nested one would save the wait
        // cursor itself and nothing would bring the original back.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    }
    else
    {
        // Keeps surplus closing calls from driving the count below zero, which would make the next
        // opening call ineffective.
        m_nWaitCursorCount = 0;
        ::SetCursor(m_hcurWaitCursorRestore);
    }
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd != NULL)
        pMainWnd->WinHelp(dwData, nCmd);
}

// FALSE tells the caller that the command was not handled; a program with DDE commands of its own
// overrides this.
BOOL CWinApp::OnDDECommand(LPTSTR)
{
    return FALSE;
}

void CWinApp::HideApplication()
{
    // The windows are only hidden, not destroyed, so m_pMainWnd remains valid afterwards.
    if (m_pMainWnd != NULL && m_pMainWnd->m_hWnd != NULL)
    {
        m_pMainWnd->ShowOwnedPopups(FALSE);
        m_pMainWnd->ShowWindow(SW_HIDE);
    }
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE lets the main window's own close handling decide, so the program can still stay
    // open, for instance when the user cancels a save prompt.
    if (m_pMainWnd != NULL)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

// The message map above has no entry for this handler, so a menu command reaches it only through a
// map that names it; ProcessShellCommand also calls it directly. Without a document manager it
// does nothing.
void CWinApp::OnFileNew()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (m_pDocManager != NULL)
        m_pDocManager->OnFileOpen();
}

void CWinApp::OnHelp()
{
    WinHelp(0, HELP_CONTENTS);
}

/////////////////////////////////////////////////////////////////////////////
// Resources

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    // The search is for the group resource because that is the type LoadCursor looks up by name;
    // the single images are stored under RT_CURSOR with numbers of their own.
    return ::LoadCursorA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // A NULL instance asks Windows for its predefined cursors, so the program's resources are not
    // searched.
    return ::LoadCursorA(NULL, lpszCursorName);
}

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const
{
    return ::LoadCursorA(NULL, MAKEINTRESOURCEA(nIDCursor));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    // As with cursors, an icon's name belongs to the group resource, so the module is searched for
    // RT_GROUP_ICON.
    return ::LoadIconA(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIconA(NULL, lpszIconName);
}

HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const
{
    return ::LoadIconA(NULL, MAKEINTRESOURCEA(nIDIcon));
}

/////////////////////////////////////////////////////////////////////////////
// Settings

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // A non-NULL m_pszRegistryKey is the switch that moves all the profile functions below from
    // the .INI file to the registry, so this belongs before the first setting is read or written.
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = lpszRegistryKey != NULL ? _strdup(lpszRegistryKey) : NULL;
    // the application key is named after the application
    free(const_cast<LPTSTR>(m_pszProfileName));
    // Replaces the .INI name from SetCurrentHandles: an application named Edit now uses the subkey
    // Edit, not Edit.INI.
    m_pszProfileName = _strdup(m_pszAppName != NULL ? m_pszAppName : "");
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

void CWinApp::LoadStdProfileSettings(UINT)
{
    // no recent-file list is kept
}

void CWinApp::AddToRecentFileList(LPCTSTR)
{
}

// Opens HKEY_CURRENT_USER\Software\<m_pszRegistryKey>\<m_pszProfileName>, creating the last two
// levels if needed. Returns NULL when no registry key is set or a step fails; otherwise the caller
// must close the key.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == NULL || m_pszProfileName == NULL)
        return NULL;
    HKEY hSoftKey = NULL;
    HKEY hCompanyKey = NULL;
    HKEY hAppKey = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) == ERROR_SUCCESS)
    {
        DWORD dw;
        if (::RegCreateKeyExA(hSoftKey, m_pszRegistryKey, 0, NULL, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, NULL, &hCompanyKey, &dw) == ERROR_SUCCESS)
        {
            ::RegCreateKeyExA(hCompanyKey, m_pszProfileName, 0, NULL, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, NULL, &hAppKey, &dw);
        }
    }
    // An open key does not depend on its parents' handles, so both can be closed while hAppKey is
    // handed out.
    if (hSoftKey != NULL)
        ::RegCloseKey(hSoftKey);
    if (hCompanyKey != NULL)
        ::RegCloseKey(hCompanyKey);
    return hAppKey;
}

// The section is created if it does not exist, so even reading a setting leaves its key behind.
// The caller closes the result; NULL means the registry could not be used.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == NULL)
        return NULL;
    HKEY hSectionKey = NULL;
    DWORD dw;
    ::RegCreateKeyExA(hAppKey, lpszSection, 0, NULL, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                      NULL, &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

LONG CWinApp::DelRegTree(HKEY hParentKey, const CString& strKeyName)
{
    // SHDeleteKey also removes the subkeys, which RegDeleteKey would refuse to do.
    return (LONG)::SHDeleteKeyA(hParentKey, strKeyName);
}

// Failure is not reported: a missing value, one of another type and an unreachable key all give
// nDefault. Negative numbers pass through the unsigned result unchanged and come back with a cast
// to int.
UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return (UINT)nDefault;
        DWORD dwValue = 0;
        DWORD dwType = 0;
        DWORD dwCount = sizeof(DWORD);
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType,
                                          reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
        ::RegCloseKey(hSecKey);
        if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(DWORD))
            return (UINT)dwValue;
        return (UINT)nDefault;
    }
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

// Returns the stored text, or the default when the entry is missing or, in the registry, not a
// string. A REG_EXPAND_SZ value is returned as stored, with its %variables% unexpanded.
CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return lpszDefault;
        CString strValue;
        DWORD dwType = 0;
        DWORD dwCount = 0;
        // The first query only asks for the type and the size in bytes; the text is read by the
        // second one.
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
        if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ))
        {
            // Registry text need not be stored with a terminating null, so one extra byte is kept
            // for it. "abc" stored with its null has dwCount 4: the buffer takes 5 bytes and
            // pszBuf[4] is set to null.
            LPSTR pszBuf = strValue.GetBuffer((int)dwCount + 1);
            lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, reinterpret_cast<LPBYTE>(pszBuf),
                                         &dwCount);
            pszBuf[lResult == ERROR_SUCCESS ? dwCount : 0] = '\0';
            // ReleaseBuffer without a length measures up to the first null, so the stored
            // terminator does not count as part of the text.
            strValue.ReleaseBuffer();
        }
        ::RegCloseKey(hSecKey);
        // lResult may now be that of the second query; a value that grew between the two calls
        // fails there and gives the default.
        if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ))
            return strValue;
        return lpszDefault;
    }

    if (lpszDefault == NULL)
        lpszDefault = "";
    // grow the buffer until the whole value fits
    for (DWORD nSize = 256;; nSize *= 2)
    {
        CString strValue;
        LPSTR pszBuf = strValue.GetBuffer((int)nSize);
        DWORD nLen = ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault, pszBuf, nSize,
                                                m_pszProfileName);
        strValue.ReleaseBuffer((int)nLen);
        // A cut value is reported as nSize - 1 characters, so 255 with a buffer of 256 means
        // trying again with 512. A value of exactly 255 also takes one more round. At 1 MB the
        // loop ends and returns what was read.
        if (nLen < nSize - 1 || nSize >= 1024 * 1024)
            return strValue;
    }
}

// On TRUE the caller owns *ppData and frees it with delete[]; on FALSE it is NULL and *pBytes is
// 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = NULL;
    *pBytes = 0;
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        DWORD dwType = 0;
        DWORD dwCount = 0;
        LONG lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, NULL, &dwCount);
        if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        {
            *ppData = new BYTE[dwCount > 0 ? dwCount : 1];
            // dwCount goes in as the size of the block and comes back as the number of bytes read,
            // so a value that has grown since fails and does not overrun the block.
            lResult = ::RegQueryValueExA(hSecKey, lpszEntry, NULL, &dwType, *ppData, &dwCount);
        }
        ::RegCloseKey(hSecKey);
        if (lResult == ERROR_SUCCESS && dwType == REG_BINARY)
        {
            *pBytes = (UINT)dwCount;
            return TRUE;
        }
        // Also reached when the first query failed or found another type; *ppData is still NULL
        // then and delete[] does nothing.
        delete[] *ppData;
        *ppData = NULL;
        return FALSE;
    }

    // in an .INI file each byte is two letters 'A'..'P', low nibble first
    CString str = GetProfileString(lpszSection, lpszEntry, NULL);
    if (str.IsEmpty())
        return FALSE;
    int nLen = str.GetLength();
    // Each byte takes exactly two letters, so an odd length cannot come from WriteProfileBinary
    // and the whole value is rejected.
    if (nLen % 2 != 0)
        return FALSE;
    UINT nBytes = (UINT)nLen / 2;
    LPBYTE pData = new BYTE[nBytes];
    LPCTSTR psz = str;
    for (UINT i = 0; i < nBytes; i++)
    {
        // For "PC" lo is 15 and hi is 2, which gives 0x2F. One letter outside the range rejects
        // the whole value, so the caller never gets half-decoded data.
        int lo = psz[i * 2] - 'A';
        int hi = psz[i * 2 + 1] - 'A';
        if (lo < 0 || lo > 15 || hi < 0 || hi > 15)
        {
            delete[] pData;
            return FALSE;
        }
        pData[i] = (BYTE)((hi << 4) | lo);
    }
    *ppData = pData;
    *pBytes = nBytes;
    return TRUE;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        DWORD dwValue = (DWORD)nValue;
        LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    char szT[16];
    // The longest result, -2147483648, takes 11 characters and a null, so 16 bytes are enough.
    wsprintfA(szT, "%d", nValue);
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, szT, m_pszProfileName);
}

// NULL arguments delete: without lpszEntry the whole section goes, without lpszValue just the
// entry. WritePrivateProfileString follows the same convention, so the .INI path passes them
// straight on.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (m_pszRegistryKey != NULL)
    {
        LONG lResult;
        if (lpszEntry == NULL)
        {
            // the whole section goes
            HKEY hAppKey = GetAppRegistryKey();
            // Works from the application key because GetSectionKey would first create the very
            // section that is to be deleted.
            if (hAppKey == NULL)
                return FALSE;
            lResult = ::SHDeleteKeyA(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
            // Deleting something that is not there counts as success, here and for a single value
            // below.
            return lResult == ERROR_SUCCESS || lResult == ERROR_FILE_NOT_FOUND;
        }
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        if (lpszValue == NULL)
        {
            lResult = ::RegDeleteValueA(hSecKey, lpszEntry);
            if (lResult == ERROR_FILE_NOT_FOUND)
                lResult = ERROR_SUCCESS;
        }
        else
        {
            // The size of a REG_SZ value includes its terminating null, hence the + 1.
            lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                       (DWORD)(lstrlenA(lpszValue) + 1));
        }
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    if (m_pszRegistryKey != NULL)
    {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == NULL)
            return FALSE;
        LONG lResult = ::RegSetValueExA(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
        ::RegCloseKey(hSecKey);
        return lResult == ERROR_SUCCESS;
    }
    // The text form read back by GetProfileBinary: 0x2F becomes "PC", so n bytes take 2n letters
    // plus the null.
    CString str;
    LPSTR psz = str.GetBuffer((int)nBytes * 2 + 1);
    for (UINT i = 0; i < nBytes; i++)
    {
        psz[i * 2] = (char)((pData[i] & 0x0F) + 'A');
        psz[i * 2 + 1] = (char)(((pData[i] >> 4) & 0x0F) + 'A');
    }
    psz[nBytes * 2] = '\0';
    str.ReleaseBuffer((int)nBytes * 2);
    return WriteProfileString(lpszSection, lpszEntry, str);
}

/////////////////////////////////////////////////////////////////////////////
// Documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    // The manager is created with the first template, so a program without documents never has one
    // and the methods below have to allow for NULL.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager != NULL ? m_pDocManager->GetFirstDocTemplatePosition() : NULL;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    // Needs a non-NULL position from GetFirstDocTemplatePosition, which also guarantees that the
    // manager exists.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager != NULL ? m_pDocManager->OpenDocumentFile(lpszFileName) : NULL;
}

BOOL CWinApp::SaveAllModified()
{
    // Without a document manager there is nothing to save, so TRUE lets the caller go on closing.
    return m_pDocManager != NULL ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager != NULL)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager != NULL ? m_pDocManager->GetOpenDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    // The file prompt is implemented by the manager, so it is created here even for a program
    // without templates.
    if (m_pDocManager == NULL)
        m_pDocManager = new CDocManager;
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::EnableShellOpen()
{
}

void CWinApp::RegisterShellFileTypes(BOOL bCompat)
{
    // Registers what the manager knows, so the templates have to be added before this call.
    if (m_pDocManager != NULL)
        m_pDocManager->RegisterShellFileTypes(bCompat);
}

/////////////////////////////////////////////////////////////////////////////
// Command line

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Argument 0 is the program itself. For "edit /p a.txt" ParseParam receives "p" as a flag, not
    // last, and then "a.txt" as no flag, last.
    for (int i = 1; i < __argc; i++)
    {
        LPCSTR pszParam = __argv[i];
        BOOL bFlag = FALSE;
        BOOL bLast = (i + 1) == __argc;
        if (pszParam[0] == '-' || pszParam[0] == '/')
        {
            bFlag = TRUE;
            // Only one switch character is removed, so "--x" arrives as "-x".
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
}

// Carries out what ParseCommandLine left in rCmdInfo. FALSE means that the command failed or that
// the program has nothing more to do, so the caller should not enter the message loop.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The command goes through the message maps first, so a program's own ID_FILE_NEW handler
        // takes precedence; OnFileNew is called only when none handled it.
        if (!OnCmdMsg(ID_FILE_NEW, 0, NULL, NULL))
            OnFileNew();
        // The handler returns no result, so the existence of a main window is the test of success.
        if (m_pMainWnd == NULL)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (!OpenDocumentFile(rCmdInfo.m_strFileName))
            bResult = FALSE;
        break;
    case CCommandLineInfo::AppRegister:
    case CCommandLineInfo::AppUnregister:
        bResult = FALSE;   // nothing to do after (un)registering: the program ends
        break;
    default:
        break;
    }
    return bResult;
}
